#include "picture_button.h"

#include "gradient_painter.h"

namespace tavelin {

PictureButton::PictureButton(const QIcon &picture, const QString &toolTip, QWidget *parent) : QPushButton(parent) {
    setIcon(picture);
    setToolTip(toolTip);
    setFocusPolicy(Qt::TabFocus);
    setLook(Look::Plain);
}

void PictureButton::setLook(Look look) {
    const QString base = kBaseMint.name();
    const QString fill = look == Look::MintGradient
                             ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %1)").arg(base)
                             : QStringLiteral("#ffffff");
    const QString pressed = look == Look::MintGradient
                                ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 #ffffff)").arg(base)
                                : QStringLiteral("#e8e8e8");
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #5f9f94; border-radius: 6px; background: %1; }"
                                 "QPushButton:hover { border-color: #2f7f74; }"
                                 "QPushButton:pressed { background: %2; }")
                      .arg(fill, pressed));
}

} // namespace tavelin

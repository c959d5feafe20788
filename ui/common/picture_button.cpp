#include "picture_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "gradient_painter.h"

namespace tavelin {
namespace {

const QColor kBorder(0x5f, 0x9f, 0x94);
const QColor kHoverBorder(0x2f, 0x7f, 0x74);
const QColor kPlainPressed(0xe8, 0xe8, 0xe8);
constexpr qreal kCornerRadius = 6;

// A vertical gradient over area, from top to bottom.
QBrush VerticalGradient(const QRectF &area, QColor top, QColor bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

} // namespace

PictureButton::PictureButton(const QIcon &picture, const QString &toolTip, QWidget *parent) : QPushButton(parent) {
    setIcon(picture);
    setToolTip(toolTip);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover); // the border darkens under the mouse
}

void PictureButton::setLook(Look look) {
    look_ = look;
    update();
}

void PictureButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = option.state & QStyle::State_MouseOver;

    // The border runs along the middle of the outermost pixels; the fill and its gradient span it.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QBrush fill(Qt::white);
    if (look_ == Look::MintGradient)
        fill = pressed ? VerticalGradient(face, kBaseMint, Qt::white) : VerticalGradient(face, Qt::white, kBaseMint);
    else if (pressed)
        fill = kPlainPressed;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hovered ? kHoverBorder : kBorder, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(face, kCornerRadius, kCornerRadius);

    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    // Tabbed to: a dotted ring inside the border, as the keyboard's place.
    if (hasFocus()) {
        painter.setPen(QPen(kHoverBorder, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), kCornerRadius - 2, kCornerRadius - 2);
    }
}

} // namespace tavelin

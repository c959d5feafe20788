#include "auxiliary_look.h"

#include <QScreen>

namespace tavelin {

namespace {
constexpr qreal kPointSize = 10.5;
}

QFont PictureFont() {
    QFont font(QStringLiteral("AR PL SungtiL GB"));
    font.setPointSizeF(kPointSize);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont LabelFont() {
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(kPointSize);
    return font;
}

void MakeFixedDialog(QWidget &window, QSize clientSize) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientSize);
}

void CentreOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace tavelin

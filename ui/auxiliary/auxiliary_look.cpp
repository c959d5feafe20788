/*
 * Gives a window its fixed dialog frame and size, and centres it on its screen.
 */
#include "auxiliary_look.h"

#include <QScreen>

namespace tavelin {

void MakeFixedDialog(QWidget &window, QSize clientSize) {
    // Changing the flags hides a visible window, so call this before show().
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

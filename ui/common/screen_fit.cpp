#include "screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavelin {

void FitToScreen(QWidget &window, QSize wanted) {
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    // The title bar and frame are not part of the size set here.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize()));
}

} // namespace tavelin

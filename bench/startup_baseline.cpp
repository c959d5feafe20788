// The start-up baseline: a one-label Qt window, shown maximised and ended after its first paint.
#include <QLabel>

#include "first_paint.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Tavelin"));
    QuitAfterFirstPaint quit;
    label.installEventFilter(&quit);
    label.showMaximized();
    return app.exec();
}

#pragma once
// Start-up figures: a program that ends right after its window's first paint, so that the time from
// exec to exit of a fresh process is the time to the first painted frame (plus the same small exit).
#include <QApplication>
#include <QEvent>
#include <QTimer>

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // After this paint has been drawn and flushed.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

#pragma once
// Start-up figures: a program that ends right after its window's first paint, skipping the tear-down,
// so that the time from exec to exit of a fresh process is the time to the first painted frame.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <unistd.h>

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // After this paint has been drawn and flushed; destroying the window is no part of starting.
            QTimer::singleShot(0, qApp, [] { ::_exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

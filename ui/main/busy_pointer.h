#pragma once
// The busy pointer for the length of one operation, restored however the operation ends.

#include <QGuiApplication>

namespace tavelin {

class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Lifts a BusyPointer while a message box waits for the user, so the box gets the normal pointer.
class BusyPointerPause {
public:
    BusyPointerPause() { QGuiApplication::restoreOverrideCursor(); }
    ~BusyPointerPause() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyPointerPause(const BusyPointerPause &) = delete;
    BusyPointerPause &operator=(const BusyPointerPause &) = delete;
};

} // namespace tavelin

#pragma once
// The application object of the program and of its tests: a failure that an
// event handler lets escape goes to the program's error report instead of
// into Qt's event loop, which cannot carry an exception.
#include "runtime/eventhook.h"

#include <QApplication>

namespace rt {

class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!eventFailureHook()) return QApplication::notify(receiver, event);
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            // The report itself may fail: nothing more may leave here.
            try {
                eventFailureHook()(std::current_exception());
            } catch (...) {}
            return false;
        }
    }
};

} // namespace rt

/*
 * Keeps a first-in, first-out queue of drivers and pairs the front one with the next window that
 * waits for an answer. execDialog arms before entering the modal loop, because a zero timer starts
 * the driver once that loop handles events. With the queue empty, the call throws or leaves the
 * window to the person at the screen.
 */
#include "dorvik6/dialogrun.h"
#include "forms/form.h"

#include "runtime/seams.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <deque>

namespace dorvik {

namespace {

std::deque<std::function<void(QWidget*)>>& drivers() {
    static std::deque<std::function<void(QWidget*)>> d;
    return d;
}

bool nobodyCanAnswer() {
    return forms::nobodyAtScreen();
}

} // namespace

void driveNextDialog(std::function<void(QWidget*)> driver) {
    drivers().push_back(std::move(driver));
}

int pendingDrivers() {
    return static_cast<int>(drivers().size());
}

void armDriver(QWidget* window, const QString& what) {
    if (drivers().empty()) {
        if (nobodyCanAnswer())
            throw rt::UnexpectedQuestion(QStringLiteral("no one can answer the dialog: ") + what);
        return;
    }
    // Taken off the queue before it runs, so a dialog opened by this driver gets the next one.
    auto driver = std::move(drivers().front());
    drivers().pop_front();
    QPointer<QWidget> w(window);
    QTimer::singleShot(0, window, [w, driver] {
        if (w) driver(w);
    });
}

int execDialog(QDialog& dialog, const QString& what) {
    armDriver(&dialog, what);
    return dialog.exec();
}

int screenWidth() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && app->primaryScreen() ? app->primaryScreen()->size().width() : 1024;
}

int screenHeight() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && app->primaryScreen() ? app->primaryScreen()->size().height() : 768;
}

} // namespace dorvik

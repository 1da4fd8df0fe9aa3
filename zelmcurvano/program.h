#pragma once
// The whole program after its application object: the companion library, the
// real windows behind the seams, the modules, the end on SIGTERM, then the
// start-up routine, which runs the command loop until the program ends.

#include <QStringList>
#include <functional>

class QApplication;

namespace zelm {

// Returns the program's exit status. With unattendedOffscreen, a run on the
// offscreen platform answers every box as closed and the start's choice by
// itself, so that nobody is waited for; the acceptance tests pass false and
// answer the real windows with key and mouse events.
int runprogram(QApplication& app, bool unattendedOffscreen = true);
// The same with the program's arguments given (in place of the application's).
int runprogram(QApplication& app, bool unattendedOffscreen, const QStringList& args);

// How the process ends after an end request (SIGTERM, SIGINT) met inside a
// command's window, once the end routine has run: std::_Exit by default; a
// test that runs the program in its own process puts its own.
std::function<void(int)>& endprocesshook();

} // namespace zelm

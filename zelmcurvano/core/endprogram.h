#pragma once
// The quit routine and the end-of-program routine.
#include <functional>

class QWidget;

namespace core {

// Unloads the given window (a form is unloaded, another widget hidden;
// nothing when null), then runs closeapp.
void quitall(QWidget* window);

// The end of the program: saves the tunings, sets stopflag, closes every
// file, deletes an empty set or regroups the set in use, stores the settings
// keys 2, 3, 4, 5 and 8, hides the main window and sets cmdword "progdied".
void closeapp();

// The main window, when it is loaded (installed by the main window).
std::function<QWidget*()>& mainwindowhook();

} // namespace core

#pragma once
// How the library's own dialogs wait for the user. A dialog runs modally
// with its own event loop; on the offscreen platform nobody can answer, so
// unless a test has queued a driver for it the dialog is refused with an
// unexpected question instead of hanging the program.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace dorvik {

// Queues a driver for the next dialog or panel question the library shows:
// it runs once the window is up and plays the user's part.
void driveNextDialog(std::function<void(QWidget*)> driver);
// Drivers queued and not used yet.
int pendingDrivers();

// Shows the dialog modally and returns its result. Throws
// rt::UnexpectedQuestion (naming `what`) when nobody can answer it.
int execDialog(QDialog& dialog, const QString& what);
// For a wait that is not a modal loop: hands the window to the next driver
// shortly after the call, or throws as execDialog does.
void armDriver(QWidget* window, const QString& what);

// The screen's size in pixels (1024 x 768 when there is no screen).
int screenWidth();
int screenHeight();

} // namespace dorvik

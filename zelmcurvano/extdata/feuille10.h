#pragma once
// The ADO browser window (window 10) as the ODBC import uses it: a console
// of three pictures and an answer box over extdata::state().odbc, shown
// modally; OK puts the box's text into messages' answer, cancel "annul".
#include <QString>
#include <functional>

namespace extdata {

// Prints a line on picture k (1..3) of window 10; `endline` false keeps the
// print position on the line, so the next print goes on after it.
void print10(int k, const QString& text, bool endline = true);
void cls10(int k);
// Moves the print position of picture k to the start of line `row`.
void row10(int k, int row);

// Shows window 10 modally and waits until it is hidden. Tests replace the
// show to answer in place of the user.
std::function<void()>& show10hook();
void show10();

// Mirrors the state into window 10 when it is loaded. The window puts its
// mirror here as it is installed, so that what asks or waits through it (this
// console, the record transfer, the wait for a request) calls nothing of the
// window itself; nothing until then.
std::function<void()>& mirror10hook();
void mirror10();

// After a show: true when the run must end (switch 2: the window is
// unloaded). An "annul" answer shows message 29 and gives `annulled`.
bool after10(bool& annulled);

} // namespace extdata

#pragma once
// The console dialogue: a module writes its question into msgtext, sets
// needanswer and defanswer, runs a turn, and reads answer ("annul" for a
// cancel) and the abort switch. The turn asks the console seam; the console
// window is its real answerer.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace messages {

// msgtext followed by text when flag is 1, msgtext unchanged otherwise.
// Stores nothing.
QString addmsg(int16_t flag, const QString& text);

// One dialogue turn. An empty reply to a required question (needanswer "O"
// or "o") is refused with message 743 and asked again; an empty reply to
// any other takes defanswer; cancel leaves "annul". Close and end abandon
// the command (abortflag "O"), leaving msgtext as it stood.
void f3turn();

// Shows msgtext without waiting for a reply, then clears it.
void f3ask();
// Whether f3ask shows a text in the one-line box (else in the transcript).
bool f3oneline(const QString& text);
// The line limit: scrwidth / 640 x 62, halves to even (99 at 1024 pixels).
int16_t linelimit();

// Brings the console to a freshly loaded state.
void resetf3();

// Normalises a yes/no reply: "O", "N", "undef", or "" for an unknown mode.
// Modes "" and "non" default to no, "oui" to yes, "undef" to neither. The
// yes letter is "O" in French, "Y" in English.
QString yesno(const QString& reply, const QString& mode);

// The print button's request: a nested turn confirms it. typed is what the
// user had typed in the answer box; it is kept in keptanswer when the print
// is confirmed (the confirmation's own reply when nothing was typed). Gives
// the reply that ends the interrupted turn.
rt::ConsoleReply printrequest(const QString& typed);

// What the close button (after its confirmation, or without one) and the
// end button leave.
void consoleclosed(bool asked);
void consoleended();

// What the right mouse button released on OK does while a turn waits; the
// listing module installs its jump to a point or a curve. Empty: nothing.
std::function<void()>& okrightclick();

// The window's part of a turn; empty while no window is installed.
struct ConsoleHooks {
    std::function<void()> endturn;             // standard layout, placement, empty answer box
    std::function<void()> reset;               // unload and load the window again
    std::function<void(bool oneline)> display; // the display-only showing
    // The program's window colour, which the services above put in.
    std::function<void(QWidget& window)> formcolor;
};
ConsoleHooks& consolehooks();

} // namespace messages

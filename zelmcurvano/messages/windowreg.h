#pragma once
// The registry of the program's windows by number: their default instances,
// the graph window instances, the load state of every slot, and the close
// protocol that every registered window's QueryUnload follows.
#include <QString>
#include <cstdint>
#include <functional>

namespace forms {
class Form;
}

namespace messages {

// --- window objects -------------------------------------------------------------
// How the owner of window n (1..13) makes it; the factory of window 1 also
// makes the graph window instances. A number without a factory gets a plain
// stand-in window of the right name with its picture controls.
using WindowFactory = std::function<forms::Form*()>;
void registerWindow(int16_t number, WindowFactory make);
// The default instance of window 1..13, made on first use; null for other numbers.
forms::Form* defaultWindow(int16_t number);
// The default instance when it has been made, else null.
forms::Form* existingWindow(int16_t number);
// Graph window instance n (0..16, pgwindow), made on first use; null outside.
forms::Form* graphWindow(int16_t instance);
forms::Form* existingGraphWindow(int16_t instance);
// Puts these windows behind the drawing targets (output::setWindowProvider).
void installWindowProvider();
// Deletes every window made so far (tests); the factories stay.
void resetWindows();

// The window's loaded flag (formup, also winloaded): -1 while loaded.
int16_t formup(const forms::Form* w);
void setFormup(forms::Form* w, int16_t v);

// --- load state -----------------------------------------------------------------------
// Unloads a window by number or target code; a slot outside 0..13 is error 9.
void unloadform(int16_t& formno);
// Classifies a closing: "ui", "code", "system", "na" or "undef"; every
// closing but "code" marks the window unloaded.
QString unloadmode(int16_t mode, int16_t formno);
// The closing question: 6 quit the program, 1 the user stays, 0 nothing
// asked, 99 the system asks and the user stays.
int16_t confirmclose(const QString& word);
// Close bookkeeping at the end of every close handler; self is the window
// (the default instance of formno when null).
void markunload(int16_t& formno, forms::Form* self = nullptr);
// Load bookkeeping, run by the Load event of windows 1 to 13.
void formloaded(int16_t formno, int16_t instance);
// Counts one more settings window when the plot options window loads in a settings mode.
void addsetslot(int16_t formno);

// The close protocol of window `number` for a QueryUnload of the given mode;
// `extra` runs with confirmclose's answer before the bookkeeping. The closing
// itself is never cancelled.
void closeprotocol(forms::Form& w, int16_t number, int mode, const std::function<void(int16_t)>& extra = {});
// Gives a window the registry's Load and QueryUnload handlers.
void useStandardHandlers(forms::Form& w, int16_t number);

} // namespace messages

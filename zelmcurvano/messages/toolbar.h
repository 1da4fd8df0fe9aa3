#pragma once
// Build options, the main window's toolbar manager and a few small helpers
// of flags and texts.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace messages {

// The fixed answers of this build: "frm" and "data" 1, "std", "std2" and
// any other word 0 (words compared exactly).
int16_t buildopt(const QString& word);

// The toolbar manager of the main window (window 2, toolbar "maintoolbar",
// picture "Image1"): "init", "setwidth", "setf2", "resize", "refresh";
// other words do nothing. Lengths are twips.
void toolbarctl(const QString& word);
// The layout of the main window's picture at load; acts only for "f2load".
void f2loadbar(const QString& word);
// Shows (flag non-zero) or hides toolbar button index (from 1) of window 2;
// a button that does not exist, or another window, does nothing.
void tbbtnvisible(int16_t formno, int16_t index, int16_t flag);
// Stops Timer1 of the graph window (1) or of the grid window (8); another
// number asks message 1160 and any answer but Yes sets the abort switch.
void stoptimer(int16_t formno);
// Scale of the graph window's picture at load (formno 1 only): its timer
// stopped, scale width 9600 twips in pixels, scale top 0.
void f1scale(int16_t formno, int16_t second);
// The fractal kernel library whose absence disables the fractal button.
QString kernelLibraryPath();

// The code of the first character (Windows-1252); 0 for the empty text.
int16_t ascval(const QString& text);
// True (-1) for 0, False (0) for anything else.
int16_t boolnot(int16_t n);
// 1 for -1 and 1, else 0.
int16_t istrue(int16_t n);
// 0 for 0, else 1.
int16_t flagbit(int16_t n);
// The text of a codestr buffer: every non-zero element 1..255 in order (a zero
// is skipped, not an end), the length element unread, trailing spaces cut.
QString bufstr(const std::array<int16_t, 256>& buffer);
// The same of the buffer the companion library fills (core's rdbuf).
QString bufstr();

} // namespace messages

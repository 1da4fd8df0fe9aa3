#pragma once
// The text reports of the listings and the editor: the graph window's
// picture (target 11) as an 80-column text surface, the page size, the
// page-by-page pause in the console, and curve names padded with dots.
#include <QString>
#include <cstdint>

namespace listedit {

// With more lines than the page holds: pauses in the console, then clears
// target 11 and prints the heading (20 blanks first, an empty line after a
// non-empty heading) and gives 1. Gives 0 after finimg when the user stopped
// during the pause; the line count unchanged when the page is not full.
int16_t pagepause(int16_t& linecount, int16_t& pagesize, const QString& heading);

// Prepares target 11 for a listing: 80 x 30 characters, print offered,
// picture element hidden, cleared.
void listsurfinit();
// Prepares target 11 for the editor's reports: twips, AutoRedraw, the
// listing font, cleared.
void graphtextinit();
// Applies the user's listing font to target 11 and keeps its size.
void listfont();

// Lines of a page for n lines at 640 pixels and an 8-point font, scaled by
// the screen height and the listing font (computed in 32 bits).
int16_t pagelines(int16_t& n);

// Pads curvelabels[curve] with dots: under 11 characters to 30, 11 to 20
// characters to 20, longer names unchanged. A curve beyond the table is
// ignored.
void padlabel(int16_t& curve);

// Enables or disables the console's print and cancel buttons for the coming
// turn, as far as the console window is loaded.
void consolebuttons(bool print, bool cancel);

} // namespace listedit

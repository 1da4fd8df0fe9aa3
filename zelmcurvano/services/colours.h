#pragma once
// The colour tables of the curves, the small colour tests, the background
// colour of the program's windows, and the user font with the routine that
// applies a font to the program's text surfaces.
#include <cstdint>

class QWidget;

namespace services {

// The background colour of the program's windows.
constexpr int32_t windowcolour = 0x80C0FF;

// Fills colortab 0..139 (140..150 stay 0). Stored sets rely on the numbers.
void colortable();
// Fills basecols 0..16.
void basecolors();
// 1 when red, green and blue are each above 192, else 0.
int16_t splitrgb(int32_t& colour);
// The first palette index 0..palcount-1 (palcount entries) whose colour
// equals it, else -1.
int16_t palindex(int32_t& colour);
// Gives the window the common background colour (and the console its text area).
void formcolor(QWidget& form);
// True when the user font's size passes the 8..12 check and its name is
// neither empty nor exactly the default name.
bool fontisvalid();
// Applies a font to target 1..5 (listing, grid, graph, criteria window,
// viewer); flag 0 always asks the font dialog. Another target: message 98.
void applyfont(int16_t target, int16_t flag);
// The main window's font command: the user font from the font dialog.
void choosefont();

} // namespace services

#pragma once
// Where an x-graduation label starts, on the screen and on the printer
// side, by the running layout code (procname). Another code moves nothing.
#include <cstdint>

namespace layouts {

// Screen side, surface 191 of graph g: x is the graduation's distance from
// the y axis (pixels for digit 1, text columns for digits 2 and 3), s the
// x-axis row of the letter-c layouts.
void poslabx(int16_t g, float x, float s);
// Printer side; p is the printer label height term (prnlabh).
void poslabxp(float x, int16_t p, float s);

} // namespace layouts

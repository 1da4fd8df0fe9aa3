#pragma once
// Where a graduation label starts, on the screen and on the printer side,
// by the running layout code (procname). Another code moves nothing.
#include <cstdint>

namespace layouts {

// Screen side, surface 191 of graph g: row k, label-row offset f (0, -1),
// ady the x axis row offset of the spanning layouts.
void poslaby(int16_t g, float k, int16_t f, float ady);
// Printer side, when it is on; p is the printer label height term.
void poslabyp(float k, int16_t f, int16_t p, float ady, int16_t outflag);
// The printer x of a y label.
void ylabxp();
// Screen side, x labels: x the graduation's place from the y axis (units
// for digit 1, text columns otherwise), s the x axis row of letter c.
void poslabx(int16_t g, float x, float s);
// Printer side; p is the printer label height term.
void poslabxp(float x, int16_t p, float s);

} // namespace layouts

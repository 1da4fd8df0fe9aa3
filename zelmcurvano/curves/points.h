#pragma once
// What a curve is drawn with, one element at a time: lines (also drawn
// progressively), points under the acceleration profile, point marks and
// the ribbon segments of 3-D charts, on the screen and the printer.
#include <cstdint>

namespace curves {

// Mode 0 plain, 1 progressive; step 1 starts at the pen and (x2, y2) is an
// offset. An acceleration profile above 0 replaces both modes.
void pointline(int16_t mode, int16_t step, float x1, float y1, float x2, float y2, int32_t colour,
               int32_t unused = 0);
void plotpt(int16_t graph, int16_t markflag, int16_t unused, float x, float y, int32_t colour);
void plotptp(int16_t markflag, int16_t unused, float x, float y, int32_t colour);
// The marks of the current point (curcourbe, curoffset, curpage).
void marques(int16_t graph);
void marquesp();
// The end angle of a printed pie-sector mark passes through its text form
// and back, as the printed graphs always had it.
float angletext(float a);
void line3d(float x1, float y1, float x2, float y2, float angle, int16_t depth, int32_t colour);
void line3pd(float x1, float y1, float x2, float y2, float angle, int16_t depth, int32_t colour);

} // namespace curves

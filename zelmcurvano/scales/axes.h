#pragma once
// Axis lines that are not graduations: the 3-D lines with their depth band
// on the screen (axe3d) and the printer side (line3pe), and the x axis with
// its margin bands for the three layout families (prefix1..3).
#include <cstdint>

namespace scales {

// Mode colours of the 3-D lines: black draws the line and a yellow band,
// the greys only a grey band.
constexpr int32_t black = 0x000000, lightgrey = 0xC0C0C0, darkgrey = 0x808080;
// The band direction, a little less than pi / 4.
constexpr float bandangle = 0.785375f;

// On the graph surface of graph; the angle argument is not used.
void axe3d(int16_t graph, float x1, float y1, float x2, float y2, float angle, int16_t depth, int32_t colour);
// On the printer side when it is active; the first active call of the run
// asks the plane colour (a closed question skips that one line).
void line3pe(float x1, float y1, float x2, float y2, float angle, int16_t depth, int32_t colour,
             int16_t outflag);

// The x axis of the layouts prog1a..c, prog2a..c, prog3a..c; the screen part
// only on a first display (first = 1). yaxtop: the top of prog2's printer
// y axis.
void prefix1(int16_t graph, int16_t first, int16_t outflag);
void prefix2(int16_t graph, float yaxtop, int16_t first, int16_t outflag);
void prefix3(int16_t graph, int16_t first, int16_t outflag);

} // namespace scales

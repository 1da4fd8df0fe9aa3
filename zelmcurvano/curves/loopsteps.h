#pragma once
// The curve steps that a layout runs after its axes: the wait window, the
// curves, the legends and the comment lines. Only the wait window is
// drawn yet.
#include "zelmcurvano/curves/legendline.h"

#include <cstdint>

namespace curves {

void waitopen(int16_t graph);
void courbes(int16_t graph, int16_t first, int16_t outflag);
void comlines(int16_t graph, int16_t first, int16_t outflag);

// Puts these steps and the legends into the layouts' curve steps (done when
// the library loads).
void installcurvesteps();

} // namespace curves

#pragma once
// What the layouts give the output layer through its plot hooks.
#include <cstdint>

namespace layouts {

// The redraw dispatcher, the printed point grid, the reset of the working
// x-scale ratio (excopy) and the per-graph copy of the ranges and of the
// curve count.
void installplothooks();
// The ranges of the current data set and its curve count into the graph's slots.
void storeranges(int16_t graph);

} // namespace layouts

#pragma once
// The x-axis stretch of the layouts of digits 1 and 2: the x label power,
// the graduation steps, the graduations and the closing tick at the far end.
#include <cstdint>

namespace layouts {

struct LayoutRec;

// xlabstep, xtickstep, xlabstart for numbers or x categories.
void xgradsteps();
// Runs the stretch for the running layout; skips it without axes or when
// the ranges no longer suit the layout.
void xstretch(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag);

} // namespace layouts

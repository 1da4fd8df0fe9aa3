#pragma once
// The polygon fill of surface and polar graphs, once the curve the graph
// fills (viewcurve) has been drawn.
#include <cstdint>

namespace curves {

// Fills the graph's polygons when the current curve is viewcurve and the
// graph is a surface or polar one (its type's first letter "S" or "P"): on
// the printer side when printer output is on, and on the screen unless
// only the printer (optprint "O") or only the preview (mode 2) is wanted.
// A graph number outside 0..16 raises error 9.
void surfpoly(int16_t graph, int16_t outflag);

} // namespace curves

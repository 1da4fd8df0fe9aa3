#pragma once
// One curve of a polar graph: point k lies on ray k at a distance from the
// centre proportional to its weighted y.
#include <cstdint>

namespace curves {

// Computes the screen (and, when printer output is on, the printer)
// positions of the points of curve curcourbe on graph `graph`, draws their
// marks and writes the curve's closed polygon on both sides: vertices 1..n
// and point 1 again at n + 1. The printer positions are kept relative to
// the centre in screen units; the printer polygon is in device units. A
// point beyond the rays raises error 9, a vertex beyond 16 bits error 6.
void courbe3(int16_t graph, int16_t outflag);

} // namespace curves

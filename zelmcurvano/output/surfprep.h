#pragma once
// Preparation of surface, polar and picture graphs: the polygon buffers,
// the graph surface in pixels, and the vertical layout lengths rescaled
// from the recorded screen size to the surface's real size.
#include <cstdint>

namespace output {

// The polygon points that may be sent to the printer: polypoints, doubled
// when polydouble is "o", never above 10000.
int16_t nbptpoly();
// Prepares graph `graph` (0..16) for polygons and pictures.
void inipoly(int16_t graph);
// Prepares the current graph; measures the printer when one is in use.
void pictprep();
// Whether the graph is a fractal image this program computed.
bool ownfractal();

} // namespace output

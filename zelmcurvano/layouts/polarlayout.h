#pragma once
// The polar layout: the categories of x as sectors around a centre, each
// a ray with its name, five circles carrying the radial scale, the curves,
// legends and comment lines, then the end of the graph.
#include <cstdint>

namespace layouts {

// Draws polar graph (0..16): first = 1 draws the screen frame, outflag the
// printer side; the fourth argument is not used. A sector count outside
// 2..25 is refused once (message 752) and nothing is drawn.
void prog4d(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
// The printer side of the current graph: circles, values, rays and names,
// then the printer scaled to the screen for what follows.
void prog4dp(int16_t outflag);
// The circles' values drawn again, on the screen and on the page: the
// curves' fills come after the frame and would hide them.
void polarvalues(int16_t graph);
void polarvaluesp(int16_t outflag);

} // namespace layouts

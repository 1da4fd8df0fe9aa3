#pragma once
// The right-button release on a graph picture while plotting: closes an
// ordinary graph, or offers the filtering choices of a series image.
#include <cstdint>

namespace graphwin {

// Hides the graph's window and ends the viewing, with no rescaled restart.
void closegraph();
void rightrelease(int16_t inst, int16_t button, int16_t shift, float X, float Y);

} // namespace graphwin

#pragma once
// The y graduations of the axis layouts prog1a..prog2c: one row per text
// line of the plot area, each with a tick or, every fifth row with the grid
// on, a grid line, and a label on the screen and on the printer side.
#include <cstdint>

namespace layouts {

// The fore colour of graph's surface for the graduations: white on a
// picture graph, black otherwise.
void gradtick(int16_t graph);
// The current row's label at the pen on each active side: the category
// name for categories on y, else the number; the printer skips a label in
// the bottom 3 % of its page. sig is not used.
void labgradwr(int16_t graph, int16_t sig, int16_t first, int16_t outflag);
// The whole y graduation phase of the running layout (procname): first = 1
// draws the screen side, outflag feeds the printer side.
void ygraduations(int16_t graph, int16_t first, int16_t outflag);

} // namespace layouts

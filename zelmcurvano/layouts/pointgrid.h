#pragma once
// The painted image of a computed picture: the grid of surface points that
// each layout leaves for the image, and the painting point by point on the
// screen (graph surface 191) and on the printer side.
#include <cstdint>

namespace layouts {

// The screen grid for the layout code in procname (gridx0, gridx1,
// gridstepx, gridy0, gridy1, gridstepy, gridyflag); false, leaving the grid
// as it was, for a code of no axis layout.
bool gridbounds(int16_t graph);
// Paints the image of slot graph - 1 on the graph's surface, column by
// column, and refreshes the graph's window after each column.
void pointgrid(int16_t graph);

// The printer grid for procname (pgridx1, pgridx2, pgridstepx, pgridy1,
// pgridy2, pgridstepy), mapped onto the preview picture while previewing.
bool gridboundsp();
// Prints the image of slot graph - 1 point by point.
void pointgridp(int16_t graph);

} // namespace layouts

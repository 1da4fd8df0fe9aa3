#pragma once
// Draws the current graph again with the layout that drew it last, named
// by procname.
#include <cstdint>

namespace layouts {

// Runs the layout of procname for graph with first display 0 and the
// printer side when prnoutmode is 1, 2 or 3; redrawing is set while it
// runs. Any other procname draws nothing.
void redraw(int16_t graph);

// The same for a graph on the screen whatever ran since it was drawn: when
// procname names no layout (the end of a set, a work file and other shared
// routines write their own names there), the layout that last drew the
// graph is taken.
void redrawshown(int16_t graph);

} // namespace layouts

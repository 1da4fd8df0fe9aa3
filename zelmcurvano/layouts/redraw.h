#pragma once
// Draws the current graph again with the layout that drew it last, named
// by procname.
#include <cstdint>

namespace layouts {

// Runs the layout of procname for graph with first display 0 and the
// printer side when prnoutmode is 1, 2 or 3; redrawing is set while it
// runs. Any other procname draws nothing.
void redraw(int16_t graph);

} // namespace layouts

#pragma once
// Printing a graph window as it stands, as a print job of its own.
#include <cstdint>

namespace graphwin {

// The window of target code 1 (default) or 19 (graph instance) sent to the
// printer, and the document ended so that the page is complete.
void printwindow(int16_t code, int16_t instance);

} // namespace graphwin

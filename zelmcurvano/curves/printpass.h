#pragma once
// The printer side of one curve: the curve redrawn point by point on the
// printer or the preview picture from the printer positions the screen
// drawing stored.
#include <cstdint>
#include <optional>

namespace curves {

// The printer ends of a curve's regression line.
struct PrinterRegLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Prints curve curcourbe of graph `graph`: its regression line when one is
// given (even with equal x ends), points and marks, bars, joining,
// cumulated, 3-D and thick lines, and the vertices of its surface polygon
// in device units (prnpolypts). Black-and-white printing (colorprn "N")
// draws in black, keeps the fill colour and alternates the thick-line
// pattern: longitudinal for even curves, lateral for odd ones. A point
// outside the position arrays raises error 9.
void courbep(int16_t graph, const std::optional<PrinterRegLine>& regline);

} // namespace curves

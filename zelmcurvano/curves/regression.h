#pragma once
// The least-squares line of every curve of a graph, its ends and its growth
// text, and the drawing of one curve's line.
#include <array>
#include <cstdint>

namespace curves {

// Fills regline, regrate and regundet for every curve of the data set and
// sets regdone to 1; on a run-time error it reports message 835 once,
// leaves regdone 0 and keeps what was filled. The sums live in the
// regression statistics' shared sums.
void drregression();

// Screen and printer ends of a curve's line (index 1 left, 2 right).
struct RegEnds {
    std::array<float, 3> sx{}, sy{}, px{}, py{};
};

// The screen line of a curve while regavail is "o": maps both ends through
// the curve's projection (the printer ends too when the printer side is
// drawn), then draws the line in the curve's colour unless its two screen
// abscissae coincide. An undetermined line is never drawn: its printer ends
// are given one abscissa as well. True when a line was drawn.
bool drawregline(int16_t graph, int16_t curve, RegEnds& ends);

} // namespace curves

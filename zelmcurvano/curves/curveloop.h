#pragma once
// The curve loop of a graph: every curve drawn on the screen pass and, when
// the drawing prints, on the printer pass; or, for a picture computed by
// the program, its image under the graph's frame.
#include <QString>
#include <cstdint>
#include <functional>

namespace curves {

// The clock of the picture road, in seconds; tests replace it.
std::function<double()>& loopclock();

// "h:mm:ss" of a duration in seconds.
QString elapsedtext(double seconds);

} // namespace curves

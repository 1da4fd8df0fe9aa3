#pragma once
// Rescaling outside a layout's scale step: the zoom pair (the rectangle
// drawn in the graph window, results kept in zoomscales) and the plot
// options pair (a range of curves, results in the per-graph tables).
#include <cstdint>

namespace scales {

// The x scale of the rectangle's x interval (xlo < xhi); zoomsaved "o".
void echellexm(double& xlo, double& xhi);
// The y scale over the marked points, ylo and yhi widened in place (their
// logarithms in semi-log mode). A run-time error in the pair gets the error
// question and puts back the scales in force before the zoom.
void echelleym(double& ylo, double& yhi);
// The x range (xmin, xmax) of curves first..last.
void echellexo(int16_t first, int16_t last);
// The y range and scale of curves first..last.
void echelleyo(int16_t first, int16_t last);

} // namespace scales

#pragma once
// Extremes of the data, the notice of abscissae that change an extreme
// tenfold, the screen grid and plot area, the reuse of a saved x shift, and
// the x and y scales of the graph.
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizard.h"

#include <QString>
#include <cstdint>

namespace acquisition {

// The plot area in text lines and columns from the screen grid and the
// free cells (and, for the image held in memory, its height in pixels).
// The graph number is not used.
void plotarea(int16_t& graph);

// The x range from the first point (or, for a set read through a filter,
// the filter's window or its first kept point) widened by every point, with
// the lines of the tenfold-change notice for sets of more than 2000 points:
// empty when no point changed an extreme tenfold.
QString xpass(bool filtered, const PointXY* kept);

} // namespace acquisition

#pragma once
// The three plots of the regression on classes on the graph window's
// picture: the scatter of the values, the cardinality of the grouped
// classes, and the scatter with both fitted lines and their figures. Each is
// drawn, then shown until the user closes it.
#include <cstdint>

namespace regclass {

// The frame comes from state().frame (ex, ey, hecr, lecr, ymin, ymax); the
// window's button goes buttongap pixels below the axis.
void classscatter(double xs, double xl, double x0, int buttongap = 20);
// Bars of the class counts, on a frame from 0 to the largest count.
void classcardplot(double xs, double xl, double x0);
// False when the abort switch stopped the drawing (nothing shown).
bool classfitplot(double xs, double xl, double x0, int32_t cmin, int32_t cmax);

} // namespace regclass

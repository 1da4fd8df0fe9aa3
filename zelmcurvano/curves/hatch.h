#pragma once
// The screen bars of a histogram point: where each bar starts and stands,
// and which of the three fills draws it. The fills themselves are the bar
// fillers of bars.h.
#include <QString>
#include <cstdint>

namespace curves {

// The fill a pattern name of the options list selects (French or English):
// 1 solid, 2 longitudinal lines, 3 lateral strokes; 0 for any other name
// (the surface fill styles), which draws no bar.
int16_t barfill(const QString& name);
// The spacing of longitudinal lines for a thickness: 2 up to 15, else 4.
int16_t barspacing(int16_t thick);
// In a stacked histogram, whether a bar at cross position `own` is drawn
// in line with the first curve's bar at `first`: when it lies no more than
// a tenth of `first` beyond it, or anywhere before it (in single precision).
bool inlinewithfirst(float own, float first);
// The bar of the current point (curve, page, offset), on the graph surface
// in the curve's colour: along x from the y axis (histoh2) or along y from
// the x axis (histov2). In a stacked histogram a bar starts where the
// earlier curve's bar ends; a bar close to the first curve's is drawn in
// line with it. A point outside the point arrays raises error 9.
void histoh2(int16_t curve, int16_t page, int32_t offset);
void histov2(int16_t curve, int16_t page, int32_t offset);

} // namespace curves

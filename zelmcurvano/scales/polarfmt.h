#pragma once
// The polar graph: whether a data set has its shape, and its y scale with
// the warnings about points that change the extreme ordinates tenfold.
#include <cstdint>

namespace scales {

// 1 when the abscissae run from 1 to the point count of the longest curve,
// at most 25 points a curve, and no ordinate is negative; else 0.
int16_t polarformat();

// The y scale of polar graph g (0..16): the weighted extremes, the radius,
// ey and the per-graph record. Nothing unless pgpolar(g) is "o"; the abort
// switch ends it at once, leaving the scale as it was. With every ordinate
// 0 the scale is that of a largest ordinate of 1.
void outlierwarn(int16_t& graph);

} // namespace scales

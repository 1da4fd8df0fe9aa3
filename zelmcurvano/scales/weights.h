#pragma once
// The weights of the points for the scans and the drawings, and the paging
// of the point arrays.
#include <cstdint>

namespace scales {

// 1 or 0: with weight records and flag 0, 1 exactly in the weighted pass
// (passcount 2); otherwise 1 whenever a pass has started (passcount not 0).
int16_t passpond(int16_t flag);

// The weight of point `point` of a curve: the curve weight in force when
// ptweightmode is True, else the weight in force at the point's x (read at
// the core's curoffset and curpage, which the caller has set). Point 1
// restarts the table walk.
float ponderpt(int16_t curve, int32_t point);

// The weight in force at x: the table is walked downwards to a bound that
// moves one entry per weight found; first = 1 restarts the walk. Without a
// weight found yet, the curve's initial weight.
float poidsat(int16_t curve, int16_t first, float x);
// 1 when x is exactly one of the curve's change abscissas.
int16_t ispoidsx(int16_t curve, float x);
// 1 when the curve is chosen for the cumulated display; 0 on any fault.
int16_t iscumul(int16_t curve);
// The running totals of the weighted y values of every curve and the y
// scale of the current graph from the total of largest magnitude.
void cumulcourbes();

// Moves page on by one when the point lies beyond it, then sets offset;
// returns the page. Error 6 when the page no longer fits an Integer.
int16_t pageidx(int16_t& page, int32_t point, int32_t& offset);

} // namespace scales

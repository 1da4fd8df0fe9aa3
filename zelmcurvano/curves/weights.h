#pragma once
// The weights of the points for the scans and the drawings, and the paging
// of the point arrays.
#include <cstdint>

namespace curves {

// 1 or 0: with weight records and flag 0, 1 exactly in the weighted pass
// (passcount 2); otherwise 1 whenever a pass has started (passcount not 0).
int16_t passpond(int16_t flag);

// The weight of point `point` of a curve: the curve weight in force when
// ptweightmode is True, else the weight in force at the point's x (read at
// the core's curoffset and curpage, which the caller has set). Point 1
// restarts the table walk.
float ponderpt(int16_t curve, int32_t point);

// Moves page on by one when the point lies beyond it, then sets offset;
// returns the page. Error 6 when the page no longer fits an Integer.
int16_t pageidx(int16_t& page, int32_t point, int32_t& offset);

} // namespace curves

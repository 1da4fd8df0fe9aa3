#pragma once
// Whether a point of the curve being drawn is joined to an earlier one.
#include <cstdint>

namespace curves {

// 1 when point k (1-based in its curve) is joined to an earlier point: under
// a zoom selection (both corners "o") exactly when prevkept is "o",
// otherwise when k > 1; else 0.
int16_t hasprev(int32_t k);

} // namespace curves

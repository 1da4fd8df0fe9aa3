#pragma once
// Checks of the wizard's scans.
#include <cstdint>

namespace scales {

// 0 when the value lies within +-3.402823E+38 (bounds included), -1 below
// that range or not a number, 1 above.
int16_t isfinite(float value);

} // namespace scales

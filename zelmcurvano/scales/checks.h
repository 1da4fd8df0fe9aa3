#pragma once
// Checks of the wizard's scans.
#include <cmath>
#include <cstdint>

namespace scales {

// 0 when the value lies within +-3.402823E+38 (bounds included), -1 below
// that range or not a number, 1 above. Inline: the scans call it for every
// point of a curve.
inline int16_t isfinite(float value) {
    constexpr float lim = 3.402823E+38f;
    if (std::isnan(value) || value < -lim) return -1;
    if (value > lim) return 1;
    return 0;
}

} // namespace scales

/*
 * Classifies a float against a fixed magnitude bound, NaN counting as below it.
 */
#include "zelmcurvano/scales/checks.h"

#include <cmath>

namespace scales {

int16_t isfinite(float value) {
    constexpr float lim = 3.402823E+38f;
    if (std::isnan(value) || value < -lim) return -1;
    if (value > lim) return 1;
    return 0;
}

} // namespace scales

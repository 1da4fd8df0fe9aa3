/*
 * Converts lengths between twips and pixels along an axis, cvlen with the platform's twips per
 * pixel and cvlenf and cvlend through a shared helper with a fixed 15.
 */
#include "zelmcurvano/output/lengths.h"

#include "forms/twips.h"

namespace output {

namespace {
bool isAxis(const QString& a) {
    return a == QLatin1String("x") || a == QLatin1String("y");
}

int twipsOf(const QString& axis) {
    if (axis == QLatin1String("x")) return forms::twipsPerPixelX();
    if (axis == QLatin1String("y")) return forms::twipsPerPixelY();
    return 15;
}

// Direction 1 turns 300 into 20; other directions return the value unchanged. An axis other than
// "x" or "y" gives 0 through cvaxis.
template <class V> float fixed15(int16_t direction, V value, int16_t scalemode, const QString& axis) {
    if (direction != 1) return static_cast<float>(value);
    if (scalemode == 4) return isAxis(axis) ? static_cast<float>(value) : 0.f;
    return static_cast<float>(static_cast<double>(value) / 15.0 * cvaxis(axis));
}
} // namespace

float cvaxis(const QString& axis) {
    return isAxis(axis) ? 1.f : 0.f;
}

float cvlen(int16_t direction, int16_t value, int16_t scalemode, const QString& axis) {
    const int t = twipsOf(axis);
    // Away from direction 1 only mode 3 multiplies, so 124 becomes 1860 at 15 twips per pixel.
    if (direction != 1) return scalemode == 3 ? static_cast<float>(static_cast<double>(value) * t) : value;
    if (scalemode == 4) return isAxis(axis) ? static_cast<float>(value) : 0.f;
    return static_cast<float>(static_cast<double>(value) / t);
}

float cvlenf(int16_t direction, float value, int16_t scalemode, const QString& axis) {
    return fixed15(direction, value, scalemode, axis);
}

float cvlend(int16_t direction, int32_t value, int16_t scalemode, const QString& axis) {
    return fixed15(direction, value, scalemode, axis);
}

} // namespace output

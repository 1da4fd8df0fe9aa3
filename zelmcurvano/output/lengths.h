#pragma once
// Length conversions between twips and pixels along one axis ("x" or "y").
// Direction 1 converts twips to pixels, any other value to twips; the scale
// modes 3 (pixels) and 4 (characters) are singled out.
#include <QString>
#include <cstdint>

namespace output {

// With the screen's twips per pixel of the axis (15 for another axis word).
float cvlen(int16_t direction, int16_t value, int16_t scalemode, const QString& axis);
// With 15 twips per pixel always; 0 along an axis word other than "x" and "y".
float cvlenf(int16_t direction, float value, int16_t scalemode, const QString& axis);
float cvlend(int16_t direction, int32_t value, int16_t scalemode, const QString& axis);
// 1 for "x" and "y", 0 for any other word.
float cvaxis(const QString& axis);
// Lengths in twips pass through unchanged.
inline float shadowtwips(float value) {
    return value;
}

} // namespace output

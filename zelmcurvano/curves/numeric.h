#pragma once
// Minimum and maximum by type, and the local split of a two-digit
// significant-figure code. Equal arguments give the first one; a NaN makes
// "a < b" false, so the floating maxima then give the first argument.
#include <cstdint>

namespace curves {

constexpr int16_t mini(int16_t a, int16_t b) {
    return a <= b ? a : b;
}
constexpr int32_t minl(int32_t a, int32_t b) {
    return a <= b ? a : b;
}
constexpr int16_t maxi(int16_t a, int16_t b) {
    return a >= b ? a : b;
}
constexpr int32_t maxl(int32_t a, int32_t b) {
    return a >= b ? a : b;
}
constexpr float maxs(float a, float b) {
    return a < b ? b : a;
}
constexpr double maxd(double a, double b) {
    return a < b ? b : a;
}
// Units digit plus tens digit less one, both truncated towards zero.
constexpr int16_t revsigloc(int16_t code) {
    return int16_t(code % 10 + code / 10 - 1);
}

} // namespace curves

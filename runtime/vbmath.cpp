#include "runtime/vbmath.h"

#include "runtime/errors.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace rt {

double roundEven(double v) {
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    if (std::fegetround() != FE_TONEAREST) {
        double f = std::floor(v);
        double d = v - f;
        r = d > 0.5 ? f + 1 : d < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    }
    return r;
}

int16_t CInt(double v) {
    if (std::isnan(v)) raise(errOverflow);
    double r = roundEven(v);
    if (r < -32768.0 || r > 32767.0) raise(errOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
    if (std::isnan(v)) raise(errOverflow);
    double r = roundEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) raise(errOverflow);
    return static_cast<int32_t>(r);
}

float CSng(double v) {
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) raise(errOverflow);
    return static_cast<float>(v);
}

double Int(double v) {
    return std::floor(v);
}
double Fix(double v) {
    return std::trunc(v);
}

} // namespace rt

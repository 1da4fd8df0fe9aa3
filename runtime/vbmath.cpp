/*
 * Converts numbers and does checked arithmetic, raising the run time's errors where C++ would give
 * infinity, NaN or an undefined cast. Range checks follow the rounding, so 32767.49 still fits an
 * Integer while 32767.5 becomes 32768 and overflows.
 */
#include "runtime/vbmath.h"

#include "runtime/errors.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace rt {

double roundEven(double v) {
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    if (std::fegetround() != FE_TONEAREST) {
        // Under another rounding mode the tie is settled by hand: 2.5 has the even floor 2 and
        // stays there, 3.5 has the odd floor 3 and gives 4.
        double f = std::floor(v);
        double d = v - f;
        r = d > 0.5 ? f + 1 : d < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    }
    return r;
}

int16_t CInt(double v) {
    // NaN compares false with both limits, so it must be stopped before the cast.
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

double Div(double a, double b) {
    if (b == 0) raise(a == 0 || std::isnan(a) ? errOverflow : errDivByZero);
    const double r = a / b;
    // An infinite a passes through; an infinite quotient of a finite a is an overflow.
    if (std::isinf(r) && std::isfinite(a)) raise(errOverflow);
    return r;
}

float DivSng(double a, double b) {
    return CSng(Div(a, b));
}

int16_t MulInt(int32_t a, int32_t b) {
    const int64_t r = int64_t(a) * int64_t(b);
    if (r < -32768 || r > 32767) raise(errOverflow);
    return static_cast<int16_t>(r);
}

double Log(double v) {
    // Written as a negation so that NaN is refused too.
    if (!(v > 0)) raise(errInvalidCall);
    return std::log(v);
}

double Exp(double v) {
    const double r = std::exp(v);
    if (std::isinf(r) && std::isfinite(v)) raise(errOverflow);
    return r;
}

double Int(double v) {
    return std::floor(v);
}

} // namespace rt

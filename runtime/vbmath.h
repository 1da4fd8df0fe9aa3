#pragma once
// The run time's numeric conversions: rounding halves to even, with the
// overflow error when the result does not fit.
#include <cstdint>

namespace rt {

// CInt: nearest Integer, halves to even; error 6 outside -32768..32767.
int16_t CInt(double v);
// CLng: nearest Long, halves to even; error 6 outside the 32-bit range.
int32_t CLng(double v);
// CSng: to single precision; error 6 when finite but too large.
float CSng(double v);
// Int (floor) as the run time gives it.
double Int(double v);
// Round halves to even without a range check.
double roundEven(double v);

// Checked arithmetic where the run time raises what C++ does not: a / b
// (error 11 when b is 0, 6 for 0 / 0 or a result beyond a Double), a / b as
// a Single (also 6 beyond a Single), a 16-bit product (6 outside
// -32768..32767), Log (5 for 0 or less) and Exp (6 beyond a Double).
double Div(double a, double b);
float DivSng(double a, double b);
int16_t MulInt(int32_t a, int32_t b);
double Log(double v);
double Exp(double v);

} // namespace rt

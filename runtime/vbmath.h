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
// Int (floor) and Fix (towards zero) as the run time gives them.
double Int(double v);
double Fix(double v);
// Round halves to even without a range check.
double roundEven(double v);

} // namespace rt

#pragma once
// The point and weight editors' shared pieces.
#include <cstdint>

namespace listedit {

// The day number of a date (Julian leap years: every fourth year; days are
// not compared with the month's length). 0 for the years 0 and 1.
int32_t datetoday(int32_t& year, int16_t& month, int16_t& day);

} // namespace listedit

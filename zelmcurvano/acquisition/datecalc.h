#pragma once
// The date calculator (command "test"): a date into a count of days or
// seconds and a count back into a date, in the numbering of the numeric
// component, so that the user can check that the two agree.
#include <QString>
#include <cstdint>

namespace acquisition {

// The unit of the counts: days, seconds from day 1 of the numbering, or
// seconds from 1 January 1970 at 0:0:0.
enum class DateUnit : int16_t { Days = 1, Seconds = 2, Unix = 3 };

// Serial day number of 1 January 1970 in the component's numbering.
inline constexpr int32_t d70 = 719178;

// The count of a date and time of day as a decimal text; empty when the
// companion library cannot work it out. Raises error 6 when the date does
// not fit the numbering.
QString datetocount(DateUnit unit, int16_t day, int16_t month, int32_t year, int32_t secofday);

// A date and time read back from a count.
struct DateParts {
    int32_t year = 0;
    int16_t month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    double days = 0; // the count in days (the serial for the day unit)
};
// The date of a count (for the second units a sum or difference of terms
// such as "86400+3600"); false when the library cannot read the text.
// Seconds that round to a whole minute carry into the minutes, hours and day.
bool counttodate(DateUnit unit, const QString& count, DateParts& out);

// The command: questions through the input prompt and the message box.
void datecalc();
// Abandons a module run: closes every file, counts the run, sets the abort switch.
void annulmodule();

} // namespace acquisition

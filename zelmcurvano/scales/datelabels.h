#pragma once
// Date labels of the x graduations on both output sides, from the
// date-part records xdatescr and xdateprn, and the check of the date
// completeness setting against the date range.
#include <QString>
#include <cstdint>

namespace scales {

// Long range: month and year (digits 1..4 of the year, 0 for the
// "actuel"/"actuel+" forms); datemode 3 the year alone.
void labdatex(int16_t digits);
void labdatexp(int16_t digits);
// Short range: day and month; datemode 2 the month alone.
void labdayx();
void labdayxp();
// The texts labdatex and labdayx print, for measuring them first.
QString labdatextext(int16_t digits, bool* ok = nullptr);
QString labdayxtext();
// Once per data set: a completeness that does not suit the range (40 days
// without month, 20 days without days) gives message 982 and complete dates.
void chkdateparam();
// The text, or nothing while the screen-shadow mode is 1.
QString scrtext(const QString& text);

} // namespace scales

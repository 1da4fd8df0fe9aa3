#pragma once
// Date abscissae of a typed set: the dates question, the date form and the
// period position, and the entry of one point's date part by part. The
// abscissa of a dated point is the component's serial day number.
#include "zelmcurvano/acquisition/wizard.h"

#include <cstdint>

namespace acquisition {

// The pattern code of a date form: 1 -> 111 (day, month, year), 2 -> 110
// (month, year), 3 -> 100 (year), 4 -> 11 (day, month); any other 0.
int16_t datepattern(int16_t& form);

// Completes the current point's date from the period position: for 110 the
// day (0, 3: 15; 1: 1; 2: the month's last day), for 100 day and month
// (0: 15 June; 1: 1 January; 2: 31 December; 3: 30 June). Other codes and
// positions write nothing.
void periodday(int16_t& pattern, int16_t& position);

// Asks the parts of the current point's date (curcourbe, curpage,
// curoffset) that the pattern calls for and completes the rest. Returns
// early, the answer left in the console's answer, on the abort switch or
// "annul"; the point number only appears in the question texts.
void dateentry(int16_t& pattern, int16_t& position, int32_t& point);

// The day number of the current point's date as the stored abscissa.
float dateabscissa();

// The last day of a month (28..31) under the component's leap-year rule.
int16_t monthend(int16_t month, int32_t year);

// The date arrays, shaped like the point values: day, month and year of
// point (offset, page) of a curve. Error 9 outside what was created.
int16_t& ptday(int32_t offset, int16_t page, int16_t curve);
int16_t& ptmonth(int32_t offset, int16_t page, int16_t curve);
int32_t& ptyear(int32_t offset, int16_t page, int16_t curve);
// Creates the three arrays afresh, zeros, for the current point storage.
void makedatearrays();

} // namespace acquisition

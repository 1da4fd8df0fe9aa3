#pragma once
// The dates typed or downloaded for new points: their separator, their
// serial day number and the date format asked once per run.
#include "zelmcurvano/maintenance/addstate.h"

#include <QString>
#include <cstdint>

namespace maintenance {

// The first of ":", ".", "/", "-", "\" found inside the text (neither first
// nor last) goes to core datesepchar: 1, or 0 when there is none.
int16_t datesep(const QString& text);
// The serial day number of a date text by core dateorder and datesepchar;
// 0 when it cannot be read (messages 463/464) or the day or month is
// impossible (no message). The parts read go to parts when given.
int32_t datetoserial(const QString& text, DateParts* parts = nullptr);
// The date text into newx, the date format asked once per program run;
// backflag "O" asks again, abortflag "O" abandons.
void dateformat(const QString& text);

} // namespace maintenance

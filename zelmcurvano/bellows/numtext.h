#pragma once
// Number and text routines of the bellows and CAD tools: number pictures of
// the lines files, tolerant comparison, CAD-script numbers, and the colour and main-line counts of the line
// table.
#include <QString>
#include <cstdint>

namespace bellows {

// The value with 1..5 decimals (any other count: 6), at least one digit
// before the locale's decimal separator, halves rounded away from zero.
QString decformat(double value, int16_t digits);

// True when |a - b| in single precision is strictly below 0.0001. A
// difference beyond the single range raises the overflow error 6.
bool nearequal(double a, double b);

// The value as the locale writes it, with its decimal comma made a point.
QString dotnumber(double value);

// Collects the distinct colours of lines 1..n into colournames (left as it
// was when no line has one), sets the colour option of parambuf to 2 or 0
// and returns the count. A line past the end of linetab raises error 9.
int16_t listcolours(int16_t n);

// Counts lines 1..n into nbmainlines (mainflag 1 or more) and nbseclines.
// A line past the end of linetab raises error 9.
void countmainlines(int16_t n);

// 1-based position of the last occurrence of key in lower case, else of key
// in upper case, else 0.
int16_t lastkeypos(const QString& text, const QString& key);

} // namespace bellows

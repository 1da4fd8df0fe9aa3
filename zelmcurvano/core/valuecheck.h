#pragma once
// Checks of typed values and small conversions shared by every module. None
// keeps state; each works on its arguments alone.
#include <QString>
#include <cstdint>

namespace core {

// Checks a typed whole number against min..max: "nonum" (not numeric),
// "noint" (not a whole number exact in single precision), "tobig", "tosmal"
// or "ok". The text may be rewritten into the locale's decimal form; a value
// beyond the 32-bit range raises the overflow error 6.
QString checknum(QString& text, int32_t min, int32_t max);

// Checks a typed decimal number against min..max (both included), on a copy:
// the caller's text is never changed. "nonum" (not numeric), "tobig" (above
// max), "toneg" (below min, whatever its sign), "tosmal" (not zero but zero
// in single precision) or "ok". The bounds are compared with the value in
// single precision; one beyond the single range is "tobig" (below, "toneg").
QString checkrange(const QString& text, float min, float max);

// A number text written with the other convention's decimal separator comes
// back with its first separator swapped (one "," and no "." or the reverse);
// a text the locale reads, or any other text, comes back unchanged. Never
// raises.
QString decsepfix(const QString& text);

// Whether the text is numeric once a decimal separator of the other
// convention has been adapted (decsepfix); the text is replaced by
// its adapted form.
bool isnumber(QString& text);

// A yes/no option with a default: 1 when value (or, failing "o"/"n", the
// default) equals letter, 0 otherwise. A letter other than "o" or "n" shows
// message 1100 and gives -1.
int16_t isoptyes(const QString& value, const QString& dflt, const QString& letter);

// Whether a double fits single precision: 2 above its largest, -2 below its
// lowest, 1 / -1 for a non-zero value that would underflow to zero, else 0.
int16_t singlerange(double value);

// Bit bitno (1 the lowest, weight 1, .. 8 the highest, weight 128) of a byte,
// "1" or "0". The value is left reduced by the weights found (0 for 0..255).
// A bit number outside 1..8 raises the subscript error 9.
QString bitof(int16_t& value, int16_t bitno);

// Kind "d": 1..31; kind "m": 1..12; any other kind is false.
bool daymonthok(int16_t number, const QString& kind);

bool iseven(int16_t n);
int16_t max3(int16_t a, int16_t b, int16_t c);

// "vrai" and "true" in any case give 1, every other text 0.
int16_t boolword(const QString& text);

// Digits in a base to a number: a..f / A..F count 10..15, other characters
// their value as read by Val (0 for a non-digit); a digit above the base
// counts with its value. Overflow error 6 beyond the 32-bit range.
int32_t todecimal(const QString& digits, int16_t base);

// A number as digits in base 2..16, most significant first, 10..15 as A..F;
// 0 gives "0" and a negative number its digits after a minus. A base outside
// 2..16 raises error 5.
QString tobase(int32_t value, int16_t base);

} // namespace core

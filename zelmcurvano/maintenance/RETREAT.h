#pragma once
// The data treatments of one set: the swap of abscissae and ordinates and
// the one-curve arithmetic.
#include <QString>
#include <cstdint>
#include <functional>

namespace maintenance {

// The command "symxy": exchanges x and y of every point record of the set
// (into the working copy, in one write once the pass is done) and adapts
// the dates and non-numeric-variable fields of the parameter record. A stop
// or failure before the write leaves the set as it was.
void symxy();

// The command "traitement-mono": the x or y values of each curve in turn
// transformed by a formula built step by step (or the last one again), in
// currency mode rounded to 4 decimals. Each curve's points are written at
// once into the working copy when its pass is done (up to the point where
// the user cancelled a warning, that point included).
void traitementmono();

// The command "traitement-multi": two curves of a set whose curves share
// their abscissae combined point by point (+ - * / ^) into a new curve or in
// place of one operand, pass after pass; the set is saved at the end.
void traitementmulti();

// Test 1: every curve has curve 1's point count (curvepts filled from the
// curve records). Test 2: every curve's abscissae equal curve 1's in single
// precision. 1 when met, 0 otherwise (also for any other test number).
int16_t checkmulti(int16_t& test);

// The result of one pair (y1 first operand, y2 second) for operator 1..5.
// False when the pair fails (no value: overflow, 0 to a negative power, an
// exponent beyond the integer tests); undefined (r = 0) for a division by 0
// or an even root of a negative number. A negative base follows the power
// rule of the step formula: whole exponents first, odd roots negative.
bool pairresult(int16_t op, double y1, double y2, double& r, bool& undefined);

// For tests: called while a pass of "traitement-multi" is written; a hook
// that raises rt::Error makes the pass fail there.
std::function<void()>& passfaulthook();

// The short end of a treatment the user gave up: the command counted and
// the console unloaded.
void endtreatment();

} // namespace maintenance

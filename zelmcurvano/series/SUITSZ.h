#pragma once
// The recurrent-series generators: each names a new data set (suitecom),
// asks its values at the console, writes its points and curves and saves.
#include <cstdint>

namespace series {

// "suites logistic 1": choice 2 runs progsuitc2, any other number progsuitb2.
void logisticchoice();
// Logistic series S(p) = r S(p-1) (1 - S(p-1)): one curve per ratio of an
// interval in tenths (progsuitb2), or per first term (progsuitc2).
void progsuitb2();
void progsuitc2();
// Term p of curve suitecurve: ratio a + (suitecurve - 1) / 10 (suitelogr) or
// r (suitelog), from the stored term p - 1; overflow raises error 6.
float suitelogr(float a, int32_t p);
float suitelog(float r, int32_t p);

// "suites logistic 2": the logistic map over r in (1, 4.99], curve c after
// c - 1 cycles.
void progsuit4();
// Whether the plotting table of the given sizes can be held; lowers the
// chosen size when it cannot (asking which one). The points to use, 0 when
// the user abandoned.
int32_t memfit(int16_t& cycles, int32_t& points);

// "suites complex jo": chains of complex vectors Z(n+1) = K Z(n).
void progsuit1();
// base + r cos(theta) (polarx) or sin (polary), theta in degrees with the
// single-precision pi, rounded to single; overflow raises error 6.
float polarx(double base, double r, double theta);
float polary(double base, double r, double theta);
// Whether k^n m stays within single precision; factor tells by how much it
// misses (-1 or 0 when it cannot be told).
bool ovfcheck(float k, int16_t n, float m, float& factor);

// "suites bernouilli": the doubling series y(n) = 2 y(n-1) mod 1.
void progsuitberno();

// "proggame": does nothing.
void proggame();

} // namespace series

#pragma once
// The generators built on two polynomials per curve: the equation
// generator y = a(x) / b(x) and the series Z(p) = y1(Z(p-1)) x y2(Z(p-1)).
namespace series {

// "progequa": a new data set of curves y = a(x) / b(x).
void progequa();
// Sets xcentre to 16383 and sizes the sum tables for x from -16383 to 16383.
void eqsumsinit();
// "suites chrono param": the series of two polynomial functions.
void progsuit3();

} // namespace series

#pragma once
// Curves defined by two polynomials a and b: their entry at the console and
// the two evaluations, a(x) / b(x) for the equation generator and
// a(v) x b(v) for the polynomial series. A degree d < 0 stands for
// c(0) + c(1)/x + ... + c(|d|)/x^|d|; the coefficient of x^k is at |k|.
#include <QString>
#include <cstdint>

namespace series {

// The coefficient cells; a power index or curve outside the tables raises
// the subscript error 9.
float& coefnum(int32_t k, int32_t curve);
float& coefden(int32_t k, int32_t curve);
double& sumnum(int32_t row, int32_t curve);
double& sumden(int32_t row, int32_t curve);
// Sizes the sum tables rows x (nbcourbes + 1), all 0.
void dimsums(int32_t rows);

// Asks the degrees, coefficients and confirmation of every curve (or, when
// divzflag is "w", the coefficients of curve eqcurve again). An abandoned
// question ends the module run (cmdcount + 1, finmodule) with the abort
// switch set.
void ratfuncinput();

// The label of a curve's function, as "-3 * (x^2)+1/(1)".
QString ratfunclabel(int16_t curve);

// a(x) / b(x) of the curve, accumulated in the sum row xcentre + x. A
// denominator of 0 (also a negative power at x = 0 with a coefficient that
// is not 0) asks message 294: Yes sets divzflag "x", No "w"; the result is
// then 0. Overflow raises error 6.
float ratfunceval(int16_t curve, float x);

// a(v) x b(v) of the curve, accumulated in the given sum row. A negative
// power at v = 0 with a coefficient that is not 0 raises the division by
// zero error 11; overflow raises error 6.
float polyeval(int16_t curve, int32_t row, double v);

} // namespace series

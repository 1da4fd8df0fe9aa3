#pragma once
// The least-squares line of one curve and its small companions. calculs
// fills the regression block from regxy and regn; the others read it.
#include <QString>
#include <cstdint>

namespace regression {

// Fits y = a x + b to points 1..regn of regxy, fills the block, and shows the
// curve's result box. Every x zero: message 246, abortflag "O", the command
// counted, nothing else computed. Every x equal: regna "n/a", rega 0.
void calculs();

// a x + b.
double droitey(double x, double a, double b);
// The slope from the block's centred sums (sxy / sxx), stored in rega; the
// sums passed only name the fit. sxx zero: message 784, rega 0, regna "n/a".
double calca(double sx, double sy, int32_t n, double sxy);
// The intercept: the mean of y less rega times the mean of x.
double calcb(double sx, double sy, int32_t n);
// |r| from the centred sums, stored in regr; 0 when sxx or syy is zero.
double calcr();

// The text of the result box and its title, as calculs shows them.
QString resultboxtext(double varx, double vary, double cov, double tss, double ess, double rss);
QString resultboxtitle();

} // namespace regression

#pragma once
// The 5 % tests of the fitted line and the forecasts that follow them. Both
// print on the graph window's picture (target 11) and show the window.
#include <QString>

namespace regression {

// Bounds and T values of a and b, the error variance bounds, the verdicts;
// then, unless the user abandons, regforecast.
void regtests();

// Point and mean forecasts and the fit of typed couples.
void regforecast();

// A line printed on the picture: the message, a blank, the value.
void printline(const QString& text);

} // namespace regression

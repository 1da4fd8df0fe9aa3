#pragma once
// The results page of the regression on classes: bounds of both lines, the
// T tests with their coloured verdict, the F and F2 values against the Fisher
// table and the linearity verdict, in French or English, on the graph window.

namespace regclass {

// Prints the page on the graph window's picture, shows it, then goes on to
// the forecasts. Values the run could not form read "n/a" and give no verdict.
void regclassreport();

// The forecasts and couple tests on the raw line that follow the page.
void regclassforecast();

} // namespace regclass

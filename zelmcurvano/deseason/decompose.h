#pragma once
// The computations of a deseasonalisation run, on the series in the state:
// yearly extremes, centred moving averages over one year, seasonal
// components, the report's lines and pages, the trend fit and the lines of
// the trend tests and forecasts. No window is shown here.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace deseason {

// Sizes (and clears) every array of the run for N, P and Y.
void dimarrays();
// Y: N / P rounded up.
float yearsof(int32_t n, int32_t p);

// Smallest and largest value of each year; returns the largest, never below 0.
double yearextremes();
// Replaces every value by its natural logarithm (the multiplicative model).
void logvalues();
// Moving averages, differences and season sums; returns the mean of all
// the differences (the total over N - P).
double decompose();
// The component of season s (after decompose), with the fallback of a
// season that has no difference.
void component(int s, double meandiff);
// The deseasonalised value of element k in season j.
void deseasvalue(int k, int j);

// The report's texts: what the viewer shows and the printable pages, from
// element 1. Computes every component and deseasonalised value on the way.
struct Report {
    QString text;
    std::vector<QString> pages; // element 0 unused
};
Report makereport();
QString unitword();
QString seasonline(int s);
QString valueline(int k, int j);

// The trend y = a period + b of the deseasonalised series (of their
// logarithms for "*"), with the regression block's sums and statistics.
void trendfit();

// The lines of the trend tests; a table value that could not be looked up
// prints "n/a", and so do the bounds that need it.
QStringList testlines(std::optional<float> tstud, std::optional<float> chilo, std::optional<float> chihi,
                      std::optional<float> ffish);

// Season of a period number: 1..P.
int seasonof(int32_t p);
// The three lines of a point or mean forecast of period p (fills element i
// of the result arrays); tstud absent prints "n/a" for the bounds.
QStringList forecastlines(int i, int32_t p, std::optional<float> tstud);
// The line of a typed couple (period p, value y).
QString coupleline(int32_t p, float y, std::optional<float> tstud);
// The value of a couple corrected by its season's component.
float correctedvalue(int32_t p, double y);

} // namespace deseason

#pragma once
// The statistics of one table of quantities: marginal and conditional means
// and variances, the covariance, the lines y = ax + b and x = a'y + b', r and
// the two correlation ratios; their result lines and detail pages on the
// graph window's picture.
#include "zelmcurvano/linrel/state.h"

#include <QString>
#include <QStringList>

namespace linrel {

// Computes table t of state() into a Stats (population variances; N and N'
// apart). A table whose quantities add up to 0 has no statistics: the
// caller is told by n == 0 or n2 == 0 and nothing is divided. A negative
// argument of a square root raises rt::Error 5.
Stats computestats(int t);

// The curve suffix of the titles ("" for a typed or .lin table).
QString curvesuffix(int t);

// The result lines as printed, tabs included (without the colours).
QStringList resultlines(const Stats& r, int t);
// Prints them at the pen's position: title black, values red.
void printresults(const Stats& r, int t);

// The detail pages of the conditional means and variances: every full page
// is shown and waited for; the last one is left on the picture. False when
// the window was closed (the run abandoned).
bool detailpages(const Stats& r, int t);

// A criterion value as its detail line and report show it.
QString xtext(int i);
QString ytext(int j);

} // namespace linrel

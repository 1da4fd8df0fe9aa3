#pragma once
// The running totals of a regression line: the curve drawing's regression
// lines fill them for each curve, and the regression statistics compute
// with them, so after a graph is drawn they hold the last curve's values.
#include "runtime/stateguard.h"

namespace model {

struct RegSums {
    // Sum of x, sum of y and sum of the x deviations from the mean (also
    // regsumx, regsumy, regsumdx).
    double sumx = 0, sumy = 0, sumdx = 0;
};

inline RegSums& regsums() {
    static RegSums s;
    return s;
}

using RegSumsGuard = rt::StateGuard<RegSums, &regsums>;

} // namespace model

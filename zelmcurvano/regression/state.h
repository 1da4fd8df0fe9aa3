#pragma once
// Shared globals of the regression statistics. The regression line of a
// graph uses the same sums as its running totals, so after a graph is drawn
// they hold the last curve's values.
#include "runtime/stateguard.h"

namespace regression {

struct State {
    // Sum of x, sum of y and sum of the x deviations from the mean (also
    // regsumx, regsumy, regsumdx).
    double sumx = 0, sumy = 0, sumdx = 0;
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace regression

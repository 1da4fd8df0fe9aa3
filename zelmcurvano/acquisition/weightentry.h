#pragma once
// The weight of one typed point, asked right after its values when weights
// are given point by point, and written as a weight record of the set.
#include <cstdint>

namespace acquisition {

// Asks the weight of point n of the current curve (curcourbe, curpage,
// curoffset) and keeps it with the point, in the curve's weight-change
// table and as weight record nbpondtot of file 7. The caller reads the
// outcome: the abort switch, the answer "annul", or f3refused "o" when the
// weight was no number (nothing stored; ask again). An empty answer takes
// the previous curve's weight at that point, or 0.
void weightentry(int32_t& point);

} // namespace acquisition

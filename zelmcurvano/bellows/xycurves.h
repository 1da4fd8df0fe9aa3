#pragma once
// The lines of the bellows tools written as curves of the open new data set:
// lines, edges, medians, link lines and the diagonals of shaped ribs.
#include <QString>
#include <cstdint>

namespace bellows {

// Writes lines 1..n, their edges and medians (edgewidth > 0), link lines
// 1..m (named prefix "link" i) and, for shaped ribs, the diagonal chains as
// two-point curves into files 1 and 2 of the open set; sets nbcourbes and
// returns the last curve number. A count that does not add up shows 1401.
int16_t xycurvewrite(const QString& prefix, int16_t n, int16_t m, float edgewidth);

// The edge curves of line k in border mode 1: 2 for a main line, 1 for an
// upper or lower border line, else 0.
int16_t bordcurves(int16_t k);

} // namespace bellows

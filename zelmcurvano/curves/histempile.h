#pragma once
// Stacked histograms: the stacked values of the curves abscissa by abscissa
// and the scale of the value axis that they need.
namespace curves {

// Fills ptempil (stacked tops and bases of every point) and recomputes the
// value axis scale of the current graph: y for vertical bars, x for
// horizontal ones. Run-time errors get the error question.
void histempile();

} // namespace curves

#pragma once
// The rescale that the plot options' OK runs when the curve selection
// changed: which curves are shown and their ranks, the change of variable
// switched back on, and the ranges (and with a trailing "*" the scales) of
// the new selection.
namespace graphwin {

struct OptionsVars;

// Over the window's firstcurve and lastcurve: shows curve first alone (last
// 0), curves first..last (both > 0), or every curve (both 0: they become 1
// and nbcourbes, rescaleall "n"). Any other pair shows none. cursellist "*"
// recomputes the scales too. A curve outside the data set raises error 9
// from the scales.
void rescale(OptionsVars& v);

} // namespace graphwin

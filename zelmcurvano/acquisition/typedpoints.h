#pragma once
// The values of a typed point (abscissa or date, ordinate, weight) and the
// end of the point pass: the limits warning, the labels of the non-numeric
// variable, the plotted counts and the extremes of the data.
#include "zelmcurvano/acquisition/wizard.h"

#include <cstdint>
#include <optional>

namespace acquisition {

// Empty once the point's values are stored; otherwise the step the run goes
// on with: End on the abort switch, the target of "annul" (point 1 of curve
// 1, or the date form from the very first dated point).
using Typed = std::optional<Step>;

// Asks point n of curve c (placed at curoffset, curpage): x with the
// suggestion defmode gives, then y, then its weight when weights are typed
// point by point. A refused answer, or a value beyond single precision, is
// asked again.
Typed typepoint(WizardRun& run, int16_t c, int32_t n);

// The same with a date for abscissa, stored as the component's day number;
// "annul" at the date or y shows message 29 first.
Typed typedate(WizardRun& run, int16_t c, int32_t n);

// Message 1345 with the x and y counts of values clamped while reading.
void limitswarning(const WizardRun& run);

// nbptplot and maxptplot: the kept counts under a filter, else every point.
void plottedcounts();

// dxmin, dymin, dymax and the pass maximum of x over the plotted points
// (the variations leave out each curve's last point).
void extremespass(WizardRun& run);

} // namespace acquisition

#pragma once
// Shift of variable: for x, then y, whether the question makes sense, the
// advice when the data lie far from zero, the question and the confirmation
// of a declined advice. The options go into xshiftopt and yshiftopt.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// True when the x range of the point pass (dxmin to the run's passxmax) lies on one side of zero, is not
// empty, and is narrower than the distance from zero to its nearer end.
bool shiftadvice(const WizardRun& run);
// The same test for y: the width is below |dymin| and not 0.
bool shiftadvicey();

} // namespace acquisition

#pragma once
// The data-file step of the wizard: a set typed at the console (saved or
// not), an existing set, or the fractal image held in memory.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// Whether a fractal image was computed in this run (fractalheld).
bool fractalheld();
// The set-up of the memory graph once its bounds are known: figures 5 and
// 5, the per-curve tables afresh, the shift switches. Goes on to the opening.
Step memorygraph(WizardRun& run);

} // namespace acquisition

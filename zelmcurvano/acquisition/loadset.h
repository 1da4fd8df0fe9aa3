#pragma once
// Opening and loading of the wizard's data set: its files opened, an
// existing set's parameter and curve records read into the data model and
// checked, and the points a chosen filter keeps counted.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// Copies the parameter record held in parambuf into the model globals.
void takeparams(WizardRun& run);
// Whether the loaded set can be drawn (no zero count of curves, lines,
// columns or significant figures; x figures may be 0 with dates).
bool setisplottable();
// Empties the per-curve tables of the loading for curves 0..nbcourbes.
void clearcurvetables();

} // namespace acquisition

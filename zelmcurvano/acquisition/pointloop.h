#pragma once
// The point loop of the wizard: the pass that fills the point values of
// every curve, reading an existing set's point records (through its filter,
// with its weights and variations) or asking each typed point, and writing
// the records of a set being saved.
#include "zelmcurvano/acquisition/wizard.h"

#include <cstdint>

namespace acquisition {

// Points of curve c as its record or its question gave them (nbpoints).
int32_t pointcount(int16_t c);

// The weight typed for point `at` (1-based over the curve) of curve c; the
// table grows to hold it.
float& pointweight(int32_t at, int16_t c);

// First weight record and weight count of curve c (firstpond, nbpondcourbe).
int32_t firstweight(int16_t c);
void setcurveweights(int16_t c, int32_t count, int32_t first);

// Sets a typed pass back to its start: the record counter, nbcoord and
// nbpondtot go to 0 and the point and weight records an abandoned pass
// wrote are cut from the working files.
void restartpass(WizardRun& run);

// Writes the stored point n of curve c as the next point record (file
// option "S") and counts it in nbcoord. Its filter mark, indicator and
// reserved fields are blank.
void writepoint(WizardRun& run, int16_t c, int32_t n);

// Reads every point of the open set into the point values: the filter, the
// clamping of values beyond single precision, the weight-change tables and
// the table of variations (rates for dates, slopes otherwise). Returns
// false when the abort switch ended it.
bool readset(WizardRun& run);

// Table of variations at entry j = 2 x (packed) offset of curve c, from the
// previous point (px, py) to (x, y): rates per year for dates, slopes
// otherwise. j = 2 fills the first two entries of the curve.
void variation(int16_t c, int32_t j, float px, float py, float x, float y, bool dates);

} // namespace acquisition

#pragma once
// The colour index of a curve and the curve under the cursor.
#include <QString>
#include <cstdint>

namespace curves {

// The colour index in force for a curve (also stored in colplot): curve mod
// 139 without stored colours, else the curve record's; 0 in black and white.
int16_t coloridx(int16_t curve);
// The colour of the table for a curve; error 9 for an index outside 0..150.
int32_t curvecolour(int16_t curve);
// The first 12 characters of the name of the curve passing at data point
// (x, y), its colour made the graph surface's fore colour; "not identified"
// or "non identifié" otherwise.
QString curident(float x, float y);

} // namespace curves

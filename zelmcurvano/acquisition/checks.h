#pragma once
// Checks and progress of the wizard's scans.
#include <cstdint>

namespace acquisition {

// 0 when the value lies within +-3.402823E+38 (bounds included), -1 below
// that range or not a number, 1 above.
int16_t isfinite(float value);
// The progress display of a long scan; lets window events run.
void ifprgri(int32_t& total, int32_t& index, int32_t& done, int16_t& curve);
// The outlier report and scale record of a polar chart.
void outlierwarn(int16_t& graph);

} // namespace acquisition

#include "zelmcurvano/curves/loopsteps.h"

namespace curves {

// The legend line under a graph.
void lastlin(int16_t, int16_t, int16_t) {}

} // namespace curves

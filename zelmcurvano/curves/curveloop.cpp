#include "zelmcurvano/curves/loopsteps.h"

namespace curves {

// The curves of a graph, on the screen pass and on the printer pass.
void courbes(int16_t, int16_t, int16_t) {}

} // namespace curves

#include "zelmcurvano/curves/loopsteps.h"

namespace curves {

void waitopen(int16_t) {}
void courbes(int16_t, int16_t, int16_t) {}
void lastlin(int16_t, int16_t, int16_t) {}
void comlines(int16_t, int16_t, int16_t) {}

} // namespace curves

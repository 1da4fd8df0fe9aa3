#include "zelmcurvano/curves/loopsteps.h"

#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/curves/titles.h"

namespace curves {

// The layouts open the wait window for the whole data set before the
// curves; the curve loop updates it with the curve it draws.
void waitopen(int16_t) {
    waitopen(acquisition::state().nbtotpts, 0);
}
void courbes(int16_t, int16_t, int16_t) {}
void lastlin(int16_t, int16_t, int16_t) {}
void comlines(int16_t, int16_t, int16_t) {}

} // namespace curves

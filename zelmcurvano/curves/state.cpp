/*
 * Holds the one state object, built on the first call.
 */
#include "zelmcurvano/curves/state.h"

namespace curves {

State& state() {
    static State s;
    return s;
}

} // namespace curves

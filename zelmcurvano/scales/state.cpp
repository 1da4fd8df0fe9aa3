/*
 * Holds the shared scales::State in a function-local static, built on first use.
 */
#include "zelmcurvano/scales/state.h"

namespace scales {

State& state() {
    static State s;
    return s;
}

} // namespace scales

/*
 * Holds the one State, built on the first call and shared.
 */
#include "zelmcurvano/linrel/state.h"

namespace linrel {

State& state() {
    static State s;
    return s;
}

} // namespace linrel

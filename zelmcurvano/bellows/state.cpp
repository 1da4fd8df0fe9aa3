/*
 * Holds the single shared bellows state, created on first use.
 */
#include "zelmcurvano/bellows/state.h"

namespace bellows {

State& state() {
    static State s;
    return s;
}

} // namespace bellows

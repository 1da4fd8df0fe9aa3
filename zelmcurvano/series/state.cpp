/*
 * Holds the module's one State, built on the first call.
 */
#include "zelmcurvano/series/state.h"

namespace series {

State& state() {
    static State s;
    return s;
}

} // namespace series

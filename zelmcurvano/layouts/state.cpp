/*
 * Builds the layouts' one State on first use and shares it.
 */
#include "zelmcurvano/layouts/state.h"

namespace layouts {

State& state() {
    static State s;
    return s;
}

} // namespace layouts

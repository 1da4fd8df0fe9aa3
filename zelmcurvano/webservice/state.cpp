/*
 * Builds the one shared State on first use, for every caller.
 */
#include "zelmcurvano/webservice/state.h"

namespace webservice {

State& state() {
    static State s;
    return s;
}

} // namespace webservice

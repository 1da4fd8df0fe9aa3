/*
 * Holds the graph window's single shared State, built on first use.
 */
#include "zelmcurvano/graphwin/state.h"

namespace graphwin {

State& state() {
    static State s;
    return s;
}

} // namespace graphwin

/*
 * Holds the layer's single State, built on the first call and shared by reference.
 */
#include "zelmcurvano/output/state.h"

namespace output {

State& state() {
    static State s;
    return s;
}

} // namespace output

/*
 * Keeps one State for the whole process, created on first use.
 */
#include "dralbo/state.h"

namespace dralbo {

State& state() {
    static State s;
    return s;
}

} // namespace dralbo

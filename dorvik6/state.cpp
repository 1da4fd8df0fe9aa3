/*
 * Creates the library's one State on first use and registers its accessor.
 */
#include "dorvik6/state.h"

#include "runtime/libstates.h"

namespace dorvik {

State& state() {
    static State s;
    return s;
}

namespace {
const rt::RegisteredLibraryState<State, &state> registered("dorvik6");
} // namespace

} // namespace dorvik

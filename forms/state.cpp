/*
 * Keeps the one State, built on first use, and registers its accessor.
 */
#include "forms/state.h"

#include "runtime/libstates.h"

namespace forms {

State& state() {
    static State s;
    return s;
}

namespace {
const rt::RegisteredLibraryState<State, &state> registered("forms");
} // namespace

} // namespace forms

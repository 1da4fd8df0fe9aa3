#include "zelmcurvano/regclass/state.h"

#include "zelmcurvano/model/reset.h"

namespace regclass {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("regclass");
} // namespace

} // namespace regclass

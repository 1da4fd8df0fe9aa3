#include "zelmcurvano/services/state.h"

#include "zelmcurvano/model/reset.h"

namespace services {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("services");
} // namespace

} // namespace services

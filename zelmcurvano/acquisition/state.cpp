#include "zelmcurvano/acquisition/state.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"

namespace acquisition {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("acquisition");
} // namespace

QString& runmode() {
    return core::state().endplotanswer;
}

} // namespace acquisition

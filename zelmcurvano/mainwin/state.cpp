#include "zelmcurvano/mainwin/state.h"

#include "zelmcurvano/model/reset.h"

namespace mainwin {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("mainwin");
} // namespace

} // namespace mainwin

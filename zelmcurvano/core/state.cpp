#include "zelmcurvano/core/state.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/model/reset.h"

namespace core {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("core");
// The run time's texts follow the language flag, as the catalogue's do.
const bool errorlanguage = (
    rt::errorLanguageHook() = [] { return french(); }, true);
} // namespace

} // namespace core

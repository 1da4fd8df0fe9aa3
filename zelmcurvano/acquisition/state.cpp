#include "zelmcurvano/acquisition/state.h"

#include "zelmcurvano/core/state.h"

namespace acquisition {

State& state() {
    static State s;
    return s;
}

QString& runmode() {
    return core::state().endplotanswer;
}

} // namespace acquisition

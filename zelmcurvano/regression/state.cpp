#include "zelmcurvano/regression/state.h"

namespace regression {

State& state() {
    static State s;
    return s;
}

} // namespace regression

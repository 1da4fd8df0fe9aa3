#include "zelmcurvano/core/state.h"

namespace core {

State& state() {
    static State s;
    return s;
}

} // namespace core

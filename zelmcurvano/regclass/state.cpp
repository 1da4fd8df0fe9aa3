#include "zelmcurvano/regclass/state.h"

namespace regclass {

State& state() {
    static State s;
    return s;
}

} // namespace regclass

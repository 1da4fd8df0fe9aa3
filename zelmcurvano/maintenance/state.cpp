#include "zelmcurvano/maintenance/state.h"

namespace maintenance {

State& state() {
    static State s;
    return s;
}

} // namespace maintenance

#include "zelmcurvano/extdata/state.h"

namespace extdata {

State& state() {
    static State s;
    return s;
}

} // namespace extdata

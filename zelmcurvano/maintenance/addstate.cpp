#include "zelmcurvano/maintenance/addstate.h"

namespace maintenance {

AddState& addstate() {
    static AddState s;
    return s;
}

} // namespace maintenance

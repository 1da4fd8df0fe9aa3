/*
 * Returns a reference into state(), so callers change one shared record.
 */
#include "zelmcurvano/maintenance/addstate.h"

#include "zelmcurvano/maintenance/state.h"

namespace maintenance {

AddState& addstate() {
    return state().add;
}

} // namespace maintenance

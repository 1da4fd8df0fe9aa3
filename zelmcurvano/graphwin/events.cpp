/*
 * Keeps one handler table, empty when made, shared by all callers.
 */
#include "zelmcurvano/graphwin/events.h"

namespace graphwin {

WindowEvents& windowevents() {
    static WindowEvents e;
    return e;
}

} // namespace graphwin

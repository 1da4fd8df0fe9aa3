/*
 * Holds the single State of listedit, built on first use.
 */
#include "zelmcurvano/listedit/state.h"

namespace listedit {

State& state() {
    static State s;
    return s;
}

} // namespace listedit

/*
 * Builds the one shared State on the first call and returns that same object afterwards.
 */
#include "zelmcurvano/messages/state.h"

namespace messages {

State& state() {
    static State s;
    return s;
}

} // namespace messages

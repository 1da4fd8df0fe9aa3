#pragma once
// Shared globals of the data and parameter listing and editing.
#include "runtime/stateguard.h"

#include <cstdint>

namespace listedit {

struct State {
    // The last significant-figures codes accepted by chifsigx / chifsigy.
    int16_t xfigcode = 0, yfigcode = 0;
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace listedit

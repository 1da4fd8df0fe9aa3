#pragma once
// The per-graph tables have 17 slots: 0 for the default window, 1 to 16 for
// the graphs.
#include "runtime/errors.h"

#include <cstdint>

namespace core {

// A graph number as an index of the per-graph tables; error 9 outside them.
inline int16_t graphslot(int16_t graph) {
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    return graph;
}

} // namespace core

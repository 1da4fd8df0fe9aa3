#pragma once
// Per-graph tables (slot 0 the default window, 1..16 the graphs) that
// stages below their writer read.
#include "runtime/stateguard.h"

#include <QString>
#include <array>
#include <cstdint>

namespace model {

template <class T> using PerGraph = std::array<T, 17>;

struct Graphs {
    // --- polar graph (polarformat, outlierwarn; the wizard sets it)
    PerGraph<QString> pgpolar{}; // "o": graph g is drawn as a polar graph
    // The curve-title list of the graph window: total title length by graph.
    PerGraph<int16_t> pgtitlelen{};
};

inline Graphs& graphs() {
    static Graphs s;
    return s;
}

using GraphsGuard = rt::StateGuard<Graphs, &graphs>;

} // namespace model

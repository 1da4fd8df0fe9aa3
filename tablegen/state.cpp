/*
 * Holds the single state object of the process and hands out table cells, sizing a table when
 * needed.
 */
#include "tablegen/state.h"

namespace tablegen {

State& state() {
    static State s;
    return s;
}

float& cellAt(std::vector<float>& table, int den, int num) {
    constexpr size_t side = maxDf + 1;
    if (table.size() != side * side) table.assign(side * side, 0.0f);
    return table[static_cast<size_t>(den) * side + static_cast<size_t>(num)];
}

} // namespace tablegen

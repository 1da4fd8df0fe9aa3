#include "zelmcurvano/grid/state.h"

#include "zelmcurvano/model/reset.h"

namespace grid {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("grid");
} // namespace

void Cells::setrows(int32_t n) {
    if (n < 0) n = 0;
    rows = n;
    text.resize(size_t(n));
}

QString& Cells::at(int32_t r, int c) {
    if (r >= rows) setrows(r + 1); // the grid grows as rows are written past its end
    return text[size_t(r)][size_t(c)];
}

} // namespace grid

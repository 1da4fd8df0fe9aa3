#include "zelmcurvano/grid/state.h"

namespace grid {

State& state() {
    static State s;
    return s;
}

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

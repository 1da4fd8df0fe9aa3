#pragma once
// Small helpers shared by the grid window's files: messages, the window's
// hooks, the block reader of point records and the rows they fill.
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/state.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace grid::view {

using core::french;
using core::msg;
void sync();
void showagain();
bool modified();

// The block reader of the grid's State.
Reader& reader();
void dropcache();

// Every record's coordinates from record 1 to n, a block at a time, for the
// count and the scan over the whole set.
template <class F> void scanxy(int32_t n, F&& f) {
    constexpr int32_t block = 1 << 15;
    for (int32_t k = 1; k <= n; k += block) {
        const int32_t m = std::min(block, n - k + 1);
        const QByteArray b = core::getpoints(k, m);
        const char* p = b.constData();
        for (int32_t i = 0; i < m; ++i, p += core::pointRecLen) {
            double x, y;
            std::memcpy(&x, p, 8);
            std::memcpy(&y, p + 8, 8);
            f(k + i, x, y);
        }
    }
}

void setlen(int slot, const QString& text);
// Writes one record in a row; crit: the criteria writer's differences.
void writerow(int32_t record, const core::PointRec& p, int32_t row, bool crit);

// What the window's font needs for a text; 0 with no window to measure.
int32_t textneed(const QString& t);
// The width of column c: at least its heading and its widest text of
// `chars` digits. A hundred twips a character fits 8-point text with no
// margin; the grid's own font and its cell margins can need more.
int32_t fitwidth(int c, int32_t formula, int chars);

} // namespace grid::view

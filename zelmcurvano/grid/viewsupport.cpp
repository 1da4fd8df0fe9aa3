// Small helpers shared by the grid window's files: messages, the window's
// hooks, the block reader of point records and the rows they fill.
#include "zelmcurvano/grid/viewsupport.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/viewsupport.h"
#include "zelmcurvano/services/services.h"

#include <QString>
#include <algorithm>

namespace grid::view {

void sync() {
    if (windowhooks().sync) windowhooks().sync();
}
void showagain() {
    if (windowhooks().hide) windowhooks().hide();
    if (windowhooks().showmodal) windowhooks().showmodal();
}
bool modified() {
    const auto& m = core::state().modtable;
    return m[1] || m[2] || m[7];
}

Reader& reader() {
    return state().reader;
}
void dropcache() {
    reader() = Reader{};
}

void setlen(int slot, const QString& text) {
    auto& m = state().colmaxlen[size_t(slot)];
    if (text.size() > m) m = int16_t(text.size());
}

// Writes one record in a row; crit: the criteria writer's differences.
void writerow(int32_t record, const core::PointRec& p, int32_t row, bool crit) {
    State& s = state();
    Cells& c = s.cells;
    c.at(row, 0) = QString::number(record);
    c.at(row, 1) = rt::CStr(p.x);
    setlen(1, c.at(row, 1));
    c.at(row, 2) = rt::CStr(p.y);
    setlen(2, c.at(row, 2));
    c.at(row, 3) = QString::number(p.curve);
    if (!crit) setlen(3, c.at(row, 3));
    c.at(row, 4) = QString::number(p.point);
    setlen(4, c.at(row, 4));
    c.at(row, 5).clear();
    c.at(row, 6) = p.filtermark;
    c.at(row, 7) = p.indicator;
    if (crit || weighted()) {
        int32_t recno = 0, resume = 0;
        const float w = services::f7rowcol(record == 1 ? 1 : 0, p.curve, float(p.x), recno, resume);
        if (recno > 0) c.at(row, 5) = rt::CStrSingle(w);
    }
}

// What the window's font needs for a text; 0 with no window to measure.
int32_t textneed(const QString& t) {
    const auto& h = windowhooks().textneed;
    return h && !t.isEmpty() ? h(t) : 0;
}

// The width of column c: at least its heading and its widest text of
// `chars` digits. A hundred twips a character fits 8-point text with no
// margin; the grid's own font and its cell margins can need more.
int32_t fitwidth(int c, int32_t formula, int chars) {
    const State& s = state();
    return std::max({formula, textneed(QString(std::max(chars, 0), QLatin1Char('0'))),
                     textneed(s.colheads[size_t(c + 1)])});
}

} // namespace grid::view

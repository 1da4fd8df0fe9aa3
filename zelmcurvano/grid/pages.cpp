// The grid's pages and size states: the page count, the slider, the headings
// and the column widths of the rows shown.
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/viewsupport.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace grid {

using rt::is;
using namespace view;

// Gives the index of the last page, counted from 0: 5000 records give 2. With 4000 the result is
// also 2, because page 2 starts at record 4000 and holds that one alone.
void pagecount(int32_t n) {
    State& s = state();
    s.gridlastpage = n > pagesize ? n / pagesize : 0;
    if (s.gridlastpage < 10) s.ctl.sliderextender = false;
}

// Positions run from 1 to the number of pages. The maximum is set before the position is clamped
// to it, so pagecount must have run first. With ten or fewer as last page index, the slider shows
// only in crit mode.
void slidersetup() {
    State& s = state();
    s.ctl.slidermin = 1;
    s.ctl.slidermax = s.gridlastpage + 1;
    if (s.ctl.sliderpos > s.ctl.slidermax) s.ctl.sliderpos = s.ctl.slidermax;
    if (s.ctl.sliderpos < 1) s.ctl.sliderpos = 1;
    if (s.gridlastpage > 10) {
        s.ctl.slidervisible = true;
        s.ctl.sliderextender = true;
    } else {
        s.ctl.slidervisible = is(s.critmode, "o");
        s.ctl.sliderextender = false;
    }
}

// The word joins the size state at entry and the present one. Those listed keep the headings in
// row 0 of the grid; a set that began as "s1" keeps them there however large it grows.
bool headingrowmode(const QString& word) {
    return word == QLatin1String("s0s1") || word == QLatin1String("s1s1") || word == QLatin1String("s1s2") ||
           word == QLatin1String("s1s3");
}

static void headingminlen(int col, const QString& heading) {
    if (col < 2 || col > 5) return;
    auto& m = state().colmaxlen[size_t(col - 1)];
    // Allows room beyond the plain character count: a heading of 10 characters asks for 11. A
    // longer text already measured in the column is left as it is.
    if (heading.size() / 0.9 > m) m = int16_t(rt::Int(heading.size() / 0.9));
}

// Puts the headings in row 0 or in the labels above the grid, depending on the size word. A word
// in neither group fills neither place, but the stored headings are still renewed.
void gridheader(const QString& word) {
    State& s = state();
    static const char* frh[] = {"record", "  abscisse", "  ordonnée", "courbe",
                                "point",  "poids",      "filtre",     "indicateur"};
    static const char* enh[] = {"record", "  abscissa", "  ordinate", "curve",
                                "point",  "weight",     "filter",     "indicator"};
    s.colheads[0].clear();
    for (int k = 0; k < 8; ++k) s.colheads[size_t(k + 1)] = core::tr2(frh[k], enh[k]);
    if (!weighted()) s.colheads[6].clear();
    static const QStringList labelwords = {
        QStringLiteral("s0s2"), QStringLiteral("s0s3"), QStringLiteral("s2s1"), QStringLiteral("s2s2"),
        QStringLiteral("s2s3"), QStringLiteral("s3s1"), QStringLiteral("s3s2"), QStringLiteral("s3s3")};
    if (headingrowmode(word)) {
        s.ctl.frame2visible = false;
        for (int c = 0; c < 8; ++c) {
            s.cells.at(0, c) = s.colheads[size_t(c + 1)];
            headingminlen(c + 1, s.colheads[size_t(c + 1)]);
            if (s.colminchars[size_t(c + 1)] == 0)
                s.colminchars[size_t(c + 1)] = int16_t(rt::Int(s.colheads[size_t(c + 1)].size() / 0.9));
        }
    } else if (labelwords.contains(word)) {
        s.ctl.frame2visible = true;
        for (int k = 1; k <= 8; ++k) {
            s.ctl.labels[size_t(k)] = s.colheads[size_t(k)];
            s.colminchars[size_t(k)] = int16_t(s.colheads[size_t(k)].size());
            headingminlen(k, s.colheads[size_t(k)]);
        }
        for (int k : {1, 4, 5, 7}) s.ctl.labelwidth[size_t(k)] = 500;
        s.ctl.labelwidth[6] = weighted() ? 500 : 1;
        int32_t left = 0;
        for (int k = 1; k <= 8; ++k) {
            // Start positions add up the widths before them plus a gap of 20 per column, so label
            // 2 stands at 520 after a first width of 500.
            s.ctl.labelleft[size_t(k)] = left + (k == 1 ? 0 : 20 * (k - 1));
            left += s.ctl.labelwidth[size_t(k)];
        }
    }
    // Done after the headings are placed: the first size reached replaces "s0" and is then kept,
    // so later words such as "s1s2" still tell how the set was entered.
    if (is(s.prevsizestate, "s0")) s.prevsizestate = word.mid(2, 2);
    if (!weighted()) s.cells.colwidth[5] = 1;
}

// Brings rows, page count, buttons, size state, slider and headings in line with n. The slider
// needs the page count, and the headings need the new size state, so those steps cannot change
// places.
void gridmode(int32_t n) {
    State& s = state();
    setgridrows();
    pagecount(n);
    navavail(n);
    s.sizestate = n > pagesize    ? QStringLiteral("s3")
                  : n == pagesize ? QStringLiteral("s2")
                                  : QStringLiteral("s1");
    if (n > pagesize) slidersetup();
    gridheader(s.prevsizestate + s.sizestate);
}

void gridfill(int16_t flag) {
    State& s = state();
    const int fs = s.gridfontsize;
    s.colleft[0] = 0;
    s.colleft[1] = s.ctl.labelleft[1];
    for (int c = 1; c <= 4; ++c) {
        // The wider of the longest text on the page and the heading's minimum decides the column.
        const int m = std::max<int>(s.colmaxlen[size_t(c)], s.colminchars[size_t(c + 1)]);
        // Each character counts 100 at font size 8: 11 characters give 1100, or 1375 at size 10. A
        // width above 32767 raises an overflow error instead of being stored.
        const int32_t w = int32_t(rt::Int(double(m) * 100 * fs / 8));
        if (w > 32767) rt::raise(rt::errOverflow);
        s.cells.colwidth[size_t(c)] = fitwidth(c, w, s.colmaxlen[size_t(c)]);
    }
    // The filter and indicator columns keep their design widths unless
    // their headings need more.
    for (int c : {6, 7}) s.cells.colwidth[size_t(c)] = fitwidth(c, s.cells.colwidth[size_t(c)], 0);
    int32_t edge = s.colleft[0] + s.colleft[1];
    // Running right edges: the edge of grid column k is the left side of label k + 2, as the
    // labels count from 1 and the columns from 0.
    for (int k = 0; k <= 6; ++k) s.colleft[size_t(k + 2)] = edge += s.cells.colwidth[size_t(k)];
    // Each heading label spans its column, so that it shows its heading whole.
    for (int k = 1; k <= 8; ++k)
        if (k != 6 || weighted()) s.ctl.labelwidth[size_t(k)] = s.cells.colwidth[size_t(k - 1)];
    gridlabels(flag);
}

// Shifts the labels to follow sideways scrolling. The shift is taken off colleft itself, so
// gridfill must have rebuilt those positions just before, or the shifts would add up.
void gridlabels(int16_t flag) {
    State& s = state();
    const Cells& c = s.cells;
    // The timer calls this every second: nothing to move while unscrolled.
    if (flag == 1 && c.leftcol == 1 && s.hiddenwidth == 0) return;
    s.hiddenwidth = 0;
    // Adds the widths of the columns scrolled out to the left, leaving out the fixed column 0.
    for (int col = c.leftcol - 1; col >= 1; --col) s.hiddenwidth += c.colwidth[size_t(std::min(col, 7))];
    // A label never moves over the fixed record column.
    for (int k = 2; k <= 8; ++k)
        s.colleft[size_t(k)] = std::max(s.colleft[size_t(k)] - s.hiddenwidth, c.colwidth[0]);
    for (int k = 2; k <= 8; ++k) s.colshown[size_t(k)] = 1;
    // A label whose right neighbour starts at the same place or before it has no room left, as
    // happens when both are held at the edge of the record column, so it is hidden.
    for (int k = 2; k <= 7; ++k)
        if (s.colleft[size_t(k + 1)] <= s.colleft[size_t(k)]) s.colshown[size_t(k)] = 0;
    for (int k = 2; k <= 8; ++k) {
        s.ctl.labelleft[size_t(k)] = s.colleft[size_t(k)];
        s.ctl.labelshown[size_t(k)] = s.colshown[size_t(k)] != 0;
    }
}

// Three slow jobs share the timer: the curve list text every 21st tick, the column fit unless
// autofit is "n", and the delayed opening of the colour choice after the mouse has touched the
// check box.
void timertick() {
    State& s = state();
    if (++s.ticks > 20) {
        const QString t = curvelisttext();
        if (!t.isEmpty()) s.ctl.text3 = t;
        s.ticks = 0;
    }
    if (!is(s.autofit, "n")) gridfill(1);
    // Zero means that no wait is running. coche3mousemove sets 1, and ten ticks later the count
    // passes 10.
    if (s.hovercount >= 1 && ++s.hovercount > 10) {
        // Cleared first: the colour dialog is modal and the timer goes on ticking.
        s.hovercount = 0;
        if (s.ctl.coche3 != 2) {
            s.ctl.coche3 = 2;
            coche3click(2);
        }
    }
}

} // namespace grid

// The grid's navigation: the rows of a page filled from the point records,
// the page buttons and the slider.
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/viewsupport.h"

#include <QString>
#include <algorithm>

namespace grid {

using rt::is;
using namespace view;

// The words are stored from index 1, with slot 0 left empty, and the handlers pick them by number:
// click13 takes 3 ("suivant") or 7 ("crit suiv"). Changing the order here changes what the buttons
// do.
void navwordsinit() {
    static const char* w[] = {"affiche", "suppres",   "suivant",     "precedt",  "dernier",
                              "premier", "crit suiv", "crit prec",   "crit app", "restaure",
                              "free0",   "sldchange", "crit sldchg", "crit der"};
    auto& n = state().navwords;
    n[0].clear();
    for (int k = 1; k <= 14; ++k) n[size_t(k)] = QString::fromLatin1(w[k - 1]);
}

// Also makes the row the current one, so a caller that needs the old position must keep it. A row
// past the end is ignored and the current row stays.
void rowblank(int32_t row) {
    Cells& c = state().cells;
    if (row >= c.rows) return;
    c.row = row;
    for (auto& t : c.text[size_t(row)]) t.clear();
}

// Leaves exactly two rows, with row 1 blank and row 0 untouched. Going through two rows drops the
// text of a longer page before the next one is written.
void gridshrink() {
    Cells& c = state().cells;
    if (c.rows > 2) c.setrows(2);
    if (c.rows < 2) c.setrows(2);
    rowblank(1);
}

void colmaxreset() {
    auto& m = state().colmaxlen;
    m.fill(0);
}

// Below a full page one row is added for the heading: 150 records give 151 rows. A full page or
// more gives pagesize rows, and no record still gives two.
void setgridrows() {
    State& s = state();
    const int32_t n = is(s.critmode, "o") ? s.critfound : s.gridrecs;
    s.cells.setrows(n >= pagesize ? pagesize : n >= 1 ? n + 1 : 2);
}

void navoff() {
    auto& c = state().ctl;
    c.frame1 = false;
    c.nav.fill(false);
}

void navbypage() {
    State& s = state();
    s.ctl.frame1 = true;
    s.ctl.nav[1] = s.ctl.nav[2] = s.gridpage >= 1;
    s.ctl.nav[3] = s.ctl.nav[4] = s.gridpage < s.gridlastpage;
}

void navavail(int32_t count) {
    State& s = state();
    // When row 0 holds no record it takes a place on the page, so 2000 records count as 2001 and
    // need the buttons, while 2000 records starting in row 0 fit on one page.
    const int32_t n = count + (is(s.row0data, "n") ? 1 : 0);
    if (n < 2001) return navoff();
    if (is(s.critmode, "o")) {
        s.ctl.frame1 = true;
        s.ctl.nav[1] = s.ctl.nav[2] = false;
        s.ctl.nav[3] = s.ctl.nav[4] = true;
    } else
        navbypage();
}

// The row is passed by reference and moved on, so that the loop in gridnav fills consecutive rows.
void rowput(int32_t record, int32_t& row) {
    writerow(record, reader().get(record), row, false);
    row += 1;
}

// Both coordinates must pass. The limits are interleaved: 0 and 2 belong to x, 1 and 3 to y.
bool critmatch(double x, double y) {
    const State& s = state();
    return critpass(s.critcodes[13], x, s.critlimits[0], s.critlimits[2]) &&
           critpass(s.critcodes[14], y, s.critlimits[1], s.critlimits[3]);
}

// Writes the record only if it lies above low and matches. critrow moves on for a match only, and
// gridnav stops its scan when critrow reaches a full page.
void critrowput(int32_t record, int32_t low) {
    if (record <= low) return;
    State& s = state();
    double x = 0, y = 0;
    reader().xy(record, x, y);
    if (!critmatch(x, y)) return;
    writerow(record, reader().get(record), s.critrowbase + s.critrow, true);
    s.critrow += 1;
}

// Returns 0 when there is no record: the row is outside the grid, or its first cell is blank or a
// heading, which toInt reads as 0.
int32_t rowrecord(int32_t row) {
    const Cells& c = state().cells;
    if (row < 0 || row >= c.rows) return 0;
    return c.text[size_t(row)][0].toInt();
}

// Turns a navigation word into a record range, st to e, and the row f where it starts, then writes
// the rows. Outside crit mode gridpage must already be the page wanted. In crit mode critloop does
// the writing itself and the common loop at the end is not reached.
void gridnav(const QString& word) {
    State& s = state();
    dropcache();
    const int32_t p = s.gridpage;
    int32_t st = 0, e = -1, f = 0;
    auto critloop = [&](int32_t start) {
        s.critrow = 0;
        // A set entered with its heading in the grid's row 0 keeps it there:
        // the matches are written below it.
        s.critrowbase = headingrowmode(s.prevsizestate + s.sizestate) ? 1 : 0;
        // A start of 0 comes from critentry when the page has no stored start, and nothing is
        // written then.
        if (start <= 0) return;
        for (int32_t r = start; r <= s.gridrecs && s.critrow < pagesize; ++r) critrowput(r, start - 1);
    };
    auto critentry = [&](int idx) -> int32_t {
        return idx >= 0 && idx < int(s.critstart.size()) ? s.critstart[size_t(idx)] : 0;
    };
    // A set entered with fewer than 2000 records keeps its heading in row 0
    // when additions take it to 2000 and more: its records start in row 1.
    const bool headingrow = headingrowmode(s.prevsizestate + s.sizestate);
    if (word == QLatin1String("affiche") || word == QLatin1String("restaure") ||
        word == QLatin1String("free0")) {
        // A short set goes below the heading, from row 1. A full page has two forms: records 1 to
        // 1999 under a heading row, or 1 to 2000 from row 0 when the headings are labels outside
        // the grid.
        st = 1;
        if (s.gridrecs >= pagesize && headingrow)
            e = pagesize - 1, f = 1;
        else if (s.gridrecs >= pagesize)
            e = pagesize, f = 0;
        else
            e = s.gridrecs, f = 1;
    } else if (word == QLatin1String("premier")) {
        // The first page stops at record 1999 and leaves row 0 free, which lets page 1 start at
        // the round number 2000.
        st = 1, e = 1999, f = 1;
    } else if (word == QLatin1String("suivant")) {
        // Page 1 is records 2000 to 3999 in rows 0 to 1999, with no heading row.
        st = pagesize * p, e = pagesize * p + 1999, f = 0;
        // On a short last page the end is cut to the last record: with 4500 records, page 2 shows
        // 4000 to 4500.
        if (e > s.gridrecs) {
            gridshrink();
            e = s.gridrecs;
        }
    } else if (word == QLatin1String("precedt")) {
        if (p >= 1)
            st = pagesize * p, e = pagesize * p + 1999, f = 0;
        else {
            // Row 0 held a record on the page just left, and the first page writes from row 1
            // only, so the old text must be cleared here.
            rowblank(0);
            st = 1, e = 1999, f = 1;
        }
    } else if (word == QLatin1String("dernier")) {
        // Shows the last full page counted back from the end, not a page on the usual boundaries:
        // 5000 records give 3001 to 5000, or 3002 to 5000 when a heading takes row 0.
        st = s.gridrecs - (headingrow ? 1998 : 1999), e = s.gridrecs, f = headingrow ? 1 : 0;
    } else if (word == QLatin1String("sldchange")) {
        // The slider's share of its maximum gives the last record shown: position 8 of 16 with
        // 30000 records gives 15000, so the page is 13001 to 15000.
        const int32_t l =
            int32_t(rt::Int(double(s.ctl.sliderpos) / double(s.ctl.slidermax) * double(s.gridrecs)));
        st = l - 1999, e = l, f = 0;
        slidwinround();
    } else if (word == QLatin1String("crit app")) {
        // From here on click12 and click13 choose the crit words, because they test critpaged and
        // not critmode.
        if (s.critfound >= pagesize) s.critpaged = QStringLiteral("o");
        critloop(1);
    } else if (word == QLatin1String("crit suiv")) {
        critloop(critentry(s.critpage - 1));
    } else if (word == QLatin1String("crit prec") || word == QLatin1String("crit sldchg")) {
        const int32_t v = critentry(s.critpage - 1);
        // Going back without a stored start scans from record 1, whereas "crit suiv" writes
        // nothing in that case.
        critloop(v == 0 ? 1 : v);
    } else if (word == QLatin1String("crit der")) {
        critloop(critentry(int(s.critstart.size()) - 2));
    }
    // navavail reads this mark to know whether row 0 takes a place away from the records.
    s.row0data = f == 1 ? QStringLiteral("n") : QStringLiteral("o");
    if (is(s.critmode, "o")) return;
    colmaxreset();
    int32_t row = f;
    // The start is raised to 1 because a slider page near the beginning can begin below it: a last
    // record of 1500 gives a start of -499. The switch is tested after each row, so a long filling
    // can be stopped early.
    for (int32_t r = std::max(st, 1); r <= e; ++r) {
        rowput(r, row);
        if (core::isswitch(1)) break;
    }
}

// Sets the slider position directly, without sliderchange, so no second page change follows.
// gridpage counts from 0 but critpage from 1.
void pagetofirst() {
    State& s = state();
    s.gridpage = 0;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = 1;
    s.ctl.sliderpos = s.ctl.slidermin;
}

void pagetolast() {
    State& s = state();
    s.gridpage = s.gridlastpage;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = int16_t(s.critpages + 1);
    s.ctl.sliderpos = s.ctl.slidermax;
}

// Moves the page numbers and the slider together. The marker is set before sliderchange and
// cleared after it, so that the handler takes the move as a command and does not call a button
// again. At either end the position is clamped and no event runs.
void pagestep(int16_t direction, int16_t button) {
    State& s = state();
    s.gridpage += direction;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = int16_t(s.critpage + direction);
    s.ctl.slidermarker = QString::number(button);
    // The slider event runs when the position changes, and sees the marker.
    const int32_t pos = std::clamp(s.ctl.sliderpos + direction, s.ctl.slidermin, s.ctl.slidermax);
    if (pos != s.ctl.sliderpos) sliderchange(pos);
    s.ctl.slidermarker.clear();
}

// Rounds sliderbase to the nearest page boundary: with pages of 2000, 4999 goes to 4000 and 5000
// to 6000. The window then ends 1999 further on.
void slidwinround() {
    State& s = state();
    const int32_t v = s.sliderbase, m = v % pagesize;
    s.sliderbase = m < 1000 ? v - m : v + (pagesize - m);
    s.sliderend = s.sliderbase + 1999;
}

void gofirst() {
    State& s = state();
    s.gridpage = 0;
    rowblank(0);
    gridnav(s.navwords[6]);
    s.ctl.nav[1] = s.ctl.nav[2] = false;
    s.ctl.nav[3] = s.ctl.nav[4] = true;
    gridfill(0);
}

void click11() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("11");
    pagetofirst();
    if (!is(s.critmode, "o"))
        gofirst();
    else
        critfirst();
    sync();
}

// The order matters: pagestep changes gridpage, which gridnav reads; the rows are sized before
// they are written; and gridfill comes after them because it uses the text lengths of the new
// page.
void click12() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("12");
    if (s.gridpage <= 0) return;
    pagestep(-1, 12);
    gridshrink();
    setgridrows();
    gridnav(s.critpaged.isEmpty() ? s.navwords[4] : s.navwords[8]);
    gridfill(0);
    const bool first = s.gridpage < 1;
    s.ctl.nav[1] = s.ctl.nav[2] = !first;
    s.ctl.nav[3] = s.ctl.nav[4] = true;
    sync();
}

void click13() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("13");
    if (s.gridpage >= s.gridlastpage) return;
    pagestep(1, 13);
    gridshrink();
    setgridrows();
    gridnav(s.critpaged.isEmpty() ? s.navwords[3] : s.navwords[7]);
    gridfill(0);
    // Tested after the step, so that arriving on the last page turns the forward buttons off at
    // once.
    const bool last = s.gridpage >= s.gridlastpage;
    s.ctl.nav[3] = s.ctl.nav[4] = !last;
    s.ctl.nav[1] = s.ctl.nav[2] = true;
    sync();
}

void click14() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("14");
    pagetolast();
    gridshrink();
    setgridrows();
    gridnav(!is(s.critmode, "o") ? s.navwords[5] : s.navwords[14]);
    gridfill(0);
    s.ctl.nav[1] = s.ctl.nav[2] = true;
    s.ctl.nav[3] = s.ctl.nav[4] = false;
    sync();
}

// Takes every slider move, by hand or from pagestep. A marker means that a button has already
// changed the page, so only the bookkeeping at the end is done.
void sliderchange(int32_t pos) {
    State& s = state();
    Controls& c = s.ctl;
    c.sliderpos = pos;
    const bool bycommand = !c.slidermarker.isEmpty();
    bool act = true;
    if (!bycommand) {
        if (pos == c.slidermax) {
            c.slidermarker = QStringLiteral("s");
            // Reaching the end from the position next to it is a single step forward; from further
            // away it is a jump to the last page. The low end is handled the same way.
            if (s.prevslider == c.slidermax - 1)
                click13();
            else
                click14();
            c.slidermarker.clear();
        } else if (pos == c.slidermin) {
            c.slidermarker = QStringLiteral("s");
            if (s.prevslider == c.slidermin + 1)
                click12();
            else
                click11();
            c.slidermarker.clear();
        } else if (!is(s.sliderbyprog, "o") && s.gridlastpage > 10) {
            // Between the ends the position is scaled to a page and rounded down: 8 of 16 with a
            // last page of 15 gives page 7.
            s.gridpage = int32_t(rt::Int(double(pos) / double(c.slidermax) * double(s.gridlastpage)));
            s.critpage = int16_t(s.gridpage + 1);
            s.sldpage = s.gridpage;
            if (s.sldpage == 0 && s.sldpageprev == 0) return;
            gridshrink();
            setgridrows();
            gridnav(!is(s.critmode, "o") ? s.navwords[12] : s.navwords[13]);
            gridfill(0);
            c.nav[1] = c.nav[2] = s.gridpage >= 1;
            c.nav[3] = c.nav[4] = s.gridpage < s.gridlastpage;
        } else
            act = false;
    }
    if (act) s.sldpageprev = s.sldpage;
    s.sliderbyprog = QStringLiteral("n");
    // Kept for the next move, which needs it to tell a step from a jump.
    s.prevslider = c.sliderpos;
    sync();
}

} // namespace grid

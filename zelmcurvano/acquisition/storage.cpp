/*
 * Sizes the per-curve and per-point tables of a graph once its point counts are known.
 * setupstorage adds up the counts, checks the weight total, derives the pages, then has redimptval
 * and pertable build the tables and picks the step that follows. Tables are indexed by curve from
 * 1 and their rows by point from 0, so point n of curve c sits at [c][n - 1]. Results go to the
 * shared states of several modules, and a failed point table is reported through the core's abort
 * flag.
 */
#include "zelmcurvano/acquisition/storage.h"

#include "runtime/errors.h"
#include "runtime/largepages.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include <new>

namespace acquisition {

namespace {

constexpr int16_t criticalicon = 16, infoicon = 64;

// Points of curve c as its record gives them (0 past the table).
int32_t points(int16_t c) {
    const auto& t = state().nbpoints;
    return c >= 0 && c < int(t.size()) ? t[c] : 0;
}
int32_t weights(int16_t c) {
    const auto& t = state().nbpondcourbe;
    return c >= 0 && c < int(t.size()) ? t[c] : 0;
}

// A per-curve table of per-point rows, each curve as long as its points.
template <class Row> void pertable(std::vector<std::vector<Row>>& t, int16_t n) {
    // The outer table gets n + 1 rows so that curve numbers index it directly; row 0 stays empty.
    t.assign(size_t(n) + 1, {});
    for (int16_t c = 1; c <= n; ++c) {
        // Populate is given the address of the reserved block, so it must come after the reserve;
        // assign then gives each point a zeroed Row.
        rt::reservelarge(t[c], size_t(points(c)));
        rt::populate(t[c].data(), size_t(points(c)) * sizeof(Row));
        t[c].assign(size_t(points(c)), Row{});
    }
}

} // namespace

int16_t pagecount(int32_t n) {
    // Rounds up: 32767 points give (32767 + 32765) / 32766 = 2 pages. The first branch makes an
    // empty curve count as one page, where the division would give 0.
    return n <= pagepoints ? 1 : int16_t((n + pagepoints - 1) / pagepoints);
}
int32_t pagesize(int32_t n) {
    return n <= pagepoints ? n : pagepoints;
}
void pageof(int32_t n, int16_t& page, int32_t& offset) {
    // Taking 1 off before dividing keeps the last point of a page on that page: 32766 gives page
    // 1, offset 32766, while 32767 gives page 2, offset 1.
    page = int16_t((n - 1) / pagepoints + 1);
    offset = n - (page - 1) * pagepoints;
}

void askdefmode() {
    auto& c = core::state();
    auto& m = messages::state();
    // The shared current curve serves as the counter, so the call changes it: it is left at the
    // first curve that differs, or at nbcourbes + 1.
    for (c.curcourbe = 1; c.curcourbe <= c.nbcourbes; ++c.curcourbe)
        if (points(c.curcourbe) != points(1)) return;
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(1, core::getmsg(1169, 1));
        m.needanswer = QStringLiteral("o");
        messages::f3turn();
        // Leaving here keeps defmode as it was; only the answer "0" empties it.
        if (core::isswitch(1) || m.answer == QLatin1String("annul")) return;
        const QString& ans = m.answer;
        if (ans == QLatin1String("1")) {
            state().defmode = QStringLiteral("inter");
        } else if (ans == QLatin1String("2")) {
            state().defmode = QStringLiteral("intra");
        } else if (ans == QLatin1String("0")) {
            state().defmode.clear();
        } else {
            // Answers are compared as text, so "01" or "3" puts the question again.
            continue;
        }
        return;
    }
}

int16_t redimptval(int16_t pages) {
    auto& a = model::dataset();
    const int16_t n = core::state().nbcourbes;
    try {
        // The page count is only checked for its sign; the rows are sized from each curve's own
        // points.
        if (pages < 0) rt::raise(rt::errSubscript);
        // Each curve holds its own points in order; the pages only address them.
        pertable(a.ptval, n);
        return 1;
    } catch (const std::bad_alloc&) {
        // Drops the rows already built before the message is shown, so no half-made table remains.
        a.ptval.clear();
        core::seterrwhere();
        core::showmsg(1, core::msg(1309), criticalicon, core::msg(98));
    } catch (const rt::Error& e) {
        core::seterrwhere();
        core::showmsg(1, e.description() + core::state().errwhere, criticalicon, core::msg(98));
    }
    core::state().abortflag = QStringLiteral("O");
    return 0;
}

Step setupstorage(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    auto& o = output::state();
    const int16_t n = c.nbcourbes;
    const bool fromfile = model::dataset().fileopt.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0;
    if (a.nbpoints.empty()) a.nbpoints.assign(1, 0);
    a.nbpoints[0] = 0;
    a.maxptcourbe = 0;
    a.totpoints = 0;
    int32_t wsum = 0;
    // Slot 0 is the starting value of the maximum, so the result is never below it.
    a.maxpond = weights(0);
    // A set with option "M" keeps its tables, but the totals above are already back to 0.
    if (model::dataset().fileopt == QLatin1String("M")) return Step::PointLoop;
    const bool weighted = o.weightopt == QLatin1String("O");
    for (int16_t k = 1; k <= n; ++k) {
        a.totpoints += points(k);
        if (points(k) > a.maxptcourbe) a.maxptcourbe = points(k);
        if (weighted) {
            wsum += weights(k);
            if (weights(k) > a.maxpond) a.maxpond = weights(k);
        }
    }
    a.nbpages = 1;
    c.ptsperpage = a.maxptcourbe;
    // A typed set has no weight values yet: its total starts at 0 before
    // the check, so the check compares this set with itself.
    if (!fromfile) {
        scales::state().ylabexp = 0;
        c.nbcoord = 0;
        c.nbweights = 0;
    }
    if (weighted) {
        // Counts of 60 and 60 against a stored total of 120 raise passcount by one; 60 and 59
        // bring up the message instead. Equal totals of 0 do neither.
        if (wsum != c.nbweights)
            core::showmsg(1, core::msg(1115), criticalicon, QStringLiteral("information"));
        else if (c.nbweights > 0)
            ++o.passcount;
    }
    // The drawing reads the counts from the core's table (also curvepts).
    c.curvepts = a.nbpoints;
    a.nbpages = pagecount(a.maxptcourbe);
    c.ptsperpage = pagesize(a.maxptcourbe);
    // Any other run mode has its counts and page size brought up to date but no table touched.
    if (runmode() != QLatin1String("N") && runmode() != QLatin1String("P")) return Step::PointLoop;
    redimptval(a.nbpages);
    auto& k = curves::state();
    if (weighted) model::dataset().tabpoids.assign(size_t(n) + 1, {});
    if (run.weightsperpoint == QLatin1String("O")) {
        // With one weight per point, the page size replaces the largest weight count found above.
        a.maxpond = c.ptsperpage;
        pertable(a.poidspt, n);
        model::dataset().tabpoids.assign(size_t(n) + 1, {});
    }
    pertable(k.ptscr, n);
    // The printer's positions are made by the drawing that prints.
    k.ptprn.assign(size_t(n) + 1, {});
    if (fromfile) {
        // The limit is on doubled points: 16383 gives 32766 and passes, 16384 gives 32768 and does
        // not. Past either limit the set-up goes on with the variations switched off.
        if (2 * c.ptsperpage < c.maxpoints && n <= c.maxcurves) {
            a.vartab.assign(size_t(n) + 1, std::vector<PointXY>(size_t(2 * c.ptsperpage) + 1, PointXY{}));
        } else {
            core::showmsg(1, core::msg(749), infoicon, core::msg(37));
            model::dataset().optvariation = QStringLiteral("n");
        }
    } else {
        model::dataset().optvariation = QStringLiteral("n");
    }
    auto& s = scales::state();
    s.curvemin.assign(size_t(n) + 1, 0);
    s.curvemax.assign(size_t(n) + 1, 0);
    // The sign marks are written only by a semi-logarithmic scale, which
    // sizes them: a set plotted without one keeps no byte a point for them.
    s.ptnegmark.assign(size_t(n) + 1, {});
    // A set from a file goes straight to its points; the others first pass through the dates step,
    // with the question state reset for it.
    if (fromfile) return Step::PointLoop;
    messages::resetf3();
    return Step::Dates;
}

} // namespace acquisition

namespace acquisition {

Step stepstorage(WizardRun& run) {
    return setupstorage(run);
}

} // namespace acquisition

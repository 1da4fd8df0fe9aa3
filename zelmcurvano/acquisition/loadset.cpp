/*
 * Turns the set the user picked into a loaded model and tells the wizard, through the returned
 * Step, where to go next. For an existing set, stepopen copies the parameter record into the
 * shared states, checks that it can be drawn, reads the curve records and, when a filter is asked
 * for, counts the points it keeps. The order matters: takeparams sets the curve count that sizes
 * the tables, and the curve records give the point counts that countkept walks by. Results go to
 * the global states, while WizardRun carries the running counts.
 */
#include "zelmcurvano/acquisition/loadset.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/filterchoice.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"

namespace acquisition {

using rt::is;

namespace {

using core::msg;

void pointer(int16_t p) {
    output::drz_mousepointer(0, 0, p);
}

// Opens the files of the set; false when one could not be opened.
bool openfiles() {
    auto& c = core::state();
    core::opendataset(0, QStringLiteral("111001"), 0);
    if (core::isswitch(4)) return false;
    // The record length is settled here because the popen below takes it.
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    const QString ext = c.parambuf.optflags;
    // The first character of the field is read as a set of bits, not as a digit. "3" is code 51,
    // which has the bit of value 2 and gives "1"; "1" is code 49, which lacks it and gives "0", as
    // an empty field does.
    const int code = ext.isEmpty() ? 0 : ext.at(0).unicode();
    state().commentbit2 = (code & 2) ? QStringLiteral("1") : QStringLiteral("0");
    core::popen(0, c.curfile4, core::setfile_comments, QStringLiteral("r"), c.commentlen, 0);
    return !core::isswitch(4);
}

void nonnumeric() {
    auto& a = state();
    const auto& p = core::state().parambuf;
    if (model::dataset().nbptnonum > 0) {
        model::dataset().varnonum = QStringLiteral("O");
        model::dataset().optvariation = QStringLiteral("n");
        model::dataset().axenonum = p.nonumaxis;
        // Entry 0 is a spare so that labels count from 1, and the table stops at 25 labels: 40
        // points give 26 entries.
        a.libnonum.assign(size_t(std::min<int16_t>(model::dataset().nbptnonum, 25)) + 1, QString());
        // This runs before setisplottable, so a set with labels on x loses the excuse of dates and
        // needs a nonzero count of x figures.
        if (is(model::dataset().axenonum, "X")) model::dataset().optdates = QStringLiteral("n");
    } else {
        model::dataset().axenonum.clear();
        model::dataset().varnonum.clear();
    }
}

// The filter question of the selection panel: 1 yes, 0 no, 9 closed.
int16_t askfilter(const WizardRun& run) {
    auto& sc = scales::state();
    // The panel state is reset before the early return, so a set without a filter also leaves it
    // closed.
    sc.selpanelopen = QStringLiteral("n");
    sc.selpanelhwnd = 0;
    if (!is(run.filteredset, "o")) return 0;
    scales::showsel(1);
    return scales::showsel1();
}

} // namespace

void clearcurvetables() {
    auto& a = state();
    auto& k = curves::state();
    // A negative count is taken as 0, and one entry is added because curves are numbered from 1:
    // three curves give four entries, the first unused.
    const size_t n = size_t(std::max<int16_t>(core::state().nbcourbes, 0)) + 1;
    a.nbpoints.assign(n, 0);
    a.nbpondcourbe.assign(n, 0);
    a.abshift.assign(n, 0);
    a.keptcount.assign(n, 0);
    model::dataset().nbptplot.assign(n, 0);
    k.curvename.assign(n, QString());
    model::dataset().curveweight.assign(n, 0);
    model::dataset().poidscourbe.assign(n, 0);
    model::dataset().colcourbe.assign(n, 0);
    model::dataset().colplot.assign(n, 0);
}

namespace {

void readcurves() {
    auto& a = state();
    auto& c = core::state();
    auto& k = curves::state();
    clearcurvetables();
    model::dataset().nbtotpts = 0;
    for (int16_t j = 1; j <= c.nbcourbes; ++j) {
        int16_t kind = 2;
        core::getrec(0, core::setfile_curves, j, 0, kind, QStringLiteral("r"));
        // The record sits in a buffer shared by all curves, so its fields are copied out before
        // the next getrec replaces them.
        const core::CurveRec& r = c.curvebuf;
        a.nbpoints[j] = r.npoints;
        k.curvename[j] = r.name;                    // nomcourbe
        model::dataset().curveweight[j] = r.weight; // pondcourbe
        a.nbpondcourbe[j] = r.nweights;
        model::dataset().colcourbe[j] = r.colour;
        a.abshift[j] = r.xshift;
        model::dataset().nbtotpts += r.npoints;
    }
}

// Counts the points the chosen filter keeps; false when the run was abandoned.
bool countkept(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    pointer(11);
    // The record number runs on from one curve to the next, since the points of all curves follow
    // each other: after a curve of 4 points, the second curve starts at record 5.
    run.reccount = 1;
    run.keptotal = 0;
    const int16_t chosen = int16_t(a.filterchosen.toInt());
    for (int16_t j = 1; j <= c.nbcourbes; ++j) {
        a.keptcount[j] = 0;
        model::progress().curnbpts = a.nbpoints[j];
        int32_t calls = 0;
        for (int32_t k = 1; k <= a.nbpoints[j]; ++k) {
            ++calls;
            if (a.nbpoints[j] > 10000) {
                // Copies are passed, so the loop's own counters stay as they are whatever the
                // progress display does with its arguments.
                int32_t total = model::progress().curnbpts, point = k;
                int16_t curve = j;
                ifprgri(total, point, calls, curve);
            }
            // Tested at each point, so a long count can be left midway. The counts are then
            // partial, and stepopen ends the step on the false result.
            if (core::isswitch(1)) return false;
            c.pointbuf = core::getpoint(run.reccount);
            const QString mark = c.pointbuf.filtermark;
            // A mark of "o" passes under every filter. Another mark is turned into a number for
            // filterpass, a blank one becoming 0.
            const bool passes = is(mark, "o") || filterpass(int16_t(mark.toInt()), chosen) == 1;
            if (passes) {
                ++a.keptcount[j];
                ++run.keptotal;
            }
            ++run.reccount;
        }
    }
    return true;
}

} // namespace

void takeparams(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    const core::ParamRec& p = c.parambuf;
    c.nbcourbes = p.nbcurves;
    model::dataset().xshiftopt = p.chvarx.toUpper();   // optshiftx
    model::dataset().yshiftopt = p.chvary.toUpper();   // optshifty
    output::state().weightopt = p.weighting.toUpper(); // optweight
    model::dataset().coloropt = p.colouropt;
    model::dataset().optdates = p.dates;
    run.dateform = p.dateopt;
    // A zero leaves the model's date mode as it was, though run.dateform takes the zero.
    if (p.dateopt > 0) model::dataset().datemode = p.dateopt;
    scales::state().ysigcode = p.sigy; // figuresy
    scales::state().xsigcode = p.sigx; // figuresx
    a.nblignes = p.nblines;
    a.nbcolonnes = p.nbcols;
    model::dataset().grtitle = p.title; // titregraphe
    model::dataset().nbptnonum = p.nonumpts;
    // The margins are what the graph leaves of 25 lines by 80 columns: a graph of 12 by 40 leaves
    // 13 and 40.
    model::plotarea().marglines = int16_t(25 - a.nblignes);  // margelig
    model::plotarea().margcols = int16_t(80 - a.nbcolonnes); // margecol
    const QString f = p.filter;
    // Any other value leaves filteredset empty, and askfilter then answers 0 without showing the
    // panel.
    run.filteredset =
        (is(f, "o") || is(f, "1") || is(f, "2") || is(f, "3")) ? QStringLiteral("o") : QString();
}

bool setisplottable() {
    const auto& a = state();
    const auto& s = scales::state();
    const bool dates = model::dataset().optdates.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
    return !((!dates && s.xsigcode == 0) || core::state().nbcourbes == 0 || s.ysigcode == 0 ||
             a.nblignes == 0 || a.nbcolonnes == 0);
}

Step stepopen(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    run.reccount = 0;
    a.datashown = QStringLiteral("o");
    wizardwindow().hide();
    const bool existing = is(model::dataset().fileopt, "L");
    if (existing) pointer(11);
    core::closefile(0);
    if (existing || is(model::dataset().fileopt, "S")) {
        if (!openfiles()) return Step::End;
    }
    // A new set has no records to read, so it goes straight to the curve questions.
    if (!existing) return Step::Curves;

    int16_t kind = 3;
    core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
    takeparams(run);
    nonnumeric();
    // Must follow takeparams and nonnumeric, because the check reads the counts and the dates
    // option that they set.
    if (!setisplottable()) {
        core::showmsg(1, msg(119), 64, msg(58));
        c.cmdcount += 1;
        pointer(0);
        c.abortflag = QStringLiteral("O");
        return Step::End;
    }
    // Each turn asks the filter question again and rereads the curves. The reread sets the kept
    // counts and the point total back to zero, so nothing adds up from one turn to the next.
    for (;;) {
        const int16_t panel = askfilter(run);
        if (panel == 9) {
            c.abortflag = QStringLiteral("O");
            return Step::End;
        }
        a.optfilter = panel == 1 ? QStringLiteral("o") : QStringLiteral("n");
        if (is(a.optfilter, "o")) {
            // A copy is passed, so the parameter record keeps its filter field for the next turn.
            QString field = c.parambuf.filter;
            // Of the number returned, the last digit alone is stored: 13 would be kept as "3".
            a.filterchosen = QString::number(filterchoice(field)).right(1);
            if (core::isswitch(1)) return Step::End;
        }
        readcurves();
        if (c.nbcourbes < 1) {
            core::showmsg(1, msg(123), 64, QStringLiteral("information"));
            core::closefile(0);
            return Step::DataFile;
        }
        if (!is(a.optfilter, "o")) break;
        if (!countkept(run)) return Step::End;
        // Two kept points are enough to go on. With fewer, Yes returns to the filter question and
        // any other answer goes on with what was kept, even nothing.
        if (run.keptotal >= 2) break;
        if (core::showmsg(1, msg(1354), 52, msg(11)) != rt::btnYes) break;
    }
    if (is(a.optfilter, "o")) pointer(0);
    return Step::Curves;
}

} // namespace acquisition

/*
 * Runs the regression command from the choice of data to the last screen. run takes the points
 * from typed couples or from a data set that readset loads whole, then reads the statistical
 * tables if a curve is short enough. Curve by curve it copies the points into the regression
 * block, calls calculs and shows the scatter, the fitted line and the tests. The block carries the
 * current curve between these calls, so its fields must be set before calculs and the screens.
 * Stops are noticed through core::isswitch after the calls that may raise them.
 */
#include "zelmcurvano/regression/command.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/screens.h"
#include "zelmcurvano/regression/significance.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/regression/tables.h"
#include "zelmcurvano/services/choosers.h"

#include "forms/form.h"
#include "zelmcurvano/services/loophooks.h"

#include <algorithm>

namespace regression {

namespace {

using core::msg;
// True on Yes alone; any other reply sends the caller down its declining path.
bool yes(int text, int title) {
    return core::showmsg(1, msg(text), 36, msg(title)) == rt::btnYes;
}
// Just under the largest single-precision value, so that a typed number which passes the range
// check can go through CSng without overflow.
constexpr float singlemax = 3.4028230607370965e+38f;

// Ends the run: the command counted and the module closed.
struct Stop {};

} // namespace

// On Ok the vectors hold each curve's points from index 1, with an unused 0 at index 0, and the
// file is closed. After Again the caller must pick another set before calling once more.
Read readset(std::vector<std::vector<double>>& xs, std::vector<std::vector<double>>& ys) {
    State& s = state();
    core::State& c = core::state();
    const core::ParamRec p = core::ParamRec::decode(rt::fileGet(core::setfile_main, 1, core::paramRecLen));
    s.regnbcurves = p.nbcurves;
    c.nbcourbes = p.nbcurves;
    c.ptsperpage = 0;
    s.curvepts.assign(static_cast<size_t>(p.nbcurves) + 1, 0);
    s.curvenames.assign(static_cast<size_t>(p.nbcurves) + 1, QString());
    for (int k = 1; k <= p.nbcurves; ++k) {
        // Curve records are 62 bytes long and start at byte 104: curve 1 at 104, curve 2 at 166,
        // curve 3 at 228.
        const core::CurveRec r = core::CurveRec::decode(
            rt::fileGet(core::setfile_main, 104 + 62 * int64_t{k - 1}, core::curveRecLen));
        s.curvepts[static_cast<size_t>(k)] = r.npoints;
        s.curvenames[static_cast<size_t>(k)] = r.name;
        if (r.npoints > c.ptsperpage) c.ptsperpage = r.npoints;
    }
    xs.assign(static_cast<size_t>(p.nbcurves) + 1, {});
    ys.assign(static_cast<size_t>(p.nbcurves) + 1, {});
    // Number of the last point record passed, counted across curves. With 36, 2 and 5 points the
    // curves start at records 1, 37 and 39.
    int32_t numrec = 0;
    int16_t nb = c.nbcourbes;
    for (int k = 1; k <= p.nbcurves; ++k) {
        const int32_t np = s.curvepts[static_cast<size_t>(k)];
        // In a set of several curves a short one is reported but still read, which keeps numrec in
        // step for the curves after it; run leaves it out of the fits later.
        if (np < 3) {
            core::showmsg(0,
                          msg(571) + QStringLiteral(" : ") + QString::number(k) + QStringLiteral(" / ") +
                              QString::number(p.nbcurves),
                          16, msg(98));
            if (p.nbcurves == 1) {
                // Closed before the question, because run opens a data set only when the main file
                // is not already open; another choice would otherwise meet the old file.
                core::closefile(0);
                if (yes(572, 573)) return Read::Again;
                c.cmdcount += 1;
                return Read::End;
            }
        }
        auto& cx = xs[static_cast<size_t>(k)];
        auto& cy = ys[static_cast<size_t>(k)];
        cx.assign(static_cast<size_t>(np) + 1, 0), cy.assign(static_cast<size_t>(np) + 1, 0);
        // The curve's records lie one after the other: one read for all.
        numrec += 1;
        const QByteArray all = rt::fileGet(core::setfile_main, core::pointpos(nb, numrec), 30 * np);
        numrec += np - 1;
        int32_t cnt = 0;
        // Only x and y are wanted: read them in place rather than decode a
        // whole record (and its three texts) for each point.
        const rt::RecordReader rec(all);
        for (int j = 1; j <= np; ++j) {
            // Progress is shown for long curves only, at each thousandth point and at the last:
            // 12500 points give 13 calls. The call gets copies, so nothing it does to its
            // arguments can disturb the loop.
            if (np > 10000 && (j % 1000 == 0 || j == np)) {
                int32_t total = np, jj = j;
                cnt = j;
                int16_t kk = static_cast<int16_t>(k);
                acquisition::ifprgri(total, jj, cnt, kk);
                if (core::isswitch(1)) return Read::End;
            }
            // A point record takes 30 bytes, with x at offset 0 and y at offset 8: point 2 has x
            // at 30 and y at 38.
            cx[static_cast<size_t>(j)] = rec.f64(30 * (j - 1));
            cy[static_cast<size_t>(j)] = rec.f64(30 * (j - 1) + 8);
        }
    }
    output::drz_mousepointer(0, 0, 0);
    int16_t three = 3;
    if (forms::Form* f = messages::existingWindow(3); f && f->isVisible()) messages::unloadform(three);
    // The points are in memory by now, so the fits and screens that follow do not need the file.
    core::closefile(0);
    return Read::Ok;
}

namespace {

// The couples typed by the user; false when the run ends.
bool typed() {
    State& s = state();
    core::State& c = core::state();
    if (core::showmsg(1, msg(267), 36, msg(37)) == rt::btnNo) {
        c.cmdcount += 1;
        return false;
    }
    int32_t n = 0;
    for (;;) {
        QString a = messages::inputdlg(msg(574), msg(330), QString(), 0, 0);
        if (core::isswitch(3)) return false;
        if (a.isEmpty()) {
            if (yes(97, 99)) continue;
            c.cmdcount += 1;
            return false;
        }
        // Bounded to what a count of values can hold.
        if (!wholein(a, 3, 32767)) {
            // A refused count can be typed again; No ends the run and counts the command.
            if (core::showmsg(1, msg(337), 36, msg(98)) == rt::btnNo) {
                c.cmdcount += 1;
                return false;
            }
            continue;
        }
        n = static_cast<int32_t>(core::typedvalue(a));
        break;
    }
    s.regn = n;
    s.regxy.dim(n, 2);
    s.regfit.assign(static_cast<size_t>(n) + 1, 0);
    // Typed points pass for a set of one unnamed curve, so run and the result box title treat both
    // sources alike.
    s.curvepts = {0, n};
    s.curvenames = {QString(), QString()};
    for (int i = 1; i <= n; ++i)
        for (int v = 1; v <= 2; ++v)
            for (;;) {
                QString a = messages::inputdlg(msg(575) + ' ' + QString::number(i) +
                                                   QStringLiteral(" variable ") + QString::number(v),
                                               msg(96), QString(), 0, 0);
                if (core::isswitch(3)) return false;
                if (a.isEmpty()) {
                    if (yes(97, 99)) continue;
                    c.cmdcount += 1;
                    return false;
                }
                if (core::checkrange(a, -singlemax, singlemax) != QLatin1String("ok")) {
                    if (core::showmsg(1, msg(337), 36, msg(98)) == rt::btnNo) {
                        c.cmdcount += 1;
                        return false;
                    }
                    continue;
                }
                // Typed values are rounded to single precision, so 1.1 is stored as about
                // 1.10000002; values read from a file keep their double precision.
                s.regxy.at(i, v) = rt::CSng(core::typedvalue(a));
                break;
            }
    s.regnbcurves = 1;
    return true;
}

void run() {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("regression");
    c.modid = QStringLiteral("statistic0");
    // The window takes the screen's size at its next load, so that the
    // results written at the screen's foot are inside it.
    graphwin::state().graphresize = QStringLiteral("o"); // statwin
    // Going on without the tables holds for one run only.
    s.usetables.clear();
    prepgraph();
    core::showmsg(0, msg(886), 64, msg(37));

    // Called from the grid, the command takes the current set and asks neither where the points
    // come from nor which set to use.
    const bool grid = c.callctx == QLatin1String("grille");
    bool fromfile = grid;
    std::vector<std::vector<double>> xs, ys;
    if (!grid && !yes(103, 506)) {
        if (!typed()) return;
    } else {
        for (;;) {
            if (!grid) {
                services::choosedataset();
                if (core::isswitch(1)) return;
            }
            fromfile = true;
            if (!rt::fileIsOpen(core::setfile_main)) {
                core::opendataset(0, QStringLiteral("100000"), 0);
                if (core::isswitch(4)) return;
            }
            const Read r = readset(xs, ys);
            if (r == Read::End) return;
            if (r == Read::Ok) break;
            // Again makes sense only where the user can choose; the grid would offer the same set
            // for ever.
            if (grid) return;
        }
    }

    // One curve of at most 1000 points is enough to read the tables, and the answer then holds for
    // the whole set. Counts of 5000 and 800 give "n", then "o"; with 5000 and 6000 it stays "n"
    // and the tests are left out.
    QString tabok;
    for (int k = 1; k <= s.regnbcurves; ++k) {
        if (s.curvepts[static_cast<size_t>(k)] <= 1000) {
            readtables();
            tabok = QStringLiteral("o");
            break;
        }
        tabok = QStringLiteral("n");
    }
    if (tabok == QLatin1String("n")) core::showmsg(0, msg(785), 64, msg(37));
    if (c.runstatus == QLatin1String("echec")) {
        if (core::showmsg(1, msg(270), 36, msg(271)) == rt::btnYes) {
            // Going on without tables keeps the fits and screens but drops the tests below.
            s.usetables = QStringLiteral("n");
        } else {
            c.cmdcount += 1;
            core::finmodule();
            return;
        }
    }

    // The counter lives in the block because the result box title and the messages read the curve
    // number from there.
    for (s.regcurve = 1; s.regcurve <= s.regnbcurves; ++s.regcurve) {
        const int k = s.regcurve;
        if (fromfile) {
            s.regn = s.curvepts[static_cast<size_t>(k)];
            // Curves reported as too short by readset are passed over here without a box or a
            // screen.
            if (s.regn < 3) continue;
            s.regxy.dim(s.regn, 2);
            s.regfit.assign(static_cast<size_t>(s.regn) + 1, 0);
            const auto& cx = xs[static_cast<size_t>(k)];
            const auto& cy = ys[static_cast<size_t>(k)];
            // Index 0 is copied along with the points, so the source vector has regn + 1 elements,
            // as the column needs.
            std::copy(cx.begin(), cx.end(), s.regxy.column(1));
            std::copy(cy.begin(), cy.end(), s.regxy.column(2));
        }
        // calculs sets regna but never clears it. Without this, a curve with equal x would mark
        // the curves after it as undetermined too.
        s.regna.clear();
        calculs();
        // calculs raises the abort flag when x is zero throughout. That spoils one curve only, so
        // the flag is lowered and the next curve is tried; on the last curve the run ends.
        if (core::isswitch(1)) {
            if (s.regcurve < s.regnbcurves) {
                c.abortflag = QStringLiteral("n");
                continue;
            }
            c.cmdcount += 1;
            core::finmodule();
            return;
        }
        // calculs has put its own name here.
        c.procname = QStringLiteral("regression");
        scatterscreen();
        if (core::isswitch(2)) return;
        // With equal x there is no line to draw or test, so such a curve shows its scatter and
        // nothing more.
        if (s.regna != QLatin1String("n/a")) {
            fittedscreen();
            if (core::isswitch(2)) return;
            restorecolour();
            if (s.usetables != QLatin1String("n") && tabok != QLatin1String("n")) regtests();
        }
        // A stop asked for during the screens or tests may concern this curve or the whole run, so
        // the user is asked, provided curves remain. Any answer but Yes lowers the flag and goes
        // on.
        if (core::isswitch(1) && s.regcurve < s.regnbcurves) {
            if (core::showmsg(1, msg(582), 36, QStringLiteral("confirmation")) == rt::btnYes) {
                core::finmodule();
                return;
            }
            c.abortflag = QStringLiteral("n");
        }
    }
    dualshow(1);
    core::finmodule();
    int16_t one = 1;
    messages::unloadform(one);
}

} // namespace

void regression() {
    core::runwhole(run);
}

void installregression() {
    // A plain assignment: installing twice leaves one reader, and the hook stays set until
    // something replaces it.
    services::tablereaderhook() = [] { readtables(); };
}

} // namespace regression

/*
 * Drives a regression on classes from the choice of data to the last plot. regclassplus hands run
 * to core::runwhole. run fills classval from typed values, from the curves of the open set or from
 * one curve split into classes, then reads the tables, calls calcul2 and lets ranges set the
 * scales before plotting. The steps pass their results through state() and core::state(), so their
 * order is fixed: each reads what the earlier ones left. A step that is stopped returns false or
 * is noticed through a switch that run tests afterwards.
 */
#include "zelmcurvano/regclass/run.h"
#include "zelmcurvano/regclass/words.h"

#include "forms/form.h"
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
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/classgroup.h"
#include "zelmcurvano/regclass/detail.h"
#include "zelmcurvano/regclass/fisher.h"
#include "zelmcurvano/regclass/plots.h"
#include "zelmcurvano/regclass/report.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regclass/tests.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/screens.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/regression/tables.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <QFileInfo>
#include <QPushButton>
#include <cmath>

namespace regclass {

namespace {

void inform(const QString& text) {
    core::showmsg(0, text, 64, msg(37));
}
// Just under the largest finite float, so a value within this range can be narrowed to single
// without overflow.
constexpr float singlemax = 3.402823e+38f;

enum class Answer { Ok, Retry, End };

// One typed answer: Retry after an empty or refused answer the user wants
// to type again, End when the run ends (the exit already counted).
Answer ask(const QString& prompt, const QString& title, int emptytitle,
           const std::function<bool(QString&)>& check, QString& out) {
    core::State& c = core::state();
    out = messages::inputdlg(prompt, title, QString(), 0, 0);
    if (core::isswitch(3)) return Answer::End;
    if (out.isEmpty()) {
        // Giving up after an empty answer raises cmdcount; giving up after a refused one sets
        // abortflag to "O" instead.
        if (yes(101, emptytitle)) return Answer::Retry;
        c.cmdcount += 1;
        return Answer::End;
    }
    bool ok = false;
    // An rt::Error thrown by the check counts as a refusal, so the user is asked about typing
    // again and the run is not broken off.
    try {
        ok = check(out);
    } catch (const rt::Error&) { ok = false; }
    if (ok) return Answer::Ok;
    if (yes(337, 98)) return Answer::Retry;
    c.abortflag = QStringLiteral("O");
    return Answer::End;
}

bool valuecheck(QString& a) {
    return core::checkrange(a, -singlemax, singlemax) == QLatin1String("ok");
}
// Taken by value: whatever isnumber does to the text, the caller's string stays as typed.
float singleof(QString a) {
    core::isnumber(a);
    return rt::CSng(core::typedvalue(a));
}

// Typed classes: the count, the values per class, then each class's x and
// its y values. False when the run ended.
bool typedclasses() {
    State& s = state();
    core::State& c = core::state();
    if (!yes(267, 37)) {
        c.cmdcount += 1;
        return false;
    }
    QString a;
    // The callers ask for at least two classes and at least one value in each. The minimum of two
    // means that a count of 1 seen in plots comes from a grouped curve.
    const auto count = [](int32_t lo) {
        return [lo](QString& t) { return core::checknum(t, lo, 32767) == QLatin1String("ok"); };
    };
    for (Answer r = Answer::Retry; r != Answer::Ok;)
        if ((r = ask(msg(268), QString(), 98, count(2), a)) == Answer::End) return false;
    s.nbseries = static_cast<int32_t>(core::typedvalue(a));
    for (Answer r = Answer::Retry; r != Answer::Ok;)
        if ((r = ask(msg(269), msg(96), 99, count(1), a)) == Answer::End) return false;
    s.valperclass = static_cast<int32_t>(core::typedvalue(a));
    c.ptsperpage = s.valperclass;
    s.classnb = s.nbseries;
    // Classes are numbered from 1 and slot 0 is filler: 3 classes of 4 values give {0, 4, 4, 4}.
    // classval is numbered the same way, while the values inside a class start at 0.
    s.curvepts.assign(s.nbseries + 1, s.valperclass);
    s.curvepts[0] = 0;
    const QString vi = QStringLiteral("valeur indice/value index "),
                  vis = QStringLiteral("valeur indices/value index ");
    // Retry on an x starts the whole entry again; Retry on a y repeats that one value. Clearing
    // classval inside the loop drops what the abandoned pass had stored.
    for (bool again = true; again;) {
        again = false;
        s.classval.assign(s.nbseries + 1, {});
        for (int32_t i = 1; i <= s.nbseries && !again; ++i) {
            const Answer r =
                ask(vi + QString::number(i) + QStringLiteral(" variable x"), msg(96), 99, valuecheck, a);
            if (r == Answer::End) return false;
            if (r == Answer::Retry) {
                again = true; // every class from the first again
                break;
            }
            ClassValues& cv = s.classval[i];
            // The one x typed for the class is repeated for each value, since ranges reads x[j]
            // beside y[j].
            cv.x.assign(s.valperclass, singleof(a));
            cv.y.assign(s.valperclass, 0);
            for (int32_t j = 1; j <= s.valperclass; ++j) {
                Answer y = Answer::Retry;
                while (y == Answer::Retry)
                    y = ask(vis + QString::number(i) + QStringLiteral("  ") + QString::number(j) +
                                QStringLiteral("   variable y"),
                            msg(96), 98, valuecheck, a);
                if (y == Answer::End) return false;
                cv.y[j - 1] = singleof(a);
            }
        }
    }
    return true;
}

// The curves of the open set as classes, or its one curve grouped (not
// from the grid, where every curve is a class). False when the run ended.
bool setclasses(double& s1, double& s2, bool grouping) {
    State& s = state();
    core::State& c = core::state();
    // File positions count from 1. Curve records follow every 62 bytes from 104, so curve 3 is
    // read at 104 + 62 * 2 = 228.
    const core::ParamRec p = core::ParamRec::decode(rt::fileGet(core::setfile_main, 1, core::paramRecLen));
    s.nbseries = p.nbcurves;
    c.nbcourbes = p.nbcurves;
    c.ptsperpage = 0;
    // With a negative count the max still leaves slot 0, and the loops over the curves do not run.
    s.curvepts.assign(std::max<int32_t>(s.nbseries, 0) + 1, 0);
    for (int32_t i = 1; i <= s.nbseries; ++i) {
        const core::CurveRec r = core::CurveRec::decode(
            rt::fileGet(core::setfile_main, 104 + 62 * int64_t{i - 1}, core::curveRecLen));
        s.curvepts[i] = r.npoints;
        c.ptsperpage = std::max(c.ptsperpage, r.npoints);
    }
    // run empties constsize beforehand and this function writes nothing but "n", so an empty field
    // means that the curves all have the largest size. A single curve to be grouped gets "n"
    // whatever its length.
    if (s.nbseries <= 1 && grouping) s.constsize = QStringLiteral("n");
    for (int32_t i = 1; i <= s.nbseries; ++i)
        if (s.curvepts[i] != c.ptsperpage) s.constsize = QStringLiteral("n");
    s.valperclass = c.ptsperpage;

    if (s.nbseries > 1 || !grouping) {
        s.classnb = s.nbseries;
        s.classval.assign(s.nbseries + 1, {});
        int16_t nb = c.nbcourbes;
        // Record numbers run on across the curves: sizes 5, 0 and 3 put the first curve at record
        // 1 and the third at record 6. The empty curve is not read but keeps its number as an
        // empty class.
        int32_t numrec = 1;
        for (int32_t i = 1; i <= s.nbseries; ++i) {
            const int32_t np = s.curvepts[i];
            ClassValues& cv = s.classval[i];
            cv.x.resize(np), cv.y.resize(np);
            if (np == 0) continue;
            // A curve's records follow one another: one read for all.
            int32_t first = numrec;
            // pointpos gets the copy, so numrec moves by np alone. The length is formed in 64 bits
            // because 30 * np passes the 32-bit range above about 71 million points.
            const QByteArray all =
                rt::fileGet(core::setfile_main, core::pointpos(nb, first), 30 * int64_t{np});
            numrec += np;
            const rt::RecordReader rec(all);
            for (int32_t j = 1; j <= np; ++j) {
                if (np > 10000 && (j % 1000 == 0 || j == np)) {
                    int32_t total = np, jj = j, cnt = j;
                    int16_t kk = static_cast<int16_t>(i);
                    acquisition::ifprgri(total, jj, cnt, kk);
                    if (core::isswitch(1)) return false;
                }
                const double x = rec.f64(30 * (j - 1));
                // s1 adds up the x values read, s2 the first x of each curve times its count. For
                // x = 2, 2, 3 that makes 7 against 6, so xvaries becomes "o", and nothing later in
                // the loop takes it back.
                if (j == 1) s2 += x * np;
                cv.x[j - 1] = x;
                cv.y[j - 1] = rec.f64(30 * (j - 1) + 8);
                s1 += x;
            }
            if (s1 != s2) s.xvaries = QStringLiteral("o");
        }
    } else {
        classgroup();
        if (core::isswitch(1)) return false;
        s.classval.assign(s.classnb + 1, {});
        int32_t e = 0;
        for (int32_t i = 1; i <= s.classnb; ++i) {
            if (s.classfreq[i] == 0) {
                // xdistinct is indexed without the empty classes, so e counts those passed: with
                // class 2 empty, class 3 takes xdistinct[2].
                ++e;
                continue;
            }
            const auto n = static_cast<size_t>(std::llround(s.classfreq[i]));
            s2 += static_cast<double>(s.classmid[i] * s.classfreq[i]);
            const double x = s.xdistflag == 0 ? s.classmid[i] : s.xdistinct[i - e];
            s.classval[i].x.assign(n, x);
            // classy[i] must hold at least n values, or this copy runs past its end.
            s.classval[i].y.assign(s.classy[i].begin(), s.classy[i].begin() + static_cast<long>(n));
            for (size_t j = 0; j < n; ++j) s1 += s.classmid[i];
        }
        if (s1 != s2) s.xvaries = QStringLiteral("o");
    }
    output::drz_mousepointer(0, 0, 0);
    int16_t three = 3;
    if (forms::Form* f = messages::existingWindow(3); f && f->isVisible()) messages::unloadform(three);
    return true;
}

// The ranges of x and y and the scales the plots use. False on abort.
bool ranges() {
    State& s = state();
    const core::State& c = core::state();
    PlotFrame& f = s.frame;
    f.hecr = c.scrheight, f.lecr = c.scrwidth;
    // From the first value of the first non-empty class, not an empty
    // class's 0.
    bool first = true;
    for (int32_t i = 1; i < static_cast<int32_t>(s.classval.size()); ++i) {
        const ClassValues& cv = s.classval[i];
        for (size_t j = 0; j < cv.y.size(); ++j) {
            if (cv.y.size() > 10000 && (j % 1000 == 0 || j + 1 == cv.y.size())) {
                int32_t total = static_cast<int32_t>(cv.y.size()), jj = static_cast<int32_t>(j + 1), cnt = jj;
                int16_t kk = static_cast<int16_t>(i);
                acquisition::ifprgri(total, jj, cnt, kk);
                if (core::isswitch(1)) return false;
            }
            const double x = cv.x[j];
            const float y = static_cast<float>(cv.y[j]);
            if (first) {
                f.xlo = f.xhi = x, f.ymin = f.ymax = y, f.xloclass = f.xhiclass = i, first = false;
                continue;
            }
            // Strict comparisons on x make xloclass and xhiclass name the first class that reaches
            // each extreme; classfitplot receives both.
            if (x < f.xlo) f.xlo = x, f.xloclass = i;
            if (x > f.xhi) f.xhi = x, f.xhiclass = i;
            if (y <= f.ymin) f.ymin = y;
            if (y >= f.ymax) f.ymax = y;
        }
    }
    // 40 pixels of width and a quarter of the height stay free: 800 by 600 leaves w = 760 and h =
    // 450.
    const double w = f.lecr - 40, h = f.hecr - c.scrheight / 4.0;
    const double lo = f.xlo, hi = f.xhi, span = hi - lo;
    // m is a margin of half the span, used when the x values lie closer together than their
    // distance from 0. For 10 to 14 the span 4 is under 10, so m = 2. For 2 to 10 the span 8 is
    // not under 2, so m stays 0 and the scale starts from 0. Equal values also end with m = 0, as
    // half of no span.
    double m = 0;
    if (!((lo <= 0 || std::fabs(span) >= std::fabs(lo)) &&
          (hi >= 0 || std::fabs(span) >= std::fabs(hi) || hi == lo)))
        m = span / 2;
    // A zero extent gives no scale: the earlier one stays.
    const auto scale = [](double extent, double pixels, double& out) {
        if (extent != 0) out = pixels / extent;
    };
    f.x0 = 0;
    if (m == 0) {
        if (lo >= 0)
            scale(hi, w, f.ex);
        else if (hi <= 0)
            scale(std::fabs(lo), w, f.ex);
    } else if (lo >= 0) {
        // The margin goes on the side towards 0: 10 to 14 has an extent of 6 and x0 = 8, while -14
        // to -10 has the same extent and x0 = -8.
        scale(span + m, w, f.ex), f.x0 = lo - m;
    } else if (hi <= 0) {
        scale(span + m, w, f.ex), f.x0 = hi + m;
    }
    // When x changes sign, neither branch above has set a scale: -3 to 5 is scaled here on 3 + 5 =
    // 8.
    if (lo < 0 && hi > 0) scale(std::fabs(lo) + std::fabs(hi), w, f.ex);
    // The y extent takes in 0 in each case: 4 to 9 is scaled on 9, -9 to -4 also on 9, and -3 to 5
    // on 8.
    if (f.ymin >= 0)
        scale(f.ymax, h, f.ey);
    else if (f.ymax <= 0)
        scale(std::fabs(f.ymin), h, f.ey);
    else
        scale(std::fabs(f.ymin) + std::fabs(f.ymax), h, f.ey);
    return true;
}

// The scatter, the cardinality of a grouped curve, the results page when
// the tables serve, then the fitted lines; a closed window skips the rest.
void plots() {
    const State& s = state();
    const PlotFrame& f = s.frame;
    classscatter(f.xlo, f.xhi, f.x0);
    if (core::isswitch(1)) return;
    if (s.nbseries == 1) {
        classcardplot(f.xlo, f.xhi, f.x0);
        if (core::isswitch(1)) return;
    }
    output::drz_drawwidth(11, 0, 1);
    // No switch is tested after the report, so leaving its page early still leads to the fitted
    // lines when the means gave a fit.
    if (tablesinuse()) regclassreport();
    if (s.meanfitna != QLatin1String("n/a")) classfitplot(f.xlo, f.xhi, f.x0, f.xloclass, f.xhiclass);
}

void run() {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("regclassplus");
    graphwin::state().graphresize = QStringLiteral("o"); // gwreset
    s.tablesread.clear();
    c.modid = QStringLiteral("statistic2");
    // The steps below set these marks but do not clear them, so an "o" or "n" of the last run
    // would otherwise hold for this one.
    s.xvaries.clear(), s.constsize.clear();
    // Going on without the tables holds for one run only.
    regression::state().usetables.clear(); // notables
    double s1 = 0, s2 = 0;
    inform(msg(265));

    // An information box left on the graph window would cover the plots.
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(false, 0);
    output::drz_autoredraw(11, 0, -1);
    services::applyfont(3, 1);
    output::drz_drawwidth(11, 0, 3);
    // Its graph pages wait on the window's OK, which an earlier text report
    // may have hidden.
    regression::halvebutton(services::graphokbutton());

    const bool grid = c.callctx == QLatin1String("grille");
    bool typed = false;
    if (!grid) {
        if (yes(103, 506)) {
            core::closefile(0);
            services::choosedataset();
            if (core::isswitch(1)) return;
        } else {
            typed = true;
        }
    }
    if (typed) {
        if (!typedclasses()) return;
    } else {
        if (!rt::fileIsOpen(core::setfile_main)) {
            core::opendataset(0, QStringLiteral("100000"), 0);
            if (core::isswitch(4)) return;
        }
        s.dsname = c.curfilename;
        if (!setclasses(s1, s2, !grid)) return;
    }

    // The values are in memory by now, so the data file is no longer needed when the tables are
    // read.
    core::closefile(0);
    // One curve of at most 1000 points is enough to have the tables read: sizes 5000 and 800 first
    // write "n", then read them and write "o".
    for (int32_t i = 1; i <= s.nbseries; ++i) {
        if (s.curvepts[i] <= 1000) {
            regression::readtables();
            s.tablesread = QStringLiteral("o");
            break;
        }
        s.tablesread = QStringLiteral("n");
    }
    if (s.tablesread == QLatin1String("n")) inform(msg(785));
    if (c.runstatus == QLatin1String("echec")) {
        if (yes(270, 271)) {
            regression::state().usetables = QStringLiteral("n");
        } else {
            c.cmdcount += 1;
            core::finmodule();
            return;
        }
    }

    // From the grid: no detail report, so no Fisher value is asked.
    calcul2(!grid);
    if (core::isswitch(1)) return;
    c.procname = QStringLiteral("regclassplus");
    // The grid's path has no detail report and no cardinality plot, and it draws the fitted lines
    // before the results page, the reverse of the order in plots.
    if (grid) {
        if (!ranges()) return;
        const PlotFrame& f = s.frame;
        classscatter(f.xlo, f.xhi, f.x0, 0); // the button's top on the axis itself
        if (core::isswitch(2)) return;
        if (s.meanfitna != QLatin1String("n/a")) {
            classfitplot(f.xlo, f.xhi, f.x0, f.xloclass, f.xhiclass);
            if (core::isswitch(2)) return;
            output::drz_drawwidth(11, 0, 1);
            if (tablesinuse()) regclassreport();
        }
        regression::dualshow(1);
        core::finmodule();
        int16_t one = 1;
        messages::unloadform(one);
        return;
    }

    regclassdetail(s.classnb);
    // The statistics text file: closed through the file table, so that its
    // open mark clears with it.
    const QString statpath = c.worknames[10];
    if (c.worktable[2][10] == 1) {
        core::closefile(c.worktable[1][10]);
        c.worktable[2][10] = 0;
    }
    inform(msg(1451) + statpath);

    if (!ranges()) return;
    plots();

    regression::dualshow(1);
    core::finmodule();
    int16_t one = 1;
    messages::unloadform(one);
}

} // namespace

// Classes, tests and Fisher values are worked out in that order. Nothing is returned: a fault
// shows a message, raises cmdcount and sets abortflag to "O", and run tests a switch right after
// the call. The parameter ask hides the function of that name.
void calcul2(bool ask) {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("calcul2");
    const CalcFault fault = computeclasses();
    if (fault == CalcFault::AllEmpty) {
        core::seterrwhere();
        core::showmsg(0, msg(1471) + c.errwhere, 16, msg(98));
        c.cmdcount += 1;
        c.abortflag = QStringLiteral("O");
        core::finmodule();
        return;
    }
    if (fault == CalcFault::NoData) {
        core::showmsg(0, msg(246), 16, msg(118));
        c.abortflag = QStringLiteral("O");
        c.cmdcount += 1;
        return;
    }
    // No outcome of the size check stops the run; it only chooses the message. gap is shown for an
    // anomaly alone.
    switch (computetests()) {
    case SizeCheck::Agrees: core::showmsg(0, msg(250), 64, msg(248)); break;
    case SizeCheck::UnequalSizes: core::showmsg(0, msg(247), 64, msg(248)); break;
    case SizeCheck::Anomaly:
        core::showmsg(0, msg(249) + rt::Format(s.gap, QStringLiteral(".###")), 64, msg(248));
        break;
    case SizeCheck::None: break;
    }
    fisherinput(ask);
    // A switch set by now skips the summary of variances as well as the unloading of window 3.
    if (core::isswitch(1)) return;
    const auto f = [](double v) { return rt::Format(v, QStringLiteral("0.###")); };
    const QString sum = QStringLiteral("Variance x= ") + f(s.varx) + QStringLiteral("; variance y= ") +
                        f(s.vary) + QStringLiteral("; covariance x,y= ") + f(s.covxy) + QStringLiteral("; ") +
                        msg(792) + f(s.corratio);
    core::showmsg(0, msg(791) + QLatin1Char(' ') + sum, 64, msg(789));
    output::drz_mousepointer(0, 0, 0);
    int16_t three = 3;
    if (forms::Form* w = messages::existingWindow(3); w && w->isVisible()) messages::unloadform(three);
}

void regclassplus() {
    core::runwhole(run);
}

} // namespace regclass

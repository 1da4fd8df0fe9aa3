/*
 * Prints the tests of the fitted line on picture 11: bounds of a and b, their T values, the bounds
 * of the error variance and coloured verdicts, then goes on to the forecasts. Table values and
 * bounds travel as optionals: one that could not be had stays empty and prints as "n/a" instead of
 * stopping the page. A curve must have been fitted and the tables loaded before, since regtests
 * only reads those results.
 */
#include "zelmcurvano/regression/significance.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>
#include <optional>

namespace regression {

namespace {

using core::msg;
// At most four decimals: 1.23456 gives 1.2346, and a whole 2 keeps its mark, as "2.".
QString f4(std::optional<double> v) {
    return v ? rt::Format(*v, QStringLiteral("0.####")) : QStringLiteral("n/a");
}
constexpr int32_t lightred = 255, lightgreen = 65280;

// Prints a verdict in colour: impossible, significant or not; none without
// the table value.
void verdict(bool impossible, const std::optional<double>& t, std::optional<float> tstud, int imp, int yes,
             int no, int32_t saved) {
    if (!tstud) return;
    output::drz_forecolor(11, 0, lightred);
    // Tested before t is read: the caller must pass impossible whenever t is empty. A T equal to
    // the table value is not significant.
    if (impossible) {
        printline(msg(imp));
    } else if (std::fabs(rt::CSng(*t)) > *tstud) {
        output::drz_forecolor(11, 0, lightgreen);
        printline(msg(yes));
    } else {
        printline(msg(no));
    }
    output::drz_forecolor(11, 0, saved);
}

} // namespace

void printline(const QString& text) {
    output::drz_print(11, 0, text, 0, 0);
}

void regtests() {
    State& s = state();
    core::State& c = core::state();
    const QString level = messages::inputdlg(msg(251), msg(533), QStringLiteral("5"), 0, 0);
    if (core::isswitch(3)) return;
    // An empty answer asks whether to go on. Anything but Yes raises the abort flag and counts the
    // command, with no page shown.
    if (level.isEmpty() && core::showmsg(1, msg(97), 36, msg(99)) != rt::btnYes) {
        c.cmdcount += 1;
        c.abortflag = QStringLiteral("O");
        return;
    }
    output::drz_cls(11, 0);
    printline(msg(253));

    // Two coefficients are estimated, so 12 points leave 10 degrees of freedom; two points leave
    // 0, which has no table row.
    const int32_t n = s.regn, df = n - 2;
    // A degree of freedom beyond the loaded rows: one warning, then the
    // table-based lines read "n/a" and no verdict is given.
    std::optional<float> tstud, chilo, chihi;
    if (df >= 1 && df <= s.tabdims[0] && df < s.studtab.rows && df < s.chi2tab.rows) {
        tstud = s.studtab.at(df, 2), chilo = s.chi2tab.at(df, 2), chihi = s.chi2tab.at(df, 3);
        // The state is written only when the row was found. The page prints the local values, so
        // an earlier test's t cannot appear on it.
        s.tstud = *tstud, s.chilo = *chilo, s.chihi = *chihi;
    } else if (core::showmsg(1, msg(256), 36, msg(37)) != rt::btnYes) {
        return;
    }

    std::optional<double> amin, amax, bmin, bmax, vmin, vmax;
    // m is the mean of x. Both half-widths below divide by d, so a zero d is tested first.
    const double m = model::regsums().sumx / n,
                 d = s.sxx - (model::regsums().sumdx / n) * (model::regsums().sumdx / n);
    bool ended = false;
    core::State* cs = &c;
    // Yes lets the page be printed with the failed values left empty. Any other answer closes the
    // program and sets ended, so that nothing more is printed.
    const auto unexpected = [&](const rt::Error& e) {
        core::seterrwhere();
        if (core::showmsg(1, e.description() + ' ' + cs->errwhere + QStringLiteral(". ") + msg(257), 36,
                          msg(37)) == rt::btnYes)
            return true;
        ended = true;
        core::closeapp();
        return false;
    };
    const bool went = rt::runSteps({
                                       [&] {
                                           if (!tstud) return;
                                           // Floating-point division by zero would give an
                                           // infinite bound without stopping; the error puts the
                                           // question to the user instead. It comes before any
                                           // assignment, so all four bounds stay empty.
                                           if (d == 0) throw rt::Error(11);
                                           // For x from 1 to 12, m is 6.5 and d 143: the root is
                                           // sqrt(1 / 12 + 42.25 / 143) = 0.615, so with t 2.228
                                           // the half-width of b is about 1.37 times regs.
                                           const double wb = *tstud * s.regs * std::sqrt(1.0 / n + m * m / d);
                                           bmin = s.regb - wb, bmax = s.regb + wb;
                                           const double wa = *tstud * s.regs / std::sqrt(d);
                                           amin = s.rega - wa, amax = s.rega + wa;
                                       },
                                       [&] {
                                           if (!tstud) return;
                                           if (*chihi == 0 || *chilo == 0) throw rt::Error(11);
                                           // The larger table value gives the lower bound. With
                                           // regs squared 0.04 and 10 degrees, 0.4 / 20.483 =
                                           // 0.0195 and 0.4 / 3.247 = 0.1232.
                                           vmin = s.regs * s.regs * df / *chihi,
                                           vmax = s.regs * s.regs * df / *chilo;
                                       },
                                   },
                                   unexpected);
    if (!went || ended) return;

    output::drz_cls(11, 0);
    const int32_t saved = output::drz_getforecolor(11, 0);
    // The middle of the bounds is the estimate itself; taking it from them makes it "n/a" whenever
    // they are.
    const auto mid = [](std::optional<double> a, std::optional<double> b) -> std::optional<double> {
        if (a && b) return (*a + *b) / 2;
        return std::nullopt;
    };
    const QString t = tstud ? rt::CStrSingle(*tstud) : QStringLiteral("n/a");
    printline(QString());
    printline(msg(534));
    printline(QString());
    printline(msg(535) + ' ' + f4(amin));
    printline(msg(536) + ' ' + f4(mid(amin, amax)));
    printline(msg(537) + ' ' + f4(amax));
    printline(QString());
    printline(msg(538) + ' ' + f4(s.regta));
    printline(msg(539) + ' ' + t);
    printline(msg(540));
    printline(msg(541));
    printline(QString());
    verdict(s.regs == 0, s.regta, tstud, 542, 543, 544, saved);
    printline(QString());
    printline(msg(545) + ' ' + f4(bmin));
    printline(msg(546) + ' ' + f4(mid(bmin, bmax)));
    printline(msg(547) + ' ' + f4(bmax));
    printline(QString());
    // Empty exactly when regsb is zero, the same condition that verdict receives as impossible.
    const std::optional<double> tb = s.regsb != 0 ? std::optional<double>(s.regb2 / s.regsb) : std::nullopt;
    printline(tb ? msg(548) + ' ' + f4(tb) : msg(549));
    printline(msg(550) + ' ' + t);
    printline(QString());
    printline(msg(551));
    printline(msg(552));
    printline(QString());
    verdict(s.regsb == 0, tb, tstud, 553, 554, 555, saved);
    printline(QString());
    printline(msg(556) + ' ' + f4(vmin));
    printline(msg(557) + ' ' + f4(vmax));

    showgraph();
    if (core::isswitch(2)) return;
    // Without a table value the forecasts are not offered.
    if (!tstud) return;
    regforecast();
}

} // namespace regression

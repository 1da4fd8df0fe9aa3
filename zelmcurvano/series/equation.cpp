/*
 * Builds new data sets from functions typed by the user, either y = a(x) / b(x) over a range of x
 * or a series in which each value is computed from the one before. Both generators ask for the
 * number of points, take the functions through ratfuncinput, write points through a PointWriter
 * and have each curve named before it is recorded. A refused question drops the new set, an
 * overflow may keep the points written so far, and the answer "annul" computes all curves again.
 * Degrees, names and sums live in the shared series state, indexed by curve from 1.
 */
#include "zelmcurvano/series/equation.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/ratfunc.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/series/suitecom.h"

#include <cfloat>
#include <cmath>

namespace series {

namespace {

using rt::is;

// End means that entry has already dropped the new set, so its callers return at once without
// dropping it again.
enum class Got { Value, End };

// One question of the data-entry box: an empty answer asks message 9 (or
// 97 with reenter): No ends the run. The answer, or End.
Got entry(const QString& prompt, QString& answer, bool reenter = false) {
    for (;;) {
        answer = messages::inputdlg(prompt, msg(96), QString(), 0, 0);
        if (!answer.isEmpty()) return Got::Value;
        if (core::showmsg(1, msg(reenter ? 97 : 9), 36, msg(reenter ? 99 : 118)) == rt::btnYes) continue;
        dropnewset();
        return Got::End;
    }
}

// A number within single precision from the text, or false.
bool single(QString text, double& v) {
    // CDbl is given only text that isnumber accepts. The FLT_MAX limit lets callers cast the value
    // to float without getting infinity: 1E39 is refused here.
    if (!core::isnumber(text)) return false;
    v = rt::CDbl(text);
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

} // namespace

void eqsumsinit() {
    // xcentre is the offset that turns a signed abscissa into a table index: x = -16383 uses 0, x
    // = 0 uses 16383 and x = 16383 uses 32766.
    state().xcentre = 16383;
    dimsums(32767);
}

void progequa() {
    auto& c = core::state();
    auto& s = state();
    c.modid = QStringLiteral("équation");
    explain({msg(273), msg(614) + msg(1181)});
    hidegraphbutton();
    if (!namenewset(QStringLiteral("fichiers xy|*.xy"))) return;
    if (core::lockopen() != 1 || core::isswitch(1)) {
        c.abortflag = QStringLiteral("O");
        return dropnewset();
    }
    QString a;
    // Number of curves.
    for (;;) {
        if (entry(msg(521) + QLatin1Char(' ') + msg(277) + QStringLiteral("15)"), a) == Got::End) return;
        QString t = a;
        QString r;
        try {
            // A number that makes checknum throw is handled like any other refused one: the user
            // is asked whether to try again.
            r = core::checknum(t, 1, 15);
        } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
        if (r == QLatin1String("ok")) {
            c.nbcourbes = int16_t(rt::CDbl(t));
            break;
        }
        if (core::showmsg(1, msg(337), 36, msg(98)) != rt::btnYes) return dropnewset();
    }
    int32_t n = 0;
    for (;;) {
        if (entry(msg(276), a) == Got::End) return;
        double v = 0;
        if (!single(a, v)) {
            core::showmsg(0, msg(274), 16, msg(118));
            continue;
        }
        // Halves round to the even neighbour, and the limits are tested on the rounded value: 2.5
        // becomes 2 and is refused, 3.5 becomes 4 and passes.
        v = rt::roundEven(v);
        if (v <= 2)
            core::showmsg(0, msg(275) + QStringLiteral(" 2"), 16, msg(118));
        else if (v > 20000)
            core::showmsg(0, msg(236), 32, msg(118));
        else {
            n = int32_t(v);
            break;
        }
    }
    float x0 = 0, step = 0, xend = 0;
    for (;;) {
        if (entry(msg(279), a) == Got::End) return;
        double v = 0;
        if (!single(a, v)) {
            core::showmsg(0, msg(274), 16, msg(118));
            continue;
        }
        if (v < -16381 || v > 16381) {
            core::showmsg(0, msg(236), 48, msg(118));
            continue;
        }
        x0 = float(v);
        break;
    }
    for (;;) {
        if (entry(msg(280), a, true) == Got::End) return;
        double v = 0;
        if (!single(a, v)) {
            core::showmsg(0, msg(274), 16, msg(118));
            continue;
        }
        // The test is made on the single-precision value because that is what the loop adds. A
        // step of 1E-60 is not zero as a double but is zero as a float, and x would then never
        // advance.
        if (float(v) == 0) {
            core::showmsg(0, msg(236), 32, msg(118));
            continue;
        }
        step = float(v);
        // xend lies one step past the last point: x0 = -10, step 0.5 and n = 40 give 10, and the
        // curve stops at 9.5. Keeping it within 16383 either way keeps every index into the sum
        // tables in range. A refused range asks for the step again, with x0 kept.
        xend = float(double(x0) + double(step) * n);
        if (xend > 16383 || xend < -16383) {
            core::showmsg(0, msg(281), 16, msg(118));
            continue;
        }
        break;
    }
    const int16_t N = c.nbcourbes;
    // One slot more than the number of curves, since curves are numbered from 1.
    s.degnum.assign(N + 1, 0);
    s.degden.assign(N + 1, 0);
    s.curvenames.assign(N + 1, QString());
    try {
        eqsumsinit();
        s.divzflag.clear();
        ratfuncinput();
        // An abandoned function entry ends the generator here.
        if (core::isswitch(1)) return dropnewset();
        PointWriter pw(N);
        // Answering "annul" to any curve's name restarts from curve 1 with the point counter back
        // at 1, not just the curve in question.
        for (bool restart = true; restart;) {
            restart = false;
            int32_t k = 1;
            for (int16_t cv = 1; cv <= N; ++cv) {
                s.eqcurve = cv;
                int32_t p = 1;
                // Every curve keeps the range the user gave, whatever points were skipped.
                // A single-precision loop, as the run time counts it; its bound
                // is the user's range for every curve.
                const float bound = float(double(xend) - double(step));
                for (float x = x0; step > 0 ? x <= bound : x >= bound; x = float(double(x) + double(step))) {
                    // The index is x rounded to a whole number, so close points share a slot: x =
                    // 0.2 and x = 0.4 both use 16383. The slot is therefore zeroed before each
                    // evaluation, not once per curve.
                    const int32_t r = s.xcentre + int32_t(rt::roundEven(x));
                    sumnum(r, cv) = 0;
                    sumden(r, cv) = 0;
                    float y = 0;
                    try {
                        y = ratfunceval(cv, x);
                    } catch (const rt::Error& e) {
                        // Only an overflow becomes a question; other errors go to the outer
                        // handler. If the user goes on, the break ends this curve early and it is
                        // still named and recorded with the points it has.
                        if (e.number() != rt::errOverflow) throw;
                        pw.flush();
                        if (!overflowquestion(e, cv, rt::CStrSingle(x))) return;
                        break;
                    }
                    // The continue still advances x but neither k nor p, so point numbers have no
                    // holes: if the third abscissa is skipped, the fourth one becomes point 3.
                    if (s.divzflag == QLatin1String("x")) continue;
                    if (s.divzflag == QLatin1String("w")) {
                        ratfuncinput();
                        if (core::isswitch(1)) return dropnewset();
                        s.eqcurve = cv;
                    }
                    pw.put(k++, x, y, cv, p++);
                }
                pw.flush();
                const QString label = s.curvenames[cv];
                const QString q =
                    cmsg(288) + QLatin1Char(' ') + QString::number(cv) + QLatin1Char(' ') + cmsg(728) + label;
                if (!askconsole(q, "n", true, label)) return dropnewset();
                if (is(lastanswer(), "annul")) {
                    core::showmsg(0, msg(29), 64, msg(99));
                    restart = true;
                    break;
                }
                const QString name = lastanswer().isEmpty() ? label : lastanswer();
                // p already stands one past the last point written, so 40 points leave it at 41
                // and p - 1 is the count.
                putcurve(cv, p - 1, name);
            }
        }
        newsetrecord(N);
        finishset(0, 0, 0, 0);
    } catch (const rt::Error& e) { generatorerror(e); }
}

void progsuit3() {
    auto& c = core::state();
    auto& s = state();
    c.modid = QStringLiteral("progsuit3");
    suitecom();
    if (core::isswitch(1)) return;
    // The logistic curve of ratio 3 is 3z - 3z^2: its degree-1 coefficient is
    // 3; with 1 the example would not give that curve.
    explain(french()
                ? QStringList{"La suite de points est de la forme Z(n+1) = f(Z(n)) ou f() est une fonction "
                              "polynomiale",
                              "Cette fonction de forme y1/y2 généralise la fonction logistique.",
                              "Les paramêtres suivants sont par exemple la courbe logistique de raison 3 : ",
                              "Y1 : degré +2, coef. degré 2 = -3, coef. degré 1 = 3, autres coef.=0",
                              "Y2 : degré 0, coef. degré 0 = 1"}
                : QStringList{"The points series has the form Z(n+1) = f(Z(n)) where f() is a polynomial "
                              "function ",
                              "This function  y1/y2 extends the logistic function.",
                              "The following parameters are for example the logistic function of ratio 3 : ",
                              "Y1 : degree +2, coef. degree 2 = -3, coef. degree 1 = 3, other coef.=0",
                              "Y2 : degree 0, coef. degree 0 = 1"},
            {}, false);
    const int16_t N = c.nbcourbes;
    int32_t n = 0;
    for (;;) {
        if (!askconsole(cmsg(276), "o")) return dropnewset();
        QString t = lastanswer();
        if (!core::isnumber(t)) continue;
        const double v = rt::roundEven(rt::CDbl(t));
        // Two points are enough here, the first value and one computed from it. The test follows
        // the rounding, so 1.5 is taken as 2.
        if (v < 2)
            core::showmsg(0, msg(275) + QStringLiteral(" 2"), 16, msg(118));
        else if (v > 20000)
            core::showmsg(0, msg(236), 32, msg(118));
        else {
            n = int32_t(v);
            break;
        }
    }
    s.degnum.assign(N + 1, 0);
    s.degden.assign(N + 1, 0);
    s.curvenames.assign(N + 1, QString());
    s.divzflag.clear();
    ratfuncinput();
    if (core::isswitch(1)) return dropnewset();
    float t1 = 0;
    for (;;) {
        if (!askconsole(cmsg(1020), "o")) return dropnewset();
        double v = 0;
        if (!single(lastanswer(), v)) continue;
        t1 = float(v);
        break;
    }
    try {
        dimsums(n + 1);
        const int32_t total = n * N;
        curves::waitopen(total, 0);
        PointWriter pw(N);
        for (bool restart = true; restart;) {
            restart = false;
            int32_t k = 1;
            // The loop counts directly in the shared state, so suitecurve names the curve being
            // computed throughout the calls below; cv is its local copy.
            for (s.suitecurve = 1; s.suitecurve <= N; ++s.suitecurve) {
                const int16_t cv = s.suitecurve;
                // z is fed back into polyeval, so each point depends on the one before and none
                // can be skipped. With the functions of the example page and a first value of 0.5,
                // the series goes on with 0.75 and 0.5625.
                double z = t1;
                // Point 1 is the first value itself, which is why the computation starts at p = 2
                // and written starts at 1.
                pw.put(k++, 1, z, cv, 1);
                int32_t written = 1;
                for (int32_t p = 2; p <= n; ++p) {
                    sumnum(p, cv) = 0;
                    sumden(p, cv) = 0;
                    try {
                        z = polyeval(cv, p, z);
                    } catch (const rt::Error& e) {
                        // An overflow at p = 7 leaves written at 6, and that is the length the
                        // curve is recorded with if the user goes on.
                        if (e.number() != rt::errOverflow) throw;
                        pw.flush();
                        if (!overflowquestion(e, cv, QString::number(p))) return;
                        break;
                    }
                    pw.put(k++, p, z, cv, p);
                    ++written;
                }
                pw.flush();
                const QString label = s.curvenames[cv];
                const QString q =
                    cmsg(288) + QLatin1Char(' ') + QString::number(cv) + QLatin1Char(' ') + cmsg(728) + label;
                if (!askconsole(q, "n", true, label)) return dropnewset();
                if (is(lastanswer(), "annul")) {
                    core::showmsg(0, msg(29), 64, msg(99));
                    restart = true;
                    break;
                }
                s.curvenames[cv] = lastanswer().isEmpty() ? label : lastanswer();
                putcurve(cv, written, s.curvenames[cv]);
            }
        }
        curves::waitclose(total);
        newsetrecord(N);
        finishset(n, t1, 0, 0);
    } catch (const rt::Error& e) { generatorerror(e); }
}

} // namespace series

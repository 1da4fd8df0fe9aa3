/*
 * Asks at the console for curves given as a quotient of two polynomials, builds their labels and
 * evaluates them. Everything passes through the shared series state: a full entry first settles
 * the degrees, then sizes the coefficient tables from them, then fills the cells curve by curve.
 * The evaluators add their terms into the sum tables, which must have been sized and zeroed with
 * dimsums beforehand. A zero denominator met by ratfunceval leaves a mark in divzflag, and
 * ratfuncinput reads it to choose between a full entry and asking one curve again.
 */
#include "zelmcurvano/series/ratfunc.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/state.h"

#include <cfloat>
#include <cmath>

namespace series {

namespace {

using rt::is;

// The table is stored row after row, one row per power and one column per curve. The curve has its
// own test because a column past the end would otherwise land in the next row: with 3 columns, k =
// 0 and curve = 3 give index 3, which belongs to k = 1 of curve 0.
float& cell(std::vector<float>& t, int32_t rows, int32_t k, int32_t curve) {
    auto& s = state();
    if (k < 0 || k >= rows || curve < 0 || curve >= s.coefcurves) rt::raise(rt::errSubscript);
    return t[size_t(k) * s.coefcurves + curve];
}

double& sumcell(std::vector<double>& t, int32_t row, int32_t curve) {
    auto& s = state();
    if (row < 0 || row >= s.sumrows || curve < 0 || curve >= s.sumcurves) rt::raise(rt::errSubscript);
    return t[size_t(row) * s.sumcurves + curve];
}

// Gives each table room for the largest absolute degree on its side, so numerators of degree 2 and
// -3 make 4 rows. The assign also wipes old coefficients, so this has to run after degrees and
// before coefficients.
void sizecoefs() {
    auto& s = state();
    const int n = core::state().nbcourbes;
    int maxa = 0, maxb = 0;
    for (int c = 0; c <= n && c < int(s.degnum.size()); ++c)
        maxa = std::max(maxa, std::abs(int(s.degnum[c])));
    for (int c = 0; c <= n && c < int(s.degden.size()); ++c)
        maxb = std::max(maxb, std::abs(int(s.degden[c])));
    s.coefcurves = n + 1;
    s.numrows = maxa + 1;
    s.denrows = maxb + 1;
    s.coefnum.assign(size_t(s.numrows) * s.coefcurves, 0.0f);
    s.coefden.assign(size_t(s.denrows) * s.coefcurves, 0.0f);
}

// One polynomial at x added into sum. False for a negative power at x = 0
// whose coefficient is not 0 (a division by zero).
bool accumulate(double& sum, int16_t degree, bool num, int16_t curve, double x) {
    // A degree of -2 runs k from -2 to 0 and a degree of 2 from 0 to 2, so the constant term is in
    // both ranges.
    const int lo = degree >= 0 ? 0 : degree, hi = degree >= 0 ? degree : 0;
    for (int k = lo; k <= hi; ++k) {
        const float c = num ? coefnum(std::abs(k), curve) : coefden(std::abs(k), curve);
        if (k < 0 && x == 0) {
            // With a negative degree the constant comes last, so at x = 0 this return happens
            // before anything is added and sum is unchanged.
            if (c != 0) return false;
            continue;
        }
        const double term = double(c) * (k == 0 ? 1.0 : std::pow(x, k));
        sum += term;
        // Tested after each term, so an infinite or NaN sum stops at once; the cell has already
        // received that value by then.
        if (!std::isfinite(sum)) rt::raise(rt::errOverflow);
    }
    return true;
}

float tosingle(double v) {
    // A double can be finite and still too large for a single, such as 1E+40, so the size is
    // tested before the cast.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) rt::raise(rt::errOverflow);
    return float(v);
}

// The text of one polynomial, highest power first, each term closed by "+".
QString polytext(int16_t degree, bool num, int16_t curve) {
    QString text;
    const int lo = degree >= 0 ? 0 : degree, hi = degree >= 0 ? degree : 0;
    for (int k = lo; k <= hi; ++k) {
        const float c = num ? coefnum(std::abs(k), curve) : coefden(std::abs(k), curve);
        if (c == 0) continue;
        QString term;
        if (k == 0)
            term = rt::CStrSingle(c);
        else if (c == 1)
            term = QStringLiteral("(x^") + QString::number(k) + QLatin1Char(')');
        else
            term = rt::CStrSingle(c) + QStringLiteral(" * (x^") + QString::number(k) + QLatin1Char(')');
        // Powers are visited upwards but each term goes in front: coefficients 1, 0, -3 give "1+"
        // and then "-3 * (x^2)+1+".
        text = term + QLatin1Char('+') + text;
    }
    // A polynomial with no coefficient but 0 reads as 0.
    if (text.isEmpty()) text = QStringLiteral("0+");
    return text;
}

enum class Entry { Done, Restart, Abort };

// A typed whole number within the Integer range, or false.
bool wholeanswer(int16_t& out) {
    QString t = lastanswer();
    if (!core::isnumber(t)) return false;
    // Halves go to the even neighbour, so 2.5 is taken as 2. The test below also refuses -32768,
    // which keeps the absolute value of an accepted degree within int16_t.
    const double v = rt::roundEven(rt::CDbl(t));
    if (std::fabs(v) > 32767) return false;
    out = int16_t(v);
    return true;
}

bool singleanswer(float& out) {
    QString t = lastanswer();
    if (!core::isnumber(t)) return false;
    const double v = rt::CDbl(t);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = float(v);
    return true;
}

Entry degrees() {
    auto& s = state();
    const int n = core::state().nbcourbes;
    // The loop counter is the shared eqcurve itself. Writing at that index relies on ratfuncinput
    // having grown both degree vectors to nbcourbes + 1.
    for (s.eqcurve = 1; s.eqcurve <= n; ++s.eqcurve) {
        for (int which = 0; which < 2; ++which) {
            // An answer that is not a usable whole number repeats the same question; only a
            // question that askconsole reports as abandoned leaves the loop early.
            for (;;) {
                const QString q =
                    core::getmsg(which == 0 ? 282 : 283, 1) + QLatin1Char(' ') + QString::number(s.eqcurve);
                if (!askconsole(q, "o")) return Entry::Abort;
                int16_t d = 0;
                if (!wholeanswer(d)) continue;
                (which == 0 ? s.degnum : s.degden)[s.eqcurve] = d;
                break;
            }
        }
    }
    return Entry::Done;
}

// The coefficients of one side of curve c: numerator (num) or denominator.
Entry coefficients(int16_t c, bool num) {
    auto& s = state();
    // Coefficients are asked by absolute power, so a degree of -2 asks for 0, 1 and 2 just as a
    // degree of 2 does.
    const int deg = std::abs(int(num ? s.degnum[c] : s.degden[c]));
    const bool fr = french();
    for (int k = 0; k <= deg; ++k) {
        for (;;) {
            const QString q = (fr ? QStringLiteral("courbe :") : QStringLiteral("curve :")) +
                              QLatin1Char(' ') + QString::number(c) + QLatin1Char(' ') +
                              (num ? (fr ? QStringLiteral("numérateur : entrez le coefficient, degré :")
                                         : QStringLiteral("numerator : enter the coefficient, degree :"))
                                   : (fr ? QStringLiteral("dénomin. : entrez le coefficient, degré :")
                                         : QStringLiteral("denomin. : enter the coefficient, degree :"))) +
                              QLatin1Char(' ') + QString::number(k);
            if (!askconsole(q, "o", true)) return Entry::Abort;
            if (is(lastanswer(), "annul")) {
                core::showmsg(0, core::msg(29), 64, core::msg(99));
                return Entry::Restart;
            }
            float v = 0;
            if (!singleanswer(v)) continue;
            (num ? coefnum(k, c) : coefden(k, c)) = v;
            // A constant denominator of 0 would make every quotient a division by zero. deg is 0
            // here, so with k at -1 the loop's ++k returns to the one question.
            if (!num && s.degden[c] == 0 && v == 0) {
                core::showmsg(0, core::msg(284), 48, core::msg(285));
                k = -1; // the denominator again
            }
            break;
        }
    }
    return Entry::Done;
}

// Points N, B and the confirmation of curve c; denominator only first when
// reentry.
Entry onecurve(int16_t c, bool reentry) {
    bool numfirst = !reentry;
    for (;;) {
        if (numfirst) {
            const Entry e = coefficients(c, true);
            if (e != Entry::Done) return e;
        }
        const Entry e = coefficients(c, false);
        if (e != Entry::Done) return e;
        const QString label = ratfunclabel(c);
        const int16_t b =
            core::showmsg(1, core::msg(286) + label + core::msg(287), 68, QStringLiteral("confirmation"));
        if (b == rt::btnYes) {
            state().curvenames[c] = label;
            return Entry::Done;
        }
        // Any button but Yes asks for both sides again, even if the call began with the
        // denominator alone.
        numfirst = true;
    }
}

void explainentry() {
    const bool fr = french();
    explain(fr ? QStringList{QStringLiteral("la fonction de x est de la forme a(x)/b(x)"),
                             QStringLiteral("vous devez entrer les degrés des polynômes a et b"),
                             QStringLiteral(
                                 "exemple : une constante est de degré 0, si la fonction de x est formé "
                                 "sur le carré de x le degré est 2 ...")}
               : QStringList{
                     QStringLiteral("The function of x has the folowing form a(x)/b(x)"),
                     QStringLiteral("you must enter the degrees of the polynomials a and b"),
                     QStringLiteral("example : a constant is of degree 0, if the function of x is formed on "
                                    "the squares of x, the degree is 2 ...")});
}

} // namespace

float& coefnum(int32_t k, int32_t curve) {
    return cell(state().coefnum, state().numrows, k, curve);
}
float& coefden(int32_t k, int32_t curve) {
    return cell(state().coefden, state().denrows, k, curve);
}
double& sumnum(int32_t row, int32_t curve) {
    return sumcell(state().sumnum, row, curve);
}
double& sumden(int32_t row, int32_t curve) {
    return sumcell(state().sumden, row, curve);
}

void dimsums(int32_t rows) {
    auto& s = state();
    s.sumrows = rows;
    // Curves are numbered from 1, and the extra column lets that number serve directly as the
    // index.
    s.sumcurves = core::state().nbcourbes + 1;
    s.sumnum.assign(size_t(rows) * s.sumcurves, 0.0);
    s.sumden.assign(size_t(rows) * s.sumcurves, 0.0);
}

QString ratfunclabel(int16_t curve) {
    auto& s = state();
    const QString a = polytext(s.degnum[curve], true, curve), b = polytext(s.degden[curve], false, curve);
    // Both texts end in "+", even that of a zero polynomial ("0+"), so cutting one character is
    // right for each.
    return a.left(a.size() - 1) + QStringLiteral("/(") + b.left(b.size() - 1) + QLatin1Char(')');
}

void ratfuncinput() {
    auto& s = state();
    const int n = core::state().nbcourbes;
    // The vectors are grown but never shrunk, so names and degrees already present survive a
    // re-entry.
    if (int(s.curvenames.size()) < n + 1) s.curvenames.resize(n + 1);
    if (int(s.degnum.size()) < n + 1) s.degnum.resize(n + 1);
    if (int(s.degden.size()) < n + 1) s.degden.resize(n + 1);
    if (s.divzflag == QLatin1String("w")) {
        // A cancel during the re-entry asks the same curve again, so that the
        // computation around it keeps its curve and the other coefficients.
        for (;;) {
            const Entry e = onecurve(s.eqcurve, true);
            if (e == Entry::Abort) return abandonrun();
            if (e == Entry::Done) return;
        }
    }
    // An annulled entry comes round here and starts again from the degrees of all curves;
    // sizecoefs then drops the coefficients typed so far.
    for (;;) {
        s.divzflag.clear();
        explainentry();
        if (degrees() == Entry::Abort) return abandonrun();
        sizecoefs();
        Entry e = Entry::Done;
        for (s.eqcurve = 1; s.eqcurve <= n; ++s.eqcurve) {
            e = onecurve(s.eqcurve, false);
            if (e != Entry::Done) break;
        }
        if (e == Entry::Abort) return abandonrun();
        if (e == Entry::Done) return;
    }
}

float ratfunceval(int16_t curve, float x) {
    auto& s = state();
    // Cleared on each call, so an empty flag afterwards tells a computed 0 from the 0 returned for
    // a zero denominator.
    s.divzflag.clear();
    // With xcentre 16383, x = -2 uses row 16381. Values of x that round alike share a cell, and a
    // second evaluation adds to the first unless the cell is zeroed in between.
    const int32_t r = s.xcentre + int32_t(rt::roundEven(x));
    bool ok = accumulate(sumnum(r, curve), s.degnum[curve], true, curve, x);
    // ok stands after the call so that the denominator is summed even when the numerator has
    // failed.
    ok = accumulate(sumden(r, curve), s.degden[curve], false, curve, x) && ok;
    if (!ok || sumden(r, curve) == 0) {
        const QString text = QStringLiteral("courbe/curve : ") + QString::number(curve) +
                             QStringLiteral("; point : ") + rt::CStrSingle(x) + QStringLiteral(". ") +
                             core::msg(294);
        const int16_t b = core::showmsg(1, text, 52, core::msg(295));
        s.divzflag = b == rt::btnYes ? QStringLiteral("x") : QStringLiteral("w");
        return 0;
    }
    return tosingle(sumnum(r, curve) / sumden(r, curve));
}

float polyeval(int16_t curve, int32_t row, double v) {
    auto& s = state();
    s.divzflag.clear();
    if (!accumulate(sumnum(row, curve), s.degnum[curve], true, curve, v) ||
        !accumulate(sumden(row, curve), s.degden[curve], false, curve, v))
        rt::raise(rt::errDivByZero);
    // The second sum is a factor here, although its cell is named for a denominator, so a 0 in it
    // gives 0 and no error.
    return tosingle(sumnum(row, curve) * sumden(row, curve));
}

} // namespace series

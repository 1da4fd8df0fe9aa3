/*
 * Generates number series and stores each as a curve of a new data set: logistic series by ratio
 * or by first term, a logistic map over the ratio, a path of rotated and stretched vectors, and a
 * Bernoulli series. The generators share one course: set modid, run suitecom and stop if switch 1
 * is on, explain, ask the values, write the points through a PointWriter, register each curve,
 * then close the set. The term table and the current curve number live in the shared series state,
 * and the logistic recurrences read both. An aborted question drops the new set, and a runtime
 * error goes to generatorerror.
 */
#include "zelmcurvano/series/SUITSZ.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/series/suitecom.h"

#include <cfloat>
#include <cmath>
#include <new>

namespace series {

namespace {

using rt::is;

// Annul sends the caller back to an earlier point of its dialogue or makes it write the curves
// again; Abort makes it drop the new set.
enum class Ask { Ok, Annul, Abort };

// The typed number as a double, or false (not a number, or beyond single
// precision when single).
bool numberanswer(double& v, bool single) {
    QString t = lastanswer();
    if (!core::isnumber(t)) return false;
    v = rt::CDbl(t);
    // Without `single` a value beyond single precision still passes, so callers that ask for
    // counts must check the range themselves. v may already have been overwritten when the result
    // is false.
    if (!std::isfinite(v) || (single && std::fabs(v) > FLT_MAX)) return false;
    return true;
}

// A single-precision value asked until it is a number. False on abort.
bool asksingle(const QString& text, float& out) {
    for (;;) {
        if (!askconsole(text, "o")) return false;
        double v = 0;
        if (!numberanswer(v, true)) continue;
        out = float(v);
        return true;
    }
}

// The number of points per curve: 2..20000 (275 below, 236 above). False on abort.
bool askpoints(const QString& text, int32_t& n, int16_t abovestyle = 32) {
    for (;;) {
        if (!askconsole(text, "o")) return false;
        double v = 0;
        if (!numberanswer(v, false)) continue;
        // Rounded before the limits are tested, so 1.5 becomes 2 and is accepted, while 1.4
        // becomes 1 and gets message 275.
        v = rt::roundEven(v);
        if (v < 2)
            core::showmsg(0, msg(275) + QStringLiteral(" 2"), 16, msg(118));
        else if (v > 20000)
            core::showmsg(0, msg(236), abovestyle, msg(118));
        else {
            n = int32_t(v);
            return true;
        }
    }
}

// The name question of curve c: an empty answer takes dflt; "annul" shows
// message 29.
Ask askname(int16_t c, const QString& dflt, QString& name, const QString& extra = QString()) {
    // The default is shown inside the question as well as passed on as default answer, so the user
    // sees what an empty reply will give.
    const QString q =
        cmsg(288) + QLatin1Char(' ') + QString::number(c) + QLatin1Char(' ') + cmsg(728) + dflt + extra;
    if (!askconsole(q, "n", true, dflt)) return Ask::Abort;
    if (is(lastanswer(), "annul")) {
        core::showmsg(0, msg(29), 64, msg(99));
        return Ask::Annul;
    }
    name = lastanswer().isEmpty() ? dflt : lastanswer();
    return Ask::Ok;
}

// The table is one flat vector, row by row. Both indexes start at 1 in use, with row 0 and column
// 0 as spares: for 3 points and 2 curves a row has 3 columns and term(2, 1) is element 2 * 3 + 1 =
// 7. The reference holds only until dimterms sizes the table again.
double& term(int32_t p, int32_t c) {
    auto& s = state();
    if (p < 0 || p >= s.termrows || c < 0 || c >= s.termcurves) rt::raise(rt::errSubscript);
    return s.terms[size_t(p) * s.termcurves + c];
}

// Discards all earlier terms and curve names. One extra row and column let points and curves be
// numbered from 1.
void dimterms(int32_t n, int16_t curves) {
    auto& s = state();
    s.termrows = n + 1;
    s.termcurves = curves + 1;
    s.terms.assign(size_t(s.termrows) * s.termcurves, 0.0);
    s.curvenames.assign(curves + 1, QString());
}

// Turns infinities, NaN and values beyond single precision into an overflow error. The generation
// loops catch that number and end the curve there instead of giving up the whole set at once.
float tosingle(double v) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) rt::raise(rt::errOverflow);
    return float(v);
}

// --- logistic series ---------------------------------------------------------

void explainlogistic(bool byratio) {
    const bool fr = french();
    QStringList l;
    if (byratio) {
        l = fr ? QStringList{"Le nombre de courbes dépend de l'intervalle des valeurs de 'r'",
                             "Cet interval vous sera demandé ; à l'intérieur 'r' varie par incrément de 1/10",
                             "Ex. : dans l'interval 2,5-3 : il y aura donc : 5 courbes,",
                             "avec 'r' ayant les valeurs suivantes : 2.5, 2.6, 2.7, 2.8, 2.9",
                             "Si vous voulez que la courbe avec le ratio 'r=3' soit incluse entrez "
                             "l'intervalle "
                             "2,5-3,1.",
                             "Chaque courbe a le même nombre de points et le même terme initial.",
                             "Le nombre de point représente le nombre de cycles de la suite.",
                             "Ex. : nombre de points=2000, interval = 3,5-4, 1° terme=0,001.",
                             "utilisez le type de courbe 'nuage de points' pour tracer les données"}
               : QStringList{
                     "The number of curves depends on the interval of 'r' values",
                     "This interval will be asked to you ; inside it 'r' varies by increments of 1/10",
                     "Ex. : in the interval 2,5-3 : there will be : 5 curves,",
                     "with 'r' going having the following values : 2.5, 2.6, 2.7, 2.8, 2.9",
                     "If you want that the curve with the ratio 'r=3' be included enter the interval "
                     "2.5-3.1.",
                     "each curve has the same number of points and the same initial point.",
                     "The number of points stands for the number of cycles of the series.",
                     "Ex. : number of points=2000, interval = 3.5-4, 1° term=0.001.",
                     "use the type 'scatter of points' to plot the data"};
        // The same index list serves both languages, so the two texts must keep the same number
        // and order of entries. Adjacent literals without a comma between them form one entry.
        explain(l, {0, 4, 7, 8}, false);
    } else {
        l = fr ? QStringList{"Le nombre de courbes est fonction de l'intervalle des 1° termes de la suite",
                             "Cet intervalle dépend d'un paramêtre de variation qui va de 0.1 à 0.000001 : 1 "
                             "à 7",
                             "Vous devez fournir la valeur de ce paramêtre ainsi que le nombre de courbes.",
                             "Vous devez également fournir le point de départ de l'intervalle des 1° termes",
                             "Chaque courbe a le même nombre de points.",
                             "Le nombre de point représente le nombre de cycles de la suite.",
                             "Ex. : nombre de points=2000, point de départ intervalle 1° terme=0.001,",
                             "Nombre de courbes =10, paramêtre de variation= 3 (0.001), intervalle des 1° "
                             "termes "
                             "= 0.001, 0.01"}
               : QStringList{
                     "The number of curves depends on the interval of the first terms of the series",
                     "This interval depends on a variation parameter going from 0.1 to 0.000001 : 1 to 7",
                     "You will be asked for this parameter so as the number of curves.",
                     "You will also have to enter the starting point of the first terms interval",
                     "Each curve has the same number of points.",
                     "The number of points is the number of terms of the series.",
                     "Ex. : number of points=2000, starting point of the 1° term interval=0.001,",
                     "Number of curves =10, variation parameter= 3 (0.001), 1° terms interval = 0.001, "
                     "0.01"};
        explain(l, {0, 6, 7}, false);
    }
}

QString sci(double v) {
    return rt::Format(v, QStringLiteral("0.00E+00"));
}

// The interval a-b of progsuitb2: false on abort.
bool askinterval(float& a, int16_t& n) {
    for (;;) {
        if (!askconsole(cmsg(1019), "o")) return false;
        const QString t = lastanswer();
        const int dash = t.indexOf(QLatin1Char('-'));
        if (dash < 0) continue;
        // The split is at the first dash, so a minus sign in front of the lower bound would be
        // taken for the separator.
        QString l = t.left(dash), r = t.mid(dash + 1);
        if (!core::isnumber(l) || !core::isnumber(r)) continue;
        const double dl = rt::CDbl(l), dr = rt::CDbl(r);
        if (!std::isfinite(dl) || !std::isfinite(dr) || std::fabs(dl) > FLT_MAX || std::fabs(dr) > FLT_MAX)
            continue;
        const float fa = float(dl), fb = float(dr);
        // The upper bound is left out: 2.5-3 gives 5 curves, with ratios 2.5 to 2.9. Rounding is
        // needed because 3.1 in single precision lies slightly below 3.1, so 2.5-3.1 gives about
        // 5.999999, which must count as 6.
        const double count = rt::roundEven((double(fb) - double(fa)) * 10);
        if (count > 25) {
            // The reply to this text is not looked at; only an abort matters, and the interval is
            // then asked again.
            if (!askconsole(cmsg(1023), "n")) return false;
            continue;
        }
        if (count < 1) {
            // No curve would come out of it.
            core::showmsg(0, msg(236), 32, msg(118));
            continue;
        }
        // Both results are set only once the interval is accepted, so the caller's values stay as
        // they were on an abort.
        a = fa;
        n = int16_t(count);
        return true;
    }
}

// Runs either logistic series. By ratio, all curves share the first term t1 and the ratio grows by
// 0.1 from curve to curve. By first term, all share the ratio r and the starting value grows by
// step. In both cases n is the number of points per curve and N the number of curves.
void logistic(bool byratio) {
    auto& c = core::state();
    auto& s = state();
    c.modid = byratio ? QStringLiteral("progsuitb2") : QStringLiteral("progsuitc2");
    suitecom();
    if (core::isswitch(1)) return;
    explainlogistic(byratio);
    int32_t n = 0;
    int16_t N = 0;
    float a = 0, t1 = 0, r = 0, t0 = 0, step = 0;
    if (!askpoints(cmsg(276), n)) return dropnewset();
    if (byratio) {
        if (!askinterval(a, N)) return dropnewset();
        // Stored in the core state as soon as it is known, ahead of the remaining questions.
        c.nbcourbes = N;
        if (!asksingle(cmsg(1020), t1)) return dropnewset();
    } else {
        for (;;) {
            if (!askconsole(cmsg(124), "o")) return dropnewset();
            double v = 0;
            if (!numberanswer(v, false)) continue;
            v = rt::roundEven(v);
            if (v > 100 || v < 1) {
                core::showmsg(0, msg(236), 32, msg(118));
                continue;
            }
            N = int16_t(v);
            break;
        }
        c.nbcourbes = N;
        if (!asksingle(cmsg(1156), r) || !asksingle(cmsg(1152), t0)) return dropnewset();
        for (;;) {
            if (!askconsole(cmsg(1153), "o")) return dropnewset();
            double v = 0;
            if (!numberanswer(v, false)) continue;
            v = rt::roundEven(v);
            // An exponent outside 1..7 is asked again without a message box.
            if (v < 1 || v > 7) continue;
            // An answer of 3 gives a step of 0.001.
            step = float(std::pow(10.0, -v));
            break;
        }
    }
    // Computed from the curve number rather than by repeated addition, so rounding does not build
    // up. With t0 = 0.001 and step = 0.001, curve 10 starts at 0.01.
    auto firstterm = [&](int16_t curve) { return double(t0) + (curve - 1) * double(step); };
    if (!byratio) {
        const bool fr = french();
        const QString f1 = rt::CStrSingle(float(firstterm(1))), fN = rt::CStrSingle(float(firstterm(N)));
        explain({(fr ? QStringLiteral("Interval des 1° termes : ") : QStringLiteral("1° terms interval : ")) +
                 f1 + QStringLiteral(" - ") + fN +
                 (fr ? QStringLiteral(" par pas de : ") : QStringLiteral(" by steps of : ")) +
                 rt::CStrSingle(step)},
                {}, false);
    }
    // The first curve's name has no colon, as in "r= 2.5", while the others have one, as in "r= :
    // 2.6".
    auto curvename = [&](int16_t curve, bool first) {
        if (byratio)
            return (first ? QStringLiteral("r= ") : QStringLiteral("r= : ")) +
                   rt::Format(double(a) + (curve - 1) / 10.0, QStringLiteral("0.0"));
        return (first ? QStringLiteral("t1= ") : QStringLiteral("t1= : ")) + sci(float(firstterm(curve)));
    };
    try {
        dimterms(n, N);
        // At most 20000 points times 100 curves, so the product fits 32 bits.
        const int32_t total = n * N;
        curves::waitopen(total, 0);
        PointWriter pw(N);
        for (;;) { // restart point R
            // k numbers the points over all curves. It goes back to 1 on a restart, so the second
            // pass writes to the same positions as the first.
            int32_t k = 1;
            bool annul = false;
            // The loop counts in the shared state itself because suitelogr and suitelog take the
            // current curve from there.
            for (s.suitecurve = 1; s.suitecurve <= N; ++s.suitecurve) {
                const int16_t cv = s.suitecurve;
                // The first term must be in the table before the loop starts, since each further
                // term is computed from the one stored before it.
                term(1, cv) = byratio ? double(t1) : firstterm(cv);
                pw.put(k++, 1, term(1, cv), cv, 1);
                int32_t written = 1;
                for (int32_t p = 2; p <= n; ++p) {
                    try {
                        term(p, cv) = byratio ? suitelogr(a, p) : suitelog(r, p);
                    } catch (const rt::Error& e) {
                        // Only an overflow is handled per curve; any other error passes on to
                        // generatorerror.
                        if (e.number() != rt::errOverflow) throw;
                        // The points already put are flushed before the user is asked how to go
                        // on. The failed term has not advanced k or written, so if the run goes on
                        // the next curve follows without a gap.
                        pw.flush();
                        if (!overflowquestion(e, cv, QString::number(p))) return;
                        break;
                    }
                    pw.put(k++, p, term(p, cv), cv, p);
                    ++written;
                }
                pw.flush();
                QString name = curvename(cv, cv == 1);
                // Only curve 1 is asked for its name, after its points are written. "annul" there
                // leaves the curve loop and starts the whole writing again; the other curves take
                // their computed names.
                if (cv == 1) {
                    s.curvenames[1] = name;
                    const Ask ans = askname(1, name, name);
                    if (ans == Ask::Abort) return dropnewset();
                    if (ans == Ask::Annul) {
                        annul = true;
                        break;
                    }
                }
                s.curvenames[cv] = name;
                // Passes the number of points really written, which is below n when the curve
                // ended on an overflow.
                putcurve(cv, written, name);
            }
            if (!annul) break;
        }
        curves::waitclose(total);
        newsetrecord(N);
        if (byratio)
            finishset(n, t1, a, 0.1f);
        else
            finishset(n, t0, r, step);
    } catch (const rt::Error& e) { generatorerror(e); }
}

// --- logistic map ------------------------------------------------------------

void explainmap() {
    explain(
        french()
            ? QStringList{"La suite de points est de la forme Z(n+1) = r * Z(n) * (1- Z(n))",
                          "Dans ce module le graphique a pour abscisses le rapport 'r' qui varie jusqu'à 5.",
                          "Les données à introduire sont les suivantes : ",
                          "- le nombre de valeurs de 'r' dans l'interval 1-5",
                          "- le nombre maximum de cycles de la suite", "- le terme initial de la suite. ",
                          "Des erreurs de mémoire insuffisante peuvent survenir en associant des valeurs",
                          "élevées pour le nombre de valeurs 'r' et le nombre de cycles.",
                          "En cas de telles erreurs le programme peut trouver une des limites, ",
                          "l'autre étant laissée à la valeur initialement choisie."}
            : QStringList{"The points series has the form Z(n+1) = r * Z(n) * (1- Z(n))",
                          "In this module the graph has in abscissae the ratio 'r' that grows until 5.",
                          "The data to enter are as follow :",
                          "- the number of values of 'r' in the inteval 1-5",
                          "- the maximum number of cycles of the series",
                          "- the initial point of the series. ",
                          "Errors 'lack of memory' can occur by combining big figures",
                          "for the number of values of 'r' and the number of cycles.",
                          "In case of such errors, the program can find one of the limits, ",
                          "the other being let at the value initially choosen."},
        {}, false);
}

// Estimates the table size in double, where the product cannot overflow. 999 points and 99 cycles
// give 3 * 1000 * 2 * 100 * 4 = 2,400,000 bytes to compare with memlimit.
bool tablefits(int16_t cycles, int32_t points) {
    const double bytes = 3.0 * (points + 1.0) * 2.0 * (cycles + 1.0) * 4.0;
    return bytes <= state().memlimit;
}

// --- Bernoulli -----------------------------------------------------------------

// Decimals of a first term: its text with up to 18 decimals, less 2 (never
// below 0, so that a first term of 1 or more keeps whole numbers).
int16_t decimalsof(double v) {
    // The 2 stands for the leading "0.": 0.123 is five characters long and gives 3 decimals.
    return int16_t(std::max<qsizetype>(rt::Format(v, QStringLiteral("0.##################")).size() - 2, 0));
}

// d is held within 0..18, the most decimals that decimalsof can read from a value below 1.
double rounddecimals(double v, int16_t d) {
    if (d < 0) d = 0;
    if (d > 18) d = 18;
    const double scale = std::pow(10.0, d);
    return rt::roundEven(v * scale) / scale;
}

} // namespace

// The ratio depends on the current curve: with a = 2.5, curve 3 uses 2.7, and a previous term of
// 0.5 gives 2.7 * 0.5 * 0.5 = 0.675. The result is cut to single precision, so the series goes on
// from the rounded value. suitecurve must be set and term p - 1 stored beforehand.
float suitelogr(float a, int32_t p) {
    const int16_t c = state().suitecurve;
    const double prev = term(p - 1, c);
    return tosingle((double(a) + (c - 1) / 10.0) * prev * (1 - prev));
}

// Here the ratio is the same for every curve, and curves differ only through their stored first
// term. A ratio of 3.5 and a previous term of 0.5 give 0.875.
float suitelog(float r, int32_t p) {
    const double prev = term(p - 1, state().suitecurve);
    return tosingle(double(r) * prev * (1 - prev));
}

void logisticchoice() {
    for (;;) {
        if (!askconsole(cmsg(1154), "n", false, QStringLiteral("1"))) return abandonrun();
        double v = 0;
        // A number beyond 32767 in magnitude is asked again. Any other number chooses: one that
        // rounds to 2 starts the series by first term, all the rest start the series by ratio.
        if (!numberanswer(v, false) || std::fabs(v) > 32767) continue;
        if (rt::roundEven(v) == 2)
            progsuitc2();
        else
            progsuitb2();
        return;
    }
}

void progsuitb2() {
    logistic(true);
}
void progsuitc2() {
    logistic(false);
}

// Reduces either the cycles or the points until tablefits accepts the pair, then grows the reduced
// one back by tenths to get near the limit. If the first pair fits, it returns at once without a
// question and without touching nbcourbes. 0 means that no pair was found or that the user
// aborted, and the caller tells these apart by switch 1.
int32_t memfit(int16_t& cycles, int32_t& points) {
    const int16_t c0 = cycles;
    const int32_t p0 = points;
    QString dir;
    int32_t lastgood = 0;
    for (;;) {
        if (tablefits(cycles, points)) {
            // Growing back by a tenth, and by at least one.
            if (dir == QLatin1String("C") && cycles < c0) {
                lastgood = cycles;
                // The minimum step of one is what keeps the loop moving: 5 * 1.1 is cut to 5 and
                // would be tried for ever. Say 100 cycles are wanted and 60 fit: 50 fits, then 55
                // and 60, then 66 fails and 60 is returned.
                cycles = int16_t(std::min<int32_t>(c0, std::max<int32_t>(cycles + 1, int32_t(cycles * 1.1))));
                continue;
            }
            if (dir == QLatin1String("P") && points < p0) {
                lastgood = points;
                points = std::min(p0, std::max(points + 1, int32_t(points * 1.1)));
                continue;
            }
            if (dir == QLatin1String("P")) points = p0;
            return points;
        }
        // Asked once only, at the first pair that does not fit; the choice then holds for the rest
        // of the search.
        if (dir.isEmpty()) {
            for (;;) {
                if (!askconsole(cmsg(1031), "o")) {
                    abandonrun();
                    return 0;
                }
                dir = lastanswer().toUpper();
                if (dir == QLatin1String("P") || dir == QLatin1String("C")) break;
            }
        } else if (dir == QLatin1String("C") && lastgood > 0) {
            // Growing has just gone one step too far, so the last size that fitted is restored.
            // The count also goes into nbcourbes because the map draws one curve per cycle, and
            // progsuit4 reads it back from there.
            core::state().nbcourbes = int16_t(lastgood);
            cycles = int16_t(lastgood);
            core::showmsg(
                0, msg(1030) + QString::number(lastgood) + QStringLiteral(" ; ") + QString::number(points),
                64, QStringLiteral("information"));
            return points;
        } else if (dir == QLatin1String("P") && lastgood > 0) {
            core::state().nbcourbes = cycles;
            points = lastgood;
            core::showmsg(
                0, msg(1030) + QString::number(cycles) + QStringLiteral(" ; ") + QString::number(points), 64,
                QStringLiteral("information"));
            return points;
        }
        if (dir == QLatin1String("P")) {
            // A single point cannot be halved any further, so the search gives up.
            if (points <= 1) return 0;
            points /= 2;
        } else {
            if (cycles <= 1) return 0;
            cycles = int16_t(cycles / 2);
        }
    }
}

// Plots the logistic map with the ratio as abscissa: curve cv holds the cv-th term of the series
// for n ratios up to 4.99. All questions are settled before anything is generated, and "annul" at
// the name goes back to the number of points.
void progsuit4() {
    auto& c = core::state();
    auto& s = state();
    c.modid = QStringLiteral("progsuit4");
    suitecom();
    if (core::isswitch(1)) return;
    // This module's sets keep 82-byte comments, as its parameter 21 says.
    if (c.commentlen != core::commentRecLen) {
        // The comment file is closed under its old record length before the new one is set, then
        // opened again with it.
        core::closefile(core::setfile_comments);
        c.commentlen = core::commentRecLen;
        core::opendataset(1, QStringLiteral("000100"), c.commentlen);
    }
    explainmap();
    int32_t n = 0;
    int16_t N = 0;
    float t1 = 0;
    QString base;
    for (;;) { // point A
        if (!askpoints(cmsg(276) + core::crlf + cmsg(1026), n)) return dropnewset();
        for (;;) {
            if (!askconsole(cmsg(1025) + core::crlf + cmsg(1027), "o")) return dropnewset();
            double v = 0;
            if (!numberanswer(v, false)) continue;
            v = rt::roundEven(v);
            // At least 3 and at most 100 cycles; each cycle becomes one curve.
            if (v < 3 || v > 100) {
                core::showmsg(0, msg(236), 16, msg(118));
                continue;
            }
            N = int16_t(v);
            break;
        }
        c.nbcourbes = N;
        // memfit may lower either count. The points come back through n, and the cycles are read
        // from nbcourbes after the call.
        if (memfit(N, n) == 0) {
            if (core::isswitch(1)) return dropnewset();
            continue;
        }
        N = c.nbcourbes;
        if (!asksingle(cmsg(1020), t1)) return dropnewset();
        s.curvenames.assign(N + 1, QString());
        s.curvenames[1] = QStringLiteral("cycle");
        s.suitecurve = 1;
        const Ask a = askname(1, QStringLiteral("cycle"), base, core::crlf + cmsg(1028));
        if (a == Ask::Abort) return dropnewset();
        if (a == Ask::Annul) continue;
        break;
    }
    try {
        dimterms(n, N);
        // dimterms has just emptied the names, so the first one has to be set again.
        s.curvenames[1] = QStringLiteral("cycle");
        const float top = 4.99f;
        const int32_t total = n * N;
        curves::waitopen(total, 0);
        PointWriter pw(N);
        int32_t k = 1;
        for (s.suitecurve = 1; s.suitecurve <= N; ++s.suitecurve) {
            const int16_t cv = s.suitecurve;
            // Ratio 1 gets a point of its own that carries the first term. It is not kept in the
            // table, and it makes each curve n + 1 points long.
            pw.put(k++, 1.0, t1, cv, 1);
            for (int32_t i = 1; i <= n; ++i) {
                // i = n gives exactly 1 + 3.99 = 4.99, and the ratios between are evenly spaced.
                const double ri = 1 + (double(top) - 1) * i / n;
                double S = t1;
                // Starts again from t1 for each ratio and runs cv - 1 times, so curve 1 is
                // constant at t1. With ratio 2 and t1 = 0.25, curve 2 gets 0.375 and curve 3 gets
                // 0.46875.
                for (int cyc = 1; cyc < cv; ++cyc) {
                    S = ri * S * (1 - S);
                    // Must come before the test for finite values: a term that ran off to minus
                    // infinity is negative and becomes 0, and only plus infinity or NaN is left to
                    // become 1. After a 0 all further terms stay 0.
                    if (S < 0) S = 0;
                    // A value beyond doubles settles as the markers say: 0 when it
                    // fell towards 0, 1 when it grew.
                    if (!std::isfinite(S)) S = 1;
                }
                term(i, cv) = S;
                pw.put(k++, double(float(ri)), S, cv, i + 1);
            }
            pw.flush();
            s.curvenames[cv] = base + QLatin1Char(' ') + QString::number(cv);
            putcurve(cv, n + 1, s.curvenames[cv]);
        }
        curves::waitclose(total);
        newsetrecord(N, 2);
        finishset(n, t1, 0, 0);
    } catch (const rt::Error& e) { generatorerror(e); }
}

// --- complex vectors -------------------------------------------------------------

float polarx(double base, double r, double theta) {
    // theta is in degrees and is converted here. The base is added before the result is narrowed,
    // so it is the new position, not only the step, that must fit single precision. Base 0, length
    // 2 and angle 0 give 2.
    return tosingle(base + r * std::cos(theta * 3.1415927410125732 / 180));
}

// The same for the ordinate: base 1, length 2 and angle 90 give 3.
float polary(double base, double r, double theta) {
    return tosingle(base + r * std::sin(theta * 3.1415927410125732 / 180));
}

// Estimates whether the vector length stays within single precision by testing k^n * m. When it
// does not, factor tells by how much: a v of 6.805646E+38 gives 2. 0 means that v is not finite or
// that the check itself raised an error. -1 means that no usable ratio exists, as for a v of
// 1E+100, whose ratio is itself beyond single precision.
bool ovfcheck(float k, int16_t n, float m, float& factor) {
    factor = 1;
    const double v = std::pow(double(k), n) * m;
    if (!std::isfinite(v)) {
        factor = 0;
        return false;
    }
    QString r;
    try {
        r = core::checkrange(rt::CStr(v), -3.402823E+38f, 3.402823E+38f);
    } catch (const rt::Error&) {
        factor = 0;
        return false;
    }
    if (r == QLatin1String("ok")) return true;
    double f = -1;
    if (r == QLatin1String("tobig"))
        f = v / 3.402823E+38;
    else if (r == QLatin1String("toneg"))
        f = v / -3.402823E+38;
    else if (r == QLatin1String("tosmal") && v > 0)
        f = 1.401298E-45 / v;
    factor = std::isfinite(f) && std::fabs(f) <= FLT_MAX ? float(f) : -1.0f;
    return false;
}

void progsuit1() {
    auto& c = core::state();
    auto& s = state();
    c.modid = QStringLiteral("progsuit1");
    suitecom();
    if (core::isswitch(1)) return;
    const bool fr = french();
    explain(
        fr ? QStringList{"La suite de vecteurs est de la forme Z(n+1)=k*Z(n)",
                         "Les vecteurs sont l'objet d'une rotation d'angle 'a' suivie d'un agrandissement de "
                         "rapport 'k'.",
                         "exemple : l'agrandissement est de rapport 1, si la longueur des vecteurs de la "
                         "suite "
                         "est constante.",
                         "exemple : la constante d'angle est 90, si l'angle de rotation des vecteurs de la "
                         "suite "
                         "est 90 degrés.",
                         "Le programme va vous demander :", "1) le nombre de termes de la suite",
                         "2) le premier terme de la suite (module et argument) (le 1° terme est identique "
                         "pour "
                         "toutes les courbes)",
                         "3) les valeurs du rapport 'k' (module) et de l'angle de rotation 'a' (argument) de "
                         "la "
                         "suite",
                         "4) Pour éviter les problèmes de dépassement de capacité, choisissez autant que "
                         "possible un module de constante proche de l'unité"}
           : QStringList{"The vectors series has the form Z(n+1)=k*Z(n)",
                         "The vectors are transformed by a rotation of angle 'a' followed by an extension of "
                         "ratio 'k'",
                         "example : the extension is of ratio 1 if the series of vectors has a constant "
                         "length. ",
                         "example :  the angular constant is 90 if the rotation angle is 90 degrees.",
                         "The program will ask you for :", "1) the number of terms of the series",
                         "2) the first term of the series (module and argument) (the first term is identical "
                         "for "
                         "all curves)",
                         "3) the values of the ratio 'k' (module) and the rotation angle 'a' (argument) of "
                         "the "
                         "series.",
                         "4) To avoid as much as possible overflow errors choose a module of constant "
                         "surrounding "
                         "the value 1."},
        {}, false);
    // Here the number of curves is taken from the core state after suitecom, not asked in this
    // function.
    const int16_t N = c.nbcourbes;
    int32_t n = 0;
    float m1 = 0, t1 = 0;
    std::vector<float> kk(N + 1), aa(N + 1);
    // The flag carries an "annul" out of two nested loops, after which the points, the first term
    // and every ratio are asked again.
    for (bool again = true; again;) { // Q1
        again = false;
        if (!askpoints(cmsg(276), n, 32)) return dropnewset();
        if (!asksingle(msg(1000), m1) || !asksingle(msg(1001), t1)) return dropnewset();
        // Called before the curve loops because it sizes curvenames; the points of this series go
        // straight to the writer and not into the table.
        dimterms(n, N);
        for (int16_t cv = 1; cv <= N && !again; ++cv) {
            for (;;) {
                if (!asksingle(cmsg(1002) + QLatin1Char(' ') + cmsg(679) + QString::number(cv), kk[cv]))
                    return dropnewset();
                float factor = 1;
                // Tests one multiplication more than is used, as the last vector has length
                // k^(n-1) * m1. It does not look at the summed positions, so an overflow can still
                // turn up while the points are computed.
                if (ovfcheck(kk[cv], int16_t(std::min<int32_t>(n, 32767)), m1, factor)) break;
                // 0 and -1 carry no ratio, so the question shows "undef" in their place.
                const QString ftext = factor == 0 || factor == -1
                                          ? QStringLiteral("undef")
                                          : rt::Format(factor, QStringLiteral("Scientific"));
                if (!askconsole(msg(1346) + ftext + QStringLiteral("). ") + core::crlf + cmsg(1347), "o")) {
                    return dropnewset();
                }
                if (is(lastanswer(), "annul")) {
                    again = true;
                    break;
                }
                // A yes keeps the ratio in spite of the warning. Any other answer except "annul"
                // asks for the ratio of the same curve again.
                if (messages::yesno(lastanswer(), QString()) == QLatin1String("O")) break;
            }
            if (again) break;
            if (!asksingle(cmsg(1003) + QLatin1Char(' ') + cmsg(679) + QString::number(cv), aa[cv]))
                return dropnewset();
        }
    }
    try {
        const int32_t total = n * N;
        curves::waitopen(total, 0);
        PointWriter pw(N);
        // "annul" at any curve's name rewrites all curves from the first, with the ratios and
        // angles already given.
        for (bool restart = true; restart;) {
            restart = false;
            int32_t P = 1;
            for (s.suitecurve = 1; s.suitecurve <= N; ++s.suitecurve) {
                const int16_t cv = s.suitecurve;
                double M = m1, T = t1;
                // X and Y are the end of the path so far, and each vector is added to it. With
                // length 1, angle 0, ratio 1 and rotation 90 the points are, up to rounding, (1,
                // 0), (1, 1), (0, 1) and (0, 0).
                double X = polarx(0, m1, t1), Y = polary(0, m1, t1);
                pw.put(P++, X, Y, cv, 1);
                int32_t written = 1;
                for (int32_t i = 2; i <= n; ++i) {
                    try {
                        M = double(kk[cv]) * M;
                        T = double(aa[cv]) + T;
                        // Both coordinates are computed before either is replaced, so an overflow
                        // in one leaves the last point whole.
                        const double nx = polarx(X, M, T), ny = polary(Y, M, T);
                        X = nx;
                        Y = ny;
                    } catch (const rt::Error& e) {
                        if (e.number() != rt::errOverflow) throw;
                        pw.flush();
                        if (!overflowquestion(e, cv, QString::number(i))) return;
                        break;
                    }
                    pw.put(P++, X, Y, cv, i);
                    ++written;
                }
                pw.flush();
                const QString dflt = QStringLiteral("K;mod,arg:") + rt::CStrSingle(kk[cv]) +
                                     QLatin1Char(';') + rt::CStrSingle(aa[cv]);
                QString name;
                const Ask a = askname(cv, dflt, name);
                if (a == Ask::Abort) return dropnewset();
                if (a == Ask::Annul) {
                    restart = true;
                    break;
                }
                s.curvenames[cv] = name;
                putcurve(cv, written, name);
            }
        }
        curves::waitclose(total);
        newsetrecord(N);
        finishset(n, m1, t1, 0);
    } catch (const rt::Error& e) { generatorerror(e); }
}

// --- Bernoulli -------------------------------------------------------------------

void progsuitberno() {
    auto& c = core::state();
    auto& s = state();
    c.modid = QStringLiteral("progsuitberno");
    suitecom();
    if (core::isswitch(1)) return;
    explain(
        french()
            ? QStringList{"Vous devez fournir un premier terme entre 0 et 1, bornes exclues",
                          "Si une valeur nulle est rencontrée toutes les suivantes sont nulles également",
                          "C'est ce qui arrive dès le 2° terme de la suite si vous entrez comme 1° terme 0.5",
                          "Vous pouvez éviter ce comportement si vous le souhaitez en introduisant des "
                          "ajustements",
                          "Dans ce cas les calculs sont faussés et deviennent purement aléatoires."}
            : QStringList{"You have to supply the first term between  0 and 1, limits excluded",
                          "If a zero value is found, all the following equal also zero ",
                          "That is what would happen if you enter 0.5 as first term",
                          "You can avoid this behavior in adjusting the results",
                          "In that case the calulation is falsed and becomes random."},
        {}, false);
    const int16_t N = c.nbcourbes;
    int32_t n = 0;
    if (!askpoints(cmsg(276), n)) return dropnewset();
    dimterms(n, N);
    const int32_t total = n * N;
    curves::waitopen(total, 0);
    // The first terms are collected for all curves before any point is written, and a restart
    // reuses them without asking again.
    std::vector<double> y1(N + 1);
    for (int16_t cv = 1; cv <= N; ++cv) {
        for (;;) {
            if (!askconsole(msg(1020) + QStringLiteral(" curve/courbe : ") + QString::number(cv), "o"))
                return dropnewset();
            QString t = lastanswer();
            if (!core::isnumber(t)) continue;
            const double v = rt::CDbl(t);
            // A value too large for single precision becomes 0 and is then refused by the lower
            // limit in the next line.
            const float f = std::fabs(v) > FLT_MAX ? 0.0f : float(v);
            // Refuses zero, negative and tiny values as well as 0.5, 0.25 and 0.125. The
            // comparison is made in single precision, so a value that merely rounds to one of the
            // three is refused too.
            if (f >= float(1e-18) && f != 0.5f && f != 0.25f && f != 0.125f) {
                y1[cv] = v;
                break;
            }
            core::showmsg(0, msg(1175), 48, QStringLiteral("information"));
        }
    }
    try {
        PointWriter pw(N);
        for (bool restart = true; restart;) {
            restart = false;
            int32_t P = 1;
            for (s.suitecurve = 1; s.suitecurve <= N; ++s.suitecurve) {
                const int16_t cv = s.suitecurve;
                term(1, cv) = y1[cv];
                pw.put(P++, 1, y1[cv], cv, 1);
                int32_t written = 1;
                // Taken anew from each curve's own first term, because the loop below hands d to
                // yfunc5 by address and may find it changed.
                int16_t d = decimalsof(y1[cv]);
                for (int32_t i = 2; i <= n; ++i) {
                    double next = 0;
                    // The result arrives in next; a return of 0 marks failure and abandons the
                    // run.
                    if (core::dorvik().yfunc5(term(i - 1, cv), i, 0, &next, &d) == 0) {
                        c.abortflag = QStringLiteral("O");
                        return dropnewset();
                    }
                    d = std::max<int16_t>(d, 0);
                    try {
                        // A term past the range of a double (twice a first
                        // term near its largest value) cannot be stored.
                        if (!std::isfinite(next)) rt::raise(rt::errOverflow);
                        double y = rounddecimals(next, d);
                        // The subtraction needs its own rounding: 1.2 - 1 leaves
                        // 0.19999999999999996, which goes back to 0.2 with one decimal. Without it
                        // the error would be carried into the following terms.
                        if (y > 1) y = rounddecimals(y - 1, d);
                        term(i, cv) = y;
                    } catch (const rt::Error& e) {
                        if (e.number() != rt::errOverflow) throw;
                        // A term stored already goes on; otherwise the curve
                        // ends with the points written, or the run is given up.
                        if (term(i, cv) != next) {
                            pw.flush();
                            if (!overflowquestion(e, cv, QString::number(i))) return;
                            break;
                        }
                    }
                    pw.put(P++, i, term(i, cv), cv, i);
                    ++written;
                }
                pw.flush();
                QString name;
                const Ask a = askname(
                    cv, QStringLiteral("1°terme = ") + rt::Format(y1[cv], QStringLiteral("General Number")),
                    name);
                if (a == Ask::Abort) return dropnewset();
                // Unlike the logistic series, every curve is asked for its name here, and "annul"
                // at any of them writes all curves again from position 1.
                if (a == Ask::Annul) {
                    restart = true;
                    break;
                }
                s.curvenames[cv] = name;
                putcurve(cv, written, name);
            }
        }
        curves::waitclose(total);
        newsetrecord(N);
        finishset(n, 0, 0, 0);
    } catch (const rt::Error& e) { generatorerror(e); }
}

void proggame() {}

} // namespace series

/*
 * Turns two fitted lines y=ax+b, one on the class means and one on the raw values, into a
 * bilingual page of bounds, tests and verdicts. regclassreport asks for the error rate, runs page,
 * shows the picture and goes on to the forecasts. page takes the fitted figures from the regclass
 * state and the t, chi-square and Fisher tables from the regression state, and stores the t and
 * chi-square values it looked up back in those states. A figure that cannot be formed travels as
 * NaN and prints as "n/a". Refusing a table question throws Leave, which ends the page from inside
 * the lookup.
 */
#include "zelmcurvano/regclass/report.h"
#include "zelmcurvano/regclass/words.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/state.h"

#include <QPushButton>
#include <cmath>
#include <limits>

namespace regclass {

namespace {

// NaN passes through the arithmetic by itself, so one missing t makes the bounds built on it
// missing too. An ordered comparison with it is false, which is why the verdicts test isfinite as
// well.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Colours as the output layer takes them (blue, green, red bytes).
constexpr int32_t lightgreen = 0x00FF00, lightred = 0x0000FF, green = 0x008000, red = 0x000080;

void print(const QString& t) {
    output::drz_print(11, 0, t, 0, 0);
}
const QString tab = QStringLiteral("\t");

// A value under "0.####", "n/a" when the run did not form it.
QString num(double v, const QString& marker = QString()) {
    // The marker wins over a finite v, so a figure flagged "n/a" in the state is not shown even
    // when its field holds a number.
    if (marker == QLatin1String("n/a") || !std::isfinite(v)) return QStringLiteral("n/a");
    return rt::Format(v, QStringLiteral("0.####"));
}
QString single(double v) {
    if (!std::isfinite(v)) return QStringLiteral("n/a");
    return rt::CStrSingle(static_cast<float>(v));
}

// Thrown when the user leaves the page on the table question.
struct Leave {};

// A table value: NaN when no row belongs to the degrees of freedom (fewer
// than one); beyond the loaded table message 256, Yes going on without it.
// The value an earlier run fetched belongs to other degrees of freedom: the
// lines built on it would be wrong, so they read "n/a".
double tableat(const regression::Grid<float>& g, int32_t r, int32_t col, bool& beyond) {
    // Rows go by degrees of freedom: a fit on 2 points asks for row 0 and gets NaN without a
    // question, and beyond stays unchanged.
    if (r < 1) return nan;
    if (r >= g.rows || col >= g.cols) {
        // Each lookup past the table asks again, as nothing here remembers an earlier Yes.
        if (core::showmsg(1, msg(256), 36, msg(37)) != rt::btnYes) throw Leave{};
        beyond = true;
        return nan;
    }
    return g.at(r, col);
}
// Rows go by the numerator's degrees of freedom, columns by the denominator's. The parameter num
// hides the formatting function in this body. There is no beyond flag: the NaN prints as "n/a" and
// silences the linearity verdict.
double fisher(int32_t num, int32_t den) {
    const auto& f = regression::state().fishtab;
    if (num < 1 || den < 1) return nan;
    if (num >= f.rows || den >= f.cols) {
        if (core::showmsg(1, msg(256), 36, msg(37)) != rt::btnYes) throw Leave{};
        return nan;
    }
    return f.at(num, den);
}

// Limits of the slope a, the intercept b and the residual variance for one line. No central value
// is kept, since mid recovers it from the limits.
struct Bounds {
    double amin, amax, bmin, bmax, vmin, vmax;
};

void twocols(const QString& label, const QString& cls, const QString& raw) {
    print(label + tab + cls + tab + tr2("données brutes", "brutto data") + tab + raw);
}
void classonly(const QString& label, const QString& cls) {
    print(label + tab + cls);
}
void rawonly(const QString& label, const QString& raw) {
    print(label + tab + tr2("données brutes", "brutto data") + tab + raw);
}

// The t and chi-square lookups come before the picture is cleared, so leaving on one of their
// questions draws nothing. The Fisher lookups come later, and leaving there ends with the upper
// part already printed. In between, the two T tests choose one of five layouts; the F section is
// the same for all of them.
void page() {
    State& s = state();
    regression::State& r = regression::state();
    // The class points are the classes that hold values: the line on them,
    // its residual deviation and its t value have p' - 2 degrees of freedom,
    // as a least-squares fit on those means gives; counting the empty
    // classes would take the wrong table rows and widen the 1/p term.
    const int32_t p = s.nbclassne, n = s.nbval;
    bool beyond = false; // a t the table does not hold: no test is decided
    // Stored even when NaN, so an earlier run's t does not stay in the state. It is read back
    // below, which makes the compared t a single.
    s.tclass = static_cast<float>(tableat(r.studtab, p - 2, 2, beyond));
    const double chilo = tableat(r.chi2tab, p - 2, 2, beyond), chihi = tableat(r.chi2tab, p - 2, 3, beyond);
    const double tstud = tableat(r.studtab, n - 2, 2, beyond);
    bool rawbeyond = false; // the raw chi-square values decide nothing
    const double c2lo = tableat(r.chi2tab, n - 2, 2, rawbeyond),
                 c2hi = tableat(r.chi2tab, n - 2, 3, rawbeyond);
    r.chilo = static_cast<float>(chilo), r.chihi = static_cast<float>(chihi); // chi2lo, chi2hi
    r.tstud = static_cast<float>(tstud);                                      // tstudent
    const double tclass = s.tclass;

    // Bounds from values formed this run only: a quotient by 0 is not formed.
    const auto root = [](double v) { return v >= 0 ? std::sqrt(v) : nan; };
    const auto quot = [](double a, double b) { return b != 0 ? a / b : nan; };
    // A residual deviation on p points has p - 2 degrees of freedom: with p = 2 the class bounds
    // all become NaN although the line itself exists.
    const bool meanok = s.meanfitna != QLatin1String("n/a") && p > 2;
    const bool rawok = s.rawfitna != QLatin1String("n/a") && n > 2;
    // Half-width of the bounds on b. With p = 4, sumx = 8 and sumdx2 = 16 the root is sqrt(1/4 +
    // 4/16) = 0.707; taking t as 4 and the deviation as 0.5, the half-width is about 1.41.
    const double hbm =
        meanok ? tclass * s.sdres * root(1.0 / p + quot(std::pow(s.sumx / p, 2), s.sumdx2)) : nan;
    // Half-width of the bounds on a: the same numbers give 4 * 0.5 / sqrt(16) = 0.5. A sumdx2 of 0
    // makes it infinite or NaN, and num prints either as "n/a".
    const double ham = meanok ? tclass * s.sdres / root(s.sumdx2) : nan;
    const double hbr =
        rawok ? tstud * s.rawsdres * root(1.0 / n + quot(std::pow(s.rawsumx / n, 2), s.rawdx2)) : nan;
    const double har = rawok ? tstud * s.rawsdres / root(s.rawdx2) : nan;
    // chihi divides for the lower variance limit and chilo for the upper. A deviation of 2 with p
    // = 12 gives 4 * 10 = 40: over a chihi of 20 that is 2, over a chilo of 4 it is 10.
    const Bounds m{s.classa - ham,
                   s.classa + ham,
                   s.classb - hbm,
                   s.classb + hbm,
                   quot(s.sdres * s.sdres * (p - 2), chihi),
                   quot(s.sdres * s.sdres * (p - 2), chilo)};
    const Bounds w{s.rawa - har,
                   s.rawa + har,
                   s.rawb - hbr,
                   s.rawb + hbr,
                   quot(s.rawsdres * s.rawsdres * (n - 2), c2hi),
                   quot(s.rawsdres * s.rawsdres * (n - 2), c2lo)};
    // The limits lie symmetrically about the coefficient, so mid gives it back, but a NaN
    // half-width turns the central value into "n/a" as well.
    const auto mid = [](double lo, double hi) { return (lo + hi) / 2; };

    regression::dualshow(1);
    output::drz_cls(11, 0);
    if (forms::Form* f = messages::existingWindow(1))
        if (auto* b = f->findChild<QPushButton*>(QStringLiteral("commande1"))) b->move(b->x(), b->y() + 7);
    // Read before any colour change: each coloured line puts this value back for the plain lines
    // that follow.
    const int32_t saved = output::drz_getforecolor(11, 0);
    print(msg(254));
    print(msg(255));
    print(QString());

    const QString amin = tr2("valeur minimale de a :", "minimal value of a :");
    const QString amid = tr2("valeur centrale de a :", "central value of a :");
    const QString amax = tr2("valeur maximale de a :", "maximal value of a :");
    const QString asd = tr2("écart type de a :", "standard deviation of a :");
    const QString bmin = tr2("valeur minimale de b :", "minimal value of b :");
    const QString bmid = tr2("valeur centrale de b :", "central value of b :");
    const QString bmax = tr2("valeur maximale de b :", "maximal value of b :");
    const QString bsd = tr2("écart type de b:", "standard deviation of b:");
    const QString vmin =
        tr2("variance minimale du terme d'incertitude:", "minimal variance of incertitude factor :");
    const QString vmax =
        tr2("variance maximale du terme d'incertitude:", "maximal variance of incertitude factor :");
    const QString tlab = tr2("T de l'échantillon   :", "T from sample   :");
    const QString tcmp = tr2("T doit être comparé à t: ", "T must be compared to t: ");
    const QString rule = tr2("si T est supérieur à t la regression de y par rapport à x est significative  ",
                             "if T > t regression of y related to x is significative  ");
    const QString rate = tr2("au  taux d'erreur de : 5% dans la fonction y=ax+b",
                             "at the error rate of : 5% in the relation y=ax+b");

    // The two switches pick the columns, here and in blines and vlines. Once the tests have
    // decided, a fit that failed its T test has its bounds left out.
    const auto alines = [&](bool cls, bool raw) {
        const std::pair<QString, std::pair<double, double>> rows[] = {
            {amin, {m.amin, w.amin}},
            {amid, {mid(m.amin, m.amax), mid(w.amin, w.amax)}},
            {amax, {m.amax, w.amax}}};
        for (const auto& [l, v] : rows) {
            if (cls && raw)
                twocols(l, num(v.first), num(v.second));
            else if (raw)
                rawonly(l, num(v.second));
        }
        if (cls && raw)
            twocols(asd, num(s.sda, s.sdna), num(s.rawsda, s.rawsdna));
        else if (raw)
            rawonly(asd, num(s.rawsda, s.rawsdna));
    };
    const auto blines = [&](bool cls, bool raw) {
        const std::pair<QString, std::pair<double, double>> rows[] = {
            {bmin, {m.bmin, w.bmin}},
            {bmid, {mid(m.bmin, m.bmax), mid(w.bmin, w.bmax)}},
            {bmax, {m.bmax, w.bmax}}};
        for (const auto& [l, v] : rows) {
            if (cls && raw)
                twocols(l, num(v.first), num(v.second));
            else if (cls)
                classonly(l, num(v.first));
            else
                rawonly(l, num(v.second));
        }
        if (cls && raw)
            twocols(bsd, num(s.sdb, s.sdna), num(s.rawsdb, s.rawsdna));
        else if (cls)
            classonly(bsd, num(s.sdb, s.sdna));
        else
            rawonly(bsd, num(s.rawsdb, s.rawsdna));
    };
    const auto vlines = [&](bool cls, bool raw) {
        if (cls && raw)
            twocols(vmin, num(m.vmin), num(w.vmin)), twocols(vmax, num(m.vmax), num(w.vmax));
        else if (cls)
            classonly(vmin, num(m.vmin)), classonly(vmax, num(m.vmax));
        else
            rawonly(vmin, num(w.vmin)), rawonly(vmax, num(w.vmax));
    };
    // T is shown without its sign, because the test below compares absolute values.
    const QString tcls = num(std::fabs(s.ta), s.tana), traw = num(std::fabs(s.rawta), s.rawtana);
    const auto tlines = [&](bool both) {
        if (both)
            twocols(tlab, tcls, traw), twocols(tcmp, num(tclass), num(tstud));
        else
            classonly(tlab, tcls), classonly(tcmp, num(tclass));
        print(rule);
        print(QString());
    };
    // A verdict needs every value it compares formed this run.
    const bool verdict = std::isfinite(s.ta) && std::isfinite(tclass) && std::isfinite(s.rawta) &&
                         std::isfinite(tstud) && s.tana != QLatin1String("n/a") &&
                         s.rawtana != QLatin1String("n/a");
    // Without a verdict neither line is printed. An empty b gives a verdict of one line.
    const auto coloured = [&](int32_t c, const QString& a, const QString& b) {
        if (!verdict) return;
        output::drz_forecolor(11, 0, c);
        print(a);
        if (!b.isEmpty()) print(b);
        output::drz_forecolor(11, 0, saved);
    };
    // Compared as singles, and equality is not significant. A NaN compares false: with p = 2 the
    // class fit counts as not significant, and the page takes the raw or the last branch unless
    // the raw t lies beyond the table.
    const bool clssig = std::fabs(static_cast<float>(s.ta)) > std::fabs(static_cast<float>(tclass));
    const bool rawsig = std::fabs(static_cast<float>(s.rawta)) > std::fabs(static_cast<float>(tstud));

    // Without a t the table holds the tests decide nothing: every figure in
    // both columns, "n/a" where it is built on the missing value, and no
    // verdict.
    const bool undecided = beyond && (!std::isfinite(tclass) || !std::isfinite(tstud));
    // This must come before the other branches, where a comparison with NaN would pass for a
    // failed test. beyond alone is not enough: a missing class chi-square value with both t values
    // present still lets the tests decide.
    if (undecided) {
        print(rate);
        alines(true, true);
        print(QString());
        blines(true, true);
        print(QString());
        vlines(true, true);
        print(QString());
        tlines(true);
    } else if (clssig && rawsig) {
        print(
            tr2("les valeurs moyennes intra-classes et les valeurs brutes permettent un ajustement linéaire "
                "significatif :",
                "intra-class means and brutto data permit a significativ linear adjustment :"));
        print(rate);
        alines(true, true);
        print(QString());
        blines(true, true);
        print(QString());
        vlines(true, true);
        print(QString());
        tlines(true);
        coloured(lightgreen,
                 tr2("Le test valide le caractère significatif des calculs pour les données moyennes "
                     "intra-classes",
                     "The test validates significance of calculations for intra-class means"),
                 tr2("et les données brutes.", "and brutto data."));
    } else if (clssig) {
        print(tr2(
            "L'ajustement des données brutes n'a pas donné de résultats significatifs, seules les valeurs "
            "moyennes",
            "The adjustment of brutto data has not given significativ results, only mean values"));
        print(tr2("intra-classes permettent un ajustement linéaire avec les résultats suivants :",
                  "intra-classes permit a linear adjustment with following results :"));
        blines(true, false);
        print(QString());
        vlines(true, false);
        print(QString());
        tlines(false);
        coloured(lightgreen,
                 tr2("Le test valide le caractère significatif des calculs pour les données moyennes "
                     "intra-classes",
                     "The test validates calculations significance for intra-class means"),
                 tr2("mais non pour les données brutes.", "but not for brutto data."));
    } else if (rawsig) {
        print(
            tr2("Seules les valeurs brutes permettent un ajustement linéaire significatif, alors que les "
                "moyennes intra-classes ne le permettent pas (ce qui paraît un résultat anormal):",
                "Only brutto data permit a significative linear adjustment, whereas intra-class means do not "
                "permit to find one (what seems to be abnormal result):"));
        print(tr2("au  taux d'erreur de : 5% dans la fonction y=ax+b",
                  "at the error rate of : 5% in the fonction y=ax+b"));
        alines(false, true);
        print(QString());
        blines(false, true);
        print(QString());
        vlines(false, true);
        print(QString());
        // Both T values appear here although the bounds are those of the raw line alone, so the
        // failed class test stays visible.
        tlines(true);
        coloured(lightred,
                 tr2("Le test valide le caractère significatif des calculs pour les données brutes",
                     "The test validates the calculations significance for brutto data "),
                 tr2("mais non pour les données moyennes intra-classes. (résultat anormal)",
                     "but not for intra class means. (abnormal result)"));
    } else {
        // Fits whose T or t is missing for a reason other than the table's size can also end here;
        // their lines show "n/a" and no verdict follows.
        print(QString());
        tlines(true);
        coloured(
            lightred,
            tr2("Il ressort de l'analyse des données que l'ajustement linéaire obtenu n'est pas significatif",
                "Analysis of data concludes that the linear adjustment found is not significatif"),
            QString());
    }

    // The Fisher section.
    const QString sp = QStringLiteral(" ");
    const QString cc = tr2("classes cstes  ", "constant classes ");
    const QString dd = tr2("données brutes  ", "brutto data  ");
    // The class figures take their degrees of freedom from the counts the
    // classes hold, as F and F2 are formed: n - 2 and n - p. A count per
    // class (the point count of a grouped curve, the largest of curves of
    // unequal sizes) made p * m pass n, and the table's size with it.
    const double f1c = fisher(1, n - 2), f1r = f1c;
    // With n = 40 values in p = 6 non-empty classes this looks up row 4, column 34. One value in
    // each class makes n - p zero, so the result is NaN without a question. One lookup serves both
    // columns, so the user is asked at most once for the pair.
    const double f2c = fisher(p - 2, n - p), f2r = f2c;
    print(QString());
    print(tr2("(la 1° valeur donnée ci-dessous concerne le cas de classes de taille constante).",
              "(the first value given beneath concerns the case of constant classes)."));
    // F is the line's sum S1 over what it leaves, S2 + S3, each by its
    // degrees of freedom: 1 and n - 2.
    print(tr2("F de l'échantillon =(s1/1)/((s2+s3)/(n-2))  :", "F from sample =(s1/1)/((s2+s3)/(n-2))  :") +
          sp + cc + sp + num(s.fclass) + tab + dd + sp + num(s.fraw));
    print(tr2("F doit être comparé à f: classes cstes.                       ",
              "F must be compared to f: constant classes.             ") +
          sp + single(f1c) + tab + dd + sp + single(f1r));
    print(tr2(
        "si la valeur F est supérieure à f, cela manifeste l'influence de la variable x sur la variable y.",
        "if F > f, variable y is related to variable x."));
    print(tr2("Ce test ne doit pas donner un résultat opposé au test précédent comparant 'T' et 't'.",
              "This test cannot give a different result than the previous one comparing 'T' and 't'."));
    print(QString());
    print(tr2("F2 de l'échantillon =(s2/(p-2)/(s3/p(m-1))  :", "F2 from sample =(s2/(p-2)/(s3/p(m-1))  :") +
          sp + cc + sp + num(s.f2class) + tab + dd + sp + num(s.f2raw));
    print(tr2("F2 doit être comparé à f2: classes cstes.                       ",
              "F2 must be compared to f2: constant classes.              ") +
          sp + single(f2c) + tab + dd + sp + single(f2r));
    print(tr2(
        "si la valeur F2 est inférieure à f2, cela indique que la relation sous-jacente entre x et y est de "
        "type linéaire",
        "if F2 < f2, underlying relation between x and y is of linear type"));
    print(QString());
    // The raw F2 alone is judged. Equality passes here, unlike in the T test: 2.1 against 2.1 is
    // linear and green, 2.2 against 2.1 is red.
    if (std::isfinite(s.f2raw) && std::isfinite(f2r)) {
        const bool linear = static_cast<float>(s.f2raw) <= static_cast<float>(f2r);
        output::drz_forecolor(11, 0, linear ? green : red);
        print(linear ? tr2("Le test de linéarité de la  relation sous-jacente est positif. ",
                           "The test of linearity of the underlying relation is positiv. ")
                     : tr2("Le test de linéarité de la  relation sous-jacente est négatif. ",
                           "The test of linearity of the underlying relation is negativ. "));
        output::drz_forecolor(11, 0, saved);
    }
}

} // namespace

// An empty answer needs a confirmation to go on, and declining it raises cmdcount. Leaving from a
// table question returns without counting, and skips both the display and the forecasts.
void regclassreport() {
    // Only 5 % is offered: whatever is typed, the page is the same.
    const QString a = messages::inputdlg(msg(251), msg(252), QStringLiteral("5"), 0, 0);
    if (core::isswitch(3)) return;
    if (a.isEmpty() && core::showmsg(1, msg(101), 36, msg(99)) != rt::btnYes) {
        core::state().cmdcount += 1;
        return;
    }
    try {
        page();
    } catch (const Leave&) { return; }
    regression::showgraph();
    if (core::isswitch(2)) return;
    // The forecasts' bounds stand on the raw t: none without it.
    if (!std::isfinite(regression::state().tstud)) return;
    regclassforecast();
}

} // namespace regclass

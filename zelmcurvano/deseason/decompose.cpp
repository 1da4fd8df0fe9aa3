/*
 * Takes the seasonal swing out of the series held in state(), fits a straight line to what is
 * left, and words the results as report, test and forecast lines. The arrays are sized first;
 * makereport then runs decompose, component and deseasvalue, each reading what the step before
 * left in the state. trendfit needs those deseasonalised values and leaves sums and statistics in
 * the regression state, where testlines, forecastlines and coupleline find them. Under "*" the
 * arithmetic works on logarithms, so one additive method serves both models and exp brings results
 * back to scale.
 */
#include "zelmcurvano/deseason/decompose.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>

namespace deseason {

namespace {

const QString crlf = QStringLiteral("\r\n");

using core::msg;
QString f3(double v) {
    return rt::Format(v, QStringLiteral("0.000"));
}
using core::french;
// Indexes here are one-based ints. A negative one would wrap to a huge size_t, so callers must
// keep them at 0 or more.
size_t z(int i) {
    return static_cast<size_t>(i);
}

} // namespace

// A year that has begun counts as a whole one: 24 months give 2 years, 25 give 3. A period of 0 or
// less returns 0 rather than dividing by it.
float yearsof(int32_t n, int32_t p) {
    if (p <= 0) return 0;
    return static_cast<float>(n % p == 0 ? n / p : n / p + 1);
}

// Needs nbval, periodicite and nbannees set beforehand, and must run before the values are filled
// in, since it clears them too. The extra element in each vector leaves index 0 unused.
void dimarrays() {
    State& s = state();
    const int n = s.nbval, p = s.periodicite;
    const int y = static_cast<int>(s.nbannees);
    s.valeurs.assign(z(n) + 1, 0), s.moymob.assign(z(n) + 1, 0);
    s.nbtermes.assign(z(n) + 1, 0);
    s.ecarts.dim(y, p);
    // A flat table with rows of p + 1 cells: year y, season j sits at y * (p + 1) + j.
    s.hasdiff.assign(z(y + 1) * z(p + 1), 0);
    s.sommesais.assign(z(p) + 1, 0), s.compsais.assign(z(p) + 1, 0);
    s.anmin.assign(z(y) + 1, 0), s.anmax.assign(z(y) + 1, 0);
    s.valdesais.assign(z(n) + 1, 0), s.logdesais.assign(z(n) + 1, 0);
    s.nbans.assign(z(p) + 1, 0);
    s.marqsais.assign(z(p) + 1, QString());
}

double yearextremes() {
    State& s = state();
    const int n = s.nbval, p = s.periodicite, years = static_cast<int>(s.nbannees);
    double largest = 0;
    for (int y = 1; y <= years; ++y) {
        // The last year may be partial, so its end is cut at n: with p = 4 and n = 10, year 3 runs
        // from 9 to 10 instead of 12.
        const int first = p * (y - 1) + 1, last = std::min(p * y, n);
        // Starting from the year's own first value, not from 0, keeps the extremes right for a
        // year of only negative or only positive values.
        double lo = s.valeurs[z(first)], hi = lo;
        for (int k = first; k <= last; ++k) {
            if (s.valeurs[z(k)] <= lo) lo = s.valeurs[z(k)];
            if (s.valeurs[z(k)] >= hi) hi = s.valeurs[z(k)];
        }
        s.anmin[z(y)] = lo, s.anmax[z(y)] = hi;
        if (hi >= largest) largest = hi;
    }
    s.largest = largest;
    return largest;
}

// Overwrites the series in place, so a second call would take logarithms of logarithms. A value of
// 0 or less has no logarithm and raises an error.
void logvalues() {
    State& s = state();
    for (int k = 1; k <= s.nbval; ++k) {
        if (s.valeurs[z(k)] <= 0) rt::raise(rt::errInvalidCall);
        s.valeurs[z(k)] = std::log(s.valeurs[z(k)]);
    }
}

// Works in three passes: averages, differences from them, then season sums. The first and last h
// elements have no full window and get no average. The divisor at the end is N - P, so the series
// must be longer than one year.
double decompose() {
    State& s = state();
    const int n = s.nbval, p = s.periodicite, h = p / 2, years = static_cast<int>(s.nbannees);
    for (int k = h + 1; k <= n - h; ++k) {
        double m = 0;
        // Both ends of the p + 1 values weigh one half and the inner ones 1, so the weights add up
        // to p. With p = 4 they are 0.5, 1, 1, 1, 0.5, and the two ends, which fall in the same
        // season, count together as one.
        for (int j = 0; j <= p; ++j) m += (j == 0 || j == p ? 1.0 : 2.0) * s.valeurs[z(k - h + j)] / 2;
        s.moymob[z(k)] = m / p;
        s.nbtermes[z(k)] = static_cast<int16_t>(p + 1);
    }
    for (int k = h + 1; k <= n - h; ++k) {
        // Turns the running index into year and season: with p = 12, k = 14 is year 2, season 2.
        const int y = (k - 1) / p + 1, season = (k - 1) % p + 1;
        s.ecarts.at(y, season) = s.valeurs[z(k)] - s.moymob[z(k)];
        s.hasdiff[z(y) * z(p + 1) + z(season)] = 1;
    }
    double total = 0;
    for (int y = 1; y <= years; ++y)
        for (int season = 1; season <= p; ++season) {
            // Every computed difference counts, a zero one too; a zero
            // taken as missing would still be summed and bias the mean.
            if (s.hasdiff[z(y) * z(p + 1) + z(season)]) s.nbans[z(season)] += 1;
            // Cells without a difference still hold the 0 from dimarrays, so adding them changes
            // neither sum; only the count needs the hasdiff flag.
            s.sommesais[z(season)] += s.ecarts.at(y, season);
            total += s.ecarts.at(y, season);
        }
    // Kept fractional so that count times p is the number of differences: 20 months give 20 / 12 -
    // 1 = 0.667, times 12 = 8, which are elements 7 to 14.
    const double count = static_cast<double>(n) / p - 1;
    return total / count / p;
}

// Normally the season's mean difference less the overall mean, which centres the components around
// 0. A season without differences uses its first-year value less a plain average of its
// neighbours, and meandiff is not taken off there.
void component(int season, double meandiff) {
    State& s = state();
    const int n = s.nbval, p = s.periodicite, h = p / 2;
    if (s.nbans[z(season)] != 0) {
        s.compsais[z(season)] = s.sommesais[z(season)] / s.nbans[z(season)] - meandiff;
        return;
    }
    // seasonline and valueline test this mark to add their note about the shorter average.
    s.marqsais[z(season)] = QStringLiteral("n");
    double sum = 0;
    int16_t terms = 0;
    for (int j = 0; j <= p; ++j) {
        // The window is cut to the elements that exist: for season 3 of 20 months it spans -3 to
        // 9, which leaves 1 to 9, so 9 terms.
        const int t = season - h + j;
        if (t >= 1 && t <= n) sum += s.valeurs[z(t)], terms += 1;
    }
    // The season number doubles as the element number in year 1. That element had no average,
    // otherwise the season would have a difference, so nothing computed by decompose is
    // overwritten.
    s.moymob[z(season)] = sum / terms;
    s.nbtermes[z(season)] = terms;
    s.ecarts.at(1, season) = s.valeurs[z(season)] - s.moymob[z(season)];
    s.compsais[z(season)] = s.ecarts.at(1, season);
}

// Under "*" both operands are logarithms, so the subtraction divides on the original scale. The
// logarithm is kept as well, because trendfit works on it; the other branch leaves logdesais
// untouched.
void deseasvalue(int k, int j) {
    State& s = state();
    const double d = s.valeurs[z(k)] - s.compsais[z(j)];
    if (s.modele == QLatin1String("*")) {
        s.logdesais[z(k)] = d;
        s.valdesais[z(k)] = std::exp(d);
    } else {
        s.valdesais[z(k)] = d;
    }
}

// An unknown period letter gives an empty word, and the season line is then printed without a
// unit.
QString unitword() {
    const QString& l = state().lettreper;
    const bool fr = french();
    if (l == QLatin1String("T")) return fr ? QStringLiteral("trimestre") : QStringLiteral("term");
    if (l == QLatin1String("M")) return fr ? QStringLiteral("mois") : QStringLiteral("month");
    if (l == QLatin1String("S")) return fr ? QStringLiteral("semaine") : QStringLiteral("week");
    return QString();
}

QString seasonline(int season) {
    const State& s = state();
    QString line = QStringLiteral("n° de ") + unitword() + QStringLiteral("  ") + QString::number(season) +
                   QStringLiteral("     ") + msg(s.modele == QLatin1String("+") ? 322 : 323) +
                   QStringLiteral("   ") + f3(s.compsais[z(season)]);
    if (s.marqsais[z(season)] == QLatin1String("n"))
        line += QStringLiteral("     ") + QStringLiteral("  calcul sur moins d'un an faute de données");
    return line + crlf;
}

QString valueline(int k, int j) {
    const State& s = state();
    QString line = msg(330) + QStringLiteral("  ") + QString::number(k) + QStringLiteral("  ") + msg(328) +
                   QStringLiteral("  ") + QString::number(j) + QStringLiteral("    ") +
                   f3(s.valdesais[z(k)]) + QStringLiteral("     ");
    // The term count is looked up by season, not by element, because component stored it under the
    // season number. Every value of a marked season therefore shows the same count.
    if (s.marqsais[z(j)] == QLatin1String("n"))
        line += msg(327) + QStringLiteral("  ") + QString::number(s.nbtermes[z(j)]) + ' ' + msg(329);
    return line + crlf;
}

// Expects arrays fresh from dimarrays. component writes fallback differences into ecarts, and a
// second decompose over the same arrays would add them to its total and shift the overall mean.
Report makereport() {
    State& s = state();
    const int p = s.periodicite, n = s.nbval;
    Report r;
    r.pages.assign(4, QString());
    const double meandiff = decompose();
    for (int season = 1; season <= p; ++season) {
        component(season, meandiff);
        const QString line = seasonline(season);
        r.text += line;
        r.pages[2] += line;
        // Weekly seasons are split over two pages. With p = 52, page 1 takes the text up to season
        // 26, and clearing page 2 here leaves it to collect 27 to 52.
        if (s.lettreper == QLatin1String("S") && season == p / 2) {
            r.pages[1] = r.text;
            r.pages[2].clear();
        }
    }
    // Other periods fit on one page: page 1 takes all the season lines and page 2 stays as an
    // empty string, so the values start on page 3 either way.
    if (s.lettreper != QLatin1String("S")) {
        r.pages[1] = r.text;
        r.pages[2].clear();
    }
    r.text += crlf + crlf + msg(324) + crlf;
    r.pages[3] = msg(324) + crlf;
    const QString method = msg(325) + QStringLiteral("  ") + QString::number(p + 1) + msg(326) + crlf + crlf;
    r.text += method;
    r.pages[3] += method;
    // lines is the position of the next value on its page, so the 51st value finds 51 and opens a
    // new page. The headings of page 3 are not counted.
    int page = 3, lines = 1, j = 1;
    for (int k = 1; k <= n; ++k) {
        // Must come before valueline, which prints the value stored here.
        deseasvalue(k, j);
        if (lines > 50) {
            lines = 1;
            page += 1;
            r.pages.resize(z(page) + 1);
        }
        const QString line = valueline(k, j);
        r.text += line;
        r.pages[z(page)] += line;
        // Steps through the seasons and wraps: with p = 12, 11 leads to 12 and 12 back to 1.
        j = j % p + 1;
        lines += 1;
    }
    return r;
}

// Least squares of the deseasonalised values on the period numbers 1 to n. deseasvalue must have
// run for every element, and n must exceed 2 because the residual variance is divided by n - 2.
void trendfit() {
    State& s = state();
    regression::State& g = regression::state();
    const int n = s.nbval;
    s.trendtab.dim(n, 2);
    g.regfit.assign(z(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        s.trendtab.at(i, 1) = i;
        // Under "*" the line is fitted to logarithms, so whoever uses trenda and trendb must apply
        // exp to get back to the scale of the series.
        s.trendtab.at(i, 2) = s.modele == QLatin1String("+") ? s.valdesais[z(i)] : s.logdesais[z(i)];
    }
    model::regsums().sumx = model::regsums().sumy = g.sumxy = g.sumx2 = g.sumy2 = model::regsums().sumdx =
        g.sxx = g.syy = g.sxy = 0;
    for (int i = 1; i <= n; ++i) {
        const double x = s.trendtab.at(i, 1), y = s.trendtab.at(i, 2);
        model::regsums().sumx += x, model::regsums().sumy += y, g.sumxy += x * y, g.sumx2 += x * x,
            g.sumy2 += y * y;
    }
    const double mx = model::regsums().sumx / n, my = model::regsums().sumy / n;
    for (int i = 1; i <= n; ++i) {
        const double dx = s.trendtab.at(i, 1) - mx, dy = s.trendtab.at(i, 2) - my;
        model::regsums().sumdx += dx, g.sxy += dx * dy, g.sxx += dx * dx, g.syy += dy * dy;
    }
    // From the centred sums: the raw ones cancel for a series far from 0
    // against its spread, and equal values give r = 0 rather than a fault.
    s.trenda = g.sxy / g.sxx;
    // For the points (1, 1), (2, 2), (3, 2): sxy = 1 and sxx = 2 give a = 0.5, and b = (5 - 0.5 *
    // 6) / 3 = 0.667.
    s.trendb = (model::regsums().sumy - s.trenda * model::regsums().sumx) / n;
    s.trendr = g.syy > 0 ? g.sxy / std::sqrt(g.sxx * g.syy) : 0.0;
    for (int i = 1; i <= n; ++i) g.regfit[z(i)] = rt::CSng(s.trenda * s.trendtab.at(i, 1) + s.trendb);
    const double tss = g.syy, ess = g.sxy * g.sxy / g.sxx;
    // On a nearly exact line, rounding can make ess slightly larger than tss; without the floor
    // the square root below would give NaN.
    const double rss = std::max(0.0, tss - ess);
    g.regs = std::sqrt(rss / (n - 2));
    // A perfect fit has no residual error to divide by, so T, and F below, are set to 0 instead of
    // infinity.
    g.tslope = g.regs == 0 ? 0.0 : s.trenda / (g.regs / std::sqrt(g.sxx));
    g.regf = rss == 0 ? 0.0 : ess / (rss / (n - 2));
    g.rega = s.trenda, g.regb = s.trendb, g.regr = s.trendr, g.regn = n;
}

// Reads the sums trendfit left behind, so it must follow that call. Each optional is handled on
// its own: a missing t blanks only the bounds of a and b, a missing chi-square value only the
// variances.
QStringList testlines(std::optional<float> tstud, std::optional<float> chilo, std::optional<float> chihi,
                      std::optional<float> ffish) {
    const State& s = state();
    const regression::State& g = regression::state();
    const int n = s.nbdonnees, df = n - 2;
    const double m = model::regsums().sumx / n;
    const auto f4 = [](std::optional<double> v) {
        return v ? rt::Format(*v, QStringLiteral("0.####")) : QStringLiteral("n/a");
    };
    std::optional<double> amin, amax, bmin, bmax, vmin, vmax, amid, bmid;
    if (tstud) {
        // The half-width for b grows with the distance of the mean period from 0, since b is the
        // height of the line at period 0.
        const double wb = *tstud * g.regs * std::sqrt(1.0 / n + m * m / g.sxx);
        bmin = s.trendb - wb, bmax = s.trendb + wb, bmid = (*bmin + *bmax) / 2;
        const double wa =
            *tstud * g.regs / std::sqrt(g.sxx - (model::regsums().sumdx / n) * (model::regsums().sumdx / n));
        amin = s.trenda - wa, amax = s.trenda + wa, amid = (*amin + *amax) / 2;
    }
    // regs squared times df is the residual sum of squares. Dividing by the larger quantile gives
    // the smaller variance, hence chihi for vmin.
    if (chilo && chihi && *chilo > 0 && *chihi > 0)
        vmin = g.regs * g.regs * df / *chihi, vmax = g.regs * g.regs * df / *chilo;
    const QString t = tstud ? rt::CStrSingle(*tstud) : QStringLiteral("n/a");
    const QString f = ffish ? rt::CStrSingle(*ffish) : QStringLiteral("n/a");
    const bool fr = french();
    const auto L = [&](const char* fre, const char* eng) { return QString::fromUtf8(fr ? fre : eng); };
    QStringList out;
    out << QString();
    out << L("au  taux d'erreur de : 5 % dans la fonction y=ax+b",
             "at the error level of : 5 % in the function y=ax+b");
    out << L("valeur minimale de a :", "minimal value of a :") + ' ' + f4(amin);
    out << L("valeur centrale de a :", "central value of a :") + ' ' + f4(amid);
    out << L("valeur maximale de a :", "maximal value of a :") + ' ' + f4(amax);
    out << QString();
    out << L("t de l'échantillon T  :", "t from sample T  :") + ' ' + f4(g.tslope);
    out << L("'T' doit être comparé à t: ", "'T' must be compared to t: ") + ' ' + t;
    out << L("si 'T' est supérieur à 't' il faut penser que le coefficient directeur représentant la "
             "tendance est significatif",
             "if 'T' > 't' it is assumed that the coefficient 'a' representing the tendancy is significatif");
    out << QString();
    out << L("f de l'échantillon 'F'(=rapport des sommes des écarts expliqués et résiduels",
             "f from sample 'F'(=ratio of sums of explained and residual differences");
    out << L("divisés par leur degré de liberté)  :", "divided by their degrees of freedom)  :") + ' ' +
               f4(g.regf);
    out << L("F doit être comparé à 'f': ", "F must be compared to 'f': ") + ' ' + f;
    out << L("si 'F' est supérieur à 'f' la même conséquence peut-être déduite que dans le test précédent",
             "if 'F' > 'f' the same consequence as in the previous test can be infered");
    out << QString();
    out << L("valeur minimale de b :", "minimal value of b :") + ' ' + f4(bmin);
    out << L("valeur centrale de b :", "central value of b :") + ' ' + f4(bmid);
    out << L("valeur maximale de b :", "maximal value of b :") + ' ' + f4(bmax);
    out << QString();
    out << L("variance minimale du terme de perturbation:", "minimal variance of incertitude factor:") + ' ' +
               f4(vmin);
    out << L("variance maximale du terme de perturbation:", "maximal variance of incertitude factor:") + ' ' +
               f4(vmax);
    return out;
}

// The remainder 0 stands for the last season: with 12 periods a year, 24 gives 12 and 26 gives 2.
// Period numbers are expected from 1 up.
int seasonof(int32_t p) {
    const int per = state().periodicite;
    const int r = static_cast<int>(p % per);
    return r == 0 ? per : r;
}

namespace {
// l is the height of the fitted line, d the half-width for a single new value and e the one for
// the mean. All are on the fitted scale, logarithms under "*"; known is false when no t value was
// given.
struct Bounds {
    double l = 0, d = 0, e = 0;
    bool known = false;
};
Bounds bounds(int32_t p, std::optional<float> tstud) {
    const State& s = state();
    const regression::State& g = regression::state();
    const int n = s.nbdonnees;
    Bounds b;
    b.l = s.trenda * p + s.trendb;
    if (tstud) {
        const double mean = model::regsums().sumx / n, dp = p - mean;
        // The 1 under the root adds the scatter of a single observation, so d is wider than e.
        // Both widen as the period moves away from the mean period.
        b.d = *tstud * g.regs * std::sqrt(1 + 1.0 / n + dp * dp / g.sxx);
        b.e = *tstud * g.regs * std::sqrt(1.0 / n + dp * dp / g.sxx);
        b.known = true;
    }
    return b;
}
} // namespace

QStringList forecastlines(int i, int32_t p, std::optional<float> tstud) {
    State& s = state();
    regression::State& g = regression::state();
    const bool mult = s.modele != QLatin1String("+");
    const int k = seasonof(p);
    const Bounds b = bounds(p, tstud);
    // The component is added before any exp, so under "*" it acts as a factor: exp(l + c) = exp(l)
    // * exp(c).
    double l = b.l, u = b.l + s.compsais[z(k)];
    double lo = b.l - b.d, hi = b.l + b.d, amp = hi - lo, mlo = b.l - b.e, mhi = b.l + b.e;
    if (mult) {
        // Must come before the next line, which overwrites lo and hi with their exponentials.
        amp = std::exp(hi) - std::exp(lo);
        l = std::exp(l), lo = std::exp(lo), hi = std::exp(hi), mlo = std::exp(mlo), mhi = std::exp(mhi);
        u = std::exp(u);
    }
    // Writes only where the array has an element i, so the lines can be produced even when a
    // result array has not been sized.
    const auto put = [i](auto& v, double x) {
        if (v.size() > z(i)) v[z(i)] = x;
    };
    if (s.fcper.size() > z(i)) s.fcper[z(i)] = static_cast<int16_t>(p);
    if (s.fcseason.size() > z(i)) s.fcseason[z(i)] = static_cast<float>(k);
    put(s.fcliss, l), put(s.fcsais, u);
    // Without a t value the bound arrays keep their former contents; only the printed lines show
    // "n/a".
    if (b.known)
        put(g.fcmin, lo), put(g.fcmax, hi), put(s.fcampliss, amp), put(g.fcmeanmin, mlo),
            put(g.fcmeanmax, mhi);
    const auto f2 = [](double v) { return rt::Format(v, QStringLiteral("0.##")); };
    const auto fb = [&](double v) { return b.known ? f2(v) : QStringLiteral("n/a"); };
    const QChar tab(9);
    QStringList out;
    if (french()) {
        out << QStringLiteral("n° période ") + QString::number(p) + tab +
                   QStringLiteral("valeur prévue lissée   ") + f2(l) + tab +
                   QStringLiteral("prévision absolue   ") + f2(u);
        out << QStringLiteral("minimum lissé  ") + fb(lo) + tab + QStringLiteral("maximum lissé  ") + fb(hi) +
                   tab + QStringLiteral("amplitude  ") + fb(amp);
        out << QStringLiteral("espérance minimale lissée  ") + fb(mlo) + tab +
                   QStringLiteral("espérance maximale lissée  ") + fb(mhi);
    } else {
        out << QStringLiteral("n° period ") + QString::number(p) + tab +
                   QStringLiteral("evened forecasted value ") + f2(l) + tab +
                   QStringLiteral("unevened forecasted value  ") + f2(u);
        out << QStringLiteral("evened minimum ") + fb(lo) + tab + QStringLiteral("evened maximum ") + fb(hi) +
                   tab + QStringLiteral("amplitude  ") + fb(amp);
        out << QStringLiteral("evened minimal expectancy  ") + fb(mlo) + tab +
                   QStringLiteral("evened maximal expectancy  ") + fb(mhi);
    }
    return out;
}

// Under "*" the correction divides by exp(c): a value of 20 with c = ln 2 becomes 10. The value
// must then be positive for its logarithm to exist.
float correctedvalue(int32_t p, double y) {
    const State& s = state();
    const double c = s.compsais[z(seasonof(p))];
    return s.modele == QLatin1String("+") ? rt::CSng(y - c) : rt::CSng(std::exp(std::log(y) - c));
}

QString coupleline(int32_t p, float y, std::optional<float> tstud) {
    const State& s = state();
    const bool mult = s.modele != QLatin1String("+");
    const Bounds b = bounds(p, tstud);
    double lo = b.l - b.d, hi = b.l + b.d;
    if (mult) lo = std::exp(lo), hi = std::exp(hi);
    const float v = correctedvalue(p, y);
    // The corrected value is a float, so the bounds are rounded to float too before comparing. A
    // value exactly on a bound counts as fitting.
    const bool fits = b.known && rt::CSng(lo) <= v && rt::CSng(hi) >= v;
    const bool fr = french();
    QString line = (fr ? QStringLiteral("le couple ") : QStringLiteral("The couple ")) + QString::number(p) +
                   QStringLiteral("  ") + rt::CStrSingle(y) +
                   (fr ? QStringLiteral(" corrigé en  ") : QStringLiteral(" evened to  ")) +
                   rt::Format(v, QStringLiteral("0.###"));
    if (!b.known) return line + QStringLiteral(" n/a");
    if (fits)
        line += fr ? QStringLiteral(" à 5% d'erreur appartient à la série étudiée")
                   : QStringLiteral(" at a rate of error of 5% fits with the series");
    else
        line += fr ? QStringLiteral(" à 5% d'erreur n'appartient pas à la série étudiée")
                   : QStringLiteral(" at a rate of error of  5% doesn't fit with the series");
    return line;
}

} // namespace deseason

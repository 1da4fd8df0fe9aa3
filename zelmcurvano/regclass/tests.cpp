#include "zelmcurvano/regclass/tests.h"

#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/state.h"

#include <cmath>
#include <limits>

namespace regclass {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A square root of a quotient, not formed for a zero divisor or a negative
// quotient.
double rootof(double num, double den) {
    if (den == 0) return nan;
    const double q = num / den;
    return q < 0 ? nan : std::sqrt(q);
}

} // namespace

SizeCheck computetests() {
    State& s = state();
    const auto na = QStringLiteral("n/a");
    for (double* v : {&s.linsct,    &s.linsce,    &s.linscr,    &s.sdres,    &s.sda,    &s.sdb,    &s.ta,
                      &s.rawlinsct, &s.rawlinsce, &s.rawlinscr, &s.rawsdres, &s.rawsda, &s.rawsdb, &s.rawta,
                      &s.s1,        &s.s2,        &s.s3,        &s.s4,       &s.eta,    &s.rmeans, &s.rlin,
                      &s.rrawcls,   &s.rraw,      &s.fclass,    &s.f2class,  &s.fraw,   &s.f2raw,  &s.gap})
        *v = nan;
    s.sctm = s.scem = s.scrm = s.sctb = s.sceb = 0;

    const double pne = s.nbclassne, n = s.nbval, m = s.valperclass;
    const double xm = s.sumx / pne, ym = s.sumy / pne;
    const double xbar = s.rawsumx / n, ybar = s.rawsumy / n;
    const bool meanfit = s.meanfitna != na, rawfit = s.rawfitna != na;

    auto classline = [&] {
        if (s.sumdx2 == 0) {
            s.sdna = na;
            return;
        }
        s.linsce = s.sumdxdy * s.sumdxdy / s.sumdx2;
        s.linscr = s.linsct - s.linsce;
        if (s.nbclassne > 2) {
            s.sdres = rootof(s.linscr, pne - 2);
            s.sda = s.sdres / std::sqrt(s.sumdx2);
            s.sdb = std::sqrt(xm * xm / s.sumdx2 + 1 / pne) * s.sdres;
        } else {
            s.sdna = na;
        }
    };
    auto classt = [&] {
        if (s.sumdx2 != 0 && s.sdna != na && meanfit && s.sdres != 0 && !std::isnan(s.sdres))
            s.ta = s.classa / (s.sdres / std::sqrt(s.sumdx2));
        else
            s.tana = na;
    };

    s.linsct = s.sumdy2;
    if (s.valperclass <= 1) {
        classline();
        classt();
        return SizeCheck::None;
    }
    s.rawlinsct = s.rawdy2;
    if (s.rawdx2 != 0 && s.nbval > 2) {
        s.rawlinsce = s.rawdxdy * s.rawdxdy / s.rawdx2;
        s.rawlinscr = s.rawlinsct - s.rawlinsce;
        s.rawsdres = rootof(s.rawlinscr, n - 2);
        s.rawsda = s.rawsdres / std::sqrt(s.rawdx2);
        s.rawsdb = std::sqrt(xbar * xbar / s.rawdx2 + 1 / n) * s.rawsdres;
    } else {
        s.rawsdna = na;
    }
    classline();
    if (s.rawsdna != na && s.rawsdres != 0 && !std::isnan(s.rawsdres) && rawfit)
        s.rawta = s.rawa / (s.rawsdres / std::sqrt(s.rawdx2));
    else
        s.rawtana = na;
    classt();

    const int32_t p = s.nbclass;
    for (int32_t i = 1; i <= p; ++i) {
        if (s.classcount[i] == 0) continue;
        if (meanfit) {
            s.scem += (s.fitval[i] - ym) * (s.fitval[i] - ym);
            s.scrm += (s.ymean[i] - s.fitval[i]) * (s.ymean[i] - s.fitval[i]);
        }
        s.sctm += (s.ymean[i] - ym) * (s.ymean[i] - ym);
    }
    // S1 is the part of the between-class sum that the line through the class
    // points explains, each point weighing its class's count; the rest of that
    // sum is S2, never negative. With classes of one size this is that size
    // times scem. Weighing unequal classes by one size (the largest count, or
    // the mean one of a grouped curve) can pass the between-class sum and
    // leave S2 and F below zero.
    s.s1 = 0;
    if (s.nbval > 0) {
        long double cx = 0, sxy = 0, sxx = 0;
        for (int32_t i = 1; i <= p; ++i)
            if (s.classcount[i] > 0) cx += s.classcount[i] * static_cast<long double>(s.classval[i].x[0]);
        cx /= s.nbval;
        for (int32_t i = 1; i <= p; ++i) {
            if (s.classcount[i] == 0) continue;
            const long double dx = s.classval[i].x[0] - cx, dy = s.ymean[i] - static_cast<long double>(ybar);
            sxy += s.classcount[i] * dx * dy;
            sxx += s.classcount[i] * dx * dx;
        }
        if (sxx != 0) s.s1 = static_cast<double>(sxy * sxy / sxx);
    }
    // The class-size check keeps weighing the class points by one size: with
    // classes of unequal size its S1 then differs from the raw line's, and
    // the user is told so.
    const double s1equal = s.nbseries > 1 ? s.scem * m : s.scem * m / pne;
    for (int32_t i = 1; i <= p; ++i)
        for (size_t j = 0; j < s.classval[i].y.size(); ++j) {
            const double y = s.classval[i].y[j];
            if (rawfit) {
                const double f = lineval(s.classval[i].x[j], s.rawa, s.rawb) - ybar;
                s.sceb += f * f;
            }
            s.sctb += (y - ybar) * (y - ybar);
        }
    s.s3 = s.scr;
    s.s2 = s.sct - s.s1 - s.s3;
    s.s4 = s.s1 + s.s2 + s.s3;
    const double rawdev = rawfit ? s.sctb - s.sceb - s.s3 : nan;
    // Constant y leaves the total at 0: the ratios are not formed.
    s.eta = rootof(s.sce, s.sct);
    if (s.sctm != 0) s.rmeans = s.scem == 0 ? 0 : std::sqrt(s.scem / s.sctm);
    s.rlin = s.s4 == 0 ? nan : (1 - (s.s3 + s.s2) / s.s4 < 0 ? nan : std::sqrt(1 - (s.s3 + s.s2) / s.s4));

    SizeCheck check = SizeCheck::None;
    if (rawfit && s.s4 != 0) {
        const double q = 1 - (s.s3 + rawdev) / s.s4;
        s.rrawcls = q < 0 ? nan : std::sqrt(q);
        s.rraw = rootof(s.sceb, s.sctb);
        const double eta2 = std::isnan(s.eta) ? 0 : s.eta * s.eta;
        const double r2 = std::isnan(s.rrawcls) ? q : s.rrawcls * s.rrawcls;
        s.gap = (eta2 - r2) * s.s4 - (s.sct - s1equal - s.s3);
        if (std::fabs(s.gap) > 0.0001) {
            const double den = s1equal - s.sceb;
            const double ratio = den == 0 ? std::numeric_limits<double>::infinity() : std::fabs(s.gap / den);
            check = ratio < 1.01 && s.constsize == QStringLiteral("n") && s.xvaries != QStringLiteral("o")
                        ? SizeCheck::UnequalSizes
                        : SizeCheck::Anomaly;
        } else {
            check = SizeCheck::Agrees;
        }
    }
    const double dfres = (pne - 2) + (n - pne);
    if (dfres > 0 && s.s2 + s.s3 != 0) s.fclass = s.s1 / ((s.s2 + s.s3) / dfres);
    if (s.nbclassne > 2 && s.s3 != 0 && n > pne) s.f2class = (s.s2 / (pne - 2)) / (s.s3 / (n - pne));
    if (rawfit) {
        if (s.nbval > 2 && rawdev + s.s3 != 0) s.fraw = s.sceb / ((rawdev + s.s3) / (n - 2));
        if (s.nbclassne > 2 && s.s3 != 0 && n > pne) s.f2raw = (rawdev / (pne - 2)) / (s.s3 / (n - pne));
    }
    return check;
}

} // namespace regclass

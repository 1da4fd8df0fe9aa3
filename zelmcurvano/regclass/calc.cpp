#include "zelmcurvano/regclass/calc.h"

#include "zelmcurvano/regclass/state.h"

#include <cmath>
#include <vector>

namespace regclass {

CalcFault computeclasses() {
    State& s = state();
    const auto na = QStringLiteral("n/a");
    s.sumx = s.sumy = s.sumxy = s.sumx2 = s.sumy2 = 0;
    s.rawsumx = s.rawsumy = s.rawsxx = s.rawsxy = 0;
    s.sumdx = s.sumdy = s.sumdxdy = s.sumdx2 = s.sumdy2 = 0;
    s.rawdx2 = s.rawdy2 = s.rawdxdy = 0;
    s.classa = s.classb = s.rawa = s.rawb = 0;
    s.varx = s.vary = s.covxy = s.corratio = 0;
    s.sct = s.sce = s.scr = 0;
    s.meanfitna.clear(), s.rawfitna.clear(), s.sdna.clear();
    s.rawsdna.clear(), s.tana.clear(), s.rawtana.clear();

    const int32_t p = s.classval.empty() ? 0 : static_cast<int32_t>(s.classval.size()) - 1;
    s.nbclass = p;
    s.classsumy.assign(p + 1, 0.0);
    s.classcount.assign(p + 1, 0);
    s.ymean.assign(p + 1, 0.0);
    s.fitval.assign(p + 1, 0.0);
    s.fitsq.assign(p + 1, 0.0);

    // One pass for the class totals and the raw sums of the raw line.
    s.nbclassne = 0;
    s.nbval = 0;
    // The raw line in extended precision: its intercept is a difference of
    // two means, where double sums lose the last digits the report prints.
    // A class of one x (typed classes, curves of one abscissa) takes its
    // share of the centred products from its sum.
    long double lsumx = 0, lsumy = 0;
    std::vector<long double> lclassy(p + 1, 0);
    std::vector<char> onex(p + 1, 1);
    for (int32_t i = 1; i <= p; ++i) {
        const auto& c = s.classval[i];
        s.classcount[i] = static_cast<int32_t>(c.y.size());
        long double cy = 0;
        bool same = true;
        for (size_t j = 0; j < c.y.size(); ++j) {
            cy += c.y[j];
            lsumx += c.x[j];
            same = same && c.x[j] == c.x[0];
        }
        lsumy += cy;
        lclassy[i] = cy;
        onex[i] = same;
        s.classsumy[i] = static_cast<double>(cy);
        s.nbval += s.classcount[i];
        if (s.classcount[i] > 0) ++s.nbclassne;
    }
    s.rawsumx = static_cast<double>(lsumx), s.rawsumy = static_cast<double>(lsumy);
    if (s.nbclassne == 0) return CalcFault::AllEmpty;
    const double pne = s.nbclassne;

    for (int32_t i = 1; i <= p; ++i) {
        if (s.classcount[i] == 0) continue;
        const double x = s.classval[i].x[0];
        const double m = s.classsumy[i] / s.classcount[i];
        s.ymean[i] = m;
        s.sumx += x;
        s.sumy += m;
        s.sumxy += x * m;
        s.sumx2 += x * x;
        s.sumy2 += m * m;
    }

    const long double lxbar = lsumx / s.nbval, lybar = lsumy / s.nbval;
    const double ybar = static_cast<double>(lybar);
    long double lsxy = 0, lsxx = 0;
    // One pass over the values for the centred sums and the one-way variance
    // analysis: about the raw mean when the classes differ in size, else about
    // the mean of the class points.
    const double xm = s.sumx / pne, ym = s.sumy / pne;
    const double mref = s.constsize == QStringLiteral("n") ? ybar : ym;
    for (int32_t i = 1; i <= p; ++i) {
        const double mi = s.ymean[i];
        const auto& cx = s.classval[i].x;
        const auto& cy = s.classval[i].y;
        const double n = static_cast<double>(cy.size());
        double sr = 0;
        if (onex[i]) {
            for (size_t j = 0; j < cy.size(); ++j) sr += (cy[j] - mi) * (cy[j] - mi);
            if (!cy.empty()) {
                const long double dx = cx[0] - lxbar;
                lsxy += dx * (lclassy[i] - n * lybar);
                lsxx += n * dx * dx;
            }
        } else {
            long double sxy = 0, sxx = 0;
            for (size_t j = 0; j < cy.size(); ++j) {
                const long double dx = cx[j] - lxbar, dy = cy[j] - lybar;
                sxy += dx * dy;
                sxx += dx * dx;
                sr += (cy[j] - mi) * (cy[j] - mi);
            }
            lsxy += sxy;
            lsxx += sxx;
        }
        // About any other centre the squares are those about the class mean
        // plus the class's count times the squared shift.
        s.rawdy2 += sr + n * (mi - ybar) * (mi - ybar);
        s.sct += sr + n * (mi - mref) * (mi - mref);
        s.scr += sr;
        s.sce += n * (mi - mref) * (mi - mref);
    }
    s.rawsxy = static_cast<double>(lsxy), s.rawsxx = static_cast<double>(lsxx);
    s.rawdx2 = s.rawsxx;
    s.rawdxdy = s.rawsxy;
    if (s.rawsxx != 0) {
        const long double a = lsxy / lsxx;
        s.rawa = static_cast<double>(a);
        s.rawb = static_cast<double>(lybar - lxbar * a);
    } else {
        s.rawfitna = na;
    }

    if ((s.sumx2 == 0 && s.sumx == 0) || (s.rawsxx == 0 && s.rawsumx == 0)) return CalcFault::NoData;

    for (int32_t i = 1; i <= p; ++i) {
        if (s.classcount[i] == 0) continue;
        const double dx = s.classval[i].x[0] - xm, dy = s.ymean[i] - ym;
        s.sumdx += dx;
        s.sumdy += dy;
        s.sumdxdy += dx * dy;
        s.sumdx2 += dx * dx;
        s.sumdy2 += dy * dy;
    }
    if (s.sumdx2 != 0) {
        s.classa = s.sumdxdy / s.sumdx2;
        s.classb = ym - xm * s.classa;
        for (int32_t i = 1; i <= p; ++i) {
            if (s.classcount[i] == 0) continue;
            s.fitval[i] = lineval(s.classval[i].x[0], s.classa, s.classb);
            s.fitsq[i] = s.fitval[i] * s.fitval[i];
        }
    } else {
        s.meanfitna = na;
    }

    s.varx = s.sumdx2 / pne;
    s.vary = s.sumdy2 / pne;
    s.covxy = s.sumdxdy / pne;
    if (s.sct != 0) s.corratio = std::sqrt(s.sce / s.sct);
    return CalcFault::None;
}

} // namespace regclass

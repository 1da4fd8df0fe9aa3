/*
 * Fits a least-squares line to each curve and keeps its two ends and a growth rate in the curves
 * state. drregression sizes the tables, measures the common abscissa range and has fitcurve fill
 * one entry per curve; it reports run-time errors itself and records success in regdone.
 * drawregline later turns stored ends into screen and printer positions and draws the screen line,
 * letting errors reach its caller. It relies on tables sized by an earlier fit and on regavail
 * being "o".
 */
#include "zelmcurvano/curves/regression.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>
#include <vector>

namespace curves {

namespace {

// The run time raises an overflow where a Double leaves its range.
void add(double& acc, double v) {
    acc += v;
    // Testing for a finite value catches infinity and also the NaN that opposite infinities would
    // give.
    if (!std::isfinite(acc)) rt::raise(rt::errOverflow);
}

// Raises for an unknown curve instead of answering 0, so a bad number is not mistaken for an empty
// curve.
int32_t pointcount(int16_t curve) {
    const auto& n = model::dataset().nbptplot;
    if (curve < 0 || curve >= int(n.size())) rt::raise(rt::errSubscript);
    return n[size_t(curve)];
}

// The curve number is not tested for being negative here, because fitcurve has already passed it
// through pointcount.
bool inzoom(int16_t curve, int32_t point) {
    const auto& sel = model::zoom().selflags;
    if (curve >= int(sel.size()) || point < 1 || point > int32_t(sel[size_t(curve)].size())) return false;
    return sel[size_t(curve)][size_t(point - 1)] == 1;
}

QString growth(double r) {
    const QString t = rt::Format(r * 100, QStringLiteral("0.00")) + QLatin1Char('%');
    // The sign is decided on the unrounded ratio, so 0.00001 still gets a plus in front of its
    // rounded zero.
    return r > 0 ? QLatin1Char('+') + t : t;
}

void undetermined(int16_t curve) {
    const QString text = core::msg(784) + QLatin1Char(' ') + core::msg(577) + QLatin1Char(' ') +
                         QString::number(curve) + QLatin1Char('/') + QString::number(core::state().nbcourbes);
    core::showmsg(0, text, 48, core::msg(37));
}

void failed(const rt::Error& e) {
    core::seterrwhere();
    const QString text = e.description() + QStringLiteral(" ; ") + core::msg(114) + core::state().errwhere +
                         QStringLiteral(". ") + core::msg(835);
    core::showmsg(0, text, 16, core::msg(11));
}

void fitcurve(int16_t cv, double lo, double hi, bool zoom, bool dates) {
    State& s = state();
    auto& r = model::regsums();
    const auto& a = model::dataset();
    const int32_t n = pointcount(cv);
    r.sumx = r.sumy = 0;
    // The ordinate extremes are kept under the same rule, though nothing
    // reads them.
    double ylo = a.dymax, yhi = a.dymin;
    // A local page is used, so fitting leaves the data set's curpage where it was.
    int16_t page = 1;
    int32_t offset = 0;
    for (int32_t k = 1; k <= n; ++k) {
        scales::pageidx(page, k, offset);
        const int32_t i = model::pointindex(offset, page);
        const double x = model::ptv(1, i, cv), y = model::ptv(2, i, cv);
        add(r.sumx, x);
        add(r.sumy, y);
        // The zoom limits only how far the line reaches; the sums above take in the points outside
        // it too.
        if (!zoom || inzoom(cv, i)) {
            if (x < lo) lo = x;
            if (x > hi) hi = x;
            if (y < ylo) ylo = y;
            if (y > yhi) yhi = y;
        }
    }
    auto& line = s.regline[size_t(cv)];
    line[1][1] = lo, line[1][2] = hi;
    // Leaves before the division by n. The rate stays the empty string that drregression assigned.
    if (n <= 0) {
        line[2][1] = line[2][2] = 0;
        return;
    }
    const double mx = r.sumx / n, my = r.sumy / n;
    double sxy = 0, sxx = 0;
    r.sumdx = 0;
    // The second pass needs the means of the first, and has to start its paging again from page 1.
    page = 1;
    for (int32_t k = 1; k <= n; ++k) {
        scales::pageidx(page, k, offset);
        const int32_t i = model::pointindex(offset, page);
        const double dx = double(model::ptv(1, i, cv)) - mx, dy = double(model::ptv(2, i, cv)) - my;
        add(r.sumdx, dx);
        add(sxy, dx * dy);
        add(sxx, dx * dx);
    }
    // Happens when the abscissae do not spread, as with a single point; no slope exists, so the
    // division is never reached.
    if (sxx == 0) {
        undetermined(cv);
        s.regundet[size_t(cv)] = 1;
        // The ordinates take the abscissae; the line is not drawn and has
        // no growth rate.
        line[2][1] = lo, line[2][2] = hi;
        s.regrate[size_t(cv)] = QStringLiteral("n/d");
        return;
    }
    // For points (1,1), (2,2) and (3,2), sxy is 1 and sxx is 2, so the slope is 0.5 and b is (5 -
    // 3) / 3 = 0.667. The ends are then (1, 1.167) and (3, 2.167).
    const double slope = rt::Div(sxy, sxx);
    const double b = (r.sumy - slope * r.sumx) / n;
    line[2][1] = slope * lo + b;
    line[2][2] = slope * hi + b;
    const double x1 = line[1][1], x2 = line[1][2], y1 = line[2][1], y2 = line[2][2];
    // Tests the values read back from the table, after they were stored there.
    if (!std::isfinite(y1) || !std::isfinite(y2)) rt::raise(rt::errOverflow);
    QString text = QStringLiteral("n/d");
    if (dates) {
        // With dates the rate is the change relative to the first ordinate, scaled to 365 abscissa
        // units. From 200 to 230 over 730 units it is 0.15 * 365 / 730 = 7.5%. A line starting at
        // 0 has no such rate and keeps "n/d".
        if (y1 != 0 && x2 - x1 != 0) text = growth(rt::Div(rt::Div(y2 - y1, y1) * 365, x2 - x1));
    } else if (x2 - x1 != 0) {
        // Without dates the rate is simply the slope shown as a percentage: 0.5 gives 50%.
        text = growth(rt::Div(y2 - y1, x2 - x1));
    }
    s.regrate[size_t(cv)] = text;
}

// The smallest and largest abscissa over every curve's plotted points. The
// data set's dxmin and dxmax are measured only for typed points and by the
// filters: a set read from its file leaves them at whatever they held. A
// point that cannot be read is reported when its curve is fitted.
void xextremes(double& lo, double& hi) {
    bool any = false;
    for (int16_t cv = 1; cv <= core::state().nbcourbes; ++cv) {
        // The try block sits inside the loop, so an unreadable curve costs only its remaining
        // points and the others are still measured.
        try {
            const int32_t n = pointcount(cv);
            int16_t page = 1;
            int32_t offset = 0;
            for (int32_t k = 1; k <= n; ++k) {
                scales::pageidx(page, k, offset);
                const double x = model::ptv(1, model::pointindex(offset, page), cv);
                if (!any || x < lo) lo = x;
                if (!any || x > hi) hi = x;
                any = true;
            }
        } catch (const rt::Error&) {}
    }
    // With no readable point at all, the stored extremes are the only range left.
    if (!any) lo = model::dataset().dxmin, hi = model::dataset().dxmax;
}

} // namespace

void drregression() {
    auto& c = core::state();
    const auto& a = model::dataset();
    const auto& g = model::zoom();
    State& s = state();
    c.subprocname = QStringLiteral("drregression");
    try {
        // Curves are numbered from 1, hence the extra slot. The max keeps a negative count from
        // turning into a huge unsigned size.
        const size_t n = size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1;
        s.regline.assign(n, {});
        s.regrate.assign(n, QString());
        s.regundet.assign(n, 0);
        model::regsums().sumx = model::regsums().sumy = 0;
        const bool zoom = g.selstarted == QLatin1String("o") && g.seldone == QLatin1String("o");
        const bool dates = a.optdates.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
        // The data-set extremes crossed over, so that any point taken
        // replaces them.
        double xlo = 0, xhi = 0;
        xextremes(xlo, xhi);
        // The largest abscissa goes in as lo and the smallest as hi. With a range of 0 to 10, a
        // curve over 3 to 7 starts at lo = 10 and hi = 0 and ends at 3 and 7. The first error ends
        // the loop, leaving later curves unfitted.
        for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) fitcurve(cv, xhi, xlo, zoom, dates);
        s.regdone = 1;
    } catch (const rt::Error& e) {
        failed(e);
        s.regdone = 0;
    }
}

// True means the screen line was drawn. When the fit is unavailable or the curve is empty, e is
// left untouched.
bool drawregline(int16_t graph, int16_t curve, RegEnds& e) {
    const State& s = state();
    if (s.regavail != QLatin1String("o") || pointcount(curve) <= 0) return false;
    if (curve >= int(s.regline.size())) rt::raise(rt::errSubscript);
    const auto& o = output::state();
    const auto& sc = scales::state();
    const auto& line = s.regline[size_t(curve)];
    const float w =
        curve < int(model::dataset().poidscourbe.size()) ? model::dataset().poidscourbe[size_t(curve)] : 1.0f;
    for (int j = 1; j <= 2; ++j) {
        const double x = line[1][j] + sc.xshift;
        e.sx[j] = float(layouts::state().posh + x * sc.ex);
        // Subtracted from pve because y grows downwards; the curve's weight, 1 when it has none,
        // scales the ordinate after epsilon is added.
        e.sy[j] = float(o.pve - (line[2][j] + sc.epsilon) * w * o.ey);
        // Printer ends are filled only for a positive coutmode. They differ from the screen ends
        // in the horizontal origin alone.
        if (s.coutmode > 0) {
            e.px[j] = float(o.prnposh + x * sc.ex);
            e.py[j] = e.sy[j];
        }
    }
    if (curve < int(s.regundet.size()) && s.regundet[size_t(curve)]) {
        // Gives both printer ends the same x, matching a line that could not be determined.
        e.px[2] = e.px[1];
        return false;
    }
    // Equal screen abscissae draw nothing, though the printer ends are already in e by then.
    if (e.sx[1] == e.sx[2]) return false;
    output::drz_line(191, graph, e.sx[1], e.sy[1], e.sx[2], e.sy[2], 0, 0, s.curvecolor, QString());
    return true;
}

} // namespace curves

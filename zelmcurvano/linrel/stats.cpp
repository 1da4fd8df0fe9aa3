/*
 * Computes the statistics of one table of quantities and writes them as text on the graph window's
 * picture. computestats() reads the shared State and returns a separate Stats, which resultlines()
 * formats, printresults() prints in colour and detailpages() lists value by value. Only
 * detailpages() changes State, through its line counter. Values are numbered from 1 throughout,
 * and slot 0 of the vectors stays unused.
 */
#include "zelmcurvano/linrel/stats.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/linrel/words.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>

namespace linrel {

namespace {

double sq(double v) {
    return std::pow(v, 2.0);
}
double root(double v) {
    // The run time refuses a negative argument instead of giving a NaN.
    if (v < 0 || std::isnan(v)) rt::raise(5);
    return std::pow(v, 1 / 2.0);
}
// The pattern keeps the decimal point of a whole number, so 15 prints as "15." and 1.5 as "1.5".
QString f3(double v) {
    return rt::Format(v, QStringLiteral("0.###"));
}
QString f4(double v) {
    return rt::Format(v, QStringLiteral("0.####"));
}
QString f6(double v) {
    return rt::Format(v, QStringLiteral("0.######"));
}
constexpr int32_t red = 0x0000FF; // RGB 255, 0, 0 as the colour value
const QString tab = QStringLiteral("\t");

void line(const QString& text) {
    output::drz_print(11, 0, text, 0, 0);
}
void colour(int32_t c) {
    output::drz_forecolor(11, 0, c);
}

} // namespace

// A source of "o" reads the number itself, without a bounds check, so critx must reach index i.
// Other sources read the label, and an index past the labels gives an empty text.
QString xtext(int i) {
    const State& s = state();
    if (s.linsrc == QLatin1String("o")) return rt::CStrSingle(s.critx[z(i)]);
    return z(i) < s.labx.size() ? s.labx[z(i)] : QString();
}
QString ytext(int j) {
    const State& s = state();
    if (s.linsrc == QLatin1String("o")) return rt::CStrSingle(s.crity[z(j)]);
    return z(j) < s.laby.size() ? s.laby[z(j)] : QString();
}

// critx and crity must reach indexes nbx and nby, and table t must exist in quant, as no index is
// checked here. The stored floats are widened to double before they are summed.
Stats computestats(int t) {
    const State& s = state();
    const int nx = s.nbx, ny = s.nby;
    Stats r;
    r.margx.assign(z(nx) + 1, 0), r.margy.assign(z(ny) + 1, 0);
    std::vector<double> wsumx(z(nx) + 1), wsumx2(z(nx) + 1), wsumy(z(ny) + 1), wsumy2(z(ny) + 1);
    std::vector<double> sumxj(z(ny) + 1), sumx2j(z(ny) + 1), sumxyj(z(ny) + 1), sumyi(z(nx) + 1),
        sumy2i(z(nx) + 1);
    r.cmeanx.assign(z(ny) + 1, 0), r.cvarx.assign(z(ny) + 1, 0);
    r.cmeany.assign(z(nx) + 1, 0), r.cvary.assign(z(nx) + 1, 0);
    // Argument order is y value, then x value, as in Quant::at.
    auto q = [&](int j, int i) { return static_cast<double>(s.quant.at(t, j, i)); };
    auto x = [&](int i) { return static_cast<double>(s.critx[z(i)]); };
    auto y = [&](int j) { return static_cast<double>(s.crity[z(j)]); };
    // Each quantity enters both margins, so n and n2 add up the same cells in a different order.
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j) r.margx[z(i)] += q(j, i), r.margy[z(j)] += q(j, i);
    for (int i = 1; i <= nx; ++i) {
        wsumx[z(i)] = x(i) * r.margx[z(i)];
        wsumx2[z(i)] = sq(x(i)) * r.margx[z(i)];
        r.n += r.margx[z(i)], r.sx += wsumx[z(i)], r.sxx += wsumx2[z(i)];
    }
    for (int j = 1; j <= ny; ++j) {
        wsumy[z(j)] = y(j) * r.margy[z(j)];
        wsumy2[z(j)] = sq(y(j)) * r.margy[z(j)];
        r.sy += wsumy[z(j)], r.syy += wsumy2[z(j)], r.n2 += r.margy[z(j)];
    }
    for (int j = 1; j <= ny; ++j) {
        for (int i = 1; i <= nx; ++i) {
            sumxj[z(j)] += x(i) * q(j, i);
            sumx2j[z(j)] += sq(x(i)) * q(j, i);
            sumxyj[z(j)] += (x(i) * q(j, i)) * y(j);
        }
        // A value without any quantity keeps mean 0 and variance 0. Its margin of 0 also removes
        // it from the weighted sums below, so these zeros don't distort the totals.
        if (r.margy[z(j)] != 0) {
            r.cmeanx[z(j)] = sumxj[z(j)] / r.margy[z(j)];
            // Mean of the squares minus the square of the mean, within one y value.
            r.cvarx[z(j)] = sumx2j[z(j)] / r.margy[z(j)] - sq(r.cmeanx[z(j)]);
        }
    }
    for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) {
            sumyi[z(i)] += y(j) * q(j, i);
            sumy2i[z(i)] += sq(y(j)) * q(j, i);
        }
        if (r.margx[z(i)] != 0) {
            r.cmeany[z(i)] = sumyi[z(i)] / r.margx[z(i)];
            r.cvary[z(i)] = sumy2i[z(i)] / r.margx[z(i)] - sq(r.cmeany[z(i)]);
        }
    }
    // An empty table: nothing to divide by (the caller says so).
    if (r.n == 0 || r.n2 == 0) return r;
    r.my = r.sy / r.n2;
    r.mx = r.sx / r.n;
    double acc = 0;
    // rx and ry are the averages of the conditional variances, ex and ey the variances of the
    // conditional means. Each pair adds up to the total: vx = ex + rx and vy = ey + ry. Figures
    // for y by x value are weighted by margx, those for x by y value by margy.
    for (int i = 1; i <= nx; ++i) acc += r.cvary[z(i)] * r.margx[z(i)];
    r.ry = acc / r.n;
    acc = 0;
    for (int j = 1; j <= ny; ++j) acc += r.cvarx[z(j)] * r.margy[z(j)];
    r.rx = acc / r.n2;
    acc = 0;
    for (int j = 1; j <= ny; ++j) acc += sq(r.cmeanx[z(j)] - r.mx) * r.margy[z(j)];
    r.ex = acc / r.n2;
    acc = 0;
    for (int i = 1; i <= nx; ++i) acc += sq(r.cmeany[z(i)] - r.my) * r.margx[z(i)];
    r.ey = acc / r.n;
    for (int j = 1; j <= ny; ++j) r.sxy += sumxyj[z(j)];
    r.vy = r.syy / r.n2 - sq(r.my);
    r.vx = r.sxx / r.n - sq(r.mx);
    // For x 1, 2 and y 10, 20 with 5 counts at (1, 10) and 5 at (2, 20): sxy is 50 + 200 = 250, so
    // c = 250 / 10 - 1.5 * 15 = 2.5. With vx 0.25 the slope a is 10, and b = 15 - 10 * 1.5 = 0.
    r.c = r.sxy / r.n - r.mx * r.my;
    // Without spread in x the slope is set to 0 and b becomes the mean of y, which avoids a
    // division by zero. The same holds for a2 and b2 without spread in y.
    r.a = r.vx != 0 ? r.c / r.vx : 0;
    r.b = r.my - r.a * r.mx;
    r.a2 = r.vy != 0 ? r.c / r.vy : 0;
    r.b2 = r.mx - r.a2 * r.my;
    const double prod = r.vx * r.vy;
    // The root is positive, so r takes its sign from the covariance.
    r.r = prod != 0 ? r.c / root(prod) : 0;
    r.etax = r.vx != 0 ? root(r.ex / r.vx) : 0;
    r.etay = r.vy != 0 ? root(r.ey / r.vy) : 0;
    return r;
}

// One table per curve names curve t; fewer tables than curves means they were pooled, and the
// range from 1 is given instead.
QString curvesuffix(int t) {
    const State& s = state();
    const core::State& c = core::state();
    if (s.linsrc == QLatin1String("o") || c.nbcourbes == 1) return QString();
    if (s.nbtab == c.nbcourbes) return QStringLiteral(" courbe/curve :") + QString::number(t);
    return QStringLiteral(" courbes/curves : 1 à/to :") + QString::number(c.nbcourbes);
}

// The order and number of these entries matter: printresults() picks its colours by position.
// Figures are separated by tabs, with the second line's coefficient in field 3, after the "-+-"
// mark.
QStringList resultlines(const Stats& r, int t) {
    const QString name = core::state().curfilename;
    QStringList l;
    l << msg(789) + name + curvesuffix(t) << QString();
    l << msg(793) + tab + f3(r.mx) << msg(794) + tab + f3(r.my) << msg(795) + tab + f3(r.vx)
      << msg(796) + tab + f3(r.vy) << msg(797) + tab + f3(r.ex) << msg(798) + tab + f3(r.ey)
      << msg(799) + tab + f3(r.rx) << msg(800) + tab + f3(r.ry)
      << QStringLiteral("covariance x,y :") + tab + f3(r.c)
      // eta(x) is the ratio of x on the classes of y, so it is "x/y", and
      // eta(y), from the means of y by x, is "y/x" (the other way round,
      // each label would name the other figure).
      << msg(801) + QStringLiteral(" x/y") + tab + f6(r.etax)
      << msg(801) + QStringLiteral(" y/x") + tab + f6(r.etay);
    l << QString() << msg(609) << QString();
    l << msg(610) + tab + f6(r.a) + tab + QStringLiteral("-+-") + tab + f6(r.a2);
    l << QString()
      << msg(611) + QString(10, ' ') + tab + f4(r.b) + QStringLiteral("  ") + tab + QStringLiteral("-+-") +
             tab + f6(r.b2);
    l << QString() << msg(612) + tab + f6(r.r);
    return l;
}

void printresults(const Stats& r, int t) {
    const QStringList l = resultlines(r, t);
    for (int k = 0; k < l.size(); ++k) {
        // Title and the coefficients' heading in black, values in red.
        if (k == 2 || k == 17) colour(red);
        if (k == 14) colour(0);
        line(l[k]);
    }
}

bool detailpages(const Stats& r, int t) {
    State& s = state();
    const QString title = msg(803) + QStringLiteral(" : ") + core::state().curfilename;
    auto header = [&](const char* axis) {
        line(QString(5, ' ') + msg(804) + tab + msg(805) + QLatin1String(axis) + tab + msg(806) +
             QLatin1String(axis));
    };
    output::drz_cls(11, 0);
    output::drz_currentx(11, 0, 0, 0, 0);
    output::drz_currenty(11, 0, 1, 0, 0);
    // The blank line, the title and the column heading make the 3; each value adds 1.
    s.detaillines = 3;
    line(QString());
    colour(0);
    line(title + curvesuffix(t));
    header(" Y :");
    colour(red);
    // A full page is shown before the line that would pass its 23rd value.
    auto room = [&](const char* axis) {
        // After 23 values the counter is 26, so the page is shown before the 24th. Testing ahead
        // of the line, not after it, keeps a page that is exactly full from being shown when
        // nothing follows.
        if (s.detaillines <= 25) return true;
        regression::showgraph();
        if (core::isswitch(2)) return false;
        output::drz_cls(11, 0);
        line(QString());
        colour(0);
        line(title);
        header(axis);
        s.detaillines = 3;
        colour(red);
        return true;
    };
    for (int i = 1; i <= s.nbx; ++i) {
        if (!room(" Y :")) return false;
        line(xtext(i) + tab + f3(r.cmeany[z(i)]) + tab + QString(25, ' ') + f3(r.cvary[z(i)]));
        s.detaillines += 1;
    }
    // The second heading isn't counted and the counter runs on, so both parts share the 23 values
    // of a page.
    line(QString());
    colour(0);
    header(" X :");
    colour(red);
    for (int j = 1; j <= s.nby; ++j) {
        if (!room(" X :")) return false;
        line(ytext(j) + tab + f3(r.cmeanx[z(j)]) + tab + QString(25, ' ') + f3(r.cvarx[z(j)]));
        s.detaillines += 1;
    }
    return true;
}

} // namespace linrel

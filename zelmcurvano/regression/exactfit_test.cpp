// The fit against an exact rational least-squares line of the same doubles
// (Boost's cpp_rational), on sets where raw sums lose digits.
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/regfixture.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>

using namespace regtest;
using regression::state;
using Q = boost::multiprecision::cpp_rational;

namespace {

struct Exact {
    double a, b, rss;
};

Exact exactline(const std::vector<double>& x, const std::vector<double>& y) {
    const size_t n = x.size();
    Q sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) sx += Q(x[i]), sy += Q(y[i]);
    const Q mx = sx / n, my = sy / n;
    Q sxx = 0, sxy = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        const Q dx = Q(x[i]) - mx, dy = Q(y[i]) - my;
        sxx += dx * dx, sxy += dx * dy, syy += dy * dy;
    }
    const Q a = sxy / sxx, b = my - a * mx, rss = syy - a * sxy;
    return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(rss)};
}

class ExactReference : public RegTest {};

TEST_F(ExactReference, Sets) {
    struct Set {
        const char* name;
        std::vector<double> x, y;
    };
    std::vector<Set> sets;
    sets.push_back({"Anscombe I",
                    {10, 8, 13, 9, 11, 14, 6, 4, 12, 7, 5},
                    {8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68}});
    Set w1{"Wampler1", {}, {}}, w2{"Wampler2", {}, {}}, far{"far from 0", {}, {}};
    for (int i = 0; i <= 20; ++i) {
        const double x = i;
        w1.x.push_back(x), w1.y.push_back(1 + x + x * x + x * x * x + x * x * x * x + x * x * x * x * x);
        w2.x.push_back(x), w2.y.push_back(1 + 0.1 * x + 0.01 * x * x + 0.001 * x * x * x +
                                          1e-4 * std::pow(x, 4) + 1e-5 * std::pow(x, 5));
    }
    for (int i = 0; i < 40; ++i)
        far.x.push_back(1.7e9 + i / 7.0), far.y.push_back(3 * far.x.back() + std::sin(i));
    sets.push_back(w1), sets.push_back(w2), sets.push_back(far);
    const auto norris = columns(QStringLiteral("norris.dat"));
    sets.push_back({"Norris", norris[1], norris[0]});

    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        points(set.x, set.y);
        Msgs box(rt::messageSeam(), {{QString(), 1}});
        regression::calculs();
        const Exact e = exactline(set.x, set.y);
        const double n = static_cast<double>(set.x.size());
        EXPECT_NEAR(state().rega, e.a, 1e-12 * std::fabs(e.a));
        EXPECT_NEAR(state().regb, e.b, 1e-9 * (std::fabs(e.b) + std::fabs(e.a) * std::fabs(set.x[0])));
        EXPECT_NEAR(state().regs, std::sqrt(e.rss / (n - 2)), 1e-8 * std::sqrt(e.rss / (n - 2)));
    }
}

} // namespace

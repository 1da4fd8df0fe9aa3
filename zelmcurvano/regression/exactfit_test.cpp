// The fit against an exact rational least-squares line of the same doubles
// (Boost's cpp_rational), on sets where raw sums lose digits; NIST's StRD
// sets against their certificates by an exact fit of NIST's own model, and
// R's line on them against the exact line.
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <QFile>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <map>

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

// A decimal as written ("-.11019", "83.0", "0.5E-03"), exactly.
Q decimal(const QByteArray& text) {
    QByteArray t = text.trimmed().toUpper();
    int exp = 0;
    if (const qsizetype e = t.indexOf('E'); e >= 0) exp = t.mid(e + 1).toInt(), t = t.left(e);
    const bool neg = t.startsWith('-');
    if (neg || t.startsWith('+')) t = t.mid(1);
    const qsizetype dot = t.indexOf('.');
    if (dot >= 0) exp -= int(t.size() - dot - 1), t.remove(dot, 1);
    // A leading 0 would make the digits octal.
    while (t.size() > 1 && t.startsWith('0')) t.remove(0, 1);
    boost::multiprecision::cpp_int num(t.isEmpty() ? "0" : t.constData()), ten = 1;
    for (int i = 0; i < std::abs(exp); ++i) ten *= 10;
    Q q = exp >= 0 ? Q(num * ten) : Q(num) / Q(ten);
    return neg ? -q : q;
}

// Half a unit of the last digit written, relative to the value.
double lastdigit(const QByteArray& text) {
    QByteArray t = text.trimmed().toUpper();
    int exp = 0;
    if (const qsizetype e = t.indexOf('E'); e >= 0) exp = t.mid(e + 1).toInt(), t = t.left(e);
    const qsizetype dot = t.indexOf('.');
    return 0.5 * std::pow(10.0, exp - (dot < 0 ? 0 : int(t.size() - dot - 1)));
}

struct Strd {
    QString model;                             // "polynomial" (powers of x) or "linear" (the columns)
    int k = 0;                                 // parameters, B0 the constant
    std::vector<QByteArray> b, sd;             // certified estimates and their standard deviations
    QByteArray rsd, r2;                        // residual standard deviation, R-squared
    std::vector<std::vector<QByteArray>> rows; // y, then the predictors, as written
};

Strd readstrd(const QString& name) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/regression/testdata/") +
            name);
    Strd d;
    if (!f.open(QIODevice::ReadOnly)) return d;
    bool data = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (line.simplified().isEmpty()) continue;
        if (data) {
            d.rows.emplace_back(w.begin(), w.end());
        } else if (w[0] == "Model:") {
            d.model = QString::fromLatin1(w.value(1)), d.k = w.value(2).toInt();
        } else if (w[0].startsWith('B') && w.size() == 3) {
            d.b.push_back(w[1]), d.sd.push_back(w[2]);
        } else if (w[0] == "Residual") {
            d.rsd = w.back();
        } else if (w[0] == "R-Squared") {
            d.r2 = w.back();
        } else if (w[0] == "Data:") {
            data = true;
        }
    }
    return d;
}

// The exact least-squares fit of the set's model: the parameters, their
// standard deviations, the residual standard deviation and R-squared.
struct ExactFit {
    std::vector<Q> b;
    std::vector<double> sd;
    double rsd = 0, r2 = 0;
};

ExactFit exactfit(const Strd& d) {
    const size_t k = size_t(d.k), n = d.rows.size();
    std::vector<std::vector<Q>> X(n, std::vector<Q>(k));
    std::vector<Q> y(n);
    for (size_t i = 0; i < n; ++i) {
        y[i] = decimal(d.rows[i][0]);
        X[i][0] = 1;
        for (size_t j = 1; j < k; ++j)
            X[i][j] = d.model == QLatin1String("polynomial") ? X[i][j - 1] * decimal(d.rows[i][1])
                                                             : decimal(d.rows[i][j]);
    }
    // Gauss-Jordan on [X'X | I | X'y]: the inverse and the solution at once.
    std::vector<std::vector<Q>> m(k, std::vector<Q>(2 * k + 1));
    for (size_t r = 0; r < k; ++r) {
        for (size_t c = 0; c < k; ++c)
            for (size_t i = 0; i < n; ++i) m[r][c] += X[i][r] * X[i][c];
        m[r][k + r] = 1;
        for (size_t i = 0; i < n; ++i) m[r][2 * k] += X[i][r] * y[i];
    }
    for (size_t c = 0; c < k; ++c) {
        size_t p = c;
        while (m[p][c] == 0) ++p;
        std::swap(m[p], m[c]);
        const Q piv = m[c][c];
        for (Q& v : m[c]) v /= piv;
        for (size_t r = 0; r < k; ++r) {
            if (r == c || m[r][c] == 0) continue;
            const Q f = m[r][c];
            for (size_t j = c; j <= 2 * k; ++j) m[r][j] -= f * m[c][j];
        }
    }
    ExactFit e;
    for (size_t j = 0; j < k; ++j) e.b.push_back(m[j][2 * k]);
    Q rss = 0, sy = 0, sst = 0;
    for (size_t i = 0; i < n; ++i) {
        Q r = y[i];
        for (size_t j = 0; j < k; ++j) r -= X[i][j] * e.b[j];
        rss += r * r, sy += y[i];
    }
    const Q my = sy / n;
    for (size_t i = 0; i < n; ++i) sst += (y[i] - my) * (y[i] - my);
    const Q s2 = rss / (n - k);
    for (size_t j = 0; j < k; ++j) e.sd.push_back(std::sqrt(static_cast<double>(s2 * m[j][k + j])));
    e.rsd = std::sqrt(static_cast<double>(s2));
    e.r2 = static_cast<double>(1 - rss / sst);
    return e;
}

const char* const strdsets[] = {"Pontius.dat",  "Filip.dat",    "Longley.dat",
                                "Wampler3.dat", "Wampler4.dat", "Wampler5.dat"};

// NIST's files as stored: their data meet their certificates to the last
// digit written, under an exact fit of NIST's model.
TEST(StrdReference, DataMeetTheirCertificates) {
    for (const char* name : strdsets) {
        SCOPED_TRACE(name);
        const Strd d = readstrd(QString::fromLatin1(name));
        ASSERT_GT(d.k, 1);
        ASSERT_EQ(d.b.size(), size_t(d.k));
        ASSERT_GT(d.rows.size(), size_t(d.k));
        const ExactFit e = exactfit(d);
        for (size_t j = 0; j < size_t(d.k); ++j) {
            SCOPED_TRACE(j);
            // A certified value of 1 exactly has no error of its own.
            const Q cert = decimal(d.b[j]);
            EXPECT_LE(static_cast<double>(abs(e.b[j] - cert)), lastdigit(d.b[j]));
            EXPECT_NEAR(e.sd[j], d.sd[j].toDouble(), lastdigit(d.sd[j]) + 1e-16 * e.sd[j]);
        }
        EXPECT_NEAR(e.rsd, d.rsd.toDouble(), lastdigit(d.rsd) + 1e-16 * e.rsd);
        EXPECT_NEAR(e.r2, d.r2.toDouble(), lastdigit(d.r2) + 1e-16);
    }
}

// R's line on the StRD sets (the fixtures of scripts/regression_reference.R)
// against the exact line of the same doubles: raw sums would lose digits.
TEST(StrdReference, RLineIsTheExactLine) {
    const QString dir =
        qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/regression/testdata/");
    for (const char* name : {"pontius", "filip", "wampler3", "wampler4", "wampler5", "longley_x1",
                             "longley_x2", "longley_x3", "longley_x4", "longley_x5", "longley_x6"}) {
        SCOPED_TRACE(name);
        QFile f(dir + QStringLiteral("r_") + QLatin1String(name) + QStringLiteral(".txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        const int n = lines.value(0).simplified().split(' ').value(1).toInt();
        ASSERT_GT(n, 2);
        std::vector<double> x, y;
        std::map<QByteArray, QByteArray> v;
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> w = lines[i].simplified().split(' ');
            if (w.size() != 2) continue;
            if (i <= n)
                x.push_back(w[0].toDouble()), y.push_back(w[1].toDouble());
            else
                v[w[0]] = w[1];
        }
        ASSERT_EQ(x.size(), size_t(n));
        const Exact e = exactline(x, y);
        // R's QR leaves about 1e-13 of the line's scale; 15 digits printed.
        EXPECT_NEAR(v["a"].toDouble(), e.a, 1e-11 * std::fabs(e.a));
        EXPECT_NEAR(v["b"].toDouble(), e.b, 1e-11 * (std::fabs(e.b) + std::fabs(e.a * x[0])));
        const double s = std::sqrt(e.rss / (n - 2));
        EXPECT_NEAR(v["s"].toDouble(), s, 1e-11 * s);
    }
}

} // namespace

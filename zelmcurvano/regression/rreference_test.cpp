// The fit, the tests and the forecasts against R 4.2's lm, summary, confint
// and predict on the same points (fixtures written by
// scripts/regression_reference.R).
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/significance.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <map>

using namespace regtest;
using regression::state;

namespace {

// Every set R's figures were written for.
const char* const rsets[] = {"norris",     "cars",       "anscombe1",  "pontius",
                             "filip",      "wampler1",   "wampler2",   "wampler3",
                             "wampler4",   "wampler5",   "longley_x1", "longley_x2",
                             "longley_x3", "longley_x4", "longley_x5", "longley_x6"};

struct RSet {
    std::vector<double> x, y;
    std::map<QString, double> v;
};

RSet load(const QString& name) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/regression/testdata/r_") +
            name + QStringLiteral(".txt"));
    RSet r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const int n = lines.value(0).section(' ', 1).toInt();
    for (int i = 1; i <= n; ++i) {
        const QStringList p = lines[i].simplified().split(' ');
        r.x.push_back(p[0].toDouble()), r.y.push_back(p[1].toDouble());
    }
    for (int i = n + 1; i < lines.size(); ++i) {
        const QStringList p = lines[i].simplified().split(' ');
        r.v[p[0]] = p[1].toDouble();
    }
    return r;
}

// The unrounded doubles: R's QR and the centred sums part at about 1e-13
// (on Norris both lie that far from NIST's certificate), so they are held
// to 1e-11; every printed figure is held to half a unit of its last digit.
double halfunit(double want) {
    return 1e-11 * std::fabs(want) + 1e-300;
}

class RReference : public RegTest {
  protected:
    void tables(const RSet& r, int df) {
        auto& s = state();
        s.tabdims = {static_cast<int16_t>(df + 1), 1};
        s.studtab.dim(df + 1, 2);
        s.chi2tab.dim(df + 1, 3);
        s.studtab.at(df, 2) = static_cast<float>(r.v.at("qt"));
        s.chi2tab.at(df, 2) = static_cast<float>(r.v.at("chilo"));
        s.chi2tab.at(df, 3) = static_cast<float>(r.v.at("chihi"));
    }
    // The number a line prints, and half a unit of its last digit.
    struct Printed {
        double value = NAN, half = 0;
    };
    static Printed printed(const QStringList& page, const QString& start) {
        for (const QString& l : page) {
            if (!l.startsWith(start)) continue;
            const QString t = l.mid(start.size()).trimmed();
            const qsizetype e = t.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
            const QString mant = e < 0 ? t : t.left(e);
            const qsizetype dot = mant.indexOf(QLatin1Char('.'));
            const int decimals = dot < 0 ? 0 : int(mant.size() - dot - 1);
            return {t.toDouble(), 0.5 * std::pow(10.0, (e < 0 ? 0 : t.mid(e + 1).toInt()) - decimals)};
        }
        ADD_FAILURE() << "no line " << start.toStdString();
        return {};
    }
    // R's figures are written to 15 digits: a product of two of them is
    // known to about 1e-14 of itself.
    static void near(const Printed& p, double want, double err = 0) {
        EXPECT_NEAR(p.value, want, p.half + err + 1e-14 * std::fabs(want));
    }
};

TEST_F(RReference, FitTestsAndForecasts) {
    const testsupport::PointSep point; // the texts below hold the point
    for (const char* name : rsets) {
        SCOPED_TRACE(name);
        const RSet r = load(QString::fromLatin1(name));
        ASSERT_FALSE(r.x.empty());
        const int n = static_cast<int>(r.x.size()), df = n - 2;
        pages.clear();
        points(r.x, r.y);
        {
            Msgs box(rt::messageSeam(), {{QString(), 1}});
            regression::calculs();
        }
        auto& s = state();
        const auto& v = r.v;
        EXPECT_NEAR(s.rega, v.at("a"), halfunit(v.at("a")));
        EXPECT_NEAR(s.regb, v.at("b"), halfunit(v.at("b")));
        EXPECT_NEAR(s.regs, v.at("s"), halfunit(v.at("s")));
        EXPECT_NEAR(s.regsb, v.at("se_b"), halfunit(v.at("se_b")));
        EXPECT_NEAR(s.regta, v.at("t_a"), halfunit(v.at("t_a")));
        EXPECT_NEAR(s.regb2 / s.regsb, v.at("t_b"), halfunit(v.at("t_b")));

        // The tests with the table's single-precision t: coef +- t se, and
        // R's confint within the table's own error.
        tables(r, df);
        const double t = static_cast<float>(v.at("qt")), terr = std::fabs(t - v.at("qt"));
        Prompts p(rt::promptSeam(),
                  {{QString(), typed("5")},
                   {QString(), typed("1")},
                   {QString(), typed("2")},
                   {QString(), typed(QByteArray::number(v.at("x1"), 'g', 17).constData())},
                   {QString(), typed(QByteArray::number(v.at("x2"), 'g', 17).constData())}});
        Msgs m(rt::messageSeam(), {{QString(), rt::btnYes}, {QString(), rt::btnNo}, {QString(), 1}});
        regression::regtests();
        ASSERT_GE(pages.size(), 1u);
        const QStringList& page = pages[0];
        const Printed alo = printed(page, QStringLiteral("minimal value of 'a':"));
        near(alo, v.at("a") - t * v.at("se_a"));
        near(alo, v.at("a_lo"), terr * v.at("se_a"));
        const Printed bhi = printed(page, QStringLiteral("maximal value of 'b' :"));
        near(bhi, v.at("b") + t * v.at("se_b"));
        near(bhi, v.at("b_hi"), terr * v.at("se_b"));
        const double s2 = v.at("s") * v.at("s");
        near(printed(page, QStringLiteral("minimal variance of incertitude factor :")),
             s2 * df / static_cast<float>(v.at("chihi")));

        // Forecasts at the mean and past the largest x: R's intervals, with
        // the table's t in place of R's.
        ASSERT_EQ(s.fcpoint.size(), 3u);
        for (int i = 1; i <= 2; ++i) {
            const QString k = QString::number(i);
            const double fit = v.at("fit" + k), hp = (v.at("phi" + k) - fit) * t / v.at("qt");
            const double hm = (v.at("chi" + k) - fit) * t / v.at("qt");
            // The typed x is kept in double precision.
            const double x = v.at("x" + k);
            const double yhat = v.at("b") + v.at("a") * x;
            EXPECT_NEAR(s.fcpoint[i], yhat, 1e-9 * (1 + std::fabs(yhat)));
            EXPECT_NEAR(s.fcmax[i] - s.fcpoint[i], hp, 1e-6 * hp);
            EXPECT_NEAR(s.fcmeanmax[i] - s.fcpoint[i], hm, 1e-6 * hm);
        }
    }
}

// Where R is installed, its figures are re-made: the fixtures hold.
TEST_F(RReference, FixturesAreRsOwn) {
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) GTEST_SKIP() << "Rscript is not installed";
    QTemporaryDir out;
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QProcess pr;
    pr.start(rscript, {src + QStringLiteral("/scripts/regression_reference.R"), src, out.path()});
    ASSERT_TRUE(pr.waitForFinished(60000));
    ASSERT_EQ(pr.exitCode(), 0) << pr.readAllStandardError().toStdString();
    for (const char* name : rsets) {
        const QString file = QStringLiteral("r_") + QLatin1String(name) + QStringLiteral(".txt");
        QFile a(out.filePath(file)), b(src + QStringLiteral("/zelmcurvano/regression/testdata/") + file);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }
}

} // namespace

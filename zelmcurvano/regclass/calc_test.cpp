#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/grouping.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regclass/tests.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using regclass::ClassValues;
using regclass::state;

struct RefSet {
    std::vector<int> cls;
    std::vector<double> x, y;
    QMap<QString, double> fig;
};

RefSet readref(const QString& name) {
    RefSet r;
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/regclass/testdata/r_") +
            name + QStringLiteral(".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList w =
            in.readLine().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (w.size() == 3) {
            r.cls.push_back(w[0].toInt());
            r.x.push_back(w[1].toDouble());
            r.y.push_back(w[2].toDouble());
        } else if (w.size() == 2) {
            r.fig[w[0]] = w[1].toDouble();
        }
    }
    return r;
}

// Classes 1..p from (class, x, y) rows.
std::vector<ClassValues> classesof(const std::vector<int>& cls, const std::vector<double>& x,
                                   const std::vector<double>& y) {
    std::vector<ClassValues> v(1);
    for (size_t k = 0; k < cls.size(); ++k) {
        if (cls[k] >= static_cast<int>(v.size())) v.resize(cls[k] + 1);
        v[cls[k]].x.push_back(x[k]);
        v[cls[k]].y.push_back(y[k]);
    }
    return v;
}

void expectnear(double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << what;
}

void expectfigures(const RefSet& r) {
    const auto& s = state();
    expectnear(s.sct, r.fig["sct"], "sct");
    expectnear(s.sce, r.fig["sce"], "sce");
    expectnear(s.scr, r.fig["scr"], "scr");
    expectnear(s.corratio * s.corratio, r.fig["eta2"], "eta2");
    expectnear(s.classa, r.fig["classa"], "classa");
    expectnear(s.classb, r.fig["classb"], "classb");
    expectnear(s.rawa, r.fig["rawa"], "rawa");
    expectnear(s.rawb, r.fig["rawb"], "rawb");
    expectnear(s.sdres, r.fig["sdres"], "sdres");
    expectnear(s.sda, r.fig["sda"], "sda");
    expectnear(s.sdb, r.fig["sdb"], "sdb");
    expectnear(s.ta, r.fig["ta"], "ta");
    expectnear(s.fraw, r.fig["fraw"], "fraw");
    expectnear(s.rraw, r.fig["rraw"], "rraw");
    expectnear(s.f2raw, r.fig["f2raw"], "f2raw");
    expectnear(s.eta * s.eta, r.fig["eta2"], "eta");
    // The lack-of-fit analysis of the line on the classes' x.
    expectnear(s.s1, r.fig["s1"], "s1");
    expectnear(s.s2, r.fig["s2"], "s2");
    expectnear(s.fclass, r.fig["fclass"], "fclass");
    expectnear(s.f2class, r.fig["f2class"], "f2class");
}

// The computations and the tests, as one run does them; nbseries and the
// values per class the run takes: the largest class for curves, the point
// count for one grouped curve.
regclass::SizeCheck runall(int32_t nbseries) {
    auto& s = state();
    s.nbseries = nbseries;
    s.valperclass = 0;
    for (const auto& c : s.classval)
        s.valperclass = nbseries > 1 ? std::max(s.valperclass, static_cast<int32_t>(c.y.size()))
                                     : s.valperclass + static_cast<int32_t>(c.y.size());
    EXPECT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    return regclass::computetests();
}

// Curves as classes: the variance analysis is R's anova(lm(y ~ factor(x))),
// the lines lm(ymean ~ x) and lm(y ~ x).
TEST(RegclassReference, CurvesAsClassesMatchR) {
    for (const char* name : {"toothgrowth", "cars"}) {
        SCOPED_TRACE(name);
        const RefSet r = readref(QString::fromLatin1(name));
        auto& s = state();
        s.classval = classesof(r.cls, r.x, r.y);
        s.constsize = QString::fromLatin1(std::string(name) == "cars" ? "n" : "o");
        runall(static_cast<int32_t>(s.classval.size()) - 1);
        expectfigures(r);
        EXPECT_TRUE(s.meanfitna.isEmpty());
        EXPECT_TRUE(s.rawfitna.isEmpty());
    }
    // ToothGrowth's classes all lie at one x each and are of one size: both
    // lines are the same.
    const RefSet t = readref(QStringLiteral("toothgrowth"));
    EXPECT_NEAR(t.fig["classa"], t.fig["rawa"], 1e-12);
    auto& s = state();
    s.classval = classesof(t.cls, t.x, t.y);
    s.constsize = QStringLiteral("o");
    EXPECT_EQ(runall(3), regclass::SizeCheck::Agrees);
    expectnear(s.fclass, s.fraw, "fclass");
    expectnear(s.s1, s.sceb, "s1");
}

// One-curve sets grouped from a lower limit by a width (a real width kept as
// typed), their classes placed at their midpoints, against R on (midpoint,
// y): faithful and cars in classes of unequal sizes, morley in five of 20.
// The "constant classes" F and F2 are R's lack-of-fit analysis for both,
// and the class-size check still tells of the unequal sizes.
TEST(RegclassReference, GroupedSetMatchesR) {
    const struct {
        const char* name;
        float low;
        double width;
        regclass::SizeCheck check;
    } sets[] = {{"faithful", 1.5f, 0.5, regclass::SizeCheck::UnequalSizes},
                {"cars5", 4, 5, regclass::SizeCheck::UnequalSizes},
                {"morley", 0.5f, 1, regclass::SizeCheck::Agrees}};
    for (const auto& g : sets) {
        SCOPED_TRACE(g.name);
        const RefSet r = readref(QString::fromLatin1(g.name));
        std::vector<std::vector<float>> xs(1), ys(1);
        for (size_t k = 0; k < r.x.size(); ++k) {
            xs[0].push_back(static_cast<float>(r.x[k]));
            ys[0].push_back(static_cast<float>(r.y[k]));
        }
        QStringList trace;
        auto& s = state();
        s.constsize = QStringLiteral("n");
        ASSERT_EQ(regclass::groupclasses(xs, ys, g.low, g.width, trace), regclass::GroupFault::None);
        std::vector<ClassValues> v(s.classnb + 1);
        for (int32_t i = 1; i <= s.classnb; ++i)
            for (double y : s.classy[i]) {
                v[i].x.push_back(s.classmid[i]);
                v[i].y.push_back(y);
            }
        // Every point lands in the class R cut it into.
        std::vector<int> counts(s.classnb + 1, 0);
        for (int c : r.cls) ++counts[c];
        for (int32_t i = 1; i <= s.classnb; ++i) EXPECT_EQ(s.classfreq[i], counts[i]) << i;
        s.classval = v;
        EXPECT_EQ(runall(1), g.check);
        expectfigures(r);
        EXPECT_GE(s.s2, 0);
        // Every value at its class's x: the class figures are the raw ones.
        expectnear(s.fclass, s.fraw, "fclass");
        expectnear(s.f2class, s.f2raw, "f2class");
    }
}

// Classes of one size keep the S1 they always had: that size times the
// squares of the line on the class points about their mean.
TEST(RegclassReference, EqualClassesKeepTheirS1) {
    for (const char* name : {"toothgrowth", "morley"}) {
        SCOPED_TRACE(name);
        const RefSet r = readref(QString::fromLatin1(name));
        auto& s = state();
        s.classval = classesof(r.cls, r.x, r.y);
        s.constsize = QStringLiteral("o");
        runall(static_cast<int32_t>(s.classval.size()) - 1);
        expectnear(s.s1, s.scem * s.valperclass, "s1");
        expectfigures(r);
    }
}

// NIST Norris split into four curves of nine: the raw line meets the
// certificate.
TEST(RegclassReference, NorrisInFourCurvesMeetsCertificate) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/regression/testdata/norris.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    std::vector<int> cls;
    std::vector<double> x, y;
    while (!in.atEnd()) {
        const QStringList w =
            in.readLine().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (w.size() != 2) continue;
        y.push_back(w[0].toDouble());
        x.push_back(w[1].toDouble());
        cls.push_back(static_cast<int>(cls.size()) / 9 + 1);
    }
    ASSERT_EQ(cls.size(), 36u);
    auto& s = state();
    s.classval = classesof(cls, x, y);
    s.constsize = QStringLiteral("o");
    ASSERT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    EXPECT_EQ(s.nbval, 36);
    EXPECT_NEAR(s.rawa, 1.00211681802045, 1e-14);
    EXPECT_NEAR(s.rawb, -0.262323073774029, 1e-13);
}

ClassValues cls(std::vector<double> x, std::vector<double> y) {
    return ClassValues{std::move(x), std::move(y)};
}

TEST(RegclassCompute, EmptyClassCountsInPButNotPPrime) {
    auto& s = state();
    // Class 2 empty: means and sums from classes 1 and 3 only, divisors p' = 2.
    s.classval = {ClassValues{}, cls({1, 1}, {2, 4}), ClassValues{}, cls({3, 3, 3}, {5, 6, 7})};
    s.constsize = QStringLiteral("n");
    ASSERT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    EXPECT_EQ(s.nbclass, 3);
    EXPECT_EQ(s.nbclassne, 2);
    EXPECT_EQ(s.nbval, 5);
    EXPECT_DOUBLE_EQ(s.ymean[2], 0.0);
    EXPECT_DOUBLE_EQ(s.sumx, 4.0);
    EXPECT_DOUBLE_EQ(s.sumy, 9.0);
    EXPECT_DOUBLE_EQ(s.varx, 1.0); // (1-2)^2 + (3-2)^2 over 2
    EXPECT_DOUBLE_EQ(s.classa, 1.5);
    EXPECT_DOUBLE_EQ(s.classb, 1.5);
    EXPECT_DOUBLE_EQ(s.fitval[2], 0.0);
    EXPECT_DOUBLE_EQ(s.fitval[3], 6.0);
}

TEST(RegclassCompute, FaultsAndUnfittableLines) {
    auto& s = state();
    s.constsize = QStringLiteral("n");
    s.classval = {ClassValues{}, ClassValues{}, ClassValues{}};
    EXPECT_EQ(regclass::computeclasses(), regclass::CalcFault::AllEmpty);
    s.classval = {ClassValues{}, cls({0, 0}, {1, 2}), cls({0}, {3})};
    EXPECT_EQ(regclass::computeclasses(), regclass::CalcFault::NoData);

    // One x for every value: neither line can be fitted, slopes 0.
    s.classval = {ClassValues{}, cls({2, 2}, {1, 2}), cls({2}, {3})};
    ASSERT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    EXPECT_EQ(s.meanfitna, QStringLiteral("n/a"));
    EXPECT_EQ(s.rawfitna, QStringLiteral("n/a"));
    EXPECT_EQ(s.classa, 0.0);
    EXPECT_EQ(s.rawa, 0.0);

    // Constant y: no division by the zero total, correlation ratio 0, and the
    // markers of the last run are cleared.
    s.classval = {ClassValues{}, cls({1, 1}, {4, 4}), cls({2, 3}, {4, 4})};
    ASSERT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    EXPECT_TRUE(s.meanfitna.isEmpty());
    EXPECT_EQ(s.sct, 0.0);
    EXPECT_EQ(s.corratio, 0.0);
    EXPECT_EQ(s.classa, 0.0);
    EXPECT_DOUBLE_EQ(s.classb, 4.0);
}

TEST(RegclassCompute, LineValue) {
    EXPECT_DOUBLE_EQ(regclass::lineval(2, 3, 1), 7.0);
}

} // namespace

namespace {

// Where R is installed, its figures are re-made: the fixtures hold.
TEST(RegclassReference, FixturesAreRsOwn) {
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) GTEST_SKIP() << "Rscript is not installed";
    QTemporaryDir out;
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QProcess pr;
    pr.start(rscript, {src + QStringLiteral("/scripts/regclass_reference.R"), out.path()});
    ASSERT_TRUE(pr.waitForFinished(60000));
    ASSERT_EQ(pr.exitCode(), 0) << pr.readAllStandardError().toStdString();
    for (const char* name : {"toothgrowth", "cars", "faithful", "cars5", "morley"}) {
        const QString file = QStringLiteral("r_") + QLatin1String(name) + QStringLiteral(".txt");
        QFile a(out.filePath(file)), b(src + QStringLiteral("/zelmcurvano/regclass/testdata/") + file);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }
}

} // namespace

namespace {

using regclass::SizeCheck;

SizeCheck runclasses(std::vector<ClassValues> v, const char* constsize, int32_t m) {
    auto& s = state();
    s.classval = std::move(v);
    s.constsize = QString::fromLatin1(constsize);
    s.nbseries = static_cast<int32_t>(s.classval.size()) - 1;
    s.valperclass = m;
    EXPECT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    return regclass::computetests();
}

// Values this run cannot form stay unformed (NaN, printed "n/a"), never an
// earlier run's.
TEST(RegclassTests, UnformedValuesAreCleared) {
    auto& s = state();
    // A full run first, so every value holds something.
    runclasses({ClassValues{}, cls({1, 1}, {1, 2}), cls({2, 2}, {3, 5}), cls({3, 3}, {4, 7})}, "o", 2);
    ASSERT_FALSE(std::isnan(s.f2raw));
    ASSERT_FALSE(std::isnan(s.ta));

    // Two non-empty classes: no deviations of the class line, no F2.
    runclasses({ClassValues{}, cls({1, 1}, {1, 2}), cls({2, 2}, {3, 5})}, "o", 2);
    EXPECT_EQ(s.sdna, QStringLiteral("n/a"));
    EXPECT_EQ(s.tana, QStringLiteral("n/a"));
    EXPECT_TRUE(std::isnan(s.sdres));
    EXPECT_TRUE(std::isnan(s.ta));
    EXPECT_TRUE(std::isnan(s.f2class));
    EXPECT_TRUE(std::isnan(s.f2raw));
    EXPECT_FALSE(std::isnan(s.fclass));

    // One value per class: only the class line's values.
    runclasses({ClassValues{}, cls({1}, {1}), cls({2}, {3}), cls({3}, {4})}, "o", 1);
    EXPECT_FALSE(std::isnan(s.ta));
    EXPECT_TRUE(std::isnan(s.fraw));
    EXPECT_TRUE(std::isnan(s.s1));
    EXPECT_TRUE(std::isnan(s.eta));

    // Constant y: no error, the ratios are not formed.
    runclasses({ClassValues{}, cls({1, 1}, {4, 4}), cls({2, 2}, {4, 4}), cls({3, 3}, {4, 4})}, "o", 2);
    EXPECT_TRUE(std::isnan(s.eta));
    EXPECT_TRUE(std::isnan(s.rraw));
    EXPECT_EQ(s.classa, 0.0);
}

TEST(RegclassTests, ClassSizeCheck) {
    // Equal classes, one x each: the decomposition agrees.
    EXPECT_EQ(
        runclasses({ClassValues{}, cls({1, 1}, {1, 2}), cls({2, 2}, {3, 5}), cls({3, 3}, {4, 7})}, "o", 2),
        SizeCheck::Agrees);
    // Curves of 3, 2 and 1 values: the check tells of the unequal sizes, and
    // S1 and S2 share the between-class sum, neither below zero.
    EXPECT_EQ(
        runclasses({ClassValues{}, cls({1, 1, 1}, {1, 2, 2}), cls({2, 2}, {3, 5}), cls({3}, {6})}, "n", 3),
        SizeCheck::UnequalSizes);
    EXPECT_GE(state().s2, 0);
    EXPECT_NEAR(state().s1 + state().s2, state().sce, 1e-12);
    // x varying within a class: an anomaly, whatever the ratio.
    EXPECT_EQ(runclasses({ClassValues{}, cls({1, 1.5}, {1, 2}), cls({2, 2.5}, {3, 5}), cls({3, 3.5}, {4, 7})},
                         "o", 2),
              SizeCheck::Anomaly);
}

} // namespace

// The decomposition, the report's figures, the trend, its tests and the
// forecasts against R 4.2's decompose, lm, summary, confint and predict
// (fixtures written by scripts/deseason_reference.R).
#include "zelmcurvano/testsupport/desfixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

using namespace destest;

namespace {

// One fixture as load reads it: x holds the n values from index 0, p the number of seasons, model
// "+" or "*", and v the named figures. The test reads v with at(), so a name the file lacks throws
// and fails the test instead of comparing with a silent 0.
struct RSeries {
    std::vector<double> x;
    int p = 0;
    QString model;
    std::map<QString, double> v;
};

QString fixturedir() {
    return qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/deseason/testdata");
}

RSeries load(const QString& name) {
    QFile f(fixturedir() + QStringLiteral("/r_") + name + QStringLiteral(".txt"));
    RSeries r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The head line is split at single blanks: word 1 is the count n, word 2 the period, word 3
    // the model. value() gives an empty text for a missing word, so a short head yields n = 0.
    const QStringList head = lines.value(0).split(' ');
    const int n = head.value(1).toInt();
    r.p = head.value(2).toInt();
    r.model = head.value(3);
    for (int i = 1; i <= n; ++i) r.x.push_back(lines[i].trimmed().toDouble());
    for (int i = n + 1; i < lines.size(); ++i) {
        const QStringList p = lines[i].simplified().split(' ');
        r.v[p[0]] = p[1].toDouble();
    }
    return r;
}

// Within half a unit of the last printed digit (and the doubles' noise).
void printednear(const QString& text, double want, double halfunit) {
    // A value printed with three decimals may differ by 0.0005: 1.2344 shown as 1.234 is 0.0004
    // off and passes. The relative terms let an exact tie through, where rounding noise alone
    // decides.
    const double got = text.toDouble();
    EXPECT_NEAR(got, want, halfunit * (1 + 1e-9) + 1e-9 * std::fabs(want)) << text.toStdString();
}

QString after(const QStringList& lines, const QString& start) {
    for (const QString& l : lines)
        if (l.startsWith(start)) return l.mid(start.size()).trimmed();
    ADD_FAILURE() << "no line " << start.toStdString();
    return QString();
}

class DeseasonReference : public DesTest {};

TEST_F(DeseasonReference, DecompositionTrendTestsAndForecasts) {
    for (const char* name : {"co2", "nottem", "ukgas", "weekly", "airpassengers"}) {
        SCOPED_TRACE(name);
        const RSeries r = load(QString::fromLatin1(name));
        ASSERT_FALSE(r.x.empty());
        const auto& v = r.v;
        const int n = static_cast<int>(r.x.size()), p = r.p;
        const bool mult = r.model == QLatin1String("*");
        series(r.x, p, mult ? "*" : "+");
        const deseason::Report rep = deseason::makereport();
        auto& s = deseason::state();

        // Season lines: the page of components, one per season.
        QStringList seasons = (rep.pages[1] + rep.pages[2]).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(seasons.size(), p);
        for (int k = 1; k <= p; ++k) {
            const double fig = v.at(QStringLiteral("figure%1").arg(k));
            // compsais counts from 1 and the printed lines from 0, so season k is compsais[k] and
            // seasons[k - 1]; the last blank-separated word of the line is the figure.
            EXPECT_NEAR(s.compsais[size_t(k)], fig, 1e-9 * (1 + std::fabs(fig)));
            printednear(seasons[k - 1].section(' ', -1), fig, 0.0005);
            EXPECT_TRUE(s.marqsais[size_t(k)].isEmpty());
        }
        // Value lines, from page 3 on.
        QStringList values;
        for (size_t pg = 3; pg < rep.pages.size(); ++pg)
            values += rep.pages[pg].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Headings and other lines of these pages fall away here, which leaves one line per value
        // for the count against n.
        values = values.filter(QRegularExpression(QStringLiteral("^datum ")));
        ASSERT_EQ(values.size(), n);
        for (int k = 1; k <= n; ++k) {
            // simplified() folds the padding blanks, so the words have fixed places: 1 is the
            // rank, 4 the adjusted value.
            const QStringList t = values[k - 1].simplified().split(' ');
            ASSERT_GE(t.size(), 5);
            EXPECT_EQ(t[1].toInt(), k);
            printednear(t[4], v.at(QStringLiteral("adjusted%1").arg(k)), 0.0005);
        }

        deseason::trendfit();
        const auto& g = regression::state();
        const double a = v.at("a"), b = v.at("b");
        EXPECT_NEAR(s.trenda, a, 1e-9 * std::fabs(a));
        // This coefficient may be close to 0, where a purely relative tolerance would shrink to
        // nothing; the added 1 keeps an absolute floor of 1e-9.
        EXPECT_NEAR(s.trendb, b, 1e-9 * (1 + std::fabs(b)));
        EXPECT_NEAR(s.trendr, v.at("r"), 1e-9);
        EXPECT_NEAR(g.regs, v.at("s"), 1e-9 * v.at("s"));
        EXPECT_NEAR(g.tslope, v.at("t_a"), 1e-8 * std::fabs(v.at("t_a")));
        EXPECT_NEAR(g.regf, v.at("f"), 1e-8 * v.at("f"));

        // The tests with single-precision table values, as the tables hold them.
        const int df = n - 2;
        const float t = static_cast<float>(v.at("qt")), lo = static_cast<float>(v.at("chilo")),
                    hi = static_cast<float>(v.at("chihi")), f = static_cast<float>(v.at("qf"));
        tables(df, t, lo, hi, f);
        const QStringList tl = deseason::testlines(t, lo, hi, f);
        // R's half widths were made with the double quantile, the program's use the single t.
        // Dividing by qt gives the standard error and t widens it again: a half width of 4 at qt 2
        // becomes 4.02 at t 2.01.
        const double wa = (v.at("a_hi") - a) / v.at("qt") * t, wb = (v.at("b_hi") - b) / v.at("qt") * t;
        printednear(after(tl, QStringLiteral("minimal value of a :")), a - wa, 0.00005);
        printednear(after(tl, QStringLiteral("central value of a :")), a, 0.00005);
        printednear(after(tl, QStringLiteral("maximal value of a :")), a + wa, 0.00005);
        printednear(after(tl, QStringLiteral("minimal value of b :")), b - wb, 0.00005);
        printednear(after(tl, QStringLiteral("maximal value of b :")), b + wb, 0.00005);
        printednear(after(tl, QStringLiteral("t from sample T  :")), v.at("t_a"), 0.00005);
        printednear(after(tl, QStringLiteral("divided by their degrees of freedom)  :")), v.at("f"), 0.00005);
        EXPECT_EQ(after(tl, QStringLiteral("F must be compared to 'f': ")), rt::CStrSingle(f));
        EXPECT_EQ(after(tl, QStringLiteral("'T' must be compared to t: ")), rt::CStrSingle(t));
        const double s2 = v.at("s") * v.at("s");
        // The larger chi-square quantile gives the smaller bound: with s2 = 2, df = 10, lo = 4 and
        // hi = 20 the variance lies between 1 and 5.
        printednear(after(tl, QStringLiteral("minimal variance of incertitude factor:")), s2 * df / hi,
                    0.00005);
        printednear(after(tl, QStringLiteral("maximal variance of incertitude factor:")), s2 * df / lo,
                    0.00005);

        // Forecasts at the period after the series and at period 5.
        s.fcper.assign(3, 0), s.fcseason.assign(3, 0), s.fcliss.assign(3, 0), s.fcsais.assign(3, 0);
        s.fcampliss.assign(3, 0);
        auto& gw = regression::state();
        gw.fcmin.assign(3, 0), gw.fcmax.assign(3, 0), gw.fcmeanmin.assign(3, 0), gw.fcmeanmax.assign(3, 0);
        for (int i : {2, 3}) {
            const int per = static_cast<int>(v.at(QStringLiteral("per%1").arg(i)));
            const QStringList fl = deseason::forecastlines(1, per, t);
            ASSERT_EQ(fl.size(), 3);
            const QStringList l1 = fl[0].split(QChar(9)), l2 = fl[1].split(QChar(9)),
                              l3 = fl[2].split(QChar(9));
            const double fit = v.at(QStringLiteral("fit%1").arg(i));
            // phi and chi are upper bounds taken with qt; their distances from the fit are brought
            // to the single t in the same way as for a and b.
            const double d = (v.at(QStringLiteral("phi%1").arg(i)) - fit) / v.at("qt") * t;
            const double e = (v.at(QStringLiteral("chi%1").arg(i)) - fit) / v.at("qt") * t;
            // The season of a period repeats every p: with p = 12, period 13 is season 1 and
            // period 12 is season 12, not 0.
            const double fig = v.at(QStringLiteral("figure%1").arg((per - 1) % p + 1));
            const auto back = [&](double x) { return mult ? std::exp(x) : x; };
            printednear(QString::number(lastnumber(l1[1]), 'g', 17), back(fit), 0.005);
            // For "*" trend and season figure are both logs, so their exponentials multiply: ln
            // 100 and ln 1.1 give 110.
            printednear(QString::number(lastnumber(l1[2]), 'g', 17),
                        mult ? std::exp(fit) * std::exp(fig) : fit + fig, 0.005);
            printednear(QString::number(lastnumber(l2[0]), 'g', 17), back(fit - d), 0.005);
            printednear(QString::number(lastnumber(l2[1]), 'g', 17), back(fit + d), 0.005);
            // The width is the difference of the converted bounds; converting the distance itself
            // would give a ratio for "*".
            printednear(QString::number(lastnumber(l2[2]), 'g', 17), back(fit + d) - back(fit - d), 0.005);
            printednear(QString::number(lastnumber(l3[0]), 'g', 17), back(fit - e), 0.005);
            printednear(QString::number(lastnumber(l3[1]), 'g', 17), back(fit + e), 0.005);
            EXPECT_TRUE(l1[0].endsWith(QString::number(per)));
        }
    }
}

// Where R is installed, the script writes the fixtures unchanged.
TEST(DeseasonReferenceScript, RewritesTheFixtures) {
    const QString r = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (r.isEmpty()) GTEST_SKIP() << "Rscript is not installed";
    QTemporaryDir out;
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QProcess p;
    // The arguments go as a list without a shell, so blanks in the paths survive, and the output
    // goes to the temporary folder, leaving the fixtures untouched.
    p.start(r, {src + QStringLiteral("/scripts/deseason_reference.R"), src, out.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* name : {"co2", "nottem", "ukgas", "weekly", "airpassengers"}) {
        const QString file = QStringLiteral("r_%1.txt").arg(QLatin1String(name));
        QFile a(fixturedir() + '/' + file), b(out.filePath(file));
        // Both files must open, since two failed reads would give equal empty contents.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }
}

} // namespace

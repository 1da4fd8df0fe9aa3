// The statistics of a table: the worked tables, women against R 4.2, the
// identities every table meets, the detail pages and the fixtures' script.
#include "zelmcurvano/linrel/stats.h"
#include "zelmcurvano/testsupport/linfixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace lintest;
using linrel::state;

namespace {

// Shares its name with linrel::Stats, which is why the tests write that type out in full.
class Stats : public LinTest {};

// The rows given to settable() follow x and the columns y, so all 4 counts lie at x 2, y 3. Both
// variances are 0, which takes the guarded branch of every slope and ratio: the lines become the
// constants b = 3 and b2 = 2.
TEST_F(Stats, AllTheQuantityInOneCell) {
    settable({2, 5}, {3, 7}, {{4, 0}, {0, 0}});
    const linrel::Stats r = linrel::computestats(1);
    EXPECT_EQ(r.mx, 2);
    EXPECT_EQ(r.my, 3);
    EXPECT_EQ(r.vx, 0);
    EXPECT_EQ(r.vy, 0);
    EXPECT_EQ(r.c, 0);
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.a2, 0);
    EXPECT_EQ(r.b, 3);
    EXPECT_EQ(r.b2, 2);
    EXPECT_EQ(r.r, 0);
    EXPECT_EQ(r.etax, 0);
    EXPECT_EQ(r.etay, 0);
    EXPECT_EQ(r.cmeany[2], 0); // the empty x value 5
    EXPECT_EQ(r.cmeanx[2], 0); // the empty y value 7
}

// A perfect line y = 10x: the slopes are 10 and 0.1, r is 1, and no variance is left within a
// class, so rx and ry are exactly 0.
TEST_F(Stats, TwoValuesOnALinePrintTheirSeparator) {
    settable({1, 2}, {10, 20}, {{5, 0}, {0, 5}});
    const linrel::Stats r = linrel::computestats(1);
    EXPECT_DOUBLE_EQ(r.vx, 0.25);
    EXPECT_DOUBLE_EQ(r.vy, 25);
    EXPECT_DOUBLE_EQ(r.c, 2.5);
    EXPECT_DOUBLE_EQ(r.a, 10);
    EXPECT_DOUBLE_EQ(r.a2, 0.1);
    EXPECT_DOUBLE_EQ(r.r, 1);
    EXPECT_DOUBLE_EQ(r.ex, 0.25);
    EXPECT_DOUBLE_EQ(r.ey, 25);
    EXPECT_EQ(r.rx, 0);
    EXPECT_EQ(r.ry, 0);
    const QStringList l = linrel::resultlines(r, 1);
    // 1.5 needs its decimal, while 15, 1 and 0 are printed with a bare point; these texts pin that
    // format down.
    EXPECT_TRUE(l.contains(QStringLiteral("Marginal mean X :\t1.5")));
    EXPECT_TRUE(l.contains(QStringLiteral("Marginal mean Y :\t15.")));
    EXPECT_TRUE(l.contains(QStringLiteral("Correlation ratio y/x\t1.")));
    EXPECT_TRUE(l.contains(QStringLiteral("central value of the constant :          \t0.  \t-+-\t0.")));
}

// The x and y samples, plus the reference figures under the names used in the fixture file.
struct RWomen {
    std::vector<float> x, y;
    std::map<QString, double> v;
};

// Each line is a name followed by its values: x and y take the whole row, any other name only its
// first number, so it must have one. A file that can't be opened gives empty samples, which the
// tests catch by asking for 15 values.
RWomen loadwomen() {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/linrel/testdata/r_women.txt"));
    RWomen r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    // The list from split() owns its strings, so it outlives the decoded text it was cut from.
    // simplified() then folds runs of blanks, which would otherwise give empty fields.
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        QStringList p = line.simplified().split(' ');
        const QString name = p.takeFirst();
        if (name == QLatin1String("x") || name == QLatin1String("y"))
            for (const QString& t : p) (name == QLatin1String("x") ? r.x : r.y).push_back(t.toFloat());
        else
            r.v[name] = p[0].toDouble();
    }
    return r;
}

// A second fixture without additions gives these tests a suite name of their own, so a filter can
// select them.
class StatsReference : public LinTest {};

// One count at each (x, y) pair turns the table into a plain sample of 15 points, so the weighted
// formulas have to agree with the ordinary ones from R.
TEST_F(StatsReference, WomenAsADiagonalTable) {
    const RWomen w = loadwomen();
    ASSERT_EQ(w.x.size(), 15u);
    std::vector<std::vector<float>> q(15, std::vector<float>(15, 0));
    for (int i = 0; i < 15; ++i) q[size_t(i)][size_t(i)] = 1;
    settable(w.x, w.y, q);
    const linrel::Stats r = linrel::computestats(1);
    const std::pair<const char*, double> got[] = {
        {"mx", r.mx}, {"my", r.my}, {"vx", r.vx}, {"vy", r.vy}, {"c", r.c},       {"a", r.a},
        {"b", r.b},   {"a2", r.a2}, {"b2", r.b2}, {"r", r.r},   {"etax", r.etax}, {"etay", r.etay}};
    // The tolerance is relative with a floor of 1e-9: for b near -87.5 it allows about 8.9e-8. A
    // name absent from the fixture makes at() throw instead of comparing with 0.
    for (const auto& [name, v] : got)
        EXPECT_NEAR(v, w.v.at(QLatin1String(name)), 1e-9 * (1 + std::fabs(w.v.at(QLatin1String(name)))))
            << name;
    // The figures as printed, each within half a unit of its last digit.
    const QStringList l = linrel::resultlines(r, 1);
    // Field k of the first line that starts with the given text: 0 is the label, 1 the first
    // figure, 2 the "-+-" mark, 3 the second figure. Trimming removes the two spaces printed after
    // the constant; no match gives an empty text.
    auto field = [&](const char* start, int k) {
        for (const QString& t : l)
            if (t.startsWith(QLatin1String(start))) return t.section('\t', k, k).trimmed();
        return QString();
    };
    const std::tuple<const char*, int, const char*> cells[] = {
        {"central value of the 'a'", 1, "a"},      {"central value of the 'a'", 3, "a2"},
        {"central value of the constant", 1, "b"}, {"central value of the constant", 3, "b2"},
        {"value of regression", 1, "r"},           {"Marginal variance X", 1, "vx"},
        {"Marginal variance Y", 1, "vy"},          {"covariance", 1, "c"}};
    for (const auto& [start, k, name] : cells) {
        const QString t = field(start, k);
        EXPECT_NEAR(t.toDouble(), w.v.at(QLatin1String(name)), halfunit(t)) << start << k;
    }
    // The two constants differ in precision: b is printed to 4 decimals, b2 to 6.
    EXPECT_EQ(field("central value of the constant", 1), QStringLiteral("-87.5167"));
    EXPECT_EQ(field("central value of the constant", 3), QStringLiteral("25.723456"));
}

// Runs the whole command through linrelat() with prepared answers, so the typed input, the
// calculation and the printed page are checked together.
TEST_F(StatsReference, WomenTypedAtTheKeyboard) {
    const RWomen w = loadwomen();
    ASSERT_EQ(w.x.size(), 15u);
    Msgs m(rt::messageSeam(), {{QStringLiteral("determine a linear relation"), 1},
                               {QStringLiteral("Do you want to use an existing data file"), rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnNo},
                               {QStringLiteral("display the results detailled"), rt::btnNo}});
    Prompts p(rt::promptSeam());
    std::vector<std::vector<double>> q(15, std::vector<double>(15, 0));
    for (size_t i = 0; i < 15; ++i) q[i][i] = 1;
    typedtable(p, std::vector<double>(w.x.begin(), w.x.end()), std::vector<double>(w.y.begin(), w.y.end()),
               q);
    linrel::linrelat();
    // The command leaves its results in the shared State, which is still valid after it returns.
    const linrel::Stats& r = state().stats;
    EXPECT_NEAR(r.a, w.v.at("a"), 1e-9);
    EXPECT_NEAR(r.b, w.v.at("b"), 1e-9);
    EXPECT_NEAR(r.r, w.v.at("r"), 1e-12);
    // Both ratios 1: every conditional variance is 0.
    EXPECT_NEAR(r.etax, 1, 1e-12);
    EXPECT_NEAR(r.etay, 1, 1e-12);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().contains(QStringLiteral("value of regression coefficient :\t0.995495")));
    EXPECT_TRUE(shown.back().contains(QStringLiteral("Correlation ratio y/x\t1.")));
}

// Relations that hold for any table of counts, so no reference figures are needed. The samples
// include a negative x, a fractional x, empty cells and a perfect line.
TEST_F(StatsReference, IdentitiesOnEveryTable) {
    struct T {
        std::vector<float> x, y;
        std::vector<std::vector<float>> q;
    } tables[] = {
        {{1, 2, 3}, {10, 20}, {{3, 1}, {2, 2}, {0, 5}}},
        {{-4, 0.5f, 7, 9}, {1, 2, 3}, {{1, 2, 0}, {0, 4, 1}, {3, 0, 2}, {1, 1, 1}}},
        {{1, 2}, {10, 20}, {{5, 0}, {0, 5}}},
        {{150, 160, 170, 180}, {50, 60, 70}, {{4, 1, 0}, {2, 6, 1}, {0, 5, 4}, {0, 1, 3}}},
    };
    for (const T& t : tables) {
        settable(t.x, t.y, t.q);
        const linrel::Stats r = linrel::computestats(1);
        // Grows with the variances, because rounding errors in large squares such as 180 * 180 are
        // larger too.
        const double tol = 1e-9 * (1 + std::fabs(r.vx) + std::fabs(r.vy));
        EXPECT_NEAR(r.vx, r.ex + r.rx, tol);
        EXPECT_NEAR(r.vy, r.ey + r.ry, tol);
        // Both sides equal c * c / (vx * vy); for the perfect line that is 10 * 0.1 = 1.
        EXPECT_NEAR(r.a * r.a2, r.r * r.r, 1e-12);
        // A straight line can't explain more of the variance than the class means do, so r squared
        // is at most each squared ratio. The small margin covers rounding when they are equal.
        EXPECT_LE(r.r * r.r, r.etax * r.etax + 1e-12);
        EXPECT_LE(r.r * r.r, r.etay * r.etay + 1e-12);
        // Exact equality is fair here: the counts are small whole numbers, which doubles add
        // without error. The first table gives 4 + 4 + 5 by x and 5 + 8 by y, both 13.
        EXPECT_EQ(r.n, r.n2);
    }
}

// Regenerates the fixtures in the test's own directory and compares them byte for byte with the
// stored ones, so any change in number formatting fails as well. Without R the test is skipped,
// not failed.
TEST_F(StatsReference, ScriptWritesTheSameFixtures) {
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) GTEST_SKIP() << "Rscript is not installed";
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QProcess p;
    p.start(rscript, {src + QStringLiteral("/scripts/linrel_reference.R"), dir.path()});
    // Allows two minutes; a script that fails to start also gives false here.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* name : {"r_women.txt", "r_faithful.txt"}) {
        QFile a(dir.filePath(QLatin1String(name))),
            b(src + QStringLiteral("/zelmcurvano/linrel/testdata/") + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }
}

// Detail pages: 23 values fill the first page with the x part after them;
// the 24th starts a second page.
TEST_F(Stats, DetailPagesBreakAfter23Lines) {
    // The two sizes on either side of the page limit.
    for (const int n : {23, 24}) {
        SCOPED_TRACE(n);
        // Both rounds run in one test, so pages from the first would otherwise be counted in the
        // second.
        shown.clear();
        std::vector<float> x;
        for (int i = 1; i <= n; ++i) x.push_back(float(i));
        std::vector<std::vector<float>> q(size_t(n), {1, 0});
        // x 1 gets its count at y 2 and the others at y 1, so the first line shows mean 2 and can
        // be told from the rest.
        q[0] = {0, 1};
        settable(x, {1, 2}, q);
        const linrel::Stats r = linrel::computestats(1);
        ASSERT_TRUE(linrel::detailpages(r, 1));
        // Only the full page was shown; the last one is left on the picture and read from the
        // screen record below.
        ASSERT_EQ(shown.size(), 1u);
        const QStringList all = testsupport::rowtexts(screen, true);
        // Rows after the last clear belong to the page still on the picture.
        const QStringList last = all.mid(int(all.lastIndexOf(QStringLiteral("clear"))) + 1);
        const QString yhead =
            QStringLiteral("     index :\tConditionnal mean : Y :\tConditionnal variance : Y :");
        const QString xhead =
            QStringLiteral("     index :\tConditionnal mean : X :\tConditionnal variance : X :");
        EXPECT_EQ(shown[0].value(0), QStringLiteral("Detail of results : "));
        EXPECT_EQ(shown[0].value(1), yhead);
        EXPECT_EQ(shown[0].value(2), QStringLiteral("1\t2.\t") + QString(25, ' ') + QStringLiteral("0."));
        // Index 0 is the title and 1 the heading, so value 23 is found at index 24.
        EXPECT_EQ(shown[0].value(24), QStringLiteral("23\t1.\t") + QString(25, ' ') + QStringLiteral("0."));
        if (n == 23) {
            // The x part's header still on the first page, its lines on the next.
            EXPECT_EQ(shown[0].size(), 26);
            EXPECT_EQ(shown[0].last(), xhead);
            EXPECT_EQ(last.value(1), xhead);
        } else {
            EXPECT_EQ(shown[0].size(), 25);
            EXPECT_EQ(last.value(1), yhead);
            EXPECT_TRUE(last.value(2).startsWith(QStringLiteral("24\t1.\t")));
            EXPECT_EQ(last.value(3), xhead);
        }
        // For 23 values the last page has title, heading and two x lines, 4 rows; for 24 it also
        // has the remaining y line and the second heading, 6 rows.
        EXPECT_EQ(last.size(), n == 23 ? 4 : 6);
    }
}

} // namespace

// The regression on classes as a run: typed classes and the curves of a set
// through the tables and the computations to the results page, the typed
// Fisher values, and the page's blocks and verdicts.
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/detail.h"
#include "zelmcurvano/regclass/fisher.h"
#include "zelmcurvano/regclass/plots.h"
#include "zelmcurvano/regclass/report.h"
#include "zelmcurvano/regclass/run.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regclass/tests.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/linfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace lintest;
using regclass::state;

// Message boxes answered by the first rule whose text the box contains
// (OK otherwise); every box's text is kept.
class Boxes {
  public:
    explicit Boxes(std::vector<std::pair<QString, int16_t>> rules) : rules_(std::move(rules)) {
        old_ = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            texts << r.text;
            for (const auto& [m, a] : rules_)
                if (r.text.contains(m)) return a;
            return rt::btnOK;
        });
    }
    ~Boxes() { rt::messageSeam().set(std::move(old_)); }
    int count(const QString& part) const {
        int n = 0;
        for (const QString& t : texts) n += t.contains(part) ? 1 : 0;
        return n;
    }
    QStringList texts;

  private:
    std::vector<std::pair<QString, int16_t>> rules_;
    std::function<int16_t(const rt::MessageRequest&)> old_;
};

class RunTest : public LinTest {
  protected:
    RunTest() {
        auto& r = regression::state();
        // Tables an earlier run loaded, kept at the dimension questions.
        r.tabdims = {100, 10};
        r.studtab.dim(100, 2);
        r.chi2tab.dim(100, 3);
        r.fishtab.dim(10, 100);
        for (int d = 1; d <= 100; ++d) {
            r.studtab.at(d, 2) = 2, r.chi2tab.at(d, 2) = 1, r.chi2tab.at(d, 3) = 30;
            for (int n = 1; n <= 10; ++n) r.fishtab.at(n, d) = 4;
        }
        core::state().callctx.clear();
    }
    // The next test reads the statistics file it writes, not this one's.
    ~RunTest() override {
        if (!core::state().worknames[10].isEmpty()) QFile::remove(core::state().worknames[10]);
    }
    static std::vector<std::pair<QString, int16_t>> keeptables() {
        return {{QStringLiteral("Dimension"), rt::btnYes}};
    }
    // The first shown line that starts with start, "" when none does.
    QString line(const QString& start) const {
        for (const QStringList& page : shown)
            for (const QString& l : page)
                if (l.startsWith(start)) return l;
        return QString();
    }
    // The titles of the shown pages, in order.
    QStringList titles() const {
        QStringList t;
        for (const QStringList& page : shown)
            for (const QString& l : page)
                if (l.startsWith(QStringLiteral("SCATTER")) || l.startsWith(QStringLiteral("CARDINALITY")) ||
                    l.startsWith(QStringLiteral("RESULTS"))) {
                    t << l;
                    break;
                }
        return t;
    }
};

TEST_F(RunTest, TypedClassesRefuseBadCountsAndReachTheResultsPage) {
    auto rules = keeptables();
    rules.insert(rules.begin(), {{QStringLiteral("existing file"), rt::btnNo},
                                 {QStringLiteral("to save the data"), rt::btnYes},
                                 {QStringLiteral("incorrect value"), rt::btnYes}});
    Boxes b(rules);
    Prompts p(rt::promptSeam());
    for (const char* bad : {"1", "0", "2.5", "abc", "40000"})
        p.expect(QStringLiteral("data classes"), typed(bad));
    p.expect(QStringLiteral("data classes"), typed("3"));
    p.expect(QStringLiteral("in each class"), typed("2"));
    // Class 3's x refused: classes 1 and 2 are asked again.
    const std::vector<std::vector<const char*>> classes = {{"1", "2", "3"}, {"2", "4", "6"}};
    for (const auto& c : classes) {
        p.expect(QStringLiteral("index %1 variable x").arg(c == classes[0] ? 1 : 2), typed(c[0]));
        p.expect(QStringLiteral("variable y"), typed(c[1]));
        p.expect(QStringLiteral("variable y"), typed(c[2]));
    }
    p.expect(QStringLiteral("index 3 variable x"), typed("x3"));
    for (const auto& c : classes) {
        p.expect(QStringLiteral("variable x"), typed(c[0]));
        p.expect(QStringLiteral("variable y"), typed(c[1]));
        p.expect(QStringLiteral("variable y"), typed(c[2]));
    }
    for (const char* a : {"3", "5", "9"}) p.expect(QString(), typed(a));
    p.expect(QStringLiteral("sole percentage"), typed("10"));
    regclass::regclassplus();
    EXPECT_EQ(b.count(QStringLiteral("incorrect value")), 6);
    const auto& s = state();
    ASSERT_EQ(s.classval.size(), 4u);
    EXPECT_EQ(s.classval[2].y, (std::vector<double>{4, 6}));
    EXPECT_EQ(s.tablesread, QStringLiteral("o"));
    // Means 2.5, 5, 7 on x 1, 2, 3: both lines have slope 2.25.
    EXPECT_DOUBLE_EQ(s.classa, 2.25);
    EXPECT_DOUBLE_EQ(s.rawa, 2.25);
    EXPECT_EQ(b.count(QStringLiteral("Following results are calculated")), 1);
    // Typed classes: the scatter, the results, the fitted lines.
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("SCATTER OF POINTS :  ''"),
                           QStringLiteral("RESULTS ON ADJUSTMENT OF INTRA-CLASSES MEANS RELATED TO X ;"),
                           QStringLiteral("SCATTER OF POINTS ")}));
    // The fitted plot's title goes on in two more pieces on its row.
    EXPECT_FALSE(line(QStringLiteral(" WITH ADJUSTMENT : ")).isEmpty());
    EXPECT_EQ(line(QStringLiteral("central value of a :")),
              QStringLiteral("central value of a :\t2.25\tbrutto data\t2.25"));
    // The raw lower bound is a - t sa, t from the table (2).
    const QString amin = line(QStringLiteral("minimal value of a :")).section(QLatin1Char('\t'), -1);
    EXPECT_NEAR(amin.toDouble(), s.rawa - 2 * s.rawsda, halfunit(amin));
    EXPECT_FALSE(line(QStringLiteral("The test validates significance")).isEmpty());
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(RunTest, TypedDecimalsKeepTheirFractionWithEitherMark) {
    // Class means 2.5, 4.9, 6.7 on x 1.5, 2.5, 3.5: both lines have slope 2.1.
    const std::vector<std::vector<const char*>> classes = {
        {"1.5", "2.1", "2,9"}, {"2,5", "4.5", "5,3"}, {"3.5", "6,1", "7.3"}};
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        rt::setDecimalSepForTests(sep);
        // Only the command starts again: the program and its settings go on.
        state() = regclass::State{};
        auto rules = keeptables();
        rules.insert(rules.begin(), {{QStringLiteral("existing file"), rt::btnNo},
                                     {QStringLiteral("to save the data"), rt::btnYes}});
        Boxes b(rules);
        Prompts p(rt::promptSeam());
        p.expect(QStringLiteral("data classes"), typed("3"));
        p.expect(QStringLiteral("in each class"), typed("2"));
        for (const auto& c : classes) {
            p.expect(QStringLiteral("variable x"), typed(c[0]));
            p.expect(QStringLiteral("variable y"), typed(c[1]));
            p.expect(QStringLiteral("variable y"), typed(c[2]));
        }

        p.expect(QStringLiteral("sole percentage"), typed("10"));
        regclass::regclassplus();
        const auto& r = state();
        ASSERT_EQ(r.classval.size(), 4u) << char(sep.unicode());
        ASSERT_EQ(r.classval[2].y.size(), 2u);
        EXPECT_NEAR(r.classval[2].y[0], 4.5, 1e-6) << char(sep.unicode());
        EXPECT_NEAR(r.classval[2].y[1], 5.3, 1e-6) << char(sep.unicode());
        EXPECT_NEAR(r.classa, 2.1, 1e-5) << char(sep.unicode());
        EXPECT_NEAR(r.rawa, 2.1, 1e-5) << char(sep.unicode());
    }
    rt::setDecimalSepForTests(QChar(u'\0'));
}

TEST_F(RunTest, CurvesOfASetAreTheClasses) {
    testsupport::XyLayout l;
    auto curve = [](std::vector<double> x, std::vector<double> y) {
        testsupport::XyCurve c;
        c.name = "c";
        c.x = std::move(x), c.y = std::move(y);
        return c;
    };
    // x varies inside the first curve; the last curve is shorter.
    l.curves = {curve({1, 2, 3}, {1, 2, 3}), curve({4, 4, 4}, {5, 6, 7}), curve({6, 6}, {9, 11})};
    const QString path =
        testsupport::writefile(dir.path(), QStringLiteral("set.xy"), testsupport::buildxy(l));
    auto& c = core::state();
    c.curfile = path;
    c.curfolder = dir.filePath(QStringLiteral("set"));
    c.curfilename = QStringLiteral("set");
    c.callctx = QStringLiteral("grille");
    Boxes b(keeptables());
    Prompts p(rt::promptSeam(), {{QStringLiteral("sole percentage"), typed("5")}});
    regclass::regclassplus();
    const auto& s = state();
    EXPECT_EQ(s.nbseries, 3) << b.texts.join("\n").toStdString();
    EXPECT_EQ(s.valperclass, 3);
    EXPECT_EQ(s.constsize, QStringLiteral("n"));
    EXPECT_EQ(s.xvaries, QStringLiteral("o"));
    EXPECT_EQ(s.classval[3].y, (std::vector<double>{9, 11}));
    EXPECT_EQ(s.nbval, 8);
    // From the grid: the scatter, the fitted lines, then the results; no
    // detail report.
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("SCATTER OF POINTS :  'set'"), QStringLiteral("SCATTER OF POINTS "),
                           QStringLiteral("RESULTS ON ADJUSTMENT OF INTRA-CLASSES MEANS RELATED TO X ;")}));
    EXPECT_EQ(b.count(QStringLiteral("statistical data are summoned")), 0);
    // The frame starts from the first value: x 1..6, y 1..11.
    EXPECT_EQ(s.frame.xlo, 1);
    EXPECT_EQ(s.frame.xhi, 6);
    EXPECT_EQ(s.frame.xhiclass, 3);
    EXPECT_EQ(s.frame.ymax, 11);
}

TEST_F(RunTest, CurvesPastAThousandValuesSkipTheTablesAndThePage) {
    testsupport::XyLayout l;
    for (int c = 0; c < 2; ++c) {
        testsupport::XyCurve k;
        k.name = "c";
        for (int j = 0; j < 1001; ++j) k.x.push_back(c + 1), k.y.push_back(c * 3 + (j % 7));
        l.curves.push_back(k);
    }
    const QString path =
        testsupport::writefile(dir.path(), QStringLiteral("big.xy"), testsupport::buildxy(l));
    core::state().curfile = path;
    core::state().curfolder = dir.filePath(QStringLiteral("big"));
    core::state().callctx = QStringLiteral("grille");
    // A failure an earlier command left still asks whether to go on.
    core::state().runstatus = QStringLiteral("echec");
    Boxes b({{QStringLiteral("without using statistical tables"), rt::btnYes}});
    // From the grid no Fisher value is asked: no detail report needs them.
    regclass::regclassplus();
    EXPECT_EQ(b.count(QStringLiteral("statistic tables cannot be opened")), 1);
    EXPECT_EQ(state().tablesread, QStringLiteral("n"));
    EXPECT_EQ(regression::state().usetables, QStringLiteral("n"));
    EXPECT_FLOAT_EQ(state().detail.ffraw, 3.84f);
    EXPECT_FLOAT_EQ(state().detail.fflin, 0);
    EXPECT_FLOAT_EQ(state().detail.ffclass, 0);
    // The scatter and the fitted lines, no results page.
    EXPECT_EQ(titles().size(), 2);
    EXPECT_TRUE(line(QStringLiteral("RESULTS")).isEmpty());
}

TEST_F(RunTest, CalcFaultsEndTheRun) {
    struct Case {
        std::vector<regclass::ClassValues> classes;
        const char* box;
    };
    const std::vector<Case> cases = {
        {{{}, {}, {}}, "all classes are empty"},
        {{{}, {{0, 0}, {1, 2}}, {{0}, {3}}}, "cannot go on because of data"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        // Only the command starts again: the program and its settings go on.
        state() = regclass::State{};
        state().classval = k.classes;
        core::state().abortflag.clear();
        Boxes b({});
        regclass::calcul2();
        EXPECT_EQ(b.count(QString::fromUtf8(k.box)), 1);
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    }
}

// n values in k classes, the tables not used.
void notables(int32_t n, int32_t k) {
    auto& s = state();
    s.nbval = n, s.nbclassne = k, s.nbclass = k;
    s.classcount.assign(k + 1, 1);
    s.ymean.assign(k + 1, 0);
    s.tablesread = QStringLiteral("n");
}

TEST_F(RunTest, TypedFisherValuesAreCheckedAgainstTheirRanges) {
    notables(50, 5);
    Boxes b({{QStringLiteral("reenter"), rt::btnYes}});
    Prompts p(rt::promptSeam());
    // ffraw: 48 degrees at the denominator; 3.84 is below its range.
    p.expect(QStringLiteral("95 % and 48 liberty degrees at denominator"), typed("3.84"));
    p.expect(QStringLiteral("95 % and 48"), typed("3.85"));
    // fflin: 3 and 45 degrees; 19.6 above its range.
    p.expect(QStringLiteral("Numerator : 3\r\nDenominator : 45"), typed("19.6"));
    p.expect(QStringLiteral("Numerator : 3"), typed(""));
    p.expect(QStringLiteral("Numerator : 3"), typed("19.5"));
    // ffclass: 1 and 48; 3.84 is inside its range.
    p.expect(QStringLiteral("Numerator : 1\r\nDenominator : 48"), typed("3.84"));
    regclass::fisherinput();
    const auto& d = state().detail;
    EXPECT_FLOAT_EQ(d.ffraw, 3.85f);
    EXPECT_FLOAT_EQ(d.fflin, 19.5f);
    EXPECT_FLOAT_EQ(d.ffclass, 3.84f);
    EXPECT_EQ(d.dfinter, 3);
    EXPECT_EQ(d.dfintra, 45);
    EXPECT_EQ(b.count(QStringLiteral("invalid entry")), 1);
}

TEST_F(RunTest, AbandonedLinearityEntrySkipsTheClassValue) {
    state().detail.ffclass = 7; // an earlier run's value must not stay
    notables(1001, 3);
    Boxes b({{QStringLiteral("reenter"), rt::btnNo}});
    // Past 1000 values ffraw needs no question.
    Prompts p(rt::promptSeam(), {{QStringLiteral("Numerator : 1"), typed("abc")}});
    regclass::fisherinput();
    const auto& d = state().detail;
    EXPECT_FLOAT_EQ(d.ffraw, 3.84f);
    EXPECT_FLOAT_EQ(d.fflin, 0);
    EXPECT_FLOAT_EQ(d.ffclass, 0);
}

TEST_F(RunTest, FisherValuesFromTheTableAndNoQuestionWithoutReport) {
    notables(20, 4);
    state().tablesread = QStringLiteral("o");
    regression::state().fishtab.at(2, 16) = 3.63f;
    regression::state().fishtab.at(1, 18) = 4.41f;
    regclass::fisherinput();
    EXPECT_FLOAT_EQ(state().detail.fflin, 3.63f);
    EXPECT_FLOAT_EQ(state().detail.ffraw, 4.41f);
    EXPECT_FLOAT_EQ(state().detail.ffclass, 4.41f); // 1 and 2 + 16 degrees
    // No tables and no detail report: nothing is asked.
    notables(20, 4);
    regclass::fisherinput(false);
    EXPECT_FLOAT_EQ(state().detail.fflin, 0);
}

TEST_F(RunTest, FisherDegreesPastTheTableOfferBiggerTables) {
    // 272 values in 8 classes against tables of 100: every lookup is past
    // the table.
    notables(272, 8);
    state().tablesread = QStringLiteral("o");
    regression::state().fishtab.dim(100, 100);
    {
        Boxes b({{QStringLiteral("an overflow has occured"), rt::btnYes}});
        regclass::fisherinput();
        EXPECT_EQ(b.count(QStringLiteral("an overflow has occured")), 3);
        EXPECT_EQ(b.count(QStringLiteral("error message")), 0);
        const auto& d = state().detail;
        EXPECT_FLOAT_EQ(d.ffraw, 0);
        EXPECT_FLOAT_EQ(d.fflin, 0);
        EXPECT_FLOAT_EQ(d.ffclass, 0);
        EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    }
    // No leaves the command at the first value.
    Boxes b({{QStringLiteral("an overflow has occured"), rt::btnNo}});
    regclass::fisherinput();
    EXPECT_EQ(b.count(QStringLiteral("an overflow has occured")), 1);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

} // namespace

namespace {

// A computed run of 5 classes and 20 values, with the table values t for
// the class points (3 degrees) and for the raw values (18 degrees).
void computed(double ta, double tclass, double rawta, double tstud) {
    auto& s = state();
    s = regclass::State{};
    s.nbclass = s.nbclassne = 5, s.nbval = 20, s.valperclass = 4;
    s.classa = 2, s.classb = 1, s.rawa = 2.1, s.rawb = 0.9;
    s.sdres = 0.5, s.rawsdres = 0.8, s.sda = 0.1, s.sdb = 0.3, s.rawsda = 0.2, s.rawsdb = 0.4;
    s.sumx = 15, s.sumdx2 = 10, s.rawsumx = 60, s.rawdx2 = 40;
    s.ta = ta, s.rawta = rawta;
    s.fclass = 30, s.fraw = 40, s.f2class = 1, s.f2raw = 3.29;
    auto& r = regression::state();
    r.studtab.at(3, 2) = static_cast<float>(tclass);
    r.studtab.at(18, 2) = static_cast<float>(tstud);
    r.fishtab.at(3, 15) = 3.29f; // f2 for p - 2 and n - p
}

TEST_F(RunTest, ResultsPageBlocksFromTheTwoTTests) {
    struct Case {
        double ta, tclass, rawta, tstud;
        const char *first, *green, *red;
    };
    const Case cases[] = {
        {3, 2, -3, 2, "intra-class means and brutto data permit", "The test validates significance", nullptr},
        {3, 2, 1, 2, "The adjustment of brutto data has not given", "The test validates calculations",
         nullptr},
        {1, 2, 3, 2, "Only brutto data permit", nullptr, "The test validates the calculations"},
        // Equal T and t is not significant.
        {2, 2, 2.0000001, 2, "", nullptr, "Analysis of data concludes"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        std::vector<int> sizes;
        for (const char* lang : {"A", "F"}) {
            core::state().lang = QLatin1String(lang);
            computed(k.ta, k.tclass, k.rawta, k.tstud);
            shown.clear();
            Boxes b({}); // no forecasts
            Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
            regclass::regclassreport();
            ASSERT_EQ(shown.size(), 1u);
            sizes.push_back(int(shown[0].size()));
            if (*lang == 'F') continue;
            if (*k.first) { EXPECT_FALSE(line(QString::fromUtf8(k.first)).isEmpty()); }
            const bool aline = !line(QStringLiteral("central value of a")).isEmpty();
            EXPECT_EQ(aline,
                      k.first != std::string("The adjustment of brutto data has not given") && *k.first);
            EXPECT_EQ(!line(QStringLiteral("The test validates significance")).isEmpty() ||
                          !line(QStringLiteral("The test validates calculations")).isEmpty(),
                      k.green != nullptr);
            EXPECT_EQ(!line(QString::fromUtf8(k.red ? k.red : "-")).isEmpty(), k.red != nullptr);
            EXPECT_FALSE(line(QStringLiteral("The test of linearity of the underlying relation is positiv"))
                             .isEmpty());
        }
        // The French page is the English page line for line.
        EXPECT_EQ(sizes[0], sizes[1]);
    }
}

TEST_F(RunTest, ResultsPageValuesAndMarkers) {
    computed(3, 2, 3, 2);
    auto& s = state();
    s.sdna = QStringLiteral("n/a");
    s.f2raw = std::nan(""); // not formed this run: no linearity verdict
    Boxes b({});
    Prompts p(rt::promptSeam(), {{QString(), typed("1")}});
    regclass::regclassreport();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(line(QStringLiteral("standard deviation of a :")),
              QStringLiteral("standard deviation of a :\tn/a\tbrutto data\t0.2"));
    EXPECT_EQ(line(QStringLiteral("T from sample")),
              QStringLiteral("T from sample   :\t3.\tbrutto data\t3."));
    // a bounds: class 2 -/+ t sda (t 2, sda = sdres / sqrt(sumdx2)); raw 2.1 -/+ 2 * 0.8 / sqrt(40).
    EXPECT_EQ(line(QStringLiteral("minimal value of a")),
              QStringLiteral("minimal value of a :\t1.6838\tbrutto data\t1.847"));
    // Variance bounds: sdres^2 (p - 2) / chi2, chi2 30 and 1.
    EXPECT_EQ(line(QStringLiteral("minimal variance")),
              QStringLiteral("minimal variance of incertitude factor :\t0.025\tbrutto data\t0.384"));
    EXPECT_EQ(line(QStringLiteral("F must be compared")),
              QStringLiteral("F must be compared to f: constant classes.              4\tbrutto data   4"));
    EXPECT_TRUE(line(QStringLiteral("The test of linearity")).isEmpty());
}

// A grouped curve of 40 values in 5 classes: its values per class is the
// curve's point count, yet the class column compares with the table at the
// degrees the counts give, 1 and 38, 3 and 35, as the raw column does;
// 5 times 40 would pass the table.
TEST_F(RunTest, ResultsPageClassDegreesComeFromTheCounts) {
    computed(3, 2, 3, 2);
    auto& s = state();
    s.nbseries = 1, s.nbval = 40, s.valperclass = 40;
    regression::state().fishtab.at(1, 38) = 4.1f;
    regression::state().fishtab.at(3, 35) = 2.87f;
    Boxes b({});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regclass::regclassreport();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(b.count(QStringLiteral("overflow")), 0);
    EXPECT_EQ(
        line(QStringLiteral("F must be compared")),
        QStringLiteral("F must be compared to f: constant classes.              4.1\tbrutto data   4.1"));
    EXPECT_EQ(line(QStringLiteral("F2 must be compared")),
              QStringLiteral(
                  "F2 must be compared to f2: constant classes.               2.87\tbrutto data   2.87"));
}

// An empty class holds no class point: the line on the four means has 2
// degrees of freedom and its bounds are R's for that fit: lm(ym ~ x) on the
// means of the classes that hold values, confint(), and sigma^2 df / qchisq.
TEST_F(RunTest, ResultsPageBoundsLeaveEmptyClassesOut) {
    auto& s = state();
    s = regclass::State{};
    using regclass::ClassValues;
    s.classval = {ClassValues{},
                  ClassValues{{1, 1, 1}, {2, 3, 4}},
                  ClassValues{{2, 2}, {3, 5}},
                  ClassValues{},
                  ClassValues{{4, 4, 4}, {6, 8, 7}},
                  ClassValues{{5, 5}, {9, 10}},
                  ClassValues{{6, 6}, {11, 13}}};
    s.constsize = QStringLiteral("n");
    s.nbseries = 6, s.valperclass = 3;
    ASSERT_EQ(regclass::computeclasses(), regclass::CalcFault::None);
    regclass::computetests();
    ASSERT_EQ(s.nbclass, 6);
    ASSERT_EQ(s.nbclassne, 5);
    auto& r = regression::state();
    // R's qt(0.975, 3), qchisq(0.025, 3), qchisq(0.975, 3); the rows of 4
    // degrees keep the fixture's 2, 1 and 30.
    r.studtab.at(3, 2) = 3.1824463f, r.chi2tab.at(3, 2) = 0.2157953f, r.chi2tab.at(3, 3) = 9.3484036f;
    Boxes b({});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regclass::regclassreport();
    ASSERT_EQ(shown.size(), 1u);
    const auto cls = [&](const char* start) {
        return line(QString::fromUtf8(start)).section(QLatin1Char('\t'), 1, 1).toDouble();
    };
    EXPECT_NEAR(cls("minimal value of a"), 1.25991844447542, 1e-4);
    EXPECT_NEAR(cls("maximal value of a"), 2.30984899738504, 1e-4);
    EXPECT_NEAR(cls("minimal value of b"), -1.45152873249661, 1e-4);
    EXPECT_NEAR(cls("maximal value of b"), 2.80036594179893, 1e-4);
    EXPECT_NEAR(cls("minimal variance"), 0.150193533232408, 1e-4);
    EXPECT_NEAR(cls("maximal variance"), 6.506489624654881, 1e-4);
    EXPECT_FLOAT_EQ(s.tclass, 3.1824463f);
}

// The image box an earlier graph left is hidden before the first plot on
// either road; the grid's scatter puts the window's button on the axis
// itself, the command's 20 pixels below it. The button a text report of an
// earlier command hid is back, or the scatter could not be left.
TEST_F(RunTest, PlotsHideTheImageBoxAndPlaceTheButton) {
    auto* button = new QPushButton(messages::defaultWindow(1));
    button->setObjectName(QStringLiteral("commande1"));
    button->setGeometry(500, 400, 80, 30);
    struct Seen {
        int gap;
        bool boxshown;
        bool okshown;
    };
    std::vector<Seen> seen;
    const auto before = regression::showgraphhook();
    regression::showgraphhook() = [&, before] {
        seen.push_back({button->y() - int(state().frame.posv), output::drawelem().visible(),
                        button->isVisibleTo(button->window()) && button->isEnabled() &&
                            button->text() == QStringLiteral("ok")});
        before();
    };
    auto showbox = [button] {
        auto& e = output::drawelem();
        e.curtarget(0);
        e.ivisible(true, 0);
        e.curtarget(4);
        // As a listing's pages leave the window's button.
        button->hide();
        button->setEnabled(false);
        button->setText(QStringLiteral("suite"));
    };

    // From the grid.
    testsupport::XyLayout l;
    testsupport::XyCurve c1, c2, c3;
    c1.name = c2.name = c3.name = "c";
    c1.x = {1, 1}, c1.y = {1, 2}, c2.x = {2, 2}, c2.y = {3, 5}, c3.x = {3, 3}, c3.y = {6, 7};
    l.curves = {c1, c2, c3};
    core::state().curfile =
        testsupport::writefile(dir.path(), QStringLiteral("g.xy"), testsupport::buildxy(l));
    core::state().curfolder = dir.filePath(QStringLiteral("g"));
    core::state().callctx = QStringLiteral("grille");
    showbox();
    {
        Boxes b(keeptables());
        Prompts p(rt::promptSeam(), {{QStringLiteral("sole percentage"), typed("5")}});
        regclass::regclassplus();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].gap, 0);
    EXPECT_FALSE(seen[0].boxshown);
    EXPECT_TRUE(seen[0].okshown);
    EXPECT_EQ(output::drawelem().curtarget(), 0);

    // From the command, on typed classes.
    seen.clear();
    rt::fileCloseAll();
    core::state().callctx.clear();
    showbox();
    {
        auto rules = keeptables();
        rules.insert(rules.begin(), {{QStringLiteral("existing file"), rt::btnNo},
                                     {QStringLiteral("to save the data"), rt::btnYes}});
        Boxes b(rules);
        Prompts p(rt::promptSeam());
        p.expect(QStringLiteral("data classes"), typed("3"));
        p.expect(QStringLiteral("in each class"), typed("2"));
        for (const char* x : {"1", "2", "3"}) {
            p.expect(QStringLiteral("variable x"), typed(x));
            p.expect(QStringLiteral("variable y"), typed(x));
            p.expect(QStringLiteral("variable y"), typed("4"));
        }
        p.expect(QStringLiteral("sole percentage"), typed("5"));
        regclass::regclassplus();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].gap, 20);
    EXPECT_FALSE(seen[0].boxshown);
    EXPECT_TRUE(seen[0].okshown);
    EXPECT_EQ(output::drawelem().curtarget(), 0);
}

TEST_F(RunTest, ResultsPageBeyondTheTable) {
    // 198 raw degrees are past the Student table; an earlier page fetched
    // 1.5 for other degrees and must not stand in for them.
    computed(3, 2, 3, 2);
    state().nbval = 200;
    regression::state().tstud = 1.5f;
    Boxes b({{QStringLiteral("overflow"), rt::btnYes}, {QStringLiteral("hypothesis"), rt::btnYes}});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regclass::regclassreport();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GE(b.count(QStringLiteral("overflow")), 3);
    EXPECT_EQ(line(QStringLiteral("T must be compared")),
              QStringLiteral("T must be compared to t: \t2.\tbrutto data\tn/a"));
    EXPECT_TRUE(std::isnan(regression::state().tstud));
    // Every figure in both columns, the raw bounds "n/a", and no verdict.
    EXPECT_EQ(line(QStringLiteral("minimal value of a")),
              QStringLiteral("minimal value of a :\t1.6838\tbrutto data\tn/a"));
    EXPECT_EQ(line(QStringLiteral("central value of b")),
              QStringLiteral("central value of b :\t1.\tbrutto data\tn/a"));
    EXPECT_EQ(line(QStringLiteral("minimal variance")),
              QStringLiteral("minimal variance of incertitude factor :\t0.025\tbrutto data\tn/a"));
    for (const char* claim : {"permit", "has not given", "The test validates", "Analysis of data concludes"})
        EXPECT_TRUE(line(QString::fromUtf8(claim)).isEmpty()) << claim;
    // The forecasts stand on the raw t: none are offered.
    EXPECT_EQ(b.count(QStringLiteral("hypothesis")), 0);
    // The class points' t alone beyond the table: the same.
    computed(3, 2, 3, 2);
    state().nbclass = state().nbclassne = 150, state().nbval = 20;
    shown.clear();
    {
        Boxes again({{QStringLiteral("overflow"), rt::btnYes}});
        Prompts q(rt::promptSeam(), {{QString(), typed("5")}});
        regclass::regclassreport();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(line(QStringLiteral("T must be compared")),
              QStringLiteral("T must be compared to t: \tn/a\tbrutto data\t2."));
    EXPECT_EQ(line(QStringLiteral("maximal value of a")),
              QStringLiteral("maximal value of a :\tn/a\tbrutto data\t2.353"));
    EXPECT_TRUE(line(QStringLiteral("The test validates")).isEmpty());
    // No at the question leaves the page unshown.
    shown.clear();
    Boxes no({{QStringLiteral("overflow"), rt::btnNo}});
    Prompts q(rt::promptSeam(), {{QString(), typed("5")}});
    regclass::regclassreport();
    EXPECT_TRUE(shown.empty());
}

} // namespace

namespace {

// Classes from (x, y) pairs, one class per distinct x in order met.
void classesat(const std::vector<std::pair<double, double>>& v) {
    auto& s = state();
    s.classval.assign(1, {});
    for (const auto& [x, y] : v) {
        if (s.classval.size() == 1 || s.classval.back().x[0] != x) s.classval.push_back({});
        s.classval.back().x.push_back(x);
        s.classval.back().y.push_back(y);
    }
    s.fitval.assign(s.classval.size(), 0);
    auto& f = s.frame;
    f.hecr = 768, f.lecr = 1000, f.ex = 100, f.ey = 10;
    f.ymin = 1e30f, f.ymax = -1e30f;
    for (const auto& [x, y] : v) f.ymin = std::min(f.ymin, float(y)), f.ymax = std::max(f.ymax, float(y));
}

// The lines drawn since the last clearing, as x1, y1, x2, y2 in pixels (the
// surface records twips, 15 to the pixel).
std::vector<std::array<double, 4>> drawnlines(draw::RecordingSurface& screen) {
    std::vector<std::array<double, 4>> out;
    for (const QString& l : screen.lines()) {
        if (l.startsWith(QStringLiteral("clear"))) out.clear();
        if (!l.startsWith(QStringLiteral("line "))) continue;
        const QStringList w = l.split(QLatin1Char(' '));
        const QStringList a = w[1].split(QLatin1Char(',')), b = w[2].split(QLatin1Char(','));
        out.push_back(
            {a[0].toDouble() / 15, a[1].toDouble() / 15, b[0].toDouble() / 15, b[1].toDouble() / 15});
    }
    return out;
}

TEST_F(RunTest, PlotAxesFollowTheSignsOfTheRanges) {
    core::state().scrheight = 768;
    struct Case {
        double xs, xl, ylo, yhi, axisx, axisy;
    };
    // x -1..3 on 1000 pixels: 15 + 1000 / 4; y all >= 0: 768 - 768 / 5.
    const Case cases[] = {{-1, 3, 1, 5, 265, 614.4}, {1, 3, -5, -1, 15, 15}, {-3, -1, -1, 3, 970, 460.8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.axisx);
        classesat({{k.xs, k.ylo}, {k.xl, k.yhi}});
        regclass::classscatter(k.xs, k.xl, k.xs);
        const auto l = drawnlines(screen);
        ASSERT_GE(l.size(), 2u);
        EXPECT_NEAR(l[0][0], k.axisx, 0.5);
        EXPECT_NEAR(l[0][2], k.axisx, 0.5);
        EXPECT_NEAR(l[1][1], k.axisy, 0.5);
    }
}

QString drawing(const draw::RecordingSurface& screen);

TEST_F(RunTest, FittedPlotKeepsAFallingLineInTheFrame) {
    core::state().scrheight = 768;
    // Values 0..10; the line on the class points runs from 12 down to -2.
    classesat({{0, 10}, {0, 10}, {1, 0}, {2, 5}, {2, 0}});
    auto& s = state();
    s.classa = -7, s.classb = 12, s.rawa = -2, s.rawb = 7;
    s.rraw = 0.5, s.rmeans = 0.75, s.eta = 0.8;
    s.frame.posv = 600;
    Boxes b({});
    regclass::classfitplot(0, 2, 0, 1, 3);
    // Both lines fall: both correlation coefficients are negative, the ratio is not.
    {
        const QString d = drawing(screen);
        const QRegularExpression raw(
            QStringLiteral("(brutes|brutto)\\) \\(SE[SC]/ST[ST] s[ec][es] "
                           "(selon ajustement|according to adjustment)\\) : -0\\.5\\b")),
            means(QStringLiteral("(moyennes|means)\\) \\(SE[SC]/ST[ST] s[ec][es] "
                                 "(selon ajustement|according to adjustment)\\) : -0\\.75\\b")),
            ratio(QStringLiteral("(cond\\.|cond\\. means)\\) : 0\\.8\\b"));
        EXPECT_TRUE(d.contains(raw)) << d.toStdString();
        EXPECT_TRUE(d.contains(means));
        EXPECT_TRUE(d.contains(ratio));
    }
    const auto l = drawnlines(screen);
    ASSERT_GE(l.size(), 4u);
    for (const auto& e : l)
        for (double y : {e[1], e[3]}) {
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 768);
        }
    // The range spans 0: the horizontal axis lies above the picture's foot.
    EXPECT_LT(s.frame.posv, 614.4);
    EXPECT_EQ(b.count(QStringLiteral("constant criterium x")), 0);
}

TEST_F(RunTest, CardinalityBarsStandOnTheCountFrame) {
    core::state().scrheight = 768;
    auto& s = state();
    // Negative y values must not move the bars' base off the frame.
    classesat({{1, -5}, {1, -6}, {2, -9}});
    s.classnb = 2, s.classmax = 2;
    s.classfreq = {0, 2, 1}, s.classmid = {0, 1, 2};
    regclass::classcardplot(1, 2, 0);
    const auto l = drawnlines(screen);
    ASSERT_EQ(l.size(), 4u); // two axes, two bars
    EXPECT_NEAR(l[2][1], 614.4, 0.5);
    EXPECT_NEAR(l[2][3], 614.4 - 576, 0.5); // the tallest bar reaches H above the base
    EXPECT_TRUE(line(QStringLiteral("-2")).isEmpty() == false);
}

// The drawing since the last clearing, command by command.
QString drawing(const draw::RecordingSurface& screen) {
    QStringList out;
    for (const QString& l : screen.lines()) {
        if (l.startsWith(QStringLiteral("clear"))) out.clear();
        out << l;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The three plots as drawn, command by command, on 1000 x 768 pixels: the
// scatter of x -1..3 (vertical axis at 265), the fitted lines of a falling
// set, and the class counts.
TEST_F(RunTest, PlotTranscripts) {
    core::state().scrheight = 768;
    const QString dir = QStringLiteral("zelmcurvano/regclass/testdata/");
    // The scales the run sets for these ranges: 960 pixels over the x
    // range, 576 over the y range (a fifth of the height kept for the text).
    classesat({{-1, 1}, {-1, 2}, {1, 3}, {3, 5}});
    state().frame.ex = 960.0 / 4, state().frame.ey = 576.0 / 5;
    regclass::classscatter(-1, 3, 0);
    testsupport::golden(dir + QStringLiteral("plot_scatter.txt"), drawing(screen));

    classesat({{0, 10}, {0, 10}, {1, 0}, {2, 5}, {2, 0}});
    auto& s = state();
    s.frame.ex = 960.0 / 2, s.frame.ey = 576.0 / 10;
    s.classa = -7, s.classb = 12, s.rawa = -2, s.rawb = 7;
    s.frame.posv = 600;
    {
        Boxes b({});
        regclass::classfitplot(0, 2, 0, 1, 3);
    }
    testsupport::golden(dir + QStringLiteral("plot_fitted.txt"), drawing(screen));

    classesat({{1, 2}, {1, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 6}});
    s.frame.ex = 960.0 / 3, s.frame.ey = 576.0 / 6;
    s.classnb = 3, s.classmax = 3;
    s.classfreq = {0, 2, 1, 3}, s.classmid = {0, 1, 2, 3};
    regclass::classcardplot(1, 3, 0);
    testsupport::golden(dir + QStringLiteral("plot_cardinality.txt"), drawing(screen));
}

} // namespace

namespace {

TEST_F(RunTest, ForecastsAndCouplesOnTheRawLine) {
    auto& s = state();
    s.rawa = 2, s.rawb = 1, s.nbval = 10, s.rawsumx = 30, s.rawdx2 = 40, s.rawsdres = 0.5;
    regression::state().tstud = 2.306f;
    Boxes b({{QStringLiteral("hypothesis outside"), rt::btnYes},
             {QStringLiteral("invalid entry, do you want"), rt::btnNo},
             {QStringLiteral("other tests"), rt::btnYes}});
    Prompts p(rt::promptSeam());
    // A blank before 1 is another answer: No shows the menu again.
    p.expect(QStringLiteral("ponctual forecast"), typed(" 1"));
    p.expect(QStringLiteral("ponctual forecast"), typed("2"));
    // A count past 32767 is refused; 1.5 rounds to 2.
    p.expect(QStringLiteral("number of data"), typed("40000"));
    p.expect(QStringLiteral("number of data"), typed("1.5"));
    p.expect(QStringLiteral("value ; 1 datum x forecast"), typed("abc"));
    p.expect(QStringLiteral("value ; 1 datum x forecast"), typed("5"));
    p.expect(QStringLiteral("value ; 2 datum x forecast"), typed("3"));
    p.expect(QStringLiteral("ponctual forecast"), typed("3"));
    p.expect(QStringLiteral("number of data"), typed("2"));
    for (const char* a : {"5", "11", "5", "20"}) p.expect(QStringLiteral("tested"), typed(a));
    // Closing the last page ends the dialogue without the repeat question.
    onpage = {QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("close")};
    regclass::regclassforecast();
    ASSERT_EQ(shown.size(), 4u);
    // t s sqrt(1.2) = 1.26305 and t s sqrt(0.2) = 0.51564 about 11.
    EXPECT_EQ(line(QStringLiteral("ponctual forecast")), QStringLiteral("ponctual forecast : 11."));
    EXPECT_EQ(line(QStringLiteral("minimal value")), QStringLiteral("minimal value : 9.737"));
    EXPECT_EQ(line(QStringLiteral("maximal value")), QStringLiteral("maximal value : 12.263"));
    EXPECT_EQ(line(QStringLiteral("amplitude")), QStringLiteral("amplitude : 2.5261"));
    EXPECT_EQ(line(QStringLiteral("interval")),
              QStringLiteral("interval of statistical expectancy : 10.4844    11.5156"));
    EXPECT_EQ(line(QStringLiteral("The couple")),
              QStringLiteral("The couple  5   11  at 5% of error belongs to the analysed serie"));
    EXPECT_EQ(line(QStringLiteral("the couple")),
              QStringLiteral("the couple  5   20  at 5% of error  doesn't belong to the analysed serie"));
    EXPECT_EQ(b.count(QStringLiteral("Again please")), 2);
    EXPECT_EQ(b.count(QStringLiteral("other tests")), 1);
}

TEST_F(RunTest, ForecastAtALargeTypedXKeepsItsDigits) {
    auto& s = state();
    s.rawa = 2, s.rawb = 1, s.nbval = 10, s.rawsumx = 30, s.rawdx2 = 40, s.rawsdres = 0.5;
    regression::state().tstud = 2.306f;
    for (const char* x : {"100000010.5", "100000010,5"}) {
        Boxes b(
            {{QStringLiteral("hypothesis outside"), rt::btnYes}, {QStringLiteral("other tests"), rt::btnNo}});
        Prompts p(rt::promptSeam());
        p.expect(QStringLiteral("ponctual forecast"), typed("2"));
        p.expect(QStringLiteral("number of data"), typed("1"));
        p.expect(QStringLiteral("value ; 1 datum x forecast"), typed(x));
        onpage = {QStringLiteral("ok")};
        shown.clear();
        regclass::regclassforecast();
        // In single precision the x would be 100000008, 5 below the forecast.
        const auto& r = regression::state();
        ASSERT_EQ(r.fcmin.size(), 2u) << x;
        EXPECT_DOUBLE_EQ((r.fcmin[1] + r.fcmax[1]) / 2, 200000022.0) << x;
        EXPECT_EQ(line(QStringLiteral("datum analysed")),
                  QStringLiteral("datum analysed : ") + rt::CStr(100000010.5))
            << x;
    }
}

} // namespace

namespace {

// The report is for Linux readers: UTF-8, LF ends, no CR anywhere.
QStringList statlines() {
    const QByteArray bytes = rt::readFile(core::state().worknames[10]);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "not UTF-8";
    QStringList l = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

TEST_F(RunTest, DetailReportAppendsSectionsAToH) {
    // The worked example of the typed run: 3 classes of 2 values.
    state().classval = {{}, {{1, 1}, {2, 3}}, {{2, 2}, {4, 6}}, {{3, 3}, {5, 9}}};
    state().classnb = 3, state().nbseries = 3, state().valperclass = 2;
    Boxes b({{QStringLiteral("reenter"), rt::btnNo}});
    // Tables in use: every Fisher value is the table's 4.
    state().tablesread = QStringLiteral("o");
    regclass::calcul2();
    regclass::regclassdetail(3);
    const QStringList l = statlines();
    const auto has = [&](const QString& t) { return l.contains(t); };
    EXPECT_TRUE(rt::readFile(core::state().worknames[10])
                    .contains("centr\xc3\xa9"
                              "es"));
    for (const char* sec : {"A-REGROUPEMENT DES VALEURS PAR CLASSES : ", "B-VALEURS BRUTES : ",
                            "H-SIGNIFICATION DE LA REGRESSION LINEAIRE : "})
        EXPECT_TRUE(has(QString::fromUtf8(sec))) << sec;
    EXPECT_TRUE(has(QStringLiteral("nombre valeurs : 6")));
    EXPECT_TRUE(has(QStringLiteral("profondeur classes :  2 : 2")));
    EXPECT_TRUE(has(QStringLiteral("moyenne des y par classe : 1 : 2.5")));
    EXPECT_TRUE(has(
        QString::fromUtf8("coefficient directeur de la droite de régression selon valeurs brutes : 2.25")));
    // The centred sums of all values, not an unfilled 0: sum (y - 29/6)^2.
    EXPECT_TRUE(has(QString::fromUtf8("somme des valeurs y² centrées  : ") + rt::CStr(state().rawdy2)));
    EXPECT_GT(state().rawdy2, 30);
    EXPECT_TRUE(has(QString::fromUtf8(" liberty degrees : 4 at denominator and 1 at numerator F(1,4) : 4")));
    EXPECT_TRUE(has(QString::fromUtf8(" liberty degrees : 1 , Denominator :  : 3 F(1,3) : 4")));
    // The verdicts end the report: Fclass = Fraw = 7.65 > 4 and F2 = 0.02 < 4.
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[l.size() - 3].startsWith(
        QString::fromUtf8("test positif de signification regression linéaire (en classes) : 7.65")));
    EXPECT_TRUE(l[l.size() - 2].startsWith(
        QString::fromUtf8("test positif de signification regression linéaire (en brut) : 7.65")));
    EXPECT_TRUE(l[l.size() - 1].startsWith(
        QString::fromUtf8("test positif de linéarité de la relation (en classes) : 0.0238")));
    // A Fisher value not settled gives no verdict.
    state().detail.ffclass = 0;
    regclass::regclassdetail(3);
    EXPECT_EQ(
        statlines()
            .filter(QString::fromUtf8("test non effectué de signification regression linéaire (en classes)"))
            .size(),
        1);
}

} // namespace

namespace {

using Consoles = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

TEST_F(RunTest, OneCurveSetIsGroupedThenReported) {
    testsupport::XyLayout l;
    testsupport::XyCurve k;
    k.name = "c";
    for (int j = 0; j <= 10; ++j) k.x.push_back(5.0 * j), k.y.push_back(j + 1);
    l.curves = {k};
    const QString path = testsupport::writefile(dir.path(), QStringLiteral("g.xy"), testsupport::buildxy(l));
    Boxes b({{QStringLiteral("existing file"), rt::btnYes}, {QStringLiteral("Dimension"), rt::btnYes}});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Consoles c(rt::consoleSeam());
    c.expect(QStringLiteral("shares out the data"), rt::ConsoleReply::answer(QString()));
    c.expect(QStringLiteral("lower limit for the first class"), rt::ConsoleReply::answer(QString()));
    c.expect(QStringLiteral("values x spread"), rt::ConsoleReply::answer(QStringLiteral("0")));
    c.expect(QStringLiteral("values : X"), rt::ConsoleReply::answer(QStringLiteral("10")));
    Prompts p(rt::promptSeam(), {{QStringLiteral("sole percentage"), typed("5")}});
    regclass::regclassplus();
    const auto& s = state();
    EXPECT_EQ(s.classnb, 5);
    EXPECT_EQ(s.classval[5].y.size(), 3u);
    EXPECT_EQ(s.classval[1].x[0], 5);
    // Scatter, cardinality, results, fitted lines.
    EXPECT_EQ(titles().size(), 4);
    EXPECT_EQ(titles().value(1), QStringLiteral("CARDINALITY OF CLASSES :  'g'"));
    // The report follows the grouping's lines in the statistics file.
    const QStringList lines = statlines();
    const auto at = [&](const QString& t) { return int(lines.indexOf(t)); };
    EXPECT_LT(at(QStringLiteral("module : regression classes")),
              at(QStringLiteral("A-REGROUPEMENT DES VALEURS PAR CLASSES : ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("profondeur classes :  5 : 3")));
    EXPECT_EQ(
        b.count(QStringLiteral("statistical data are summoned in the file : ") + core::state().worknames[10]),
        1);
    EXPECT_EQ(core::state().worktable[2][10], 0);
}

} // namespace

namespace {

// The reference sets, each cut into four curves of consecutive points
// (the classes), run through the computations and the printed detail
// report; the raw slope and intercept are parsed back from the statistics
// file. The reference is the least-squares line fitted in exact rational
// arithmetic on the same values (testdata/exactfit.py).
class DetailReference : public RunTest {
  protected:
    struct Set {
        std::vector<double> x, y;
    };
    static Set readset(const QString& name) {
        Set s;
        QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
                QStringLiteral("/zelmcurvano/regression/testdata/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QStringList w = QString::fromLatin1(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = false;
            const double x = w.size() == 2 ? w[0].toDouble(&ok) : 0;
            if (ok) s.x.push_back(x), s.y.push_back(w[1].toDouble());
        }
        return s;
    }
    // name -> exact slope and intercept.
    static std::map<QString, std::pair<double, double>> exactfits() {
        std::map<QString, std::pair<double, double>> m;
        QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
                QStringLiteral("/zelmcurvano/regclass/testdata/exactfit.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QStringList w = QString::fromLatin1(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() == 3) m[w[0]] = {w[1].toDouble(), w[2].toDouble()};
        }
        return m;
    }
    // The report of this run: the statistics file from its last section A.
    QStringList report(const Set& set) {
        auto& s = state();
        s = regclass::State{};
        const size_t n = set.x.size(), per = (n + 3) / 4;
        s.classval.assign(5, {});
        for (size_t i = 0; i < n; ++i) {
            s.classval[i / per + 1].x.push_back(set.x[i]);
            s.classval[i / per + 1].y.push_back(set.y[i]);
        }
        s.classnb = 4, s.nbseries = 4, s.valperclass = int32_t(per);
        s.tablesread = QStringLiteral("o");
        Boxes b({{QStringLiteral("reenter"), rt::btnNo}});
        regclass::calcul2();
        regclass::regclassdetail(4);
        const QStringList all = statlines();
        return all.mid(all.lastIndexOf(QStringLiteral("A-REGROUPEMENT DES VALEURS PAR CLASSES : ")));
    }
    // The number printed after the label, as written.
    static QString printedafter(const QStringList& lines, const char* label) {
        const QString l = QString::fromUtf8(label);
        for (const QString& t : lines)
            if (t.startsWith(l)) return t.mid(l.size()).trimmed();
        return QString();
    }
    // Half a unit of the last digit of a number as printed, with or without
    // an exponent ("7.22102581453634E-07").
    static double halfulp(const QString& text) {
        const int e = int(text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive));
        const QString mant = e < 0 ? text : text.left(e);
        const int exp = e < 0 ? 0 : text.mid(e + 1).toInt();
        const int dot = int(mant.indexOf(QLatin1Char('.')));
        const int decimals = dot < 0 ? 0 : int(mant.size()) - dot - 1;
        return 0.5 * std::pow(10.0, exp - decimals);
    }
    // Within half a unit of the printed last digit of the exact value; two
    // steps of the double beside it, for a value on a rounding boundary.
    static void meets(const QString& printed, double exact) {
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_NEAR(printed.toDouble(), exact, halfulp(printed) + 4e-16 * std::fabs(exact))
            << printed.toStdString();
    }
    static constexpr const char* kSlope =
        "coefficient directeur de la droite de régression selon valeurs brutes : ";
    static constexpr const char* kIntercept = "constante de la droite de régression selon valeurs brutes : ";
};

// NIST Norris in four curves of nine. The decimal data rounded to binary
// move the exact intercept 2.3e-15 off the certificate: within half a
// printed unit of the exact line, and three units of the certificate's 15th
// digit.
TEST_F(DetailReference, NorrisInFourCurvesMeetsTheCertificate) {
    const Set set = readset(QStringLiteral("r_norris.txt"));
    ASSERT_EQ(set.x.size(), 36u);
    const QStringList l = report(set);
    const QString a = printedafter(l, kSlope), b = printedafter(l, kIntercept);
    const auto exact = exactfits().at(QStringLiteral("r_norris.txt"));
    meets(a, exact.first);
    meets(b, exact.second);
    EXPECT_NEAR(a.toDouble(), 1.00211681802045, halfulp(a) + 1e-14);
    EXPECT_NEAR(b.toDouble(), -0.262323073774029, halfulp(b) + 3e-15);
    EXPECT_TRUE(l.contains(QStringLiteral("nombre valeurs : 36")));
    EXPECT_TRUE(l.contains(QStringLiteral("profondeur classes :  4 : 9")));
}

// The other sets of the same collection, fitted as straight lines.
TEST_F(DetailReference, StrdSetsInFourCurvesMeetTheExactLine) {
    const auto exact = exactfits();
    ASSERT_EQ(exact.size(), 14u);
    for (const auto& [name, ab] : exact) {
        SCOPED_TRACE(name.toStdString());
        const Set set = readset(name);
        ASSERT_GT(set.x.size(), 8u);
        const QStringList l = report(set);
        meets(printedafter(l, kSlope), ab.first);
        meets(printedafter(l, kIntercept), ab.second);
    }
}

} // namespace

// Classes from a data set: the class rule, the width hints, and whole runs
// on .xy sets (R's counts and figures on faithful, several curves, marked
// points, the statistics text file).
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/linrel/classes.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/testsupport/linfixture.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>

using namespace lintest;
using linrel::state;

namespace {

// The sets are built directly from low, width and count, so the class rule is tested without a
// console or a file.
TEST(ClassRule, CountsBoundsAndLabels) {
    // Quotient 4: four classes, the largest value in the fourth.
    linrel::ClassSet c{0, 2.5, linrel::classcount(10, 0, 2.5)};
    EXPECT_EQ(c.count, 4);
    // 10 is the upper bound of class 4 and is taken because that class is the last one.
    EXPECT_EQ(c.classof(10), 4);
    EXPECT_EQ(c.classof(0), 1);
    EXPECT_EQ(c.classof(5), 3); // a shared bound goes up
    // Class 2 runs from 2.5 up to 5, so a value just below 5 still belongs to it.
    EXPECT_EQ(c.classof(4.999f), 2);
    // Values just outside either end get 0 and are not pulled into the nearest class.
    EXPECT_EQ(c.classof(-0.001f), 0);
    EXPECT_EQ(c.classof(10.001f), 0);
    EXPECT_EQ(linrel::classcount(10.5, 0, 2.5), 5); // quotient 4.2
    EXPECT_EQ(linrel::classcount(3, 3, 1), 1);      // every value equal: one class
    // Labels carry the locale's decimal mark.
    rt::setDecimalSepForTests('.');
    const linrel::ClassSet n{-5, 2, 3};
    // The second minus is the sign of the upper bound: class 1 runs from -5 to -3.
    EXPECT_EQ(n.label(1), QStringLiteral("-5.0--3.0"));
    EXPECT_EQ(n.label(3), QStringLiteral("-1.0-1.0"));
    // Half the width above the lower bound: -5 + 2 / 2.
    EXPECT_FLOAT_EQ(n.mid(1), -4);
    const linrel::ClassSet f{0.1f, 0.25, 2};
    // 0.1 + 0.25 and 0.1 + 0.5. The format forces one decimal and adds up to two more where they
    // are needed, hence 0.35 beside 0.6.
    EXPECT_EQ(f.label(2), QStringLiteral("0.35-0.6"));
    rt::setDecimalSepForTests(',');
    EXPECT_EQ(f.label(2), QStringLiteral("0,35-0,6"));
    // Ends the override, so that the tests run afterwards do not inherit the comma.
    rt::setDecimalSepForTests('\0');
}

using ClassHint = testsupport::StateTest;

// The cases sit on both sides of the steps. 99.9 is under 100 and gives 99.9 / 5 = 19.98, so 19;
// 100 itself gives 10 classes of 10. 99999.9 still gives 1000 classes, 100000 none. From -3 to 12
// the range is 15, so the width is 3: it is the range that counts, not the upper bound.
TEST_F(ClassHint, CountAndProposedWidth) {
    rt::setDecimalSepForTests('.');
    struct Case {
        float lo, hi;
        bool hint;
        const char *count, *width;
    } cases[] = {
        {0, 12, true, "5", "2"},           {0, 99.9f, true, "5", "19"}, {0, 100, true, "10", "10"},
        {0, 99999.9f, true, "1000", "99"}, {0, 100000, false, "", ""},  {-3, 12, true, "5", "3"},
        {0, 0.4f, true, "5", "0.08"}, // whole part 0: the exact width
    };
    for (const Case& k : cases) {
        QString count, width;
        EXPECT_EQ(linrel::classhint(k.lo, k.hi, count, width), k.hint) << k.hi;
        // Without a hint neither text is written, so there is nothing to compare.
        if (!k.hint) continue;
        EXPECT_EQ(count, QLatin1String(k.count)) << k.hi;
        EXPECT_EQ(width, QLatin1String(k.width)) << k.hi;
    }
    // 100000 or more leaves the earlier texts as they were.
    core::state().xmin = 0, core::state().xmax = 12;
    // The range of 12 fills both texts. The second call, with 100000, is refused by classhint and
    // must leave "5" and "2" standing.
    linrel::classhintx();
    EXPECT_EQ(state().hintcountx, QStringLiteral("5"));
    EXPECT_EQ(messages::state().f3prefill, QStringLiteral("2"));
    core::state().xmax = 100000;
    linrel::classhintx();
    EXPECT_EQ(state().hintcountx, QStringLiteral("5"));
    EXPECT_EQ(messages::state().f3prefill, QStringLiteral("2"));
    rt::setDecimalSepForTests('\0');
}

TEST(ClassRule, FilterMarks) {
    // "O" passes because the letter is compared without regard to case; 1 and 7 are the ends of
    // the accepted digits.
    for (const char* m : {"o", "O", "1", "7"}) EXPECT_TRUE(linrel::markselects(QLatin1String(m))) << m;
    // 0 and 8 lie just outside the digits, and the empty text checks that the size is tested
    // before the first character is read.
    for (const char* m : {" ", "0", "8", "n", ""}) EXPECT_FALSE(linrel::markselects(QLatin1String(m))) << m;
}

using Consoles = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

// Wraps a text as the reply of one console turn. An empty text serves for the two opening turns of
// critclasses, which need no answer.
rt::ConsoleReply said(const QString& t) {
    return rt::ConsoleReply::answer(t);
}

testsupport::XyCurve curve(const char* name, std::vector<double> x, std::vector<double> y) {
    testsupport::XyCurve c;
    c.name = name;
    c.x = std::move(x), c.y = std::move(y);
    return c;
}

// The reference figures and the points they were computed from. counts is keyed by y class, then x
// class, in the order of the quantity table; a pair that is missing stands for an empty cell. v
// holds the single figures by name.
struct RFaithful {
    std::vector<double> x, y;
    int nx = 0, ny = 0;
    std::map<std::pair<int, int>, int> counts;
    std::map<QString, double> v;
};

// Reads the reference file line by line, the first word deciding what the line is. If the file
// cannot be opened the result is empty, which the caller notices by the number of points.
RFaithful loadfaithful() {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/linrel/testdata/r_faithful.txt"));
    RFaithful r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    // Empty lines are dropped here because the test for a point reads the first character of the
    // first word.
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList p = line.simplified().split(' ');
        if (p[0] == QLatin1String("points")) continue;
        // A line of two words is a point only if it starts with a digit, so a negative x would not
        // be read as one. What is left over is taken as a name and its value, such as "a2", which
        // starts with a letter.
        if (p[0] == QLatin1String("classes"))
            r.nx = p[1].toInt(), r.ny = p[2].toInt();
        else if (p[0] == QLatin1String("count"))
            r.counts[{p[1].toInt(), p[2].toInt()}] = p[3].toInt();
        else if (p.size() == 2 && (p[0][0].isDigit()))
            r.x.push_back(p[0].toDouble()), r.y.push_back(p[1].toDouble());
        else
            r.v[p[0]] = p[1].toDouble();
    }
    return r;
}

class Classes : public LinTest {
  protected:
    // Writes the curves as an .xy file into the test's directory and returns its path. A test that
    // needs two files must give them different names.
    QString set(const std::vector<testsupport::XyCurve>& curves, const char* name = "set.xy") {
        testsupport::XyLayout l;
        l.curves = curves;
        return testsupport::writefile(dir.path(), QLatin1String(name), testsupport::buildxy(l));
    }
    // The statistics text file as written, its date line left out.
    QStringList statfile() const {
        // Slot 10 is the work file that the counting and classdump print to, so this holds the
        // unassigned points first and the cells after them.
        const QString path = core::state().worknames[10];
        QStringList l = QString::fromUtf8(rt::readFile(path)).split(QLatin1Char('\n'));
        // This run's lines: after the last separator, its empty line and the date.
        const int sep = int(l.lastIndexOf(core::workseparator));
        // Without a separator only the date stands in front, so one line is cut. With a separator
        // at index 6, the run's first line is at index 9.
        l = l.mid(sep < 0 ? 1 : sep + 3);
        while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
};

// The scripts give only a piece of each message: "curve :2 = 1" stands for the whole text about
// the unassigned values.
const QString intro = QStringLiteral("determine a linear relation");
const QString source = QStringLiteral("Do you want to use an existing data file");
const QString detail = QStringLiteral("display the results detailled");

// Adds nothing to Classes but a suite name, by which the comparison with R can be selected on its
// own.
class ClassesReference : public Classes {};

// Runs the whole command on the 272 points and holds counts, statistics and printed page against
// R's figures for the same classes.
TEST_F(ClassesReference, FaithfulGroupedLikeRCut) {
    const RFaithful r = loadfaithful();
    // Stops here if the reference file was not read, since the checks further down would mean
    // nothing.
    ASSERT_EQ(r.x.size(), 272u);
    const QString path = set({curve("faithful", r.x, r.y)});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Msgs m(rt::messageSeam(), {{intro, 1}, {source, rt::btnYes}, {detail, rt::btnNo}});
    // The replies follow the order of critclasses: two opening texts, both lower limits, then both
    // widths. The limits 1.5 and 40 lie under the smallest values 1.6 and 43, so no confirmation
    // is scripted.
    Consoles c(
        rt::consoleSeam(),
        {{QStringLiteral("shares out the data"), said(QString())},
         {QStringLiteral("lower limit for the first class"), said(QString())},
         {QStringLiteral("The values x spread from :1.6 to: 5.1. Enter the lower limit of the 1° class X"),
          said(QStringLiteral("1.5"))},
         {QStringLiteral("The values y spread from :43 to : 96. Enter the lower limit of the 1° class Y"),
          said(QStringLiteral("40"))},
         {QStringLiteral("for the values : X\r\n(the value is submitted as example for 5 classes)"),
          said(QStringLiteral("0.5"))},
         {QStringLiteral("for the values : Y\r\n(the value is submitted as example for 5 classes)"),
          said(QStringLiteral("10"))}});
    linrel::linrelat();
    // Request 2 is the x limit, which proposes the smallest x.
    EXPECT_EQ(c.requests()[2].prefill, QStringLiteral("1.6"));
    // A range of 3.5 in 5 classes: the exact width, not 0.
    EXPECT_EQ(c.requests()[4].prefill, QStringLiteral("0.7"));
    // The y range is 96 - 43 = 53; in 5 classes that is 10.6, rounded down to 10.
    EXPECT_EQ(c.requests()[5].prefill, QStringLiteral("10"));
    const auto& s = state();
    // By the class rule, x gives (5.1 - 1.5) / 0.5 = 7.2, so 8 classes, and y gives (96 - 40) / 10
    // = 5.6, so 6.
    ASSERT_EQ(s.nbx, r.nx);
    ASSERT_EQ(s.nby, r.ny);
    for (int m2 = 1; m2 <= s.nby; ++m2)
        for (int j = 1; j <= s.nbx; ++j) {
            // A cell that R does not list must be 0 here, so points counted in a wrong class show
            // up as well.
            const auto it = r.counts.find({m2, j});
            EXPECT_EQ(s.quant.at(1, m2, j), it == r.counts.end() ? 0 : it->second) << m2 << "," << j;
        }
    EXPECT_EQ(s.labx[1], QStringLiteral("1.5-2.0"));
    // The last y class: 40 + 5 * 10 = 90 up to 100, although the largest value is 96.
    EXPECT_EQ(s.laby[6], QStringLiteral("90.0-100.0"));
    const auto& st = s.stats;
    const std::pair<const char*, double> want[] = {
        {"mx", st.mx}, {"my", st.my}, {"vx", st.vx}, {"vy", st.vy}, {"c", st.c},       {"a", st.a},
        {"b", st.b},   {"a2", st.a2}, {"b2", st.b2}, {"r", st.r},   {"etax", st.etax}, {"etay", st.etay}};
    // The tolerance grows with the figure: about 1e-9 in absolute terms near 0, and relative to
    // the size for large values such as a variance.
    for (const auto& [name, got] : want)
        EXPECT_NEAR(got, r.v.at(QLatin1String(name)), 1e-9 * (1 + std::fabs(r.v.at(QLatin1String(name)))))
            << name;
    // Every printed figure within half a unit of its last digit.
    ASSERT_FALSE(shown.empty());
    const QStringList& page = shown.back();
    const std::pair<const char*, const char*> lines[] = {
        {"Marginal mean X", "mx"},         {"Marginal mean Y", "my"},   {"Marginal variance X", "vx"},
        {"Marginal variance Y", "vy"},     {"covariance x,y", "c"},     {"Correlation ratio x/y", "etax"},
        {"Correlation ratio y/x", "etay"}, {"value of regression", "r"}};
    // The figure is the last tab-separated column of its line. If several lines begin alike, the
    // last one is checked; if none does, the test stops and names the text it looked for.
    for (const auto& [start, name] : lines) {
        const QString* l = nullptr;
        for (const QString& t : page)
            if (t.startsWith(QLatin1String(start))) l = &t;
        ASSERT_TRUE(l) << start;
        const QString num = l->section('\t', -1).trimmed();
        EXPECT_NEAR(num.toDouble(), r.v.at(QLatin1String(name)), halfunit(num)) << start;
    }
    for (const QString& t : page) {
        if (t.startsWith(QStringLiteral("central value of the 'a'"))) {
            // This line carries two figures, in columns 1 and 3 counted from 0: one for each of
            // the two regression lines.
            const QString a = t.section('\t', 1, 1).trimmed(), a2 = t.section('\t', 3, 3).trimmed();
            EXPECT_NEAR(a.toDouble(), r.v.at("a"), halfunit(a));
            EXPECT_NEAR(a2.toDouble(), r.v.at("a2"), halfunit(a2));
        }
        if (t.startsWith(QStringLiteral("central value of the constant"))) {
            const QString b = t.section('\t', 1, 1).trimmed(), b2 = t.section('\t', 3, 3).trimmed();
            EXPECT_NEAR(b.toDouble(), r.v.at("b"), halfunit(b));
            EXPECT_NEAR(b2.toDouble(), r.v.at("b2"), halfunit(b2));
        }
    }
    // Everything was classed: the file holds the dump alone.
    const QStringList file = statfile();
    // classdump writes one line per cell above 0, so the number of lines equals the number of
    // pairs R lists.
    ASSERT_EQ(file.size(), int(r.counts.size()));
    EXPECT_EQ(file[0], QStringLiteral("curve:1clasx:1:1.5-2.0:--clasy:1:40.0-50.0 = 15"));
}

// Two curves, one point of the second below the x lower limit.
std::vector<testsupport::XyCurve> twocurves() {
    // The point (2, 2) is in both curves, so its cell holds 2 in a common table and 1 in each
    // separate one. That makes a mix-up of the tables visible.
    return {curve("one", {1, 2, 3, 10}, {1, 2, 3, 4}), curve("two", {0.5, 2, 3}, {1, 2, 5})};
}

// Scripts the six console turns of critclasses in their order. The spread texts check the ranges
// shown to the user, and both widths are 1.
void classanswers(Consoles& c, const char* xspread, const char* yspread, const char* lx, const char* ly) {
    c.expect(QStringLiteral("shares out the data"), said(QString()));
    c.expect(QStringLiteral("lower limit for the first class"), said(QString()));
    c.expect(QLatin1String(xspread), said(QLatin1String(lx)));
    c.expect(QLatin1String(yspread), said(QLatin1String(ly)));
    c.expect(QStringLiteral("values : X"), said(QStringLiteral("1")));
    c.expect(QStringLiteral("values : Y"), said(QStringLiteral("1")));
}

// The same points go through twice, first into one table for both curves and then into one table
// per curve.
TEST_F(Classes, TwoCurvesTogetherAndApart) {
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together);
        // Only the command starts again: the program and its settings go on.
        linrel::state() = linrel::State{};
        const QString path = set(twocurves(), together ? "a.xy" : "b.xy");
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
        Msgs m(rt::messageSeam());
        m.expect(intro, 1).expect(source, rt::btnYes);
        // The second round meets one more question before b.xy can be chosen, because the
        // program's state is carried over from the first.
        if (!together) m.expect(QStringLiteral("continue with the file"), rt::btnNo);
        m.expect(QStringLiteral("analyse all curves in one set"), together ? rt::btnYes : rt::btnNo);
        // The limit 1 is above the smallest x of 0.5, so it has to be confirmed, and the point at
        // 0.5 is then reported as unassigned.
        m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnYes);
        m.expect(QStringLiteral("Number of unassigned values for the curve :2 = 1"), 1);
        m.expect(detail, rt::btnNo);
        // The question about details comes once per table, so a second time when the curves are
        // kept apart.
        if (!together) m.expect(detail, rt::btnNo);
        Consoles c(rt::consoleSeam());
        classanswers(c, "spread from :0.5 to: 10. ", "spread from :1 to : 5. ", "1", "1");
        const int32_t before = core::state().cmdcount;
        linrel::linrelat();
        const auto& s = state();
        ASSERT_EQ(s.nbtab, together ? 1 : 2);
        // (10 - 1) / 1 for x; the 4 below is (5 - 1) / 1 for y.
        EXPECT_EQ(s.nbx, 9);
        EXPECT_EQ(s.nby, 4);
        EXPECT_EQ(s.quant.at(1, 1, 1), 1);                // (1, 1) of curve one
        // 10 is the upper bound of class 9, so this checks through a whole run that the last class
        // is closed.
        EXPECT_EQ(s.quant.at(1, 4, 9), 1);                // x = 10, curve one's last point
        EXPECT_EQ(s.quant.at(together ? 1 : 2, 4, 3), 1); // (3, 5) of curve two
        EXPECT_EQ(s.quant.at(together ? 1 : 2, 2, 2), together ? 2 : 1);
        // The command count goes up by one per table, not per call of linrelat.
        EXPECT_EQ(core::state().cmdcount, before + (together ? 1 : 2));
        // The point left out is traced during the counting, y before x, and so stands ahead of the
        // cells, which are dumped only when all curves are counted.
        QStringList want = {QStringLiteral("courbe : 2 point : 1;1 ordinate : 1"),
                            QStringLiteral("courbe : 2 point : 1;1 abscissae : 0.5")};
        if (together)
            want << QStringLiteral("curve:1clasx:1:1.0-2.0:--clasy:1:1.0-2.0 = 1")
                 << QStringLiteral("curve:1clasx:2:2.0-3.0:--clasy:2:2.0-3.0 = 2")
                 << QStringLiteral("curve:1clasx:3:3.0-4.0:--clasy:3:3.0-4.0 = 1")
                 << QStringLiteral("curve:1clasx:3:3.0-4.0:--clasy:4:4.0-5.0 = 1")
                 << QStringLiteral("curve:1clasx:9:9.0-10.0:--clasy:4:4.0-5.0 = 1");
        else
            want << QStringLiteral("curve:1clasx:1:1.0-2.0:--clasy:1:1.0-2.0 = 1")
                 << QStringLiteral("curve:1clasx:2:2.0-3.0:--clasy:2:2.0-3.0 = 1")
                 << QStringLiteral("curve:1clasx:3:3.0-4.0:--clasy:3:3.0-4.0 = 1")
                 << QStringLiteral("curve:1clasx:9:9.0-10.0:--clasy:4:4.0-5.0 = 1")
                 << QStringLiteral("curve:2clasx:2:2.0-3.0:--clasy:2:2.0-3.0 = 1")
                 << QStringLiteral("curve:2clasx:3:3.0-4.0:--clasy:4:4.0-5.0 = 1");
        // The whole list is compared, so a surplus line fails the test as well as a missing one.
        EXPECT_EQ(statfile(), want);
        // The report names the file and the curve.
        bool named = false, curveline = false;
        for (const QStringList& pg : shown)
            for (const QString& l : pg) {
                named = named || l == QStringLiteral("The class repartition is also visible in : ") +
                                          core::state().worknames[10];
                // One table names the span of curves it covers; separate tables name their own
                // curve, here the second.
                curveline = curveline || l.endsWith(together ? QStringLiteral(" courbes/curves : 1 à/to :2")
                                                             : QStringLiteral(" courbe/curve :2"));
            }
        EXPECT_TRUE(named);
        EXPECT_TRUE(curveline);
    }
}

TEST_F(Classes, MarkedPointsOnlyAndTheirRanges) {
    testsupport::XyLayout l;
    l.curves = twocurves();
    QByteArray b = testsupport::buildxy(l);
    // The parameter record is the first 101 bytes. A filter of "1" makes critclasses ask about
    // marked points, and the record is put back in the same place at the same length.
    core::ParamRec p = core::ParamRec::decode(b.left(101));
    p.filter = QStringLiteral("1");
    b.replace(0, 101, p.encode());
    // Only the last two points of curve two carry a mark; curve one has none.
    const int first = 62 * 2 + 106 - 1;
    // Point records are 30 bytes, with the mark at offset 22; first is the zero-based start of the
    // first record, 62 * 2 + 105 = 229. Curve one has 4 points, so records 5 and 6 counted from 0
    // are points 2 and 3 of curve two. One mark is a digit and one the letter, so both forms are
    // run.
    b[first + 30 * 5 + 22] = '1';
    b[first + 30 * 6 + 22] = 'o';
    const QString path = testsupport::writefile(dir.path(), QStringLiteral("marked.xy"), b);
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Msgs m(rt::messageSeam());
    m.expect(intro, 1).expect(source, rt::btnYes);
    // Put because the filter is set; Yes limits the run to the marked points.
    m.expect(QStringLiteral("New graph"), rt::btnYes);
    m.expect(QStringLiteral("analyse all curves in one set"), rt::btnYes);
    m.expect(detail, rt::btnNo);
    Consoles c(rt::consoleSeam());
    // The ranges start from the first stored point, not 0 for the empty curve one.
    classanswers(c, "spread from :2 to: 3. ", "spread from :2 to : 5. ", "2", "2");
    // The limits of 2 equal the smallest marked values, so neither a confirmation nor a message
    // about unassigned points is scripted.
    linrel::linrelat();
    const auto& s = state();
    EXPECT_EQ(s.markedonly, QStringLiteral("o"));
    EXPECT_EQ(s.usedpts[1], 0);
    // Only (2, 2) and (3, 5) are in use, packed into positions 1 and 2.
    EXPECT_EQ(s.usedpts[2], 2);
    // (3 - 2) / 1 gives a single x class, closed at both ends; y gives (5 - 2) / 1 = 3.
    EXPECT_EQ(s.nbx, 1);
    EXPECT_EQ(s.nby, 3);
    EXPECT_EQ(s.quant.at(1, 1, 1), 1);
    // (3, 5) lies on the upper bound of the last class on both axes.
    EXPECT_EQ(s.quant.at(1, 3, 1), 1);
    // The range of the marked points must reach core's state too, since the width hints are taken
    // from there.
    EXPECT_FLOAT_EQ(float(core::state().xmin), 2);
}

// 40000 points go past one page of 32766, so storing, counting and the page number in the trace
// are all run across the page change.
TEST_F(Classes, LongCurveOnTwoPages) {
    std::vector<double> x, y;
    // x repeats 0 to 9 and y 0 to 3, which keeps the number of classes small.
    for (int i = 1; i <= 40000; ++i) x.push_back(i % 10), y.push_back(i % 4);
    x[35000 - 1] = -1; // on the second page, below the lower limit
    const QString path = set({curve("long", x, y)});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Msgs m(rt::messageSeam());
    m.expect(intro, 1).expect(source, rt::btnYes);
    m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnYes);
    m.expect(QStringLiteral("curve :1 = 1"), 1);
    m.expect(detail, rt::btnNo);
    Consoles c(rt::consoleSeam());
    classanswers(c, "spread from :-1 to: 9. ", "spread from :0 to : 3. ", "0", "0");
    linrel::linrelat();
    const auto& s = state();
    // 40000 - 32766 leaves 7234 points for the second page.
    EXPECT_EQ(s.pts.nbpages, 2);
    EXPECT_EQ(s.pts.ptsperpage, 32766);
    EXPECT_EQ(s.nbx, 9);
    double total = 0;
    for (int m2 = 1; m2 <= s.nby; ++m2)
        for (int j = 1; j <= s.nbx; ++j) total += s.quant.at(1, m2, j);
    // All points but the one at -1 are counted; a point lost or taken twice at the page change
    // would alter the sum.
    EXPECT_EQ(total, 39999);
    const QStringList file = statfile();
    ASSERT_GE(file.size(), 2);
    // Page 1 + 34999 / 32766 = 2, while the number after the semicolon runs on through the whole
    // curve. The y value is 35000 % 4 = 0.
    EXPECT_EQ(file[0], QStringLiteral("courbe : 1 point : 2;35000 ordinate : 0"));
    EXPECT_EQ(file[1], QStringLiteral("courbe : 1 point : 2;35000 abscissae : -1"));
}

// Printed as a double, 0.1f would read 0.10000000149, so the message has to show the ranges in
// single precision.
TEST_F(ClassHint, RangesPrintAsSingles) {
    rt::setDecimalSepForTests('.');
    core::state().lang = QStringLiteral("A");
    core::state().xmin = 0.1f, core::state().xmax = 0.7f;
    EXPECT_TRUE(core::msg(964).contains(QStringLiteral(":0.1 to: 0.7. "))) << core::msg(964).toStdString();
    rt::setDecimalSepForTests('\0');
}

TEST_F(Classes, RefusedLimitsAndWidthsAreAskedAgain) {
    const QString path = set(twocurves());
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Msgs m(rt::messageSeam());
    m.expect(intro, 1).expect(source, rt::btnYes);
    m.expect(QStringLiteral("analyse all curves in one set"), rt::btnYes);
    // Two of the x limits bring this question: the first 1 is refused and asked again, the second
    // is confirmed. 20 and "abc" are turned away without a message, so nothing is scripted for
    // them.
    m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnNo);
    m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnYes);
    m.expect(QStringLiteral("curve :2 = 1"), 1);
    m.expect(detail, rt::btnNo);
    Consoles c(rt::consoleSeam());
    c.expect(QStringLiteral("shares out the data"), said(QString()));
    c.expect(QStringLiteral("lower limit for the first class"), said(QString()));
    // Above every value, not a number, not confirmed, then taken.
    for (const char* a : {"20", "abc", "1", "1"})
        c.expect(QStringLiteral("values x spread"), said(QLatin1String(a)));
    c.expect(QStringLiteral("values y spread"), said(QStringLiteral("1")));
    // 0, below 0, wider than the range 9.5: asked again with the hint.
    for (const char* a : {"0", "-2", "9.6", "0.5"})
        c.expect(QStringLiteral("values : X"), said(QLatin1String(a)));
    c.expect(QStringLiteral("values : Y"), said(QStringLiteral("0.5")));
    linrel::linrelat();
    // (10 - 1) / 0.5 = 18 for x and (5 - 1) / 0.5 = 8 for y: the accepted answers count, not the
    // refused ones.
    EXPECT_EQ(state().nbx, 18);
    EXPECT_EQ(state().nby, 8);
    EXPECT_EQ(state().labx[2], QStringLiteral("1.5-2.0"));
    // Request 6 is the y limit, which proposes the smallest y, 1. Requests 7 to 9 are the first
    // three x width turns, where 9.5 / 5 = 1.9 is rounded down to 1: the proposal comes back after
    // each refusal.
    for (size_t k = 6; k < 10; ++k) EXPECT_EQ(c.requests()[k].prefill, QStringLiteral("1")) << k;
}

} // namespace

/*
 * Checks steppointloop against real files: sets are built in memory, written to a test directory
 * and opened again, or typed through scripted console answers. In the reading tests load() has to
 * run first, because it leaves the counts and shifts the loop relies on; a test then changes an
 * option, runs the loop and compares the point values, counters and returned step. The typed tests
 * go the other way, feeding answers in and decoding the records that come out. State is shared
 * through core::state(), state() and model::dataset(), so options are set after load(), which
 * overwrites some of them.
 */
#include "zelmcurvano/acquisition/pointloop.h"

#include "runtime/numfile.h"
#include "zelmcurvano/acquisition/datafile.h"
#include "zelmcurvano/acquisition/dates.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/typedpoints.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFileInfo>
#include <QTimer>
#include <cstring>
#include <iterator>

namespace acquisition {
namespace {

using testsupport::XyCurve;
using testsupport::XyLayout;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

rt::ConsoleReply say(const QString& t) {
    return rt::ConsoleReply::answer(t);
}

// Byte offset (from 0) of point record k and weight record w of a built set
// of n curves and p points.
int pointat(int n, int k) {
    // The curve records (62 bytes each) and 105 further bytes come before the points, which take
    // 30 bytes each and run on across curves. With n = 2 the first point starts at 229 and the
    // second at 259. Asking for one point more than the set holds gives the end of the points:
    // pointat(2, 7) is 409 for six points.
    return 62 * n + 105 + 30 * (k - 1);
}
int weightat(int n, int p, int w) {
    // Weights start two bytes after the last point and take 14 bytes each, so for 2 curves and 6
    // points the first is at 411 and the second at 425.
    return pointat(n, p + 1) + 2 + 14 * (w - 1);
}

class PointLoop : public testsupport::DataSetTest {
  protected:
    // Carries the counters and typed options from one call of the loop to the next; a test that
    // calls the loop twice passes the same run again.
    WizardRun run;
    // Numbers the files, so a second load() in one test writes a new file and does not reuse the
    // name of the first.
    int sets = 0;

    void SetUp() override {
        DataSetTest::SetUp();
        // The abort switch has to start at "N": a test that sets it to "O" gets Step::End from the
        // loop.
        core::state().lang = "A";
        core::state().abortflag = "N";
        runmode() = "N";
    }
    void TearDown() override {
        // Files are closed before the workspace is dropped, and the base class cleans up last, the
        // reverse of the order of SetUp.
        rt::fileCloseAll();
        core::dropworkspace();
        DataSetTest::TearDown();
    }

    // Opens the set and leaves the model as the loading step does.
    void load(const QByteArray& bytes) {
        // Whatever an earlier load() in the same test left open is released before the next set is
        // chosen. The function has to return void, since the ASSERT macros leave it with a plain
        // return.
        core::closefile(0);
        core::dropworkspace();
        const QString xy = write(QStringLiteral("mesures%1.xy").arg(++sets), bytes);
        choose(xy);
        core::openregroup();
        ASSERT_EQ(core::state().openresult, "o");
        ASSERT_EQ(core::opendataset(0, "111001", 0), 0);
        auto& c = core::state();
        auto& a = state();
        int16_t kind = 3;
        core::getrec(0, core::setfile_params, 1, 0, kind, "r");
        c.nbcourbes = c.parambuf.nbcurves;
        // One entry more than there are curves, because curves are numbered from 1 and entry 0
        // stays unused.
        a.nbpoints.assign(c.nbcourbes + 1, 0);
        a.abshift.assign(c.nbcourbes + 1, 0);
        a.nbpondcourbe.assign(c.nbcourbes + 1, 0);
        for (int16_t k = 1; k <= c.nbcourbes; ++k) {
            // The kind is set again on each turn: it held 3 for the parameter record, and the
            // curve records are read with 2.
            kind = 2;
            core::getrec(0, core::setfile_curves, k, 0, kind, "r");
            a.nbpoints[k] = c.curvebuf.npoints;
            a.abshift[k] = c.curvebuf.xshift;
            a.nbpondcourbe[k] = c.curvebuf.nweights;
            a.totpoints += c.curvebuf.npoints;
        }
        // "L" makes the loop read the stored records. Other tests replace it with "M" for the
        // image in memory, or "S" and "NS" for typed sets. The date option comes from the file
        // here, so a test that wants dates sets it after load().
        model::dataset().fileopt = "L";
        model::dataset().optdates = c.parambuf.dates;
    }
    // Builds one curve for each list of pairs, with weights and shift left at their defaults; a
    // test adds those to the layout before it is turned into bytes.
    static XyLayout curvesof(std::vector<std::vector<std::pair<double, double>>> pts) {
        XyLayout l;
        for (auto& p : pts) {
            XyCurve c;
            for (auto [x, y] : p) c.x.push_back(x), c.y.push_back(y);
            l.curves.push_back(c);
        }
        return l;
    }
    // Copies the first n points of curve c. The curve must hold at least n, since the iterators
    // are not checked.
    static std::vector<PointXY> points(int16_t c, int n) {
        const auto& p = model::dataset().ptval[c];
        return {p.begin(), p.begin() + n};
    }
};

// The count goes by the stored value, not the shifted one: 1e-50 becomes 5 after the shift and
// would look ordinary, yet it is one of the three abscissae counted, with 1e39 and -1e39. Values
// in range get the shift as usual, so 1 becomes 6 and 2 becomes 7. The box ends with the abscissa
// count, a dash and the ordinate count, here 3-1.
TEST_F(PointLoop, ValuesBeyondSinglePrecisionAreClampedAndCounted) {
    XyLayout l = curvesof({{{1, 10}, {1e39, 20}, {1e-50, 30}, {-1e39, 40}, {2, 1e39}}});
    l.curves[0].xshift = 5;
    load(testsupport::buildxy(l));
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(1345), 1}});
    EXPECT_EQ(steppointloop(run), Step::Labels);
    const float big = 3.402823E+38f;
    EXPECT_EQ(points(1, 5), (std::vector<PointXY>{{6, 10}, {big, 20}, {5, 30}, {-big, 40}, {7, big}}));
    EXPECT_EQ(run.xoutcount, 3);
    EXPECT_EQ(run.youtcount, 1);
    EXPECT_TRUE(boxes.requests()[0].text.endsWith("3-1")) << qPrintable(boxes.requests()[0].text);
    EXPECT_EQ(model::dataset().optvariation, "n") << "a clamped value switches the variations off";
    EXPECT_EQ(run.reccount, 5);
}

TEST_F(PointLoop, TwoTinyAbscissaeGiveTwoDashZero) {
    load(testsupport::buildxy(curvesof({{{1e-50, 1}, {1e-50, 2}, {3, 3}}})));
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(1345), 1}});
    steppointloop(run);
    EXPECT_TRUE(boxes.requests()[0].text.endsWith("2-0"));
    EXPECT_EQ(boxes.requests()[0].title, core::msg(11));
}

TEST_F(PointLoop, InRangeSetsAndDatedSetsShowNoWarning) {
    load(testsupport::buildxy(curvesof({{{1, 1}, {2, 2}}})));
    EXPECT_EQ(steppointloop(run), Step::Labels); // any box would fail the message seam
    load(testsupport::buildxy(curvesof({{{1e39, 1}, {2, 2}}})));
    // Set after load(), which would otherwise overwrite it. The value of 1e39 is still counted for
    // a dated set; only the box is left out.
    model::dataset().optdates = "o";
    EXPECT_EQ(steppointloop(run), Step::Labels);
    EXPECT_EQ(run.xoutcount, 1);
}

TEST_F(PointLoop, AFilterKeepsPassingPointsPackedFromOffsetOne) {
    XyLayout l = curvesof({{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {{10, 10}, {11, 11}, {12, 12}}});
    QByteArray b = testsupport::buildxy(l);
    // Filters 1 and 2 chosen (code 3, union): marks 1, 2, 3 and "o" pass.
    const char marks[] = {'0', '3', ' ', 'o', '1', '4', '2', '7'};
    // Records are numbered over the whole set, so k = 6 to 8 are the three points of curve 2. Byte
    // 22 of a record is its filter mark.
    for (int k = 1; k <= 8; ++k) b[pointat(2, k) + 22] = marks[k - 1];
    b[pointat(2, 3)] = 0; // a huge value on a dropped point changes nothing
    load(b);
    state().optfilter = "o";
    state().filterchosen = "3";
    EXPECT_EQ(steppointloop(run), Step::Labels);
    // Records 2, 4 and 5 stay in curve 1, and records 7 and 8 in curve 2. Mark 7 therefore passes
    // as well, while 0, blank and 4 are dropped. The kept points close up, so record 2 lands at
    // offset 1.
    EXPECT_EQ(points(1, 3), (std::vector<PointXY>{{2, 2}, {4, 4}, {5, 5}}));
    EXPECT_EQ(points(2, 2), (std::vector<PointXY>{{11, 11}, {12, 12}}));
    EXPECT_EQ(run.keptpoints, 5);
    EXPECT_EQ(run.keptcurve, 1);
    EXPECT_EQ(run.keptoffset, 1);
    EXPECT_EQ(run.keptpage, 1);
    EXPECT_EQ(state().keptcount, (std::vector<int32_t>{0, 3, 2}));
    // Run after the loop, since it takes the counts of kept points the loop has just made; the
    // maximum is the larger of 3 and 2.
    plottedcounts();
    EXPECT_EQ(model::dataset().nbptplot, (std::vector<int32_t>{0, 3, 2}));
    EXPECT_EQ(state().maxptplot, 3);
}

// The core keeps the point counts of the last set a command wrote (the CAD
// scripts' data set, say): the image held in memory plots no point of
// them, while a typed set counts its own there.
TEST_F(PointLoop, TheImageHeldInMemoryCountsNoPointsOfAnotherSet) {
    auto& c = core::state();
    c.nbcourbes = 26;
    c.curvepts.assign(27, 2);
    model::dataset().fileopt = "M";
    ASSERT_EQ(memorygraph(run), Step::Open);
    c.nbcourbes = 1; // the image is one curve
    // curvepts still says 2 for this curve, but with "M" the count is 0. The same call with "S"
    // below gives 2, so the option decides and not the table.
    EXPECT_EQ(pointcount(1), 0);
    plottedcounts();
    EXPECT_EQ(model::dataset().nbptplot[1], 0);
    model::dataset().fileopt = "S";
    EXPECT_EQ(pointcount(1), 2);
}

TEST_F(PointLoop, WeightsAreFoundByExactAbscissaFromTheCursorOn) {
    XyLayout l = curvesof({{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{1, 5}, {2, 6}}});
    l.curves[0].weights = {0.5f, 0.25f, 9};
    l.curves[1].weights = {3};
    QByteArray b = testsupport::buildxy(l);
    // Curve 1's records name x = 2, a curve that does not exist, and x = 4.
    const float x2 = 2, x4 = 4;
    // In a 14-byte weight record the curve number is at byte 4 and the abscissa, in single
    // precision, at byte 6. The records are matched on that abscissa, so it must equal the point's
    // value exactly.
    std::memcpy(b.data() + weightat(2, 6, 1) + 6, &x2, 4);
    b[weightat(2, 6, 2) + 4] = 9;
    std::memcpy(b.data() + weightat(2, 6, 3) + 6, &x4, 4);
    load(b);
    output::state().weightopt = "O";
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(1137), 1}});
    steppointloop(run);
    const auto& t = model::dataset().tabpoids;
    // Three records, two entries: the one naming curve 9 is skipped and reported, and the search
    // goes on to find x = 4 behind it. Curve 2 still gets its own weight, so the damaged record
    // does not shift the following ones.
    ASSERT_EQ(t[1].size(), 2u);
    EXPECT_EQ(t[1][0].x, 2);
    EXPECT_EQ(t[1][0].weight, 0.5f);
    EXPECT_EQ(t[1][1].x, 4);
    EXPECT_EQ(t[1][1].weight, 9);
    ASSERT_EQ(t[2].size(), 1u);
    EXPECT_EQ(t[2][0].weight, 3);
    EXPECT_EQ(boxes.asked().size(), 1) << "the damaged record is reported once";
}

TEST_F(PointLoop, VariationsHoldSlopesOrYearlyRates) {
    load(testsupport::buildxy(curvesof({{{0, 1}, {2, 5}, {2, 7}}})));
    steppointloop(run);
    const auto& v = state().vartab[1];
    // Entries count from 1 and each point n fills 2n - 1 and 2n, with an abscissa and a slope.
    // From (0, 1) to (2, 5) the slope is 4 / 2 = 2, stored in entry 3 at x = 0 and entry 4 at x =
    // 2. The third point has the same abscissa as the second, so its slope is 0 and nothing is
    // divided by zero.
    EXPECT_EQ(std::vector<PointXY>(v.begin() + 1, v.begin() + 7),
              (std::vector<PointXY>{{0, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 0}, {2, 0}}));

    load(testsupport::buildxy(curvesof({{{100, 1}, {110, 1.01}, {110, 2}}})));
    model::dataset().optdates = "o";
    steppointloop(run);
    const auto& d = state().vartab[1];
    // The rate is relative to the previous value and scaled to a year: (1.01 - 1) / 1 over 10
    // days, times 365, gives 0.365.
    EXPECT_NEAR(d[3][1], 0.365f, 1e-6) << "1 % in ten days";
    EXPECT_EQ(d[3][0], 100);
    EXPECT_NEAR(d[4][1], 0.365f, 1e-6);
    EXPECT_EQ(d[4][0], 110);
    EXPECT_EQ(d[5][1], 0) << "equal dates give no rate";
    EXPECT_EQ(d[6][1], 0);
}

// Curves of more than 10000 points report their progress in the console.
class LongCurve : public PointLoop {
  protected:
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn oldconsole;
    void SetUp() override {
        PointLoop::SetUp();
        // The current console function is kept and an empty one put in its place before the real
        // console window is installed, so the progress display runs as it does in the program.
        // TearDown removes the windows and hooks first and then puts the kept function back.
        oldconsole = rt::consoleSeam().set({});
        messages::installconsolewindow();
        messages::installWindowProvider();
        services::basecolors();
        model::progress().opnamefr = "acquisition données", model::progress().opnameen = "data loading";
    }
    void TearDown() override {
        messages::resetWindows();
        messages::consolehooks() = {};
        rt::consoleSeam().set(std::move(oldconsole));
        PointLoop::TearDown();
    }
    void loadcurve(int n) {
        XyLayout l;
        XyCurve c;
        for (int k = 1; k <= n; ++k) c.x.push_back(k), c.y.push_back(-k);
        l.curves.push_back(c);
        load(testsupport::buildxy(l));
    }
};

// A page holds 32766 points. Point 32766 is thus the last of page 1 and 32767 the first of page 2,
// and 70000 - 2 x 32766 leaves offset 4468 on page 3. These whole numbers are exact in single
// precision, so they can be compared for equality.
TEST_F(LongCurve, PagesAndBlocksOfRecords) {
    loadcurve(70000);
    EXPECT_EQ(steppointloop(run), Step::Labels);
    const auto& p = model::dataset().ptval[1];
    EXPECT_EQ(p[32765], (PointXY{32766, -32766}));
    EXPECT_EQ(p[32766], (PointXY{32767, -32767}));
    EXPECT_EQ(p[65535], (PointXY{65536, -65536})) << "across a block of records";
    EXPECT_EQ(p[69999], (PointXY{70000, -70000}));
    EXPECT_EQ(model::dataset().curpage, 3);
    EXPECT_EQ(core::state().curoffset, 70000 - 2 * 32766);
    EXPECT_EQ(run.reccount, 70000);
}

// Values beyond single precision in a long curve are clamped and counted
// as in a short one, wherever they fall between the progress steps.
TEST_F(LongCurve, ValuesBeyondSinglePrecisionAreClampedAndCounted) {
    XyLayout l;
    XyCurve c;
    for (int k = 1; k <= 20000; ++k) c.x.push_back(k), c.y.push_back(-k);
    for (int k : {1, 99, 100, 101, 16384, 19999}) c.x[size_t(k) - 1] = 1e39;
    for (int k : {2, 200, 20000}) c.y[size_t(k) - 1] = -1e39;
    // Point 5 is too small rather than too large. It is the seventh abscissa counted, after the
    // six set to 1e39, and comes out as 5, the shift alone.
    c.x[4] = 1e-50;
    l.curves.push_back(c);
    l.curves[0].xshift = 5;
    load(testsupport::buildxy(l));
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(1345), 1}});
    EXPECT_EQ(steppointloop(run), Step::Labels);
    const auto& p = model::dataset().ptval[1];
    const float big = 3.402823E+38f;
    EXPECT_EQ(p[0], (PointXY{big, -1}));
    EXPECT_EQ(p[1], (PointXY{7, -big}));
    EXPECT_EQ(p[4], (PointXY{5, -5}));
    EXPECT_EQ(p[16383], (PointXY{big, -16384}));
    EXPECT_EQ(p[19999], (PointXY{20005, -big}));
    EXPECT_EQ(p[19997], (PointXY{20003, -19998}));
    EXPECT_EQ(run.xoutcount, 7);
    EXPECT_EQ(run.youtcount, 3);
    EXPECT_EQ(model::dataset().optvariation, "n");
    EXPECT_EQ(run.reccount, 20000);
}

TEST_F(LongCurve, ValuesWithinSinglePrecisionKeepTheirRoundingAndSign) {
    // Every value the long loop takes as it comes, to the bit: its sign of
    // zero, the ends of the range, doubles between two singles, the shift.
    const double values[] = {0.0,        -0.0,        1.0e-37, -1.0e-37,      3.0e38,
                             -3.0e38,    0.1,         1.0 / 3, 123456789.123, -2.5e-30,
                             16777217.0, -16777219.0, 1.5e-37, 2.9e38,        4503599627370497.0};
    XyLayout l;
    XyCurve c;
    for (int k = 0; k < 12000; ++k) {
        const double v = values[size_t(k) % std::size(values)];
        // The ordinate changes every seven points while the abscissa changes at each one, so the
        // same ordinate meets different abscissae. 12000 points are enough to pass the 10000 of a
        // long curve.
        c.x.push_back(v), c.y.push_back(values[size_t(k / 7) % std::size(values)]);
    }
    l.curves.push_back(c);
    l.curves[0].xshift = 5;
    load(testsupport::buildxy(l));
    // No variations, as for a set too large for them: the loop only stores.
    model::dataset().optvariation = QStringLiteral("n");
    EXPECT_EQ(steppointloop(run), Step::Labels);
    const auto& p = model::dataset().ptval[1];
    ASSERT_EQ(p.size(), c.x.size());
    for (size_t k = 0; k < c.x.size(); ++k) {
        // The shift is added in double precision and the sum rounded once. For 16777217 that gives
        // 16777222 exactly; rounding first gives 16777216, and adding 5 in single precision then
        // ends at 16777220.
        const float x = float(c.x[k] + 5), y = float(c.y[k]);
        // Bytes are compared because == takes 0.0 and -0.0 as equal. The sign of zero shows in the
        // ordinates only, as the shift turns both zeros into 5 in the abscissae.
        ASSERT_EQ(std::memcmp(&p[k][0], &x, sizeof x), 0) << k << " x " << c.x[k];
        ASSERT_EQ(std::memcmp(&p[k][1], &y, sizeof y), 0) << k << " y " << c.y[k];
    }
    EXPECT_EQ(run.xoutcount, 0);
    EXPECT_EQ(run.youtcount, 0);
}

TEST_F(LongCurve, ACurveAfterALongOneReadsItsOwnRecords) {
    // The second curve's records come after more than a block of the first.
    XyLayout l;
    XyCurve a, b;
    for (int k = 1; k <= 65537; ++k) a.x.push_back(k), a.y.push_back(-k);
    for (int k = 1; k <= 3; ++k) b.x.push_back(100 + k), b.y.push_back(k * 0.5);
    l.curves = {a, b};
    load(testsupport::buildxy(l));
    EXPECT_EQ(steppointloop(run), Step::Labels);
    EXPECT_EQ(model::dataset().ptval[1][65536], (PointXY{65537, -65537}));
    ASSERT_EQ(model::dataset().ptval[2].size(), 3u);
    EXPECT_EQ(model::dataset().ptval[2][0], (PointXY{101, 0.5f}));
    EXPECT_EQ(model::dataset().ptval[2][2], (PointXY{103, 1.5f}));
    // The record counter runs on over both curves: 65537 + 3.
    EXPECT_EQ(run.reccount, 65540);
}

// One point more than a page holds: the current position moves to page 2, offset 1, while the
// previous one stays at page 1, offset 32766. Code that uses both has to keep a page for each.
TEST_F(LongCurve, PointThirtyTwoThousandSevenHundredSixtySevenOpensPageTwo) {
    loadcurve(32767);
    steppointloop(run);
    EXPECT_EQ(model::dataset().curpage, 2);
    EXPECT_EQ(core::state().curoffset, 1);
    EXPECT_EQ(curves::state().prevpage, 1) << "its previous point is the last of page 1";
    EXPECT_EQ(curves::state().prevoffset, 32766);
}

TEST_F(LongCurve, TheFinButtonEndsTheLoopAtOnce) {
    loadcurve(50000);
    // What the console's "fin" does while the progress display lets events run.
    QTimer::singleShot(0, [] { core::state().abortflag = "O"; });
    EXPECT_EQ(steppointloop(run), Step::End);
    EXPECT_LT(run.reccount, 50000);
    // The last point is there but still zero: the table has its full size before the records are
    // read, so its size does not tell how many points were read.
    EXPECT_TRUE(model::dataset().ptval[1].back() == (PointXY{0, 0})) << "nothing read past the stop";
}

TEST_F(PointLoop, TheAbortSwitchEndsTheRun) {
    load(testsupport::buildxy(curvesof({{{1, 1}, {2, 2}}})));
    core::state().abortflag = "O";
    EXPECT_EQ(steppointloop(run), Step::End);
}

TEST_F(PointLoop, TheGraphHeldInMemoryKeepsItsPoints) {
    model::dataset().fileopt = "M";
    // Curve 0 is empty because curves start at 1. The loop returns the next step without reading a
    // record or touching these values.
    model::dataset().ptval = {{}, {{1, 2}}};
    EXPECT_EQ(steppointloop(run), Step::Labels);
    EXPECT_EQ(model::dataset().ptval[1][0], (PointXY{1, 2}));
    EXPECT_EQ(run.reccount, 0);
}

// A typed set being saved: the records it writes into its working files.
class TypedSet : public PointLoop {
  protected:
    QString setpath;
    void SetUp() override {
        PointLoop::SetUp();
        setpath = write("neuf.xy", QByteArray());
        choose(setpath);
        auto& c = core::state();
        core::openworkspace(dir.path(), setpath);
        c.curfile2 = core::companionname('2');
        c.curfile3 = core::companionname('3');
        c.curfile4 = core::companionname('4');
        c.curfile5 = core::companionname('5');
        c.curfile6 = core::companionname('7');
        ASSERT_EQ(core::opendataset(0, "111001", 0), 0);
        c.nbcourbes = 2;
        // Two curves of three points each, with entry 0 unused; totpoints below has to agree with
        // their sum.
        c.curvepts = {0, 3, 3};
        model::dataset().fileopt = "S";
        model::dataset().optdates = "N";
        state().totpoints = 6;
        run.weightsperpoint = "O";
        // What an earlier record left in the shared buffer must not reach the new set.
        c.pointbuf.filtermark = "7";
        c.pointbuf.indicator = "abc";
        c.pointbuf.reserved = "wxyz";
    }
    // The x, y and weight answers of one point.
    static void point(Console& con, int x, int y, const QString& w) {
        con.expect(core::msg(147).left(12), say(QString::number(x)));
        con.expect(core::msg(148).left(12), say(QString::number(y)));
        con.expect(core::msg(1123).left(12), say(w));
    }
    // Calls the step again for as long as it asks for itself, so that a pass begun again after a
    // cancelled answer is followed to its end.
    Step runloop() {
        Step s = Step::PointLoop;
        while (s == Step::PointLoop) s = steppointloop(run);
        return s;
    }
};

// The cancelled answer at curve 2 sends the typing back to curve 1, so all six points are asked
// again. The first pass uses 101 to 103, 201 to 203 and weight 9, values the second never gives,
// so a record left over from it would show.
TEST_F(TypedSet, AnnulAtCurveTwoThenCompletedLeavesOneRecordPerPoint) {
    Console con(rt::consoleSeam());
    for (int k = 1; k <= 3; ++k) point(con, 100 + k, 200 + k, "9");
    con.expect(core::msg(147).left(12), rt::ConsoleReply::cancel()); // curve 2, point 1
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) point(con, 10 * c + k, 20 * c + k, QString::number(c + k / 10.0));
    const int16_t pass = output::state().passcount;
    EXPECT_EQ(runloop(), Step::Labels);

    auto& s = core::state();
    EXPECT_EQ(s.nbcoord, 6);
    EXPECT_EQ(s.nbweights, 6);
    // The offset of a seventh point equals the size of a file that ends after the sixth: 62 x 2 +
    // 105 + 6 x 30 = 409 bytes.
    EXPECT_EQ(QFileInfo(s.workcopy).size(), pointat(2, 7)) << "no record of the abandoned pass is left";
    const QByteArray recs = core::getpoints(1, 6);
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) {
            const QByteArray r = recs.mid(((c - 1) * 3 + k - 1) * 30, 30);
            const core::PointRec p = core::PointRec::decode(r);
            EXPECT_EQ(p.x, 10 * c + k);
            EXPECT_EQ(p.y, 20 * c + k);
            EXPECT_EQ(p.curve, c);
            EXPECT_EQ(p.point, k);
            // The last 8 of the 30 bytes are the mark (1), the indicator (3) and the reserved
            // field (4), which SetUp filled with other text in the shared buffer.
            EXPECT_EQ(r.mid(22), QByteArray(8, ' ')) << "blank mark, indicator and reserved fields";
        }
    ASSERT_EQ(rt::fileLOF(core::setfile_weights), 6 * 14);
    for (int r = 1; r <= 6; ++r) {
        const core::WeightRec w = core::WeightRec::decode(rt::fileGet(core::setfile_weights, r, 14));
        const int c = (r - 1) / 3 + 1, k = (r - 1) % 3 + 1;
        // A weight record numbers its point over the whole set, 1 to 6, whereas a point record
        // numbers it within its curve, 1 to 3. Record 4 is therefore curve 2, point 1, and the
        // first weight of curve 2 is 4.
        EXPECT_EQ(w.point, r);
        EXPECT_EQ(w.curve, c);
        EXPECT_EQ(w.x, 10 * c + k);
        EXPECT_FLOAT_EQ(w.weight, c + k / 10.0f);
    }
    EXPECT_EQ(s.curvewt1[1], 1);
    EXPECT_EQ(s.curvewt1[2], 4);
    EXPECT_EQ(s.curvewts[1], 3);
    EXPECT_EQ(s.curvewts[2], 3);
    EXPECT_EQ(output::state().passcount, pass + 1) << "raised once, at the sixth weight";
    EXPECT_EQ(s.weighted, "O");
}

TEST_F(TypedSet, DatesWithoutDaysAnnulAtCurveTwoThenCompleted) {
    testsupport::ensurecomponent();
    auto& a = state();
    model::dataset().optdates = "O";
    core::state().ptsperpage = 3;
    a.nbpages = 1;
    // The page size and page count are set before this call, which prepares the date tables for
    // typing.
    makedatearrays();
    int16_t form = 2;
    run.datecode = datepattern(form);
    run.periodpos = 1; // the first day of each month
    const QString month = core::msg(144).left(12), year = core::msg(146).left(12),
                  value = QStringLiteral(" valeur y, point "), weight = core::msg(1123).left(12);
    Console con(rt::consoleSeam());
    auto point = [&](int mo, int y, const QString& w) {
        con.expect(month, say(QString::number(mo)));
        con.expect(year, say("2023"));
        con.expect(value, say(QString::number(y)));
        con.expect(weight, say(w));
    };
    // The abandoned pass uses July to September and the completed one January to March, so a date
    // kept from the first would break the differences checked at the end.
    for (int k = 1; k <= 3; ++k) point(k + 6, k, "1");
    con.expect(month, rt::ConsoleReply::cancel()); // curve 2, point 1
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) point(k, 10 * c + k, "2");
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(29), 1}});
    EXPECT_EQ(runloop(), Step::Labels);

    EXPECT_EQ(core::state().nbcoord, 6);
    EXPECT_EQ(core::state().nbweights, 6);
    EXPECT_EQ(rt::fileLOF(core::setfile_weights), 6 * 14);
    const QByteArray recs = core::getpoints(1, 6);
    std::vector<double> xs;
    for (int r = 0; r < 6; ++r) {
        const core::PointRec p = core::PointRec::decode(recs.mid(r * 30, 30));
        EXPECT_EQ(p.y, 10 * (r / 3 + 1) + r % 3 + 1);
        xs.push_back(p.x);
    }
    // 1 January, 1 February and 1 March 2023 for both curves.
    EXPECT_EQ(xs[1] - xs[0], 31);
    EXPECT_EQ(xs[2] - xs[1], 28);
    EXPECT_EQ(xs[3], xs[0]);
    EXPECT_EQ(xs[5], xs[2]);
}

// With no point typed yet, a cancelled answer leaves the loop and returns to the step before it,
// unlike a cancel at curve 2, which starts the typing again.
TEST_F(TypedSet, AnnulAtTheVeryFirstDateGoesBackToTheDateForm) {
    testsupport::ensurecomponent();
    model::dataset().optdates = "o";
    core::state().ptsperpage = 3;
    state().nbpages = 1;
    makedatearrays();
    run.datecode = 111;
    Console con(rt::consoleSeam(), {{core::msg(143).left(12), rt::ConsoleReply::cancel()}});
    testsupport::MsgScript boxes(rt::messageSeam(), {{msgtext(29), 1}});
    EXPECT_EQ(steppointloop(run), Step::DateForm);
}

TEST_F(TypedSet, AnUnsavedSetWritesNothing) {
    model::dataset().fileopt = "NS";
    // Without a weight for each point only the abscissa and the ordinate are asked, so the script
    // holds two answers a point.
    run.weightsperpoint.clear();
    Console con(rt::consoleSeam());
    for (int k = 1; k <= 6; ++k) {
        con.expect(core::msg(147).left(12), say("1"));
        con.expect(core::msg(148).left(12), say("2"));
    }
    EXPECT_EQ(runloop(), Step::Labels);
    // The points are typed in full, but with "NS" none is counted as written and no working copy
    // is named.
    EXPECT_EQ(core::state().nbcoord, 0);
    EXPECT_TRUE(core::state().workcopy.isEmpty());
}

} // namespace
} // namespace acquisition

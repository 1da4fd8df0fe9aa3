// The x and y scales, the outlier report, the semi-log proposal, equal
// scales, the minimum margin and the zoom's saved scales.
#include "zelmcurvano/scales/echelles.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QTemporaryDir>
#include <cmath>
#include <limits>

using namespace scales;
using model::PointXY;

namespace {

// The selection panel answered from a list; every call recorded.
class Scales : public scalestest::ScaleTest {
  protected:
    // Descriptions of the panel requests in the order they came, so tests can check both what was
    // asked and that the panel was opened or closed.
    QStringList panel;
    std::deque<int32_t> logs; // answers to the logarithms question
    rt::Seam<SelPanelRequest, int32_t>::Fn oldPanel;

    Scales() {
        oldPanel = selPanelSeam().set([this](const SelPanelRequest& r) -> int32_t {
            panel << r.describe();
            if (r.kind == SelPanelRequest::Open) return 77;
            if (r.kind != SelPanelRequest::Ask) return 0;
            // A question no test has prepared an answer for fails loudly here instead of receiving
            // a default that would hide it.
            if (logs.empty()) throw rt::UnexpectedQuestion(r.describe());
            const int32_t a = logs.front();
            logs.pop_front();
            return a;
        });
        auto& o = output::state();
        // The expected values below rest on these sizes: a 600 wide plot, and 400 high with rows
        // of 1, which leaves 384 for a one-sided y range after a margin of 16.
        o.plotwidth = 600;
        o.hecr = 400;
        o.vscale = 1;
        o.replotflag = QStringLiteral("o");
        auto& a = model::plotarea();
        a.labwidth = 6;
        core::state().graphfontsize = 8;
        core::state().modid = QStringLiteral("entry");
        state().ysigcode = 3;
    }
    // The seam outlives the fixture and its function captures this object, so the former one has
    // to be put back.
    ~Scales() override { selPanelSeam().set(oldPanel); }

    void xrange(double lo, double hi) {
        core::state().xmin = lo;
        core::state().xmax = hi;
    }
    // Runs echelley over the data's own range.
    void runy() {
        auto& c = core::state();
        // Passes the state's own ymin and ymax by reference, so after the call they hold the range
        // the scan found.
        echelley(c.ymin, c.ymax, 0);
    }
    // A curve of the y values at x = 1, 2, ...
    static std::vector<PointXY> ys(std::initializer_list<float> v) {
        std::vector<PointXY> p;
        for (float y : v) p.push_back({float(p.size() + 1), y});
        return p;
    }
};

} // namespace

// The first row leaves 600 - 84 = 516 for 10 units, a factor of 51.6, with the origin moved by -5.
// Without the shift the axis starts at 0 and the same 516 cover 15 units, 34.4. Without axes there
// is no label zone, just 5 percent held back: 570 / 15 = 38. A range below zero is measured from
// its upper end, so -20..-4 gives an xshift of +4 and 555 / 16.
TEST_F(Scales, EchellexCases) {
    struct Case {
        const char* what;
        double lo, hi;
        const char* shiftopt;
        const char* axes;
        float lecr;
        double ex, xshift;
    } cases[] = {
        {"5..15 shift on", 5, 15, "O", "O", 600, (600 - 10.5 * 8) / 10.0, -5},
        {"5..15 shift on, lower case", 5, 15, "o", "O", 600, (600 - 10.5 * 8) / 10.0, -5},
        {"5..15 shift off", 5, 15, "N", "O", 600, (600 - 10.5 * 8) / 15.0, 0},
        {"5..15 no axes", 5, 15, "N", "N", 600, 600 * 0.95f / 15.0, 0},
        {"-20..-4 shift on", -20, -4, "O", "O", 600, (600 - 4 * 8 - 13) / 16.0, 4},
        // t = 589 x 1000 / 1001, t' = 589 = w: the second row.
        {"spanning, w = t'", -1000, 1, "O", "O", 605, (605 - 29 - 2 * 8) / 1001.0, 0},
        {"spanning, w > t'", -1, 1, "O", "O", 605, (605 - 29) * 0.95f / 2.0, 0},
    };
    for (const auto& c : cases) {
        xrange(c.lo, c.hi);
        model::dataset().xshiftopt = QString::fromLatin1(c.shiftopt);
        output::state().optinfoaxes = QString::fromLatin1(c.axes);
        output::state().plotwidth = c.lecr;
        echellex(0);
        // The factor is compared with a tolerance because some rows use the float 0.95f; the
        // origin and the copies in the state and the tables must match exactly.
        EXPECT_NEAR(state().ex, c.ex, 1e-4) << c.what;
        EXPECT_EQ(state().xshift, float(c.xshift)) << c.what;
        EXPECT_EQ(state().exsave, state().ex) << c.what;
        EXPECT_EQ(state().pgex[1], state().ex) << c.what;
        EXPECT_EQ(state().xscalecalc, state().ex) << c.what;
        EXPECT_EQ(state().pgxmax[1], float(c.hi)) << c.what;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Scales, EchellexOriginsBarsPicturesAndCategories) {
    auto& a = model::dataset();
    auto& w = model::options();
    xrange(5, 15);
    // A fixed origin of 3 replaces the automatic one at 5, so the axis runs from 3 to 15 and 516 /
    // 12 = 43.
    a.xshiftauto = QStringLiteral("N");
    a.xshiftval = 3;
    echellex(0);
    EXPECT_EQ(state().xshift, -3); // the parameter record's origin
    EXPECT_NEAR(state().ex, 516 / 12.0, 1e-9);
    // Vertical histogram bars of 3 curves.
    setcurves({ys({1}), ys({1}), ys({1})});
    // Three curves of width 10 take 30 off the axis: 486 / 12 = 40.5.
    w.opthisto = QStringLiteral("O");
    w.barwidth = 10;
    echellex(0);
    EXPECT_NEAR(state().ex, (516 - 30) / 12.0, 1e-9);
    w.barwidth = 20000;
    EXPECT_THROW(echellex(0), rt::Error); // the product overflows an Integer
    // A picture at a y-axis position.
    output::state().fractimg = QStringLiteral("O");
    // The bar width is still 20000 and the histogram still on, so getting through without an error
    // shows that a picture leaves the bar product alone. The position 100 comes off the width: 500
    // / 12.
    echellex(100);
    EXPECT_NEAR(state().ex, 500 / 12.0, 1e-9);
    // Categories on x.
    output::state().fractimg = QStringLiteral("N");
    w.opthisto = QStringLiteral("N");
    a.varnonum = QStringLiteral("O");
    a.axenonum = QStringLiteral("X");
    // The entry is the upper bound per category, 15 / 5 = 3; with no categories it is the bound
    // itself, which avoids a division by zero.
    a.nbptnonum = 5;
    echellex(0);
    EXPECT_EQ(state().pgxmaxabs[1], 3.0);
    a.nbptnonum = 0;
    echellex(0);
    EXPECT_EQ(state().pgxmaxabs[1], 15.0);
}

TEST_F(Scales, MarcofHasItsValueBeforeTheFirstYScale) {
    xrange(0, 10);
    model::dataset().xshiftopt = QStringLiteral("N");
    output::state().optinfoaxes = QStringLiteral("N");
    echellex(0);
    EXPECT_NEAR(state().ex, 600 * 0.95f / 10.0, 1e-6);
}

TEST_F(Scales, ZeroXRangeAbandons) {
    xrange(0, 0);
    // The sevens stand for an earlier scale. The abandoned computation must leave both the current
    // factor and the graph's table entry alone.
    state().pgex[1] = 7;
    state().ex = 7;
    echellex(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(752)));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, 1);
    EXPECT_EQ(state().pgex[1], 7);
    EXPECT_EQ(state().ex, 7);
}

// A one-sided range loses a margin of 16 and is moved to start at its end nearer zero: 2..10 gives
// 384 / 8 = 48 with epsilon -2, and -10..-2 the same factor with +2. A range across zero is not
// moved and loses 24: 376 / 10 = 37.6.
TEST_F(Scales, EchelleyOneSidedAndSpanningRanges) {
    struct Case {
        const char* what;
        std::vector<PointXY> pts;
        double ey, eps, ymin, ymax;
        float margey;
    } cases[] = {
        {"positive", ys({2, 10, 6}), 384 / 8.0, -2, 2, 10, 16},
        {"negative", ys({-10, -2}), 384 / 8.0, 2, -10, -2, 16},
        {"spanning", ys({-5, 5}), 376 / 10.0, 0, -5, 5, 24},
    };
    for (const auto& c : cases) {
        setcurves({c.pts});
        // Each row starts without a margin, so the 16 or 24 checked below can come from this run
        // alone.
        output::state().margey = 0;
        runy();
        const auto& o = output::state();
        EXPECT_DOUBLE_EQ(o.ey, c.ey) << c.what;
        EXPECT_EQ(o.ey0, o.ey) << c.what;
        EXPECT_EQ(o.pgey[1], o.ey) << c.what;
        EXPECT_EQ(state().epsilon, float(c.eps)) << c.what;
        EXPECT_EQ(core::state().ymin, c.ymin) << c.what;
        EXPECT_EQ(core::state().ymax, c.ymax) << c.what;
        EXPECT_EQ(o.margey, c.margey) << c.what;
        EXPECT_EQ(state().pgepsilon[1], state().epsilon) << c.what;
        EXPECT_EQ(state().pgymax[1], float(c.ymax)) << c.what;
        EXPECT_EQ(state().pghecr[1], 400) << c.what;
        EXPECT_EQ(state().pglecr[1], 600) << c.what;
        EXPECT_EQ(state().pgyshiftopt[1], QStringLiteral("O")) << c.what;
    }
    // The panel is closed even though no row led to a question.
    EXPECT_TRUE(panel.contains(QStringLiteral("selection panel close")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Scales, EchelleyWeightsThePoints) {
    setcurves({ys({2, 10}), ys({1, 3})});
    // Curves count from 1, so the first entry belongs to no curve. Weight 5 turns the second
    // curve's 1 and 3 into 5 and 15.
    model::dataset().curveweight = {1, 1, 5}; // curve 2 weighs 5: its max is 15
    // In this pass both curves weigh 1, so the largest value is the 10 of curve 1; back in pass 0
    // the weighted 15 takes over.
    output::state().passcount = 1;
    core::state().nbweights = 0; // no weight records: the pass after the first start takes weights 1
    runy();
    EXPECT_EQ(core::state().ymax, 10);
    output::state().passcount = 0;
    runy();
    EXPECT_EQ(core::state().ymax, 15);
    EXPECT_EQ(model::dataset().poidscourbe[2], 5);
    EXPECT_EQ(state().curvemax[2], 15);
    EXPECT_EQ(state().curvemin[1], 2);
}

// Three ways out of the question: 1 switches to semi-log, 0 keeps the plain scale, 9 abandons.
// Each row starts from the same state, with logasked back at "n", because the question is put just
// once for a data set.
TEST_F(Scales, SemiLogProposalAndItsAnswers) {
    // Maxima 1 and 5000: four decades apart.
    const std::vector<std::vector<PointXY>> data = {ys({1, 1}), ys({10, 5000})};
    struct Case {
        int32_t answer;
        const char* ylogmode;
        bool abort;
    } cases[] = {{1, "semilog", false}, {0, "", false}, {9, "", true}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        setcurves(data);
        state().ylogmode.clear();
        state().ysigcode = 3;
        model::dataset().logasked = QStringLiteral("n");
        core::state().abortflag.clear();
        panel.clear();
        // The parameter record the answer No reads its y figures from.
        core::ParamRec rec;
        // The 4 differs from the starting 3 and from the 8 a Yes gives, so the final ysigcode
        // tells where it was taken from.
        rec.sigy = 4;
        rt::fileOpen(core::setfile_params, dir.filePath(QStringLiteral("p3")), rt::OpenMode::Random,
                     rt::Access::Default, rt::Share::Shared, 101);
        rt::filePut(core::setfile_params, 1, rec.encode());
        // Slot 3 names the record just written, and it goes back to 0 once the file is closed so
        // that it does not point at a closed file.
        core::state().fileslots[3] = 1;
        // A recognisable old factor: after answer 9 it must still be there, while the other
        // answers compute a new one.
        output::state().ey = 123;
        logs = {c.answer};
        runy();
        rt::fileClose(core::setfile_params);
        core::state().fileslots[3] = 0;
        EXPECT_EQ(state().ylogmode, QString::fromLatin1(c.ylogmode)) << c.answer;
        EXPECT_EQ(core::isswitch(1), c.abort) << c.answer;
        EXPECT_EQ(panel.first(), QStringLiteral("selection panel open")) << c.answer;
        if (c.answer == 9) {
            EXPECT_EQ(output::state().ey, 123);
            EXPECT_EQ(model::dataset().logasked, QStringLiteral("n"));
            continue;
        }
        EXPECT_EQ(panel.last(), QStringLiteral("selection panel close"));
        EXPECT_EQ(model::dataset().logasked, QStringLiteral("o"));
        EXPECT_EQ(state().ysigcode, c.answer == 1 ? 8 : 4);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Scales, SemiLogTransformComesBackWholeAndGivesTheSameScale) {
    // The points cover the hard cases of a logarithm: 1, whose logarithm is 0, a true 0 that has
    // none, and negatives, which are stored as the logarithm of their magnitude with a mark for
    // the sign.
    setcurves({ys({1, -1, 0}), ys({10, 5000, -20})});
    logs = {1};
    runy();
    ASSERT_EQ(state().ylogmode, QStringLiteral("semilog"));
    auto& p = model::dataset().ptval;
    EXPECT_EQ(p[1][0][1], 0.0f); // log 1
    EXPECT_EQ(p[1][2][1], 0.0f); // 0 untouched
    EXPECT_FLOAT_EQ(p[2][1][1], std::log(5000.0f));
    EXPECT_FLOAT_EQ(p[2][2][1], std::log(20.0f));
    EXPECT_EQ(state().ptnegmark[2][2], -1);
    EXPECT_TRUE(core::state().yminneg); // ymin was -20
    // The bound of -20 becomes ln 20, about 3.0, a positive number; yminneg is what keeps its
    // sign.
    EXPECT_FLOAT_EQ(core::state().ymin, std::log(20.0f));
    const double ey = output::state().ey;
    // A second run: the inverse, the scan, the transform; the question is
    // not asked again.
    runy();
    // The one prepared answer was used up by the first run, so asking again would throw. An equal
    // factor shows that the second run undid the logarithms first instead of taking logarithms of
    // logarithms.
    EXPECT_DOUBLE_EQ(output::state().ey, ey);
    EXPECT_EQ(state().rawymin, -20);
    EXPECT_NEAR(state().rawymax, 5000, 0.01);
    // In logarithmic form 1, -1 and 0 of this curve are all stored as 0, so these extremes show
    // that the values are told apart again on the way back.
    EXPECT_EQ(state().curvemax[1], 1);  // 1 came back as 1
    EXPECT_EQ(state().curvemin[1], -1); // and -1 as -1
    EXPECT_EQ(p[1][2][1], 0.0f);
}

TEST_F(Scales, SemiLogScaleWithoutAndWithAShift) {
    setcurves({ys({1, 1}), ys({10, 5000})});
    model::dataset().yshiftopt = QStringLiteral("N");
    logs = {1};
    runy(); // from ln 1 = 0: an axis of ln y
    // ln 5000 is about 8.517, which gives a factor near 45.09.
    EXPECT_DOUBLE_EQ(output::state().ey, 384 / double(std::log(5000.0f)));
    setcurves({ys({2, 2}), ys({10, 5000})});
    model::dataset().yshiftopt = QStringLiteral("O");
    state().ylogmode.clear();
    model::dataset().logasked = QStringLiteral("n");
    logs = {1};
    runy(); // shifted to 2: an axis of ln(y - 2)
    // The shift is taken off before the logarithm: ln(5000 - 2) is about 8.517, not ln 5000 - ln
    // 2, which would be 7.824.
    EXPECT_NEAR(output::state().ey, 384 / std::log(4998.0), 1e-5);
    EXPECT_FLOAT_EQ(state().epsilon, -std::log(2.0f));
}

TEST_F(Scales, SmallValueVetoesTheSemiLogProposalWithOneAdvice) {
    // The 0.5 is what stops the proposal here: the maxima are again four decades apart, as in the
    // test where the question is asked.
    setcurves({ys({1, 0.5f}), ys({10, 5000})});
    runy();
    // The second run must stay silent, which is why one box is expected after two runs; no answer
    // is prepared either, so a question would throw.
    runy();
    EXPECT_TRUE(state().ylogmode.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(987)));
    EXPECT_FALSE(panel.contains(QStringLiteral("logarithms ?")));
}

TEST_F(Scales, OutlierReportFromMoreThan2000Points) {
    // The two sizes pin the limit: 2000 equal points with one far value give no report, one point
    // more does. The far value sits at the end, so the report must name point 2001, counted from
    // 1.
    for (int n : {2000, 2001}) {
        std::vector<PointXY> pts(n, PointXY{1, 1});
        pts.back()[1] = 100;
        setcurves({pts});
        boxes.clear();
        runy();
        if (n == 2000) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        const QString& b = boxes[0];
        EXPECT_TRUE(b.startsWith(core::msg(11) + QStringLiteral(": ") + core::msg(919)));
        EXPECT_TRUE(b.contains(core::msg(920) + core::msg(925) + QLatin1Char(' ') + core::msg(577) +
                               QStringLiteral("1 point : 2001 ")));
        EXPECT_TRUE(b.endsWith(QStringLiteral(" 100 ; 1")));
        // A single line break goes with a single reported point.
        EXPECT_EQ(b.count(QLatin1Char('\n')), 1);
    }
}

// A long curve over three pages of points, read between the progress
// display's calls: its weight, its extremes, its outlier, where the scan
// leaves the point address, and a stop set by the display.
TEST_F(Scales, LongScanBetweenTheProgressCalls) {
    std::vector<PointXY> shortcurve(5000), longcurve(70000);
    // The values repeat 1 to 7 in the first curve and 1 to 2.5 in steps of an eighth in the
    // second. Eighths are exact in binary, so the doubled extremes can be compared without a
    // tolerance.
    for (size_t i = 0; i < shortcurve.size(); ++i) shortcurve[i] = {float(i + 1), float(1 + i % 7)};
    for (size_t i = 0; i < longcurve.size(); ++i) longcurve[i] = {float(i + 1), 1.0f + float(i % 13) / 8};
    longcurve[9999][1] = -3;   // the least, on the second curve's first stretch
    longcurve[16383][1] = 400; // the outlier, at the stop: not read when the display stops there
    // A reference, so the assignment below replaces the shared hook itself.
    auto& hook = progresshook().ifprgri;
    const auto oldhook = hook;
    std::vector<int32_t> calls;
    int32_t stopat = 0;
    hook = [&](int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
        EXPECT_EQ(total, 70000);
        // The 5000 points of the first curve must cause no calls at all; the display is driven by
        // the long curve alone.
        EXPECT_EQ(curve, 2);
        EXPECT_EQ(call, point);
        calls.push_back(point);
        if (point == stopat) core::state().abortflag = QStringLiteral("O");
    };
    for (const int32_t stop : {0, 16384}) {
        setcurves({shortcurve, longcurve});
        model::dataset().curveweight[2] = 2; // the first pass weighs curve 2 by 2
        output::state().passcount = 0;
        core::state().nbweights = 0;
        core::state().abortflag.clear();
        calls.clear();
        boxes.clear();
        stopat = stop;
        runy();
        std::vector<int32_t> acting{1};
        // Calls are expected at point 1, at multiples of 100 and of 16384, and at the last point.
        // Over 70000 points that makes 1 + 700 + 4 = 705 calls, the last point being a multiple of
        // 100 already; with the stop it is 1 + 163 + 1 = 165.
        for (int32_t k = 2; k <= (stop ? stop : 70000); ++k)
            if (k % 100 == 0 || k % 16384 == 0 || k == 70000) acting.push_back(k);
        EXPECT_EQ(calls, acting) << stop;
        EXPECT_EQ(state().curvemax[1], 7) << stop;
        EXPECT_EQ(state().curvemin[1], 1) << stop;
        EXPECT_EQ(state().curvemin[2], -6) << stop;
        if (stop) {
            // The display runs before the point is read, so a stop at 16384 leaves the 400 out and
            // the largest value is 2 x 2.5 = 5. The -3 at point 10000 was already read and gives
            // -6.
            EXPECT_EQ(state().curvemax[2], 2 * (1.0f + 12.0f / 8)) << stop;
            EXPECT_TRUE(boxes.isEmpty()) << stop;
            // The address stays on the last point read, one before the stop.
            EXPECT_EQ(core::state().curoffset, 16383);
            EXPECT_EQ(model::dataset().curpage, 1);
            continue;
        }
        EXPECT_EQ(state().curvemax[2], 800);
        // The 400 counts with its weight of 2, and so does the -3 in the line after.
        EXPECT_EQ(state().rawymax, 800);
        EXPECT_EQ(state().rawymin, -6);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("2 point : 10000 "))) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("2 point : 16384 "))) << qPrintable(boxes[0]);
        EXPECT_EQ(boxes[0].count(QLatin1Char('\n')), 2) << qPrintable(boxes[0]);
        // Pages hold 32766 points, so point 70000 is number 4468 of the third page.
        EXPECT_EQ(core::state().curoffset, 70000 - 2 * 32766);
        EXPECT_EQ(model::dataset().curpage, 3);
    }
    // The installed function captures locals of this test and must not outlive it.
    hook = oldhook;
}

// Stretches of points inside the range so far are taken by their extremes:
// a curve's extremes must come out as the walk point by point takes them,
// the first of two equal zeros kept with its sign, a NaN taken by nothing,
// each curve's own extremes whatever the others' range.
TEST_F(Scales, StretchesInsideTheRangeGiveTheExtremesOfTheWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fills 100 points that fall from the given value by eighths, half a unit at most, then sets
    // single points by zero-based index. A fill of -3 therefore runs from -3 to -3.5.
    const auto curve = [](float fill, std::initializer_list<std::pair<int, float>> at) {
        std::vector<PointXY> p(100);
        for (size_t i = 0; i < p.size(); ++i) p[i] = {float(i + 1), fill - float(i % 5) / 8};
        for (const auto& [k, v] : at) p[size_t(k)][1] = v;
        return p;
    };
    // The first two points open the range to -10..10, so the curves after it lie inside until the
    // 11 in the last one. Their extremes then have to come from the stretches and cannot be read
    // off the overall range.
    setcurves({curve(1, {{0, -10}, {1, 10}}),        // the range, at once
               curve(-3, {{41, -0.0f}, {44, 0.0f}}), // the largest a zero, -0 first
               curve(3, {{41, 0.0f}, {44, -0.0f}}),  // the least a zero, +0 first
               curve(-2, {{50, nan}, {70, -9}}),     // a NaN, and a low inside the range
               curve(2, {{80, 11}})});               // past the range inside a stretch
    runy();
    const auto& s = state();
    EXPECT_EQ(s.curvemax[2], 0.0f);
    // Comparison treats -0 and +0 as equal, so the sign bit is the one way to see which of the two
    // zeros was kept.
    EXPECT_TRUE(std::signbit(s.curvemax[2]));
    EXPECT_EQ(s.curvemin[2], -3.5f);
    EXPECT_EQ(s.curvemin[3], 0.0f);
    EXPECT_FALSE(std::signbit(s.curvemin[3]));
    EXPECT_EQ(s.curvemax[3], 3.0f);
    // The NaN at index 50 must neither become an extreme nor keep the -9 after it from being
    // found.
    EXPECT_EQ(s.curvemax[4], -2.0f);
    EXPECT_EQ(s.curvemin[4], -9.0f);
    EXPECT_EQ(s.curvemax[5], 11.0f);
    EXPECT_EQ(s.curvemin[5], 1.5f);
    EXPECT_EQ(s.rawymax, 11.0f);
    EXPECT_EQ(s.rawymin, -10.0f);
}

TEST_F(Scales, ZeroYValuesAndZeroYRange) {
    setcurves({ys({0, 0})});
    // The 9 marks the table entry: with all values 0 the factor becomes 1 and is stored, but the
    // extremes recorded for the graph stay as they were.
    state().pgymax[1] = 9;
    runy();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(210)));
    EXPECT_EQ(output::state().ey, 1);
    EXPECT_EQ(output::state().pgey[1], 1);
    EXPECT_EQ(state().pgymax[1], 9); // no record written
    // A range of one value: Yes to message 211 abandons.
    setcurves({ys({3, 3})});
    // The old factor 5 shows the difference between the answers: Yes leaves it and sets the abort
    // flag, No replaces it by 1.
    boxes.clear();
    output::state().ey = 5;
    answers = {rt::btnYes};
    runy();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(211)));
    EXPECT_EQ(output::state().ey, 5);
    EXPECT_TRUE(core::isswitch(1));
    EXPECT_EQ(core::state().cmdcount, 1);
    // No draws it at one unit per value, without a division by zero.
    core::state().abortflag.clear();
    boxes.clear();
    answers = {rt::btnNo};
    runy();
    EXPECT_EQ(boxes.size(), 1); // no error question
    EXPECT_EQ(output::state().ey, 1);
    EXPECT_EQ(output::state().pgey[1], 1);
    EXPECT_FALSE(core::isswitch(1));
}

TEST_F(Scales, SkippedAndEarlyEndedScans) {
    setcurves({ys({2, 10})});
    // The points run from 2 to 10 but the state says 4 to 8. With the module named next the scan
    // is passed over, so the factor is 384 / 4 = 96 and not 384 / 8 = 48.
    core::state().ymin = 4;
    core::state().ymax = 8;
    core::state().modid = QStringLiteral("progsuit5"); // straight to the zero check
    runy();
    EXPECT_EQ(core::state().ymax, 8);
    EXPECT_DOUBLE_EQ(output::state().ey, 384 / 4.0);
    core::state().modid = QStringLiteral("statistic1"); // a later pass: nothing computed
    // The 3 has to survive both this run and the one with the abort flag set, as neither gets as
    // far as computing a factor.
    output::state().ey = 3;
    runy();
    EXPECT_EQ(output::state().ey, 3);
    core::state().abortflag = QStringLiteral("O"); // the scan stops at once
    core::state().modid = QStringLiteral("entry");
    runy();
    EXPECT_EQ(output::state().ey, 3);
}

TEST_F(Scales, SameScaleMinMargeyAndCalechelles) {
    // The smaller factor wins in both directions: first ey comes down from 3 to 2, then ex comes
    // down to 1. ey0 is not touched by this and keeps the 3.
    state().ex = 2;
    output::state().ey = 3;
    output::state().ey0 = 3;
    samescale();
    EXPECT_EQ(output::state().ey, 2);
    EXPECT_EQ(output::state().pgey[1], 2);
    EXPECT_EQ(output::state().ey0, 3);
    output::state().ey = 1;
    samescale();
    EXPECT_EQ(state().ex, 1);
    EXPECT_EQ(state().pgex[1], 1);
    output::state().vscale = 2; // 960 lines
    output::state().margey = 10;
    // 24 rows of 2 make 48, more than the margin of 10; against a margin of 60 the rows give way.
    EXPECT_EQ(minmargey(24), 48);
    output::state().margey = 60;
    EXPECT_EQ(minmargey(24), 60);
    // No rescale requested: only the equal scales.
    output::state().replotflag = QStringLiteral("n");
    model::options().optfixscale = QStringLiteral("O");
    state().ex = 4;
    output::state().ey = 6;
    calechelles(1);
    EXPECT_EQ(output::state().ey, 4);
    // An empty list shows that no y scale ran, since even an ordinary run sends the panel a close
    // request.
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(Scales, CopyScalesOfTheZoom) {
    ZoomScales& z = state().zoomscales;
    z.zoomex = 2;
    z.zoomey = 3;
    z.zoomlecr = 500;
    z.zoomyshift = QStringLiteral("O");
    copyscales();
    // The zoom factor 2 must wait until zoomsaved is "o", while width and shift option are copied
    // right away.
    EXPECT_EQ(state().pgex[1], 0); // not saved yet: only the other fields
    EXPECT_EQ(state().pglecr[1], 500);
    EXPECT_EQ(state().pgyshiftopt[1], QStringLiteral("O"));
    state().zoomsaved = QStringLiteral("o");
    installhooks();
    // Goes through the hook and not through copyscales directly, which checks the installation as
    // well.
    output::plothooks().savezoomscales();
    EXPECT_EQ(state().pgex[1], 2);
    EXPECT_EQ(output::state().pgey[1], 3);
    // 17 is the first graph number without a slot, the last valid one being 16.
    core::state().curgraph = 17;
    EXPECT_THROW(copyscales(), rt::Error);
}

TEST_F(Scales, CalechellesChoosesTheAxes) {
    setcurves({ys({2, 10})});
    xrange(5, 15);
    core::state().ymin = 2;
    core::state().ymax = 10;
    // The rows follow the branches of calechelles: a plain graph computes both axes, vertical
    // stacking and a cumulative graph x alone, horizontal stacking y alone, and a zoom selection
    // neither.
    struct Case {
        const char *emp, *orient, *cumul, *zoomsel;
        bool x, y;
    } cases[] = {
        {"N", "histvert", "N", "", true, true},    {"O", "histvert", "N", "", true, false},
        {"O", "histhori", "N", "", false, true},   {"N", "histvert", "O", "", true, false},
        {"N", "histvert", "N", "o", false, false},
    };
    for (const auto& c : cases) {
        model::options().optemphisto = QString::fromLatin1(c.emp);
        model::options().historient = QString::fromLatin1(c.orient);
        model::options().optcumul = QString::fromLatin1(c.cumul);
        model::zoom().zoomsel = QString::fromLatin1(c.zoomsel);
        // Zero is a factor that no successful computation here gives, so a value other than 0
        // afterwards shows which axis was computed; the reset also keeps one row's result out of
        // the next.
        state().ex = 0;
        output::state().ey = 0;
        calechelles(1);
        EXPECT_EQ(state().ex != 0, c.x) << c.emp << c.orient << c.cumul << c.zoomsel;
        EXPECT_EQ(output::state().ey != 0, c.y) << c.emp << c.orient << c.cumul << c.zoomsel;
    }
}

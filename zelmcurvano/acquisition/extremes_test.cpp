#include "zelmcurvano/acquisition/extremes.h"

#include "runtime/numfile.h"
#include "zelmcurvano/acquisition/datafile.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/checks.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace acquisition {
namespace {

using testsupport::PlotTest;
using Panel = rt::Script<scales::SelPanelRequest, int32_t>;

class XPass : public PlotTest {
  protected:
    // One curve of these abscissae (ordinate 1).
    void onecurve(std::initializer_list<float> xs) {
        std::vector<PointXY> pts;
        for (float x : xs) pts.push_back({x, 1});
        setcurves({pts});
    }
};

TEST_F(XPass, TheXPassAndItsTenfoldNotice) {
    struct Case {
        std::initializer_list<float> xs;
        int32_t total; // points of the whole set
        float lo, hi;
        int16_t msg; // 0: no line
        const char* tail;
    } cases[] = {
        {{1, 2, 30}, 2001, 1, 30, 920, " point : 3 "},
        {{1, 2, 30}, 2000, 1, 30, 0, ""}, // 2000 points never give the notice
        {{5, 0.4f}, 2001, 0.4f, 5, 921, " ; 5"},
        {{5, -1}, 2001, -1, 5, 921, "-1 ; 5"},
        {{-5, -60}, 2001, -60, -5, 0, ""},        // 12 is not below 0.1
        {{1, 10}, 2001, 1, 10, 0, ""},            // exactly 10 is not above
        {{0, 5, 60}, 2001, 0, 60, 920, "60 ; 5"}, // no ratio while the maximum is 0
    };
    for (const Case& k : cases) {
        onecurve(k.xs);
        model::dataset().nbtotpts = k.total;
        const QString lines = xpass(false, nullptr);
        EXPECT_FLOAT_EQ(core::state().xmin, k.lo);
        EXPECT_FLOAT_EQ(core::state().xmax, k.hi);
        if (k.msg == 0) {
            EXPECT_TRUE(lines.isEmpty()) << lines.toStdString();
            continue;
        }
        EXPECT_EQ(lines.count(QStringLiteral("\r\n")), 1) << lines.toStdString();
        EXPECT_TRUE(lines.contains(core::msg(k.msg))) << lines.toStdString();
        EXPECT_TRUE(lines.contains(QString::fromLatin1(k.tail))) << lines.toStdString();
    }
}

TEST_F(XPass, TheXRangeOfAFilteredSetStartsAtItsWindow) {
    struct Case {
        const char *axis, *pos;
        float lo, hi;
    } cases[] = {
        {"X", "-", 80, 100}, {"X", "+", 92, 120},
        {"x", "0", 80, 120}, {"X", "a", 92, 97}, // no window: the first kept point
        {"Y", "+", 92, 97},                      //   likewise for a filter on y
    };
    onecurve({95, 97, 93, 92});
    const PointXY kept{93, 1};
    for (const Case& k : cases) {
        auto& p = core::state().parambuf;
        p.filteraxis = k.axis, p.anchorpos = k.pos;
        p.filteranchor = 100, p.filterextent = 20;
        xpass(true, &kept);
        EXPECT_FLOAT_EQ(core::state().xmin, k.lo) << k.axis << k.pos;
        EXPECT_FLOAT_EQ(core::state().xmax, k.hi) << k.axis << k.pos;
    }
    // The window only widens: a point below it moves the minimum.
    onecurve({70, 95});
    core::state().parambuf.filteraxis = "X", core::state().parambuf.anchorpos = "-";
    xpass(true, &kept);
    EXPECT_FLOAT_EQ(core::state().xmin, 70);
    EXPECT_FLOAT_EQ(core::state().xmax, 100);
}

class ExtremesStage : public XPass {
  protected:
    WizardRun run;
    void SetUp() override {
        ASSERT_TRUE(openset(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy")));
        loadset(56, 22);
        runmode() = "N", model::dataset().fileopt = "L";
        model::plotarea().margcols = 20, model::plotarea().marglines = 5;
        core::state().abortflag = "N";
        core::state().modid = "entry";
        model::dataset().optvariation = "n"; // no step table was built
        core::state().parambuf.chvarxupd = " ";
        optinfomore();
    }
    void optinfomore() { output::state().optinfomore = "n"; }
};

TEST_F(ExtremesStage, TheScreenGridAndThePlotArea) {
    auto& c = core::state();
    auto& a = state();
    auto& o = output::state();
    c.scrwidth = 800, c.scrheight = 600;
    model::dataset().xshiftopt = "n";
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(model::plotarea().graphcols, 100);
    EXPECT_EQ(a.gridlines, 30);
    EXPECT_FLOAT_EQ(o.vscale, 1.25f);
    EXPECT_EQ(model::plotarea().plotlines, 20);
    EXPECT_EQ(model::plotarea().plotcols, 80);
    EXPECT_EQ(a.textcols, 80);
    // The grid the x graduations of the graph keep to.
    EXPECT_EQ(model::plotarea().plotcols0, 80);
    EXPECT_EQ(model::plotarea().scrwidth0, 800);
    EXPECT_FLOAT_EQ(o.hecr, 400);
    EXPECT_FLOAT_EQ(o.hecr0, 400);
    EXPECT_FLOAT_EQ(o.plotwidth, 640);
    // The graph's logical size, which the printed page is scaled to.
    EXPECT_EQ(o.gscrw, 800);
    EXPECT_EQ(o.gscrh, 600);
    // ventes runs from month 1 to 12 with both curves above zero.
    EXPECT_DOUBLE_EQ(c.xmin, 1);
    EXPECT_DOUBLE_EQ(c.xmax, 12);
    EXPECT_GT(scales::state().ex, 0);
    EXPECT_GT(o.ey, 0);
    EXPECT_FLOAT_EQ(scales::state().xshift, 0);
    // 28 labels of a non-numeric variable take a line each.
    c.parambuf.nonumpts = 28;
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(model::plotarea().marglines, -3);
    EXPECT_EQ(model::plotarea().plotlines, 28);
}

// The image held in memory plotted while a set is open: the memory test's
// five figures on both axes are the ones the scales get, not the codes of
// the open set's record.
TEST_F(ExtremesStage, TheImageHeldInMemoryKeepsItsFiveFigures) {
    auto& c = core::state();
    auto& a = state();
    auto& sc = scales::state();
    c.parambuf.sigy = 3, c.parambuf.sigx = 2;
    c.xmin = c.ymin = -1.75f, c.xmax = c.ymax = 1.75f;
    model::dataset().fileopt = "M", a.memgraph = "O";
    ASSERT_EQ(memorygraph(run), Step::Open);
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(sc.ysigcode, 5);
    EXPECT_EQ(sc.xsigcode, 5);
    // Five figures of a one-digit code: tens digit 0 less 1, plus 5.
    EXPECT_FLOAT_EQ(model::plotarea().labwidth, 4);
    // A set read from its file takes the codes of its record.
    model::dataset().fileopt = "L", a.memgraph = "n";
    onecurve({1, 2, 3});
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(sc.ysigcode, 3);
    EXPECT_EQ(sc.xsigcode, 2);
}

TEST_F(ExtremesStage, ASavedXShiftIsOfferedWhileItLiesOutsideTheData) {
    auto& c = core::state();
    auto& a = model::dataset();
    a.xshiftopt = "O";
    c.parambuf.xshift = 10;
    onecurve({12, 20, 40});
    {
        Panel panel(scales::selPanelSeam(), {{"open", 1}, {"saved x shift 10", 1}, {"close", 0}});
        ASSERT_EQ(stepextremes(run), Step::Dispatch);
        EXPECT_EQ(a.xshiftauto, "n");
        EXPECT_FLOAT_EQ(scales::state().xshift, -10);
    }
    // Below the data no more: the shift is computed afresh, and the record
    // may take it.
    onecurve({8, 20, 40});
    c.parambuf.chvarxupd = "O";
    answers = {6};
    boxes.clear();
    {
        Panel panel(scales::selPanelSeam(), {{"close", 0}});
        ASSERT_EQ(stepextremes(run), Step::Dispatch);
    }
    EXPECT_EQ(a.xshiftauto, "O");
    EXPECT_FLOAT_EQ(a.xshiftval, 0);
    EXPECT_FLOAT_EQ(scales::state().xshift, -8);
    ASSERT_FALSE(boxes.filter(core::msg(170)).isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_FLOAT_EQ(core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen)).xshift,
                    -8);
    // Closing the panel ends the run.
    onecurve({12, 20, 40});
    c.parambuf.xshift = 10;
    Panel panel(scales::selPanelSeam(), {{"open", 1}, {"saved x shift", 9}});
    EXPECT_EQ(stepextremes(run), Step::End);
    EXPECT_EQ(c.abortflag, "O");
}

// A dated set stored without the shift of variable (weekly from 15
// November 2023): the x axis starts at the first date and the series spans
// the plot, with no origin question.
TEST_F(ExtremesStage, DatedAbscissaeStartAtTheirFirstDate) {
    auto& a = model::dataset();
    const float first = 738839;
    std::vector<PointXY> pts;
    for (int k = 0; k < 60; ++k) pts.push_back({first + 7 * k, float(k % 7 + 2)});
    setcurves({pts});
    a.optdates = "o";
    a.xshiftopt = "N", a.yshiftopt = "N";
    for (const char* stored : {"N", "n"}) {
        a.xshiftopt = QString::fromLatin1(stored);
        Panel panel(scales::selPanelSeam(), {{"close", 0}});
        ASSERT_EQ(stepextremes(run), Step::Dispatch) << stored;
        EXPECT_FLOAT_EQ(scales::state().xshift, -first) << stored;
        const double span = (core::state().xmax + scales::state().xshift) * scales::state().ex;
        EXPECT_GT(span, output::state().plotwidth / 2) << stored;
        EXPECT_LT(span, output::state().plotwidth) << stored;
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    }
}

// Over curves of several thousand points the notices and the range are
// those of a walk point by point, wherever a jump falls.
TEST_F(XPass, LongCurvesGiveTheNoticesOfAWalkPointByPoint) {
    auto walk = [](const std::vector<PointXY>& pts, float lo, float hi) {
        QStringList notes;
        for (size_t k = 0; k < pts.size(); ++k) {
            const float x = pts[k][0], fmin = lo, fmax = hi;
            if (x < lo) {
                lo = x;
                if (fmin != 0 && scales::isfinite(lo) == 0 && float(lo / fmin) < 0.1f)
                    notes << QStringLiteral("921 %1").arg(k + 1);
            } else if (x > hi) {
                hi = x;
                if (fmax != 0 && scales::isfinite(hi) == 0 && float(hi / fmax) > 10)
                    notes << QStringLiteral("920 %1").arg(k + 1);
            }
        }
        return std::make_tuple(lo, hi, notes);
    };
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> near(1, 9);
    struct Case {
        const char* name;
        std::function<float(int)> x; // the abscissa of point k (1-based)
    };
    const Case cases[] = {
        {"rising", [](int k) { return float(k); }},
        {"a jump at a block's start", [](int k) { return k == 1025 ? 1e6f : float(k); }},
        {"a jump at a block's end", [](int k) { return k == 3072 ? 1e7f : float(k); }},
        {"a fall in the middle", [](int k) { return k == 2500 ? 0.01f : float(k); }},
        {"twenty times the maximum", [](int k) { return k == 2100 ? 42000.f : float(k); }},
        {"a twentieth of the minimum",
         [](int k) { return k == 10     ? 1000.f
                            : k == 2100 ? 45.f
                                        : float(k + 1000); }},
        {"noise", [&](int) { return near(rng); }},
        {"a crossing of zero", [](int k) { return float(k - 2000); }},
        {"a value not a number", [](int k) { return k == 1500 ? std::nanf("") : float(k); }},
        {"growing tenfold in steps", [](int k) { return std::pow(10.f, float(k / 700)) * (1 + k % 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PointXY> pts;
        for (int k = 1; k <= 5000; ++k) pts.push_back({c.x(k), 1});
        setcurves({pts});
        model::dataset().nbtotpts = 5000;
        const QString lines = xpass(false, nullptr);
        const auto [lo, hi, notes] = walk(pts, pts[0][0], pts[0][0]);
        EXPECT_FLOAT_EQ(core::state().xmin, lo);
        EXPECT_FLOAT_EQ(core::state().xmax, hi);
        EXPECT_EQ(lines.count(QStringLiteral("\r\n")), notes.size()) << lines.toStdString();
        for (const QString& n : notes)
            EXPECT_TRUE(lines.contains(core::msg(int16_t(n.section(' ', 0, 0).toInt()))) &&
                        lines.contains(QStringLiteral(" point : ") + n.section(' ', 1, 1) + ' '))
                << n.toStdString() << "\n"
                << lines.toStdString();
    }
}

TEST_F(ExtremesStage, AnAbscissaMultiplyingTheMaximumTenfoldIsNoticedOnce) {
    std::vector<PointXY> pts;
    for (int k = 1; k <= 2001; ++k) pts.push_back({float(k == 2001 ? 1e6 : k), 1});
    setcurves({pts});
    core::state().ptsperpage = 2001;
    model::dataset().xshiftopt = "n";
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    const QStringList notice = boxes.filter(core::msg(920));
    ASSERT_EQ(notice.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(notice[0].contains(" point : 2001 "));
    EXPECT_DOUBLE_EQ(core::state().xmax, 1e6);
}

TEST_F(ExtremesStage, VariationsTakeThePlaceOfTheValues) {
    // Three curves of 100 points whose step tables were built by the read.
    std::vector<std::vector<PointXY>> cs(3);
    auto& a = state();
    a.vartab.assign(4, std::vector<PointXY>(201, PointXY{0, 0}));
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k <= 100; ++k) {
            cs[size_t(c)].push_back({float(k), float(k * (c + 1))});
            a.vartab[size_t(c + 1)][size_t(2 * k)] = {float(k), float(c + 1)};
            a.vartab[size_t(c + 1)][size_t(2 * k - 1)] = {float(k - 1), float(c + 1)};
        }
    setcurves(cs);
    core::state().ptsperpage = 100;
    model::dataset().optvariation.clear();
    model::dataset().xshiftopt = "n";
    output::state().weightopt = "O";
    {
        Panel panel(scales::selPanelSeam(), {{"open", 1}, {"variations", 1}, {"close", 0}});
        ASSERT_EQ(stepextremes(run), Step::Dispatch);
    }
    EXPECT_EQ(model::dataset().optvariation, "o");
    EXPECT_EQ(model::dataset().varskip, 1);
    EXPECT_EQ(output::state().weightopt, "n");
    EXPECT_EQ(model::dataset().nbptplot[2], 200);
    EXPECT_EQ(model::dataset().ptval[2][0], (PointXY{1, 2})); // entry 2 of the step table
    EXPECT_EQ(model::dataset().ptval[2][198], (PointXY{100, 2}));
    // Closing the panel at the offer ends the run.
    model::dataset().optvariation.clear();
    setcurves(cs);
    Panel panel(scales::selPanelSeam(), {{"open", 1}, {"variations", 9}});
    EXPECT_EQ(stepextremes(run), Step::End);
}

} // namespace
} // namespace acquisition

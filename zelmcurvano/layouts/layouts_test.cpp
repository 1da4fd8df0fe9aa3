#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/labelpos.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using testsupport::PlotTest;

TEST_F(PlotTest, FirstFitFollowsTheSignsOfTheRanges) {
    struct Case {
        double x0, x1, y0, y1;
        const char* code;
    } cases[] = {
        {0, 0, 0, 0, "prog1a"}, // all zero: digit 1, letter a
        {1, 5, 2, 3, "prog1a"},   {1, 5, -3, -1, "prog1b"},  {1, 5, -3, 2, "prog1c"},
        {-5, -1, 2, 3, "prog2a"}, {-5, 0, -3, 0, "prog2b"},  {-5, -1, -1, 4, "prog2c"},
        {-5, 5, 0, 3, "prog3a"},  {-5, 5, -3, -1, "prog3b"}, {-5, 5, -1, 1, "prog3c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setplot(1, 3, c.x0, c.x1, c.y0, c.y1), QLatin1String(c.code)) << c.x0 << " " << c.y0;
    // A bound negative before the semi-log transform counts as negative.
    setplot(1, 3, 1, 5, 0.5, 2);
    core::state().yminneg = true;
    EXPECT_EQ(layouts::firstfit(), QStringLiteral("prog1c"));
}

TEST(LayoutRoutines, GradposMindblAndSingles) {
    EXPECT_EQ(layouts::gradpos(1, 1, 25, 1), 1);
    EXPECT_EQ(layouts::gradpos(25, 1, 25, 1), 2);
    EXPECT_EQ(layouts::gradpos(24.5f, 1, 25, 1), 2); // the next step passes the last row
    EXPECT_EQ(layouts::gradpos(7, 1, 25, 1), 0);
    EXPECT_EQ(layouts::mindbl(500, 456), 456);
    EXPECT_EQ(layouts::mindbl(3, 3), 3);
    EXPECT_THROW(layouts::divs(1, 0), rt::Error);
    EXPECT_THROW(layouts::sums(3e38f, 3e38f), rt::Error);
}

TEST_F(PlotTest, ZeroLineOfSpanningLayouts) {
    auto& o = output::state();
    o.pgey[1] = 40;
    core::state().ymin = -2.5;
    layouts::zeroline(1);
    EXPECT_FLOAT_EQ(o.pve, 317);
    EXPECT_FLOAT_EQ(layouts::state().pgposv[1], 317);
    core::state().ymin = -2.6; // a tie goes to the lower line
    layouts::zeroline(1);
    EXPECT_FLOAT_EQ(o.pve, 301);
    output::state().fractimg = QStringLiteral("O");
    core::state().ymin = -1, core::state().ymax = 3;
    layouts::zeroline(1);
    EXPECT_FLOAT_EQ(o.pve, 360);
    core::state().ymin = core::state().ymax = 2; // empty picture range
    EXPECT_THROW(layouts::zeroline(1), rt::Error);
}

TEST_F(PlotTest, RightHandYAxisSnapsPastMidColumn) {
    auto& o = output::state();
    o.labf = 0; // no label room: posh = lecr - 17
    o.plotwidth = 57;
    layouts::state().colperpix = 0.125f;
    layouts::yaxispos(2, 'a', 1);
    EXPECT_FLOAT_EQ(layouts::state().posh, 45);
    EXPECT_FLOAT_EQ(o.pgposh[1], 45);
    o.optinfoaxes = QStringLiteral("N"); // no axes: at lecr for 2a, 0 for 1a
    layouts::yaxispos(2, 'a', 1);
    EXPECT_FLOAT_EQ(layouts::state().posh, 57);
    layouts::yaxispos(1, 'a', 1);
    EXPECT_FLOAT_EQ(layouts::state().posh, 0);
    EXPECT_THROW(layouts::yaxispos(1, 'a', 17), rt::Error);
}

TEST_F(PlotTest, FirstDisplayDrawsFrameAndAxisOnBothSides) {
    previewon();
    ASSERT_EQ(setplot(2, 5, 1, 5, -3, 2), QStringLiteral("prog1c"));
    output::state().hecr = 460; // printer axis past 95 % of the page
    output::state().goonanswer = 0;
    layouts::prog1c(1, 1, 1, 0);
    EXPECT_EQ(core::state().procname, QStringLiteral("prog1c"));
    const QString prn = printer.lines().join(QLatin1Char('\n'));
    // The printer y axis ends at 0.95 x 480 = 456 units (the transcript is in twips, 24 a unit).
    EXPECT_TRUE(prn.contains(QStringLiteral(",10944 pen=1"))) << prn.toStdString();
    EXPECT_FALSE(screen.lines().isEmpty());
}

// Two curves decades apart, shown in logarithms: the scales hold ln y and
// every point of both curves lies inside the plot area, above the x axis,
// rising with its value.
TEST_F(PlotTest, SemiLogCurvesLieInsideTheFrame) {
    std::vector<std::vector<model::PointXY>> cs(2);
    for (int k = 1; k <= 10; ++k) {
        cs[0].push_back({float(k), float(std::pow(10.0, k / 2.0))});
        cs[1].push_back({float(k), float(2 + k)});
    }
    setcurves(cs);
    auto& c = core::state();
    c.modid = QStringLiteral("entry");
    c.xmin = 1, c.xmax = 10, c.ymin = 3, c.ymax = 1e5f;
    model::dataset().logasked = QStringLiteral("n");
    model::dataset().yshiftopt = QStringLiteral("N");
    const auto oldpanel = scales::selPanelSeam().set([](const scales::SelPanelRequest& r) -> int32_t {
        return r.kind == scales::SelPanelRequest::Ask ? 1 : r.kind == scales::SelPanelRequest::Open ? 1 : 0;
    });
    scales::echellex(0);
    scales::echelley(c.ymin, c.ymax, 0);
    scales::selPanelSeam().set(oldpanel);
    ASSERT_EQ(scales::state().ylogmode, QStringLiteral("semilog"));
    plot();
    const auto& o = output::state();
    const float top = o.pve - (o.hecr - o.margey);
    for (int cv = 1; cv <= 2; ++cv)
        for (int k = 1; k <= 10; ++k) {
            const float y = curves::state().ptscr[cv][size_t(k - 1)][1];
            EXPECT_GE(y, top - 0.5f) << cv << " " << k;
            EXPECT_LE(y, o.pve) << cv << " " << k;
            if (k > 1) { EXPECT_LT(y, curves::state().ptscr[cv][size_t(k - 2)][1]) << cv << " " << k; }
            const double v = cs[size_t(cv - 1)][size_t(k - 1)][1];
            EXPECT_NEAR(y, o.pve - std::log(v) * o.ey, 0.01) << cv << " " << k;
        }
}

TEST_F(PlotTest, StoredCodeThatNoLongerFitsDrawsNoFrame) {
    setplot(1, 3, -5, -1, 1, 3); // x now negative
    layouts::prog1a(1, 1, 0, 31);
    for (const QString& l : screen.lines())
        EXPECT_FALSE(l.contains(QStringLiteral("C0C0C0"), Qt::CaseInsensitive)) << l.toStdString();
}

} // namespace

namespace {

TEST_F(PlotTest, YLabelPlacementByCodeAndHeight) {
    auto& L = layouts::state();
    L.ylabrow = 1, L.yratio = 1;
    output::state().labf = 8; // font term 0
    core::state().tuningtable = {};
    struct Case {
        const char* code;
        int16_t height;
        float y; // row 2, offset 0: base 48 at resfactor 1
    } cases[] = {
        {"prog1a", 480, 52},
        {"prog1a", 600, 48},
        {"prog1a", 720, 48},
        {"prog1a", 800, 51},
        {"prog1a", 500, 48},
        {"prog1b", 600, 52},
        {"prog1b", 768, 54},
        {"prog1c", 600, 48 + 6 - 4},
        // Heights other than the reference ones get no term.
        {"prog1b", 720, 48},
        {"prog2b", 720, 48},
        {"prog1c", 720, 48 + 6},
    };
    for (const auto& c : cases) {
        core::state().procname = QLatin1String(c.code);
        core::state().scrheight = c.height;
        layouts::poslaby(1, 2, 0, 0);
        EXPECT_FLOAT_EQ(output::drz_getcurrenty(191, 1), c.y) << c.code << " " << c.height;
    }
    // The polar layout places nothing.
    core::state().procname = QStringLiteral("prog4d");
    output::drz_currenty(191, 1, 7, 0, 0);
    layouts::poslaby(1, 2, 0, 0);
    EXPECT_FLOAT_EQ(output::drz_getcurrenty(191, 1), 7);
}

// On paper a label stands by its own tick: the two layouts of negative y
// give the same row the same place, whatever label offset each hands over.
TEST_F(PlotTest, PrintedYLabelsOfNegativeLayoutsShareTheirRows) {
    auto& L = layouts::state();
    L.ylabrow = 1, L.yratio = 1;
    core::state().tuningtable = {};
    core::state().scrheight = 720;
    output::state().prnportrait = QStringLiteral("N"); // landscape: e = 6
    scales::state().pfontsize = 10;
    previewon();
    output::calcoutmode(false);
    struct Case {
        const char* code;
        const char* picture;
        int16_t f, p;
        float ady, y; // row 2 at resfactor 1
    } cases[] = {
        {"prog1b", "N", -1, 6, 0, 32 + 6 + 9 - 5},
        {"prog2b", "N", 0, 6, 0, 32 + 6 + 9 - 5},
        {"prog1b", "O", 0, 6, 0, 48 + 6 + 9 - 5},
        {"prog2b", "O", 0, 6, 0, 48 + 6 + 9 - 5},
        {"prog1c", "N", 0, 3, 0.25f, 48 + 4 + 4.5f - 2.5f},
        {"prog2c", "N", 0, 3, 0.25f, 48 + 4 + 4.5f - 2.5f},
    };
    for (const auto& c : cases) {
        core::state().procname = QLatin1String(c.code);
        output::state().fractimg = QLatin1String(c.picture);
        output::prz_currenty(-1, 0, 0);
        layouts::poslabyp(2, c.f, c.p, c.ady, 0);
        EXPECT_FLOAT_EQ(output::prz_getcurrenty(2), c.y) << c.code << " " << c.picture;
    }
}

} // namespace

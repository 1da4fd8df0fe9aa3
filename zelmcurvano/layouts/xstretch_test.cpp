#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xstretch.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::PlotTest;

// x of the upward strokes of length len that start on row y.
std::vector<float> strokes(const draw::RecordingSurface& r, float y, float len) {
    static const QRegularExpression re(
        QStringLiteral("^line (-?[\\d.]+),(-?[\\d.]+) (-?[\\d.]+),(-?[\\d.]+)"));
    std::vector<float> xs;
    for (const QString& l : r.lines()) {
        const auto m = re.match(l);
        if (m.hasMatch() && m.captured(1) == m.captured(3) && m.captured(2).toFloat() == y &&
            m.captured(4).toFloat() == y - len)
            xs.push_back(m.captured(1).toFloat());
    }
    return xs;
}

class XStretch : public PlotTest {
  protected:
    float k = 1; // twips of the transcripts per unit

    XStretch() {
        // The graph surface in screen pixels, as the plot set-up leaves it.
        k = output::drz_getscalewidth(191, 1) / 640;
        output::drz_scalewidth(191, 1, 640);
        output::drz_scaleheight(191, 1, 480);
        scales::state().xsigcode = 4;
        output::state().goonanswer = 0;
        output::state().redrawing = 1; // no end-of-graph dialogue here
    }
};

TEST_F(XStretch, OneSidedLayoutDrawsGraduationsAndTheFarEndTick) {
    const testsupport::PointSep point; // the texts below hold the point
    previewon();
    ASSERT_EQ(setplot(1, 5, 0, 7, 1, 5), QStringLiteral("prog1a"));
    layouts::prog1a(1, 1, 1, 0);
    const float pve = output::state().pve;
    const auto ticks = strokes(screen, pve * k, 5 * k);
    ASSERT_GT(ticks.size(), 5u);
    EXPECT_FLOAT_EQ(ticks[0], layouts::state().posh * k);
    EXPECT_EQ(layouts::state().axekind, QStringLiteral("y/x"));
    // Steps for a 640-pixel screen: labels every 80, ticks every 40.
    EXPECT_FLOAT_EQ(scales::state().xlabstep, 80);
    EXPECT_FLOAT_EQ(scales::state().xtickstep, 40);
    // The last tick stops short of lecr: a closing tick at (plotcols - facres) x 8.
    ASSERT_LT(scales::state().lasttickx, output::state().plotwidth);
    EXPECT_EQ(strokes(screen, pve * k, 8 * k), (std::vector<float>{(70 - 0.5f) * 8 * k}));
    // The printer side, scaled to the recorded screen, closes at the same place.
    EXPECT_EQ(strokes(printer, pve * k, 8 * k), (std::vector<float>{(70 - 0.5f) * 8 * k}));
    EXPECT_FALSE(texts(printer).filter(QStringLiteral("30.00")).isEmpty());
    EXPECT_FLOAT_EQ(float(layouts::state().pgxlabfact[1]), float(std::pow(10.0, layouts::state().xlabexp)));
}

TEST_F(XStretch, RightHandLayoutClosesAtTheLeftColumns) {
    ASSERT_EQ(setplot(1, 5, -7, -1, 1, 5), QStringLiteral("prog2a"));
    model::plotarea().margcols = 4;
    model::plotarea().scrwidth0 = 640;
    layouts::prog2a(1, 1, 0, 0);
    // leftcols = 0.5 + margcols x grfontsize / reffont = 4.5 columns.
    EXPECT_FLOAT_EQ(scales::state().leftcols, 4.5f);
    const auto close = strokes(screen, output::state().pve * k, 8 * k);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_FLOAT_EQ(close[0], 36 * k);
    EXPECT_GT(strokes(screen, output::state().pve * k, 5 * k).size(), 5u);
}

TEST_F(XStretch, DatesAndRangesThatNoLongerFit) {
    setplot(1, 5, 0, 7, 1, 5);
    core::state().parambuf.dates = QStringLiteral("O");
    layouts::state().pgxlabfact[1] = 5;
    layouts::prog1a(1, 1, 0, 0);
    EXPECT_EQ(layouts::state().xlabfact, 0);
    EXPECT_EQ(layouts::state().pgxlabfact[1], 0);
    // A stored code whose y range no longer suits it draws no x graduation.
    screen.reset();
    core::state().parambuf.dates = QStringLiteral("n");
    setplot(1, 5, 0, 7, -5, -1);
    scales::state().xlabstep = 0;
    layouts::prog1a(1, 1, 0, 0);
    EXPECT_EQ(scales::state().xlabstep, 0);
    EXPECT_TRUE(strokes(screen, output::state().pve * k, 8 * k).empty());
}

} // namespace

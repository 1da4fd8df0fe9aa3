// The colour, mark opening and fill style of the curve about to be drawn.
#include "zelmcurvano/curves/curcolor.h"

#include "runtime/errors.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>
#include <numbers>

using namespace curves;

namespace {

class CurColor : public scalestest::DrawTest {
  protected:
    CurColor() {
        services::colortable();
        services::basecolors();
        core::state().curgraph = 1;
    }
    // Curve records' colour numbers, curve 1 first.
    void storedcolours(int16_t option, std::vector<int16_t> colours) {
        auto& a = model::dataset();
        a.coloropt = option;
        colours.insert(colours.begin(), 0);
        a.colcourbe = colours;
        core::state().nbcourbes = int16_t(colours.size() - 1);
    }
    void prepare(int16_t curve, int16_t outflag = 0) {
        core::state().curcourbe = curve;
        curcolor(outflag);
    }
    draw::Graphics& screengr() { return *output::graphicsOf(graphpic); }
    draw::Graphics& printgr() { return *output::graphicsOf(prevpic); }
};

// The mark sector opens 2pi/m wide round the upward direction.
void expectopening(int m, const std::string& where) {
    const double pi = 3.1415927;
    EXPECT_NEAR(state().markstart, -(pi / 2 - pi / m), 1e-6) << where;
    EXPECT_NEAR(state().markend, -(pi / 2 + pi / m), 1e-6) << where;
}

TEST_F(CurColor, PieDivisorByCurveNumber) {
    struct Case {
        int16_t curve, divisor;
    } cases[] = {{1, 1000}, {2, 2}, {3, 3}, {18, 18}, {19, 1000}, {20, 2}, {36, 1000}, {37, 1000}, {38, 2}};
    storedcolours(0, {});
    for (const auto& c : cases) {
        EXPECT_EQ(piedivisor(c.curve), c.divisor) << c.curve;
        prepare(c.curve);
        expectopening(c.divisor, "curve " + std::to_string(c.curve));
    }
    // Curve 2 opens a half disc: from straight right round to straight left.
    prepare(2);
    EXPECT_FLOAT_EQ(state().markstart, 0.0f);
    EXPECT_FLOAT_EQ(state().markend, -3.1415927f);
}

TEST_F(CurColor, ColourByOptionOnTheSurfaceAndForSurfacePolygons) {
    const auto& c = core::state();
    storedcolours(0, std::vector<int16_t>(150, 7));
    prepare(140);
    EXPECT_EQ(state().curvecolor, c.colortab[1]); // automatic: curve mod 139
    EXPECT_EQ(screengr().foreColor(), c.colortab[1]);
    storedcolours(1, {5, 16});
    prepare(2);
    EXPECT_EQ(state().curvecolor, c.colortab[16]);
    storedcolours(2, {5, 16});
    prepare(2);
    EXPECT_EQ(state().curvecolor, c.basecols[16]);
    EXPECT_EQ(optioncolour(1), c.basecols[5]);
    EXPECT_EQ(screengr().foreColor(), c.basecols[16]);
    // Black and white takes entry 0 of the table in use.
    model::options().optblackwhite = QStringLiteral("O");
    prepare(2);
    EXPECT_EQ(state().curvecolor, c.basecols[0]);
    model::options().optblackwhite = QStringLiteral("N");
    // Only a surface chart records the polygon colour of the graph.
    prepare(1);
    EXPECT_EQ(c.pgcurvecolor[1][1], 0);
    output::state().optsurface = QStringLiteral("O");
    prepare(1);
    EXPECT_EQ(c.pgcurvecolor[1][1], c.basecols[5]);
    // A stored number outside the table in use is a range error.
    storedcolours(2, {17});
    EXPECT_THROW(prepare(1), rt::Error);
    storedcolours(1, {151});
    EXPECT_THROW(prepare(1), rt::Error);
}

TEST_F(CurColor, FillStyleByParityOnScreenAndPrinter) {
    storedcolours(1, {4, 9, 12});
    const auto& tab = core::state().colortab;
    printgr().setFillStyle(5);
    printgr().setFillColor(0x123456);
    // Without the print choice only the screen changes, even when previewing.
    previewon();
    prepare(2);
    EXPECT_EQ(screengr().fillStyle(), 0);
    EXPECT_EQ(printgr().fillStyle(), 5);
    prepare(1);
    EXPECT_EQ(screengr().fillStyle(), 1);
    EXPECT_EQ(printgr().fillStyle(), 5);
    // With it, the printer side follows: an even curve also sets its colour.
    output::state().printchoice = QStringLiteral("O");
    prepare(3);
    EXPECT_EQ(printgr().fillStyle(), 1);
    EXPECT_EQ(printgr().fillColor(), 0x123456);
    prepare(2);
    EXPECT_EQ(printgr().fillStyle(), 0);
    EXPECT_EQ(printgr().fillColor(), tab[9]);
    // The screen's fill colour is never curcolor's business.
    EXPECT_NE(screengr().fillColor(), tab[9]);
    // No printer output: the print choice alone changes nothing there.
    output::state().optpreview = QStringLiteral("n");
    printgr().setFillStyle(5);
    prepare(3);
    EXPECT_EQ(printgr().fillStyle(), 5);
    EXPECT_EQ(output::state().prnoutmode, 0);
}

TEST_F(CurColor, OptionTwoOpensMarksByColourChangesOfTheWholeRun) {
    // Basic colours: 0 red, 1 green, 3 black.
    storedcolours(2, {3, 3, 0, 0, 1, 0});
    struct Step {
        int16_t curve, changes, opening;
    } steps[] = {
        {1, 0, 1000}, // black as the first colour: no change yet, the curve's divisor
        {2, 0, 2},    {3, 1, 1}, {4, 1, 1}, {5, 2, 2}, {6, 3, 3}, {1, 4, 4}, // a redraw goes on counting
    };
    for (const auto& s : steps) {
        prepare(s.curve);
        const std::string where = "curve " + std::to_string(s.curve);
        EXPECT_EQ(state().opt2changes, s.changes) << where;
        expectopening(s.opening, where);
        EXPECT_TRUE(std::isfinite(state().markstart)) << where;
    }
    // Another option leaves the count alone and uses the curve's divisor.
    model::dataset().coloropt = 1;
    prepare(5);
    EXPECT_EQ(state().opt2changes, 4);
    expectopening(5, "option 1");
}

} // namespace

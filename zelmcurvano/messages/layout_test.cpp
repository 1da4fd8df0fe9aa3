/*
 * Runs the layout engine on a window made of plain numbers, so each result can be compared with
 * arithmetic instead of real widgets. A typical test sets the screen size in the core state, fills
 * the size table with inifdim, lays the fake window out and reads back both the fake and the
 * reference sizes kept in state(). The order matters, because the table depends on the screen and
 * a layout replaces the reference it started from. The failure tests provoke an overflow and
 * answer the resulting question through a scripted message seam.
 */
#include "zelmcurvano/messages/layout.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>
#include <vector>

namespace messages {
namespace {

// A window of plain numbers: the client area is the outer size less a
// border of 120 x 500 twips; the screen is 1024 x 768 pixels of 15 twips.
class FakeWindow : public LayoutWindow {
  public:
    // Tests fill this with brace lists in the order kind, tag, left, top, width, height, sized, so
    // a new field belongs at the end.
    struct Ctl {
        CtlKind kind = CtlKind::Other;
        QString tag;
        float left = 0, top = 0, width = 0, height = 0;
        bool sized = true; // false: no width or height (a timer)
    };
    // The ending digit picks the table column: tagnum gives 4, hence inifdim(4) and
    // formwidths[1][4] in the tests.
    QString nm = "feuille4";
    std::vector<Ctl> ctls;
    float left = 0, top = 0, width = 9200, height = 4950;
    bool mini = false;
    bool failwidth = false; // setting the window's width raises an overflow

    QString name() const override { return nm; }
    int count() const override { return static_cast<int>(ctls.size()); }
    CtlKind kind(int i) const override { return ctls[i].kind; }
    QString tag(int i) const override { return ctls[i].tag; }
    // On false v keeps its old value, so a caller must test the answer before using it.
    bool get(int i, Geo g, float& v) const override {
        const Ctl& c = ctls[i];
        if (!c.sized && (g == Geo::Width || g == Geo::Height)) return false;
        v = g == Geo::Left ? c.left : g == Geo::Top ? c.top : g == Geo::Width ? c.width : c.height;
        return true;
    }
    // All four branches of the conditional are float members, so it yields the member itself and
    // the assignment lands in the chosen one.
    bool set(int i, Geo g, float v) override {
        Ctl& c = ctls[i];
        if (!c.sized && (g == Geo::Width || g == Geo::Height)) return false;
        (g == Geo::Left ? c.left : g == Geo::Top ? c.top : g == Geo::Width ? c.width : c.height) = v;
        return true;
    }
    float geo(Geo g) const override {
        return g == Geo::Left ? left : g == Geo::Top ? top : g == Geo::Width ? width : height;
    }
    void setgeo(Geo g, float v) override {
        // Raised before the assignment, so the width keeps its old value when the step fails.
        if (failwidth && g == Geo::Width) rt::raise(rt::errOverflow);
        (g == Geo::Left ? left : g == Geo::Top ? top : g == Geo::Width ? width : height) = v;
    }
    // Worked out from the outer size on each call, so enlarging the window enlarges the client
    // area equally: 9200 outside is 9080 inside.
    float clientwidth() const override { return width - 120; }
    float clientheight() const override { return height - 500; }
    bool minimised() const override { return mini; }
    float screenwidth() const override { return 1024 * 15; }
    float screenheight() const override { return 768 * 15; }
};

class Layout : public testsupport::StateTest {
  protected:
    void SetUp() override { screen(1024, 768); }
    void screen(int w, int h) {
        // Only the pixel size in the state changes. The fake's screenwidth() stays 15360 twips,
        // which is why the centring check uses 1024 * 15 in every case.
        core::state().scrwidth = static_cast<int16_t>(w);
        core::state().scrheight = static_cast<int16_t>(h);
    }
};

TEST_F(Layout, TagnumReadsOneOrTwoDigits) {
    struct Case {
        const char* name;
        // In "Feuille10" the 1 before the last character makes it a two-digit number, 10. In "x05"
        // the character before the last is 0, outside 1..9, so only the 5 counts.
        int n;
    } cases[] = {{"Feuille3", 3}, {"feuille11", 11}, {"Feuille10", 10},
                 {"feuille0", 0}, {"x05", 5},        {"none", 0}};
    for (const Case& c : cases) EXPECT_EQ(tagnum(c.name), c.n) << c.name;
}

TEST_F(Layout, ModeZeroScalesByTheScreenAndCentres) {
    struct Case {
        int w, h;
        // One factor for both axes; -1 marks the case where they differ: 1280 / 1024 is 1.25 but
        // 1024 / 768 is about 1.333.
        float f;
    } cases[] = {{1024, 768, 1.0f}, {800, 600, 800.0f / 1024}, {640, 480, 0.75f}, {1280, 1024, -1}};
    for (const Case& c : cases) {
        const model::Guard keep;
        screen(c.w, c.h);
        // Has to follow screen(), since the reference sizes it stores are already scaled to that
        // screen.
        inifdim(4);
        FakeWindow w;
        w.ctls.push_back({CtlKind::Other, "", 1000, 500, 2000, 400});
        w.ctls.push_back({CtlKind::Menu, "", 7, 7, 7, 7});
        layoutform(w, 0);
        const float fx = c.f > 0 ? c.f : 1280.0f / 1024, fy = c.f > 0 ? c.f : 1024.0f / 768;
        EXPECT_FLOAT_EQ(w.ctls[0].width, 2000 * fx) << c.w;
        EXPECT_FLOAT_EQ(w.ctls[0].top, 500 * fy) << c.w;
        EXPECT_EQ(w.ctls[1].width, 7) << "menu entries are left out";
        EXPECT_FLOAT_EQ(w.width, 9200 * fx);
        // The position is rounded to whole twips: at 800 x 600 the width is 7187.5, so (15360 -
        // 7187.5) / 2 = 4086.25 becomes 4086.
        EXPECT_EQ(w.left, std::nearbyint((1024 * 15 - w.width) / 2));
        EXPECT_EQ(state().formwidths[1][4], w.width) << "the new reference size";
    }
}

TEST_F(Layout, ModeOneFollowsTheResizeALittleLess) {
    inifdim(4);
    struct Case {
        // The factor is damped on both sides: a window 1.1 times as wide scales its controls by
        // 1.089, one 0.9 times as wide by 0.909. An unchanged width gives exactly 1, with no
        // damping.
        float width, fx;
    } cases[] = {{9200 * 1.1f, 1.1f * 0.99f}, {9200 * 0.9f, 0.9f * 1.01f}, {9200, 1.0f}};
    for (const Case& c : cases) {
        // Set again for each case because the layout before it stored its own window size as the
        // new reference.
        state().formwidths[1][4] = 9200;
        state().formheights[1][4] = 4950;
        FakeWindow w;
        w.width = c.width;
        w.ctls.push_back({CtlKind::Other, "", 1000, 1000, 1000, 1000});
        layoutform(w, 1);
        EXPECT_NEAR(w.ctls[0].width, 1000 * c.fx, 0.01) << c.width;
        EXPECT_NEAR(w.ctls[0].left, 1000 * c.fx, 0.01);
        EXPECT_FLOAT_EQ(w.ctls[0].height, 1000) << "unchanged axis";
        EXPECT_EQ(state().formwidths[1][4], c.width);
        EXPECT_EQ(state().relayoutflag, 2);
    }
    // Minimised: nothing scaled, but the size becomes the reference.
    FakeWindow w;
    w.mini = true;
    w.width = 5000;
    w.ctls.push_back({CtlKind::Other, "", 1000, 1000, 1000, 1000});
    layoutform(w, 1);
    EXPECT_EQ(w.ctls[0].width, 1000);
    EXPECT_EQ(state().formwidths[1][4], 5000);
}

TEST_F(Layout, DialogOnTheScreenHoldsTheEngine) {
    core::state().dialogbusy = "o";
    // Mode 1 sets this flag to 2 when it runs, so a 0 at the end shows that the engine stopped
    // before doing so.
    state().relayoutflag = 0;
    FakeWindow w;
    w.ctls.push_back({CtlKind::Other, "", 1000, 1000, 1000, 1000});
    layoutform(w, 1);
    layoutform(w, 0);
    EXPECT_EQ(w.width, 9200);
    EXPECT_EQ(state().relayoutflag, 0);
}

TEST_F(Layout, FramesGrowForTheirControlsAndTheWindowForTheRest) {
    inifdim(4);
    FakeWindow w;
    // Frame 2 at 200,200 2000 x 1000; a control inside it runs 1000 past its right edge.
    w.ctls.push_back({CtlKind::Frame, "frame1", 200, 200, 2000, 1000});
    // A control's position counts from its frame's corner. Its bottom is therefore 200 + 100 + 300
    // = 600, above the frame's bottom at 1200, and only the width has to grow.
    w.ctls.push_back({CtlKind::Other, "frame1", 100, 100, 3000, 300});
    // A loose control beyond the window's right edge.
    w.ctls.push_back({CtlKind::Other, "", 9000, 3000, 1000, 300});
    // A timer: no size, dropped from the passes without harm.
    w.ctls.push_back({CtlKind::Other, "", 10, 10, 0, 0, false});
    layoutform(w, 0);
    // Frame: right of the control 200 + 100 + 3000 = 3300; new width 1.1 x (3300 - 200).
    EXPECT_EQ(w.ctls[0].width, 3410);
    EXPECT_EQ(w.ctls[0].height, 1000) << "the control's bottom lies inside";
    // The loose control ends at 9000 + 1000 = 10000, past the client width of 9080.
    EXPECT_GT(w.width, 9200) << "the loose control enlarged the window";
}

TEST_F(Layout, WithoutFramesTheWindowIsNeverEnlarged) {
    inifdim(4);
    FakeWindow w;
    // Its right edge at 14000 lies far beyond the client width of 9080, yet with no frame among
    // the controls the window keeps its size.
    w.ctls.push_back({CtlKind::Other, "", 9000, 3000, 5000, 5000});
    layoutform(w, 0);
    EXPECT_EQ(w.width, 9200);
}

TEST_F(Layout, AControlInTheLastFrameTaggedForAnotherIsLeftAlone) {
    inifdim(4);
    FakeWindow w;
    w.ctls.push_back({CtlKind::Frame, "frame1", 100, 100, 1000, 1000});
    w.ctls.push_back({CtlKind::Frame, "frame2", 3000, 100, 1000, 1000});
    // The tag names frame1 while the position, 3000 and 100, matches frame2's corner. Counted for
    // frame1 its right edge would be 100 + 3000 + 9000 = 12100, and as a loose control 12000;
    // either would enlarge something, and nothing may grow here.
    w.ctls.push_back({CtlKind::Other, "frame1", 3100 - 100, 200 - 100, 9000, 300});
    layoutform(w, 0);
    EXPECT_EQ(w.ctls[0].width, 1000);
    EXPECT_EQ(w.ctls[1].width, 1000);
    EXPECT_EQ(w.width, 9200);
}

TEST_F(Layout, EveryLoadStartsFromTheDesign) {
    screen(640, 480);
    FakeWindow w;
    w.ctls.push_back({CtlKind::Other, "", 1000, 1000, 2000, 400});
    inifdim(4);
    layoutform(w, 0);
    // A copy, because the second layout changes the control in place.
    const auto first = w.ctls[0];
    // The first layout left the scaled size as the reference, so the table is filled again before
    // the next load. At the factor 0.75 the width of 2000 must come out as 1500 both times;
    // scaling the earlier result again would give 1125.
    inifdim(4);
    layoutform(w, 0);
    EXPECT_EQ(w.ctls[0].width, first.width);
    EXPECT_EQ(w.ctls[0].left, first.left);
}

TEST_F(Layout, FormSizeTable) {
    inifdim(2);
    EXPECT_EQ(state().formwidths[1][2], 11250);
    EXPECT_EQ(state().formheights[1][2], 5955);
    screen(800, 600);
    inifdim(2);
    // 11250 * 800 / 1024 is 8789.06 and 5955 * 600 / 768 is 4652.34; the table keeps whole twips.
    EXPECT_EQ(state().formwidths[1][2], 8789);
    EXPECT_EQ(state().formheights[1][2], 4652);
    // Selects the console's other size. Index 0 of the table holds the design size that designgeom
    // restores, index 1 the reference that layouts update.
    state().consolebig = 1;
    inifdim(3);
    EXPECT_EQ(state().formwidths[0][3], 10470);
    EXPECT_EQ(state().consolesize, 1);
    inifdim(8);
    EXPECT_EQ(state().formwidths[0][3], 10470) << "another window leaves it";
    for (int n : {0, 1, 13}) {
        formsize(static_cast<int16_t>(n), 1, 1);
        EXPECT_EQ(state().formwidths[1][n], 0);
    }
}

TEST_F(Layout, ConsoleFitsTightlyAroundItsMarkedControls) {
    FakeWindow w;
    w.nm = "Feuille3";
    w.width = 9844;
    w.height = 1742;
    w.ctls.push_back({CtlKind::Other, "", 0, 5, 975, 400});
    w.ctls.push_back({CtlKind::Other, "", 1560, 840, 7750, 375});
    w.ctls.push_back({CtlKind::Other, "", 9720, 1440, 615, 375});
    // The 0 leaves the third control out of the fit. Its right edge at 10335 would otherwise set
    // the width, instead of 1560 + 7750 = 9310.
    state().f3ctlrow1 = {1, 1, 0};
    layoutconsole(w);
    EXPECT_EQ(w.ctls[1].left, 1560);
    EXPECT_FLOAT_EQ(w.width, (1560 + 7750) * 1.025f);
    // The bottom edge 1215 gets a tenth more and then the 500 twips of border, 1836.5 in all.
    EXPECT_FLOAT_EQ(w.height, (840 + 375) * 1.1f + 500);
    EXPECT_EQ(state().formwidths[1][3], w.width);
}

using Box = rt::Script<rt::MessageRequest, int16_t>;

// Yes to the unexpected-error question goes on after the failing step; No
// abandons the command and leaves the rest undone.
TEST_F(Layout, AFailureInTheDesignRestoreAsksTheQuestion) {
    for (int16_t reply : {rt::btnYes, rt::btnNo}) {
        SCOPED_TRACE(reply);
        // The Yes pass leaves geomsaved[4] at 1; without the reset the No pass would find it set.
        model::reset();
        screen(1024, 768);
        FakeWindow w;
        w.failwidth = true;
        // Far from the design height of 4950, so the final value tells whether the height step
        // still ran after the width step failed.
        w.height = 1;
        state().formheights[0][4] = 4950;
        {
            Box box(rt::messageSeam(), {{rt::errorText(rt::errOverflow), reply}});
            designgeom(w, 4);
        }
        const bool yes = reply == rt::btnYes;
        EXPECT_EQ(w.height, yes ? 4950 : 1);
        EXPECT_EQ(state().geomsaved[4], yes ? 1 : 0);
        EXPECT_EQ(core::state().abortflag, yes ? QString() : QStringLiteral("O"));
        // The count itself belongs to the shared recovery.
        EXPECT_EQ(core::state().cmdcount > 0, !yes);
    }
}

TEST_F(Layout, AFailureInTheConsoleLayoutAsksTheQuestion) {
    for (int16_t reply : {rt::btnYes, rt::btnNo}) {
        SCOPED_TRACE(reply);
        model::reset();
        screen(1024, 768);
        FakeWindow w;
        w.nm = "Feuille3";
        w.width = 9844;
        w.height = 1742;
        // A width beyond the 16-bit range fails its rounding.
        w.ctls.push_back({CtlKind::Other, "", 0, 5, 1e6f, 400});
        w.ctls.push_back({CtlKind::Other, "", 1560, 840, 7750, 375});
        // Both controls are marked, so the one that fails is really part of the fit.
        state().f3ctlrow1 = {1, 1};
        {
            Box box(rt::messageSeam(), {{rt::errorText(rt::errOverflow), reply}});
            layoutconsole(w);
        }
        if (reply == rt::btnYes) {
            // After Yes the oversized control adds nothing to the fit, and the second control's
            // right edge alone gives the width.
            EXPECT_FLOAT_EQ(w.width, (1560 + 7750) * 1.025f);
            EXPECT_EQ(state().formwidths[1][3], w.width);
            EXPECT_EQ(core::state().abortflag, QString());
        } else {
            EXPECT_EQ(w.width, 9844) << "the fit is not made";
            EXPECT_EQ(state().formwidths[1][3], 0);
            EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
            EXPECT_GT(core::state().cmdcount, 0);
        }
    }
}

TEST(FitF3, HeightensOnlyWhenTheAnswerBoxFallsOutside) {
    // The first two numbers add up to a bottom edge of 3400. That is past 3200, so 3600 grows to
    // 3700; in the next case it just meets 3400, which counts as inside, and 3800 stays.
    EXPECT_FLOAT_EQ(fitheight(3000, 400, 3200, 3600), 3700);
    EXPECT_FLOAT_EQ(fitheight(3000, 400, 3400, 3800), 3800);
}

} // namespace
} // namespace messages

// The drawable image element and the surface set-up of polygon graphs.
#include "forms/controls.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

using namespace output;

namespace {

struct Element : testsupport::StateTest {
    forms::PictureBox* surface = nullptr;
    Element() {
        messages::installWindowProvider();
        createdrawelem();
        drz_selimage(191, 3);
        surface = qobject_cast<forms::PictureBox*>(boundwidget(191, false));
        surface->resize(300, 200);
        drz_backcolor(191, 3, 0xFFFFFF);
        drz_scalemode(191, 3, 3);
    }
    ~Element() override {
        createdrawelem();
        resetbindings();
        messages::resetWindows();
    }
    QRgb px(int x, int y) {
        flushall();
        return surface->image().pixel(x, y) & 0xFFFFFF;
    }
};

} // namespace

TEST_F(Element, BoxDrawnOnlyInsideTheScale) {
    Nestimg& e = drawelem();
    // Setting the surface's scale tells the element (slot 3 becomes current).
    drz_scalewidth(191, 3, 300);
    drz_scaleheight(191, 3, 200);
    EXPECT_EQ(e.curtarget(), 3);
    EXPECT_EQ(e.hscalewidth(191, 3), 300);
    e.width(60);
    e.height(20);
    e.left_position(0); // on the edge: nothing drawn, still visible
    e.top_position(10);
    e.ivisible(true, 1);
    EXPECT_TRUE(e.visible());
    EXPECT_EQ(px(30, 20), 0xFFFFFFu);
    e.left_position(10);
    e.curshape(5); // not a shape: the box is drawn
    e.ivisible(true, 1);
    EXPECT_EQ(px(30, 20), QRgb(qRgb(255, 255, 0) & 0xFFFFFF)); // yellow fill
    EXPECT_EQ(px(10, 15), 0u);                                 // black border
    e.ivisible(false, 1);
    EXPECT_FALSE(e.visible());
    EXPECT_EQ(e.boxstyle(3), 1);
}

TEST_F(Element, ScaleChangesMoveTheBoxAndShrinkTheTarget) {
    Nestimg& e = drawelem();
    e.hscalewidth(191, 0, 5000); // instance 0: nothing
    EXPECT_FALSE(e.isbound(0));
    drz_scaleheight(191, 3, 200);
    e.top_position(40);
    e.radius(70);
    drz_scaleheight(191, 3, 100);
    EXPECT_FLOAT_EQ(e.top_position(), 20);
    EXPECT_FLOAT_EQ(e.radius(), 35);
    drz_scaleheight(191, 3, 200);
    EXPECT_FLOAT_EQ(e.top_position(), 40);
    EXPECT_FLOAT_EQ(e.radius(), 35); // never grows
}

// The box stays centred under the graph however often the width is set,
// from twips to pixels and then pixels again, as a second graph of a
// session sets it.
TEST_F(Element, ScaleWidthSetAgainKeepsTheBoxCentred) {
    Nestimg& e = drawelem();
    e.curtarget(3);
    e.width(100);
    const float twips = 300 * state().twipsx;
    drz_scalewidth(191, 3, twips);
    e.left_position((twips - e.width() * state().twipsx) / 2);
    for (const float scale : {300.0f, 300.0f, 600.0f, 600.0f}) {
        drz_scalewidth(191, 3, scale);
        EXPECT_FLOAT_EQ(e.left_position(), (300 - 100) / 2 * scale / 300) << scale;
    }
    drz_scalewidth(191, 3, 300);
    drz_scaleheight(191, 3, 200);
    e.height(20);
    e.top_position(150);
    e.ivisible(true, 1);
    EXPECT_EQ(px(150, 160), QRgb(qRgb(255, 255, 0) & 0xFFFFFF)); // yellow in the middle
}

TEST_F(Element, TargetRings) {
    Nestimg& e = drawelem();
    e.curtarget(3);
    e.iapply(true);
    e.radius(70);
    e.center(100, 100);
    e.curshape(2);
    e.display_img(191, 3);
    // Rings of radius 70, 56, 44.8 ... black, yellow, black ...; brown filled centre.
    EXPECT_EQ(px(100 + 70, 100), 0u);
    EXPECT_EQ(px(100 + 56, 100), QRgb(qRgb(255, 255, 0) & 0xFFFFFF));
    EXPECT_EQ(px(100, 100),
              QRgb(qRgb(0xBF, 0x75, 0x34) & 0xFFFFFF)); // 3438015 = blue 0x34, green 0x75, red 0xBF
    EXPECT_EQ(e.curshape(), 1);                         // the target must be asked for again
}

using SurfacePrep = testsupport::StateTest;

TEST_F(SurfacePrep, PolygonPointsAndOneAllocation) {
    struct Case {
        int32_t points;
        const char* dbl;
        int16_t n;
    } cases[] = {{6000, "o", 10000}, {12000, "", 10000}, {4000, "o", 8000}, {10, "n", 10}};
    for (const Case& c : cases) {
        state().polypoints = c.points;
        state().polydouble = QLatin1String(c.dbl);
        EXPECT_EQ(nbptpoly(), c.n) << c.points;
    }
    // A graph with none of the picture options: only the four sizes change.
    state().gscrw = 800;
    state().gscrh = 600;
    state().hecr = 7;
    pictprep();
    EXPECT_EQ(state().plotw, 800);
    EXPECT_EQ(state().pageh, 600);
    EXPECT_EQ(state().hecr, 7);
    EXPECT_EQ(state().polyalloc, "");
}

TEST_F(Element, SurfacePrepRescalesTheVerticalLengths) {
    auto& s = state();
    s.optsurface = QStringLiteral("O");
    s.gscrh = 400;
    s.polypoints = 100;
    s.polyslots = 2;
    s.hecr0 = 100;
    s.vscale0 = 10;
    s.ey0 = 4;
    s.ey = 1;
    s.margey = 8;
    s.plotmode = QStringLiteral("pictur");
    core::state().curgraph = 3;
    inipoly(3);
    EXPECT_EQ(s.polyalloc, "o");
    const size_t size = s.polypts.size();
    EXPECT_EQ(size, size_t(2) * 103 * 3 * 17);
    EXPECT_FLOAT_EQ(s.ploth, 200); // the surface in pixels
    EXPECT_FLOAT_EQ(s.hecr, 50);
    EXPECT_FLOAT_EQ(s.vscale, 5);
    EXPECT_FLOAT_EQ(s.margeyp, 4);
    EXPECT_EQ(s.ey, 1); // kept in picture mode
    s.polypoints = 9000;
    inipoly(3);
    EXPECT_EQ(s.polypts.size(), size); // dimensioned once
    EXPECT_EQ(s.polyready, "o");
}

// Printer-side polygons, text fitting and device handles; window frame
// sizes; the error question of the screen-side fill setters.
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace output;

namespace {

// The preview window with its picture (100 x 80 pixels), also window 3 with
// Image1 for the screen side.
struct Devices : testsupport::StateTest {
    std::unique_ptr<forms::Form> form;
    forms::PictureBox* pic = nullptr;
    QStringList asked;
    int16_t reply = rt::btnYes;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldSeam;
    WindowProvider oldProvider;

    Devices() {
        resetbindings();
        form = std::make_unique<forms::Form>(QStringLiteral("Feuille3"));
        form->resize(100, 80);
        pic = form->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 1500, 1200);
        setpreview(form.get(), pic);
        oldSeam = rt::messageSeam().set([this](const rt::MessageRequest& r) {
            asked << r.text;
            return reply;
        });
        oldProvider = setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 3 ? form.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 3 && k == 1 ? pic : nullptr;
            },
        });
        state().prnoutmode = 2;
    }
    ~Devices() override {
        setpreview(nullptr, nullptr);
        delete pic;
        form.reset();
        resetbindings();
        setWindowProvider(oldProvider);
        rt::messageSeam().set(oldSeam);
        prnpolypts().clear();
    }
    // Width of the text in preview pixels at a font size.
    double pixelsAt(const QString& text, float size) {
        draw::Graphics* g = graphicsOf(pic);
        const float keep = float(g->font().size);
        g->fontRef().size = size;
        const double w = g->textWidth(text) * std::abs(g->twipsPerUnitX()) / 15.0;
        g->fontRef().size = keep;
        return w;
    }
};

} // namespace

TEST_F(Devices, HandlesFollowTheGetterRoutingAndNoticeOnce) {
    struct Case {
        int16_t mode;
        int32_t hdc;
    } cases[] = {{2, 1}, {3, 1}, {5, 0}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(prz_gethdc(c.mode), c.hdc) << c.mode;
    EXPECT_TRUE(asked.isEmpty());

    // Mode 0: the notice once for the handle, the polygons and the text fit.
    EXPECT_EQ(prz_gethdc(0), 0);
    prz_polygon(1, 0);
    EXPECT_EQ(prz_textwidth(0, 0, 100, QStringLiteral("12.5")), 0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(state().prnnoticed, QStringLiteral("o"));

    setpreview(nullptr, nullptr);
    EXPECT_EQ(prz_gethdc(2), 0);
}

TEST_F(Devices, PolygonFillsTheGraphOnThePreview) {
    auto& c = core::state();
    state().optprint = QStringLiteral("n");
    state().optpreview = QStringLiteral("o");
    prz_scalemode(0, 3); // pixels
    const int16_t g = 2;
    c.pgtype[g] = QStringLiteral("X"); // no closing points
    c.pgnbcourbes[g] = 1;
    c.pgfillstyle[g] = 0;
    c.pgcurvecolor[1][g] = 0x0000FF; // red
    c.curvepolypts[1] = 4;
    const int16_t square[4][2] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    for (int k = 0; k < 4; ++k) {
        prnpolypts().set(0, k + 1, 1, 0, square[k][0]);
        prnpolypts().set(1, k + 1, 1, 0, square[k][1]);
    }
    prz_polygon(g, 2);
    flushall();
    EXPECT_EQ(pic->image().pixel(35, 35) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(pic->image().pixel(80, 70) & 0xFFFFFF, 0xFF0000u);

    // Another mode draws nothing and asks nothing.
    prnpolypts().set(0, 1, 1, 0, 70);
    prz_polygon(g, 6);
    EXPECT_TRUE(asked.isEmpty());
}

// The printed graph keeps the screen's scale, while the polygon list holds
// device pixels: the fill lands on those pixels whatever the scale.
TEST_F(Devices, PolygonPointsAreDevicePixelsWhateverTheScale) {
    auto& c = core::state();
    state().optprint = QStringLiteral("n");
    state().optpreview = QStringLiteral("o");
    const int16_t g = 2;
    c.pgtype[g] = QStringLiteral("X");
    c.pgnbcourbes[g] = 1;
    c.pgfillstyle[g] = 0;
    c.pgcurvecolor[1][g] = 0x0000FF; // red
    c.curvepolypts[1] = 4;
    const int16_t square[4][2] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    for (int k = 0; k < 4; ++k) {
        prnpolypts().set(0, k + 1, 1, 0, square[k][0]);
        prnpolypts().set(1, k + 1, 1, 0, square[k][1]);
    }
    struct Case {
        float width, height; // the scale over the picture's 100 x 80 pixels
    } cases[] = {{0, 0}, {50, 40}, {200, 160}, {804, 600}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        prz_scalemode(0, 3);
        if (k.width > 0) {
            prz_scalewidth(0, k.width);
            prz_scaleheight(0, k.height);
        }
        pic->image().fill(Qt::white);
        prz_polygon(g, 2);
        flushall();
        const auto red = [&](int x, int y) { return (pic->image().pixel(x, y) & 0xFFFFFF) == 0xFF0000u; };
        EXPECT_TRUE(red(12, 12));
        EXPECT_TRUE(red(35, 35));
        EXPECT_TRUE(red(58, 58));
        EXPECT_FALSE(red(65, 35));
        EXPECT_FALSE(red(35, 65));
        EXPECT_FALSE(red(5, 5));
    }
}

TEST_F(Devices, TextWidthShrinksTheFontUntilTheTextFits) {
    auto& c = core::state();
    c.scrwidth = 100; // the preview is as wide as the screen: ratio 1
    const QString text = QStringLiteral("-12345.678");
    draw::Graphics* g = graphicsOf(pic);

    // A width between the text at 7 and at 8 points.
    const double fit = (pixelsAt(text, 7) + pixelsAt(text, 8)) / 2;
    ASSERT_GT(pixelsAt(text, 8), pixelsAt(text, 7));
    struct Case {
        double xmin, xmax;
        float x1, x2, start;
        int16_t answer;
    } cases[] = {
        {1, 5, 0, 1000, 10, 10},                                  // room enough: unchanged
        {1, 5, 0, float(fit), 10, 7},                             // xmin > 0: x2 - x1
        {-5, -1, float(fit), 100, 10, 7},                         // xmax < 0: screen - x2 + x1
        {-5, 5, float(fit), 100, 10, 7},                          // xmin < 0 < xmax likewise
        {0, 5, 0, 1000, 10, 3},                                   // the range touches 0: no room
        {1, 5, 0, 0, 3, 2},                                       // starting at 3: one step
        {1, 5, 0, float(pixelsAt(text, 12.4f) + 0.5), 12.4f, 12}, // the answer is the rounded size
    };
    for (const Case& k : cases) {
        c.xmin = k.xmin;
        c.xmax = k.xmax;
        g->fontRef().size = k.start;
        EXPECT_EQ(prz_textwidth(2, k.x1, k.x2, text), k.answer) << k.xmin << " " << k.x2;
        // The font is only set when it had to shrink.
        const float left = k.answer == std::lround(k.start) ? k.start : float(k.answer);
        EXPECT_FLOAT_EQ(float(g->font().size), left);
    }
    EXPECT_EQ(prz_textwidth(7, 0, 1000, text), 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(Devices, FrameHeightAndHeightByUnit) {
    drz_scalemode(3, 0, 3); // the window in pixels: ScaleHeight 80
    const double height = forms::readProperty(form.get(), QStringLiteral("Height")).value.toDouble();
    const float frame = float(height - 80);
    struct Case {
        const char* unit;
        float window, image, windowheight, imageheight;
    } cases[] = {
        {"p", frame / 15, 0, 80, 1200},  {"tp", frame / 15, 0, 80, 1200}, {"t", frame * 15, 0, 1200, 18000},
        {"pt", frame * 15, 0, 80, 1200}, {"pp", frame, 0, 80, 1200},      {"", frame, 0, 80, 1200},
    };
    for (const Case& c : cases) {
        const QString u = QString::fromLatin1(c.unit);
        EXPECT_FLOAT_EQ(drz_frameheight(3, 0, u), c.window) << c.unit;
        EXPECT_FLOAT_EQ(drz_frameheight(31, 0, u), c.image) << c.unit;
        EXPECT_FLOAT_EQ(drz_height(3, 0, u), c.windowheight) << c.unit;
        EXPECT_FLOAT_EQ(drz_height(31, 0, u), c.imageheight) << c.unit;
    }
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(Devices, FillSettersAskTheRetryQuestion) {
    drz_fillstyle(31, 0, 3, 0);
    drz_fillcolor(31, 0, {0, 0x00FF00});
    EXPECT_EQ(drz_getfillstyle(31, 0), 3);
    EXPECT_EQ(drz_getfillcolor(31, 0), (ColorPair{0, 0x00FF00}));
    EXPECT_TRUE(asked.isEmpty());

    // A style the control does not have: Yes goes on, the style stays.
    reply = rt::btnYes;
    drz_fillstyle(31, 0, 9, 0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("?"))) << asked[0].toStdString();
    EXPECT_EQ(core::state().leafprocname, QStringLiteral("drz_fillstyle"));
    EXPECT_EQ(drz_getfillstyle(31, 0), 3);
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));

    // No abandons the command.
    reply = rt::btnNo;
    const int32_t before = core::state().cmdcount;
    drz_fillstyle(31, 0, -1, 0);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_GT(core::state().cmdcount, before);
}

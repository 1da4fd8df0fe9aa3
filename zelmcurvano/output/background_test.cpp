// Background pictures: where each layout puts them, how fractal images are
// mirrored, and a picture that cannot be read.
#include "forms/controls.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace output;

namespace {

// Fills the shared state with round figures from which the rectangles can be worked out by hand,
// and undoes the bindings and windows afterwards so that the next test does not meet them.
// Pictures go into dir, which is deleted with the fixture.
struct Backpic : testsupport::StateTest {
    QTemporaryDir dir;
    Backpic() {
        messages::installWindowProvider();
        auto& s = state();
        s.pve = 300;
        s.hecr = 500;
        s.margey = 40;
        s.plotwidth = 900;
        s.pgposh[2] = 120;
        // The left edge of the plain layout 2 becomes 3 * 8 * 10 / 12 = 20, which leaves a width
        // of 120 - 20 = 100.
        s.labn = 3;
        s.labf = 10;
        s.labd = 12;
        // 768 / 32 puts the top of the plain a layouts at 24.
        core::state().scrheight = 768;
        core::state().scrwidth = 1024;
    }
    ~Backpic() override {
        resetbindings();
        messages::resetWindows();
    }
    // A picture with four coloured quarters: red, green / blue, yellow.
    QString quarters() {
        QImage img(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                img.setPixel(x, y,
                             y < 10 ? (x < 20 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                    : (x < 20 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
        // PNG is lossless, so exact colours can be compared after loading.
        const QString path = dir.filePath(QStringLiteral("q.png"));
        img.save(path);
        return path;
    }
    // Same order as tlhw in the cases, so the arrays compare directly.
    std::array<int, 4> rect(int g) {
        auto& s = state();
        return {s.bptop[g], s.bpheight[g], s.bpleft[g], s.bpwidth[g]};
    }
};

} // namespace

// Each layout runs once plain and once fractal, since the two take different branches. Fractal
// prog3b, for example, has top 300, height 500 - 300 = 200, left 0 and the whole plotwidth of 900.
TEST_F(Backpic, RectangleOfEachLayout) {
    struct Case {
        const char* layout;
        bool fractal;
        std::array<int, 4> tlhw; // top, height, left, width
    } cases[] = {
        {"prog1a", false, {24, 276, 120, 780}}, {"prog1b", false, {300, 500, 120, 780}},
        {"prog1c", false, {40, 500, 120, 780}}, {"prog2a", false, {24, 276, 20, 100}},
        {"prog2b", false, {300, 500, 20, 100}}, {"prog2c", false, {40, 500, 20, 100}},
        {"prog3a", false, {24, 276, 0, 900}},   {"prog3b", false, {300, 500, 0, 900}},
        {"prog3c", false, {40, 500, 0, 900}},   {"prog1a", true, {0, 300, 120, 780}},
        {"prog1b", true, {300, 200, 120, 780}}, {"prog1c", true, {0, 500, 120, 780}},
        {"prog2a", true, {0, 300, 0, 120}},     {"prog2b", true, {300, 500, 0, 120}},
        {"prog2c", true, {0, 500, 0, 120}},     {"prog3a", true, {0, 300, 0, 900}},
        {"prog3b", true, {300, 200, 0, 900}},   {"prog3c", true, {0, 500, 0, 900}},
    };
    for (const Case& c : cases) {
        core::state().procname = QLatin1String(c.layout);
        state().fractimg = c.fractal ? QStringLiteral("O") : QStringLiteral("N");
        backpicrect(2);
        EXPECT_EQ(rect(2), c.tlhw) << c.layout << (c.fractal ? " fractal" : "");
    }
    // Another word leaves the rectangle alone.
    core::state().procname = QStringLiteral("polar");
    // backpicrect returns before writing anything, so the numbers expected here are those of the
    // last case, fractal prog3c.
    backpicrect(2);
    EXPECT_EQ(rect(2), (std::array<int, 4>{0, 500, 0, 900}));
}

TEST_F(Backpic, FractalImagesAreMirroredByTheAxes) {
    const QString pic = quarters();
    ASSERT_EQ(drz_selimage(191, 2), 0);
    auto* surface = qobject_cast<forms::PictureBox*>(boundwidget(191, false));
    ASSERT_TRUE(surface);
    surface->resize(200, 100);
    // The same size as the surface, so one unit of the scale set by backpicpaint is one pixel and
    // the probes can be given in pixels.
    core::state().scrwidth = 200;
    core::state().scrheight = 100;
    auto& s = state();
    s.fractimg = QStringLiteral("O");
    s.backpicfile = s.imgfile = pic;
    // Keeps backpic1 from going on to the printer side.
    s.optprint = QStringLiteral("n");
    // The a layouts fill y 0 to 50 and the b layouts start at 50, which is why the probes sit at y
    // 5 and y 55.
    s.pve = 50;
    s.hecr = 100;
    s.pgposh[2] = 100;
    s.plotwidth = 200;
    struct Case {
        const char* layout;
        QPoint probe; // in the picture's top-left quarter of the destination
        QRgb colour;
    } cases[] = {
        {"prog3b", {5, 55}, qRgb(255, 0, 0)},  // straight: red stays top left
        {"prog3a", {5, 5}, qRgb(0, 0, 255)},   // upside down
        {"prog2b", {5, 55}, qRgb(0, 255, 0)},  // left to right
        {"prog2a", {5, 5}, qRgb(255, 255, 0)}, // both
    };
    for (const Case& c : cases) {
        drz_backcolor(191, 2, 0xFFFFFF);
        drz_scalemode(191, 2, 3);
        // Kept to check that backpic1 puts the scale back after the fractal branch has replaced
        // it.
        const float w = drz_getscalewidth(191, 2), h = drz_getscaleheight(191, 2);
        core::state().procname = QLatin1String(c.layout);
        backpic1(2, false);
        EXPECT_EQ(drz_getscalewidth(191, 2), w) << c.layout;
        EXPECT_EQ(drz_getscaleheight(191, 2), h) << c.layout;
        flushall();
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(surface->image().pixel(c.probe) & 0xFFFFFF, c.colour & 0xFFFFFF) << c.layout;
    }
}

TEST_F(Backpic, UnreadablePictureLeavesTheGraphDrawable) {
    auto& s = state();
    s.optbackpic = QStringLiteral("O");
    s.fractimg = QStringLiteral("N");
    s.backpicfile = dir.filePath(QStringLiteral("missing.bmp"));
    // One of the nine layouts is needed: with another word backpicpaint returns before it touches
    // the file and no error arises.
    core::state().procname = QStringLiteral("prog1a");
    // The file name can be matched because the message text ends with backpicfile.
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(), {{QStringLiteral("missing.bmp"), 1}});
    EXPECT_NO_THROW(backpic1(2, false));
    EXPECT_EQ(s.optbackpic, "N");
    // A line drawn afterwards shows that the graph still accepts drawing once the picture has been
    // given up.
    EXPECT_NO_THROW(drz_line(191, 2, 0, 0, 100, 100, 0, 0, 0, QString()));
}

/*
 * Checks the fractal images pixel by pixel against a plain escape-time loop, then the work around
 * them: colours, the text file, stopping, kernel errors, the bmc form and the series step. Most
 * image tests go through run(), which calls memobmp and notes the image number so that TearDown
 * can delete the files. Scripts on the message seam answer the boxes in place of a user, so their
 * entries follow the order of the questions. Palette, separation and bitmap mode sit in a shared
 * state, which is why the fixture resets it before and after each test.
 */
#include "dorvik6/fractal.h"

#include "dorvik6/bmc.h"
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/kernel.h"
#include "dorvik6/waitwin.h"
#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace dorvik;
using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// A plain escape-time loop in single precision, the kernel's contract.
struct Escape {
    int reached;
    bool escaped;
    float magnitude;
};
// For Mandelbrot the pixel is c and z starts at 0; for Julia the pixel is the starting z and c is
// the reference point. m is the squared modulus, so the bound 4 means a modulus of 2. With c = 1
// and z = 0, m runs 0, 1, 4, 25: the value 4 still goes on and the point escapes with n = 3.
Escape escapeTime(float cx, float cy, float zx, float zy, int depth) {
    float x = zx, y = zy, m = x * x + y * y;
    int n = 0;
    while (n < depth && m <= 4) {
        // Kept apart from x because the next line still needs the old x.
        const float nx = x * x - y * y + cx;
        y = 2 * x * y + cy;
        x = nx;
        m = x * x + y * y;
        ++n;
    }
    // A point that escapes at the very last step also gives n equal to depth; only the escaped
    // flag tells it from a point that stayed inside.
    return {m > 4 ? n : depth, m > 4, m};
}

struct Region {
    int width, height, depth;
    double xmin, xmax, ymin, ymax;
};
// The point of pixel (i, j) as the scan places it.
Escape referencePixel(const Region& r, bool julia, double refx, double refy, int i, int j) {
    // Computed in double and narrowed once at the end; narrowing earlier could move a pixel to
    // another step count. The upper bound itself is not sampled: for 160 columns from -2 to 1,
    // column 159 lies at 0.98125.
    const float x = static_cast<float>(r.xmin + i * (r.xmax - r.xmin) / r.width);
    const float y = static_cast<float>(r.ymin + j * (r.ymax - r.ymin) / r.height);
    return julia ? escapeTime(static_cast<float>(refx), static_cast<float>(refy), x, y, r.depth)
                 : escapeTime(x, y, 0, 0, r.depth);
}

// Puts red in the low byte and drops alpha, so pure red 0xFF0000 becomes 0x0000FF.
int32_t bbggrr(QRgb c) {
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// Uses a kernel object of its own, so the shared one that memobmp works with is left as it is.
std::array<int32_t, 256> kernelPalette() {
    FractalKernel k;
    EXPECT_TRUE(k.load());
    // One zero byte more than the colour text needs, so the text stays terminated.
    std::vector<char> text(kernelColorTextSize + 1, 0);
    k.sendcolors(text.data());
    std::array<int32_t, 256> pal{};
    EXPECT_EQ(readKernelPalette(text.data(), pal), 0);
    return pal;
}

// A file that cannot be opened gives an empty string, on which the callers' startsWith and
// contains checks fail.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

struct FractalTest : ::testing::Test {
    std::vector<int32_t> images;
    void SetUp() override { resetFractalState(); }
    void TearDown() override {
        // A run leaves only some of these files; removing a missing one just returns false.
        for (int32_t n : images)
            for (const char* ext : {"bmp", "bmc", "txt"}) QFile::remove(fractalImagePath(n, ext));
        resetFractalState();
        kernel().unload();
        setLastLang(70); // the language other tests expect
    }
    int16_t run(int32_t n, const Region& r, bool julia, double refx, double refy, int16_t bitmapoption,
                int16_t tobmc = 0, int16_t compress = 0) {
        // Noted before the call, so the files are cleaned up even when the run fails halfway.
        images.push_back(n);
        return memobmp(r.width, r.height, r.depth, 65, n, julia, r.xmin, r.xmax, r.ymin, r.ymax, refx, refy,
                       0, tobmc, compress, bitmapoption, 0, 0);
    }
};

// Every pixel of the saved 8-bit image has the kernel's colour of its escape time.
void expectKernelColours(const QImage& img, const Region& r, bool julia, double refx, double refy) {
    // An ASSERT in a helper leaves only the helper; the calling test goes on after it.
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.size(), QSize(r.width, r.height));
    const auto pal = kernelPalette();
    int wrong = 0, inside = 0;
    for (int i = 0; i < r.width; ++i)
        for (int j = 0; j < r.height; ++j) {
            const Escape e = referencePixel(r, julia, refx, refy, i, j);
            // Entry 0 is for points inside the set. Escaped points use 1 to 255 and then start
            // again: step 255 gives 255 and step 256 gives 1. An escape at step 0 counts as step
            // 1.
            const int index = e.escaped ? 1 + (std::max(e.reached, 1) - 1) % 255 : 0;
            inside += e.escaped ? 0 : 1;
            if ((img.pixel(i, j) & 0xFFFFFF) != static_cast<QRgb>(pal[index] & 0xFFFFFF) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << i << "," << j << " reached " << e.reached;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inside, 0); // the image shows the set itself, not only its outside
}

} // namespace

TEST(FractalColours, MandelbrotAndJuliaRules) {
    resetFractalState();
    EXPECT_EQ(mandelcol(100, 300, 300, 100, 1, 2, 1, 2, 0, 0, 0, 0), 0);
    EXPECT_EQ(mandelcol(100, 300, 300, 100, 1, 2, 1, 2, 0, 0, 1, 0), 0xCCCCCC);
    // Half the depth takes half of the colour range: 16777215 / 100 * 50 rounds to 8388608, and
    // 16777215 - 8388608 = 8388607.
    EXPECT_EQ(mandelcol(100, 300, 300, 50, 1, 2, 1, 2, 0, 0, 0, 0), 8388607);
    EXPECT_EQ(fractalState().palette[50], 8388607);
    // Axis marks of the whole set on a 300 x 300 image.
    auto at = [](int i, int j) { return mandelcol(100, 300, 300, 50, -2, 1, -1.5f, 1.5f, i, j, 0, 0); };
    // On this region a pixel is 0.01 wide, so the origin lies at column 200, row 150. The marks
    // reach 29 pixels to each side of it.
    for (int j : {121, 150, 179}) EXPECT_EQ(at(200, j), 0x00FF00) << j;
    for (int j : {120, 180}) EXPECT_NE(at(200, j), 0x00FF00) << j;
    for (int i : {171, 229}) EXPECT_EQ(at(i, 150), 0x00FF00) << i;
    for (int i : {170, 230}) EXPECT_NE(at(i, 150), 0x00FF00) << i;
    // The axis colour never takes the place of a depth colour in the table.
    EXPECT_EQ(fractalState().palette[50], 8388607);

    EXPECT_EQ(juliacol(15, 100, 100, 7, 9.f, 1, 2, 1, 2, 0, 0, 0, 0), 0xAAAAAA);
    // At the depth limit the colour follows the magnitude: 2 of 4 is half the range, rounded to
    // 8388608. The point above stopped at 7 of 15 and gets the flat grey.
    EXPECT_EQ(juliacol(15, 100, 100, 15, 2.f, 1, 2, 1, 2, 0, 0, 0, 0), 0xFFFFFF - 8388608);
    resetFractalState();
}

TEST(FractalColours, SeparationWidensAndPrecisionFollowsTheValues) {
    std::vector<int32_t> seen;
    // Steps multiply by ten up to 10000 and then add 20000; the loop ends at the first value of
    // 100000 or more.
    for (int32_t s = 1; s < 100000; s = widenedSeparation(s)) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 10, 100, 1000, 10000, 30000, 50000, 70000, 90000}));
    // A reference coordinate written with eight characters needs the double kernel, and so do X
    // and Y spans that are both tiny, here 0.0005 and 0.0001.
    struct Case {
        double refx, refy, xmin, xmax, ymin, ymax;
        bool precise;
    } cases[] = {
        {0.123456, 0, -2, 1, -1, 1, true},      // eight characters
        {0.12345, 0, -2, 1, -1, 1, false},      // seven
        {-0.8, 0.156, -2, 1, -1, 1, false},     //
        {0, 0, 0.3, 0.3005, 0.1, 0.1001, true}, // both spans tiny
        {0, 0, 0.3, 0.3005, 0.1, 0.2, false},   // one span tiny
    };
    for (const Case& c : cases)
        EXPECT_EQ(needsDoubleKernel(c.refx, c.refy, c.xmin, c.xmax, c.ymin, c.ymax), c.precise) << c.refx;
}

TEST_F(FractalTest, MandelbrotSetAgreesWithTheReferenceLoop) {
    const Region r{160, 120, 60, -2, 1, -1.2, 1.2};
    // The box names the last column and row, one less than the width and height.
    Box box(rt::messageSeam(),
            {{"calculation on the interval :159 ; 119 was successfully achieved in :", 1}});
    EXPECT_EQ(run(9101, r, false, 0, 0, 0), 1);
    expectKernelColours(QImage(fractalImagePath(9101, "bmp")), r, false, 0, 0);
    const QString txt = readText(fractalImagePath(9101, "txt"));
    EXPECT_TRUE(txt.startsWith("valeur min de x =-2\r\nvaleur max de x =1\r\nvaleur min de y =-1.2\r\n"))
        << txt.toStdString();
    EXPECT_TRUE(txt.contains("profondeur limite =60\r\n"));
    // The files stay in the private work folder.
    EXPECT_TRUE(fractalImagePath(9101, "bmp").startsWith(rt::cacheDir() + "/"));
    EXPECT_NE(QFileInfo(fractalImagePath(9101, "bmp")).absolutePath(), QDir::tempPath());
}

TEST_F(FractalTest, JuliaSetAgreesWithTheReferenceLoop) {
    const Region r{150, 100, 100, -1.6, 1.6, -1.0, 1.0};
    Box box(rt::messageSeam(), {{"calculation on the interval", 1}});
    EXPECT_EQ(run(9102, r, true, -0.8, 0.156, 0), 1);
    expectKernelColours(QImage(fractalImagePath(9102, "bmp")), r, true, -0.8, 0.156);
    const QString txt = readText(fractalImagePath(9102, "txt"));
    EXPECT_TRUE(txt.contains("rence =-0.8\r\n")) << txt.toStdString();
    EXPECT_TRUE(txt.contains("rence =0.156\r\n"));
}

TEST_F(FractalTest, DeepImageIsDrawnThroughABitmapWithTheLibraryColours) {
    // A depth of 300 has more steps than a 256-entry colour table has places.
    const Region r{40, 30, 300, 0.25, 0.45, 0, 0.2};
    Box box(rt::messageSeam(), {{"calculation on the interval", 1}});
    EXPECT_EQ(run(9103, r, false, 0, 0, 2), 1);
    EXPECT_TRUE(fractalState().bitmapMode);
    const QImage img(fractalImagePath(9103, "bmp"));
    ASSERT_EQ(img.size(), QSize(40, 30));
    for (int i = 0; i < r.width; ++i)
        for (int j = 0; j < r.height; ++j) {
            const Escape e = referencePixel(r, false, 0, 0, i, j);
            // Step 100 of 300 gives 16777215 / 300 * 100 = 5592405, so the wanted colour is
            // 16777215 - 5592405 = 11184810.
            const int32_t want =
                e.escaped ? 0xFFFFFF - static_cast<int32_t>(std::nearbyint(16777215.0 / 300 * e.reached)) : 0;
            ASSERT_EQ(bbggrr(img.pixel(i, j)), want) << i << "," << j;
        }
    EXPECT_TRUE(readText(fractalImagePath(9103, "txt")).contains("profondeur limite =300\r\n"));
}

TEST_F(FractalTest, JuliaPaletteWidensUntilItHoldsEveryColour) {
    const Region r{48, 36, 15, 0, 1.6, 0, 0.8};
    QStringList texts;
    // A collecting handler instead of a script, since the number of colour gamut boxes depends on
    // how often the separation widens.
    auto old = rt::messageSeam().set([&texts](const rt::MessageRequest& q) {
        texts << q.text;
        return int16_t(1);
    });
    // memobmp is called directly because run() passes 0 for the last argument but one, which is 1
    // here; the image number is therefore noted by hand.
    images.push_back(9104);
    const int16_t st = memobmp(r.width, r.height, r.depth, 65, 9104, 1, r.xmin, r.xmax, r.ymin, r.ymax, -0.8,
                               0.156, 0, 0, 0, 2, 1, 0);
    // Put back before the checks, as the handler refers to the local list.
    rt::messageSeam().set(old);
    EXPECT_EQ(st, 1);
    const int32_t sep = fractalState().separation;
    EXPECT_GT(sep, 1);
    EXPECT_TRUE(texts.first().startsWith("New color gamut at : ")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.last().startsWith("calculation on the interval"));
    const QImage img(fractalImagePath(9104, "bmp"));
    ASSERT_EQ(img.size(), QSize(48, 36));
    for (int i = 0; i < r.width; ++i)
        for (int j = 0; j < r.height; ++j) {
            const Escape e = referencePixel(r, true, -0.8, 0.156, i, j);
            // A point that escapes at the last step still counts as reaching the depth.
            const int32_t want =
                e.reached == r.depth
                    ? std::abs(
                          (0xFFFFFF - static_cast<int32_t>(std::nearbyint(e.magnitude * 16777215.0 / 4))) %
                          0xFFFFFF)
                    : 0xAAAAAA;
            // Colours closer than the separation may share an entry, so a pixel can be off by up
            // to that distance, measured on the whole packed number.
            ASSERT_LE(std::abs(bbggrr(img.pixel(i, j)) - want), sep) << i << "," << j;
        }
    const QString txt = readText(fractalImagePath(9104, "txt"));
    if (!fractalState().bitmapMode) {
        EXPECT_TRUE(
            txt.contains("nombre de couleurs =" + QString::number(fractalState().paletteCount) + "\r\n"));
        EXPECT_TRUE(txt.contains("paration des couleurs =" + QString::number(sep) + "\r\n"));
    }
}

TEST_F(FractalTest, StopInTheProgressWindowEndsTheComputation) {
    int32_t h = 0;
    messagei(65, 1, 0, 0, &h);
    auto* stop = windowOfHandle(h)->findChild<QPushButton*>("Button1");
    ASSERT_TRUE(stop);
    // Queued now, it fires when events are first processed during the computation.
    QTimer::singleShot(0, stop, [stop] { stop->click(); });
    Box none(rt::messageSeam());
    EXPECT_EQ(run(9105, {200, 150, 200, -2, 1, -1.5, 1.5}, false, 0, 0, 0), 0);
    EXPECT_EQ(windowOfHandle(h)->findChild<QLabel*>("Label2")->text(), QStringLiteral("aborted by user"));
    EXPECT_FALSE(QFile::exists(fractalImagePath(9105, "bmp")));
    EXPECT_FALSE(kernel().isLoaded());
    messagei(65, 0, 0, 0, &h);
}

TEST_F(FractalTest, KernelErrorAtAPointAbortsOrGoesOn) {
    const double nan = std::nan("");
    {
        Box box(rt::messageSeam(), {{"erreur survenue pour les valeurs : nan ; ", rt::btnAbort}});
        // A nan lower bound makes the X of both pixels nan, so each of the two points raises a
        // kernel error. Abort ends the run with 100 and leaves no image.
        EXPECT_EQ(run(9106, {2, 1, 20, nan, 1, -1, 1}, false, 0, 0, 0), 100);
        EXPECT_FALSE(QFile::exists(fractalImagePath(9106, "bmp")));
    }
    // Ignore and Retry both let the run go on, so each point asks once and the image is finished.
    Box box(rt::messageSeam(), {{"(0 ; 0)", rt::btnIgnore}, {"(1 ; 0)", rt::btnRetry}, {"calculation", 1}});
    EXPECT_EQ(run(9106, {2, 1, 20, nan, 1, -1, 1}, false, 0, 0, 0), 1);
}

TEST_F(FractalTest, ImageGoesToBmcCompressedOrMoved) {
    // A region inside the set: one colour, so run-length coding pays.
    const Region r{64, 48, 40, -0.2, 0.1, -0.2, 0.2};
    QByteArray plain;
    {
        Box box(rt::messageSeam(), {{"calculation", 1}});
        ASSERT_EQ(run(9107, r, false, 0, 0, 0), 1);
        QFile f(fractalImagePath(9107, "bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        plain = f.readAll();
    }
    for (int16_t compress : {1, 0}) {
        Box box(rt::messageSeam(), {{"calculation", 1}});
        ASSERT_EQ(run(9108, r, false, 0, 0, 0, 1, compress), 1);
        EXPECT_FALSE(QFile::exists(fractalImagePath(9108, "bmp")));
        QFile f(fractalImagePath(9108, "bmc"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray stored = f.readAll();
        if (compress) {
            QByteArray back;
            ASSERT_EQ(decodeBmc(stored, false, back), 1);
            EXPECT_LT(stored.size(), plain.size() / 2);
            // The rebuilt headers fill in the image size; the pixels are the same.
            const QImage was = QImage::fromData(plain, "BMP"), now = QImage::fromData(back, "BMP");
            ASSERT_FALSE(was.isNull());
            EXPECT_EQ(now, was);
        } else {
            // Without compression the bmp is stored under the new name byte for byte.
            EXPECT_EQ(stored, plain);
        }
    }
}

// A move to the .bmc name that fails is reported, and the picture stays
// under its .bmp name; the .bmc it would have replaced is not lost.
TEST_F(FractalTest, FailedMoveToBmcKeepsBothFiles) {
    const Region r{16, 12, 10, -0.2, 0.1, -0.2, 0.2};
    {
        Box box(rt::messageSeam(), {{"calculation", 1}});
        ASSERT_EQ(run(9109, r, false, 0, 0, 0, 1, 0), 1);
    }
    const QString bmc = fractalImagePath(9109, "bmc");
    QFile f(bmc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    Box box(rt::messageSeam(), {{"calculation", 1}});
    // Only the step called "move" fails, with EIO; 0 lets the other steps through. The hook is
    // global, so it is cleared before the checks.
    rt::putFaultHook() = [](const char* at) { return QByteArray(at) == "move" ? EIO : 0; };
    const int16_t status = run(9109, r, false, 0, 0, 0, 1, 0);
    rt::putFaultHook() = nullptr;
    EXPECT_EQ(status, 10);
    EXPECT_TRUE(QFile::exists(fractalImagePath(9109, "bmp")));
    // Opened again by name, so this reads whatever file now bears the .bmc name.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(FractalTest, SeriesStepFollowsAPointOnRequest) {
    Box none(rt::messageSeam());
    double result = -1;
    int16_t digits = 4;
    EXPECT_EQ(yfunc5(0.3, 2, 0, &result, &digits), 1);
    // The results in this test are twice the input less its whole part: 0.3 gives 0.6, and 0.84
    // gives 1.68 and so 0.68.
    EXPECT_DOUBLE_EQ(result, 0.6);
    EXPECT_EQ(digits, 4);
    {
        // The third argument names the point to follow; boxes appear when it equals the second,
        // and 0 follows none.
        Box box(rt::messageSeam(), {{"point suivi : 5", 1},
                                    {"valeur n-1 de la suite dans yfunc5 : 0.84 Voulez", rt::btnYes},
                                    {"(retour de yfunc6) : 0.68", 1}});
        EXPECT_EQ(yfunc5(0.84, 5, 5, &result, &digits), 1);
        EXPECT_DOUBLE_EQ(result, 0.68);
    }
    Box box(rt::messageSeam(), {{"point suivi", 1}, {"Voulez-vous continuer", rt::btnNo}});
    EXPECT_EQ(yfunc5(0.68, 6, 6, &result, &digits), 0);
    // After No the result still holds the 0.68 of the call before; a new step from 0.68 would give
    // 0.36.
    EXPECT_DOUBLE_EQ(result, 0.68);
}

#include "dorvik6/kernel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dorvik;

namespace {

// Binds the kernel built beside the tests and lets it go afterwards.
struct KernelTest : ::testing::Test {
    FractalKernel k;
    void SetUp() override { ASSERT_TRUE(k.load()) << k.missing().join(", ").toStdString(); }
    void TearDown() override { k.unload(); }
};

} // namespace

TEST(KernelLoad, ComesOnlyFromTheProgramFolder) {
    EXPECT_EQ(QFileInfo(FractalKernel::libraryPath()).absolutePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    FractalKernel k;
    QTemporaryDir empty;
    EXPECT_FALSE(k.load(empty.filePath("libfractalkernel.so")));
    EXPECT_EQ(k.missing(), QStringList{"libfractalkernel.so"});
    EXPECT_FALSE(k.isLoaded());
    EXPECT_EQ(k.mdlring1(), nullptr);
}

TEST(KernelLoad, ALibraryLackingARoutineIsNotBound) {
    // Any shared library without the kernel's names stands for a damaged one.
    FractalKernel k;
    QString other = QDir(QCoreApplication::applicationDirPath()).filePath("libruntime.so");
    ASSERT_TRUE(QFile::exists(other));
    EXPECT_FALSE(k.load(other));
    EXPECT_TRUE(k.missing().contains("inimpixels"));
    EXPECT_FALSE(k.isLoaded());
}

TEST_F(KernelTest, MandelbrotAndJuliaIterations) {
    Mdlring1Fn m1 = k.mdlring1();
    Mdlring2Fn m2 = k.mdlring2();
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    float mag = -1;
    int16_t state = -1;
    // The origin is in the Mandelbrot set: the depth limit, bounded.
    EXPECT_EQ(m1(0, 50, 0, 0, 0.f, 0.f, 0.f, 0.f, &mag, &state, 0), 50);
    EXPECT_EQ(state, 0);
    EXPECT_LE(mag, 4.f);
    // c = 1: 0, 1, 2, 5 -> escapes at the third step.
    EXPECT_EQ(m2(0, 50, 0, 0, 1.0, 0.0, 0.0, 0.0, &mag, &state, 0), 3);
    EXPECT_EQ(state, 1);
    EXPECT_FLOAT_EQ(mag, 25.f);
    // c = -1 cycles between 0 and -1 for ever.
    EXPECT_EQ(m2(0, 200, 0, 0, -1.0, 0.0, 0.0, 0.0, &mag, &state, 0), 200);
    // Julia with c = 0: points inside the unit circle stay, others leave.
    EXPECT_EQ(m1(1, 30, 0, 0, 0.f, 0.f, 0.5f, 0.5f, &mag, &state, 0), 30);
    EXPECT_EQ(m1(1, 30, 0, 0, 0.f, 0.f, 1.5f, 0.f, &mag, &state, 0), 1); // 1.5 -> 2.25, past 2
    // Failures at the point.
    EXPECT_EQ(m1(0, 0, 0, 0, 0.f, 0.f, 0.f, 0.f, &mag, &state, 0), 9998);
    EXPECT_EQ(m2(0, 10, 0, 0, NAN, 0.0, 0.0, 0.0, &mag, &state, 0), 9999);
    EXPECT_TRUE(kernelFailed(9997));
}

TEST_F(KernelTest, PixelBufferRowsAndPalette) {
    ASSERT_EQ(k.inimpixels(3, 2), 1);
    Mdlring2Fn m2 = k.mdlring2();
    float mag;
    int16_t state;
    EXPECT_EQ(m2(0, 20, 2, 1, 1.0, 0.0, 0.0, 0.0, &mag, &state, 0), 3);
    EXPECT_EQ(m2(0, 20, 0, 0, 0.0, 0.0, 0.0, 0.0, &mag, &state, 0), 20);
    EXPECT_EQ(m2(0, 20, 3, 0, 0.0, 0.0, 0.0, 0.0, &mag, &state, 0), 9997);
    uint8_t* pixels = nullptr;
    ASSERT_EQ(k.sendpixels(&pixels), 6);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[3 * 1 + 2], 3); // row 1, column 2: escaped after 3 steps
    EXPECT_EQ(pixels[0], 0);         // bounded

    std::vector<char> text(kernelColorTextSize, 'x');
    EXPECT_EQ(k.sendcolors(text.data()), 255);
    std::array<int32_t, 256> pal;
    EXPECT_EQ(readKernelPalette(text.data(), pal), 0);
    EXPECT_EQ(pal[0], 0);
    EXPECT_EQ(pal[1], 0x0000FF);   // the ramp starts blue...
    EXPECT_EQ(pal[255], 0xFF0000); // ...and ends red (bytes low to high: blue, green, red)
    char damaged[] = "$1$0000ZZ00$2$00000001";
    EXPECT_EQ(readKernelPalette(damaged, pal), 254);
    EXPECT_EQ(pal[2], 1);
    // Each colour is the one after the first "$n$" of the text, as a search
    // of the whole text for each key finds it, in odd texts too.
    auto searched = [](const std::string& s, std::array<int32_t, 256>& out) {
        out.fill(0);
        int failures = 0;
        for (int n = 1; n <= 255; ++n) {
            const std::string key = "$" + std::to_string(n) + "$";
            const std::size_t at = s.find(key);
            if (at == std::string::npos || at + key.size() + 8 > s.size() ||
                s.substr(at + key.size(), 8).find_first_not_of("0123456789abcdefABCDEF") !=
                    std::string::npos) {
                ++failures;
                continue;
            }
            out[n] = static_cast<int32_t>(std::stoul(s.substr(at + key.size(), 8), nullptr, 16));
        }
        return failures;
    };
    const std::string odd[] = {
        std::string(text.data()),
        "$2$00000002$2$00000003$1$0000000A",    // a key twice: the first counts
        "$12$0000000C$1$00000001$2$00000002",   // "$1" and "2$" inside "$12$" are no keys
        "$01$00000001$001$00000002$1$00000003", // leading zeros name no key
        "$1234$00000001$$3$00000003$255$000000FF",
        "$4$0000000", // cut short
        "$5$",
    };
    for (const std::string& t : odd) {
        std::array<int32_t, 256> want;
        const int failures = searched(t, want);
        EXPECT_EQ(readKernelPalette(t.c_str(), pal), failures) << t.substr(0, 40);
        EXPECT_EQ(pal, want) << t.substr(0, 40);
    }

    k.unallock();
    k.freepixels();
    k.freecolors();
    EXPECT_EQ(k.sendpixels(&pixels), 0);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(k.inimpixels(0, 5), 0);
}

// A column in one call gives each pixel what the per-pixel routine gives,
// failures included, and fills the same buffer entries.
TEST_F(KernelTest, ColumnMatchesThePixelRoutine) {
    Mdlring1Fn m1 = k.mdlring1();
    Mdlcolumn1Fn col = k.mdlcolumn1();
    ASSERT_NE(col, nullptr);
    constexpr int h = 9;
    for (uint8_t julia : {uint8_t(0), uint8_t(1)}) {
        const float cx = julia ? -0.8f : -0.75f, zx = julia ? 0.1f : 0.f;
        std::vector<float> cy(h), zy(h);
        for (int j = 0; j < h; ++j) {
            const float y = -1.2f + 0.3f * j;
            cy[j] = julia ? 0.156f : y;
            zy[j] = julia ? y : 0.f;
        }
        cy[4] = NAN; // a failure in the middle of the column
        ASSERT_EQ(k.inimpixels(2, h - 1), 1);
        std::vector<int16_t> reached(h), state(h);
        std::vector<float> mag(h);
        ASSERT_EQ(
            col(julia, 100, 1, h, cx, cy.data(), zx, zy.data(), reached.data(), mag.data(), state.data(), 0),
            h);
        uint8_t* pixels = nullptr;
        k.sendpixels(&pixels);
        const std::vector<uint8_t> fromColumn(pixels, pixels + 2 * (h - 1));
        ASSERT_EQ(k.inimpixels(2, h - 1), 1);
        for (int j = 0; j < h; ++j) {
            float m = -1;
            int16_t st = -1;
            EXPECT_EQ(m1(julia, 100, 1, j, cx, cy[j], zx, zy[j], &m, &st, 0), reached[j]) << j;
            if (reached[j] < 9997) {
                EXPECT_EQ(m, mag[j]) << j;
                EXPECT_EQ(st, state[j]) << j;
            }
        }
        EXPECT_EQ(reached[4], 9999);
        EXPECT_EQ(reached[h - 1], 9997); // past the buffer's last row
        k.sendpixels(&pixels);
        EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 2 * (h - 1)), fromColumn);
    }
    EXPECT_EQ(col(0, 10, 0, 2, 0.f, nullptr, 0.f, nullptr, nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(KernelTest, PaletteSearchFindsAddsAndFills) {
    std::array<int32_t, 256> table{};
    uint8_t count = 0;
    int32_t found = -1;
    EXPECT_EQ(k.appendcol2(1000, 0, 0, 0, 50, table.data(), &count, &found, 0), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(k.appendcol2(1040, 0, 0, 0, 50, table.data(), &count, &found, 0), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(k.appendcol2(2000, 0, 0, 0, 50, table.data(), &count, &found, 0), 2);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(table[1], 2000);
    count = 255;
    EXPECT_EQ(k.appendcol2(9999999, 0, 0, 0, 50, table.data(), &count, &found, 0), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(count, 255);
}

TEST_F(KernelTest, SeriesStepKeepsItsDecimals) {
    EXPECT_DOUBLE_EQ(k.yfunc6(0, 1, 0, 0.25), 0.5);
    EXPECT_DOUBLE_EQ(k.yfunc6(3, 1, 0, 0.3), 0.6);
    EXPECT_DOUBLE_EQ(k.yfunc6(2, 1, 1, 0.123), 0.25);
    EXPECT_DOUBLE_EQ(k.yfunc6(3, 1, 0, 0.75), 0.5);
    EXPECT_DOUBLE_EQ(k.yfunc6(3, 1, 0, 0.5), 0);
}

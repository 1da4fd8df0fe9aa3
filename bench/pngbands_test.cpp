// The first plot's picture file: rows written a band at a time make a PNG
// file that Qt's own reader decodes to the same pixels.
#include "bench/pngbands.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Bands of uneven height, flat runs and a pixel of each shade along a
// diagonal, as a plot has.
QImage pattern(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    im.fill(QColor(192, 192, 192));
    for (int y = 0; y < h; ++y) {
        im.setPixelColor(y * w / h, y, QColor(y % 256, (3 * y) % 256, 255 - y % 256));
        if (y % 7 == 0)
            for (int x = 0; x < w / 2; ++x) im.setPixelColor(x, y, Qt::white);
    }
    return im;
}

bool writebands(const QString& path, const QImage& im, int band, int stop = -1) {
    std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    bench::PngBands png(out, im.width(), im.height());
    bool ok = png.ok();
    const int high = stop < 0 ? im.height() : stop;
    for (int y = 0; ok && y < high; y += band)
        ok = png.rows(im.constScanLine(y), im.bytesPerLine(), std::min(band, high - y));
    ok = ok && png.finish();
    return std::fclose(out) == 0 && ok;
}

} // namespace

TEST(PngBands, QtReadsBackEveryPixel) {
    QTemporaryDir dir;
    struct Case {
        int w, h, band;
    } cases[] = {{804, 800, 32}, {1, 1, 1}, {300, 77, 10}, {2000, 5, 5}};
    for (const Case& c : cases) {
        const QImage im = pattern(c.w, c.h);
        const QString path = dir.filePath(QStringLiteral("p.png"));
        ASSERT_TRUE(writebands(path, im, c.band)) << c.w << "x" << c.h;
        QImage back;
        ASSERT_TRUE(back.load(path, "PNG")) << c.w << "x" << c.h;
        ASSERT_EQ(back.size(), im.size());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), im) << c.w << "x" << c.h;
    }
}

TEST(PngBands, AMissingRowOrTooManyFail) {
    QTemporaryDir dir;
    const QImage im = pattern(40, 30);
    EXPECT_FALSE(writebands(dir.filePath(QStringLiteral("short.png")), im, 8, 29));
    std::FILE* out = std::fopen(dir.filePath(QStringLiteral("long.png")).toLocal8Bit().constData(), "wb");
    bench::PngBands png(out, 40, 10);
    EXPECT_FALSE(png.rows(im.constBits(), im.bytesPerLine(), 11));
    EXPECT_FALSE(png.finish());
    std::fclose(out);
}

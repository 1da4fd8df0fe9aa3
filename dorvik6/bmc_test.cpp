/*
 * Checks the bmc coder, decoder and colour-table reader, first on bytes in memory and then through
 * the exported calls on real files. Most pictures are built by makeBmp from a pixel function, so
 * the expected runs, sizes and colours can be worked out by hand; damaged files near the size
 * limits are read from the source tree. The tests with files each work in a temporary folder and
 * start in French, since the message texts follow the language of the last call. Where an export
 * is expected to speak, a scripted message box holds the texts in the order of the calls.
 */
#include "dorvik6/bmc.h"
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

using Codes = std::array<int16_t, 256>;
using Box = rt::Script<rt::MessageRequest, int16_t>;

// The array starts as zeros and is returned by value. In a call such as codes(p).data() the
// temporary lives until the whole expression ends, which covers the exported call.
Codes codes(const QString& s) {
    Codes c{};
    tocodestr(s, c.data());
    return c;
}

// Low byte first, as the format stores numbers; n lets the same helper write 2-byte fields, 4-byte
// fields and pixels of any size.
void put(QByteArray& b, int at, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A bitmap with a 40-byte information header; pixel(x, y) gives the stored
// value of the pixel in row y (bottom row first), least significant byte first.
// 8-bit pictures get a grey ramp of 256 entries as their colour table.
QByteArray makeBmp(int w, int h, int bpp, const std::function<uint32_t(int, int)>& pixel) {
    // Four bytes a colour: 1024 for 8 bits, 64 for 4 bits, none for deeper pictures.
    const int table = bpp <= 8 ? (1 << bpp) * 4 : 0;
    const int rowLen = ((w * bpp + 31) / 32) * 4;
    const int offset = 54 + table;
    // Zeros everywhere also means zero padding, which is what the decoder writes; the comparisons
    // of whole files depend on it. The colour count and the important colours stay 0 as well.
    QByteArray b(offset + rowLen * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, b.size(), 4);
    put(b, 10, offset, 4);
    put(b, 14, 40, 4);
    put(b, 18, w, 4);
    put(b, 22, h, 4);
    put(b, 26, 1, 2);
    put(b, 28, bpp, 2);
    put(b, 34, rowLen * h, 4);
    for (int i = 0; i < table / 4; ++i) {
        const int g = bpp == 8 ? i : i * 17;
        // The entry for i = 100 is blue 100, green 100 and red 155. Red runs the other way, so a
        // reader that swaps red and blue is caught.
        put(b, 54 + 4 * i, g | (g << 8) | ((255 - g) << 16), 4);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Below 8 bits the pixels stay zero and the pixel function is not called.
            if (bpp < 8) continue;
            put(b, offset + y * rowLen + x * (bpp / 8), pixel(x, y), bpp / 8);
        }
    }
    return b;
}

// Large flat blocks, so that run-length coding is worth it.
uint32_t blocks(int x, int y, int bpp) {
    // The value changes every 8 columns and every 2 rows. In a 5 x 4 picture k is 0 for the first
    // two rows and 2 for the others, which makes two runs of 10. In a 13 x 6 one there are 12
    // runs, well under the limit.
    const uint32_t k = static_cast<uint32_t>((x / 8) + 2 * (y / 2));
    switch (bpp) {
    case 8: return (k * 37) & 0xFF;
    case 24: return (k * 0x3F1D27) & 0xFFFFFF;
    // The top byte FF makes every 32-bit value negative in the text, so the round trips also cover
    // the sign.
    default: return 0xFF000000u | ((k * 0x3F1D27) & 0xFFFFFF);
    }
}

class BmcFiles : public ::testing::Test {
  protected:
    // The library's boxes speak the language of the last call: start in French.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The tests below look for French words in the messages.
        dorvik::setLastLang(70);
    }
    QString path(const QString& name) { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    // A file that cannot be opened reads as empty.
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

} // namespace

TEST(BmcFormat, BytesOfASmallPicture) {
    // 3 x 2, 24 bits: rows of 9 pixel bytes padded to 12.
    const uint32_t px[2][3] = {{0x0000FF, 0x0000FF, 0x00FF00}, {0x00FF00, 0x00FF00, 0x123456}};
    QByteArray bmp = makeBmp(3, 2, 24, [&](int x, int y) { return px[y][x]; });
    ASSERT_EQ(bmp.size(), 54 + 24);
    BmcParts parts;
    ASSERT_EQ(encodeBmc(bmp, parts), Encoded::Ok);
    // The run of 3 is the last pixel of the first stored row and the first two of the second: the
    // 3 bytes of padding between them do not break it.
    EXPECT_EQ(parts.runs, QByteArray("2 3 1 "));
    EXPECT_EQ(parts.values, QByteArray("255 65280 1193046 "));
    const QByteArray bmc = packBmc(parts);
    // By fours: the magic, a colour count of 0 for 24 bits, a zero word, 6 bytes of runs, 18 (hex
    // 12) bytes of values, then 8 zero bytes up to 28.
    QByteArray expected = QByteArray::fromHex("544d0000"
                                              "00000000"
                                              "00000000"
                                              "06000000"
                                              "12000000"
                                              "0000000000000000");
    expected += bmp.left(54) + "2 3 1 " + "255 65280 1193046 ";
    EXPECT_EQ(bmc.toHex(), expected.toHex());

    QByteArray back;
    // Asking for 24 bits changes nothing in a picture that already has 24.
    ASSERT_EQ(decodeBmc(bmc, true, back), 1);
    EXPECT_EQ(back.toHex(), bmp.toHex()); // headers and padding included
}

TEST(BmcFormat, RunsContinueAcrossRowsAndNegativeValuesKeepTheirSign) {
    QByteArray one = makeBmp(100, 100, 8, [](int, int) { return 7u; });
    BmcParts parts;
    ASSERT_EQ(encodeBmc(one, parts), Encoded::Ok);
    EXPECT_EQ(parts.runs, QByteArray("10000 "));
    EXPECT_EQ(parts.values, QByteArray("7 "));
    // The header gives no colour count, so an 8-bit picture counts as 256 colours and the 32-bit
    // one below as 0.
    EXPECT_EQ(parts.colourCount, 256);

    // Each row makes a run of 2 and a run of 3, six in all for 15 pixels. As 6 - 1 is not above 15
    // / 3, this is the largest number of runs still accepted at this size.
    QByteArray neg = makeBmp(5, 3, 32, [](int x, int) { return x < 2 ? 0xFFFFFFFFu : 0x80000000u; });
    ASSERT_EQ(encodeBmc(neg, parts), Encoded::Ok);
    EXPECT_TRUE(parts.values.startsWith("-1 -2147483648 -1 -2147483648 ")) << parts.values.constData();
    EXPECT_EQ(parts.colourCount, 0);
    QByteArray back;
    ASSERT_EQ(decodeBmc(packBmc(parts), false, back), 1);
    EXPECT_EQ(back, neg);

    // All 100 pixels differ from their neighbours: 99 is above 100 / 3 = 33.
    QByteArray noisy = makeBmp(10, 10, 8, [](int x, int y) { return static_cast<uint32_t>(x + 10 * y); });
    EXPECT_EQ(encodeBmc(noisy, parts), Encoded::NotWorth);
}

TEST(BmcFormat, ThirtyTwoBitsBecomeTwentyFourWithPaddedRows) {
    QByteArray bmp = makeBmp(5, 4, 32, [](int x, int y) { return blocks(x, y, 32); });
    BmcParts parts;
    ASSERT_EQ(encodeBmc(bmp, parts), Encoded::Ok);
    QByteArray back;
    ASSERT_EQ(decodeBmc(packBmc(parts), true, back), 1);
    BmpHeader h;
    ASSERT_TRUE(parseBmpHeader(back, 0, h));
    EXPECT_EQ(h.bpp, 24);
    // Both the size field and the real length must be 118, so the header tells the truth about the
    // padded rows.
    EXPECT_EQ(h.fileSize, 16u * 4 + 54); // 15 pixel bytes padded to 16 per row
    EXPECT_EQ(back.size(), 16 * 4 + 54);
    // The fourth byte of the 32-bit pixels is lost on the way, so the colours are compared without
    // it.
    QImage a = QImage::fromData(bmp, "BMP"), b = QImage::fromData(back, "BMP");
    ASSERT_FALSE(b.isNull());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, b.pixel(x, y) & 0xFFFFFF);
}

TEST(BmcFormat, DamagedTextsAreRefused) {
    // Seven by three pixels, so the runs must add up to 21; each case below breaks that or the
    // texts in another way.
    QByteArray bmp = makeBmp(7, 3, 8, [](int x, int y) { return blocks(x, y, 8); });
    BmcParts parts;
    ASSERT_EQ(encodeBmc(bmp, parts), Encoded::Ok);
    QByteArray out;
    struct Case {
        QByteArray runs, values;
    };
    // In order: 20 of 21 pixels; one pixel too many; a run read as 2 and then a space where a
    // number should be; a run with no value; a run of length 0, refused although the sum would be
    // right.
    for (const Case& c : {Case{"20 ", "1 "}, Case{"21 1 ", "1 2 "}, Case{"2x 19 ", "1 2 "}, Case{"21 ", ""},
                          Case{"0 21 ", "1 1 "}}) {
        // The header stays good, so the refusal can come from the two texts alone.
        BmcParts bad = parts;
        bad.runs = c.runs;
        bad.values = c.values;
        QString why;
        EXPECT_EQ(decodeBmc(packBmc(bad), true, out, &why), 90) << c.runs.constData();
        EXPECT_FALSE(why.isEmpty());
    }
    const QByteArray bmc = packBmc(parts);
    // The first cut leaves too few bytes for a header. The second takes 3 bytes off the end, which
    // makes the header part 1075 bytes where its pixel offset says 1078.
    EXPECT_EQ(decodeBmc(bmc.left(40), true, out), 90);
    EXPECT_EQ(decodeBmc(bmc.left(bmc.size() - 3), true, out), 90);
}

TEST(BmcFormat, ColourSplitters) {
    EXPECT_EQ(redelem(0x123456), 0x56);
    EXPECT_EQ(grnelem(0x123456), 0x34);
    EXPECT_EQ(bluelem(0x123456), 0x12);
    // The mask removes the sign bits that the shift brings in.
    EXPECT_EQ(bluelem(-1), 255);
}

// Pictures whose widths are not multiples of 4 go to bmc and back through
// the exports, and the rebuilt bitmap is read by real image readers.
TEST_F(BmcFiles, RoundTripThroughTheExportsIsReadByImageReaders) {
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    for (int bpp : {8, 24, 32}) {
        // At 24 bits these widths take 15, 21 and 39 bytes, padded to 16, 24 and 40. At 32 bits
        // there is no padding.
        for (int w : {5, 7, 13}) {
            const int h = 6;
            const QString name = QStringLiteral("pic.%1.%2").arg(bpp).arg(w); // dots in the name
            const QByteArray bmp = makeBmp(w, h, bpp, [bpp](int x, int y) { return blocks(x, y, bpp); });
            const QString src = write(name + QStringLiteral(".bmp"), bmp);
            ASSERT_EQ(convert_from_bmp(codes(src).data(), 0), 1) << bpp << " " << w;
            const QString bmc = path(name + QStringLiteral(".bmc"));
            ASSERT_TRUE(QFileInfo::exists(bmc));
            EXPECT_FALSE(QFileInfo::exists(path(name + QStringLiteral("_he.bm"))));

            // With the source gone the rebuilt picture takes its name; otherwise it would go to
            // .bmpr and the comparison would read the original.
            ASSERT_TRUE(QFile::remove(src));
            // Mode 1 keeps 32 bits, which the byte-for-byte comparison needs.
            ASSERT_EQ(convert_to_bmp(codes(bmc).data(), 1, 0), 1);
            ASSERT_TRUE(QFileInfo::exists(src));
            EXPECT_EQ(read(src), bmp) << bpp << " " << w;

            QImageReader reader(src);
            QImage back = reader.read();
            ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
            QImage orig = QImage::fromData(bmp, "BMP");
            ASSERT_EQ(back.size(), QSize(w, h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, orig.pixel(x, y) & 0xFFFFFF) << bpp << " " << w;
            // This outside check runs only where the program is installed; without it the test
            // still passes on Qt's reader.
            if (!identify.isEmpty()) {
                QProcess p;
                p.start(identify, {QStringLiteral("-format"), QStringLiteral("%w %h"), src});
                ASSERT_TRUE(p.waitForFinished(30000));
                EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
                EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(),
                          QStringLiteral("%1 %2").arg(w).arg(h));
            }
        }
    }
}

TEST_F(BmcFiles, OutputNamesAndModes) {
    const QByteArray bmp = makeBmp(5, 4, 32, [](int x, int y) { return blocks(x, y, 32); });
    const QString src = write(QStringLiteral("a.bmp"), bmp);
    ASSERT_EQ(convert_from_bmp(codes(src).data(), 0), 1);
    const Codes bmc = codes(path(QStringLiteral("a.bmc")));
    // a.bmp is still there: the rebuilt picture goes to a.bmpr, in the mode asked for.
    ASSERT_EQ(convert_to_bmp(bmc.data(), 1, 0), 1);
    BmpHeader h;
    ASSERT_TRUE(parseBmpHeader(read(path(QStringLiteral("a.bmpr"))), 0, h));
    EXPECT_EQ(h.bpp, 32);
    // 7 is neither 0 nor 1, so the 32 bits chosen by the call before still hold.
    ASSERT_EQ(convert_to_bmp(bmc.data(), 7, 0), 1); // another mode keeps the last one
    ASSERT_TRUE(parseBmpHeader(read(path(QStringLiteral("a.bmpr"))), 0, h));
    EXPECT_EQ(h.bpp, 32);
    ASSERT_EQ(convert_to_bmp(bmc.data(), 0, 0), 1);
    ASSERT_TRUE(parseBmpHeader(read(path(QStringLiteral("a.bmpr"))), 0, h));
    EXPECT_EQ(h.bpp, 24);
    // A plain bitmap is not converted: its pixel size is the answer.
    EXPECT_EQ(convert_to_bmp(codes(src).data(), 0, 0), 32);

    // Verbose output keeps the three parts beside the picture.
    Box box(rt::messageSeam(),
            {{"nombre de couleurs = 0", 1}, {"resolution dans convert_from_bmp : 5 ; 4", 1}});
    ASSERT_EQ(convert_from_bmp(codes(src).data(), 1), 1);
    // The runs stand in the bmc after the 28-byte head and the 54 bytes of header, since a 32-bit
    // picture here has no colour table.
    EXPECT_EQ(read(path(QStringLiteral("a_ct.bm"))),
              BmcFiles::read(path(QStringLiteral("a.bmc")))
                  .mid(28 + 54, read(path(QStringLiteral("a_ct.bm"))).size()));
    EXPECT_EQ(read(path(QStringLiteral("a_he.bm"))), bmp.left(54));
}

TEST_F(BmcFiles, BadInputGivesItsMessage) {
    // A missing file.
    {
        // A piece of the message is enough for a match, so the folder and the wording around the
        // name are left out.
        Box box(rt::messageSeam(), {{"absent.bmc", 1}, {"absent.bmp", 1}});
        EXPECT_EQ(convert_to_bmp(codes(path(QStringLiteral("absent.bmc"))).data(), 0, 0), 999);
        EXPECT_EQ(convert_from_bmp(codes(path(QStringLiteral("absent.bmp"))).data(), 0), 0);
    }
    Codes red{}, green{}, blue{};
    int16_t count = -1;
    // There is no scripted box here because wpalcol reports a missing file by its code alone.
    EXPECT_EQ(wpalcol(codes(path(QStringLiteral("absent.bmp"))).data(), red.data(), green.data(), blue.data(),
                      &count, 0),
              999);

    // A bitmap of a depth the format does not code, and one of no known depth.
    QByteArray four = makeBmp(8, 8, 4, [](int, int) { return 0u; });
    const QString fourPath = write(QStringLiteral("four.bmp"), four);
    QByteArray twelve = makeBmp(4, 4, 24, [](int, int) { return 0u; });
    // Overwrites the depth field with 12, which no branch of headerKind knows; everything else in
    // the headers stays valid.
    put(twelve, 28, 12, 2);
    const QString twelvePath = write(QStringLiteral("twelve.bmp"), twelve);
    {
        Box box(rt::messageSeam(), {{"4 bits", 1},
                                    {"Unrecognised file : " + twelvePath, 1},
                                    {"Unrecognised file : " + twelvePath, 1}});
        EXPECT_EQ(convert_from_bmp(codes(fourPath).data(), 0), 0);
        EXPECT_EQ(convert_to_bmp(codes(twelvePath).data(), 0, 0), 98);
        EXPECT_EQ(wpalcol(codes(twelvePath).data(), red.data(), green.data(), blue.data(), &count, 0), 98);
    }
    // A refused picture must leave no bmc behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("four.bmc"))));

    // A truncated and a corrupt bmc.
    QByteArray bmp = makeBmp(7, 4, 8, [](int x, int y) { return blocks(x, y, 8); });
    BmcParts parts;
    ASSERT_EQ(encodeBmc(bmp, parts), Encoded::Ok);
    const QByteArray bmc = packBmc(parts);
    // The whole file is 28 + 1078 + 6 + 5 = 1117 bytes. Half of it, 558, leaves 519 for a header
    // part that needs 1078, so it is seen as truncated.
    const QString cut = write(QStringLiteral("cut.bmc"), bmc.left(bmc.size() / 2));
    BmcParts bad = parts;
    // The sizes still agree, so the split succeeds and the damage is found when the first run
    // length is read.
    bad.runs[0] = 'x';
    const QString corrupt = write(QStringLiteral("corrupt.bmc"), packBmc(bad));
    {
        Box box(rt::messageSeam(), {{"cut.bmc", 1}, {"corrupt.bmc", 1}});
        EXPECT_EQ(convert_to_bmp(codes(cut).data(), 0, 0), 90);
        EXPECT_EQ(convert_to_bmp(codes(corrupt).data(), 0, 0), 90);
        EXPECT_TRUE(box.asked().at(0).contains(QStringLiteral("tronqué")));
        EXPECT_TRUE(box.asked().at(1).contains(QStringLiteral("endommagé")));
    }
}

TEST_F(BmcFiles, ColourTableOfABitmapAndOfItsBmc) {
    const QByteArray bmp = makeBmp(9, 9, 8, [](int x, int y) { return blocks(x, y, 8); });
    const QString src = write(QStringLiteral("pal.bmp"), bmp);
    ASSERT_EQ(convert_from_bmp(codes(src).data(), 0), 1);
    // The bmc must give the same table as its bitmap, though its headers begin 28 bytes later and
    // its pixels are text.
    for (const QString& p : {src, path(QStringLiteral("pal.bmc"))}) {
        Codes red{}, green{}, blue{};
        int16_t count = -1;
        ASSERT_EQ(wpalcol(codes(p).data(), red.data(), green.data(), blue.data(), &count, 0), 1);
        // Starting from -1 shows that the count was written: makeBmp leaves the field for
        // important colours at 0.
        EXPECT_EQ(count, 0);
        for (int i : {0, 1, 100, 255}) {
            EXPECT_EQ(red[i], 255 - i);
            EXPECT_EQ(green[i], i);
            EXPECT_EQ(blue[i], i);
        }
    }
    // Rows of 16 bytes x 5 plus 54 are exactly the file's size, 134, so no bytes are left for a
    // table. Counted without padding, 5 bytes would remain and be taken for one.
    const QString rgb = write(QStringLiteral("rgb.bmp"), makeBmp(5, 5, 24, [](int, int) { return 1u; }));
    Codes red{}, green{}, blue{};
    int16_t count = 0;
    EXPECT_EQ(wpalcol(codes(rgb).data(), red.data(), green.data(), blue.data(), &count, 0), 9999);
}

namespace {

// The folder comes from the environment. A file that cannot be opened is marked as a failure, and
// the test goes on with empty bytes.
QByteArray fixture(const char* name) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/dorvik6/testdata/fuzz/") +
            QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

} // namespace

// Sizes near the 32-bit limits: refused from what the file holds, before
// any pixel is read or any large buffer is made.
TEST(BmcFormat, HostileSizesAreRefusedBeforeAnythingIsAllocated) {
    const struct {
        const char* name;
        int palette; // what wpalcol's reader answers
    } bitmaps[] = {{"bmp/regress/huge_sizes.bmp", 9999},
                   {"bmp/regress/height_int_min.bmp", 9999},
                   {"bmp/regress/palette_overflow.bmp", 1}, // its table is read within the file
                   {"bmp/regress/negative_width_palette.bmp", 9999}};
    for (const auto& [name, palette] : bitmaps) {
        BmcParts parts;
        QString why;
        EXPECT_EQ(encodeBmc(fixture(name), parts, &why), Encoded::Corrupt) << name;
        // These tests do not set the language, so either wording is accepted.
        EXPECT_TRUE(why.contains(QStringLiteral("endommagé")) || why.contains(QStringLiteral("damaged")))
            << name;
        Codes red{}, green{}, blue{};
        int16_t count = 0;
        EXPECT_EQ(readPalette(fixture(name), red.data(), green.data(), blue.data(), &count), palette) << name;
    }
    Codes red{}, green{}, blue{};
    EXPECT_EQ(readPalette(fixture("bmc/regress/negative_width_palette.bmc"), red.data(), green.data(),
                          blue.data(), nullptr),
              9999);
    for (const char* name : {"bmc/regress/run_of_2g_pixels.bmc", "bmc/regress/claims_1300mb.bmc",
                             "bmc/regress/runs_short_of_200mb.bmc"}) {
        QByteArray bmp;
        EXPECT_EQ(decodeBmc(fixture(name), true, bmp), 90) << name;
        // The capacity, not just the size, has to stay small: a large reserve made before the
        // refusal would show here.
        EXPECT_LT(bmp.capacity(), 1 << 20) << name;
    }
    // A size within bounds whose runs describe almost nothing: only what
    // the runs describe is made.
    QByteArray big = fixture("bmc/regress/claims_1300mb.bmc");
    // Width and height lie at 18 and 22 of the bitmap header, which follows the 28-byte head. At
    // 32 bits, 8192 x 8192 is exactly bmcMaxImageBytes, so the size check lets it through and the
    // count of pixels has to refuse it.
    put(big, 28 + 18, 8192, 4);
    put(big, 28 + 22, 8192, 4);
    QByteArray bmp;
    QString why;
    EXPECT_EQ(decodeBmc(big, true, bmp, &why), 90);
    EXPECT_TRUE(why.contains(QStringLiteral("points manquants")) || why.contains(QStringLiteral("missing")))
        << why.toStdString();
    EXPECT_LT(bmp.capacity(), 1 << 20);
}

TEST_F(BmcFiles, FilesBesideTheImageNeverGoThroughALink) {
    const QByteArray bmp = makeBmp(5, 4, 32, [](int x, int y) { return blocks(x, y, 32); });
    const QString src = write(QStringLiteral("a.bmp"), bmp);
    const QString victim = write(QStringLiteral("victim"), "untouched");
    // The name the coder wants for its output is a link to another file; writing through it would
    // change victim.
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("a.bmc"))));
    {
        Box box(rt::messageSeam(),
                {{"nom déjà pris par autre chose qu'un fichier du programme : " + path("a.bmc"), 1}});
        EXPECT_EQ(convert_from_bmp(codes(src).data(), 0), 0);
    }
    EXPECT_EQ(read(victim), "untouched");
    // Back from a bmc: a.bmp exists, so the picture would go to a.bmpr.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("a.bmc"))));
    // With the link removed the same call succeeds, and its bmc is the input for the way back.
    ASSERT_EQ(convert_from_bmp(codes(src).data(), 0), 1);
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("a.bmpr"))));
    {
        Box box(rt::messageSeam(), {{"nom déjà pris", 1}});
        EXPECT_EQ(convert_to_bmp(codes(path(QStringLiteral("a.bmc"))).data(), 0, 0), 90);
    }
    EXPECT_EQ(read(victim), "untouched");
    // The link itself must still be there, neither followed nor replaced by a new file.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a.bmpr"))).isSymLink());
}

TEST_F(BmcFiles, AFullDiskIsReported) {
    const QByteArray bmp = makeBmp(5, 4, 32, [](int x, int y) { return blocks(x, y, 32); });
    const QString src = write(QStringLiteral("a.bmp"), bmp);
    {
        rt::ScopedWriteFault full;
        Box box(rt::messageSeam(), {{"écriture impossible", 1}});
        EXPECT_EQ(convert_from_bmp(codes(src).data(), 0), 0);
    }
    // A failed write must not leave a partial bmc under the final name.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.bmc"))));
    ASSERT_EQ(convert_from_bmp(codes(src).data(), 0), 1);
    // Makes a.bmp the output name again, so the last check can show that the failed write created
    // nothing.
    ASSERT_TRUE(QFile::remove(src));
    {
        rt::ScopedWriteFault full;
        Box box(rt::messageSeam(), {{"écriture impossible", 1}});
        EXPECT_EQ(convert_to_bmp(codes(path(QStringLiteral("a.bmc"))).data(), 0, 0), 90);
    }
    EXPECT_FALSE(QFileInfo::exists(src));
}

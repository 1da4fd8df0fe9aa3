/*
 * Runs the exports of the picture, context and printer services against real files in a temporary
 * home. Questions to the user are answered by scripts on the file, message and print seams, whose
 * recorded requests can be checked as well. Results are read back through the companion calls:
 * readkey after openfile, bitmapOfHandle after polygone.
 */
#include "dorvik6/boundary.h"
#include "dorvik6/devices.h"
#include "dorvik6/exports.h"

#include "runtime/paths.h"
#include "runtime/seams.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

using Codes = std::array<int16_t, 256>;

Codes codes(const QString& s) {
    // The array starts zeroed, so what lies behind the text is defined.
    Codes c{};
    tocodestr(s, c.data());
    return c;
}

// Configuration and cache folders in a temporary home.
class Devices : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The old values are saved in the order of vars, and TearDown puts them back by the same
        // index.
        for (const char* v : vars) saved_.push_back(qgetenv(v));
        // Pointing both folders at the temporary home keeps stored keys and logs out of the user's
        // own folders.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (home_.path() + "/cache").toUtf8());
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) qputenv(vars[i], saved_[i]);
    }
    QString picture(const QString& name, QImage::Format f, int w, int h) {
        QImage img(w, h, f);
        // A colour that polygone does not use, so untouched pixels can be told from drawn ones.
        img.fill(QColor(10, 200, 30));
        const QString p = home_.filePath(name);
        EXPECT_TRUE(img.save(p, "BMP"));
        return p;
    }
    const char* vars[2] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    QTemporaryDir home_;
    std::vector<QByteArray> saved_;
};

} // namespace

TEST_F(Devices, OpenFileOffersTheFiltersAndRemembersTheFolder) {
    const QString chosen = home_.filePath(QStringLiteral("pics/a.bmp"));
    Codes path{};
    {
        rt::Script<rt::FileRequest, rt::FileReply> dlg(rt::fileSeam(), {{"", rt::FileReply::choose(chosen)}});
        ASSERT_EQ(openfile(path.data(), 0), 1);
        EXPECT_EQ(dlg.requests().front().filter, QStringLiteral("fichiers bmp|*.bmp"));
        EXPECT_EQ(dlg.requests().front().filterIndex, 1);
    }
    EXPECT_EQ(fromcodestr(path.data()), chosen);
    Codes folder{};
    int16_t n = 0;
    readkey(0, 1, &n, folder.data());
    // The folder is stored with its closing slash.
    EXPECT_EQ(fromcodestr(folder.data()), home_.filePath(QStringLiteral("pics/")));
    {
        rt::Script<rt::FileRequest, rt::FileReply> dlg(rt::fileSeam(), {{"", rt::FileReply::cancel()}});
        EXPECT_EQ(openfile(path.data(), 1), 0);
        EXPECT_EQ(dlg.requests().front().filter,
                  QStringLiteral("fichiers bmp|*.bmp|fichiers gif|*.gif|fichiers jpeg|*.jpg"));
        // The second dialog starts in the folder remembered from the first, so the two blocks
        // depend on their order.
        EXPECT_EQ(dlg.requests().front().initDir, home_.filePath(QStringLiteral("pics/")));
    }
    EXPECT_EQ(fromcodestr(path.data()), chosen); // cancelled: untouched
}

TEST_F(Devices, BitmapInformation) {
    bmpinfo info{};
    ASSERT_EQ(infobmp(codes(picture("rgb.bmp", QImage::Format_RGB32, 5, 3)).data(), &info), 1);
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.planes, 1);
    // Qt chooses the depth it saves with, so both are accepted: 5 pixels take 15 bytes at 24 bits,
    // padded to 16, or 20 bytes at 32.
    EXPECT_EQ(info.bytesperrow, info.bitsperpixel == 24 ? 16 : 20);
    EXPECT_EQ(infobmp(codes(home_.filePath("absent.bmp")).data(), &info), 0);
}

TEST_F(Devices, MemoryContextsDrawThePolygonOnTheirBitmap) {
    const QString p = picture("pic.bmp", QImage::Format_RGB32, 40, 30);
    int32_t memdc = 0, bits = 0, old1 = 0, old2 = 0;
    bmpinfo info{};
    // memdc is 0 on entry, which asks for two new contexts; that is why dc and memdc must differ
    // below.
    const int32_t dc = openmemdc(0, &memdc, codes(p).data(), &info, &bits, &old1, &old2, 0);
    ASSERT_NE(dc, 0);
    ASSERT_NE(memdc, 0);
    EXPECT_NE(dc, memdc);
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(selectedBitmap(dc), bits);
    // The old handle is the context's 1 x 1 stock bitmap, needed further down to undo the
    // selection.
    EXPECT_NE(old1, 0);

    // A rectangle from (5,5) to (30,20). The points tested are one inside, one on the left edge
    // and one beyond the right and bottom edges.
    ASSERT_EQ(polygone(dc, 0, 0, 5, 5, 30, 5, 30, 20, 5, 20), 1);
    const QImage* img = bitmapOfHandle(selectedBitmap(dc));
    ASSERT_TRUE(img);
    EXPECT_EQ(QColor(img->pixel(15, 12)), QColor(255, 255, 0)); // filled
    EXPECT_EQ(QColor(img->pixel(5, 12)), QColor(0, 0, 255));    // edge
    EXPECT_EQ(QColor(img->pixel(35, 25)), QColor(10, 200, 30)); // outside
    // The second context holds its own copy, untouched.
    EXPECT_EQ(QColor(bitmapOfHandle(selectedBitmap(memdc))->pixel(15, 12)), QColor(10, 200, 30));

    std::array<unsigned char, 24> desc{};
    EXPECT_EQ(getobjectb(bits, 24, desc.data()), 24);
    int32_t width = 0;
    // The width follows the 32-bit type field, so it is at byte 4.
    std::memcpy(&width, desc.data() + 4, 4);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(getobjectb(0x7FFFFFF, 24, desc.data()), 0);

    // The call returns the bitmap it replaces, here the loaded one whose handle openmemdc put in
    // bits.
    EXPECT_EQ(deselobject(old1, static_cast<int16_t>(dc)), bits); // the old one back
    EXPECT_EQ(selectedBitmap(dc), old1);
    deldc(dc);
    deldc(memdc);
    EXPECT_FALSE(isDc(dc));
    // A deleted context has no selected bitmap, so there is nothing to draw on and the result is
    // 0.
    EXPECT_EQ(polygone(dc, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1), 0);

    // The load is logged in the private folder.
    QFile log(rt::mapFixedPath(QStringLiteral("c:\\temp\\logmsg3.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(p.toUtf8()));
    EXPECT_TRUE(log.fileName().startsWith(home_.path()));

    // A missing file brings one message and a result of 0, returned before any context is made or
    // changed.
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{"Error loading bitmap file", 1}});
    EXPECT_EQ(openmemdc(0, &memdc, codes(home_.filePath("absent.bmp")).data(), &info, &bits, &old1, &old2, 0),
              0);
}

TEST_F(Devices, PrinterDialogAndPolarGraphs) {
    // A printer queue or, without one, Qt's PDF printer.
    EXPECT_EQ(validprint(), 1);
    // toprinter writes only 0 or 1 here, so starting from -5 proves that the value was set.
    int16_t copies = 1, landscape = -5;
    {
        // Portrait is accepted for type 7, a polar graph: the message appears and the page is
        // turned to landscape, while the 3 copies are kept.
        rt::Script<PrintRequest, PrintReply> dlg(printSeam(), {{"", PrintReply::choose(3, false)}});
        rt::Script<rt::MessageRequest, int16_t> box(
            rt::messageSeam(), {{"portrait orientation is not allowed with polar type", 1}});
        toprinter(&copies, &landscape, 65, 7);
    }
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(landscape, 1);
    {
        // Type 1 may be portrait. This also leaves portrait in the shared state, which the
        // cancelled call below relies on.
        rt::Script<PrintRequest, PrintReply> dlg(printSeam(), {{"", PrintReply::choose(2, false)}});
        toprinter(&copies, &landscape, 70, 1);
    }
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(landscape, 0);
    {
        // After a cancel the polar rule is not applied, so even type 7 reports the portrait kept
        // from the call before.
        rt::Script<PrintRequest, PrintReply> dlg(printSeam(), {{"", PrintReply::cancel()}});
        copies = 9;
        toprinter(&copies, &landscape, 70, 7);
    }
    EXPECT_EQ(copies, 9); // cancelled: copies untouched, orientation as it was
    EXPECT_EQ(landscape, 0);
}

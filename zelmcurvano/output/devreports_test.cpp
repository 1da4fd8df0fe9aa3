// Device reports and the work-file line writer.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/output/devreports.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace output;

using DeviceReports = testsupport::StateTest;

TEST_F(DeviceReports, ScreenValuesUnderTheirLabels) {
    // Two scripted answers, because the test runs two commands and each shows one box under this
    // title.
    rt::Script<rt::MessageRequest, int16_t> boxes(
        rt::messageSeam(), {{QStringLiteral("Ecran/Screen"), 1}, {QStringLiteral("Ecran/Screen"), 1}});
    dispmod_screen();
    const QString caps = boxes.asked()[0];
    const QScreen* sc = QGuiApplication::primaryScreen();
    ASSERT_TRUE(sc);
    EXPECT_TRUE(state().devcapstext.startsWith(QStringLiteral("\r\n(HORZSIZE)  Width in millimeters:")));
    EXPECT_TRUE(caps.contains(QStringLiteral("(HORZRES)  Width in Pixels:") +
                              QString::number(sc->size().width() * sc->devicePixelRatio())));
    EXPECT_TRUE(
        caps.contains(QStringLiteral("(BITSPIXEL)  Color bits per Pixel:") + QString::number(sc->depth())));
    // capsreport starts each of its 20 rows with a line break, so the count shows that every row
    // was written and that the text was cleared beforehand.
    EXPECT_EQ(state().devcapstext.count(QStringLiteral("\r\n")), 20);

    // This command rebuilds devinfotext from empty, so the checks below see its lines alone.
    dispscr_other();
    const QString other = state().devinfotext;
    // The screen's technology value is 1, and the line is written only for 2.
    EXPECT_FALSE(other.contains(QStringLiteral("Technology:")));
    EXPECT_TRUE(other.contains(QChar(179) + QStringLiteral("CLIPCAPS (Clipping Capabilities)") + QChar(180)));
    EXPECT_TRUE(other.contains(QStringLiteral("\r\n     RC_BITBLTCapable of simple BitBlt:Yes")));
    // RC_FLOODFILL is bit 4096, which the raster value lacks, while RC_BITBLT is bit 1, which it
    // has. The pair covers both answers.
    EXPECT_TRUE(other.contains(QStringLiteral("\r\n     RC_FLOODFILLSupports FloodFill:No")));
}

TEST_F(DeviceReports, PrinterReport) {
    // The notice is compared with its English wording further down, so the language is set before
    // any report is built.
    core::state().lang = QStringLiteral("A");
    rt::Script<rt::MessageRequest, int16_t> boxes(
        rt::messageSeam(),
        {{QStringLiteral("Imprimante/Printer"), 1}, {QStringLiteral("Imprimante/Printer"), 1}});
    dispmod_printer();
    dispptr_other();
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    // The outcome depends on the machine running the test, so both cases are covered: with no
    // default printer, both boxes must carry the notice.
    if (def.isNull()) {
        // No default printer: the report says so instead of failing.
        for (const QString& t : boxes.asked())
            EXPECT_TRUE(
                t.contains(QChar(179) + QStringLiteral("Device information not available") + QChar(180)));
    } else {
        // The printer entry is cut at 63 characters, so only the first 20 of the name are
        // compared.
        EXPECT_TRUE(boxes.asked()[0].contains(QStringLiteral("\r\nPrinter = ") + def.printerName().left(20)));
        EXPECT_TRUE(boxes.asked()[1].contains(QStringLiteral("Technology: DT_RASPRINTER Raster Printer")));
    }
}

using TraceLines = testsupport::StateTest;

// Works on slot 6 of the work-file tables: worknames holds the path, row 1 the handle to close,
// row 2 the open flag, and row 3 the count of lines that could not be written.
TEST_F(TraceLines, ReopenOrDropWithOneMessage) {
    QTemporaryDir dir;
    auto& c = core::state();
    c.worknames[6] = dir.filePath(QStringLiteral("graphisme.doc"));
    // The file is not open: it is opened again and the line written.
    core::traceprint(6, QStringLiteral("first line"));
    EXPECT_EQ(c.worktable[2][6], 1);
    // The file is closed through its handle before it is read back by a separate QFile.
    rt::fileClose(c.worktable[1][6]);
    QFile f(c.worknames[6]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("first line"));
    f.close();

    // A file that cannot be opened again: message 1466 once, then only counted.
    c.worknames[6] = dir.filePath(QStringLiteral("nofolder/graphisme.doc"));
    // With the flag back at 0 the next write has to open the file again, and the missing folder
    // makes that fail.
    c.worktable[2][6] = 0;
    int notices = 0;
    // The handler captures notices by reference, so the old handler is put back before the
    // variable goes out of scope.
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        if (r.text.startsWith(core::msg(1466))) ++notices;
        return rt::btnYes;
    });
    core::traceprint(6, QStringLiteral("lost"));
    core::traceprint(6, QStringLiteral("lost again"));
    rt::messageSeam().set(old);
    EXPECT_EQ(notices, 1);
    // Both lost lines are counted although only the first one brought up a message.
    EXPECT_EQ(c.worktable[3][6], 2);
    EXPECT_EQ(c.fileerrflag, "O");
}

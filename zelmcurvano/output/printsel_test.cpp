// Printer set-up and a printed graph: with no printer the print goes to the
// file the user names, which real PDF tools must accept.
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace output;

namespace {

// Gives printask what it needs to start: a language, an activity in modid and print option "o". A
// test that prints again after optprint has changed must put "o" back itself, as the set-up
// questions test does twice.
struct Printing : testsupport::StateTest {
    QTemporaryDir dir;
    Printing() {
        core::state().lang = QStringLiteral("A");
        core::state().modid = QStringLiteral("trelvan");
        state().optprint = QStringLiteral("o");
    }
    // Ends any open document and drops the printer, so the next test builds a new one with no file
    // or orientation left over. The destructor body runs before dir is destroyed, so the document
    // is closed while its directory still exists.
    ~Printing() override { setprinterfile(QString()); }
};

// The answer is empty when the program is not on the path, and the tests take that as their sign
// to leave out the check.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Waits up to 60 seconds and answers standard output followed by standard error, so a failed check
// can show both in its message.
QString run(const QString& program, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (code) *code = p.exitCode();
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// Follows one graph from the set-up questions to the finished page. Dialog orientation 2 has to
// come out as prnportrait "N", and the file name already has an extension, so it must come back
// unchanged.
TEST_F(Printing, GraphPrintedToTheChosenFile) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed: the print would not go to a file";
    const QString chosen = dir.filePath(QStringLiteral("graph.prn"));
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(), {{core::msg(214), rt::btnYes}});
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
        printerDialogSeam(), {{QString(), PrinterDialogReply::choose(1, 2)}});
    rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam(),
                                                    {{QString(), rt::FileReply::choose(chosen)}});
    printask();
    EXPECT_EQ(state().colorprn, "O");
    EXPECT_EQ(state().printchoice, "O");
    EXPECT_EQ(state().prnportrait, "N");
    EXPECT_EQ(state().prnfile, chosen); // the name as chosen, nothing appended
    ASSERT_EQ(file.requests().size(), 1u);
    EXPECT_EQ(file.requests()[0].filter, "fichier impresion|*.prn");

    // A graph's frame and its date stamp, then the end of the document.
    int32_t black = 0;
    // The test does not set prnoutmode itself. The drawing calls below choose their device by it,
    // so the box reaches the file only if the mode stands at 1 or 3 once printask is done.
    prz_scalemode(0, 1);
    prz_drawwidth(3);
    // The colour is passed by reference, because prz_line writes the fore colour back when it is
    // given -1; hence the variable instead of a plain 0. Option "B" draws an unfilled box.
    prz_line(1000, 1000, 8000, 6000, 0, 0, black, QStringLiteral("B"), QString());
    state().vscale = 100;
    prnow(200, false);
    state().copies = 1;
    // With copyno equal to copies this is the last copy. The file is read straight after
    // graphenddoc, so the document has to be closed by then.
    state().copyno = 1;
    services::graphenddoc();

    ASSERT_TRUE(QFile::exists(chosen));
    // The skip leaves the test here, after the set-up answers and the file's existence have been
    // checked, so those still count on a machine without the tool.
    if (tool("qpdf").isEmpty()) GTEST_SKIP() << "qpdf missing";
    int code = -1;
    // The file is named .prn but holds a PDF, and qpdf goes by the content. Its exit code is 0
    // when it finds neither errors nor warnings.
    const QString check = run(tool("qpdf"), {QStringLiteral("--check"), chosen}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    if (!tool("pdftotext").isEmpty()) {
        const QString text = run(tool("pdftotext"), {chosen, QStringLiteral("-")});
        // The text tool runs the spaces together.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Zelm-Curvano\\s+") +
                                                     QDate::currentDate().toString("dd/MM/yyyy"))))
            << text.toStdString();
    }
    if (tool("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm missing";
    // The tool adds the page number to the name given, so page one of this short document becomes
    // page-1.png. At 30 dots per inch an A4 page lying across is about 351 by 248 pixels, enough
    // to tell its direction and find the box.
    run(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), chosen,
                           dir.filePath(QStringLiteral("page"))});
    QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()); // landscape, as chosen
    // Each comparison adds 0 or 1, so dark counts the pixels below mid grey. A blank page would
    // leave it at 0.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50); // the box is on the page
}

TEST_F(Printing, CopiesToAFileArePagesOfOneDocument) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed";
    // The name has no extension, unlike the first test's, so the set-up has to add .prn.
    const QString chosen = dir.filePath(QStringLiteral("copies"));
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
        printerDialogSeam(), {{QString(), PrinterDialogReply::choose(2, 1)}});
    rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam(),
                                                    {{QString(), rt::FileReply::choose(chosen)}});
    // With the choice already made the colour question is not asked, so no message box is scripted
    // here.
    state().printchoice = QStringLiteral("O");
    printask();
    EXPECT_EQ(state().copies, 2);
    EXPECT_EQ(state().prnfile, chosen + ".prn"); // the default extension
    int32_t black = 0;
    // Each copy is drawn afresh before graphenddoc. The call for copy 1 of 2 must leave the
    // document open and the one for copy 2 must close it; closing at both would not give one file
    // of two pages.
    for (int16_t copy = 1; copy <= 2; ++copy) {
        prz_line(500, 500, 3000, 3000, 0, 0, black, QString(), QString());
        state().copyno = copy;
        services::graphenddoc();
    }
    if (tool("qpdf").isEmpty()) GTEST_SKIP() << "qpdf missing";
    EXPECT_EQ(run(tool("qpdf"), {QStringLiteral("--show-npages"), chosen + ".prn"}).trimmed(), "2");
}

TEST_F(Printing, FileNamedInThePrintDialogIsNotAskedAgain) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed";
    const QString named = dir.filePath(QStringLiteral("named.pdf"));
    // The third argument sets pdPrintToFile, as when the user ticks the file option, and
    // reply.file carries the name the dialog itself collected.
    PrinterDialogReply reply = PrinterDialogReply::choose(1, 2, true);
    reply.file = named;
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(printerDialogSeam(), {{QString(), reply}});
    // The script holds no answers: its list of requests has to stay empty, which shows that the
    // file dialog was not opened.
    rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam());
    state().printchoice = QStringLiteral("O");
    printask();
    EXPECT_TRUE(file.requests().empty());
    EXPECT_EQ(state().prnfile, named);
    // Asks the printer itself for its output name, so this also shows that the path went beyond
    // prnfile and reached the device.
    EXPECT_EQ(printerfile(), named);
}

// A surface graph measures the printer when its options are confirmed, while
// the page may still stand upright; the set-up then turns it across, and
// the fills are placed on the page as turned.
TEST_F(Printing, SurfacePageMeasuredAsTheSetUpTurnedIt) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed";
    state().optsurface = QStringLiteral("O");
    state().gscrw = 800;
    state().gscrh = 600;
    // Builds the printer if there is none yet. The orientation is held by that printer object and
    // has to be set before prncaps measures the page.
    currentprinter()->setPageOrientation(QPageLayout::Portrait);
    prncaps();
    ASSERT_EQ(state().prncapsmark, "o");
    ASSERT_LT(state().pagew, state().pageh);
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(), {{core::msg(214), rt::btnNo}});
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
        printerDialogSeam(), {{QString(), PrinterDialogReply::choose(1, 2)}});
    rt::Script<rt::FileRequest, rt::FileReply> file(
        rt::fileSeam(), {{QString(), rt::FileReply::choose(dir.filePath(QStringLiteral("turned.prn")))}});
    printask();
    EXPECT_GT(state().pagew, state().pageh);
    // The expected size is the printable area in pixels at the printer's own resolution, taken
    // after the set-up. One pixel of difference is allowed for rounding.
    const QRect page = currentprinter()->pageLayout().paintRectPixels(currentprinter()->resolution());
    EXPECT_NEAR(state().pagew, page.width(), 1);
    EXPECT_NEAR(state().pageh, page.height(), 1);
    // The ratios are printer pixels per screen unit: a page 6400 pixels wide against gscrw 800
    // would give 8. Ratios kept from the upright page would fail here.
    EXPECT_FLOAT_EQ(state().prnratiox, state().pagew / 800);
    EXPECT_FLOAT_EQ(state().prnratioy, state().pageh / 600);
}

TEST_F(Printing, SetUpQuestionsAndRefusals) {
    // Cancel on the colour question: printing stays off and nothing else is asked.
    {
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(), {{core::msg(214), rt::btnCancel}});
        printask();
        EXPECT_EQ(state().optprint, "n");
    }
    // A second print in the run does not ask again; a cancelled dialog clears the request.
    state().optprint = QStringLiteral("o");
    state().printchoice = QStringLiteral("O");
    {
        rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
            printerDialogSeam(), {{QString(), PrinterDialogReply::cancel()}});
        printask();
        // A cancelled printer dialog leaves optprint empty, whereas Cancel on the colour question
        // above leaves "n".
        EXPECT_EQ(state().optprint, "");
        EXPECT_EQ(state().layoutoff, "n");
    }
    // An orientation that cannot be told is asked; without the dialog component
    // the first question of the run says so, the next does not.
    core::state().noprndlg = QStringLiteral("O");
    state().orientasked = false;
    {
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
        // Yes gives prnportrait "N" and No gives "O", so Yes turns the page across. Both calls
        // ask, but the opening of message 1073 may stand in the first box alone.
        boxes.expect(core::msg(1073).left(20), rt::btnYes).expect(core::msg(1034), rt::btnNo);
        orientask();
        EXPECT_EQ(state().prnportrait, "N");
        orientask();
        EXPECT_EQ(state().prnportrait, "O");
        EXPECT_FALSE(boxes.asked()[1].contains(core::msg(1073).left(20)));
    }
    // A printer without polygons refuses a surface graph.
    state().optprint = QStringLiteral("o");
    state().optsurface = QStringLiteral("O");
    printerabilities().polygonalcaps = 0;
    {
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(), {{core::msg(934), 1}});
        prncaps();
        EXPECT_EQ(state().optprint, "n");
    }
    // printerabilities hands out a reference that was changed in place, so the defaults are put
    // back for the tests that follow.
    printerabilities() = PrinterAbilities{};
}

TEST_F(Printing, PrintFileNameLength) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed";
    const QString base = dir.path() + '/';
    // The filler makes up the length: with a directory part of 20 characters, 103 letters and the
    // 4 of ".prn" give 127. The second name is one character longer, so the pair stands on either
    // side of the limit.
    const QString ok = base + QString(127 - base.size() - 4, 'a') + ".prn";
    const QString toolong = base + QString(128 - base.size() - 4, 'b') + ".prn";
    ASSERT_EQ(ok.size(), 127);
    {
        rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam(),
                                                        {{QString(), rt::FileReply::choose(ok)}});
        EXPECT_EQ(prntofile(), 1);
    }
    {
        rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam(),
                                                        {{QString(), rt::FileReply::choose(toolong)}});
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(),
                                                      {{core::msg(1035).left(30), rt::btnCancel}});
        // 10000 tells the caller to print directly, and the refused name must not stay in prnfile.
        // Cancelling the file dialog, below, is a different answer, -1.
        EXPECT_EQ(prntofile(), 10000);
        EXPECT_EQ(state().prnfile, "");
    }
    {
        rt::Script<rt::FileRequest, rt::FileReply> file(rt::fileSeam(),
                                                        {{QString(), rt::FileReply::cancel()}});
        EXPECT_EQ(prntofile(), -1);
    }
}

using PrinterTest = testsupport::StateTest;

TEST_F(PrinterTest, OrientationReport) {
    core::state().lang = QStringLiteral("A");
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(),
                                                  {{QString(), rt::btnNo}, {QString(), 1}});
    // Code 2 is reported as landscape and followed by sentence 1033; code 0 gives a report without
    // that sentence.
    orienttest(2);
    orienttest(0);
    // The result stands on a line of its own between the two sentences.
    EXPECT_TRUE(boxes.asked()[0].contains(core::msg(1032) + QChar(179) +
                                          QStringLiteral("The printer mode is : landscape") + QChar(180) +
                                          core::msg(1033)));
    EXPECT_TRUE(boxes.asked()[0].contains(core::msg(1033)));
    EXPECT_FALSE(boxes.asked()[1].contains(core::msg(1033)));
}

// A listing's dialog hides the file only where a printer can take the
// listing: with none installed the file is its only way to paper.
TEST_F(Printing, AListingIsOfferedTheFileWhenNoPrinterIsInstalled) {
    core::state().modid = QStringLiteral("intero");
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
        printerDialogSeam(), {{QString(), PrinterDialogReply::choose(1, 1)}});
    prnsetup();
    ASSERT_EQ(dialog.requests().size(), 1u);
    const bool hidden = (dialog.requests()[0].flags & pdHidePrintToFile) == pdHidePrintToFile;
    // Compared with printerinstalled() instead of a fixed value, so the test holds on machines
    // with and without a printer and needs no skip.
    EXPECT_EQ(hidden, printerinstalled());
}

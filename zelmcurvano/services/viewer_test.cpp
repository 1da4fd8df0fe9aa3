// The viewer window: captions by activity, the page print of the
// deseasonalisation results and the choice of a database line.
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/viewer.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace messages;
using namespace services;

namespace {
// Registers the viewer before each case. The destructor clears the printer file and the windows,
// so that no output path or loaded form carries over into the next case.
struct Viewer : testsupport::StateTest {
    Viewer() { registerViewer(); }
    ~Viewer() override {
        output::setprinterfile(QString());
        resetWindows();
    }
    // The cast shows that number 5 is answered by the viewer and not by another kind of window.
    ViewerWindow& window() {
        auto* w = dynamic_cast<ViewerWindow*>(defaultWindow(5));
        EXPECT_TRUE(w);
        return *w;
    }
};
} // namespace

// Takes initf5 through its three named activities in both languages. The doubled blank before the
// colon arises because message 929 ends in a blank and the added text starts with one.
TEST_F(Viewer, CaptionsAndArrangement) {
    struct Case {
        const char *lang, *modid, *caption;
        bool select;
    } cases[] = {
        {"F", "statistic3", "Zelm-Curvano  : résultats des calculs de désaisonalisation", false},
        {"A", "dbmdl", "Zelm-Curvano BMC database", true},
        {"A", "apersu", "Zelm-Curvano  : print preview", false},
    };
    for (const Case& c : cases) {
        // Language and modid must be set before load(), because initf5 reads them while the form
        // loads.
        core::state().lang = QLatin1String(c.lang);
        core::state().modid = QLatin1String(c.modid);
        ViewerWindow& w = window();
        w.load();
        // The select button is judged after this call has arranged the window. isVisibleTo tells
        // whether it would show if the window did, so the window need not be on screen.
        output::apersudb();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption)) << c.modid;
        // The preview's page would lie under the select button.
        EXPECT_EQ(w.Commande3->isVisibleTo(&w), c.select) << c.modid;
        // Laid out from its own design size, whatever window was recorded before.
        EXPECT_GT(w.width(), 300) << c.modid;
        EXPECT_GT(w.height(), 200) << c.modid;
        // Without unloading, initf5 would find form 5 still loaded and return, and the next round
        // would see the old caption.
        int16_t five = 5;
        unloadform(five);
        resetWindows();
    }
}

// Prints pages 2 and 3 of three into a PDF and reads the text back.
TEST_F(Viewer, PrintsTheChosenPagesOncePerCopy) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    output::setprinterfile(pdf);
    core::state().modid = QStringLiteral("statistic3");
    auto& o = output::state();
    // Entry 0 stays empty because printclick counts pages from 1.
    o.viewpages = {QString(), QStringLiteral("page one"), QStringLiteral("page two"),
                   QStringLiteral("page three")};
    output::PrinterDialogReply r = output::PrinterDialogReply::choose(2, 1);
    r.frompage = 2;
    r.topage = 3;
    // The script answers the printer dialog while it is in scope, so it has to exist before
    // printclick runs.
    rt::Script<output::PrinterDialogRequest, output::PrinterDialogReply> dialog(output::printerDialogSeam(),
                                                                                {{QString(), r}});
    ViewerWindow& w = window();
    w.load();
    const int before = core::state().cmdcount;
    w.printclick();
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_TRUE(dialog.requests()[0].commondialog);
    const QString text = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The count and dialog checks above have already run; only the checks of the printed text
    // depend on the tool.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext missing";
    QProcess p;
    p.start(text, {pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString got = QString::fromUtf8(p.readAllStandardOutput());
    // The two pages run together because printclick joins them without a separator and "page two"
    // has no line end of its own.
    EXPECT_TRUE(got.contains(QStringLiteral("page twopage three"))) << got.toStdString();
    EXPECT_FALSE(got.contains(QStringLiteral("page one")));
    // The text tool may give the "fi" ligature as one character.
    EXPECT_TRUE(got.contains(QStringLiteral("fin.")) || got.contains(QChar(0xFB01) + QStringLiteral("n.")));
}

// Five entries make 4 the last page, and the empty page 2 still counts. Printing 3 to 4 must
// therefore bring the last two texts and leave out "seasons" from page 1.
TEST_F(Viewer, OffersAndPrintsPagesBeyondTheThird) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    output::setprinterfile(pdf);
    core::state().modid = QStringLiteral("statistic3");
    auto& o = output::state();
    o.viewpages = {QString(), QStringLiteral("seasons"), QString(), QStringLiteral("page three values\r\n"),
                   QStringLiteral("page four value\r\n")};
    output::PrinterDialogReply r = output::PrinterDialogReply::choose(1, 1);
    r.frompage = 3;
    r.topage = 4;
    rt::Script<output::PrinterDialogRequest, output::PrinterDialogReply> dialog(output::printerDialogSeam(),
                                                                                {{QString(), r}});
    ViewerWindow& w = window();
    w.load();
    w.printclick();
    ASSERT_EQ(dialog.requests().size(), 1u);
    // The dialog must offer the whole range, 1 to 4, and not just the pages that hold text.
    EXPECT_EQ(dialog.requests()[0].minpage, 1);
    EXPECT_EQ(dialog.requests()[0].maxpage, 4);
    const QString text = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext missing";
    QProcess p;
    // The layout option keeps the text as it is placed on the page, so the words of a printed line
    // stay together.
    p.start(text, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString got = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(got.contains(QStringLiteral("page three values"))) << got.toStdString();
    EXPECT_TRUE(got.contains(QStringLiteral("page four value"))) << got.toStdString();
    EXPECT_FALSE(got.contains(QStringLiteral("seasons")));
    EXPECT_TRUE(got.contains(QStringLiteral("fin.")) || got.contains(QChar(0xFB01) + QStringLiteral("n.")));
}

TEST_F(Viewer, ChoosingADatabaseLine) {
    auto& o = output::state();
    o.dbmdlcount = 5;
    o.dbmdlline = 2;
    ViewerWindow& w = window();
    {
        rt::Script<rt::PromptRequest, rt::PromptReply> prompt(rt::promptSeam(),
                                                              {{QString(), rt::PromptReply::answer("7")}});
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(),
                                                      {{core::msg(337).left(20), rt::btnNo}});
        w.selectclick();
        EXPECT_EQ(o.dbmdlline, 2);
        EXPECT_EQ(core::state().abortflag, "O");
    }
    core::state().abortflag.clear(); // the next command starts afresh
    {
        // 4 is in range and is stored at once, so no message box is scripted. The block above has
        // ended, which removed its scripts before this one is set.
        rt::Script<rt::PromptRequest, rt::PromptReply> prompt(rt::promptSeam(),
                                                              {{QString(), rt::PromptReply::answer("4")}});
        w.selectclick();
        EXPECT_EQ(o.dbmdlline, 4);
    }
}

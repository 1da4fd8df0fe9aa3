/*
 * Drives the main window as a user would: it clicks the numbered buttons and checks captions,
 * report, file list and the bytes on disk. Scripted replies stand in for the input boxes and a
 * recorder for the message boxes, so that no dialogue waits for a person. The fixture gives each
 * test a temporary folder of its own and a State reset to its defaults, so a switch to French in
 * one test does not reach the next.
 */
#include "dralbo/form1.h"

#include "dralbo/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {
class Window : public FolderTest {};
} // namespace

// The English start relies on the fixture's reset, which leaves convlang empty; only "F" stands
// for French.
TEST_F(Window, StartsInEnglishAndSwitchesLanguage) {
    dralbo::Form1 w;
    // Buttons are numbered from 1, so a null entry fills index 0 and the loop skips it.
    const char* english[] = {nullptr,   "run updates", "exit",    "data",      "language",
                             "analyse", "help",        "summary", "renommage", "file"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(w.button(n)->text(), english[n]) << n;
    EXPECT_TRUE(w.report().startsWith("This utilitary"));
    // "x" is no known language, so one click has to ask twice before "f" is taken.
    PromptScript p(rt::promptSeam(),
                   {{"language", PromptReply::answer("x")}, {"language", PromptReply::answer("f")}});
    w.button(4)->click();
    EXPECT_EQ(w.button(1)->text(), "lancer les conversions");
    EXPECT_EQ(w.button(5)->text(), "analyse");
    EXPECT_TRUE(w.report().startsWith("Cet utilitaire"));
}

TEST_F(Window, ButtonsWorkOnTheFolderShown) {
    write("essai.xy", buildxy(Release::R0, Set{}));
    // The conversion must pass over this name: the message below counts 1 file although the list
    // holds two.
    write("essai.xy3", "copie");
    dralbo::Form1 w;
    ASSERT_TRUE(w.setFolder(dir()));
    EXPECT_EQ(w.folder().names, (QStringList{"essai.xy", "essai.xy3"}));
    {
        PromptScript p(rt::promptSeam(), {{"program selection", PromptReply::answer("1")}});
        Boxes boxes;
        w.button(1)->click();
        EXPECT_EQ(boxes.last(), "process succeeded : 1 files converted");
    }
    // The comparison is with a freshly built R1 file, so every byte counts and not just the
    // release.
    EXPECT_EQ(read("essai.xy"), buildxy(Release::R1, Set{}));
    // Re-reads the folder, where the conversion has left its backup, essai.xy0.
    w.refreshFiles();
    {
        Boxes boxes;
        w.button(5)->click();
        EXPECT_TRUE(w.report().contains(path("essai.xy") + "    0 "));
    }
    {
        PromptScript p(rt::promptSeam(), {{"value 'N'", PromptReply::answer("3")}});
        w.button(8)->click();
        EXPECT_TRUE(w.folder().names.contains("essai.xy")); // the backup of conversion 1 stays
        EXPECT_TRUE(w.folder().names.contains("essai.xy0"));
    }
    {
        Boxes boxes;
        // A path that does not exist brings up one box and leaves the window on its old folder.
        w.chooseDrive(path("absent"));
        EXPECT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(w.folderPath(), dir());
    }
    {
        Boxes boxes;
        w.button(6)->click();
        EXPECT_TRUE(boxes.last().startsWith("Use of the commands : \r\nAnalyse"));
    }
}

// The files "analyse" moves into "nonstd" leave the window's list, so that
// the conversions, which take the listed files, do not count them as
// failed ("path error"); the folder list shows where they went.
TEST_F(Window, AnalyseTakesTheMovedFilesOffTheList) {
    Set zero;
    zero.xshift = 0;
    write("essai.xy", buildxy(Release::R0, Set{}));
    write("serie.xy", buildxy(Release::R0, zero)); // 1 9 0 ...: an anomaly
    dralbo::Form1 w;
    ASSERT_TRUE(w.setFolder(dir()));
    EXPECT_EQ(w.folder().names, (QStringList{"essai.xy", "serie.xy"}));
    {
        Boxes boxes;
        w.button(5)->click();
    }
    EXPECT_TRUE(QFile::exists(path("nonstd/serie.xy")));
    // Nothing refreshes the list between the click and this check, so "analyse" itself must have
    // dropped the name.
    EXPECT_EQ(w.folder().names, QStringList{"essai.xy"});
    auto* folders = w.findChild<QListWidget*>(QStringLiteral("Dir1"));
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->findItems(QStringLiteral("nonstd"), Qt::MatchExactly).size(), 1);
    PromptScript p(rt::promptSeam(), {{"program selection", PromptReply::answer("1")}});
    Boxes boxes;
    w.button(1)->click();
    // The whole list of boxes is compared, so an extra one, such as a path error for serie.xy,
    // fails the test too.
    EXPECT_EQ(boxes.texts, QStringList{"process succeeded : 1 files converted"});
}

// Started in a folder of old sets, the window lists them and "analyse"
// finds them without the user moving to another folder and back.
TEST_F(Window, StartsInTheFolderItWasStartedIn) {
    write("essai.xy", buildxy(Release::R0, Set{}));
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir()));
    {
        dralbo::Form1 w;
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link, which gives it two spellings.
        EXPECT_EQ(QDir(w.folderPath()).canonicalPath(), QDir(dir()).canonicalPath());
        EXPECT_EQ(w.folder().names, QStringList{"essai.xy"});
        Boxes boxes;
        w.button(5)->click();
        EXPECT_TRUE(w.report().contains("essai.xy")) << w.report().toStdString();
    }
    QDir::setCurrent(before);
}

// In French, every caption fits its button (wrapping at blanks where it
// must) and the report needs no sideways scrolling.
TEST_F(Window, FrenchCaptionsAndTheReportFitTheirBoxes) {
    dralbo::Form1 w;
    PromptScript p(rt::promptSeam(), {{"language", PromptReply::answer("f")}});
    w.button(4)->click();
    w.show();
    // Handling the pending events lets Qt settle the sizes that are measured below.
    QCoreApplication::processEvents();
    for (int n = 1; n <= 9; ++n) {
        QPushButton* b = w.button(n);
        // Wraps the caption within the button's width less 6, with 1000 of height to spare. A word
        // too long to wrap makes the result wider than that: a button 80 wide wraps at 74 and
        // passes up to 76.
        const QRect need = QFontMetrics(b->font()).boundingRect(
            QRect(0, 0, b->width() - 6, 1000), Qt::AlignCenter | Qt::TextWordWrap, b->text());
        EXPECT_LE(need.width(), b->width() - 4) << b->text().toStdString();
        EXPECT_LE(need.height(), b->height() - 2) << b->text().toStdString();
    }
    auto* report = w.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->toPlainText().startsWith("Cet utilitaire"));
    // A maximum of 0 leaves the scroll bar no range, so no line is wider than the view.
    EXPECT_EQ(report->horizontalScrollBar()->maximum(), 0);
    // A picture is saved only when the variable names a folder; the checks do not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZELM_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("ZELM_GRAB_DIR") + QStringLiteral("/dralbo_fr.png"));
}

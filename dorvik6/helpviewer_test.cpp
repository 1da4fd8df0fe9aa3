/*
 * Tests the help text search, the rich text reader and writer, and the viewer that assistance
 * opens. The first tests call the functions directly; the fixture tests go through assistance,
 * where scripts on the seams answer the message, file, font and print dialogs and a driver presses
 * the viewer's buttons while it is open. Answers and driver have to be queued before assistance is
 * called, because that call returns only when the dialog is closed. Tests share process-wide
 * state: the folder override, three environment variables and the clipboard. ZELM_SOURCE_DIR must
 * point at the source tree that holds the help texts.
 */
#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/helpviewer.h"
#include "dorvik6/richtext.h"

#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <array>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(HelpSearch, DirectionCaseWholeWordAndNotFound) {
    const QString text = QStringLiteral("Cat and dog; concatenate the cat.");
    // The selection is given as start and length: a forward search begins after it, a backward one
    // before it. A case that finds nothing expects code 2 with position -1.
    struct Case {
        const char* what;
        int selStart, selLength;
        bool forward, whole, matchCase;
        int code, position;
    };
    // Offsets in the 33-character text: "Cat" at 0, "dog" at 8, "concatenate" at 13 with its inner
    // "cat" at 16, and the last "cat" at 29. With whole word set, the hit at 16 is refused because
    // it stands between n and e, while the one at 29 stands between a space and a full stop.
    const Case cases[] = {
        {"cat", 0, 0, true, false, false, 1, 0},     // case ignored: "Cat"
        {"cat", 0, 3, true, false, false, 1, 16},    // from after the selection: inside "concatenate"
        {"cat", 0, 3, true, true, false, 1, 29},     // whole word skips "concatenate"
        {"cat", 0, 0, true, false, true, 1, 16},     // case kept: "Cat" does not match
        {"concat", 17, 0, true, true, false, 2, -1}, // nothing after the start
        {"dog", 33, 0, false, false, false, 1, 8},   // backward from the end
        {"cat", 16, 3, false, false, false, 1, 0},   // backward from a selection
        {"abc", 0, 0, false, false, false, 2, -1},   // backward from the start
        {"zzz", 0, 0, true, false, false, 2, -1},
    };
    for (const Case& c : cases) {
        SearchOptions o{c.forward, c.whole, c.matchCase};
        const SearchOutcome r = searchText(text, c.selStart, c.selLength, QLatin1String(c.what), o, 0);
        EXPECT_EQ(r.code, c.code) << c.what << " from " << c.selStart;
        EXPECT_EQ(r.position, c.position) << c.what << " from " << c.selStart;
    }
    // The only "cat" here has letters on both sides, so whole word leaves nothing to find and the
    // answer is 2, not 0.
    EXPECT_EQ(
        searchText(QStringLiteral("concatenate"), 0, 0, QStringLiteral("cat"), {true, true, false}, 0).code,
        2);
    // An empty search text answers from the last search.
    EXPECT_EQ(searchText(text, 0, 0, QString(), {}, 0).code, 2);
    // The last argument is the remaining count of the previous search. With no text to look for it
    // alone decides the code: 5 left gives 0, none left gives 2.
    EXPECT_EQ(searchText(text, 0, 0, QString(), {}, 5).code, 0);
    // Accented letters delimit words too, so by this rule "caf" counts as a whole word inside
    // "café".
    EXPECT_TRUE(isWordDelimiter(QChar(0xE9)));
    EXPECT_FALSE(isWordDelimiter(QLatin1Char('7')));
}

TEST(HelpRichText, ReadsTheSubsetAndWritesItBack) {
    // Covers a font and a colour table and a starred group, none of which may leak into the text,
    // then a hex escape, escaped braces and backslash, a Unicode escape whose "?" is the fallback
    // to be dropped, a tab and a line break. The raw newline after \par is not text either.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                           "{\\*\\generator x;}\\pard{\\b Title}\\par\n"
                           "caf\\'e9 \\{x\\} \\\\ {\\i it}\\u8364?\\tab end\\line next\\par}";
    QTextDocument doc;
    ASSERT_TRUE(readRichText(rtf, doc));
    // \line and \par both show as a newline in plain text. The last \par opens an empty final
    // paragraph, hence the newline at the end.
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Title\ncafé {x} \\ it€\tend\nnext\n"));
    const QTextBlock first = doc.begin();
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    QTextCursor c(&doc);
    c.setPosition(18);
    c.setPosition(19, QTextCursor::KeepAnchor);
    EXPECT_TRUE(c.charFormat().fontItalic());

    QTextDocument again;
    ASSERT_TRUE(readRichText(writeRichText(doc), again));
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    EXPECT_EQ(again.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // Writing has to be stable: a document that was written and read back gives the same bytes
    // again. This catches formatting losses that the plain text comparison cannot see.
    EXPECT_EQ(writeRichText(again), writeRichText(doc));
    EXPECT_FALSE(readRichText("plain text", again));
}

TEST(HelpRichText, TheShippedHelpTextsRead) {
    const QString dir = qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/dorvik6/help/");
    for (const char* name : {"Zelm-cva.rtf", "Zelm-cvf.rtf"}) {
        QFile f(dir + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        QTextDocument doc;
        ASSERT_TRUE(readRichText(f.readAll(), doc));
        // More than ten paragraphs shows that the text was really split up, and a backslash left
        // in the plain text would mean a control word was taken for words.
        EXPECT_GT(doc.blockCount(), 10) << name;
        EXPECT_FALSE(doc.toPlainText().contains(QLatin1Char('\\'))) << name;
    }
}

namespace {

using Codes = std::array<int16_t, 256>;

// A user with his own data folder and an installation with the help texts.
class HelpViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The old values are stored in the order of vars, and TearDown puts them back by the same
        // index, so this has to run before the variables are changed.
        for (const char* v : vars) saved_.push_back(qgetenv(v));
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("ZELM_SHARE_DIR", (home_.path() + "/share").toUtf8());
        ASSERT_TRUE(QDir().mkpath(installHelp()));
        const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/dorvik6/help/");
        // QFile::copy neither creates folders nor overwrites a file, so the help folder is made
        // first and lies in a fresh temporary directory for each test.
        for (const char* n : {"Zelm-cva.rtf", "Zelm-cvf.rtf"})
            ASSERT_TRUE(QFile::copy(src + QLatin1String(n), installHelp() + '/' + QLatin1String(n)));
        setOverride(QString());
    }
    void TearDown() override {
        // The override outlives the test that set it, so it is cleared here as well as in SetUp.
        setOverride(QString());
        for (int i = 0; i < 3; ++i) qputenv(vars[i], saved_[i]);
    }
    // Sets the override through the exported functions, as a calling program would, with the
    // folder name as 16-bit codes in a zeroed buffer of 256. An empty name removes the override.
    static void setOverride(const QString& dir) {
        Codes c{};
        tocodestr(dir, c.data());
        defexwindows(c.data());
    }
    QString installHelp() const { return home_.path() + QStringLiteral("/share/help"); }
    QString userHelp() const { return rt::appDataDir() + QStringLiteral("/help"); }

    // The notice before the viewer, then the viewer driven by body.
    void run(int16_t lang, std::function<void(QWidget*)> body,
             rt::Script<rt::MessageRequest, int16_t>& boxes) {
        // Scripted answers are used in order, so this notice is queued ahead of what the test or
        // its body adds later.
        boxes.expect(QStringLiteral("Zelm-Curvano : Information"), rt::btnOK);
        // The driver has to be registered before assistance is called, since the modal viewer
        // blocks that call. The body must end by pressing "fermer", or the viewer stays open.
        driveNextDialog(std::move(body));
        assistance(lang, 0);
    }
    const char* vars[3] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "ZELM_SHARE_DIR"};
    QTemporaryDir home_;
    std::vector<QByteArray> saved_;
};

QTextEdit* viewerText(QWidget* w) {
    return w->findChild<QTextEdit*>(QStringLiteral("Redit2"));
}
// A missing button fails the test but returns only from this helper; the calling body goes on with
// its next step.
void press(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}
// The find window is a top-level window of its own, so it is looked up among the application's
// windows and not among the viewer's children. Hidden ones are passed over.
QWidget* findWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TForm4") && w->isVisible()) return w;
    return nullptr;
}
// Leaves the anchor at from and the cursor at to, as a drag would. Equal values clear the
// selection.
void select(QTextEdit* t, int from, int to) {
    QTextCursor c(t->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    t->setTextCursor(c);
}

} // namespace

TEST_F(HelpViewer, FindsForwardAndReportsWhatItCannotFind) {
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    run(
        65,
        [](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Zelm-Curvano: Help and technical assistance"));
            QTextEdit* t = viewerText(w);
            const QString text = t->document()->toPlainText();
            ASSERT_TRUE(text.contains(QStringLiteral("Technical assistance shows this text")));
            press(w, "trouver");
            QWidget* f = findWindow();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Zelm-Curvano : Search"));
            f->findChild<QLineEdit*>(QStringLiteral("find"))->setText(QStringLiteral("grid"));
            press(f, "Button1");
            const int first = t->textCursor().selectionStart();
            // The plain text has one character for each document position, so an index into it can
            // be compared directly with the cursor. The match ignores case, as the find window
            // does by default.
            EXPECT_EQ(first, static_cast<int>(text.indexOf(QStringLiteral("grid"), 0, Qt::CaseInsensitive)));
            EXPECT_EQ(t->textCursor().selectedText().toLower(), QStringLiteral("grid"));
            press(f, "Button1");
            // The viewer goes on from the end of the found word while this looks from first + 1.
            // Both give the same hit because "grid" cannot overlap itself.
            EXPECT_EQ(t->textCursor().selectionStart(),
                      static_cast<int>(text.indexOf(QStringLiteral("grid"), first + 1, Qt::CaseInsensitive)));
            // The second hit is still selected, so searching backward from it has to come back to
            // the first one.
            f->findChild<QRadioButton*>(QStringLiteral("backw"))->setChecked(true);
            press(f, "Button1");
            EXPECT_EQ(t->textCursor().selectionStart(), first);
            f->findChild<QLineEdit*>(QStringLiteral("find"))->setText(QStringLiteral("zebra"));
            press(f, "Button1");
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(),
                      QStringLiteral("Cannot find \"zebra\"."));
            press(f, "Button2");
            // Eleven characters stop just before the final "o" of the title, so the clipboard
            // shows that exactly the selection was copied.
            select(t, 0, 11);
            press(w, "copier");
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zelm-Curvan"));
            press(w, "fermer"); // nothing clicked in the text: nothing saved
        },
        boxes);
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(QFileInfo::exists(userHelp() + QStringLiteral("/Zelm-cvc.rtf")));
    EXPECT_FALSE(QFileInfo::exists(installHelp() + QStringLiteral("/Zelm-cvc.rtf")));
}

TEST_F(HelpViewer, ATouchedTextIsSavedInTheUsersOwnFolder) {
    // Even an override that names the installation's folder saves in the user's.
    setOverride(installHelp());
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    run(
        70,
        [this, &boxes](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Zelm-Curvano: Aide et informations techniques"));
            QTextEdit* t = viewerText(w);
            // A press sent to the viewport is what marks the text as touched. The insertion below
            // uses a separate cursor and does not pass through the widget's mouse or key handling.
            const QPointF at(5, 5);
            QMouseEvent click(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(t->viewport(), &click);
            QTextCursor c(t->document());
            c.insertText(QStringLiteral("NOTE "));
            // Queued inside the body, after the opening notice has been used up, because closing
            // the viewer is what brings up this message.
            boxes.expect(QString::fromUtf8("fichier Zelm-cvf.rtf modifié sauvegardé sous ") + userHelp() +
                             QStringLiteral("/Zelm-cvc.rtf"),
                         rt::btnOK);
            press(w, "fermer");
        },
        boxes);
    EXPECT_FALSE(QFileInfo::exists(installHelp() + QStringLiteral("/Zelm-cvc.rtf")));
    QFile saved(userHelp() + QStringLiteral("/Zelm-cvc.rtf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QTextDocument doc;
    ASSERT_TRUE(readRichText(saved.readAll(), doc));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("NOTE Zelm-Curvano : aide")));
}

// A full disk while the touched text is saved is reported, and no copy is
// left behind.
TEST_F(HelpViewer, AFailedSaveOnCloseIsReported) {
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    run(
        70,
        [this, &boxes](QWidget* w) {
            QTextEdit* t = viewerText(w);
            const QPointF at(5, 5);
            QMouseEvent click(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(t->viewport(), &click);
            QTextCursor(t->document()).insertText(QStringLiteral("NOTE "));
            boxes.expect(QString::fromUtf8("Sauvegarde des modifications à Zelm-cvf.rtf a échoué"),
                         rt::btnOK);
            // The fault lasts until the end of this body, so it covers the save made by the
            // closing press and is gone before the check for a leftover copy.
            rt::ScopedWriteFault full;
            press(w, "fermer");
        },
        boxes);
    EXPECT_FALSE(QFileInfo::exists(userHelp() + QStringLiteral("/Zelm-cvc.rtf")));
}

// A font chosen for a selection made with the keys changes how the text
// looks, not the text: closing saves no copy and shows no notice.
TEST_F(HelpViewer, AFontChangeAloneSavesNothing) {
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // The font dialog is not shown; the script accepts at once with a 14-point font.
    rt::Script<HelpFontRequest, HelpFontReply> fonts(helpFontSeam(),
                                                     {{QString(), HelpFontReply{true, QFont("Serif", 14)}}});
    run(
        65,
        [](QWidget* w) {
            QTextEdit* t = viewerText(w);
            select(t, 0, 11);
            press(w, "fonte");
            QTextCursor c(t->document());
            // A cursor without a selection reports the format of the character before it, here the
            // third one, well inside the selected eleven.
            c.setPosition(3);
            EXPECT_EQ(c.charFormat().font().pointSize(), 14) << "the font reached the selection";
            press(w, "fermer");
        },
        boxes);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.asked().size(), 1); // the notice before the viewer, nothing after
    EXPECT_FALSE(QFileInfo::exists(userHelp() + QStringLiteral("/Zelm-cvc.rtf")));
}

TEST_F(HelpViewer, PrintsToPdfTheWholeTextOrTheSelectionAndSavesToAFile) {
    const QString whole = home_.filePath(QStringLiteral("whole.pdf")),
                  selected = home_.filePath(QStringLiteral("selected.pdf"));
    const QString copy = home_.filePath(QStringLiteral("copy.rtf"));
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                     {{"technical assistance", rt::FileReply::choose(copy)}});
    rt::Script<HelpPrintRequest, HelpPrintReply> prints(helpPrintSeam());
    // One reply for each press of "imprimer", in order: cancelled, whole text to PDF, selection to
    // PDF, and saving as rich text. Only the last needs a file name, which the file script
    // supplies.
    prints.expect(QString(), HelpPrintReply::cancel())
        .expect(QString(), HelpPrintReply::pdf(whole))
        .expect(QString(), HelpPrintReply::pdf(selected, true))
        .expect(QString(), HelpPrintReply::file());
    run(
        65,
        [](QWidget* w) {
            press(w, "imprimer"); // cancelled: nothing printed
            // Chooses landscape. It stays chosen for the later presses, which is why the third
            // request is checked for it.
            w->findChild<QRadioButton*>(QStringLiteral("rb2"))->setChecked(true);
            press(w, "imprimer");
            QTextEdit* t = viewerText(w);
            const int at =
                static_cast<int>(t->document()->toPlainText().indexOf(QStringLiteral("Visualise shows")));
            // "Visualise shows" is 15 characters long, so exactly that phrase is selected for the
            // third press.
            select(t, at, at + 15);
            press(w, "imprimer");
            select(t, 0, 0);
            press(w, "imprimer");
            press(w, "fermer");
        },
        boxes);
    EXPECT_TRUE(prints.done());
    // Index 2 is the third press, the one made with a selection.
    EXPECT_TRUE(prints.requests().at(2).hasSelection);
    EXPECT_TRUE(prints.requests().at(2).landscape);
    // Needs the qpdf and pdftotext programs on the path. The first checks that the PDF is well
    // formed; the second writes its text to standard output because of the "-" argument. EXPECT is
    // used throughout, since ASSERT cannot be used in a function that returns a value.
    auto pdfText = [](const QString& pdf) {
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        EXPECT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    const QString w = pdfText(whole), p = pdfText(selected);
    EXPECT_TRUE(w.contains(QStringLiteral("Technical assistance shows this text")));
    EXPECT_TRUE(p.contains(QStringLiteral("Visualise shows")));
    // The selected phrase alone would also be found in a print of the whole text; the absence of
    // this one proves that only the selection was printed.
    EXPECT_FALSE(p.contains(QStringLiteral("Technical assistance")));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1"));
}

TEST_F(HelpViewer, FolderOverrideAndMissingFile) {
    setOverride(QStringLiteral("d:\\user"));
    const QString a = helpFilePath(65);
    setOverride(QStringLiteral("d:\\user\\"));
    // A trailing backslash makes no difference: both spellings end in "/user/Zelm-cva.rtf", with
    // one separator between folder and file.
    EXPECT_EQ(helpFilePath(65), a);
    EXPECT_TRUE(a.endsWith(QStringLiteral("/user/Zelm-cva.rtf"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("//")));
    // Nothing there: the not-found message and no viewer.
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // The override is still set here and wins even though the file is not in it; there is no
    // falling back to the installation's copy.
    boxes.expect(QStringLiteral("Zelm-Curvano : Information"), rt::btnOK)
        .expect(QStringLiteral("file Zelm-cva.rtf not found in windows directory"), rt::btnOK);
    assistance(65, 0);
    EXPECT_EQ(pendingDrivers(), 0);
    // Without an override a copy in the user's own folder comes first.
    setOverride(QString());
    // The same call is made before and after the copy is put in the user's folder, so the folder
    // is chosen anew at each call.
    EXPECT_EQ(helpFilePath(70), installHelp() + QStringLiteral("/Zelm-cvf.rtf"));
    ASSERT_TRUE(QDir().mkpath(userHelp()));
    ASSERT_TRUE(QFile::copy(installHelp() + QStringLiteral("/Zelm-cvf.rtf"),
                            userHelp() + QStringLiteral("/Zelm-cvf.rtf")));
    EXPECT_EQ(helpFilePath(70), userHelp() + QStringLiteral("/Zelm-cvf.rtf"));
}

TEST_F(HelpViewer, ADamagedHelpFileIsReportedAndShowsWhatCouldBeRead) {
    const QString file = installHelp() + QStringLiteral("/Zelm-cva.rtf");
    struct Case {
        QByteArray bytes;
        const char *before, *after;
    };
    // In the first case "-1" is not the pair of hex digits that the escape needs, in the second
    // the outer group is never closed, and in the third the opening \rtf is missing. Text on both
    // sides of the damage has to survive.
    const Case cases[] = {
        {"{\\rtf1 Intro\\par before \\'-1after}", "before ", "after"}, // a code that is no code
        {"{\\rtf1 Intro\\par {\\b before} after", "before", "after"},  // the file ends early
        {"plain words, no rich text", "plain words", "no rich text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes out the buffered bytes, so the viewer reads the complete file.
        f.close();
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
        boxes.expect(QStringLiteral("Zelm-Curvano : Information"), rt::btnOK)
            .expect(QStringLiteral("The help file is damaged"), rt::btnOK);
        QString shown;
        // Capturing locals by reference works because assistance does not return before the driver
        // has run. The text is copied out here since the viewer's widgets cannot be relied on
        // after it closes.
        driveNextDialog([&](QWidget* w) {
            shown = viewerText(w)->toPlainText();
            press(w, "fermer");
        });
        assistance(65, 0);
        EXPECT_TRUE(shown.contains(QLatin1String(c.before))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String(c.after))) << shown.toStdString();
        // Zero means the driver was used, so the viewer did open after the damage message.
        EXPECT_EQ(pendingDrivers(), 0);
    }
}

// The link window shown offscreen and driven: what it lists and counts, what
// its buttons leave in the link state, the file dialog's path moving the
// lists, and the executable's folder chosen for the client.
#include "zelmcurvano/extdata/feuille9.h"

#include "forms/driver.h"
#include "forms/filelists.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Gives each test a fresh state, the registered window 9 and a temporary folder whose files tell
// the patterns apart: two .ods, one .xls and one .wk1.
class LinkWindow : public testsupport::StateTest {
  protected:
    void SetUp() override {
        testsupport::freshstate();
        messages::installWindowProvider();
        installwindow9();
        ASSERT_TRUE(dir.isValid());
        for (const char* f : {"a.ods", "b.ods", "c.xls", "d.wk1"}) touch(f);
        QDir(dir.path()).mkdir(QStringLiteral("empty"));
        // Fills linkapplist, which the application names and linkfilechoice depend on, so it comes
        // before a test picks an application.
        linkapps();
        state().linkfolderkind = QStringLiteral("data");
    }
    void TearDown() override {
        messages::resetWindows();
        // The file dialog handler of a test captures that test's local variables by reference, so
        // it must not outlive the test.
        rt::fileSeam().set({});
    }
    void touch(const QString& name) {
        QFile f(dir.filePath(name));
        // A failed ASSERT returns from touch only; SetUp would carry on with the file absent.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Valid only for window 9, as the cast is not checked.
    static Feuille9& win(forms::Form& f) { return static_cast<Feuille9&>(f); }
    static QStringList apps(Feuille9& w) {
        QStringList out;
        for (int i = 0; i < w.ListeModifiable1->count(); ++i) out << w.ListeModifiable1->itemText(i);
        return out;
    }
    QTemporaryDir dir;
};

// An empty folder gives a count of 0, which disables ok, so fermer is the button left to end the
// modal window.
TEST_F(LinkWindow, EmptyFolderDisablesOkAndFermerAbandons) {
    state().linkdir = dir.filePath(QStringLiteral("empty"));
    state().linkappname = QStringLiteral("open OFFICE (32 bits)");
    linkfilechoice(1);
    linkstatus(0x8000, 488, QStringLiteral("Application : "), 1);
    QString count, caption, checkcaption, label;
    QStringList offered;
    // Starts as true, so the check below fails if the scripted step never runs.
    bool ok = true;
    // The window is modal and blocks the hook call, so the steps are scripted beforehand and copy
    // what they see into locals for checking afterwards.
    forms::WindowDriver drv;
    drv.on(QStringLiteral("Feuille9"))
        .run([&](forms::Form& f) {
            Feuille9& w = win(f);
            count = w.Texte2->text();
            ok = w.Commande1->isEnabled();
            offered = apps(w);
            caption = w.windowTitle();
            checkcaption = w.check1->text();
            label = w.Etiquette1->text();
            EXPECT_TRUE(w.check1->isVisible());
            EXPECT_EQ(w.ListeModifiable1->currentText(), QStringLiteral("open OFFICE (32 bits)"));
        })
        .click(QStringLiteral("Commande2"));
    const int before = core::state().cmdcount;
    // The first pair of parentheses fetches the hook, the second calls it and returns once the
    // window is gone.
    linkwindowhook()();
    EXPECT_EQ(count, QStringLiteral("0  fichiers listés"));
    EXPECT_FALSE(ok);
    // The 16-bit group comes first, then the 32-bit one, each opened by "all"; the row numbers
    // picked in the other tests count along this list.
    EXPECT_EQ(offered,
              (QStringList{"all", "EXCEL (16 bits)", "LOTUS 123 (16 bits)", "all", "EXCEL (32 bits)",
                           "LOTUS 123 (32 bits)", "STAR OFFICE (32 bits)", "open OFFICE (32 bits)"}));
    // Only the ending is compared, because the title starts with a text taken from the message
    // table.
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" : DDE link creation")));
    EXPECT_EQ(checkcaption, QStringLiteral("file selection dialog box"));
    EXPECT_EQ(label, QStringLiteral("Application : "));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_GT(core::state().cmdcount, before);
    // Unloading keeps the window object, so it can still be asked for its state.
    EXPECT_FALSE(messages::existingWindow(9)->isLoaded());
}

TEST_F(LinkWindow, FrenchCaptionsButTheSameButtonsAndCount) {
    // Set before the window opens, since formLoad picks the caption texts by language when it
    // runs.
    core::state().lang = QStringLiteral("F");
    state().linkdir = dir.filePath(QStringLiteral("empty"));
    QStringList seen;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("Feuille9"))
        .run([&](forms::Form& f) {
            Feuille9& w = win(f);
            // Section -1 is the part after the last " : ", which drops the front of the title
            // taken from the message table.
            seen << w.windowTitle().section(QStringLiteral(" : "), -1) << w.check1->text()
                 << w.Commande1->text() << w.Commande2->text() << w.Texte2->text();
        })
        .click(QStringLiteral("Commande2"));
    linkwindowhook()();
    EXPECT_EQ(seen, (QStringList{"création de lien DDE", "dialogue selection fichier", "ok", "fermer",
                                 "0  fichiers listés"}));
}

// Follows a change of application through the file list and the count, then checks what ok leaves
// in the state for the command.
TEST_F(LinkWindow, ApplicationFiltersTheFilesAndOkKeepsTheChoice) {
    state().linkdir = dir.path();
    state().linkappname = QStringLiteral("open OFFICE (32 bits)");
    linkfilechoice(1);
    linkstatus(0x8000, 488, QStringLiteral("Application : "), 1);
    QStringList counts, files;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("Feuille9"))
        .run([&](forms::Form& f) {
            counts << win(f).Texte2->text();
            files << win(f).Fichier1->names().join(',');
        })
        .pick(QStringLiteral("ListeModifiable1"), 5) // LOTUS 123 (32 bits): *.123;*.wk?
        .run([&](forms::Form& f) {
            counts << win(f).Texte2->text();
            files << win(f).Fichier1->names().join(',');
        })
        .pick(QStringLiteral("ListeModifiable1"), 4) // EXCEL (32 bits)
        .pick(QStringLiteral("Fichier1"), 0)
        .run([](forms::Form& f) {
            // A picture is saved only when the environment variable names a folder; otherwise the
            // step does nothing.
            const QString shots = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
            if (!shots.isEmpty()) f.grab().save(QDir(shots).filePath(QStringLiteral("feuille9.png")));
        })
        .click(QStringLiteral("Commande1"));
    linkwindowhook()();
    // The first count belongs to the .ods pattern the window opens with, the second to the Lotus
    // pattern, which lets only d.wk1 through.
    EXPECT_EQ(counts, (QStringList{"2  fichiers listés", "1  fichiers listés"}));
    EXPECT_EQ(files, (QStringList{"a.ods,b.ods", "d.wk1"}));
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(state().linkappname, QStringLiteral("EXCEL (32 bits)"));
    // This is the position in linkapplist, not the row in the combo box: Excel is row 4 there,
    // because "all" appears twice.
    EXPECT_EQ(state().linkappidx, 3);
    EXPECT_EQ(state().curdir9, QDir(dir.path()).absolutePath());
    // Row 0 of the list narrowed to Excel is c.xls; in the unfiltered folder it would be another
    // file.
    EXPECT_EQ(state().curfile9, QStringLiteral("c.xls"));
    // "ok" hides the window and leaves it loaded for the command.
    forms::Form* w = messages::existingWindow(9);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->isVisible());
    // The hidden window is still loaded here, and the choice is saved before closelinkwin unloads
    // it.
    linksavechoice(QStringLiteral("data"));
    EXPECT_EQ(state().linkfile, QDir(dir.path()).absoluteFilePath(QStringLiteral("c.xls")));
    closelinkwin();
    EXPECT_FALSE(w->isLoaded());
}

// The file dialog's choice moves the lists to its folder, selects the
// application whose pattern covers its ending and the file itself; a
// cancelled dialog changes nothing.
TEST_F(LinkWindow, FileDialogMovesTheListsAndPicksTheApplication) {
    // The file to choose lies one level below the starting folder, so a move of the lists shows in
    // the path.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    {
        QFile f(dir.filePath(QStringLiteral("sub/x.ods")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    state().linkdir = dir.path();
    state().linkappname = QStringLiteral("EXCEL (32 bits)");
    linkfilechoice(1);
    std::vector<rt::FileRequest> asked;
    int calls = 0;
    rt::fileSeam().set([&](const rt::FileRequest& r) {
        asked.push_back(r);
        // The first request is cancelled and later ones return sub/x.ods. Of the three clicks on
        // the box the second only unticks it, so two requests are expected.
        return ++calls == 1 ? rt::FileReply::cancel() : rt::FileReply::choose(dir.filePath("sub/x.ods"));
    });
    QString afterCancel, app, count;
    bool drivesOff = false;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("Feuille9"))
        .click(QStringLiteral("check1"))
        .run([&](forms::Form& f) {
            afterCancel = win(f).Repertoire1->path();
            // The cancelled dialog leaves the box ticked, which keeps the drive and folder lists
            // disabled.
            drivesOff = !win(f).Lecteur1->isEnabled() && !win(f).Repertoire1->isEnabled();
        })
        .click(QStringLiteral("check1"))
        .click(QStringLiteral("check1"))
        .run([&](forms::Form& f) {
            app = win(f).ListeModifiable1->currentText();
            count = win(f).Texte2->text();
        })
        .click(QStringLiteral("Commande1"));
    linkwindowhook()();
    // An ASSERT, because the next lines read asked[0].
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].initDir, dir.path());
    EXPECT_EQ(asked[0].filterIndex, 2); // Excel's entry of the filter list
    EXPECT_EQ(afterCancel, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(drivesOff);
    EXPECT_EQ(app, QStringLiteral("open OFFICE (32 bits)"));
    EXPECT_EQ(count, QStringLiteral("1  fichiers listés"));
    EXPECT_EQ(state().curdir9, QDir(dir.filePath("sub")).absolutePath());
    EXPECT_EQ(state().curfile9, QStringLiteral("x.ods"));
    // Stored only for the "data" kind, which SetUp has chosen.
    EXPECT_EQ(state().linkfiledir, QDir(dir.filePath("sub")).absolutePath());
    // The ending .ods moved the choice from Excel, index 3, to index 6.
    EXPECT_EQ(state().linkappidx, 6);
}

// With the "appp" kind the window starts from linkappdir instead of linkdir, and the answer comes
// back as a folder and a file name.
TEST_F(LinkWindow, ExecutableFolderChoiceForTheClient) {
    QDir(dir.path()).mkdir(QStringLiteral("bin"));
    {
        QFile f(dir.filePath(QStringLiteral("bin/soffice")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    state().linkappdir = dir.filePath(QStringLiteral("bin"));
    state().linkfolderkind = QStringLiteral("appp");
    forms::WindowDriver drv;
    drv.on(QStringLiteral("Feuille9")).pick(QStringLiteral("Fichier1"), 0).click(QStringLiteral("Commande1"));
    // A second script for the second opening: the first ends with ok, this one by closing the
    // window.
    drv.on(QStringLiteral("Feuille9")).close();
    const AppChoice picked = appchoicehook()();
    EXPECT_FALSE(picked.abandoned);
    EXPECT_EQ(picked.folder, QDir(dir.filePath("bin")).absolutePath());
    EXPECT_EQ(picked.file, QStringLiteral("soffice"));
    // Answers No to the question about leaving the program, so the program goes on while the
    // choice still counts as abandoned.
    rt::Script<rt::MessageRequest, int16_t> m(rt::messageSeam(), {{"leave the program", rt::btnNo}});
    EXPECT_TRUE(appchoicehook()().abandoned); // closed from its title bar, the program kept
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

} // namespace

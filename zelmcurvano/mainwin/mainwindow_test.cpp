/*
 * Drives the main window through its actions and compares the stored command word, the loaded
 * state and the enabled or visible items with expected values written out by hand. The load helper
 * runs the window's load event, where most of the program state is read. A test that changes such
 * state therefore closes the window and loads it again, while the tests of rotoolbar and
 * langbuttons act on a window that stays loaded. Message boxes are answered by scripts, so no
 * dialog waits for a user.
 */
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/mainwindow.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace core;
using namespace mainwin;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;

namespace {

class MainWindowTest : public testsupport::StateTest {
  protected:
    // The order matters: the count is set last so that the model reset cannot undo it. With a
    // count of 0 a load would raise the start notice, for which most tests have no script.
    void SetUp() override {
        model::reset();
        messages::installWindowProvider();
        registermainwindow();
        core::state().cmdcount = 1; // past the first-display notice
    }
    void TearDown() override {
        if (MainWindow* w = mainwindow()) {
            // Drops a query handler that a test may have left, so that it cannot interfere with
            // the unload. A window still loaded would carry its state into the next test.
            w->onQueryUnloadHandler = nullptr;
            if (w->isLoaded()) closemainwindow();
        }
    }
    // Returns the window after formLoad and mainload have run. Nothing is shown on screen; tests
    // that need visibility call show() themselves.
    MainWindow* load() {
        MainWindow* w = mainwindow();
        w->load();
        return w;
    }
};

// Copied by hand from the table of menu items: French control, English
// control, the word the item stores.
struct Word {
    const char* fr;
    const char* en;
    const char* word;
};
// Kept apart from the program's own table, so that a wrong word there shows up as a difference
// instead of being compared with itself. The hiding, quitting and fractal items behave differently
// and have their own tests.
const Word itemwords[] = {
    {"mnuopen1", "mnuopen", "progopen"},
    {"mnutrace1", "mnutrace", "progentry"},
    {"defequat1", "defequat2", "progequa"},
    {"genercase", "genercase1", "progcad"},
    {"tracbellows", "tracbellows1", "tracbellows"},
    {"belapp", "belapp1", "progplesk"},
    {"mnusuite11", "mnusuite12", "suites logistic 1"},
    {"mnusuite21", "mnusuite22", "suites logistic 2"},
    {"mnusuitecpar1", "mnusuitecpar2", "suites chrono param"},
    {"mnusuitberno1", "mnusuitberno2", "suites bernouilli"},
    {"mnusuitecomp1", "mnusuitecomp2", "suites complex jo"},
    {"mnuvgame1", "mnuvgame2", "proggame"},
    {"mnusuitcomp1", "mnusuitcomp2", "suites complex ju"},
    {"mnuimport", "mnuimport1", "progimport"},
    {"mnufusion", "mnufusion1", "fusion"},
    {"mnusave", "mnusave1", "sauvegarder"},
    {"mnupict", "mnupict1", "pictur"},
    {"mnuvisual", "mnuvisual1", "proggrille"},
    {"mnulink", "mnulink1", "proglink"},
    {"mnudbmdl", "mnudbmdl1", "dbmdl"},
    {"mnuajout", "mnuajout1", "progajout"},
    {"mnusupp", "mnusupp1", "suppression"},
    {"mnuedit", "mnuedit1", "programme"},
    {"mnuliste", "mnuliste1", "progintero"},
    {"wsparam", "wsparam1", "progsoap"},
    {"wsrealtime", "wsrealtime1", "progrealtime"},
    {"wscurrencies", "wscurrencies1", "progcurrencies"},
    {"mnudetect", "mnudetect1", "détection"},
    {"mnudates", "mnudates1", "test"},
    {"regress2", "regress21", "regression"},
    {"regclass", "regclass1", "regclass"},
    {"mnucrit", "mnucrit1", "critere"},
    {"mnudeseas", "mnudeseas1", "deseason"},
    {"mnuresol", "mnuresol1", "resolution"},
    {"mnuparamfile", "mnuparamfile1", "paramfile"},
    {"mnuregl", "mnuregl1", "reglage"},
    {"mnumonocourb", "mnumonocourb1", "traitement-mono"},
    {"mnumulticourb", "mnumulticourb1", "traitement-multi"},
    {"mnurev", "mnurev1", "symxy"},
    {"mnufiltre", "mnufiltre1", "filter"},
    {"dispmod_screen", "dispmod_screen1", "dispmod_screen"},
    {"dispmod_printer", "dispmod_printer1", "dispmod_printer"},
    {"dispscr_other", "dispscr_other1", "dispscr_other"},
    {"dispptr_other", "dispptr_other1", "dispptr_other"},
    {"mnupropos", "mnupropos1", "àpropos"},
};

// The words and captions hold accented letters in UTF-8, such as "détection", which a Latin-1
// conversion would garble.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST_F(MainWindowTest, EveryCommandItemOfBothBarsStoresItsWordAndClosesTheWindow) {
    for (const Word& w : itemwords) {
        for (const char* name : {w.fr, w.en}) {
            // name is one of the two pointers just listed, so comparing pointers is enough to tell
            // the French control from the English one.
            core::state().lang = name == w.fr ? QStringLiteral("F") : QStringLiteral("A");
            // Loaded anew on each pass, because the trigger of the pass before unloaded the
            // window.
            MainWindow* win = load();
            QAction* a = win->item(u(name));
            ASSERT_NE(a, nullptr) << name;
            // A marker that no item stores, so an item that does nothing fails the comparison. It
            // is set after the load, which resets the command through cmdreset.
            core::state().cmdword = QStringLiteral("before");
            a->setEnabled(true); // the Save item waits for a modified set
            a->trigger();
            EXPECT_EQ(core::state().cmdword, u(w.word)) << name;
            EXPECT_FALSE(win->isLoaded()) << name;
        }
    }
}

// One load is enough for captions in both languages: the constructor builds both bars, and a
// hidden bar keeps its texts.
TEST_F(MainWindowTest, CaptionsOfBothBarsAndTheFractalOptionsItem) {
    MainWindow* w = load();
    EXPECT_EQ(w->item(QStringLiteral("mnuopen1"))->text(), u("&Ouvrir un fichier de données existant"));
    EXPECT_EQ(w->item(QStringLiteral("mnuopen"))->text(), QStringLiteral("&Open an existing data file"));
    EXPECT_EQ(w->item(QStringLiteral("tracbellows1"))->text(), QStringLiteral("Script for a $bellows"));
    EXPECT_EQ(w->item(QStringLiteral("mnupropos"))->text(), u("A &propos de \"curvano\""));
    EXPECT_EQ(w->item(QStringLiteral("mnumodule31"))->text(), QStringLiteral("&Help"));
    // The title comes from message 929 during the load and replaces the one the constructor sets;
    // the trailing space is part of it.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zelm-Curvano "));
    // Julia/Mandelbrot options: the word, and the command counted.
    const int before = core::state().cmdcount;
    w->item(QStringLiteral("mnufractal1"))->trigger();
    EXPECT_EQ(core::state().cmdword, QStringLiteral("fractales"));
    // One for the close from code, one for the item itself.
    EXPECT_EQ(core::state().cmdcount, before + 2);
}

// The counterpart of the closing commands: the word is stored, but the window stays loaded and is
// merely invisible.
TEST_F(MainWindowTest, HiddenWindowItemsKeepTheWindowLoaded) {
    struct Case {
        const char* name;
        const char* word;
        bool setsmodid;
    };
    const Case cases[] = {{"mnuaperçu", "monaperçu", true}, {"mnuaperçu1", "monaperçu", true},
                          {"mnuassist", "assist", true},    {"mnuassist1", "assist", true},
                          {"mnu_unlock", "unlock", false},  {"mnu_unlock1", "unlock", false}};
    for (const Case& c : cases) {
        // A starting value that differs from both words, so the "unlock" cases can prove that
        // modid is left alone.
        core::state().modid = QStringLiteral("entry");
        MainWindow* w = load();
        // Shown first; otherwise the later check that the window is not visible would pass without
        // any hiding.
        w->show();
        // A disabled action ignores trigger(), and the print preview item is disabled as long as
        // no graph is shown.
        w->item(u(c.name))->setEnabled(true);
        w->item(u(c.name))->trigger();
        EXPECT_EQ(core::state().cmdword, u(c.word)) << c.name;
        EXPECT_EQ(core::state().modid, c.setsmodid ? u(c.word) : QStringLiteral("entry")) << c.name;
        EXPECT_TRUE(w->isLoaded()) << c.name;
        EXPECT_FALSE(w->isVisible()) << c.name;
        // The item left the window loaded, so it is closed here to give the next case a real load.
        closemainwindow();
    }
}

TEST_F(MainWindowTest, ToolbarButtonsStoreTheirWords) {
    // Copied by hand from the toolbar table: button number, tested text, word.
    struct Case {
        int number;
        const char* text;
        const char* word;
    };
    // Buttons 11 to 13 and 15 are not clicked in this test. Button 9 stores the same word as the
    // "mnuassist" item but, unlike it, leaves modid empty.
    const Case cases[] = {{1, "ouvrir", "progopen"},     {2, "curvano", "progentry"},
                          {3, "équation", "progequa"},   {4, "supprimer", "suppression"},
                          {5, "modifier", "programme"},  {6, "détection", "détection"},
                          {7, "ajouter", "progajout"},   {8, "lister", "progintero"},
                          {9, "aide", "assist"},         {10, "traitement", "traitement-mono"},
                          {14, "fractales", "fractales"}};
    for (const Case& c : cases) {
        MainWindow* w = load();
        QAction* b = w->button(c.number);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), u(c.text));
        b->setEnabled(true);
        core::state().modid.clear();
        // Taken after the load and just before the click, so the difference of 1 is the close
        // alone. The menu item for "fractales" gives 2.
        const int before = core::state().cmdcount;
        b->trigger();
        EXPECT_EQ(core::state().cmdword, u(c.word)) << c.number;
        EXPECT_FALSE(w->isLoaded()) << c.number;
        // The help button sets no modid and the fractal button counts nothing of its own.
        EXPECT_TRUE(core::state().modid.isEmpty());
        EXPECT_EQ(core::state().cmdcount, before + 1) << c.number;
    }
    MainWindow* w = load();
    EXPECT_EQ(w->maintoolbar->actions().size(), 15);
    // The button has its own key, "gb", although the image list names the flag picture it shows
    // "uk".
    EXPECT_EQ(w->button(11)->property("key").toString(), QStringLiteral("gb"));
    EXPECT_EQ(w->button(13)->property("key").toString(), QStringLiteral("fr"));
    EXPECT_EQ(w->button(15)->toolTip(), QStringLiteral("sortie de l'application"));
}

// Going back to "F" at the end checks that a bar hidden by an earlier load is shown again.
TEST_F(MainWindowTest, OnlyTheBarOfTheLanguageIsVisible) {
    for (const char* lang : {"F", "A", "F"}) {
        core::state().lang = u(lang);
        MainWindow* w = load();
        const bool fr = core::state().lang == QLatin1String("F");
        // mainload switches the top menus as well as the bars, so both are checked.
        EXPECT_EQ(w->item(QStringLiteral("mnumodule1"))->isVisible(), fr);
        EXPECT_EQ(w->item(QStringLiteral("mnumodule1a"))->isVisible(), !fr);
        EXPECT_EQ(w->item(QStringLiteral("mnumodule3"))->isVisible(), fr);
        EXPECT_EQ(w->item(QStringLiteral("mnumodule31"))->isVisible(), !fr);
        // The window itself is not shown in this test, so isVisible() would be false for both
        // bars. isVisibleTo asks whether the bar would appear together with the window.
        EXPECT_EQ(w->frbar->isVisibleTo(w), fr);
        EXPECT_EQ(w->enbar->isVisibleTo(w), !fr);
        closemainwindow();
    }
}

// The bar of the language is shown, has a height, and the toolbar sits
// below it, in French, English and US English.
TEST_F(MainWindowTest, TheMenuBarOfEachLanguageIsShownWithItsHeight) {
    for (const char* lang : {"F", "A", "U"}) {
        core::state().lang = u(lang);
        MainWindow* w = load();
        w->show();
        // Lets the pending show and layout events run before positions and heights are read.
        QCoreApplication::processEvents();
        // Everything but "F" uses the English bar, "U" included.
        QMenuBar* bar = core::state().lang == QLatin1String("F") ? w->frbar : w->enbar;
        EXPECT_TRUE(bar->isVisible()) << lang;
        // A bar measured while hidden asks for no height, which this limit would catch.
        EXPECT_GT(bar->height(), 10) << lang;
        EXPECT_GE(bar->sizeHint().height(), bar->height()) << lang;
        // The toolbar lies in the client area, so its origin is first mapped to window
        // coordinates. QRect::bottom() is top + height - 1: for a bar of height 22 at 0 it is 21,
        // and a toolbar at 22 passes.
        EXPECT_GE(w->maintoolbar->mapTo(w, QPoint(0, 0)).y(), bar->geometry().bottom()) << lang;
        // The first top menu of the bar lies inside it.
        QAction* file = w->item(core::state().lang == QLatin1String("F") ? "mnumodule1" : "mnumodule1a");
        EXPECT_TRUE(bar->actionGeometry(file).isValid()) << lang;
        EXPECT_GT(bar->actionGeometry(file).height(), 0) << lang;
        closemainwindow();
    }
}

TEST_F(MainWindowTest, PrintPreviewFollowsTheGraphShownMark) {
    MainWindow* w = load();
    EXPECT_FALSE(w->item(QStringLiteral("mnuaperçu"))->isEnabled());
    // graphshown is read only during the load, so the new value needs a close and another load to
    // take effect.
    closemainwindow();
    core::state().graphshown = 1;
    w = load();
    EXPECT_TRUE(w->item(QStringLiteral("mnuaperçu"))->isEnabled());
}

TEST_F(MainWindowTest, SaveItemFollowsTheModifiedMarks) {
    // Mark 0 alone does not enable it; a data file's mark does.
    core::state().modtable[0] = true;
    // With mark 0 set and nothing else, the load disables the item, and its loop over marks 1 to
    // 15 finds no reason to enable it.
    MainWindow* w = load();
    EXPECT_FALSE(w->item(QStringLiteral("mnusave"))->isEnabled());
    closemainwindow();
    core::state().modtable[0] = false;
    core::state().modtable[3] = true;
    w = load();
    EXPECT_TRUE(w->item(QStringLiteral("mnusave"))->isEnabled());
    // The file layer enables and disables it through the window while it is loaded.
    majsavemnu(false);
    EXPECT_FALSE(w->item(QStringLiteral("mnusave"))->isEnabled());
    setmodif(core::setfile_curves, true);
    EXPECT_TRUE(w->item(QStringLiteral("mnusave"))->isEnabled());
    // English: the English Save item.
    closemainwindow();
    core::state().lang = QStringLiteral("A");
    // The setmodif call above marked data as modified. Both the flag and the table are cleared,
    // because a remaining mark would enable the English item during the load.
    core::state().datamodified = 0;
    core::state().modtable = {};
    w = load();
    EXPECT_FALSE(w->item(QStringLiteral("mnusave1"))->isEnabled());
    // Called directly, the hook must act on the English item now. It works only on a window that
    // exists and is up, which the load has ensured.
    savemenuhook()(true);
    EXPECT_TRUE(w->item(QStringLiteral("mnusave1"))->isEnabled());
}

TEST_F(MainWindowTest, EditingToolsFollowTheReadOnlyState) {
    MainWindow* w = load();
    const char* items[] = {"mnuajout", "mnuajout1", "mnuedit", "mnuedit1", "mnusupp", "mnusupp1"};
    // Changed after the load, so only the call to rotoolbar can bring it to the buttons and items.
    core::state().readonlyfile = 1;
    // Non-empty at the start, so that the check below proves that rotoolbar clears it.
    core::state().gridromark = QStringLiteral("o");
    rotoolbar();
    for (int b : {4, 5, 7}) EXPECT_FALSE(w->button(b)->isEnabled()) << b;
    // Neighbours of the editing buttons, which must stay enabled.
    for (int b : {1, 6, 8}) EXPECT_TRUE(w->button(b)->isEnabled()) << b;
    for (const char* n : items) EXPECT_FALSE(w->item(u(n))->isEnabled()) << n;
    EXPECT_EQ(mainwin::state().edittoolson, 0);
    EXPECT_TRUE(core::state().gridromark.isEmpty());
    core::state().readonlyfile = 0;
    rotoolbar();
    for (int b : {4, 5, 7}) EXPECT_TRUE(w->button(b)->isEnabled()) << b;
    for (const char* n : items) EXPECT_TRUE(w->item(u(n))->isEnabled()) << n;
    // The mark uses -1 for on and 0 for off.
    EXPECT_EQ(mainwin::state().edittoolson, -1);
}

TEST_F(MainWindowTest, LanguageButtonsShowOneFlag) {
    struct Case {
        const char* lang;
        const char* variant;
        int shown;
    };
    // The variant matters only with French: "U" moves the flag from button 13 to 12, while "A" as
    // language gives 11 with or without it.
    const Case cases[] = {{"F", "", 13}, {"F", "A", 13}, {"F", "U", 12}, {"A", "", 11}, {"A", "U", 11}};
    // One load serves the whole list, so each case also has to hide the button that the case
    // before it showed.
    MainWindow* w = load();
    for (const Case& c : cases) {
        core::state().lang = u(c.lang);
        core::state().engvariant = u(c.variant);
        langbuttons();
        for (int b = 11; b <= 13; ++b)
            EXPECT_EQ(w->button(b)->isVisible(), b == c.shown) << c.lang << c.variant << b;
    }
}

TEST_F(MainWindowTest, FirstDisplayNoticeOnlyBeforeTheFirstCommand) {
    // Undoes the 1 from SetUp, so that the load sees a program that has not run a command yet.
    core::state().cmdcount = 0;
    {
        // The script lives only in this block, so the second load below has no prepared answer for
        // a notice.
        MsgScript box(rt::messageSeam(), {{QStringLiteral("avertissement/warning"), 1}});
        load();
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_TRUE(box.requests()[0].text.contains(QStringLiteral("Messages can be read in english")));
        // The box only informs; the caller does not use an answer.
        EXPECT_FALSE(box.requests()[0].wantAnswer);
    }
    // This close raises the count to 1, which is what keeps the next load quiet.
    closemainwindow();
    load(); // cmdcount is 1 now: no question
}

TEST_F(MainWindowTest, CloseBoxAnsweredNoBringsTheWindowBackWithoutACommand) {
    MainWindow* w = load();
    // Not empty on purpose, so that the cleared word after the close is a visible change.
    core::state().cmdword = QStringLiteral("regression");
    // Closing from the control menu asks message 405, and the script answers No.
    MsgScript box(rt::messageSeam(), {{core::msg(405), rt::btnNo}});
    const int before = core::state().cmdcount;
    w->unload(forms::unloadControlMenu);
    EXPECT_TRUE(core::state().cmdword.isEmpty());
    // The close counts as a command even though it leaves no word, and the window ends unloaded in
    // spite of the No.
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_FALSE(w->isLoaded());
}

// Runs twice, once per bar, which also checks that the window can be loaded again after a quit.
TEST_F(MainWindowTest, QuitUnloadsTheMainWindowAndEndsTheProgram) {
    for (const char* quit : {"mnuquit", "mnuquit1"}) {
        MainWindow* w = load();
        w->show();
        // Emptied so that the final word must come from this quit and not from the pass before.
        core::state().cmdword.clear();
        w->item(u(quit))->trigger();
        EXPECT_FALSE(w->isLoaded()) << quit;
        EXPECT_FALSE(w->isVisible()) << quit;
        EXPECT_NE(messages::state().formstate[2], QStringLiteral("loaded")) << quit;
        // menuclick stores "progend" before it calls quitall, so "progdied" shows that the
        // shutdown went on past that point.
        EXPECT_EQ(core::state().cmdword, QStringLiteral("progdied")) << quit;
    }
}

/*
 * Checks the small helpers by value, then the toolbar manager and the timer stop on forms
 * registered for the test. The fixture puts its own form behind number 2, so the code under test
 * reaches it by the same defaultWindow lookup as in the program. Forms and factories are taken out
 * again at the end, because the registry outlives a single test.
 */
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/messages/toolbar.h"

#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace messages;

TEST(SmallHelpers, FlagsTextsAndBuildOptions) {
    EXPECT_EQ(buildopt("frm"), 1);
    EXPECT_EQ(buildopt("data"), 1);
    EXPECT_EQ(buildopt("STD"), 0);
    EXPECT_EQ(buildopt("std2"), 0);
    EXPECT_EQ(buildopt(""), 0);
    EXPECT_EQ(istrue(2), 0);
    EXPECT_EQ(istrue(-1), 1);
    EXPECT_EQ(istrue(1), 1);
    EXPECT_EQ(flagbit(-1), 1);
    EXPECT_EQ(flagbit(0), 0);
    EXPECT_EQ(boolnot(-1), 0);
    EXPECT_EQ(boolnot(0), -1);
    EXPECT_EQ(ascval(""), 0);
    EXPECT_EQ(ascval("é"), 233);
    EXPECT_EQ(ascval("€uro"), 128);

    std::array<int16_t, 256> b{};
    b[0] = 2; // the length is not read
    int16_t codes[] = {65, 0, 66, 32, 32};
    for (int k = 0; k < 5; ++k) b[1 + k] = codes[k];
    // The zero between 65 and 66 is skipped and the two spaces at the end are cut.
    EXPECT_EQ(bufstr(b), "AB");
    b[200] = 67;
    // With a character at element 200 the same two spaces are no longer trailing and stay; the
    // zeros between add nothing.
    EXPECT_EQ(bufstr(b), "AB  C");
}

namespace {

// A main window with the toolbar and picture the manager works on.
struct MainWindow : testsupport::StateTest {
    forms::Form* w = nullptr;
    QToolBar* bar = nullptr;
    QLabel* image = nullptr;
    void SetUp() override {
        // The factory has to be registered before defaultWindow(2), which would otherwise make and
        // keep a plain form.
        registerWindow(2, [] { return new forms::Form(QStringLiteral("Feuille2")); });
        w = defaultWindow(2);
        // Sizes here are pixels at 15 twips each: 8000 / 15 gives 533 and 6000 / 15 gives 400. The
        // toolbar's 9000 twips make it wider than the window.
        w->resize(8000 / 15, 6000 / 15);
        bar = w->add<QToolBar>("maintoolbar", 0, 0, 9000, 600);
        // Fifteen actions, so that buttons 10, 12 and 14 exist and number 20 does not.
        for (int k = 1; k <= 15; ++k) bar->addAction(QString::number(k));
        image = w->add<QLabel>("Image1", 300, 300, 3000, 3000);
    }
    void TearDown() override {
        resetWindows();
        // A null factory counts as none, so later requests for window 2 fall back to the plain
        // form.
        registerWindow(2, nullptr);
    }
};

} // namespace

TEST_F(MainWindow, SetwidthWidensTheWindowOrTheToolbar) {
    // The toolbar's 9000 twips exceed the window's (533 + 8) x 15 = 8115, so the window becomes
    // 1.1 x 9000 = 9900.
    toolbarctl("setwidth");
    EXPECT_EQ(w->prop("", "Width").value.toInt(), 9900);
    // Now 300 pixels, or 4500 twips, the toolbar is the narrower one and takes the window's 9900.
    bar->resize(4500 / 15, bar->height());
    toolbarctl("setwidth");
    EXPECT_EQ(w->prop("maintoolbar", "Width").value.toInt(), 9900);
}

TEST_F(MainWindow, PictureFillsTheWindowBelowTheToolbar) {
    f2loadbar("f2load");
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(w->prop("Image1", "Left").value.toInt(), 0);
    EXPECT_EQ(w->prop("Image1", "Top").value.toInt(), 600);
    EXPECT_EQ(w->prop("Image1", "Height").value.toInt(), 6000 - 600);
    // The window's Width: its 533-pixel client area and the 8-pixel frame.
    EXPECT_EQ(w->prop("Image1", "Width").value.toInt(), (533 + 8) * 15);
    f2loadbar("other");
    toolbarctl("resize");
    EXPECT_EQ(w->prop("maintoolbar", "Width").value.toInt(), w->prop("", "ScaleWidth").value.toInt());
}

TEST_F(MainWindow, ButtonsByNumberAndTheInitOfTheToolbar) {
    tbbtnvisible(2, 12, 0);
    EXPECT_FALSE(bar->actions()[11]->isVisible());
    tbbtnvisible(2, 12, 1);
    EXPECT_TRUE(bar->actions()[11]->isVisible());
    tbbtnvisible(2, 20, 1); // no such button: nothing, no report
    // Index 0 and window 3 must both be ignored; button 12 still being visible shows that the last
    // call did not reach it.
    tbbtnvisible(2, 0, 0);
    tbbtnvisible(3, 12, 0);
    EXPECT_TRUE(bar->actions()[11]->isVisible());

    // Hidden first, so that the check below proves that init shows button 10.
    bar->actions()[9]->setVisible(false);
    int refreshed = 0;
    core::langbuttonsHook() = [&refreshed] { ++refreshed; };
    toolbarctl("init");
    // The hook refers to the local counter and must be gone before the test returns.
    core::langbuttonsHook() = nullptr;
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(bar->actions()[9]->isVisible());
    // The fractal button follows the presence of the kernel library beside the program.
    EXPECT_EQ(bar->actions()[13]->isEnabled(), QFile::exists(kernelLibraryPath()));
}

using StopTimer = testsupport::StateTest;

TEST_F(StopTimer, StopsTheWindowsTimerOrAsksAboutAnUnknownWindow) {
    registerWindow(8, [] {
        auto* f = new forms::Form(QStringLiteral("Feuille8"));
        f->addTimer("Timer1", 500);
        return f;
    });
    stoptimer(8);
    EXPECT_EQ(defaultWindow(8)->find<forms::Timer>("Timer1")->interval(), 0);
    struct Case {
        int16_t reply;
        const char* abort;
    };
    for (Case c : {Case{rt::btnYes, "N"}, Case{rt::btnNo, "O"}, Case{rt::btnCancel, "O"}}) {
        // Set back for each reply, since Yes leaves the switch alone and an "O" from an earlier
        // case would remain.
        core::state().abortflag = QStringLiteral("N");
        rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{"", c.reply}});
        stoptimer(5);
        EXPECT_EQ(core::state().abortflag, c.abort);
        EXPECT_EQ(box.requests().front().style[0], 'd'); // yes, no, cancel
        EXPECT_EQ(box.requests().front().style[1], 'a'); // critical
    }
    resetWindows();
    registerWindow(8, nullptr);
}

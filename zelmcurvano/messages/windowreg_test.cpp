/*
 * Drives the window registry through real forms and checks what loading, closing and unloading
 * leave in the shared state: the formstate and inunload elements, the command count and the abort
 * flag. Message boxes are answered by a script set up before the close that asks, so a test fixes
 * both the question and its reply. The later tests cover the settings slots, the drawing layer's
 * hooks and the making of windows.
 */
#include "zelmcurvano/messages/windowreg.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace messages;
using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// The provider is global to the output layer, so a test only borrows it. An empty one is set first
// because that call hands back the provider to save. At the end the windows go before the saved
// provider returns.
struct Registry : testsupport::StateTest {
    output::WindowProvider saved;
    void SetUp() override {
        saved = output::setWindowProvider({});
        installWindowProvider();
    }
    void TearDown() override {
        resetWindows();
        output::setWindowProvider(saved);
    }
    State& ms() { return state(); }
    core::State& cs() { return core::state(); }
};

} // namespace

// Answering No does not keep the window open: it makes the close count as a command, with the word
// cleared, instead of raising the abort flag.
TEST_F(Registry, CloseBoxAnsweredNoCountsTheCommandAndStillCloses) {
    forms::Form* w = defaultWindow(5);
    w->load();
    EXPECT_EQ(ms().formstate[5], "loaded");
    EXPECT_EQ(formup(w), -1);
    cs().cmdword = QStringLiteral("regression");
    int before = cs().cmdcount;
    {
        Box box(rt::messageSeam(), {{"quitter", rt::btnNo}});
        w->close();
        EXPECT_EQ(box.requests().front().style[0], 'e'); // yes and no
        EXPECT_EQ(box.requests().front().style[1], 'b'); // question
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(cs().cmdcount, before + 1);
    EXPECT_EQ(cs().cmdword, "");
    EXPECT_NE(cs().abortflag, "O");
    EXPECT_EQ(ms().formstate[5], "unloaded");
    // The mark outlives the unload and stays at 1 until the next load sets it back to 0.
    EXPECT_EQ(ms().inunload[5], 1);
    EXPECT_EQ(formup(w), 0);
    // A nested unload while it is marked does nothing more.
    int16_t five = 5;
    unloadform(five);
    EXPECT_EQ(cs().cmdcount, before + 1);
    w->load();
    EXPECT_EQ(ms().inunload[5], 0);
    EXPECT_EQ(ms().formstate[5], "loaded");
}

TEST_F(Registry, UnloadByCodeAsksNothingAndCountsOnce) {
    // State is kept under the slot, not the code: 130 must unload window 13 and mark element 13.
    for (int16_t code : {int16_t(5), int16_t(130)}) {
        int16_t slot = code == 130 ? 13 : code;
        forms::Form* w = defaultWindow(slot);
        w->load();
        // A mark still at 1 would turn the unload below into the nested case, which counts
        // nothing.
        ms().inunload[slot] = 0;
        int before = cs().cmdcount;
        int16_t n = code;
        unloadform(n); // no answerer: a message would fail the test
        EXPECT_FALSE(w->isLoaded()) << code;
        EXPECT_EQ(cs().cmdcount, before + 1) << code;
        EXPECT_EQ(ms().formstate[slot], "unloaded") << code;
    }
    EXPECT_EQ(defaultWindow(13)->objectName(), "feuille13");
    int16_t bad = 200;
    try {
        unloadform(bad);
        // Reached only when the call raises nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errSubscript); }
}

TEST_F(Registry, UnloadingTheGraphWindowDropsAGraphAboveTheTop) {
    struct Case {
        int16_t top;
        int16_t curAfter;
        const char* element43;
    };
    // Graph g has its state at element 1 + 14 * g, so graph 3 is at 43. With topgraph 2 it lies
    // above the top: its element is emptied and curgraph falls to 2. With topgraph 3 both stay as
    // they were.
    for (Case c : {Case{2, 2, ""}, Case{3, 3, "loaded"}}) {
        cs().curgraph = 3;
        cs().topgraph = c.top;
        ms().formstate[43] = QStringLiteral("loaded");
        ms().inunload[1] = 0;
        int16_t one = 1;
        unloadform(one);
        EXPECT_EQ(ms().formstate[1], "unloaded");
        EXPECT_EQ(ms().formstate[43], c.element43);
        EXPECT_EQ(cs().curgraph, c.curAfter);
    }
}

TEST_F(Registry, UnloadModeWordsAndTheirMarks) {
    struct Case {
        int16_t mode;
        const char* word;
    };
    // Of these modes only 1 leaves the element loaded; numbers outside 0 to 5 give undef and still
    // mark it unloaded.
    for (Case c : {Case{0, "ui"}, Case{1, "code"}, Case{2, "system"}, Case{3, "system"}, Case{4, "na"},
                   Case{5, "na"}, Case{6, "undef"}, Case{-1, "undef"}}) {
        ms().formstate[7] = QStringLiteral("loaded");
        EXPECT_EQ(unloadmode(c.mode, 7), c.word);
        EXPECT_EQ(ms().formstate[7], c.mode == 1 ? "loaded" : "unloaded") << c.word;
    }
    // A graph window marks the current graph's element.
    cs().curgraph = 2;
    unloadmode(0, 1);
    EXPECT_EQ(ms().formstate[1 + 14 * 2], "unloaded");
}

TEST_F(Registry, ConfirmCloseAnswers) {
    struct Case {
        const char* word;
        int16_t reply; // 0: no box expected
        int16_t result;
        const char* abort;
        int countUp;
    };
    // Reply 6 raises the abort flag and counts nothing. Any other reply here gives 1 and counts
    // under ui, but 99 without counting under system or undef. The words code and na ask nothing,
    // and only code counts.
    for (Case c : {Case{"ui", 6, 6, "O", 0}, Case{"ui", 7, 1, "N", 1}, Case{"ui", 2, 1, "N", 1},
                   Case{"system", 6, 6, "O", 0}, Case{"system", 7, 99, "N", 0}, Case{"undef", 7, 99, "N", 0},
                   Case{"code", 0, 0, "N", 1}, Case{"na", 0, 0, "N", 0}}) {
        cs().abortflag = QStringLiteral("N");
        int before = cs().cmdcount;
        Box box(rt::messageSeam());
        if (c.reply) box.expect(QString(), c.reply);
        EXPECT_EQ(confirmclose(c.word), c.result) << c.word;
        EXPECT_EQ(cs().abortflag, c.abort) << c.word;
        EXPECT_EQ(cs().cmdcount, before + c.countUp) << c.word;
        if (c.reply && QString(c.word) == "system") {
            EXPECT_EQ(box.requests().front().style[3], 'a'); // system-modal
        }
    }
}

TEST_F(Registry, SystemCloseAnsweredNoShowsTheWindowAgainThenCloses) {
    forms::Form* w = defaultWindow(9);
    w->load();
    Box box(rt::messageSeam(), {{"", rt::btnNo}});
    // showModal holds the test until the display ends, so both steps are queued beforehand: the
    // unload at 0 ms, then the look at 5 ms.
    QTimer::singleShot(0, w, [w] { w->unload(forms::unloadSessionEnd); });
    bool shownAgain = false;
    // The modal display that follows the No ends when the window is hidden.
    QTimer::singleShot(5, w, [w, &shownAgain] {
        // Read while the second display runs, since the window is already unloaded when showModal
        // returns.
        shownAgain = w->isVisible() && w->inModal();
        w->hideForm();
    });
    w->showModal();
    EXPECT_TRUE(shownAgain);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(ms().formstate[9], "unloaded");
}

TEST_F(Registry, SettingsSlotsGrowAndKeepTheirContents) {
    cs().modid = QStringLiteral("preglage");
    int start = ms().setwincount;
    addsetslot(7);
    // Written between two growths, so that a resize which lost the contents would show below.
    ms().setwinvals[1] = 2.5f;
    ms().setwinopts5[3] = 4;
    addsetslot(7);
    EXPECT_EQ(ms().setwincount, start + 2);
    // The tables hold one entry more than the count, times the values per slot: from a start of 0,
    // two slots give sizes 3, 15 and 9.
    EXPECT_EQ(ms().setwinvals.size(), std::size_t(start + 3));
    EXPECT_EQ(ms().setwinopts5.size(), std::size_t(5 * (start + 3)));
    EXPECT_EQ(ms().setwinopts3.size(), std::size_t(3 * (start + 3)));
    EXPECT_EQ(ms().setwinvals[1], 2.5f);
    EXPECT_EQ(ms().setwinopts5[3], 4);
    // Neither of these calls adds a slot: it takes both window 7 and the modid preglage.
    addsetslot(6);
    cs().modid = QStringLiteral("entry");
    addsetslot(7);
    EXPECT_EQ(ms().setwincount, start + 2);
}

// The drawing layer stands below the registry and reaches it only through
// hooks that nobody installs by hand: a hook left empty would quietly make
// no preview window and count no settings window.
TEST_F(Registry, DrawingLayerReachesTheRegistryWithoutAnInstall) {
    const output::WindowHooks& h = output::windowhooks();
    // ASSERT ends the test here, as the calls below must not run on an empty hook.
    ASSERT_TRUE(h.defaultWindow && h.graphWindow && h.addsetslot && h.answer);
    EXPECT_EQ(h.defaultWindow(5), defaultWindow(5));
    EXPECT_EQ(h.graphWindow(3), graphWindow(3));
    ms().answer = QStringLiteral("annul");
    EXPECT_EQ(h.answer(), QStringLiteral("annul"));
    cs().modid = QStringLiteral("preglage");
    const int start = ms().setwincount;
    // Counts a slot through the addsetslot hook, which needs the modid set above.
    output::drz_load(7, 0);
    EXPECT_EQ(ms().setwincount, start + 1);
    EXPECT_EQ(ms().setwinflags.size(), std::size_t(start + 2));
}

TEST_F(Registry, WindowsAndGraphInstancesAreMadeOnceWithTheirPictures) {
    EXPECT_EQ(defaultWindow(0), nullptr);
    EXPECT_EQ(defaultWindow(14), nullptr);
    // Asked before defaultWindow(4) makes the window, as existingWindow only looks one up.
    EXPECT_EQ(existingWindow(4), nullptr);
    forms::Form* w4 = defaultWindow(4);
    EXPECT_EQ(defaultWindow(4), w4);
    EXPECT_EQ(w4->objectName(), "Feuille4");
    for (const char* pic : {"Image1", "Image2", "Image3"})
        EXPECT_NE(w4->find<forms::PictureBox>(pic), nullptr);
    forms::Form* g5 = graphWindow(5);
    EXPECT_NE(g5, defaultWindow(1));
    EXPECT_EQ(graphWindow(5), g5);
    EXPECT_EQ(graphWindow(17), nullptr);
    // A registered owner's window replaces the stand-in.
    registerWindow(9, [] { return new forms::Form(QStringLiteral("Feuille9real")); });
    // Slot 9 was not asked for earlier in this test, so the registered factory makes its first
    // window.
    EXPECT_EQ(defaultWindow(9)->objectName(), "Feuille9real");
    registerWindow(9, nullptr);
}

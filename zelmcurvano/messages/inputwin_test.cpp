/*
 * Runs the input window through its real life cycle: load, modal show, button or close box,
 * unload. The fixture swaps in the program's window provider, and the tests pass values through
 * the shared inputitems, just as callers do. User actions are queued on a timer before the modal
 * show, since the show does not return until the window goes away.
 */
#include "zelmcurvano/messages/inputwin.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace messages;

namespace {

struct InputWin : testsupport::StateTest {
    output::WindowProvider saved;
    void SetUp() override {
        saved = output::setWindowProvider({});
        installWindowProvider();
    }
    // Windows go first, while the provider that made them is still installed; the saved provider
    // is put back afterwards.
    void TearDown() override {
        resetWindows();
        output::setWindowProvider(saved);
    }
    // Fills the input items before load(), because the Load event copies them into the controls. A
    // window that is still loaded would not take the new values.
    InputWindow* open(const QString& prompt, const QString& title, const QString& def, const QString& left,
                      const QString& top) {
        auto& it = state().inputitems;
        it[1] = prompt;
        it[2] = title;
        it[3] = def;
        it[4] = left;
        it[5] = top;
        auto* w = qobject_cast<InputWindow*>(defaultWindow(13));
        w->load();
        return w;
    }
};

} // namespace

TEST_F(InputWin, InitialisationFillsCentresAndPlaces) {
    InputWindow* w = open("Nombre de classes ?", "", "12", "0", "0");
    EXPECT_EQ(w->Text1->toPlainText(), "Nombre de classes ?");
    EXPECT_EQ(w->Text2->text(), "12");
    EXPECT_EQ(w->windowTitle(), "Zelm-Curvano  ");
    EXPECT_EQ(formup(w), -1);
    EXPECT_EQ(state().formstate[13], "loaded");
    // The buttons as a pair in the middle, the text boxes too.
    int width = w->prop("", "Width").value.toInt();
    int l1 = w->prop("commande1", "Left").value.toInt();
    int r2 =
        width - (w->prop("commande2", "Left").value.toInt() + w->prop("commande2", "Width").value.toInt());
    // The allowance of 15 twips is one pixel at the scale used here. The text box check below
    // compares twice the left edge, so one pixel there counts as 30.
    EXPECT_LE(std::abs(l1 - r2), 15);
    EXPECT_LE(std::abs(2 * w->prop("Text1", "Left").value.toInt() + 4575 - width), 30);
    EXPECT_EQ(w->prop("Text2", "Left").value, w->prop("Text1", "Left").value);
    // Both positions 0: centred on the screen.
    QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_LE(std::abs(w->prop("", "Left").value.toInt() - (screen.width() * 15 - width) / 2), 15);
    w->unload();

    w = open("p", "Zelm-Curvano : courbes cumulées", "", "0", "0");
    EXPECT_EQ(w->windowTitle(), "Zelm-Curvano : courbes cumulées") << "the name once";
    w->unload();

    // One coordinate above zero is enough to turn centring off, so the Top of 0 is then taken
    // literally.
    w = open("p", "titre", "", "1500", "0");
    EXPECT_EQ(w->windowTitle(), "Zelm-Curvano  titre");
    EXPECT_EQ(w->prop("", "Left").value.toInt(), 1500);
    EXPECT_EQ(w->prop("", "Top").value.toInt(), 0);
}

TEST_F(InputWin, ButtonsLeaveTheReplyAndEndTheModalShow) {
    struct Case {
        bool ok;
        const char* typed;
        const char* reply;
    };
    for (Case c : {Case{true, "42", "42"}, Case{false, "42", ""}}) {
        InputWindow* w = open("p", "t", "7", "0", "0");
        // The click waits in the event queue and is delivered by the modal loop. It has to be
        // queued first, as nothing after showmodal() runs until the window is hidden.
        QTimer::singleShot(0, w, [w, c] {
            w->Text2->setText(c.typed);
            (c.ok ? w->commande1 : w->commande2)->click();
        });
        output::showmodal(13, 0, 0);
        EXPECT_FALSE(w->isVisible());
        // The buttons only hide the window, so its reply can be read before it is unloaded.
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(state().inputitems[3], c.reply);
        int16_t n = 130;
        // Unloading here lets the next case initialise the window afresh with its own default of
        // 7.
        unloadform(n);
        EXPECT_FALSE(w->isLoaded());
    }
}

TEST_F(InputWin, CloseBoxAnsweredNoSetsTheSwitchAndKeepsTheDefault) {
    InputWindow* w = open("p", "t", "default", "0", "0");
    core::state().promptclosed = QStringLiteral("O");
    w->load(); // already loaded: no second initialisation
    core::state().promptclosed.clear();
    // Scripts the answer No to the question the close box raises, so no real message box appears.
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{"", rt::btnNo}});
    QTimer::singleShot(0, w, [w] { w->close(); });
    output::showmodal(13, 0, 0);
    EXPECT_EQ(core::state().promptclosed, "O");
    // Closing leaves the default in the reply item, whereas the cancel button empties it. The
    // switch is what tells a closed window from an OK on the default.
    EXPECT_EQ(state().inputitems[3], "default");
    EXPECT_FALSE(w->isLoaded());
    // The next use clears the switch.
    open("p", "t", "", "0", "0");
    EXPECT_EQ(core::state().promptclosed, "");
}

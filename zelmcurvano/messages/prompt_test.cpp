/*
 * Checks the input prompt at two levels. The PromptWin tests open the real window 13 and work it
 * from a timer while the modal call blocks; the Inputdlg test replaces the window with scripted
 * replies to look at the request and the returned text. Both rely on the abort switch being off at
 * the start, since a set switch turns every reply into the empty text.
 */
#include "zelmcurvano/messages/prompt.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/inputwin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace messages {
namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;
using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;

class PromptWin : public testsupport::StateTest {
  protected:
    void SetUp() override {
        // Takes out the answerer in place and keeps it, so that TearDown can put it back for later
        // tests.
        old_ = rt::promptSeam().set({});
        installpromptwindow();
        core::state().abortflag = "N";
    }
    void TearDown() override {
        resetWindows();
        rt::promptSeam().set(std::move(old_));
    }
    // Call this before the prompt, which blocks until the window is done. The timer fires inside
    // the modal event loop and runs act once, when the window is ready.
    void whenShown(std::function<void(InputWindow&)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* w = qobject_cast<InputWindow*>(existingWindow(13));
            // The window may not exist yet, or may be visible before its modal loop has begun; the
            // next tick, 10 ms later, tries again.
            if (!w || !w->isVisible() || !w->inModal()) return;
            // Stopped before act runs, because act can open a message loop of its own in which the
            // timer would fire again. deleteLater is used since the timer is still delivering its
            // signal.
            timer->stop();
            timer->deleteLater();
            act(*w);
        });
        timer->start();
    }
    rt::Seam<rt::PromptRequest, rt::PromptReply>::Fn old_;
};

TEST_F(PromptWin, TypedEmptyAndClosedAnswers) {
    whenShown([](InputWindow& w) {
        EXPECT_EQ(w.Text2->text(), " 7 ") << "the default, blanks kept";
        w.Text2->setText("42");
        w.commande1->click();
    });
    EXPECT_EQ(inputdlg("Combien ?", "titre", " 7 ", 0, 0), "42");

    whenShown([](InputWindow& w) { w.commande1->click(); });
    EXPECT_EQ(inputdlg("p", "t", " 7 ", 0, 0), " 7 ") << "OK keeps the default untouched";

    whenShown([](InputWindow& w) { w.commande2->click(); });
    EXPECT_EQ(inputdlg("p", "t", "7", 0, 0), "");
    EXPECT_FALSE(core::isswitch(3));

    // The close box, and the user stays in the program.
    Box box(rt::messageSeam(), {{"", rt::btnNo}});
    whenShown([](InputWindow& w) { w.close(); });
    // Closing by the box gives back the default, unlike Cancel, which gives the empty text.
    EXPECT_EQ(inputdlg("p", "t", "7", 0, 0), "7");
    EXPECT_TRUE(core::isswitch(3));

    // The next prompt empties the switch.
    whenShown([](InputWindow& w) { w.commande1->click(); });
    inputdlg("p", "t", "8", 200, 0);
    EXPECT_FALSE(core::isswitch(3));
}

// A caller of the seam itself (the language question) gets the request's
// caption, text, default and place, not what the last prompt left.
TEST_F(PromptWin, TheWindowShowsTheRequestItIsGiven) {
    whenShown([](InputWindow& w) { w.commande1->click(); });
    // Leaves its own caption, text and default in inputitems, so a window that ignored the next
    // request would show them.
    inputdlg("base ?", "conversion", "16", 0, 0);

    rt::PromptRequest req;
    req.prompt = "Quel est la langue à utiliser ?";
    req.title = "Environnement : language";
    req.defaultText = "A";
    req.left = 1500;
    req.top = 0;
    whenShown([](InputWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Zelm-Curvano  Environnement : language");
        EXPECT_EQ(w.Text1->toPlainText(), "Quel est la langue à utiliser ?");
        EXPECT_EQ(w.Text2->text(), "A");
        // 1500 twips are 100 pixels of 15 twips; the tolerance allows one pixel of rounding.
        EXPECT_NEAR(w.prop(QString(), "Left").value.toInt(), 1500, 15);
        EXPECT_EQ(w.prop(QString(), "Top").value.toInt(), 0);
        EXPECT_TRUE(w.commande1->isVisible());
        EXPECT_EQ(w.commande2->text(), "Annuler");
        w.Text2->setText("u");
        w.commande1->click();
    });
    const rt::PromptReply r = rt::promptSeam().ask(req);
    EXPECT_EQ(r.text, "u");
    EXPECT_FALSE(r.cancelled || r.closed);
    // Either outcome will do, a window that is gone or one that is only hidden.
    EXPECT_EQ(existingWindow(13) ? existingWindow(13)->isVisible() : false, false);
}

using Inputdlg = testsupport::StateTest;

TEST_F(Inputdlg, ScriptedRepliesAndTheAbortSwitch) {
    core::state().abortflag = "N";
    {
        Prompt p(rt::promptSeam(), {{"t: p", rt::PromptReply::close()}});
        EXPECT_EQ(inputdlg("p", "t", "def", 200, 0), "def");
        // A left of 200 alone places the window, so it reaches the request unchanged.
        EXPECT_EQ(p.requests().front().left, 200);
        EXPECT_TRUE(core::isswitch(3));
    }
    {
        Prompt p(rt::promptSeam(), {{"", rt::PromptReply::answer("x")}});
        // Set before the call, the stop switch makes inputdlg drop the scripted "x" after the seam
        // has been asked; the request is still recorded and can be checked.
        core::state().stopflag = "o";
        EXPECT_EQ(inputdlg("p", "t", "def", 0, 0), "");
        EXPECT_EQ(p.requests().front().left, -1) << "centred";
    }
}

} // namespace
} // namespace messages

#include "zelmcurvano/messages/prompt.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/inputwin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace messages {
namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;
using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;

class PromptWin : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = rt::promptSeam().set({});
        installpromptwindow();
        core::state().abortflag = "N";
    }
    void TearDown() override {
        resetWindows();
        rt::promptSeam().set(std::move(old_));
    }
    void whenShown(std::function<void(InputWindow&)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* w = qobject_cast<InputWindow*>(existingWindow(13));
            if (!w || !w->isVisible() || !w->inModal()) return;
            timer->stop();
            timer->deleteLater();
            act(*w);
        });
        timer->start();
    }
    rt::Seam<rt::PromptRequest, rt::PromptReply>::Fn old_;
    core::StateGuard core_;
    StateGuard mine_;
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
    EXPECT_EQ(inputdlg("p", "t", "7", 0, 0), "7");
    EXPECT_TRUE(core::isswitch(3));

    // The next prompt empties the switch.
    whenShown([](InputWindow& w) { w.commande1->click(); });
    inputdlg("p", "t", "8", 200, 0);
    EXPECT_FALSE(core::isswitch(3));
}

TEST(Inputdlg, ScriptedRepliesAndTheAbortSwitch) {
    core::StateGuard g;
    StateGuard m;
    core::state().abortflag = "N";
    {
        Prompt p(rt::promptSeam(), {{"t: p", rt::PromptReply::close()}});
        EXPECT_EQ(inputdlg("p", "t", "def", 200, 0), "def");
        EXPECT_EQ(p.requests().front().left, 200);
        EXPECT_TRUE(core::isswitch(3));
    }
    {
        Prompt p(rt::promptSeam(), {{"", rt::PromptReply::answer("x")}});
        core::state().stopflag = "o";
        EXPECT_EQ(inputdlg("p", "t", "def", 0, 0), "");
        EXPECT_EQ(p.requests().front().left, -1) << "centred";
    }
}

} // namespace
} // namespace messages

/*
 * Checks the panel from the inside out: first the layout arithmetic, the answer record and the
 * question texts on plain values, then the real window through the exported calls. A showsel1 to
 * showsel4 call blocks until it is answered, so a window test queues its reaction with
 * driveNextDialog before it asks. The panel is shared by the whole process, so each window test
 * leaves it closed for the next.
 */
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/selpanel.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(PanelLayoutTest, ScalesControlsAndFormByTheScreenWidth) {
    const PanelLayout d = panelDesign();
    EXPECT_EQ(scalePanel(d, 1024).memos, d.memos);
    EXPECT_EQ(scalePanel(d, 1024).form, d.form);

    const PanelLayout p800 = scalePanel(d, 800);
    // The left edge stays 8, as memos are scaled in top, width and height only.
    EXPECT_EQ(p800.memos[1], QRect(8, 185 * 800 / 1024, 521 * 800 / 1024, 75 * 800 / 1024));
    EXPECT_EQ(p800.oks[3], QRect(544 * 800 / 1024, 420 * 800 / 1024, 201 * 800 / 1024, 25 * 800 / 1024));
    EXPECT_EQ(p800.radios[0].height(), 35); // heights grow only above 1024
    EXPECT_EQ(p800.form, QSize(612, 375));  // 612.5 to even, 375 exactly

    const PanelLayout p640 = scalePanel(d, 640);
    EXPECT_EQ(p640.form, QSize(637, 360)); // 490 x 1.3, 300 x 1.2

    const PanelLayout p1280 = scalePanel(d, 1280);
    // Each value is multiplied by 1.25 and truncated: 275 gives 343.75 and so 343, 201 gives 251,
    // and the height 35 grows to 43 because the scale is above 1024.
    EXPECT_EQ(p1280.radios[2], QRect(680, 343, 251, 43));
    EXPECT_EQ(p1280.form, QSize(980, 600));
}

TEST(PanelAnswersTest, OkGivesTheSelectionAndAClosingGivesNine) {
    PanelAnswers a;
    a.ask(2);
    a.pressOk(2);
    EXPECT_EQ(a.result(2), 0); // the group starts on "non/no"
    a.ask(3);
    a.select(true);
    a.pressOk(3);
    EXPECT_EQ(a.result(3), 1);
    a.ask(4);
    a.closing(true); // hidesel's close is no answer
    // Read with word, since result gives 9 for an unanswered group too and could not tell the two
    // apart.
    EXPECT_EQ(a.word(4), 0);
    a.closing(false);
    EXPECT_EQ(a.result(4), 9);
}

TEST(PanelQuestions, TheChangeOfVariableShowsItsValue) {
    EXPECT_EQ(panelQuestion(3, 65, 2.5f), QStringLiteral("A change of variable for x\r\nwith a value of : "
                                                         "2.5\r\nhas been saved, do you want to reuse it ?"));
    EXPECT_TRUE(panelQuestion(1, 70, 0).startsWith(QStringLiteral("Un filtre a été défini")));
}

namespace {
// Queues the reaction to the next question. With yes false it only presses ok and so relies on no
// being preselected.
void answer(int g, bool yes) {
    driveNextDialog([g, yes](QWidget* w) {
        auto* group = w->findChild<QGroupBox*>(QStringLiteral("RadioGroup%1").arg(g));
        EXPECT_TRUE(group->isEnabled());
        // findChildren lists the buttons in the order they were created, so the first one is yes.
        if (yes) group->findChildren<QRadioButton*>().at(0)->click();
        w->findChild<QPushButton*>(QStringLiteral("ok%1").arg(g))->click();
    });
}
} // namespace

TEST(PanelWindow, AsksTheQuestionsInTurnAndEndsWithNineWhenClosed) {
    int32_t h = 0;
    EXPECT_EQ(showsel(0, 0, 1024, 0, &h), 0); // nothing open: nothing done
    EXPECT_EQ(showsel1(0, 0), 9);             // no panel: no question

    const int32_t handle = showsel(0, 65, 1024, 1, &h);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(h, handle);
    QWidget* w = panelWindow();
    ASSERT_TRUE(w && w->isVisible());
    // A fresh panel has all its groups locked until a question is asked.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("ok1"))->isEnabled());

    answer(1, true);
    EXPECT_EQ(showsel1(0, 0), 1);
    answer(2, false);
    EXPECT_EQ(showsel2(0, 0), 0);
    // An answered group is locked again, while the window itself stays open for the next question.
    EXPECT_FALSE(w->findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->isEnabled());

    driveNextDialog([](QWidget* p) {
        EXPECT_TRUE(p->findChild<QPlainTextEdit*>(QStringLiteral("Memo3"))
                        ->toPlainText()
                        .contains(QStringLiteral("1.25")));
        // Stands for the user closing the window: closingByProgram is false, so the waiting call
        // gets 9.
        p->close();
    });
    EXPECT_EQ(showsel3(0, 1.25f, 0), 9);
    EXPECT_EQ(showsel4(0, 0), 9); // the panel is gone
    // The close inside the question only posted the deletion; until it runs, panelWindow() would
    // still give the hidden form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panelWindow(), nullptr);
    // A handle left over from the closed panel opens a new one.
    EXPECT_NE(showsel(0, 65, 1024, 1, &h), 0);
    ASSERT_NE(panelWindow(), nullptr);
    EXPECT_TRUE(panelWindow()->isVisible());
    showsel(0, 65, 1024, 0, &h);
}

TEST(PanelWindow, ModeZeroClosesThePanelAndClearsTheHandle) {
    int32_t h = 0;
    showsel(0, 70, 800, 1, &h);
    ASSERT_NE(panelWindow(), nullptr);
    EXPECT_EQ(panelWindow()->size(), QSize(612, 375));
    EXPECT_EQ(showsel(0, 70, 800, 5, &h), h); // another mode changes nothing
    EXPECT_EQ(showsel(0, 70, 800, 0, &h), 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(panelWindow(), nullptr);
    EXPECT_EQ(showsel4(0, 0), 9);
}

// The question asked has its ok in the focus, so that Return answers it with
// the choice shown (no, unless changed).
TEST(PanelWindow, ReturnAnswersWithTheChoiceShown) {
    int32_t h = 0;
    ASSERT_NE(showsel(0, 65, 1024, 1, &h), 0);
    driveNextDialog([](QWidget* p) {
        auto* ok = p->findChild<QPushButton*>(QStringLiteral("ok1"));
        ASSERT_TRUE(ok);
        // focusWidget() gives the child that holds the focus within this window, even if the
        // platform has not made the window active.
        EXPECT_EQ(p->focusWidget(), ok);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(ok, &press);
    });
    EXPECT_EQ(showsel1(0, 0), 0);
    showsel(0, 65, 1024, 0, &h);
}

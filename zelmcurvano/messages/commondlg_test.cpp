/*
 * Runs the file, font and print-flag wrappers against scripted replies instead of real dialogs,
 * and checks both what a dialog was asked and what was left in dlgresult. The fixture resets the
 * model and installs the window provider first, because the dialog control sits on window 6 and
 * reaching it loads that window. The last two cases look at the host window itself: it loads
 * hidden with a title in the current language, and its ok button ends the modal showing.
 */
#include "zelmcurvano/messages/commondlg.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/aboutwin.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace messages;
using FileScript = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

class CommonDialogs : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        installWindowProvider();
    }
    // A window 6 left loaded by a test is unloaded, so that the next one starts without it.
    void TearDown() override {
        if (forms::Form* w = existingWindow(6)) {
            int16_t six = 6;
            if (w->isLoaded()) unloadform(six);
        }
    }
};

} // namespace

TEST_F(CommonDialogs, PrintFlagsOnlyOnWindowSixAndOnceTheObjectExists) {
    cdlsetflags(6, 4, QStringLiteral("print"));
    // The 4 set above was dropped because `made` is still false; the mask 0xFF would let any of
    // the low eight bits through.
    EXPECT_EQ(cdlgetflags(6, 0xFF, QStringLiteral("print")), 0); // not made yet
    prndlgprops().made = true;
    // Each of these two calls has one thing wrong, the kind here and the window number in the
    // next, so neither may touch the flags.
    cdlsetflags(6, 4 | 8, QStringLiteral("open"));
    cdlsetflags(5, 4 | 8, QStringLiteral("print"));
    EXPECT_EQ(prndlgprops().flags, 0);
    cdlsetflags(6, 4 | 8, QStringLiteral("print"));
    // The stored flags are 12, and the mask 4 leaves 4.
    EXPECT_EQ(cdlgetflags(6, 4, QStringLiteral("print")), 4);
    EXPECT_EQ(cdlgetflags(6, 4, QStringLiteral("save")), 0);
    EXPECT_EQ(cdlgetflags(5, 4, QStringLiteral("print")), 0);
    cdlcancelerr(6, 1, QStringLiteral("print"));
    EXPECT_TRUE(prndlgprops().cancelerror);
}

TEST_F(CommonDialogs, FileDialogKeepsFormerIndexAndFlagsAndReportsCancel) {
    {
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(QStringLiteral("/d/a.xy"))},
                                        {QString(), rt::FileReply::choose(QStringLiteral("/d/b.xy"))}});
        cdlfile(1, 512, QStringLiteral("t"), QString(), QStringLiteral("x|*.x"), 3, QStringLiteral("/d"),
                QString());
        // Index and flags are both 0 here, so the second request must repeat the 3 and the 512 of
        // the first.
        cdlfile(2, 0, QStringLiteral("t"), QString(), QStringLiteral("x|*.x"), 0, QStringLiteral("/d"),
                QString());
        EXPECT_EQ(dlg.requests()[1].filterIndex, 3);
        EXPECT_EQ(dlg.requests()[1].flags, 512);
        EXPECT_EQ(dlg.requests()[1].kind, rt::FileRequest::Save);
        EXPECT_EQ(state().dlgresult[1], QStringLiteral("/d/b.xy"));
        EXPECT_EQ(state().dlgresult[2], QStringLiteral("b.xy"));
    }
    // Kind 3 shows nothing.
    cdlfile(3, 0, QString(), QString(), QString(), 0, QString(), QString());
    EXPECT_EQ(state().dlgresult[1], QStringLiteral("/d/b.xy"));
    // With CancelError on, a cancel is error 32755 and the results stay.
    cdlcancelerr(6, 1, QString());
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    try {
        // The call has to throw; reaching the line after it is itself the failure.
        cdlfile(1, 0, QString(), QString(), QString(), 0, QString(), QString());
        ADD_FAILURE() << "no cancel error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errCancel); }
    EXPECT_EQ(state().dlgresult[1], QStringLiteral("/d/b.xy"));
}

// The default extension reaches the chooser; a choice without a name is no
// file (an empty result), not a cancel.
TEST_F(CommonDialogs, FileDialogPassesTheDefaultExtensionAndAnEmptyChoice) {
    // With CancelError on, an empty choice mistaken for a cancel would throw, so a plain return
    // from cdlfile shows that the two are told apart.
    cdlcancelerr(6, 1, QString());
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(QString())}});
    cdlfile(2, 2, QString(), QStringLiteral("ps"), QStringLiteral("pct (*.pct)|*.pct"), 2,
            QStringLiteral("/d"), QStringLiteral("pct"));
    EXPECT_EQ(dlg.requests()[0].defaultExt, QStringLiteral("pct"));
    EXPECT_TRUE(state().dlgresult[1].isEmpty());
    EXPECT_TRUE(state().dlgresult[2].isEmpty());
}

TEST_F(CommonDialogs, FontDialogResultsAsTexts) {
    // A size of 10.5 has a fraction, which brings the decimal separator into the text; italic is
    // not given and must come back as "False".
    rt::Script<FontRequest, FontReply> dlg(
        fontSeam(), {{QString(), FontReply::choose(QStringLiteral("Times"), 10.5f, true)}});
    cdlfont(4, QStringLiteral("arial"), 0x13003, 8, 7, 12);
    EXPECT_EQ(dlg.requests()[0].flags, 0x13003);
    EXPECT_EQ(state().dlgresult[5], QStringLiteral("Times"));
    // The size as the locale writes it: "10,5" under a French locale.
    EXPECT_EQ(state().dlgresult[6], QStringLiteral("10") + rt::decimalSep() + QStringLiteral("5"));
    EXPECT_EQ(state().dlgresult[7], QStringLiteral("True"));
    EXPECT_EQ(state().dlgresult[8], QStringLiteral("False"));
    cdlfont(1, QStringLiteral("x"), 0, 8, 7, 12); // not the font kind: nothing asked
}

TEST_F(CommonDialogs, ReachingTheDialogLoadsTheAboutWindowHidden) {
    // The language is set before the first access, since the title is checked as the load left it.
    core::state().lang = QStringLiteral("F");
    dialogue1();
    forms::Form* w = existingWindow(6);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("A propos de 'Zelm-Curvano'"));
    EXPECT_TRUE(dialogue1()->CancelError);
    EXPECT_EQ(state().formstate[6], QStringLiteral("loaded"));
}

TEST_F(CommonDialogs, AboutOkClosesAndCountsTwice) {
    core::state().lang = QStringLiteral("A");
    const int before = core::state().cmdcount;
    // showabout does not return until the window closes, so the click is queued beforehand and
    // runs inside the modal loop.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<mainwin::AboutWindow*>(existingWindow(6));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("About 'Zelm-Curvano'"));
        EXPECT_GE(state().aboutpass, 1); // the first pass drew the text
        w->Commande1->click();
    });
    mainwin::showabout();
    EXPECT_EQ(core::state().cmdcount, before + 2);
    EXPECT_EQ(state().aboutpass, 0);
    EXPECT_EQ(state().formstate[6], QStringLiteral("unloaded"));
}

#include "zelmcurvano/mainwin/resolution.h"

#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace messages;
using namespace mainwin;
using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// A plot options window with the controls the two panels name.
forms::Form* makeOptions() {
    // Builds only some of the controls that the commands name, at least one for each kind of check
    // made below; many names in their lists have no control here.
    auto* f = new forms::Form(QStringLiteral("Feuille7"));
    f->resize(600, 400);
    for (const char* n : {"Cadre1", "Cadre2", "Cadre3", "Cadre4"})
        f->add<QGroupBox>(QLatin1String(n), 0, 0, 1500, 900);
    for (const char* n : {"Coche1", "Coche7", "Coche10"})
        f->add<QCheckBox>(QLatin1String(n), 0, 0, 1500, 300);
    auto* l3 = f->add<QComboBox>(QStringLiteral("ListeModifiable3"), 0, 0, 1500, 300);
    l3->setEditable(true);
    f->add<QComboBox>(QStringLiteral("ListeModifiable1"), 0, 0, 1500, 300);
    f->add<QLineEdit>(QStringLiteral("Texte1"), 0, 0, 3000, 300);
    auto* close = f->add<QPushButton>(QStringLiteral("Commande2"), 0, 0, 1200, 400);
    // Hiding the form is what ends the modal loop, so a click on Commande2 lets the command
    // return.
    QObject::connect(close, &QPushButton::clicked, f, [f] { f->hideForm(); });
    useStandardHandlers(*f, 7);
    return f;
}

// Swaps in the registry's window provider for each test and keeps the previous one, which TearDown
// puts back after the windows are reset and slot 7 has lost its factory.
struct SettingsCommands : testsupport::StateTest {
    output::WindowProvider saved;
    void SetUp() override {
        saved = output::setWindowProvider({});
        registerWindow(7, makeOptions);
        installWindowProvider();
    }
    void TearDown() override {
        resetWindows();
        registerWindow(7, {});
        output::setWindowProvider(saved);
    }
    static bool shown(forms::Form* f, const char* name) {
        // isHidden reports the control's own setting, whereas isVisible would also be false
        // whenever a parent is not shown.
        return !qobject_cast<QWidget*>(f->control(QLatin1String(name)))->isHidden();
    }
};

} // namespace

TEST_F(SettingsCommands, ResolutionShowsTheFrenchNoticeAndOnlyTheResolutionPanel) {
    // With language "A" the panel's text is expected in English, which sets it apart from the
    // notice, expected in French below.
    core::state().lang = QStringLiteral("A");
    core::state().cmdword = QStringLiteral("resolution");
    Box box(rt::messageSeam());
    box.expect(QStringLiteral("le programme s'adapte automatiquement à la résolution du système"), rt::btnOK);
    bool seen = false;
    // Queued before the call because presolution does not return until the panel is closed.
    QTimer::singleShot(0, [&] {
        forms::Form* f = existingWindow(7);
        // A failed ASSERT leaves only this lambda, not the test; seen then stays false and is
        // caught after the command.
        ASSERT_TRUE(f && f->inModal());
        seen = true;
        EXPECT_TRUE(shown(f, "Cadre1"));
        for (const char* n : {"Cadre2", "Cadre3", "Cadre4", "Coche1", "Coche7", "Coche10", "ListeModifiable1",
                              "ListeModifiable3"})
            EXPECT_FALSE(shown(f, n)) << n;
        EXPECT_EQ(
            f->prop(QStringLiteral("Texte1"), QStringLiteral("Text")).value.toString(),
            QStringLiteral(
                "choose the option suited to the displaying resolution as settled in Windows' parameters"));
        EXPECT_EQ(f->prop(QStringLiteral("ListeModifiable3"), QStringLiteral("Text")).value.toString(),
                  QStringLiteral("N/A"));
        // Ends the modal loop, so that presolution can go on to unload the form.
        f->hideForm();
    });
    presolution();
    // Without this check the test could pass although none of the expectations in the lambda had
    // run.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(box.done());
    const rt::MessageRequest& r = box.requests().front();
    EXPECT_EQ(r.text.back(), QLatin1Char(' ')); // the notice ends with a space
    EXPECT_EQ(core::state().modid, QStringLiteral("presolution"));
    EXPECT_TRUE(core::state().cmdword.isEmpty());
    EXPECT_EQ(messages::state().formstate[7], QStringLiteral("unloaded"));
    // The exact width depends on the screen the test runs on, so only its sign is checked.
    EXPECT_GT(core::state().scrwidth, 0);
}

TEST_F(SettingsCommands, ReglageShowsTheGraduationPanelWithEscapeOnClose) {
    // Starts from 1 so that the 0 expected at the end proves the command reset it.
    core::state().tuningsdone = 1;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        forms::Form* f = existingWindow(7);
        ASSERT_TRUE(f && f->inModal());
        seen = true;
        EXPECT_TRUE(shown(f, "Cadre2"));
        EXPECT_TRUE(shown(f, "Coche1"));
        EXPECT_FALSE(shown(f, "Cadre1"));
        EXPECT_FALSE(shown(f, "Cadre3"));
        // Escape where the focus is presses FERMER, which closes the panel.
        QWidget* at = f->focusWidget() ? f->focusWidget() : f;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        // Delivered directly to the focused control, so the key has to find its way from there to
        // the cancel button.
        QCoreApplication::sendEvent(at, &escape);
    });
    reglage();
    EXPECT_TRUE(seen);
    EXPECT_EQ(core::state().modid, QStringLiteral("preglage"));
    EXPECT_EQ(core::state().cmdword, QStringLiteral("reglage"));
    EXPECT_EQ(core::state().tuningsdone, 0);
    EXPECT_EQ(messages::state().formstate[7], QStringLiteral("loaded")); // its handlers close it
}

TEST_F(SettingsCommands, ReglageAbandonedWhileLoadingShowsNothing) {
    // An abort flag already set makes the command give up at its test just after the load.
    core::state().abortflag = QStringLiteral("O");
    reglage();
    EXPECT_EQ(messages::state().formstate[7], QStringLiteral("unloaded"));
    forms::Form* f = existingWindow(7);
    // An unloaded form may be gone or merely hidden; both count as not shown.
    EXPECT_TRUE(!f || !f->isVisible());
}

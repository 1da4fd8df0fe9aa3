/*
 * Sets up the window of registry slot 11 and answers attempts to close it. The factory given to
 * the registry builds the controls, formLoad then has loadprogress dress the window and marks it
 * up and loaded, and formQueryUnload turns the reason for unloading into a question, then into
 * quitting or carrying on. Form states, the command word and the abort flag are shared through
 * messages::state() and core::state().
 */
#include "zelmcurvano/mainwin/progresswin.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/colours.h"

#include <QLabel>
#include <QLineEdit>

namespace mainwin {

using namespace core;

namespace {
bool registered = false;
}

ProgressWindow::ProgressWindow() : forms::Form(QStringLiteral("feuille11")) {
    setWindowTitle(QStringLiteral("Curvano"));
    resize(forms::twipsToPixelsX(4800), forms::twipsToPixelsY(2400));
    Image1 = add<forms::PictureBox>(QStringLiteral("Image1"), 120, 120, 1200, 1200);
    Text1 = add<QLineEdit>(QStringLiteral("Text1"), 1440, 360, 3000, 375);
    Text1->setText(QStringLiteral("Tracé en cours d'exécution"));
    Text1->setReadOnly(true);
    Label1 = add<QLabel>(QStringLiteral("Label1"), 1440, 960, 3000, 375);
}

void loadprogress() {
    // While slot 11 is marked "loaded" a further call leaves size, title and colours as they are.
    if (messages::state().formstate[11] == QLatin1String("loaded")) return;
    forms::Form* w = messages::existingWindow(11);
    if (!w) return;
    messages::inifdim(11);
    messages::formtag(*w, 11);
    // Replaces the fixed title given by the constructor with message 929.
    w->setWindowTitle(core::msg(929));
    services::formcolor(*w);
    output::drz_autoredraw(111, 0, -1);
}

void ProgressWindow::formLoad() {
    loadprogress();
    messages::setFormup(this, -1);
    messages::formloaded(11, 0);
}

bool ProgressWindow::formQueryUnload(int mode) {
    State& s = state();
    const QString word = messages::unloadmode(static_cast<int16_t>(mode), 11);
    messages::State& m = messages::state();
    // Read before either question, so the console's place is kept whatever the answer and whatever
    // the unload mode.
    if (forms::Form* console = messages::existingWindow(3)) {
        m.consoletop = console->prop(QString(), QStringLiteral("Top")).value.toFloat();
        m.consoleleft = console->prop(QString(), QStringLiteral("Left")).value.toFloat();
    }
    if (word == QLatin1String("ui")) {
        // Only the answer 6 quits; on another answer one more command is counted, the abort flag
        // becomes "O" and the command word is emptied.
        if (showmsg(1, core::msg(405), 36, QStringLiteral("confirmation")) == 6) {
            quitall(this);
        } else {
            s.cmdcount += 1;
            s.abortflag = QStringLiteral("O");
            s.cmdword.clear();
        }
    } else if (word == QLatin1String("system") || word == QLatin1String("undef")) {
        if (showmsg(1, core::msg(845), 4148, core::msg(11)) == 6) {
            quitall(this);
        } else if (s.scrshadowmode == 0) {
            // After a refusal here no abort is set: the console is hidden if it exists, and only
            // while scrshadowmode is 0.
            if (forms::Form* console = messages::existingWindow(3)) console->hideForm();
            messages::f3turn();
        }
    }
    // Unload words that match neither branch come straight here, so they are marked without a
    // question.
    int16_t eleven = 11;
    messages::markunload(eleven, this);
    return false;
}

void registerprogresswindow() {
    if (registered) return;
    registered = true;
    messages::registerWindow(11, [] { return new ProgressWindow; });
}

} // namespace mainwin

/*
 * Carries the editors' questions and answers between their code and the console. turn places the
 * question in the shared message state and runs it; reply then reads the answer there, so it has
 * to be read before the next turn.
 */
#include "zelmcurvano/listedit/dialogue.h"

#include "forms/form.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

namespace listedit {

QString ctext(int16_t n) {
    return core::getmsg(n, 1);
}

bool turn(const QString& text, const char* needanswer, bool keep) {
    auto& m = messages::state();
    messages::resetf3();
    // This has to precede addmsg, which adds the new text after whatever msgtext still holds.
    if (!keep) m.msgtext.clear();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QLatin1String(needanswer);
    // An empty answer means what the question's own hint says, never what
    // an earlier module left as default.
    m.defanswer.clear();
    messages::f3turn();
    if (core::isswitch(1)) {
        core::finmodule();
        return false;
    }
    return true;
}

QString reply() {
    return messages::state().answer;
}

void cancelbox() {
    core::showmsg(1, core::msg(29), 64, core::msg(99));
}

void showgraph() {
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    // Without a default window there is nothing to show, but the key mode is set all the same.
    if (forms::Form* f = messages::defaultWindow(1)) f->showForm();
}

void reportline(const QString& text) {
    output::drz_print(11, 0, text, 0, 0);
}

} // namespace listedit

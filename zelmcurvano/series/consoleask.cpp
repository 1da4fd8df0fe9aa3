/*
 * Puts the generators' questions to the user and writes their explanation pages on the picture of
 * window 1. A question goes out through the shared messages state: askconsole fills it, runs the
 * turn and reports whether the abort switch stayed clear, and lastanswer then reads the answer
 * from the same state. Read it before the next question is asked.
 */
#include "zelmcurvano/series/consoleask.h"

#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

namespace series {

bool askconsole(const QString& text, const char* needanswer, bool cancelok, const QString& dflt) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QString::fromLatin1(needanswer);
    m.defanswer = dflt;
    if (!cancelok) m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    // The setting lives in the shared state, so it is cleared after the turn; left at "N" it would
    // carry over to later questions.
    m.f3showcancel.clear();
    return !core::isswitch(1);
}

QString lastanswer() {
    return messages::state().answer;
}

void explain(const QStringList& lines, const QList<int>& green, bool clear) {
    output::drz_load(1, 0);
    if (clear) {
        output::drz_autoredraw(11, 0, -1);
        output::drz_cls(11, 0);
        output::drawelem().curtarget(0);
        output::drawelem().ivisible(false, 0);
    }
    // The picture's own text colour is put back after each green line: with green = {1} only the
    // second line is green.
    const int32_t saved = output::drz_getforecolor(11, 0);
    for (int i = 0; i < lines.size(); ++i) {
        const bool g = green.contains(i);
        if (g) output::drz_forecolor(11, 0, 0x00FF00);
        output::drz_print(11, 0, lines[i], 0, 0);
        if (g) output::drz_forecolor(11, 0, saved);
    }
    output::state().printkeymode = QStringLiteral("ena"); // paintmode
    // The page is for reading while the questions are asked: the window is
    // shown without waiting.
    if (forms::Form* f = messages::defaultWindow(1); f && !f->isVisible()) f->showForm();
}

void hidegraphbutton() {
    if (forms::Form* f = messages::defaultWindow(1))
        if (auto* b = f->find<QWidget>(QStringLiteral("commande1"))) b->setVisible(false);
}

QString cmsg(int16_t n) {
    return core::getmsg(n, 1);
}

void abandonrun() {
    core::state().cmdcount += 1;
    core::finmodule();
}

} // namespace series

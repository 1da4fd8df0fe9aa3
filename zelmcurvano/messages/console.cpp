/*
 * Runs one console question from state to answer: the text in msgtext goes out through the console
 * seam, and the reply is turned into answer, a repeated question or an abandoned command. The
 * window is reached through the seam and the hooks alone, so a turn also works with a scripted
 * answerer and no window. An ended turn clears msgtext, while an abandoned one returns early and
 * leaves it. A print request nests a second turn inside the one it interrupts.
 */
#include "zelmcurvano/messages/console.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"

namespace messages {

using core::crlf;
using core::getmsg;

namespace {
bool required() {
    return state().needanswer.toUpper() == QLatin1String("O");
}

// The wait window a long drawing may have left over the question.
void closewaitwindow() {
    // The handle is set to 0 even when the call fails, so a wait window that cannot be closed
    // neither stops the question nor is tried again.
    State& s = state();
    if (s.waithwnd == 0) return;
    try {
        int16_t codes[256] = {};
        core::dorvik().messagej(0, 0, codes, &s.waithwnd);
    } catch (const rt::Error&) {}
    s.waithwnd = 0;
}
} // namespace

// The function object is built at the first call, so a module can install its callback whatever
// the order of static initialisation.
std::function<void()>& okrightclick() {
    static std::function<void()> f;
    return f;
}

ConsoleHooks& consolehooks() {
    static ConsoleHooks h;
    return h;
}

QString addmsg(int16_t flag, const QString& text) {
    return flag == 1 ? state().msgtext + text : state().msgtext;
}

void f3turn() {
    State& s = state();
    for (;;) {
        // Repeated before each asking, a refused one included.
        closewaitwindow();
        rt::ConsoleRequest req;
        req.text = s.msgtext;
        req.defanswer = s.defanswer;
        req.prefill = s.f3prefill;
        req.needanswer = required();
        const rt::ConsoleReply reply = rt::consoleSeam().ask(req);
        switch (reply.outcome) {
        case rt::ConsoleReply::Answered:
            s.f3refused.clear();
            s.progcheck.clear();
            if (!reply.text.isEmpty()) {
                s.answer = reply.text;
            } else if (required()) {
                // The refusal is appended to the question itself, so two empty replies leave two
                // refusal lines under it.
                s.msgtext += crlf + getmsg(743, 1);
                s.f3refused = QStringLiteral("o");
            } else {
                s.answer = s.defanswer;
            }
            break;
        case rt::ConsoleReply::Cancelled:
            s.f3refused.clear();
            s.answer = QStringLiteral("annul");
            break;
        case rt::ConsoleReply::Closed:
            s.f3refused.clear();
            // The window's own close protocol may already have abandoned.
            if (!core::isswitch(2)) consoleclosed(true);
            break;
        case rt::ConsoleReply::Abandoned:
            if (!core::isswitch(2)) consoleended();
            break;
        }
        // Leaves before the hook and the clearing below, so an abandoned question stays in msgtext
        // and the window is not set back.
        if (core::isswitch(2)) return;
        if (s.f3refused == QLatin1String("o")) continue;
        break;
    }
    // The answer is already stored here, so the hook may empty the answer box.
    if (consolehooks().endturn) consolehooks().endturn();
    s.msgtext.clear();
    s.f3richview.clear();
    s.f3prefill.clear();
}

int16_t linelimit() {
    // At 800 pixels this is 77.5, which rounds to the even 78; at 1280 it is exactly 124.
    return rt::CInt(core::state().scrwidth / 640.0 * 62.0);
}

bool f3oneline(const QString& text) {
    return text.size() <= linelimit() && state().f3richview != QLatin1String("o");
}

void f3ask() {
    State& s = state();
    // Measured first, and msgtext cleared last, because the display hook reads the text from the
    // state.
    const bool oneline = f3oneline(s.msgtext);
    if (consolehooks().display) consolehooks().display(oneline);
    s.f3richview.clear();
    s.msgtext.clear();
    s.f3prefill.clear();
}

void resetf3() {
    if (consolehooks().reset) consolehooks().reset();
    state().f3showanswer = QStringLiteral("O");
}

QString yesno(const QString& reply, const QString& mode) {
    // One letter decides, in either case: "oui" gives "O", which is a yes in French but neither
    // yes nor no in English.
    const QString c = reply.left(1).toUpper();
    const QString yes = core::tr2("O", "Y");
    const bool isyes = !c.isEmpty() && (c == yes || c == QLatin1String("1"));
    const bool isno = c == QLatin1String("N") || c == QLatin1String("0");
    if (mode.isEmpty() || mode == QLatin1String("non"))
        return isyes ? QStringLiteral("O") : QStringLiteral("N");
    if (mode == QLatin1String("oui")) return isno ? QStringLiteral("N") : QStringLiteral("O");
    if (mode == QLatin1String("undef")) {
        if (isno) return QStringLiteral("N");
        if (isyes) return QStringLiteral("O");
        return QStringLiteral("undef");
    }
    return QString();
}

rt::ConsoleReply printrequest(const QString& typed) {
    State& s = state();
    core::State& c = core::state();
    s.printreq = QStringLiteral("o");
    // The reset comes before the turn, so the confirmation is asked in a fresh window; typed was
    // passed in by value of the caller's text and outlives it.
    resetf3();
    s.msgtext += crlf + getmsg(746, 1);
    f3turn();
    if (core::isswitch(2)) {
        if (c.modid == QStringLiteral("édition")) core::finmodule();
        return rt::ConsoleReply::abandon();
    }
    if (s.answer == QLatin1String("annul")) {
        s.printreq = QStringLiteral("n");
        return rt::ConsoleReply::cancel();
    }
    // Keep what the user had typed before the print interrupted the question.
    s.keptanswer = typed.isEmpty() ? s.answer : typed;
    return rt::ConsoleReply::answer(s.answer);
}

void consoleclosed(bool asked) {
    core::State& c = core::state();
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    if (asked) c.cmdflag2 = QStringLiteral("N");
    c.modid = QStringLiteral("fin");
    // A graph still open is wiped and window 1 unloaded. Errors from either step are swallowed,
    // because the abort flags above are already set and the close must go through.
    if (forms::Form* g = existingGraphWindow(c.curgraph)) {
        try {
            output::drz_cls(11, c.curgraph);
        } catch (const rt::Error&) {}
        if (formup(g) != 0 || g->isVisible()) {
            int16_t one = 1;
            try {
                unloadform(one);
            } catch (const rt::Error&) {}
        }
    }
}

void consoleended() {
    core::State& c = core::state();
    State& s = state();
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    // These two values show the progress strip's box ticked at the next full load of the console.
    s.progbar = QStringLiteral("n");
    s.progcheck = QStringLiteral("o");
}

} // namespace messages

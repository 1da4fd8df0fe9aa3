/*
 * Gets one typed value from the user by passing a request through the prompt seam and turning the
 * reply into a string. The answerer installed here copies the request into inputitems, shows
 * window 13 modally and reads the entry back from the same slots. The promptclosed switch tells a
 * window closed by its box from one that was answered.
 */
#include "zelmcurvano/messages/prompt.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/inputwin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

#include <algorithm>

namespace messages {

namespace {
// Slot 3 of inputitems is the default on the way in and the answer on the way out. A closed reply
// skips the assignment, so the slot is returned as it stands.
QString ask(const QString& prompt, const QString& title, const QString& dflt, float left, float top,
            bool secret) {
    State& s = state();
    s.inputitems[1] = prompt;
    s.inputitems[2] = title;
    s.inputitems[3] = dflt;
    s.inputitems[4] = rt::CStr(left);
    s.inputitems[5] = rt::CStr(top);
    // The window empties the switch as it loads.
    core::state().promptclosed.clear();
    rt::PromptRequest req;
    req.prompt = prompt;
    req.title = title;
    req.defaultText = dflt;
    // One positive coordinate is enough to place the window: 200 and 0 stay 200 and 0, while 0 and
    // 0 become -1 and -1, the mark for centring.
    req.left = left > 0 || top > 0 ? static_cast<int>(left) : -1;
    req.top = left > 0 || top > 0 ? static_cast<int>(top) : -1;
    req.secret = secret;
    const rt::PromptReply reply = rt::promptSeam().ask(req);
    if (reply.closed) {
        // Closed by its box and the user stayed: the entry as it stood.
        core::state().promptclosed = QStringLiteral("O");
    } else {
        s.inputitems[3] = reply.cancelled ? QString() : reply.text;
    }
    // Tested after the reply, so an abort or stop raised while the window was up discards even a
    // typed answer.
    if (core::isswitch(2)) return QString();
    return s.inputitems[3];
}
} // namespace

QString inputdlg(const QString& prompt, const QString& title, const QString& dflt, float left, float top) {
    return ask(prompt, title, dflt, left, top, false);
}

QString inputsecret(const QString& prompt, const QString& title) {
    return ask(prompt, title, QString(), 0, 0, true);
}

rt::PromptReply promptturn(const rt::PromptRequest& req) {
    // The window shows what it finds in inputitems: the request fills them,
    // whoever asked (inputdlg or a caller of the seam itself).
    State& s = state();
    s.inputitems[1] = req.prompt;
    s.inputitems[2] = req.title;
    s.inputitems[3] = req.defaultText;
    // The slots hold no negative place: the centring mark -1 is stored as 0.
    s.inputitems[4] = rt::CStr(static_cast<float>(std::max(0, req.left)));
    s.inputitems[5] = rt::CStr(static_cast<float>(std::max(0, req.top)));
    s.inputsecret = req.secret;
    forms::Form* w = defaultWindow(13);
    if (!w) return rt::PromptReply::cancel();
    w->showModal();
    rt::PromptReply reply;
    if (core::state().promptclosed == QLatin1String("O")) {
        reply = rt::PromptReply::close();
    } else {
        // A click on Cancel also arrives here, as an answer with the text left in slot 3, not as a
        // cancelled reply.
        reply = rt::PromptReply::answer(state().inputitems[3]);
    }
    if (!core::isswitch(2)) {
        int16_t code = 130;
        // The reply is already built, so a run-time error while unloading is dropped and the
        // caller still gets the answer.
        try {
            unloadform(code);
        } catch (const rt::Error&) {}
    }
    return reply;
}

void installpromptwindow() {
    rt::promptSeam().set(&promptturn);
}

} // namespace messages

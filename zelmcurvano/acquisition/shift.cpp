#include "zelmcurvano/acquisition/shift.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"

#include <cmath>

namespace acquisition {

namespace {

using rt::is;

const QString crlf = QStringLiteral("\r\n");

using core::msg;

// One turn of this step: the console is loaded afresh with its cancel
// button off, so that no turn of the shift can be cancelled.
void turn(const QString& text, bool need, const QString& def = QString()) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = text;
    m.needanswer = need ? QStringLiteral("O") : QStringLiteral("n");
    m.defanswer = def;
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
}

// The advice, the question and the confirmation of one axis. False when
// the abort switch ended the run.
bool askaxis(QString& opt, bool advice, bool xaxis) {
    if (advice) {
        // Both axes end on message 151: a fixed French "Cliquez sur 'ok'"
        // would greet an English user in French.
        const QString text =
            (xaxis ? crlf : QString()) + msg(149) + crlf + msg(xaxis ? 150 : 156) + crlf + msg(151);
        turn(text, false);
    }
    const bool again = is(runmode(), "P");
    const QString current = opt;
    turn(msg(152) + crlf + msg(xaxis ? 153 : 157) + QLatin1Char(' ') + current, !again,
         again ? current : QString());
    if (core::isswitch(1)) return false;
    // The answer is a yes or no in the user's language ("oui", or "Y" in
    // English, mean yes); an empty answer of a new-parameters run keeps the
    // current option.
    const QString ans = messages::state().answer;
    if (again && ans == current)
        opt = rt::UCase(current);
    else
        opt =
            messages::yesno(ans, QString()) == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("N");
    if (advice && opt != QLatin1String("O")) {
        turn(msg(154) + crlf + msg(xaxis ? 155 : 158), true);
        if (core::isswitch(1)) return false;
        const bool confirmed = messages::yesno(messages::state().answer, QString()) == QLatin1String("O");
        opt = confirmed ? QStringLiteral("n") : QStringLiteral("O");
    }
    return true;
}

} // namespace

bool shiftadvice(const WizardRun& run) {
    const auto& a = model::dataset();
    const double lo = a.dxmin, hi = run.passxmax, w = hi - lo;
    if (w == 0) return false;
    return (lo > 0 && w < std::fabs(lo)) || (hi < 0 && w < std::fabs(hi));
}

bool shiftadvicey() {
    const auto& a = model::dataset();
    const double w = a.dymax - a.dymin;
    return w != 0 && w < std::fabs(a.dymin);
}

Step stepshift(WizardRun& run) {
    auto& a = model::dataset();
    // A set read from its file or held in memory keeps its stored options,
    // and asks neither the figures nor the curve weights and names.
    if (!is(runmode(), "P") && (is(a.fileopt, "L") || is(a.fileopt, "M"))) return Step::CurveWeights;
    const double lo = a.dxmin, hi = run.passxmax;
    if ((lo <= 0 && hi >= 0) || hi - lo == 0) {
        a.xshiftopt = QStringLiteral("n");
        return Step::ShiftY;
    }
    if (!askaxis(a.xshiftopt, shiftadvice(run), true)) return Step::End;
    return Step::ShiftY;
}

Step stepshifty(WizardRun&) {
    auto& a = model::dataset();
    if (is(a.varnonum, "O") || a.dymax - a.dymin == 0 || (a.dymin <= 0 && a.dymax >= 0)) {
        a.yshiftopt = QStringLiteral("n");
        return Step::SigFigs;
    }
    if (!askaxis(a.yshiftopt, shiftadvicey(), false)) return Step::End;
    return Step::SigFigs;
}

} // namespace acquisition

/*
 * Times rounds of cosine and arc cosine to gauge the machine, then turns the user's answer into a
 * rate. speedtest stores the count from speedloop in the shared curve state before it builds the
 * prompt that shows it. segangle uses the same arccos as the loop, and installhooks hands the loop
 * to lower layers through a hook.
 */
#include "zelmcurvano/curves/speed.h"

#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/comments.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/services/loophooks.h"

#include <chrono>
#include <cmath>

namespace curves {

float arccos(float x) {
    core::state().leafprocname = QStringLiteral("arccos");
    const double xx = double(x) * x;
    if (float(-xx + 1) == 0) return 0;
    const double t = 1 - xx;
    // Negated so that a NaN, which fails every comparison, also lands here.
    if (!(t >= 0)) {
        // Yes goes on with a result of 0; No has abandoned the command.
        core::errreport(core::ErrForm::Retry, rt::Error(rt::errInvalidCall));
        return 0;
    }
    return float(std::atan(-x / std::sqrt(t)) + 1.5708);
}

float segangle(float dx, float dy, double r) {
    constexpr float pi = 3.1415927f;
    // The axes go first: a null segment would otherwise divide by r = 0.
    if (dx == 0) {
        if (dy > 0) return pi / 2;
        if (dy < 0) return 9.424778f / 2;
        return 0;
    }
    if (dy == 0) return dx > 0 ? 0 : pi;
    // Angle folded into the first quadrant, then mirrored by the signs: (-1, 1) gives c = 0.785
    // and pi - c = 2.356.
    const float c = arccos(float(std::fabs(dx) / r));
    if (dx > 0) return dy > 0 ? c : 6.2831855f - c;
    return dy > 0 ? pi - c : c + pi;
}

int32_t speedloop(int32_t enough) {
    // A monotonic clock: a change of the wall clock cannot stretch or cut
    // the window.
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(50);
    int32_t count = 0;
    while (count < enough && clock::now() < end) {
        const float c = float(std::cos(double(count)));
        arccos(c);
        if (core::isswitch(1)) return 0;
        ++count;
    }
    return count;
}

int16_t speedtest() {
    auto& s = state();
    s.speedcount = speedloop();
    using core::msg;
    const QString prompt =
        msg(1005) + QString::number(s.speedcount) + QStringLiteral(" ") + msg(1006) + core::crlf2 + msg(1061);
    const QString title = msg(1007) + QStringLiteral("Zelm-Curvano");
    for (;;) {
        QString a = messages::inputdlg(prompt, title, QStringLiteral("5"), 0, 0);
        // Tested before the empty text, so that a closed prompt gives 0, not the default 5.
        if (core::isswitch(3)) return 0;
        if (a.isEmpty()) a = QStringLiteral("5");
        if (!core::isnumber(a)) continue;
        // A number too large for an Integer asks again like any other out
        // of range.
        const double v = rt::CDbl(a);
        // Halves round to even in CInt: 10.5 passes as 10, while 0.5 becomes 0 and asks again.
        if (!(v >= 0.5 && v <= 10.5)) continue;
        const int16_t r = rt::CInt(v);
        if (r >= 1 && r <= 10) return r;
    }
}

void installhooks() {
    services::speedloophook() = [](int32_t enough) { return speedloop(enough); };
    installplothooks();
    installcommenthooks();
}

} // namespace curves

/*
 * Handles the right-button release: a picture whose fractimg is not "O" is closed at once, while a
 * series image passes its option flags through the tboxt hook and then acts on them. The flags
 * live in the shared window state, and the reference point comes from the press position that
 * image_mousedown stored.
 */
#include "zelmcurvano/graphwin/rightclick.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/selection.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"

#include <QDateTime>
#include <cmath>

namespace graphwin {
namespace {
int16_t clamp16(float v) {
    // Clamping comes before the cast so that the result fits: 40000 becomes 32767.
    return int16_t(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
}
} // namespace

void closegraph() {
    auto& o = output::state();
    o.replotflag = QStringLiteral("n"); // rescalereq
    output::state().closereq = QStringLiteral("o");
    o.viewdone = -1;
    hidegraph(core::state().curgraph, false);
}

void rightrelease(int16_t, int16_t, int16_t, float X, float Y) {
    auto& w = state();
    const auto& c = core::state();
    if (output::state().fractimg != QLatin1String("O")) {
        closegraph();
        endselection();
        return;
    }
    auto& f = w.filtopts;
    if (w.kbfiltered == QLatin1String("o")) f[0] = 1;
    const int16_t lang = c.lang.isEmpty() ? 0 : int16_t(c.lang.at(0).unicode());
    // Without a tboxt hook the flags are acted on as they stand.
    const int16_t r = serieshooks().tboxt ? serieshooks().tboxt(lang, clamp16(X), clamp16(Y), f) : 1;
    if (r == 2) w.kbfiltered = QStringLiteral("o");
    if (f[0] == 1) {
        w.optfiltre = QStringLiteral("O");
        model::zoom().selstarted.clear();
        model::zoom().seldone.clear();
        w.fracpending = QStringLiteral("o");
        // Leaving here skips endselection and the other flags, so switching the filter on excludes
        // the choices below, which can otherwise act together.
        return;
    }
    if (f[1] == 1) {
        w.optfiltre = QStringLiteral("n");
        w.fracpending = QStringLiteral("o");
    }
    if (f[2] == 1) {
        const auto& L = layouts::state();
        const auto& s = scales::state();
        const auto& o = output::state();
        w.optfiltre = QStringLiteral("n");
        w.fracpending = QStringLiteral("o");
        const double ex = s.pgex[c.curgraph], ey = o.pgey[c.curgraph];
        // Pixels from the origin become a graph value: downx 300, posh 100, ex 50 and xshift 1
        // give 200 / 50 - 1 = 3. A zero scale keeps the former reference.
        if (ex != 0) w.fracrefx = (w.downx - L.posh) / ex - s.xshift;
        // The sign is turned because screen y grows downwards; downy already holds the corrected
        // position.
        if (ey != 0) w.fracrefy = -(w.downy - o.pve) / ey - s.epsilon;
    }
    if (f[3] == 1) closegraph();
    if (f[4] == 1) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        const QString name = messages::inputdlg(core::msg(1334), stamp, stamp, 0, 0);
        // A cancelled or empty name records nothing.
        if (!rt::Trim(name).isEmpty() && serieshooks().dbmdladd)
            serieshooks().dbmdladd(name.left(20), w.fracdepth, w.fracxmin, w.fracxmax, w.fracymin, w.fracymax,
                                   w.fracrefx, w.fracrefy, w.fraccolor1, w.fraccolor2);
    }
    endselection();
}

} // namespace graphwin

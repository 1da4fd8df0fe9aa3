#include "zelmcurvano/graphwin/clicks.h"

#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/state.h"

namespace graphwin {
namespace {

using rt::is;
void docout(int16_t g) {
    if (windowevents().docout) windowevents().docout(g);
}
// The modules that use the graph window for their own displays.
bool silentmode(const QString& m) {
    return m.startsWith(QLatin1String("stat")) || is(m, "intero") || is(m, "fusion") || is(m, "ajout") ||
           is(m, "suppression") || m == QStringLiteral("détection");
}

void stay() {
    auto& w = state();
    auto& o = output::state();
    o.printkeymode = QStringLiteral("en1"); // keymode
    curves::state().viewcurve = core::state().curcourbe;
    w.fracpending.clear();
    const auto& run = serieshooks().progsuit5;
    if (w.filtopts[1] == 1 && run) run(-1.75, 1.75, -1.75, 1.75, 2);
    if (w.filtopts[2] == 1 && run) run(w.fracxmin, w.fracxmax, w.fracymin, w.fracymax, 3);
}

// The introduction is on show: the default graph window, which holds it, is.
bool introshown() {
    const forms::Form* w = messages::existingWindow(1);
    return w && w->isVisible();
}

void again() {
    auto& w = state();
    output::state().goonanswer = 0; // plotanswer
    if (!core::isswitch(1)) {
        w.introstate = QStringLiteral("OO");
        hidedefault(false);
        if (output::plothooks().progentry) output::plothooks().progentry(QString());
    } else {
        hidedefault(true);
        hidegraph(core::state().curgraph, true);
    }
}

} // namespace

void mig_image1_click() {
    auto& w = state();
    auto& c = core::state();
    auto& o = output::state();
    const int16_t g = c.curgraph;
    // The click only ever answers through flags; whatever it calls fails
    // on its own terms.
    if (core::isswitch(1)) {
        docout(g);
        hidegraph(g, true);
        return;
    }
    if (is(w.fracpending, "o")) {
        o.goonanswer = 2;
        stay();
        return;
    }
    int16_t& skip = w.skipclick[g >= 0 && g <= 16 ? g : 0];
    if (skip == 1) {
        skip = 0;
        return;
    }
    if (is(output::state().closereq, "o")) {
        output::state().closeconf = QStringLiteral("o");
        return;
    }
    if (is(output::state().closeconf, "o")) {
        output::state().closeconf = QStringLiteral("n");
        return;
    }
    if (silentmode(c.modid)) return;
    // Only a click on the introduction dismisses it: a new plot asked by "P"
    // marks it without showing it, and the click on its graph is the
    // user's answer to that graph.
    if (is(w.introstate, "OO") && introshown()) {
        w.introstate = QStringLiteral("OOO");
        hidedefault(false);
        return;
    }
    const QString text = w.anomalytext + core::msg(271) + QStringLiteral(" ?");
    const int16_t answer = core::showmsg(1, text, 33, QStringLiteral("tracé/plot"));
    o.goonanswer = answer; // plotanswer
    w.anomalytext.clear();
    if (is(o.plotmode, "pictur") || is(c.modid, "pictur")) {
        if (answer == 2) return;
        if (answer == 1) {
            hidegraph(c.curpict, true);
            docout(c.curpict);
            return;
        }
    } else {
        if (answer == 2) {
            stay();
            return;
        }
        if (answer == 1) {
            docout(g);
            hidegraph(g, true);
            return;
        }
    }
    again();
}

} // namespace graphwin

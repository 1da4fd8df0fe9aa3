/*
 * Carries a graph from its drawn axes to the choice between leaving, drawing again and ending the
 * program. endsteps turns an EndRun into steps that test its flags at the moment they run, so one
 * step can switch off those after it; setting leave skips all the rest. printfin runs just before
 * decide, which reads the answer and flags as they then stand. runpass sends an error in a step to
 * layouterror, whose result says whether the pass goes on.
 */
#include "zelmcurvano/layouts/endplot.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/curvesteps.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/weights.h"
#include "zelmcurvano/services/printfin.h"

namespace layouts {
namespace {

using rt::is;

// What printfin left decides what comes next. Ending the program means
// returning to the command loop with closeapp run (printfin ran it after
// "X"), so that nothing is cut off midway.
void decide(EndRun& e) {
    const auto& o = output::state();
    const auto& c = core::state();
    e.leave = true;
    // Tested first: an abort or a running redraw leaves without restart and without closeapp,
    // whatever the other flags say.
    if (core::isswitch(1) || o.redrawing) return;
    if (is(services::finalanswer(), "X")) return;
    if (is(o.weightopt, "O") && scales::passpond(0) == 0) {
        e.restart = true;
        return;
    }
    if (is(o.replotflag, "o") || is(o.copyflag, "o")) {
        e.restart = true;
        return;
    }
    // With a chained command closeapp is not run and the layout just returns.
    if (is(c.chainflag, "o")) return;
    if (services::endhooks().closeapp) services::endhooks().closeapp();
}

} // namespace

std::vector<rt::Step> endsteps(EndRun& e) {
    // body is a local, so the steps hold copies of it; e is held by reference and must outlive the
    // returned list.
    const auto body = [&e] { return !e.leave && !e.tocomments && !e.toend; };
    return {
        // A repaint, or a computed picture whose image is drawn, ends here.
        [&e, body] {
            if (body() && (is(output::state().repaintflag, "o") || is(layouts::state().imagedrawn, "o")))
                e.leave = true;
        },
        [&e, body] {
            if (!body() || !is(output::state().drawbody, "o")) return;
            layouts::waitopen(e.graph);
            layouts::courbes(e.graph, e.first, e.outflag);
        },
        [&e, body] {
            if (body()) layouts::lastlin(e.graph, e.first, e.outflag);
        },
        [&e] {
            if (!e.leave && !e.toend) layouts::comlines(e.graph, e.first, e.outflag);
        },
        [&e] {
            if (!e.leave && !e.toend && core::isswitch(1)) e.leave = true;
        },
        [&e] {
            // Looks for the letter anywhere in the text, so "of" leaves here as well as "o".
            if (!e.leave && !e.toend && output::state().optpreview.contains(QLatin1Char('o'))) e.leave = true;
        },
        [&e] {
            if (!e.leave && !output::state().redrawing) services::printfin();
        },
        [&e] {
            if (!e.leave) decide(e);
        },
    };
}

bool layouterror(const rt::Error& err) {
    core::seterrwhere();
    const auto& c = core::state();
    const QString sep = is(c.procname, "prog1a") ? QStringLiteral(" ") : QString();
    const QString text = err.description() + sep + c.errwhere + QStringLiteral(". ") + core::msg(698);
    if (core::showmsg(1, text, 20, core::msg(98)) == rt::btnYes) return true;
    core::errrecover(core::ErrForm::Retry);
    return false;
}

bool runpass(const std::vector<rt::Step>& steps) {
    return rt::runSteps(steps, [](const rt::Error& e) { return layouterror(e); });
}

} // namespace layouts

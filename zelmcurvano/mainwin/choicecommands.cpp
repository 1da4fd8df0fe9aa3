/*
 * Carries out two commands that let the user choose something: progopen picks a dataset and
 * switches the editing tools to match, and pictur asks for a graph number and shows that graph.
 * Both work through the shared core state. pictur loops over prompt, check, optional rebuilding
 * and modal display until the user declines, a switch stops it or an error report ends it.
 */
#include "zelmcurvano/mainwin/choicecommands.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/mainwin/mainwindow.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/services/picfiles.h"
#include "zelmcurvano/services/state.h"

#include <cmath>

namespace mainwin {

using namespace core;

void progopen() {
    core::State& s = core::state();
    State& win = state();
    s.curfile.clear();
    s.curfolder.clear();
    services::choosedataset();
    // Read after the chooser returns, so the tools, the edittoolson flag and the hook all follow
    // the newly chosen dataset.
    const bool readonly = s.readonlyfile == 1;
    edittools(!readonly);
    win.edittoolson = readonly ? 0 : 1;
    if (services::f8disablerohook()) services::f8disablerohook()(readonly ? 0 : 1);
}

void pictur() {
    core::State& s = core::state();
    State& win = state();
    const services::State& pics = services::state();
    output::State& o = output::state();
    s.modid = QStringLiteral("pictur");
    if (s.topgraph == 0) {
        showmsg(1, msg(109), 48, msg(37));
        s.cmdcount += 1;
        return;
    }
    for (;;) {
        const QString prompt = (s.graphanomaly == QLatin1String("o") ? msg(106) : msg(105)) +
                               QStringLiteral("  ") + QString::number(s.topgraph);
        const QString a = messages::inputdlg(prompt, msg(107), QStringLiteral("1"), 0, 0);
        if (isswitch(3)) return;
        if (a.isEmpty()) {
            // Yes asks for the number again. Any other answer gives up, and cmdcount is advanced
            // here because no display follows.
            if (showmsg(1, msg(101), 36, msg(98)) == rt::btnYes) continue;
            s.cmdcount += 1;
            o.plotmode.clear();
            return;
        }
        QString typed = a.trimmed();
        const bool numeric = isnumber(typed);
        const double v = numeric ? typedvalue(typed) : 0;
        // The range test comes before the cast, since converting a double too large for int is
        // undefined, and curpict holds 16 bits. Text that is no number and values such as 40000
        // become 0 and are refused below; 3.7 is cut to 3.
        const int n = std::fabs(v) < 32768 ? static_cast<int>(v) : 0;
        if (n < 1 || n > s.topgraph) {
            if (showmsg(1, msg(108), 36, msg(98)) == rt::btnYes) continue;
            s.cmdcount += 1;
            return;
        }
        try {
            s.curpict = static_cast<int16_t>(n);
            o.plotmode = QStringLiteral("pictur");
            if (s.curpict != s.curgraph) win.othergraph = QStringLiteral("o");
            int16_t g = s.curpict;
            if (!output::drz_getautoredraw(191, g)) {
                // The graph lost its picture: prepare it again for the redraw,
                // with the ranges it was drawn with.
                output::inipoly(g);
                // The saved ranges must be back in place before the plotarea hook runs; without
                // them the redraw would use those left by another graph.
                if (s.pgboundskept[g]) {
                    const auto& b = s.pgbounds[g];
                    s.xmin = b[0], s.xmax = b[1], s.ymin = b[2], s.ymax = b[3];
                }
                if (services::picturhooks().plotarea) services::picturhooks().plotarea(g);
                if (pics.pgpictable[g][2] == QLatin1String("polar"))
                    s.procname = QStringLiteral("prog4d");
                else
                    services::layoutname();
                services::pgpictexts(g);
                if (pics.picoption == QLatin1String("surface") || pics.picoption == QLatin1String("polar") ||
                    pics.picoption == QLatin1String("backpic")) {
                    int16_t one = 1;
                    services::screencaps(one, g);
                }
                if (pics.picoption == QLatin1String("backpic")) {
                    // Any source but "vb" has its picture fetched by graphpicture and then
                    // displayed by backpicdisp; "vb" is left to the pointgrid hook, if one is set.
                    if (s.picsource != QLatin1String("vb")) {
                        services::graphpicture(g);
                        output::backpicdisp(g);
                    } else if (services::picturhooks().pointgrid) {
                        services::picturhooks().pointgrid(g);
                    }
                }
            } else {
                // The picture is still held, so only the layout name is needed before the display.
                services::layoutname();
            }
            output::showmodal(0, g, 0);
        } catch (const rt::Error& e) {
            // When errreport returns true, control goes on to the question below and not straight
            // back to the display, so the user can still pick another number or stop.
            if (!errreport(ErrForm::Retry, e)) return;
        }
        if (isswitch(2)) return;
        if (showmsg(1, msg(110), 36, msg(111)) != rt::btnYes) {
            o.plotmode.clear();
            return;
        }
    }
}

} // namespace mainwin

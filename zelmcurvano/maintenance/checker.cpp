/*
 * Runs a whole consistency check of a data set, from choosing and opening it to the closing
 * message. The entry point fills the shared core and maintenance state, sizes the per-curve
 * arrays, then hands one Run object through eight tests in a fixed order. That object carries what
 * they share, such as a refused write, which the closing text reports. A Leave exception ends the
 * command quietly from any depth, while a runtime error goes to the error box, whose answer
 * decides whether the tests go on.
 */
#include "zelmcurvano/maintenance/checker.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"

#include <algorithm>
#include <functional>

namespace maintenance {

using namespace check;

namespace {

void closing(const Run& run) {
    auto& s = core::state();
    auto& m = messages::state();
    int16_t graph = 1;
    messages::unloadform(graph);
    messages::resetf3();
    m.msgtext.clear();
    QString text = tr2("fin du module de détection des anomalies", "End of the anomalies detection module");
    if (run.writerefused)
        text += QStringLiteral("\r\n") +
                tr2("(écriture refusée : aucune marque ni correction n'a été enregistrée)",
                    "(write refused: no mark nor repair was stored)");
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("n");
    m.f3showcancel = QStringLiteral("N");
    // Taken before the console turn, so that an abort there raises the count by one in total,
    // whoever did it.
    const int32_t counted = s.cmdcount;
    messages::f3turn();
    m.f3showcancel.clear();
    // An abort returns before finmodule, so modid keeps "détection" instead of becoming "fin".
    if (core::isswitch(1)) {
        // The console's own end of the command may have counted it already.
        if (s.cmdcount == counted) s.cmdcount += 1;
        return;
    }
    core::finmodule();
    s.modid = QStringLiteral("fin");
    s.cmdcount += 1;
    core::closefile(0);
}

// The tests in their order; each runs under the command's error handling:
// Yes to the error box goes on with the next test.
bool runtests(Run& run) {
    auto& s = core::state();
    using Step = void (*)(Run&);
    const Step steps[] = {test1, test2, test3, test4, test5, test6, test7, test8};
    for (Step step : steps) {
        // Only rt::Error is caught here. A Leave thrown by a test passes through and ends the run
        // without the remaining tests or the closing message.
        try {
            step(run);
        } catch (const rt::Error& e) {
            if (!errorbox(e)) {
                // finmodule is called here because the caller returns at once on false and skips
                // closing.
                s.abortflag = QStringLiteral("O");
                core::finmodule();
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::function<void(const char*)>& checkerfaulthook() {
    // The one static object is returned by reference, so assigning to the result installs a hook.
    // It starts empty and must be tested before it is called.
    static std::function<void(const char*)> hook;
    return hook;
}

void detectionmodule() {
    auto& s = core::state();
    graphwin::state().graphresize = QStringLiteral("o");
    clearreport(0, 0);
    reportsurface();
    s.modid = QStringLiteral("détection");
    output::drz_cls(11, 0);
    services::applyfont(3, 1);
    Run run;
    try {
        leaveif(1);
        setrow(1, msg(772), QStringLiteral("0"));
        setrow(2, msg(773), QStringLiteral("0"));
        showpage(1, 2);
        services::choosedataset();
        leaveif(1);
        // The set kept as it was open is backed up here; the checker goes on
        // whatever that question was answered.
        if (s.keepset == QLatin1String("n/a")) {
            core::backupdataset();
            // A cancelled backup leaves "O" in the flag, which the passes and closing would
            // otherwise take for an abort of the checker.
            if (s.abortflag == QLatin1String("O")) s.abortflag = QStringLiteral("N");
        }
        core::closefile(0);
        // The record length depends on the extended comments option and must be known before the
        // set is opened with it.
        s.commentlen = s.extcomments == QLatin1String("1") ? 212 : 82;
        core::opendataset(0, QStringLiteral("111110"), s.commentlen);
        leaveif(4);
        core::checkxyfile();
        s.nbcoord = s.nbptrecs;
        s.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
        state().nbtotpts = 0;
        s.nbcourbes = s.parambuf.nbcurves;
        s.ptsperpage = 0;
        state().datesflag = s.parambuf.dates.toUpper();
        state().nbnonnum = s.parambuf.nonumpts;
        // A negative curve count is treated as none. The arrays get n + 1 entries so that curves
        // index them from 1, and cumpoints[0] stays 0 as the start of curve 1.
        const int n = std::max<int>(0, s.nbcourbes);
        state().curvenames.assign(n + 1, QString());
        s.curvepts.assign(n + 1, 0);
        state().cumpoints.assign(n + 1, 0);
        run.comreclen = s.commentlen;
        if (!runtests(run)) return;
        closing(run);
    } catch (const Leave&) {
    } catch (const rt::Error& e) {
        // Errors outside the tests land here. Even a Yes cannot resume, as the set-up was left
        // half way; it only keeps the abort flag from being set.
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance

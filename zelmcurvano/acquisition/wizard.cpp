// The driver of the plot set-up wizard: the entry and its callers, the
// module start, the step machine, "annul" and the error handler.
#include "zelmcurvano/acquisition/wizard.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datafile.h"
#include "zelmcurvano/acquisition/extremes.h"
#include "zelmcurvano/acquisition/intro.h"
#include "zelmcurvano/acquisition/probe.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/pointgrid.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/services/services.h"

#include <array>
#include <cmath>

namespace acquisition {

using rt::is;

namespace {

// End is the last enumerator, so its value equals the number of real steps, 17. A new step has to
// go before End.
constexpr int kSteps = int(Step::End);

// Replacement steps, indexed by Step. An empty slot means that the real step runs. The array is
// shared by all runs, nested ones included, and lasts as long as the program.
std::array<StepFn, kSteps>& overrides() {
    static std::array<StepFn, kSteps> t;
    return t;
}

// Indexed by the value of Step, so the order must match the enumeration exactly. A missing entry
// at the end would still compile and leave a null pointer to be called.
Step (*const realsteps[kSteps])(WizardRun&) = {
    stepstart,   stepdatafile, stepopen,         stepcurves,    stepcolumns,  stepcurvepoints,
    stepstorage, stepdates,    stepdateform,     steppointloop, steplabels,   stepshift,
    stepshifty,  stepsigfigs,  stepcurveweights, stepextremes,  stepdispatch,
};

using core::msg;

} // namespace

// Puts fn in the step's slot and returns what ran there before, so passing the result back undoes
// the swap. An empty fn brings the real step back. Step::End has no slot and must not be passed.
StepFn swapstep(Step step, StepFn fn) {
    StepFn& slot = overrides()[int(step)];
    StepFn old = slot ? std::move(slot) : StepFn(realsteps[int(step)]);
    slot = std::move(fn);
    return old;
}

// Dispatch and End both give End, so the result never passes the last enumerator.
Step nextstep(Step step) {
    return step >= Step::Dispatch ? Step::End : Step(int(step) + 1);
}

// Runs steps from first until one returns End, each return value naming the next step. Only
// rt::Error is turned into a step; other exceptions leave the loop, and so does an rt::Error
// thrown by onerror itself.
void runwizard(WizardRun& run, Step first) {
    Step s = first;
    while (s != Step::End) {
        const StepFn& over = overrides()[int(s)];
        try {
            // When the step throws, the assignment does not take place, so s still names the
            // failed step when it is handed to onerror.
            s = over ? over(run) : realsteps[int(s)](run);
        } catch (const rt::Error& e) { s = onerror(e, s, run); }
        // Whatever a step did, the abort switch ends the run at once.
        if (core::isswitch(1)) s = Step::End;
    }
}

// --- "annul" ------------------------------------------------------------------

const std::vector<AnnulRoute>& annulroutes() {
    // One row per question: the step to go back to, whether "annul" counts in any letter case, and
    // a message number, 0 for none. Refusing the first date point goes back to the date form,
    // while refusing a later one starts the point loop again.
    static const std::vector<AnnulRoute> t = {
        {AnnulAt::DataFile, Step::DataFile, true, 116},
        {AnnulAt::Curves, Step::DataFile, false, 0},
        {AnnulAt::Columns, Step::DataFile, false, 0},
        {AnnulAt::Lines, Step::DataFile, false, 0},
        {AnnulAt::Title, Step::DataFile, false, 0},
        {AnnulAt::WeightsPerPoint, Step::DataFile, false, 0},
        {AnnulAt::CurvePoints, Step::CurvePoints, false, 0},
        {AnnulAt::CurveName, Step::CurvePoints, false, 0},
        {AnnulAt::CurveWeight, Step::CurvePoints, false, 0},
        {AnnulAt::Dates, Step::DataFile, false, 0},
        {AnnulAt::DateForm, Step::Dates, false, 0},
        {AnnulAt::DatePointFirst, Step::DateForm, false, 29},
        {AnnulAt::DatePoint, Step::PointLoop, false, 29},
        {AnnulAt::NumericPoint, Step::PointLoop, false, 0},
        {AnnulAt::Label, Step::Labels, false, 0},
        {AnnulAt::SigFigsY, Step::ShiftY, false, 29},
        {AnnulAt::SigFigsX, Step::SigFigs, false, 29},
        {AnnulAt::NsCurveWeight, Step::CurveWeights, false, 0},
    };
    return t;
}

namespace {
// A question without a row gets the first one, the data-file route, so the order of the table
// matters here.
const AnnulRoute& route(AnnulAt q) {
    for (const AnnulRoute& r : annulroutes())
        if (r.question == q) return r;
    return annulroutes().front();
}
} // namespace

// The whole answer must match: "annul " with a trailing space is not taken. "ANNUL" passes only on
// a route whose anycase is true.
bool isannul(AnnulAt question, const QString& answer) {
    if (route(question).anycase) return answer.compare(QLatin1String("annul"), Qt::CaseInsensitive) == 0;
    return answer == QLatin1String("annul");
}

// Gives the step that a question's "annul" leads to. The calling step returns this value, and
// runwizard then goes there.
Step annulto(AnnulAt question) {
    const AnnulRoute& r = route(question);
    // Message 116 belongs to the data-file step itself, which asks it.
    if (r.message == 29) core::showmsg(1, msg(29), 64, msg(99));
    return r.target;
}

// --- errors -------------------------------------------------------------------

const std::vector<ErrorRule>& errorpolicy() {
    // Maps error numbers to actions. The row for 0 names the general case, which errorrule also
    // returns for a number without a row.
    static const std::vector<ErrorRule> t = {
        {rt::errOverflow, OnError::Overflow},
        {rt::errFileNotFound, OnError::Skip},
        {55, OnError::Skip},
        {rt::errPastEndOfFile, OnError::Memory},
        {380, OnError::EndQuiet},
        {rt::errCancel, OnError::EndQuiet},
        {0, OnError::Ask},
    };
    return t;
}

OnError errorrule(int number) {
    for (const ErrorRule& r : errorpolicy())
        if (r.number == number) return r.action;
    return OnError::Ask;
}

namespace {

// The resume question: the error's description, where it happened, ". ",
// message 698. True for Yes.
bool resumequestion(const rt::Error& e) {
    // Uses errwhere, which onerror refreshes through seterrwhere before it comes here.
    const QString text = e.description() + core::state().errwhere + QStringLiteral(". ") + msg(698);
    return core::showmsg(1, text, 20, msg(98)) == rt::btnYes;
}

// finmodule counts the run: once is enough.
Step abandon() {
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
    return Step::End;
}

} // namespace

// Chooses how the run goes on after an error. "Go on" means the step after the failed one; the
// failed step is not tried again, so what it left half done stays as it is. An error in
// CurvePoints, for example, continues with Storage.
Step onerror(const rt::Error& e, Step failed, WizardRun& run) {
    core::seterrwhere();
    switch (errorrule(e.number())) {
    case OnError::Overflow:
        // After one Yes, further overflows pass without a question for as long as overflowok holds
        // "o".
        if (is(state().overflowok, "o")) return nextstep(failed);
        if (!resumequestion(e)) return abandon();
        state().overflowok = QStringLiteral("o");
        return nextstep(failed);
    case OnError::Skip: return nextstep(failed);
    case OnError::Memory: {
        auto& a = state();
        auto& c = core::state();
        // The kept image bounds are put back first, so that they are in place when memorygraph
        // sets up the graph.
        c.xmin = a.mdlxmin, c.xmax = a.mdlxmax, c.ymin = a.mdlymin, c.ymax = a.mdlymax;
        return memorygraph(run);
    }
    // Unlike abandon, this ends the run without raising the abort switch or calling finmodule.
    case OnError::EndQuiet: return Step::End;
    case OnError::Ask: break;
    }
    if (!resumequestion(e)) return abandon();
    return nextstep(failed);
}

// --- graph window -------------------------------------------------------------

void graphwinsetup() {
    auto& a = state();
    auto& c = core::state();
    output::drz_cls(11, 0);
    // Taken before screenres, which may change scrwidth. The previous width moves only on a real
    // change: going from 640 to 800 leaves scrwidthprev at 640 and scrwidthcur at 800.
    a.scrwidthcur = c.scrwidth;
    services::screenres();
    if (c.scrwidth != a.scrwidthcur) {
        a.scrwidthprev = a.scrwidthcur;
        a.scrwidthcur = c.scrwidth;
    }
    output::drz_scaleheight(11, 0, 54);
    output::drz_scalewidth(11, 0, 80);
}

// The window actions the wizard uses, built on the first call and returned by reference, so a
// caller can replace single actions. A replacement stays in force for later runs until it is put
// back.
WizardWindow& wizardwindow() {
    static WizardWindow w = [] {
        WizardWindow d;
        d.loaded = [] { return graphwin::state().graphwininit != 0; };
        d.setup = [] { graphwinsetup(); };
        d.intro = [] {
            plotintro();
            output::state().printkeymode = QStringLiteral("ena"); // keymode
            output::showmodal(1, 0, 1);
        };
        // Clears the window again and sets a height of 30 units, where graphwinsetup uses 54.
        d.picture = [] {
            output::drz_cls(11, 0);
            output::drz_scaleheight(11, 0, 30);
            output::drz_scalewidth(11, 0, 80);
        };
        d.hide = [] { graphwin::hidedefault(true); };
        // Width times twips per pixel: 640 * 15 = 9600. stepstart divides by the same factor to
        // compare the result with the resolution setting.
        d.screenwidthtwips = [] { return core::state().screenw * float(core::state().twipsx); };
        d.screentwipsx = [] { return float(core::state().twipsx); };
        return d;
    }();
    return w;
}

// --- the start ------------------------------------------------------------------

namespace {

// Resets the shared state for a new plot. stepstart calls it before anything else, so values that
// a later step or commandlinepath sets are not overwritten.
void modulestart() {
    auto& a = state();
    auto& c = core::state();
    auto& o = output::state();
    c.procname = QStringLiteral("entry");
    o.fractimg = QStringLiteral("n"); // a data set until the image held in memory is read back
    c.graphmark = 0;                  // no drawn graph waits while a new one is set up
    model::progress().opnamefr = QStringLiteral(u"acquisition données");
    model::progress().opnameen = QStringLiteral("data loading");
    a.scaleopt = QStringLiteral("O"); // initscaleopt
    model::dataset().logadvised.clear();
    scales::state().ylogmode.clear(); // ymode
    model::dataset().logasked = QStringLiteral("n");
    c.yminneg = c.ymaxneg = false;
    model::dataset().optvariation.clear(); // optvariations
    c.maxpoints = 32767, c.maxcurves = 25; // setlimits
    // Only an empty option gets the default; an earlier choice survives from run to run.
    if (a.optprintshow.isEmpty()) a.optprintshow = QStringLiteral("n");
    c.modid = QStringLiteral("entry");
    o.replotflag = QStringLiteral("n"); // rescaleflag
    a.datashown = QStringLiteral("n");
    scales::state().tuneask = QStringLiteral("n");
}

// The path named on the command line: read as an existing set in slot 1.
void commandlinepath(const QString& path) {
    // Sets the option, pass count, run mode and default answer itself, because stepstart returns
    // to Open before reaching its own assignments of them.
    auto& a = model::dataset();
    auto& c = core::state();
    auto& o = output::state();
    o.optprint = QStringLiteral("n");
    o.passcount = 1;
    runmode() = QStringLiteral("N");
    messages::state().defanswer.clear();
    a.fileopt = QStringLiteral("L");
    c.curgraph = 1;
    c.curfile = c.curfolder = path;
    // Comes last, once the path, the slot and the "L" option are in place.
    core::openregroup();
}

} // namespace

// Prepares the run and picks its entry: Open for a command-line path, Columns for run mode "P",
// otherwise DataFile. A failed probe, switch 2 or a lack of free slots ends the run.
Step stepstart(WizardRun& run) {
    auto& a = model::dataset();
    auto& c = core::state();
    auto& o = output::state();
    auto& g = graphwin::state();
    modulestart();
    trelvanprobe();
    if (core::isswitch(1)) {
        core::finmodule(); // counts the run
        return Step::End;
    }
    // Tested before the introduction and the slot choice, so a path shows no introduction and
    // takes slot 1 whatever slot was current.
    if (!run.path.isEmpty()) {
        commandlinepath(run.path);
        return Step::Open;
    }
    WizardWindow& win = wizardwindow();
    if (!is(g.introstate, "OOO")) {
        // Written before the introduction is shown, so that an "OOO" set while it is up is kept
        // and stops later introductions.
        g.introstate = QStringLiteral("OO");
        if (!win.loaded()) {
            g.graphresize = QStringLiteral("o"); // graphwininit
            win.setup();
            output::drz_autoredraw(11, 0, -1);
        }
        // Any case of "p" suppresses the introduction, but the jump to Columns below needs a
        // capital "P".
        if (runmode().compare(QLatin1String("P"), Qt::CaseInsensitive) != 0) win.intro();
    }
    // Switch 2 ends the run here, before a graph slot is taken.
    if (core::isswitch(2)) return Step::End;
    o.goonanswer = 0; // clickanswer
    // Graph slot: 1..16, reused while nothing was drawn in it.
    if (c.curgraph == 0) {
        c.curgraph = 1;
    } else if (c.topgraph == c.curgraph) {
        // Equal numbers mean the current slot holds a drawn graph. Current 3 with top 2 keeps slot
        // 3, 15 with 15 moves to 16, and 16 with 16 is refused.
        if (c.curgraph < 16) {
            c.curgraph += 1;
            o.newgraphmark.clear(); // newsurface
        } else {
            core::showmsg(1, msg(937), 64, QStringLiteral("information"));
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            return Step::End;
        }
    }
    // Resolution check: only reported.
    const float tx = std::nearbyint(win.screentwipsx());
    // A width of 0 would make the division below meaningless, so the check is skipped. With 15
    // twips per pixel, 12000 twips give 800, and a setting of 640 brings up message 112.
    if (tx > 0) {
        c.twipsx = int16_t(tx);
        if (float(win.screenwidthtwips() / tx) != float(c.scrwidth)) core::showmsg(1, msg(112), 64, msg(37));
    }
    win.picture();
    // Returns before the resets below, so run mode "P" and the print option stay as they are for
    // the steps that follow.
    if (runmode() == QLatin1String("P")) return Step::Columns;
    o.optprint = QStringLiteral("n");
    o.passcount = 1;
    runmode() = QStringLiteral("N");
    messages::state().defanswer.clear();
    a.logadvised.clear();
    win.hide();
    return Step::DataFile;
}

// --- entry --------------------------------------------------------------------

void progentry(const QString& path) {
    // The run state is local, so a nested call starts with fresh values and leaves the outer run's
    // alone.
    WizardRun run;
    run.path = path;
    auto& c = core::state();
    Step first = Step::Start;
    // The chaining switch wins over the empty-file one. Both skip stepstart, and with it the
    // module reset, the probe and the slot choice.
    if (is(c.chainflag, "o")) {
        first = Step::Dispatch;
    } else if (is(c.emptyfile, "o")) {
        model::dataset().fileopt = QStringLiteral("S");
        run.emptyentry = true;
        first = Step::DataFile;
    }
    runwizard(run, first);
}

// Fills the hooks through which the output and services code reaches the wizard, the plot area and
// the point grid. Repeating the call only assigns the same functions again.
void installwizard() {
    output::plothooks().progentry = [](const QString& path) { progentry(path); };
    services::picturhooks().plotarea = [](int16_t g) { plotarea(g); };
    services::picturhooks().pointgrid = [](int16_t g) { layouts::pointgrid(g); };
}

} // namespace acquisition

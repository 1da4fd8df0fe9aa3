/*
 * Tests the step machine with its steps swapped for recorders, so that a run shows its path as a
 * list of visited steps. A test puts back the real step it studies, or plants one that throws or
 * answers "annul", runs the wizard and compares the visits, the scripted message boxes and the
 * shared state. Window actions are replaced as well, and the fixture restores steps and window
 * afterwards because both live in process-wide tables.
 */
#include "zelmcurvano/acquisition/wizard.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/probe.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace acquisition {
namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// The driver with every step but the ones under test replaced by a
// recorder that ends the run, and the graph window's actions counted.
class Driver : public testsupport::StateTest {
  protected:
    // The step functions found before the fixture touched them, kept for the destructor and for
    // real().
    std::map<Step, StepFn> saved;
    std::vector<Step> visited;
    // Copied by the member initialiser, before the constructor's body replaces the actions.
    WizardWindow savedwin = wizardwindow();
    int intros = 0, hides = 0;

    Driver() {
        testsupport::ensurecomponent();
        model::reset();
        auto& c = core::state();
        c.abortflag = "N";
        c.lang = "A";
        c.scrwidth = 640;
        c.screenw = 640;
        WizardWindow& w = wizardwindow();
        w.loaded = [] { return true; };
        w.setup = [] {};
        // This action and hide capture the fixture, so they must not stay in the shared window
        // object once the test is over.
        w.intro = [this] { ++intros; };
        w.picture = [] {};
        w.hide = [this] { ++hides; };
        // 640 pixels at 15 twips match the resolution setting of 640, so the resolution message
        // stays away unless a test changes the width.
        w.screenwidthtwips = [] { return 640.f * 15; };
        w.screentwipsx = [] { return 15.f; };
        for (int k = 0; k < int(Step::End); ++k) record(Step(k), Step::End);
    }
    // Puts back the steps and the window actions. The recorders hold a pointer to this fixture,
    // and a later run would otherwise call into a destroyed object.
    ~Driver() override {
        for (auto& [s, fn] : saved) swapstep(s, fn);
        wizardwindow() = savedwin;
    }
    // Step s records its visit and returns next.
    void record(Step s, Step next) {
        put(s, [this, s, next](WizardRun&) {
            visited.push_back(s);
            return next;
        });
    }
    // Keeps only the first function found for a step. On a second put the old function is already
    // a recorder, and saving it would lose the original.
    void put(Step s, StepFn fn) {
        StepFn old = swapstep(s, std::move(fn));
        if (!saved.count(s)) saved[s] = old;
    }
    // Brings the original step back; for a step not saved, the empty function has the same effect
    // in swapstep.
    void real(Step s) { put(s, saved.count(s) ? saved[s] : StepFn()); }
    // The first 30 characters of a message, used as the expected text of a box.
    static QString m(int16_t n) { return core::msg(n).left(30); }
};

// Checks the route table against a second list written out by hand, then runs each route through
// the machine, so a changed target fails both as a value and as a visited step.
TEST_F(Driver, EveryAnnulRouteLandsOnItsStep) {
    const std::map<AnnulAt, Step> expected = {
        {AnnulAt::DataFile, Step::DataFile},
        {AnnulAt::Curves, Step::DataFile},
        {AnnulAt::Columns, Step::DataFile},
        {AnnulAt::Lines, Step::DataFile},
        {AnnulAt::Title, Step::DataFile},
        {AnnulAt::WeightsPerPoint, Step::DataFile},
        {AnnulAt::CurvePoints, Step::CurvePoints},
        {AnnulAt::CurveName, Step::CurvePoints},
        {AnnulAt::CurveWeight, Step::CurvePoints},
        {AnnulAt::Dates, Step::DataFile},
        {AnnulAt::DateForm, Step::Dates},
        {AnnulAt::DatePointFirst, Step::DateForm},
        {AnnulAt::DatePoint, Step::PointLoop},
        {AnnulAt::NumericPoint, Step::PointLoop},
        {AnnulAt::Label, Step::Labels},
        {AnnulAt::SigFigsY, Step::ShiftY},
        {AnnulAt::SigFigsX, Step::SigFigs},
        {AnnulAt::NsCurveWeight, Step::CurveWeights},
    };
    // With equal sizes, a route dropped from the table cannot go unnoticed in the loop below,
    // which walks only the existing rows.
    ASSERT_EQ(annulroutes().size(), expected.size());
    for (const AnnulRoute& r : annulroutes()) {
        SCOPED_TRACE(int(r.question));
        const bool msg29 = r.question == AnnulAt::DatePointFirst || r.question == AnnulAt::DatePoint ||
                           r.question == AnnulAt::SigFigsY || r.question == AnnulAt::SigFigsX;
        // The machine follows what a step returns: a step answering "annul"
        // hands over to the route's target, which then runs.
        visited.clear();
        // The answering step must differ from the route's target, or recording the target would
        // replace it.
        const Step from = r.question == AnnulAt::DataFile ? Step::Curves : Step::Dispatch;
        put(from, [this, &r](WizardRun&) {
            // Start is not run here; it marks in the list that the answering step was the first to
            // run.
            visited.push_back(Step::Start);
            return annulto(r.question);
        });
        record(r.target, Step::End);
        Boxes b(rt::messageSeam());
        // Only the four routes with message 29 expect a box.
        if (msg29) b.expect(m(29), 1);
        WizardRun run;
        runwizard(run, from);
        EXPECT_EQ(visited, (std::vector<Step>{Step::Start, expected.at(r.question)}));
        // Turns the answering step back into a recorder before the next route is tried.
        record(from, Step::End);
    }
    // Only the data-file question takes "annul" in any case.
    for (const char* a : {"annul", "ANNUL", "Annul"}) EXPECT_TRUE(isannul(AnnulAt::DataFile, a)) << a;
    EXPECT_TRUE(isannul(AnnulAt::Columns, "annul"));
    for (const char* a : {"ANNUL", "Annul", "annul "}) EXPECT_FALSE(isannul(AnnulAt::Columns, a)) << a;
}

// Throws each error from CurvePoints and checks where the run goes. Storage is the step after it,
// so a visit there means the error was passed over, and an empty list means that the run ended.
TEST_F(Driver, ErrorPolicy) {
    struct Case {
        int number;
        bool overflowok;
        int16_t answer; // 0: no question expected
        Step next;
        int counted;
        bool abort;
    } cases[] = {
        {rt::errOverflow, false, rt::btnYes, Step::Storage, 0, false},
        {rt::errOverflow, false, rt::btnNo, Step::End, 1, true},
        {rt::errOverflow, true, 0, Step::Storage, 0, false},
        {rt::errFileNotFound, false, 0, Step::Storage, 0, false},
        {55, false, 0, Step::Storage, 0, false},
        {380, false, 0, Step::End, 0, false},
        {rt::errCancel, false, 0, Step::End, 0, false},
        {13, false, rt::btnYes, Step::Storage, 0, false},
        {13, false, rt::btnNo, Step::End, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        auto& c = core::state();
        c.abortflag = "N";
        // Set to 0 so that the count after the run shows directly whether the run was counted: 1
        // after a No, 0 otherwise.
        c.cmdcount = 0;
        // Set so that finding it empty after a No proves that finmodule ran.
        c.chainflag = "o";
        // The third case starts with the earlier consent in place, so the overflow must pass
        // without a box.
        state().overflowok = k.overflowok ? "o" : "";
        visited.clear();
        put(Step::CurvePoints, [&](WizardRun&) -> Step { throw rt::Error(k.number, "failure text"); });
        Boxes b(rt::messageSeam());
        if (k.answer) b.expect("failure text", k.answer);
        WizardRun run;
        runwizard(run, Step::CurvePoints);
        EXPECT_EQ(visited, k.next == Step::End ? std::vector<Step>{} : std::vector<Step>{k.next});
        EXPECT_EQ(c.cmdcount, k.counted);
        EXPECT_EQ(c.abortflag == "O", k.abort);
        if (k.abort) { EXPECT_TRUE(c.chainflag.isEmpty()) << "finmodule ran"; }
        if (k.number == rt::errOverflow && k.answer == rt::btnYes) { EXPECT_EQ(state().overflowok, "o"); }
        // The question begins with the error's own text and closes with message 698; the place of
        // the error stands between them.
        if (k.answer) { EXPECT_TRUE(b.asked()[0].endsWith(core::msg(698))); }
    }
    // Input past the end: the last fractal image's bounds, then the memory graph.
    auto& a = state();
    core::state().abortflag = "N";
    // An x range from -2 to 1, so that the check on the shift option has a range with zero inside
    // it.
    a.mdlxmin = -2, a.mdlxmax = 1, a.mdlymin = -1.5, a.mdlymax = 1.5;
    put(Step::CurvePoints, [](WizardRun&) -> Step { throw rt::Error(rt::errPastEndOfFile); });
    visited.clear();
    WizardRun run;
    runwizard(run, Step::CurvePoints);
    // Open, not Storage: the run goes where memorygraph sends it and does not simply move on to
    // the next step.
    EXPECT_EQ(visited, std::vector<Step>{Step::Open});
    EXPECT_EQ(core::state().xmin, -2);
    EXPECT_EQ(core::state().ymax, 1.5);
    EXPECT_EQ(scales::state().xsigcode, 5);
    EXPECT_EQ(model::dataset().xshiftopt, "N") << "the x range spans zero";
}

// Runs the real start step with different current and top slots. A slot moves on only when the two
// are equal: 0 and 0 gives 1, 1 and 1 gives 2, 3 and 2 stays at 3, and 16 and 16 is refused with
// message 937.
TEST_F(Driver, GraphSlots) {
    real(Step::Start);
    struct Case {
        int16_t cur, top;
        int16_t after;
        bool refused;
    } cases[] = {
        {0, 0, 1, false}, {1, 1, 2, false}, {3, 2, 3, false}, {15, 15, 16, false}, {16, 16, 16, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cur);
        auto& c = core::state();
        c.curgraph = k.cur, c.topgraph = k.top, c.cmdcount = 0, c.abortflag = "N";
        // Keeps the introduction out of these cases.
        graphwin::state().introstate = "OOO";
        visited.clear();
        Boxes b(rt::messageSeam());
        if (k.refused) b.expect(m(937), 1);
        WizardRun run;
        runwizard(run, Step::Start);
        EXPECT_EQ(c.curgraph, k.after);
        EXPECT_EQ(c.abortflag == "O", k.refused);
        // A refused start counts itself once, although it does not go through the error path.
        EXPECT_EQ(c.cmdcount, k.refused ? 1 : 0);
        EXPECT_EQ(visited, k.refused ? std::vector<Step>{} : std::vector<Step>{Step::DataFile});
        if (!k.refused) {
            EXPECT_EQ(runmode(), "N");
            EXPECT_EQ(output::state().optprint, "n");
            EXPECT_EQ(core::state().modid, "entry");
            // Starts that lead to the data-file question hide the window once; the counter is then
            // cleared for the next case.
            EXPECT_EQ(hides, 1);
            hides = 0;
        }
    }
}

// Covers which start shows the introduction and where it leads. The "P" and "p" rows differ on
// purpose: both suppress the introduction, but only the capital goes to Columns.
TEST_F(Driver, IntroductionResolutionAndNewParameters) {
    real(Step::Start);
    auto& g = graphwin::state();
    struct Case {
        const char* intro;
        const char* runmode;
        int intros;
        Step next;
    } cases[] = {{"", "", 1, Step::DataFile},
                 {"OO", "N", 1, Step::DataFile},
                 {"OOO", "", 0, Step::DataFile},
                 {"", "P", 0, Step::Columns},
                 {"", "p", 0, Step::DataFile}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.intro) + "/" + k.runmode);
        g.introstate = k.intro;
        runmode() = k.runmode;
        // Slot 0 makes each case begin at slot 1, so no case can run out of slots.
        core::state().curgraph = 0;
        intros = 0;
        visited.clear();
        WizardRun run;
        runwizard(run, Step::Start);
        EXPECT_EQ(intros, k.intros);
        EXPECT_EQ(visited, std::vector<Step>{k.next});
        EXPECT_EQ(g.introstate, std::string(k.intro) == "OOO" ? "OOO" : "OO");
    }
    // A click on the picture while the introduction is up dismisses it for good.
    g.introstate.clear();
    runmode().clear();
    // Replaces the introduction with one that sets "OOO" while it is up. The value survives only
    // because stepstart writes "OO" before the call.
    wizardwindow().intro = [&] { g.introstate = "OOO"; };
    WizardRun run;
    runwizard(run, Step::Start);
    EXPECT_EQ(g.introstate, "OOO");

    // A screen wider than the resolution setting: message 112 once, the run goes on.
    wizardwindow().screenwidthtwips = [] { return 800.f * 15; };
    visited.clear();
    Boxes b(rt::messageSeam(), {{m(112), 1}});
    WizardRun again;
    runwizard(again, Step::Start);
    EXPECT_EQ(visited, std::vector<Step>{Step::DataFile});
    EXPECT_EQ(b.asked().size(), 1);
}

// Checks the three ways in that bypass the data-file question or the start step, entering through
// the end-of-plot hook, the menu command and progentry itself.
TEST_F(Driver, EntriesChainEmptyFileAndCommandLine) {
    installwizard();
    zelm::installcommands();
    ASSERT_TRUE(mainwin::command("progentry"));
    ASSERT_TRUE(output::plothooks().progentry);
    auto& c = core::state();

    // The chaining switch goes straight to the layout dispatch.
    c.chainflag = "o";
    output::plothooks().progentry(QString());
    EXPECT_EQ(visited, std::vector<Step>{Step::Dispatch});

    // The chooser's empty file: the data-file step with "S", nothing before.
    c.chainflag.clear();
    c.emptyfile = "o";
    visited.clear();
    bool empty = false;
    // Notes the state at the moment the step is entered, since both the run and its emptyentry
    // flag are gone once the command returns.
    put(Step::DataFile, [&](WizardRun& run) {
        empty = run.emptyentry && model::dataset().fileopt == "S";
        visited.push_back(Step::DataFile);
        return Step::End;
    });
    mainwin::command("progentry")(QString());
    EXPECT_EQ(visited, std::vector<Step>{Step::DataFile});
    EXPECT_TRUE(empty);

    // A path on the command line: slot 1, no introduction, no data-file
    // question, the set opened as an existing one.
    c.emptyfile.clear();
    // A drawn slot 5 would normally move the run to 6; ending at 1 shows that the path fixed the
    // slot.
    c.curgraph = 5, c.topgraph = 5;
    c.lockdeclined = "n";
    real(Step::Start);
    visited.clear();
    QTemporaryDir dir;
    // A real set file is needed, because the start step opens the path before it returns Open.
    const QString set =
        testsupport::writefile(dir.path(), "set.xy", testsupport::buildxy(testsupport::makelayout(1, 3)));
    progentry(set);
    EXPECT_EQ(visited, std::vector<Step>{Step::Open});
    EXPECT_EQ(c.curgraph, 1);
    EXPECT_EQ(intros, 0);
    EXPECT_EQ(model::dataset().fileopt, "L");
    EXPECT_EQ(runmode(), "N");
    EXPECT_EQ(c.openresult, "o");
    // Lets go of the opened set before dir removes its folder at the end of the test.
    core::releaseset();
}

// "P" at the end of a plot (the end-of-plot answer is the run mode) asks
// the parameters of the graph just drawn; the next command from the menu,
// after the command loop's reset, is a new graph again.
TEST_F(Driver, NewParametersThenANewCommand) {
    installwizard();
    zelm::installcommands();
    real(Step::Start);
    auto& c = core::state();
    c.curgraph = 1, c.topgraph = 1;
    // "OO" alone would still allow an introduction, so the count of 0 below comes from run mode
    // "P".
    graphwin::state().introstate = "OO";
    c.endplotanswer = "P"; // finalanswer, as the end of a plot leaves it
    output::plothooks().progentry(QString());
    EXPECT_EQ(visited, std::vector<Step>{Step::Columns});
    EXPECT_EQ(intros, 0);
    // Slot 1 holds the drawn graph, so the new parameters go to slot 2.
    EXPECT_EQ(c.curgraph, 2);
    visited.clear();
    // Without this reset the run mode would still be "P" and the command would go to Columns
    // again.
    mainwin::cmdreset();
    mainwin::command("progentry")(QString());
    EXPECT_EQ(visited, std::vector<Step>{Step::DataFile});
    EXPECT_EQ(intros, 1);
    EXPECT_EQ(runmode(), "N");
}

// Lets the probe fail by giving it empty folders, then checks that the start step stops before the
// introduction and that the run is counted once, not again by the machine.
TEST_F(Driver, AProbeThatAbortsEndsTheModuleCountedOnce) {
    real(Step::Start);
    QTemporaryDir home, tools;
    // This local hides the fixture's map of the same name for the rest of the test.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    core::trelvanrelease();
    setregisterfolder(tools.path());
    auto& c = core::state();
    c.chainflag.clear();
    {
        Boxes b(rt::messageSeam(), {{m(1076), 1}});
        WizardRun run;
        runwizard(run, Step::Start);
    }
    // The folder and the environment variable belong to the whole process, so both are set back
    // before the checks, which keeps later tests from using these folders.
    setregisterfolder(QString());
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_TRUE(visited.empty());
    EXPECT_EQ(c.abortflag, "O");
    EXPECT_EQ(c.cmdcount, 1);
    EXPECT_EQ(intros, 0);
}

} // namespace
} // namespace acquisition

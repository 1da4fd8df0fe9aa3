/*
 * Runs the pictur command with scripted answers in place of a user. The first case checks that
 * redrawing a graph brings back that graph's stored bounds, layout name and picture option before
 * the drawing hooks are called; the second covers a run without graphs and answers that name no
 * graph. Inputs and results pass through the shared state of core, mainwin and services, so the
 * scripts and hooks must be in place before the call.
 */
#include "zelmcurvano/mainwin/choicecommands.h"

#include "forms/driver.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/services/state.h"
#include "zelmcurvano/testsupport/chooserhome.h"

using namespace core;
using namespace mainwin;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

class ChoiceCommands : public testsupport::ChooserHome {
  protected:
    const model::Guard keep;
};

} // namespace

// A graph whose surface lost its picture is prepared again with its own
// ranges, plot area and picture: not with those of the graph drawn last.
TEST_F(ChoiceCommands, PicturRedrawsAGraphWithItsOwnRangesAndPicture) {
    auto& s = core::state();
    s.topgraph = 3;
    s.xmin = 1, s.xmax = 9, s.ymin = 1, s.ymax = 9; // the last graph: prog1a
    s.pgbounds[2] = {-5, 5, -4, 6};                 // graph 2 spans both axes: prog3c
    s.pgboundskept[2] = true;
    services::state().pgpictable[2] = {QString(), QString(), QStringLiteral("backpic"), QStringLiteral("vb")};
    std::vector<std::pair<QString, int16_t>> calls;
    // The hooks outlive the test, so the installed ones are kept here and put back before the
    // local vector that the replacements refer to goes away.
    services::PicturHooks kept = services::picturhooks();
    // The bounds are read at the moment of the call: "-5 6" shows that they were restored first,
    // while the last graph's ranges would give "1 9".
    services::picturhooks().plotarea = [&](int16_t g) {
        calls.push_back(
            {QStringLiteral("plotarea %1 %2").arg(core::state().xmin).arg(core::state().ymax), g});
    };
    services::picturhooks().pointgrid = [&](int16_t g) { calls.push_back({QStringLiteral("pointgrid"), g}); };
    PromptScript ask(rt::promptSeam(), {{m(105), rt::PromptReply::answer(QStringLiteral("2"))}});
    MsgScript box(rt::messageSeam(), {{m(110), rt::btnNo}});
    forms::WindowDriver drive;
    drive.on(QStringLiteral("Feuille1")).run([](forms::Form& f) { f.hideForm(); }); // graph window 2
    pictur();
    services::picturhooks() = kept;
    EXPECT_EQ(s.curpict, 2);
    EXPECT_EQ(mainwin::state().othergraph, QStringLiteral("o"));
    EXPECT_EQ(s.procname, QStringLiteral("prog3c"));
    EXPECT_EQ(services::state().picoption, QStringLiteral("backpic"));
    const std::vector<std::pair<QString, int16_t>> want = {{QStringLiteral("plotarea -5 6"), 2},
                                                           {QStringLiteral("pointgrid"), 2}};
    EXPECT_EQ(calls, want);
    s.dialogbusy = QStringLiteral("n");
}

TEST_F(ChoiceCommands, PicturWithoutGraphsOrOutOfRange) {
    {
        // Message 109 answers a run without graphs, and the command is still counted.
        MsgScript box(rt::messageSeam(), {{m(109), rt::btnOK}});
        const int before = core::state().cmdcount;
        pictur();
        EXPECT_EQ(core::state().cmdcount, before + 1);
    }
    core::state().topgraph = 3;
    // With three graphs, 7 is too high and "x" is no number: both lead to message 108, where Yes
    // asks again and No ends the command.
    PromptScript ask(rt::promptSeam(), {{m(105), rt::PromptReply::answer(QStringLiteral("7"))},
                                        {QString(), rt::PromptReply::answer(QStringLiteral("x"))}});
    MsgScript box(rt::messageSeam(), {{m(108), rt::btnYes}, {m(108), rt::btnNo}});
    pictur();
    EXPECT_EQ(ask.requests()[0].prompt, core::msg(105) + QStringLiteral("  3"));
    core::state().dialogbusy = QStringLiteral("n");
}

// The end of a graph driven by a scripted user: every road out of it.
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/scriptedoptions.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace output;
using namespace services;

namespace {

// One scripted message box. Boxes are matched in the order listed, by the start of the catalogue
// text, so {222, 1} means that the next box has to begin like message 222 and gets the reply 1.
struct Msg {
    int16_t number; // the catalogue message the box must show
    int16_t reply;
};

// One road through printfin: the state it starts from, the user's scripted replies and the check
// of what is left behind. The check sees the log of hook calls and reads the shared flags itself,
// since printfin returns nothing and speaks to its caller through those flags.
struct Case {
    const char* name;
    std::function<void()> setup;
    QString optionsanswer;        // what the plot options window leaves ("" when not expected)
    std::vector<Msg> boxes;       // message boxes, in order
    std::vector<QString> answers; // console answers to the final question, in order
    // Left empty, no script is put on the weighted-values seam, so a case without a reply here is
    // one that should end without that dialog being asked.
    std::optional<WeightChoiceReply> weight;
    std::function<void(const std::vector<QString>& log)> check;
    // Last and defaulted, so that the many cases without a zoom can leave it out of their
    // initialisers.
    bool zoom = false; // the user zooms while looking at the graph
};

// Puts a scripted window in the place of window 7, the plot options. The factory keeps its own
// copy of choose, but whatever choose captured by reference must live as long as the window can
// still be opened.
void optionsWindow(std::function<void()> choose) {
    messages::registerWindow(7, [choose] { return new testsupport::ScriptedOptionsWindow(choose); });
}

// The surroundings of one run. The hooks are copied by the member initialisers, before a test can
// replace them, and keep is declared first so that it is destroyed last, after the destructor body
// has put the hooks, bindings and windows back.
struct Ended {
    const model::Guard keep;
    PlotHooks hooks = plothooks();
    EndHooks ends = endhooks();
    Ended() {
        messages::installWindowProvider();
        core::state().lang = QStringLiteral("A");
        core::state().modid = QStringLiteral("trelvan");
    }
    // The hooks that a test installs capture its local variables by reference, so they have to be
    // replaced here, before another test could call them with those locals gone.
    ~Ended() {
        plothooks() = hooks;
        endhooks() = ends;
        resetbindings();
        messages::resetWindows();
        messages::registerWindow(7, {});
    }
};

// Plays one case in a fixed order: surroundings, recording hooks, scripts, the case's setup,
// printfin, then the check. The environment is the first local after the trace, so it is torn down
// after the scripts and the log.
void runcase(const Case& c) {
    SCOPED_TRACE(c.name);
    Ended env;
    std::vector<QString> log;
    auto& h = plothooks();
    optionsWindow([&] {
        log.push_back(QStringLiteral("options"));
        messages::state().answer = c.optionsanswer;
    });
    // What the wizard finds when it starts: the run mode (the end-of-plot
    // answer) and the print request.
    h.progentry = [&](const QString&) {
        // Both values are read at the moment of the call, not after printfin. For the answer "p"
        // with nothing to print the entry is "progentry P n", which also proves that the answer
        // was upper-cased before the wizard started.
        log.push_back(QStringLiteral("progentry ") + finalanswer() + QLatin1Char(' ') +
                      output::state().optprint);
    };
    endhooks().viewmodal = [&](int16_t g) {
        log.push_back(QStringLiteral("view %1").arg(g));
        // The zoom is made from inside the viewing because that is when a user makes it: printfin
        // must notice zoomnew after viewmodal returns, not before.
        if (c.zoom) output::state().zoomnew = QStringLiteral("o");
    };
    endhooks().closeapp = [&] { log.push_back(QStringLiteral("closeapp")); };
    endhooks().savetunings = [&] { log.push_back(QStringLiteral("savetunings")); };

    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // Only the first 30 characters are compared, which leaves the rest of the text, such as
    // inserted values, free to differ.
    for (const Msg& m : c.boxes) boxes.expect(core::msg(m.number).left(30), m.reply);
    rt::Script<rt::ConsoleRequest, rt::ConsoleReply> console(rt::consoleSeam());
    for (const QString& a : c.answers) console.expect(core::msg(221), rt::ConsoleReply::answer(a));
    std::optional<rt::Script<WeightChoiceRequest, WeightChoiceReply>> weight;
    if (c.weight) {
        weight.emplace(weightChoiceSeam());
        weight->expect(QString(), *c.weight);
    }
    // Runs after the recording hooks are in place, so a setup may replace one of them. The last
    // case relies on this to swap progentry for one that sets stopflag.
    c.setup();
    printfin();
    // Added after printfin has returned, so this entry is the last of the log and checks can use
    // log.back(). It holds the record the dialog was offered, before the reply changed anything.
    if (weight && !weight->requests().empty())
        log.push_back(QStringLiteral("pondrec %1 %2 %3")
                          .arg(weight->requests()[0].rec[0])
                          .arg(weight->requests()[0].rec[1])
                          .arg(weight->requests()[0].rec[2]));
    c.check(log);
}

// A drawing pass: the options were chosen, the body drawn.
void drawn() {
    // With replotflag at "o" printfin takes the graph as drawn and goes on to the viewing; with
    // "n" it would start with the plot options. Cases that print or copy change the other two
    // flags afterwards.
    output::state().replotflag = QStringLiteral("o");
    output::state().copyflag = QStringLiteral("n");
    output::state().optprint = QStringLiteral("n");
}

// Builds a dialog reply in the order final, history, abandon. choice(1, 0, 1, 0) is OK with the
// history weights chosen, choice(0, 0, 0, 0) is a cancel.
WeightChoiceReply choice(int16_t result, int16_t f, int16_t h, int16_t a) {
    WeightChoiceReply r;
    r.result = result;
    r.rec = {f, h, a};
    return r;
}

} // namespace

// The cases share one table so that each way out of printfin can be read beside its neighbours.
// The trace set in runcase names the case that failed.
TEST(EndOfGraph, EveryRoad) {
    const std::vector<Case> cases = {
        {"first pass shows the options, then the caller draws",
         [] { output::state().replotflag = QStringLiteral("n"); },
         QStringLiteral("ok"),
         {},
         {},
         std::nullopt,
         [](auto& log) {
             // The single entry shows that printfin returned right after the options: no viewing
             // and no final question, because the caller still has to draw the body.
             EXPECT_EQ(log, std::vector<QString>{QStringLiteral("options")});
             EXPECT_EQ(output::state().replotflag, "o");
             EXPECT_EQ(output::state().drawbody, "o");
             EXPECT_EQ(output::state().graphready, "o");
             EXPECT_EQ(output::state().optprint, "n"); // nothing to print
         }},
        {"cancelling the options leaves replotflag as it was",
         [] { output::state().replotflag = QStringLiteral("n"); },
         QStringLiteral("annul"),
         {},
         {},
         std::nullopt,
         [](auto& log) {
             EXPECT_EQ(log.size(), 1u);
             // Staying at "n" is how the caller learns that there is nothing to draw; the "ok"
             // case above turns the same flag to "o".
             EXPECT_EQ(output::state().replotflag, "n");
         }},
        {"view then exit",
         drawn,
         QString(),
         {},
         {QStringLiteral("x")},
         std::nullopt,
         [](auto& log) {
             // The answer was typed as "x" and is stored as "X", so the comparison that ends the
             // program does not depend on the case of the letter.
             EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("view 0"), QStringLiteral("closeapp")}));
             EXPECT_EQ(finalanswer(), "X");
             EXPECT_EQ(core::state().cmdcount, 1);
         }},
        {"new parameters ask the question again; an empty answer abandons",
         drawn,
         QString(),
         {{222, 1}},
         {QStringLiteral("p"), QString()},
         std::nullopt,
         [](auto& log) {
             // The wizard runs between the two questions. The empty second answer leads to
             // savetunings and abortflag and not to closeapp: the command is abandoned while the
             // program stays open.
             EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("view 0"), QStringLiteral("progentry P n"),
                                                  QStringLiteral("savetunings")}));
             EXPECT_EQ(output::state().passcount, 1);
             EXPECT_EQ(output::state().replotflag, "n");
             EXPECT_EQ(core::state().abortflag, "O");
             // One count for each answer to the final question: "p" and then the empty one.
             EXPECT_EQ(core::state().cmdcount, 2);
         }},
        {"another answer asks again and counts each time",
         drawn,
         QString(),
         {},
         {QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("X")},
         std::nullopt,
         [](auto&) { EXPECT_EQ(core::state().cmdcount, 3); }},
        {"first printed copy of three",
         [] {
             // The base state comes first because drawn sets optprint to "n"; called after the
             // next line it would undo the print request.
             drawn();
             output::state().optprint = QStringLiteral("o");
             output::state().copies = 3;
         },
         QString(),
         {{217, 1}},
         {},
         std::nullopt,
         [](auto& log) {
             EXPECT_EQ(log, std::vector<QString>{QStringLiteral("view 0")});
             // One copy of three is done, and copyflag "o" asks the caller to draw the same graph
             // again for the next. No final question is scripted because it waits for the last
             // copy.
             EXPECT_EQ(output::state().copyno, 1);
             EXPECT_EQ(output::state().copyflag, "o");
         }},
        {"a further copy skips the viewing",
         [] {
             drawn();
             output::state().optprint = QStringLiteral("o");
             output::state().copyflag = QStringLiteral("o");
             output::state().copies = 3;
             output::state().copyno = 1;
         },
         QString(),
         {},
         {},
         std::nullopt,
         [](auto& log) {
             // copyflag was already "o" on entry, which marks the pass as a repeat: the graph is
             // neither shown again nor asked about, and copyno goes from 1 to 2, still below 3.
             EXPECT_TRUE(log.empty());
             EXPECT_EQ(output::state().copyno, 2);
             EXPECT_EQ(output::state().copyflag, "o");
         }},
        {"the last copy goes on to the final question",
         [] {
             drawn();
             output::state().optprint = QStringLiteral("o");
             output::state().copyflag = QStringLiteral("o");
             output::state().copies = 3;
             output::state().copyno = 2;
         },
         QString(),
         {},
         {QStringLiteral("X")},
         std::nullopt,
         [](auto& log) {
             // copyno goes from 2 to 3 and reaches copies, so no further drawing is asked for and
             // the final question follows, still without a viewing.
             EXPECT_EQ(output::state().copyno, 3);
             EXPECT_EQ(log, std::vector<QString>{QStringLiteral("closeapp")});
         }},
        {"weighted pass by curve, without weight records",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 1;
             core::state().nbweights = 0;
         },
         QString(),
         {},
         {},
         choice(1, 1, 0, 0),
         [](auto& log) {
             // With nbweights at 0 the request carries -1 in the history place and proposes the
             // final weights, hence 1 -1 0.
             EXPECT_EQ(log.back(), "pondrec 1 -1 0"); // the history choice disabled
             EXPECT_EQ(core::state().curgraph, 1);
             EXPECT_EQ(output::state().weightkind, "final");
             // The pass uses up one from passcount, 1 to 0, and moves to graph 1, while replotflag
             // and drawbody go back to "n" so that the caller starts the new graph from the
             // beginning.
             EXPECT_EQ(output::state().passcount, 0);
             EXPECT_EQ(output::state().replotflag, "n");
             EXPECT_EQ(output::state().drawbody, "n");
             EXPECT_EQ(output::state().newgraphmark, "o");
         }},
        {"weighted pass by points on the second pass",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 2;
         },
         QString(),
         {},
         {},
         choice(1, 0, 1, 0),
         [](auto& log) {
             // With passcount at 2 the dialog proposes the history weights first, 0 1 0, where the
             // case before proposed the final ones. The pass then leaves passcount at 1.
             EXPECT_EQ(log.back(), "pondrec 0 1 0");
             EXPECT_EQ(output::state().weightkind, "histo");
             EXPECT_EQ(output::state().passcount, 1);
         }},
        {"cancelling the weighted choice goes back to the graph",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 1;
             output::state().goonanswer = 0;
         },
         QString(),
         {},
         {},
         choice(0, 0, 0, 0),
         [](auto&) {
             // Neither value moves: a cancel must not use up the pass or open a new graph window,
             // so the same choice can be offered again.
             EXPECT_EQ(core::state().curgraph, 0);
             EXPECT_EQ(output::state().passcount, 1);
         }},
        {"leaving the weighted values, confirmed with No, still makes the pass",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 1;
         },
         QString(),
         {{219, 7}},
         {},
         choice(1, 0, 0, 1),
         [](auto&) {
             EXPECT_EQ(output::state().passcount, 0);
             EXPECT_EQ(core::state().curgraph, 0);
         }},
        {"graph 16 refuses the weighted values",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 1;
             // Set after drawn, with the same weight options as the cases above, so that the graph
             // number alone is what brings message 936 in place of the dialog.
             core::state().curgraph = 16;
         },
         QString(),
         {{936, 1}},
         {QStringLiteral("X")},
         std::nullopt,
         [](auto&) { EXPECT_EQ(finalanswer(), "X"); }},
        {"a zoom opens the next graph and returns before the final question",
         [] {
             drawn();
             output::state().weightopt = QStringLiteral("O");
         },
         QString(),
         {},
         {},
         std::nullopt,
         [](auto& log) {
             // No answer is scripted for this case, so the final question must not come up:
             // chainflag "o" and the new graph number hand the work back to the caller first.
             EXPECT_EQ(log, std::vector<QString>{QStringLiteral("view 0")});
             EXPECT_EQ(core::state().curgraph, 1);
             EXPECT_EQ(core::state().chainflag, "o");
             EXPECT_EQ(output::state().newgraphmark, "o");
             EXPECT_EQ(core::state().cmdcount, 1);
             EXPECT_EQ(messages::state().closeask, "n");
         },
         true},
        {"continuation asked in the graph window goes straight to the print end",
         [] {
             drawn();
             // goonanswer is 1 before printfin starts, so the viewing is left out. replotflag "n"
             // would normally open the options, and the log shows that this answer takes
             // precedence over it.
             output::state().goonanswer = 1;
             output::state().replotflag = QStringLiteral("n");
         },
         QString(),
         {},
         {QStringLiteral("X")},
         std::nullopt,
         [](auto& log) { EXPECT_EQ(log, std::vector<QString>{QStringLiteral("closeapp")}); }},
        {"new parameters whose own run ended the program ask nothing more",
         [] {
             drawn();
             // The nested set-up's graph was answered "X": the program ended.
             plothooks().progentry = [](const QString&) { core::state().stopflag = QStringLiteral("o"); };
         },
         QString(),
         {{222, 1}},
         {QStringLiteral("P")},
         std::nullopt,
         [](auto& log) {
             // The replaced progentry logs nothing, so only the viewing appears. After it returns,
             // printfin has to look at stopflag before asking again; one scripted answer and a
             // count of 1 prove that it does.
             EXPECT_EQ(log, std::vector<QString>{QStringLiteral("view 0")});
             EXPECT_EQ(core::state().cmdcount, 1);
         }},
    };
    for (const Case& c : cases) runcase(c);
}

// Follows an error raised by the message seam itself, in place of a scripted reply. The sequence
// is options, failed question, report, options again, cancel.
TEST(EndOfGraph, FailedPrintQuestionReportsAndOffersTheOptionsAgain) {
    Ended env;
    int options = 0;
    optionsWindow([&] {
        ++options;
        // The second time the user gives up.
        messages::state().answer = options == 1 ? QStringLiteral("ok") : QStringLiteral("annul");
        // Set on both showings, as the print request is what makes printfin ask the colour-printer
        // question after an "ok".
        output::state().optprint = QStringLiteral("o");
    });
    output::state().replotflag = QStringLiteral("n");
    QStringList shown;
    // The colour-printer question fails; the report that follows is answered.
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        // Recorded before the throw, so the failed question counts as the first of the two texts
        // and the report as the second.
        shown << r.text;
        if (shown.size() == 1) throw rt::Error(rt::errDeviceUnavailable);
        return 1;
    });
    printfin();
    rt::messageSeam().set(old);
    EXPECT_EQ(options, 2);
    // The error code has to be cleared once reported, or the second round of options would start
    // as if printing had just failed.
    EXPECT_EQ(output::state().prnerrcode, 0);
    ASSERT_EQ(shown.size(), 2);           // the failed question and the report
    EXPECT_EQ(shown[1], core::msg(1394)); // the catalogue's text, not a copy
}

// The read-out box of the graph on show is the one made visible, even when
// an earlier command left the element on the default window's slot, hidden.
TEST(EndOfGraph, ViewingShowsTheBoxOfTheGraphOnShow) {
    // Targets 2 and 0 are both hidden and the element is left on 0, while curgraph is 2. viewgraph
    // must therefore select the target by curgraph and not trust the one that was current.
    Ended env;
    output::createdrawelem();
    auto& e = output::drawelem();
    core::state().curgraph = 2;
    e.curtarget(2);
    e.ivisible(false, 0); // hidden by a print of the graph before
    e.curtarget(0);
    e.ivisible(false, 0); // the wizard's console hides the default window's
    bool shown = false;
    endhooks().viewmodal = [&](int16_t) {
        // Looked at inside the hook because the box matters while the graph is on show; after
        // viewgraph returns the target may have changed again. A boxstyle of 0 is a shown box, 1 a
        // hidden one.
        shown = output::drawelem().boxstyle(2) == 0 && output::drawelem().curtarget() == 2;
    };
    viewgraph();
    EXPECT_TRUE(shown) << "graph 2's box not shown while it is viewed";
    EXPECT_EQ(e.boxstyle(0), 1); // the default window's stays as it was
    output::createdrawelem();
}

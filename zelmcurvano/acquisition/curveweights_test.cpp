/*
 * Runs the two steps against scripted console replies and message boxes, then checks the Step
 * returned and what was left in the states and files. One fixture opens a real set, so that
 * records can be read back from its files; the other sets up three curves in memory for the
 * questions alone. The run mode and the file option, set before each call, decide which branch of
 * the step is taken.
 */
#include "zelmcurvano/acquisition/curveweights.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

rt::ConsoleReply say(const char* t) {
    return rt::ConsoleReply::answer(QString::fromUtf8(t));
}
// The beginning of a message is enough to recognise a question, since the steps add curve names
// and present values after it.
QString m(int16_t n) {
    return core::msg(n).left(25);
}

// The stage on ventes.xy opened in the fixture's folder: two curves of 12
// points, the records reachable through the data set's files.
class CurveWeightsStage : public testsupport::PlotTest {
  protected:
    // Passed to the steps by reference; a test sets just the fields its branch reads.
    WizardRun run;
    void SetUp() override {
        ASSERT_TRUE(openset(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy")));
        loadset(56, 22);
        core::state().lang = "F";
        core::state().abortflag = "N";
        auto& a = state();
        // Element 0 is filler, as curves count from 1. savechanges copies these counts into the
        // curve records.
        a.nbpoints = {0, 12, 12};
    }
    // Reads the file and not the buffer in memory, so a test sees what was really written.
    static core::ParamRec paramfile() {
        return core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    }
    static core::CurveRec curvefile(int16_t c) {
        return core::CurveRec::decode(rt::fileGet(core::setfile_curves, c, core::curveRecLen));
    }
};

TEST_F(CurveWeightsStage, ANewSetsRecordsStartEmpty) {
    auto& c = core::state();
    // What the set opened before left in the record must not reach the new one.
    c.parambuf.filter = "3";
    // These values differ from those of an empty record, so any that leaked through would show.
    // Only the two figures below are expected to survive.
    c.parambuf.filteranchor = 5;
    c.parambuf.colouropt = 2;
    c.parambuf.chvarxupd = "O";
    c.parambuf.xshift = 7;
    c.parambuf.sigy = 42;
    c.parambuf.sigx = 5;
    // This pair of mode and option leads to the new parameter record and the 25 comment records,
    // with no question on the way.
    runmode() = "N", model::dataset().fileopt = "S";
    model::dataset().xshiftopt = "O", model::dataset().yshiftopt = "n", model::dataset().optdates = "n";
    // Gives 80 - 20 = 60 columns and 25 - 5 = 20 lines, checked below.
    model::plotarea().margcols = 20, model::plotarea().marglines = 5;
    model::dataset().grtitle = "Nouveau";
    output::state().weightopt = "n";
    run.dateform = 2;
    Console con(rt::consoleSeam()); // nothing is asked of a saved typed set
    EXPECT_EQ(stepcurveweights(run), Step::Extremes);
    const core::ParamRec p = paramfile();
    EXPECT_EQ(p.nbcurves, 2);
    EXPECT_EQ(p.chvarx, "O");
    EXPECT_EQ(p.chvary, "n");
    EXPECT_EQ(p.dateopt, 2);
    // The figures come through from the old buffer, while the filter, the colour option and the
    // shift do not.
    EXPECT_EQ(p.sigy, 42);
    EXPECT_EQ(p.sigx, 5);
    EXPECT_EQ(p.nbcols, 60);
    EXPECT_EQ(p.nblines, 20);
    EXPECT_EQ(p.title.trimmed(), "Nouveau");
    EXPECT_EQ(p.filter, "n");
    EXPECT_EQ(p.filteranchor, 0);
    EXPECT_EQ(p.colouropt, 0);
    EXPECT_EQ(p.chvarxupd, " ");
    EXPECT_EQ(p.xshift, 0);
    // Entries of the table go by file number: 3 for the parameters, 4 for the comments.
    EXPECT_TRUE(c.modtable[3]);
    EXPECT_TRUE(c.modtable[4]);
    // The demo set's own comment lines must be gone from all 25 records.
    for (int16_t k = 1; k <= 25; ++k) {
        const auto r = core::CommentRec::decode(rt::fileGet(core::setfile_comments, k, core::commentRecLen));
        EXPECT_TRUE(r.line.trimmed().isEmpty()) << k;
        EXPECT_TRUE(r.label.trimmed().isEmpty()) << k;
    }
}

TEST_F(CurveWeightsStage, TheSaveQuestionOfNewParameters) {
    struct Case {
        const char* reply;
        bool saved;
    } cases[] = {{"", false}, {"non", false}, {"annul", false}, {"n", false}, {"oui", true}, {"1", true}};
    for (const Case& k : cases) {
        auto& c = core::state();
        auto& a = model::dataset();
        // Cleared for each case, or the marks of a saving case would pass for those of the next
        // one.
        c.modtable = {};
        runmode() = "P", a.fileopt = "L";
        // The reply is part of the title and the name, so each case has its own text and one saved
        // by an earlier case cannot satisfy a later check.
        a.grtitle = QStringLiteral("Titre %1").arg(k.reply);
        curves::state().curvename[1] = QStringLiteral("nord %1").arg(k.reply);
        a.curveweight[1] = 2.5f;
        messages::state().defanswer = " 4"; // left by the figures question: reads as no
        // Taken before the step runs: after a refusal the file must still hold this title,
        // although the one in memory has changed.
        const QString before = paramfile().title;
        Console con(rt::consoleSeam(), {{m(62), say(k.reply)}});
        EXPECT_EQ(stepcurveweights(run), Step::Extremes);
        EXPECT_FALSE(con.requests()[0].needanswer);
        // The parameter file and the curve file are marked together or not at all.
        EXPECT_EQ(c.modtable[3], k.saved) << k.reply;
        EXPECT_EQ(c.modtable[2], k.saved) << k.reply;
        if (k.saved) {
            EXPECT_EQ(paramfile().title.trimmed(), a.grtitle);
            EXPECT_EQ(curvefile(1).name.trimmed(), curves::state().curvename[1]);
            // 2.5 is exact in a float, so the weight can be compared for equality after its trip
            // through the file.
            EXPECT_EQ(curvefile(1).weight, 2.5f);
            EXPECT_EQ(curvefile(1).npoints, 12);
        } else {
            EXPECT_EQ(paramfile().title, before) << k.reply;
        }
    }
}

// A set typed without saving: the weights and names are asked here.
class TypedCurves : public testsupport::StateTest {
  protected:
    WizardRun run;
    TypedCurves() {
        // The reset comes first so that the settings below stand on a fresh model.
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "F";
        core::state().nbcourbes = 3;
        // "NS" is none of the options that skip the questions, and outside a "P" run that makes
        // the step ask for names, and for weights if the plot is weighted.
        runmode() = "N", model::dataset().fileopt = "NS";
        model::plotarea().margcols = 20;
        model::dataset().curveweight = {0, 1, 1, 1};
        curves::state().curvename = {"", "a", "b", "c"};
    }
};

TEST_F(TypedCurves, WeightsAndNamesStartAgainAtCurveOneOnAnnul) {
    output::state().weightopt = "O";
    // Starts at another value to show that asking the weights sets it to 1.
    output::state().passcount = 2;
    Console con(rt::consoleSeam(), {{m(162), say("2")},
                                    {m(162), say("x")}, // refused, the same curve again
                                    {m(162), say("3")},
                                    {m(162), say("annul")},
                                    {m(162), say("5")},
                                    {m(162), say("6")},
                                    {m(162), say("7")},
                                    {m(138), say("nord")},
                                    {m(138), say("annul")},
                                    {m(138), say("est")},
                                    {m(138), say("ouest")},
                                    {m(138), say("sud")}});
    // Seven weight questions and five name questions are used up: 2, a refusal, 3 and "annul",
    // then 5, 6 and 7; after them "nord" and "annul", then the three final names.
    EXPECT_EQ(stepcurveweights(run), Step::Extremes);
    EXPECT_EQ(output::state().passcount, 1);
    EXPECT_EQ(model::dataset().curveweight, (std::vector<float>{0, 5, 6, 7}));
    EXPECT_EQ(curves::state().curvename, (std::vector<QString>{"", "est", "ouest", "sud"}));
    const QStringList& q = con.asked();
    EXPECT_TRUE(q[0].endsWith(" 1"));
    // Question 4, counted from 0, is curve 1 again after "annul", and it offers the 2 typed in the
    // first round.
    EXPECT_TRUE(q[4].endsWith(" 2")) << "the restart shows the weight typed";
    // 60 columns for 3 curves: 20 characters a name.
    EXPECT_TRUE(q[7].contains(core::msg(139) + " 20"));
    // Question 10 is curve 2 in the second round of names. Its present name is the word "annul"
    // itself, stored before the restart.
    EXPECT_TRUE(q[10].endsWith("= annul")) << q[10].toStdString();
    // A weight cannot be left without a reply, unlike the save question.
    EXPECT_TRUE(con.requests()[0].needanswer);
}

// The plot is weighted here, so silence for "L" and "M" is due to the file option alone.
TEST_F(TypedCurves, NothingIsAskedOfOtherSetsOrRuns) {
    output::state().weightopt = "O";
    for (const char* opt : {"L", "M"}) {
        model::dataset().fileopt = opt;
        Console con(rt::consoleSeam());
        EXPECT_EQ(stepcurveweights(run), Step::Extremes) << opt;
    }
    // The abort switch ends the run at the first question.
    model::dataset().fileopt = "NS";
    // Closing the console at the first weight ends the step at once, so no name question is
    // scripted.
    Console con(rt::consoleSeam(), {{m(162), rt::ConsoleReply::close()}});
    EXPECT_EQ(stepcurveweights(run), Step::End);
}

TEST_F(TypedCurves, FiguresGoToTheScalesAndAnnulGoesBack) {
    using Boxes = rt::Script<rt::MessageRequest, int16_t>;
    {
        // The y figures are asked before the x figures, and the scales must receive the codes of
        // both.
        Console con(rt::consoleSeam(), {{m(159), say("3+2")}, {m(161), say("4")}});
        EXPECT_EQ(stepsigfigs(run), Step::CurveWeights);
        EXPECT_EQ(scales::state().ysigcode, 42);
        EXPECT_EQ(scales::state().xsigcode, 4);
    }
    {
        // annul at y: message 29, then the y part of the shift.
        Console con(rt::consoleSeam(), {{m(159), rt::ConsoleReply::cancel()}});
        // The single box is message 29, which is shown before the step goes back.
        Boxes b(rt::messageSeam(), {{core::msg(29).left(20), 1}});
        EXPECT_EQ(stepsigfigs(run), Step::ShiftY);
    }
    {
        // annul at x: message 29, then y again; both answered.
        Console con(rt::consoleSeam(), {{m(159), say("5")},
                                        {m(161), rt::ConsoleReply::cancel()},
                                        {m(159), say("6")},
                                        {m(161), say("3")}});
        // Only one box is expected, for the "annul" at x. The step itself does not go back,
        // because the last reply it sees is the "3" typed at the second x question.
        Boxes b(rt::messageSeam(), {{core::msg(29).left(20), 1}});
        EXPECT_EQ(stepsigfigs(run), Step::CurveWeights);
        // The 6 of the second round replaces the 5 typed first.
        EXPECT_EQ(scales::state().ysigcode, 6);
        EXPECT_EQ(scales::state().xsigcode, 3);
    }
}

} // namespace
} // namespace acquisition

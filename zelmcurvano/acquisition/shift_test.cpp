/*
 * Runs the two shift steps of the wizard against a scripted console and checks the option each
 * leaves, the step it returns and the turns it asked. A case sets the data range in the dataset
 * (for x, the upper end in the run), queues the console's replies, then calls the step. The
 * replies must follow the order of the turns: advice, question, confirmation. The letter case of
 * the result matters: "N" is a plain refusal, while "n" is a confirmed refusal or a question that
 * was skipped.
 */
#include "zelmcurvano/acquisition/shift.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

// GoogleTest builds a new fixture for each test, so the run and the start values below do not
// carry over from one test to the next.
class ShiftStep : public testsupport::StateTest {
  protected:
    WizardRun run;
    ShiftStep() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "F";
        runmode() = "N";
        // Neither "L" nor "M": with either, stepshift would return before asking anything in run
        // mode "N".
        model::dataset().fileopt = "S";
    }
    // The text is fetched in the language in force at the call, so a test sets the language before
    // it compares.
    static QString m(int16_t n) { return core::msg(n).left(25); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromUtf8(t)); }
};

TEST_F(ShiftStep, XAdviceQuestionAndConfirmation) {
    struct Case {
        double lo, hi;
        std::vector<const char*> replies; // advice, question, confirmation as asked
        const char* lang;
        const char* expect;
        bool advice, question;
    } cases[] = {
        {5, 6, {"", "n", "o"}, "F", "n", true, true}, // declined advice, confirmed
        {5, 6, {"", "n", "x"}, "F", "O", true, true}, // not confirmed: shift
        {5, 6, {"", "oui"}, "F", "O", true, true},    // "oui" is yes, no confirmation
        {5, 6, {"", "Y"}, "A", "O", true, true},      // so is an English "Y"
        {1, 3, {"O"}, "F", "O", false, true},         // width 2 is not below 1
        {1, 3, {"non"}, "F", "N", false, true},       // no advice: no confirmation
        {-6, -5, {"", "O"}, "F", "O", true, true},    // below zero, far from it
        {-3, -1, {"n"}, "F", "N", false, true},       //   and near it
        {-1, 2, {}, "F", "n", false, false},          // the range meets zero
        {4, 4, {}, "F", "n", false, false},           // all abscissae equal
    };
    for (const Case& k : cases) {
        model::dataset().dxmin = k.lo, run.passxmax = float(k.hi);
        // No path of the step stores "?", so the check below proves that the option was written.
        model::dataset().xshiftopt = "?";
        core::state().lang = k.lang;
        Console con(rt::consoleSeam());
        for (const char* r : k.replies) con.expect(QString(), say(r));
        EXPECT_EQ(stepshift(run), Step::ShiftY);
        EXPECT_EQ(model::dataset().xshiftopt, k.expect) << k.lo << " " << k.hi << " " << k.replies.size();
        EXPECT_EQ(shiftadvice(run), k.advice) << k.lo;
        const QStringList& asked = con.asked();
        EXPECT_EQ(!asked.filter(m(149)).isEmpty(), k.advice) << k.lo;
        // The advice ends in the user's language ("Click on 'ok'" in English).
        if (k.advice) { EXPECT_TRUE(asked[0].endsWith(core::msg(151))) << asked[0].toStdString(); }
        EXPECT_EQ(!asked.filter(m(153)).isEmpty(), k.question) << k.lo;
        // Three replies stand for an advised range whose question got a no; for 5..6, width 1 is
        // below 5, so "n" brings the confirmation.
        const bool confirm = k.replies.size() == 3;
        EXPECT_EQ(!asked.filter(m(155)).isEmpty(), confirm) << k.lo;
    }
}

// The y test measures the width against dymin alone: -3..-1 is advised here (2 < 3), while on x
// the same range is not (2 against the nearer end, 1). The last case would be advised by its
// numbers, but varnonum is tested first.
TEST_F(ShiftStep, YSkipsAdviceAndQuestions) {
    struct Case {
        double lo, hi;
        const char* varnonum;
        std::vector<const char*> replies;
        const char* expect;
    } cases[] = {
        {-3, -1, "", {"", "n", "o"}, "n"}, // width 2 < |-3|: advised
        {1, 3, "", {"O"}, "O"},            // width 2 is not below 1
        {2, 2, "", {}, "n"},               // all ordinates equal
        {-1, 1, "", {}, "n"},              // the range meets zero
        {5, 6, "O", {}, "n"},              // a non-numeric variable: no question
    };
    for (const Case& k : cases) {
        model::dataset().dymin = k.lo, model::dataset().dymax = k.hi;
        model::dataset().varnonum = k.varnonum;
        Console con(rt::consoleSeam());
        for (const char* r : k.replies) con.expect(QString(), say(r));
        EXPECT_EQ(stepshifty(run), Step::SigFigs);
        EXPECT_EQ(model::dataset().yshiftopt, k.expect) << k.lo;
        if (k.replies.size() == 3) {
            EXPECT_TRUE(con.asked()[0].startsWith(m(149))) << "no line break before the y advice";
            EXPECT_TRUE(con.asked()[1].contains(m(157)));
            EXPECT_TRUE(con.asked()[2].contains(m(158)));
        }
    }
}

TEST_F(ShiftStep, NewParametersKeepTheCurrentOptionOnAnEmptyAnswer) {
    runmode() = "P";
    model::dataset().dxmin = 5, run.passxmax = 6;
    model::dataset().xshiftopt = "n";
    // The empty answer keeps "n" (as "N"); the advice holds, so the
    // confirmation follows.
    Console con(rt::consoleSeam(), {{m(149), say("")}, {m(152), say("")}, {m(154), say("o")}});
    EXPECT_EQ(stepshift(run), Step::ShiftY);
    EXPECT_FALSE(con.requests()[1].needanswer);
    EXPECT_EQ(con.requests()[1].defanswer, "n");
    EXPECT_TRUE(con.asked()[1].endsWith(" n"));
    // The lower-case "n" comes from the confirmation answered "o"; the question alone would have
    // left "N".
    EXPECT_EQ(model::dataset().xshiftopt, "n");
    EXPECT_TRUE(con.requests()[2].needanswer);
}

TEST_F(ShiftStep, StoredSetsAreNotAskedAndTheAbortEndsTheRun) {
    for (const char* opt : {"L", "M"}) {
        model::dataset().fileopt = opt;
        model::dataset().xshiftopt = "O", model::dataset().yshiftopt = "n";
        // A range that would bring the advice, so that only fileopt can explain the silence.
        model::dataset().dxmin = 5, run.passxmax = 6;
        Console con(rt::consoleSeam());
        EXPECT_EQ(stepshift(run), Step::CurveWeights) << opt;
        EXPECT_EQ(model::dataset().xshiftopt, "O");
        EXPECT_EQ(model::dataset().yshiftopt, "n");
    }
    model::dataset().fileopt = "NS";
    // Width 2 is not below 1, so no advice comes first and the question is the turn that gets
    // closed.
    model::dataset().dxmin = 1, run.passxmax = 3;
    model::dataset().xshiftopt = "O";
    {
        Console con(rt::consoleSeam(), {{m(152), rt::ConsoleReply::close()}});
        EXPECT_EQ(stepshift(run), Step::End);
    }
    // No turn of the step can be cancelled.
    QStringList cancel;
    // turn() clears f3showcancel once the console returns, so the value has to be read while the
    // request is being answered.
    auto old = rt::consoleSeam().set([&](const rt::ConsoleRequest&) {
        cancel << messages::state().f3showcancel;
        return rt::ConsoleReply::answer("o");
    });
    // The closed console above ended a run; the flag is put back so that the y step is not stopped
    // at its first abort test.
    core::state().abortflag = "N";
    model::dataset().dymin = -3, model::dataset().dymax = -1;
    EXPECT_EQ(stepshifty(run), Step::SigFigs);
    rt::consoleSeam().set(old);
    // Two turns, advice and question: "o" accepts the shift, so no confirmation follows.
    EXPECT_EQ(cancel, QStringList({"N", "N"}));
    EXPECT_EQ(model::dataset().yshiftopt, "O");
}

} // namespace
} // namespace acquisition

/*
 * Plays whole console turns with scripted replies in place of the window, then reads the shared
 * state to see what a turn left behind. The turn cases cover answers, defaults, refusals, cancel,
 * abandon and the nested print question; the rest check the text helpers and the yes/no table.
 * State is set afresh before each turn, because an ended turn clears the question and the prefill.
 */
#include "zelmcurvano/messages/console.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace messages {

using core::crlf;
using core::getmsg;

namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using rt::ConsoleReply;

class Turn : public testsupport::StateTest {
  protected:
    // An abort flag of "O" would make f3turn return before it clears anything, so each test starts
    // with it off.
    void SetUp() override { core::state().abortflag = "N"; }
};

TEST_F(Turn, RepliesDefaultsAndCancel) {
    struct Case {
        QString need, def;
        ConsoleReply reply;
        QString answer;
    } cases[] = {
        {"n", "5", ConsoleReply::answer("12"), "12"},   {"n", "5", ConsoleReply::answer(""), "5"},
        {"n", "5", ConsoleReply::answer("   "), "   "}, {"O", "5", ConsoleReply::answer("x"), "x"},
        {"n", "5", ConsoleReply::cancel(), "annul"},
    };
    for (const Case& c : cases) {
        state().msgtext = "question";
        state().needanswer = c.need;
        state().defanswer = c.def;
        state().f3prefill = "pre";
        Console con(rt::consoleSeam(), {{"question", c.reply}});
        f3turn();
        EXPECT_EQ(state().answer, c.answer);
        EXPECT_EQ(con.requests().front().prefill, "pre");
        EXPECT_TRUE(state().msgtext.isEmpty()) << "an ended turn clears the text";
        EXPECT_TRUE(state().f3prefill.isEmpty());
        EXPECT_EQ(core::state().abortflag, "N") << "cancel is no abandon";
    }
}

TEST_F(Turn, RequiredAnswerIsAskedAgainWithOneMoreLinePerRefusal) {
    state().msgtext = "how many";
    state().needanswer = "o";
    state().defanswer = "3";
    // Two empty replies are refused and the third is taken; the default "3" must not be used,
    // because the answer is required.
    Console con(
        rt::consoleSeam(),
        {{"", ConsoleReply::answer("")}, {"", ConsoleReply::answer("")}, {"", ConsoleReply::answer("7")}});
    f3turn();
    EXPECT_EQ(state().answer, "7");
    const QString refusal = crlf + getmsg(743, 1);
    // Index 1 is the second asking, which carries one refusal; the third carries two.
    EXPECT_EQ(con.asked().at(1), "how many" + refusal);
    EXPECT_EQ(con.asked().at(2), "how many" + refusal + refusal);
    EXPECT_TRUE(con.requests().front().needanswer);
}

TEST_F(Turn, CloseAndEndAbandonAndKeepTheQuestion) {
    for (ConsoleReply r : {ConsoleReply::close(), ConsoleReply::abandon()}) {
        // The guard restores the state at the end of each pass; without that the second pass would
        // find cmdcount at 2, not 1.
        const model::Guard keep;
        core::state().abortflag = "N";
        state().msgtext = "q";
        state().answer = "before";
        Console con(rt::consoleSeam(), {{"q", r}});
        f3turn();
        EXPECT_EQ(core::state().abortflag, "O");
        EXPECT_EQ(core::state().cmdcount, 1);
        EXPECT_EQ(state().msgtext, "q") << "an abandoned question stays";
        EXPECT_EQ(state().answer, "before");
        if (r.outcome == ConsoleReply::Abandoned) {
            EXPECT_EQ(state().progbar, "n");
            EXPECT_EQ(state().progcheck, "o");
        } else {
            EXPECT_EQ(core::state().modid, "fin");
        }
    }
}

TEST_F(Turn, PrintRequestKeepsWhatTheUserTyped) {
    state().msgtext = "list";
    state().needanswer = "n";
    state().defanswer = "";
    {
        Console con(rt::consoleSeam(), {{getmsg(746, 1), ConsoleReply::answer("")}});
        // The confirmation is answered with nothing and the default is empty too, so the "12"
        // checked below can come from the typed text alone.
        const ConsoleReply r = printrequest("12");
        EXPECT_EQ(r.outcome, ConsoleReply::Answered);
    }
    EXPECT_EQ(state().printreq, "o");
    EXPECT_EQ(state().keptanswer, "12");
    // The confirmed turn cleared the question, so it is written again for the cancelled one.
    state().msgtext = "list";
    {
        Console con(rt::consoleSeam(), {{"", ConsoleReply::cancel()}});
        EXPECT_EQ(printrequest("12").outcome, ConsoleReply::Cancelled);
    }
    EXPECT_EQ(state().printreq, "n");
}

TEST_F(Turn, AddmsgAndTheOneLineLimit) {
    state().msgtext = "a";
    EXPECT_EQ(addmsg(1, "b"), "ab");
    EXPECT_EQ(addmsg(0, "b"), "a");
    EXPECT_EQ(state().msgtext, "a");
    // 800 is the telling width: 800 / 640 x 62 = 77.5, which goes to the even 78.
    for (auto [w, l] : {std::pair{640, 62}, {800, 78}, {1024, 99}, {1280, 124}}) {
        core::state().scrwidth = static_cast<int16_t>(w);
        EXPECT_EQ(linelimit(), l) << w;
    }
    core::state().scrwidth = 800;
    // The limit itself still fits on one line; one character more does not.
    EXPECT_TRUE(f3oneline(QString(78, 'x')));
    EXPECT_FALSE(f3oneline(QString(79, 'x')));
    // The rich view flag outweighs the length, and f3ask drops it after one showing.
    state().f3richview = "o";
    EXPECT_FALSE(f3oneline("short"));
    state().msgtext = "shown";
    f3ask();
    EXPECT_TRUE(state().msgtext.isEmpty());
    EXPECT_TRUE(state().f3richview.isEmpty());
}

using YesNo = testsupport::StateTest;

TEST_F(YesNo, BothLanguagesAndEveryMode) {
    struct Case {
        const char *lang, *reply, *mode, *result;
    } cases[] = {
        {"F", "", "oui", "O"},        {"F", "", "", "N"},       {"F", "", "non", "N"},
        {"F", "oui", "", "O"},        {"F", "Yes", "", "N"},    {"A", "Yes", "", "O"},
        {"U", "y", "non", "O"},       {"A", "Oui", "", "N"},    {"F", "1", "", "O"},
        {"A", "no", "oui", "N"},      {"F", "0", "oui", "N"},   {"F", "peut-être", "oui", "O"},
        {"F", "x", "undef", "undef"}, {"F", "0", "undef", "N"}, {"A", "y", "undef", "O"},
        {"F", "o", "OUI", ""},        {"F", "o", "maybe", ""},
    };
    for (const Case& c : cases) {
        // "U" stands for a language other than French and takes the "Y" letter. "Yes" under "F" is
        // a no in the default mode, and the mode "OUI" in capitals is unknown, which gives an
        // empty result.
        core::state().lang = c.lang;
        EXPECT_EQ(yesno(c.reply, c.mode), c.result) << c.lang << " " << c.reply << " " << c.mode;
    }
}

} // namespace
} // namespace messages

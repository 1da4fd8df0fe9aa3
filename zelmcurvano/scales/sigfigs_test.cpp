/*
 * Checks the figure questions, the tuning table index and the loading of tunings against scripted
 * console replies and message boxes. Each test sets the shared core, messages and dataset state
 * directly, runs one function and reads the result back from that state. The tuning tests also
 * write a real file in a temporary directory, built from encoded records.
 */
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/scales/sigfigs.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scales {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// Puts the model and the few fields these tests depend on into a known state, so that an earlier
// test's tuneask or abort flag cannot decide the outcome.
class SigFigs : public testsupport::StateTest {
  protected:
    SigFigs() {
        model::reset();
        scales::state().tuneask = scales::State{}.tuneask;
        core::state().abortflag = "N";
        core::state().lang = "A";
    }
    // Only the first 30 characters are compared, because the prompt goes on after the message
    // text, for instance with the current code.
    static QString m(int16_t n) { return core::msg(n).left(30); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromLatin1(t)); }
};

// Each case lists the replies in order, the code expected at the end and how often message 160
// must have been asked. "8" is a number out of range and counts as a refusal, whereas "3+x" holds
// a part that is no number and only repeats the question. "9+-2" adds up to 7 but is refused for
// its negative part.
TEST_F(SigFigs, AnswersOfTheYQuestion) {
    struct Case {
        std::vector<const char*> replies;
        int16_t expect;
        int refusals; // questions carrying message 160
    } cases[] = {
        {{"7"}, 7, 0},         {{"8", "5"}, 5, 1},      {{"1", "2"}, 2, 1}, {{"3+4"}, 44, 0},
        {{"4+4", "6"}, 6, 1},  {{"0+2"}, 12, 0},        {{"5+0"}, 60, 0},   {{"9+-2", "3"}, 3, 1},
        {{"-1+4", "4"}, 4, 1}, {{"3+x", "2+2"}, 32, 0},
    };
    for (const Case& k : cases) {
        core::state().parambuf.sigy = 4;
        Console con(rt::consoleSeam());
        // An empty expected text leaves the wording open; the wording is checked afterwards on the
        // collected questions.
        for (const char* r : k.replies) con.expect(QString(), say(r));
        int16_t mode = 1;
        sigfigs(mode);
        EXPECT_EQ(core::state().parambuf.sigy, k.expect) << k.replies[0];
        EXPECT_EQ(con.asked().filter(core::msg(160).left(20)).size(), k.refusals) << k.replies[0];
        EXPECT_TRUE(con.asked()[0].contains(m(159))) << "the y question first";
        EXPECT_TRUE(messages::state().f3refused.isEmpty()) << k.replies[0];
    }
}

// With endplotanswer "P" an answer is not compulsory and the current code 5 is offered as default.
// The letter is no integer, so the question comes again and takes 3.
TEST_F(SigFigs, ALetterIsRefusedAndNewParametersTakeTheCurrentValueAsDefault) {
    core::state().endplotanswer = "P"; // the run mode, as acquisition keeps it
    core::state().parambuf.sigy = 5;
    Console con(rt::consoleSeam(), {{QString(), say("x")}, {QString(), say("3")}});
    int16_t mode = 1;
    sigfigs(mode);
    EXPECT_EQ(core::state().parambuf.sigy, 3);
    EXPECT_FALSE(con.requests()[0].needanswer);
    EXPECT_EQ(con.requests()[0].defanswer, "5");
    EXPECT_TRUE(con.asked()[0].endsWith(" 5"));
}

// Four dialogues in a row. A cancel reply arrives as the answer "annul", and each one must bring
// up message 29 once.
TEST_F(SigFigs, ModesDatesAndTheWayBackFromTheXQuestion) {
    {
        // annul at x goes back to y, then on to x again.
        Console con(rt::consoleSeam(), {{m(159), say("5")},
                                        {m(161), rt::ConsoleReply::cancel()},
                                        {m(159), say("6")},
                                        {m(161), say("4")}});
        Boxes b(rt::messageSeam(), {{m(29), 1}});
        int16_t mode = 0;
        sigfigs(mode);
        // The first y answer 5 has been replaced by the 6 given after the way back.
        EXPECT_EQ(core::state().parambuf.sigy, 6);
        EXPECT_EQ(core::state().parambuf.sigx, 4);
    }
    {
        Console con(rt::consoleSeam(), {{m(159), rt::ConsoleReply::cancel()}});
        Boxes b(rt::messageSeam(), {{m(29), 1}});
        int16_t mode = 0;
        sigfigs(mode);
        EXPECT_EQ(messages::state().answer, "annul");
    }
    {
        model::dataset().optdates = "O";
        model::dataset().axenonum = "Y";
        int16_t mode = 0;
        sigfigs(mode); // no question at all
        EXPECT_EQ(core::state().parambuf.sigy, 9);
        EXPECT_EQ(core::state().parambuf.sigx, 9);
        // Cleared because the next block needs the x question, which date labels would suppress.
        model::dataset().optdates.clear();
        model::dataset().axenonum.clear();
    }
    {
        Console con(rt::consoleSeam(), {{m(161), say("3")}});
        int16_t mode = 2;
        sigfigs(mode);
        EXPECT_EQ(core::state().parambuf.sigx, 3);
        // Mode 3 lies outside 0..2, so sigfigs returns before it reaches the console.
        mode = 3;
        sigfigs(mode); // nothing asked
    }
}

using GradTune = testsupport::StateTest;

TEST_F(GradTune, ElementOnePlusKPlusSixDOfTheTuningTable) {
    gradtune(1, 1) = 3.5f;
    EXPECT_EQ(core::state().tuningtable[8], 3.5f);
    gradtune(4, 2) = 2;
    EXPECT_EQ(core::state().tuningtable[17], 2);
    // (6, 0) would compute element 7, which belongs to (0, 1), and (-1, 1) would compute 6, which
    // belongs to (5, 0). The limits on k and d must therefore be tested as well as the element
    // number. (5, 2) gives 18.
    for (auto [k, d] : {std::pair{5, 2}, std::pair{6, 0}, std::pair{0, 3}, std::pair{-1, 1}}) {
        try {
            gradtune(int16_t(k), int16_t(d));
            ADD_FAILURE() << k << "," << d << " has no slot";
        } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errSubscript); }
    }
}

// Sets the screen width 1024 and text size 10 that a record must carry to match, and a fileopt
// other than "S" so that the warning of message 171 stays possible.
class TuneCheck : public SigFigs {
  protected:
    QTemporaryDir dir;
    TuneCheck() {
        core::state().tuningfile = dir.filePath("set.xy5");
        core::state().scrwidth = 1024;
        core::state().fontrec1.size = 10; // the screen graph-text size keys the records
        model::dataset().fileopt = "L";
    }
    // Builds one record whose values count up from base, so that a cell's content tells both the
    // record and the position it came from: base 100 puts 107 at position 7.
    static QByteArray rec(int16_t width, int16_t size, float base) {
        core::TuningRec t;
        t.scrwidth = width, t.fontsize = size;
        for (int i = 0; i < 9; ++i) t.values[i] = base + i;
        return t.encode();
    }
    void write(const QByteArray& bytes) {
        QFile f(core::state().tuningfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(TuneCheck, EveryMatchingRecordIsAppliedInFileOrder) {
    // A match, another screen, a later match, and a tail that would match:
    // counted as a record from half a record on, and read when it holds all
    // its values (45 bytes: only a reserved byte is missing); a tail cut
    // within its values is not read, or zeros would take their place.
    const QByteArray three = rec(1024, 10, 1) + rec(800, 10, 50) + rec(1024, 10, 100);
    // A tail of 42 or 45 bytes is applied last and leaves 500 to 507. With 30, 22 or 0 bytes the
    // third full record stays the last one applied.
    const struct {
        int tail;
        float first, last;
    } cases[] = {{45, 500, 507}, {42, 500, 507}, {30, 100, 107}, {22, 100, 107}, {0, 100, 107}};
    for (const auto& c : cases) {
        write(three + rec(1024, 10, 500).left(c.tail));
        // Emptied for each case, or values left by the case before could satisfy the checks.
        core::state().tuningtable = {};
        Boxes none(rt::messageSeam());
        tunecheck();
        EXPECT_EQ(scales::state().tuneask, "o");
        EXPECT_EQ(gradtune(1, 1), c.first) << c.tail;
        EXPECT_EQ(gradtune(1, 2), c.first + 1) << c.tail;
        EXPECT_EQ(gradtune(2, 1), c.first + 2) << c.tail;
        EXPECT_EQ(gradtune(4, 2), c.last) << c.tail;
        EXPECT_EQ(gradtune(5, 1), 0) << "WXYV is not applied";
    }
}

// With a settings window, only cells that are zero and unmarked take the record's values. Kind 3
// shows both outcomes: direction 1 keeps its 9, direction 2 takes the value at position 5, which
// is 1 + 5 = 6.
TEST_F(TuneCheck, ASettingsWindowKeepsItsValues) {
    write(rec(1024, 10, 1));
    auto& ms = messages::state();
    ms.setwincount = 1;
    ms.setwinopts5.assign(10, 0);
    ms.setwinopts3.assign(6, 0);
    ms.setwinopts5[5 * 1 + 2] = 2; // kind 2 ticked in window 1, as its screen x box writes it
    gradtune(3, 1) = 9;            // already tuned
    tunecheck();
    EXPECT_EQ(gradtune(1, 1), 1);
    EXPECT_EQ(gradtune(2, 1), 0) << "kind 2 kept";
    EXPECT_EQ(gradtune(3, 1), 9) << "a tuned cell kept";
    EXPECT_EQ(gradtune(3, 2), 6);
}

// An empty file holds no record, so tuneask stays "n" and message 171 must appear once. The second
// run uses a lower-case "s" to show that fileopt is compared without regard to case, and expects
// no box.
TEST_F(TuneCheck, NoTuningWarnsUnlessTheSetWasTypedOrTheFileIsMissing) {
    write(QByteArray());
    {
        Boxes b(rt::messageSeam(), {{core::msg(171).left(30), 1}});
        tunecheck();
    }
    EXPECT_EQ(scales::state().tuneask, "n");
    model::dataset().fileopt = "s";
    {
        Boxes none(rt::messageSeam());
        tunecheck();
    }
}

} // namespace
} // namespace scales

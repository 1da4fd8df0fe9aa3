#include "zelmcurvano/listedit/paramcheck.h"

#include "runtime/cp1252.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace listedit {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

class ParamCheck : public testsupport::StateTest {
  protected:
    ParamCheck() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
    }
};

TEST_F(ParamCheck, FiguresCodesAndRefusals) {
    struct Case {
        const char* answer;
        int16_t result;
        bool notice; // message 160 at the console
    } cases[] = {
        {"7", 7, false},   {"2", 2, false},   {"3+2", 42, false}, {"0+2", 12, false}, {"5+0", 60, false},
        {"2,6", 3, false}, {"2.5", 2, false}, {"8", 0, true},     {"1", 0, true},     {"4+4", 0, true},
        {"3+-1", 0, true}, {"1e30", 0, true}, {"99999", 0, true}, {"x", 1, false},    {"3+x", 1, false},
        {"", 1, false},    {"+3", 1, false},
    };
    for (const Case& k : cases) {
        Console con(rt::consoleSeam());
        if (k.notice) con.expect(core::msg(160).left(30), rt::ConsoleReply::answer(""));
        messages::state().answer = k.answer;
        state().yfigcode = -1;
        EXPECT_EQ(chifsigy(), k.result) << k.answer;
        EXPECT_EQ(state().yfigcode, k.result > 1 ? k.result : -1) << k.answer;
        if (k.notice) {
            EXPECT_FALSE(con.requests()[0].needanswer);
            EXPECT_TRUE(messages::state().f3showcancel.isEmpty()) << "cancel comes back after the notice";
        }
    }
    messages::state().answer = "6";
    EXPECT_EQ(chifsigx(), 6);
    EXPECT_EQ(state().xfigcode, 6);
    EXPECT_EQ(state().yfigcode, -1) << "x check leaves y alone";
}

TEST_F(ParamCheck, CommentFlagCharacter) {
    struct Case {
        int16_t code, flags;
        int expect;
    } cases[] = {{48, 1, 33}, {48, 0, 32}, {48, 2, 34}, {200, 1, 225}, {255, 2, 226}, {33, 0, 32}};
    for (const Case& k : cases) {
        const int16_t code = k.code, flags = k.flags;
        const QString c = param21check(code, flags);
        ASSERT_EQ(c.size(), 1);
        EXPECT_EQ(rt::ascval(c[0]), k.expect) << k.code << " " << k.flags;
        EXPECT_EQ(flags, k.flags) << "flags are not written back";
    }
    // flags + 32 of 64 or more replace more than the six low bits
    EXPECT_EQ(rt::ascval(param21check(int16_t(255), int16_t(40))[0]), 128 + 72);
}

TEST_F(ParamCheck, OutOfRangeCodeShowsMessage1038) {
    for (auto [code, flags] : {std::pair<int16_t, int16_t>{256, 0}, {48, 224}}) {
        Boxes box(rt::messageSeam(), {{core::msg(1038), 1}});
        EXPECT_EQ(param21check(code, flags), "undef");
        EXPECT_EQ(box.requests()[0].title, core::msg(98));
    }
}

} // namespace
} // namespace listedit

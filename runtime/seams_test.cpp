/*
 * Checks scripted answerers on the shared message and console seams: replies in order, nesting,
 * and what a wrong question leaves behind.
 */
#include "runtime/seams.h"

#include <gtest/gtest.h>

TEST(Script, AnswersInOrderAndRestoresTheFormerHandler) {
    auto& seam = rt::messageSeam();
    {
        // The empty match accepts the blank request asked once the inner script has ended.
        rt::Script<rt::MessageRequest, int16_t> outer(seam, {{"", rt::btnOK}});
        {
            rt::Script<rt::MessageRequest, int16_t> s(seam);
            s.expect("first", rt::btnYes).expect("second", rt::btnNo);
            rt::MessageRequest a;
            a.text = "the first question";
            rt::MessageRequest b;
            b.text = "the second question";
            EXPECT_EQ(seam.ask(a), rt::btnYes);
            EXPECT_EQ(seam.ask(b), rt::btnNo);
            EXPECT_EQ(s.asked().size(), 2);
            EXPECT_TRUE(s.done());
        }
        EXPECT_EQ(seam.ask(rt::MessageRequest{}), rt::btnOK);
    }
    // The outer script put back the empty handler it found, so this holds only if nothing was
    // installed before.
    EXPECT_FALSE(seam.installed());
}

TEST(Script, UnexpectedQuestionFailsWithItsText) {
    rt::Script<rt::ConsoleRequest, rt::ConsoleReply> s(rt::consoleSeam(),
                                                       {{"colour", rt::ConsoleReply::answer("2")}});
    rt::ConsoleRequest r;
    r.text = "how many curves ?";
    try {
        rt::consoleSeam().ask(r);
        FAIL();
    } catch (const rt::UnexpectedQuestion& e) {
        EXPECT_NE(std::string(e.what()).find("how many curves"), std::string::npos);
    }
    // The mismatch threw before the step was removed, so the colour answer is still due; left
    // unasked, it would be reported when the script ends.
    r.text = "which colour ?";
    EXPECT_EQ(rt::consoleSeam().ask(r).text, "2");
}

/*
 * Runs filterchoice against a real comment file in a temporary directory and a scripted console.
 * The fixture writes the three descriptions where the question looks for them, and each test
 * scripts the answers, then checks the returned code and the text of the recorded requests. The
 * cases cover fields that ask nothing, accepted and refused answers, and the two ways of leaving
 * with 0.
 */
#include "zelmcurvano/acquisition/filterchoice.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace acquisition;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using rt::ConsoleReply;

namespace {

// The comment file (#4) of a set with three filter descriptions.
class FilterChoice : public testsupport::StateTest {
  protected:
    // Records 25, 24 and 23 hold filters 1, 2 and 3, the reverse order that filterchoice reads
    // with 26 - i; the other 22 are blank. They are built in the plain layout, so the file is
    // opened with commentRecLen.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        model::reset();
        core::state().lang = QStringLiteral("A");
        QByteArray c;
        for (int k = 1; k <= 25; ++k) {
            const QByteArray line = k == 25   ? "filter : 1 ; axis : x"
                                    : k == 24 ? "filter : 2 ; axis : y"
                                    : k == 23 ? "filter : 3 ; axis : X"
                                              : "";
            c += testsupport::commentrecord(line, "", false);
        }
        rt::fileOpen(core::setfile_comments, testsupport::writefile(dir.path(), "4", c), rt::OpenMode::Random,
                     rt::Access::Default, rt::Share::Shared, core::commentRecLen);
    }
    void TearDown() override { rt::fileCloseAll(); }
    // filterchoice takes a non-const reference, so the field needs a named QString.
    static int16_t choose(const char* field) {
        QString f = QString::fromLatin1(field);
        return filterchoice(f);
    }
    QTemporaryDir dir;
};

} // namespace

// "n", "O" and "" fail the number test, "1" and "0" the test for more than 1. The script holds no
// reply because no request is expected.
TEST_F(FilterChoice, OneFilterOrNoNumberAsksNothing) {
    Console none(rt::consoleSeam());
    for (const char* f : {"1", "n", "O", "", "0"}) EXPECT_EQ(choose(f), 1) << f;
}

TEST_F(FilterChoice, AnswersAndTheirCodes) {
    struct Case {
        const char* field;
        const char* answer;
        int16_t code;
    };
    // The codes add 1, 2 and 4: "23" gives 2 + 4 = 6, and "12" gives 3 whether two or three
    // filters are defined.
    const Case cases[] = {{"2", "1", 1},  {"2", "2", 2},   {"2", "12", 3}, {"3", "3", 4},    {"3", "13", 5},
                          {"3", "23", 6}, {"3", "123", 7}, {"3", "12", 3}, {"2", "annul", 0}};
    for (const Case& c : cases) {
        Console con(rt::consoleSeam(), {{core::msg(996).left(30), ConsoleReply::answer(c.answer)}});
        EXPECT_EQ(choose(c.field), c.code) << c.field << " " << c.answer;
    }
    Console con(rt::consoleSeam(), {{QString(), ConsoleReply::answer("123")}});
    choose("3");
    const QString q = con.requests()[0].text;
    // Each description as stored (its field's blank padding kept), then a line break.
    for (const char* d : {"filter : 1 ; axis : x", "filter : 2 ; axis : y", "filter : 3 ; axis : X"})
        EXPECT_TRUE(q.contains(QString::fromLatin1(d).leftJustified(70) + core::crlf)) << d;
    EXPECT_TRUE(q.endsWith(QStringLiteral(" '1','2','3', '12','13','23','123'")));
    EXPECT_TRUE(con.requests()[0].needanswer);
}

TEST_F(FilterChoice, RefusedAnswersStackTheReminder) {
    const QString reminder = core::msg(998);
    {
        // Two filters: the other order, a filter that does not exist, a leading blank.
        Console con(rt::consoleSeam(), {{QString(), ConsoleReply::answer("21")},
                                        {QString(), ConsoleReply::answer("3")},
                                        {QString(), ConsoleReply::answer(" 1")},
                                        {QString(), ConsoleReply::answer("2")}});
        // "21" is refused although it names the same filters as "12", because an answer must equal
        // an offered text exactly; the fourth answer, "2", ends the loop.
        EXPECT_EQ(choose("2"), 2);
        const auto& r = con.requests();
        EXPECT_TRUE(r[0].text.startsWith(core::msg(996)));
        EXPECT_TRUE(r[1].text.startsWith(reminder + core::msg(996)));
        // Each refusal puts one more reminder in front of the whole previous question, so the
        // third request starts with two.
        EXPECT_TRUE(r[2].text.startsWith(reminder + reminder + core::msg(996)));
    }
    Console con(rt::consoleSeam(),
                {{QString(), ConsoleReply::answer("4")}, {QString(), ConsoleReply::answer("13")}});
    EXPECT_EQ(choose("3"), 5);
    // With three filters a line break separates the reminder from the question; with two it
    // follows directly.
    EXPECT_TRUE(con.requests()[1].text.startsWith(reminder + core::crlf + core::msg(996)));
}

TEST_F(FilterChoice, OtherCountsAndAnAbort) {
    {
        Console con(rt::consoleSeam(), {{QString(), ConsoleReply::answer("1")}});
        EXPECT_EQ(choose("4"), 0); // an empty question, any answer
        EXPECT_TRUE(con.requests()[0].text.isEmpty());
    }
    Console con(rt::consoleSeam(), {{QString(), ConsoleReply::close()}});
    const int32_t count = core::state().cmdcount;
    EXPECT_EQ(choose("3"), 0);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    // A rise in cmdcount shows that the abort went through finimg, which the return value 0 alone
    // would not tell apart from "annul".
    EXPECT_GT(core::state().cmdcount, count); // the module ended
    // The descriptions are stored before the question is asked, so they remain after an abort.
    EXPECT_EQ(state().filterlines[3].trimmed(), QStringLiteral("filter : 3 ; axis : X"));
}

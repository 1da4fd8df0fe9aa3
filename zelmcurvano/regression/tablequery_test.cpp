/*
 * Checks the table query at two levels: tablelookup is called directly with well-formed and
 * refused requests, and tablequery is driven through scripted console and message replies. The
 * fixture writes a few known quantiles into the shared state, so no table file is read.
 */
#include "runtime/vbstr.h"
#include "zelmcurvano/regression/tables.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/regfixture.h"

using namespace regtest;
using regression::state;

namespace {

class QueryTest : public RegTest {
  protected:
    QueryTest() {
        auto& s = state();
        // tablelookup takes its limits from tabdims, not from the grids, so the two have to agree:
        // here 1 to 100 is valid everywhere, and entries not set below read as 0.
        s.tabdims = {100, 100};
        s.studtab.dim(100, 2);
        s.chi2tab.dim(100, 3);
        s.fishtab.dim(100, 100);
        s.fishtab.at(6, 30) = 2.4205232f; // qf(0.95, 6, 30)
        s.studtab.at(6, 2) = 2.446912f;   // qt(0.975, 6)
        s.chi2tab.at(5, 2) = 0.8312116f;  // qchisq(0.025, 5)
        s.chi2tab.at(5, 3) = 12.83250f;   // qchisq(0.975, 5)
    }
    // Undoes the separator that LocaleDecimalComma sets, so that it does not reach the tests after
    // it.
    ~QueryTest() override { rt::setDecimalSepForTests(QChar('\0')); }
};

TEST_F(QueryTest, Requests) {
    const testsupport::PointSep point; // the texts below hold the point
    struct Case {
        const char* request;
        const char* value;
        int16_t refusal;
    };
    // The form is judged before the letter and the range, so a request with several errors gets
    // 1463 first. 0 and 101 lie just outside the limits of 1 and 100.
    const Case cases[] = {
        {"f(6,30)", " 2.420523", 0},
        {"F(6,30)", " 2.420523", 0},
        {"S(6)", " 2.446912", 0},
        {"K(5)", "0.8312116;12.8325", 0},
        {"F(6;30)", "", 1463},
        {"X3", "", 1463},
        {"S(5),", "", 1463},
        {"X(3)", "", 1462},
        {"S(0)", "", 42},
        {"S(101)", "", 42},
        {"F(101,30)", "", 42},
        {"S(2.5)", "", 42},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a successful lookup writes the 0 itself.
        int16_t refusal = -1;
        EXPECT_EQ(regression::tablelookup(QString::fromLatin1(c.request), refusal).toStdString(), c.value)
            << c.request;
        EXPECT_EQ(refusal, c.refusal) << c.request;
    }
}

// Chi-square pairs follow the locale; F and S always use a point.
TEST_F(QueryTest, LocaleDecimalComma) {
    rt::setDecimalSepForTests(QChar(','));
    int16_t refusal = 0;
    EXPECT_EQ(regression::tablelookup(QStringLiteral("K(5)"), refusal), QStringLiteral("0,8312116;12,8325"));
    EXPECT_EQ(regression::tablelookup(QStringLiteral("f(6,30)"), refusal), QStringLiteral(" 2.420523"));
}

TEST_F(QueryTest, ConsoleDialogue) {
    // Three console turns: X(3) is refused and the yes below leads back to the prompt, f(6,30) is
    // answered, and the empty reply ends the loop.
    Consoles c(rt::consoleSeam(),
               {{QStringLiteral("Input S for Student"), rt::ConsoleReply::answer("X(3)")},
                {QStringLiteral("Input S for Student"), rt::ConsoleReply::answer("f(6,30)")},
                {QStringLiteral("Do you want to search for another value ?"), rt::ConsoleReply::answer("")}});
    Msgs m(rt::messageSeam(),
           {{QStringLiteral("Statistic table not recognised. Do you want to retry ?"), rt::btnYes}});
    regression::tablequery();
    // The value and the question about another one share a single console text, the third request.
    const QString answer = c.requests().at(2).text;
    EXPECT_TRUE(answer.contains(QStringLiteral("f(6,30) : "))) << answer.toStdString();
    EXPECT_TRUE(answer.contains(QStringLiteral("2.420523"))) << answer.toStdString();
}

TEST_F(QueryTest, AnnulEndsTheModule) {
    // Cancelling the console arrives in tablequery as the answer "annul", which sets the abort
    // flag and counts one command.
    Consoles c(rt::consoleSeam(), {{QString(), rt::ConsoleReply::cancel()}});
    const int32_t before = core::state().cmdcount;
    regression::tablequery();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

} // namespace

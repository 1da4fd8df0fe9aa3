/*
 * Drives the spreadsheet link's tables and its area questions with scripted answers in place of
 * windows. Each test sets fields of the shared state, calls the routine and reads the results back
 * from the same state. The prompt and message scripts list the expected questions in order, each
 * known by a piece of its English text, so a changed order of questions or a changed wording shows
 * up here.
 */
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

using namespace extdata;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

class Lienz : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        // English is chosen because the scripts match English words; linkapps runs after the
        // reset, so the tests start with a full table.
        core::state().lang = QStringLiteral("A");
        linkapps();
    }
};

TEST_F(Lienz, ApplicationsGiveServiceSheetPatternAndFilter) {
    struct Case {
        int pos;
        const char *service, *sheet, *pattern;
        int entry;
    } cases[] = {
        {0, "", "undef", "*.*", 1},
        {1, "excel", "sheet1", "*.xls", 2},
        {2, "123w", "A", "*.wk?", 3},
        {3, "excel", "sheet1", "*.xls", 2},
        {4, "123w", "A", "*.123;*.wk?", 4},
        {5, "soffice", "sheet1", "*.sxc", 5},
        {6, "soffice", "sheet1", "*.ods", 6},
        {7, "", "undef", "*.*", -1}, // never offered: the entry stays as it was
        {10, "", "undef", "*.*", -1},
    };
    for (const Case& c : cases) {
        State& s = extdata::state();
        // appwords accepts an unknown label when both texts are filled, so words left by the case
        // before would turn the 0 expected at position 7 into 1.
        s.ddeservice.clear();
        s.ddewintitle.clear();
        // 9 is no entry of the filter, which makes an untouched index visible.
        s.dlgfilterindex = 9;
        s.linkappname = s.linkapplist[c.pos];
        const int16_t r = appwords(s.linkappname, s.ddewintitle, s.ddeservice);
        EXPECT_EQ(r, *c.service ? 1 : 0) << c.pos;
        EXPECT_EQ(s.ddeservice, QLatin1String(c.service)) << c.pos;
        EXPECT_EQ(defaultsheet(), QLatin1String(c.sheet)) << c.pos;
        linkfilechoice(1);
        EXPECT_EQ(s.filepattern, QLatin1String(c.pattern)) << c.pos;
        linkfilechoice(2);
        EXPECT_EQ(s.dlgfilterindex, c.entry < 0 ? 9 : c.entry) << c.pos;
    }
    // French sheets, and the words kept for an unknown label when both hold text.
    core::state().lang = QStringLiteral("F");
    extdata::state().ddeservice = QStringLiteral("excel");
    EXPECT_EQ(defaultsheet(), QLatin1String("feuil1"));
    extdata::state().ddeservice = QStringLiteral("soffice");
    EXPECT_EQ(defaultsheet(), QLatin1String("feuille1"));
    QString title = QStringLiteral("0"), service = QStringLiteral("mine");
    EXPECT_EQ(appwords(QStringLiteral("typed"), title, service), 1);
    EXPECT_EQ(service, QLatin1String("mine"));
    linkfilechoice(4);
    EXPECT_EQ(extdata::state().dlgfilter, QLatin1String("all files (*.*)|*.*|executables|*.exe"));
    linkfilechoice(3);
    EXPECT_EQ(extdata::state().filepattern, QLatin1String("*"));
}

TEST_F(Lienz, SavedChoiceJoinsFolderAndFile) {
    State& s = extdata::state();
    // The root already ends in a separator, "/d/e" does not; the two cases cover both ways of
    // joining.
    s.curdir9 = QStringLiteral("/");
    s.curfile9 = QStringLiteral("a.ods");
    linksavechoice(QStringLiteral("data"));
    EXPECT_EQ(s.linkfile, QLatin1String("/a.ods"));
    s.curdir9 = QStringLiteral("/d/e");
    linksavechoice(QStringLiteral("data"));
    EXPECT_EQ(s.linkfile, QLatin1String("/d/e/a.ods"));
    EXPECT_EQ(s.linkfilepath, QLatin1String("a.ods"));
    s.curdir9 = QStringLiteral("/opt/calc");
    // The application's folder is stored apart, so the folder of the data file must survive this
    // call.
    linksavechoice(QStringLiteral("appp"));
    EXPECT_EQ(s.linkappdir, QLatin1String("/opt/calc"));
    EXPECT_EQ(s.linkdir, QLatin1String("/d/e"));
}

TEST_F(Lienz, LotusSheetLetters) {
    extdata::state().ddeservice = QStringLiteral("123w");
    core::state().nbcoord = 3;
    // Codes 91 to 96 and 124 on are refused; letters of both cases and digits pass.
    for (const char* bad : {"[", "_", "`", "|", "~"}) {
        // The bad letter brings one message and the same question again; "b" then goes on to the
        // rows, where 1 and 1 show that a single line is accepted.
        Prompts p(rt::promptSeam(), {{"form number", rt::PromptReply::answer(QString::fromLatin1(bad))},
                                     {"form number", rt::PromptReply::answer(QStringLiteral("b"))},
                                     {"beginning", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("1"))}});
        Msgs m(rt::messageSeam(), {{"latin alphabet", rt::btnOK}});
        linkarea();
        EXPECT_EQ(extdata::state().linksheet, QLatin1String("b"));
    }
    for (const char* good : {"A", "z", "7"}) {
        Prompts p(rt::promptSeam(), {{"form number", rt::PromptReply::answer(QString::fromLatin1(good))},
                                     {"beginning", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("4"))}});
        linkarea();
        EXPECT_EQ(extdata::state().linksheet, QLatin1String(good));
        // Request 2 is the last-row question: first row 2 and 3 points offer 2 + 3 - 1 = 4.
        EXPECT_EQ(p.requests()[2].defaultText, QLatin1String("4")); // first + points - 1
    }
}

TEST_F(Lienz, RowsRefusedAndRestarted) {
    State& s = extdata::state();
    s.ddeservice = QStringLiteral("excel"); // no sheet asked
    core::state().nbcoord = 10;
    s.destexisting = QStringLiteral("o");
    s.oldpoints = 4;
    // 0 and 32768 lie just outside the accepted range. Then 5 with 4 is refused as a pair and the
    // questions start over at the first row, where 1 and 32767, the two limits, are taken.
    Prompts p(rt::promptSeam(), {{"beginning", rt::PromptReply::answer(QStringLiteral("0"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("32768"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("4"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("32767"))}});
    Msgs m(rt::messageSeam(), {{"incorrect value", rt::btnYes},
                               {"incorrect value", rt::btnYes},
                               {"greater than beginning", rt::btnOK}});
    linkarea();
    EXPECT_EQ(s.linkfirstrow, 1);
    EXPECT_EQ(s.linklastrow, 32767);
    // Asked while the first row was 5: 10 - 4 + 5 - 1 = 10.
    EXPECT_EQ(p.requests()[3].defaultText, QLatin1String("10")); // points - old points + first - 1
    // Refusals answered with a retry must leave the abort flag alone.
    EXPECT_EQ(core::state().abortflag, QString());
}

TEST_F(Lienz, EmptyOrRefusedRowGivenUp) {
    extdata::state().ddeservice = QStringLiteral("excel");
    {
        Prompts p(rt::promptSeam(), {{"beginning", rt::PromptReply::answer(QString())}});
        // No to the retry question reaches annulrun, which is seen through the flag and the
        // command count.
        Msgs m(rt::messageSeam(), {{"reenter", rt::btnNo}});
        linkarea();
    }
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().cmdcount, 1);
    // Cleared so that the second half proves its own setting of the flag.
    core::state().abortflag.clear();
    {
        Prompts p(rt::promptSeam(), {{"beginning", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("x"))}});
        // Text that is no number takes the same way out as a number out of range.
        Msgs m(rt::messageSeam(), {{"incorrect value", rt::btnNo}});
        linkarea();
    }
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
}

} // namespace

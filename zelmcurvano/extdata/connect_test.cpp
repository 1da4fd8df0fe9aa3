#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

using namespace extdata;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Questions = rt::Script<BrowserQuestion, rt::ConsoleReply>;

namespace {

class Connect : public testsupport::StateTest {
  protected:
    // The abandon unloads the browser: none is left loaded by an earlier test.
    void SetUp() override {
        // A browser an earlier test left loaded would count its unloading
        // as one more ended command when the questions are abandoned.
        int16_t browser = 4;
        messages::unloadform(browser);
        model::reset();
        messages::resetWindows();
        core::state().lang = QStringLiteral("A");
    }
    void TearDown() override { messages::resetWindows(); }
    static ImportState& im() { return state().import; }
};

TEST_F(Connect, EveryKindGivesItsTextByteForByte) {
    struct Case {
        int16_t kind;
        const char* text; // nullptr: none
    } cases[] = {
        {1, nullptr},
        {2, "FoxPro 2.0;"},
        {3, "FoxPro 2.5;"},
        {4, "dBase III;"},
        {5, "dBase IV;"},
        {6, "dBase V;"},
        {7, "Paradox 3.X;pwd=k'y;"},
        {8, "btrieve;"},
        {9, "Excel 8.0;HDR=no;"},
        {10, "Lotus WK1;"},
        {11, "Text; HDR=Yes;FMT=Delimited;;"},
        {12, nullptr},
        {0, nullptr},
        {13, nullptr},
    };
    for (const Case& c : cases) {
        const auto t =
            connectfor(c.kind, QStringLiteral("k'y"), QStringLiteral("8.0;"), QStringLiteral("HDR=no;"));
        if (!c.text) {
            EXPECT_FALSE(t.has_value()) << c.kind;
        } else {
            ASSERT_TRUE(t.has_value()) << c.kind;
            EXPECT_EQ(*t, QLatin1String(c.text)) << c.kind;
        }
    }
    EXPECT_EQ(*connectfor(7, QString(), {}, {}), QLatin1String("Paradox 3.X;pwd=;"));
    EXPECT_EQ(*connectfor(9, {}, QStringLiteral("4.0;"), QStringLiteral("HDR=yes;")),
              QLatin1String("Excel 4.0;HDR=yes;"));
}

TEST_F(Connect, VersionAnswersAreExactIncludingCase) {
    struct Case {
        const char *answer, *text;
    } cases[] = {
        {"95-", "4.0;"},    {"Excel 95-", "4.0;"},
        {"95", "7.0;"},     {"Excel 95", "7.0;"},
        {"97", "8.0;"},     {"Excel 97", "8.0;"},
        {"2000", "9.0;"},   {"Excel 2000", "9.0;"},
        {"2002", "10.0;"},  {"Excel 2002", "10.0;"},
        {"2002+", "11.0;"}, {"Excel 2002+", "11.0;"},
        {"excel 97", ""},   {"EXCEL 97", ""},
        {"Excel97", ""},    {" 97", ""},
        {"97 ", ""},        {"2003", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xlsversiontext(QLatin1String(c.answer)), QLatin1String(c.text)) << c.answer;
}

TEST_F(Connect, IsamconnectRecordsTheTextAndHandsItOn) {
    for (int16_t kind : {2, 4, 6, 8, 10, 11}) {
        im().sourcekind = kind;
        isamconnect();
        EXPECT_EQ(im().connecttext, *connectfor(kind, {}, {}, {})) << kind;
        EXPECT_EQ(im().dbextprops, im().connecttext) << kind;
    }
    im().sourcekind = 9;
    im().xlsversion = QStringLiteral("8.0;");
    im().xlsheader = QStringLiteral("HDR=no;");
    isamconnect();
    EXPECT_EQ(im().dbextprops, QLatin1String("Excel 8.0;HDR=no;"));
    // Access builds nothing and leaves both texts.
    im().sourcekind = 1;
    isamconnect();
    EXPECT_EQ(im().connecttext, QLatin1String("Excel 8.0;HDR=no;"));
    EXPECT_EQ(im().dbextprops, QLatin1String("Excel 8.0;HDR=no;"));
}

TEST_F(Connect, ParadoxPasswordIsMaskedAndForgottenOnceOpen) {
    im().sourcekind = 7;
    {
        Questions q(browserquestionSeam(),
                    {{QStringLiteral("Enter password"), rt::ConsoleReply::answer("s3;cr")}});
        Msgs none(rt::messageSeam());
        isamconnect();
        ASSERT_EQ(q.requests().size(), 1u);
        EXPECT_TRUE(q.requests().front().masked);
    }
    EXPECT_EQ(im().connecttext, QLatin1String("Paradox 3.X;pwd=s3;cr;"));
    EXPECT_EQ(im().dbextprops, im().connecttext);
    // Forgotten whole, even with a ";" inside.
    forgetpassword();
    EXPECT_EQ(im().connecttext, QLatin1String("Paradox 3.X;pwd=;"));
    EXPECT_EQ(im().dbextprops, QLatin1String("Paradox 3.X;pwd=;"));
    {
        Questions q(browserquestionSeam(), {{QString(), rt::ConsoleReply::answer("vide")}});
        isamconnect();
    }
    EXPECT_EQ(im().connecttext, QLatin1String("Paradox 3.X;pwd=;"));
    // Closing the browser at the question abandons: nothing built.
    im().connecttext = QStringLiteral("before");
    im().dbextprops = QStringLiteral("before");
    {
        Questions q(browserquestionSeam(), {{QString(), rt::ConsoleReply::close()}});
        isamconnect();
    }
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(im().connecttext, QLatin1String("before"));
    EXPECT_EQ(im().dbextprops, QLatin1String("before"));
}

TEST_F(Connect, SpreadsheetQuestionsTakeVersionAndHeader) {
    struct Case {
        const char *lang, *version, *header, *vtext, *htext;
    } cases[] = {
        {"F", "97", "non", "8.0;", "HDR=no;"},    {"F", "Excel 95-", "oui", "4.0;", "HDR=yes;"},
        {"F", "2002+", "1", "11.0;", "HDR=yes;"}, {"A", "2000", "0", "9.0;", "HDR=no;"},
        {"A", "95", "yes", "7.0;", "HDR=yes;"},   {"U", "Excel 2002", "No", "10.0;", "HDR=no;"},
    };
    for (const Case& c : cases) {
        core::state().lang = QLatin1String(c.lang);
        QString v = QStringLiteral("keep"), h = QStringLiteral("keep");
        Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QLatin1String(c.version))},
                                     {QString(), rt::PromptReply::answer(QLatin1String(c.header))}});
        EXPECT_EQ(xlsoptions(v, h), 1) << c.version;
        EXPECT_EQ(v, QLatin1String(c.vtext)) << c.version;
        EXPECT_EQ(h, QLatin1String(c.htext)) << c.header;
        EXPECT_EQ(im().xlsversion, QLatin1String(c.version));
        ASSERT_EQ(p.requests().size(), 2u);
        EXPECT_EQ(p.requests()[0].defaultText, QLatin1String("Excel 95"));
    }
}

TEST_F(Connect, HeaderDefaultFollowsTheLanguage) {
    for (const char* lang : {"F", "A", "U"}) {
        core::state().lang = QLatin1String(lang);
        QString v, h;
        // An unreadable header answer, then No, shows which default was offered.
        Prompts p(rt::promptSeam());
        p.expect(QString(), rt::PromptReply::answer(QStringLiteral("Excel 95")));
        p.expect(QString(), rt::PromptReply::answer(QStringLiteral("?")));
        Msgs m(rt::messageSeam(), {{QString(), rt::btnNo}});
        xlsoptions(v, h);
        ASSERT_EQ(p.requests().size(), 2u);
        EXPECT_EQ(p.requests()[1].defaultText, QLatin1String(*lang == 'F' ? "oui" : "yes")) << lang;
        // and that default is accepted in the language it is offered in
        core::state().abortflag.clear();
        Prompts q(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("97"))},
                                     {QString(), rt::PromptReply::answer(p.requests()[1].defaultText)}});
        EXPECT_EQ(xlsoptions(v, h), 1) << lang;
        EXPECT_EQ(h, QLatin1String("HDR=yes;")) << lang;
    }
}

TEST_F(Connect, RefusedAnswersAskAgainOrAbandon) {
    QString v = QStringLiteral("keep"), h = QStringLiteral("keep");
    {
        // Lower-case excel is refused; Yes asks again.
        Prompts p(rt::promptSeam(), {{QStringLiteral("Excel version"), rt::PromptReply::answer("excel 97")},
                                     {QStringLiteral("Excel version"), rt::PromptReply::answer("Excel 97")},
                                     {QStringLiteral("first row"), rt::PromptReply::answer("yes")}});
        Msgs m(rt::messageSeam(),
               {{QStringLiteral("Worksheet data area: You must enter a valid name"), rt::btnYes}});
        EXPECT_EQ(xlsoptions(v, h), 1);
        EXPECT_EQ(v, QLatin1String("8.0;"));
    }
    EXPECT_EQ(core::state().abortflag, QString());
    // No abandons: abortflag, one more ended command, nothing written.
    v = h = QStringLiteral("keep");
    {
        Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::answer("excel 97")}});
        Msgs m(rt::messageSeam(), {{QString(), rt::btnNo}});
        EXPECT_EQ(xlsoptions(v, h), 0);
    }
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().cmdcount, 1);
    EXPECT_EQ(v, QLatin1String("keep"));
    // A header answer that is neither, then No: the version is kept, the header not.
    core::state().abortflag.clear();
    {
        Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::answer("97")},
                                     {QString(), rt::PromptReply::answer("maybe")}});
        Msgs m(rt::messageSeam(), {{QString(), rt::btnNo}});
        EXPECT_EQ(xlsoptions(v, h), 0);
    }
    EXPECT_EQ(v, QLatin1String("8.0;"));
    EXPECT_EQ(h, QLatin1String("keep"));
    EXPECT_EQ(core::state().cmdcount, 2);
    // Closing an input window returns 0 without abandoning.
    core::state().abortflag.clear();
    {
        Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::close()}});
        EXPECT_EQ(xlsoptions(v, h), 0);
    }
    EXPECT_EQ(core::state().abortflag, QString());
    EXPECT_EQ(core::state().cmdcount, 2);
}

TEST_F(Connect, DataCaptionShowsTheSourcePath) {
    core::state().curfilename = QStringLiteral("/data/ventes.dbf");
    datacaption();
    EXPECT_EQ(im().datacaption, QLatin1String("/data/ventes.dbf"));
}

} // namespace

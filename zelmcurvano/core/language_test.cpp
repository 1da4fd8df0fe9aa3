#include "zelmcurvano/core/language.h"

#include "runtime/platformlang.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QCoreApplication>

namespace core {
namespace {

using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Box = rt::Script<rt::MessageRequest, int16_t>;

class Language : public testsupport::TempHome {};

TEST_F(Language, StoredSettingChoosesTheFlag) {
    EXPECT_EQ(langfromsetting("fra"), "F");
    EXPECT_EQ(langfromsetting("eng"), "A");
    EXPECT_EQ(langfromsetting("usa"), "U");
    EXPECT_EQ(langfromsetting("undef"), "A");
    EXPECT_EQ(langfromsetting("FRA"), "A") << "compared exactly";
    setlanguage();
    EXPECT_EQ(state().lang, "F") << "nothing stored is French";
    EXPECT_EQ(state().pictext, ".gif");
    writetextkey(keyLanguage, "usa");
    setlanguage();
    EXPECT_EQ(state().lang, "U");
}

TEST_F(Language, DialogTakesTheFirstLetterInAnyCase) {
    struct Case {
        QString lang, engvariant, reply, proposed, lang2, variant2;
    } cases[] = {
        {"F", "", "a", "A", "A", "A"},
        {"F", "U", "english", "U", "" /*refused*/, ""},
        {"A", "", "f", "F", "F", ""},
        {"F", "", "u", "A", "A", "U"},
    };
    for (const Case& c : cases) {
        const model::Guard keep;
        state().lang = c.lang;
        state().engvariant = c.engvariant;
        state().cmdword = "reglage";
        state().cmdcount = 5;
        if (c.lang2.isEmpty()) {
            // Another letter is refused with message 812; No leaves.
            Prompt p(rt::promptSeam(), {{"Quel est la langue", rt::PromptReply::answer(c.reply)}});
            Box b(rt::messageSeam(), {{"valeur valide", rt::btnNo}});
            langdialog();
            EXPECT_EQ(p.requests().front().defaultText, c.proposed);
            EXPECT_EQ(state().lang, c.lang);
            EXPECT_EQ(state().cmdcount, 6);
        } else {
            Prompt p(rt::promptSeam(), {{"", rt::PromptReply::answer(c.reply)}});
            langdialog();
            EXPECT_EQ(p.requests().front().defaultText, c.proposed) << c.reply.toStdString();
            EXPECT_EQ(state().lang, c.lang2) << c.reply.toStdString();
            EXPECT_EQ(state().engvariant, c.variant2.isEmpty() ? c.engvariant : c.variant2);
            EXPECT_EQ(state().cmdcount, c.lang2 == "A" ? 0 : 5) << "English restarts the first-use notices";
        }
        EXPECT_TRUE(state().cmdword.isEmpty());
    }
}

// Qt's own buttons and dialogs speak the program's language, from the start
// and after a change at run time.
TEST_F(Language, QtsOwnTextsFollowTheLanguage) {
    setlanguage(); // nothing stored: French
    EXPECT_TRUE(rt::platformFrench());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    for (const char* reply : {"a", "f", "u"}) {
        Prompt p(rt::promptSeam(), {{"", rt::PromptReply::answer(reply)}});
        langdialog();
        EXPECT_EQ(rt::platformFrench(), state().lang == "F") << reply;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    writetextkey(keyLanguage, "eng");
    setlanguage();
    EXPECT_FALSE(rt::platformFrench());
}

TEST_F(Language, CancelOrEmptyChangesNothingAndYesAsksAgain) {
    state().lang = "A";
    {
        Prompt p(rt::promptSeam(), {{"", rt::PromptReply::cancel()}});
        langdialog();
    }
    EXPECT_EQ(state().lang, "A");
    EXPECT_EQ(state().cmdcount, 1);
    {
        Prompt p(rt::promptSeam(), {{"", rt::PromptReply::answer("x")}, {"", rt::PromptReply::answer("F")}});
        Box b(rt::messageSeam(), {{"valid", rt::btnYes}});
        langdialog();
        EXPECT_EQ(p.requests().back().defaultText, "F") << "the same proposal";
    }
    EXPECT_EQ(state().lang, "F");
}

} // namespace
} // namespace core

/*
 * Drives the parameter questions and the comment initialisation with scripted prompts, message
 * boxes and console replies, then checks core's state and the bytes on disk. Each script lists the
 * expected requests in the order the code makes them, paired with the reply to give. The fixtures
 * reset the model and set the language, abort flag and modid first, because the code under test
 * reads all three from shared state. The comment tests add a real record file in a temporary
 * folder.
 */
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/series/newset.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace series {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class NewSet : public testsupport::StateTest {
  protected:
    // The reset comes first, since it could undo the values set after it. "équation" makes the
    // offered title the prefix of message 292 plus "equation".
    NewSet() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
        core::state().modid = "équation";
    }
    // A null QChar drops the comma that OriginTextOfEveryModule forces, so it does not reach other
    // tests.
    ~NewSet() override { rt::setDecimalSepForTests(QChar()); }
    static QString m(int16_t n) { return core::msg(n); }
    static rt::PromptReply say(const char* t) { return rt::PromptReply::answer(QString::fromUtf8(t)); }
};

// The five questions answered in order with plain values.
void answerall(Prompts& p, const char* y, const char* x, const char* cols, const char* lines,
               const char* title) {
    // Messages 159 and 161 are matched by their first 30 characters, the other three by their
    // whole text. The order is that of newfileparams: y, x, columns, lines, title.
    p.expect(core::msg(159).left(30), rt::PromptReply::answer(y))
        .expect(core::msg(161).left(30), rt::PromptReply::answer(x))
        .expect(core::msg(290), rt::PromptReply::answer(cols))
        .expect(core::msg(291), rt::PromptReply::answer(lines))
        .expect(core::msg(133), rt::PromptReply::answer(QString::fromUtf8(title)));
}

TEST_F(NewSet, PlainAnswersFillTheParameterRecord) {
    // A value that setrevision must replace, so the "v6" below cannot be a leftover.
    core::state().parambuf.revision = "xx";
    Prompts p(rt::promptSeam());
    answerall(p, "3+2", "7", "20", "5", "my graph");
    newfileparams(0, 0, 0, 0);
    const core::ParamRec& r = core::state().parambuf;
    // A plain "7" is stored as 7, but "3+2" comes back from the check as the code 42. Both exceed
    // 1 and are therefore accepted.
    EXPECT_EQ(r.sigy, 42);
    EXPECT_EQ(r.sigx, 7);
    EXPECT_EQ(r.nbcols, 20);
    EXPECT_EQ(r.nblines, 5);
    EXPECT_EQ(r.title, QString("my graph").leftJustified(50));
    EXPECT_EQ(r.revision, "v6");
    for (const auto& q : p.requests()) EXPECT_EQ(q.title, m(289));
    EXPECT_EQ(p.requests()[0].defaultText, "5");
    EXPECT_EQ(p.requests()[2].defaultText, "80");
    EXPECT_EQ(p.requests()[3].defaultText, "25");
    // Only the offered text is checked here; the title stored is the one typed.
    EXPECT_EQ(p.requests()[4].defaultText, m(292) + "equation");
}

TEST_F(NewSet, RefusedAnswersAreAskedAgain) {
    struct Case {
        // "8" is refused with one console notice, message 160, while "a" is refused without one;
        // both are then asked again.
        std::vector<const char*> figures; // y answers until one is taken
        int notices160;
        std::vector<const char*> cols; // column answers
        std::vector<int16_t> boxes;    // messages shown for the columns
        int16_t sigy, nbcols;
    } cases[] = {
        {{"8", "4"}, 1, {"80"}, {}, 4, 80},
        {{"a", "6"}, 0, {"19", "81", "x", "1e9", "50"}, {236, 236, 274, 236}, 6, 50},
    };
    // Scripts are built anew for each case, so requests()[0] is the first box of that case.
    for (const Case& k : cases) {
        Prompts p(rt::promptSeam());
        Console con(rt::consoleSeam());
        Boxes box(rt::messageSeam());
        for (const char* a : k.figures) p.expect(m(159).left(30), say(a));
        for (int i = 0; i < k.notices160; ++i) con.expect(m(160).left(30), rt::ConsoleReply::answer(""));
        p.expect(m(161).left(30), say("5"));
        for (const char* a : k.cols) p.expect(m(290), say(a));
        // In the second case 19 and 81 are out of range (236), "x" is not a number (274) and 1e9
        // is again out of range (236), before 50 is taken.
        for (int16_t b : k.boxes) box.expect(m(b), 1);
        // 4 and 26 lie just outside the 5..25 lines and give the two boxes expected next; 25 is
        // the upper limit and passes.
        p.expect(m(291), say("4")).expect(m(291), say("26")).expect(m(291), say("25"));
        box.expect(m(236), 1).expect(m(236), 1);
        p.expect(m(133), say("t"));
        newfileparams(0, 0, 0, 0);
        EXPECT_EQ(core::state().parambuf.sigy, k.sigy);
        EXPECT_EQ(core::state().parambuf.nbcols, k.nbcols);
        EXPECT_EQ(core::state().parambuf.nblines, 25);
        EXPECT_EQ(box.requests()[0].title, m(118));
    }
}

TEST_F(NewSet, EmptyAnswersOfferTheDefaultsAndATitleIsCut) {
    core::state().scrshadowmode = 1;
    Prompts p(rt::promptSeam());
    Boxes box(rt::messageSeam());
    // y: empty, Yes (again), cancelled, No -> 5; x: closed, No -> 5
    p.expect(m(159).left(30), say("")).expect(m(159).left(30), rt::PromptReply::cancel());
    // Yes repeats the y question, which is then cancelled; No ends it with "5". The x, column and
    // line questions need one No each, which makes five boxes in all.
    box.expect(m(1140), rt::btnYes).expect(m(1140), rt::btnNo);
    p.expect(m(161).left(30), rt::PromptReply::close());
    box.expect(m(1140), rt::btnNo);
    p.expect(m(290), say("")).expect(m(291), say(""));
    box.expect(m(1140), rt::btnNo).expect(m(1140), rt::btnNo);
    // Longer than the title field: only its first 50 characters are kept.
    p.expect(m(133), say("0123456789012345678901234567890123456789012345678901234"));
    newfileparams(0, 0, 0, 0);
    const core::ParamRec& r = core::state().parambuf;
    EXPECT_EQ(r.sigy, 5);
    EXPECT_EQ(r.sigx, 5);
    EXPECT_EQ(r.nbcols, 80);
    EXPECT_EQ(r.nblines, 25);
    EXPECT_EQ(r.title, "01234567890123456789012345678901234567890123456789");
    // Follows from scrshadowmode being 1 at the start of this test.
    EXPECT_EQ(r.revision, "0 ");
    EXPECT_EQ(box.requests()[0].title, m(118));

    // A second script takes over for the empty title. No further box is expected, because that
    // question accepts an empty answer without message 1140.
    Prompts p2(rt::promptSeam());
    answerall(p2, "5", "5", "80", "25", "");
    newfileparams(0, 0, 0, 0);
    EXPECT_EQ(core::state().parambuf.title, QString(50, ' '))
        << "an empty title is blank, without a question";
}

TEST_F(NewSet, OriginTextOfEveryModule) {
    rt::setDecimalSepForTests(',');
    // "A" and "U" both give the English wording, "F" the French. The 9s passed for progsuit3 and
    // progsuit4 must not show: the first prints no ratio, the second prints 1 and 1/4 as 0,25.
    // "equation" without its accent is a module the code does not know.
    struct Case {
        const char* modid;
        const char* lang;
        int32_t count;
        float first, ratio, variation;
        const char* text; // after the prefix when prefixed
        bool prefixed;
    } cases[] = {
        {"fusion", "A", 0, 0, 0, 0, "fusion/merging", true},
        {"équation", "F", 0, 0, 0, 0, "equation", true},
        {"equation", "A", 0, 0, 0, 0, "indéfini/undefined", true},
        {"progplesk", "A", 0, 0, 0, 0, "Calcul soufflet", true},
        {"tracbellow", "F", 0, 0, 0, 0, "script DAO", true},
        {"progsuitberno", "F", 20, 0, 0, 0, "Suite de Bernouilli de 20 nombres", false},
        {"progsuitberno", "U", 20, 0, 0, 0, "Bernouilli series of 20 numbers", false},
        {"progsuit1", "F", 12, 1, 90.5f, 0, "Suite de 12 vecteurs, de 1° terme :1 90,5", false},
        {"progsuit1", "U", 12, 0.12345f, 2, 0, "Series of 12 vectors having for 1° term :0,123 2", false},
        {"progsuitb2", "A", 10, 0.3f, 2.5f, 0.01f,
         "Logistic series 1A 1° term :0,3 ; reason : 2,5 ; variation factor : 0,01", false},
        {"progsuitc2", "F", 10, 0.3f, 2.5f, 0,
         "Suite logistique 1B 1° terme :0,3 ; raison : 2,5 ; facteur variation : 0", false},
        {"progsuit3", "F", 7, 0.5f, 9, 9, "Suite polynomiale3 1° terme :0,5 ; Nombre de cycles : 7", false},
        {"progsuit3", "A", 7, 0.5f, 9, 9, "Polynomial series 3 1° term :0,5 ; Number of cycles : 7", false},
        {"progsuit4", "U", 4, 0.5f, 9, 9,
         "Logistic series 2 1° term :0,5 ; reason : 1 ; variation factor : 0,25", false},
    };
    for (const Case& k : cases) {
        core::state().modid = QString::fromUtf8(k.modid);
        core::state().lang = k.lang;
        const QString want = (k.prefixed ? m(292) : QString()) + QString::fromUtf8(k.text);
        EXPECT_EQ(origintext(k.count, k.first, k.ratio, k.variation), want) << k.modid << " " << k.lang;
    }
    // Kept out of the table because its text ends with the current date and time, which has no
    // fixed expected value.
    core::state().modid = "calcad";
    EXPECT_TRUE(origintext(0, 0, 0, 0).startsWith("Données DAO/CAD Data : "));
    // The fixed part is 23 characters long, so more than 30 means at least 8 characters of date
    // and time.
    EXPECT_GT(origintext(0, 0, 0, 0).size(), 30) << "with the date and time";
}

class Comments : public NewSet {
  protected:
    // Declared before path, whose initialiser uses it; members are built in declaration order.
    QTemporaryDir dir;
    QString path = dir.filePath("c4");
    // The same length goes to commentlen and to the open call, so initcomments picks the layout
    // the file was opened for.
    void open(int len) {
        core::state().commentlen = int16_t(len);
        rt::fileOpen(core::setfile_comments, path, rt::OpenMode::Random, rt::Access::Default,
                     rt::Share::Shared, len);
    }
    // The body runs before the members are destroyed, so the file is closed before its temporary
    // folder is removed.
    ~Comments() override { rt::fileClose(core::setfile_comments); }
};

// Only "n" and "N" decline. An empty answer, "o" and a closed console all write the records, in
// either layout.
TEST_F(Comments, TwentyFiveBlankRecordsUnlessDeclined) {
    struct Case {
        int len;
        rt::ConsoleReply reply;
        bool writes;
    } cases[] = {
        {82, rt::ConsoleReply::answer(""), true},   {212, rt::ConsoleReply::answer("o"), true},
        {82, rt::ConsoleReply::answer("n"), false}, {212, rt::ConsoleReply::answer("N"), false},
        {82, rt::ConsoleReply::close(), true},
    };
    for (const Case& k : cases) {
        // Records from the case before would make a declined case look as if it had written.
        QFile::remove(path);
        open(k.len);
        // Clears the modified marks, since a true left at index 4 would hide a missing or unwanted
        // setmodif.
        core::state().modtable = {};
        core::state().abortflag = "N";
        Console con(rt::consoleSeam(), {{m(164), k.reply}});
        initcomments();
        // Only a closed console ends with the flag cleared; after an ordinary answer the "N" set
        // above is still there.
        EXPECT_EQ(core::state().abortflag, k.reply.outcome == rt::ConsoleReply::Closed ? "" : "N")
            << "an abandoned question does not abandon the caller";
        // False matches the "n" that initcomments sets, and the default offered is its "o".
        EXPECT_FALSE(con.requests()[0].needanswer);
        EXPECT_EQ(con.requests()[0].defanswer, "o");
        EXPECT_TRUE(con.asked()[0].contains(m(165)));
        // Closed before reading back, so that the comparison sees what was written to the file.
        rt::fileClose(core::setfile_comments);
        const QByteArray bytes = testsupport::readbytes(path);
        if (k.writes) {
            QByteArray want;
            // The last argument chooses the wide record for length 212 and the narrow one for 82.
            for (int i = 0; i < 25; ++i) want += testsupport::commentrecord("", "", k.len == 212);
            EXPECT_EQ(bytes, want) << k.len;
            EXPECT_TRUE(core::state().modtable[4]);
        } else {
            // Opening has created the file, so declining leaves it present but empty, and
            // unmarked.
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_FALSE(core::state().modtable[4]);
        }
    }
}

} // namespace
} // namespace series

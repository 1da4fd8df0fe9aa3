// The new data set for the answers: its parameter record and 25 blank
// comments against the test builder's bytes, the dates answer, an empty
// file refused, and a set that already has parameters left alone.
#include "zelmcurvano/webservice/newset.h"

#include "zelmcurvano/testsupport/soapfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include "zelmcurvano/core/regroup.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace soaptest;
using namespace webservice;
using namespace testsupport;

namespace {

class NewSet : public SoapTest {
  protected:
    NewSet() {
        core::state().modid = QStringLiteral("soapcall");
        // The last set used had a title and a filter: none of it may leak.
        core::state().parambuf.title = QStringLiteral("old title");
        core::state().parambuf.filter = QStringLiteral("c");
        core::state().parambuf.sigy = 2;
        // The chooser makes the new file empty and asks whether to go on with it.
        replies.push_back({msg(423).left(20), rt::btnYes});
    }
    // The record a new set must hold: the builder's new-set layout with both
    // changes of variable "t" and the dates answer.
    static QByteArray expected(char dates, int16_t dateopt) {
        XyLayout l = newsetlayout("");
        l.dateopt = dateopt;
        QByteArray b = paramrecord(l);
        b[7] = 't';
        b[8] = 't';
        b[10] = dates;
        return b;
    }
    static QByteArray blanks(bool extended) {
        QByteArray b;
        for (int k = 0; k < 25; ++k) b += commentrecord("", "", extended);
        return b;
    }
};

TEST_F(NewSet, RecordAndCommentsOfANewSet) {
    struct Case {
        const char* answer;
        char stored;
        int16_t dateopt;
        bool extended;
    } cases[] = {{"o", 'o', 1, false}, {"Oui", 'O', 1, true}, {"yes", 'y', 0, false}, {"n", 'n', 0, false}};
    int k = 0;
    for (const Case& c : cases) {
        const QString p = path(QStringLiteral("answers%1.xy").arg(++k));
        core::state().extcomments = c.extended ? QStringLiteral("1") : QString();
        Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(p)}});
        Prompts prompts(rt::promptSeam(),
                        {{msg(425).left(20), rt::PromptReply::answer(QString::fromLatin1(c.answer))}});
        grid::state().emptysetmark.clear();
        core::state().curfile.clear();
        newsetclick();
        rt::fileCloseAll();
        EXPECT_EQ(core::state().procname, QStringLiteral("filenew"));
        EXPECT_TRUE(shown(424)) << c.answer;
        EXPECT_EQ(grid::state().emptysetmark, QStringLiteral("o"));
        EXPECT_EQ(readbytes(core::state().curfile3), expected(c.stored, c.dateopt)) << c.answer;
        EXPECT_EQ(readbytes(core::state().curfile4), blanks(c.extended)) << c.answer;
    }
}

TEST_F(NewSet, EmptyAnswerAsksAgainAndNoEndsWithoutRecord) {
    const QString p = path(QStringLiteral("answers.xy"));
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(p)}});
    Prompts prompts(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QString())},
                                       {QString(), rt::PromptReply::answer(QString())}});
    int asked = 0;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        if (r.text.contains(msg(423).left(20))) return rt::btnYes;
        if (!r.text.contains(msg(97).left(20))) return rt::btnOK;
        return ++asked == 1 ? rt::btnYes : rt::btnNo;
    });
    const int32_t before = core::state().cmdcount;
    newsetclick();
    rt::fileCloseAll();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(core::state().cmdcount, before + 1);
    // Given up: nothing of the new set is left.
    EXPECT_TRUE(core::state().curfile.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The dates question closed: the files made for the set go with it, the
// user's own stay, and the end of the program has nothing to save or say.
TEST_F(NewSet, ClosedAtTheDatesQuestionLeavesTheFolderAsItWas) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an empty file of the user's chosen" : "a new file");
        QTemporaryDir here;
        writefile(here.path(), QStringLiteral(".hidden"), "keep");
        const QString p = here.filePath(QStringLiteral("answers.xy"));
        if (existing) {
            writefile(here.path(), QStringLiteral("answers.xy"), QByteArray());
            QThread::msleep(200); // older than the command
        }
        const QStringList before =
            QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(p)}});
        Prompts prompts(rt::promptSeam(), {{msg(425).left(20), rt::PromptReply::close()}});
        core::state().curfile.clear();
        newsetclick();
        EXPECT_TRUE(core::state().curfile.isEmpty()) << core::state().curfile.toStdString();
        EXPECT_EQ(
            QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            before);
        boxes.clear();
        core::regroupement();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(
            QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            before);
    }
}

TEST_F(NewSet, ExistingParametersAreLeftUntouched) {
    const QByteArray set = buildxy(makelayout(1, 3));
    const QString p = writefile(dir.path(), QStringLiteral("full.xy"), set);
    // The chooser refuses a set that holds data for a new file: give it a
    // set whose parameter companion alone exists.
    const QString base = path(QStringLiteral("half"));
    const QByteArray param = paramrecord(makelayout(1, 0));
    writefile(dir.path(), QStringLiteral("half3"), param);
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(base + QStringLiteral(".xy"))}});
    newsetclick();
    rt::fileCloseAll();
    EXPECT_FALSE(shown(424));
    EXPECT_EQ(readbytes(base + QStringLiteral("3")), param);
    EXPECT_NE(grid::state().emptysetmark, QStringLiteral("o"));
    (void)p;
}

TEST_F(NewSet, AnEmptyFileRefusedIsDeletedAndTheChoiceOffered) {
    const QString empty = writefile(dir.path(), QStringLiteral("empty.xy"), QByteArray());
    const QString p = path(QStringLiteral("second.xy"));
    Files files(rt::fileSeam(),
                {{QString(), rt::FileReply::choose(empty)}, {QString(), rt::FileReply::choose(p)}});
    Prompts prompts(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("n"))}});
    int asked = 0;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        boxes << r.text;
        if (r.text.contains(msg(423).left(20))) return ++asked == 1 ? rt::btnNo : rt::btnYes;
        return r.text.contains(msg(755).left(20)) ? rt::btnNo : rt::btnOK;
    });
    newsetclick();
    rt::fileCloseAll();
    EXPECT_TRUE(shown(423));
    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_EQ(core::state().curfile, p);
    EXPECT_EQ(readbytes(core::state().curfile3), expected('n', 0));
}

} // namespace

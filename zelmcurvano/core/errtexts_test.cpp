#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/errtexts.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

std::array<int16_t, 4> letters(char set, char icon) {
    return {int16_t(set), int16_t(icon), int16_t('a'), int16_t('b')};
}

class ErrTexts : public testsupport::StateTest {
  protected:
};

} // namespace

TEST_F(ErrTexts, EachFileErrorShowsItsTextAndButtons) {
    struct Case {
        int err;
        QString text;
        char set, icon; // button set and icon letters, '\0' for no icon
    };
    const QString subj = QStringLiteral("a.xy");
    const Case cases[] = {
        {5, QStringLiteral("Acces denied to Path : Anti-Virus software may cause this error."), 'b', 'c'},
        {52, QStringLiteral("That filename or file number is illegal : a.xy"), 'b', 'c'},
        {64, QStringLiteral("That filename or file number is illegal : a.xy"), 'b', 'c'},
        {54, QStringLiteral("Can't open your file for that type of access : a.xy"), 'a', '\0'},
        {55, QStringLiteral("This file is already open : a.xy"), 'b', 'c'},
        {57, QStringLiteral("Internal disk error."), 'a', 'c'},
        {61, QStringLiteral("Disk is full. Continue?"), 'c', 'c'},
        {62,
         QStringLiteral("This file has a nonstandard end-of-file marker, or an attempt was made to read "
                        "beyond the end-of-file marker : a.xy"),
         'c', 'c'},
        {68, QStringLiteral("That device appears unavailable."), 'b', 'c'},
        {70, QStringLiteral("File access : Permission denied."), 'b', 'c'},
        {71, QStringLiteral("Insert a disk in the drive and close the door."), 'b', 'c'},
        {75, QStringLiteral("An error is in this path : a.xy"), 'a', 'c'},
        {76, QStringLiteral("That path doesn't exist : a.xy"), 'b', 'c'},
    };
    for (const Case& c : cases) {
        Box box(rt::messageSeam(), {{QString(), rt::btnOK}});
        EXPECT_EQ(fileerrmsg(c.err, subj, QString(), 0), 0) << c.err;
        ASSERT_EQ(box.requests().size(), 1u);
        const rt::MessageRequest& r = box.requests()[0];
        EXPECT_EQ(r.text, c.text) << c.err;
        EXPECT_EQ(r.title, QStringLiteral("message d'erreur")) << c.err;
        EXPECT_EQ(r.style, letters(c.set, c.icon)) << c.err;
        EXPECT_TRUE(r.wantAnswer);
    }
}

TEST_F(ErrTexts, AnswerCodes) {
    struct Case {
        int16_t button, code;
    };
    for (const Case& c :
         {Case{rt::btnOK, 0}, Case{rt::btnCancel, 1}, Case{rt::btnAbort, 2}, Case{rt::btnRetry, 3},
          Case{rt::btnIgnore, 0}, Case{rt::btnYes, 4}, Case{rt::btnNo, 4}}) {
        Box box(rt::messageSeam(), {{QStringLiteral("Disk is full"), c.button}});
        EXPECT_EQ(fileerrmsg(rt::Error(61), QString(), QString(), 0), c.code) << c.button;
    }
}

TEST_F(ErrTexts, UnlistedErrorsAndQuietShowNothing) {
    Box box(rt::messageSeam()); // any question fails the test
    EXPECT_EQ(fileerrmsg(53, QStringLiteral("a.xy"), QString(), 0), 3);
    EXPECT_EQ(fileerrmsg(76, QStringLiteral("a.xy"), QString(), 1), 0);
    EXPECT_EQ(fileerrmsg(53, QStringLiteral("a.xy"), QString(), 1), 3);
    EXPECT_EQ(fileerrmsg(rt::Error(9), QString(), QString(), 0), 3);
    EXPECT_EQ(objerrmsg(53), 3);
    EXPECT_TRUE(box.asked().isEmpty());
}

TEST_F(ErrTexts, SubjectIsAltnameUnlessEmpty) {
    core::state().lang = QStringLiteral("A");
    Box box(rt::messageSeam(), {{QString(), rt::btnOK}, {QString(), rt::btnCancel}});
    fileerrmsg(76, QStringLiteral("a.xy"), QString(), 0);
    EXPECT_EQ(fileerrmsg(76, QStringLiteral("a.xy"), QStringLiteral("b.txt"), 0), 1);
    EXPECT_EQ(box.requests()[0].text, QStringLiteral("That path doesn't exist : a.xy"));
    EXPECT_EQ(box.requests()[1].text, QStringLiteral("That path doesn't exist : b.txt"));
    EXPECT_EQ(box.requests()[1].title, QStringLiteral("error message"));
}

TEST_F(ErrTexts, ObjectErrorsUseTheirOwnTitle) {
    Box box(rt::messageSeam(), {{QString(), rt::btnCancel}, {QString(), rt::btnRetry}});
    EXPECT_EQ(objerrmsg(380), 1);
    EXPECT_EQ(objerrmsg(rt::Error(424)), 3);
    EXPECT_EQ(box.requests()[0].text, QStringLiteral("Incorrect property."));
    EXPECT_EQ(box.requests()[0].title, QStringLiteral("erreur objet"));
    EXPECT_TRUE(box.requests()[0].caption.isEmpty());
    EXPECT_EQ(box.requests()[0].style, letters('b', 'c'));
    EXPECT_EQ(box.requests()[1].text, QStringLiteral("An object required"));
    EXPECT_EQ(box.requests()[1].style, letters('c', 'c'));
}

using ReadWholeFile = testsupport::StateTest;

TEST_F(ReadWholeFile, JoinsLinesWithoutSeparator) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rates.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("EUR;USD\r\nJPY\r\n");
    f.close();
    EXPECT_EQ(readwholefile(path), QStringLiteral("EUR;USDJPY"));
    for (int n = 1; n <= 255; ++n) EXPECT_FALSE(rt::fileIsOpen(n)) << n;
}

// A file that cannot be opened is told of by the central open's message,
// then its error reaches the caller.
TEST_F(ReadWholeFile, AFileThatCannotBeOpenedIsToldOfThenRaised) {
    QTemporaryDir dir;
    const struct {
        QString path, box;
        int error;
    } cases[] = {
        {dir.filePath(QStringLiteral("none.txt")), QStringLiteral("Unknown Error"), rt::errFileNotFound},
        {dir.path(), QStringLiteral("An error is in this path : "), rt::errPathFileAccess}};
    for (const auto& c : cases) {
        Box box(rt::messageSeam(), {{c.box, rt::btnOK}});
        try {
            readwholefile(c.path);
            ADD_FAILURE() << "no error raised for " << c.path.toStdString();
        } catch (const rt::Error& e) { EXPECT_EQ(e.number(), c.error); }
        for (int n = 1; n <= 255; ++n) EXPECT_FALSE(rt::fileIsOpen(n)) << n;
    }
}

/*
 * Writes short files and runs both readers on them, with the message boxes answered from a script
 * that names each expected box and its answer. A test then judges the status, the abort flag and
 * the tables left in the shared state. The lines tests go through readlines, which prepares that
 * state as a caller must, while the G-code tests only open the file, because their reader sets up
 * its own tables.
 */
#include "zelmcurvano/bellows/readers.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

struct Readers : testsupport::StateTest {
    void SetUp() override {
        testsupport::freshstate();
        path = core::state().tempdir + QStringLiteral("/records.txt");
    }
    // The file must be closed and the separator given back even when a test fails halfway, or the
    // next test would inherit both.
    void TearDown() override {
        rt::fileCloseAll();
        rt::setDecimalSepForTests(QChar());
    }
    // Closes what an earlier call left open, so that a test can read several files in turn under
    // number 4.
    void open(const QStringList& lines) {
        rt::fileCloseAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines) f.write((l + QStringLiteral("\r\n")).toUtf8());
        f.close();
        rt::fileOpen(4, path, rt::OpenMode::Input);
    }
    // As the callers prepare a lines file: tables sized, parser restarted.
    int16_t readlines(const QStringList& lines, int16_t n) {
        auto& s = bellows::state();
        s.linetab.assign(n + 1, {});
        s.borderkind.assign(n + 1, 0);
        s.recordsread = 0;
        s.nbbordertags = 0;
        s.curcolour.clear();
        open(lines);
        // A value no reader returns, so that a 0 seen afterwards must have been written by the
        // reader itself.
        int16_t status = -7;
        bellows::linesfileread(4, n, status);
        return status;
    }
    bool aborted() const { return core::state().abortflag == QStringLiteral("O"); }
    QString path;
};

// Later tests replace entry 2 to announce another number of lines. The limit the reader applies is
// the argument given to readlines.
const QStringList header{QStringLiteral("* bellows lines"), QStringLiteral("Unit=mm"),
                         QStringLiteral("Nblines=3")};

TEST_F(Readers, ThreeLinesClassifiedWithoutTags) {
    auto& s = bellows::state();
    QStringList l = header;
    l << QStringLiteral("0:0&10:0") << QStringLiteral("20:20&30:30") << QStringLiteral("$$red")
      << QStringLiteral("0:20&10:30") << QStringLiteral("* end");
    Boxes none(rt::messageSeam());
    EXPECT_EQ(readlines(l, 3), 0);
    EXPECT_EQ(s.bordermode, 2);
    EXPECT_EQ(s.linetab[1].mainflag, 1);
    EXPECT_EQ(s.linetab[2].mainflag, 1);
    EXPECT_EQ(s.linetab[3].mainflag, 0);
    EXPECT_EQ(s.linetab[3].colour, QStringLiteral("red"));
    EXPECT_FALSE(aborted());
}

TEST_F(Readers, LateMainLinesAreToldOncePerLine) {
    // The tolerance in the message is written with the locale's mark.
    rt::setDecimalSepForTests(QLatin1Char('.'));
    QStringList l = header;
    l[2] = QStringLiteral("Nblines=4");
    l << QStringLiteral("0:0&10:0") << QStringLiteral("0:0&10:7") << QStringLiteral("50:60&70:80")
      << QStringLiteral("51:61&71:81");
    Boxes b(rt::messageSeam(), {{QStringLiteral("Some main curves"), rt::btnOK},
                                {QStringLiteral("Some main curves"), rt::btnOK}});
    EXPECT_EQ(readlines(l, 4), 0);
    EXPECT_EQ(bellows::state().linetab[2].mainflag, 0);
    EXPECT_EQ(bellows::state().linetab[4].mainflag, 1);
    EXPECT_TRUE(b.requests().front().text.contains(QStringLiteral("0.0001")) ||
                b.requests().front().text.contains(QStringLiteral("1E-04")));
}

TEST_F(Readers, TaggedLinesKeepTheirMarks) {
    QStringList l = header;
    l << QStringLiteral("0:0&10:0 <bordsup>") << QStringLiteral("0:0&10:0 <bord>")
      << QStringLiteral("0:0&10:0 <bordinf>");
    Boxes none(rt::messageSeam());
    EXPECT_EQ(readlines(l, 3), 0);
    EXPECT_EQ(bellows::state().bordermode, 1);
    EXPECT_EQ(bellows::state().linetab[1].mainflag, 2);
    EXPECT_EQ(bellows::state().linetab[2].mainflag, 1);
    EXPECT_EQ(bellows::state().linetab[3].mainflag, 3);
}

// The end checks, each with the question it asks and what the answers do.
TEST_F(Readers, EndChecks) {
    const QStringList three{QStringLiteral("1:1&2:2"), QStringLiteral("3:3&4:4"), QStringLiteral("5:5&6:6")};
    // The number n is how many lines the caller expects, so three pairs with n = 2 leave one
    // beyond. An empty match means that no box may appear.
    struct Case {
        const char* what;
        QStringList body;
        int16_t n;
        QString match;
        rt::Button answer;
        int16_t status;
        bool aborts;
    };
    const QString surplus = core::msg(1300);
    const Case cases[] = {
        {"surplus then a comment, Yes", three + QStringList{"* end"}, 2, surplus + core::msg(287), rt::btnYes,
         0, false},
        {"surplus then a comment, No", three + QStringList{"* end"}, 2, surplus + core::msg(287), rt::btnNo,
         500, false},
        {"surplus then bad, Yes", three + QStringList{"junk"}, 2, surplus + core::msg(196), rt::btnYes, 500,
         false},
        {"surplus then bad, No", three + QStringList{"junk"}, 2, surplus + core::msg(196), rt::btnNo, 0,
         true},
        {"3 of 5, Yes", three, 5, core::msg(1301) + core::msg(101), rt::btnYes, 0, false},
        {"3 of 5, No", three, 5, core::msg(1301) + core::msg(101), rt::btnNo, 0, true},
        {"nothing useful, Yes",
         {"* only", "junk"},
         2,
         core::msg(1377) + core::msg(196),
         rt::btnYes,
         500,
         false},
        {"nothing useful, No", {"* only"}, 2, core::msg(1377) + core::msg(196), rt::btnNo, 0, true},
        {"bad in the middle", {"1:1&2:2", "junk", "3:3&4:4"}, 2, QString(), rt::btnOK, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state lives on from case to case, so an abort in one would otherwise show up in the
        // next.
        core::state().abortflag = QStringLiteral("N");
        int16_t status = 0;
        if (c.match.isEmpty()) {
            Boxes none(rt::messageSeam());
            status = readlines(c.body, c.n);
        } else {
            Boxes b(rt::messageSeam(), {{c.match, c.answer}});
            status = readlines(c.body, c.n);
            EXPECT_EQ(b.requests().front().title, QStringLiteral("information"));
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(aborted(), c.aborts);
    }
    // the pairs within the number of lines are kept
    EXPECT_EQ(bellows::state().linetab[2].x1, 3);
}

TEST_F(Readers, CoordinateOutOfRangeStopsTheReading) {
    // 4e40 lies beyond the largest Single, about 3.4e38. The good pair after it shows that the
    // reading stops at once instead of letting a later record cover the bad one.
    QStringList l{QStringLiteral("1:1&2:2"), QStringLiteral("3:3&4e40:4"), QStringLiteral("5:5&6:6")};
    const int32_t before = core::state().cmdcount;
    Boxes b(rt::messageSeam(), {{QStringLiteral("coordonnée x2 out of range"), rt::btnOK}});
    readlines(l, 3);
    EXPECT_EQ(b.requests().front().title, core::msg(92));
    EXPECT_TRUE(b.requests().front().text.startsWith(core::msg(1197) + core::crlf));
    EXPECT_TRUE(aborted());
    EXPECT_GT(core::state().cmdcount, before);
    EXPECT_EQ(bellows::state().linetab[3].x1, 0); // the record after it was never read
}

struct Gcode : Readers {
    int32_t read(const QStringList& lines, int16_t& status) {
        open(lines);
        return bellows::coordfileread(4, status);
    }
};

// Of all these records only the ten plain X Y moves count: the header, G21, the move with a Z and
// M30 add nothing. The tables then have 11 entries, the first unused. The second file shows that
// the count and the tables start afresh at each call.
TEST_F(Gcode, MovesCountedAndTablesCut) {
    QStringList l{QStringLiteral("(header)"), QStringLiteral("G21")};
    for (int k = 1; k <= 10; ++k) l << QStringLiteral("G01 X%1 Y%2;").arg(k).arg(k * 2);
    l << QStringLiteral("G01 X1 Y2 Z3;") << QStringLiteral("M30");
    int16_t status = -1;
    Boxes none(rt::messageSeam());
    EXPECT_EQ(read(l, status), 10);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bellows::state().gcodex.size(), 11u);
    EXPECT_EQ(bellows::state().gcodey[10], 20.f);
    EXPECT_EQ(read({QStringLiteral("M30")}, status), 0);
    EXPECT_EQ(bellows::state().gcodex.size(), 1u);
}

// In the first file the last move lacks its semicolon, which makes the ending bad and throws away
// the good move before it. In the second the bad z comes first, and the good move after it does
// not save the reading.
TEST_F(Gcode, BadEndingsAskOrStop) {
    int16_t status = 0;
    {
        Boxes b(rt::messageSeam(), {{core::msg(1300) + core::msg(196), rt::btnYes}});
        EXPECT_EQ(read({QStringLiteral("g01 x1 y2;"), QStringLiteral("g01 x1 y2")}, status), 0);
        EXPECT_EQ(status, 500);
    }
    {
        Boxes b(rt::messageSeam(), {{QStringLiteral("coordonnée z out of range"), rt::btnOK}});
        EXPECT_EQ(read({QStringLiteral("g01 x1 y2 zz;"), QStringLiteral("g01 x1 y2;")}, status), 0);
        EXPECT_TRUE(aborted());
    }
}

TEST_F(Gcode, MoreMovesThanTheTablesHold) {
    QStringList l;
    // Four moves more than the 32766 that fit. The x values start at 0 and the points at 1, so
    // point 32766 holds x = 32765.
    for (int k = 0; k < 32770; ++k) l << QStringLiteral("g01 x%1 y1;").arg(k);
    int16_t status = 0;
    {
        Boxes b(rt::messageSeam(), {{core::msg(1300) + core::msg(287), rt::btnYes}});
        EXPECT_EQ(read(l, status), 32766);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bellows::state().gcodex[32766], 32765.f);
    {
        // The same file with the answer No: nothing is returned and the caller is asked to start
        // again.
        Boxes b(rt::messageSeam(), {{core::msg(1300) + core::msg(287), rt::btnNo}});
        EXPECT_EQ(read(l, status), 0);
    }
    EXPECT_EQ(status, 500);
}

} // namespace

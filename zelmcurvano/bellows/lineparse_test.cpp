/*
 * Feeds typed lines, lines-file records and G-code moves to the bellows parsers and compares both
 * the result word and what was left in the shared state. The fixture resets that state for each
 * test and then marks the first record as read, so that one test's records behave like one file.
 * Questions and error boxes are answered by a script given to the message seam. The last test
 * reads whole lines files from the test data instead of single records.
 */
#include "zelmcurvano/bellows/lineparse.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// Prepares slots 0 to 5 of both line tables. Slot 0 is unused, which leaves five lines and matches
// the default maxlines of parse.
struct Parsers : testsupport::StateTest {
    void SetUp() override {
        testsupport::freshstate();
        bellows::state().linetab.assign(6, {});
        bellows::state().borderkind.assign(6, 0);
    }
    // Kept across the calls of a test, because the parser writes them only when a line is stored
    // or counted as beyond.
    int16_t beyond = 0, accepted = 0;
    QString parse(const char* rec, int16_t maxlines = 5) {
        const QString w = bellows::linerecordparse(QString::fromUtf8(rec), maxlines, beyond, accepted);
        // Without this each record would restart the counts and sections. A test sets it back to 0
        // to begin another file.
        bellows::state().recordsread = 1;
        return w;
    }
};

TEST_F(Parsers, TypedLinesStoredAndLabelled) {
    auto& s = bellows::state();
    EXPECT_EQ(bellows::pointpairinput(QStringLiteral("1:2&3:4"), 1), QStringLiteral("ok"));
    EXPECT_EQ(s.linetab[1].x1, 1);
    EXPECT_EQ(s.linetab[1].y2, 4);
    EXPECT_EQ(s.linetab[1].mainflag, 1);
    EXPECT_EQ(s.entrylabels[1], QStringLiteral("*main line1 : \r\n1:2&3:4"));
    // x and y both found among the earlier lines' ends, spread over two lines
    EXPECT_EQ(bellows::pointpairinput(QStringLiteral("10:20&30:40"), 2), QStringLiteral("ok"));
    EXPECT_EQ(bellows::pointpairinput(QStringLiteral("3:20&30:2"), 3), QStringLiteral("ok"));
    EXPECT_EQ(s.linetab[3].mainflag, 0);
    EXPECT_EQ(s.entrylabels[3], QStringLiteral("*secondary line3 : \r\n3:20&30:2"));
    // None of the four numbers occurs in an earlier line, so the count stays 0 and the line is
    // main.
    EXPECT_EQ(bellows::pointpairinput(QStringLiteral("77:88&99:98"), 4), QStringLiteral("ok"));
    EXPECT_EQ(s.linetab[4].mainflag, 1);
}

TEST_F(Parsers, TypedLineErrorsAskAndStoreNothing) {
    struct Case {
        const char* text;
        int16_t msg;
        rt::Button answer;
        const char* word;
    };
    // One case for each way out: no "&", no colon, a single colon, a part that is no number, and a
    // tag that stays attached to the last number.
    const Case cases[] = {{"1:2", 1184, rt::btnYes, "redo"},
                          {"1&2", 1185, rt::btnNo, "quit"},
                          {"1:2&3", 1185, rt::btnYes, "redo"},
                          {"a:2&3:4", 337, rt::btnNo, "quit"},
                          {"1:2&3:4 <bord>", 337, rt::btnYes, "redo"}};
    for (const Case& c : cases) {
        // The script lives for one case, so each refusal has its own expected question and its own
        // answer.
        Boxes boxes(rt::messageSeam(), {{core::msg(c.msg), c.answer}});
        EXPECT_EQ(bellows::pointpairinput(QString::fromLatin1(c.text), 1), QString::fromLatin1(c.word))
            << c.text;
        EXPECT_EQ(boxes.requests().front().title, core::msg(98));
    }
    // Coordinates are stored only after all four have passed, so slot 1 keeps its initial zero.
    EXPECT_EQ(bellows::state().linetab[1].x1, 0);
    // a refused line never counts its tag
    EXPECT_EQ(bellows::state().nbbordertags, 0);
}

TEST_F(Parsers, RecordWordsAndTags) {
    auto& s = bellows::state();
    struct Case {
        const char* rec;
        const char* word;
    };
    // Section codes must be whole numbers from 1 to 15, hence 0, 16 and 3.5 are "bad". The last
    // case is a proper number, but 9e39 exceeds the single range and is reported like a text that
    // is none.
    const Case cases[] = {{"* comment", "com"},   {"", "leer"},
                          {"unit=mm", "bad"},     {"1:2", "bad"},
                          {"1&2", "bad"},         {"1:2&3", "bad"},
                          {"[0:x]", "bad"},       {"[16:x]", "bad"},
                          {"[3.5:x]", "bad"},     {"a:2&3:4", "badstx1"},
                          {"1:b&3:4", "badsty1"}, {"1:2&c:4", "badstx2"},
                          {"1:2&3:d", "badsty2"}, {"1:2&3:9e39", "badsty2"}};
    for (const Case& c : cases) EXPECT_EQ(parse(c.rec), QString::fromLatin1(c.word)) << c.rec;
    EXPECT_EQ(accepted, 0);

    // The refused records above did not raise the line count, so this line lands in slot 1. Its y2
    // of 4.5 shows that the blank and the tag were cut off.
    EXPECT_EQ(parse("1.5:2&3:4.5 <bordsup>"), QStringLiteral("ok"));
    EXPECT_EQ(s.borderkind[1], 2);
    EXPECT_EQ(s.linetab[1].mainflag, 2);
    EXPECT_EQ(s.linetab[1].y2, 4.5);
    // Preset so that the next record shows an unknown tag keeping the slot's kind instead of
    // clearing it.
    s.borderkind[2] = 3;
    EXPECT_EQ(parse("1:1&2:2 <border>"), QStringLiteral("ok"));
    EXPECT_EQ(s.borderkind[2], 3);
    EXPECT_EQ(s.linetab[2].mainflag, 3);
    // The tag needs no blank before it.
    EXPECT_EQ(parse("5:5&6:6<bordinf>"), QStringLiteral("ok"));
    EXPECT_EQ(s.borderkind[3], 3);
    // "<border>" is counted too, since only the first four letters decide whether a text is a tag.
    EXPECT_EQ(s.nbbordertags, 3);
    EXPECT_EQ(accepted, 3);
}

TEST_F(Parsers, OtherDecimalSeparatorIsRepaired) {
    rt::setDecimalSepForTests(QLatin1Char('.'));
    // The records use a comma while the separator is set to a point; both commas must be read as
    // decimal marks, giving 0.5 and 3.25.
    EXPECT_EQ(parse("0,5:1&2:3,25"), QStringLiteral("ok"));
    rt::setDecimalSepForTests(QChar(u'\0'));
    EXPECT_EQ(bellows::state().linetab[1].x1, 0.5);
    EXPECT_EQ(bellows::state().linetab[1].y2, 3.25);
}

TEST_F(Parsers, ColourNamesAndSections) {
    auto& s = bellows::state();
    core::state().nbcourbes = 7; // the open data set is not the parser's business
    EXPECT_EQ(parse("$$red"), QStringLiteral("col"));
    EXPECT_EQ(parse("$$blue"), QStringLiteral("col"));
    // Repeating red adds no third name but makes red current again, which is why the line below is
    // red and not blue.
    EXPECT_EQ(parse("$$red"), QStringLiteral("col"));
    EXPECT_EQ(s.nbcolours, 2);
    EXPECT_EQ(s.colourflag, 1);
    EXPECT_EQ(s.colournames[2], QStringLiteral("blue"));
    EXPECT_EQ(parse("1:1&2:2"), QStringLiteral("ok"));
    EXPECT_EQ(s.linetab[1].colour, QStringLiteral("red"));
    // An empty name gives "col" as well and switches the colour off.
    EXPECT_EQ(parse("$$"), QStringLiteral("col"));
    EXPECT_TRUE(s.curcolour.isEmpty());

    EXPECT_EQ(parse("[3:red]"), QStringLiteral("oksec"));
    EXPECT_EQ(parse("1:2&3:4"), QStringLiteral("ok"));
    EXPECT_EQ(parse("x [5:blue] y"), QStringLiteral("oksec"));
    EXPECT_EQ(parse("5:6&7:8"), QStringLiteral("ok"));
    // Returns to the group of code 3 and renames it. Its second line therefore becomes points 3
    // and 4 of group 1, while group 2 keeps its two points.
    EXPECT_EQ(parse("[3:red2]"), QStringLiteral("oksec"));
    EXPECT_EQ(parse("9:10&11:12"), QStringLiteral("ok"));
    EXPECT_EQ(s.nbgroups, 2);
    EXPECT_EQ(s.groupcodes[1], 3);
    EXPECT_EQ(s.groupcodes[2], 5);
    EXPECT_EQ(s.groupnames[1], QStringLiteral("red2"));
    EXPECT_EQ(s.groupnames[2], QStringLiteral("blue"));
    EXPECT_EQ(s.grouppts[1], 4);
    EXPECT_EQ(s.grouppts[2], 2);
    EXPECT_EQ(s.groupx[1][3], 9.f);
    EXPECT_EQ(s.groupy[1][4], 12.f);
    EXPECT_EQ(s.groupx[2][2], 7.f);
    // The parser's groups live in the bellows state; the curve data in the core state must stay
    // untouched.
    EXPECT_EQ(core::state().nbcourbes, 7);
    EXPECT_TRUE(core::state().curvepts.empty());

    // a new file starts its own colour list and sections
    s.recordsread = 0;
    EXPECT_EQ(parse("$$green"), QStringLiteral("col"));
    EXPECT_EQ(s.nbcolours, 1);
    EXPECT_EQ(s.colournames[1], QStringLiteral("green"));
}

TEST_F(Parsers, GroupGrowsPastAThousandPoints) {
    parse("[1:a]");
    // 501 lines make 1002 points, while a new row has 1001 slots with 1000 as its last index, so
    // the last line forces it to grow. All but five lines are also past maxlines, which shows that
    // groups take those too.
    for (int k = 0; k < 501; ++k) parse("1:2&3:4");
    EXPECT_EQ(bellows::state().grouppts[1], 1002);
    EXPECT_EQ(bellows::state().groupx[1][1002], 3.f);
}

TEST_F(Parsers, PairsBeyondMaxlinesAreCounted) {
    auto& s = bellows::state();
    EXPECT_EQ(parse("1:1&2:2", 2), QStringLiteral("ok"));
    EXPECT_EQ(parse("3:3&4:4", 2), QStringLiteral("ok"));
    // Taken when both allowed lines are stored, so that the third can be shown to leave the
    // table's size alone.
    const auto before = s.linetab;
    EXPECT_EQ(parse("5:5&6:6", 2), QStringLiteral("ok"));
    EXPECT_EQ(beyond, 1);
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(s.linetab.size(), before.size());
    // Slot 3 exists from the fixture, so an unwanted write would show here.
    EXPECT_EQ(s.linetab[3].x1, 0);
}

TEST_F(Parsers, HugeColourCodeIsReportedAndAborts) {
    Boxes boxes(rt::messageSeam(), {{core::msg(98), rt::btnOK}});
    // Unlike 16, which is merely "bad", a code this large raises a run-time error. The parser's
    // wrapper turns it into a message box, the abort switch and "err".
    EXPECT_EQ(parse("[99999999999:x]"), QStringLiteral("err"));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Parsers, GcodeMoves) {
    auto& s = bellows::state();
    // The arrays need room beforehand: the parser never enlarges them, and a point without a slot
    // is counted but not kept.
    s.gcodex.assign(32767, 0);
    s.gcodey.assign(32767, 0);
    struct Case {
        const char* rec;
        const char* word;
    };
    // The "bad" cases lack the ";", put y before x, or have no blank between x and y. The last one
    // is accepted but has a z, so the count below is still 0.
    const Case cases[] = {{"m30", "n/a"},
                          {"g01 x1 y2", "bad"},
                          {"g01 y2 x1;", "bad"},
                          {"g01 x1y2;", "bad"},
                          {"g01 xa y2;", "badstx"},
                          {"g01 x1 yb;", "badsty"},
                          {"g01 x1 y2 zq;", "badstz"},
                          {"g01 x10 y20 z5;", "oksec"}};
    for (const Case& c : cases)
        EXPECT_EQ(bellows::gcodeparse(QString::fromLatin1(c.rec)), QString::fromLatin1(c.word)) << c.rec;
    EXPECT_EQ(s.gcodecount, 0);
    EXPECT_EQ(s.curz, 5);

    EXPECT_EQ(bellows::gcodeparse(QStringLiteral("g00 x1 y2;")), QStringLiteral("oksec"));
    EXPECT_EQ(s.linetab[1].x1, 1);
    EXPECT_EQ(s.linetab[1].y1, 2);
    EXPECT_EQ(bellows::gcodeparse(QStringLiteral("g01 x10.5 y20.25;")), QStringLiteral("oksec"));
    EXPECT_EQ(s.linetab[1].x2, 10.5);
    EXPECT_EQ(s.linetab[1].y2, 20.25);
    // a blank before the ";" ends a plane move
    EXPECT_EQ(bellows::gcodeparse(QStringLiteral("g01 x10 y20 ;")), QStringLiteral("oksec"));
    // Only the three plane moves count. The number of points in group 1 follows the same counter.
    EXPECT_EQ(s.gcodecount, 3);
    EXPECT_EQ(s.gcodex[3], 10.f);
    EXPECT_EQ(s.gcodey[2], 20.25f);
    EXPECT_EQ(s.grouppts[1], 3);
    EXPECT_EQ(s.nbgroups, 1);
}

} // namespace

namespace {

// The lines files the generators write (goldens of their own tests), read
// record by record in lower case after their header: every line of the
// header's count is accepted, and block 1 carries its border kinds.
TEST(LinesFileRoundTrip, GeneratedFilesGiveTheirLines) {
    struct F {
        const char* file;
        int16_t lines;
        std::vector<int16_t> kinds; // of lines 1..5
    };
    // The overlap file opens with kind 1 instead of 2, since its folds have no "<bordsup>".
    const F files[] = {F{"developed.txt", 26, {2, 1, 1, 1, 3}}, F{"compact.txt", 26, {2, 1, 1, 1, 3}},
                       F{"overlap.txt", 44, {1, 1, 1, 1, 3}}};
    for (const F& f : files) {
        testsupport::freshstate();
        rt::setDecimalSepForTests(QLatin1Char('.'));
        auto& s = bellows::state();
        s = bellows::State{};
        // One slot more than the lines, because line numbers start at 1.
        s.linetab.assign(size_t(f.lines) + 1, {});
        s.borderkind.assign(size_t(f.lines) + 1, 0);
        QFile in(qEnvironmentVariable("ZELM_SOURCE_DIR") + "/zelmcurvano/bellows/testdata/" + f.file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << f.file;
        const QStringList records = QString::fromUtf8(in.readAll()).split("\r\n");
        // A missing Camera line gives index -1 and so start 0, which the assertion below catches.
        // The header must be skipped, as a line like "Nblines=44" would be "bad".
        const int start = int(records.indexOf(QRegularExpression("^Camera=.*"))) + 1;
        ASSERT_GT(start, 0) << f.file;
        EXPECT_EQ(records.filter(QRegularExpression("^Nblines=")).value(0),
                  "Nblines=" + QString::number(f.lines));
        int16_t beyond = 0, accepted = 0;
        for (int i = start; i < records.size(); ++i) {
            QString r = records[i];
            // The parser compares tags in lower case only, so the caller converts each record
            // first.
            const QString w = bellows::linerecordparse(r.toLower(), f.lines, beyond, accepted);
            s.recordsread = 1;
            EXPECT_TRUE(w == "ok" || w == "com" || w == "leer" || w == "col" || w == "oksec")
                << f.file << ": " << r.toStdString() << " -> " << w.toStdString();
        }
        EXPECT_EQ(accepted, f.lines) << f.file;
        // Copies slots 1 to 5; the end iterator is exclusive.
        std::vector<int16_t> kinds(s.borderkind.begin() + 1, s.borderkind.begin() + 6);
        EXPECT_EQ(kinds, f.kinds) << f.file;
        rt::setDecimalSepForTests(QChar(u'\0'));
    }
}

} // namespace

// The data addition: each road saved and compared byte for byte with a set
// built from the final numbers, its refusals, the date texts and the rows
// handed over by the web-service client.
#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "runtime/codec.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/maintenance/dates.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QAbstractButton>
#include <QDate>
#include <QTimer>
#include <algorithm>

using namespace maintest;
using namespace testsupport;

namespace {

// Base of every test here. A test describes the set as an XyLayout, opens the bytes buildxy makes
// of it, plays the command with scripted answers, applies the same change to the layout with add
// or push_back, and compares the saved file with the rebuilt bytes. Byte equality also catches
// damage to curves the command should have left alone.
class Addition : public MaintTest {
  protected:
    // The file that open last created. The tests read it back through this path, so a second open
    // within one test redirects the later comparisons to the new set.
    QString path;

    Addition() { ensurecomponent(); }
    void open(const XyLayout& l) { path = openset(buildxy(l)); }
    void open(const QByteArray& bytes) { path = openset(bytes); }
    static ConsoleReply say(const char* t) { return ConsoleReply::answer(QString::fromUtf8(t)); }
    // Runs the command with the console answers given, then saves the set.
    void run(std::initializer_list<std::pair<int, const char*>> turns, const QString& mode = QString(),
             bool save = true) {
        // The script is strict about order: each pair is one question, recognised by the first 25
        // characters of its message, with the answer to give. Number 0 passes an empty expected
        // text, and a null answer presses cancel instead of typing.
        Console console(rt::consoleSeam());
        // Only the plain command opens with the introduction, so a run with a mode such as
        // "frmsoap" must not queue this extra turn; it would shift every later answer by one
        // question.
        if (mode.isEmpty()) console.expect(QString(), say("")); // the introduction
        for (const auto& [n, text] : turns)
            console.expect(n ? msg(n).left(25) : QString(), text ? say(text) : ConsoleReply::cancel());
        maintenance::progajout(mode);
        // Questions left over mean the command ended early. The message boxes collected so far are
        // printed because they usually tell which refusal cut the dialogue short.
        if (!console.done()) ADD_FAILURE() << boxes.join(QLatin1Char('\n')).toStdString();
        // The command by itself is not expected to change the set's file. Callers pass false when
        // they need to look at the file before the save.
        if (save) core::savedataset();
    }
    // The curve count is written with the parameter record as the command
    // holds it, its dates field in upper case.
    static QByteArray withcurves(const XyLayout& l) {
        // Only for sets that gained a curve. Runs that merely add points to existing curves leave
        // this byte as it was and are compared with plain buildxy.
        QByteArray b = buildxy(l);
        b[10] = char(std::toupper(b[10]));
        return b;
    }
    // Curve and place both count from 1, and at may go up to one past the last point. For a curve
    // of 3 points, at = 4 gives begin() + 3, which is the end, so the point is appended; at = 1
    // puts it in front.
    static void add(XyLayout& l, int c, int at, double x, double y) {
        auto& cv = l.curves[size_t(c - 1)];
        cv.x.insert(cv.x.begin() + (at - 1), x);
        cv.y.insert(cv.y.begin() + (at - 1), y);
    }
};

// Each block starts from curves of 3 and 2 points. Appending to curve 1 takes place 4, which
// belongs to curve 2, so the records of curve 2 have to shift. The saved bytes match only if the
// points, their numbering and the counts all follow.
TEST_F(Addition, AppendedPointsMoveTheLaterCurvesAndTheSetIsWhole) {
    // One point, two points in a row, and the last curve (nothing moves).
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        run({{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}, {680, "n"}, {681, "n"}, {682, ""}});
        add(l, 1, 4, 7.5, -2);
        EXPECT_EQ(readbytes(path), buildxy(l));
        EXPECT_TRUE(shown(760));
    }
    // The set is closed before the next block opens its own, so no block works on the points of
    // the one before.
    rt::fileCloseAll();
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        run({{696, "1"},
             {40, "1"},
             {34, "7.5"},
             {35, "-2"},
             {680, "o"},
             {34, "8"},
             {35, "3"},
             {680, "n"},
             {681, "n"},
             {682, ""}});
        add(l, 1, 4, 7.5, -2);
        add(l, 1, 5, 8, 3);
        EXPECT_EQ(readbytes(path), buildxy(l));
    }
    rt::fileCloseAll();
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        // An empty answer to "more points" means yes, and "other curves" too.
        run({{696, "1"},
             {40, "2"},
             {34, "9"},
             {35, "1"},
             {680, ""},
             {34, "10"},
             {35, "2"},
             {680, "n"},
             {681, ""},
             {40, "1"},
             {34, "4"},
             {35, "4"},
             {680, "n"},
             {681, "n"},
             {682, ""}});
        // The expected edits follow the order of the dialogue: curve 2 grows from 2 to 4 points
        // first, then curve 1 gets its fourth. Curve 2 is thus moved after it has already been
        // extended in the same run.
        add(l, 2, 3, 9, 1);
        add(l, 2, 4, 10, 2);
        add(l, 1, 4, 4, 4);
        EXPECT_EQ(readbytes(path), buildxy(l));
    }
}

TEST_F(Addition, TheFilterOnAbscissaeMarksTheNewPointAndMovesItsAnchor) {
    // The letter's case decides what is checked: with "c" the new point must carry the mark '3',
    // with "C" its record stays unmarked. The anchor moves to the new abscissa 7.5 in both.
    for (const char* letter : {"c", "C"}) {
        XyLayout l = sized({3, 2}, false);
        l.filterfields = QByteArray(letter) + " X";
        QByteArray bytes = buildxy(l);
        // Set by hand on the built bytes, and again on the expected ones below, because buildxy
        // writes the filter's fields but not this switch.
        bytes[77] = 'o'; // the filter in use
        open(bytes);
        run({{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}, {680, "n"}, {681, "n"}, {682, ""}});
        add(l, 1, 4, 7.5, -2);
        l.anchor = 7.5;
        QByteArray want = buildxy(l);
        want[77] = 'o';
        // A point record takes 30 bytes, so 30 * 3 steps over the three old points of curve 1 to
        // the appended fourth. The whole sum is 124 + 105 + 90 + 22 = 341.
        if (letter[0] == 'c') want[62 * 2 + 105 + 30 * 3 + 22] = '3';
        EXPECT_EQ(readbytes(path), want) << letter;
        rt::fileCloseAll();
    }
}

// The place is found from the abscissa alone and needs strictly rising values: 3 goes between 2
// and 4 as point 3, 0.5 goes in front as point 1. An equal value, a value past the last point and
// an unsorted curve are each refused with their own message, and the file must stay as it was.
TEST_F(Addition, InsertedByAbscissaAtItsPlaceInTheCurve) {
    struct Case {
        std::vector<double> xs;
        double x;
        int at; // 0: refused
        int message;
    };
    const Case cases[] = {
        {{1, 2, 4}, 3, 3, 0},    {{1, 2, 4}, 0.5, 1, 0},  {{1}, 0, 1, 0},
        {{1, 2, 4}, 2, 0, 1166}, {{1, 2, 4}, 5, 0, 1167}, {{1, 3, 2, 4}, 2.5, 0, 1093},
    };
    for (const Case& c : cases) {
        // A refused case can leave the abandon flag raised, and the state outlives the case, so
        // each one starts from "N".
        core::state().abortflag = QStringLiteral("N");
        XyLayout l = sized({1, 2}, false);
        l.curves[0].x = c.xs;
        l.curves[0].y.assign(c.xs.size(), 1.0);
        const QByteArray before = buildxy(l);
        open(before);
        boxes.clear();
        // On this road the abscissa and ordinate are asked through the prompt seam and not the
        // console, so they need a script of their own and do not appear among the turns of run.
        rt::Script<rt::PromptRequest, rt::PromptReply> prompts(rt::promptSeam());
        prompts.expect(msg(34).left(20), rt::PromptReply::answer(QString::number(c.x)));
        prompts.expect(msg(35).left(20), rt::PromptReply::answer(QStringLiteral("6")));
        // A refusal ends the command right after the curve is chosen and the values are given, so
        // questions 692 and 693 are queued only when the point is accepted.
        if (c.at)
            run({{696, "2"}, {1087, "2"}, {40, "1"}, {692, "n"}, {693, ""}});
        else
            run({{696, "2"}, {1087, "2"}, {40, "1"}});
        if (c.at) {
            add(l, 1, c.at, c.x, 6);
            EXPECT_EQ(readbytes(path), buildxy(l)) << c.x;
        } else {
            EXPECT_TRUE(shown(c.message)) << c.message;
            EXPECT_EQ(readbytes(path), before);
        }
        rt::fileCloseAll();
    }
}

// The question whether more points follow tells its default once.
TEST_F(Addition, TheMorePointsQuestionOfAnInsertionShowsItsDefaultOnce) {
    XyLayout l = sized({1, 2}, false);
    l.curves[0].x = {1, 2, 4};
    l.curves[0].y.assign(3, 1.0);
    open(buildxy(l));
    rt::Script<rt::PromptRequest, rt::PromptReply> prompts(rt::promptSeam());
    prompts.expect(msg(34).left(20), rt::PromptReply::answer(QStringLiteral("3")));
    prompts.expect(msg(35).left(20), rt::PromptReply::answer(QStringLiteral("6")));
    // The console is scripted here instead of through run because the test needs the wording of
    // the questions afterwards, and run's console is gone when it returns.
    Console console(rt::consoleSeam());
    console.expect(QString(), say(""));
    for (const auto& [n, text] : {std::pair{696, "2"}, {1087, "2"}, {40, "1"}, {692, "n"}, {693, ""}})
        console.expect(msg(n).left(25), say(text));
    maintenance::progajout(QString());
    ASSERT_TRUE(console.done());
    // Index 4 is the fifth console question: introduction, 696, 1087, 40, then 692. The two values
    // typed through the prompts do not count.
    const QString more = console.asked()[4];
    ASSERT_TRUE(more.startsWith(msg(692).left(25))) << more.toStdString();
    EXPECT_EQ(more.count(msg(63)), 1) << more.toStdString();
}

// Positions count through the whole set: curve 1 holds 1 to 3 and curve 2 holds 4 and 5. A
// position inside a curve inserts there. The first place of a curve is ambiguous, as it could also
// mean the end of the curve before, so the command asks.
TEST_F(Addition, InsertedByPositionOrHandedOverToAppending) {
    {
        // Position 5 of a 3 + 2 set: point 2 of curve 2.
        XyLayout l = sized({3, 2}, false);
        open(l);
        run({{696, "2"},
             {1087, "1"},
             {683, "5"},
             {287, "o"},
             {34, "5.5"},
             {35, "1"},
             {51, ""},
             {692, "n"},
             {693, ""}});
        add(l, 2, 2, 5.5, 1);
        EXPECT_EQ(readbytes(path), buildxy(l));
    }
    rt::fileCloseAll();
    {
        // Position 4 is the first place of curve 2; yes means the end of curve 1.
        XyLayout l = sized({3, 2}, false);
        open(l);
        // After "o" the dialogue goes over to appending, which is why the closing questions are
        // 680, 681 and 682 and not the 692 and 693 of an insertion.
        run({{696, "2"},
             {1087, "1"},
             {683, "4"},
             {0, "o"},
             {695, ""},
             {34, "9"},
             {35, "9"},
             {680, "n"},
             {681, "n"},
             {682, ""}});
        add(l, 1, 4, 9, 9);
        EXPECT_EQ(readbytes(path), buildxy(l));
    }
}

// Question 672, whether the curve has more points, comes only after its second point, so a new
// curve holds at least two. An empty answer to it means no, the reverse of 680, where an empty
// answer means yes.
TEST_F(Addition, NewCurvesAreWrittenBehindThePointsThenTheAreaMoves) {
    XyLayout l = sized({4, 6}, false);
    open(l);
    run({{696, "3"}, {669, "2"}, {34, "1"},  {35, "1"},      {34, "2"},  {35, "2"},     {672, "o"},
         {34, "3"},  {35, "3"},  {672, "n"}, {676, "alpha"}, {34, "10"}, {35, "0"},     {34, "11"},
         {35, "1"},  {672, "o"}, {34, "12"}, {35, "2"},      {672, ""},  {676, nullptr}});
    XyCurve a, b;
    a.name = "alpha";
    a.x = {1, 2, 3};
    a.y = {1, 2, 3};
    // Cancelling the name question does not drop the curve; it gets the text of message 671 and
    // its rank among the curves of this run. It is 2 here although this is the fourth curve of the
    // set.
    b.name = msg(671).toLatin1() + "2";
    b.x = {10, 11, 12};
    b.y = {0, 1, 2};
    l.curves.push_back(a);
    l.curves.push_back(b);
    // The set had 4 + 6 = 10 points and the two new curves bring 3 each, so both counters must
    // read 16.
    EXPECT_EQ(core::state().nbptrecs, 16);
    EXPECT_EQ(core::state().nbcoord, 16);
    EXPECT_EQ(readbytes(path), withcurves(l));
}

// Giving the name is what completes a curve. The first one is named "un" and stays; the second has
// both its points but is abandoned at its name, so its points must not reach the file.
TEST_F(Addition, AnAbandonKeepsTheCurvesCompletedBefore) {
    XyLayout l = sized({3, 2}, false);
    open(l);
    // Scripted by hand because run can only answer or cancel, while this test ends in an abandon.
    Console console(rt::consoleSeam());
    console.expect(QString(), say(""));
    for (auto [n, t] : std::initializer_list<std::pair<int, const char*>>{{696, "3"},
                                                                          {669, "2"},
                                                                          {34, "1"},
                                                                          {35, "1"},
                                                                          {34, "2"},
                                                                          {35, "2"},
                                                                          {672, "n"},
                                                                          {676, "un"},
                                                                          {34, "5"},
                                                                          {35, "5"},
                                                                          {34, "6"},
                                                                          {35, "6"},
                                                                          {672, "n"}})
        console.expect(msg(n).left(25), say(t));
    console.expect(msg(676).left(25), ConsoleReply::abandon());
    maintenance::progajout(QString());
    EXPECT_TRUE(console.done());
    // Two curves from the set and the completed one. This is checked before the save, so the count
    // in memory is already right when the command returns.
    EXPECT_EQ(core::state().nbcourbes, 3);
    core::savedataset();
    XyCurve a;
    a.name = "un";
    a.x = {1, 2};
    a.y = {1, 2};
    l.curves.push_back(a);
    EXPECT_EQ(readbytes(path), withcurves(l));
}

// Two kinds of refusal are covered. Messages 337 and 9 are answered No, which ends the command.
// Message 30 leads back to question 669, where a cancel returns to the choice 696 and "0" leaves.
TEST_F(Addition, BadAnswersAreRefusedAndNothingIsWritten) {
    struct Case {
        std::vector<std::pair<int, const char*>> turns;
        int message;
    };
    const Case cases[] = {
        {{{696, "4"}}, 337},                                          // option 4
        {{{696, "3"}, {669, "x"}}, 9},                                // a curve count not a number
        {{{696, "3"}, {669, "1.5"}, {669, nullptr}, {696, "0"}}, 30}, // not an integer
        {{{696, "3"}, {669, "-1"}, {669, nullptr}, {696, "0"}}, 30},  // negative
        {{{696, "1"}, {40, "3"}}, 337},                               // beyond the curves
    };
    for (const Case& c : cases) {
        core::state().abortflag = QStringLiteral("N");
        const QByteArray before = buildxy(sized({3, 2}, false));
        open(before);
        boxes.clear();
        // The No answers are put in front of the fixture's own replies and cleared at the end of
        // the case, so nothing is asked again after 337 or 9 and each script ends where its table
        // row ends.
        replies.insert(replies.begin(), {msg(337).left(20), rt::btnNo});
        replies.insert(replies.begin(), {msg(9).left(20), rt::btnNo});
        Console console(rt::consoleSeam());
        console.expect(QString(), say(""));
        for (auto [n, t] : c.turns) console.expect(msg(n).left(25), t ? say(t) : ConsoleReply::cancel());
        maintenance::progajout(QString());
        EXPECT_TRUE(console.done()) << c.message;
        EXPECT_TRUE(shown(c.message)) << c.message;
        // The save runs even though the command was refused, to show that no half-made change was
        // waiting in memory.
        core::savedataset();
        EXPECT_EQ(readbytes(path), before) << c.message;
        rt::fileCloseAll();
        replies.clear();
    }
}

// 16 is one past the last colour and is refused; the question then comes back under another
// message, 675, where 15 is taken. Without the option byte set just below, the colour question
// would not be part of this dialogue.
TEST_F(Addition, ColoursOutsideTheSixteenAreAskedAgain) {
    XyLayout l = sized({2}, false);
    QByteArray bytes = buildxy(l);
    bytes[17] = 1; // colour option
    open(bytes);
    run({{696, "3"},
         {669, "1"},
         {34, "1"},
         {35, "1"},
         {34, "2"},
         {35, "2"},
         {672, "n"},
         {674, "16"},
         {675, "15"},
         {676, "c"}});
    XyCurve a;
    a.name = "c";
    a.colour = 15;
    a.x = {1, 2};
    a.y = {1, 2};
    l.curves.push_back(a);
    QByteArray want = withcurves(l);
    // The layout does not know about the option, so the expected bytes need the same patch as the
    // opened ones.
    want[17] = 1;
    EXPECT_EQ(readbytes(path), want);
}

// The order decides which part is which: "12/05/2004" is 12 May for "fr" and 5 December for "us".
// Under "ansi" the day would be 2004, which gives 0 without a word. Only the text with two parts
// brings message 463. A fractional day such as 15.5 also gives 0 silently.
TEST_F(Addition, DateTextsByOrder) {
    struct Case {
        const char* text;
        const char* sep;
        const char* order;
        int day, month, year;
        bool message;
    };
    const Case cases[] = {
        {"12/05/2004", "/", "fr", 12, 5, 2004, false},  {"12/05/2004", "/", "us", 5, 12, 2004, false},
        {"12/05/2004", "/", "ansi", 0, 0, 0, false}, // day 2004: no serial, no message
        {"2004.5.3", ".", "ansi", 3, 5, 2004, false},   {"2004-03", "-", "fr", 0, 0, 0, true},
        {"03/15.5/2004", "/", "us", 0, 3, 2004, false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        core::state().datesepchar = QLatin1String(c.sep);
        core::state().dateorder = QLatin1String(c.order);
        const int32_t got = maintenance::datetoserial(QLatin1String(c.text));
        int16_t d = int16_t(c.day), m = int16_t(c.month);
        int32_t y = c.year;
        // Day 0 in the table stands for a text that gives no date; the expected serial is then 0
        // and the calendar routine is not called.
        const int32_t want = c.day ? core::trelvanobj().prog1nnj(d, m, y) : 0;
        EXPECT_EQ(got, want) << c.text << c.order;
        EXPECT_EQ(shown(463), c.message) << c.text;
    }
    // A separator at the very start makes the text unusable and gives 0, while one at the end does
    // no harm and gives 1.
    EXPECT_EQ(maintenance::datesep(QStringLiteral("/12/05/2004")), 0);
    EXPECT_EQ(maintenance::datesep(QStringLiteral("12/05/2004/")), 1);
}

// The answer is kept in dateformatanswer, and once it is there the later dates of the run are
// converted without a question. The number alone is stored, so "6 - JJ MM AAAA" is kept as "6".
TEST_F(Addition, TheDateFormatIsAskedOncePerRun) {
    auto& a = maintenance::addstate();
    {
        Console console(rt::consoleSeam());
        console.expect(msg(1223).left(25), say("7"));
        // "7" is not accepted. Yes to message 9 does not repeat the question inside dateformat; it
        // raises backflag and leaves it to the caller to come back, which the test imitates by
        // clearing the flag and calling again.
        replies.push_back({msg(9).left(20), rt::btnYes});
        maintenance::dateformat(QStringLiteral("12/05/2004"));
        EXPECT_EQ(a.backflag, QStringLiteral("O"));
        a.backflag.clear();
        console.expect(msg(1223).left(25), say("6 - JJ MM AAAA"));
        maintenance::dateformat(QStringLiteral("12/05/2004"));
    }
    EXPECT_EQ(a.dateformatanswer, QStringLiteral("6"));
    EXPECT_EQ(core::state().dateorder, QStringLiteral("fr"));
    int16_t d = 12, m = 5;
    int32_t y = 2004;
    EXPECT_EQ(a.newx, core::trelvanobj().prog1nnj(d, m, y));
    // No question the second time.
    maintenance::dateformat(QStringLiteral("13/05/2004"));
    // The new day comes through with the format kept from the first call; the console script went
    // out of scope with the block above, so no answer is waiting here.
    EXPECT_EQ(a.newx, core::trelvanobj().prog1nnj(d = 13, m = 5, y = 2004));
}

// Rows reach the command through addstate().soapanswers and a non-empty mode. The fields are given
// as "x:y", so "1:2" on the row "jour = 1", "cours = 2,5" makes the point (1, 2.5).
TEST_F(Addition, WebRowsMakeANewCurve) {
    auto rowsof = [](int n) {
        // Rows and fields both count from 1, hence the extra row, whose index 0 stays empty. With
        // n = 0 only that empty row is left, which the command must treat as no rows at all.
        std::vector<std::array<QString, 22>> rows(size_t(n) + 1);
        for (int r = 1; r <= n; ++r) {
            rows[size_t(r)][1] = QStringLiteral("jour = ") + QString::number(r);
            rows[size_t(r)][2] = QStringLiteral("cours = ") + QString::number(r * 2) + QStringLiteral(",5");
        }
        return rows;
    };
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rowsof(5);
        run({{1218, "2"}, {1220, "1:2"}, {676, "web"}}, QStringLiteral("frmsoap"));
        XyCurve a;
        a.name = "web";
        for (int r = 1; r <= 5; ++r) {
            a.x.push_back(r);
            a.y.push_back(r * 2 + 0.5);
        }
        l.curves.push_back(a);
        EXPECT_EQ(readbytes(path), withcurves(l));
        // Question 1225 belongs to the single-row case; five rows already make a curve and must
        // not raise it.
        EXPECT_FALSE(shown(1225));
    }
    rt::fileCloseAll();
    {
        // One row: the program copies its point when asked to.
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rowsof(1);
        // No to 1225 means no further point is picked from the row, so the one point (1, 2.5) is
        // doubled and the curve gets its second point.
        replies.insert(replies.begin(), {msg(1225).left(20), rt::btnNo});
        run({{1218, "2"}, {1220, "1:2"}, {676, "un"}}, QStringLiteral("crtime"));
        XyCurve a;
        a.name = "un";
        a.x = {1, 1};
        a.y = {2.5, 2.5};
        l.curves.push_back(a);
        EXPECT_EQ(readbytes(path), withcurves(l));
    }
    rt::fileCloseAll();
    {
        // No row at all: message 285 and nothing changed.
        const QByteArray before = buildxy(sized({3, 2}, false));
        open(before);
        boxes.clear();
        maintenance::addstate().soapanswers = rowsof(0);
        run({}, QStringLiteral("frmsoap"));
        EXPECT_TRUE(shown(285));
        EXPECT_EQ(readbytes(path), before);
    }
}

} // namespace

namespace {

// A write that fails while the later curves move: the user is told, and the
// set's own file is as it was.
TEST_F(Addition, AFailedMoveIsReportedAndTheSetFileIsUntouched) {
    XyLayout l = sized({3, 2}, false);
    const QByteArray before = buildxy(l);
    open(before);
    // The disk fills as the point's ordinate is typed: the move that follows fails.
    QStringList answers = {"", "1", "1", "7.5", "-2", "n", "n", ""};
    rt::consoleSeam().set([&](const rt::ConsoleRequest&) {
        if (answers.isEmpty()) return ConsoleReply::cancel();
        const QString a = answers.takeFirst();
        // Armed from inside the dialogue so that nothing fails earlier. Of the eight answers, "-2"
        // is the fifth; once it is taken three are left, and the next point write meets a full
        // disk.
        if (answers.size() == 3) core::pointwritefaulthook() = [](qsizetype) { return ENOSPC; };
        return ConsoleReply::answer(a);
    });
    maintenance::progajout(QString());
    core::pointwritefaulthook() = nullptr;
    // The three remaining answers must still be there: after the failure the command asks nothing
    // more. Had it gone on to 680, it would have taken the first of them.
    EXPECT_EQ(answers.size(), 3) << "the run goes on after the failed move";
    const QString told = boxes.join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(core::msg(698))) << told.toStdString();
    // Message 760 is the one a successful append shows, so it must not follow a failed one.
    EXPECT_FALSE(shown(760)) << told.toStdString();
    EXPECT_EQ(readbytes(path), before);
}

TEST_F(Addition, AFailedSaveLeavesTheSetAsItWasAndTheNextSaveWritesThePoint) {
    XyLayout l = sized({3, 2}, false);
    const QByteArray before = buildxy(l);
    open(before);
    // The fault strikes only at the step named "tail", so the save has already begun when it
    // fails. The set's file must still hold its old bytes whole, not a mixture.
    core::writefaulthook() = [](const char* at) {
        if (QByteArray(at) == "tail") rt::raise(rt::errDiskFull);
    };
    run({{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}, {680, "n"}, {681, "n"}, {682, ""}});
    core::writefaulthook() = nullptr;
    EXPECT_TRUE(shown(1311));
    EXPECT_EQ(readbytes(path), before);
    // The appended point outlived the failed save in the working data, so a second save with the
    // fault removed writes it without the command being run again.
    core::savedataset();
    add(l, 1, 4, 7.5, -2);
    EXPECT_EQ(readbytes(path), buildxy(l));
}

} // namespace

namespace {

// Option 1 asks for the curve and the fields once and appends all rows in order, here as points 4,
// 5 and 6 of curve 1. These values use a point as decimal sign where the new-curve test uses a
// comma; both are read.
TEST_F(Addition, WebRowsAppendedToOneCurveOrEachToItsOwn) {
    std::vector<std::array<QString, 22>> rows(4);
    for (int r = 1; r <= 3; ++r) {
        rows[size_t(r)][1] = QStringLiteral("jour = ") + QString::number(10 + r);
        rows[size_t(r)][2] = QStringLiteral("cours = ") + QString::number(r) + QStringLiteral(".5");
    }
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rows;
        run({{1218, "1"}, {40, "1"}, {1220, "1:2"}, {682, ""}}, QStringLiteral("frmsoap"));
        for (int r = 1; r <= 3; ++r) add(l, 1, 3 + r, 10 + r, r + 0.5);
        EXPECT_EQ(readbytes(path), buildxy(l));
        EXPECT_TRUE(texts(screen).join(QLatin1Char(10)).contains(msg(1234).left(20)));
    }
    rt::fileCloseAll();
    {
        // Option 3: the curve is asked for each row.
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rows;
        run({{1218, "3"}, {40, "1"}, {1220, "1:2"}, {40, "2"}, {40, "1"}, {682, ""}},
            QStringLiteral("crtime"));
        // The curve answers are 1, 2, 1 for rows 1 to 3. Curve 1 therefore takes rows 1 and 3 as
        // its points 4 and 5, and curve 2 takes row 2 as its point 3. The fields are asked for the
        // first row only.
        add(l, 1, 4, 11, 1.5);
        add(l, 2, 3, 12, 2.5);
        add(l, 1, 5, 13, 3.5);
        EXPECT_EQ(readbytes(path), buildxy(l));
    }
}

} // namespace

namespace {

// Only fields containing "=" count as holding values. Fields 1, 2 and 5 do and field 3 does not,
// so three are available and 4 is out of range although a later column is filled.
TEST_F(Addition, FieldNumbersAreCheckedAgainstTheFieldsThatHoldValues) {
    auto& a = maintenance::addstate();
    std::vector<std::array<QString, 22>> rows(2);
    rows[1][1] = QStringLiteral("date = 3");
    rows[1][2] = QStringLiteral("cours = 12,5");
    rows[1][3] = QStringLiteral("sans valeur");
    rows[1][5] = QStringLiteral("volume = 7");
    maintenance::addstate().soapanswers = rows;
    // Stands in for the state the command would have built: the current curve is 1 and has 4
    // points, index 0 being unused. The point number expected for field -1 further down comes from
    // this.
    a.curvepoints = {0, 4};
    a.curcourbe = 1;
    int16_t page = 1;
    int32_t row = 1;
    {
        // Field 4 is beyond the three fields with "=", "3" has no ":".
        Console console(rt::consoleSeam());
        console.expect(msg(1220).left(25), say("4:2"));
        console.expect(msg(1220).left(25), say("3"));
        console.expect(msg(1220).left(25), say("1:2"));
        // Yes to message 9 asks the field question again inside the same call, so one call goes
        // through both bad answers and returns true on the third.
        replies.push_back({msg(9).left(20), rt::btnYes});
        EXPECT_TRUE(maintenance::fieldentry(page, row));
        EXPECT_TRUE(console.done());
    }
    EXPECT_EQ(a.newx, 3);
    EXPECT_EQ(a.newy, 12.5); // the comma read as the decimal separator
    {
        Console console(rt::consoleSeam());
        for (const char* t : {"-1:2", "-2:2"}) console.expect(msg(1220).left(25), say(t));
        replies.clear();
        // With No instead, the refusal of "-2:2" is final: fieldentry returns false and raises the
        // abandon flag.
        replies.push_back({msg(9).left(20), rt::btnNo});
        EXPECT_TRUE(maintenance::fieldentry(page, row));
        EXPECT_EQ(a.newx, 4); // the point's number
        // -2 (today) is offered only when the abscissae are dates.
        EXPECT_FALSE(maintenance::fieldentry(page, row));
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    }
}

// The set's option decides which parts are asked, and the rest is filled in: without a day the
// 15th is taken, without a month June, without a year the current one. "1999" alone thus becomes
// 15 June 1999.
TEST_F(Addition, TypedDatesByTheSetsDateOption) {
    struct Case {
        int16_t option;
        std::vector<std::pair<int, const char*>> parts;
        int day, month, year; // year 0: the clock's
    };
    const Case cases[] = {
        {1, {{31, "2004"}, {32, "3"}, {33, "9"}}, 9, 3, 2004},
        {2, {{31, "2004"}, {32, "3"}}, 15, 3, 2004},
        {3, {{31, "1999"}}, 15, 6, 1999},
        {4, {{32, "3"}, {33, "15"}}, 15, 3, 0},
    };
    for (const Case& c : cases) {
        core::state().abortflag = QStringLiteral("N");
        XyLayout l = sized({3}, false);
        l.dateopt = c.option;
        QByteArray bytes = buildxy(l);
        // The switch that makes the abscissae dates; with it questions 31 to 33 take the place of
        // 34.
        bytes[10] = 'o'; // dates
        open(bytes);
        std::vector<std::pair<int, const char*>> turns = {{696, "1"}, {40, "1"}};
        turns.insert(turns.end(), c.parts.begin(), c.parts.end());
        for (auto t : {std::pair<int, const char*>{35, "2"}, {680, "n"}, {681, "n"}, {682, ""}})
            turns.push_back(t);
        Console console(rt::consoleSeam());
        console.expect(QString(), say(""));
        for (auto [n, t] : turns) console.expect(msg(n).left(25), say(t));
        maintenance::progajout(QString());
        EXPECT_TRUE(console.done()) << c.option;
        int16_t d = int16_t(c.day), m = int16_t(c.month);
        int32_t y = c.year ? c.year : QDate::currentDate().year();
        // The set has one curve of 3 points, so the appended one is number 4. It is read from the
        // open set and not from the file, as nothing has been saved.
        const core::PointRec p = core::getpoint(4);
        EXPECT_EQ(p.x, core::trelvanobj().prog1nnj(d, m, y)) << c.option;
        EXPECT_EQ(p.point, 4);
        rt::fileCloseAll();
    }
}

// Each dated point appended offers the year and month of the point before
// it in its curve, as typed in this run; a curve's first point typed offers
// nothing, whatever another curve's last point was.
TEST_F(Addition, AppendedDatesOfferThePreviousPointOfTheSameCurve) {
    XyLayout l = sized({3, 3}, false);
    l.dateopt = 1;
    QByteArray bytes = buildxy(l);
    bytes[10] = 'o'; // dates
    open(bytes);
    Console console(rt::consoleSeam());
    console.expect(QString(), say(""));
    const std::vector<std::pair<int, const char*>> turns = {
        {696, "1"},   {40, "1"}, {31, "2004"}, {32, "3"}, {33, "9"},  {35, "1"},  {680, "o"},
        {31, "2004"}, {32, "3"}, {33, "10"},   {35, "2"}, {680, "n"}, {681, "o"}, {40, "2"},
        {31, "1999"}, {32, "7"}, {33, "1"},    {35, "3"}, {680, "n"}, {681, "n"}, {682, ""}};
    for (auto [n, t] : turns) console.expect(msg(n).left(25), say(t));
    maintenance::progajout(QString());
    ASSERT_TRUE(console.done()) << boxes.join(QLatin1Char('\n')).toStdString();
    // Collects default and prefilled text for the year and month questions only. Three dated
    // points with two such questions each make six entries: the first point offers nothing, the
    // second 2004 and 3, and the first one typed for curve 2 nothing again.
    QStringList offered;
    for (const rt::ConsoleRequest& r : console.requests())
        if (r.text.contains(msg(31).left(12)) || r.text.contains(msg(32).left(12)))
            offered << r.defanswer + QLatin1Char('|') + r.prefill;
    // Offered as the default and in the answer box, where Return takes it.
    EXPECT_EQ(offered, (QStringList{"|", "|", "2004|2004", "3|3", "|", "|"}));
    // The second point of curve 1 took the offered year and month.
    int16_t d = 10, m = 3;
    int32_t y = 2004;
    // Curve 1 had 3 points and received two, so its second new point is number 5.
    EXPECT_EQ(core::getpoint(5).x, core::trelvanobj().prog1nnj(d, m, y));
}

} // namespace

namespace {

// A point counts from the moment its ordinate is given. Abandoning at 35 loses the abscissa
// already typed, while at 680 or 692, the questions after a point, that point stays. A new curve
// abandoned with a single point leaves nothing behind.
TEST_F(Addition, AnAbandonAtEachQuestionKeepsOnlyWholePoints) {
    struct Case {
        std::vector<std::pair<int, const char*>> before; // answered, then the abandon
        int at;
        bool written;
    };
    const Case cases[] = {
        {{}, 696, false},
        {{{696, "1"}}, 40, false},
        {{{696, "1"}, {40, "1"}}, 34, false},
        {{{696, "1"}, {40, "1"}, {34, "7.5"}}, 35, false},
        {{{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}}, 680, true},
        {{{696, "2"}, {1087, "2"}, {40, "1"}}, 692, true}, // after an insertion
        {{{696, "3"}, {669, "1"}, {34, "1"}, {35, "1"}}, 34, false},
    };
    for (const Case& c : cases) {
        core::state().abortflag = QStringLiteral("N");
        XyLayout l = sized({3, 2}, false);
        const QByteArray before = buildxy(l);
        open(before);
        rt::Script<rt::PromptRequest, rt::PromptReply> prompts(rt::promptSeam());
        // Only the insertion asks its values through prompts. Its 0.5 lies before the first
        // abscissa and so becomes point 1, where the appended 7.5 becomes point 4.
        if (c.at == 692) {
            prompts.expect(msg(34).left(20), rt::PromptReply::answer(QStringLiteral("0.5")));
            prompts.expect(msg(35).left(20), rt::PromptReply::answer(QStringLiteral("-2")));
        }
        {
            Console console(rt::consoleSeam());
            console.expect(QString(), say(""));
            for (auto [n, t] : c.before) console.expect(msg(n).left(25), say(t));
            console.expect(msg(c.at).left(25), ConsoleReply::abandon());
            maintenance::progajout(QString());
            EXPECT_TRUE(console.done()) << c.at;
        }
        // Lowered before the save so that the comparison shows what the command left in the set
        // and not what a raised abandon flag does to saving.
        core::state().abortflag = QStringLiteral("N");
        core::savedataset();
        if (c.written) add(l, 1, c.at == 692 ? 1 : 4, c.at == 692 ? 0.5 : 7.5, -2);
        EXPECT_EQ(readbytes(path), buildxy(l)) << c.at;
        rt::fileCloseAll();
    }
}

} // namespace

namespace {

// "point number" as x (field -1) on a new curve: each row's point gets its
// own number, and a single row answered Yes to 1225 takes a second point
// from the same row before the copy.
TEST_F(Addition, ThePointNumberAsAbscissaOfANewCurve) {
    auto rowsof = [](int n) {
        std::vector<std::array<QString, 22>> rows(size_t(n) + 1);
        for (int r = 1; r <= n; ++r) rows[size_t(r)][1] = QStringLiteral("cours = ") + QString::number(r * 3);
        return rows;
    };
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rowsof(4);
        run({{1218, "2"}, {1220, "-1:1"}, {676, "num"}}, QStringLiteral("frmsoap"));
        XyCurve a;
        a.name = "num";
        a.x = {1, 2, 3, 4};
        a.y = {3, 6, 9, 12};
        l.curves.push_back(a);
        EXPECT_EQ(readbytes(path), withcurves(l));
    }
    rt::fileCloseAll();
    {
        XyLayout l = sized({3, 2}, false);
        open(l);
        maintenance::addstate().soapanswers = rowsof(1);
        std::vector<int16_t> answers1225 = {rt::btnYes, rt::btnNo};
        int asked1225 = 0;
        // The fixture's replies tie one answer to one text, but 1225 must get Yes first and No
        // after it, so the handler is replaced. It still records the boxes and falls back on
        // replies, then OK.
        rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
            boxes << r.title + QStringLiteral(": ") + r.text;
            if (r.text.contains(msg(1225).left(20)))
                return asked1225 < int(answers1225.size()) ? answers1225[size_t(asked1225++)]
                                                           : int16_t(rt::btnNo);
            for (const auto& [key, reply] : replies)
                if (r.text.contains(key)) return reply;
            return rt::btnOK;
        });
        // Yes: the field question comes again for the second point.
        run({{1218, "2"}, {1220, "-1:1"}, {1220, "-1:1"}, {676, "un"}}, QStringLiteral("crtime"));
        EXPECT_EQ(asked1225, 2);
        XyCurve a;
        a.name = "un";
        // The first point is (1, 3). Yes adds (2, 3) from the same row under the next number, and
        // the following No copies that last point, number included, giving x = 1, 2, 2.
        a.x = {1, 2, 2};
        a.y = {3, 3, 3};
        l.curves.push_back(a);
        EXPECT_EQ(readbytes(path), withcurves(l));
    }
}

} // namespace

namespace {

// The disk fills while the second of two new curves is written, or while
// the point area moves behind their records: the user is told, and the
// set, saved afterwards, is the set from before the command.
class AdditionFault : public Addition, public ::testing::WithParamInterface<qsizetype> {};

TEST_P(AdditionFault, AFailureMidCurveLeavesTheSetAsBefore) {
    const qsizetype failing = GetParam();
    XyLayout l = sized({3, 2}, false);
    const QByteArray before = buildxy(l);
    open(before);
    int writes = 0;
    // Only writes of the chosen length are counted, and only the first of them fails, so anything
    // written after it succeeds. If the command tried the same write again, the count would pass 1
    // and the check below would tell.
    core::pointwritefaulthook() = [&](qsizetype len) { return len == failing && ++writes == 1 ? ENOSPC : 0; };
    // The curves have 3 and 4 points so that their writes differ in length: 90 bytes pass and 120
    // can be singled out. The run does not save, as the file is looked at on both sides of the
    // save.
    run({{696, "3"}, {669, "2"}, {34, "1"},  {35, "1"},  {34, "2"}, {35, "2"},  {672, "o"}, {34, "3"},
         {35, "3"},  {672, "n"}, {676, "a"}, {34, "10"}, {35, "0"}, {34, "11"}, {35, "1"},  {672, "o"},
         {34, "12"}, {35, "2"},  {672, "o"}, {34, "13"}, {35, "3"}, {672, ""},  {676, "b"}},
        QString(), false);
    core::pointwritefaulthook() = nullptr;
    EXPECT_EQ(writes, 1);
    const QString told = boxes.join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(msg(698))) << told.toStdString();
    EXPECT_EQ(readbytes(path), before);
    core::savedataset();
    // Compared with plain before and not with withcurves: the first new curve, although already
    // written and named, is given up too, and the parameter record must be unchanged.
    EXPECT_EQ(readbytes(path), before);
}

// The first curve's three records go; then the second curve's four fail,
// or the move of all twelve records.
INSTANTIATE_TEST_SUITE_P(Writes, AdditionFault, ::testing::Values(4 * 30, 12 * 30));

} // namespace

namespace {

// A point appended to curve 1 moves the 15,000 records of curve 2: the
// progress bar is shown and grows during the move, and "fin" on it stops
// the move with nothing written.
class AdditionProgress : public Addition {
  protected:
    AdditionProgress() { showprogress(); }
    // Runs the append of one point to curve 1; watch sees the console
    // window whenever the events run.
    void appendone(const std::function<void(forms::Form&)>& watch) {
        QTimer t;
        // Interval 0 fires on every pass of the event loop, so the watcher runs each time the
        // command lets events through during the move.
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [&] {
            forms::Form* w = messages::existingWindow(3);
            // The window must exist and be visible, and it must not be waiting for an answer; that
            // leaves the moments when the command itself is working.
            if (w && w->isVisible() && !w->inModal()) watch(*w);
        });
        t.start();
        run({{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}, {680, "n"}, {681, "n"}, {682, ""}}, QString(),
            false);
    }
};

TEST_F(AdditionProgress, TheBarGrowsDuringALongMove) {
    XyLayout l = sized({3, 15000}, false);
    open(l);
    std::vector<float> ends;
    appendone([&](forms::Form&) {
        const float e = acquisition::state().progbarend;
        // A value is kept only when it differs from the last one. Three entries therefore mean two
        // real changes, and a sorted list means the bar never went back.
        if (ends.empty() || ends.back() != e) ends.push_back(e);
    });
    EXPECT_GE(ends.size(), 3u) << "the bar stood still";
    EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
    core::savedataset();
    add(l, 1, 4, 7.5, -2);
    EXPECT_EQ(readbytes(path), buildxy(l));
}

// The script stops after the ordinate, because once the move is stopped no further question may
// come. The click is made from a timer while the command is still running.
TEST_F(AdditionProgress, FinStopsTheMoveWithNothingWritten) {
    const QByteArray before = buildxy(sized({3, 15000}, false));
    open(before);
    int clicks = 0;
    Console console(rt::consoleSeam());
    console.expect(QString(), say(""));
    for (auto [n, t] :
         std::initializer_list<std::pair<int, const char*>>{{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}})
        console.expect(msg(n).left(25), say(t));
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] {
        forms::Form* w = messages::existingWindow(3);
        if (!w || !w->isVisible() || w->inModal()) return;
        // The button is looked up anew each time and skipped while hidden or disabled, so a click
        // counts only when a user could have made it.
        auto* b = w->find<QAbstractButton>(QStringLiteral("Commande5"));
        if (!b || !b->isVisible() || !b->isEnabled()) return;
        ++clicks;
        b->click();
    });
    t.start();
    maintenance::progajout(QString());
    t.stop();
    EXPECT_TRUE(console.done());
    // One click must be enough: had the move gone on with the button still enabled, the timer
    // would have pressed it again.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(core::isswitch(1));
    EXPECT_EQ(readbytes(path), before);
    // The stop is checked through the switch and the file first; then the flag is lowered and the
    // set saved, to show that the interrupted move left nothing in the working data either.
    core::state().abortflag = QStringLiteral("N");
    core::savedataset();
    EXPECT_EQ(readbytes(path), before);
}

} // namespace

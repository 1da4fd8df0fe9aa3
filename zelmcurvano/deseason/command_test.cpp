// The command from its sources to its end, through the scripted windows.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/viewer.h"

#include "zelmcurvano/testsupport/desfixture.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/xybuilder.h"
#include <QPlainTextEdit>
#include <QPushButton>

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace destest;
using deseason::state;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

// The input window closed by its box: the command returns at once.
rt::PromptReply closedbox() {
    return rt::PromptReply{QString(), true, false};
}

// Points run from x = 1 to n and y is first + k plus 3 times k mod 4. With first = 100 the
// ordinates start 104, 108, 112, 104, 108. They are whole numbers, which a double holds exactly,
// so the tests can compare them with plain equality.
testsupport::XyCurve curve(const char* name, int n, double first) {
    testsupport::XyCurve c;
    c.name = name;
    // The comma makes both push_back calls the body of the loop, so x and y stay the same length.
    for (int k = 1; k <= n; ++k) c.x.push_back(k), c.y.push_back(first + k + (k % 4) * 3);
    return c;
}

// Fixture for runs of the whole command. A test chooses the source: gridset() lets the command
// start from a set without asking, while clearing callctx makes it ask whether to use an existing
// file or the keyboard. The answers come from scripts installed on the file, message and prompt
// seams.
class Command : public DesTest {
  protected:
    // A fresh folder for each test, removed with its contents when the fixture goes. Tests that
    // expect nothing to be saved rely on it starting empty.
    QTemporaryDir dir;
    Command() {
        // Tables an earlier run loaded: the reader only asks to keep them.
        tables(98, 1.985f, 73.36f, 126.4f, 3.938f);
        // The count lives in shared state and grows from run to run, so tests that run the command
        // several times compare it with a value taken just before.
        core::state().cmdcount = 0;
    }
    // This body runs before the member dir is destroyed, so the program's files are closed by the
    // time their folder is removed.
    ~Command() override { rt::fileCloseAll(); }
    // Writes the curves as set.xy and makes that file the current set. The context "grille" is
    // what lets the command skip the question about an existing file, so message scripts used
    // after this call go straight from the title to the years.
    void gridset(const std::vector<testsupport::XyCurve>& curves) {
        testsupport::XyLayout l;
        l.curves = curves;
        const QString path =
            testsupport::writefile(dir.path(), QStringLiteral("set.xy"), testsupport::buildxy(l));
        auto& c = core::state();
        c.curfile = path;
        c.curfolder = dir.filePath(QStringLiteral("set"));
        c.callctx = QStringLiteral("grille");
    }
    // The series is kept from index 1, so element 0 is dropped. The vector must hold at least that
    // one element, otherwise begin() + 1 would pass its end.
    std::vector<double> read() const {
        const auto& s = state();
        return std::vector<double>(s.valeurs.begin() + 1, s.valeurs.end());
    }
};

// Two years of months with a slope of 2.1 and a bump of 10 in the seventh month of each year: k =
// 1 gives 102.1, k = 7 gives 124.7 and k = 19 gives 149.9. Most have no exact binary form, so the
// file checks compare them after a cast to float.
std::vector<double> typedvalues() {
    std::vector<double> v;
    // The comparison counts as 0 or 1, so it switches the bump of 10 on for k = 7 and k = 19.
    for (int k = 1; k <= 24; ++k) v.push_back(100 + 2 * k + 10 * ((k - 1) % 12 == 6) + 0.1 * k);
    return v;
}

// One run from typed values to the tests of the trend, then the two saved files are checked by
// their bytes, opened again, and the standard set is edited and saved. The later parts use the
// files and the state left by the earlier ones, so their order matters.
TEST_F(Command, TypedValuesSavedAsTmsAndStandardSetThenRunToTheEnd) {
    // Without a calling context the command asks for its source, which the script answers with "no
    // file" and then "save the data".
    core::state().callctx.clear();
    const QString tms = dir.filePath(QStringLiteral("abc.tms"));
    const std::vector<double> v = typedvalues();
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(tms)}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy of periodical data"), 1},
                               {QStringLiteral("use an existing file"), rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnYes},
                               {QStringLiteral("standard format"), rt::btnYes},
                               {QStringLiteral("covering : 2 years"), rt::btnYes},
                               {QStringLiteral("saved in a specific file"), 1},
                               {QStringLiteral("two calculation methods"), 1},
                               {QStringLiteral("printing functionnality"), 1},
                               {QStringLiteral("confirmation"), rt::btnYes},
                               {QStringLiteral("hypothesis outside the sample"), rt::btnNo}});
    std::vector<Prompts::Step> steps = {{QStringLiteral("enter periodicity"), typed("m")},
                                        {QStringLiteral("number of data available"), typed("24")}};
    // Each prompt is matched with its own number, so a value asked twice or out of order would not
    // fit the script. Nine significant digits are enough to bring any float back unchanged from
    // its text.
    for (int k = 1; k <= 24; ++k)
        steps.push_back({QStringLiteral("enter the value number  %1sur/on24").arg(k),
                         rt::PromptReply::answer(QString::number(v[size_t(k - 1)], 'g', 9))});
    steps.push_back({QStringLiteral("type of method"), typed("+")});
    steps.push_back({QStringLiteral("level of confidence"), typed("5%")});
    Prompts p(rt::promptSeam());
    for (const auto& s : steps) p.expect(s.match, s.reply);
    deseason::deseason();

    EXPECT_EQ(viewershown, 1);
    // A wrong page count must stop the test here, because pages[2] and pages[3] are read next.
    ASSERT_EQ(pages.size(), 4u); // model choice, series, trend, tests
    EXPECT_TRUE(pages[2].contains(QStringLiteral("abc          function y=ax +b, correlation coefficient")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("at the error level of : 5 % in the function y=ax+b")));

    // The files, byte for byte.
    const QByteArray t = rt::readFile(tms);
    // 13 bytes of header and 24 values of 8 bytes: 13 + 192 = 205.
    ASSERT_EQ(t.size(), 205);
    // The header is five digits, the period letter, the count as a little-endian 16-bit number (24
    // = 0x18, 0x00) and "deas ". The literal is cut in two because d, e and a are hexadecimal
    // digits and would be read as part of the \x00 escape. The length 13 is given because the zero
    // byte would otherwise end the string.
    EXPECT_EQ(t.left(13), QByteArray("00000M\x18\x00"
                                     "deas ",
                                     13));
    // Each value is a 32-bit float followed by four zero bytes. Value 1 lies at 13 with its zeros
    // at 17, value 24 at 197 with its zeros at 201, which ends the file at 205.
    for (int k = 1; k <= 24; ++k) {
        float x;
        // Offset 13 is not aligned for a float, so the bytes are copied out rather than read
        // through a cast pointer.
        memcpy(&x, t.constData() + 13 + 8 * (k - 1), 4);
        EXPECT_EQ(x, static_cast<float>(v[size_t(k - 1)]));
        EXPECT_EQ(t.mid(17 + 8 * (k - 1), 4), QByteArray(4, '\0'));
    }
    const QByteArray xy = rt::readFile(dir.filePath(QStringLiteral("abc.xy")));
    // 2223 fixed bytes and 24 points of 30 bytes: 2223 + 720 = 2943.
    ASSERT_EQ(xy.size(), 2943);
    // The two-character marks frame the parts of the set. The points start at 167, just after
    // "B2", and end at 167 + 720 = 887, where "C3D4" must follow, so a point record of the wrong
    // size would show here.
    EXPECT_EQ(xy.mid(101, 2), "A1");
    EXPECT_EQ(xy.mid(165, 2), "B2");
    EXPECT_EQ(xy.mid(167 + 30 * 24, 4), "C3D4");
    EXPECT_EQ(xy.right(2), "E5");

    // Both open again through the file layer without a question, with the same series.
    auto& c = core::state();
    // An empty script: opening either file is expected to raise no message at all.
    Msgs none(rt::messageSeam());
    // The .tms file comes first and the standard set last, because the editing step further down
    // needs the standard set to be the one left open.
    for (const QString& path : {tms, dir.filePath(QStringLiteral("abc.xy"))}) {
        SCOPED_TRACE(path.toStdString());
        c.curfile = c.curfolder = c.chosenpath = path;
        c.titlefile = QFileInfo(path).fileName();
        core::openregroup();
        rt::fileCloseAll();
        EXPECT_EQ(c.openresult, QStringLiteral("o"));
        std::vector<float> got;
        if (path.endsWith(QLatin1String(".tms"))) {
            EXPECT_EQ(c.setkind, QStringLiteral("deseas"));
            // Opening a .tms set splits it in two: curfolder names a file with the first 12 header
            // bytes, curfile2 one with the values alone. Value k therefore starts at 8 * k there,
            // not at 13 + 8 * k.
            EXPECT_EQ(rt::readFile(c.curfolder), t.left(12));
            const QByteArray w = rt::readFile(c.curfile2);
            for (int k = 0; k < 24; ++k) got.push_back(rt::getF32(w, 8 * k));
        } else {
            // The pass before left "deseas" here, so this also checks that opening a standard set
            // clears the kind.
            EXPECT_TRUE(c.setkind.isEmpty());
            // The ordinate is a double 8 bytes into its 30-byte record, so the first one lies at
            // 175. It is narrowed to float to be compared on the same terms as the .tms values.
            for (int k = 0; k < 24; ++k) got.push_back(static_cast<float>(rt::getF64(xy, 167 + 30 * k + 8)));
        }
        for (int k = 0; k < 24; ++k) EXPECT_EQ(got[size_t(k)], static_cast<float>(v[size_t(k)])) << k;
    }

    // The standard set, open after the .tms one, edited and saved: it is
    // written as a data set, and the .tms file stays whole.
    ASSERT_TRUE(c.setkind.isEmpty());
    // The 24 point records alone, without what surrounds them: this is the form handed to the save
    // below.
    QByteArray points = xy.mid(167, 30 * 24);
    // Record index 4 is the fifth point, and its ordinate starts at 30 * 4 + 8 = 128 in the block.
    // 999.5 is exact in binary, so it can be looked for with plain equality after the save.
    rt::putF64(points, 30 * 4 + 8, 999.5);
    const QString pts = testsupport::writefile(dir.path(), QStringLiteral("points.bin"), points);
    std::optional<rt::Error> failure;
    ASSERT_TRUE(core::savedatasetwith(pts, failure));
    rt::fileCloseAll();
    core::regroupement();
    rt::fileCloseAll();
    const QByteArray saved = rt::readFile(dir.filePath(QStringLiteral("abc.xy")));
    ASSERT_EQ(saved.size(), 2943);
    EXPECT_EQ(rt::getF64(saved, 167 + 30 * 4 + 8), 999.5);
    // The 287 bytes before the edited record must be unchanged, except for the first five, which
    // are copied from the saved file and so left out of the comparison. left() gives a copy, so xy
    // itself is not altered by replace().
    EXPECT_EQ(saved.left(167 + 30 * 4), xy.left(167 + 30 * 4).replace(0, 5, saved.left(5)));
    EXPECT_EQ(rt::readFile(tms), t);
}

} // namespace

namespace {

// One row of the table: the set to build, the answers to give, and the part of the set the command
// should end up with.
struct SourceCase {
    const char* name;
    std::vector<int> curves;  // point counts
    const char* curveanswers; // answers to the curve question, '|' between them
    const char* letter;
    const char* years;                              // the years shown in the question
    std::vector<std::pair<const char*, int>> after; // questions after the years, with their answers
    bool model;                                     // reaches the model question
    // Positions count from 1 through all curves one after the other. With curves of 10, 20 and 30
    // points, curve 2 starts at 11 and curve 3 at 31.
    int first, count;                               // the series: points first.. of the set, count of them
};

// Curve numbers ending in a half go to the even neighbour: 2.5 picks curve 2, while 3.5 becomes 4
// and is refused. Years are rounded up: 30 quarters are 7.5 years, shown as 8, and 49 months are
// shown as 5.
TEST_F(Command, SourcesAndLengthChecksByTable) {
    // Several rows sit on either side of a limit: 5 quarters are refused and 6 pass, 53 weeks are
    // refused and 54 pass with a warning. For months, 10 are refused, 14 pass with a warning and
    // 24 pass without one.
    const std::vector<SourceCase> cases = {
        {"third of three curves", {10, 20, 30}, "3", "t", "8", {}, true, 31, 30},
        {"2.5 is curve 2", {10, 20, 30}, "2.5", "T", "5", {}, true, 11, 20},
        {"3.5 is curve 4: outside",
         {10, 20, 30},
         "3.5|0|1",
         "m",
         "1",
         {{"number of data available is too small", 2}},
         false,
         1,
         10},
        {"quarters 5", {5}, "", "t", "2", {{"number of data available is too small", 2}}, false, 1, 5},
        {"quarters 6", {6}, "", "t", "2", {}, true, 1, 6},
        {"months 14", {14}, "", "m", "2", {{"number of periods seems small", 1}}, true, 1, 14},
        {"months 24", {24}, "", "m", "2", {}, true, 1, 24},
        {"months 49", {49}, "", "m", "5", {}, true, 1, 49},
        {"weeks 53", {53}, "", "s", "2", {{"number of data available is too small", 2}}, false, 1, 53},
        {"weeks 54", {54}, "", "s", "2", {{"number of periods seems small", 1}}, true, 1, 54},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<testsupport::XyCurve> curves;
        for (size_t k = 0; k < c.curves.size(); ++k)
            curves.push_back(curve("c", c.curves[k], 100.0 * (k + 1)));
        gridset(curves);
        // Pages pile up over the runs of a test, so they are emptied for the count made after each
        // case.
        pages.clear();
        const int before = core::state().cmdcount;
        Prompts p(rt::promptSeam());
        Msgs m(rt::messageSeam());
        m.expect(QStringLiteral("tendancy"), 1);
        // Rows with a single curve have no answers, and skipping empty parts then leaves the curve
        // question out of the script. The text "de 1 à3" fits because the rows that do have
        // answers all hold three curves.
        for (const QString& a : QString::fromLatin1(c.curveanswers).split('|', Qt::SkipEmptyParts)) {
            p.expect(QStringLiteral("n° of the curve concerned (de 1 à3 )"), rt::PromptReply::answer(a));
            // Each refused number brings its own message and then the question again, so "3.5|0|1"
            // needs two messages and three prompts before curve 1 is taken.
            if (a == QLatin1String("3.5") || a == QLatin1String("0"))
                m.expect(QStringLiteral("outside limits"), 1);
        }
        p.expect(QStringLiteral("series periodicity"), typed(c.letter));
        m.expect(QStringLiteral("covering : ") + QLatin1String(c.years) + QStringLiteral(" years"),
                 rt::btnYes);
        for (const auto& [q, a] : c.after) m.expect(QString::fromLatin1(q), static_cast<int16_t>(a));
        // Rows that pass the length check show the model-choice page, and closing the input window
        // ends the run there. That is why exactly one page is expected for them and none for the
        // others.
        if (c.model) {
            m.expect(QStringLiteral("two calculation methods"), 1);
            p.expect(QStringLiteral("type of method"), closedbox());
        }
        deseason::deseason();
        EXPECT_EQ(pages.size(), c.model ? 1u : 0u);
        // The series: the ordinates of the chosen curve's points, in order.
        std::vector<double> want;
        // Repeats the formula of curve() for all curves end to end, with 100, 200 and 300 as their
        // bases. The bases keep the curves apart, so a series taken from the wrong curve would not
        // match.
        for (size_t j = 0; j < c.curves.size(); ++j)
            for (int k = 1; k <= c.curves[j]; ++k) want.push_back(100.0 * double(j + 1) + k + (k % 4) * 3);
        const std::vector<double> got = read();
        // The size must be right before std::equal runs, since a longer series would make it read
        // past the end of the expected values.
        ASSERT_EQ(got.size(), size_t(c.count));
        EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin() + (c.first - 1)));
        if (!c.model) { EXPECT_EQ(core::state().cmdcount, before + 2); } // counted, then finmodule
        rt::fileCloseAll();
    }
    // The last row has a single curve, so no points come before it.
    EXPECT_EQ(state().decalage, 0);
}

// The offset is the number of points in the curves before the chosen one, here 10 + 20 = 30 for
// curve 3. curvepts is indexed by curve number from 1.
TEST_F(Command, OffsetAndPointCountsOfTheCurvesBefore) {
    gridset({curve("a", 10, 100), curve("b", 20, 200), curve("c", 30, 300)});
    Prompts p(rt::promptSeam(), {{QStringLiteral("curve concerned"), typed("3")},
                                 {QStringLiteral("periodicity"), typed("t")},
                                 {QStringLiteral("type of method"), closedbox()}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("covering : 8 years"), rt::btnYes},
                               {QStringLiteral("two calculation methods"), 1}});
    deseason::deseason();
    EXPECT_EQ(state().decalage, 30);
    EXPECT_EQ(core::state().curvepts[1], 10);
    EXPECT_EQ(core::state().curvepts[2], 20);
}

} // namespace

namespace {

// A .tms file as the format lays it out, written without the program's code.
QByteArray tmsfile(char letter, int n, int extra = 0) {
    QByteArray b("00000");
    b += letter;
    // The count goes in as n whatever follows, so the extra bytes do not change the number of
    // values the header announces.
    testsupport::putle16(b, static_cast<int16_t>(n));
    b += "deas ";
    for (int k = 1; k <= n; ++k) {
        // Every twelfth value from the third on is raised by 7: value 3 is 50 + 3 + 7 = 60 and
        // value 15 is 72. Whole numbers of this size are exact in a float.
        testsupport::putlef32(b, 50.0f + k + 7 * (k % 12 == 3));
        b += QByteArray(4, '\0');
    }
    return b + QByteArray(extra, '\0');
}

// Each case is a file chosen in the dialog. With 36 months and 8 bytes too many the size is 309
// instead of 301; after a yes to the question about the difference, the series still has the 36
// values of the header.
TEST_F(Command, TmsSetsThroughTheFileDialog) {
    core::state().callctx.clear();
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::pair<const char*, int>> msgs; // after the file choice
        bool model;
        int count;
    };
    const std::vector<Case> cases = {
        // Fourteen months from a .tms file: no warning on the few years.
        {"14 months", tmsfile('M', 14), {{"covering : 2 years", rt::btnYes}}, true, 14},
        {"8 bytes too many",
         tmsfile('M', 36, 8),
         {{"expected size : difference =8 ", rt::btnYes}, {"covering : 3 years", rt::btnYes}},
         true,
         36},
        {"too short for its period",
         tmsfile('T', 5),
         {{"covering : 2 years", rt::btnYes}, {"too small", 1}, {"'edition' module", 1}},
         false,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& cs = core::state();
        // The case before left its set open in the shared state. These are emptied so that each
        // run starts with no current set and has to go through the dialog.
        cs.curfile.clear(), cs.curfolder.clear(), cs.curfile2.clear(), cs.setkind.clear();
        const QString path = testsupport::writefile(dir.path(), QStringLiteral("s.tms"), c.bytes);
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
        Msgs m(rt::messageSeam(),
               {{QStringLiteral("tendancy"), 1}, {QStringLiteral("use an existing file"), rt::btnYes}});
        for (const auto& [q, a] : c.msgs) m.expect(QString::fromLatin1(q), static_cast<int16_t>(a));
        Prompts p(rt::promptSeam());
        if (c.model) {
            m.expect(QStringLiteral("two calculation methods"), 1);
            p.expect(QStringLiteral("type of method"), closedbox());
        }
        deseason::deseason();
        // Stops the test if the series is missing, since valeurs[3] is read below.
        ASSERT_EQ(state().nbval, c.count);
        EXPECT_EQ(state().sourcetms, QStringLiteral("o"));
        // The third value, 50 + 3 + 7, which shows that index 1 holds the first value of the file.
        EXPECT_EQ(state().valeurs[3], 60.0);
        // The next case writes s.tms again under the same name, so the program must let go of it
        // first.
        rt::fileCloseAll();
    }
}

// A lower-case letter is accepted when typed at the prompt, but not inside a .tms file. The dialog
// is scripted twice: the first reply gives the refused file, the second is a cancel, and the run
// ends on the abort question with no values read.
TEST_F(Command, LowerCaseTmsLetterIsRefusedByTheFileLayer) {
    core::state().callctx.clear();
    const QString path = testsupport::writefile(dir.path(), QStringLiteral("low.tms"), tmsfile('m', 24));
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}, {QString(), rt::FileReply::cancel()}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("use an existing file"), rt::btnYes},
                               {QStringLiteral("has not the expected format"), 1},
                               {QStringLiteral("continue with the file"), rt::btnNo},
                               {QStringLiteral("do you want to abort"), rt::btnYes}});
    Prompts p(rt::promptSeam());
    deseason::deseason();
    EXPECT_EQ(state().nbval, 0);
}

// What the keyboard entry answers to bad input, before the run goes on.
TEST_F(Command, KeyboardEntryRefusals) {
    core::state().callctx.clear();
    // One bad entry: the prompts up to it with their answers, then the messages it causes. Both
    // lists are handed to their scripts in the order written here.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> prompts; // prompt, answer
        std::vector<std::pair<const char*, int>> msgs;            // after the save offer
    };
    // A count of 12.5 is refused, not rounded as a curve number would be, and so are 1 and 40000.
    // The last case shows that the years are confirmed before the first value is asked: 6 quarters
    // are 1.5 years, shown as 2.
    const std::vector<Case> cases = {
        {"period 0", {{"periodicity", "0"}}, {{"you must enter a value ('t', 'm' or 's')", rt::btnNo}}},
        {"period x",
         {{"periodicity", "x"}, {"periodicity", ""}},
         {{"non accepted answer", 1}, {"recommence", rt::btnNo}}},
        {"count 1", {{"periodicity", "t"}, {"number of data", "1"}}, {{"incorrect value", rt::btnNo}}},
        {"count 12.5", {{"periodicity", "t"}, {"number of data", "12.5"}}, {{"incorrect value", rt::btnNo}}},
        {"count 40000",
         {{"periodicity", "t"}, {"number of data", "40000"}},
         {{"incorrect value", rt::btnNo}}},
        {"value abc",
         {{"periodicity", "t"}, {"number of data", "6"}, {"value number  1sur/on6", "abc"}},
         {{"covering : 2 years", rt::btnYes}, {"non-numerical value", rt::btnNo}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = core::state().cmdcount;
        Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                                   {QStringLiteral("use an existing file"), rt::btnNo},
                                   {QStringLiteral("save the data"), rt::btnNo}});
        for (const auto& [q, a] : c.msgs) m.expect(QString::fromLatin1(q), static_cast<int16_t>(a));
        Prompts p(rt::promptSeam());
        for (const auto& [q, a] : c.prompts) p.expect(QString::fromLatin1(q), typed(a));
        deseason::deseason();
        // A lower bound is enough here, as the cases stop at different points of the entry.
        EXPECT_GE(core::state().cmdcount, before + 1);
        // The offer to save was declined, so the folder must stay empty.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// Six typed quarters up to the model question.
void typesix(Prompts& p, const std::vector<const char*>& values) {
    p.expect(QStringLiteral("periodicity"), typed("t"));
    p.expect(QStringLiteral("number of data"), typed("6"));
    // Matches on the common part of the prompt, so the order of the values is not checked here.
    // The list must hold exactly six values to agree with the count typed above.
    for (const char* v : values) p.expect(QStringLiteral("value number"), typed(v));
}

TEST_F(Command, ModelAnswersAndNonPositiveSeries) {
    core::state().callctx.clear();
    {
        // Only the signs themselves are taken; "*" needs values above 0.
        Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                                   {QStringLiteral("use an existing file"), rt::btnNo},
                                   {QStringLiteral("save the data"), rt::btnNo},
                                   {QStringLiteral("covering : 2 years"), rt::btnYes},
                                   {QStringLiteral("data anomaly : maximal value null"), 1},
                                   {QStringLiteral("non accepted answer"), 1},
                                   {QStringLiteral("non accepted answer"), 1},
                                   {QStringLiteral("non accepted answer"), 1}});
        Prompts p(rt::promptSeam());
        // The largest value is 0, which brings the message on the maximal value. The values are
        // also unfit for a logarithm, which the "*" answer below depends on.
        typesix(p, {"-1", "-2", "0", "-4", "-5", "-6"});
        // The sign is compared as typed, without trimming, so a space on either side is enough to
        // have it refused.
        p.expect(QStringLiteral("type of method"), typed(" +"));
        p.expect(QStringLiteral("type of method"), typed("+ "));
        p.expect(QStringLiteral("type of method"), typed("*"));
        p.expect(QStringLiteral("type of method"), closedbox());
        deseason::deseason();
        EXPECT_TRUE(pages.empty());          // no model-choice screen
        EXPECT_EQ(state().valeurs[1], -1.0); // no logarithm taken
        // The refusal of "*" says why, naming the first value not above 0.
        EXPECT_EQ(m.requests().back().text.toStdString(),
                  "non accepted answer, please give another one\r\nthe multiplicating method (*) takes the "
                  "logarithm of the values, which must all be greater than 0 : value 1 = -1");
    }
}

TEST_F(Command, SavingWithoutANameOrIntoAnUnwritableFolder) {
    core::state().callctx.clear();
    {
        // No name: message 9, Yes asks the source again.
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
        // After the yes to the data error the question about an existing file comes back, so it
        // stands in the script twice. The second time saving is declined, and closing the
        // periodicity window ends the run.
        Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                                   {QStringLiteral("use an existing file"), rt::btnNo},
                                   {QStringLiteral("save the data"), rt::btnYes},
                                   {QStringLiteral("data error, do you want to continue"), rt::btnYes},
                                   {QStringLiteral("use an existing file"), rt::btnNo},
                                   {QStringLiteral("save the data"), rt::btnNo}});
        Prompts p(rt::promptSeam(), {{QStringLiteral("periodicity"), closedbox()}});
        deseason::deseason();
    }
    // A folder that cannot be written (here: gone since the dialog).
    const QString ro = dir.filePath(QStringLiteral("gone"));
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(ro + QStringLiteral("/x.tms"))}});
    // The name is asked before the values and the file is written after them, so the six values
    // are typed in full before the failure is reported.
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("use an existing file"), rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnYes},
                               {QStringLiteral("standard format"), rt::btnYes},
                               {QStringLiteral("covering : 2 years"), rt::btnYes},
                               {QString(), 1}});
    Prompts p(rt::promptSeam());
    typesix(p, {"1", "2", "3", "4", "5", "6"});
    deseason::deseason();
    // A failed save must not create the folder on its own, nor leave a file in the parent folder.
    EXPECT_FALSE(QFileInfo::exists(ro));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(core::state().fileerrflag, QStringLiteral("O"));
}

} // namespace

namespace {

// A grid set of 24 monthly values run to the trend's second showing.
class Graphs : public Command {
  protected:
    // Runs the command on a fixed set with the given model sign, "+" or "*", and ends it at the
    // trend page. It can be called twice in one test if the caller empties pages and pagelines in
    // between.
    void runtotrend(const char* model) {
        // curve() is used for the name and the abscissas; the ordinates are all replaced below.
        testsupport::XyCurve c = curve("m", 24, 100);
        // A slope of 3 with a peak of 25 in the sixth month and a dip of 15 in the tenth: 140 at k
        // = 5, 112 at k = 9, 176 at k = 17. All values are above 0, so the multiplicative model
        // accepts them as well.
        for (int k = 0; k < 24; ++k)
            c.y[size_t(k)] = 100 + 3 * k + (k % 12 == 5 ? 25 : 0) - (k % 12 == 9 ? 15 : 0);
        gridset({c});
        // A fixed name, not one taken from the temporary folder, which changes from run to run and
        // would not suit a stored transcript.
        core::state().curfilename = QStringLiteral("set");
        core::state().abortflag = QStringLiteral("N");
        Prompts p(rt::promptSeam(), {{QStringLiteral("periodicity"), typed("m")},
                                     {QStringLiteral("type of method"), typed(model)}});
        Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                                   {QStringLiteral("covering : 2 years"), rt::btnYes},
                                   {QStringLiteral("two calculation methods"), 1},
                                   {QStringLiteral("printing functionnality"), 1},
                                   {QStringLiteral("confirmation"), rt::btnYes}});
        // One button for each page: model choice, series, trend. "close" on the third ends the
        // run, so the test questions never come and need no script.
        onpage = {QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("close")};
        deseason::deseason();
    }
};

TEST_F(Graphs, ModelChoiceAndSeriesWithTrendAsTranscripts) {
    runtotrend("+");
    // The transcripts are taken by index, so fewer pages must stop the test here.
    ASSERT_EQ(pagelines.size(), 3u);
    testsupport::golden(QStringLiteral("zelmcurvano/deseason/testdata/modelchoice.txt"),
                        pagelines[0].join('\n'));
    testsupport::golden(QStringLiteral("zelmcurvano/deseason/testdata/trend-additive.txt"),
                        pagelines[2].join('\n'));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("BRUTTO VALUES")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("DESEASONNED VALUES")));
    // The slope is formatted from the state as the page should show it, which ties the printed
    // figure to the one computed.
    EXPECT_TRUE(
        pages[2].contains(QStringLiteral("a: ") + rt::Format(state().trenda, QStringLiteral("0.000"))));
    // Both lists grow with each run, and without this the second run would bring the count to 6.
    pages.clear(), pagelines.clear();
    runtotrend("*");
    ASSERT_EQ(pagelines.size(), 3u);
    testsupport::golden(QStringLiteral("zelmcurvano/deseason/testdata/trend-multiplicative.txt"),
                        pagelines[2].join('\n'));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("LOGARITHM. BRUTTO VALUES")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("LOGARITHM. DESEASONNED VALUES")));
}

TEST_F(Graphs, TestsBeyondTheTablesAndForecastPages) {
    // Tables of 5 rows: 22 degrees of freedom are beyond them.
    tables(4, 2.776f, 0.484f, 11.14f, 7.709f);
    testsupport::XyCurve c = curve("m", 24, 100);
    gridset({c});
    Prompts p(rt::promptSeam());
    p.expect(QStringLiteral("periodicity"), typed("m"));
    p.expect(QStringLiteral("type of method"), typed("+"));
    p.expect(QStringLiteral("level of confidence"), typed("5%"));
    p.expect(QStringLiteral("ponctual forecast"), typed("2"));
    p.expect(QStringLiteral("number of data to analyse"), typed("23"));
    // The sample covers periods 1 to 24, so the 23 forecasts are asked for periods 25 to 47.
    for (int i = 1; i <= 23; ++i)
        p.expect(QStringLiteral("index %1").arg(i), rt::PromptReply::answer(QString::number(24 + i)));
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("covering : 2 years"), rt::btnYes},
                               {QStringLiteral("two calculation methods"), 1},
                               {QStringLiteral("printing functionnality"), 1},
                               {QStringLiteral("confirmation"), rt::btnYes},
                               {QString(), rt::btnYes}, // beyond the tables: go on
                               {QStringLiteral("hypothesis outside the sample"), rt::btnYes},
                               {QStringLiteral("other tests or forecasts"), rt::btnNo}});
    const int before = core::state().cmdcount;
    deseason::deseason();
    // Model choice, series, trend, tests, then two pages of forecasts.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_TRUE(pages[3].contains(QStringLiteral("minimal value of a : n/a")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("'T' must be compared to t:  n/a")));
    // A page takes 22 forecasts, so the 23rd, period 24 + 23 = 47, stands alone on the second
    // page. filter() keeps the entries that contain the text, one for each forecast.
    EXPECT_EQ(pages[4].filter(QStringLiteral("n° period")).size(), 22);
    EXPECT_EQ(pages[5].filter(QStringLiteral("n° period")).size(), 1);
    EXPECT_TRUE(pages[5][0].startsWith(QStringLiteral("n° period 47")));
    // Each tab moved the line on to the next print zone.
    EXPECT_EQ(pages[5].mid(0, 8),
              (QStringList{QStringLiteral("n° period 47"),
                           QStringLiteral("evened forecasted value ") +
                               rt::Format(state().fcliss[23], QStringLiteral("0.##")),
                           QStringLiteral("unevened forecasted value  ") +
                               rt::Format(state().fcsais[23], QStringLiteral("0.##")),
                           QStringLiteral("evened minimum n/a"), QStringLiteral("evened maximum n/a"),
                           QStringLiteral("amplitude  n/a"), QStringLiteral("evened minimal expectancy  n/a"),
                           QStringLiteral("evened maximal expectancy  n/a")}));
    // The forecasts count the run once, the end of run once more.
    EXPECT_EQ(core::state().cmdcount, before + 2);
}

} // namespace

namespace {

// Here the report goes through the real viewer window instead of the scripted one. The hook reads
// the window while it is up, and the results are checked after the run.
TEST_F(Command, TheReportInTheRealViewer) {
    services::registerViewer();
    testsupport::XyCurve c = curve("m", 24, 100);
    gridset({c});
    QString shown, caption;
    // The lambda holds references to shown and caption, so it must not be called once this test
    // has returned.
    deseason::showviewerhook() = [&] {
        auto* w = dynamic_cast<services::ViewerWindow*>(messages::defaultWindow(5));
        // ASSERT returns from the lambda alone, not from the test. The run then goes on, and the
        // empty caption makes the checks after it fail.
        ASSERT_NE(w, nullptr);
        w->show();
        shown = w->Texte1->toPlainText();
        caption = w->windowTitle();
        // The report must open at its beginning, although the text was just filled in.
        EXPECT_EQ(w->Texte1->textCursor().position(), 0);
        EXPECT_TRUE(w->commande2->isVisibleTo(w));
        // Hiding and returning takes the place of the modal wait, which would hold the test until
        // someone closed the window.
        w->hide();
    };
    Prompts p(rt::promptSeam(),
              {{QStringLiteral("periodicity"), typed("m")}, {QStringLiteral("type of method"), typed("+")}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("covering : 2 years"), rt::btnYes},
                               {QStringLiteral("two calculation methods"), 1},
                               {QStringLiteral("printing functionnality"), 1},
                               {QStringLiteral("confirmation"), rt::btnYes}});
    onpage = {QStringLiteral("ok"), QStringLiteral("close")};
    deseason::deseason();
    EXPECT_EQ(caption, QStringLiteral("results from the deseason module"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("n° de month  1     seasonnal component   ")));
    // One line for each of the 24 values of the series.
    EXPECT_EQ(shown.count(QStringLiteral("datum  ")), 24);
    EXPECT_EQ(output::state().viewpages.size(), 4u);
    // The viewer would otherwise stay loaded as window 5 for the tests that follow.
    int16_t five = 5;
    messages::unloadform(five);
}

// A curve longer than a 16-bit count: the command's error report, no question after.
TEST_F(Command, ACurveBeyondSixteenBitsEndsInTheErrorReport) {
    // 40000 points are more than the 32767 a signed 16-bit number can hold, so the run ends in the
    // Overflow report before the periodicity is asked, and the prompt script stays empty.
    gridset({curve("long", 40000, 0)});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1}, {QStringLiteral("Overflow"), rt::btnNo}});
    Prompts p(rt::promptSeam());
    const int before = core::state().cmdcount;
    deseason::deseason();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 2);
}

TEST_F(Command, AnInconsistentGridSetLeadsToTheFileDialog) {
    gridset({curve("a", 10, 0)});
    // gridset() must come first, as it writes the file that is cut here and makes it the current
    // one.
    QFile::resize(core::state().curfile, 120); // the curve record cut short
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("Some files are missing"), 1},
                               {QStringLiteral("continue with the file"), rt::btnNo},
                               {QStringLiteral("do you want to abort"), rt::btnYes}});
    Prompts p(rt::promptSeam());
    deseason::deseason();
    // Exactly one request shows that the dialog was opened after the set was refused, and was not
    // opened again after the cancel.
    EXPECT_EQ(f.requests().size(), 1u);
}

} // namespace

namespace {

// A saved set must stay one the file layer opens again: 4094 values at most.
TEST_F(Command, SavedCountsStopAtWhatTheFileLayerOpens) {
    core::state().callctx.clear();
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(dir.filePath(QStringLiteral("big.tms")))}});
    // 4095 is refused and the yes brings the count question back, where 4094 passes. 4094 quarters
    // are 1023.5 years, shown as 1024.
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy"), 1},
                               {QStringLiteral("use an existing file"), rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnYes},
                               {QStringLiteral("standard format"), rt::btnNo},
                               {QStringLiteral("incorrect value"), rt::btnYes},
                               {QStringLiteral("covering : 1024 years"), rt::btnYes}});
    Prompts p(rt::promptSeam(), {{QStringLiteral("periodicity"), typed("t")},
                                 {QStringLiteral("number of data"), typed("4095")},
                                 {QStringLiteral("number of data"), typed("4094")},
                                 {QStringLiteral("value number  1sur/on4094"), closedbox()}});
    deseason::deseason();
    // The count is already set when the first value is asked, although closing that window means
    // no value was entered.
    EXPECT_EQ(state().nbval, 4094);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()); // nothing written before the values
}

} // namespace

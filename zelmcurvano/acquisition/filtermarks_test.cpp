/*
 * Checks the mark, letter and label encodings with tables of cases, then the storing of filter
 * descriptions on real parameter and comment files. The base fixture loads the weights and
 * replaces the anomaly hook by a counter, so the cases can provoke anomalies without a window. A
 * derived fixture adds the two files in a temporary directory and compares their bytes after each
 * call.
 */
#include "zelmcurvano/acquisition/filtermarks.h"

#include "runtime/numfile.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <gtest/gtest.h>

using namespace acquisition;
using namespace testsupport;

namespace {

// The hook is static and outlives a test, while the counter lambda holds a pointer to the fixture.
// TearDown therefore has to put the former hook back.
class FilterMarks : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        setfilterweights();
        shown = 0;
        old = filteranomalyhook();
        filteranomalyhook() = [this] { ++shown; };
    }
    void TearDown() override { filteranomalyhook() = old; }
    int shown = 0;
    std::function<void()> old;
};

} // namespace

TEST_F(FilterMarks, MarksInKeepModeAndAfresh) {
    struct Case {
        const char* keep;
        const char* old;
        int16_t n;
        const char* mark;
        int16_t warn;
    };
    // In keep mode "n" the weight is added to the old mark: "1" with filter 2 gives 1 + 2 = 3. "5"
    // is above 3 and is refused, but with "o" the old mark does not matter and the result is "1".
    const Case cases[] = {
        {"n", "3", 3, "7", 0}, {"n", "1", 2, "3", 0}, {"n", " ", 1, "1", 0}, {"n", "0", 3, "4", 0},
        {"n", "5", 3, "", 1},  {"o", "5", 3, "1", 0}, {"o", "7", 1, "1", 0},
    };
    for (const Case& c : cases) {
        core::state().filterwarn = 0;
        state().filterkeep = QString::fromLatin1(c.keep);
        EXPECT_EQ(filtermark(QString::fromLatin1(c.old), c.n), QString::fromLatin1(c.mark))
            << c.keep << " " << c.old << " " << c.n;
        EXPECT_EQ(core::state().filterwarn, c.warn) << c.old;
        bool anomaly = false;
        const char b = markbyte(c.old[0], c.n, state().filterkeep, anomaly);
        // markbyte must agree with filtermark except in form: where the text version returns "",
        // the byte is a blank.
        EXPECT_EQ(b, c.mark[0] ? c.mark[0] : ' ') << "table entry of " << c.old;
        EXPECT_EQ(anomaly, c.warn == 1);
    }
    // filterwarn is cleared before each case, so the one refused mark among the seven accounts for
    // the single call.
    EXPECT_EQ(shown, 1); // the anomaly window while filterwarn is 1
}

TEST_F(FilterMarks, CombinationLetter) {
    struct Case {
        const char* keep;
        const char* old;
        int16_t n;
        const char* letter;
        int16_t warn;
    };
    // 'a' plus weight 2 gives 'c', and a blank or '+' with filter 3 starts at 'd'. 'e' lies beyond
    // 'c', so it raises the warning and the field takes the weight as a digit, "4".
    const Case cases[] = {
        {"n", "a", 2, "c", 0}, {"n", " ", 3, "d", 0}, {"n", "+", 3, "d", 0}, {"n", "", 1, "a", 0},
        {"n", "b", 3, "f", 0}, {"n", "e", 3, "4", 1}, {"o", "e", 3, "a", 0},
    };
    for (const Case& c : cases) {
        core::state().filterwarn = 0;
        state().filterkeep = QString::fromLatin1(c.keep);
        core::state().parambuf.anchorpos = QString::fromLatin1(c.old);
        anchorletter(c.n);
        EXPECT_EQ(core::state().parambuf.anchorpos, QString::fromLatin1(c.letter)) << c.old << " " << c.n;
        EXPECT_EQ(core::state().filterwarn, c.warn);
    }
}

TEST_F(FilterMarks, LevelsLettersAndLabels) {
    EXPECT_EQ(filterlevel(QStringLiteral("6")), 3);
    EXPECT_EQ(filterlevel(QStringLiteral("a")), 0);
    EXPECT_EQ(filterlevel(QStringLiteral("3")), 2);
    EXPECT_EQ(filterlevel(QStringLiteral("8")), 0);
    for (char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', ' ', 'a'})
        EXPECT_EQ(filterlevel(c), filterlevel(QString(QLatin1Char(c)))) << c;
    EXPECT_EQ(filtercode(8), QString());
    EXPECT_EQ(filtercode(-1), QString());
    EXPECT_EQ(filtercode(5), QStringLiteral("(1,3)"));
    EXPECT_EQ(filtercode(7), QStringLiteral("(1,2,3)"));
    EXPECT_EQ(filterletter(QStringLiteral("g")), 7);
    EXPECT_EQ(filterletter(QStringLiteral(" ")), 0);
    // None of the calls so far may raise the warning, not even the codes outside 0 to 7; "h" would
    // be combination 8 and is the first to do so.
    EXPECT_EQ(core::state().filterwarn, 0);
    EXPECT_EQ(filterletter(QStringLiteral("h")), 0);
    EXPECT_EQ(core::state().filterwarn, 1);
}

TEST_F(FilterMarks, UnionAndIntersection) {
    struct Case {
        int16_t p, k, uni, inter;
    };
    // For {5, 3} the common part is 1, enough for union but not equal to 3. The cases with k = 0
    // fix the edge: union rejects every point, intersection accepts it.
    const Case cases[] = {{5, 3, 1, 0}, {7, 3, 1, 1}, {4, 4, 1, 1}, {2, 5, 0, 0}, {6, 0, 0, 1}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        for (const char* mode : {"", "union"}) {
            core::state().filtmode = QString::fromLatin1(mode);
            EXPECT_EQ(filterpass(c.p, c.k), c.uni) << c.p << "," << c.k << " " << mode;
        }
        core::state().filtmode = QStringLiteral("intersec");
        EXPECT_EQ(filterpass(c.p, c.k), c.inter) << c.p << "," << c.k;
    }
}

namespace {

// Files 3 and 4 of a data set, as the filter command has them open.
class FilterComment : public FilterMarks {
  protected:
    // The inherited SetUp resets the model first, so the language has to be set after it.
    void SetUp() override {
        FilterMarks::SetUp();
        ASSERT_TRUE(dir.isValid());
        core::state().lang = QStringLiteral("A");
    }
    // The files are closed before the base class restores the hook and before the temporary
    // directory is removed with the fixture.
    void TearDown() override {
        rt::fileCloseAll();
        FilterMarks::TearDown();
    }
    // Writes 25 comment records, blank beyond the given lines, and a parameter record whose line
    // count sits low byte first in bytes 23 and 24. The final assertion confirms that the decoder
    // finds the count there.
    void open(const std::vector<QByteArray>& lines, int16_t nblines) {
        QByteArray c;
        for (int k = 1; k <= 25; ++k)
            c += commentrecord(k <= int(lines.size()) ? lines[k - 1] : QByteArray(), "cat", false);
        XyLayout l = makelayout(1, 1);
        param = paramrecord(l);
        param[23] = char(nblines & 0xff); // number of lines, after the x shift
        param[24] = char(nblines >> 8);
        rt::fileOpen(core::setfile_params, writefile(dir.path(), "3", param), rt::OpenMode::Random,
                     rt::Access::Default, rt::Share::Shared, core::paramRecLen);
        rt::fileOpen(core::setfile_comments, writefile(dir.path(), "4", c), rt::OpenMode::Random,
                     rt::Access::Default, rt::Share::Shared, core::commentRecLen);
        // filtercomment changes this buffer and writes it back whole, so it must match the file
        // from the start.
        core::state().parambuf = core::ParamRec::decode(param);
        ASSERT_EQ(core::state().parambuf.nblines, nblines);
    }
    // Records are 82 bytes long and counted from 1, so record 24 starts at byte 23 * 82 = 1886.
    QByteArray line(int k) const { return readbytes(dir.path() + "/4").mid((k - 1) * 82, 82); }
    QTemporaryDir dir;
    QByteArray param;
};

} // namespace

TEST_F(FilterComment, UserCommentMovesToTheNextFreeLine) {
    std::vector<QByteArray> lines(25);
    lines[23] = "my own note"; // record 24
    open(lines, 25);
    state().filtertext = QStringLiteral("filter : 2 ; axis : x ; from : max. value ; scope : 10");
    filtercomment(2);
    EXPECT_EQ(line(24),
              commentrecord("filter : 2 ; axis : x ; from : max. value ; scope : 10", "cat", false));
    EXPECT_EQ(line(23), commentrecord("my own note", "cat", false));
    // Only the line count may differ in the parameter file: 25 becomes 25 - 2 = 23, and the other
    // bytes stay as they were.
    QByteArray want = param;
    want[23] = 23;
    want[24] = 0;
    EXPECT_EQ(readbytes(dir.path() + "/3"), want);
}

TEST_F(FilterComment, FormerDescriptionOrBlankIsSimplyReplaced) {
    // An earlier description of the same filter and a line of blanks are both overwritten in
    // place, so no free line is searched and record 23 keeps its text.
    for (const QByteArray& before : {QByteArray("filter : 2 ; axis : y ; scope : >"), QByteArray("   ")}) {
        std::vector<QByteArray> lines(25);
        lines[22] = "keep me"; // record 23
        lines[23] = before;
        open(lines, 10);
        state().filtertext = QStringLiteral("filter : 2 ; axis : X");
        filtercomment(2);
        EXPECT_EQ(line(24), commentrecord("filter : 2 ; axis : X", "cat", false));
        EXPECT_EQ(line(23), commentrecord("keep me", "cat", false));
        // 10 is already below the limit of 23, so the count is left alone.
        EXPECT_EQ(core::state().parambuf.nblines, 10);
        // The next round opens the same file numbers again, so they have to be closed here.
        rt::fileCloseAll();
    }
}

TEST_F(FilterComment, FullCommentZoneAsksBeforeReplacing) {
    std::vector<QByteArray> lines;
    for (int k = 1; k <= 25; ++k) lines.push_back("note " + QByteArray::number(k));
    state().filtertext = QStringLiteral("filter : 3 ; axis : x");
    {
        open(lines, 25);
        // The script is keyed on the text of the comment at stake, which the question quotes.
        // Records 22 down to 1 are all filled, so the search finds no free line and the box
        // appears.
        MsgScript box(rt::messageSeam(), {{QStringLiteral("note 23"), rt::btnNo}});
        filtercomment(3);
        EXPECT_EQ(line(23), commentrecord("note 23", "cat", false));
        EXPECT_EQ(readbytes(dir.path() + "/3"), param); // nothing written
        rt::fileCloseAll();
    }
    open(lines, 25);
    MsgScript box(rt::messageSeam(), {{QStringLiteral("note 23"), rt::btnYes}});
    filtercomment(3);
    EXPECT_EQ(line(23), commentrecord("filter : 3 ; axis : x", "cat", false));
    // After Yes only record 23 changes; its old text is dropped, not pushed into the line below.
    EXPECT_EQ(line(22), commentrecord("note 22", "cat", false));
    EXPECT_EQ(core::state().parambuf.nblines, 22);
}

/*
 * Checks the storage set-up by running stepstorage on small invented sets and reading back the
 * shared states it fills. The fixture gives each test a known starting state, and curves()
 * installs the point and weight counts that the set-up reads. Message boxes and console questions
 * are answered by scripts placed on the runtime's seams. The tests cover page arithmetic at its
 * borders, the weight check, the limits of the variations, the step returned, and the abscissa
 * question.
 */
#include "zelmcurvano/acquisition/storage.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/params.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// Starts from an unweighted set read from a file (option "L") in run mode "N", the mode in which
// tables are made; tests change only what they need.
class Storage : public testsupport::StateTest {
  protected:
    Storage() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
        runmode() = "N";
        model::dataset().fileopt = "L";
        // Starts at 1 so that the weight test can tell a raised count (2) from an untouched one.
        output::state().passcount = 1;
    }
    // Curves of the given point counts (and weight counts).
    static void curves(std::vector<int32_t> pts, std::vector<int32_t> wts = {}) {
        const int16_t n = int16_t(pts.size());
        core::state().nbcourbes = n;
        // The tables must be made for n curves before the counts are written into them.
        makecurvetables(n);
        for (int16_t c = 1; c <= n; ++c) {
            // The counts arrive 0-based while the tables start at curve 1, hence the shift by one.
            state().nbpoints[c] = pts[c - 1];
            if (!wts.empty()) state().nbpondcourbe[c] = wts[c - 1];
        }
    }
    // The first 20 characters of a message are enough to recognise it in a script.
    static QString m(int16_t n) { return core::msg(n).left(20); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromLatin1(t)); }
};

TEST_F(Storage, PagesOfTheLongestCurve) {
    struct Case {
        int32_t longest;
        int16_t pages;
        // The cases sit on both sides of each page border: 32766 still fits one page, 32767 needs
        // two, 65533 needs three, and an empty curve still has one.
        int32_t perpage;
    } cases[] = {{10, 1, 10},       {32766, 1, 32766}, {32767, 2, 32766},
                 {65532, 2, 32766}, {65533, 3, 32766}, {0, 1, 0}};
    for (const Case& k : cases) {
        model::dataset().fileopt = "S";
        // The second curve is half as long, so the expected total of points is longest + longest /
        // 2, and the maximum must come from curve 1.
        curves({k.longest, k.longest / 2});
        WizardRun run;
        EXPECT_EQ(stepstorage(run), Step::Dates);
        EXPECT_EQ(state().nbpages, k.pages) << k.longest;
        EXPECT_EQ(core::state().ptsperpage, k.perpage) << k.longest;
        EXPECT_EQ(state().maxptcourbe, k.longest);
        EXPECT_EQ(state().totpoints, k.longest + k.longest / 2);
        // Two curves give three rows, because row 0 belongs to no curve.
        ASSERT_EQ(model::dataset().ptval.size(), 3u);
        // The row is as long as the curve and not as the page: 65533 points lie in one row
        // although a page holds 32766.
        EXPECT_EQ(model::dataset().ptval[1].size(), size_t(k.longest))
            << "every point of the curve has its place";
        EXPECT_EQ(curves::state().ptscr[1].size(), size_t(k.longest));
        // The printer's positions wait for a drawing that prints.
        ASSERT_EQ(curves::state().ptprn.size(), 3u);
        EXPECT_TRUE(curves::state().ptprn[1].empty()) << k.longest;
        // So do the sign marks, for a scale that is semi-logarithmic.
        ASSERT_EQ(scales::state().ptnegmark.size(), 3u);
        EXPECT_TRUE(scales::state().ptnegmark[2].empty()) << k.longest;
    }
    int16_t page = 0;
    int32_t offset = 0;
    for (auto [n, p, o] : {std::tuple{1, 1, 1}, {32766, 1, 32766}, {32767, 2, 1}, {65533, 3, 1}}) {
        pageof(n, page, offset);
        EXPECT_EQ(page, p) << n;
        EXPECT_EQ(offset, o) << n;
        // pointindex must undo pageof: page 2, offset 1 leads back to point 32767.
        EXPECT_EQ(pointindex(offset, page), n);
    }
}

// Passcount rises only when the sum of the weight counts equals the stored total and that total is
// above 0.
TEST_F(Storage, WeightCheckOfTheSet) {
    output::state().weightopt = "O";
    struct Case {
        const char* fileopt;
        std::vector<int32_t> wts;
        int32_t total;
        int16_t passcount;
        bool error;
    } cases[] = {
        {"L", {60, 60}, 120, 2, false},
        {"L", {0, 0}, 0, 1, false},
        {"L", {60, 59}, 120, 1, true},
        // A typed set has no weight values yet: the total of the set opened
        // before it must not set off the check.
        {"S", {0, 0}, 120, 1, false},
        {"NS", {0, 0}, 45, 1, false},
    };
    for (const Case& k : cases) {
        model::dataset().fileopt = k.fileopt;
        curves({60, 60}, k.wts);
        // Stands for the total a previous set left behind; the typed cases must see it reset to 0.
        core::state().nbweights = k.total;
        output::state().passcount = 1;
        Boxes b(rt::messageSeam());
        if (k.error) b.expect(m(1115), 1);
        WizardRun run;
        stepstorage(run);
        EXPECT_EQ(output::state().passcount, k.passcount) << k.fileopt << k.total;
        EXPECT_TRUE(b.done());
        if (QString(k.fileopt) != "L") { EXPECT_EQ(core::state().nbweights, 0); }
    }
}

// Each limit is crossed by one while the other is kept: 2 * 16384 = 32768 is too many points, and
// 26 is one curve too many.
TEST_F(Storage, VariationsWithinTheirLimits) {
    struct Case {
        int32_t points;
        int16_t ncurves;
        bool made;
    } cases[] = {{16383, 25, true}, {16384, 25, false}, {16383, 26, false}};
    for (const Case& k : cases) {
        curves(std::vector<int32_t>(size_t(k.ncurves), k.points));
        // Set to "o" for each case, so that a refusal shows as "n" and an accepted case as
        // unchanged.
        model::dataset().optvariation = "o";
        // Emptied because a refused case leaves the table as it finds it; rows of the case before
        // would spoil the size check.
        state().vartab.clear();
        Boxes b(rt::messageSeam());
        if (!k.made) b.expect(m(749), 1);
        WizardRun run;
        stepstorage(run);
        EXPECT_EQ(state().vartab.size(), k.made ? size_t(k.ncurves) + 1 : 0u) << k.points << " " << k.ncurves;
        EXPECT_EQ(model::dataset().optvariation, k.made ? "o" : "n");
        // Twice the points plus one, so 16383 points give rows of 32767 places.
        if (k.made) { EXPECT_EQ(state().vartab[1].size(), size_t(2 * k.points + 1)); }
    }
}

TEST_F(Storage, WhereTheStepGoes) {
    WizardRun run;
    run.weightsperpoint = "O";
    output::state().weightopt = "O";
    curves({4, 5});
    model::dataset().fileopt = "S";
    EXPECT_EQ(stepstorage(run), Step::Dates);
    EXPECT_EQ(state().poidspt[2].size(), 5u);
    // With a weight per point the maximum is the page size, here the 5 points of the longer curve.
    EXPECT_EQ(state().maxpond, 5);
    EXPECT_EQ(model::dataset().optvariation, "n");
    // The image in memory keeps its points as they are.
    model::dataset().fileopt = "M";
    // Seven points match neither curve (4 and 5), so a rebuilt table would show at once.
    model::dataset().ptval.assign(2, std::vector<PointXY>(7));
    EXPECT_EQ(stepstorage(run), Step::PointLoop);
    EXPECT_EQ(model::dataset().ptval[1].size(), 7u);
    // Nor is anything made for a run mode other than N and P.
    model::dataset().fileopt = "L";
    runmode() = "X";
    EXPECT_EQ(stepstorage(run), Step::PointLoop);
    EXPECT_EQ(model::dataset().ptval[1].size(), 7u);
    // The counts are still worked out in this mode, although the point table is left alone.
    EXPECT_EQ(core::state().ptsperpage, 5);
}

TEST_F(Storage, AbscissaSuggestion) {
    curves({10, 12});
    state().defmode = "intra";
    {
        Console con(rt::consoleSeam());
        // The script holds no reply, since 10 and 12 points must end the call before its question.
        askdefmode(); // not asked for curves of different lengths
        EXPECT_EQ(state().defmode, "intra");
    }
    curves({12, 12});
    struct Case {
        std::vector<const char*> replies;
        const char* mode;
    } cases[] = {{{"3", "1"}, "inter"}, {{"2"}, "intra"}, {{"01", "0"}, ""}, {{nullptr}, "intra"}};
    for (const Case& k : cases) {
        // Starting from "intra" shows both that "0" empties the mode and that a cancel leaves it.
        state().defmode = "intra";
        Console con(rt::consoleSeam());
        for (const char* r : k.replies) con.expect(m(1169), r ? say(r) : rt::ConsoleReply::cancel());
        askdefmode();
        EXPECT_EQ(state().defmode, k.mode) << k.replies[0];
    }
}

} // namespace
} // namespace acquisition

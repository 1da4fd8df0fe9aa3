/*
 * Checks the point questions and the end of the point pass against scripted console replies. The
 * fixture holds two curves of three points on one page, and at() sets the current position that
 * the suggestions read. Each script lists the questions expected in order with their replies, so
 * it shows both what is asked and how often. The later tests call steplabels repeatedly on the
 * same state, so each call builds on the settings left by the one before.
 */
#include "zelmcurvano/acquisition/typedpoints.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

rt::ConsoleReply say(const QString& t) {
    return rt::ConsoleReply::answer(t);
}
QString x() {
    // The first 12 characters pick out the x question, whatever point and curve text follows it.
    return core::msg(147).left(12);
}
QString y() {
    return core::msg(148).left(12);
}

class Typing : public testsupport::StateTest {
  protected:
    WizardRun run;
    Typing() {
        model::reset();
        auto& c = core::state();
        c.lang = "A";
        c.abortflag = "N";
        c.nbcourbes = 2;
        // Slot 0 belongs to no curve; curves 1 and 2 have three points each, matching the rows
        // made below.
        c.curvepts = {0, 3, 3};
        model::dataset().ptval.assign(3, std::vector<PointXY>(3, PointXY{0, 0}));
        model::dataset().fileopt = "NS";
    }
    // Places point n of curve c as the loop does (one page).
    static void at(int16_t c, int32_t n) {
        core::state().curcourbe = c;
        // On a single page the offset equals the point number.
        core::state().curoffset = n;
        model::dataset().curpage = 1;
    }
};

TEST_F(Typing, TheSuggestedAbscissaFollowsTheMode) {
    auto& p = model::dataset().ptval;
    p[1] = {{4, 0}, {0, 0}, {6, 0}};
    p[2] = {{7, 0}, {0, 0}, {0, 0}};
    struct Case {
        const char* mode;
        int16_t c;
        int32_t n;
        const char* suggested;
    } cases[] = {
        {"inter", 1, 1, ""}, {"inter", 2, 1, "4"}, {"inter", 2, 2, ""} /* 0 is never offered */,
        {"intra", 1, 1, ""}, {"intra", 2, 2, "7"}, {"intra", 1, 3, ""},
        {"", 2, 1, ""},
    };
    for (const Case& k : cases) {
        state().defmode = k.mode;
        // Each call writes (1, 2) over its point. Unless it is put back, the first case would
        // replace the 4 that the second expects.
        const PointXY keep = p[k.c][k.n - 1];
        at(k.c, k.n);
        Console con(rt::consoleSeam(), {{x(), say("1")}, {y(), say("2")}});
        EXPECT_EQ(typepoint(run, k.c, k.n), Typed{});
        EXPECT_EQ(con.requests()[0].defanswer, k.suggested) << k.mode << " " << k.c << "/" << k.n;
        EXPECT_EQ(con.requests()[0].prefill, k.suggested);
        EXPECT_TRUE(con.requests()[0].needanswer);
        EXPECT_TRUE(con.requests()[1].defanswer.isEmpty()) << "no default ordinate";
        p[k.c][k.n - 1] = keep;
    }
}

// The word, the value too large and the value too close to 0 are each refused, so x is asked four
// times before 2.5 is taken, and y twice.
TEST_F(Typing, QuestionTextsAndRefusedValues) {
    at(2, 3);
    // A value single precision cannot hold is asked again, like a word.
    Console con(rt::consoleSeam(), {{x(), say("abc")},
                                    {x(), say("1e39")},
                                    {x(), say("-1e-50")},
                                    {x(), say("2.5")},
                                    {y(), say("1e40")},
                                    {y(), say("-3")}});
    EXPECT_EQ(typepoint(run, 2, 3), Typed{});
    // Point 3 lies at index 2 of its row.
    EXPECT_EQ(model::dataset().ptval[2][2], (PointXY{2.5f, -3}));
    EXPECT_EQ(con.asked()[0], core::msg(147) + " 3  courbe/curve :  2");
    // Entry 4 is the first y question, after the four for x.
    EXPECT_EQ(con.asked()[4], core::msg(148) + " 3  courbe/curve :  2");
}

// A cancelled question leads back to the point loop, whether at x or y; a closed one ends the run.
TEST_F(Typing, AnnulAndAbortAtEveryQuestion) {
    at(1, 1);
    {
        Console con(rt::consoleSeam(), {{x(), rt::ConsoleReply::cancel()}});
        EXPECT_EQ(typepoint(run, 1, 1), Step::PointLoop);
    }
    {
        Console con(rt::consoleSeam(), {{x(), say("1")}, {y(), rt::ConsoleReply::cancel()}});
        EXPECT_EQ(typepoint(run, 1, 1), Step::PointLoop);
    }
    {
        Console con(rt::consoleSeam(), {{x(), say("1")}, {y(), rt::ConsoleReply::close()}});
        EXPECT_EQ(typepoint(run, 1, 1), Step::End);
    }
}

TEST_F(Typing, LabelsOfTheNonNumericVariable) {
    auto& a = state();
    model::dataset().varnonum = "O";
    model::dataset().axenonum = "X";
    model::dataset().nbptnonum = 2;
    // The lower-case letter shows that the option is compared ignoring case.
    model::dataset().fileopt = "s";
    const QString label = core::msg(377);
    Console con(rt::consoleSeam(), {{label, say("north")},
                                    {label, rt::ConsoleReply::cancel()},
                                    {label, say("south")},
                                    {label, say("east")}});
    // The first call takes "north" and is cancelled at label 2; the second starts over, so "south"
    // replaces "north".
    EXPECT_EQ(steplabels(run), Step::Labels) << "annul asks again from label 1";
    EXPECT_EQ(steplabels(run), Step::Shift);
    ASSERT_GE(a.libnonum.size(), 3u);
    EXPECT_EQ(a.libnonum[1], "south");
    EXPECT_EQ(a.libnonum[2], "east");
    // The second question of the first call: the axis name and point number stand between the two
    // messages.
    EXPECT_EQ(con.asked()[1], label + "X ; point 2 " + core::msg(926));

    model::dataset().fileopt = "L"; // a set read from its file asks nothing
    // The script has no replies left, so a label question here would have nothing to answer it.
    EXPECT_EQ(steplabels(run), Step::Shift);
}

TEST_F(Typing, PlottedCountsAndExtremes) {
    auto& a = state();
    model::dataset().ptval[1] = {{5, 1}, {5, -2}, {5, 8}};
    model::dataset().ptval[2] = {{5, 3}, {5, 4}, {5, 30}};
    // Without a filter this page size is what becomes maxptplot.
    core::state().ptsperpage = 3;
    EXPECT_EQ(steplabels(run), Step::Shift);
    EXPECT_EQ(model::dataset().nbptplot, (std::vector<int32_t>{0, 3, 3}));
    EXPECT_EQ(a.maxptplot, 3);
    EXPECT_EQ(model::dataset().dxmin, 5);
    EXPECT_EQ(run.passxmax, 5) << "every abscissa equal";
    EXPECT_EQ(model::dataset().dymin, -2);
    EXPECT_EQ(model::dataset().dymax, 30);

    model::dataset().varskip = 1; // the variations leave out each curve's last point
    steplabels(run);
    // Point 3 of each curve drops out, and with it the 8 and the 30; the largest y left is 4.
    EXPECT_EQ(model::dataset().dymax, 4);

    a.optfilter = "o";
    a.keptcount = {0, 1, 2};
    model::dataset().fileopt = "L";
    // A marker no data point has, so an unwanted pass would overwrite it visibly.
    model::dataset().dymax = 99;
    steplabels(run);
    EXPECT_EQ(model::dataset().nbptplot, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(a.maxptplot, 2);
    EXPECT_EQ(model::dataset().dymax, 99) << "no extremes pass for a set read from its file";
    runmode() = "P";
    steplabels(run);
    // varskip is still 1, so the kept counts 1 and 2 leave no point of curve 1 and one of curve 2.
    // The maximum starts at y = 1 of the first point and rises to 3.
    EXPECT_EQ(model::dataset().dymax, 3) << "except in new-parameters mode";
}

TEST_F(Typing, TheLimitsWarningNamesBothCounts) {
    using Boxes = rt::Script<rt::MessageRequest, int16_t>;
    // One box is scripted for two calls: the first reports 0 and 4, the second has both counts at
    // 0 and must stay silent.
    Boxes b(rt::messageSeam(), {{core::msg(1345).left(20), 1}});
    run.xoutcount = 0;
    run.youtcount = 4;
    limitswarning(run);
    EXPECT_TRUE(b.requests()[0].text.endsWith("0-4"));
    run.youtcount = 0;
    limitswarning(run); // nothing out of range: no box
}

} // namespace
} // namespace acquisition

// The display-speed benchmark: its arc cosine, its 50 ms loop and the
// dialog that asks for the acceleration rate.
#include "zelmcurvano/curves/speed.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <chrono>
#include <cmath>
#include <numbers>

using namespace curves;

namespace {

using Speed = scalestest::ScaleTest;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;

TEST(Arccos, AgreesWithTheLibraryOnTheCallersRange) {
    // The drawing passes |dx| / length, the benchmark cosines.
    for (int i = -999; i <= 1000; ++i) {
        const float x = float(i / 1000.0);
        if (x == 1) continue;
        EXPECT_NEAR(arccos(x), std::acos(double(x)), 1e-5) << x;
    }
    EXPECT_EQ(arccos(0), 1.5708f);
    EXPECT_EQ(arccos(1), 0.0f);
    EXPECT_EQ(arccos(-1), 0.0f); // the two ends share the shortcut
    EXPECT_NEAR(arccos(0.5f), 1.0472, 1e-4);
    EXPECT_NEAR(arccos(-0.5f), 2.0944, 1e-4);
}

TEST(Segangle, DirectionRoundTheTurnMatchesAtan2) {
    // Both axes, the four quadrants and the null segment.
    const float d[] = {-7, -1, -0.25f, 0, 0.25f, 1, 7};
    for (float dx : d) {
        for (float dy : d) {
            const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
            double want = std::atan2(double(dy), double(dx));
            if (want < 0) want += 2 * std::numbers::pi;
            const float got = segangle(dx, dy, r);
            EXPECT_NEAR(got, want, 1e-5) << dx << "," << dy;
            EXPECT_GE(got, 0.0f);
            EXPECT_LT(got, 6.2831855f);
        }
    }
    EXPECT_NEAR(segangle(1, 1, std::sqrt(2.0)), 0.785, 1e-3);
    EXPECT_EQ(segangle(-1, 0, 1), 3.1415927f);
    EXPECT_EQ(segangle(0, 0, 0), 0.0f);
    EXPECT_EQ(segangle(0, -3, 3), 9.424778f / 2);
}

TEST_F(Speed, ArccosBeyondOneAsksTheErrorQuestion) {
    answers = {6};
    EXPECT_EQ(arccos(1.5f), 0.0f);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(698))) << boxes[0].toStdString();
    EXPECT_EQ(core::state().abortflag, QString()) << "Yes goes on";
    answers = {7};
    EXPECT_EQ(arccos(-2), 0.0f);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O")) << "No abandons the command";
    EXPECT_EQ(core::state().leafprocname, QStringLiteral("arccos"));
}

TEST_F(Speed, LoopCountsForFiftyMillisecondsUnlessAbandoned) {
    const auto keep = services::speedloophook();
    installhooks();
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t n = services::speedloophook()(INT32_MAX);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    services::speedloophook() = keep;
    // Many rounds, but how many depends on the machine and its load: under
    // the sanitizers on a busy machine a round can take 100 us.
    EXPECT_GT(n, 10);
    EXPECT_GE(ms, 50);
    EXPECT_LT(ms, 1000);
    core::state().abortflag = QStringLiteral("O");
    EXPECT_EQ(speedloop(), 0);
}

// The start asks only whether the count reaches 500: the loop that stops
// there gives every such caller the verdict of the full 50 ms count, at
// once on a machine that reaches it.
TEST_F(Speed, LoopStopsOnceTheCountAskedForIsReached) {
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t capped = speedloop(500);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    const int32_t full = speedloop();
    EXPECT_EQ(capped < 500, full < 500) << capped << " against " << full;
    EXPECT_LE(capped, 500);
    if (capped == 500) { EXPECT_LT(ms, 50) << "went on counting after 500"; }
    if (capped < 500) { EXPECT_EQ(capped, full) << "a slow machine counts the whole 50 ms"; }
    core::state().abortflag = QStringLiteral("O");
    EXPECT_EQ(speedloop(500), 0) << "abandoned: slow, as the full loop says";
}

TEST_F(Speed, DialogShowsTheCountAndAsksARateFromOneToTen) {
    core::state().lang = QStringLiteral("A");
    struct Case {
        std::vector<rt::PromptReply> replies;
        int16_t rate;
    } cases[] = {
        {{rt::PromptReply::answer("")}, 5},
        {{rt::PromptReply::answer("10")}, 10},
        {{rt::PromptReply::answer("0"), rt::PromptReply::answer("11"), rt::PromptReply::answer("1")}, 1},
        {{rt::PromptReply::answer("2.5")}, 2},
        {{rt::PromptReply::answer("3.5")}, 4},
        {{rt::PromptReply::answer("fast"), rt::PromptReply::answer("99999"), rt::PromptReply::answer("7")},
         7},
        {{rt::PromptReply::answer("10.5")}, 10},
        {{rt::PromptReply::cancel()}, 5},
        {{rt::PromptReply::close()}, 0},
    };
    for (const auto& c : cases) {
        core::state().promptclosed.clear();
        PromptScript ask(rt::promptSeam());
        for (const auto& r : c.replies) ask.expect(QString(), r);
        EXPECT_EQ(speedtest(), c.rate) << c.replies.front().text.toStdString();
        ASSERT_EQ(ask.requests().size(), c.replies.size());
        const auto& req = ask.requests().front();
        // The count asked about is the one kept, and it is measured once.
        const QString count = QString::number(state().speedcount);
        EXPECT_GT(state().speedcount, 0);
        EXPECT_TRUE(
            req.prompt.startsWith("Number of program lines executed in 5 seconds = " + count +
                                  " Please enter an acceleration rate between 1 (slow) and 10 (quick)\r\n"
                                  "Comparative speeds : \r\n486 DX2 66 Mhz =290"))
            << req.prompt.toStdString();
        EXPECT_EQ(req.title, QStringLiteral("Testing bench of Zelm-Curvano"));
        EXPECT_EQ(req.defaultText, QStringLiteral("5"));
        for (const auto& r : ask.requests()) EXPECT_EQ(r.prompt, req.prompt);
    }
}

} // namespace

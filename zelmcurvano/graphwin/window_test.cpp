#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/output/state.h"

#include <gtest/gtest.h>

namespace {

// The load's sizes in twips by screen size.
TEST(GraphWindowLoad, SizesByScreen) {
    struct Case {
        int16_t w, h;
        double defw, defh, button, graphw, off;
    };
    for (const Case& k :
         {Case{640, 480, 9600, 7200, 960, 9650, 643.75}, Case{800, 600, 12000, 9000, 1200, 12062.5, 742.1875},
          Case{1024, 768, 15360, 11520, 1536, 15440, 1110}, Case{1280, 720, 19200, 10800, 1920, 19300, 0}}) {
        const graphwin::LoadSizes z = graphwin::loadsizes(k.w, k.h);
        EXPECT_DOUBLE_EQ(z.defwidth, k.defw) << k.w;
        EXPECT_DOUBLE_EQ(z.defheight, k.defh) << k.w;
        EXPECT_DOUBLE_EQ(z.button, k.button) << k.w;
        EXPECT_DOUBLE_EQ(z.graphwidth, k.graphw) << k.w;
        EXPECT_DOUBLE_EQ(z.off, k.off) << k.w;
    }
}

// Only whole 46-byte records count.
TEST(GraphWindowLoad, TuningRecordCounts) {
    EXPECT_EQ(graphwin::tuningrecords(0), 0);
    EXPECT_EQ(graphwin::tuningrecords(46), 1);
    EXPECT_EQ(graphwin::tuningrecords(100), 2);
    EXPECT_EQ(graphwin::tuningrecords(115), 2);
    EXPECT_EQ(graphwin::tuningrecords(45), 0);
}

// 600 ticks end the viewing; the count starts again.
TEST(GraphWindowDisplay, SixHundredTicksEndTheViewing) {
    graphwin::StateGuard g;
    output::StateGuard o;
    output::state().optprogress = QStringLiteral("O");
    for (int i = 0; i < 599; ++i) graphwin::timertick();
    EXPECT_EQ(output::state().viewdone, 0);
    graphwin::timertick();
    EXPECT_NE(output::state().viewdone, 0);
    EXPECT_EQ(graphwin::state().viewticks, 0);
    EXPECT_EQ(output::state().optprogress, QStringLiteral("n"));
}

} // namespace

#include "zelmcurvano/bellows/geometry.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

struct Fresh : testsupport::StateTest {
    void SetUp() override { testsupport::freshstate(); }
};

TEST(BellowsGeometry, DistanceAndToleranceByMode) {
    EXPECT_DOUBLE_EQ(bellows::dist(0, 0, 3, 4), 5.0);
    struct Case {
        double a, b;
        int16_t mode;
        bool near;
    };
    for (const Case& c : {Case{1.5, 1.52, 1, true}, Case{1.5, 1.53, 1, false}, Case{1.5, 1.50005, 0, true},
                          Case{1.5, 1.5002, 0, false}, Case{7, 7, 2, false}, Case{7, 7, -1, false}})
        EXPECT_EQ(bellows::nearequalmode(c.a, c.b, c.mode), c.near)
            << c.a << " " << c.b << " mode " << c.mode;
    EXPECT_EQ(bellows::anglebracket(QStringLiteral("sommet")), QStringLiteral("<sommet>"));
}

// Two links 1.5 apart on both lines; the coordinates carry digits that a
// Single cannot hold, so the kept segments show the widening.
TEST_F(Fresh, LinkSegmentsKeptByMatchOrMismatch) {
    auto& s = bellows::state();
    s.interrib = 1.5f;
    s.linklines.assign(3, {});
    s.linklines[1].x1 = 0.1;
    s.linklines[1].y1 = 0;
    s.linklines[1].x2 = 10.1;
    s.linklines[1].y2 = 5;
    s.linklines[2].x1 = 1.6;
    s.linklines[2].y1 = 0;
    s.linklines[2].x2 = 11.6;
    s.linklines[2].y2 = 5;
    s.diaglines1.assign(3, {});
    s.diaglines2.assign(3, {});
    EXPECT_EQ(bellows::linksegmatch(2), 2);
    EXPECT_EQ(s.diaglines1[2].x1, static_cast<double>(0.1f));
    EXPECT_EQ(s.diaglines1[2].x2, static_cast<double>(1.6f));
    EXPECT_EQ(s.diaglines2[2].x1, static_cast<double>(10.1f));
    EXPECT_EQ(s.diaglines2[2].y2, 5.0);
    EXPECT_EQ(bellows::linksegother(2), 0);
    EXPECT_EQ(s.diaglines1[2].x1, 0.0);
    EXPECT_EQ(s.diaglines2[2].x2, 0.0);

    // one side off the rib width: each selector keeps the other side
    s.linklines[2].x2 = 13.1;
    EXPECT_EQ(bellows::linksegmatch(2), 1);
    EXPECT_EQ(s.diaglines2[2].x2, 0.0);
    EXPECT_EQ(bellows::linksegother(2), 1);
    EXPECT_EQ(s.diaglines1[2].x2, 0.0);
    EXPECT_EQ(s.diaglines2[2].x2, static_cast<double>(13.1f));
}

TEST_F(Fresh, LinkSegmentFailureIsReportedAndAbandons) {
    bellows::state().linklines.assign(2, {}); // no link 2
    const int32_t before = core::state().cmdcount;
    Boxes boxes(rt::messageSeam(), {{QStringLiteral("error message"), rt::btnOK}});
    EXPECT_EQ(bellows::linksegmatch(2), 0);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

TEST_F(Fresh, LayerConditionTexts) {
    struct Case {
        const char* text;
        int16_t result;
        float v1;
    };
    const Case cases[] = {
        {"<=50", 1, 50},
        {">=3", 2, 3},
        {"=<50", 3, 50},
        {"=>4", 4, 4},
        {"<50", 5, 50},
        {">7", 6, 7},
        {"=50", 7, 50},
        {"50", 0, 0},
        {"<abc", 0, 0},
        {">20 AND <80", 5, 80},
        {"", 0, 0},
        {"< 12 ", 5, 12},
        {">20 and <80 and >5", -2, 0},
        {"<10 or >90 and =50", -2, 0},
    };
    for (const Case& c : cases) {
        auto& s = bellows::state();
        s.condvalues = {};
        EXPECT_EQ(bellows::layercondition(QString::fromLatin1(c.text)), c.result) << c.text;
        if (c.result >= 1 && c.result <= 7) { EXPECT_FLOAT_EQ(s.condvalues[1], c.v1) << c.text; }
    }
    auto& s = bellows::state();
    EXPECT_EQ(bellows::layercondition(QStringLiteral(">20 and <80")), 8);
    EXPECT_EQ(s.condops[1], 6);
    EXPECT_EQ(s.condops[2], 5);
    EXPECT_FLOAT_EQ(s.condvalues[1], 20);
    EXPECT_FLOAT_EQ(s.condvalues[2], 80);
    EXPECT_EQ(bellows::layercondition(QStringLiteral("<10 or >90")), 9);
    EXPECT_FLOAT_EQ(s.condvalues[2], 90);
    EXPECT_EQ(bellows::layercondition(QStringLiteral(">20 and 80")), 0);
}

TEST_F(Fresh, LayerConditionReadsEitherSeparator) {
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        Sep guard(sep);
        for (const char* text : {"x >= 2,5", "x >= 2.5"}) {
            bellows::state().condvalues = {};
            EXPECT_EQ(bellows::layercondition(QString::fromLatin1(text)), 2)
                << text << " under " << sep.toLatin1();
            EXPECT_FLOAT_EQ(bellows::state().condvalues[1], 2.5f) << text;
        }
    }
}

} // namespace

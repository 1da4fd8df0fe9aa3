/*
 * Checks the release test on files that the fixtures build in memory. The first test ties the
 * builders to fixed byte positions, so that the later ones, which pass their output to
 * detectrelease, rest on known layouts. Positions named in comments count from 1, while the byte
 * arrays count from 0.
 */
#include "dralbo/layouts.h"

#include "dralbo/fixtures.h"

#include <gtest/gtest.h>

using dralbo::Kind;
using dralbo::Release;
using namespace fixtures;

TEST(Layouts, FixturesFollowThePositionsOfEachRelease) {
    Set s;
    s.curves = {Curve{}};
    const QByteArray r4 = buildxy(Release::R4, s);
    // 101 header bytes, 3 separators, one 58-byte record, 3 points of 30 bytes and 2050 comment
    // bytes: 101 + 3 + 58 + 90 + 2050 = 2302.
    EXPECT_EQ(r4.size(), 2302);
    EXPECT_EQ(r4.at(101), '|'); // separator at 102
    EXPECT_EQ(r4.at(160), '#'); // separator at 161
    const QByteArray r5 = buildxy(Release::R5, s);
    // The record grows to 62 bytes and five two-byte markers take the place of the separators: 101
    // + 10 + 62 + 90 + 2050 = 2313.
    EXPECT_EQ(r5.size(), 2313);
    EXPECT_EQ(r5.mid(101, 2), "A1");
    EXPECT_EQ(r5.mid(165, 2), "B2");
    // The curve has no weights, so C3 and D4 touch; each weight would put 14 bytes between them.
    EXPECT_EQ(r5.mid(257, 4), "C3D4");
    EXPECT_EQ(r5.mid(2311, 2), "E5");
    EXPECT_EQ(buildtms(true).size(), buildtms(false).size() + 5);
}

TEST(Layouts, TellsEveryReleaseApart) {
    Set plain;
    Set one;
    one.curves = {Curve{}};
    Set ext = afterconv(3, plain);
    ext.ext = '1';
    Set xext = ext;
    xext.ext = 'X';
    Set tuned = plain;
    tuned.tunings = 2;
    Set junk = plain;
    // Behind a comment block, ten bytes cannot be one separator and whole 46-byte tuning records,
    // since 9 are left over; that keeps such a file from passing for R2.
    junk.junk = "0123456789";
    Set inuse = plain;
    inuse.status = "*****";
    Set zeroshift = plain;
    // R2 and R3 have equal lengths when the comments take 2050 bytes, and a zero shift does not
    // tell them apart, so the last eight header bytes must decide.
    zeroshift.xshift = 0;
    struct Case {
        const char* what;
        QByteArray bytes;
        Release expected;
    };
    // The shortened files fail on length: even without curves, R0 needs 96 + 3 + 2050 = 2149
    // bytes, more than the 2000 left here.
    const Case cases[] = {
        {"R0", buildxy(Release::R0, junk), Release::R0},
        {"R1 with bytes behind its comments", buildxy(Release::R1, junk), Release::R1},
        {"R1 in use",
         buildxy(Release::R1,
                 [&] {
                     Set s = junk;
                     s.status = "*****";
                     return s;
                 }()),
         Release::R1},
        {"R2", buildxy(Release::R2, plain), Release::R2},
        {"R2 with tunings", buildxy(Release::R2, tuned), Release::R2},
        {"R2 with a zero x shift", buildxy(Release::R2, zeroshift), Release::R2},
        {"R3", buildxy(Release::R3, afterconv(3, plain)), Release::R3},
        {"R3 with a zero x shift", buildxy(Release::R3, afterconv(3, zeroshift)), Release::R3},
        {"R3 extended comments", buildxy(Release::R3, ext), Release::R3},
        {"R3 extended comments X", buildxy(Release::R3, xext), Release::R3},
        {"R4", buildxy(Release::R4, afterconv(3, plain)), Release::R4},
        {"R4 one curve", buildxy(Release::R4, afterconv(3, one)), Release::R4},
        {"R4a", buildxy(Release::R4a, afterconv(3, plain)), Release::R4a},
        {"R4b", buildxy(Release::R4b, afterconv(52, afterconv(3, plain))), Release::R4b},
        {"R5", buildxy(Release::R5, afterconv(52, afterconv(3, tuned))), Release::R5},
        {"R5 in use", buildxy(Release::R5, afterconv(3, inuse)), Release::R5},
        {"R5 cut short", buildxy(Release::R5, afterconv(3, plain)).chopped(3), Release::Unknown},
        {"R3 cut short", buildxy(Release::R3, afterconv(3, plain)).left(700), Release::Unknown},
        {"R0 cut short", buildxy(Release::R0, plain).left(2000), Release::Unknown},
        {"three bytes", "abc", Release::Unknown},
        {"text", QByteArray(3000, 'z'), Release::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Names are compared instead of enum values so that a failure prints a readable release.
        EXPECT_EQ(releasename(dralbo::detectrelease(c.bytes, Kind::Xy).release), releasename(c.expected));
    }
    EXPECT_EQ(dralbo::detectrelease(buildtms(false), Kind::Tms).release, Release::R0);
    EXPECT_EQ(dralbo::detectrelease(buildtms(true), Kind::Tms).release, Release::R1);
    EXPECT_EQ(dralbo::detectrelease(buildlin(false), Kind::Lin).release, Release::R0);
    EXPECT_EQ(dralbo::detectrelease(buildlin(true), Kind::Lin).release, Release::R1);
    // The kind comes from the caller and is not worked out from the bytes: a Lin header lacks the
    // tag expected in a Tms file.
    EXPECT_EQ(dralbo::detectrelease(buildlin(false), Kind::Tms).release, Release::Unknown);
}

// The lowest bit of the character code decides: '1' is 49, odd, and '0' is 48, even. 'X' is 88,
// also even, and gets 5300 only because it is tested by itself.
TEST(Layouts, CommentSizeFollowsTheExtendedField) {
    EXPECT_EQ(dralbo::commentsize('1'), 5300);
    EXPECT_EQ(dralbo::commentsize('X'), 5300);
    EXPECT_EQ(dralbo::commentsize('0'), 2050);
    EXPECT_EQ(dralbo::commentsize(' '), 2050);
    EXPECT_EQ(dralbo::commentsize('\0'), 2050);
}

#include "forms/frameplace.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

const QRect area(0, 0, 1280, 1024);
const QMargins drawn(1, 20, 1, 5);
const QSize least(100, 50);

// Looks at the window until it settles or asks for a move; the number of
// looks is bounded, as the pauses between them would be.
FramePlace::Step lookUntil(FramePlace& p, const QRect& inner, const QMargins& m, bool framed) {
    FramePlace::Step s;
    for (int k = 0; k < FramePlace::framingLooks + 2; ++k) {
        s = p.look(inner, m, framed, area, least);
        if (s.move || !s.again) break;
    }
    return s;
}

TEST(FramePlace, APlaceCountsOnlyOnceTheWindowStandsThere) {
    FramePlace p;
    p.shown(QRect(400, 300, 600, 400));
    // The window manager reports the corner for a moment while it frames:
    // nothing is taken from it, and the window is not pulled into the screen
    // from there.
    const FramePlace::Step corner = p.look(QRect(0, 0, 600, 400), drawn, true, area, least);
    EXPECT_FALSE(corner.move);
    EXPECT_TRUE(corner.again);
    EXPECT_FALSE(p.look(QRect(400, 300, 600, 400), drawn, true, area, least).move);
    const FramePlace::Step s = p.look(QRect(400, 300, 600, 400), drawn, true, area, least);
    EXPECT_FALSE(s.move);
    EXPECT_FALSE(s.again);
    EXPECT_EQ(p.hidden(), QPoint(400, 300));
}

TEST(FramePlace, AFramePastTheScreenComesInsideAndShrinks) {
    struct Case {
        QRect inner;
        QPoint client; // where the client area is moved
        QSize size;    // its size, when it shrinks
    } cases[] = {
        {QRect(-50, 5, 600, 400), QPoint(1, 20), {}},
        {QRect(1000, 900, 600, 400), QPoint(1280 - 601, 1024 - 405), {}},
        {QRect(10, 30, 1400, 1100), QPoint(1, 20), QSize(1278, 999)},
    };
    for (const Case& c : cases) {
        FramePlace p;
        p.shown(c.inner);
        const FramePlace::Step s = lookUntil(p, c.inner, drawn, true);
        ASSERT_TRUE(s.move) << c.inner.x() << "," << c.inner.y();
        EXPECT_EQ(*s.move, c.client);
        EXPECT_EQ(s.resize.value_or(QSize()), c.size);
        EXPECT_FALSE(p.hidden()) << "a place not yet stood at is kept";
    }
}

TEST(FramePlace, AFramePlacedByEstimatedMarginsGoesWhereItWasPut) {
    // Put at 0,810 before any window was framed, by the designed margins
    // (4, 23): framed by margins of 1 and 20, it goes to 0,810 all the same.
    FramePlace p;
    p.placed(QPoint(0, 810));
    const QRect inner(4, 833, 792, 119);
    p.shown(inner);
    EXPECT_FALSE(p.hidden()) << "hidden before it stood there: the place it was put at holds";
    const FramePlace::Step s = lookUntil(p, inner, drawn, true);
    ASSERT_TRUE(s.move);
    EXPECT_EQ(*s.move, QPoint(1, 830));
    EXPECT_FALSE(lookUntil(p, QRect(1, 830, 792, 119), drawn, true).move);
    EXPECT_EQ(p.hidden(), QPoint(1, 830));
}

TEST(FramePlace, WithoutAWindowManagerTheEstimateHolds) {
    // Never framed: after its looks the window counts as placed by the
    // estimated frame, where the program put it.
    FramePlace p;
    p.placed(QPoint(0, 810));
    const QRect inner(4, 833, 792, 119);
    p.shown(inner);
    const FramePlace::Step s = lookUntil(p, inner, QMargins(4, 23, 4, 4), false);
    EXPECT_FALSE(s.move);
    EXPECT_FALSE(s.again);
    EXPECT_EQ(p.hidden(), QPoint(4, 833));
}

TEST(FramePlace, FramedOnlyAfterItsLooksItStillGoesWhereItWasPut) {
    // A loaded machine: the window manager frames the window after the
    // looks that wait for it, and puts it at the corner.
    FramePlace p;
    p.placed(QPoint(0, 810));
    const QRect inner(4, 833, 792, 119);
    p.shown(inner);
    EXPECT_TRUE(p.pending());
    EXPECT_FALSE(lookUntil(p, inner, QMargins(4, 23, 4, 4), false).again);
    EXPECT_FALSE(p.pending());
    const QRect corner(1, 20, 792, 119);
    const FramePlace::Step s = lookUntil(p, corner, drawn, true);
    ASSERT_TRUE(s.move);
    EXPECT_EQ(*s.move, QPoint(1, 830));
    EXPECT_TRUE(p.pending());
    EXPECT_FALSE(lookUntil(p, QRect(1, 830, 792, 119), drawn, true).move);
    EXPECT_FALSE(p.pending());
    EXPECT_EQ(p.hidden(), QPoint(1, 830));
    // Stood there framed, the place is the window's: moved by the person
    // later, it stays where it is taken.
    EXPECT_FALSE(lookUntil(p, QRect(200, 300, 792, 119), drawn, true).move);
}

TEST(FramePlace, PutByAnEstimatedFrameItKeepsWhatItWasPutFor) {
    // The grid's place, worked out before any frame was drawn by the designed
    // margins (4, 23, 4, 4): against the right edge, in the middle from top
    // to bottom. Framed by margins of 1, 20, 1 and 5 it stays so; a place
    // elsewhere is kept as it was put.
    const QMargins designed(4, 23, 4, 4);
    struct Case {
        QPoint frame;  // as put
        QPoint client; // where the client area goes once framed
    } cases[] = {
        {QPoint(1280 - 848, (1024 - 627) / 2), QPoint(1280 - 842 + 1, (1024 - 625) / 2 + 20)},
        {QPoint(200, 300), QPoint(201, 320)},
    };
    for (const Case& c : cases) {
        FramePlace p;
        p.placed(c.frame, designed);
        const QRect inner(c.frame + QPoint(4, 23), QSize(840, 600));
        p.shown(inner);
        const FramePlace::Step s = lookUntil(p, inner, drawn, true);
        ASSERT_TRUE(s.move) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(*s.move, c.client) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(FramePlace, MovedWhileHiddenItsOldPlaceIsForgotten) {
    FramePlace p;
    p.shown(QRect(400, 300, 600, 400));
    lookUntil(p, QRect(400, 300, 600, 400), drawn, true);
    ASSERT_EQ(p.hidden(), QPoint(400, 300));
    p.shown(QRect(10, 40, 600, 400));
    EXPECT_FALSE(p.hidden());
}

} // namespace
} // namespace forms

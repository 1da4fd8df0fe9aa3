// The run time's drawing semantics, checked headless through the transcript.
#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "draw/trace.h"
#include "runtime/errors.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace draw;

namespace {

// A 1000 x 500 pixel area at 15 twips per pixel: 15000 x 7500 twips.
struct Rec : ::testing::Test {
    // Must be declared before g, which keeps a plain pointer to it: members are built in order and
    // destroyed in reverse, so the surface outlives the Graphics drawing on it.
    RecordingSurface rec{QSizeF(15000, 7500)};
    Graphics g{&rec};
    // Drops the pen, brush and font state lines from the transcript, so a test that compares the
    // rest checks figures, texts and pictures only. Tests that care about state compare
    // rec.lines() or rec.transcript() instead.
    QStringList drawn() const {
        QStringList out;
        for (const QString& l : rec.lines())
            if (!l.startsWith(QLatin1String("pen ")) && !l.startsWith(QLatin1String("brush ")) &&
                !l.startsWith(QLatin1String("font ")))
                out << l;
        return out;
    }
};

// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// comparison rather than here. The path hangs on ZELM_SOURCE_DIR, which must name the source root.
QString golden(const QString& name) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/draw/testdata/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The expected sizes follow from the twips in each unit: 20 to a point (15000 / 20 = 750), 15 to a
// pixel here, 1440 to an inch. A character is 120 wide but 240 high, hence 125 by 31.25.
TEST_F(Rec, ScaleModesGiveTheAreaInTheirUnits) {
    struct Case {
        int mode;
        double width, height;
    } cases[] = {
        {smTwips, 15000, 7500},
        {smPoints, 750, 375},
        {smPixels, 1000, 500},
        {smCharacters, 125, 31.25},
        {smInches, 15000.0 / 1440, 7500.0 / 1440},
        {smCentimeters, 15000 / 1440.0 * 2.54, 7500 / 1440.0 * 2.54},
    };
    for (const Case& c : cases) {
        g.setScaleMode(c.mode);
        EXPECT_NEAR(g.scaleWidth(), c.width, 1e-9) << c.mode;
        EXPECT_NEAR(g.scaleHeight(), c.height, 1e-9) << c.mode;
        EXPECT_EQ(g.scaleLeft(), 0);
    }
    // 8 is the first number past smCentimeters.
    EXPECT_THROW(g.setScaleMode(8), rt::Error);
}

TEST_F(Rec, UserScaleWithNegativeHeightPutsTheOriginBottomLeft) {
    g.scale(0, 100, 200, 0); // y grows upwards
    EXPECT_EQ(g.scaleMode(), smUser);
    EXPECT_EQ(g.scaleHeight(), -100);
    // The height is 0 - 100 = -100, so a unit is 7500 / -100 = -75 twips down the page. y = 0
    // becomes (0 - 100) * -75 = 7500, the bottom edge.
    EXPECT_EQ(g.toTwips(QPointF(0, 0)), QPointF(0, 7500));
    EXPECT_EQ(g.toTwips(QPointF(200, 100)), QPointF(15000, 0));
    EXPECT_EQ(g.fromTwips(QPointF(7500, 3750)), QPointF(100, 50));

    // One property at a time keeps the rest of the scale in force.
    g.scaleDefault();
    // 15000 / -10 gives -1500 twips a unit, so x = -10 lands on the right edge at 15000. The
    // height stays at the 7500 of the twips scale that was in force.
    g.setScaleWidth(-10);
    EXPECT_EQ(g.scaleMode(), smUser);
    EXPECT_EQ(g.scaleHeight(), 7500);
    EXPECT_EQ(g.toTwips(QPointF(-10, 0)), QPointF(15000, 0));
    EXPECT_THROW(g.setScaleHeight(0), rt::Error);
    // Equal x values make the width zero; the height of 1 alone would be valid.
    EXPECT_THROW(g.scale(1, 1, 1, 2), rt::Error);
    // Mode 0 asked for while in twips keeps the twips as a user scale.
    g.scaleDefault();
    g.setScaleMode(smUser);
    EXPECT_EQ(g.scaleWidth(), 15000);
}

// A Step on the first point counts from the current position: 100 + 10 = 110. A Step on the second
// counts from the first point, not from the old position: 110 + 30 = 140. With no first point the
// two are the same, so the box ends at 100 + 30 = 130.
TEST_F(Rec, LineStepFormsAndTheCurrentPosition) {
    struct Case {
        bool hasFrom, stepFrom, stepTo;
        Figure fig;
        const char* drawn;
        QPointF after;
    } cases[] = {
        {true, false, false, Figure::Line, "line 10,20 30,40 pen=1", {30, 40}},
        {true, true, false, Figure::Line, "line 110,220 30,40 pen=1", {30, 40}},
        {true, false, true, Figure::Line, "line 10,20 40,60 pen=1", {40, 60}},
        {true, true, true, Figure::Line, "line 110,220 140,260 pen=1", {140, 260}},
        {false, false, false, Figure::Line, "line 100,200 30,40 pen=1", {30, 40}},
        {false, false, true, Figure::Box, "box 100,200 130,240 pen=1", {130, 240}},
        {true, false, false, Figure::FilledBox, "box 10,20 30,40 pen=1 filled", {30, 40}},
    };
    for (const Case& c : cases) {
        rec.reset();
        g.setCurrentX(100);
        g.setCurrentY(200);
        // The optional is spelled out because a QPointF and nullopt have no common type for the
        // conditional operator.
        g.line(c.hasFrom ? std::optional<QPointF>(QPointF(10, 20)) : std::nullopt, c.stepFrom,
               QPointF(30, 40), c.stepTo, std::nullopt, c.fig);
        EXPECT_EQ(drawn(), QStringList{QString::fromLatin1(c.drawn)});
        EXPECT_EQ(QPointF(g.currentX(), g.currentY()), c.after) << c.drawn;
    }
}

TEST_F(Rec, SegmentAndDotDrawWhatLineAndPSetDraw) {
    // The plain forms a curve uses must give the same transcript, pen lines
    // included, and leave the same current position.
    g.scale(0, 100, 200, 0);
    g.setDrawWidth(2);
    g.line(QPointF(10, 20), false, QPointF(30, 40), false, 0x0000FF);
    g.pset(QPointF(30, 40), false, 0x00FF00);
    g.line(QPointF(30, 40), false, QPointF(-5, 120.5), false);
    // The full transcript is kept here, not drawn(), since the pen lines have to match too.
    const QStringList expect = rec.lines();
    const QPointF at(g.currentX(), g.currentY());
    rec.reset();
    // Puts the position somewhere else, so that the check at the end cannot pass on what the first
    // half left behind.
    g.setCurrentX(0), g.setCurrentY(0);
    g.segment(10, 20, 30, 40, 0x0000FF);
    g.dot(30, 40, 0x00FF00);
    // A segment has no default colour; passing foreColor() matches the line above that names none.
    g.segment(30, 40, -5, 120.5, g.foreColor());
    EXPECT_EQ(rec.lines(), expect);
    EXPECT_EQ(QPointF(g.currentX(), g.currentY()), at);
}

TEST_F(Rec, TraceDrawsWhatDotAndSegmentDrawInTurn) {
    // A run of curve points in one call: the same transcript as a dot and a
    // segment from the point before for each, from any starting point.
    g.scale(0, 100, 200, 0);
    const std::vector<std::array<float, 2>> pts = {{10, 20}, {30.5f, 40}, {-5, 120.5f}, {60, 60}, {61, 59}};
    struct Case {
        size_t from, to;
        bool join;
    };
    // In turn: a run from the very first point, which has no point before it; a run whose first
    // segment starts at point 1, outside the run; dots alone; and a single point, which gives one
    // dot and one segment.
    for (const Case c : {Case{0, 5, true}, Case{2, 5, true}, Case{0, 5, false}, Case{3, 4, true}}) {
        rec.reset();
        g.setCurrentX(0), g.setCurrentY(0);
        for (size_t i = c.from; i < c.to; ++i) {
            // The dot comes before the segment that ends on it; the transcripts are compared in
            // order, so trace must keep this sequence.
            g.dot(pts[i][0], pts[i][1], 0x00FF00);
            if (c.join && i > 0) g.segment(pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1], 0x00FF00);
        }
        const QStringList expect = drawn();
        const QPointF at(g.currentX(), g.currentY());
        rec.reset();
        g.setCurrentX(0), g.setCurrentY(0);
        draw::trace(g, pts.data(), c.from, c.to, c.join, 0x00FF00);
        EXPECT_EQ(drawn(), expect) << c.from << ".." << c.to << " join " << c.join;
        EXPECT_EQ(QPointF(g.currentX(), g.currentY()), at);
    }
    rec.reset();
    // An empty run draws nothing, not even the joining segment from point 1.
    draw::trace(g, pts.data(), 2, 2, true, 0);
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(Rec, CircleRadiusAspectAndArcs) {
    g.scale(0, 0, 1500, 750); // 10 twips per unit both ways
    struct Case {
        std::optional<double> start, end, aspect;
        const char* drawn;
    } cases[] = {
        {{}, {}, {}, "ellipse 1000,1000 r=100,100 pen=1"},
        {{}, {}, 0.5, "ellipse 1000,1000 r=100,50 pen=1"},
        {{}, {}, 2.0, "ellipse 1000,1000 r=50,100 pen=1"},
        {0.0, M_PI, {}, "arc 1000,1000 r=100,100 from=0 to=3.14 pen=1"},
        {-1.0, -2.0, {}, "arc 1000,1000 r=100,100 from=1 to=2 pie-start pie-end pen=1"},
        {1.0, {}, {}, "arc 1000,1000 r=100,100 from=1 to=6.28 pen=1"},
    };
    for (const Case& c : cases) {
        rec.reset();
        // The centre becomes 1000,1000 and the radius 100 twips. Aspect 0.5 shrinks the vertical
        // radius to 50; aspect 2 keeps the vertical at 100 and halves the horizontal. A start
        // without an end runs to a full turn, 6.28, and a negative angle is drawn at its magnitude
        // with the radius added.
        g.circle(QPointF(100, 100), false, 10, std::nullopt, c.start, c.end, c.aspect);
        EXPECT_EQ(drawn(), QStringList{QString::fromLatin1(c.drawn)});
    }
    // The radius counts in horizontal units even when the vertical ones differ.
    g.scale(0, 0, 1500, 375);
    rec.reset();
    g.setCurrentX(10);
    g.setCurrentY(10);
    // A unit is now 10 twips across and 20 down. Step moves the centre to (15, 15), which is
    // 150,300 in twips, while the radius is 10 * 10 = 100 both ways.
    g.circle(QPointF(5, 5), true, 10);
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("ellipse 150,300 r=100,100 pen=1")});
    EXPECT_EQ(QPointF(g.currentX(), g.currentY()), QPointF(15, 15));
}

TEST_F(Rec, PrintMovesThePositionByLineStayAndZone) {
    g.fontRef().size = 10; // fixed model: 100 twips a character, 240 a line
    g.setCurrentX(50);
    g.setCurrentY(60);
    g.print(QStringLiteral("abc"), PrintEnd::Stay);
    EXPECT_EQ(g.currentX(), 350);
    EXPECT_EQ(g.currentY(), 60);
    // Zones are 14 * 100 = 1400 twips wide and counted from the left edge, not from the 50 where
    // printing began.
    g.print(QStringLiteral("d"), PrintEnd::NextZone); // ends at 450, next zone at 1400
    EXPECT_EQ(g.currentX(), 1400);
    g.print(QStringLiteral("e"), PrintEnd::NewLine);
    EXPECT_EQ(g.currentX(), 0);
    EXPECT_EQ(g.currentY(), 300);
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("text 50,60 \"abc\""), QStringLiteral("text 350,60 \"d\""),
                                    QStringLiteral("text 1400,60 \"e\"")}));

    // Upwards scale: the next line is still lower on the page.
    g.scale(0, 750, 1500, 0);
    g.setCurrentX(0);
    g.setCurrentY(700); // 500 twips from the top
    // Empty text draws nothing but still takes a line: 240 twips at 10 a unit is 24 units, and 700
    // - 24 = 676.
    g.print(QString(), PrintEnd::NewLine);
    EXPECT_EQ(g.currentY(), 676);
    EXPECT_EQ(g.currentX(), 0);
}

TEST_F(Rec, TabsInAPrintedLineGoToTheNextZone) {
    g.fontRef().size = 10; // zones of 1400 twips
    struct Case {
        const char* text;
        QStringList drawn;
        double endx;
    };
    // Text that ends exactly on a zone border, like the 14 characters reaching 1400, goes on to
    // the following zone at 2800. Tabs next to each other each move one zone, and the empty pieces
    // between them leave no text line.
    const std::vector<Case> cases = {
        {"a\tb", {QStringLiteral("text 0,0 \"a\""), QStringLiteral("text 1400,0 \"b\"")}, 1500},
        {"\tb", {QStringLiteral("text 1400,0 \"b\"")}, 1500},
        {"abc\t\tz", {QStringLiteral("text 0,0 \"abc\""), QStringLiteral("text 2800,0 \"z\"")}, 2900},
        {"fourteen chars\tx",
         {QStringLiteral("text 0,0 \"fourteen chars\""), QStringLiteral("text 2800,0 \"x\"")},
         2900},
        {"end\t", {QStringLiteral("text 0,0 \"end\"")}, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Before the reset, so that whatever cls records stays out of the comparison; it also
        // returns the position to (0, 0).
        g.cls();
        rec.reset();
        g.print(QString::fromLatin1(c.text), PrintEnd::Stay);
        EXPECT_EQ(drawn(), c.drawn);
        EXPECT_EQ(g.currentX(), c.endx);
        EXPECT_EQ(g.currentY(), 0);
    }
    // A whole line: the next line starts at the left, one line lower.
    g.cls();
    g.print(QStringLiteral("a\tb"), PrintEnd::NewLine);
    EXPECT_EQ(g.currentX(), 0);
    EXPECT_EQ(g.currentY(), 240);
}

// A message of several lines: each line is drawn on its own at the left,
// and the next print comes below the last of them.
TEST_F(Rec, LineBreaksInAPrintedTextStartNewLines) {
    g.fontRef().size = 10; // lines of 240 twips
    // A carriage return with its line feed counts as one break: as two, "two" would land at 480 in
    // the first text. The start at 500 holds for the first line only.
    for (const char* text : {"one\r\ntwo\nthree", "one\rtwo\r\nthree"}) {
        SCOPED_TRACE(text);
        g.cls();
        rec.reset();
        g.setCurrentX(500);
        g.print(QString::fromLatin1(text), PrintEnd::NewLine);
        g.print(QStringLiteral("next"), PrintEnd::Stay);
        EXPECT_EQ(
            drawn(),
            (QStringList{QStringLiteral("text 500,0 \"one\""), QStringLiteral("text 0,240 \"two\""),
                         QStringLiteral("text 0,480 \"three\""), QStringLiteral("text 0,720 \"next\"")}));
    }
    // An empty line between two breaks still takes its height.
    g.cls();
    rec.reset();
    g.print(QStringLiteral("a\n\nb"), PrintEnd::Stay);
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("text 0,0 \"a\""), QStringLiteral("text 0,480 \"b\"")}));
}

TEST_F(Rec, PaintPictureSizesAndMirroring) {
    QImage pic(20, 10, QImage::Format_RGB32); // 96 dpi: 300 x 150 twips
    // Set by hand because the natural size depends on it, and a new QImage otherwise takes a
    // default resolution from the platform.
    pic.setDotsPerMeterX(3780);
    pic.setDotsPerMeterY(3780);
    g.paintPicture(pic, 100, 200);
    g.paintPicture(pic, 100, 200, -300, 150);
    // The source is given in twips and recorded in pixels: 75 / 15 = 5 and 150 / 15 = 10. The
    // omitted source height takes all 10 rows.
    g.paintPicture(pic, 0, 0, 600, 300, 75, 0, 150, std::nullopt);
    EXPECT_EQ(drawn(), (QStringList{
                           QStringLiteral("picture 20x10 to 100,200 300x150 from 0,0 20x10 rop=cc0020"),
                           QStringLiteral("picture 20x10 to 100,200 -300x150 from 0,0 20x10 rop=cc0020"),
                           QStringLiteral("picture 20x10 to 0,0 600x300 from 5,0 10x10 rop=cc0020"),
                       }));
    // Under an upward scale the natural size stays upright.
    rec.reset();
    g.scale(0, 7500, 15000, 0);
    // y = 150 is 7500 - 150 = 7350 twips from the top, and the height of 150 runs down from there
    // to the bottom edge.
    g.paintPicture(pic, 0, 150);
    EXPECT_EQ(drawn(),
              QStringList{QStringLiteral("picture 20x10 to 0,7350 300x150 from 0,0 20x10 rop=cc0020")});
}

TEST_F(Rec, CompositeDrawingMatchesItsTranscript) {
    // A small framed graph: upward scale, axes, a hatched box, a curve, labels.
    g.fontRef().size = 9;
    g.cls();
    g.scale(-1, 11, 11, -1);
    g.setDrawWidth(2);
    g.line(QPointF(0, 0), false, QPointF(10, 0), false);
    // Starts at (10, 0), where the line before ended, so the order of these calls is part of the
    // drawing.
    g.line(std::nullopt, false, QPointF(0, 10), false);
    g.setDrawWidth(1);
    g.setFillStyle(6);
    g.setFillColor(0xFF0000);
    g.line(QPointF(1, 1), false, QPointF(3, 4), false, 0x00FF00, Figure::Box);
    g.setFillStyle(1);
    g.line(QPointF(0, 0), false, QPointF(1, 1), false, 0x0000FF);
    // Each piece continues from the end of the last, beginning at the (1, 1) left by the line
    // above and ending at (9, 81 / 9) = (9, 9), the centre of the circle that follows.
    for (int i = 2; i <= 9; ++i) g.line(std::nullopt, false, QPointF(i, i * i / 9.0), false, 0x0000FF);
    g.circle(QPointF(9, 9), false, 0.5, 0x0000FF);
    g.setCurrentX(0.2);
    g.setCurrentY(10.8);
    g.print(QStringLiteral("y"), PrintEnd::Stay);
    g.print(QStringLiteral("x"), PrintEnd::NewLine);
    QString expect = golden(QStringLiteral("composite.txt"));
    // With this variable set the run overwrites the expected file with the present transcript and
    // returns without comparing, so the new file has to be read over before it is kept.
    if (qEnvironmentVariableIsSet("ZELM_WRITE_GOLDEN")) {
        QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/draw/testdata/composite.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rec.transcript().toUtf8());
        return;
    }
    // Compares the whole transcript, state lines included, so a change in when pens, brushes or
    // fonts are recorded fails here as well.
    EXPECT_EQ(rec.transcript().toStdString(), expect.toStdString());
}

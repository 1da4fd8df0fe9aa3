// The grid of a painted image for each layout code, and the painting of a
// small image on the graph surface.
#include "zelmcurvano/layouts/pointgrid.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PlotTest;

// Places the axes of graph 1 at x 40 and y 400 on a 640 by 480 picture, so the four distances from
// axis to edge (40, 600, 400 and 80) all differ and a mixed-up one shows in a step.
class PointGrid : public PlotTest {
  protected:
    PointGrid() {
        output::state().pgposh[1] = 40;
        layouts::state().pgposv[1] = 400;
        series::dimfractcolours(2, 640, 480);
    }
    // Keeps the second and third words of each recorded point, so "pset 15,45 #110000" becomes
    // "15,45 #110000"; the list covers everything since the last screen reset.
    QStringList psets() const {
        QStringList p;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("pset "))) p << l.section(QLatin1Char(' '), 1, 2);
        return p;
    }
};

TEST_F(PointGrid, GridBoundsForTheNineCodes) {
    // A step is the distance from axis to edge divided by the picture's size: 600 pixels shared by
    // 640 columns give 0.9375, and a minus sign runs left or up.
    const float a = -400.0f / 480, b = 80.0f / 480, r = 600.0f / 640, l = -40.0f / 640;
    struct Case {
        const char* code;
        int16_t x0, x1;
        float sx;
        int16_t y0, y1;
        float sy;
        const char* flag;
    } cases[] = {
        {"prog1a", 40, 640, r, 400, 1, a, "n"},  {"prog1b", 40, 640, r, 400, 480, b, "n"},
        {"prog1c", 40, 640, r, 480, 1, -1, "o"}, {"prog2a", 40, 1, l, 400, 1, a, "n"},
        {"prog2b", 40, 1, l, 400, 480, b, "n"},  {"prog2c", 40, 1, l, 480, 1, -1, "o"},
        {"prog3a", 1, 640, 1, 400, 1, a, "n"},   {"prog3b", 1, 640, 1, 400, 480, b, "n"},
        {"prog3c", 1, 640, 1, 480, 1, -1, "o"},
    };
    const auto& L = layouts::state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        core::state().procname = QLatin1String(c.code);
        ASSERT_TRUE(layouts::gridbounds(1));
        EXPECT_EQ(L.gridx0, c.x0);
        EXPECT_EQ(L.gridx1, c.x1);
        EXPECT_FLOAT_EQ(L.gridstepx, c.sx);
        EXPECT_EQ(L.gridy0, c.y0);
        EXPECT_EQ(L.gridy1, c.y1);
        EXPECT_FLOAT_EQ(L.gridstepy, c.sy);
        EXPECT_EQ(L.gridyflag, QLatin1String(c.flag));
    }
    // A taller resolution: H doubles and the a/b steps are scaled back once.
    output::state().vscale = 2;
    core::state().procname = QStringLiteral("prog1a");
    layouts::gridbounds(1);
    // The loop ended on prog3c with a step of -1, so -0.8333 here can only come from a fresh
    // calculation.
    EXPECT_FLOAT_EQ(L.gridstepy, -400.0f / 960 * 2);
    // Another code leaves the grid as it was.
    core::state().procname = QStringLiteral("prog4d");
    EXPECT_FALSE(layouts::gridbounds(1));
    EXPECT_FLOAT_EQ(L.gridstepy, -400.0f / 960 * 2);
}

TEST_F(PointGrid, PrinterGridOfTheAcrossZeroLayoutIsOnePointPerCell) {
    // The printer's axis position is 30 where the screen's is 40, so a grid built from the wrong
    // one fails on pgridx1.
    output::state().prnposh = 30;
    output::state().pve = 400;
    const auto& L = layouts::state();
    core::state().procname = QStringLiteral("prog3c");
    ASSERT_TRUE(layouts::gridboundsp());
    EXPECT_EQ(L.pgridx1, 1);
    EXPECT_EQ(L.pgridx2, 640);
    EXPECT_FLOAT_EQ(L.pgridstepx, 1);
    EXPECT_EQ(L.pgridy1, 480);
    EXPECT_EQ(L.pgridy2, 1);
    EXPECT_FLOAT_EQ(L.pgridstepy, -1);
    core::state().procname = QStringLiteral("prog2b");
    layouts::gridboundsp();
    EXPECT_EQ(L.pgridx1, 30);
    EXPECT_FLOAT_EQ(L.pgridstepx, -30.0f / 640);
    EXPECT_FLOAT_EQ(L.pgridstepy, 80.0f / 480);
    // The screen grid is not touched by the printer's.
    EXPECT_EQ(L.gridx0, 0);
}

TEST_F(PointGrid, PaintsASmallImageCellByCell) {
    pixelscale();
    auto& c = core::state();
    c.scrwidth = 4, c.scrheight = 3;
    series::dimfractcolours(2, 4, 3);
    // Each colour encodes its own cell: row 1, column 1 holds 17, shown as #110000, and row 3,
    // column 4 holds 52, shown as #340000. Row 0 and column 0 are filled too but not painted,
    // hence 12 points and not 20.
    for (int16_t row = 0; row <= 3; ++row)
        for (int16_t col = 0; col <= 4; ++col) series::fractcolours(0, row, col) = row * 16 + col;
    c.procname = QStringLiteral("prog3c");
    layouts::pointgrid(1); // slot 0
    const QStringList p = psets();
    ASSERT_EQ(p.size(), 12);
    // Column 1 from the bottom row (y 3) up; pixels are 15 twips.
    EXPECT_EQ(p[0], QStringLiteral("15,45 #110000"));
    EXPECT_EQ(p[2], QStringLiteral("15,15 #310000"));
    EXPECT_EQ(p[11], QStringLiteral("60,15 #340000"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PointGrid, MissingSlotIsReportedOnceAndUnknownCodePaintsNothing) {
    auto& c = core::state();
    c.scrwidth = 4, c.scrheight = 3;
    series::dimfractcolours(1, 4, 3);
    c.procname = QStringLiteral("prog3c");
    answers = {6};
    layouts::pointgrid(0); // slot -1
    // One box for a grid of 12 cells: the failed lookup ends the painting at once.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(psets().isEmpty());

    boxes.clear();
    layouts::pointgrid(1);
    EXPECT_EQ(psets().size(), 12);
    // Without this reset the 12 points of the valid painting would still be counted below.
    screen.reset();
    c.procname = QStringLiteral("prog4d");
    layouts::pointgrid(1);
    EXPECT_TRUE(psets().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace

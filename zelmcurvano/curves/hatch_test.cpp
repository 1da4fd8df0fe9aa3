// Screen histogram bars: where stacked bars start and stand, the fill by
// pattern name, and the printed stacked bars matching the screen's.
#include "zelmcurvano/curves/hatch.h"

#include "zelmcurvano/curves/bars.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/transcript.h"

#include <QRegularExpression>

using namespace curves;

namespace {

// The first line of a transcript as x1, y1, x2, y2; empty when none.
std::vector<double> firstline(const draw::RecordingSurface& r) {
    const auto segs = testsupport::segments(r);
    if (segs.empty()) return {};
    return {segs[0].x1, segs[0].y1, segs[0].x2, segs[0].y2};
}

int linecount(const draw::RecordingSurface& r) {
    int n = 0;
    for (const QString& l : r.lines()) n += l.startsWith(QStringLiteral("line "));
    return n;
}

class Hatch : public scalestest::DrawTest {
  protected:
    QString out;

    Hatch() {
        auto& c = core::state();
        c.curcourbe = 2, c.curoffset = 1, c.ymax = 5, c.xmax = 5;
        model::dataset().curpage = 1;
        state().curvecolor = 0x0000FF;
        state().curveprncolor = 0x00FF00;
        layouts::state().posh = 40;
        layouts::state().pgposv[1] = 400;
        output::state().pve = 400;
        output::state().prnposh = 80;
        model::options().linethick = 2;
        model::options().hatchname = QStringLiteral("solid");
        // Bars of their full thickness: "trait épais" ticked.
        model::options().optbarline = QStringLiteral("N");
        previewon();
        output::state().prnoutmode = 2;
    }
    // One point for each of two curves: screen (x, y), printer x = 2 x.
    void points(std::array<float, 2> p1, std::array<float, 2> p2) {
        state().ptscr = {{}, {p1}, {p2}};
        state().ptprn = {{}, {{2 * p1[0], p1[1]}}, {{2 * p2[0], p2[1]}}};
        model::dataset().nbptplot = {0, 1, 1};
    }
    void reset() {
        screen.reset();
        printer.reset();
    }
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        reset();
    }
};

} // namespace

TEST_F(Hatch, PatternNamesAndSpacing) {
    EXPECT_EQ(barfill(QStringLiteral("plein")), 1);
    EXPECT_EQ(barfill(QStringLiteral("solid")), 1);
    EXPECT_EQ(barfill(QStringLiteral("hachures longitudinales")), 2);
    EXPECT_EQ(barfill(QStringLiteral("longitudinal lines")), 2);
    EXPECT_EQ(barfill(QString::fromUtf8("hachures latérales")), 3);
    EXPECT_EQ(barfill(QStringLiteral("lateral side lines")), 3);
    EXPECT_EQ(barfill(QStringLiteral("crossed")), 0);
    EXPECT_EQ(barfill(QStringLiteral("Solid")), 0);
    EXPECT_EQ(barspacing(15), 2);
    EXPECT_EQ(barspacing(16), 4);
}

// Horizontal stacked bars: curve 2 starts where curve 1's bar ends and
// stands in line with it unless it lies more than a tenth of Y(1) below.
TEST_F(Hatch, StackedHorizontalTenthRule) {
    state().coptemphisto = QStringLiteral("O");
    struct Case {
        float y2, drawn;
    } cases[] = {{320, 300}, {340, 340}, {250, 300}, {330, 300}};
    for (const auto& k : cases) {
        reset();
        points({200, 300}, {260, k.y2});
        histoh2(2, 1, 1);
        EXPECT_EQ(firstline(screen), (std::vector<double>{200, k.drawn, 260, k.drawn})) << k.y2;
        // The printed bar starts on curve 1's printed end and stands where
        // the screen's does.
        histohp2(2, 1, 1);
        EXPECT_EQ(firstline(printer), (std::vector<double>{400, k.drawn, 520, k.drawn})) << k.y2;
    }
    // A thin line stands at its own y and starts on the stacked base.
    reset();
    model::options().optbarline = QStringLiteral("O");
    points({200, 300}, {260, 320});
    histoh2(2, 1, 1);
    histohp2(2, 1, 1);
    EXPECT_EQ(firstline(screen), (std::vector<double>{200, 320, 260, 320}));
    EXPECT_EQ(firstline(printer), (std::vector<double>{400, 320, 520, 320}));
    EXPECT_EQ(linecount(screen), 1);
}

// A previous curve without a bar (x exactly 0) ends on the y axis: its
// stored x becomes posh, and a stacked bar starts there.
TEST_F(Hatch, PreviousCurveAtZeroEndsOnTheAxis) {
    for (const char* stacked : {"N", "O"}) {
        reset();
        state().coptemphisto = QString::fromLatin1(stacked);
        points({0, 300}, {260, 300});
        histoh2(2, 1, 1);
        EXPECT_EQ(state().ptscr[1][0][0], 40);
        EXPECT_EQ(firstline(screen), (std::vector<double>{40, 300, 260, 300})) << stacked;
    }
}

// Whether bars stack is the drawing's cached chart type, the one that made
// the points stacked tops (a stored picture may differ from the options):
// both sides follow it, never the window's option alone.
TEST_F(Hatch, StackingFollowsTheCachedChartType) {
    const struct {
        const char *window, *cached;
        double start;
    } cases[] = {{"O", "N", 40}, {"N", "O", 200}};
    for (const auto& k : cases) {
        reset();
        model::options().optemphisto = QLatin1String(k.window);
        state().coptemphisto = QLatin1String(k.cached);
        points({200, 300}, {260, 300});
        histoh2(2, 1, 1);
        histohp2(2, 1, 1);
        EXPECT_EQ(firstline(screen), (std::vector<double>{k.start, 300, 260, 300})) << k.cached;
        EXPECT_EQ(firstline(printer), (std::vector<double>{2 * k.start, 300, 520, 300})) << k.cached;
    }
}

// Vertical stacked bars line up on the first curve only with a category
// variable: X(1) = 200 and X(2) = 215 draw at 200, 225 at 225.
TEST_F(Hatch, StackedVerticalTenthRuleOnlyForCategories) {
    state().coptemphisto = QStringLiteral("O");
    state().ptstackbase = {{}, {0}, {350}};
    struct Case {
        const char* nonnum;
        float x2, drawn, base;
    } cases[] = {{"O", 215, 200, 400}, {"O", 225, 225, 400}, {"N", 215, 215, 400},
                 {"N", 225, 225, 400}, {"O", 200, 200, 350}, {"N", 200, 200, 350}};
    for (const auto& k : cases) {
        reset();
        model::dataset().varnonum = QString::fromLatin1(k.nonnum);
        // The stacked base applies when curve 1 has a point at curve 2's x;
        // otherwise the bar starts on the axis.
        points({200, 350}, {k.x2, 300});
        histov2(2, 1, 1);
        histovp2(2, 1, 1);
        EXPECT_EQ(firstline(screen), (std::vector<double>{k.drawn, k.base, k.drawn, 300}))
            << k.nonnum << " " << k.x2;
        EXPECT_EQ(firstline(printer), (std::vector<double>{2 * k.drawn, k.base, 2 * k.drawn, 300}))
            << k.nonnum << " " << k.x2;
    }
}

// Plain bars start on the axes; "crossed" (a surface style) draws nothing,
// thin lines draw one line whatever the pattern.
TEST_F(Hatch, PlainBarsAndPatterns) {
    struct Case {
        const char* name;
        const char* barline;
        int screenlines, printerlines;
    } cases[] = {{"crossed", "N", 0, 0}, {"crossed", "O", 1, 1}, {"plein", "O", 1, 1}};
    for (const auto& k : cases) {
        model::options().hatchname = QString::fromUtf8(k.name);
        model::options().optbarline = QString::fromLatin1(k.barline);
        for (bool vertical : {false, true}) {
            reset();
            points({200, 300}, {260, 320});
            vertical ? histov2(2, 1, 1) : histoh2(2, 1, 1);
            vertical ? histovp2(2, 1, 1) : histohp2(2, 1, 1);
            EXPECT_EQ(linecount(screen), k.screenlines) << k.name << k.barline << vertical;
            EXPECT_EQ(linecount(printer), k.printerlines) << k.name << k.barline << vertical;
            if (k.screenlines == 1) {
                EXPECT_EQ(firstline(screen), vertical ? (std::vector<double>{260, 400, 260, 320})
                                                      : (std::vector<double>{40, 320, 260, 320}));
            }
        }
    }
}

// Every pattern on both sides, both orientations, plain and stacked, with
// thicknesses around the spacing change and bars running either way.
TEST_F(Hatch, GoldenTranscripts) {
    auto& g = model::options();
    state().ptstackbase = {{}, {0}, {330}};
    struct Case {
        const char* title;
        const char* pattern;
        int16_t thick;
        const char* stacked;
        std::array<float, 2> p1, p2;
    } cases[] = {
        {"solid 3", "solid", 3, "N", {200, 300}, {260, 320}},
        {"longitudinal 15", "longitudinal lines", 15, "N", {200, 300}, {260, 320}},
        {"longitudinal 16", "hachures longitudinales", 16, "N", {200, 300}, {260, 320}},
        {"lateral 4 towards the axis", "lateral side lines", 4, "N", {200, 300}, {20, 500}},
        {"lateral 4 stacked", "hachures latérales", 4, "O", {200, 300}, {212, 330}},
        {"solid 2 stacked", "plein", 2, "O", {200, 300}, {200, 280}},
    };
    for (const auto& k : cases) {
        g.hatchname = QString::fromUtf8(k.pattern);
        g.linethick = k.thick;
        state().coptemphisto = QString::fromLatin1(k.stacked);
        points(k.p1, k.p2);
        histoh2(2, 1, 1);
        histohp2(2, 1, 1);
        section(QStringLiteral("histoh2 ") + QString::fromUtf8(k.title));
        points(k.p1, k.p2);
        histov2(2, 1, 1);
        histovp2(2, 1, 1);
        section(QStringLiteral("histov2 ") + QString::fromUtf8(k.title));
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/hatch.txt"), out);
}

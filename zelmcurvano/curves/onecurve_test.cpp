// The one-curve drawing: where each point lands on the screen and the
// printer, what each chart type draws of it, and the overflow clip.
#include "zelmcurvano/curves/onecurve.h"

#include "runtime/seams.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <functional>

#include <cmath>

using namespace curves;

namespace {

class OneCurve : public scalestest::DrawTest {
  protected:
    int16_t graph = 1;

    OneCurve() {
        auto& c = core::state();
        c.scrwidth = 640, c.scrheight = 480, c.curgraph = 1, c.ptsperpage = 1000;
        output::state().pve = 400, output::state().ey = 1, output::state().prnposh = 100;
        layouts::state().posh = 50, layouts::state().pgposv[1] = 400, layouts::state().excopy = 2;
        scales::state().ex = 1;
        auto& s = state();
        s.coutmode = 1;
        s.coptnuage = s.coptt3d = s.coptsurface = s.copthisto = s.coptemphisto = s.coptlinhisto =
            QStringLiteral("N");
        s.curvecolor = 0xFF0000;
        model::options().optbarline = QStringLiteral("O");
        model::options().linethick = 2;
        output::state().passcount = 0;
    }
    // Curves of the given points (x, y), curve numbers from 1.
    void curves(const std::vector<std::vector<model::PointXY>>& cs) {
        model::dataset().ptval.assign(1, {});
        model::dataset().nbptplot.assign(1, 0);
        for (const auto& c : cs) {
            model::dataset().ptval.push_back(c);
            model::dataset().nbptplot.push_back(int32_t(c.size()));
        }
        model::dataset().poidscourbe.assign(cs.size() + 1, 1.0f);
    }
    void draw(int16_t curve, int16_t drawflag = 1) {
        core::state().curcourbe = curve;
        courbe2(graph, drawflag, 0);
    }
    std::array<float, 2> scr(int16_t c, int32_t i) const { return state().ptscr[c][size_t(i - 1)]; }
    std::array<float, 2> prn(int16_t c, int32_t i) const { return state().ptprn[c][size_t(i - 1)]; }
    static QString seg(std::array<float, 2> a, std::array<float, 2> b) {
        return QStringLiteral("line %1,%2 %3,%4")
            .arg(double(a[0]))
            .arg(double(a[1]))
            .arg(double(b[0]))
            .arg(double(b[1]));
    }
    QStringList lines() const {
        QStringList o;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("line ")) || l.startsWith(QStringLiteral("pset ")))
                o << l.section(QLatin1Char(' '), 0, 2);
        return o;
    }
};

TEST_F(OneCurve, PositionsOnScreenAndPrinter) {
    curves({{{10, 20}, {30, -40}}});
    scales::state().ptnegmark = {{}, {0, -1}};
    draw(1, 0);
    EXPECT_EQ(scr(1, 1), (std::array<float, 2>{60, 380}));
    // A point marked negative before the transform lies below the axis.
    EXPECT_EQ(scr(1, 2), (std::array<float, 2>{80, 360}));
    // The printer has its own x; its y is the screen's.
    EXPECT_EQ(prn(1, 1), (std::array<float, 2>{120, 380}));
    EXPECT_EQ(prn(1, 2)[1], scr(1, 2)[1]);
    EXPECT_TRUE(screen.lines().isEmpty()) << "drawflag 0 draws nothing";
}

// A set plotted without a semi-logarithmic scale has no sign marks at all:
// its points lie where zero marks put them, in both drawing loops.
TEST_F(OneCurve, NoSignMarksDrawAsZeroMarks) {
    for (const int16_t flag : {int16_t(0), int16_t(1)}) {
        std::array<std::vector<std::array<float, 2>>, 2> got;
        for (int zeros = 0; zeros < 2; ++zeros) {
            curves({{{10, 20}, {30, -40}, {50, 5}}});
            scales::state().ptnegmark = {{}, zeros ? std::vector<int8_t>(3) : std::vector<int8_t>{}};
            draw(1, flag);
            got[zeros] = state().ptscr[1];
        }
        EXPECT_EQ(got[0], got[1]) << flag;
    }
}

// A drawing for the screen alone makes no printer table, through the lean
// loop and point by point alike, and its screen is the printing one's.
TEST_F(OneCurve, ScreenAloneMakesNoPrinterTable) {
    curves({{{10, 20}, {30, -40}, {50, 5}}});
    for (const int16_t flag : {int16_t(0), int16_t(1)}) {
        screen.reset();
        state().ptscr.clear(), state().ptprn.clear();
        state().coutmode = 1;
        draw(1, flag);
        const auto printed = state().ptscr[1];
        const QStringList shown = lines();
        ASSERT_EQ(state().ptprn[1].size(), 3u) << flag;
        EXPECT_EQ(prn(1, 3), (std::array<float, 2>{200, 395})) << flag;

        screen.reset();
        state().ptscr.clear(), state().ptprn.clear();
        state().coutmode = 0;
        draw(1, flag);
        EXPECT_EQ(state().ptscr[1], printed) << flag;
        EXPECT_TRUE(state().ptprn.size() < 2 || state().ptprn[1].empty()) << flag;
        EXPECT_EQ(lines(), shown) << flag;
    }
}

TEST_F(OneCurve, SideBySideBarsShiftByCurve) {
    curves({{{10, 20}}, {{10, 20}}, {{10, 20}}});
    model::options().linethick = 4;
    state().copthisto = QStringLiteral("O");
    for (const char* sens : {"histvert", "histhori"}) {
        model::options().historient = QString::fromLatin1(sens);
        for (int16_t c = 1; c <= 3; ++c) draw(c, 0);
        const bool vert = sens[4] == 'v';
        EXPECT_EQ(scr(3, 1)[0] - scr(1, 1)[0], vert ? 8 : 0) << sens;
        EXPECT_EQ(scr(3, 1)[1] - scr(1, 1)[1], vert ? 0 : -8) << sens;
    }
}

TEST_F(OneCurve, StackedBarsTakeTheirStackedValues) {
    curves({{{10, 20}}});
    state().coptemphisto = QStringLiteral("O");
    state().ptempil = {{}, {{5, 30, 12}}};
    draw(1, 0);
    EXPECT_EQ(scr(1, 1)[1], 370);
    EXPECT_EQ(state().ptstackbase[1][0], 388);
    model::options().historient = QStringLiteral("histhori");
    draw(1, 0);
    EXPECT_EQ(scr(1, 1)[0], 55);
    EXPECT_EQ(prn(1, 1)[0], 110);
}

TEST_F(OneCurve, SemiLogPointsFollowTheAxisLabels) {
    const float l100 = float(std::log(100.0));
    curves({{{1, 0}, {2, l100}, {3, l100}, {4, l100}}});
    scales::state().ylogmode = QStringLiteral("semilog");
    // The transform marks what it changed: 1 a positive value, -1 a
    // negative one; the unmarked 0 and the positive 100 lie on and above the
    // axis, the -100 below it.
    scales::state().ptnegmark = {{}, {0, 0, -1, 1}};
    const auto before = model::dataset().ptval;
    draw(1, 0);
    EXPECT_EQ(scr(1, 1)[1], 400);
    EXPECT_FLOAT_EQ(scr(1, 2)[1], 400 - l100);
    EXPECT_FLOAT_EQ(scr(1, 3)[1], 400 + l100);
    EXPECT_FLOAT_EQ(scr(1, 4)[1], 400 - l100);
    // A shift of the axis: ln(y - e^|eps|), as the labels read it; a zero
    // value stays on the axis instead of taking the previous point's place.
    scales::state().epsilon = 2;
    model::dataset().ptval[1][0][1] = 0;
    model::dataset().ptval[1][1] = {2, l100};
    draw(1, 0);
    EXPECT_EQ(scr(1, 1)[1], 400);
    EXPECT_NEAR(scr(1, 2)[1], 400 - std::log(100 - std::exp(2.0)), 1e-4);
    // A curve weight of 2 adds ln 2.
    scales::state().epsilon = 0;
    model::dataset().poidscourbe[1] = 2;
    draw(1, 0);
    EXPECT_NEAR(scr(1, 2)[1], 400 - l100 - std::log(2.0), 1e-4);
    // The values are read, never written back.
    EXPECT_EQ(model::dataset().ptval[1][2], before[1][2]);
}

TEST_F(OneCurve, CumulatedCurveClimbsByEachDistanceAcrossPages) {
    std::vector<model::PointXY> pts(32768, {0, 1});
    curves({pts});
    model::options().optcumul = QStringLiteral("O");
    model::options().cumulsel = {0, 1};
    draw(1, 0);
    const auto& cum = state().cumscr[1];
    EXPECT_EQ(cum[0], 399);
    EXPECT_EQ(cum[1], 398);
    EXPECT_EQ(cum[32767], 400 - 32768);
}

TEST_F(OneCurve, PageBoundaryJoinsAndZoomSkips) {
    std::vector<model::PointXY> pts;
    for (int i = 0; i < 32768; ++i) pts.push_back({float(i % 500), float(i % 300)});
    curves({pts});
    draw(1);
    EXPECT_EQ(model::dataset().curpage, 2);
    EXPECT_EQ(core::state().curoffset, 2);
    // Point 32767 (page 2, offset 1) is joined to page 1, offset 32766.
    EXPECT_TRUE(lines().contains(seg(scr(1, 32766), scr(1, 32767))));
    screen.reset();
    // Only points 32765 and 32768 inside the selection: one line between them.
    auto& g = model::zoom();
    g.selstarted = g.seldone = QStringLiteral("o");
    g.selflags = {{}, std::vector<int8_t>(32768, 0)};
    g.selflags[1][32764] = g.selflags[1][32767] = 1;
    draw(1);
    const QStringList z = lines();
    ASSERT_EQ(z.size(), 3) << z.join('\n').toStdString();
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("pset")));
    EXPECT_EQ(z[2], seg(scr(1, 32765), scr(1, 32768)));
}

TEST_F(OneCurve, PlainCurveInRunsDrawsWhatThePointByPointLoopDraws) {
    // Without marks the points go to the surface a run at a time; with
    // pixel marks (under 100 points a page) each is drawn as it comes. The
    // two must leave the same transcript, current point, screen and printer
    // positions and page state, across runs, the page boundary and an abort,
    // under scales that do not fall on whole pixels.
    std::vector<model::PointXY> pts;
    for (int i = 0; i < 33000; ++i) pts.push_back({float(i % 500) * 0.37f, float((i * 7) % 300) - 0.3f});
    curves({pts});
    model::dataset().poidscourbe[1] = 1.5f;
    scales::state().ex = 1.37, scales::state().xshift = 0.5f, scales::state().epsilon = 0.25f;
    output::state().ey = 0.83;
    scales::state().ptnegmark = {{}, std::vector<int8_t>(20000)};
    for (int i = 0; i < 20000; i += 3) scales::state().ptnegmark[1][size_t(i)] = -1;
    const auto transcript = [&](int32_t perpage) {
        screen.reset();
        state().ptscr.clear(), state().ptprn.clear();
        core::state().ptsperpage = perpage;
        draw(1);
        QStringList o;
        for (const QString& l : screen.lines())
            if (!l.startsWith(QStringLiteral("pen "))) o << l;
        o << QStringLiteral("at %1,%2")
                 .arg(double(output::drz_getcurrentx(191, graph)))
                 .arg(double(output::drz_getcurrenty(191, graph)));
        o << QStringLiteral("page %1 offset %2 previous %3/%4")
                 .arg(model::dataset().curpage)
                 .arg(core::state().curoffset)
                 .arg(state().prevpage)
                 .arg(state().prevoffset);
        for (const auto* t :
             {&state().ptscr[1], state().ptprn.size() > 1 ? &state().ptprn[1] : &state().ptscr[0]})
            o << QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(t->data()),
                                                qsizetype(t->size() * sizeof(t->front())))
                                         .toHex());
        return o;
    };
    // For the screen and the printer, and for the screen alone.
    for (const int16_t printing : {int16_t(1), int16_t(0)})
        for (const char* barline : {"O", "N"})
            for (const char* abort : {"", "O"}) {
                state().coutmode = printing;
                model::options().optbarline = QLatin1String(barline);
                core::state().abortflag = QLatin1String(abort);
                const QStringList runs = transcript(1000), each = transcript(50);
                EXPECT_EQ(runs.size(), each.size()) << printing << barline << abort;
                EXPECT_TRUE(runs == each) << printing << barline << abort;
            }
    core::state().abortflag.clear();
}

TEST_F(OneCurve, ScatterDrawsNoJoinsAndThickSegmentsLeaveDirections) {
    curves({{{0, 0}, {0, 10}, {0, 10}, {0, 0}, {10, 10}}});
    state().coptnuage = QStringLiteral("O");
    draw(1);
    EXPECT_TRUE(lines().filter(QStringLiteral("line")).isEmpty());
    EXPECT_EQ(lines().size(), 5);
    screen.reset();
    state().coptnuage = QStringLiteral("N");
    auto& g = model::options();
    g.optbarline = QStringLiteral("N");
    g.optthick = QStringLiteral("O");
    g.hatchname = QStringLiteral("longitudinal lines");
    state().dirtrace.clear();
    draw(1);
    // Up, zero length, down, then right and up at 45 degrees.
    EXPECT_EQ(state().dirtrace, QStringLiteral("1140"));
    // At T = 2 the longitudinal pattern is the segment alone.
    EXPECT_EQ(lines().filter(QStringLiteral("line")).size(), 3);
}

TEST_F(OneCurve, SurfacePolygonClosesAlongTheAxis) {
    curves({{{0, 10}, {10, 20}, {20, 5}}});
    state().coptsurface = QStringLiteral("O");
    state().polysurf = QStringLiteral("O");
    draw(1);
    const auto& p = state().polypts;
    const int16_t want[5][2] = {{50, 390}, {60, 380}, {70, 395}, {70, 400}, {50, 400}};
    for (int v = 1; v <= 5; ++v) {
        EXPECT_EQ(p.at(0, v, 1, 1), want[v - 1][0]) << v;
        EXPECT_EQ(p.at(1, v, 1, 1), want[v - 1][1]) << v;
    }
}

TEST_F(OneCurve, ClipBringsThePointBackAlongItsSegment) {
    curves({{{0, 0}, {0, 0}}});
    draw(1, 0);
    auto& s = state();
    core::state().curcourbe = 1;
    core::state().curoffset = 2, model::dataset().curpage = 1, s.prevoffset = 1, s.prevpage = 1;
    struct Case {
        std::array<float, 2> prev, cur, want;
    } cases[] = {
        {{100, 100}, {300, 200}, {300, 200}},  // inside: untouched
        {{320, 240}, {1280, 480}, {640, 320}}, // at 2W: onto x = W on the line
        {{100, 100}, {1280, 100}, {640, 100}}, // horizontal: no zero divisor
        {{100, 100}, {100, 2000}, {100, 480}}, // vertical
        {{0, 0}, {-1280, -960}, {-640, -480}}, // beyond the left and the top
        {{900, 100}, {1280, 100}, {640, 100}}, // a start beyond the screen: the edge
    };
    for (const auto& k : cases) {
        s.ptscr[1] = {k.prev, k.cur};
        clipscr();
        EXPECT_NEAR(s.ptscr[1][1][0], k.want[0], 1e-3) << k.cur[0] << "," << k.cur[1];
        EXPECT_NEAR(s.ptscr[1][1][1], k.want[1], 1e-3) << k.cur[0] << "," << k.cur[1];
    }
}

TEST_F(OneCurve, OverflowClipsOnceThenAsks) {
    // A surface vertex beyond 16 bits is clipped onto the screen.
    curves({{{0, 10}, {10, -40000}}});
    state().coptsurface = QStringLiteral("O");
    state().polysurf = QStringLiteral("O");
    draw(1);
    EXPECT_EQ(state().polypts.at(1, 2, 1, 1), 480);
    // An overflow no clip can cure asks the error question once per statement.
    int asked = 0;
    auto old = rt::messageSeam().set([&](const rt::MessageRequest&) {
        ++asked;
        return int16_t(rt::btnYes);
    });
    curves({{{0, 1}}, {{0, 1}}, {{0, 1}}});
    model::options().linethick = 32767;
    draw(3, 0);
    rt::messageSeam().set(old);
    EXPECT_EQ(asked, 1);
}

} // namespace

namespace {

TEST_F(OneCurve, MarksOnlyUnderAHundredPointsAndThinLines) {
    curves({{{10, 20}, {30, 40}}});
    model::options().markstyle = 2;
    core::state().ptsperpage = 100;
    draw(1);
    const qsizetype plain = screen.lines().size();
    struct Case {
        int32_t points;
        int16_t thick;
        bool marks;
    } cases[] = {{99, 2, true}, {100, 2, false}, {99, 3, false}, {5, 1, true}, {5, 4, false}};
    for (const auto& k : cases) {
        screen.reset();
        core::state().ptsperpage = k.points;
        model::options().linethick = k.thick;
        draw(1);
        EXPECT_EQ(screen.lines().size() > plain, k.marks) << k.points << " " << k.thick;
    }
}

// Lateral strokes: a segment shorter than 2.5 pixels gets none between its
// ends, only the segment, the stroke at each end and the far edge.
TEST_F(OneCurve, LateralStrokesOnAShortSegment) {
    auto& g = model::options();
    g.optbarline = QStringLiteral("N"), g.optthick = QStringLiteral("O");
    g.hatchname = QStringLiteral("lateral side lines");
    g.linethick = 4;
    const auto strokes = [&](float dx, float dy) {
        screen.reset();
        curves({{{0, 0}, {dx, dy}}});
        draw(1);
        return lines().filter(QStringLiteral("line")).size();
    };
    EXPECT_EQ(strokes(1, 1), 4);
    EXPECT_EQ(strokes(2, 0), 4);
    EXPECT_EQ(strokes(9, 0), 7); // strokes at 3, 6, 9 from the end
}

} // namespace

namespace {

// What each chart type draws of one zigzag curve, call by call.
TEST_F(OneCurve, GoldenTranscripts) {
    auto& g = graphwin::state();
    auto& s = state();
    const auto thick = [&](const char* pattern, int16_t t) {
        model::options().optbarline = QStringLiteral("N"), model::options().optthick = QStringLiteral("O");
        model::options().linethick = t, model::options().hatchname = QString::fromUtf8(pattern);
    };
    struct Case {
        const char* title;
        std::function<void()> set;
    } cases[] = {
        {"lines with marks", [&] { core::state().ptsperpage = 5, model::options().markstyle = 2; }},
        {"scatter", [&] { s.coptnuage = QStringLiteral("O"); }},
        {"line histogram", [&] { s.coptlinhisto = QStringLiteral("O"); }},
        {"vertical bars",
         [&] {
             s.copthisto = QStringLiteral("O"), model::options().optbarline = QStringLiteral("N");
             model::options().linethick = 4, model::options().hatchname = QStringLiteral("solid");
         }},
        {"cumulated",
         [&] {
             model::options().optcumul = QStringLiteral("O"), model::options().cumulsel = {0, 1};
         }},
        {"surface", [&] { s.coptsurface = QStringLiteral("O"), s.polysurf = QStringLiteral("N"); }},
        {"3-D", [&] { s.coptt3d = QStringLiteral("O"); }},
        {"thick solid", [&] { thick("plein", 3); }},
        {"thick longitudinal", [&] { thick("longitudinal lines", 16); }},
        {"thick lateral", [&] { thick("hachures lat\u00e9rales", 5); }},
    };
    QString out;
    for (const auto& k : cases) {
        const curves::State keep = s;
        const graphwin::State keepg = g;
        const model::SharedGuard keepm; // the plot options and the weights the cases change
        const auto ptsperpage = core::state().ptsperpage;
        curves({{{0, 10}, {20, 60}, {40, 30}, {60, 80}, {80, 5}}});
        k.set();
        screen.reset();
        draw(1);
        out += QStringLiteral("== ") + QString::fromUtf8(k.title) + QLatin1Char('\n') + screen.transcript();
        s = keep, g = keepg;
        core::state().ptsperpage = ptsperpage;
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/onecurve.txt"), out);
}

} // namespace

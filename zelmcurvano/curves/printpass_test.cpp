// The printer pass of a curve: colours and patterns of black-and-white
// printing, the polar transform, the surface polygon in device units, the
// regression line, the zoom selection, thick lines and long curves.
#include "zelmcurvano/curves/printpass.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/transcript.h"

#include <QRegularExpression>
#include <functional>
#include <set>

using namespace curves;

namespace {

using testsupport::Seg;
using testsupport::segments;

// The colours of every pen and point of a transcript.
std::set<QString> inks(const draw::RecordingSurface& r) {
    std::set<QString> out;
    for (const QString& l : r.lines()) {
        if (l.startsWith(QStringLiteral("pen "))) out.insert(l.section(QLatin1Char(' '), 1, 1));
        if (l.startsWith(QStringLiteral("pset "))) out.insert(l.section(QLatin1Char(' '), 2, 2));
    }
    return out;
}

class PrintPass : public scalestest::DrawTest {
  protected:
    PrintPass() {
        output::prnpolypts().clear();
        auto& c = core::state();
        auto& s = state();
        auto& g = model::options();
        c.curcourbe = 1;
        c.ptsperpage = 500; // no marks unless a test wants them
        for (size_t i = 0; i < c.colortab.size(); ++i) c.colortab[i] = int32_t(0x010203 * (i + 1));
        s.coptnuage = s.copthisto = s.coptemphisto = s.coptsurface = s.coptlinhisto = s.coptt3d =
            QStringLiteral("N");
        g.optbarline = QStringLiteral("O");
        g.markstyle = 4;
        layouts::state().pgposv[1] = 400;
        output::state().colorprn = QStringLiteral("O");
        previewon();
        output::state().prnoutmode = 2;
    }
    ~PrintPass() override { output::prnpolypts().clear(); }
    // Curve `curve` of the given printer positions (the other curves get
    // as many points at 0).
    void curve(int16_t cv, const std::vector<std::array<float, 2>>& pts) {
        auto& s = state();
        auto& a = model::dataset();
        core::state().nbcourbes = std::max<int16_t>(core::state().nbcourbes, cv);
        s.ptprn.resize(size_t(cv) + 1);
        s.ptprn[size_t(cv)] = pts;
        a.nbptplot.resize(size_t(cv) + 1, 0);
        a.nbptplot[size_t(cv)] = int32_t(pts.size());
        core::state().curcourbe = cv;
    }
};

const std::vector<std::array<float, 2>> zigzag = {{100, 300}, {140, 200}, {180, 260}, {220, 180}, {260, 320}};

} // namespace

TEST_F(PrintPass, JoinsThePointsInTheCurveColour) {
    curve(1, zigzag);
    courbep(1, std::nullopt);
    const std::vector<Seg> want = {
        {100, 300, 140, 200}, {140, 200, 180, 260}, {180, 260, 220, 180}, {220, 180, 260, 320}};
    EXPECT_EQ(segments(printer), want);
    EXPECT_EQ(inks(printer), (std::set<QString>{QStringLiteral("#060402")}));
    EXPECT_EQ(state().curveprncolor, core::state().colortab[1]);
    EXPECT_EQ(core::state().curoffset, 5);
}

// Black and white: every line and point black, the fill in the curve's
// colour, and the thick pattern by parity: odd curves lateral, even ones
// longitudinal, whatever the options say.
TEST_F(PrintPass, BlackAndWhiteRules) {
    auto& g = model::options();
    g.optbarline = QStringLiteral("N"), g.optthick = QStringLiteral("O");
    g.linethick = 6;
    g.hatchname = QStringLiteral("solid");
    state().coptsurface = QStringLiteral("O");
    state().polysurf = QStringLiteral("N");
    const auto run = [&](int16_t cv, const char* colorprn, const char* pattern) {
        printer.reset();
        state().dirtracep.clear();
        state().bandside = 0;
        output::state().colorprn = QString::fromLatin1(colorprn);
        g.hatchname = QString::fromLatin1(pattern);
        curve(cv, zigzag);
        courbep(1, std::nullopt);
        return segments(printer);
    };
    for (int16_t cv : {1, 2}) {
        const auto bw = run(cv, "N", "solid");
        EXPECT_EQ(inks(printer), (std::set<QString>{QStringLiteral("#000000")})) << cv;
        // The fill keeps the curve's colour.
        EXPECT_EQ(output::prz_dc(2)->fillColor(), core::state().colortab[size_t(cv)]) << cv;
        EXPECT_EQ(bw, run(cv, "O", cv % 2 ? "lateral side lines" : "longitudinal lines")) << cv;
        EXPECT_NE(bw, run(cv, "O", "solid")) << cv;
    }
    // Neither "O" nor "N": black lines, the pattern of the options.
    const auto other = run(1, "", "solid");
    EXPECT_EQ(inks(printer), (std::set<QString>{QStringLiteral("#000000")}));
    EXPECT_EQ(other, run(1, "O", "solid"));
}

// Under colour option 2 the printed curve takes the basic colour the
// screen gives it, not the full table's entry of the same index.
TEST_F(PrintPass, ColourOptionTwoPrintsTheScreenColour) {
    model::dataset().coloropt = 2;
    model::dataset().colcourbe = {0, 5};
    core::state().basecols[5] = 0x123456;
    curve(1, zigzag);
    courbep(1, std::nullopt);
    EXPECT_EQ(state().curveprncolor, 0x123456);
    EXPECT_EQ(inks(printer), (std::set<QString>{QStringLiteral("#563412")}));
}

// A polar point is plotted through the printer centre and ratios, and
// nothing joins it.
TEST_F(PrintPass, PolarTransform) {
    output::state().optpolar = QStringLiteral("O");
    auto& o = output::state();
    o.prnratiox = 2, o.prnratioy = 4;
    layouts::state().prnpolcx = 1000, layouts::state().prnpolcy = 800;
    curve(1, {{10, -20}, {-30, 40}});
    courbep(1, std::nullopt);
    QStringList psets;
    for (const QString& l : printer.lines())
        if (l.startsWith(QStringLiteral("pset "))) psets << l.section(QLatin1Char(' '), 1, 1);
    // x: 1000 / 2 + qx; y: 800 / 4 + (2 / 4) qy.
    EXPECT_EQ(psets, (QStringList{QStringLiteral("510,190"), QStringLiteral("470,220")}));
    EXPECT_TRUE(segments(printer).empty());
    // A zero ratio is the run time's division error, not an infinite point.
    o.prnratioy = 0;
    EXPECT_THROW(courbep(1, std::nullopt), rt::Error);
}

// The surface polygon: points 1..n, the foot of n and the foot of 1, in
// device units with the inner rounding of each coordinate.
TEST_F(PrintPass, SurfacePolygonInDeviceUnits) {
    auto& o = output::state();
    o.pagew = 1280, o.gscrw = 640;
    o.pageh = 1440, o.gscrh = 480;
    layouts::state().pgposv[1] = 200.25f;
    state().coptsurface = QStringLiteral("O");
    state().polysurf = QStringLiteral("O");
    curve(1, {{10.5f, 100.5f}, {20.5f, 50}, {31, 99.5f}});
    courbep(1, std::nullopt);
    std::vector<std::array<int, 2>> got;
    for (int v = 1; v <= 6; ++v)
        got.push_back({output::prnpolypts().at(0, v, 1, 0), output::prnpolypts().at(1, v, 1, 0)});
    // 10.5 rounds to 10 first (20, not 21); the axis 200.25 x 3 = 600.75
    // without inner rounding.
    const std::vector<std::array<int, 2>> want = {{20, 300}, {40, 150}, {62, 300},
                                                  {62, 601}, {20, 601}, {0, 0}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(segments(printer).size(), 2u); // the joins only
    // Above the polygon limit: a vertical line to the axis per joined point.
    printer.reset();
    output::prnpolypts().clear();
    state().polysurf = QStringLiteral("N");
    courbep(1, std::nullopt);
    EXPECT_EQ(output::prnpolypts().at(0, 1, 1, 0), 0);
    const auto segs = segments(printer);
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[1], (Seg{20.5, 50, 20.5, 200.25}));
    EXPECT_EQ(segs[3], (Seg{31, 99.5, 31, 200.25}));
}

TEST_F(PrintPass, RegressionLineEvenWithEqualXEnds) {
    curve(1, zigzag);
    courbep(1, PrinterRegLine{150, 100, 150, 350});
    auto segs = segments(printer);
    ASSERT_EQ(segs.size(), 5u);
    EXPECT_EQ(segs[0], (Seg{150, 100, 150, 350}));
    // Once per curve, before the first point the selection lets through.
    printer.reset();
    auto& g = model::zoom();
    g.selstarted = g.seldone = QStringLiteral("o");
    g.selflags = {{}, {0, 0, 1, 1, 0}};
    courbep(1, PrinterRegLine{1, 2, 3, 4});
    segs = segments(printer);
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs[0], (Seg{1, 2, 3, 4}));
    EXPECT_EQ(std::count(segs.begin(), segs.end(), Seg{1, 2, 3, 4}), 1);
}

// Under a zoom selection points outside it are skipped and a join runs
// from the nearest earlier selected point; the first point is never joined.
TEST_F(PrintPass, ZoomSelectionSkipsAndJoinsAcross) {
    auto& g = model::zoom();
    g.selstarted = g.seldone = QStringLiteral("o");
    g.selflags = {{}, {1, 0, 0, 1, 1}};
    state().prevkept = QStringLiteral("o"); // left by an earlier curve
    curve(1, zigzag);
    courbep(1, std::nullopt);
    const std::vector<Seg> want = {{100, 300, 220, 180}, {220, 180, 260, 320}};
    EXPECT_EQ(segments(printer), want);
    int psets = 0;
    for (const QString& l : printer.lines()) psets += l.startsWith(QStringLiteral("pset "));
    EXPECT_EQ(psets, 3);
}

TEST_F(PrintPass, ThickLineTraceAndShortCases) {
    auto& g = model::options();
    auto& s = state();
    g.optbarline = QStringLiteral("N"), g.optthick = QStringLiteral("O");
    g.hatchname = QStringLiteral("longitudinal lines");
    // T = 2 longitudinal: only the segment itself.
    g.linethick = 2;
    curve(1, {{100, 300}, {140, 200}});
    courbep(1, std::nullopt);
    EXPECT_EQ(segments(printer), (std::vector<Seg>{{100, 300, 140, 200}}));
    EXPECT_EQ(s.dirtracep, QStringLiteral("1"));
    // Q on P: "1", nothing drawn; vertical up "1", down "4"; the trace
    // and the band side run on from curve to curve.
    printer.reset();
    g.linethick = 6;
    curve(2, {{100, 300}, {100, 300}, {100, 200}, {100, 260}});
    courbep(1, std::nullopt);
    EXPECT_EQ(s.dirtracep, QStringLiteral("1114"));
    EXPECT_EQ(segments(printer).front(), (Seg{100, 300, 100, 200}));
    // A trace beyond 30 digits keeps its last 3.
    s.dirtracep = QString(30, QLatin1Char('0'));
    curve(1, {{100, 300}, {140, 200}});
    courbep(1, std::nullopt);
    EXPECT_EQ(s.dirtracep, QStringLiteral("001"));
}

// The printer draws thick lines by the option the screen reads: a bar
// option alone ("N": bars of the chosen thickness) draws no band.
TEST_F(PrintPass, ThickLinesFollowTheScreensOption) {
    auto& g = model::options();
    g.optbarline = QStringLiteral("N");
    g.linethick = 4;
    g.hatchname = QStringLiteral("solid");
    curve(1, {{100, 300}, {140, 200}});
    courbep(1, std::nullopt);
    EXPECT_TRUE(segments(printer).empty());
    g.optthick = QStringLiteral("O");
    courbep(1, std::nullopt);
    EXPECT_EQ(segments(printer).size(), 16u); // four passes of four lines
}

// Point 32767 lies on page 2 and joins point 32766 of page 1.
TEST_F(PrintPass, LongCurvesArePrintedPageByPage) {
    std::vector<std::array<float, 2>> pts(32768);
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = {float(i % 1000), float(i / 1000)};
    curve(1, pts);
    courbep(1, std::nullopt);
    const auto segs = segments(printer);
    ASSERT_EQ(segs.size(), 32767u);
    EXPECT_EQ(segs[32765], (Seg{765, 32, 766, 32}));
    EXPECT_EQ(model::dataset().curpage, 2);
    EXPECT_EQ(core::state().curoffset, 2);
    EXPECT_EQ(state().prevpage, 2);
    EXPECT_EQ(state().prevoffset, 1);
}

// Every element the pass prints, one chart at a time.
TEST_F(PrintPass, GoldenTranscripts) {
    auto& g = graphwin::state();
    auto& s = state();
    QString out;
    struct Case {
        const char* title;
        std::function<void()> set;
    } cases[] = {
        {"lines with marks and a cumulated curve",
         [&] {
             core::state().ptsperpage = 5;
             model::options().markstyle = 2;
             model::options().optcumul = QStringLiteral("O");
             model::options().cumulsel = {0, 1};
             s.cumscr = {{}, {300, 200, 160, 40, 0}};
         }},
        {"scatter", [&] { s.coptnuage = QStringLiteral("O"), s.nuageflag = 1; }},
        {"line histogram", [&] { s.coptlinhisto = QStringLiteral("O"); }},
        {"vertical bars",
         [&] {
             s.copthisto = QStringLiteral("O"), model::options().optbarline = QStringLiteral("N"),
             model::options().hatchname = QStringLiteral("solid");
         }},
        {"horizontal bars",
         [&] {
             s.copthisto = QStringLiteral("O"), model::options().optbarline = QStringLiteral("N");
             model::options().historient = QStringLiteral("histhori"),
             model::options().hatchname = QStringLiteral("lateral side lines");
             output::state().prnposh = 40;
         }},
        {"3-D", [&] { s.coptt3d = QStringLiteral("O"); }},
        {"thick solid",
         [&] {
             model::options().optbarline = QStringLiteral("N"),
             model::options().optthick = QStringLiteral("O"), model::options().linethick = 4,
             model::options().hatchname = QStringLiteral("plein");
         }},
        {"thick longitudinal 16",
         [&] {
             model::options().optbarline = QStringLiteral("N"),
             model::options().optthick = QStringLiteral("O"), model::options().linethick = 16,
             model::options().hatchname = QStringLiteral("hachures longitudinales");
         }},
        {"thick lateral",
         [&] {
             model::options().optbarline = QStringLiteral("N"),
             model::options().optthick = QStringLiteral("O"), model::options().linethick = 5,
             model::options().hatchname = QString::fromUtf8("hachures latérales");
         }},
    };
    for (const auto& k : cases) {
        const curves::State keep = s;
        const graphwin::State keepg = g;
        const model::SharedGuard keepm; // the plot options and the weights the cases change
        const auto ptsperpage = core::state().ptsperpage;
        k.set();
        s.ptscr = {{}, zigzag};
        s.ptstackbase = {{}, std::vector<float>(5, 0)};
        curve(1, zigzag);
        courbep(1, std::nullopt);
        out += QStringLiteral("== ") + QString::fromUtf8(k.title) + QLatin1Char('\n') + printer.transcript();
        printer.reset();
        s = keep;
        g = keepg;
        core::state().ptsperpage = ptsperpage;
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/printpass.txt"), out);
}

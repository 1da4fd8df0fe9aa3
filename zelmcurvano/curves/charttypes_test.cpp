// Every chart type drawn for real over its layout: three curves through the
// one-curve drawing (the polar one through the polar curve) on a painted
// 640 x 480 graph, kept as build/testout/chart-<type>.png.
#include "zelmcurvano/curves/onecurve.h"
#include "zelmcurvano/curves/polarcurve.h"

#include "zelmcurvano/curves/fill.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/polarlayout.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <functional>

namespace {

class ChartTypes : public testsupport::PlotTest {
  protected:
    // Three curves of 12 points, zigzags at three heights, over the
    // first-fit layout of their ranges; then the curves in red, green, blue.
    QImage draw(const std::function<void()>& options, bool polar = false,
                const std::function<void()>& after = {}) {
        std::vector<std::vector<model::PointXY>> cs(3);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 12; ++i)
                cs[size_t(c)].push_back({float(i + 1), float(2 + 2 * c + (i % 3) + 0.5 * std::sin(i))});
        setplot(3, 12, 1, 12, 0, 10);
        setcurves(cs);
        core::state().ptsperpage = 12;
        rasterscreen();
        finals = {QStringLiteral("X")};
        options();
        plot();
        options(); // the curve loop of the layout filled the option cache again
        static const int32_t colours[] = {0x0000FF, 0x00A000, 0xFF0000}; // 0x00BBGGRR
        for (int16_t c = 1; c <= 3; ++c) {
            core::state().curcourbe = c;
            curves::state().curvecolor = colours[c - 1];
            int16_t graph = 1;
            if (polar)
                curves::courbe3(graph, 0);
            else
                curves::courbe2(graph, 1, 0);
        }
        if (after) after();
        output::flushall();
        return graphpic->image().copy(QRect(QPoint(0, 0), graphpic->clientSize()));
    }
    static void save(const QImage& img, const char* name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
        QDir().mkpath(dir);
        img.save(dir + QStringLiteral("/chart-%1.png").arg(QLatin1String(name)));
    }
    // Pixels of a colour (0xRRGGBB).
    static int count(const QImage& img, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
};

TEST_F(ChartTypes, EachTypeShowsItsCurvesOverTheLayout) {
    auto& s = curves::state();
    auto& g = graphwin::state();
    const auto thick = [&](const char* pattern, int16_t t) {
        model::options().optbarline = QStringLiteral("N"), model::options().optthick = QStringLiteral("O");
        model::options().linethick = t, model::options().hatchname = QString::fromUtf8(pattern);
    };
    struct Case {
        const char* name;
        std::function<void()> set;
        int minred; // red pixels at least
    } cases[] = {
        {"lines", [&] { model::options().optbarline = QStringLiteral("O"); }, 150},
        {"scatter", [&] { s.coptnuage = QStringLiteral("O"), model::options().markstyle = 2; }, 30},
        {"histogram-vertical",
         [&] {
             s.copthisto = QStringLiteral("O"), model::options().linethick = 6,
             model::options().hatchname = QStringLiteral("solid");
         },
         300},
        {"histogram-horizontal",
         [&] {
             s.copthisto = QStringLiteral("O"), model::options().linethick = 6,
             model::options().hatchname = QStringLiteral("solid");
             model::options().historient = QStringLiteral("histhori");
         },
         300},
        {"stacked",
         [&] {
             s.coptemphisto = model::options().optemphisto = QStringLiteral("O");
             model::options().linethick = 6, model::options().hatchname = QStringLiteral("solid");
         },
         100},
        {"cumulated",
         [&] {
             model::options().optbarline = QStringLiteral("O"),
             model::options().optcumul = QStringLiteral("O"), model::options().cumulsel = {0, 1, 0, 0};
         },
         150},
        {"surface",
         [&] {
             model::options().optbarline = QStringLiteral("O"), s.coptsurface = QStringLiteral("O");
             s.polysurf = QStringLiteral("N");
         },
         500},
        {"3d",
         [&] {
             model::options().optbarline = QStringLiteral("O"), s.coptt3d = QStringLiteral("O");
             output::state().optt3d = QStringLiteral("O");
             scales::state().planeasked = true, scales::state().planecolor = 0xEFEFEF;
         },
         300},
        {"thick-solid", [&] { thick("solid", 5); }, 500},
        {"thick-longitudinal", [&] { thick("longitudinal lines", 9); }, 300},
        {"thick-lateral", [&] { thick("lateral side lines", 9); }, 300},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const curves::State keep = s;
        const graphwin::State keepg = g;
        const model::SharedGuard keepm; // the plot options and the weights the cases change
        s.coptnuage = s.copthisto = s.coptemphisto = s.coptlinhisto = s.coptsurface = s.coptt3d =
            QStringLiteral("N");
        if (QLatin1String(k.name) == QLatin1String("stacked")) {
            // Each curve stands on the ones before it.
            s.ptempil.assign(4, {});
            for (int c = 1; c <= 3; ++c)
                for (int i = 0; i < 12; ++i) {
                    const float base = c == 1 ? 0 : s.ptempil[size_t(c - 1)][size_t(i)][1];
                    s.ptempil[size_t(c)].push_back({float(i + 1), base + 2 + (i % 3) * 0.5f, base});
                }
        }
        boxes.clear();
        const QImage img = draw(k.set);
        save(img, k.name);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(count(img, 0xFF0000), k.minred);
        EXPECT_GT(count(img, 0x0000FF), 0);
        s = keep, g = keepg;
        output::state().optt3d.clear();
    }
}

// A filled surface: each curve's polygon, down to the x axis and back under
// its first point, filled in its colour once the curves are drawn.
TEST_F(ChartTypes, SurfaceFillsTheAreaUnderEachCurve) {
    auto& s = curves::state();
    auto& c = core::state();
    const auto set = [&] {
        model::options().optbarline = QStringLiteral("O");
        s.coptnuage = s.copthisto = s.coptemphisto = s.coptlinhisto = s.coptt3d = QStringLiteral("N");
        s.coptsurface = s.polysurf = QStringLiteral("O");
        c.pgtype[1] = QStringLiteral("S");
        c.fillstyle = 0; // solid
    };
    const QImage img = draw(set, false, [&] {
        static const int32_t colours[] = {0x0000FF, 0x00A000, 0xFF0000};
        for (int k = 1; k <= 3; ++k) c.pgcurvecolor[size_t(k)][1] = colours[k - 1];
        c.pgnbcourbes[1] = 3;
        s.viewcurve = c.curcourbe;
        curves::surfpoly(1, 0);
    });
    save(img, "surface-filled");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    // Blue, drawn last, covers the area under its curve: a column under a
    // point is blue from the curve down to the axis.
    const int x = int(s.ptscr[3][5][0]), top = int(s.ptscr[3][5][1]), axis = int(layouts::state().pgposv[1]);
    int blue = 0;
    for (int y = top + 3; y < axis - 3; ++y) blue += (img.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_GE(blue, axis - top - 8) << x << " " << top << " " << axis;
}

// A polar graph of a data set with category names: five sectors named by the
// set's comment labels, two closed curves filled in their colours.
TEST_F(ChartTypes, PolarShowsNamedSectorsAndFilledCurves) {
    testsupport::XyLayout set = testsupport::makelayout(2, 5);
    const double ys[2][5] = {{4, 8, 6, 9, 5}, {2, 3, 5, 3, 2}};
    for (int c = 0; c < 2; ++c) {
        set.curves[size_t(c)].x = {1, 2, 3, 4, 5};
        set.curves[size_t(c)].y.assign(ys[c], ys[c] + 5);
    }
    // Written apart from the fixture's folder, where the open copies it.
    const QString src = tmp.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    ASSERT_TRUE(openset(testsupport::writefile(src, QStringLiteral("rose.xy"), testsupport::buildxy(set))));
    loadset(56, 22);
    // A polar graph, as the wizard marks it: the scale step puts the
    // largest value at nine tenths of the radius.
    output::state().optpolar = QStringLiteral("O");
    model::graphs().pgpolar[1] = QStringLiteral("o");
    core::state().pgtype[1] = QStringLiteral("P");
    computescales();
    EXPECT_NEAR(output::state().pgey[1], 0.9 * model::plotarea().polradius / 9, 1e-4);
    output::state().redrawing = 1; // the end of the graph is tested elsewhere
    rasterscreen();
    layouts::prog4d(1, 1, 0, 0);
    static const int32_t colours[] = {0x0000FF, 0xFF0000}; // 0x00BBGGRR
    for (int16_t c = 1; c <= 2; ++c) {
        core::state().curcourbe = c;
        curves::state().curvecolor = colours[c - 1];
        core::state().pgcurvecolor[size_t(c)][1] = colours[c - 1];
        int16_t graph = 1;
        curves::courbe3(graph, 0);
    }
    curves::state().viewcurve = core::state().curcourbe;
    curves::surfpoly(1, 0);
    output::flushall();
    const QImage img = graphpic->image().copy(QRect(QPoint(0, 0), graphpic->clientSize()));
    save(img, "polar");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(layouts::state().pgnbsect[1], 5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(scales::state().pgcateg[size_t(k)][1].trimmed(), QStringLiteral("cat%1").arg(k));
    EXPECT_GT(count(img, 0xFF0000), 500);
    EXPECT_GT(count(img, 0x0000FF), 500);
}

} // namespace

// The fill of surface and polar graphs: when it happens, on which side, and
// what it covers.
#include "zelmcurvano/curves/fill.h"

#include "draw/painter_surface.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>

using namespace curves;

namespace {

class Fill : public scalestest::DrawTest {
  protected:
    Fill() {
        auto& c = core::state();
        c.pgnbcourbes[1] = 1;
        c.pgcurvecolor[1][1] = 0;
        c.surfopt = QStringLiteral("o"); // no closing points: the polygon as given
        c.curcourbe = 2;
        state().viewcurve = 2;
        output::prnpolypts().clear();
    }
    ~Fill() override { output::prnpolypts().clear(); }
    // The same polygon for curve 1 of graph 1 on both sides, of as many
    // points as the curve drew (the filler counts the vertices from them).
    void polygon(const std::vector<QPointF>& pts) {
        const int32_t n = int32_t(pts.size());
        model::dataset().nbptplot = {0, n};
        model::dataset().varskip = 0;
        core::state().curvepts = {0, n};
        for (size_t k = 0; k < pts.size(); ++k) {
            const int n = int(k) + 1;
            state().polypts.set(0, n, 1, 1, int16_t(pts[k].x()));
            state().polypts.set(1, n, 1, 1, int16_t(pts[k].y()));
            output::prnpolypts().set(0, n, 1, 0, int16_t(pts[k].x()));
            output::prnpolypts().set(1, n, 1, 0, int16_t(pts[k].y()));
        }
    }
    static bool filled(const draw::RecordingSurface& r) {
        for (const QString& l : r.lines())
            if (l.startsWith(QStringLiteral("polygon"))) return true;
        return false;
    }
};

// The even-odd rule, counted along a ray to the right of the point.
bool evenodd(const std::vector<QPointF>& poly, QPointF p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF a = poly[i], b = poly[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

double distance(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((p - a).x() * d.x() + (p - a).y() * d.y()) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

struct Host : draw::ImageHost {
    QImage img{200, 160, QImage::Format_ARGB32};
    QImage* image() override { return &img; }
    QSize clientSize() const override { return img.size(); }
};

} // namespace

TEST_F(Fill, WhenAndWhereTheGraphIsFilled) {
    polygon({{10, 10}, {60, 10}, {60, 50}});
    auto& o = output::state();
    struct Case {
        const char* type;
        int16_t current;
        const char *print, *preview;
        bool screen, printer;
    } cases[] = {
        {"S", 2, "n", "", true, false},
        {"P", 2, "n", "", true, false},
        // A background picture adds a letter: the graph is filled all the same.
        {"SB", 2, "n", "", true, false},
        {"PB", 2, "n", "", true, false},
        {"", 2, "n", "", false, false},
        {"H", 2, "n", "", false, false},
        {"s", 2, "n", "", false, false},
        {"S", 1, "n", "", false, false}, // another curve than viewcurve
        {"S", 2, "n", "o", false, true}, // the preview only
        {"S", 2, "O", "o", false, true}, // printing on: the printer side only
        {"S", 2, "o", "o", true, true},
    };
    for (const auto& k : cases) {
        screen.reset();
        printer.reset();
        core::state().pgtype[1] = QString::fromLatin1(k.type);
        core::state().curcourbe = k.current;
        o.optprint = QString::fromLatin1(k.print);
        o.optpreview = QString::fromLatin1(k.preview);
        surfpoly(1, 0);
        EXPECT_EQ(filled(screen), k.screen) << k.type << " " << k.print << " " << k.preview;
        EXPECT_EQ(filled(printer), k.printer) << k.type << " " << k.print << " " << k.preview;
    }
    core::state().curcourbe = 2;
    EXPECT_THROW(surfpoly(17, 0), rt::Error);
}

TEST_F(Fill, InstalledAsTheOutputLayersHook) {
    auto keep = output::plothooks();
    installplothooks();
    ASSERT_TRUE(output::plothooks().surfpoly);
    polygon({{10, 10}, {60, 10}, {60, 50}});
    core::state().pgtype[1] = QStringLiteral("P");
    output::plothooks().surfpoly(1, 0);
    EXPECT_TRUE(filled(screen));
    output::plothooks() = keep;
}

TEST_F(Fill, SelfIntersectingPolygonFollowsTheEvenOddRule) {
    // A five-pointed star drawn in one stroke: its centre is covered twice
    // and is left empty by the even-odd rule.
    std::vector<QPointF> star;
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star.push_back(QPointF(std::round(100 + 70 * std::cos(a)), std::round(80 + 70 * std::sin(a))));
    }
    polygon(star);
    core::state().pgtype[1] = QStringLiteral("S");
    Host host;
    host.img.fill(Qt::white);
    draw::ImageSurface surface(&host);
    output::graphicsOf(graphpic)->setSurface(&surface);
    output::drz_scalemode(191, 1, 3);
    surfpoly(1, 0);
    surface.flush();
    output::graphicsOf(graphpic)->setSurface(&screen);

    int checked = 0, inside = 0;
    for (int y = 2; y < host.img.height(); y += 3)
        for (int x = 2; x < host.img.width(); x += 3) {
            const QPointF p(x + 0.5, y + 0.5);
            double edge = 1e9;
            for (size_t i = 0; i < star.size(); ++i)
                edge = std::min(edge, distance(p, star[i], star[(i + 1) % 5]));
            if (edge < 2) continue; // the outline's own pixels
            const bool want = evenodd(star, p);
            const bool got = host.img.pixel(x, y) != QColor(Qt::white).rgb();
            EXPECT_EQ(got, want) << x << "," << y;
            checked += 1, inside += want;
        }
    EXPECT_GT(inside, 200);
    EXPECT_GT(checked, 2000);
    EXPECT_FALSE(evenodd(star, QPointF(100, 80))); // the centre is a hole
}

// The vertices handed to the polygon: the points the curve drew (a surface
// less its trailing point left out) and the closing ones its type places.
TEST_F(Fill, VertexCountFromThePointsTheCurveDrew) {
    auto& c = core::state();
    auto& a = model::dataset();
    const struct {
        const char *type, *surfopt;
        int16_t skip;
        int vertices;
    } cases[] = {{"S", "", 0, 7}, {"S", "o", 0, 5}, {"S", "", 1, 6}, {"P", "", 1, 6}};
    for (const auto& k : cases) {
        screen.reset();
        a.nbptplot = {0, 5};
        c.curvepts = {0, 5};
        a.varskip = k.skip;
        c.curvepolypts[1] = 99; // left over from another graph
        c.pgtype[1] = QLatin1String(k.type);
        c.surfopt = QLatin1String(k.surfopt);
        c.curcourbe = 2;
        output::state().optprint = QStringLiteral("n");
        surfpoly(1, 0);
        QString line;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("polygon"))) line = l;
        EXPECT_EQ(line.count(QLatin1Char(',')), k.vertices)
            << k.type << k.surfopt << k.skip << " " << line.toStdString();
    }
}

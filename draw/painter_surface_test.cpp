// Pixels drawn by the QPainter surface on a small backing store.
#include "draw/graphics.h"
#include "draw/painter_surface.h"
#include "draw/trace.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace draw;

namespace {

constexpr Colour white = 0xFFFFFF, black = 0, red = 0x0000FF, blue = 0xFF0000;

// A backing store that can be replaced or taken away, as a control's can.
struct Host : ImageHost {
    QImage img;
    QSize client;
    bool gone = false;
    explicit Host(QSize s) : img(s, QImage::Format_RGB32), client(s) { img.fill(Qt::white); }
    QImage* image() override { return gone ? nullptr : &img; }
    QSize clientSize() const override { return client; }
};

// 100 x 80 pixels at 15 twips per pixel; the default scale is twips.
struct Pix : ::testing::Test {
    Host host{QSize(100, 80)};
    ImageSurface surf{&host, screenMetrics()};
    Graphics g{&surf};
    Pix() { g.cls(); }
    Colour at(int x, int y) {
        surf.flush();
        return fromQColor(QColor(host.img.pixel(x, y)));
    }
    int count(QRect r, Colour c) {
        surf.flush();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += fromQColor(QColor(host.img.pixel(x, y))) == c;
        return n;
    }
    static QPointF px(double x, double y) { return {x * 15, y * 15}; }
};

} // namespace

TEST_F(Pix, LinesAndBoxes) {
    g.line(px(10, 10), false, px(50, 10), false, red);
    EXPECT_EQ(at(30, 10), red);
    EXPECT_EQ(at(30, 11), white);

    // Outline only: the fill style is transparent by default.
    g.line(px(10, 20), false, px(40, 40), false, blue, Figure::Box);
    EXPECT_EQ(at(10, 30), blue);
    EXPECT_EQ(at(40, 30), blue);
    EXPECT_EQ(at(25, 30), white);
    // BF fills with the line colour, whatever the fill style.
    g.line(px(50, 20), false, px(60, 30), false, red, Figure::FilledBox);
    EXPECT_EQ(count(QRect(51, 21, 9, 9), red), 81);
}

TEST_F(Pix, BoxesTakeTheFillStyle) {
    g.setFillColor(red);
    g.setFillStyle(0); // solid
    g.line(px(5, 5), false, px(25, 25), false, black, Figure::Box);
    EXPECT_EQ(count(QRect(6, 6, 19, 19), red), 19 * 19);

    struct Case {
        int style;
        QPoint onLine, offLine;
    } hatches[] = {
        {2, {0, 0}, {0, 1}}, // horizontal: one row marked, the next not
        {3, {0, 0}, {1, 0}}, // vertical
        {6, {0, 0}, {1, 1}}, // cross
    };
    for (const Case& c : hatches) {
        g.cls();
        g.setFillStyle(c.style);
        g.line(px(10, 10), false, px(90, 70), false, black, Figure::Box);
        int inside = count(QRect(11, 11, 79, 59), red);
        EXPECT_GT(inside, 79 * 59 / 20) << c.style; // hatched, not empty...
        EXPECT_LT(inside, 79 * 59 / 2) << c.style;  // ...and not solid
        // Hatch lines run straight: find a marked pixel, then check its neighbours.
        surf.flush();
        QPoint hit;
        for (int y = 20; y < 40 && hit.isNull(); ++y)
            for (int x = 20; x < 40; ++x)
                if (at(x, y) == red) {
                    hit = QPoint(x, y);
                    break;
                }
        ASSERT_FALSE(hit.isNull()) << c.style;
        if (c.style == 2) { EXPECT_EQ(at(hit.x() + 5, hit.y()), red); }
        if (c.style == 3) { EXPECT_EQ(at(hit.x(), hit.y() + 5), red); }
        EXPECT_EQ(at(hit.x() + c.offLine.x(), hit.y() + c.offLine.y()), white) << c.style;
    }
}

TEST_F(Pix, CirclesAspectAndArcs) {
    g.scale(0, 0, 100, 80); // pixels as units
    g.circle(QPointF(50, 40), false, 30, red);
    EXPECT_EQ(at(80, 40), red);
    EXPECT_EQ(at(20, 40), red);
    EXPECT_EQ(at(50, 10), red);
    EXPECT_EQ(at(50, 40), white);

    g.cls();
    g.circle(QPointF(50, 40), false, 30, red, std::nullopt, std::nullopt, 0.5);
    EXPECT_EQ(at(80, 40), red);
    EXPECT_EQ(at(50, 10), white);
    EXPECT_EQ(at(50, 25), red);

    // The upper half only, from three o'clock counter-clockwise to nine.
    g.cls();
    g.circle(QPointF(50, 40), false, 30, red, 0.0, M_PI);
    EXPECT_EQ(at(50, 10), red);
    EXPECT_EQ(at(50, 70), white);
    // A pie draws its two radii.
    g.cls();
    g.circle(QPointF(50, 40), false, 30, red, -0.0001, -M_PI / 2);
    EXPECT_EQ(at(65, 40), red); // radius towards three o'clock
    EXPECT_EQ(at(50, 25), red); // radius towards twelve
    EXPECT_EQ(at(35, 40), white);
}

TEST_F(Pix, TextStartsAtTheCurrentPosition) {
    g.fontRef().size = 12;
    g.setCurrentX(px(20, 0).x());
    g.setCurrentY(px(0, 30).y());
    g.print(QStringLiteral("HHH"), PrintEnd::Stay);
    int h = int(g.textHeight(QStringLiteral("H")) / 15);
    int w = int(g.textWidth(QStringLiteral("HHH")) / 15);
    ASSERT_GT(w, 5);
    EXPECT_GT(count(QRect(20, 30, w, h), black), 10);
    EXPECT_EQ(count(QRect(0, 0, 100, 30), black), 0); // nothing above it
    EXPECT_EQ(count(QRect(0, 30, 19, 50), black), 0); // nothing left of it
    EXPECT_NEAR(g.currentX(), 300 + w * 15, 15);
}

// Each text's ink box goes to the host: the box the characters take, with
// the blanks at either end left out, and lines printed one under another
// do not share a pixel.
TEST(TextBoxes, TheHostLearnsWhereEachTextsInkLies) {
    struct Boxes : Host {
        using Host::Host;
        std::vector<std::pair<QString, QRectF>> drawn;
        void textDrawn(const QString& t, const QRectF& at) override { drawn.emplace_back(t, at); }
    } host{QSize(200, 80)};
    ImageSurface surf{&host, screenMetrics()};
    Graphics g{&surf};
    g.cls();
    g.fontRef().size = 12;
    g.setCurrentX(20 * 15);
    g.setCurrentY(10 * 15);
    g.print(QStringLiteral("  HH "), PrintEnd::NewLine);
    g.print(QStringLiteral("HH"), PrintEnd::NewLine);
    ASSERT_EQ(host.drawn.size(), 2u);
    const QRect first = host.drawn[0].second.toAlignedRect(), second = host.drawn[1].second.toAlignedRect();
    const int blanks = int(g.textWidth(QStringLiteral("  ")) / 15);
    EXPECT_NEAR(first.left(), 20 + blanks, 1);
    EXPECT_NEAR(first.width(), g.textWidth(QStringLiteral("HH")) / 15, 1.5);
    EXPECT_NEAR(first.top(), 10, 1);
    EXPECT_NEAR(second.left(), 0, 1);
    EXPECT_LE((first & second).height(), 1);
    // The characters are inside their box.
    surf.flush();
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (QColor(host.img.pixel(x, y)) == Qt::black)
                ++((first.adjusted(-1, -1, 1, 1).contains(x, y) ||
                    second.adjusted(-1, -1, 1, 1).contains(x, y))
                       ? inside
                       : outside);
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(Pix, UpwardScaleDrawsUpright) {
    // The same text and box at the same place in twips and in an upward scale.
    auto draw = [&](Graphics& gr, QPointF textAt, QPointF a, QPointF b) {
        gr.cls();
        gr.fontRef().size = 12;
        gr.setCurrentX(textAt.x());
        gr.setCurrentY(textAt.y());
        gr.print(QStringLiteral("Fg"), PrintEnd::Stay);
        gr.line(a, false, b, false, red, Figure::Box);
        surf.flush();
        return host.img.copy();
    };
    QImage plain = draw(g, px(10, 20), px(60, 10), px(90, 40));
    g.scale(0, 80, 100, 0); // pixels, y upwards
    QImage upward = draw(g, QPointF(10, 60), QPointF(60, 70), QPointF(90, 40));
    EXPECT_TRUE(plain == upward);
    // And a line to (0, 0) ends bottom-left.
    g.line(QPointF(50, 40), false, QPointF(0, 0), false, blue);
    EXPECT_EQ(at(25, 60), blue);
}

TEST_F(Pix, PaintPictureMirrorsByNegativeSizes) {
    QImage pic(20, 10, QImage::Format_RGB32);
    pic.fill(toQColor(red));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) pic.setPixel(x, y, QColor(toQColor(blue)).rgb());
    for (int x = 0; x < 20; ++x) pic.setPixel(x, 0, qRgb(0, 255, 0)); // green top row
    g.scale(0, 0, 100, 80);
    g.paintPicture(pic, 10, 10, 20, 10);
    EXPECT_EQ(at(12, 15), red);
    EXPECT_EQ(at(27, 15), blue);
    EXPECT_EQ(at(15, 10), 0x00FF00);
    // Negative width: drawn leftwards from x, so mirrored: red now on the right.
    g.paintPicture(pic, 70, 10, -20, 10);
    EXPECT_EQ(at(52, 15), blue);
    EXPECT_EQ(at(67, 15), red);
    // Negative height: drawn upwards from y and flipped: green at the bottom.
    g.paintPicture(pic, 10, 60, 20, -10);
    EXPECT_EQ(at(15, 59), 0x00FF00);
    EXPECT_EQ(at(15, 51), red);
}

TEST_F(Pix, XorDrawModeTwiceRestores) {
    g.line(px(10, 10), false, px(40, 10), false, red);
    g.setDrawMode(7);
    g.line(px(0, 10), false, px(60, 10), false, 0xFFFFFF);
    EXPECT_EQ(at(20, 10), 0xFFFF00); // red xor white is cyan
    EXPECT_EQ(at(50, 10), black);
    g.line(px(0, 10), false, px(60, 10), false, 0xFFFFFF);
    EXPECT_EQ(at(20, 10), red);
    EXPECT_EQ(at(50, 10), white);
    EXPECT_EQ(g.point(px(20, 10)), red);
    EXPECT_EQ(g.point(px(200, 10)), -1);
}

TEST_F(Pix, AReplacedOrVanishedStoreIsNeverPaintedThrough) {
    g.line(px(0, 5), false, px(99, 5), false, red);
    // The control grows its store and lets the old one go.
    host.img = QImage(QSize(120, 90), QImage::Format_RGB32);
    host.img.fill(Qt::white);
    host.client = QSize(120, 90);
    g.line(px(0, 85), false, px(119, 85), false, blue);
    EXPECT_EQ(at(110, 85), blue);
    EXPECT_EQ(at(50, 5), white);
    // The control is gone: drawing and reading do nothing.
    host.gone = true;
    g.line(px(0, 6), false, px(99, 6), false, red);
    EXPECT_EQ(g.point(px(1, 85)), -1);
    EXPECT_EQ(surf.textSize(QStringLiteral("x")), QSizeF());
}

TEST_F(Pix, PointsKeepTheirOrderWithTheLinesAroundThem) {
    // A point in the pen's colour waits with the lines; one in another
    // colour goes after what came before it and under what follows.
    g.line(px(10, 10), false, px(60, 10), false, red);
    g.pset(px(20, 10), false, blue);
    g.pset(px(30, 10), false, blue);
    g.line(px(25, 10), false, px(40, 10), false, red);
    g.pset(px(50, 20), false, red);
    EXPECT_EQ(g.point(px(50, 20)), red); // read before any flush
    EXPECT_EQ(at(20, 10), blue);
    EXPECT_EQ(at(30, 10), red);
    EXPECT_EQ(at(50, 21), white);
    // Under XOR a waiting point still cancels a line drawn over it.
    g.setDrawMode(7);
    g.line(px(10, 30), false, px(60, 30), false, red);
    g.pset(px(30, 30), false, red);
    EXPECT_EQ(at(30, 30), white ^ red ^ red);
    EXPECT_EQ(at(20, 30), white ^ red);
}

TEST(DirectPoints, SetThePixelsDrawPointsSets) {
    // One twip a pixel, so the points reach the device as given: halves,
    // negatives and points past every edge, with a line of the same colour
    // drawn among them, against QPainter's own drawPoints and drawLine.
    Host host{QSize(64, 48)};
    ImageSurface surf{&host, screenMetrics(1, 1)};
    Graphics g{&surf};
    g.cls();
    g.setForeColor(blue);
    std::vector<QPointF> pts;
    for (double x = -2; x <= 66; x += 0.5)
        for (double y = -2; y <= 50; y += 4.25) pts.emplace_back(x, y);
    uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0; };
    for (int i = 0; i < 4000; ++i) pts.emplace_back(-3 + 70 * next(), -3 + 54 * next());
    pts.emplace_back(0.49999999, 47.5);
    pts.emplace_back(-0.5, 10);
    pts.emplace_back(63.5, 10);
    for (size_t i = 0; i < pts.size(); ++i) {
        g.pset(pts[i], false, blue);
        if (i == pts.size() / 2) g.line(QPointF(3, 3), false, QPointF(60, 40), false, blue);
    }
    surf.flush();

    QImage want(64, 48, QImage::Format_RGB32);
    want.fill(Qt::white);
    {
        QPainter p(&want);
        p.setPen(QPen(toQColor(blue), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPoints(pts.data(), int(pts.size()));
        p.drawLine(QPointF(3, 3), QPointF(60, 40));
    }
    int differ = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) differ += host.img.pixel(x, y) != want.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(DirectPoints, ARunDrawsThePixelsOfItsDotsAndSegments) {
    // A curve handed over in runs, joined or not, under a user scale that
    // puts points between pixels and past the edges, must leave the pixels
    // of a dot and a segment drawn for each point in turn, in the pen's
    // colour and in another.
    std::vector<std::array<float, 2>> pts;
    uint32_t seed = 777;
    const auto next = [&] { return float((seed = seed * 1103515245u + 12345u) / 4294967296.0); };
    for (int i = 0; i < 3000; ++i) pts.push_back({-5 + 110 * next(), -5 + 90 * next()});
    pts.push_back({1e12f, 3});
    pts.push_back({50, 40});
    for (const bool join : {false, true})
        for (const Colour colour : {blue, red}) {
            Host byrun{QSize(90, 70)}, bypoint{QSize(90, 70)};
            ImageSurface s1{&byrun, screenMetrics()}, s2{&bypoint, screenMetrics()};
            Graphics g1{&s1}, g2{&s2};
            for (Graphics* g : {&g1, &g2}) {
                g->cls();
                g->setForeColor(blue);
                g->scale(-1.3, -2.1, 101.7, 83.9);
            }
            for (size_t from = 0; from < pts.size(); from += 700)
                draw::trace(g1, pts.data(), from, std::min(pts.size(), from + 700), join, colour);
            for (size_t i = 0; i < pts.size(); ++i) {
                g2.dot(pts[i][0], pts[i][1], colour);
                if (join && i > 0) g2.segment(pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1], colour);
            }
            s1.flush(), s2.flush();
            int differ = 0, drawn = 0;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 90; ++x) {
                    differ += byrun.img.pixel(x, y) != bypoint.img.pixel(x, y);
                    drawn += byrun.img.pixel(x, y) != qRgb(255, 255, 255);
                }
            EXPECT_EQ(differ, 0) << join << colour;
            EXPECT_GT(drawn, 1000) << join << colour;
        }
}

TEST(DirectPoints, ALongRunOfTinyStepsSetsThePixelsQPainterSets) {
    // Curves of tens of thousands of points a fraction of a pixel apart, the
    // ends often on the 64ths of a pixel the raster engine counts in: up and
    // down and to and fro, turning at every step or running on, resting on
    // one point, leaving the picture and coming back. Drawn as runs on a
    // store of 32-bit pixels, they must set the pixels that QPainter itself
    // sets for every dot and segment, given in the same order and batches:
    // a store of another format, which takes each through QPainter.
    std::mt19937 rng(103);
    std::uniform_real_distribution<float> unit(0, 1);
    std::normal_distribution<float> normal(0, 1);
    const auto sixtyfourths = [&](float v) { return std::round(v * 64) / 64; };
    std::vector<std::vector<std::array<float, 2>>> curves;
    for (int kind = 0; kind < 10; ++kind) {
        std::vector<std::array<float, 2>> pts;
        float a = 40 + 100 * unit(rng), b = 30 + 80 * unit(rng);
        // Long lines anywhere cost QPainter their pixels: fewer of them.
        for (int i = 0, n = kind == 7 ? 6000 : 20000; i < n; ++i) {
            switch (kind) {
            case 0: // up and down, on 64ths, turning most steps
                a += 1.0f / 256, b = sixtyfourths(b + (normal(rng) * 24) / 64);
                break;
            case 1: // to and fro
                b += 1.0f / 256, a = sixtyfourths(a + (normal(rng) * 24) / 64);
                break;
            case 2: // a random walk between pixels, as the benchmark's
                a += 0.005f, b += normal(rng) * 0.2f;
                break;
            case 3: // runs in one direction, some steps resting on a point
                if (i % 7 < 2) break;
                (i / 50) % 2 ? a += 0.3f * unit(rng) : b -= 0.3f * unit(rng);
                break;
            case 4: // steps of any slope up to a few pixels, past the edges now and then
                a += normal(rng) * 1.5f, b += normal(rng) * 1.5f;
                if (i % 3000 == 0) a = -5, b = 200;
                break;
            case 5: // points exactly on the pixel centres and halves
                a = std::round(a * 2 + normal(rng)) / 2, b = std::round(b * 2 + normal(rng)) / 2;
                break;
            case 7: // anywhere around the picture, some points far off or at infinity
                a = -60 + 320 * unit(rng), b = -60 + 270 * unit(rng);
                if (i % 97 == 0) a = i % 2 ? 1e12f : -3e9f;
                if (i % 211 == 0) b = i % 3 ? -std::numeric_limits<float>::infinity() : 7e11f;
                break;
            case 8: // tiny steps along the edges, in and out
                a = i % 4000 < 2000 ? sixtyfourths(-1.5f + 3 * unit(rng))
                                    : sixtyfourths(198.5f + 3 * unit(rng));
                b = i % 1000 < 500 ? sixtyfourths(-1.5f + 3 * unit(rng)) : sixtyfourths(20 + 100 * unit(rng));
                break;
            case 9: // up and down in one column of 64ths, now and then the next one
                if (i % 50 == 0) a = sixtyfourths(a + 1.0f / 64);
                b = sixtyfourths(b + (normal(rng) * 40) / 64);
                break;
            default: // a zigzag that sets pixels only while each step turns back on one that did
                a = 20 + float(i) / 128;
                b = i % 900 == 0 ? 20 + float(i % 7) : 50 + float(i / 900 % 5) + (i % 2 ? 0.75f : 1.25f);
                break;
            }
            if (kind < 7) a = std::clamp(a, -20.0f, 220.0f), b = std::clamp(b, -20.0f, 170.0f);
            pts.push_back({a, b});
        }
        curves.push_back(std::move(pts));
    }
    for (size_t k = 0; k < curves.size(); ++k) {
        const auto& pts = curves[k];
        Host direct{QSize(200, 150)}, through{QSize(200, 150)};
        through.img = QImage(QSize(200, 150), QImage::Format_RGBX8888);
        through.img.fill(Qt::white);
        ImageSurface s1{&direct, screenMetrics(1, 1)}, s2{&through, screenMetrics(1, 1)};
        Graphics g1{&s1}, g2{&s2};
        for (Graphics* g : {&g1, &g2}) {
            g->cls();
            g->setForeColor(blue);
            // Runs of uneven lengths, one with a line drawn on its own between.
            for (size_t from = 0; from < pts.size(); from += 5000) {
                draw::trace(*g, pts.data(), from, std::min(pts.size(), from + 5000), true, blue);
                g->line(QPointF(10, 10 + double(from) / 1000), false,
                        QPointF(10.3, 10.2 + double(from) / 1000), false, blue);
            }
        }
        s1.flush(), s2.flush();
        const QImage& want = through.img;
        int differ = 0, drawn = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                differ += direct.img.pixel(x, y) != want.pixel(x, y);
                drawn += want.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_EQ(differ, 0) << "curve " << k;
        EXPECT_GT(drawn, 200) << "curve " << k;
    }
}

TEST(DirectPoints, LongLinesSetThePixelsQPainterSets) {
    // Lines across a store wider than 512 pixels, at every slope, in and
    // past it, drawn one by one as the primitives draw them: the pixels of
    // QPainter's own, given the lines in the same batches.
    std::mt19937 rng(1103);
    std::uniform_real_distribution<double> across(-300, 1400), down(-300, 1100);
    Host direct{QSize(1100, 800)}, through{QSize(1100, 800)};
    through.img = QImage(QSize(1100, 800), QImage::Format_RGBX8888);
    through.img.fill(Qt::white);
    ImageSurface s1{&direct, screenMetrics(1, 1)}, s2{&through, screenMetrics(1, 1)};
    Graphics g1{&s1}, g2{&s2};
    std::vector<std::array<QPointF, 2>> lines;
    for (int i = 0; i < 800; ++i)
        lines.push_back({QPointF(across(rng), down(rng)), QPointF(across(rng), down(rng))});
    for (Graphics* g : {&g1, &g2}) {
        g->cls();
        for (const auto& l : lines) g->line(l[0], false, l[1], false, red);
    }
    s1.flush(), s2.flush();
    const QImage& want = through.img;
    int differ = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1100; ++x) differ += direct.img.pixel(x, y) != want.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

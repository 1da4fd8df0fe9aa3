// Histogram bars: the three fills of the screen bars along x and along y,
// the printer bars, and the start of stacked bars.
#include "zelmcurvano/curves/bars.h"

#include "draw/painter_surface.h"
#include "zelmcurvano/curves/fill.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/transcript.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>

using namespace curves;

namespace {

// A segment of a transcript, in surface units, ends in drawing order.
using testsupport::Seg;
using testsupport::segments;

// The rows of constant y a drawing covers, with their x extent.
std::map<double, std::pair<double, double>> rows(const std::vector<Seg>& segs) {
    // Rows are keyed by their exact y. Segments on the same y merge into one extent, so a gap
    // between them does not show; vertical and zero-length segments are left out.
    std::map<double, std::pair<double, double>> out;
    for (const Seg& s : segs)
        if (s.y1 == s.y2 && s.x1 != s.x2) {
            const double lo = std::min(s.x1, s.x2), hi = std::max(s.x1, s.x2);
            auto [it, fresh] = out.try_emplace(s.y1, lo, hi);
            if (!fresh) it->second = {std::min(it->second.first, lo), std::max(it->second.second, hi)};
        }
    return out;
}

// The x positions of the vertical segments.
std::set<double> columns(const std::vector<Seg>& segs) {
    // A stroke drawn twice at the same x counts once, and a zero-length edge is ignored. The
    // lengths are not kept, so a test that cares about them has to look at the segments.
    std::set<double> out;
    for (const Seg& s : segs)
        if (s.x1 == s.x2 && s.y1 != s.y2) out.insert(s.x1);
    return out;
}

// Each test places one point with point(), draws it through the screen or printer functions, and
// reads the strokes back from the transcripts of the two recording surfaces, screen and printer.
class Bars : public scalestest::DrawTest {
  protected:
    // Sections gathered by section() until golden() compares them in one go.
    QString out;

    Bars() {
        auto& c = core::state();
        // Positive maxima put the thickness above a horizontal bar and to the right of a vertical
        // one; a test sets them negative to turn it over.
        c.curcourbe = 1, c.curoffset = 1, c.ymax = 5, c.xmax = 5;
        state().curvecolor = 0x0000FF;
        state().curveprncolor = 0x00FF00;
        previewon();
        output::state().prnoutmode = 2;
        // Bars of their full thickness: "trait épais" ticked.
        model::options().optbarline = QStringLiteral("N");
    }
    // One point of curve 1 at screen (x, y), printer x px.
    void point(float x, float y, float px = 0) {
        // Curves count from 1, so element 0 stays empty, while point 1 is the first element of its
        // curve. Both arrays get the same y, as the printer bars take theirs from ptscr.
        state().ptscr = {{}, {{x, y}}};
        state().ptprn = {{}, {{px, y}}};
    }
    // Both surfaces are emptied after being copied, so that a section holds only the strokes made
    // since the one before it.
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        screen.reset();
        printer.reset();
    }
    // Compares with the golden transcript; ZELM_UPDATE_GOLDEN writes it.
    void golden(const QString& name) {
        const QString path =
            qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/curves/testdata/") + name;
        QFile f(path);
        // In update mode the file is written and nothing is compared, so a run with the variable
        // set cannot detect a changed drawing.
        if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(out.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(out.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
    }
};

} // namespace

// After the bar line the pen is at x = 110. Row 1 moves up one and back one, then draws from 109
// to 99; row 2 moves up one and forward one, then draws from 100 to 110. A thickness of 4
// therefore gives five rows.
TEST_F(Bars, SolidRowsAlternateByOnePixel) {
    model::options().linethick = 4;
    point(110, 0);
    hbar(1, 1, 200, 100, 0xFF);
    const auto r = rows(segments(screen));
    // The bar line, then rows 1 to 4 above it, alternating.
    const std::map<double, std::pair<double, double>> want = {
        {200, {100, 110}}, {199, {99, 109}}, {198, {100, 110}}, {197, {99, 109}}, {196, {100, 110}}};
    EXPECT_EQ(r, want) << screen.transcript().toStdString();
}

// The counter starts at 1 for the bar line, and its next value, step + 1, is set back to step.
// With thickness 10 and step 2 it goes 1, 3 become 2, 4, 6, 8, and 10 is past the limit of 9. With
// thickness 2 the limit is 1 and only the bar line is drawn.
TEST_F(Bars, LongitudinalRowsStopBelowTheThickness) {
    struct Case {
        int16_t thick, step;
        std::vector<double> rows; // distances from the bar line
    } cases[] = {{10, 2, {0, 2, 4, 6, 8}},
                 {4, 2, {0, 2}},
                 {2, 2, {0}},
                 {20, 4, {0, 4, 8, 12, 16}},
                 // A step of 1 ends: one row per pixel below the thickness.
                 {4, 1, {0, 1, 2, 3}}};
    for (const auto& k : cases) {
        screen.reset();
        model::options().linethick = k.thick;
        point(110, 0);
        hbar(2, k.step, 200, 100, 0xFF);
        std::vector<double> got;
        for (const auto& [y, ext] : rows(segments(screen))) {
            got.push_back(200 - y);
            EXPECT_EQ(ext, std::make_pair(100.0, 110.0)) << k.thick << " row " << y;
        }
        // The map runs by rising y, which gives falling distances from the bar line.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, k.rows) << k.thick << "/" << k.step << "\n" << screen.transcript().toStdString();
    }
}

// Strokes are counted back from the end: a bar from 100 to 110 with step 3 has them at 107, 104
// and 101, and its end edge at 110. The start edge has no length on the screen, so 100 is absent.
// A bar running the other way needs a negative step: from 100 to 90, -3 gives 93, 96 and 99.
TEST_F(Bars, LateralStrokesStandInsideTheBar) {
    model::options().linethick = 4;
    struct Case {
        float x;
        int16_t step;
        double ymax;
        std::set<double> strokes; // x of the strokes and of the end edge
    } cases[] = {{110, 3, 1, {110, 107, 104, 101}},
                 {90, -3, 1, {90, 93, 96, 99}},
                 {100, 3, 1, {100}},
                 // All y negative: the thickness lies below, the strokes stay in the bar.
                 {110, 3, -1, {110, 107, 104, 101}}};
    for (const auto& k : cases) {
        screen.reset();
        core::state().ymax = k.ymax;
        point(k.x, 0);
        hbar(3, k.step, 200, 100, 0xFF);
        const auto segs = segments(screen);
        EXPECT_EQ(columns(segs), k.strokes) << k.x << "\n" << screen.transcript().toStdString();
        const double far = k.ymax < 0 ? 204 : 196;
        for (const Seg& s : segs)
            if (s.x1 == s.x2 && s.y1 != s.y2) { EXPECT_EQ(std::max(s.y1, s.y2) - std::min(s.y1, s.y2), 4); }
        // A bar of no length has a far edge of no length, which rows() leaves out.
        if (k.x != 100) { EXPECT_TRUE(rows(segs).count(far)) << "far edge"; }
    }
    // A bar longer than a 16-bit count overflows.
    point(40000, 0);
    // The length of 40000 is converted to 16 bits before the first stroke, so the error stops the
    // lateral loop from starting.
    EXPECT_THROW(hbar(3, 3, 200, 0, 0xFF), rt::Error);
}

TEST_F(Bars, VerticalBarsMirrorTheHorizontalOnes) {
    model::options().linethick = 4;
    point(0, 110);
    hbarrev(1, 1, 100, 50, 0xFF);
    EXPECT_EQ(core::state().subprocname, QStringLiteral("hbarrev"));
    // Columns 50..54, to the right of the bar x, alternating in y.
    std::map<double, std::pair<double, double>> cols;
    // Each column is a single stroke here, so it is stored without merging. Alternate columns are
    // drawn in opposite directions, hence the minimum and maximum.
    for (const Seg& s : segments(screen))
        if (s.x1 == s.x2) cols[s.x1] = {std::min(s.y1, s.y2), std::max(s.y1, s.y2)};
    const std::map<double, std::pair<double, double>> want = {
        {50, {100, 110}}, {51, {99, 109}}, {52, {100, 110}}, {53, {99, 109}}, {54, {100, 110}}};
    EXPECT_EQ(cols, want) << screen.transcript().toStdString();
}

// A bar whose point lies between two pixels has its main line and its
// parallels on whole pixels, the step apart.
TEST_F(Bars, LongitudinalLinesStandOnWholePixels) {
    model::options().linethick = 12;
    // Halves round to the even pixel: 243.5 gives 244, while 243.49 gives 243 and 250.7 gives 251.
    // Only the position across the bar is rounded; the ends 300.6 and 110.4 pass as they are, and
    // columns() does not look at them.
    for (float barx : {243.5f, 243.49f, 250.7f}) {
        screen.reset();
        point(0, 110.4f);
        hbarrev(2, 2, 300.6f, barx, 0xFF);
        const std::set<double> cols = columns(segments(screen));
        std::set<double> want;
        for (int d = 0; d <= 10; d += 2) want.insert(std::nearbyint(barx) + d);
        EXPECT_EQ(cols, want) << barx << "\n" << screen.transcript().toStdString();
    }
}

// The printer loops run up to the thickness itself, where the longitudinal screen fill stops below
// it: thickness 4 gives rows 0, 2 and 4 on paper but 0 and 2 on the screen. An optbarline of "O"
// is tested before the fill name, so "solid" then leaves one line.
TEST_F(Bars, PrinterBarsReachTheFullThickness) {
    output::state().prnposh = 100;
    model::options().linethick = 4;
    point(0, 200, 110);
    struct Case {
        const char* fill;
        const char* barline;
        std::vector<double> rows;
    } cases[] = {{"plein", "N", {0, 1, 2, 3, 4}},
                 {"longitudinal lines", "N", {0, 2, 4}},
                 {"hachures latérales", "N", {0, 4}},
                 {"solid", "O", {0}},
                 {"crossed", "N", {}}};
    for (const auto& k : cases) {
        printer.reset();
        model::options().hatchname = QString::fromUtf8(k.fill);
        model::options().optbarline = QString::fromLatin1(k.barline);
        histohp2(1, 1, 1);
        std::vector<double> got;
        for (const auto& [y, ext] : rows(segments(printer))) got.push_back(200 - y);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, k.rows) << k.fill << "\n" << printer.transcript().toStdString();
    }
    // Lateral strokes on a bar of 9 reach the base; of 2 there are none.
    model::options().hatchname = QStringLiteral("lateral side lines");
    model::options().optbarline = QStringLiteral("N");
    // The printer draws the base edge in full, so 100 is in each set, unlike on the screen. From
    // 100 to 93 the length is -7 and the step turns to -3: strokes at 96 and 99, then the edges at
    // 93 and 100.
    struct Lateral {
        float end;
        std::set<double> cols;
    } laterals[] = {{109, {109, 106, 103, 100}}, {102, {102, 100}}, {93, {93, 96, 99, 100}}};
    for (const auto& k : laterals) {
        printer.reset();
        point(0, 200, k.end);
        histohp2(1, 1, 1);
        EXPECT_EQ(columns(segments(printer)), k.cols) << k.end << "\n" << printer.transcript().toStdString();
    }
}

// The search compares screen x exactly and only tells whether an earlier curve has a point there.
// The start returned is the current curve's own entry in ptstackbase, not a position of the
// earlier curve.
TEST_F(Bars, StackedStartFromAnEarlierCurveAtTheSameX) {
    auto& s = state();
    auto& a = model::dataset();
    output::state().pve = 300;
    s.ptscr = {{}, {{10, 1}, {20, 1}, {30, 1}}, {{20, 5}, {30, 6}}};
    s.ptstackbase = {{}, {0, 0, 0}, {250, 240}};
    a.nbptplot = {0, 3, 2};
    core::state().curoffset = 1;
    EXPECT_EQ(stackbase(1), 300); // the first curve starts on the axis
    EXPECT_EQ(stackbase(2), 250); // curve 1 has a point at x = 20
    core::state().curoffset = 2;
    EXPECT_EQ(stackbase(2), 240);
    // The search in curve 1 now ends at point 3 - 1 = 2, so x = 30 is not found and the start
    // falls back to the axis.
    a.varskip = 1; // curve 1's last point (x = 30) is left out of the search
    EXPECT_EQ(stackbase(2), 300);
}

TEST_F(Bars, GoldenTranscripts) {
    auto& g = model::options();
    output::state().prnposh = 100;
    layouts::state().pgposv[1] = 200;
    struct Screen {
        const char* title;
        int16_t thick, kind, step;
        float end;
        double ymax;
    } cases[] = {
        {"solid thick 4 w 10", 4, 1, 1, 110, 1},  {"longitudinal thick 10 step 2", 10, 2, 2, 110, 1},
        {"lateral w 10 step 3", 4, 3, 3, 110, 1}, {"lateral w -10 step -3", 4, 3, -3, 90, 1},
        {"lateral w 0", 4, 3, 3, 100, 1},         {"solid thick 4 w 10, max below 0", 4, 1, 1, 110, -1}};
    // Indexed by the fill kind, from 1 to 3, so that screen and printer draw the same fill;
    // element 0 only fills the place. The step goes to the screen alone, since the printer finds
    // its own spacing.
    const char* fills[] = {"", "solid", "longitudinal lines", "lateral side lines"};
    for (const auto& k : cases) {
        g.linethick = k.thick;
        // hbar looks at the sign of ymax and hbarrev at that of xmax, so both are set to turn both
        // directions over.
        core::state().ymax = core::state().xmax = k.ymax;
        g.hatchname = QString::fromLatin1(fills[k.kind]);
        point(k.end, 200, k.end);
        hbar(k.kind, k.step, 200, 100, 0xFF);
        histohp2(1, 1, 1);
        section(QStringLiteral("hbar ") + QString::fromLatin1(k.title));
        point(50, k.end, 50);
        hbarrev(k.kind, k.step, 100, 50, 0xFF);
        // histovp2 starts its bar from pgposv, so 100 matches the start given to hbarrev. The
        // former value is put back before the next case.
        layouts::state().pgposv[1] = 100;
        histovp2(1, 1, 1);
        layouts::state().pgposv[1] = 200;
        section(QStringLiteral("hbarrev ") + QString::fromLatin1(k.title));
    }
    golden(QStringLiteral("bars.txt"));
}

namespace {

// Owns the image that stands for the screen. The surface keeps a pointer to the host, so the host
// has to outlive it.
struct ImageHost : draw::ImageHost {
    QImage img{640, 320, QImage::Format_RGB32};
    QImage* image() override { return &img; }
    QSize clientSize() const override { return img.size(); }
};

// Darkness of each 8 x 8 block: 1 all black, 0 all white.
std::vector<double> blocks(const QImage& img, QPoint origin, QSize size) {
    // Averaging over 64 pixels tolerates small shifts: a black edge one pixel off changes a block
    // by 8 / 64 = 0.125. Pixels outside the image count as white. The size should be a multiple of
    // 8; 640 x 320 gives 3200 blocks.
    std::vector<double> out;
    for (int by = 0; by < size.height(); by += 8)
        for (int bx = 0; bx < size.width(); bx += 8) {
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const QPoint p = origin + QPoint(bx + x, by + y);
                    sum += img.valid(p) ? 1.0 - qGray(img.pixel(p)) / 255.0 : 0.0;
                }
            out.push_back(sum / 64);
        }
    return out;
}

// Empty when the program is not on the search path, which the test below uses to skip itself.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

// Marks, bars and a fill drawn on both sides with the same positions, the
// printer side into a PDF file.
TEST_F(Bars, PrintedPageMatchesTheScreen) {
    if (tool("qpdf").isEmpty() || tool("pdftoppm").isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    auto& s = state();
    auto& c = core::state();
    auto& g = model::options();
    auto& o = output::state();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    output::setprinterfile(pdf);
    o.optprint = QStringLiteral("o");
    o.optpreview.clear();
    ASSERT_EQ(output::calcoutmode(false), 1);
    // One printer unit is a screen pixel: 15 twips.
    QPrinter probe(QPrinter::HighResolution);
    const QRectF area = probe.pageLayout().paintRect(QPageLayout::Point);
    // A point is 20 twips, so 72 points are 1440 twips, or 96 units of 15. The probe printer only
    // supplies the page layout and prints nothing.
    output::prz_scalewidth(0, float(area.width() * 20 / 15));
    output::prz_scaleheight(0, float(area.height() * 20 / 15));

    ImageHost host;
    host.img.fill(Qt::white);
    draw::ImageSurface surface(&host);
    output::graphicsOf(graphpic)->setSurface(&surface);
    output::drz_scalemode(191, 1, 3);

    s.curvecolor = s.curveprncolor = 0;
    g.linethick = 8;
    // The same starts as those passed to hbar and hbarrev below, 40 across and 100 down, so the
    // printed bars cover the screen ones.
    o.prnposh = 40;
    layouts::state().pgposv[1] = 100;
    const auto at = [&](float x, float y) { point(x, y, x); };
    // Horizontal bars, solid and lateral; a vertical bar, longitudinal.
    at(300, 60);
    g.hatchname = QStringLiteral("solid");
    hbar(1, 1, 60, 40, 0);
    histohp2(1, 1, 1);
    at(300, 120);
    g.hatchname = QStringLiteral("lateral side lines");
    hbar(3, 3, 120, 40, 0);
    histohp2(1, 1, 1);
    at(500, 250);
    g.hatchname = QStringLiteral("longitudinal lines");
    hbarrev(2, 2, 100, 500, 0);
    histovp2(1, 1, 1);
    // Marks: squares and rounds.
    for (int k = 0; k < 6; ++k) {
        at(float(60 + 30 * k), 200);
        g.markstyle = k % 2 == 0 ? 2 : 3;
        marques(1);
        marquesp();
    }
    // A surface fill: a star.
    c.pgtype[1] = QStringLiteral("S");
    c.surfopt = QStringLiteral("o");
    c.pgnbcourbes[1] = 1;
    c.pgcurvecolor[1][1] = 0;
    c.curvepolypts[1] = 5;
    output::prnpolypts().clear();
    // Each corner is 144 degrees past the last, so five points trace a star whose outline crosses
    // itself. Whether its centre is inked depends on the fill rule, and screen and page have to
    // agree there too.
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        const auto x = int16_t(std::lround(360 + 60 * std::cos(a))),
                   y = int16_t(std::lround(240 + 60 * std::sin(a)));
        s.polypts.set(0, k + 1, 1, 1, x);
        s.polypts.set(1, k + 1, 1, 1, y);
        output::prnpolypts().set(0, k + 1, 1, 0, x);
        output::prnpolypts().set(1, k + 1, 1, 0, y);
    }
    s.viewcurve = c.curcourbe;
    surfpoly(1, 0);
    // The document is ended before qpdf and pdftoppm read the file.
    output::prz_enddoc();
    output::setprinterfile(QString());
    output::prnpolypts().clear();
    surface.flush();
    // The image surface is local to this test, so the graph gets the fixture's surface back before
    // it is destroyed.
    output::graphicsOf(graphpic)->setSurface(&screen);

    QProcess check;
    check.start(tool("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    // Rendered at 96 dpi a pixel is 15 twips, as on the screen.
    QProcess render;
    render.start(tool("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // The rendered page includes its margins; this offset is where screen pixel (0, 0) falls on
    // it.
    const QPoint origin = probe.pageLayout().paintRectPixels(96).topLeft();
    // Keeps both pictures, cut to the same area, for comparison by eye.
    if (qEnvironmentVariableIsSet("ZELM_KEEP_PAGES")) {
        host.img.save(QStringLiteral("/tmp/bars-screen.png"));
        page.copy(QRect(origin, host.img.size())).save(QStringLiteral("/tmp/bars-page.png"));
    }
    const std::vector<double> a = blocks(host.img, QPoint(0, 0), host.img.size());
    const std::vector<double> b = blocks(page, origin, host.img.size());
    ASSERT_EQ(a.size(), b.size());
    // A block differs when its darkness is off by more than 0.3, and one in fifty may differ: 64
    // of 3200. The count of inked blocks keeps two blank pictures from passing as equal.
    int differ = 0, inked = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += std::abs(a[i] - b[i]) > 0.3;
        inked += a[i] > 0.3;
    }
    EXPECT_GT(inked, 60);
    EXPECT_LE(differ, int(a.size() / 50)) << differ << " of " << a.size() << " blocks differ";
}

// The polar layout through the plot fixture: sectors, names, circles and
// their values, the refused sector counts, and its printer side in a PDF.
#include "zelmcurvano/layouts/polarlayout.h"

#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/redraw.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class PolarLayout : public testsupport::PlotTest {
  protected:
    PolarLayout() {
        output::state().redrawing = 1; // no end-of-graph dialogue
        auto& a = model::plotarea();
        a.polradius = 180;
        setplot(1, 4, 1, 4, 1, 5);
        output::state().ey = output::state().pgey[1] = 0.9 * 180 / 5;
        scales::state().pgcateg[0][1] = QStringLiteral("1");
        const char* names[] = {"", "north", "west", "south", "east"};
        for (int k = 1; k <= 4; ++k)
            scales::state().pgcateg[size_t(k)][1] = QString::fromLatin1(names[k]).leftJustified(10);
    }
    // The printed texts with the pen position they were printed at.
    static QStringList textlines(const draw::RecordingSurface& r) {
        QStringList t;
        for (const QString& l : r.lines())
            if (l.startsWith(QStringLiteral("text "))) t << l;
        return t;
    }
    void sectors(double xmax) {
        core::state().xmax = xmax;
        layouts::prog4d(1, 1, 0, 0);
    }
};

TEST_F(PolarLayout, SectorCountIsTheNearestWholeXmax) {
    for (auto [x, n] : {std::pair{6.5, 6}, {7.5, 8}, {4.0, 4}, {2.4, 2}, {25.0, 25}}) {
        sectors(x);
        EXPECT_EQ(layouts::state().pgnbsect[1], n) << x;
        EXPECT_EQ(layouts::state().tabangles.size(), size_t(n) + 1) << x;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(core::state().procname, QStringLiteral("prog4d"));
}

TEST_F(PolarLayout, SectorCountOutsideTwoToTwentyFiveIsRefusedOnce) {
    for (double x : {1.0, 26.0, 1e9}) {
        SCOPED_TRACE(x);
        boxes.clear(), screen.reset();
        core::state().abortflag.clear();
        layouts::polangles(3);
        output::state().redrawing = 0; // a first display; the abort ends it before the dialogue
        sectors(x);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(core::msg(752)));
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_FALSE(screen.transcript().contains(QStringLiteral("ellipse")))
            << screen.transcript().toStdString();
        EXPECT_EQ(layouts::state().tabangles.size(), 4u); // no stale ray written
        // A redraw of the refused graph stays silent.
        core::state().procname = QStringLiteral("prog4d");
        output::state().redrawing = 0;
        layouts::redraw(1);
        EXPECT_EQ(boxes.size(), 1);
        output::state().redrawing = 1;
    }
}

TEST_F(PolarLayout, FourAndTwoCategoryNamesStandAtTheirRayEnds) {
    sectors(4);
    const auto& c = layouts::state().pgpolcentre[1];
    EXPECT_FLOAT_EQ(c[1], 280);
    EXPECT_FLOAT_EQ(c[2], 205); // more than 20 plot lines
    const QStringList t = textlines(screen);
    ASSERT_EQ(t.filter(QStringLiteral("north")).size(), 1) << t.join(QLatin1Char('\n')).toStdString();
    // Transcripts in twips, 15 a pixel. Rays 1 and 2 lifted by 10 pixels of a 480-line screen, rays 3 and 4
    // not.
    auto at = [](const QStringList& t, const char* name, float a, float lift, float left) {
        const float x = 280 + 180 * std::cos(a) - left, y = 205 - 180 * std::sin(a) - lift;
        const QString line = t.filter(QLatin1String(name)).value(0);
        const QString pos = line.section(QLatin1Char(' '), 1, 1);
        EXPECT_NEAR(pos.section(QLatin1Char(','), 0, 0).toFloat() / 15, x, 0.1) << line.toStdString();
        EXPECT_NEAR(pos.section(QLatin1Char(','), 1, 1).toFloat() / 15, y, 0.1) << line.toStdString();
    };
    at(t, "north", 0.785375f, 10, 0);
    at(t, "west", 2.356125f, 10, 0);
    at(t, "south", 3.926875f, 0, 0);
    at(t, "east", 5.497625f, 0, 0);
    // Two sectors: both names lifted, the downward one moved left by 30.
    screen.reset();
    sectors(2);
    const QStringList t2 = textlines(screen);
    EXPECT_EQ(t2.filter(QStringLiteral("north")).size(), 1);
    EXPECT_EQ(t2.filter(QStringLiteral("south")).size(), 0);
    at(t2, "north", 4.71225f, 10, 30);
}

TEST_F(PolarLayout, CirclesCarryTheirRadialValues) {
    const testsupport::PointSep point; // the texts below hold the point
    // The legend line has goldens of its own; its page stamp carries the time.
    output::state().optinfomore = QStringLiteral("n");
    sectors(4);
    const QStringList t = texts(screen);
    // r / pgey x 10^-ylabexp for r = R, 0.8R, ..., 0.2R, in that order after the names.
    ASSERT_EQ(t.size(), 9) << t.join(QLatin1Char('|')).toStdString();
    const double f = std::pow(10.0, -scales::state().ylabexp) / output::state().pgey[1];
    for (int i = 0; i <= 4; ++i) EXPECT_NEAR(t[4 + i].toDouble(), (180 - 36 * i) * f, 0.01) << i;
    EXPECT_NEAR(t[4].toDouble() / std::pow(10.0, -scales::state().ylabexp), 5 / 0.9, 0.01); // ymax at 0.9R
    int circles = 0;
    for (const QString& l : screen.lines())
        if (l.startsWith(QStringLiteral("ellipse"))) ++circles;
    EXPECT_EQ(circles, 6); // the disc and the five scale circles
}

TEST_F(PolarLayout, UnreadableCommentFileWarnsOnceAndDrawsNoNames) {
    scales::state().pgcateg[0][1].clear();
    sectors(4);
    sectors(4);
    EXPECT_EQ(boxes.filter(QStringLiteral("1502")).size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(scales::state().pgcateg[0][1].isEmpty());
    EXPECT_TRUE(textlines(screen).filter(QStringLiteral("north")).isEmpty());
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

TEST_F(PolarLayout, PrinterSideInAPdf) {
    if (tool("qpdf").isEmpty() || tool("pdftoppm").isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    printto();
    auto& o = output::state();
    o.prnoutmode = 1;
    output::prz_scalemode(0, 3);
    o.pagew = output::prz_getscalewidth(1), o.pageh = output::prz_getscaleheight(1);
    o.prnratiox = o.pagew / o.gscrw, o.prnratioy = o.pageh / o.gscrh;
    core::state().procname = QStringLiteral("prog4d");
    output::state().redrawing = 0;
    layouts::redraw(1); // a redraw draws the printer side only
    output::prz_enddoc();
    QProcess check;
    check.start(tool("qpdf"), {QStringLiteral("--check"), pdf});
    check.waitForFinished(30000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QString stem = tmp.filePath(QStringLiteral("polar"));
    QProcess render;
    render.start(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"), pdf, stem});
    render.waitForFinished(30000);
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int green = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor p = page.pixelColor(x, y);
            if (p.green() > 200 && p.red() < 100 && p.blue() < 100) ++green;
        }
    EXPECT_GT(green, 10); // the scale circles
    EXPECT_GT(layouts::state().prnpolcx, 0);
    if (const QString dir = qEnvironmentVariable("ZELM_PICTURE_DIR"); !dir.isEmpty())
        page.save(dir + QStringLiteral("/polar-page.png"));
}

// Both sides of a polar graph with its curve, as golden transcripts.
TEST_F(PolarLayout, GoldenTranscriptsOfBothSides) {
    const testsupport::PointSep point; // the texts below hold the point
    output::state().optpolar = QStringLiteral("O");
    // The legend line carries the clock; it has goldens of its own.
    output::state().optinfomore = QStringLiteral("n");
    core::state().pgtype[1] = QStringLiteral("P");
    previewon();
    auto& o = output::state();
    o.prnoutmode = 2;
    // The preview page as large as the screen, whatever earlier tests left.
    o.pagew = o.gscrw, o.pageh = o.gscrh;
    o.prnratiox = o.prnratioy = 1;
    o.prney = o.ey; // as the print set-up leaves it
    core::state().xmax = 4;
    layouts::prog4d(1, 1, 1, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    testsupport::golden(QStringLiteral("zelmcurvano/layouts/testdata/polar-screen.txt"), screen.transcript());
    testsupport::golden(QStringLiteral("zelmcurvano/layouts/testdata/polar-printer.txt"),
                        printer.transcript());
}

// A redraw under print mode 0 hands the layout an output flag of 0, but
// with the build's print-side mode 0 the flag inhibits nothing: the printer
// side follows the options, so the preview option alone draws it.
TEST_F(PolarLayout, RedrawUnderPrintModeZeroFollowsThePreviewOption) {
    core::state().xmax = 4;
    const auto redraw = [&](const char* preview) {
        printer.reset();
        output::state().optpreview = QLatin1String(preview);
        output::state().prnoutmode = 0;
        core::state().procname = QStringLiteral("prog4d");
        output::state().redrawing = 0;
        layouts::redraw(1);
        return !printer.lines().isEmpty();
    };
    EXPECT_TRUE(redraw("o"));
    EXPECT_FALSE(redraw(""));
}

} // namespace

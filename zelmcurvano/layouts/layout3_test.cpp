#include "draw/painter_surface.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/layout3.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class Layout3 : public testsupport::PlotTest {
  protected:
    Layout3() {
        output::state().goonanswer = 0;
        output::state().redrawing = 1; // no end-of-graph dialogue
        output::state().plotwidth = 640;
        scales::state().planeasked = true; // the printer's 3-D plane colour, asked once
        scales::state().planecolor = 0xEFEFEF;
        scales::state().xsigcode = 4;
        model::plotarea().plotcols0 = 70;
    }
    // Compares both sides with the golden transcript; ZELM_UPDATE_GOLDEN writes it.
    void golden(const QString& name) {
        const QString out = QStringLiteral("screen\n") + screen.transcript() + QStringLiteral("printer\n") +
                            printer.transcript();
        const QString path = qEnvironmentVariable("ZELM_SOURCE_DIR") +
                             QStringLiteral("/zelmcurvano/layouts/testdata/layout3/") + name;
        QFile f(path);
        if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            f.write(out.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(out.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
    }
};

TEST_F(Layout3, YAxisPositionFromTheShareLeftOfZero) {
    struct Case {
        double x0, x1;
        int16_t ysig; // revsigab: label width in characters
        bool picture;
        float axisx;
    } cases[] = {
        {-1, 3, 6, false, 157},   // 624 / 4 = 156 -> column 19
        {-100, 1, 6, false, 581}, // 621 leaves no room for 40 of labels: again from 584
        {-2, 2, 6, true, 320},    // a picture: the exact share
    };
    for (const auto& c : cases) {
        core::state().xmin = c.x0, core::state().xmax = c.x1;
        scales::state().ysigcode = c.ysig;
        output::state().fractimg = QLatin1String(c.picture ? "O" : "N");
        EXPECT_FLOAT_EQ(layouts::axis3x(1), c.axisx) << c.x0;
        EXPECT_FLOAT_EQ(output::state().pgposh[1], c.axisx);
        EXPECT_FLOAT_EQ(output::state().prnposh, c.axisx);
    }
    core::state().xmin = core::state().xmax = 0;
    output::state().fractimg = QStringLiteral("N");
    EXPECT_THROW(layouts::axis3x(1), rt::Error);
    core::state().xmin = -1, core::state().xmax = 1;
    EXPECT_THROW(layouts::axis3x(17), rt::Error);
}

TEST_F(Layout3, AxisRowsOfTheThreeLetters) {
    ASSERT_EQ(setplot(1, 5, -1, 3, 0, 5), QStringLiteral("prog3a"));
    layouts::prog3a(1, 1, 0, 0);
    EXPECT_FLOAT_EQ(output::state().pve, 416);
    EXPECT_FLOAT_EQ(layouts::state().pgposv[1], 416);
    output::state().hecr = 410;
    layouts::prog3a(1, 1, 0, 0);
    EXPECT_FLOAT_EQ(output::state().pve, 416);
    output::state().hecr = 400;
    ASSERT_EQ(setplot(1, 5, -1, 3, -5, -1), QStringLiteral("prog3b"));
    layouts::prog3b(1, 1, 0, 0);
    EXPECT_FLOAT_EQ(output::state().pve, 29); // one plot line and one text line, snapped
    EXPECT_FLOAT_EQ(layouts::state().yaxtop, 24);
    // Axes off: the row is the plot height, nothing of the frame is drawn.
    setplot(1, 5, -1, 3, 0, 5);
    output::state().optinfoaxes = QStringLiteral("N");
    screen.reset();
    layouts::prog3a(1, 1, 0, 0);
    EXPECT_FLOAT_EQ(output::state().pve, 400);
    EXPECT_FALSE(screen.transcript().contains(QStringLiteral("C0C0C0"), Qt::CaseInsensitive));
}

// A y range of -5..-1 after the real scale step: pgey = 376 / 4 = 94, the
// shift 1 puts -1 on the top axis, a row is 384 / 24 = 16 units, 0.1702 of y.
// The top label 5 has E = 0, so with 4 figures p = 0 - 4 + 3 = -1: every
// label shows |y| x 10 and the graph's factor is 0.1.
TEST_F(Layout3, NegativeRangeLabelsByHand) {
    const testsupport::PointSep point; // the texts below hold the point
    output::state().optinfomore = QStringLiteral("n");
    scales::state().ysigcode = 4;
    ASSERT_EQ(setplot(1, 5, -1, 3, -5, -1), QStringLiteral("prog3b"));
    computescales();
    layouts::runlayout("prog3b", 1, 1, 0);
    EXPECT_EQ(scales::state().ylabexp, -1);
    EXPECT_DOUBLE_EQ(scales::state().pglogfact[1], 0.1);
    // The y labels stand one column right of the axis.
    const QString column = QStringLiteral("text %1,").arg(layouts::state().posh + 8);
    QStringList labels;
    for (const QString& l : screen.transcript().split(QLatin1Char('\n')))
        if (l.startsWith(column)) labels << l.section(QLatin1Char('"'), 1, 1);
    ASSERT_EQ(labels.size(), 25) << labels.join(QLatin1Char(' ')).toStdString();
    const struct {
        int v;
        const char* text;
    } rows[] = {{1, "10.00"}, {2, "11.70"}, {7, "20.21"}, {25, "50.85"}}; // (1 + (v - 1) x 16 / 94) x 10
    for (const auto& r : rows) EXPECT_EQ(labels[r.v - 1], QLatin1String(r.text)) << r.v;
}

TEST_F(Layout3, GoldenTranscriptsAcrossZero) {
    const testsupport::PointSep point; // the texts below hold the point
    // The legend line has goldens of its own; its page stamp carries the time.
    output::state().optinfomore = QStringLiteral("n");
    struct Case {
        const char* code;
        double y0, y1;
    } codes[] = {{"prog3a", 0, 5}, {"prog3b", -5, -1}, {"prog3c", -2, 3}};
    for (const auto& c : codes)
        for (const char* v : {"2d", "3d", "2d-grid"}) {
            screen.reset(), printer.reset();
            previewon();
            output::state().optt3d = QLatin1String(v[0] == '3' ? "O" : "N");
            output::state().optgrid = QLatin1String(QByteArray(v).endsWith("grid") ? "O" : "n");
            ASSERT_EQ(setplot(1, 5, -1, 3, c.y0, c.y1), QLatin1String(c.code));
            layouts::runlayout(c.code, 1, 1, 1);
            EXPECT_EQ(layouts::state().axekind, QStringLiteral("y/x"));
            golden(QStringLiteral("%1-%2.txt").arg(QLatin1String(c.code), QLatin1String(v)));
        }
}

TEST_F(Layout3, OnePlotLineDrawsItsGraduation) {
    setplot(1, 2, -1, 3, 0, 5);
    model::plotarea().plotlines = 1;
    layouts::prog3a(1, 1, 0, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    const QString tick = QStringLiteral("line 157,%1 162,%1 ").arg(output::state().pve);
    EXPECT_TRUE(screen.transcript().contains(tick)) << screen.transcript().toStdString();
}

TEST_F(Layout3, RangesThatNoLongerSpanZeroDrawNoAxis) {
    setplot(1, 5, 1, 3, 0, 5); // x now positive
    layouts::prog3a(1, 1, 0, 0);
    EXPECT_EQ(layouts::state().axekind, QStringLiteral("x"));
    EXPECT_FALSE(screen.transcript().contains(QStringLiteral("C0C0C0"), Qt::CaseInsensitive));
    // The x label factor is still computed with the axes shown.
    EXPECT_FLOAT_EQ(float(layouts::state().pgxlabfact[1]), float(std::pow(10.0, layouts::state().xlabexp)));
}

} // namespace

namespace {

// A 640 x 480 picture in memory.
struct MemHost : draw::ImageHost {
    QImage img{640, 480, QImage::Format_RGB32};
    QImage* image() override { return &img; }
    QSize clientSize() const override { return img.size(); }
};

// Pixels of the layouts across zero and one of digit 1, painted for real;
// ZELM_RENDER_DIR keeps them as PNG files.
TEST_F(Layout3, PaintedLayoutsShowTheirAxes) {
    struct Case {
        const char* code;
        double x0, x1, y0, y1;
    } codes[] = {{"prog1a", 0, 4, 0, 5}, {"prog3a", -1, 3, 0, 5}, {"prog3c", -1, 3, -2, 3}};
    for (const auto& c : codes) {
        MemHost host;
        host.img.fill(Qt::white);
        draw::ImageSurface surf(&host);
        output::graphicsOf(graphpic)->setSurface(&surf);
        ASSERT_EQ(setplot(1, 5, c.x0, c.x1, c.y0, c.y1), QLatin1String(c.code));
        output::drz_scalemode(191, 1, 3);
        output::drz_scalewidth(191, 1, 640);
        output::drz_scaleheight(191, 1, 480);
        layouts::runlayout(c.code, 1, 1, 0);
        surf.flush();
        output::graphicsOf(graphpic)->setSurface(&screen);
        if (qEnvironmentVariableIsSet("ZELM_RENDER_DIR"))
            host.img.save(qEnvironmentVariable("ZELM_RENDER_DIR") + QLatin1Char('/') + QLatin1String(c.code) +
                          QStringLiteral(".png"));
        // The y axis is a black column of pixels at its position.
        const int x = int(layouts::state().posh);
        EXPECT_EQ(host.img.pixel(x, 200) & 0xFFFFFF, 0u) << c.code << " at " << x;
    }
}

} // namespace

#include "draw/painter_surface.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/labelpos.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/ygrad.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class YGradTest : public testsupport::PlotTest {
  protected:
    struct Ranges {
        const char* code;
        double x0, x1, y0, y1;
    };
    static constexpr Ranges ranges[] = {
        {"prog1a", 1, 5, 0, 20},   {"prog1b", 1, 5, -20, -1},   {"prog1c", 1, 5, -11, 9},
        {"prog2a", -5, -1, 0, 20}, {"prog2b", -5, -1, -20, -1}, {"prog2c", -5, -1, -11, 9},
    };

    // Lays out the graph in the code its ranges call for, then records the
    // y graduations alone, drawn again with the state the layout left.
    void graduate(const Ranges& r, int16_t first = 1, int16_t outflag = 1) {
        scales::state().planeasked = true; // the printer's 3-D plane colour, asked once
        scales::state().planecolor = 0xEFEFEF;
        ASSERT_EQ(setplot(1, 5, r.x0, r.x1, r.y0, r.y1), QLatin1String(r.code));
        output::state().goonanswer = 0;
        layouts::runlayout(r.code, 1, 1, outflag);
        screen.reset(), printer.reset(), boxes.clear();
        layouts::ygraduations(1, first, outflag);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    }

    // Compares with the golden transcript; ZELM_UPDATE_GOLDEN writes it.
    void golden(const QString& name) {
        const QString out = QStringLiteral("screen\n") + screen.transcript() + QStringLiteral("printer\n") +
                            printer.transcript();
        const QString path = qEnvironmentVariable("ZELM_SOURCE_DIR") +
                             QStringLiteral("/zelmcurvano/layouts/testdata/ygrad/") + name;
        QFile f(path);
        if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            f.write(out.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(out.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
    }

    // The horizontal lines of a transcript longer than a tick, by y.
    static QList<double> gridys(const draw::RecordingSurface& s) {
        QList<double> ys;
        static const QRegularExpression re(
            QStringLiteral("^line ([-\\d.]+),([-\\d.]+) ([-\\d.]+),([-\\d.]+)"));
        for (const QString& l : s.lines()) {
            const auto m = re.match(l);
            if (!m.hasMatch() || m.captured(2) != m.captured(4)) continue;
            if (std::fabs(m.captured(1).toDouble() - m.captured(3).toDouble()) > 5)
                ys << m.captured(2).toDouble();
        }
        return ys;
    }
    static int ticks(const draw::RecordingSurface& s) {
        int n = 0;
        static const QRegularExpression re(QStringLiteral("^line ([-\\d.]+),([-\\d.]+) ([-\\d.]+),\\2 "));
        for (const QString& l : s.lines()) {
            const auto m = re.match(l);
            if (m.hasMatch() && std::fabs(m.captured(1).toDouble() - m.captured(3).toDouble()) == 5) ++n;
        }
        return n;
    }
};

TEST_F(YGradTest, GoldenTranscriptsOfTheSixLayouts) {
    const testsupport::PointSep point; // the texts below hold the point
    // The legend line has goldens of its own; its page stamp carries the time.
    output::state().optinfomore = QStringLiteral("n");
    struct Variant {
        const char *name, *d3, *grid;
    } variants[] = {{"2d", "N", "n"}, {"2d-grid", "N", "O"}, {"3d", "O", "n"}, {"3d-grid", "O", "O"}};
    for (const auto& r : ranges)
        for (const auto& v : variants) {
            output::state().optt3d = QLatin1String(v.d3);
            output::state().optgrid = QLatin1String(v.grid);
            previewon();
            graduate(r);
            golden(QStringLiteral("%1-%2.txt").arg(QLatin1String(r.code), QLatin1String(v.name)));
        }
}

TEST_F(YGradTest, GridRowsAndTheRowOnTheAxis) {
    output::state().optgrid = QStringLiteral("O");
    struct Case {
        int range;
        float pve;
        QList<double> grid; // screen y of the grid lines
        int ticks;
    } cases[] = {
        // Rows 6, 11, 16, 21 (row 1 lies on the x axis: neither grid nor tick).
        {0, 416, {336, 256, 176, 96}, 20},
        // Spanning, P = 13: rows 2, 7, 17, 22; rows 12..14 keep their ticks.
        {2, 205, {45, 125, 285, 365}, 21},
        {3, 416, {336, 256, 176, 96}, 20},
    };
    for (const auto& c : cases) {
        previewon();
        graduate(ranges[c.range]);
        EXPECT_FLOAT_EQ(output::state().pve, c.pve) << c.range;
        EXPECT_EQ(gridys(screen), c.grid) << c.range;
        EXPECT_EQ(ticks(screen), c.ticks) << c.range;
        // The printer's grid lines are dashed, its ticks solid again.
        const QStringList dashed = printer.lines().filter(QStringLiteral(" style=1 "));
        EXPECT_EQ(dashed.size(), c.grid.size()) << c.range;
    }
}

TEST_F(YGradTest, SpanningLabelsAreShiftedSoOneRowReadsZero) {
    const testsupport::PointSep point; // the texts below hold the point
    previewon();
    graduate(ranges[2]); // y from -11 to 9: raw row values -11 + m x 16 / 18.8
    EXPECT_NEAR(layouts::state().migry, -11 + 13 * 16 / 18.8, 1e-4);
    EXPECT_NEAR(layouts::state().ady, 205 / 16.0 - 13, 1e-6); // row 13 is the nearest
    const QStringList labels = texts(screen);
    ASSERT_EQ(labels.size(), 24); // 25 rows, the zero row unlabelled
    EXPECT_EQ(labels.first(), QStringLiteral("09.36"));
    EXPECT_EQ(labels.filter(QStringLiteral("00.85")).size(), 2); // both sides of zero
    EXPECT_EQ(labels.filter(QRegularExpression(QStringLiteral("^00.0"))).size(), 0);
    EXPECT_EQ(texts(printer), labels);
    // The zero row keeps its tick at the x axis.
    EXPECT_TRUE(screen.lines().contains(QStringLiteral("line 52,205 47,205 pen=1")));
}

TEST_F(YGradTest, SingleLineAndSpanningPrograms) {
    const testsupport::PointSep point; // the texts below hold the point
    // prog2a on data spanning zero draws its rows up to N + 1.
    ASSERT_EQ(setplot(1, 5, -5, -1, -11, 9), QStringLiteral("prog2c"));
    output::state().goonanswer = 0;
    layouts::runlayout("prog2a", 1, 1, 0);
    screen.reset(), boxes.clear();
    layouts::ygraduations(1, 1, 0);
    EXPECT_EQ(ticks(screen), 26);
    EXPECT_EQ(texts(screen).size(), 25);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    // A plot area of one line draws its one graduation.
    model::plotarea().plotlines = 1;
    screen.reset();
    graduate(ranges[0], 1, 0);
    EXPECT_EQ(ticks(screen), 1);
    EXPECT_EQ(texts(screen), QStringList{QStringLiteral("00.00")});
}

TEST_F(YGradTest, SidesFollowTheFirstDisplayAndTheOutputFlag) {
    previewon();
    graduate(ranges[4], 0, 1); // redraw for printing: the printer side alone
    EXPECT_TRUE(screen.lines().isEmpty()) << screen.transcript().toStdString();
    EXPECT_EQ(texts(printer).size(), 25);
    output::state().optpreview = QStringLiteral("n");
    graduate(ranges[4], 1, 0);
    EXPECT_TRUE(printer.lines().isEmpty());
    EXPECT_EQ(ticks(screen), 25);
    // A label in the bottom 3 % of the printer page is not printed.
    previewon();
    const float h = output::prz_getscaleheight(2); // the preview picture
    for (float at : {0.5f, 0.98f}) {
        printer.reset();
        output::prz_currenty(at * h, 0, 0);
        layouts::labgradwr(1, 4, 0, 1);
        EXPECT_EQ(texts(printer).size(), at < 0.97f ? 1 : 0) << at;
    }
}

TEST_F(YGradTest, TheLeftLayoutsCloseTheCommentFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comments.txt"));
    QFile(path).open(QIODevice::WriteOnly);
    for (int i : {0, 2}) {
        const Ranges& r = ranges[i];
        setplot(1, 5, r.x0, r.x1, r.y0, r.y1);
        output::state().goonanswer = 0;
        layouts::runlayout(r.code, 1, 1, 0);
        ASSERT_EQ(core::popen(-1, path, core::setfile_comments, QStringLiteral("i"), 0, 0), 0);
        layouts::ygraduations(1, 1, 0);
        EXPECT_EQ(core::state().fileslots[4], i == 0 ? 0 : 1) << r.code;
        core::closefile(core::setfile_comments);
    }
}

TEST_F(YGradTest, CategoriesOnYCountDownFromTheLast) {
    QTemporaryDir dir;
    QByteArray bytes;
    for (const char* label : {"Nord", "Sud", "Est"}) bytes += testsupport::commentrecord("", label, false);
    core::state().curfile4 = testsupport::writefile(dir.path(), QStringLiteral("4"), bytes);
    const Ranges& r = ranges[0];
    setplot(1, 5, r.x0, r.x1, r.y0, r.y1);
    output::state().goonanswer = 0;
    layouts::runlayout(r.code, 1, 1, 0);
    auto& a = model::dataset();
    a.varnonum = QStringLiteral("O"), a.axenonum = QStringLiteral("Y"), a.nbptnonum = 3;
    scales::state().ygradfirst = 0, scales::state().ygradstep = 8;
    screen.reset(), boxes.clear();
    layouts::ygraduations(1, 1, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    QStringList names = texts(screen);
    for (QString& n : names) n = n.trimmed();
    // Rows 0, 8, 16, 24: categories 3, 2, 1, then none.
    EXPECT_EQ(names, QStringList({QStringLiteral("Est"), QStringLiteral("Sud"), QStringLiteral("Nord")}));
    EXPECT_EQ(core::state().fileslots[4], 0); // prog1a closes the comment file
}

TEST_F(YGradTest, TickColourOfPictures) {
    layouts::gradtick(1);
    EXPECT_EQ(output::drz_getforecolor(191, 1), 0);
    output::state().fractimg = QStringLiteral("O");
    layouts::gradtick(1);
    EXPECT_EQ(output::drz_getforecolor(191, 1), 0xFFFFFF);
}

TEST_F(YGradTest, XLabelPlacementByCodeSideAndHeight) {
    auto& L = layouts::state();
    auto& o = output::state();
    L.posh = 500, o.prnposh = 29, L.colperpix = 0.125f, L.linperpix = 0.0625f;
    struct Case {
        const char* code;
        int16_t height, width;
        const char *side, *picture;
        float y, x; // graduation 10 from the axis, x axis row 200 for letter c
    } cases[] = {
        {"prog1a", 480, 640, "+", "N", 432 - 4 - 3, 511},
        {"prog1a", 720, 640, "+", "N", 432 - 4 - 3, 511}, // between the reference heights
        {"prog1a", 800, 640, "+", "N", 432 - 16 - 3, 511},
        {"prog1b", 480, 640, "+", "O", 16 - 6, 512},
        {"prog1c", 480, 640, "+", "N", 13 * 16 - 3, 510},
        {"prog2a", 480, 640, "+", "N", 26 * 16, (62.5f - 10) * 8},
        {"prog3a", 480, 1280, "+", "N", 26.5f * 16, (10 + 62.5f) * 8},
        {"prog3b", 480, 1280, "+", "N", 13, (10 + 10 + 62.5f) * 8},
        {"prog3c", 480, 1280, "-", "N", 205, (-10 - 10 + 62.5f) * 8},
    };
    for (const auto& c : cases) {
        core::state().procname = QLatin1String(c.code);
        core::state().scrheight = c.height, core::state().scrwidth = c.width;
        L.xlabside = QLatin1String(c.side);
        o.fractimg = QLatin1String(c.picture);
        layouts::poslabx(1, 10, 200);
        EXPECT_FLOAT_EQ(output::drz_getcurrenty(191, 1), c.y) << c.code << " " << c.height;
        EXPECT_FLOAT_EQ(output::drz_getcurrentx(191, 1), c.x) << c.code << " " << c.height;
    }
    // The printer: no added unit for digit 1, the height term and a larger
    // lift for pictures.
    previewon();
    output::calcoutmode(false);
    struct PCase {
        const char* code;
        const char* picture;
        float y, x;
    } pcases[] = {
        {"prog1a", "N", 432 - 8 - 3, 39},
        {"prog1c", "O", 13 * 16 - 10, 39},
        {"prog2b", "N", 13, (0.125f * 29 - 10) * 8},
    };
    for (const auto& c : pcases) {
        core::state().procname = QLatin1String(c.code);
        o.fractimg = QLatin1String(c.picture);
        layouts::poslabxp(10, 8, 200);
        EXPECT_FLOAT_EQ(output::prz_getcurrenty(2), c.y) << c.code;
        EXPECT_FLOAT_EQ(output::prz_getcurrentx(2), c.x) << c.code;
    }
    // The polar layout moves nothing.
    core::state().procname = QStringLiteral("prog4d");
    output::drz_currenty(191, 1, 7, 0, 0);
    layouts::poslabx(1, 10, 200);
    EXPECT_FLOAT_EQ(output::drz_getcurrenty(191, 1), 7);
}

// A 640 x 480 picture the graph surface paints on.
class Picture : public draw::ImageHost {
  public:
    QImage img{640, 480, QImage::Format_RGB32};
    QImage* image() override { return &img; }
    QSize clientSize() const override { return img.size(); }
};

TEST_F(YGradTest, PaintedGraphsShowTheirGraduations) {
    output::state().optgrid = QStringLiteral("O");
    for (int i : {0, 4, 2}) {
        Picture pic;
        pic.img.fill(Qt::white);
        draw::ImageSurface surface(&pic);
        output::graphicsOf(graphpic)->setSurface(&surface);
        output::drz_scalemode(191, 1, 3); // pixels, as the graph window sets it
        const Ranges& r = ranges[i];
        setplot(1, 5, r.x0, r.x1, r.y0, r.y1);
        output::state().goonanswer = 0;
        layouts::runlayout(r.code, 1, 1, 0);
        surface.flush();
        output::graphicsOf(graphpic)->setSurface(&screen);
        if (qEnvironmentVariableIsSet("ZELM_KEEP_PAGES"))
            pic.img.save(QStringLiteral("/tmp/ygrad-%1.png").arg(QLatin1String(r.code)));
        const float pve = output::state().pve, posh = layouts::state().posh;
        // A grid line across the middle of the plot, light grey.
        const int gy = i == 2 ? 285 : i == 0 ? 336 : int(pve) + 5 * 16;
        EXPECT_EQ(pic.img.pixel(300, gy) & 0xFFFFFF, 0xC0C0C0u) << r.code;
        // A tick beside the y axis, black, away from the plot.
        const int tx = int(posh) + (i == 4 ? 3 : -3), ty = i == 2 ? 29 : i == 0 ? 400 : int(pve) + 16;
        EXPECT_EQ(pic.img.pixel(tx, ty) & 0xFFFFFF, 0u) << r.code << " " << tx << "," << ty;
        // Some label ink left (or right) of the axis.
        int ink = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = i == 4 ? int(posh) + 6 : 0; x < (i == 4 ? 640 : int(posh) - 6); ++x)
                ink += qGray(pic.img.pixel(x, y)) < 128;
        EXPECT_GT(ink, 200) << r.code;
    }
}

} // namespace

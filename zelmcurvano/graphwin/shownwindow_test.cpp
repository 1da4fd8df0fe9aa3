// A graph drawn by the layouts into a real, shown graph window, driven by
// the test library's mouse and keys as a user would.
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace graphwin {
namespace {

class ShownGraph : public testsupport::PlotTest {
  protected:
    SeriesHooks oldseries = serieshooks();
    QTemporaryDir cache;
    QByteArray oldcache = qgetenv("XDG_CACHE_HOME");
    QStringList asked;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    GraphWindow win;
    forms::PictureBox* pic = nullptr;
    output::WindowProvider fixtureprovider;

    // raster: the graph is drawn into the picture's own image (for a
    // picture of the window) instead of the transcript.
    explicit ShownGraph(bool raster = false) {
        testsupport::ensurecomponent();
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        core::maketemp(0);
        core::initarrays();
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.text;
            return 1;
        });
        serieshooks().now = [] { return QDateTime(QDate(2026, 12, 15), QTime(13, 5, 7)); };
        // The graph goes to the window's own picture, 640 x 480 pixels.
        pic = win.picture();
        forms::writeProperty(pic, QStringLiteral("Width"), 9600.0);
        forms::writeProperty(pic, QStringLiteral("Height"), 7200.0);
        win.resize(660, 500);
        if (!raster) output::graphicsOf(pic)->setSurface(&screen);
        fixtureprovider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 0 ? &win : messages::defaultWindow(w); },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 0 && k == 1 ? pic : nullptr;
            },
        });
        setplot(2, 11, 0, 10, 0, 100);
        if (raster) {
            // Two curves apart for the picture: one rising, one falling.
            std::vector<std::vector<model::PointXY>> cs(2);
            for (int j = 0; j <= 10; ++j) {
                cs[0].push_back({float(j), float(10 * j)});
                cs[1].push_back({float(j), float(100 - 10 * j)});
            }
            setcurves(cs);
        }
        pixelscale();
        finals = {QStringLiteral("x")};
        plot();
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.curgraph = 1;
        c.nbcourbes = 2;
        output::state().plotdone = QStringLiteral("o");
        output::state().optinfoaxes = QStringLiteral("O");
        win.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&win));
        // The load does not change the drawn scale.
        pixelscale();
        screen.reset();
    }
    ~ShownGraph() override {
        win.hide();
        rt::fileCloseAll();
        output::setWindowProvider(fixtureprovider);
        rt::messageSeam().set(oldmsg);
        serieshooks() = oldseries;
        qputenv("XDG_CACHE_HOME", oldcache);
    }
    // The picture pixel of data x (y) of graph 1, rounded as a pointer is.
    QPoint at(double x, double y) const {
        const auto& L = layouts::state();
        const auto& s = scales::state();
        const auto& o = output::state();
        return QPoint(int(std::lround(L.posh + (x + s.xshift) * s.pgex[1])),
                      int(std::lround(o.pve - (y + s.epsilon) * o.pgey[1])));
    }
    // A move to p that Qt always delivers: one to where the pointer already
    // is (a test before this one left it there) is dropped as no move.
    void moveto(QPoint p) {
        QTest::mouseMove(pic, p + QPoint(0, p.y() > 0 ? -1 : 1));
        QTest::mouseMove(pic, p);
    }
    // The data x and y under a picture pixel, from the scale by hand.
    double datax(QPoint p) const {
        return (p.x() - layouts::state().posh) / scales::state().pgex[1] - scales::state().xshift;
    }
    double datay(QPoint p) const {
        return (output::state().pve - p.y()) / output::state().pgey[1] - scales::state().epsilon;
    }
    QStringList loglines(const QString& file) {
        rt::fileCloseAll();
        QFile f(core::worktempdir() + '/' + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
};

TEST_F(ShownGraph, PointerMovePrintsTheValuesOfTheScale) {
    const QPoint p = at(4.2, 37);
    moveto(p);
    const QStringList t = texts(screen);
    ASSERT_FALSE(t.isEmpty()) << "no read-out for a move over the shown picture";
    // The x labels carry a power of ten the layouts took out.
    double xv = datax(p) * std::pow(10.0, -layouts::state().xlabexp);
    double yv = datay(p) * std::pow(10.0, -scales::state().ylabexp);
    EXPECT_EQ(t.last().toStdString(), ("x= " + scales::fmtval(axisdigitsx(1), "z", xv) +
                                       "  y= " + scales::fmtval(axisdigitsy(1), "z", yv))
                                          .toStdString());
    EXPECT_NEAR(datax(p), 4.2, 0.1);
    EXPECT_NEAR(datay(p), 37, 0.5);
}

TEST_F(ShownGraph, KeysNameTheCurveAndRecordTheFeigenbaumRatio) {
    QByteArray curves;
    for (const char* n : {"alpha", "beta"}) {
        testsupport::XyCurve k;
        k.name = n;
        curves += testsupport::curverecord(k);
    }
    core::state().curfile2 = testsupport::writefile(cache.path(), QStringLiteral("set2"), curves);
    moveto(at(5, 50));
    screen.reset();
    QTest::keyClick(pic, Qt::Key_N, Qt::ShiftModifier);
    ASSERT_FALSE(texts(screen).isEmpty());
    EXPECT_EQ(texts(screen).last(), "alpha");

    state().optfeigen = QStringLiteral("1");
    QTest::keyClick(pic, Qt::Key_F);
    EXPECT_EQ(state().feigenrec, "o");
    const double xs[] = {3, 1 + std::sqrt(6.0), 3.544090};
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (int i = 0; i < 3; ++i) {
        moveto(at(xs[i], 50));
        QTest::keyClick(pic, keys[i]);
    }
    const QStringList l = loglines("faba.txt");
    ASSERT_EQ(l.size(), 2);
    // A pixel is a tenth of an x unit here: the ratio to the pointer's precision.
    const double d = (double(state().feigvals[2]) - state().feigvals[1]) /
                     (double(state().feigvals[3]) - state().feigvals[2]);
    EXPECT_TRUE(l[1].endsWith(" : constante Faigenbaum =" + rt::Format(d, "0.######"))) << l[1].toStdString();
    EXPECT_NEAR(d, (std::sqrt(6.0) - 2) / (3.544090 - 1 - std::sqrt(6.0)), 0.6);
}

} // namespace
} // namespace graphwin

namespace graphwin {
namespace {

// Two curves drawn into the shown picture itself: both are inked where
// the scale puts them, and a move writes its read-out on the picture.
class ShownRasterGraph : public ShownGraph {
  protected:
    ShownRasterGraph() : ShownGraph(true) {}
    static bool ink(QRgb p) { return qGray(p) < 160; }
    bool inked(const QImage& img, double x, double y) const {
        const QPoint c = at(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.rect().contains(c + QPoint(dx, dy)) && ink(img.pixel(c + QPoint(dx, dy))))
                    return true;
        return false;
    }
};

TEST_F(ShownRasterGraph, BothCurvesAreInkedAndTheReadoutIsShown) {
    output::flushall();
    const QImage before = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
    int rising = 0, falling = 0;
    for (int j = 0; j <= 10; ++j) {
        rising += inked(before, j, 10 * j);
        falling += inked(before, j, 100 - 10 * j);
    }
    EXPECT_GE(rising, 10);
    EXPECT_GE(falling, 10);
    // An empty spot far from both curves stays blank.
    EXPECT_FALSE(inked(before, 8, 50));

    moveto(at(4, 40));
    output::flushall();
    const QString shown = output::drawelem().shown(1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("x= "))) << shown.toStdString();
    const QString dir = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) win.grab().save(dir + QStringLiteral("/graph-readout.png"));
}

} // namespace
} // namespace graphwin

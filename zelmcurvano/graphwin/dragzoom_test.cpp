// The rubber band and the right click on graph window 1 as the program
// makes it: the window registry gives the window and its picture, and the
// test library's mouse drives it.
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace graphwin {
namespace {

class RealWindow : public testsupport::PlotTest {
  protected:
    SeriesHooks oldseries = serieshooks();
    QTemporaryDir cache;
    QByteArray oldcache = qgetenv("XDG_CACHE_HOME");
    QStringList asked;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    output::WindowProvider fixtureprovider;
    GraphWindow* win = nullptr;
    forms::PictureBox* pic = nullptr;
    std::function<void(int16_t)> realview;

    RealWindow() {
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        core::maketemp(0);
        core::initarrays();
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.text;
            return 1;
        });
        serieshooks().now = [] { return QDateTime(QDate(2026, 12, 15), QTime(13, 5, 7)); };
        installwindow();
        // The fixture's plot ends without waiting; a test views the graph itself.
        realview = services::endhooks().viewmodal;
        services::endhooks().viewmodal = [](int16_t) {};
        fixtureprovider = output::setWindowProvider({});
        messages::installWindowProvider();
        auto& c = core::state();
        c.curgraph = 1;
        win = static_cast<GraphWindow*>(messages::graphWindow(1));
        pic = win->picture();
        forms::writeProperty(pic, QStringLiteral("Width"), 9600.0);
        forms::writeProperty(pic, QStringLiteral("Height"), 7200.0);
        win->resize(660, 500);
        output::graphicsOf(pic)->setSurface(&screen);
        setplot(2, 11, 0, 10, 0, 100);
        pixelscale();
        finals = {QStringLiteral("x")};
        plot();
        c.modid = QStringLiteral("trelvan");
        c.curgraph = 1;
        c.nbcourbes = 2;
        output::state().plotdone = QStringLiteral("o");
        state().optfiltre = QStringLiteral("O");
        win->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
        pixelscale();
        screen.reset();
    }
    ~RealWindow() override {
        rt::fileCloseAll();
        messages::resetWindows();
        output::setWindowProvider(fixtureprovider);
        rt::messageSeam().set(oldmsg);
        serieshooks() = oldseries;
        qputenv("XDG_CACHE_HOME", oldcache);
    }
    QPoint at(double x, double y) const {
        const auto& L = layouts::state();
        const auto& s = scales::state();
        const auto& o = output::state();
        return QPoint(int(std::lround(L.posh + (x + s.xshift) * s.pgex[1])),
                      int(std::lround(o.pve - (y + s.epsilon) * o.pgey[1])));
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

TEST_F(RealWindow, DragLogsBothCornersAndZoomsOnThePointsInside) {
    const testsupport::PointSep point; // the texts below hold the point
    // Corners on whole pixels, so that the log shows round values; the
    // points of x = 2 and 6 lie on the border, which is outside.
    const QPoint a = at(2, 75), b = at(6, 25);
    const QString layout = core::state().procname;
    ASSERT_TRUE(layout.startsWith(QLatin1String("prog"))) << layout.toStdString();
    QTest::mousePress(pic, Qt::LeftButton, {}, a);
    QTest::mouseMove(pic, (a + b) / 2);
    QTest::mouseMove(pic, b);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, b);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    // The log's opening does not take the place of the layout that drew the
    // graph: a redraw of it (the print preview's) still goes by that name.
    EXPECT_EQ(core::state().procname, layout);
    EXPECT_EQ(model::zoom().seldone, "o");
    EXPECT_EQ(output::state().zoomnew, "o");
    EXPECT_EQ(output::state().replotflag, "o");
    // After the file's opening stamp, both corners in the labels' units
    // (x labels carry 10^3, y labels 10^1 on this graph).
    ASSERT_EQ(layouts::state().xlabexp, 3);
    ASSERT_EQ(scales::state().ylabexp, 1);
    QStringList log = loglines(QStringLiteral("image1.doc"));
    ASSERT_EQ(log.size(), 3);
    log.removeFirst();
    EXPECT_EQ(log, QStringList({QStringLiteral("x= 0.002  y= 7.5 15/12/2026 13:05:07 mousedw"),
                                QStringLiteral("x= 0.006  y= 2.5 15/12/2026 13:05:07 mouseup")}));
    const auto& sel = model::zoom().selflags;
    ASSERT_EQ(sel.size(), 3u);
    for (int cv = 1; cv <= 2; ++cv) {
        ASSERT_EQ(sel[size_t(cv)].size(), 11u);
        for (int k = 0; k < 11; ++k) EXPECT_EQ(sel[size_t(cv)][size_t(k)], k >= 3 && k <= 5 ? 1 : 0) << k;
    }
}

} // namespace
} // namespace graphwin

namespace graphwin {
namespace {

// While the graph is viewed, a right click closes its window; the click
// that comes with the release confirms, and the end of the viewing cancels
// the plot: the next graph takes the next slot.
TEST_F(RealWindow, RightClickClosesTheViewedGraphAndCancelsThePlot) {
    state().optfiltre = QStringLiteral("n");
    win->hide();
    output::state().viewdone = 0;
    bool clicked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || !win->isVisible()) return;
        clicked = true;
        QTest::mouseClick(pic, Qt::RightButton, {}, at(5, 50));
    });
    poll.start();
    services::endhooks().viewmodal = realview;
    services::viewgraph();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(output::state().closereq, "");
    EXPECT_EQ(core::state().curgraph, 2) << "cancelplot moves to the next slot";
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
}

} // namespace
} // namespace graphwin

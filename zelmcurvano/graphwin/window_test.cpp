#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include "draw/graphics.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The load's sizes in twips by screen size.
using GraphWindowLoad = testsupport::StateTest;

TEST_F(GraphWindowLoad, SizesByScreen) {
    struct Case {
        int16_t w, h;
        double defw, defh, button, graphw, off;
    };
    for (const Case& k :
         {Case{640, 480, 9600, 7200, 960, 9650, 643.75}, Case{800, 600, 12000, 9000, 1200, 12062.5, 742.1875},
          Case{1024, 768, 15360, 11520, 1536, 15440, 1110}, Case{1280, 720, 19200, 10800, 1920, 19300, 0}}) {
        const graphwin::LoadSizes z = graphwin::loadsizes(k.w, k.h);
        EXPECT_DOUBLE_EQ(z.defwidth, k.defw) << k.w;
        EXPECT_DOUBLE_EQ(z.defheight, k.defh) << k.w;
        EXPECT_DOUBLE_EQ(z.button, k.button) << k.w;
        EXPECT_DOUBLE_EQ(z.graphwidth, k.graphw) << k.w;
        EXPECT_DOUBLE_EQ(z.off, k.off) << k.w;
    }
}

// Every window the load prepares, the default one and a graph's, keeps the
// design's "Label1" caption out of sight.
TEST_F(GraphWindowLoad, LoadHidesTheDesignLabel) {
    messages::installWindowProvider();
    graphwin::installwindow();
    core::state().curgraph = 1;
    for (forms::Form* w : {messages::graphWindow(1), messages::defaultWindow(1)}) {
        ASSERT_NE(w, nullptr);
        w->showForm();
        auto* label = w->find<QWidget>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible()) << w->objectName().toStdString();
        w->hideForm();
    }
    messages::resetWindows();
}

// The read-out box stands at the foot of the picture however the load finds
// its surface: in twips on a first load, in the pixels its graph set when
// the window is loaded again.
TEST_F(GraphWindowLoad, BoxAtTheFootOnEveryLoad) {
    messages::installWindowProvider();
    graphwin::installwindow();
    output::createdrawelem();
    auto& c = core::state();
    c.scrwidth = 800, c.scrheight = 600, c.curgraph = 3;
    const auto measure = graphwin::screenmeasure();
    graphwin::screenmeasure() = [] {};
    auto& e = output::drawelem();
    const double off = graphwin::loadsizes(800, 600).off;
    graphwin::graphload(191, 3);
    const float h = output::drz_getscaleheight(191, 3);
    EXPECT_FLOAT_EQ(e.top_position(), float(h - off));
    // The graph's own scale, in pixels; the window loaded again.
    output::drz_scaleheight(191, 3, 600);
    output::drz_scalewidth(191, 3, 800);
    const float top = e.top_position();
    messages::state().formstate.at(1 + 14 * 3) = QStringLiteral("unloaded");
    graphwin::graphload(191, 3);
    EXPECT_NEAR(e.top_position(), top, 0.01);
    EXPECT_GT(e.top_position(), 0);
    EXPECT_LT(e.top_position(), 600);
    graphwin::screenmeasure() = measure;
    output::createdrawelem();
    messages::resetWindows();
}

// The nearest whole count of 46-byte records, a half to the even one.
TEST_F(GraphWindowLoad, TuningRecordCounts) {
    EXPECT_EQ(graphwin::tuningrecords(0), 0);
    EXPECT_EQ(graphwin::tuningrecords(46), 1);
    EXPECT_EQ(graphwin::tuningrecords(100), 2);
    EXPECT_EQ(graphwin::tuningrecords(115), 2);
    EXPECT_EQ(graphwin::tuningrecords(45), 1);
    EXPECT_EQ(graphwin::tuningrecords(69), 2); // 1.5 to the even 2
    EXPECT_EQ(graphwin::tuningrecords(22), 0);
}

// 600 ticks end the viewing; the count starts again.
using GraphWindowDisplay = testsupport::StateTest;

TEST_F(GraphWindowDisplay, SixHundredTicksEndTheViewing) {
    output::state().optprogress = QStringLiteral("O");
    for (int i = 0; i < 599; ++i) graphwin::timertick();
    EXPECT_EQ(output::state().viewdone, 0);
    graphwin::timertick();
    EXPECT_NE(output::state().viewdone, 0);
    EXPECT_EQ(graphwin::state().viewticks, 0);
    EXPECT_EQ(output::state().optprogress, QStringLiteral("n"));
}

// The tuning value of the X,Y window comes from the data set's tuning
// file; a file that cannot be read leaves it as it was, says nothing and
// leaves file 5 closed.
TEST_F(GraphWindowLoad, TuningFileCases) {
    QTemporaryDir dir;
    QStringList shown;
    auto oldmsg = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        shown << r.text;
        return 1;
    });
    auto& c = core::state();
    c.scrwidth = 640;
    c.fontrec1.size = 10;
    c.curfilename = QStringLiteral("set");
    c.curfolder = dir.filePath(QStringLiteral("set"));
    const QString file = c.curfolder + QStringLiteral("5");
    const auto record = [](int16_t width, float base) {
        testsupport::XyTuning t;
        t.scrwidth = width;
        t.fontsize = 10;
        t.base = base; // WXYV, the ninth value, is base + 8
        return testsupport::tuningrecord(t);
    };
    ASSERT_EQ(record(640, 1).size(), 46);
    struct Case {
        const char* name;
        std::function<void()> setup;
        float expected;
    };
    const std::vector<Case> cases{
        {"missing", [] {}, 7.5f},
        {"two matching records: the last wins",
         [&] {
             testsupport::writefile(dir.path(), "set5", record(640, 1) + record(800, 2) + record(640, 3));
         },
         11},
        {"short only of its reserved bytes: read",
         [&] { testsupport::writefile(dir.path(), "set5", record(800, 1) + record(640, 2).left(45)); }, 10},
        {"cut within its values: not read",
         [&] { testsupport::writefile(dir.path(), "set5", record(800, 1) + record(640, 2).left(30)); }, 7.5f},
        {"empty", [&] { testsupport::writefile(dir.path(), "set5", QByteArray()); }, 7.5f},
        {"locked by another file number",
         [&] {
             testsupport::writefile(dir.path(), "set5", record(640, 1));
             rt::fileOpen(9, file, rt::OpenMode::Binary, rt::Access::Read, rt::Share::LockReadWrite);
         },
         7.5f},
    };
    for (const Case& k : cases) {
        QFile::remove(file);
        graphwin::state().tunfile.clear();
        scales::gradtune(5, 1) = 7.5f;
        shown.clear();
        k.setup();
        graphwin::readtunings();
        EXPECT_FLOAT_EQ(scales::gradtune(5, 1), k.expected) << k.name;
        EXPECT_TRUE(shown.isEmpty()) << k.name;
        EXPECT_FALSE(rt::fileIsOpen(core::setfile_tunings)) << k.name;
        EXPECT_EQ(graphwin::state().tunfile, file) << k.name;
        rt::fileClose(9);
    }
    // A missing file is not created by the attempt to read it.
    QFile::remove(file);
    graphwin::state().tunfile.clear();
    graphwin::readtunings();
    EXPECT_FALSE(QFile::exists(file));
    // Once read, the set's tunings are not read again.
    testsupport::writefile(dir.path(), "set5", record(640, 1));
    scales::gradtune(5, 1) = 7.5f;
    graphwin::readtunings();
    EXPECT_FLOAT_EQ(scales::gradtune(5, 1), 7.5f);
    rt::messageSeam().set(oldmsg);
}

// The picture reports pixels; the handlers get the picture's scale units,
// as the graph is drawn: 640 units over a picture of 643 pixels.
using GraphWindowEvents = testsupport::StateTest;

TEST_F(GraphWindowEvents, PositionsInThePicturesScale) {
    forms::Form f(QStringLiteral("Feuille1"));
    auto* pic = f.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9645, 7200);
    ASSERT_EQ(pic->width(), 643);
    draw::Graphics* g = output::graphicsOf(pic);
    g->setScaleWidth(640);
    g->setScaleHeight(480);
    const QPointF p = graphwin::picturepoint(pic, 643, 240);
    EXPECT_NEAR(p.x(), 640, 1e-9);
    EXPECT_NEAR(p.y(), 240, 1e-9);
    g->setScaleMode(1); // twips again
    EXPECT_NEAR(graphwin::picturepoint(pic, 10, 2).x(), 150, 1e-9);
    EXPECT_NEAR(graphwin::picturepoint(pic, 10, 2).y(), 30, 1e-9);
}

// A shown graph window hands a mouse move over its picture to the handlers
// in the picture's scale units, and a click to the click handler.
TEST_F(GraphWindowEvents, ShownWindowPassesThePointerInScaleUnits) {
    const graphwin::WindowEvents old = graphwin::windowevents();
    graphwin::GraphWindow w;
    w.show();
    forms::PictureBox* pic = w.picture();
    ASSERT_TRUE(pic->isVisible());
    output::graphicsOf(pic)->setScaleWidth(pic->width() / 2.0);
    output::graphicsOf(pic)->setScaleHeight(pic->height() / 4.0);
    std::vector<QPointF> moves;
    int clicks = 0;
    graphwin::windowevents().imagemove = [&](int16_t, int16_t, int16_t, float x, float y) {
        moves.push_back({x, y});
    };
    graphwin::windowevents().imageclick = [&](int16_t) { ++clicks; };
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 80), pic->mapToGlobal(QPointF(100, 80)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].x(), 50, 1e-4);
    EXPECT_NEAR(moves[0].y(), 20, 1e-4);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), pic->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), pic->mapToGlobal(QPointF(10, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &press);
    QCoreApplication::sendEvent(pic, &release);
    EXPECT_EQ(clicks, 1);
    graphwin::windowevents() = old;
    w.hide();
}

} // namespace

namespace {

// Viewing a drawn graph waits on its window: a right release on the picture
// closes the graph and ends the wait; a window hidden by other code ends it too.
using GraphWindowView = testsupport::StateTest;

TEST_F(GraphWindowView, ViewingWaitsUntilTheGraphIsClosed) {
    const graphwin::WindowEvents oldevents = graphwin::windowevents();
    const services::EndHooks oldends = services::endhooks();
    const output::WindowProvider oldprovider = output::setWindowProvider({});
    messages::installWindowProvider();
    graphwin::installwindow();
    graphwin::installhandlers();
    core::state().curgraph = 1;
    core::state().modid = QStringLiteral("trelvan"); // a graph is drawn
    // The click that comes with the release asks whether to go on.
    auto oldmsg = rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnCancel; });
    forms::Form* w = messages::graphWindow(1);
    ASSERT_TRUE(w);
    auto* pic = static_cast<graphwin::GraphWindow*>(w)->picture();
    output::state().viewdone = 0;
    bool clicked = false;
    QTimer::singleShot(50, [&] {
        ASSERT_TRUE(w->isVisible());
        clicked = true;
        const QPointF at(30, 30);
        QMouseEvent press(QEvent::MouseButtonPress, at, pic->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pic->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &press);
        QCoreApplication::sendEvent(pic, &release);
    });
    QTimer guard; // a failing test does not hang
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { w->hideForm(); });
    guard.start(3000);
    services::endhooks().viewmodal(1);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(output::state().viewdone, -1);
    EXPECT_EQ(output::state().closereq, "o");

    guard.stop();
    output::state().viewdone = 0;
    QTimer::singleShot(50, [&] { w->hideForm(); });
    services::endhooks().viewmodal(1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(output::state().viewdone, 0);
    messages::resetWindows();
    graphwin::windowevents() = oldevents;
    services::endhooks() = oldends;
    output::setWindowProvider(oldprovider);
    rt::messageSeam().set(oldmsg);
}

} // namespace

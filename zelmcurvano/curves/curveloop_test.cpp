// The curve loop of a whole graph: the layout draws the frame, then the
// loop alone runs on what the layout left, and its drawings, its wait
// window and the handshakes it leaves are compared with golden transcripts.
#include "zelmcurvano/curves/curveloop.h"

#include "zelmcurvano/curves/loopsteps.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/layouts/polarlayout.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <gtest/gtest.h>

namespace {

class CurveLoop : public testsupport::PlotTest {
  protected:
    QStringList waits, redraws;
    rt::Seam<curves::WaitRequest, int32_t>::Fn oldwait;
    std::function<double()> oldclock = curves::loopclock();

    CurveLoop() {
        output::state().redrawing = 1; // no end-of-graph dialogue
        auto& c = core::state();
        for (size_t i = 0; i < c.colortab.size(); ++i) c.colortab[i] = int32_t(0x0F0F0F * (i % 17));
        c.ptsperpage = 32766; // lines, not marks
        model::options().optnuage = QStringLiteral("N");
        model::options().optbarline = QStringLiteral("O");
        oldwait = curves::waitSeam().set([this](const curves::WaitRequest& r) {
            waits << r.describe();
            return 0;
        });
        output::plothooks().redraw = [this](int16_t g) { redraws << QStringLiteral("redraw %1").arg(g); };
    }
    ~CurveLoop() override {
        curves::waitSeam().set(oldwait);
        curves::loopclock() = oldclock;
    }

    // Names the curves "curve 1", "curve 2", ... and gives the data set
    // more points than the wait window's threshold.
    void names() {
        auto& s = curves::state();
        s.curvename.assign(size_t(core::state().nbcourbes) + 1, QString());
        for (int i = 1; i <= core::state().nbcourbes; ++i)
            s.curvename[size_t(i)] = QStringLiteral("curve %1").arg(i);
        model::dataset().nbtotpts = 3000;
    }

    // Graph 1 drawn by its layout (which places the axes and runs the loop
    // once); then the loop alone, on fresh transcripts.
    void frame(const char* code = nullptr) {
        if (code && QLatin1String(code) == QLatin1String("prog4d"))
            layouts::prog4d(1, 1, 0, 0);
        else if (code)
            layouts::runlayout(code, 1, 1, 0);
        else
            plot();
        screen.reset(), printer.reset(), waits.clear(), redraws.clear(), boxes.clear();
    }
    QString loop(int16_t first = 1, int16_t outflag = 0) {
        curves::courbes(1, first, outflag);
        return transcript();
    }
    QString transcript() const {
        const auto& s = curves::state();
        QStringList t;
        t << QStringLiteral("-- state") << QStringLiteral("polylast %1").arg(s.viewcurve)
          << QStringLiteral("curcourbe %1").arg(core::state().curcourbe)
          << QStringLiteral("regavail %1").arg(s.regavail)
          << QStringLiteral("imagedrawn %1").arg(layouts::state().imagedrawn);
        t << QStringLiteral("-- boxes") << boxes;
        t << QStringLiteral("-- wait window") << waits;
        t << QStringLiteral("-- hooks") << redraws;
        t << QStringLiteral("-- screen") << screen.lines();
        t << QStringLiteral("-- printer") << printer.lines();
        return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    static void golden(const char* name, const QString& text) {
        testsupport::golden(
            QStringLiteral("zelmcurvano/curves/testdata/curveloop-%1.txt").arg(QLatin1String(name)), text);
    }
    // Lines drawn in a colour (transcripts name colours #RRGGBB).
    static int inkcount(const draw::RecordingSurface& r, int32_t bgr) {
        const QString ink = QStringLiteral("#%1%2%3")
                                .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                .toUpper();
        int n = 0;
        for (const QString& l : r.lines())
            if (l.contains(ink, Qt::CaseInsensitive)) ++n;
        return n;
    }
};

TEST_F(CurveLoop, ThreeCurvesOnTheScreen) {
    setplot(3, 4, 1, 4, 1, 5);
    names();
    frame();
    const QString t = loop();
    EXPECT_EQ(waits.size(), 5); // close/open for curves 2 and 3, close at the end
    EXPECT_EQ(core::state().curcourbe, 4);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    golden("three", t);
}

TEST_F(CurveLoop, NoCurveStillClosesTheWaitWindowAndSetsPolylast) {
    setplot(0, 0, 1, 4, 1, 5);
    model::dataset().nbtotpts = 3000;
    output::state().optsurface = QStringLiteral("O");
    frame("prog1a");
    curves::state().viewcurve = 9;
    const QString t = loop();
    EXPECT_EQ(waits, QStringList{QStringLiteral("wait window mode 0 lang 65 0/0")});
    EXPECT_EQ(curves::state().viewcurve, 1);
    golden("nocurve", t);
}

TEST_F(CurveLoop, HiddenCurveGetsNeitherPassButTheWaitWindowMovesOn) {
    setplot(3, 4, 1, 4, 1, 5);
    names();
    auto& s = curves::state();
    s.optcursel = QStringLiteral("o");
    s.curvesel = {0, 1, 0, 1};
    s.nbselected = 2;
    frame();
    const QString t = loop();
    EXPECT_EQ(inkcount(screen, core::state().colortab[2]), 0);
    EXPECT_GT(inkcount(screen, core::state().colortab[3]), 0);
    EXPECT_EQ(waits.filter(QStringLiteral("mode 1")),
              (QStringList{QStringLiteral("wait window mode 1 lang 65 2/3"),
                           QStringLiteral("wait window mode 1 lang 65 3/3")}));
    golden("hidden", t);
}

TEST_F(CurveLoop, SixteenCurvesShowTheImageElementInPlaceOfTitles) {
    setplot(16, 2, 1, 4, 1, 5);
    names();
    output::drawelem().curtarget(1);
    output::drawelem().radius(16); // as the graph window's load sizes it
    frame();
    const QString t = loop();
    auto& s = curves::state();
    EXPECT_FLOAT_EQ(s.legcx, output::drz_getscalewidth(191, 1) * 0.025f);
    EXPECT_FLOAT_EQ(s.legcy, 27 * 16 * output::state().vscale);
    EXPECT_TRUE(output::drawelem().applied(1));
    // The graph window's legend tables: the colour and trimmed name length
    // of each curve, and their total ("curve 1".."curve 16": 9 x 7 + 7 x 8).
    EXPECT_EQ(s.pgcurvecolors[16][1], core::state().colortab[16 % 139]);
    EXPECT_EQ(s.pgcurvetitlelens[10][1], 8);
    EXPECT_EQ(model::graphs().pgtitlelen[1], 9 * 7 + 7 * 8);
    golden("sixteen", t);
    // Fifteen: the titles come back and the element is withdrawn.
    setplot(15, 2, 1, 4, 1, 5);
    names();
    frame();
    loop();
    EXPECT_FALSE(output::drawelem().applied(1));
}

// The lines are computed only when the graph carries them, and never for a
// polar graph or plotted variations.
TEST_F(CurveLoop, RegressionLinesOnlyWhereTheyMeanSomething) {
    const testsupport::PointSep point; // the texts below hold the point
    setplot(2, 4, 1, 4, 1, 5);
    names();
    frame();
    curves::state().regavail = QStringLiteral("o");
    golden("regression", loop());
    EXPECT_EQ(curves::state().regavail, QStringLiteral("o"));

    model::dataset().optvariation = QStringLiteral("o");
    model::dataset().varskip = 1;
    frame();
    curves::state().regavail = QStringLiteral("o");
    golden("variations", loop());
    EXPECT_EQ(curves::state().regavail, QStringLiteral("n"));
}

TEST_F(CurveLoop, PolarGraphDrawsPolarCurvesWithoutRegressionLines) {
    auto& a = model::plotarea();
    a.polradius = 180;
    setplot(2, 4, 1, 4, 1, 5);
    names();
    output::state().ey = output::state().pgey[1] = 0.9 * 180 / 5;
    output::state().optpolar = QStringLiteral("O");
    core::state().pgtype[1] = QStringLiteral("P");
    core::state().xmax = 4;
    frame("prog4d");
    curves::state().regavail = QStringLiteral("o");
    curves::state().viewcurve = 0;
    const QString t = loop();
    EXPECT_EQ(curves::state().regavail, QStringLiteral("n"));
    EXPECT_EQ(curves::state().viewcurve, 3);
    EXPECT_NE(curves::state().polypts.at(0, 1, 1, 1), 0); // the first vertex of curve 1
    golden("polar", t);
}

TEST_F(CurveLoop, PrinterPassFollowsEveryCurve) {
    const testsupport::PointSep point; // the texts below hold the point
    setplot(2, 4, 1, 4, 1, 5);
    names();
    previewon();
    output::state().prnoutmode = 2;
    frame();
    curves::state().regavail = QStringLiteral("o");
    const QString t = loop(1, 1);
    EXPECT_GT(curves::state().coutmode, 0);
    EXPECT_FALSE(printer.lines().isEmpty());
    golden("printer", t);
    // A redraw writes no screen titles; the printed ones still come.
    frame();
    loop(0, 1);
    EXPECT_TRUE(texts(screen).filter(QStringLiteral("curve 1")).isEmpty());
    EXPECT_FALSE(texts(printer).filter(QStringLiteral("curve 1")).isEmpty());
}

// A picture computed by the program: the image painted under the frame,
// which the layout draws again, on the screen and then on the printer side.
TEST_F(CurveLoop, ComputedPictureIsPaintedUnderItsFrame) {
    setplot(1, 2, 1, 4, 1, 5);
    frame("prog3c");
    pixelscale();
    auto& c = core::state();
    auto& o = output::state();
    c.scrwidth = 4, c.scrheight = 3;
    series::dimfractcolours(2, 4, 3);
    for (int16_t row = 0; row <= 3; ++row)
        for (int16_t col = 0; col <= 4; ++col) series::fractcolours(0, row, col) = row * 16 + col;
    o.fractimg = QStringLiteral("O");
    o.environdvt = QStringLiteral("zelmcurvano");
    o.optinfomore = QStringLiteral("n"); // no legend line under a 4 x 3 picture
    c.curcourbe = 7;
    printto();
    double now = 100;
    curves::loopclock() = [&now] { return now += 31.2; }; // 31 s between the two readings
    const QString t = loop();
    EXPECT_EQ(redraws, (QStringList{QStringLiteral("redraw 1"), QStringLiteral("redraw 1")}));
    EXPECT_EQ(layouts::state().imagedrawn, QStringLiteral("o"));
    EXPECT_EQ(curves::state().viewcurve, 7);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes[0].endsWith(core::msg(1063) + QStringLiteral("0:00:31"))) << boxes[0].toStdString();
    golden("picture", t);

    // Under half a minute, no message; during a preview, nothing at all.
    screen.reset(), boxes.clear(), redraws.clear();
    now = 0;
    curves::loopclock() = [&now] { return now += 10; };
    loop();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(redraws.size(), 2);
    redraws.clear(), screen.reset();
    previewon();
    loop();
    EXPECT_TRUE(redraws.isEmpty());
    EXPECT_TRUE(screen.lines().isEmpty());
}

// A failing step asks the standard question: Yes goes on with the next
// step, No abandons the loop and the command.
TEST_F(CurveLoop, FailingStepAsksToResume) {
    setplot(2, 4, 1, 4, 1, 5);
    names();
    frame();
    output::state().labd = 0; // the screen title's size factor divides by zero
    answers = {6, 6};
    loop();
    EXPECT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(core::state().curcourbe, 3); // both passes ran to the end
    EXPECT_FALSE(screen.lines().filter(QStringLiteral("line ")).isEmpty());

    frame();
    output::state().labd = 0;
    core::state().abortflag.clear();
    answers = {7};
    loop();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(screen.lines().filter(QStringLiteral("line ")).isEmpty());
    EXPECT_TRUE(waits.isEmpty()); // the second pass never began
}

TEST(CurveLoopClock, ElapsedTimeReadsHoursMinutesSeconds) {
    for (auto [s, text] :
         {std::pair{0.0, "0:00:00"}, {31.4, "0:00:31"}, {3725.0, "1:02:05"}, {-2.0, "0:00:00"}})
        EXPECT_EQ(curves::elapsedtext(s), QLatin1String(text)) << s;
}

} // namespace

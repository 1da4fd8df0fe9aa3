// The end of a graph through a layout: the scripted user's roads out of
// the end-of-plot dialogue and what the layout does after each, and the
// layout's error question.
#include "zelmcurvano/layouts/endplot.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using testsupport::PlotTest;

class EndOfPlot : public PlotTest {
  protected:
    EndOfPlot() {
        // A graph of the 1a layout, as the wizard leaves it before its
        // first drawing: the body is drawn only once the options are chosen.
        setplot(2, 5, 1, 5, 2, 3);
        output::state().drawbody = QStringLiteral("n");
        output::state().replotflag = QStringLiteral("n");
    }
    static QStringList log(std::initializer_list<const char*> items) {
        QStringList l;
        for (const char* i : items) l << QLatin1String(i);
        return l;
    }
    // The filled boxes of the screen frame drawn so far.
    int frameboxes() const {
        int n = 0;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("box")) && l.endsWith(QStringLiteral(" filled"))) ++n;
        return n;
    }
};

TEST_F(EndOfPlot, FirstDisplayShowsTheOptionsThenDrawsAndExits) {
    finals = {QStringLiteral("x")};
    plot();
    // The first pass only offers the options; the second draws the graph,
    // which is viewed before the final question.
    EXPECT_EQ(endlog, log({"options", "view 1", "221", "closeapp"}));
    EXPECT_EQ(output::state().drawbody, "o");
    EXPECT_GT(frameboxes(), 0);
    EXPECT_EQ(services::finalanswer(), "X");
}

TEST_F(EndOfPlot, NewParametersAskTheFinalQuestionAgain) {
    finals = {QStringLiteral("P"), QStringLiteral("X")};
    answers = {1}; // message 222
    plot();
    EXPECT_EQ(endlog, log({"options", "view 1", "221", "progentry", "221", "closeapp"}));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].contains(core::msg(222))) << boxes[0].toStdString();
}

TEST_F(EndOfPlot, ClosingTheConsoleAbandonsWithoutEndingTheProgram) {
    plot();
    EXPECT_EQ(endlog, log({"options", "view 1", "221", "savetunings"}));
    EXPECT_EQ(core::state().abortflag, "O");
}

TEST_F(EndOfPlot, WeightedPassDrawsTheWeightedGraphInTheNextSlot) {
    auto& o = output::state();
    o.weightopt = QStringLiteral("O");
    o.passcount = 1;
    core::state().nbweights = 0;
    rt::Script<services::WeightChoiceRequest, services::WeightChoiceReply> weight(
        services::weightChoiceSeam());
    services::WeightChoiceReply byfinal;
    byfinal.result = 1;
    byfinal.rec = {1, 0, 0};
    weight.expect(QString(), byfinal);
    finals = {QStringLiteral("X")};
    plot();
    // The weighted pass is due (no records, pass counter 0): the layout
    // starts over with the options of the new graph, then draws it.
    EXPECT_EQ(endlog, log({"options", "view 1", "options", "view 2", "221", "closeapp"}));
    EXPECT_EQ(core::state().curgraph, 2);
    EXPECT_EQ(o.passcount, 0);
    EXPECT_EQ(o.weightkind, "final");
}

TEST_F(EndOfPlot, NothingLeftToDoEndsTheProgramThroughCloseapp) {
    // The weighted choice cancelled with the pass not due: no reason to
    // draw again, no chained command.
    auto& o = output::state();
    o.weightopt = QStringLiteral("O");
    o.passcount = 1;
    o.goonanswer = 1;
    rt::Script<services::WeightChoiceRequest, services::WeightChoiceReply> weight(
        services::weightChoiceSeam());
    weight.expect(QString(), services::WeightChoiceReply{});
    plot();
    EXPECT_EQ(endlog, log({"closeapp"}));
    EXPECT_EQ(frameboxes(), 0); // goonanswer 1 goes straight to the end of plot

    // The same with a chained command returns to the command loop.
    endlog.clear();
    o.goonanswer = 1;
    core::state().chainflag = QStringLiteral("o");
    core::state().abortflag.clear();
    plot();
    EXPECT_TRUE(endlog.isEmpty()) << endlog.join(QLatin1Char(' ')).toStdString();
}

// Ends the program when a test runs past its time, so that a loop fails
// the test instead of hanging it.
class Watchdog {
  public:
    explicit Watchdog(int seconds) {
        thread_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                std::fprintf(stderr, "still running after %d s: endless loop\n", seconds);
                std::abort();
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// A zoom on graph 1 and OK to the click's continuation question (answer 1):
// the layout starts over, draws the zoomed graph 2 and views it, and only
// then comes the final question.
TEST_F(EndOfPlot, ZoomThenContinueDrawsTheZoomedGraphOnce) {
    Watchdog dog(20);
    finals = {QStringLiteral("x")};
    std::vector<int> boxesatview;
    services::endhooks().viewmodal = [this, &boxesatview](int16_t g) {
        endlog << QStringLiteral("view %1").arg(g);
        boxesatview.push_back(frameboxes());
        auto& o = output::state();
        if (g == 1) {
            o.zoomnew = QStringLiteral("o");
            o.replotflag = QStringLiteral("o");
            // The zoom leaves its scales for the next slot; here graph 1's.
            scales::state().pgex[2] = scales::state().pgex[1];
            o.pgey[2] = o.pgey[1];
        }
        o.goonanswer = 1;
    };
    plot();
    EXPECT_EQ(endlog, log({"options", "view 1", "view 2", "221", "closeapp"}));
    EXPECT_EQ(core::state().curgraph, 2);
    // Graph 2 was drawn before it was viewed, not shown empty.
    ASSERT_EQ(boxesatview.size(), 2u) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(boxesatview[0], 0);
    EXPECT_GT(boxesatview[1], boxesatview[0]);
}

TEST_F(EndOfPlot, ReturnsBeforeTheDialogue) {
    struct Case {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"preview requested", [] { output::state().optpreview = QStringLiteral("o"); }},
        {"preview finished", [] { output::state().optpreview = QStringLiteral("of"); }},
        {"abort switch", [] { core::state().abortflag = QStringLiteral("O"); }},
        {"repainting", [] { output::state().repaintflag = QStringLiteral("o"); }},
        {"image drawn", [] { layouts::state().imagedrawn = QStringLiteral("o"); }},
        {"redraw running", [] { output::state().redrawing = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output::state().drawbody = QStringLiteral("o");
        c.set();
        plot();
        EXPECT_TRUE(endlog.isEmpty()) << endlog.join(QLatin1Char(' ')).toStdString();
        output::state().optpreview.clear();
        output::state().repaintflag.clear();
        output::state().redrawing = false;
        layouts::state().imagedrawn.clear();
        core::state().abortflag.clear();
    }
}

TEST_F(EndOfPlot, RedrawNeverStartsOver) {
    auto& o = output::state();
    o.redrawing = true;
    o.drawbody = QStringLiteral("o");
    plot();
    const int once = frameboxes();
    ASSERT_GT(once, 0);
    screen.reset();
    o.replotflag = o.copyflag = QStringLiteral("o");
    o.weightopt = QStringLiteral("O");
    o.passcount = 0;
    plot();
    EXPECT_EQ(frameboxes(), once);
    EXPECT_TRUE(endlog.isEmpty());
}

TEST_F(EndOfPlot, ErrorAnsweredYesGoesOnNoAbandons) {
    auto& o = output::state();
    o.drawbody = QStringLiteral("o");
    o.replotflag = QStringLiteral("o"); // the options were chosen: draw and view
    model::plotarea().margcols = 5000;  // the frame's 16-bit product overflows
    answers = {6};
    finals = {QStringLiteral("X")};
    plot();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(698))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].startsWith(core::msg(98)));
    EXPECT_EQ(endlog, log({"view 1", "221", "closeapp"}));

    boxes.clear(), endlog.clear();
    core::state().cmdcount = 0;
    core::state().chainflag = QStringLiteral("o");
    answers = {7};
    plot();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(endlog.isEmpty());
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(core::state().cmdcount, 2);
    EXPECT_TRUE(core::state().chainflag.isEmpty());
}

TEST_F(EndOfPlot, GraphWithoutSlotIsAskedOnceAndNothingDrawn) {
    for (int16_t answer : {6, 7}) {
        boxes.clear();
        answers = {answer};
        layouts::runlayout("prog1a", 17, 1, 0);
        EXPECT_EQ(boxes.size(), 1) << answer;
        EXPECT_TRUE(screen.lines().isEmpty());
        EXPECT_TRUE(endlog.isEmpty());
    }
}

using LayoutErrorText = testsupport::StateTest;

TEST_F(LayoutErrorText, OnlyTheFirstLayoutPutsASpaceBeforeTheLocation) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    core::state().debugswitch = true;
    core::state().procname = QStringLiteral("prog1a");
    box.expect(QString(), 6);
    EXPECT_TRUE(layouts::layouterror(rt::Error(6)));
    core::state().procname = QStringLiteral("prog2b");
    box.expect(QString(), 6);
    EXPECT_TRUE(layouts::layouterror(rt::Error(6)));
    ASSERT_EQ(box.asked().size(), 2);
    const rt::Error e(6);
    EXPECT_TRUE(box.asked()[0].contains(e.description() + QStringLiteral(" , ligne")));
    EXPECT_TRUE(box.asked()[1].contains(e.description() + QStringLiteral(", ligne")));
}

} // namespace

#include <QImage>
#include <QProcess>

namespace {

QString runtool(const QString& tool, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The longest run of dark pixels of any row.
int longestdarkrow(const QImage& img) {
    int best = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            run = qGray(img.pixel(x, y)) < 100 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

TEST_F(EndOfPlot, TwoCopiesPrintAsTwoPagesOfOnePdf) {
    rasterscreen();
    printto();
    copieschosen = 2;
    answers = {1}; // message 217: the print is on its way
    finals = {QStringLiteral("X")};
    plot();
    EXPECT_EQ(endlog, log({"options", "print dialog", "view 1", "221", "closeapp"}));
    int code = 0;
    runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(runtool(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).trimmed(), "2");
    // Both copies carry the same drawing; nothing is written as text yet.
    const QString text =
        runtool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);

    // The first page at low resolution and the screen both show the x axis
    // across most of their width.
    const QString stem = tmp.filePath(QStringLiteral("page"));
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             pdf, stem},
            &code);
    ASSERT_EQ(code, 0);
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QImage shown = graphpic->image().copy(QRect(QPoint(0, 0), graphpic->clientSize()));
    EXPECT_GT(longestdarkrow(page), page.width() / 2);
    EXPECT_GT(longestdarkrow(shown), shown.width() / 2);
    if (const QString dir = qEnvironmentVariable("ZELM_PICTURE_DIR"); !dir.isEmpty()) {
        shown.save(dir + QStringLiteral("/screen.png"));
        page.save(dir + QStringLiteral("/page.png"));
    }
}

} // namespace

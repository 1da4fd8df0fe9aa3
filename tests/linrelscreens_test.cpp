// The linear relation ("critere") on a typed 3 x 2 table as the real graph
// window shows it: the table page, the results, then the detailed page, in
// French and English. Each page is read back from the window's
// picture and left with its "ok" button, as a user would.
#include "session.h"

#include "runtime/errors.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/linrel/command.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <QFile>
#include <QTimer>

namespace e2e {
namespace {

using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Consoles = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

class LinrelScreens : public Session {};

// A window left up with no step to answer it fails the test instead of
// waiting for ever: after a few seconds it is closed and named.
class NoStuckWindow {
  public:
    explicit NoStuckWindow(const Hands& hands) {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this, &hands] {
            forms::Form* w = messages::existingWindow(1);
            if (!w || !w->isVisible() || !hands.steps.empty()) {
                idle_ = 0;
                return;
            }
            if (++idle_ < 30) return;
            idle_ = 0;
            ADD_FAILURE() << "window " << w->objectName().toStdString() << " shown with no step left";
            w->hideForm();
        });
        timer_.start();
    }

  private:
    QTimer timer_;
    int idle_ = 0;
};

TEST_F(LinrelScreens, TypedTableShowsTableResultsAndDetailInBothLanguages) {
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = QLatin1String(lang);
        core::state().callctx.clear();
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 10;
        // Only the command starts again: the program and its settings go on.
        regression::state() = regression::State{};
        linrel::state() = linrel::State{};
        // Typed at the keyboard, not saved; the detailed results wanted.
        QStringList boxes;
        rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
            transcript << QStringLiteral("box: ") + oneline(r.text);
            boxes << r.text;
            for (const char* yes : {"detail", "détail"})
                if (r.text.contains(QString::fromUtf8(yes), Qt::CaseInsensitive)) return rt::btnYes;
            return rt::btnNo;
        });
        // 3 x values, 2 y values, then the quantities x value major.
        Prompts p(rt::promptSeam());
        for (const char* a : {"3", "2", "1", "2", "3", "10", "20", "4", "1", "2", "2", "1", "5"})
            p.expect(QString(), rt::PromptReply::answer(QLatin1String(a)));
        Hands hands;
        std::vector<int> dark;
        std::vector<bool> okshown;
        for (int page = 0; page < 3; ++page)
            hands.steps.push_back(
                {[] { return messages::existingWindow(1); },
                 [&, page](QWidget& w) {
                     QCoreApplication::processEvents();
                     auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                     const QImage img = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
                     dark.push_back(pixelcount(img, [](QRgb c) { return qGray(c) < 100; }));
                     auto* ok =
                         static_cast<forms::Form&>(w).find<QAbstractButton>(QStringLiteral("commande1"));
                     okshown.push_back(ok->isVisible());
                     keepshot(w, QStringLiteral("linrel_%1_%2.png").arg(QLatin1String(lang)).arg(page + 1));
                     ok->click();
                 }});
        linrel::linrelat();
        const QString log = transcript.join(QLatin1Char('\n'));
        ASSERT_EQ(dark.size(), 3u) << log.toStdString();
        for (int n : dark) EXPECT_GT(n, 500) << log.toStdString();
        for (bool v : okshown) EXPECT_TRUE(v);
        // Once the table is done the window's ok button is hidden.
        if (forms::Form* f = messages::existingWindow(1)) {
            EXPECT_FALSE(f->find<QAbstractButton>(QStringLiteral("commande1"))->isVisible());
        }
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.first().contains(
            QString::fromUtf8(*lang == 'F' ? "relation linéaire" : "linear relation")));
        EXPECT_EQ(linrel::state().nbx, 3);
        EXPECT_EQ(linrel::state().nby, 2);
        EXPECT_DOUBLE_EQ(linrel::state().stats.n, 15.0);
        transcript.clear();
    }
}

// A set of two curves analysed apart gives two tables in one run: the ok
// button is offered on the first table's pages only.
TEST_F(LinrelScreens, OkButtonOnlyForTheFirstTable) {
    core::state().lang = QStringLiteral("A");
    core::state().callctx.clear();
    testsupport::XyLayout l;
    auto curve = [](const char* name, std::vector<double> x, std::vector<double> y) {
        testsupport::XyCurve c;
        c.name = name;
        c.x = std::move(x), c.y = std::move(y);
        return c;
    };
    l.curves = {curve("one", {1, 2, 3, 10}, {1, 2, 3, 4}), curve("two", {0.5, 2, 3}, {1, 2, 5})};
    const QString path = testsupport::writefile(data, QStringLiteral("two.xy"), testsupport::buildxy(l));
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        transcript << QStringLiteral("box: ") + oneline(r.text);
        // A data set, each curve apart, the lower limit kept; no detail.
        if (r.text.contains(msg(594)) || r.text.contains(QStringLiteral("lower limit is above")))
            return rt::btnYes;
        return rt::btnNo;
    });
    Consoles c(rt::consoleSeam());
    for (const char* q : {"shares out the data", "lower limit for the first class"})
        c.expect(QLatin1String(q), rt::ConsoleReply::answer(QString()));
    for (const char* q : {"spread from", "spread from", "values : X", "values : Y"})
        c.expect(QLatin1String(q), rt::ConsoleReply::answer(QStringLiteral("1")));
    Hands hands;
    NoStuckWindow watch(hands);
    std::vector<std::pair<int, bool>> pages; // table shown, ok button visible
    for (int page = 0; page < 4; ++page)
        hands.steps.push_back({[] { return messages::existingWindow(1); },
                               [&](QWidget& w) {
                                   QCoreApplication::processEvents();
                                   auto* ok = static_cast<forms::Form&>(w).find<QAbstractButton>(
                                       QStringLiteral("commande1"));
                                   pages.push_back({core::state().curcourbe, ok->isVisible()});
                                   // Hidden or not, the page is left the same way.
                                   ok->click();
                               }});
    linrel::linrelat();
    const QString log = transcript.join(QLatin1Char('\n'));
    ASSERT_EQ(linrel::state().nbtab, 2) << log.toStdString();
    ASSERT_EQ(pages.size(), 4u) << log.toStdString();
    for (const auto& [table, visible] : pages) EXPECT_EQ(visible, table == 1) << table;
    EXPECT_EQ(pages.back().first, 2);
}

// A run-time error in the middle of a saved typed table: the error box,
// and neither the .lin file nor its companions are written.
TEST_F(LinrelScreens, RunTimeErrorMidTableShowsTheBoxAndWritesNothing) {
    core::state().lang = QStringLiteral("A");
    core::state().callctx.clear();
    const QString lin = data + QStringLiteral("/crit.lin");
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(lin)}});
    QStringList boxes;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        boxes << r.text;
        return r.text.contains(msg(307)) ? rt::btnYes : rt::btnNo;
    });
    int asked = 0;
    rt::promptSeam().set([&](const rt::PromptRequest&) -> rt::PromptReply {
        // Counts 2 and 2, the x values 1 and 2, then the run fails at the
        // first y value.
        static const char* answers[] = {"2", "2", "1", "2"};
        if (++asked == 5) throw rt::Error(7, QStringLiteral("Out of memory"));
        return rt::PromptReply::answer(QLatin1String(answers[asked - 1]));
    });
    const int32_t before = core::state().cmdcount;
    linrel::linrelat();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Out of memory"))) << boxes.last().toStdString();
    EXPECT_TRUE(boxes.last().contains(msg(698))) << boxes.last().toStdString();
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    // No counts the run, and finmodule counts it once more.
    EXPECT_EQ(core::state().cmdcount, before + 2);
    EXPECT_FALSE(QFile::exists(lin));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/crit")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/critY")));
}

} // namespace
} // namespace e2e

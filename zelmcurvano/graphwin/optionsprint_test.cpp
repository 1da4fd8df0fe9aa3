// "To printer" ticked in the real plot options window, then OK: the graph
// is drawn again onto the printer, here a PDF file, and the end of the
// graph goes on to its final question instead of offering the options again.
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/optionswindow.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <cmath>

namespace {

// Standard output and error come back joined, so a failed check can show the tool's own message. A
// crash is reported as -1, which no test for 0 can mistake for success.
QString runtool(const QString& tool, const QStringList& args, int* code) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// mkpath also succeeds when the directory already exists, so repeated runs share one place for
// their results.
QString testout() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Returns null while no options window is on screen, which is the usual case between timer ticks.
graphwin::OptionsWindow* shownoptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<graphwin::OptionsWindow*>(w); f && f->isVisible()) return f;
    return nullptr;
}

class OptionsPrint : public testsupport::PlotTest {
  protected:
    // Read during member initialisation, before the constructor body replaces the probe, so the
    // destructor can put the former one back.
    std::function<int16_t()> oldprobe = graphwin::printerprobe();
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    QStringList asked;
    int shows = 0;
    QTimer hands;

    OptionsPrint() {
        graphwin::printerprobe() = [] { return int16_t(1); };
        graphwin::installoptionswindow();
        // set() hands back the handler it replaces; it is kept for the destructor because the seam
        // outlives this fixture.
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.describe();
            // The colour-printer question: Yes.
            return r.describe().contains(core::msg(214)) ? rt::btnYes : rt::btnOK;
        });
        // Each time the window comes up: the first time "To printer" and
        // OK; any later time it is cancelled, so that a fault cannot hang.
        hands.setInterval(10);
        // The window is worked from a timer because plot() does not return while the window waits
        // for input; ticks still arrive in its event loop. The "acted" mark is set before the
        // clicks, so a tick that comes during a click returns at once and shows is not raised
        // twice for the same window.
        QObject::connect(&hands, &QTimer::timeout, [this] {
            graphwin::OptionsWindow* f = shownoptions();
            if (!f || !f->inModal() || f->property("acted").toBool()) return;
            f->setProperty("acted", true);
            ++shows;
            if (shows == 1) {
                // click() toggles rather than sets, so this relies on the box being unticked when
                // the window comes up.
                f->find<QCheckBox>(QStringLiteral("check5"))->click();
                f->find<QPushButton>(QStringLiteral("commande1"))->click();
            } else {
                f->find<QPushButton>(QStringLiteral("Commande3"))->click();
            }
            if (f->isVisible()) f->hideForm();
        });
        hands.start();
    }
    ~OptionsPrint() override {
        // The timer's lambda uses this fixture, so the ticks end before anything it relies on is
        // restored.
        hands.stop();
        rt::messageSeam().set(std::move(oldmsg));
        graphwin::printerprobe() = oldprobe;
        graphwin::resetoptionsmodel();
    }
    QPoint at(double x, double y) const {
        return QPoint(
            int(std::lround(layouts::state().posh + (x + scales::state().xshift) * scales::state().pgex[1])),
            int(std::lround(output::state().pve - (y + scales::state().epsilon) * output::state().pgey[1])));
    }
};

TEST_F(OptionsPrint, ToPrinterThenOkPrintsTheGraphToPdfOnce) {
    setplot(1, 11, 0, 10, 0, 100);
    output::state().optprint = QStringLiteral("n");
    output::state().optinfomore = QStringLiteral("n");
    finals = {QStringLiteral("x")};
    plot();
    // A PDF gets its cross-reference table and trailer when it is finished, so the document is
    // ended before the file is examined.
    output::prz_enddoc();
    EXPECT_EQ(shows, 1) << "the options are offered once: " << endlog.join(", ").toStdString();
    EXPECT_TRUE(endlog.contains(QStringLiteral("print dialog"))) << endlog.join(", ").toStdString();
    EXPECT_TRUE(endlog.contains(QStringLiteral("221"))) << endlog.join(", ").toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    const QString out = testout() + QStringLiteral("/options-print");
    // QFile::copy refuses to overwrite, and a PNG left from an earlier run could pass for this
    // one's.
    QFile::remove(out + QStringLiteral(".pdf"));
    QFile::remove(out + QStringLiteral(".png"));
    ASSERT_TRUE(QFile::copy(pdf, out + QStringLiteral(".pdf")));
    int code = -1;
    const QString check = runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    // With -singlefile the tool adds .png to the given name without a page number, so out is
    // passed bare.
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, out},
            &code);
    ASSERT_EQ(code, 0);
    const QImage page(out + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // qGray weighs red, green and blue 11:16:5 out of 32. Pure red gives 87 and counts as ink,
    // while pure yellow gives 215 and does not, nor does white paper at 255.
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160) ++inked;
    EXPECT_GT(inked, 50) << "the page has the graph on it";
}

} // namespace

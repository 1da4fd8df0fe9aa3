// "P" prints the graph window to the printer, here a PDF file.
#include "zelmcurvano/graphwin/keys.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/windowreg.h"

#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

namespace {

class PrintWindow : public scalestest::DrawTest {
  protected:
    output::WindowProvider kept;
    QTemporaryDir tmp;
    PrintWindow() {
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 1 ? graphform.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 1 && k == 1 ? graphpic : nullptr;
            },
        });
    }
    ~PrintWindow() override {
        output::setprinterfile(QString());
        output::setWindowProvider(kept);
    }
};

} // namespace

TEST_F(PrintWindow, PKeyWritesACompletePdf) {
    const QString pdf = tmp.filePath(QStringLiteral("window.pdf"));
    output::setprinterfile(pdf);
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    graphform->resize(640, 480);
    int16_t key = 'p';
    graphwin::generic_keypress(key);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
}

namespace {

QString runtool(const QString& tool, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QString testout() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

bool whiteish(QRgb p) {
    return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235;
}

// A drawn graph of one rising line, its picture rendered.
class PrintDrawnGraph : public testsupport::PlotTest {
  protected:
    PrintDrawnGraph() {
        setplot(1, 11, 0, 10, 0, 100);
        rasterscreen();
        output::state().optinfomore = QStringLiteral("n");
        finals = {QStringLiteral("x")};
        plot();
        output::prz_enddoc();
        QFile::remove(pdf);
    }
    QPoint at(double x, double y) const {
        return QPoint(
            int(std::lround(layouts::state().posh + (x + scales::state().xshift) * scales::state().pgex[1])),
            int(std::lround(output::state().pve - (y + scales::state().epsilon) * output::state().pgey[1])));
    }
};

// "P" prints the window as the screen shows it: the page passes qpdf, and
// its render has the curve's ink where the scale puts the points, on the
// page's copy of the window.
TEST_F(PrintDrawnGraph, PKeyPrintsTheCurvesWhereTheScreenHasThem) {
    output::state().printkeymode = QStringLiteral("en1"); // keymode
    core::state().curgraph = 1;
    const QImage shot = graphform->grab().toImage();
    int16_t key = 'P';
    graphwin::generic_keypress(key);
    ASSERT_TRUE(QFile::exists(pdf));
    int code = -1;
    const QString check = runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    const QString out = testout() + QStringLiteral("/window-print");
    QFile::remove(out + QStringLiteral(".pdf"));
    QFile::copy(pdf, out + QStringLiteral(".pdf"));
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, out},
            &code);
    ASSERT_EQ(code, 0);
    const QImage page(out + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The window's picture on the page: the box of everything not white.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!whiteish(page.pixel(x, y))) box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    const double k = double(box.width()) / shot.width();
    EXPECT_NEAR(double(box.height()) / shot.height(), k, 0.05 * k) << "the window keeps its proportions";
    const auto onpage = [&](QPoint p) {
        return QPoint(box.left() + int(p.x() * k), box.top() + int(p.y() * k));
    };
    // Ink on the page within a few pixels of where the screen has it.
    const auto dark = [&](QPoint screen) {
        const QPoint q = onpage(screen);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (qGray(page.pixel(q + QPoint(dx, dy))) < 160) return true;
        return false;
    };
    const QRgb back = shot.pixel(at(8, 20));
    for (double x : {1.0, 3.0, 5.0, 7.0, 9.0}) {
        const QPoint p = at(x, 10 * x);
        ASSERT_NE(shot.pixel(p), back) << "the screen has the curve at x = " << x;
        EXPECT_TRUE(dark(p)) << "the page has the curve at x = " << x;
    }
    // Off the curve, the page is blank.
    for (const QPoint p : {at(8, 20), at(2, 70), at(6, 30)}) EXPECT_FALSE(dark(p)) << p.x() << "," << p.y();
}

// "P" on the default window: its button is out of sight while the window is
// grabbed for the page, and back on it after.
class ButtonWatch : public QObject {
  public:
    QStringList seen;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) seen << QStringLiteral("hide");
        if (e->type() == QEvent::Show) seen << QStringLiteral("show");
        return false;
    }
};

TEST_F(PrintWindow, PHidesTheDefaultWindowsButtonForThePrint) {
    // The registry's windows, the default graph window among them, print.
    messages::resetWindows();
    messages::installWindowProvider();
    graphwin::installwindow();
    forms::Form* w = messages::defaultWindow(1);
    ASSERT_NE(w, nullptr);
    w->load();
    w->showForm();
    QWidget* button = w->find<QWidget>(QStringLiteral("commande1"));
    ASSERT_NE(button, nullptr);
    button->show();
    ButtonWatch watch;
    button->installEventFilter(&watch);
    output::setprinterfile(tmp.filePath(QStringLiteral("default.pdf")));
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    int16_t key = 'P';
    graphwin::generic_keypress(key);
    EXPECT_EQ(watch.seen, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("default.pdf"))));
    // A hidden button stays hidden.
    button->hide();
    watch.seen.clear();
    graphwin::generic_keypress(key);
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_TRUE(button->isHidden());
    button->removeEventFilter(&watch);
    w->hideForm();
    messages::resetWindows();
}

} // namespace

// Texts a user must read, read as the user reads them: whole inside their
// windows, apart from one another, and the windows where the user left
// them. Each case walks the real road to its window.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using acc::Series;

QString setfile(const char* name, const std::vector<Series>& data) {
    const QString dir = acc::testout(QStringLiteral("readable")) + QStringLiteral("/sets");
    // One set a language and a platform: the case runs under a window
    // manager too, at the same time.
    const QString file = QStringLiteral("%1-%2-%3.xy")
                             .arg(acc::tr("fr", "en"), QLatin1String(name), QGuiApplication::platformName());
    QFile::remove(dir + QLatin1Char('/') + file);
    return acc::writeset(dir, file, data, QByteArray("Lisible ") + name);
}

// n curves of 8 points.
std::vector<Series> curves(int n) {
    std::vector<Series> s(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
        for (int k = 1; k <= 8; ++k)
            s[size_t(c)].x.push_back(k), s[size_t(c)].y.push_back(3 + c + (k * (c + 2)) % 7);
    return s;
}

QWidget* activegraph() {
    QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
    return w && w->isActiveWindow() ? w : nullptr;
}

// A set named at start plotted: the start-choice window's plotting, the
// boxes on the way, the options as offered, then `look` at the graph window
// with what was drawn on it; "X" at the end ends the program.
void plotatstart(const QString& set,
                 const std::function<void(QWidget&, const std::vector<acc::TextLog::Drawn>&)>& look,
                 const std::function<void(QWidget&)>& atoptions = {}) {
    acc::TextLog log;
    acc::Script s;
    acc::plotfromstart(s, [&log, &atoptions](QWidget& w) {
        if (atoptions) atoptions(w);
        log.clear();
        acc::clickButton(&w, QStringLiteral("OK"));
    });
    s.when(QStringLiteral("the graph window"), activegraph, [](QWidget&) {})
        .pause(std::chrono::milliseconds(500))
        .then([&] {
            QWidget* w = activegraph();
            ASSERT_NE(w, nullptr);
            look(*w, log.texts());
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    s.on(acc::tr("sortie : X", "exit : X"), [](QWidget& w) { acc::replyIn(w, QStringLiteral("X")); });
    acc::expectClean(acc::run({set}, s));
}

// Every line the graph window's picture shows lies whole in the part of the
// picture the window shows, and the window's frame within the screen.
void expectGraphWhole(QWidget& w, const std::vector<acc::TextLog::Drawn>& drawn, const QString& name) {
    // The frame a window manager draws; offscreen there is none, and the
    // window's place is the platform's: only its size counts.
    const QRect area = w.screen()->availableGeometry();
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QRect frame = offscreen ? QRect(area.topLeft(), w.size()) : w.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "the window at " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height() << " leaves the screen";
    QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
    ASSERT_NE(pic, nullptr);
    const QRect seen = QRect(pic->mapTo(&w, QPoint(0, 0)), pic->size()) & w.rect();
    const QFontMetricsF m(pic->font());
    int foot = 0;
    for (const auto& d : drawn) {
        if (d.text.trimmed().isEmpty()) continue;
        const QRectF r(pic->mapTo(&w, d.at.toPoint()),
                       QSizeF(m.horizontalAdvance(d.text.trimmed()), m.height()));
        foot += d.text.contains(QLatin1String("&Y="));
        EXPECT_TRUE(QRectF(seen).adjusted(-1, -1, 1, 1).contains(r))
            << "\"" << d.text.toStdString() << "\" at " << r.x() << "," << r.y()
            << " outside the shown picture " << seen.width() << "x" << seen.height();
    }
    EXPECT_EQ(foot, 1) << "no information line drawn";
    acc::picture(&w).save(acc::testout(QStringLiteral("readable")) + QLatin1Char('/') + name +
                          QStringLiteral(".png"));
}

} // namespace

// The graph window holds its picture whole, the information line at its
// foot included, and stands inside the screen, under a window manager too.
TEST(Readable, TheGraphWindowShowsItsFoot) {
    plotatstart(setfile("foot", curves(2)), [](QWidget& w, const std::vector<acc::TextLog::Drawn>& drawn) {
        expectGraphWhole(w, drawn, acc::tr("fr", "en") + QStringLiteral("-foot"));
    });
}

// The same on a screen of 800 x 600 pixels.
TEST(SmallScreen, TheGraphWindowShowsItsFoot) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
    plotatstart(setfile("foot800", curves(2)), [](QWidget& w, const std::vector<acc::TextLog::Drawn>& drawn) {
        expectGraphWhole(w, drawn, acc::tr("fr", "en") + QStringLiteral("-foot800"));
    });
}

// Nine curves: each title of the legend row stands apart from the next.
TEST(Readable, NineCurveTitlesStandApart) {
    plotatstart(setfile("nine", curves(9)), [](QWidget& w, const std::vector<acc::TextLog::Drawn>& drawn) {
        expectGraphWhole(w, drawn, acc::tr("fr", "en") + QStringLiteral("-nine"));
        const QStringList faults = acc::textfaults(&w, {QStringLiteral("Curvano : graphique")});
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
}

namespace {

// The plot options window: every caption whole and apart from the others,
// the window inside the screen, and "cumul" taking its click.
void expectOptionsReadable(const char* name) {
    bool asked = false;
    plotatstart(
        setfile(name, curves(2)), [](QWidget&, const std::vector<acc::TextLog::Drawn>&) {},
        [name, &asked](QWidget& w) {
            acc::picture(&w).save(acc::testout(QStringLiteral("readable")) + QLatin1Char('/') +
                                  acc::tr("fr", "en") + QLatin1Char('-') + QLatin1String(name) +
                                  QStringLiteral(".png"));
            const QSize screen = w.screen()->availableGeometry().size();
            EXPECT_TRUE(w.width() <= screen.width() && w.height() <= screen.height())
                << w.width() << "x" << w.height();
            const QStringList faults =
                acc::textfaults(&w, {QStringLiteral("Zelm-Curvano"), QStringLiteral("OK")});
            EXPECT_TRUE(faults.isEmpty()) << w.width() << "x" << w.height() << "\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
            // Its question answered as offered, then unticked again.
            QTimer::singleShot(300, [&asked] {
                if (QWidget* q = acc::findWindow(acc::tr("courbes cumulées", "cumulated curves"))) {
                    asked = true;
                    acc::clickButton(q, QStringLiteral("OK"));
                }
            });
            acc::clickButton(&w, QStringLiteral("cumul"));
            acc::clickButton(&w, QStringLiteral("cumul"));
        });
    EXPECT_TRUE(asked) << "the click on \"cumul\" asked nothing";
}

} // namespace

TEST(Readable, ThePlotOptionsWindowIsReadable) {
    expectOptionsReadable("options");
}

// The same on a screen of 800 x 600, where the window keeps the size of its
// design rather than shrinking its controls under their captions.
TEST(SmallScreen, ThePlotOptionsWindowIsReadable) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
    expectOptionsReadable("options800");
}

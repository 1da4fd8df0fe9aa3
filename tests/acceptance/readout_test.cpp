// The mouse read-out on every graph of a session. Each row is one session
// that draws or shows graphs by a road of its own (the first graph, "P"
// with or without changes, a second plot by the menu or the toolbar, a
// printed graph, a graph shown again, the second graph of one showing), and
// on each graph it reads the screen after real pointer moves: the yellow box
// under the graph must be there, with the text at the pointer, which the
// graph's own labels give.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include "forms/canvas.h"
#include "forms/controls.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using acc::Series;

enum class Look { Lines, Points, Bars, SemiLog, Polar };

// --- the sets ---------------------------------------------------------------

// A sine that goes below zero.
std::vector<Series> sinneg() {
    std::vector<Series> s(1);
    for (int k = 0; k <= 40; ++k) s[0].x.push_back(k * 0.25), s[0].y.push_back(20 * std::sin(k * 0.25));
    return s;
}
// Values over five decades, which the wizard offers to draw on a log axis.
std::vector<Series> decades() {
    std::vector<Series> s(1);
    for (int k = 1; k <= 10; ++k) s[0].x.push_back(k), s[0].y.push_back(std::pow(10.0, k / 2.0));
    return s;
}
// Twelve categories that the wizard offers as a polar chart.
std::vector<Series> sectors() {
    std::vector<Series> s(1);
    for (int k = 1; k <= 12; ++k) s[0].x.push_back(k), s[0].y.push_back(k % 2 ? 150 : 60);
    return s;
}

// A folder of the row's own: the rows run side by side, each on its sets.
QString folder() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString row = t ? QString::fromUtf8(t->name()).section(QLatin1Char('/'), -1) : QString();
    // A folder a platform: a row runs under a window manager too, at the
    // same time, and two programs on one set would meet at its lock.
    return acc::testout(QStringLiteral("readout/%1-%2").arg(row, QGuiApplication::platformName()));
}
QString setpath(const char* name) {
    return folder() + QStringLiteral("/%1-%2.xy").arg(acc::tr("fr", "en"), QLatin1String(name));
}

// --- what the screen shows ---------------------------------------------------

QImage onScreen(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage();
}

bool yellow(QRgb p) {
    return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) < 40;
}

forms::PictureBox* picOf(QWidget& w) {
    return w.findChild<forms::PictureBox*>(QStringLiteral("Image1"));
}

// One read-out as the screen showed it.
struct Seen {
    QString graph; // which graph of the session
    Look look = Look::Lines;
    QPoint at;              // the pointer, in the picture
    QRect box;              // the yellow box on the screen (window pixels), empty when none
    QString text;           // the read-out the picture holds there
    int ink = 0;            // dark pixels on the box where that text stands
    acc::Reading graphread; // the graph read off its labels, on its first showing
    QRectF circle;          // a polar chart's outer circle, in the picture
    QImage shot;
    QString why; // what the screen held when no box showed
};

// A reading of the graph going on: its waits run the event loop, where the
// next step (a click that closes the graph) must not be taken.
bool& reading() {
    static bool now = false;
    return now;
}

// The graph window on show and waiting for the user, once its picture has
// stood still for half a second.
QWidget* graphShown() {
    static QImage last;
    static QElapsedTimer since;
    if (reading()) return nullptr;
    QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
    if (!w || !w->isVisible() || !w->isActiveWindow()) return nullptr;
    if (since.isValid() && since.elapsed() < 400) return nullptr;
    since.start();
    const QImage now = onScreen(*w);
    const bool still = now == last;
    last = now;
    return still ? w : nullptr;
}

bool green(QRgb p) {
    return qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80;
}
QRectF outercircle(const QImage& img) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (green(img.pixel(x, y)))
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    return r < 0 ? QRectF() : QRectF(l, t, r - l + 1, b - t + 1);
}

// The pointer moved over the picture to `at` (coming from a little way
// off), then what the screen shows.
Seen readAt(QWidget& w, QPoint at) {
    Seen s;
    s.at = at;
    forms::PictureBox* pic = picOf(w);
    if (!pic) return s;
    QTest::mouseMove(pic, at + QPoint(-30, 20));
    QTest::qWait(50);
    QTest::mouseMove(pic, at);
    // The screen is read once the box is there: an X server on a loaded
    // machine shows it later than the program paints it.
    QElapsedTimer since;
    since.start();
    bool black = false;
    do {
        QTest::qWait(100);
        s.shot = onScreen(w);
        // The box: the bounding rectangle of the yellow rows under the plot.
        int l = s.shot.width(), t = s.shot.height(), r = -1, b = -1, n = 0;
        black = true;
        for (int y = 0; y < s.shot.height(); ++y)
            for (int x = 0; x < s.shot.width(); ++x) {
                const QRgb px = s.shot.pixel(x, y);
                black = black && (px & 0xffffff) == 0;
                if (yellow(px))
                    ++n, l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        if (n > 300) s.box = QRect(QPoint(l, t), QPoint(r, b));
    } while (s.box.isEmpty() && since.elapsed() < 5000);
    if (s.box.isEmpty()) {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        s.why = QStringLiteral("window %1, %2, %3; the screen %4; under the pointer %5")
                    .arg(w.isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"),
                         w.windowHandle() && w.windowHandle()->isExposed() ? QStringLiteral("exposed")
                                                                           : QStringLiteral("not exposed"),
                         QApplication::activeWindow() == &w ? QStringLiteral("active")
                                                            : QStringLiteral("not active"),
                         black ? QStringLiteral("black") : QStringLiteral("drawn"),
                         under ? under->objectName() + QLatin1Char('/') + under->window()->objectName()
                               : QStringLiteral("nothing of the program"));
    }
    auto* cv = dynamic_cast<forms::Canvas*>(pic);
    if (!cv) return s;
    const QStringList& texts = cv->drawnTexts();
    const QList<QRect>& places = cv->drawnPlaces();
    for (qsizetype k = texts.size() - 1; k >= 0; --k) {
        if (!texts[k].startsWith(QLatin1String("x="))) continue;
        if (k < places.size()) {
            const QRect p = places[k].translated(pic->mapTo(&w, QPoint(0, 0)));
            // Only ink on the box counts: text printed where no box shows is lost.
            if (s.box.isEmpty())
                s.why += QStringLiteral("; the picture's last read-out \"%1\" at %2,%3")
                             .arg(texts[k])
                             .arg(p.x())
                             .arg(p.y());
            if (s.box.intersects(p)) {
                s.text = texts[k];
                for (int y = p.top(); y <= p.bottom(); ++y)
                    for (int x = p.left(); x <= p.right(); ++x)
                        if (s.box.contains(x, y) && s.shot.rect().contains(x, y))
                            s.ink += qGray(s.shot.pixel(x, y)) < 100;
            }
        }
        break;
    }
    return s;
}

// --- the roads -----------------------------------------------------------------

// Whether to act now on a window showing `key`: not again within two
// seconds, the time the window takes to take the last act.
bool fresh(const QString& key) {
    static std::map<QString, QElapsedTimer> seen;
    auto it = seen.find(key);
    if (it != seen.end() && it->second.elapsed() < 2000) return false;
    seen[key].start();
    return true;
}

struct Session {
    acc::TextLog log;
    std::vector<Seen> seen;
    std::vector<acc::Reading> readings; // by graph number - 1, as first shown
};

// The plot options window: the look chosen, the drawing's texts logged from
// here on.
void options(QWidget& w, Look look, Session& ss, bool print = false) {
    if (look == Look::Lines || look == Look::SemiLog) acc::clickButton(&w, acc::tr("lignes", "lines"));
    if (look == Look::Points) acc::clickButton(&w, acc::tr("nuage de points", "scatter of points"));
    if (look == Look::Bars) acc::clickButton(&w, acc::tr("histogramme", "bar graph"));
    if (print) acc::clickButton(&w, acc::tr("Impression", "To printer"));
    ss.log.clear();
    acc::clickButton(&w, QStringLiteral("OK"));
}

// Clicks, soon, the first enabled button of that caption on the box; not
// again while the box takes it.
void press(QWidget* box, const QString& caption) {
    if (!fresh(QString::number(quintptr(box)) + acc::texts(box).join(QLatin1Char('|')))) return;
    QPointer<QWidget> w(box);
    QTimer::singleShot(0, box, [w, caption] {
        if (!w) return;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            QString cap = b->text();
            cap.remove(QLatin1Char('&'));
            if (b->isVisible() && b->isEnabled() &&
                cap.trimmed().compare(caption, Qt::CaseInsensitive) == 0) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                return;
            }
        }
    });
}

// The boxes every plot meets before its options: the component's
// corrective step, the display choices, the screen tunings, a notice, and
// the polar question.
void boxOnTheWay(bool polar) {
    const auto ws = acc::windows();
    if (ws.empty()) return;
    QWidget* b = ws.front();
    const QString shown = acc::texts(b).join(QLatin1Char(' '));
    if (shown.contains(acc::tr("corrective", "corrective step")))
        press(b, acc::tr("oui", "yes"));
    else if (b->objectName() == QLatin1String("TForm5"))
        press(b, QStringLiteral("ok"));
    else if (shown.contains(acc::tr("aucun réglage enregistré", "no tuning saved")))
        press(b, QStringLiteral("ok"));
    else if (shown.contains(acc::tr("'polaire'", "'polar'")))
        press(b, polar ? acc::tr("oui", "yes") : acc::tr("non", "no"));
    else if (b->objectName() == QLatin1String("TForm1") && shown.contains(QLatin1String(": information")))
        press(b, QStringLiteral("ok"));
}

// The boxes between a plot's start and its options window: the wizard's
// questions with what they offer, the logarithms and the polar question as
// the look wants them.
QWidget* towardsOptions(Look look, const QString& set, bool sameset) {
    if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
    for (QWidget* b : acc::windows()) {
        const QString shown = acc::texts(b).join(QLatin1Char(' '));
        if (b->objectName() == QLatin1String("TForm5") && look == Look::SemiLog) {
            auto* group = b->findChild<QWidget*>(QStringLiteral("RadioGroup4"));
            auto* ok = b->findChild<QAbstractButton*>(QStringLiteral("ok4"));
            if (group && ok && group->isEnabled() && ok->isEnabled()) {
                for (QAbstractButton* r : group->findChildren<QAbstractButton*>())
                    if (r->text().startsWith(QLatin1String("oui")) ||
                        r->text().startsWith(QLatin1String("yes")))
                        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, 6));
                QTest::mouseClick(ok, Qt::LeftButton);
                return nullptr;
            }
        }
        if (shown.contains(acc::tr("Sélection fichier", "File selection"))) {
            press(b, sameset ? acc::tr("oui", "yes") : acc::tr("non", "no"));
            return nullptr;
        }
        if (b->objectName() == QLatin1String("TForm12")) { // the start-choice window: plot
            if (fresh(QStringLiteral("start")))
                QTimer::singleShot(0, b, [b] {
                    acc::clickAt(b->findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
                });
            return nullptr;
        }
        if (shown.contains(QLatin1String("trelvan"))) {
            press(b, acc::tr("oui", "yes"));
            return nullptr;
        }
        if (b->inherits("QFileDialog")) {
            if (!fresh(QStringLiteral("dialog"))) return nullptr;
            QTimer::singleShot(0, b, [b, set] { acc::chooseIn(*b, set); });
            return nullptr;
        }
        if (shown.contains(acc::tr("('s', 'l')", "('s', 'r')"))) {
            if (!fresh(shown)) return nullptr;
            QTimer::singleShot(0, b, [b] { acc::replyIn(*b, QStringLiteral("l")); });
            return nullptr;
        }
        break;
    }
    if (QWidget* g = acc::findWindow(QStringLiteral("Feuille1")); g && g->isActiveWindow()) {
        // The introduction on the default graph window: clicked away.
        if (!acc::findWindow(QStringLiteral("Feuille3")) && fresh(QStringLiteral("intro"))) {
            QTimer::singleShot(0, g, [g] { acc::clickAt(picOf(*g), {40, 40}); });
            return nullptr;
        }
    }
    boxOnTheWay(look == Look::Polar);
    return nullptr;
}

void toOptions(acc::Script& s, Session& ss, Look look, const QString& set, bool sameset, bool print = false) {
    s.within(std::chrono::milliseconds(60000));
    s.when(
        QStringLiteral("the plot options"),
        [look, set, sameset] { return towardsOptions(look, set, sameset); },
        [&ss, look, print](QWidget& w) { options(w, look, ss, print); });
    if (print) {
        s.when(
            QStringLiteral("the print dialog"),
            [] {
                for (QWidget* w : acc::windows()) {
                    if (w->inherits("QPrintDialog")) return w;
                    if (acc::texts(w)
                            .join(QLatin1Char(' '))
                            .contains(acc::tr("imprimante couleur", "color printer")))
                        press(w, acc::tr("oui", "yes"));
                }
                return static_cast<QWidget*>(nullptr);
            },
            [](QWidget& w) {
                acc::printToFile(w, folder() + QStringLiteral("/%1-printed.pdf").arg(acc::tr("fr", "en")));
            });
    }
}

// The points of the picture the pointer visits on a graph of that look.
std::vector<QPoint> pointsFor(Look look, const acc::Reading& r, const QRectF& circle) {
    if (look == Look::Polar) {
        const QPointF c = circle.center();
        const double R = circle.width() / 2;
        return {(c + 0.5 * R * QPointF(0, -1)).toPoint(), (c + 0.8 * R * QPointF(-0.866, 0.5)).toPoint()};
    }
    const QRectF p = r.plot;
    return {QPointF(p.left() + 0.7 * p.width(), p.top() + 0.3 * p.height()).toPoint(),
            QPointF(p.left() + 0.35 * p.width(), p.top() + 0.8 * p.height()).toPoint()};
}

// The graph on show read at the pointer positions; graph names it (its
// number in the session, 1 first) and `first` says whether it was just
// drawn (its labels logged) or shown again.
void readGraph(acc::Script& s, Session& ss, const QString& name, int graph, Look look,
               const std::vector<Series>& data) {
    s.within(std::chrono::milliseconds(60000));
    s.when(QStringLiteral("the graph: ") + name, graphShown, [&ss, name, graph, look, data](QWidget& w) {
        if (int(ss.readings.size()) < graph) {
            ss.readings.resize(size_t(graph));
            ss.readings[size_t(graph - 1)] =
                acc::readgraph(&w, ss.log.texts(), data, false, look == Look::SemiLog);
        }
        const acc::Reading& r = ss.readings[size_t(graph - 1)];
        const QRectF circle = look == Look::Polar ? outercircle(acc::picture(picOf(w))) : QRectF();
        reading() = true;
        const auto done = qScopeGuard([] { reading() = false; });
        for (const QPoint& p : pointsFor(look, r, circle)) {
            Seen one = readAt(w, p);
            one.graph = name, one.look = look, one.graphread = r, one.circle = circle;
            ss.seen.push_back(one);
        }
    });
}

// Right click on the graph: it closes, and the end of the plot asks.
void rightClick(acc::Script& s) {
    s.when(QStringLiteral("the graph, for the right click"), graphShown, [](QWidget& w) {
        acc::clickAt(picOf(w), {300, 300}, Qt::RightButton);
    });
}

// The question a click on a graph shown again asks, answered OK; it comes
// at once.
void goOn(acc::Script& s) {
    s.within(std::chrono::milliseconds(5000));
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
}

// A click on the graph: the question to go on follows.
void leftClick(acc::Script& s) {
    s.when(QStringLiteral("the graph, for the click"), graphShown, [](QWidget& w) {
        acc::clickAt(picOf(w), {300, 300});
    });
}

const QString finalq() {
    return acc::tr("autres paramêtres : P", "new parameters : P");
}

// "P" at the end of the plot, then Return through what the wizard asks
// again, up to the options.
void again(acc::Script& s, Session& ss, Look look, const QString& set) {
    s.on(finalq(), [](QWidget& w) { acc::replyIn(w, QStringLiteral("P")); });
    acc::onButton(s, acc::tr("redemandés", "asked again"), QStringLiteral("ok"));
    s.within(std::chrono::milliseconds(60000));
    s.when(
        QStringLiteral("the plot options again"),
        [look, set] {
            for (QWidget* b : acc::windows())
                if (b->objectName() == QLatin1String("Feuille3") &&
                    !acc::texts(b).join(QLatin1Char(' ')).contains(finalq())) {
                    if (fresh(acc::texts(b).join(QLatin1Char('|')))) {
                        QTimer::singleShot(0, b, [b] { acc::replyIn(*b, QString()); });
                    }
                    return static_cast<QWidget*>(nullptr);
                }
            return towardsOptions(look, set, true);
        },
        [&ss, look](QWidget& w) { options(w, look, ss); });
}

void endProgram(acc::Script& s) {
    s.on(finalq(), [](QWidget& w) { acc::replyIn(w, QStringLiteral("X")); });
}

// The end of the plot answered "close": back to the main window.
void toMain(acc::Script& s) {
    acc::onButton(s, finalq(), acc::tr("fermer", "close"));
}

void plotByMenu(acc::Script& s) {
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
}
void plotByToolbar(acc::Script& s) {
    s.on(QStringLiteral("Feuille2"), [](QWidget& main) {
        auto* bar = main.findChild<QToolBar*>(QStringLiteral("maintoolbar"));
        ASSERT_TRUE(bar);
        ASSERT_GE(bar->actions().size(), 2);
        QWidget* button = bar->widgetForAction(bar->actions()[1]); // "curvano"
        ASSERT_TRUE(button);
        acc::clickAt(button, button->rect().center());
    });
}

// Affichage > Tracés, graph n.
void showAgain(acc::Script& s, int n) {
    acc::menu(s, {acc::tr("Affichage", "Display"), acc::tr("Tracés", "Graph")});
    s.on(acc::tr("numéro de graphe", "graph number"),
         [n](QWidget& w) { acc::replyIn(w, QString::number(n)); });
}
void anotherGraph(acc::Script& s, bool yes, int n) {
    acc::onButton(s, acc::tr("autre graphe ?", "Other graph ?"),
                  yes ? acc::tr("oui", "yes") : acc::tr("non", "no"));
    if (yes)
        s.on(acc::tr("numéro de graphe", "graph number"),
             [n](QWidget& w) { acc::replyIn(w, QString::number(n)); });
}

// --- the rows --------------------------------------------------------------

struct Road {
    const char* name;
    // The session: the script after the program starts on the set named
    // first, and the graphs it reads.
    std::function<void(acc::Script&, Session&)> script;
    const char* firstset = "sinneg";
};

const QString polarset() {
    return setpath("sectors");
}

// The set of twelve categories, their names "cat1" ... in its comments.
void writesectors() {
    testsupport::XyLayout l = testsupport::newsetlayout("sectors");
    l.labelled = true;
    testsupport::XyCurve cv;
    cv.name = "courbe 1";
    cv.colour = 1;
    cv.x = sectors()[0].x;
    cv.y = sectors()[0].y;
    l.curves.push_back(cv);
    QFile::remove(polarset());
    testsupport::writefile(folder(), QFileInfo(polarset()).fileName(), testsupport::buildxy(l));
}

void PrintTo(const Road& r, std::ostream* os) {
    *os << r.name;
}

const std::vector<Road>& roads() {
    static const std::vector<Road> t = {
        {"FirstGraph",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("first graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             endProgram(s);
         }},
        {"AfterPUnchanged",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("first graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             again(s, ss, Look::Lines, setpath("sinneg"));
             readGraph(s, ss, QStringLiteral("after P, unchanged"), 2, Look::Lines, sinneg());
             rightClick(s);
             again(s, ss, Look::Lines, setpath("sinneg"));
             readGraph(s, ss, QStringLiteral("after P, a third time"), 3, Look::Lines, sinneg());
             rightClick(s);
             toMain(s);
             // Shown again after a "P": its first right click is taken.
             showAgain(s, 2);
             readGraph(s, ss, QStringLiteral("graph 2 shown again"), 2, Look::Lines, sinneg());
             rightClick(s);
             goOn(s);
             anotherGraph(s, false, 0);
             acc::quit(s);
         }},
        {"AfterPChangedToPointsAndBars",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("first graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             again(s, ss, Look::Points, setpath("sinneg"));
             readGraph(s, ss, QStringLiteral("after P, points"), 2, Look::Points, sinneg());
             // A click after the right click that closed the graph before asks at once.
             leftClick(s);
             goOn(s);
             again(s, ss, Look::Bars, setpath("sinneg"));
             readGraph(s, ss, QStringLiteral("after P, bars"), 3, Look::Bars, sinneg());
             rightClick(s);
             endProgram(s);
         }},
        {"SecondPlotByTheMenuAndTheToolbar",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("first graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             toMain(s);
             plotByMenu(s);
             toOptions(s, ss, Look::Bars, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("Fichier > Curvano, bars"), 2, Look::Bars, sinneg());
             rightClick(s);
             toMain(s);
             plotByToolbar(s);
             toOptions(s, ss, Look::SemiLog, setpath("decades"), false);
             readGraph(s, ss, QStringLiteral("toolbar C, semi-log"), 3, Look::SemiLog, decades());
             rightClick(s);
             toMain(s);
             acc::quit(s);
         }},
        {"AfterAPrint",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true, true);
             readGraph(s, ss, QStringLiteral("the printed graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             acc::onButton(s, acc::tr("imprimante est prête", "printer"), QStringLiteral("ok"));
             again(s, ss, Look::Points, setpath("sinneg"));
             readGraph(s, ss, QStringLiteral("after the print"), 2, Look::Points, sinneg());
             rightClick(s);
             endProgram(s);
         }},
        {"ShownAgain",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Lines, setpath("sinneg"), true);
             readGraph(s, ss, QStringLiteral("first graph"), 1, Look::Lines, sinneg());
             rightClick(s);
             toMain(s);
             plotByMenu(s);
             toOptions(s, ss, Look::Polar, polarset(), false);
             readGraph(s, ss, QStringLiteral("polar, by the menu"), 2, Look::Polar, sectors());
             rightClick(s);
             toMain(s);
             showAgain(s, 1);
             readGraph(s, ss, QStringLiteral("graph 1 shown again"), 1, Look::Lines, sinneg());
             // The first right click on it is taken: the question to go on.
             rightClick(s);
             goOn(s);
             anotherGraph(s, true, 2);
             readGraph(s, ss, QStringLiteral("polar graph 2, second of the showing"), 2, Look::Polar,
                       sectors());
             rightClick(s);
             goOn(s);
             anotherGraph(s, false, 0);
             acc::quit(s);
         }},
        {"ShownAgainAfterAClick",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Polar, polarset(), true);
             readGraph(s, ss, QStringLiteral("polar, first graph"), 1, Look::Polar, sectors());
             leftClick(s);
             goOn(s);
             toMain(s);
             showAgain(s, 1);
             readGraph(s, ss, QStringLiteral("polar graph 1 shown again"), 1, Look::Polar, sectors());
             rightClick(s);
             goOn(s);
             anotherGraph(s, false, 0);
             acc::quit(s);
         },
         "sectors"},
        {"PolarFirst",
         [](acc::Script& s, Session& ss) {
             toOptions(s, ss, Look::Polar, polarset(), true);
             readGraph(s, ss, QStringLiteral("polar, first graph"), 1, Look::Polar, sectors());
             rightClick(s);
             again(s, ss, Look::Polar, polarset());
             readGraph(s, ss, QStringLiteral("polar, after P"), 2, Look::Polar, sectors());
             rightClick(s);
             endProgram(s);
         },
         "sectors"},
    };
    return t;
}

// A number as the read-out writes it, in the run's language.
bool number(QString t, double& v) {
    t = t.trimmed();
    if (acc::french() && t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}

// What the read-out at that point must say, checked against the graph's
// own labels (or its circles and sector names).
void expectText(const Seen& s) {
    static const QRegularExpression form(QStringLiteral("^x= (\\S+)\\s+y= (\\S+)$"));
    const auto m = form.match(s.text);
    ASSERT_TRUE(m.hasMatch()) << "read-out \"" << s.text.toStdString() << "\"";
    const acc::Reading& r = s.graphread;
    double x = 0, y = 0;
    if (s.look == Look::Polar) {
        const QPointF c = s.circle.center();
        const double R = s.circle.width() / 2;
        const QPointF d = QPointF(s.at) - c;
        const double share = std::hypot(d.x(), d.y()) / R;
        const double degrees = std::fmod(std::atan2(-d.y(), d.x()) * 180 / M_PI + 360, 360);
        // Twelve sectors turning anticlockwise, sector k centred on the ray
        // at 30 k degrees.
        int sector = int(std::lround(degrees / 30));
        if (sector == 0) sector = 12;
        EXPECT_EQ(m.captured(1), QStringLiteral("cat%1").arg(sector)) << degrees << " degrees";
        ASSERT_TRUE(number(m.captured(2), y)) << s.text.toStdString();
        EXPECT_NEAR(y, share * 150 / 0.9, 0.03 * 150 / 0.9) << s.text.toStdString();
        return;
    }
    ASSERT_TRUE(r.xscale && r.yscale) << r.why.toStdString();
    ASSERT_TRUE(number(m.captured(1), x) && number(m.captured(2), y)) << s.text.toStdString();
    const double fx = r.xfactor > 0 ? r.xfactor : 1, fy = r.yfactor > 0 ? r.yfactor : 1;
    const double wantx = (s.at.x() - r.xa) / r.xb / fx;
    EXPECT_NEAR(x, wantx, 2 / std::fabs(r.xb * fx)) << s.text.toStdString();
    if (s.look == Look::SemiLog) {
        EXPECT_TRUE(m.captured(2).contains(QLatin1Char('e'))) << s.text.toStdString();
        const double wanty = std::exp((s.at.y() - r.ya) / r.yb);
        EXPECT_NEAR(std::log(y), std::log(wanty), 2 / std::fabs(r.yb)) << s.text.toStdString();
    } else {
        const double wanty = (s.at.y() - r.ya) / r.yb / fy;
        EXPECT_NEAR(y, wanty, 2 / std::fabs(r.yb * fy)) << s.text.toStdString();
    }
}

class ReadOut : public ::testing::TestWithParam<Road> {};

TEST_P(ReadOut, TheBoxAndItsTextOnTheScreen) {
    const Road& road = GetParam();
    acc::writeset(folder(), QFileInfo(setpath("sinneg")).fileName(), sinneg(), "sinneg");
    acc::writeset(folder(), QFileInfo(setpath("decades")).fileName(), decades(), "decades");
    writesectors();
    QFile::remove(folder() + QStringLiteral("/%1-printed.pdf").arg(acc::tr("fr", "en")));
    Session ss;
    acc::Script s;
    road.script(s, ss);
    const acc::Outcome o = acc::run({setpath(road.firstset)}, s);
    acc::expectClean(o);
    ASSERT_FALSE(ss.seen.empty());
    int k = 0;
    for (const Seen& one : ss.seen) {
        SCOPED_TRACE(one.graph.toStdString() + " at " + std::to_string(one.at.x()) + "," +
                     std::to_string(one.at.y()));
        one.shot.save(
            folder() +
            QStringLiteral("/%1-%2-%3.png").arg(acc::tr("fr", "en"), QLatin1String(road.name)).arg(++k));
        EXPECT_FALSE(one.box.isEmpty()) << "no read-out box on the screen: " << one.why.toStdString();
        if (one.box.isEmpty()) continue;
        EXPECT_GT(one.ink, 40) << "no text in the box: \"" << one.text.toStdString() << "\"";
        expectText(one);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ReadOut, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& i) { return std::string(i.param.name); });

} // namespace

// Whole graphs drawn through the real road: the program started on a data
// set, the start-choice window, the wizard's windows answered by key and
// mouse events, the plot options, the graph window, and the same graph
// printed to a PDF file. Each picture is read back like a person reads it:
// the graduation labels and the factors of the information line give the
// scale, and every point of the data must be inked inside the plot where
// they place it, on the screen and on the printed page.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/textcheck.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using acc::Series;

enum class Chart { Lines, Scatter, Bars, ThreeD };

struct GraphCase {
    const char* name;
    std::function<std::vector<Series>()> data;
    Chart chart = Chart::Lines;
    bool dated = false;
    const char* demo = nullptr; // a demonstration set instead of data
    bool zoom = false;          // a band dragged over x from 2.5 to 8.5, not printed
    bool semilog = false;       // "logarithmes" answered yes in the selection panel
    bool screen = false;        // drawn for the screen alone, not printed
};
void PrintTo(const GraphCase& c, std::ostream* os) {
    *os << c.name;
}

// Two curves of 10 points over the ranges given.
std::vector<Series> twocurves(double x0, double x1, double y0, double y1) {
    std::vector<Series> s(2);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 10; ++k) {
            const double t = k / 9.0;
            s[c].x.push_back(x0 + t * (x1 - x0));
            // A zigzag that reaches both ends of the y range on each curve.
            const double u = c == 0 ? (k % 3) / 2.0 : 1 - (k % 4) / 3.0;
            s[c].y.push_back(y0 + (k == 0 ? c : k == 9 ? 1 - c : u) * (y1 - y0));
        }
    return s;
}

// 60 weekly points from 15 November 2023.
std::vector<Series> weekly() {
    std::vector<Series> s(1);
    const int first = acc::serialday(2023, 11, 15);
    for (int k = 0; k < 60; ++k) {
        s[0].x.push_back(first + 7 * k);
        s[0].y.push_back(100 + 30 * std::sin(k / 6.0));
    }
    return s;
}

// Two curves weighted 2 and 0.5: the graph shows the weighted values.
std::vector<Series> weighted() {
    std::vector<Series> s = twocurves(1, 10, 2, 40);
    s[0].weight = 2, s[1].weight = 0.5f;
    return s;
}

// One curve of 40000 points: more than one page of the point arrays.
std::vector<Series> manypages() {
    std::vector<Series> s(1);
    for (int k = 0; k < 40000; ++k) {
        s[0].x.push_back(1 + k * 0.001);
        s[0].y.push_back(100 + 30 * std::sin(k / 5000.0));
    }
    return s;
}

// Two curves decades apart, which the scales offer to show in logarithms:
// A = 10^(x/2) from 3.16 to 1e5, and B = 2 + x.
std::vector<Series> decades() {
    std::vector<Series> s(2);
    for (int k = 1; k <= 10; ++k) {
        s[0].x.push_back(k), s[0].y.push_back(std::pow(10.0, k / 2.0));
        s[1].x.push_back(k), s[1].y.push_back(2 + k);
    }
    return s;
}

// The selection panel's "logarithmes" question answered yes, once it asks.
bool answerLogarithms() {
    QWidget* panel = acc::findWindow(QStringLiteral("TForm5"));
    auto* group = panel ? panel->findChild<QWidget*>(QStringLiteral("RadioGroup4")) : nullptr;
    auto* ok = panel ? panel->findChild<QAbstractButton*>(QStringLiteral("ok4")) : nullptr;
    if (!group || !ok || !group->isEnabled() || !ok->isEnabled()) return false;
    for (QAbstractButton* b : group->findChildren<QAbstractButton*>())
        if (b->text().startsWith(QLatin1String("oui")))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(ok, Qt::LeftButton);
    return true;
}

// The values a graph shows: each y times its curve's weight.
std::vector<Series> shownvalues(std::vector<Series> s) {
    for (Series& c : s)
        for (double& y : c.y) y *= c.weight;
    return s;
}

// Three positive series of 8 points.
std::vector<Series> threebars() {
    std::vector<Series> s(3);
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k <= 8; ++k) {
            s[c].x.push_back(k);
            s[c].y.push_back(5 + (k * (c + 2)) % 11);
        }
    return s;
}

// A data set's points, read from its file by the layout of its records
// alone: the 101-byte parameter record and "A1", 62-byte curve records up to
// "B2", then 30-byte point records (x, y as doubles, the curve number).
std::vector<Series> pointsof(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    qsizetype at = 103;
    while (at + 2 <= b.size() && b.mid(at, 2) != "B2") at += 62;
    std::vector<Series> s;
    for (at += 2; at + 30 <= b.size() && b.mid(at, 2) != "C3"; at += 30) {
        double x = 0, y = 0;
        int16_t c = 0;
        std::memcpy(&x, b.constData() + at, 8);
        std::memcpy(&y, b.constData() + at + 8, 8);
        std::memcpy(&c, b.constData() + at + 16, 2);
        if (c < 1 || c > 16) break;
        if (size_t(c) > s.size()) s.resize(size_t(c));
        s[size_t(c - 1)].x.push_back(x), s[size_t(c - 1)].y.push_back(y);
    }
    return s;
}

std::vector<Series> ventes() {
    return pointsof(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"));
}

QString fr(const char* f, const char* e) {
    return acc::tr(f, e);
}

// Types into a window's field after a click in it, then presses Return.
void typeInto(QWidget& w, const char* field, const QString& text) {
    QWidget* f = w.findChild<QWidget*>(QLatin1String(field));
    ASSERT_NE(f, nullptr) << field;
    acc::clickAt(f, {5, 5});
    acc::type(text);
    acc::key(Qt::Key_Return);
}

struct Seen {
    acc::Reading unweighted, screen, page, zoom;
    QRectF band; // the zoom's band in data units
    std::vector<acc::TextLog::Drawn> zoomtexts;
    QStringList warnings;
};

// Drags a band over the graph with the mouse, from x = 2.5 to 8.5 and over
// the whole height of the plot above the x axis, and returns it in data units.
QRectF dragband(QWidget* win, const acc::Reading& r) {
    QWidget* pic = win->findChild<QWidget*>(QStringLiteral("Image1"));
    const QPoint at = pic->mapTo(win, QPoint(0, 0));
    const QPoint off = QRect(at, pic->size()).intersected(win->rect()).topLeft() - at;
    const double top = r.plot.top() + 3, bottom = r.xaxis - 3;
    const QPoint from = QPointF(r.pixel(2.5, 0).x(), top).toPoint() + off;
    const QPoint to = QPointF(r.pixel(8.5, 0).x(), bottom).toPoint() + off;
    QTest::mousePress(pic, Qt::LeftButton, {}, from);
    QTest::mouseMove(pic, (from + to) / 2);
    QTest::qWait(50);
    QTest::mouseMove(pic, to);
    QTest::qWait(50);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, to);
    QTest::qWait(50);
    return QRectF(QPointF(2.5, (bottom - r.ya) / r.yb), QPointF(8.5, (top - r.ya) / r.yb)).normalized();
}

// Whether a curve has another weight than 1: the set is then weighted.
bool weightedset(const std::vector<Series>& data) {
    for (const Series& c : data)
        if (c.weight != 1) return true;
    return false;
}

// The whole road for one case: the graph read on the screen and printed.
Seen plot(const GraphCase& k, const QString& set, const std::vector<Series>& data, const QString& pdf) {
    Seen seen;
    acc::TextLog log;
    acc::Script s;
    // Tens of thousands of points take the sanitized program minutes to draw.
    size_t points = 0;
    for (const Series& c : data) points += c.x.size();
    const auto slow = std::chrono::milliseconds(points > 30000 ? 240000 : 20000);
    const auto graphwindow = [] {
        QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
        return w && w->isActiveWindow() ? w : nullptr;
    };
    const auto goon = [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); };
    s.when(
        QStringLiteral("the start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    if (weightedset(data)) {
        // A weighted set is first drawn with its values as they stand, not
        // printed; at the end of that graph "finale" asks for the graph
        // weighted by curve, which then goes through the plot options and
        // is drawn and printed in its turn.
        s.when(
            QStringLiteral("the first plot options"),
            [] {
                if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
                acc::answerBoxOnTheWay();
                return static_cast<QWidget*>(nullptr);
            },
            [&](QWidget& w) {
                log.clear();
                acc::clickButton(&w, QStringLiteral("OK"));
            });
        s.when(QStringLiteral("the unweighted graph"), graphwindow, [](QWidget&) {})
            .pause(std::chrono::milliseconds(300))
            .then([&] {
                QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
                std::vector<Series> raw = data;
                for (Series& c : raw)
                    for (double& y : c.y) y /= c.weight;
                seen.unweighted = acc::readgraph(w, log.texts(), raw, k.dated);
                acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
            })
            .on(fr("poursuite du programme", "continuation of program"), goon)
            // The weighted-values choice, every caption in the run's language.
            .on(fr("historique", "history"), [](QWidget& w) {
                const QStringList faults =
                    acc::textfaults(&w, {QStringLiteral("OK"), QStringLiteral("Zelm-Curvano")});
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
                acc::clickButton(&w, fr("finale", "final"));
                acc::clickButton(&w, QStringLiteral("OK"));
            });
    }
    // The boxes before the plot options: the component's corrective step,
    // the display choices, the screen tunings, the polar question.
    auto logs = std::make_shared<bool>(false);
    s.when(
        QStringLiteral("the plot options"),
        [&k, logs] {
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
            if (k.semilog && !*logs && answerLogarithms()) {
                *logs = true;
                return static_cast<QWidget*>(nullptr);
            }
            acc::answerBoxOnTheWay();
            return static_cast<QWidget*>(nullptr);
        },
        [&](QWidget& w) {
            if (k.chart == Chart::Scatter) acc::clickButton(&w, fr("nuage de points", "scatter of points"));
            if (k.chart == Chart::Bars) acc::clickButton(&w, fr("histogramme", "bar graph"));
            if (k.chart == Chart::ThreeD) acc::clickButton(&w, QStringLiteral("3 D"));
            if (k.zoom) {
                // The mouse filter lets a band drawn with the mouse zoom.
                acc::clickButton(&w, fr("filtre souris", "mouse filter"));
            } else if (!k.screen) {
                acc::clickButton(&w, fr("Impression", "To printer"));
            }
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    const bool printed = !k.zoom && !k.screen;
    if (printed) {
        s.on(fr("imprimante couleur", "color printer"),
             [](QWidget& w) { acc::clickButton(&w, fr("non", "no")); });
        s.within(slow).when(QStringLiteral("the print dialog"), acc::printDialog,
                            [pdf](QWidget& w) { acc::printToFile(w, pdf); });
        // The 3 D chart asks for the fill of its axes' plane: white is kept.
        if (k.chart == Chart::ThreeD)
            s.on(fr("axes 3D", "3D axes"), [](QWidget&) { acc::key(Qt::Key_Return); });
    }
    s.within(slow)
        .when(QStringLiteral("the graph window"), graphwindow, [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([&] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            seen.screen = acc::readgraph(w, log.texts(), data, k.dated, k.semilog);
            if (k.zoom && seen.screen.why.isEmpty()) {
                log.clear();
                seen.band = dragband(w, seen.screen);
            }
            // A click on the graph ends its viewing.
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"), goon);
    if (k.zoom)
        s.when(QStringLiteral("the zoomed graph"), graphwindow, [](QWidget&) {})
            .pause(std::chrono::milliseconds(300))
            .then([&] {
                QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
                seen.zoomtexts = log.texts();
                seen.zoom = acc::readgraph(w, seen.zoomtexts, data, k.dated);
                acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
            })
            .on(fr("poursuite du programme", "continuation of program"), goon);
    else if (printed)
        s.within(slow).on(fr("imprimante est prête", "printer"), goon);
    // "X" ends the program.
    s.on(fr("sortie : X", "exit : X"), [](QWidget& w) { typeInto(w, "Texte2", QStringLiteral("X")); });
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    if (k.semilog) { EXPECT_TRUE(*logs) << "the logarithms were never offered"; }
    if (printed) seen.page = acc::readpage(pdf, 1, data, k.dated, k.semilog);
    return seen;
}

// Every point inside the plot area, inked where the labels place it, and
// joined to the next where the chart joins them.
void expectPoints(const acc::Reading& r, const GraphCase& k, const std::vector<Series>& data,
                  const char* side) {
    SCOPED_TRACE(QStringLiteral("%1: axes at column %2, row %3; x = (col - %4) / %5, y = (row - %6) / %7")
                     .arg(QLatin1String(side))
                     .arg(r.yaxis)
                     .arg(r.xaxis)
                     .arg(r.xa)
                     .arg(r.xb)
                     .arg(r.ya)
                     .arg(r.yb)
                     .toStdString());
    ASSERT_TRUE(r.why.isEmpty()) << r.why.toStdString();
    const QRectF plot = r.plot.adjusted(-2, -2, 2, 2);
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t j = 0; j < data[c].x.size(); ++j) {
            const QPointF p = r.pixel(data[c].x[j], data[c].y[j]);
            EXPECT_TRUE(plot.contains(p)) << "curve " << c + 1 << " point " << j + 1 << " at " << p.x() << ","
                                          << p.y() << " outside the plot";
            // A lone mark may be a ring some ten pixels across, blank in its
            // middle; on a line the curve passes through the point itself.
            if (k.chart != Chart::Bars) {
                EXPECT_TRUE(acc::inkedNear(r.image, p, k.chart == Chart::Scatter ? 6 : 2))
                    << "curve " << c + 1 << " point " << j + 1 << " not drawn at " << p.x() << "," << p.y();
            }
        }
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t j = 1; j < data[c].x.size(); ++j) {
            const QPointF a = r.pixel(data[c].x[j - 1], data[c].y[j - 1]);
            const QPointF b = r.pixel(data[c].x[j], data[c].y[j]);
            const QPointF mid = (a + b) / 2;
            if (k.chart == Chart::Lines) {
                EXPECT_TRUE(acc::inkedNear(r.image, mid))
                    << "curve " << c + 1 << " points " << j << " and " << j + 1 << " not joined";
            }
            // The ribbon of a 3-D line stands 10 pixels deep at 45 degrees.
            if (k.chart == Chart::ThreeD) {
                EXPECT_TRUE(acc::inkedNear(r.image, mid + QPointF(5, -5)))
                    << "curve " << c + 1 << " no ribbon between points " << j << " and " << j + 1;
            }
        }
    if (k.chart == Chart::Bars)
        for (size_t c = 0; c < data.size(); ++c)
            for (size_t j = 0; j < data[c].x.size(); ++j) {
                // A bar runs from its point down to the x axis, set apart
                // from the other curves' bars by a few pixels.
                const QPointF p = r.pixel(data[c].x[j], data[c].y[j]);
                bool bar = false;
                for (int dx = -1; dx <= 12 && !bar; ++dx) {
                    bool all = true;
                    for (double f : {0.25, 0.5, 0.75})
                        all = all && acc::ink(r.image.pixel(
                                         QPoint(qRound(p.x()) + dx, qRound(p.y() + f * (r.xaxis - p.y())))));
                    bar = all;
                }
                EXPECT_TRUE(bar) << "curve " << c + 1 << " point " << j + 1 << " has no bar";
            }
}

// The rows of each point's mark, found by its curve's colour in the columns
// where its x falls: the middle of that colour's pixels there.
std::vector<std::vector<double>> markrows(const QImage& img, const QRectF& area,
                                          const std::vector<QRgb>& colours,
                                          const std::function<double(double)>& column,
                                          const std::vector<Series>& data) {
    std::vector<std::vector<double>> rows(data.size());
    for (size_t c = 0; c < data.size(); ++c)
        for (double x : data[c].x) {
            const int at = qRound(column(x));
            double sum = 0;
            int n = 0;
            for (int col = at - 1; col <= at + 1; ++col)
                for (int y = int(area.top()); y <= int(area.bottom()); ++y)
                    if (img.rect().contains(col, y) && (img.pixel(col, y) | 0xFF000000u) == colours[c])
                        sum += y, ++n;
            rows[c].push_back(n ? sum / n : -1);
        }
    return rows;
}

// gnuplot's picture of the same curves with "set logscale y", its plot
// filling the whole picture: the rows of the marks, read from its pixels.
std::vector<std::vector<double>> gnuplotrows(const std::vector<Series>& data, const QString& stem) {
    const QString dat = stem + QStringLiteral(".dat"), png = stem + QStringLiteral(".png");
    QFile f(dat);
    if (!f.open(QIODevice::WriteOnly)) return {};
    for (const Series& c : data) {
        for (size_t k = 0; k < c.x.size(); ++k)
            f.write(QByteArray::number(c.x[k], 'g', 17) + ' ' + QByteArray::number(c.y[k], 'g', 17) + '\n');
        f.write("\n\n");
    }
    f.close();
    const QStringList colours{QStringLiteral("#ff0000"), QStringLiteral("#0000ff")};
    QString plot;
    for (size_t c = 0; c < data.size(); ++c)
        plot += QStringLiteral("%1'%2' index %3 with points pt 5 ps 0.5 lc rgb '%4'")
                    .arg(c ? QStringLiteral(", ") : QString(), dat)
                    .arg(c)
                    .arg(colours[int(c)]);
    QProcess p;
    p.start(QStringLiteral("gnuplot"),
            {QStringLiteral("-e"),
             QStringLiteral("set terminal png size 1000,1000; set output '%1'; set logscale y; "
                            "set xrange [0:11]; set yrange [1:1e6]; set lmargin at screen 0; "
                            "set rmargin at screen 1; set tmargin at screen 1; set bmargin at screen 0; "
                            "unset border; unset tics; unset key; plot %2")
                 .arg(png, plot)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    const QImage img(png);
    if (img.isNull()) return {};
    return markrows(
        img, img.rect(), {qRgb(255, 0, 0), qRgb(0, 0, 255)},
        [&img](double x) { return x / 11 * (img.width() - 1); }, data);
}

// The screen's semi-log curves against gnuplot's: each mark's height, as a
// share of the distance from the lowest mark of the first curve to its
// highest, is the same in both pictures.
void expectAsGnuplot(const acc::Reading& r, const std::vector<Series>& data, const QString& stem) {
    const auto theirs = gnuplotrows(data, stem);
    ASSERT_EQ(theirs.size(), data.size()) << "no picture from gnuplot";
    // The first curve in cyan, the second in navy.
    const auto ours = markrows(
        r.image, r.plot, {qRgb(0, 255, 255), qRgb(0, 0, 128)}, [&r](double x) { return r.pixel(x, 1).x(); },
        data);
    const auto share = [](const std::vector<std::vector<double>>& rows, size_t c, size_t k) {
        const double lo = rows[0].front(), hi = rows[0].back();
        return (rows[c][k] - lo) / (hi - lo);
    };
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t k = 0; k < data[c].x.size(); ++k) {
            ASSERT_GE(ours[c][k], 0) << "curve " << c + 1 << " point " << k + 1 << ": no mark on the screen";
            ASSERT_GE(theirs[c][k], 0) << "curve " << c + 1 << " point " << k + 1 << ": no mark from gnuplot";
            EXPECT_NEAR(share(ours, c, k), share(theirs, c, k), 0.01)
                << "curve " << c + 1 << " point " << k + 1 << " stands elsewhere than in gnuplot's picture";
        }
}

class Graphs : public ::testing::TestWithParam<GraphCase> {};

TEST_P(Graphs, ShowEveryPointWhereTheLabelsPlaceIt) {
    const GraphCase& k = GetParam();
    const QString lang = acc::french() ? QStringLiteral("fr") : QStringLiteral("en");
    const QString dir = acc::testout(QStringLiteral("gallery"));
    const std::vector<Series> data = k.data(), shown = shownvalues(data);
    QString set = dir + QStringLiteral("/sets/%1-%2.xy").arg(lang, QLatin1String(k.name));
    QDir().mkpath(dir + QStringLiteral("/sets"));
    QFile::remove(set);
    if (k.demo) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/") + QLatin1String(k.demo), set));
        QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        set = acc::writeset(dir + QStringLiteral("/sets"),
                            QStringLiteral("%1-%2.xy").arg(lang, QLatin1String(k.name)), data,
                            QByteArray("Cas ") + k.name, k.dated);
    }
    const QString pdf = dir + QStringLiteral("/%1-%2.pdf").arg(lang, QLatin1String(k.name));
    QFile::remove(pdf);
    const Seen seen = plot(k, set, shown, pdf);
    ASSERT_FALSE(seen.screen.image.isNull()) << "no graph was read";
    seen.screen.image.save(dir + QStringLiteral("/%1-%2.png").arg(lang, QLatin1String(k.name)));
    if (k.zoom) {
        // The zoomed graph: the points inside the band where its own labels
        // place them, and every text of it, legend included, inside what
        // the window shows.
        ASSERT_FALSE(seen.zoom.image.isNull()) << "no zoomed graph was read";
        seen.zoom.image.save(dir + QStringLiteral("/%1-%2-zoomed.png").arg(lang, QLatin1String(k.name)));
        std::vector<Series> inside(shown.size());
        // The band holds the whole height of the data: the points kept run
        // on from x = 3 to 8 on each curve.
        const QRectF b = seen.band.adjusted(0.2, 0, -0.2, 0);
        for (size_t c = 0; c < shown.size(); ++c)
            for (size_t j = 0; j < shown[c].x.size(); ++j)
                if (b.contains(shown[c].x[j], shown[c].y[j]))
                    inside[c].x.push_back(shown[c].x[j]), inside[c].y.push_back(shown[c].y[j]);
        for (const Series& c : inside) EXPECT_EQ(c.x.size(), 6u) << "points inside the band";
        expectPoints(seen.zoom, k, inside, "zoomed screen");
        EXPECT_GE(seen.zoom.xlabels.size(), 3) << seen.zoom.xlabels.join(" | ").toStdString();
        // The information line (its "&X=" and "&Y=" factors) is left aside:
        // the window, not the zoom, cuts it.
        QSet<int> inforows;
        for (const auto& t : seen.zoomtexts)
            if (t.text.contains(QLatin1Char('&'))) inforows.insert(qRound(t.at.y()));
        bool legend = false;
        for (size_t n = 0; n < seen.zoomtexts.size() && n < seen.zoom.labelboxes.size(); ++n) {
            const QString& t = seen.zoomtexts[n].text;
            if (inforows.contains(qRound(seen.zoomtexts[n].at.y()))) continue;
            const QRectF& b = seen.zoom.labelboxes[n];
            EXPECT_TRUE(QRectF(seen.zoom.image.rect()).contains(b))
                << "zoomed screen: " << t.toStdString() << " cut at " << b.x() << "," << b.y();
            legend = legend || t.contains(QLatin1String("courbe 1"));
        }
        EXPECT_TRUE(legend) << "no legend on the zoomed graph";
        expectPoints(seen.screen, k, shown, "screen");
        return;
    }
    if (k.screen) {
        expectPoints(seen.screen, k, shown, "screen");
        return;
    }
    seen.page.image.save(dir + QStringLiteral("/%1-%2-page.png").arg(lang, QLatin1String(k.name)));
    if (!k.dated) {
        expectPoints(seen.screen, k, shown, "screen");
        expectPoints(seen.page, k, shown, "printed page");
    }
    if (k.semilog)
        expectAsGnuplot(seen.screen, shown,
                        dir + QStringLiteral("/%1-%2-gnuplot").arg(lang, QLatin1String(k.name)));
    if (weightedset(data)) expectPoints(seen.unweighted, k, data, "unweighted screen");
    // Every text stands whole inside the page.
    for (const QRectF& b : seen.page.labelboxes)
        EXPECT_TRUE(QRectF(seen.page.image.rect()).contains(b))
            << "page: a text cut at " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
    // On the page no two words overlap, and no y label reaches the ticks
    // beside the y axis.
    const auto& words = seen.page.labelboxes;
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(words[i].adjusted(1, 1, -1, -1).intersects(words[j].adjusted(1, 1, -1, -1)))
                << "page: words overlap at " << words[i].x() << "," << words[i].y();
        const QRectF ticks(seen.page.yaxis - 5, words[i].top(), 10, words[i].height());
        const auto& ys = seen.page.ylabelboxes;
        if (std::find(ys.begin(), ys.end(), words[i]) != ys.end()) {
            EXPECT_FALSE(words[i].adjusted(0, 2, 0, -2).intersects(ticks))
                << "page: a tick strikes the y label at " << words[i].x() << "," << words[i].y();
        }
    }
    if (k.dated) {
        // Each date label names a month and the year: from November 2023
        // to January 2025, in order.
        for (const acc::Reading* r : {&seen.screen, &seen.page}) {
            ASSERT_GE(r->xlabels.size(), 3) << r->xlabels.join(" | ").toStdString();
            static const QRegularExpression form(QStringLiteral("^(\\S+)\\s*\\.?(\\d{2}|\\d{4})$"));
            int last = 0;
            for (const QString& t : r->xlabels) {
                const auto m = form.match(t);
                ASSERT_TRUE(m.hasMatch()) << t.toStdString();
                const int y = m.captured(2).toInt() % 100;
                EXPECT_TRUE(y >= 23 && y <= 25) << t.toStdString();
                EXPECT_GE(y, last) << t.toStdString();
                last = y;
            }
        }
    }
}

// Every text of the graph stands whole inside what the window shows and the
// printed page holds: the information line too, with its axis-end field
// "Lx=" right of the x information, on the screen and on paper.
TEST(GraphWindowText, TheInformationLineShowsWhole) {
    const GraphCase k{"ventes", ventes, Chart::Lines, false, "ventes.xy"};
    const QString dir = acc::testout(QStringLiteral("gallery"));
    const QString name =
        (acc::french() ? QStringLiteral("fr") : QStringLiteral("en")) + QStringLiteral("-whole-ventes");
    QDir().mkpath(dir + QStringLiteral("/sets"));
    const QString set = dir + QStringLiteral("/sets/") + name + QStringLiteral(".xy");
    QFile::remove(set);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(dir + QStringLiteral("/") + name + QStringLiteral(".pdf"));
    const Seen seen = plot(k, set, k.data(), dir + QStringLiteral("/") + name + QStringLiteral(".pdf"));
    seen.screen.image.save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    seen.page.image.save(dir + QStringLiteral("/") + name + QStringLiteral("-page.png"));
    for (const auto* r : {&seen.screen, &seen.page}) {
        const char* where = r == &seen.screen ? "screen" : "page";
        for (const QRectF& b : r->labelboxes)
            EXPECT_TRUE(QRectF(r->image.rect()).contains(b))
                << where << ": a text cut at " << b.x() << "," << b.y() << " " << b.width() << "x"
                << b.height();
        double xinfo = -1, lx = -1;
        for (const auto& d : r->drawn) {
            if (d.text.startsWith(QStringLiteral("&X="))) xinfo = d.at.x();
            if (d.text.startsWith(QStringLiteral("Lx="))) lx = d.at.x();
        }
        EXPECT_GT(xinfo, 0) << where;
        EXPECT_GT(lx, xinfo) << where << ": no Lx= right of the x information";
    }
}

const std::vector<GraphCase> cases = {
    GraphCase{"x1_10_y2_40", [] { return twocurves(1, 10, 2, 40); }},
    GraphCase{"x1_10_ym40_m2", [] { return twocurves(1, 10, -40, -2); }},
    GraphCase{"x1_10_ym20_30", [] { return twocurves(1, 10, -20, 30); }},
    GraphCase{"xm10_m1_y2_40", [] { return twocurves(-10, -1, 2, 40); }},
    GraphCase{"xm10_m1_ym40_m2", [] { return twocurves(-10, -1, -40, -2); }},
    GraphCase{"xm10_m1_ym20_30", [] { return twocurves(-10, -1, -20, 30); }},
    GraphCase{"xm5_5_y2_40", [] { return twocurves(-5, 5, 2, 40); }},
    GraphCase{"xm5_5_ym40_m2", [] { return twocurves(-5, 5, -40, -2); }},
    GraphCase{"xm5_5_ym20_30", [] { return twocurves(-5, 5, -20, 30); }},
    GraphCase{"ventes", ventes, Chart::Lines, false, "ventes.xy"},
    GraphCase{"weekly_dates", weekly, Chart::Lines, true},
    GraphCase{"bars", threebars, Chart::Bars},
    GraphCase{"weighted", weighted},
    GraphCase{"pages", manypages},
    // The same drawn for the screen alone, which takes the positions in runs.
    GraphCase{"pages_screen", manypages, Chart::Lines, false, nullptr, false, false, true},
    GraphCase{"zoom", [] { return twocurves(1, 10, 2, 40); }, Chart::Lines, false, nullptr, true},
    GraphCase{"scatter", threebars, Chart::Scatter},
    GraphCase{"threed", [] { return twocurves(1, 10, 2, 40); }, Chart::ThreeD},
    GraphCase{"semilog", decades, Chart::Lines, false, nullptr, false, true},
    GraphCase{"semilog_scatter", decades, Chart::Scatter, false, nullptr, false, true},
};

std::string caseName(const ::testing::TestParamInfo<GraphCase>& info) {
    std::string n = info.param.name;
    const std::string mark = "DISABLED_";
    return n.rfind(mark, 0) == 0 ? n.substr(mark.size()) : n;
}

// The rows whose name starts with DISABLED_ (or not): their own suite, so
// that CTest sees them as disabled too.
std::vector<GraphCase> rows(bool disabled) {
    std::vector<GraphCase> out;
    for (const GraphCase& c : cases)
        if ((std::string(c.name).rfind("DISABLED_", 0) == 0) == disabled) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Graphs, ::testing::ValuesIn(rows(false)), caseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Cases, Graphs, ::testing::ValuesIn(rows(true)), caseName);

} // namespace

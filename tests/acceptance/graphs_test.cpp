// Whole graphs drawn through the real road: the plot command from the main
// window's menu, the wizard's windows answered by key and mouse events, the
// plot options, the graph window. Each picture is read back like a person
// reads it: the graduation labels give the scale, and every point of the
// data must be inked inside the plot where those labels place it.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using acc::Series;

enum class Chart { Lines, Bars, ThreeD };

struct GraphCase {
    const char* name;
    std::function<std::vector<Series>()> data;
    Chart chart = Chart::Lines;
    bool dated = false;
    QString demo; // a demonstration set instead of data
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

std::vector<Series> weekly() {
    std::vector<Series> s(1);
    const int first = acc::serialday(2023, 11, 15);
    for (int k = 0; k < 60; ++k) {
        s[0].x.push_back(first + 7 * k);
        s[0].y.push_back(100 + 30 * std::sin(k / 6.0));
    }
    return s;
}

std::vector<Series> threebars() {
    std::vector<Series> s(3);
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k <= 8; ++k) {
            s[c].x.push_back(k);
            s[c].y.push_back(5 + (k * (c + 2)) % 11);
        }
    return s;
}

// The demonstration set's points, as its maker writes them.
std::vector<Series> ventes() {
    std::vector<Series> s(2);
    const double nord[] = {120, 95, 130, 118, 142, 160, 155, 150, 138, 125, 110, 98};
    const double sud[] = {100, 108, 126, 127, 136, 145, 157, 145, 133, 121, 103, 101};
    for (int k = 0; k < 12; ++k) {
        s[0].x.push_back(k + 1), s[0].y.push_back(nord[k]);
        s[1].x.push_back(k + 1), s[1].y.push_back(sud[k]);
    }
    return s;
}

QString fr(const char* f, const char* e) {
    return acc::tr(f, e);
}

// The first visible window among those, or nullptr.
QWidget* firstof(const QStringList& shows) {
    for (const QString& s : shows)
        if (QWidget* w = acc::findWindow(s)) return w;
    return nullptr;
}

// Clicks a button of a box later, once, outside the polling.
void pressLater(QWidget* box, const QString& caption) {
    static QPointer<QWidget> pressed;
    if (pressed == box) return;
    pressed = box;
    QTimer::singleShot(0, box, [box, caption] { acc::clickButton(box, caption); });
}

class Graphs : public ::testing::TestWithParam<GraphCase> {};

// Not yet run against the real windows: the order of the wizard's boxes is
// still to be confirmed, so the table stays off until it has passed once.
TEST_P(Graphs, DISABLED_ShowEveryPointWhereTheLabelsPlaceIt) {
    const GraphCase& k = GetParam();
    const QString lang = acc::french() ? QStringLiteral("fr") : QStringLiteral("en");
    const QString dir = acc::testout(QStringLiteral("gallery"));
    QDir().mkpath(dir);
    const std::vector<Series> data = k.data();
    QString set;
    if (!k.demo.isEmpty()) {
        set = QStringLiteral(ZELM_DEMO_DIR "/") + k.demo;
    } else {
        set =
            acc::writeset(dir + QStringLiteral("/sets"), QString::fromLatin1(k.name) + QStringLiteral(".xy"),
                          data, QByteArray("Cas ") + k.name, k.dated);
    }
    ASSERT_TRUE(QFile::exists(set)) << set.toStdString();

    acc::TextLog log;
    acc::Reading seen;
    acc::Script s;
    s.on(QStringLiteral("avertissement/warning"),
         [](QWidget& box) { acc::clickButton(&box, QStringLiteral("ok")); })
        .on(QStringLiteral("Feuille2"),
            [](QWidget& main) {
                acc::clickMenu(&main, {fr("Fichier", "File"), fr("Curvano", "Plot")});
            })
        // The boxes before the data-file question: the component's
        // corrective step, the introduction.
        .when(
            QStringLiteral("the data-file question"),
            [] {
                if (QWidget* w =
                        acc::findWindow(fr("Entrez le nom du fichier", "Enter the name of the file")))
                    return w;
                if (QWidget* b = acc::findWindow(fr("mesure corrective", "corrective step")))
                    pressLater(b, fr("Oui", "Yes"));
                else if (QWidget* intro = acc::findWindow(QStringLiteral("Feuille1")))
                    QTimer::singleShot(0, intro, [intro] { acc::clickAt(intro, {40, 40}); });
                return static_cast<QWidget*>(nullptr);
            },
            [](QWidget&) {
                acc::type(QStringLiteral("l"));
                acc::key(Qt::Key_Return);
            })
        .when(
            QStringLiteral("the file chooser"), [] { return acc::findWindow(QStringLiteral("QFileDialog")); },
            [set](QWidget&) {
                acc::type(set);
                acc::key(Qt::Key_Return);
            })
        // The boxes before the plot options: the screen tunings, the polar
        // question (No).
        .when(
            QStringLiteral("the plot options"),
            [] {
                if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
                if (QWidget* b = acc::findWindow(fr("aucun réglage d'écran", "no screen tuning")))
                    pressLater(b, QStringLiteral("ok"));
                else if (QWidget* p = acc::findWindow(fr("polaire", "'polar'")))
                    pressLater(p, fr("Non", "No"));
                return static_cast<QWidget*>(nullptr);
            },
            [&](QWidget& w) {
                if (k.chart == Chart::Bars) acc::clickButton(&w, fr("histogramme", "bar graph"));
                if (k.chart == Chart::ThreeD) acc::clickButton(&w, QStringLiteral("3 D"));
                log.clear();
                acc::clickButton(&w, QStringLiteral("OK"));
            })
        .when(
            QStringLiteral("the graph window"),
            [] {
                QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
                if (!w) return w;
                if (QWidget* p = acc::findWindow(fr("imprimante couleur", "color printer")))
                    pressLater(p, fr("Non", "No"));
                return w;
            },
            [&](QWidget& w) {
                seen = acc::readgraph(&w, log.texts(), data, k.dated);
                seen.image.save(dir + QStringLiteral("/%1-%2.png").arg(lang, QLatin1String(k.name)));
                acc::clickAt(acc::focus(), {30, 30}, Qt::RightButton);
            })
        .answer(fr("sortie : X", "exit : X"), QStringLiteral("X"))
        .on(QStringLiteral("Feuille2"), [](QWidget& main) {
            acc::clickMenu(&main, {fr("Fichier", "File"), fr("Quitter", "Quit")});
        });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    ASSERT_FALSE(seen.image.isNull()) << "no graph was read";
    ASSERT_TRUE(seen.why.isEmpty()) << seen.why.toStdString();

    // Every point inside the plot area, inked where the labels place it.
    const QRectF plot = seen.plot.adjusted(-2, -2, 2, 2);
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t j = 0; j < data[c].x.size(); ++j) {
            if (k.dated) continue;
            const QPointF p = seen.pixel(data[c].x[j], data[c].y[j]);
            EXPECT_TRUE(plot.contains(p)) << "curve " << c + 1 << " point " << j + 1 << " at " << p.x() << ","
                                          << p.y() << " outside the plot";
            if (k.chart == Chart::Lines || k.chart == Chart::ThreeD)
                EXPECT_TRUE(acc::inkedNear(seen.image, p))
                    << "curve " << c + 1 << " point " << j + 1 << " not drawn at " << p.x() << "," << p.y();
        }
    for (size_t c = 0; c < data.size() && !k.dated; ++c)
        for (size_t j = 1; j < data[c].x.size(); ++j) {
            const QPointF a = seen.pixel(data[c].x[j - 1], data[c].y[j - 1]);
            const QPointF b = seen.pixel(data[c].x[j], data[c].y[j]);
            const QPointF mid = (a + b) / 2;
            if (k.chart == Chart::Lines)
                EXPECT_TRUE(acc::inkedNear(seen.image, mid))
                    << "curve " << c + 1 << " points " << j << " and " << j + 1 << " not joined";
            // The ribbon of a 3-D line stands 10 pixels deep at 45 degrees.
            if (k.chart == Chart::ThreeD)
                EXPECT_TRUE(acc::inkedNear(seen.image, mid + QPointF(4, -4)))
                    << "curve " << c + 1 << " no ribbon between points " << j << " and " << j + 1;
        }
    if (k.chart == Chart::Bars)
        for (size_t c = 0; c < data.size(); ++c)
            for (size_t j = 0; j < data[c].x.size(); ++j) {
                // A bar runs from its point down to the x axis, within the
                // few pixels the curves' bars are set apart.
                const QPointF p = seen.pixel(data[c].x[j], data[c].y[j]);
                bool bar = false;
                for (int dx = -1; dx <= 12 && !bar; ++dx) {
                    bool all = true;
                    for (double f : {0.25, 0.5, 0.75})
                        all = all && acc::ink(seen.image.pixel(QPoint(
                                         qRound(p.x()) + dx, qRound(p.y() + f * (seen.xaxis - p.y())))));
                    bar = all;
                }
                EXPECT_TRUE(bar) << "curve " << c + 1 << " point " << j + 1 << " has no bar";
            }
    if (k.dated) {
        // Each date label names a month and the year: from November 2023
        // to January 2025, in order.
        ASSERT_GE(seen.xlabels.size(), 3) << seen.xlabels.join(" | ").toStdString();
        static const QRegularExpression form(QStringLiteral("^(\\S+)\\s*\\.?(\\d{2}|\\d{4})$"));
        int last = 0;
        for (const QString& t : seen.xlabels) {
            const auto m = form.match(t);
            ASSERT_TRUE(m.hasMatch()) << t.toStdString();
            const int y = m.captured(2).toInt() % 100;
            EXPECT_TRUE(y >= 23 && y <= 25) << t.toStdString();
            EXPECT_GE(y, last) << t.toStdString();
            last = y;
        }
        // The curve spans the plot: ink in most of its columns.
        int inked = 0;
        for (int x = int(seen.plot.left()); x < int(seen.plot.right()); ++x) {
            bool any = false;
            for (int y = int(seen.plot.top()); y < int(seen.plot.bottom()) && !any; ++y) {
                const QRgb px = seen.image.pixel(x, y);
                any = qRed(px) + 60 < std::max(qGreen(px), qBlue(px)) || qBlue(px) + 60 < qRed(px);
            }
            inked += any;
        }
        EXPECT_GT(inked, seen.plot.width() / 2) << "the curve does not span the plot";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Graphs,
    ::testing::Values(GraphCase{"x1_10_y2_40", [] { return twocurves(1, 10, 2, 40); }},
                      GraphCase{"x1_10_ym40_m2", [] { return twocurves(1, 10, -40, -2); }},
                      GraphCase{"x1_10_ym20_30", [] { return twocurves(1, 10, -20, 30); }},
                      GraphCase{"xm10_m1_y2_40", [] { return twocurves(-10, -1, 2, 40); }},
                      GraphCase{"xm10_m1_ym40_m2", [] { return twocurves(-10, -1, -40, -2); }},
                      GraphCase{"xm10_m1_ym20_30", [] { return twocurves(-10, -1, -20, 30); }},
                      GraphCase{"xm5_5_y2_40", [] { return twocurves(-5, 5, 2, 40); }},
                      GraphCase{"xm5_5_ym40_m2", [] { return twocurves(-5, 5, -40, -2); }},
                      GraphCase{"xm5_5_ym20_30", [] { return twocurves(-5, 5, -20, 30); }},
                      GraphCase{"ventes", ventes, Chart::Lines, false, QStringLiteral("ventes.xy")},
                      GraphCase{"weekly_dates", weekly, Chart::Lines, true},
                      GraphCase{"bars", threebars, Chart::Bars},
                      GraphCase{"threed", [] { return twocurves(1, 10, 2, 40); }, Chart::ThreeD}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Every chart type of the plot options window drawn whole through the real
// road (the start-choice window, the wizard, the options answered by mouse
// and keys, the graph window, the printed page), then read back like a
// person reads it: the labels give the scale, and what the data say must be
// inked where the scale puts it: points, joins, bars of their width, ribbons,
// filled surfaces, stacked tops and cumulated sums.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLineF>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using acc::Series;

QString fr(const char* f, const char* e) {
    return acc::tr(f, e);
}

// What the options window is told, and what the picture must then show.
enum class Look { Joined, Points, ThinBars, WideBars, Stacked, Cumulated, Ribbons, Surface, LineBars };

struct ChartCase {
    const char* name;
    std::function<std::vector<Series>()> data;
    const char* button_fr; // the chart-type button, or nullptr for the lines
    const char* button_en;
    Look look;
    bool thick = false;               // "trait épais" ticked
    const char* thickness = nullptr;  // picked in the thickness box
    const char* pattern_fr = nullptr; // the item picked in the pattern list
    const char* pattern_en = nullptr;
    bool cumul = false;
};
void PrintTo(const ChartCase& c, std::ostream* os) {
    *os << c.name;
}

// Three positive curves of 8 points sharing their abscissae.
std::vector<Series> three() {
    std::vector<Series> s(3);
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k <= 8; ++k) {
            s[c].x.push_back(k);
            s[c].y.push_back(5 + (k * (c + 2)) % 11);
        }
    return s;
}

// One positive curve of 8 points.
std::vector<Series> one() {
    std::vector<Series> s = three();
    s.resize(1);
    return s;
}

// Two curves of 10 points climbing and falling across the plot.
std::vector<Series> zigzag() {
    std::vector<Series> s(2);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 10; ++k) {
            s[c].x.push_back(1 + k);
            s[c].y.push_back(c == 0 ? 4 + 3 * (k % 4) : 30 - 2 * k);
        }
    return s;
}

// Clicks an option button on its round mark, where a person clicks: a
// short caption leaves the middle of a wide button outside what it takes.
void choosetype(QWidget& w, const QString& caption) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        QString cap = b->text();
        cap.remove(QLatin1Char('&'));
        if (!b->isVisibleTo(&w) || cap.trimmed().compare(caption, Qt::CaseInsensitive) != 0) continue;
        ASSERT_TRUE(b->isEnabled()) << caption.toStdString() << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
        EXPECT_TRUE(b->isChecked()) << caption.toStdString() << " did not take the click";
        return;
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

struct Seen {
    acc::Reading screen, page;
};

// The whole road for one case: the graph read on the screen and printed.
Seen plot(const ChartCase& k, const QString& set, const std::vector<Series>& data, const QString& pdf) {
    Seen seen;
    acc::TextLog log;
    acc::Script s;
    s.when(
        QStringLiteral("the start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    s.when(
        QStringLiteral("the plot options"),
        [] {
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
            acc::answerBoxOnTheWay();
            return static_cast<QWidget*>(nullptr);
        },
        [&](QWidget& w) {
            if (k.button_fr) choosetype(w, fr(k.button_fr, k.button_en));
            if (k.thick) acc::clickButton(&w, fr("Traits épais", "Thick lines"));
            if (k.thickness) acc::pickComboItem(w, "ListeModifiable2", QString::fromLatin1(k.thickness));
            if (k.pattern_fr) acc::pickListItem(w, "Liste1", fr(k.pattern_fr, k.pattern_en));
            // The cumulated curves ask which curves take part: the
            // question's own example, every curve, is kept.
            if (k.cumul) acc::clickButton(&w, QStringLiteral("cumul"));
            acc::clickButton(&w, fr("Impression", "To printer"));
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    if (k.cumul)
        s.on(fr("courbes cumulées", "cumulated curves"), [](QWidget& w) {
            auto* e = w.findChild<QLineEdit*>();
            ASSERT_NE(e, nullptr);
            QTest::keyClick(e, Qt::Key_Return);
        });
    s.on(fr("imprimante couleur", "color printer"),
         [](QWidget& w) { acc::clickButton(&w, fr("non", "no")); });
    s.when(QStringLiteral("the print dialog"), acc::printDialog,
           [pdf](QWidget& w) { acc::printToFile(w, pdf); });
    // The 3 D chart asks for the fill of its axes' planes: the offered
    // white is kept.
    if (k.look == Look::Ribbons) s.on(fr("axes 3D", "3D axes"), [](QWidget&) { acc::key(Qt::Key_Return); });
    s.when(
         QStringLiteral("the graph window"),
         [] {
             QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
             return w && w->isActiveWindow() ? w : nullptr;
         },
         [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([&] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            seen.screen = acc::readgraph(w, log.texts(), data);
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("imprimante est prête", "printer"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("sortie : X", "exit : X"), [](QWidget& w) {
            QWidget* f = w.findChild<QWidget*>(QStringLiteral("Texte2"));
            ASSERT_NE(f, nullptr);
            acc::clickAt(f, {5, 5});
            acc::type(QStringLiteral("X"));
            acc::key(Qt::Key_Return);
        });
    // "X" ended the program.
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    seen.page = acc::readpage(pdf, 1, data);
    return seen;
}

// The values the chart puts on the y axis: stacked tops add the curves
// below at the same abscissa, cumulated curves add their own points.
std::vector<Series> shown(const std::vector<Series>& data, Look look) {
    std::vector<Series> out = data;
    if (look == Look::Stacked)
        for (size_t c = 1; c < out.size(); ++c)
            for (size_t j = 0; j < out[c].y.size(); ++j) out[c].y[j] += out[c - 1].y[j];
    if (look == Look::Cumulated)
        for (Series& s : out)
            for (size_t j = 1; j < s.y.size(); ++j) s.y[j] += s.y[j - 1];
    return out;
}

// Ink on every pixel of the column x from row y0 to row y1 but the last
// couple at each end.
bool column(const QImage& img, int x, double y0, double y1) {
    const int a = qRound(std::min(y0, y1)) + 2, b = qRound(std::max(y0, y1)) - 2;
    for (int y = a; y <= b; ++y)
        if (!img.rect().contains(x, y) || !acc::ink(img.pixel(x, y))) return false;
    return true;
}

// The run of inked columns through (x, y), counted from x to the right.
int runright(const QImage& img, int x, int y) {
    int n = 0;
    while (img.rect().contains(x + n, y) && acc::ink(img.pixel(x + n, y))) ++n;
    return n;
}

void expectChart(const acc::Reading& r, const acc::Reading& screen, const ChartCase& k,
                 const std::vector<Series>& data, const char* side) {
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
    // The page is the screen's drawing scaled: its pixels per screen pixel.
    const double unit = std::abs(r.xb / screen.xb);
    const std::vector<Series> v = shown(data, k.look);
    const QRectF plot = r.plot.adjusted(-2, -2, 2, 2);
    const bool bars = k.look == Look::ThinBars || k.look == Look::WideBars || k.look == Look::Stacked;
    // Bars side by side: each curve's points move right by the bar
    // thickness (2 unless one is picked) times the curves before it.
    const double thick = k.thickness ? QByteArray(k.thickness).toDouble() : 2;
    const bool beside = k.look == Look::ThinBars || k.look == Look::WideBars || k.look == Look::LineBars;
    const auto at = [&](size_t c, double x, double y) {
        return r.pixel(x, y) + QPointF(beside ? double(c) * thick * unit : 0, 0);
    };
    for (size_t c = 0; c < v.size(); ++c)
        for (size_t j = 0; j < v[c].x.size(); ++j) {
            const QPointF p = at(c, v[c].x[j], v[c].y[j]);
            EXPECT_TRUE(plot.contains(p)) << "curve " << c + 1 << " point " << j + 1 << " at " << p.x() << ","
                                          << p.y() << " outside the plot";
            // A scatter's point is a one-pixel dot in the middle of its ring,
            // 3 units round: a printer's dot is too fine to show on the page.
            const int near = k.look == Look::Points ? int(std::ceil(3 * unit)) + 1 : 2;
            if (!bars) {
                EXPECT_TRUE(acc::inkedNear(r.image, p, near))
                    << "curve " << c + 1 << " point " << j + 1 << " not drawn at " << p.x() << "," << p.y();
            }
        }
    // The page is drawn in the screen's units, stretched apart across and down.
    const QPointF depth(10 * std::cos(0.785375) * unit,
                        -10 * std::sin(0.785375) * std::abs(r.yb / screen.yb));
    for (size_t c = 0; c < v.size(); ++c)
        for (size_t j = 1; j < v[c].x.size(); ++j) {
            const QPointF a = at(c, v[c].x[j - 1], v[c].y[j - 1]);
            const QPointF b = at(c, v[c].x[j], v[c].y[j]);
            const QPointF mid = (a + b) / 2;
            if (k.look == Look::Points) {
                // No line: the middle of a long gap is blank unless a
                // point of some curve stands near it.
                bool near = false;
                for (const Series& s : v)
                    for (size_t q = 0; q < s.x.size(); ++q)
                        near = near || QLineF(r.pixel(s.x[q], s.y[q]), mid).length() < 8 * unit;
                if (QLineF(a, b).length() > 20 * unit && !near) {
                    EXPECT_FALSE(acc::inkedNear(r.image, mid, 1))
                        << "curve " << c + 1 << " points " << j << " and " << j + 1 << " joined";
                }
                continue;
            }
            if (bars) continue;
            EXPECT_TRUE(acc::inkedNear(r.image, mid))
                << "curve " << c + 1 << " points " << j << " and " << j + 1 << " not joined";
            if (k.look == Look::Ribbons) {
                // The ribbon stands 10 units deep at 45 degrees behind the line.
                EXPECT_TRUE(acc::inkedNear(r.image, mid + depth / 2))
                    << "curve " << c + 1 << " no ribbon between points " << j << " and " << j + 1;
                EXPECT_TRUE(acc::inkedNear(r.image, mid + depth))
                    << "curve " << c + 1 << " no ribbon's far edge between points " << j << " and " << j + 1;
            }
            if (k.look == Look::Surface) {
                // Filled between the curve and the x axis.
                const QPointF under(mid.x(), (mid.y() + r.xaxis) / 2);
                EXPECT_TRUE(acc::inkedNear(r.image, under, 1))
                    << "curve " << c + 1 << " no surface under points " << j << " and " << j + 1;
            }
        }
    if (k.look == Look::LineBars || bars)
        for (size_t c = 0; c < v.size(); ++c)
            for (size_t j = 0; j < v[c].x.size(); ++j) {
                // A bar from its point down to its base: the axis, or in a
                // stack the top of the curve below.
                const QPointF p = at(c, v[c].x[j], v[c].y[j]);
                const double base =
                    k.look == Look::Stacked && c > 0 ? r.pixel(0, v[c - 1].y[j]).y() : r.xaxis;
                const int x = qRound(p.x());
                bool bar = false;
                for (int dx = -1; dx <= 1 && !bar; ++dx) bar = column(r.image, x + dx, p.y(), base);
                EXPECT_TRUE(bar) << "curve " << c + 1 << " point " << j + 1 << " has no bar from " << p.y()
                                 << " to " << base << " at column " << x;
                if (k.look == Look::Stacked && c + 1 == v.size()) {
                    EXPECT_FALSE(acc::inkedNear(r.image, p + QPointF(1, -6 * unit), 1))
                        << "point " << j + 1 << " ink above the stack's top at " << p.y();
                }
            }
    if (k.look == Look::ThinBars || k.look == Look::WideBars)
        for (size_t j = 0; j < v[0].x.size(); ++j) {
            // The width of the first curve's bar, halfway up: from its first
            // inked column to its last, over a few rows (a hatched bar is
            // not inked across on every row).
            const QPointF p = at(0, v[0].x[j], v[0].y[j]);
            const int y0 = qRound((p.y() + r.xaxis) / 2);
            if (k.look == Look::ThinBars) {
                int x = qRound(p.x()) - 2;
                while (x < p.x() + 2 && !acc::ink(r.image.pixel(x, y0))) ++x;
                const int w = runright(r.image, x, y0);
                EXPECT_LE(w, 2 + unit) << "point " << j + 1 << ": a thin bar " << w << " pixels wide";
                continue;
            }
            const double t = QByteArray(k.thickness).toDouble();
            // Longitudinal lines are drawn every other row from the point's
            // row up to row t - 2: the bar is a row narrower.
            const bool lines = k.pattern_en && QByteArray(k.pattern_en) == "longitudinal lines";
            int first = 1 << 20, last = -1;
            for (int y = y0 - 3; y <= y0 + 3; ++y)
                for (int x = qRound(p.x()) - 3; x <= qRound(p.x() + (t + 4) * unit) + 3; ++x)
                    if (r.image.rect().contains(x, y) && acc::ink(r.image.pixel(x, y)))
                        first = std::min(first, x), last = std::max(last, x);
            const int w = last - first + 1;
            // Thickness t: the bar's line and its far side t units off
            // (solid and lateral), or the last longitudinal line.
            EXPECT_GE(w, (lines ? t - 1 : t) * unit)
                << "point " << j + 1 << ": a bar " << w << " pixels wide";
            EXPECT_LE(w, (t + 2) * unit + 2) << "point " << j + 1 << ": a bar " << w << " pixels wide";
        }
}

class ChartTypes : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartTypes, DrawWhatTheDataSay) {
    const ChartCase& k = GetParam();
    const QString lang = acc::french() ? QStringLiteral("fr") : QStringLiteral("en");
    const QString dir = acc::testout(QStringLiteral("charttypes"));
    const std::vector<Series> data = k.data();
    const QString file = QStringLiteral("%1-%2").arg(lang, QLatin1String(k.name));
    QDir().mkpath(dir + QStringLiteral("/sets"));
    QFile::remove(dir + QStringLiteral("/sets/") + file + QStringLiteral(".xy"));
    const QString set = acc::writeset(dir + QStringLiteral("/sets"), file + QStringLiteral(".xy"), data,
                                      QByteArray("Cas ") + k.name);
    const QString pdf = dir + QStringLiteral("/") + file + QStringLiteral(".pdf");
    QFile::remove(pdf);
    const Seen seen = plot(k, set, data, pdf);
    ASSERT_FALSE(seen.screen.image.isNull()) << "no graph was read";
    seen.screen.image.save(dir + QStringLiteral("/") + file + QStringLiteral(".png"));
    seen.page.image.save(dir + QStringLiteral("/") + file + QStringLiteral("-page.png"));
    expectChart(seen.screen, seen.screen, k, data, "screen");
    expectChart(seen.page, seen.screen, k, data, "printed page");
}

// Rows whose name starts with DISABLED_ have not yet been seen passing
// through the whole road.
const std::vector<ChartCase> cases = {
    {"lines", zigzag, nullptr, nullptr, Look::Joined},
    {"points", three, "nuage de points", "scatter of points", Look::Points},
    {"bars", three, "histogramme", "bar graph", Look::ThinBars},
    {"wide_bars", one, "histogramme", "bar graph", Look::WideBars, true, "10", "plein", "solid"},
    {"stacked", three, "histogramme empilé", "stacked bars", Look::Stacked},
    {"cumulated", three, nullptr, nullptr, Look::Cumulated, false, nullptr, nullptr, nullptr, true},
    {"threed", zigzag, "3 D", "3 D", Look::Ribbons},
    {"surface", one, "surface", "surface", Look::Surface},
    {"line_bars", three, "ligne + histogramme", "line + bars", Look::LineBars},
    {"longitudinal", one, "histogramme", "bar graph", Look::WideBars, true, "10", "hachures longitudinales",
     "longitudinal lines"},
    {"lateral", one, "histogramme", "bar graph", Look::WideBars, true, "10", "hachures latérales",
     "lateral side lines"},
};

std::string caseName(const ::testing::TestParamInfo<ChartCase>& info) {
    std::string n = info.param.name;
    const std::string mark = "DISABLED_";
    return n.rfind(mark, 0) == 0 ? n.substr(mark.size()) : n;
}

// The disabled rows have their own suite, so that CTest sees them as
// disabled too.
std::vector<ChartCase> rows(bool disabled) {
    std::vector<ChartCase> out;
    for (const ChartCase& c : cases)
        if ((std::string(c.name).rfind("DISABLED_", 0) == 0) == disabled) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartTypes, ::testing::ValuesIn(rows(false)), caseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Cases, ChartTypes, ::testing::ValuesIn(rows(true)), caseName);

} // namespace

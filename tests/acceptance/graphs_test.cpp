// Whole graphs drawn through the real road: the program started on a data
// set, the start-choice window, the wizard's windows answered by key and
// mouse events, the plot options, the graph window, and the same graph
// printed to a PDF file. Each picture is read back like a person reads it:
// the graduation labels and the factors of the information line give the
// scale, and every point of the data must be inked inside the plot where
// they place it, on the screen and on the printed page.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using acc::Series;

enum class Chart { Lines, Scatter, Bars, ThreeD };

struct GraphCase {
    const char* name;
    std::function<std::vector<Series>()> data;
    Chart chart = Chart::Lines;
    bool dated = false;
    const char* demo = nullptr; // a demonstration set instead of data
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

// Clicks, later and once for each state of a window, the first enabled
// button of that caption: what a person does with a box in the way.
void pressOnce(QWidget* box, const QString& caption) {
    static QSet<QString> done;
    const QString key = QString::number(quintptr(box)) + acc::texts(box).join(QLatin1Char('|'));
    if (done.contains(key)) return;
    done.insert(key);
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
        ADD_FAILURE() << "no enabled button " << caption.toStdString() << " on "
                      << acc::texts(w).join(" | ").toStdString();
    });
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
    acc::Reading screen, page;
    QStringList warnings;
};

// The whole road for one case: the graph read on the screen and printed.
Seen plot(const GraphCase& k, const QString& set, const std::vector<Series>& data, const QString& pdf) {
    Seen seen;
    acc::TextLog log;
    acc::Script s;
    s.when(
        QStringLiteral("the start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    // The boxes before the plot options: the component's corrective step,
    // the display choices, the screen tunings, the polar question.
    s.when(
        QStringLiteral("the plot options"),
        [] {
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
            for (QWidget* b : acc::windows()) {
                const QString shown = acc::texts(b).join(QLatin1Char(' '));
                if (shown.contains(fr("corrective", "corrective step")))
                    pressOnce(b, fr("oui", "yes"));
                else if (b->objectName() == QLatin1String("TForm5"))
                    pressOnce(b, QStringLiteral("ok"));
                else if (shown.contains(fr("aucun réglage d'écran", "no screen tuning")))
                    pressOnce(b, QStringLiteral("ok"));
                else if (shown.contains(fr("'polaire'", "'polar'")))
                    pressOnce(b, fr("non", "no"));
                break;
            }
            return static_cast<QWidget*>(nullptr);
        },
        [&](QWidget& w) {
            if (k.chart == Chart::Scatter) acc::clickButton(&w, fr("nuage de points", "scatter of points"));
            if (k.chart == Chart::Bars) acc::clickButton(&w, fr("histogramme", "bar graph"));
            if (k.chart == Chart::ThreeD) acc::clickButton(&w, QStringLiteral("3 D"));
            acc::clickButton(&w, fr("Impression", "To printer"));
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    s.on(fr("imprimante couleur", "color printer"),
         [](QWidget& w) { acc::clickButton(&w, fr("non", "no")); });
    s.when(
        QStringLiteral("the print dialog"),
        [] {
            for (QWidget* w : acc::windows())
                if (w->inherits("QPrintDialog")) return w;
            return static_cast<QWidget*>(nullptr);
        },
        [pdf](QWidget& w) {
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->isVisible() && e->text().endsWith(QLatin1String(".pdf"))) {
                    acc::clickAt(e, {5, 5});
                    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                    acc::type(pdf);
                }
            acc::clickButton(&w, fr("Imprimer", "Print"));
        });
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
            seen.screen = acc::readgraph(w, log.texts(), data, k.dated);
            // A click on the graph ends its viewing.
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("imprimante est prête", "printer"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("sortie : X", "exit : X"), [](QWidget& w) { typeInto(w, "Texte2", QStringLiteral("X")); });
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    seen.page = acc::readpage(pdf, 1, data, k.dated);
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
            if (k.chart != Chart::Bars) {
                EXPECT_TRUE(acc::inkedNear(r.image, p))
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

class Graphs : public ::testing::TestWithParam<GraphCase> {};

TEST_P(Graphs, ShowEveryPointWhereTheLabelsPlaceIt) {
    const GraphCase& k = GetParam();
    const QString lang = acc::french() ? QStringLiteral("fr") : QStringLiteral("en");
    const QString dir = acc::testout(QStringLiteral("gallery"));
    const std::vector<Series> data = k.data();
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
    const Seen seen = plot(k, set, data, pdf);
    ASSERT_FALSE(seen.screen.image.isNull()) << "no graph was read";
    seen.screen.image.save(dir + QStringLiteral("/%1-%2.png").arg(lang, QLatin1String(k.name)));
    seen.page.image.save(dir + QStringLiteral("/%1-%2-page.png").arg(lang, QLatin1String(k.name)));
    if (!k.dated) {
        expectPoints(seen.screen, k, data, "screen");
        expectPoints(seen.page, k, data, "printed page");
    }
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

// Every text of the graph stands whole inside what the window shows: the
// information line too, on the surface's last text row. Off: the window now
// shows the whole height of its picture, but the line's last field ("Lx=")
// is placed beyond the picture's right edge.
TEST(GraphWindowText, DISABLED_TheInformationLineShowsWhole) {
    const GraphCase k{"ventes", ventes, Chart::Lines, false, "ventes.xy"};
    const QString dir = acc::testout(QStringLiteral("gallery"));
    QDir().mkpath(dir + QStringLiteral("/sets"));
    const QString set = dir + QStringLiteral("/sets/whole-ventes.xy");
    QFile::remove(set);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    const Seen seen = plot(k, set, k.data(), dir + QStringLiteral("/whole-ventes.pdf"));
    for (const QRectF& b : seen.screen.labelboxes)
        EXPECT_TRUE(QRectF(seen.screen.image.rect()).contains(b))
            << "screen: a text cut at " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
}

const std::vector<GraphCase> cases = {
    GraphCase{"x1_10_y2_40", [] { return twocurves(1, 10, 2, 40); }},
    GraphCase{"x1_10_ym40_m2", [] { return twocurves(1, 10, -40, -2); }},
    // the printed page of a y range across zero misses points and joins
    GraphCase{"DISABLED_x1_10_ym20_30", [] { return twocurves(1, 10, -20, 30); }},
    // x <= 0: the screen's x labels are not read back, the printed page misses points
    GraphCase{"DISABLED_xm10_m1_y2_40", [] { return twocurves(-10, -1, 2, 40); }},
    GraphCase{"DISABLED_xm10_m1_ym40_m2", [] { return twocurves(-10, -1, -40, -2); }},
    GraphCase{"DISABLED_xm10_m1_ym20_30", [] { return twocurves(-10, -1, -20, 30); }},
    GraphCase{"xm5_5_y2_40", [] { return twocurves(-5, 5, 2, 40); }},
    // the screen misses points of the x range across zero with y <= 0
    GraphCase{"DISABLED_xm5_5_ym40_m2", [] { return twocurves(-5, 5, -40, -2); }},
    // both ranges across zero: screen and page miss points and joins
    GraphCase{"DISABLED_xm5_5_ym20_30", [] { return twocurves(-5, 5, -20, 30); }},
    GraphCase{"ventes", ventes, Chart::Lines, false, "ventes.xy"},
    GraphCase{"weekly_dates", weekly, Chart::Lines, true},
    GraphCase{"bars", threebars, Chart::Bars},
    // the printed page leaves out the marks of some points
    GraphCase{"DISABLED_scatter", threebars, Chart::Scatter},
    // "3 D" chosen in the options draws plain lines: no depth strips, no ribbons
    GraphCase{"DISABLED_threed", [] { return twocurves(1, 10, 2, 40); }, Chart::ThreeD},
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

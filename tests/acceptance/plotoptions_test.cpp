// Every option of the plot options window drawn through the real road, on a
// set where the option must show, and compared with the same graph drawn
// without it: the pictures differ where the option draws and nowhere else.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/textcheck.h"
#include "zelmcurvano/testsupport/scrollarrow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

using acc::Series;

struct Shown {
    QImage image;
    QRect plot; // the plot area
    std::vector<acc::TextLog::Drawn> texts;
    bool has(const QString& text) const {
        for (const auto& t : texts)
            if (t.text.contains(text)) return true;
        return false;
    }
};

// The graph window once it is up and active.
QWidget* activegraph() {
    QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
    return w && w->isActiveWindow() ? w : nullptr;
}

// The boxes on the way to the plot options, each answered once in a road
// (the same box comes again in the next road, where it is answered again).
class OnTheWay {
  public:
    QWidget* optionswindow() {
        if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
        const std::vector<QWidget*> up = acc::windows();
        if (up.empty()) return nullptr;
        QWidget* b = up.front();
        const QString shown = acc::texts(b).join(QLatin1Char(' '));
        QString caption;
        if (shown.contains(acc::tr("corrective", "corrective step")))
            caption = acc::tr("oui", "yes");
        else if (b->objectName() == QLatin1String("TForm5") ||
                 shown.contains(acc::tr("aucun réglage", "no tuning")) ||
                 (b->objectName() == QLatin1String("TForm1") &&
                  shown.contains(QLatin1String(": information"))))
            caption = QStringLiteral("ok");
        else if (shown.contains(acc::tr("'polaire'", "'polar'")))
            caption = acc::tr("non", "no");
        const QString key = QString::number(quintptr(b)) + shown;
        if (caption.isEmpty() || done_->contains(key)) return nullptr;
        done_->insert(key);
        QPointer<QWidget> w(b);
        QTimer::singleShot(0, b, [w, caption] {
            if (w) acc::clickButton(w.data(), caption);
        });
        return nullptr;
    }

  private:
    std::shared_ptr<QSet<QString>> done_ = std::make_shared<QSet<QString>>();
};

void reply(acc::Script& s, const QString& shows, const QString& text) {
    s.on(shows, [text](QWidget& console) { acc::replyIn(console, text); });
}

// The options answered, the graph read from the screen, and the graph left
// by "fermer" at the end question, back to the main window.
void graphroad(acc::Script& s, acc::TextLog& log, Shown& seen, const std::function<void(QWidget&)>& options,
               const std::function<void(acc::Script&)>& after) {
    OnTheWay way;
    s.when(
        QStringLiteral("the plot options"), [way]() mutable { return way.optionswindow(); },
        [&log, options](QWidget& w) {
            if (options) options(w);
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    if (after) after(s);
    // Read once the drawing is done: a progressive display shows the window
    // while the curves are still being drawn, which a loaded machine or a
    // sanitized build makes slow.
    auto last = std::make_shared<QImage>();
    auto since = std::make_shared<QElapsedTimer>();
    s.within(std::chrono::milliseconds(120000));
    s.when(
         QStringLiteral("the graph window, drawn"),
         [last, since]() -> QWidget* {
             QWidget* w = activegraph();
             if (!w) return nullptr;
             if (since->isValid() && since->elapsed() < 500) return nullptr;
             since->start();
             const QImage now = acc::picture(w);
             const bool still = now == *last;
             *last = now;
             return still ? w : nullptr;
         },
         [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([&log, &seen] {
            QWidget* w = activegraph();
            ASSERT_NE(w, nullptr);
            const acc::Reading r = acc::readgraph(w, {}, {});
            seen.image = r.image;
            seen.plot = r.plot.toAlignedRect();
            seen.texts = log.texts();
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
}

struct Pair {
    Shown plain, option;
};

// The first plot of a session, from the main window's menu to the set
// chosen in the file dialog.
void firstplot(acc::Script& s, const QString& set) {
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    // The introduction, clicked away (the component's question first, when
    // it comes).
    s.when(
        QStringLiteral("the introduction"),
        [] {
            if (QWidget* b = acc::findWindow(QStringLiteral("trelvan")))
                acc::pressOnce(b, acc::tr("oui", "yes"));
            return acc::findWindow(QStringLiteral("Feuille1"));
        },
        [](QWidget& w) { acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(40, 40)); });
    reply(s, acc::tr("('s', 'l')", "('s', 'r')"), QStringLiteral("l"));
    acc::chooseFile(s, set);
}

// A session that plots the set once through the menu, its options as they
// come, and quits; `seen` is the graph as shown.
acc::Outcome plotonce(const QString& set, Shown& seen) {
    acc::TextLog log;
    acc::Script s;
    firstplot(s, set);
    graphroad(s, log, seen, {}, {});
    acc::quit(s);
    return acc::run({}, s);
}

// The set plotted twice in one session, both times from the main window's
// menu: first as it is, then with the options window answered by `options`
// (`after` answers what the options then ask).
Pair drawboth(const QString& set, const std::function<void(QWidget&)>& options,
              const std::function<void(acc::Script&)>& after = {},
              const std::function<void(QWidget&)>& first = {}) {
    Pair seen;
    acc::TextLog log;
    acc::Script s;
    firstplot(s, set);
    graphroad(s, log, seen.plain, first, {});
    // Once clicked away, the introduction does not come again.
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    reply(s, acc::tr("('s', 'l')", "('s', 'r')"), QStringLiteral("l"));
    // The set in use is offered: kept.
    acc::onButton(s, acc::tr("Voulez-vous continuer", "Do you want to continue"), acc::tr("oui", "yes"));
    graphroad(s, log, seen.option, options, after);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    return seen;
}

// Two curves of 12 points: a rising line and a sine.
std::vector<Series> risingandsine() {
    std::vector<Series> s(2);
    for (int k = 1; k <= 12; ++k) {
        s[0].x.push_back(k), s[0].y.push_back(10 + 2 * k);
        s[1].x.push_back(k), s[1].y.push_back(20 + 8 * std::sin(k * 0.7));
    }
    return s;
}

QString writeset(const char* name, const std::vector<Series>& data) {
    const QString dir = acc::testout(QStringLiteral("plotoptions")) + QStringLiteral("/sets");
    const QString file = QStringLiteral("%1-%2.xy").arg(acc::tr("fr", "en"), QLatin1String(name));
    QFile::remove(dir + QLatin1Char('/') + file);
    return acc::writeset(dir, file, data, QByteArray("Option ") + name);
}

// Where an option may change the picture.
enum Where { Plot = 1, XLabels = 2, YLabels = 4, Legend = 8, Rim = 16 };

// A line's half width above the frame, where a thick line through the top
// point reaches.
constexpr int rim = 5;

// The rows under the plot that hold the x labels; the legend is below them.
constexpr int xlabelband = 45;

int where(const QRect& plot, int x, int y) {
    // The plot with its frame: the frame's lines lie just outside the
    // plot's colour, the right one up to three pixels off.
    if (plot.adjusted(-1, -1, 3, 1).contains(x, y)) return Plot;
    if (y < plot.top() && y >= plot.top() - rim && x >= plot.left() && x <= plot.right() + rim) return Rim;
    if (y > plot.bottom() + xlabelband) return Legend;
    if (y > plot.bottom()) return XLabels;
    if (x < plot.left() && y >= plot.top() - 10) return YLabels;
    return 0;
}

// The pixels that differ between the two pictures, by where they lie.
struct Diff {
    std::map<int, int> at; // Where -> count
    int outside = 0;       // pixels that differ where the option draws nothing
    QPoint firstoutside;
    int in(int w) const {
        int n = 0;
        for (const auto& [k, v] : at)
            if (k & w) n += v;
        return n;
    }
};

Diff compare(const Shown& plain, const Shown& option, int allowed) {
    Diff d;
    EXPECT_EQ(plain.image.size(), option.image.size());
    EXPECT_EQ(plain.plot, option.plot) << "the plot area moved";
    const int w = std::min(plain.image.width(), option.image.width()),
              h = std::min(plain.image.height(), option.image.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((plain.image.pixel(x, y) | 0xFF000000u) == (option.image.pixel(x, y) | 0xFF000000u)) continue;
            const int k = where(plain.plot, x, y);
            ++d.at[k];
            if (!(k & allowed) && d.outside++ == 0) d.firstoutside = {x, y};
        }
    return d;
}

// The option shows: at least `least` pixels differ where it draws, and the
// pictures are equal everywhere else.
void expectshows(const Shown& plain, const Shown& option, int allowed, int least, const char* name) {
    const QString out = acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en") +
                        QLatin1Char('-') + QLatin1String(name);
    plain.image.save(out + QStringLiteral("-without.png"));
    option.image.save(out + QStringLiteral(".png"));
    const Diff d = compare(plain, option, allowed);
    EXPECT_GE(d.in(allowed), least) << name << ": the option changes too little";
    EXPECT_EQ(d.outside, 0) << name << ": the picture differs where the option draws nothing, first at "
                            << d.firstoutside.x() << "," << d.firstoutside.y();
}

QString percent(const char* text) {
    QString t = QString::fromLatin1(text);
    if (acc::french()) t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

// "régression": a least-squares line across each curve's points, and its
// growth in front of the curve's name in the legend.
TEST(PlotOptions, RegressionDrawsTheLinesAndTheirGrowth) {
    const Pair p = drawboth(writeset("regression", risingandsine()),
                            [](QWidget& w) { acc::clickButton(&w, acc::tr("régression", "regression")); });
    expectshows(p.plain, p.option, Plot | Legend, 300, "regression");
    EXPECT_GT(compare(p.plain, p.option, Plot | Legend).in(Legend), 50) << "no growth in the legend";
    // Curve 1 is y = 10 + 2x: its line lies on its points and grows by 2 a unit.
    EXPECT_TRUE(p.option.has(percent("+200.00% courbe 1")));
    EXPECT_FALSE(p.plain.has(QStringLiteral("%")));
    // The sine's line is drawn from its first point to its last, not from
    // the left edge of the plot: the frame's first column stays as it was.
    const int left = p.plain.plot.left() + 2;
    int changed = 0;
    for (int y = p.plain.plot.top(); y <= p.plain.plot.bottom(); ++y)
        changed += p.plain.image.pixel(left, y) != p.option.image.pixel(left, y);
    EXPECT_EQ(changed, 0) << "a line starts left of the first point";
}

namespace {

// The rows a band of columns inks, from a little above a title's top to a
// little below its foot.
struct Rows {
    int first = 1 << 20, last = -1, count = 0;
};
Rows inkrows(const QImage& img, int x0, int x1, int y0, int y1) {
    Rows r;
    for (int y = y0; y <= y1; ++y) {
        bool any = false;
        for (int x = x0; x <= x1; ++x) any = any || (img.rect().contains(x, y) && acc::ink(img.pixel(x, y)));
        if (!any) continue;
        r.first = std::min(r.first, y), r.last = y, ++r.count;
    }
    return r;
}

// The title whose text starts at `at` (its top left), `h` high: its mark
// stands left of it with a blank column between them, and the title's first
// `dash` columns ink one or two rows, a minus (a page is read at 100 dots
// an inch, where the minus is 2 pixels long).
void expectMinusAfterMark(const QImage& img, QPointF at, double h, int dash, const QString& what) {
    const int x = qRound(at.x()), y0 = qRound(at.y()) - 2, y1 = qRound(at.y() + h) + 4;
    EXPECT_GT(inkrows(img, x - 12, x - 3, y0, y1).count, 0)
        << what.toStdString() << ": no mark left of the title";
    bool apart = false;
    for (int c = x - 3; c <= x && !apart; ++c) apart = inkrows(img, c, c, y0, y1).count == 0;
    EXPECT_TRUE(apart) << what.toStdString() << ": the mark runs into the title at " << x;
    const Rows r = inkrows(img, x, x + dash - 1, y0, y1);
    EXPECT_GE(r.count, 1) << what.toStdString() << ": nothing drawn where the title starts";
    EXPECT_LE(r.last - r.first + 1, 2) << what.toStdString() << ": the title's first sign inks rows "
                                       << r.first << " to " << r.last << " at " << x << ": no minus";
}

} // namespace

// Falling lines: the growth texts begin with a minus sign, which the
// reader sees beside the curve's mark, on the screen and on the page.
TEST(PlotOptions, RegressionOfFallingLinesShowsTheMinusSign) {
    std::vector<Series> data(2);
    for (int k = 1; k <= 12; ++k) {
        data[0].x.push_back(k), data[0].y.push_back(100 - k);
        data[1].x.push_back(k), data[1].y.push_back(60 - 3 * k);
    }
    const QString set = writeset("falling", data);
    const QString pdf = acc::testout(QStringLiteral("plotoptions")) +
                        QStringLiteral("/%1-falling.pdf").arg(acc::tr("fr", "en"));
    QFile::remove(pdf);
    Shown seen;
    acc::TextLog log;
    acc::Script s;
    firstplot(s, set);
    OnTheWay way;
    s.when(
        QStringLiteral("the plot options"), [way]() mutable { return way.optionswindow(); },
        [&log](QWidget& w) {
            acc::clickButton(&w, acc::tr("régression", "regression"));
            acc::clickButton(&w, acc::tr("Impression", "To printer"));
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    acc::onButton(s, acc::tr("imprimante couleur", "color printer"), acc::tr("non", "no"));
    s.when(QStringLiteral("the print dialog"), acc::printDialog,
           [pdf](QWidget& w) { acc::printToFile(w, pdf); });
    s.when(QStringLiteral("the graph window"), activegraph, [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([&] {
            QWidget* w = activegraph();
            ASSERT_NE(w, nullptr);
            seen.image = acc::picture(w);
            seen.texts = log.texts();
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("imprimante est prête", "printer"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    const QString out = acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en");
    seen.image.save(out + QStringLiteral("-falling.png"));

    // Slopes -1 and -3 from the first point: -100 % and -300 % a unit.
    for (const char* want : {"-100.00% courbe 1", "-300.00% courbe 2"}) {
        const auto t = std::find_if(seen.texts.begin(), seen.texts.end(), [&](const acc::TextLog::Drawn& d) {
            return d.text.contains(percent(want));
        });
        ASSERT_NE(t, seen.texts.end()) << "the screen's legend does not read " << percent(want).toStdString();
        expectMinusAfterMark(seen.image, t->at, 16, 3, QStringLiteral("screen: ") + percent(want));
    }
    const acc::Reading page = acc::readpage(pdf, 1, data);
    ASSERT_FALSE(page.image.isNull()) << page.why.toStdString();
    page.image.save(out + QStringLiteral("-falling-page.png"));
    for (const char* want : {"-100.00%", "-300.00%"}) {
        const auto t = std::find_if(page.drawn.begin(), page.drawn.end(),
                                    [&](const acc::TextLog::Drawn& d) { return d.text == percent(want); });
        ASSERT_NE(t, page.drawn.end()) << "the page does not read " << want;
        expectMinusAfterMark(page.image, t->at, t->height, 2, QStringLiteral("page: ") + QLatin1String(want));
    }
}

// "cumul": each chosen curve is drawn again as the running total of its
// points, beside the curve itself, on a y scale that reaches the largest
// total; the first point of a total is the point itself.
TEST(PlotOptions, CumulatedCurvesAreRunningTotals) {
    std::vector<Series> s(3);
    const double y[3][4] = {{3.2, 2.0, 4.1, 1.0}, {1.5, 2.5, 0.5, 3.0}, {6.0, 1.0, 2.0, 5.5}};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k) s[c].x.push_back(1 + k), s[c].y.push_back(y[c][k]);
    const Pair p = drawboth(
        writeset("cumulated", s),
        [](QWidget& w) {
            acc::clickButton(&w, acc::tr("lignes", "lines"));
            acc::clickButton(&w, QStringLiteral("cumul"));
        },
        [](acc::Script& sc) {
            sc.on(acc::tr("courbes cumulées", "cumulated curves"), [](QWidget& w) {
                // The offered answer, every curve, accepted as it stands.
                EXPECT_TRUE(acc::texts(&w).contains(QStringLiteral("1,2,3")));
                acc::clickButton(&w, QStringLiteral("OK"));
            });
        });
    // The information line gives the new y factor.
    expectshows(p.plain, p.option, Plot | YLabels | Legend, 300, "cumulated");
    // Curve 3 totals 6 + 1 + 2 + 5.5 = 14.5: the top label, with the factor 0.1.
    EXPECT_TRUE(p.option.has(percent("145.00"))) << "the y scale does not reach the largest total";
    EXPECT_FALSE(p.plain.has(percent("145.00")));
}

namespace {

// Ticks a box or picks an option button of the window by its name.
void tick(QWidget& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
}

struct OptionRow {
    const char* name;
    std::vector<const char*> boxes; // clicked in this order
    int where;                      // where the option draws
    int least;                      // pixels that must change there
};
void PrintTo(const OptionRow& r, std::ostream* os) {
    *os << r.name;
}

class OptionRows : public ::testing::TestWithParam<OptionRow> {};

// The grid crosses the plot; black and white takes the colours off the
// curves and their names; thick lines widen the curves; the information
// level "Axes" leaves out the information line under the legend.
TEST_P(OptionRows, ShowWhereTheyDraw) {
    const OptionRow& r = GetParam();
    const Pair p = drawboth(writeset(r.name, risingandsine()), [&r](QWidget& w) {
        for (const char* b : r.boxes) tick(w, b);
    });
    expectshows(p.plain, p.option, r.where, r.least, r.name);
}

const OptionRow optionrows[] = {
    {"grid", {"Coche7"}, Plot | YLabels, 1000}, // the grid lines meet the ticks
    {"blackwhite", {"Check8"}, Plot | Legend, 300},
    {"thick", {"Coche13"}, Plot, 300},
    {"axesonly", {"Option14"}, Legend, 300},
};

INSTANTIATE_TEST_SUITE_P(Rows, OptionRows, ::testing::ValuesIn(optionrows),
                         [](const ::testing::TestParamInfo<OptionRow>& i) {
                             return std::string(i.param.name);
                         });

// A box that a click opens modally is answered from a timer, once it has
// the keyboard.
void whenup(const QString& window, const std::function<void(QWidget&)>& answer) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [window, answer, tries, poll] {
        QWidget* w = acc::findWindow(window);
        if (*tries >= 8 && w && w->isVisible() && QApplication::activeModalWidget() == w) {
            const auto a = answer;
            *poll = {};
            a(*w);
            return;
        }
        if (++*tries < 400)
            QTimer::singleShot(25, [poll] {
                if (*poll) (*poll)();
            });
    };
    QTimer::singleShot(25, [poll] {
        if (*poll) (*poll)();
    });
}

// A picture of broad stripes, as a background picture of the graph.
QString stripes() {
    const QString file = acc::testout(QStringLiteral("plotoptions")) +
                         QStringLiteral("/sets/stripes-%1.bmp").arg(acc::tr("fr", "en"));
    QImage im(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) im.setPixel(x, y, (x / 40) % 2 ? 0xFF2040C0u : 0xFFE0A020u);
    im.save(file);
    return file;
}

using Ticks = std::function<void(QWidget&)>;

struct PickRow {
    const char* name;
    Ticks first;  // the graph it is compared with
    Ticks option; // the same graph with the option
    int where;
    int least;
};
void PrintTo(const PickRow& r, std::ostream* os) {
    *os << r.name;
}

class PickRows : public ::testing::TestWithParam<PickRow> {};

// Options picked in lists, or compared with a graph drawn with the boxes
// they need: the thickness against the default one, a hatch pattern against
// the plain fill, horizontal bars against vertical ones, square marks
// against the default marks; a fixed scale gives x the scale of y.
TEST_P(PickRows, ShowWhereTheyDraw) {
    const PickRow& r = GetParam();
    const Pair p = drawboth(writeset(r.name, risingandsine()), r.option, {}, r.first);
    expectshows(p.plain, p.option, r.where, r.least, r.name);
}

// Ticks a box unless the window kept it ticked from the graph before.
void keep(QWidget& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    if (!b->isChecked()) tick(w, name);
}

// The current item's text of a list, or a combo box's text.
QString shownitem(QWidget* c) {
    if (auto* l = qobject_cast<QListWidget*>(c))
        return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    return QString();
}

// Moves a one-row list to the item by clicks on the arrows of its scroll
// bar, down and then up, as a person does who scrolls to it.
void arrowto(QWidget& w, const char* list, const QString& item) {
    auto* l = w.findChild<QListWidget*>(QLatin1String(list));
    ASSERT_NE(l, nullptr) << list;
    ASSERT_TRUE(l->isEnabled()) << list << " is disabled";
    QScrollBar* bar = l->verticalScrollBar();
    for (bool down : {true, false})
        for (int n = 0; n <= l->count() && shownitem(l) != item; ++n) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, testsupport::scrollarrow(bar, down));
            QTest::qWait(10);
        }
    ASSERT_EQ(shownitem(l).toStdString(), item.toStdString()) << list << " by its arrows";
}

// Moves a list or a combo box to the item with the arrow keys, the focus
// brought to it by the keyboard.
void keyto(QWidget& w, const char* name, const QString& item) {
    auto* c = w.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(c, nullptr) << name;
    ASSERT_TRUE(c->isEnabled()) << name << " is disabled";
    c->setFocus(Qt::TabFocusReason);
    QWidget* at = c->focusProxy() ? c->focusProxy() : c;
    const int count = qobject_cast<QComboBox*>(c) ? qobject_cast<QComboBox*>(c)->count()
                                                  : qobject_cast<QListWidget*>(c)->count();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
        for (int n = 0; n <= count && shownitem(c) != item; ++n) QTest::keyClick(at, k);
    ASSERT_EQ(shownitem(c).toStdString(), item.toStdString()) << name << " by the keys";
}

// A box ticked or an option picked by its name.
Ticks ticked(const char* name) {
    return [name](QWidget& w) { tick(w, name); };
}

// What `before` does, then the list moved to the item (French or English)
// by `move`: a click on it, its arrows or the keys.
Ticks moved(Ticks before, void (*move)(QWidget&, const char*, const QString&), const char* list,
            const char* fr, const char* en) {
    return [=](QWidget& w) {
        before(w);
        move(w, list, acc::tr(fr, en));
    };
}

// Thick lines 10 pixels wide.
void thick10(QWidget& w) {
    keep(w, "Coche13");
    acc::pickComboItem(w, "ListeModifiable2", QStringLiteral("10"));
}

const PickRow pickrows[] = {
    // The information line gives the new x length.
    {"fixedscale", {}, [](QWidget& w) { tick(w, "check4"); }, Plot | XLabels | YLabels | Legend, 300},
    {"thickness", [](QWidget& w) { keep(w, "Coche13"); },
     [](QWidget& w) {
         keep(w, "Coche13");
         acc::pickComboItem(w, "ListeModifiable2", QStringLiteral("8"));
     },
     Plot | Rim, 300},
    {"bardirection", [](QWidget& w) { tick(w, "Option8"); },
     [](QWidget& w) {
         tick(w, "Option8");
         acc::pickListItem(w, "Liste2", acc::tr("Histo. horizontal", "Horizontal bars"));
     },
     Plot | XLabels | YLabels, 300},
    // Thick lines drawn plain, then hatched across.
    {"hatchpattern",
     [](QWidget& w) {
         keep(w, "Coche13");
         acc::pickComboItem(w, "ListeModifiable2", QStringLiteral("10"));
         acc::pickListItem(w, "Liste1", acc::tr("plein", "solid"));
     },
     [](QWidget& w) {
         keep(w, "Coche13");
         acc::pickComboItem(w, "ListeModifiable2", QStringLiteral("10"));
         acc::pickListItem(w, "Liste1", acc::tr("hachures latérales", "lateral side lines"));
     },
     Plot | Rim, 300},
    // The legend shows each curve's mark.
    {"squaremarks", [](QWidget& w) { tick(w, "Option4"); },
     [](QWidget& w) {
         tick(w, "Option4");
         acc::pickListItem(w, "Liste3", acc::tr("carrés", "squares"));
     },
     Plot | Legend, 100},
    {"roundmarks", [](QWidget& w) { tick(w, "Option4"); },
     [](QWidget& w) {
         tick(w, "Option4");
         acc::pickListItem(w, "Liste3", acc::tr("ronds", "rounds"));
     },
     Plot | Legend, 100},
    // The same choices made by the arrows of the lists and by the keys.
    {"squaremarksbyarrows", ticked("Option4"),
     moved(ticked("Option4"), arrowto, "Liste3", "carrés", "squares"), Plot | Legend, 100},
    {"squaremarksbykeys", ticked("Option4"), moved(ticked("Option4"), keyto, "Liste3", "carrés", "squares"),
     Plot | Legend, 100},
    {"bardirectionbyarrows", ticked("Option8"),
     moved(ticked("Option8"), arrowto, "Liste2", "Histo. horizontal", "Horizontal bars"),
     Plot | XLabels | YLabels, 300},
    {"bardirectionbykeys", ticked("Option8"),
     moved(ticked("Option8"), keyto, "Liste2", "Histo. horizontal", "Horizontal bars"),
     Plot | XLabels | YLabels, 300},
    {"hatchpatternbyarrows", moved(thick10, acc::pickListItem, "Liste1", "plein", "solid"),
     moved(thick10, arrowto, "Liste1", "hachures latérales", "lateral side lines"), Plot | Rim, 300},
    {"hatchpatternbykeys", moved(thick10, acc::pickListItem, "Liste1", "plein", "solid"),
     moved(thick10, keyto, "Liste1", "hachures latérales", "lateral side lines"), Plot | Rim, 300},
    {"thicknessbykeys", [](QWidget& w) { keep(w, "Coche13"); },
     moved([](QWidget& w) { keep(w, "Coche13"); }, keyto, "ListeModifiable2", "8", "8"), Plot | Rim, 300},
};

INSTANTIATE_TEST_SUITE_P(Rows, PickRows, ::testing::ValuesIn(pickrows),
                         [](const ::testing::TestParamInfo<PickRow>& i) {
                             return std::string(i.param.name);
                         });

namespace {

// Types a text into a combo box's own line, over the text it holds.
void typeinto(QWidget& w, const char* combo, const QString& text) {
    auto* b = w.findChild<QComboBox*>(QLatin1String(combo));
    ASSERT_NE(b, nullptr) << combo;
    ASSERT_TRUE(b->isEnabled()) << combo << " is disabled";
    QLineEdit* e = b->lineEdit();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, e->height() / 2));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
}

// Bars, thick, of the thickness typed, in one pattern.
Ticks hatchedbars(const char* fr, const char* en) {
    return [fr, en](QWidget& w) {
        tick(w, "Option8");
        keep(w, "Coche13");
        typeinto(w, "ListeModifiable2", QStringLiteral("12"));
        acc::pickListItem(w, "Liste1", acc::tr(fr, en));
    };
}

} // namespace

// Bars drawn thick, 12 pixels typed, in longitudinal lines: within each bar
// its main line and the parallels 2, 4, ... pixels beside it are in the
// curve's colour, and the columns between them stay the plot's; drawn solid,
// the same bars are whole blocks of that colour.
TEST(PlotOptions, HatchedBarsShowTheirParallels) {
    const Pair p = drawboth(writeset("hatchedbars", risingandsine()),
                            hatchedbars("hachures longitudinales", "longitudinal lines"), {},
                            hatchedbars("plein", "solid"));
    const QString out = acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en");
    p.plain.image.save(out + QStringLiteral("-hatchedbars-solid.png"));
    p.option.image.save(out + QStringLiteral("-hatchedbars.png"));
    const QRect plot = p.option.plot;
    ASSERT_FALSE(plot.isEmpty());
    // A row just above the x axis, which every bar crosses, clear of the ticks.
    const int y = plot.bottom() - 8;
    std::map<QRgb, int> seen;
    for (int x = plot.left(); x <= plot.right(); ++x) ++seen[p.option.image.pixel(x, y) | 0xFF000000u];
    QRgb back = 0;
    for (const auto& [c, n] : seen)
        if (!back || n > seen[back]) back = c;
    // The bars along the row: runs of one curve's colour whose columns are
    // at most two apart.
    struct Bar {
        QRgb colour;
        std::vector<int> columns;
    };
    std::vector<Bar> bars;
    // Inside the frame and the y axis beside it.
    for (int x = plot.left() + 3; x <= plot.right() - 3; ++x) {
        const QRgb c = p.option.image.pixel(x, y) | 0xFF000000u;
        if (c == back) continue;
        if (bars.empty() || bars.back().colour != c || x - bars.back().columns.back() > 2)
            bars.push_back({c, {}});
        bars.back().columns.push_back(x);
    }
    QString runs;
    for (const Bar& b : bars)
        runs += QStringLiteral("%1:%2x%3 ").arg(b.columns.front()).arg(b.columns.size()).arg(b.colour, 0, 16);
    ASSERT_EQ(bars.size(), 24u) << "two curves of 12 bars: " << runs.toStdString();
    std::map<QRgb, int> percolour;
    for (const Bar& b : bars) {
        ++percolour[b.colour];
        // The main line and the parallels at 2, 4, ... 10: every other
        // column of the bar, the plot's colour between them.
        std::vector<int> want;
        for (int d = 0; d <= 10; d += 2) want.push_back(b.columns.front() + d);
        EXPECT_EQ(b.columns, want) << "bar at " << b.columns.front();
        // Solid, the same bar is a block of its colour.
        for (int x = b.columns.front(); x <= b.columns.back(); ++x)
            EXPECT_EQ(p.plain.image.pixel(x, y) | 0xFF000000u, b.colour) << "solid bar at " << x;
    }
    EXPECT_EQ(percolour.size(), 2u);
    for (const auto& [c, n] : percolour) EXPECT_EQ(n, 12) << std::hex << c;
}

namespace {

// The consoles of the set-up that "P" starts again, each answered with its
// offered value, and the boxes on the way, up to the plot options window.
std::function<QWidget*()> setupagain() {
    auto answered = std::make_shared<QSet<QString>>();
    OnTheWay way;
    return [answered, way]() mutable -> QWidget* {
        if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
        way.optionswindow();
        const std::vector<QWidget*> up = acc::windows();
        if (up.empty() || up.front()->objectName() != QLatin1String("Feuille3")) return nullptr;
        QWidget* c = up.front();
        const QString shown = acc::texts(c).join(QLatin1Char(' '));
        if (answered->contains(shown)) return nullptr;
        answered->insert(shown);
        QPointer<QWidget> p(c);
        QTimer::singleShot(0, c, [p] {
            if (p) acc::replyIn(*p, QString());
        });
        return nullptr;
    };
}

// Pixels per unit of x and of y on a graph read from its labels.
std::pair<double, double> perunit(QWidget& graph, const acc::TextLog& log) {
    const acc::Reading r = acc::readgraph(&graph, log.texts(), risingandsine());
    EXPECT_TRUE(r.xscale && r.yscale) << r.why.toStdString();
    return {std::fabs(r.xb), std::fabs(r.yb)};
}

// Reads a graph's scales into `into`, then clicks the graph to its end.
std::function<void(QWidget&)> scalesthenend(const std::shared_ptr<std::pair<double, double>>& into,
                                            acc::TextLog& log) {
    return [into, &log](QWidget& w) {
        QTest::qWait(300);
        *into = perunit(w, log);
        acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
    };
}

} // namespace

// "Echelle fixe" ticked for a graph, then "P" at its end: the options
// window of the new graph shows the box unticked, and the new graph is
// drawn as the box says, x and y each on its own scale.
TEST(PlotOptions, FixedScaleEndsWithNewParameters) {
    auto fixed = std::make_shared<std::pair<double, double>>();
    auto after = std::make_shared<std::pair<double, double>>();
    auto ticked = std::make_shared<int>(-1);
    acc::TextLog log;
    acc::Script s;
    firstplot(s, writeset("fixedthenp", risingandsine()));
    OnTheWay way;
    s.when(
        QStringLiteral("the plot options"), [way]() mutable { return way.optionswindow(); },
        [&log](QWidget& w) {
            tick(w, "check4");
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    s.when(QStringLiteral("the graph at a fixed scale"), activegraph, scalesthenend(fixed, log));
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    reply(s, acc::tr("autres paramêtres : P", "new parameters : P"), QStringLiteral("P"));
    acc::onButton(s, acc::tr("redemandés", "asked again"), QStringLiteral("ok"));
    s.within(std::chrono::milliseconds(60000));
    s.when(QStringLiteral("the plot options of the new graph"), setupagain(), [ticked, &log](QWidget& w) {
        auto* b = w.findChild<QAbstractButton*>(QStringLiteral("check4"));
        ASSERT_NE(b, nullptr);
        *ticked = b->isChecked();
        log.clear();
        acc::clickButton(&w, QStringLiteral("OK"));
    });
    s.when(QStringLiteral("the new graph"), activegraph, scalesthenend(after, log));
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    // Fixed: one unit is as long on x as on y.
    EXPECT_NEAR(fixed->first, fixed->second, 0.02 * fixed->second);
    EXPECT_EQ(*ticked, 0) << "the box of the new graph";
    // Unfixed, twelve x units and 22 y units each fill their axis.
    EXPECT_GT(after->first, 1.5 * after->second) << after->first << " and " << after->second;
}

// "image de fond": the picture chosen is stretched over the whole plot,
// under the curves.
TEST(PlotOptions, BackgroundPictureFillsThePlot) {
    const QString file = stripes();
    Pair p = drawboth(writeset("backpicture", risingandsine()), [file](QWidget& w) {
        whenup(QStringLiteral("filedialog"), [file](QWidget& dlg) { acc::chooseIn(dlg, file); });
        tick(w, "Check2");
    });
    const QRect plot = p.plain.plot;
    ASSERT_FALSE(plot.isEmpty());
    // Ten stripes across the plot, in the picture's two colours.
    int striped = 0, changes = 0;
    const int y = plot.top() + plot.height() / 8;
    QRgb last = 0;
    for (int x = plot.left() + 2; x < plot.right() - 2; ++x) {
        const QRgb c = p.option.image.pixel(x, y) | 0xFF000000u;
        if (c == 0xFF2040C0u || c == 0xFFE0A020u) {
            ++striped;
            if (last && c != last) ++changes;
            last = c;
        }
    }
    EXPECT_GT(striped, plot.width() * 9 / 10) << "the picture does not fill the plot";
    EXPECT_EQ(changes, 9) << "not the picture's ten stripes across the plot";
    // The picture hides the plot's colour that finds the plot.
    p.option.plot = plot;
    expectshows(p.plain, p.option, Plot, 3000, "backpicture");
}

// The pixels of curve 2's colour in the graph window's picture.
int curve2pixels(QWidget* w) {
    const QImage im = acc::picture(w ? w->findChild<QWidget*>(QStringLiteral("Image1")) : nullptr)
                          .convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < im.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        for (int x = 0; x < im.width(); ++x) n += (row[x] | 0xFF000000u) == 0xFF000080u;
    }
    return n;
}

// "affichage progressif": the graph window is shown while the curves are
// drawn, step by step at the rate asked, so that the drawing can be watched;
// the finished graph holds the same curves as the one drawn at once.
TEST(PlotOptions, ProgressiveDisplayShowsTheCurvesGrowing) {
    auto seen = std::make_shared<std::vector<int>>();
    auto watch = std::make_shared<QPointer<QTimer>>();
    const Pair p = drawboth(writeset("progressive", risingandsine()), [seen, watch](QWidget& w) {
        // The slowest rate: a pixel a step.
        whenup(QStringLiteral("feuille13"), [](QWidget& dlg) { acc::replyIn(dlg, QStringLiteral("1")); });
        tick(w, "Coche16");
        // Looks every 5 ms: on a loaded machine a 20 ms timer saw the middle
        // half of the drawing only twice now and then.
        auto* t = new QTimer(qApp);
        t->setInterval(5);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [seen, t] {
            QWidget* g = acc::findWindow(QStringLiteral("Feuille1"));
            if (g && g->isVisible()) seen->push_back(curve2pixels(g));
            if (seen->size() > 8000) t->stop();
        });
        t->start();
        *watch = t;
    });
    delete watch->data();
    const QString out = acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en");
    p.plain.image.save(out + QStringLiteral("-progressive-without.png"));
    p.option.image.save(out + QStringLiteral("-progressive.png"));
    int whole = 0;
    for (int y = 0; y < p.option.image.height(); ++y)
        for (int x = 0; x < p.option.image.width(); ++x)
            whole += (p.option.image.pixel(x, y) | 0xFF000000u) == 0xFF000080u;
    ASSERT_GT(whole, 300);
    int partial = 0;
    for (int n : *seen) partial += n > whole / 4 && n < whole * 3 / 4;
    EXPECT_GE(partial, 3) << "the drawing was not shown while it grew; " << seen->size() << " looks";
    // The walk draws each line as its own steps, a pixel off here and there:
    // the same curves. A graph watched while it is drawn is not viewed
    // modally, like a surface, so the view's marker under the x labels is
    // not shown.
    EXPECT_EQ(compare(p.plain, p.option, Plot | Legend).outside, 0) << "the finished graph differs elsewhere";
}

// A drag with the mouse filter made while the progressive display is still
// drawing the curves is taken once they are drawn, its click asking
// nothing meanwhile, its band shown while the button is held: the graph
// that follows is the zoom of the box dragged.
TEST(PlotOptions, ADragWhileTheCurvesAreDrawnZooms) {
    acc::TextLog log;
    acc::Script s;
    firstplot(s, writeset("progressivedrag", risingandsine()));
    OnTheWay way;
    s.when(
        QStringLiteral("the plot options"), [way]() mutable { return way.optionswindow(); },
        [&log](QWidget& w) {
            whenup(QStringLiteral("feuille13"), [](QWidget& dlg) { acc::replyIn(dlg, QStringLiteral("1")); });
            tick(w, "Coche16");
            tick(w, "Coche8");
            log.clear();
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    auto during = std::make_shared<int>(-1);
    auto first = std::make_shared<QPointer<QWidget>>();
    const QPoint from(250, 100), to(500, 450);
    auto bandshare = std::make_shared<double>(-1), bandinside = std::make_shared<double>(-1);
    s.when(
        QStringLiteral("the graph while its curves are drawn"),
        []() -> QWidget* {
            QWidget* g = acc::findWindow(QStringLiteral("Feuille1"));
            return g && g->isVisible() && curve2pixels(g) > 0 ? g : nullptr;
        },
        [during, first, from, to, bandshare, bandinside](QWidget& w) {
            *first = &w;
            QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
            QTest::mousePress(pic, Qt::LeftButton, {}, from);
            QTest::mouseMove(pic, (from + to) / 2);
            QTest::mouseMove(pic, to);
            // While the button is held the band is on the screen: the
            // outline of the box in one of the band's colours, its inside
            // left to the curves.
            const QRect box(pic->mapTo(&w, from), pic->mapTo(&w, to));
            const QImage shot = acc::picture(&w);
            shot.save(acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en") +
                      QStringLiteral("-progressivedrag-band.png"));
            const auto inband = [](QRgb p) {
                const auto near = [p](int r, int g, int b) {
                    return std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) < 90;
                };
                return near(0xBF, 0x75, 0x34) || near(0xC2, 0xD6, 0xE7);
            };
            int n = 0, hits = 0;
            const auto at = [&](int x, int y) {
                ++n;
                for (int d = -1; d <= 1; ++d)
                    if (inband(shot.pixel(x, y + d)) || inband(shot.pixel(x + d, y))) {
                        ++hits;
                        return;
                    }
            };
            for (int x = box.left() + 3; x < box.right() - 3; ++x) at(x, box.top()), at(x, box.bottom());
            for (int y = box.top() + 3; y < box.bottom() - 3; ++y) at(box.left(), y), at(box.right(), y);
            *bandshare = n ? double(hits) / n : 0;
            int inside = 0, all = 0;
            for (int y = box.top() + 4; y <= box.bottom() - 4; y += 2)
                for (int x = box.left() + 4; x <= box.right() - 4; x += 2, ++all)
                    inside += inband(shot.pixel(x, y));
            *bandinside = all ? double(inside) / all : 1;
            QTest::mouseRelease(pic, Qt::LeftButton, {}, to);
            *during = curve2pixels(&w);
        });
    // Once drawn, the graph is kept on screen: the pointer over it gets its
    // read-out. The box is read off the labels.
    auto whole = std::make_shared<int>(0);
    auto box = std::make_shared<std::pair<double, double>>();
    s.within(std::chrono::milliseconds(120000));
    s.when(
        QStringLiteral("the graph, drawn and kept"),
        [first, &log, side = std::make_shared<int>(0)]() -> QWidget* {
            QWidget* w = first->data();
            if (!w || !w->isVisible()) return nullptr;
            // A move to where the pointer already is would be no event.
            *side = 1 - *side;
            QTest::mouseMove(w->findChild<QWidget*>(QStringLiteral("Image1")), QPoint(400 + *side, 300));
            for (const auto& d : log.texts())
                if (d.text.startsWith(QLatin1String("x="))) return w;
            return nullptr;
        },
        [whole, box, &log, from, to](QWidget& w) {
            *whole = curve2pixels(&w);
            const acc::Reading r = acc::readgraph(&w, log.texts(), risingandsine());
            ASSERT_TRUE(r.xscale) << r.why.toStdString();
            *box = {(from.x() - r.xa) / r.xb, (to.x() - r.xa) / r.xb};
            log.clear();
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    auto zoomed = std::make_shared<std::pair<double, double>>();
    auto zlast = std::make_shared<QImage>();
    auto zsince = std::make_shared<QElapsedTimer>();
    s.within(std::chrono::milliseconds(120000));
    s.when(
        QStringLiteral("the zoom, drawn"),
        [first, zlast, zsince]() -> QWidget* {
            QWidget* w = activegraph();
            if (!w || w == first->data()) return nullptr;
            if (zsince->isValid() && zsince->elapsed() < 500) return nullptr;
            zsince->start();
            const QImage now = acc::picture(w);
            const bool still = now == *zlast;
            *zlast = now;
            return still ? w : nullptr;
        },
        [zoomed, &log](QWidget& w) {
            const acc::Reading r = acc::readgraph(&w, log.texts(), risingandsine());
            ASSERT_TRUE(r.xscale) << r.why.toStdString();
            *zoomed = {(r.plot.left() - r.xa) / r.xb, (r.plot.right() - r.xa) / r.xb};
            r.image.save(acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') +
                         acc::tr("fr", "en") + QStringLiteral("-progressivedrag-zoom.png"));
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    EXPECT_GE(*during, 0);
    EXPECT_LT(*during, *whole) << "the drag came after the drawing";
    EXPECT_GE(*bandshare, 0.9) << "no band on the screen while the curves were drawn";
    EXPECT_LT(*bandinside, 0.2) << "the band hides what lies inside it";
    // The zoom spans the x of the box.
    const double w = box->second - box->first;
    ASSERT_GT(w, 0);
    EXPECT_NEAR(zoomed->first, box->first, 0.15 * w);
    EXPECT_NEAR(zoomed->second, box->second, 0.15 * w);
}

// A set of more than 2000 points: while it is read and drawn the companion
// library's progress window is on the screen, in the program's language,
// its message red and bold on silver in a blue window, and the graph is
// drawn once it has gone.
TEST(PlotProgress, ALargeSetShowsTheProgressWindowWhileItIsRead) {
    std::vector<Series> data(1);
    for (int k = 1; k <= 3000; ++k) data[0].x.push_back(k), data[0].y.push_back(20 + 10 * std::sin(k * 0.01));
    const QString set = writeset("progresswindow", data);
    auto shot = std::make_shared<QImage>();
    auto message = std::make_shared<QString>();
    auto* t = new QTimer(qApp);
    t->setInterval(5);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, [shot, message, t] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* l = w->findChild<QLabel*>(QStringLiteral("Label1"));
            if (!w->isVisible() || !l || !w->findChild<QLabel*>(QStringLiteral("Label2")) ||
                !l->text().contains(acc::tr("patienter", "patience")))
                continue;
            *message = l->text();
            *shot = w->grab().toImage();
            t->stop();
        }
    });
    t->start();
    Shown seen;
    const acc::Outcome o = plotonce(set, seen);
    delete t;
    acc::expectClean(o);
    ASSERT_FALSE(shot->isNull()) << "no progress window was seen";
    const QString out = acc::testout(QStringLiteral("plotoptions")) + QLatin1Char('/') + acc::tr("fr", "en");
    shot->save(out + QStringLiteral("-progresswindow.png"));
    seen.image.save(out + QStringLiteral("-progresswindow-graph.png"));
    EXPECT_EQ(*message,
              acc::tr("Traitement en cours veuillez patienter", "Process running, patience please"));
    EXPECT_EQ(shot->pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(shot->pixel(37, 26), qRgb(192, 192, 192));
    int red = 0;
    for (int y = 24; y < 74; ++y)
        for (int x = 35; x < 279; ++x)
            red += qRed(shot->pixel(x, y)) > 200 && qGreen(shot->pixel(x, y)) < 100;
    EXPECT_GT(red, 20) << "no red message";
    // The curve, in the first curve's cyan, is on the graph.
    int curve = 0;
    for (int y = seen.plot.top(); y <= seen.plot.bottom(); ++y)
        for (int x = seen.plot.left(); x <= seen.plot.right(); ++x)
            curve += (seen.image.pixel(x, y) | 0xFF000000u) == qRgb(0, 255, 255);
    EXPECT_GT(curve, 300) << "no curve on the graph";
}

// The user's settings file after a session that plots a set of the folder
// the settings already name: the same file, neither written nor replaced.
// Each session is this test program again, in one home.
TEST(PlotSettings, ASecondSessionOnTheSameSetLeavesTheSettingsFileAlone) {
    if (const QString set = qEnvironmentVariable("ZELM_CHILD_FIRSTPLOT"); !set.isEmpty()) {
        Shown seen;
        acc::expectClean(plotonce(set, seen));
        EXPECT_FALSE(seen.image.isNull()) << "no graph of the set";
        return;
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    std::vector<Series> data(1);
    for (int k = 1; k <= 50; ++k) data[0].x.push_back(k), data[0].y.push_back(std::sqrt(double(k)));
    const QString set =
        acc::writeset(home.filePath(QStringLiteral("sets")), QStringLiteral("walk.xy"), data, "walk");
    const QString ini = home.filePath(QStringLiteral(".config/Quorvane.ini"));
    struct Seen {
        ino_t inode = 0;
        timespec changed{};
        QByteArray bytes;
    };
    std::vector<Seen> after;
    for (int session = 0; session < 2; ++session) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("ZELM_KEEP_HOME"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZELM_CHILD_FIRSTPLOT"), set);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), acc::thistest());
        ASSERT_TRUE(child.waitForFinished(240000));
        const QByteArray out = child.readAll();
        ASSERT_EQ(child.exitCode(), 0) << out.toStdString();
        ASSERT_TRUE(out.contains("[       OK ]")) << out.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0)
            << "no settings file after session " << session;
        after.push_back({st.st_ino, st.st_mtim, acc::SetsFolder::bytes(ini)});
    }
    // The first session wrote the set's folder; the second found it there.
    EXPECT_TRUE(after[0].bytes.contains(QFile::encodeName(QFileInfo(set).absolutePath())))
        << after[0].bytes.toStdString();
    EXPECT_EQ(after[1].bytes, after[0].bytes);
    EXPECT_EQ(after[1].inode, after[0].inode) << "the settings file was replaced";
    EXPECT_TRUE(after[1].changed.tv_sec == after[0].changed.tv_sec &&
                after[1].changed.tv_nsec == after[0].changed.tv_nsec)
        << "the settings file was written again";
}

} // namespace

namespace {

// After "P" at the end of a graph: the notices and the console's questions
// on the graph's parameters, each answered as offered (Return, or an empty
// reply; No to the polar chart), until the plot options window of the new
// graph is up. What each window showed is kept.
QWidget* pastnewparameters(const std::shared_ptr<QStringList>& seen,
                           const std::shared_ptr<QHash<QString, QElapsedTimer>>& done) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return nullptr;
    if (w->objectName() == QLatin1String("Feuille7")) return w;
    const QString shown = acc::texts(w).join(QLatin1Char('|'));
    const QString key = QString::number(quintptr(w)) + shown;
    // Once a window, unless it still shows the same a while later.
    if (done->contains(key) && (*done)[key].elapsed() < 1500) return nullptr;
    if (!done->contains(key)) *seen << shown;
    (*done)[key].start();
    QPointer<QWidget> p(w);
    const bool polar = shown.contains(acc::tr("'polaire'", "'polar'"));
    QTimer::singleShot(0, w, [p, polar] {
        if (!p) return;
        if (p->objectName() == QLatin1String("Feuille3"))
            acc::replyIn(*p, QString());
        else if (polar)
            acc::clickButton(p.data(), acc::tr("non", "no")); // the graph drawn on axes, as before
        else
            acc::key(Qt::Key_Return);
    });
    return nullptr;
}

bool ticked(QWidget& options, const char* box) {
    auto* b = options.findChild<QAbstractButton*>(QLatin1String(box));
    return b && b->isChecked();
}

} // namespace

// "cumul" after "P": the new graph's options window shows the box as the
// window before left it, ticked (and asks again for the curves) or not;
// nothing else ticks it.
TEST(PlotOptions, CumulAfterNewParametersIsWhatTheLastWindowLeft) {
    const QString set = writeset("cumulkept", risingandsine());
    auto seen = std::make_shared<QStringList>();
    auto done = std::make_shared<QHash<QString, QElapsedTimer>>();
    std::vector<bool> shown; // the box at each window's showing
    int questions = 0;       // the curves question, each time it came
    acc::Script s;
    firstplot(s, set);
    const auto graphseen = [&s] {
        s.when(QStringLiteral("the graph window"), activegraph, [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
        acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    };
    const auto newparameters = [&] {
        s.on(acc::tr("autres paramêtres : P", "new parameters : P"),
             [](QWidget& w) { acc::replyIn(w, QStringLiteral("P")); });
        s.within(std::chrono::milliseconds(60000))
            .when(
                QStringLiteral("the options of the new graph"),
                [seen, done] { return pastnewparameters(seen, done); },
                [&shown](QWidget& w) { shown.push_back(ticked(w, "coche17")); });
    };
    // The first window: unticked; "cumul" ticked, its question answered as
    // offered, OK.
    OnTheWay way;
    s.when(
        QStringLiteral("the plot options"), [way]() mutable { return way.optionswindow(); },
        [&shown](QWidget& w) {
            shown.push_back(ticked(w, "coche17"));
            acc::clickButton(&w, QStringLiteral("cumul"));
        });
    s.on(acc::tr("courbes cumulées", "cumulated curves"), [&questions](QWidget& w) {
        ++questions;
        // The program's name once in its title, and every text whole.
        EXPECT_EQ(w.windowTitle(),
                  acc::tr("Zelm-Curvano : courbes cumulées", "Zelm-Curvano : cumulated curves"));
        const QStringList faults =
            acc::textfaults(&w, {QStringLiteral("Zelm-Curvano"), QStringLiteral("OK")});
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        acc::clickButton(&w, QStringLiteral("OK"));
    });
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("OK")); });
    graphseen();
    // The second: ticked again, the question asked again at its load; the
    // box unticked, OK.
    newparameters();
    s.then([] {
        QWidget* w = acc::findWindow(QStringLiteral("Feuille7"));
        ASSERT_TRUE(w);
        acc::clickButton(w, QStringLiteral("cumul"));
        acc::clickButton(w, QStringLiteral("OK"));
    });
    graphseen();
    // The third: unticked.
    newparameters();
    s.then([] { acc::clickButton(acc::findWindow(QStringLiteral("Feuille7")), QStringLiteral("OK")); });
    graphseen();
    acc::onButton(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    int asked = questions;
    for (const QString& t : *seen) asked += t.contains(acc::tr("courbes cumulées", "cumulated curves"));
    EXPECT_EQ(asked, 2) << seen->join(QLatin1Char('\n')).toStdString();
}

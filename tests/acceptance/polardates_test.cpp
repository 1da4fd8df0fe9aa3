// Polar charts and dated abscissae through the real road: the program
// started on a data set, the wizard's windows answered by key and mouse
// events, the graph window read back, and the same graph printed to a PDF
// page and read back with pdftoppm and pdftotext.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using acc::Series;

QString fr(const char* f, const char* e) {
    return acc::tr(f, e);
}

void typeInto(QWidget& w, const char* field, const QString& text) {
    QWidget* f = w.findChild<QWidget*>(QLatin1String(field));
    ASSERT_NE(f, nullptr) << field;
    acc::clickAt(f, {5, 5});
    acc::type(text);
    acc::key(Qt::Key_Return);
}

// A set of these curves with the sector names "cat1", "cat2", ... in its
// comment records; dated marks the abscissae as serial day numbers.
QString writeset(const QString& name, const std::vector<Series>& curves, bool dated) {
    const QString dir = acc::testout(QStringLiteral("polardates")) + QStringLiteral("/sets");
    testsupport::XyLayout s = testsupport::newsetlayout("Cas " + name.toLatin1());
    s.labelled = true;
    for (size_t c = 0; c < curves.size(); ++c) {
        testsupport::XyCurve cv;
        cv.name = "courbe " + QByteArray::number(int(c + 1));
        cv.colour = int16_t(c + 1);
        cv.x = curves[c].x;
        cv.y = curves[c].y;
        s.curves.push_back(cv);
    }
    QByteArray bytes = testsupport::buildxy(s);
    if (dated) bytes[10] = 'o'; // the dates flag of the parameter record
    QDir().mkpath(dir);
    QFile::remove(dir + QLatin1Char('/') + name);
    return testsupport::writefile(dir, name, bytes);
}

struct Seen {
    acc::Reading screen, page;
    std::vector<acc::TextLog::Drawn> drawn; // the texts drawn on the graph
    QImage window;                          // what the graph window shows
    bool polarasked = false;
};

// The start of a session on a set named on the command line: the
// start-choice window's plot, then the boxes on the way to the plot options
// (the component's corrective step, the display choices, the screen
// tunings, the polar question answered yes when polar), where `options`
// acts; asked tells whether the polar question came.
void tooptions(acc::Script& s, bool polar, bool& asked, const std::function<void(QWidget&)>& options) {
    s.when(
        QStringLiteral("the start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    s.when(
        QStringLiteral("the plot options"),
        [polar, &asked] {
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
            if (acc::answerBoxOnTheWay(polar)) asked = true;
            return static_cast<QWidget*>(nullptr);
        },
        options);
}

// The graph window once it is up and active, and a moment more.
acc::Script& graphup(acc::Script& s) {
    return s
        .when(
            QStringLiteral("the graph window"),
            [] {
                QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
                return w && w->isActiveWindow() ? w : nullptr;
            },
            [](QWidget&) {})
        .pause(std::chrono::milliseconds(300));
}

// The road of one graph: polar answers the polar question with its default
// Yes (else No), the graph is printed into pdf and read on both sides.
Seen plot(const QString& set, const std::vector<Series>& data, const QString& pdf, bool polar, bool dated) {
    Seen seen;
    acc::TextLog log;
    acc::Script s;
    tooptions(s, polar, seen.polarasked, [&](QWidget& w) {
        acc::clickButton(&w, fr("Impression", "To printer"));
        log.clear();
        acc::clickButton(&w, QStringLiteral("OK"));
    });
    // The print dialog once it is up, the boxes before it answered.
    const auto boxes = [&seen, polar] {
        if (acc::answerBoxOnTheWay(polar)) seen.polarasked = true;
    };
    s.when(
        QStringLiteral("the print dialog"),
        [boxes] {
            for (QWidget* w : acc::windows()) {
                if (w->inherits("QPrintDialog")) return w;
                if (acc::texts(w).join(QLatin1Char(' ')).contains(fr("imprimante couleur", "color printer")))
                    acc::pressOnce(w, fr("oui", "yes"));
            }
            boxes();
            return static_cast<QWidget*>(nullptr);
        },
        [pdf](QWidget& w) { acc::printToFile(w, pdf); });
    graphup(s)
        .then([&] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            seen.drawn = log.texts();
            seen.screen = acc::readgraph(w, seen.drawn, data, dated);
            seen.window = acc::picture(w);
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("imprimante est prête", "printer"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("sortie : X", "exit : X"), [](QWidget& w) { typeInto(w, "Texte2", QStringLiteral("X")); });
    // "X" ended the program.
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    seen.page = acc::readpage(pdf, 1, data, dated);
    return seen;
}

QString lang() {
    return acc::french() ? QStringLiteral("fr") : QStringLiteral("en");
}

// ------------------------------------------------------------------ polar

// Two curves of twelve categories that cross each other: each is the
// larger one on half of the rays.
std::vector<Series> crossing() {
    std::vector<Series> s(2);
    for (int k = 1; k <= 12; ++k) {
        s[0].x.push_back(k), s[0].y.push_back(k % 2 ? 150 : 60);
        s[1].x.push_back(k), s[1].y.push_back(k % 2 ? 70 : 140);
    }
    return s;
}

bool green(QRgb p) {
    return qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80;
}

// The outer circle of a polar diagram: the box of its light green ink.
QRectF outercircle(const QImage& img) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (green(img.pixel(x, y)))
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    return r < 0 ? QRectF() : QRectF(l, t, r - l + 1, b - t + 1);
}

// Whether p is the ink c, pure or thinned on white paper by the smoothing
// of a printed line: its distance from white runs the same way as c's.
bool tinted(QRgb p, QRgb c) {
    const double a[3] = {255.0 - qRed(p), 255.0 - qGreen(p), 255.0 - qBlue(p)};
    const double b[3] = {255.0 - qRed(c), 255.0 - qGreen(c), 255.0 - qBlue(c)};
    const double ab = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2], bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    return aa > 0.25 * bb && ab > 0.98 * std::sqrt(aa * bb);
}

// The texts that read as numbers, with their values.
std::vector<double> numbers(const std::vector<acc::TextLog::Drawn>& drawn) {
    std::vector<double> v;
    for (const auto& d : drawn) {
        QString t = d.text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok && !t.isEmpty()) v.push_back(x);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// Whether every texts of `want` is among the drawn ones.
QStringList missing(const std::vector<acc::TextLog::Drawn>& drawn, const QStringList& want) {
    QStringList out;
    for (const QString& w : want) {
        bool found = false;
        for (const auto& d : drawn) found = found || d.text.trimmed() == w;
        if (!found) out << w;
    }
    return out;
}

TEST(PolarChart, ShowsItsSectorsCirclesLegendAndEveryCurve) {
    const std::vector<Series> data = crossing();
    const QString set = writeset(lang() + QStringLiteral("-polar.xy"), data, false);
    const QString out = acc::testout(QStringLiteral("polardates"));
    const QString pdf = out + QStringLiteral("/%1-polar.pdf").arg(lang());
    QFile::remove(pdf);
    const Seen seen = plot(set, data, pdf, true, false);
    ASSERT_TRUE(seen.polarasked) << "no polar question for abscissae 1..12";
    ASSERT_FALSE(seen.window.isNull());
    seen.window.save(out + QStringLiteral("/%1-polar.png").arg(lang()));
    seen.page.image.save(out + QStringLiteral("/%1-polar-page.png").arg(lang()));

    QStringList sectors;
    for (int k = 1; k <= 12; ++k) sectors << QStringLiteral("cat%1").arg(k);
    // Screen: every sector named, the curves named in the legend.
    EXPECT_EQ(missing(seen.drawn, sectors), QStringList()) << "sector names not drawn";
    EXPECT_EQ(missing(seen.drawn, {QStringLiteral("courbe 1"), QStringLiteral("courbe 2")}), QStringList())
        << "curve names not drawn";
    // Five circles carry the values R, 0.8R ... 0.2R, where R stands for the
    // largest ordinate / 0.9.
    const std::vector<double> v = numbers(seen.drawn);
    ASSERT_GE(v.size(), 5u);
    const double top = v.back();
    for (double f : {0.2, 0.4, 0.6, 0.8})
        EXPECT_TRUE(
            std::any_of(v.begin(), v.end(), [&](double x) { return std::fabs(x - f * top) < 0.02 * top; }))
            << "no circle value " << f << " of " << top;

    // Each point on its ray at its distance, with ink of its own curve's
    // colour there: a filled curve must not hide another.
    const QImage& img = seen.screen.image;
    const QRectF circle = outercircle(img);
    ASSERT_FALSE(circle.isEmpty()) << "no outer circle";
    const QPointF centre = circle.center();
    const double R = circle.width() / 2;
    const double ymax = 150;
    // Each curve's colour: that of its name in the legend, the most
    // saturated ink there (the smoothed edges of the letters mix it with
    // the grey around).
    const auto chroma = [](QRgb p) {
        return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
    };
    std::vector<QRgb> colours;
    for (size_t c = 0; c < data.size(); ++c) {
        const QString name = QStringLiteral("courbe %1").arg(c + 1);
        QRgb best = 0;
        for (const auto& d : seen.drawn) {
            if (d.text.trimmed() != name) continue;
            for (int y = int(d.at.y()); y < int(d.at.y()) + 16; ++y)
                for (int x = int(d.at.x()); x < int(d.at.x()) + 8 * int(name.size()); ++x)
                    if (img.rect().contains(x, y) && chroma(img.pixel(x, y)) > chroma(best))
                        best = img.pixel(x, y) | 0xFF000000u;
        }
        ASSERT_GT(chroma(best), 60) << "no coloured name of curve " << c + 1;
        colours.push_back(best);
    }
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0], colours[1]) << "the two curves show one colour";
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t j = 0; j < data[c].x.size(); ++j) {
            const double a = j + 1 == 12 ? 0 : 2 * M_PI * double(j + 1) / 12;
            const double r = data[c].y[j] / ymax * 0.9 * R;
            const QPoint p = (centre + QPointF(r * std::cos(a), -r * std::sin(a))).toPoint();
            bool own = false;
            for (int dy = -3; dy <= 3 && !own; ++dy)
                for (int dx = -3; dx <= 3 && !own; ++dx)
                    own = img.rect().contains(p + QPoint(dx, dy)) &&
                          (img.pixel(p + QPoint(dx, dy)) | 0xFF000000u) == colours[c];
            EXPECT_TRUE(own) << "curve " << c + 1 << " point " << j + 1 << " hidden at " << p.x() << ","
                             << p.y();
        }
    // The circles' values stand below the centre, each under its circle, in
    // red over whatever fill lies there: a later fill must not hide them.
    for (double f : {0.2, 0.4, 0.6, 0.8}) {
        int red = 0;
        for (int y = int(centre.y() + f * R) - 2; y < int(centre.y() + f * R) + 18; ++y)
            for (int x = int(centre.x()); x < int(centre.x()) + 60; ++x)
                if (img.rect().contains(x, y)) {
                    const QRgb p = img.pixel(x, y);
                    red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
                }
        EXPECT_GT(red, 20) << "the value of circle " << f << " R is hidden";
    }
}

// The same chart printed: its names and circle values on the page.
TEST(PolarChart, PrintsItsSectorsCirclesAndLegend) {
    const std::vector<Series> data = crossing();
    const QString set = writeset(lang() + QStringLiteral("-polarpage.xy"), data, false);
    const QString pdf =
        acc::testout(QStringLiteral("polardates")) + QStringLiteral("/%1-polarpage.pdf").arg(lang());
    QFile::remove(pdf);
    const Seen seen = plot(set, data, pdf, true, false);
    ASSERT_FALSE(seen.page.image.isNull()) << seen.page.why.toStdString();
    QStringList sectors;
    for (int k = 1; k <= 12; ++k) sectors << QStringLiteral("cat%1").arg(k);
    EXPECT_EQ(missing(seen.page.drawn, sectors), QStringList()) << "sector names not printed";
    EXPECT_EQ(missing(seen.page.drawn, {QStringLiteral("courbe")}), QStringList())
        << "curve names not printed";
    // The outer circle carries the largest ordinate / 0.9.
    const double top = 150 / 0.9;
    const std::vector<double> pv = numbers(seen.page.drawn);
    for (double f : {0.2, 0.4, 0.6, 0.8, 1.0})
        EXPECT_TRUE(
            std::any_of(pv.begin(), pv.end(), [&](double x) { return std::fabs(x - f * top) < 0.02 * top; }))
            << "no printed circle value " << f << " of " << top;

    // The diagram whole on the page and round, and the first curve's marks
    // on their rays at their distances, in the colour of its printed name.
    const QImage& img = seen.page.image;
    const QRectF circle = outercircle(img);
    ASSERT_FALSE(circle.isEmpty()) << "no printed outer circle";
    EXPECT_TRUE(QRectF(img.rect()).adjusted(2, 2, -2, -2).contains(circle))
        << "the circle leaves the page: " << circle.top() << ".." << circle.bottom() << " of "
        << img.height();
    EXPECT_NEAR(circle.width(), circle.height(), 3) << "the printed circle is not round";
    const auto chroma = [](QRgb p) {
        return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
    };
    const acc::TextLog::Drawn* first = nullptr;
    QRectF namebox;
    for (size_t n = 0; n < seen.page.drawn.size() && n < seen.page.labelboxes.size(); ++n)
        if (seen.page.drawn[n].text.startsWith(QLatin1String("courbe")) &&
            (!first || seen.page.drawn[n].at.x() < first->at.x()))
            first = &seen.page.drawn[n], namebox = seen.page.labelboxes[n];
    ASSERT_NE(first, nullptr);
    QRgb colour = 0;
    for (int y = int(namebox.top()); y <= int(namebox.bottom()); ++y)
        for (int x = int(namebox.left()); x <= int(namebox.right()); ++x)
            if (img.rect().contains(x, y) && chroma(img.pixel(x, y)) > chroma(colour))
                colour = img.pixel(x, y);
    ASSERT_GT(chroma(colour), 60) << "the first curve's name is not in colour";
    const QPointF centre = circle.center();
    const double R = circle.width() / 2;
    for (size_t j = 0; j < data[0].x.size(); ++j) {
        const double a = j + 1 == 12 ? 0 : 2 * M_PI * double(j + 1) / 12;
        const double r = data[0].y[j] / 150 * 0.9 * R;
        const QPoint p = (centre + QPointF(r * std::cos(a), -r * std::sin(a))).toPoint();
        bool own = false;
        for (int dy = -5; dy <= 5 && !own; ++dy)
            for (int dx = -5; dx <= 5 && !own; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                own = img.rect().contains(q) && tinted(img.pixel(q), colour);
            }
        EXPECT_TRUE(own) << "no mark of point " << j + 1 << " at " << p.x() << "," << p.y();
    }
}

// The pointer over the polar chart: the read-out names the sector under it
// and gives the distance from the centre in the values of the circles.
TEST(PolarChart, ReadsTheSectorAndRadiusUnderThePointer) {
    const std::vector<Series> data = crossing();
    const QString set = writeset(lang() + QStringLiteral("-polarreadout.xy"), data, false);
    acc::TextLog log;
    // Where the pointer goes: an angle in degrees and a share of the radius.
    struct At {
        double degrees, share;
        const char* sector;
    };
    const std::vector<At> at = {{90, 0.5, "cat3"},
                                {150, 0.8, "cat5"},
                                {240, 0.3, "cat8"},
                                {355, 0.6, "cat12"},
                                // Just above the ray at 0: the sector of that ray, not the next one.
                                {5, 0.6, "cat12"}};
    auto readouts = std::make_shared<QStringList>();
    bool polarasked = false;
    acc::Script s;
    tooptions(s, true, polarasked, [](QWidget& w) { acc::clickButton(&w, QStringLiteral("OK")); });
    graphup(s)
        .then([&] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            QWidget* pic = w->findChild<QWidget*>(QStringLiteral("Image1"));
            const QRectF circle = outercircle(acc::picture(pic));
            ASSERT_FALSE(circle.isEmpty()) << "no outer circle";
            const QPointF centre = circle.center();
            const double R = circle.width() / 2;
            for (const At& p : at) {
                const double a = p.degrees * M_PI / 180;
                log.clear();
                QTest::mouseMove(pic, (centre + p.share * R * QPointF(std::cos(a), -std::sin(a))).toPoint());
                QString t;
                for (const auto& d : log.texts())
                    if (d.text.startsWith(QLatin1String("x="))) t = d.text;
                *readouts << t;
            }
            acc::picture(w).save(acc::testout(QStringLiteral("polardates")) +
                                 QStringLiteral("/%1-polarreadout.png").arg(lang()));
            acc::clickAt(pic, {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("sortie : X", "exit : X"), [](QWidget& w) { typeInto(w, "Texte2", QStringLiteral("X")); });
    // "X" ended the program.
    acc::expectClean(acc::run({set}, s));
    ASSERT_TRUE(polarasked);
    ASSERT_EQ(readouts->size(), qsizetype(at.size()));
    // The outer circle stands for the largest ordinate / 0.9.
    const double top = 150 / 0.9;
    static const QRegularExpression form(QStringLiteral("^x= (\\S*)\\s+y= (-?[0-9]+[.,][0-9]+)$"));
    for (size_t k = 0; k < at.size(); ++k) {
        const QString& t = (*readouts)[qsizetype(k)];
        const auto m = form.match(t);
        ASSERT_TRUE(m.hasMatch()) << "read-out \"" << t.toStdString() << "\" at " << at[k].degrees;
        EXPECT_EQ(m.captured(1).toStdString(), at[k].sector) << at[k].degrees << " degrees";
        QString y = m.captured(2);
        EXPECT_EQ(y.contains(QLatin1Char(',')), acc::french()) << t.toStdString();
        y.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_NEAR(y.toDouble(), at[k].share * top, 0.03 * top) << t.toStdString();
    }
}

// ------------------------------------------------------------------ dates

struct DatedCase {
    const char* name;
    std::function<std::vector<Series>()> data;
};
void PrintTo(const DatedCase& c, std::ostream* os) {
    *os << c.name;
}

// One point on the 15th of each month for three years from January 2022.
std::vector<Series> monthly() {
    std::vector<Series> s(1);
    for (int k = 0; k < 36; ++k) {
        s[0].x.push_back(acc::serialday(2022 + k / 12, 1 + k % 12, 15));
        s[0].y.push_back(100 + (k % 3) * 20);
    }
    return s;
}

// One point on the 1st of July of each year from 2004 to 2019.
std::vector<Series> yearly() {
    std::vector<Series> s(1);
    for (int k = 0; k < 16; ++k) {
        s[0].x.push_back(acc::serialday(2004 + k, 7, 1));
        s[0].y.push_back(50 + (k % 4) * 10);
    }
    return s;
}

// The month (1..12) a label names in the run's language, or 0.
int monthof(const QString& name) {
    static const QStringList frm = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                    QStringLiteral("avr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aou"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    static const QStringList enm = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return int((acc::french() ? frm : enm).indexOf(name.toLower())) + 1;
}

struct DateLabel {
    QString text;
    double at;  // column of its graduation
    int serial; // the middle of the month it names
};

// The date labels of a graph: the row of texts that read as a month and a
// year, each placed at the tick its left edge stands by.
std::vector<DateLabel> datelabels(const acc::Reading& r, QStringList& bad) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]{3})\\s*\\.?\\s*(\\d{2}|\\d{4})$"));
    std::map<int, std::vector<const acc::TextLog::Drawn*>> rows;
    for (const auto& d : r.drawn)
        if (form.match(d.text.trimmed()).hasMatch() && d.at.y() > r.xaxis)
            rows[qRound(d.at.y() / 3)].push_back(&d);
    std::vector<const acc::TextLog::Drawn*> row;
    for (auto& [y, v] : rows)
        if (v.size() > row.size()) row = v;
    std::vector<DateLabel> out;
    for (const auto* d : row) {
        const auto m = form.match(d->text.trimmed());
        const int month = monthof(m.captured(1));
        int year = m.captured(2).toInt();
        if (m.captured(2).size() == 2) year += 2000;
        if (month == 0) {
            bad << d->text;
            continue;
        }
        double at = d->at.x(), gap = 7;
        for (int t : r.xticks)
            if (std::abs(t - d->at.x()) < gap) gap = std::abs(t - d->at.x()), at = t;
        out.push_back({d->text.trimmed(), at, acc::serialday(year, month, 15)});
    }
    std::sort(out.begin(), out.end(), [](const DateLabel& a, const DateLabel& b) { return a.at < b.at; });
    return out;
}

// Each label names the month and year under it: the labels run in time as
// their graduations run on the axis, and the dates they give place the ends
// of the curve where the data's first and last dates lie.
void expectDates(const acc::Reading& r, const std::vector<Series>& data, const char* side) {
    SCOPED_TRACE(side);
    ASSERT_FALSE(r.image.isNull()) << r.why.toStdString();
    QStringList bad;
    const std::vector<DateLabel> labels = datelabels(r, bad);
    EXPECT_TRUE(bad.isEmpty()) << "labels naming no month: " << bad.join(" | ").toStdString();
    QStringList shown;
    for (const DateLabel& l : labels) shown << QStringLiteral("%1@%2").arg(l.text).arg(l.at);
    SCOPED_TRACE(shown.join(QStringLiteral(" | ")).toStdString());
    ASSERT_GE(labels.size(), 3u);
    // Every date label whole: inside the plot's frame, and no ink left in
    // its rows at the picture's right edge, where a cut last label ends.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{3}\\s*\\.?\\s*\\d{2,4}$"));
    const acc::TextLog::Drawn* rightmost = nullptr;
    QRectF lastbox;
    for (size_t n = 0; n < r.drawn.size() && n < r.labelboxes.size(); ++n) {
        const auto& d = r.drawn[n];
        if (!form.match(d.text.trimmed()).hasMatch() || d.at.y() <= r.xaxis) continue;
        const QRectF& box = r.labelboxes[n];
        EXPECT_TRUE(box.left() >= r.plot.left() - 1 && box.right() <= r.plot.right() + 1)
            << d.text.toStdString() << " passes the frame: " << box.left() << ".." << box.right() << " of "
            << r.plot.left() << ".." << r.plot.right();
        if (!rightmost || d.at.x() > rightmost->at.x()) rightmost = &d, lastbox = box;
    }
    if (rightmost) {
        const int edge = r.image.width() - 1;
        bool cut = false;
        for (int y = std::max(0, int(lastbox.top()));
             y <= std::min(r.image.height() - 1, int(lastbox.bottom())); ++y)
            cut = cut || acc::ink(r.image.pixel(edge, y)) || acc::ink(r.image.pixel(edge - 1, y));
        EXPECT_FALSE(cut) << rightmost->text.toStdString() << " is cut by the picture's edge";
    }
    // column = a + b * serial, from the labels alone.
    double sv = 0, sp = 0, svv = 0, svp = 0;
    const double n = double(labels.size());
    for (const DateLabel& l : labels)
        sv += l.serial, sp += l.at, svv += double(l.serial) * l.serial, svp += l.serial * l.at;
    const double b = (n * svp - sv * sp) / (n * svv - sv * sv), a = (sp - b * sv) / n;
    ASSERT_GT(b, 0) << "the dates run backwards";
    // A label within its month: half a month and a few pixels of slack.
    for (size_t k = 0; k < labels.size(); ++k) {
        const double off = (labels[k].at - (a + b * labels[k].serial)) / b;
        EXPECT_LT(std::fabs(off), 16 + 3 / b)
            << labels[k].text.toStdString() << " stands " << off << " days off";
        if (k > 0) { EXPECT_GT(labels[k].serial, labels[k - 1].serial) << labels[k].text.toStdString(); }
    }
    // The curve's coloured ink between the x axis and the top y label.
    int top = r.ylabelboxes.empty() ? int(r.plot.top()) : r.xaxis;
    for (const QRectF& box : r.ylabelboxes) top = std::min(top, int(box.top()) - 5);
    top = std::max(top, int(r.plot.top()));
    int first = -1, last = -1;
    for (int x = int(r.plot.left()); x < int(r.plot.right()); ++x)
        for (int y = top; y < r.xaxis - 2; ++y) {
            const QRgb p = r.image.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    ASSERT_GE(first, 0) << "no curve";
    // The ends' marks reach a few pixels past their points.
    const double slack = std::max(20.0, 8 / b);
    EXPECT_NEAR((first - a) / b, data[0].x.front(), slack)
        << "the curve starts elsewhere than its first date";
    EXPECT_NEAR((last - a) / b, data[0].x.back(), slack) << "the curve ends elsewhere than its last date";
}

// The information line writes every number with the point, as its ranges
// are written whatever the locale: a comma there separates values.
void expectPointedLine(const std::vector<acc::TextLog::Drawn>& drawn, const char* side) {
    static const QRegularExpression comma(
        QStringLiteral("(\\d,\\d+e[-+]\\d+|(eps|del)=\\s*-?\\d*,\\d|&[XY]=\\s*\\d,|^-?\\d*,\\d+$)"));
    std::vector<double> rows;
    for (const auto& d : drawn)
        if (d.text.contains(QLatin1String("eps=")) || d.text.contains(QLatin1String("del=")))
            rows.push_back(d.at.y());
    EXPECT_FALSE(rows.empty()) << side << ": no information line";
    for (const auto& d : drawn)
        if (std::any_of(rows.begin(), rows.end(), [&](double y) { return std::fabs(y - d.at.y()) < 4; })) {
            EXPECT_FALSE(comma.match(d.text.trimmed()).hasMatch()) << side << ": " << d.text.toStdString();
        }
}

class DatedGraphs : public ::testing::TestWithParam<DatedCase> {};

TEST_P(DatedGraphs, LabelEachGraduationWithItsMonthAndYear) {
    const DatedCase& k = GetParam();
    const std::vector<Series> data = k.data();
    const QString name = lang() + QLatin1Char('-') + QLatin1String(k.name);
    const QString set = writeset(name + QStringLiteral(".xy"), data, true);
    const QString out = acc::testout(QStringLiteral("polardates"));
    const QString pdf = out + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile::remove(pdf);
    const Seen seen = plot(set, data, pdf, false, true);
    ASSERT_FALSE(seen.window.isNull()) << "no graph was read";
    seen.window.save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    seen.page.image.save(out + QLatin1Char('/') + name + QStringLiteral("-page.png"));
    expectDates(seen.screen, data, "screen");
    expectDates(seen.page, data, "printed page");
    expectPointedLine(seen.drawn, "screen");
    expectPointedLine(seen.page.drawn, "printed page");
}

// ------------------------------------------------------------- outliers

// A set of more than 2000 points whose abscissae jump tenfold between the
// second and third points: before the graph the warning box names what it
// reports, between the box's colour marks.
TEST(GraphWarnings, NameAJumpBetweenTwoSuccessivePoints) {
    std::vector<Series> data(1);
    for (int k = 1; k <= 2100; ++k) data[0].x.push_back(k <= 2 ? k : k + 30), data[0].y.push_back(10 + k % 7);
    const QString set = writeset(lang() + QStringLiteral("-jump.xy"), data, false);
    const QString heading = fr("***** NOTIFICATION DES ECARTS SIGNIFICATIFS ENTRE 2 POINTS SUCCESSIFS *****",
                               "***** WARNING ABOUT ABNORMAL DIFFERENCES BETWEEN 2 SUCCEEDING POINTS *****");
    QString warning;
    acc::Script s;
    s.when(
        QStringLiteral("the start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    // The boxes and the plot options on the way, up to the warning.
    s.when(
        QStringLiteral("the warning"),
        [] {
            if (QWidget* w = acc::findWindow(fr("NOTIFICATION DES ECARTS", "WARNING ABOUT ABNORMAL")))
                return w;
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7")))
                acc::pressOnce(w, QStringLiteral("OK"));
            acc::answerBoxOnTheWay(false);
            return static_cast<QWidget*>(nullptr);
        },
        [&](QWidget& box) {
            warning = acc::texts(&box).join(QLatin1Char(' '));
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    s.when(
        QStringLiteral("the plot options once more"),
        [] {
            if (QWidget* w = acc::findWindow(QStringLiteral("Feuille7"))) return w;
            acc::answerBoxOnTheWay(false);
            return static_cast<QWidget*>(nullptr);
        },
        [](QWidget& w) { acc::clickButton(&w, QStringLiteral("OK")); });
    s.when(
         QStringLiteral("the graph window"),
         [] {
             QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
             if (w && w->isActiveWindow()) return w;
             acc::answerBoxOnTheWay(false);
             return static_cast<QWidget*>(nullptr);
         },
         [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        })
        .on(fr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); })
        .on(fr("sortie : X", "exit : X"), [](QWidget& w) { typeInto(w, "Texte2", QStringLiteral("X")); });
    // "X" ended the program.
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[\\s/]"))); };
    EXPECT_TRUE(bare(warning).contains(bare(heading))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(fr("valeurs anormales", "abnormal values"))) << warning.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DatedGraphs,
                         ::testing::Values(DatedCase{"monthly", monthly}, DatedCase{"yearly", yearly}),
                         [](const ::testing::TestParamInfo<DatedCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace

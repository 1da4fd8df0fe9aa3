// The first plot of a newcomer, end to end: "progentry" in a fresh HOME
// with no component registered, the registration, the introduction, the
// demonstration set ventes.xy through the chooser, the layout, the plot
// options, the print into a PDF file, the read-out and the zoom on the
// graph window, new parameters as a bar graph, and the way out.
#include "session.h"

#include "draw/painter_surface.h"
#include "forms/form.h"
#include "pivrelaa/registry.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/graphwin/optionswindow.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <map>

namespace e2e {
namespace {

// The points of a .xy file as the file itself holds them.
struct XyPoint {
    double x, y;
    int16_t curve;
};
std::vector<XyPoint> filepoints(const QByteArray& b) {
    auto le16 = [&](int at) { return int16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); };
    auto le32 = [&](int at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
        return int32_t(v);
    };
    auto f64 = [&](int at) {
        double d;
        std::memcpy(&d, b.constData() + at, 8);
        return d;
    };
    const int n = le16(5);
    int total = 0;
    for (int k = 0; k < n; ++k) total += le32(103 + 62 * k);
    std::vector<XyPoint> pts;
    for (int j = 0; j < total; ++j) {
        const int at = 105 + 62 * n + 30 * j;
        pts.push_back({f64(at), f64(at + 8), le16(at + 16)});
    }
    return pts;
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ink: a dark or clear colour, not the white or light grey of the background.
bool ink(QRgb p) {
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return qGray(p) < 180 || hi - lo > 60;
}

// A pixel of a picture for a position in its scale units.
QPointF pixelof(forms::PictureBox* pic, double u, double v) {
    const QPointF a = graphwin::picturepoint(pic, 0, 0), b = graphwin::picturepoint(pic, 100, 100);
    return {(u - a.x()) * 100 / (b.x() - a.x()), (v - a.y()) * 100 / (b.y() - a.y())};
}
// The picture position of a data point of graph g.
QPointF scalepos(int16_t g, double x, double y) {
    return {layouts::state().posh + (x + scales::state().xshift) * scales::state().pgex[g],
            output::state().pve - (y + scales::state().epsilon) * output::state().pgey[g]};
}
// The centres of the cyan point marks of a page rendered at 300 dpi, by x,
// in pixels at 100 dpi, above its x axis (the lowest long dark row); the
// cyan legend text lies below it. A mark is a small ring, the joining lines
// run into it: its centre is where cyan ink lies in all eight directions
// within the ring's radius, which a line alone never gives.
std::vector<QPointF> cyanmarks(const QImage& page) {
    const auto cyan = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return false;
        const QRgb p = page.pixel(x, y);
        return qRed(p) < 120 && qGreen(p) > 150 && qBlue(p) > 150;
    };
    int axis = page.height();
    for (int y = page.height() - 1; y >= 0 && axis == page.height(); --y) {
        int run = 0, best = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 100 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best > page.width() / 3) axis = y;
    }
    static const int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<QPoint> centres;
    for (int y = 0; y < axis; ++y)
        for (int x = 0; x < page.width(); ++x) {
            bool ring = true;
            for (const auto& d : dirs) {
                bool any = false;
                for (int r = 4; r <= 9 && !any; ++r) any = cyan(x + d[0] * r, y + d[1] * r);
                ring = ring && any;
                if (!ring) break;
            }
            if (ring) centres.emplace_back(x, y);
        }
    // The candidates of one ring lie close together: one mark each.
    std::vector<char> used(centres.size(), 0);
    std::vector<QPointF> out;
    for (size_t i = 0; i < centres.size(); ++i) {
        if (used[i]) continue;
        std::vector<size_t> todo{i};
        used[i] = 1;
        double sx = 0, sy = 0;
        int n = 0;
        while (!todo.empty()) {
            const QPoint p = centres[todo.back()];
            todo.pop_back();
            sx += p.x(), sy += p.y(), ++n;
            for (size_t j = 0; j < centres.size(); ++j)
                if (!used[j] && std::abs(centres[j].x() - p.x()) <= 4 &&
                    std::abs(centres[j].y() - p.y()) <= 4)
                    used[j] = 1, todo.push_back(j);
        }
        out.emplace_back(sx / n / 3, sy / n / 3);
    }
    std::sort(out.begin(), out.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return out;
}

// The least-squares line v = a + slope u, and the largest distance of a
// point from it.
struct Line {
    double a, slope, worst;
};
Line fit(const std::vector<double>& u, const std::vector<double>& v) {
    const double n = double(u.size());
    double su = 0, sv = 0, suu = 0, suv = 0;
    for (size_t k = 0; k < u.size(); ++k) su += u[k], sv += v[k], suu += u[k] * u[k], suv += u[k] * v[k];
    Line l{};
    l.slope = (n * suv - su * sv) / (n * suu - su * su);
    l.a = (sv - l.slope * su) / n;
    for (size_t k = 0; k < u.size(); ++k) l.worst = std::max(l.worst, std::abs(l.a + l.slope * u[k] - v[k]));
    return l;
}

// A label as the screen shows it, with the locale's decimal mark.
double shownnumber(const QString& text, bool* ok = nullptr) {
    return QString(text.trimmed()).replace(rt::decimalSep(), QLatin1Char('.')).toDouble(ok);
}

// The x labels of a printed page, read back by pdftotext: the numbers on
// the one row that holds several of them, each with its centre in pixels
// at 100 dpi and its width.
struct PrintedLabel {
    double centre, width, value;
};
std::vector<PrintedLabel> xlabels(const QString& pdf, int page) {
    const QString n = QString::number(page);
    const QString html =
        runtool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                              QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([-0-9.,]+)</word>"));
    std::map<QString, std::vector<PrintedLabel>> rows;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double a = m.captured(1).toDouble() * 100 / 72, b = m.captured(3).toDouble() * 100 / 72;
        rows[m.captured(2)].push_back({(a + b) / 2, b - a, shownnumber(m.captured(4))});
    }
    std::vector<PrintedLabel> best;
    for (auto& r : rows)
        if (r.second.size() > best.size()) best = r.second;
    std::sort(best.begin(), best.end(),
              [](const PrintedLabel& a, const PrintedLabel& b) { return a.centre < b.centre; });
    return best;
}

class FirstPlot : public Session {};

TEST_F(FirstPlot, FromProgentryToTheWayOut) {
    const QString set = userset(QStringLiteral("ventes.xy"));
    const QByteArray before = bytes(set);
    const std::vector<XyPoint> pts = filepoints(before);
    ASSERT_EQ(pts.size(), 24u);
    const QString pdf = testout() + QStringLiteral("/first-plot.pdf");
    QFile::remove(pdf);
    ASSERT_FALSE(QFile::exists(pivrelaa::registryFile()));

    Hands hands;
    QString readout;
    int16_t bargraph = 0;
    QImage screen;
    int shownpoints = 0;
    std::vector<int> barmonths;  // the months of curve 1 with a bar under them on graph 3
    std::vector<int> zoommonths; // the months of the points inked on graph 2
    // The texts drawn on the screen's pictures from the first graph's
    // read-out on, and the x labels graph 2's window showed among them:
    // value, left edge in pixels, and where graph 2's scale puts the value.
    struct ShownText {
        QPointF at;
        QString text;
    };
    std::vector<ShownText> drawn;
    struct ShownLabel {
        double value, left, scalex;
    };
    std::vector<ShownLabel> zoomlabels;
    draw::PainterSurface::textWatch() = [&](const draw::PainterSurface& surf, QPointF at, const QString& t) {
        if (dynamic_cast<const draw::ImageSurface*>(&surf)) drawn.push_back({at, t});
    };
    struct Unwatch {
        ~Unwatch() { draw::PainterSurface::textWatch() = nullptr; }
    } unwatch;
    // The component cannot be made: the corrective question, Yes.
    press(1075, rt::btnYes);
    // The introduction is dismissed by a click on its picture.
    hands.steps.push_back({[] { return visibleform("Feuille1"); },
                           [this](QWidget& w) {
                               keepshot(w, QStringLiteral("introduction.png"));
                               auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                               mouse(pic, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
                               mouse(pic, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
                           }});
    console.push_back(
        {msg(115), rt::ConsoleReply::answer(QStringLiteral("l")), QStringLiteral("console.png")});
    files.push_back(set);
    press(171, rt::btnOK);
    press(974, rt::btnNo);
    // The plot options: to the printer, the mouse filter, OK.
    hands.steps.push_back({[] { return visibleform("Feuille7"); },
                           [this](QWidget& w) {
                               keepshot(w, QStringLiteral("options.png"));
                               auto& f = static_cast<forms::Form&>(w);
                               f.find<QAbstractButton>(QStringLiteral("check5"))->click();
                               f.find<QAbstractButton>(QStringLiteral("Coche8"))->click();
                               f.find<QAbstractButton>(QStringLiteral("commande1"))->click();
                           }});
    press(214, rt::btnYes);
    files.push_back(pdf);
    // The graph on the screen: a move over point 5 of curve 1, then a
    // rectangle over months 4 to 8 and a click, 271 OK.
    hands.steps.push_back(
        {[] {
             forms::Form* w = messages::existingGraphWindow(1);
             return w && w->isVisible() && output::state().viewing == 1 ? w : nullptr;
         },
         [&](QWidget& w) {
             keepshot(w, QStringLiteral("graph.png"));
             drawn.clear();
             auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
             screen = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
             for (const XyPoint& q : pts) {
                 const QPointF at = pixelof(pic, scalepos(1, q.x, q.y).x(), scalepos(1, q.x, q.y).y());
                 bool hit = false;
                 for (int dy = -2; dy <= 2 && !hit; ++dy)
                     for (int dx = -2; dx <= 2 && !hit; ++dx) {
                         const QPoint c(int(at.x()) + dx, int(at.y()) + dy);
                         hit = screen.rect().contains(c) && ink(screen.pixel(c));
                     }
                 shownpoints += hit;
             }
             const QPointF p = scalepos(1, pts[4].x, pts[4].y);
             mouse(pic, QEvent::MouseMove, pixelof(pic, p.x(), p.y()), Qt::NoButton, Qt::NoButton);
             readout = output::drawelem().shown(1);
             const QPointF a = scalepos(1, 3.5, core::state().ymax * 1.2);
             const QPointF b = scalepos(1, 8.5, std::min(0.0, core::state().ymin));
             mouse(pic, QEvent::MouseButtonPress, pixelof(pic, a.x(), a.y()), Qt::LeftButton, Qt::LeftButton);
             mouse(pic, QEvent::MouseMove, pixelof(pic, b.x(), b.y()), Qt::NoButton, Qt::LeftButton);
             mouse(pic, QEvent::MouseButtonRelease, pixelof(pic, b.x(), b.y()), Qt::LeftButton, Qt::NoButton);
             // The click that asks 271 lands inside the picture: the band's
             // first corner lies above it, where a release is no click.
             const QPointF m = scalepos(1, 6, (core::state().ymax + core::state().ymin) / 2);
             mouse(pic, QEvent::MouseButtonPress, pixelof(pic, m.x(), m.y()), Qt::LeftButton, Qt::LeftButton);
             mouse(pic, QEvent::MouseButtonRelease, pixelof(pic, m.x(), m.y()), Qt::LeftButton, Qt::NoButton);
         }});
    press(271, rt::btnOK);
    press(217, rt::btnOK);
    // Graph 2, the zoom, waits for its own click and 271 OK.
    hands.steps.push_back({[] {
                               forms::Form* w = messages::existingGraphWindow(2);
                               return w && w->isVisible() && output::state().viewing == 1 ? w : nullptr;
                           },
                           [&](QWidget& w) {
                               keepshot(w, QStringLiteral("zoom.png"));
                               auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                               // The x labels: the numbers on the row that holds most of them.
                               std::map<int, std::vector<ShownText>> rows;
                               for (const ShownText& t : drawn) {
                                   bool number = false;
                                   shownnumber(t.text, &number);
                                   if (number) rows[qRound(t.at.y())].push_back(t);
                               }
                               std::vector<ShownText> row;
                               for (auto& r : rows)
                                   if (r.second.size() > row.size()) row = r.second;
                               const double fact = layouts::state().pgxlabfact[2];
                               for (const ShownText& t : row) {
                                   const double v = shownnumber(t.text);
                                   const QPointF p = scalepos(2, v * fact, 0);
                                   zoomlabels.push_back({v, t.at.x(), pixelof(pic, p.x(), p.y()).x()});
                               }
                               const QImage shot = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
                               for (const XyPoint& q : pts) {
                                   const QPointF at =
                                       pixelof(pic, scalepos(2, q.x, q.y).x(), scalepos(2, q.x, q.y).y());
                                   bool hit = false;
                                   for (int dy = -2; dy <= 2 && !hit; ++dy)
                                       for (int dx = -2; dx <= 2 && !hit; ++dx) {
                                           const QPoint c(int(at.x()) + dx, int(at.y()) + dy);
                                           hit = shot.rect().contains(c) && ink(shot.pixel(c));
                                       }
                                   if (hit) zoommonths.push_back(int(q.x));
                               }
                               mouse(pic, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
                               mouse(pic, QEvent::MouseButtonRelease, {30, 30}, Qt::LeftButton, Qt::NoButton);
                           }});
    press(271, rt::btnOK);
    // The zoomed graph is printed too, on the next page of the same file.
    press(217, rt::btnOK);
    // Graph 2, then "P": new parameters of the graph just drawn, each kept
    // as it was; options: a bar graph.
    say(msg(221), QStringLiteral("P"));
    press(222, rt::btnOK);
    for (int16_t n : {127, 130, 133, 152, 149, 152, 159, 161, 166}) enter(msg(n));
    press(974, rt::btnNo);
    hands.steps.push_back({[] { return visibleform("Feuille7"); },
                           [&](QWidget& w) {
                               bargraph = core::state().curgraph;
                               auto& f = static_cast<forms::Form&>(w);
                               f.find<QAbstractButton>(QStringLiteral("Option8"))->click();
                               f.find<QAbstractButton>(QStringLiteral("commande1"))->click();
                           }});
    // The bar graph: a right click closes it; "X" ends.
    hands.steps.push_back(
        {[] {
             forms::Form* w = messages::existingGraphWindow(3);
             return w && w->isVisible() && output::state().viewing == 1 ? w : nullptr;
         },
         [&](QWidget& w) {
             keepshot(w, QStringLiteral("bars.png"));
             auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
             // A bar is ink all the way from the point down to the x axis:
             // probed a quarter, half and three quarters of the way.
             const QImage shot = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
             for (size_t k = 0; k < pts.size(); ++k) {
                 if (pts[k].curve != 1) continue;
                 const QPointF top =
                     pixelof(pic, scalepos(3, pts[k].x, pts[k].y).x(), scalepos(3, pts[k].x, pts[k].y).y());
                 const double axis = pixelof(pic, 0, output::state().pve).y();
                 bool bar = true;
                 for (double f : {0.25, 0.5, 0.75}) {
                     bool hit = false;
                     for (int dx = -3; dx <= 3 && !hit; ++dx) {
                         const QPoint c(int(top.x()) + dx, int(top.y() + f * (axis - top.y())));
                         hit = shot.rect().contains(c) && ink(shot.pixel(c));
                     }
                     bar = bar && hit;
                 }
                 if (bar) barmonths.push_back(int(pts[k].x));
             }
             mouse(pic, QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
             mouse(pic, QEvent::MouseButtonRelease, {30, 30}, Qt::RightButton, Qt::NoButton);
         }});
    say(msg(221), QStringLiteral("X"));

    mainwin::dispatch(QStringLiteral("progentry"));

    // The real registration ran and left the component registered.
    EXPECT_TRUE(QFile::exists(pivrelaa::registryFile()));
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(console.empty() && boxes.empty() && files.empty() && hands.steps.empty())
        << transcript.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(graphwin::state().introstate, "OOO");
    EXPECT_EQ(transcript.filter(QStringLiteral("closeapp")).size(), 1);

    // The window showed the graph: its title, two curves of 12 points, each
    // point inked where the scale puts it.
    EXPECT_EQ(model::dataset().grtitle.trimmed(), "Ventes mensuelles 2023");
    EXPECT_EQ(core::state().pgnbcourbes[1], 2);
    ASSERT_FALSE(screen.isNull());
    EXPECT_GE(shownpoints, 22) << "of 24";
    // The curve names on the title row under the graph stand side by side:
    // the cyan name of curve 1 ends before the dark name of curve 2 begins.
    {
        int cyanright = -1, darkleft = screen.width();
        for (int y = screen.height() - 60; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb p = screen.pixel(x, y);
                if (qRed(p) < 120 && qGreen(p) > 150 && qBlue(p) > 150)
                    cyanright = std::max(cyanright, x);
                else if (qBlue(p) > qRed(p) + 40 && qGreen(p) < 100)
                    darkleft = std::min(darkleft, x);
            }
        EXPECT_GE(cyanright, 0) << "no name of curve 1";
        EXPECT_LT(cyanright, darkleft) << "the two curve names overlap";
    }

    // The title heads the graph on the screen: dark ink on its row, where
    // the title line starts (x 76), over more than a few pixels.
    {
        int dark = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 70; x < 300; ++x) dark += qGray(screen.pixel(x, y)) < 100;
        EXPECT_GT(dark, 200) << "no title on the screen";
    }

    // The read-out of point 5, as the scale gives it back.
    ASSERT_TRUE(readout.startsWith(QStringLiteral("x= "))) << readout.toStdString();
    const QStringList parts = readout.mid(3).split(QStringLiteral("  y= "));
    ASSERT_EQ(parts.size(), 2) << readout.toStdString();
    EXPECT_NEAR(rt::Val(parts[0]), pts[4].x, 1.0 / scales::state().pgex[1]);
    // The y read-out is in the labels' unit, the value times 10^-ylabexp.
    const double py = std::pow(10.0, -scales::state().ylabexp);
    EXPECT_NEAR(rt::Val(parts[1]), pts[4].y * py,
                (1.0 / output::state().pgey[1] + 0.01 * std::abs(pts[4].y)) * py);

    // The zoom drew graph 2 with the points of months 4 to 8.
    const auto& sel = model::zoom().selflags;
    ASSERT_GE(sel.size(), 3u);
    for (int cv = 1; cv <= 2; ++cv)
        for (int k = 0; k < 12; ++k) EXPECT_EQ(sel[cv][k], (k >= 3 && k <= 7) ? 1 : 0) << cv << " " << k;
    // Graph 2 was drawn on its own scales: the ten points of months 4 to 8
    // where those scales put them, and none of the others.
    std::sort(zoommonths.begin(), zoommonths.end());
    EXPECT_EQ(zoommonths, (std::vector<int>{4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    // Graph 2's window labels its x axis over the rectangle's months only,
    // in the labels' unit (the value times 10^-xlabexp), each label's left
    // edge where the zoomed scale puts its value.
    ASSERT_GE(zoomlabels.size(), 3u);
    for (const ShownLabel& l : zoomlabels) {
        const double x = l.value * layouts::state().pgxlabfact[2];
        EXPECT_GE(x, 3.49) << l.value;
        EXPECT_LE(x, 8.51) << l.value;
        EXPECT_NEAR(l.left - l.scalex, zoomlabels[0].left - zoomlabels[0].scalex, 2.0) << l.value;
        EXPECT_LT(std::abs(l.left - l.scalex), 3.0) << l.value;
    }

    // The new parameters made graph 3 a bar graph; its right click left
    // the next slot open.
    EXPECT_EQ(bargraph, 3);
    EXPECT_EQ(barmonths.size(), 12u) << "bars under curve 1's points, the zoom's selection gone";
    EXPECT_EQ(model::options().opthisto, "O");
    EXPECT_EQ(core::state().curgraph, 4);

    // The printed first graph.
    output::prz_enddoc();
    int code = -1;
    const QString check = runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    const QString text = runtool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Ventes mensuelles 2023"))) << text.toStdString();
    const QString png = testout() + QStringLiteral("/first-plot");
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             pdf, png},
            &code);
    ASSERT_EQ(code, 0);
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The page is laid out for the paper, not a copy of the screen: the
    // marks of curve 1 (cyan) sit where one linear scale per axis puts its
    // points, above the x axis.
    const std::vector<QPointF> marks = cyanmarks(page);
    std::vector<XyPoint> c1;
    for (const XyPoint& q : pts)
        if (q.curve == 1) c1.push_back(q);
    ASSERT_EQ(marks.size(), c1.size());
    std::sort(c1.begin(), c1.end(), [](const XyPoint& a, const XyPoint& b) { return a.x < b.x; });
    std::vector<double> xs, ys, us, vs;
    for (size_t k = 0; k < c1.size(); ++k) {
        xs.push_back(c1[k].x), ys.push_back(c1[k].y);
        us.push_back(marks[k].x()), vs.push_back(marks[k].y());
    }
    const Line lx = fit(xs, us), ly = fit(ys, vs);
    EXPECT_GT(lx.slope, 0);
    EXPECT_LT(ly.slope, 0) << "y grows upwards";
    EXPECT_LT(lx.worst, 2.5) << "x of the marks, pixels off the line";
    EXPECT_LT(ly.worst, 2.5) << "y of the marks, pixels off the line";

    // Each x label stands where the marks' scale puts the value it reads, in
    // the labels' unit (the value times 10^-xlabexp).
    const auto labelsmatch = [&](int pageno, const Line& l, double fact, double lo, double hi) {
        const std::vector<PrintedLabel> labels = xlabels(pdf, pageno);
        EXPECT_GE(labels.size(), 3u) << "page " << pageno;
        for (const PrintedLabel& q : labels) {
            const double x = q.value * fact;
            EXPECT_GE(x, lo - 0.01) << "page " << pageno << " label " << q.value;
            EXPECT_LE(x, hi + 0.01) << "page " << pageno << " label " << q.value;
            EXPECT_NEAR(q.centre, l.a + l.slope * x, q.width) << "page " << pageno << " label " << q.value;
        }
    };
    labelsmatch(1, lx, layouts::state().pgxlabfact[1], 0, 12.5);

    // The zoomed graph is the second page of the same file: curve 1's marks
    // of months 4 to 8 on their own linear scale, and labels over the
    // rectangle's months only.
    EXPECT_EQ(runtool(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).trimmed(), "2");
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("2"),
             QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             pdf, png + QStringLiteral("-zoom")},
            &code);
    ASSERT_EQ(code, 0);
    const std::vector<QPointF> zmarks = cyanmarks(QImage(png + QStringLiteral("-zoom.png")));
    ASSERT_EQ(zmarks.size(), 5u);
    std::vector<double> zx, zu;
    for (size_t k = 0; k < zmarks.size(); ++k) zx.push_back(double(k + 4)), zu.push_back(zmarks[k].x());
    const Line lz = fit(zx, zu);
    EXPECT_LT(lz.worst, 2.5) << "x of the zoomed marks, pixels off the line";
    EXPECT_GT(lz.slope, lx.slope * 1.5) << "the zoom spreads the months wider";
    labelsmatch(2, lz, layouts::state().pgxlabfact[2], 3.5, 8.5);

    // The data set is as it was, and nothing of the work is left beside it.
    EXPECT_EQ(bytes(set), before);
    QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("ventes.xy")}) << left.join(' ').toStdString();
    EXPECT_TRUE(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    QString shown;
    for (QString line : transcript) {
        line.remove(QRegularExpression(QStringLiteral("/\\S*/")));
        shown += line + QLatin1Char('\n');
    }
    testsupport::golden(QStringLiteral("tests/testdata/firstplot.txt"), shown);
}

// A second start of the wizard with the component registered asks nothing
// about it: the registration program writes the same entry again.
TEST_F(FirstPlot, RegisteringTwiceWritesTheSameEntry) {
    int code = -1;
    const QString reg = QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register");
    runtool(reg, {}, &code);
    ASSERT_EQ(code, 0);
    const QByteArray first = bytes(pivrelaa::registryFile());
    runtool(reg, {}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytes(pivrelaa::registryFile()), first);
}

} // namespace
} // namespace e2e

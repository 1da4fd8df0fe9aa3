#include "tests/acceptance/graphcheck.h"

#include "tests/acceptance/driver.h"

#include "draw/painter_surface.h"
#include "forms/controls.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace acc {

namespace {

QMutex logLock;
std::vector<TextLog::Drawn>* logSink = nullptr;

bool dark(QRgb p) {
    return qGray(p) < 110;
}

// The ink of a label's text: dark and grey, not a coloured curve crossing it.
bool textink(QRgb p) {
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return dark(p) && hi - lo < 40;
}

struct Fit {
    double a = 0, b = 0;
    bool ok = false;
};
Fit fit(const std::vector<double>& v, const std::vector<double>& px) {
    Fit f;
    const double n = double(v.size());
    if (v.size() < 2) return f;
    double sv = 0, sp = 0, svv = 0, svp = 0;
    for (size_t k = 0; k < v.size(); ++k) sv += v[k], sp += px[k], svv += v[k] * v[k], svp += v[k] * px[k];
    const double den = n * svv - sv * sv;
    if (den == 0) return f;
    f.b = (n * svp - sv * sp) / den;
    f.a = (sp - f.b * sv) / n;
    f.ok = true;
    return f;
}

// A number as a label shows it, with either decimal mark.
bool number(const QString& t, double& v) {
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = s.toDouble(&ok);
    return ok && !s.isEmpty();
}

// The factor the information line gives after "&X=" or "&Y=", or 0.
double factorof(const std::vector<TextLog::Drawn>& drawn, const QString& tag) {
    static const QRegularExpression mantissa(QStringLiteral("^\\s*([0-9]+[.,][0-9]+e[-+][0-9]+)"));
    for (const auto& d : drawn) {
        const int at = d.text.indexOf(tag);
        if (at < 0) continue;
        const auto m = mantissa.match(d.text.mid(at + tag.size()));
        double v = 0;
        if (m.hasMatch() && number(m.captured(1), v)) return v;
    }
    return 0;
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// How many dark pixels each row of a picture holds between the columns l
// and rt, read on a rendering `scale` times as fine: a line thinner than a
// pixel of the picture is still seen there.
std::vector<int> darkrows(const QImage& fine, int scale, int l, int rt, int rows) {
    std::vector<int> n(size_t(std::max(rows, 0)), 0);
    const QImage f = fine.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < f.height() && y / scale < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
        int k = 0;
        for (int x = std::max(0, l * scale); x < std::min(f.width(), (rt + 1) * scale); ++x)
            k += dark(line[x]);
        n[size_t(y / scale)] = std::max(n[size_t(y / scale)], k / scale);
    }
    return n;
}

// The labels and scales of a picture whose plot area is known; finer holds
// darkrows of a finer rendering of it, when there is one.
Reading readpicture(Reading r, const std::vector<TextLog::Drawn>& drawn, bool datedx,
                    const std::vector<int>& finer = {}) {
    r.drawn = drawn;
    const QImage& img = r.image;
    const QRectF& plot = r.plot;
    const int l = int(plot.left()), t = int(plot.top()), rt = int(plot.right()) - 1,
              b = int(plot.bottom()) - 1;
    // The numeric labels: the row that holds most of them is the x axis's,
    // the column that holds most of the others the y axis's.
    struct Label {
        TextLog::Drawn d;
        double v;
    };
    std::vector<Label> all;
    for (const auto& d : drawn) {
        double v = 0;
        if (!img.rect().contains(d.at.toPoint())) continue;
        if (number(d.text, v) || (datedx && !d.text.contains(QLatin1Char('=')))) all.push_back({d, v});
    }
    std::map<int, std::vector<Label>> rows;
    for (const Label& k : all) rows[qRound(k.d.at.y())].push_back(k);
    std::vector<Label> xrow;
    for (auto& [y, row] : rows)
        if (row.size() >= xrow.size() && row.size() > 1) xrow = row;
    std::sort(xrow.begin(), xrow.end(),
              [](const Label& a, const Label& c) { return a.d.at.x() < c.d.at.x(); });
    // The axes: the longest dark column and row within the plot area.
    int best = 0;
    for (int x = std::max(0, l - 3); x <= std::min(img.width() - 1, rt + 3); ++x) {
        int n = 0;
        for (int y = t; y <= b; ++y) n += dark(img.pixel(x, y));
        if (n > best) best = n, r.yaxis = x;
    }
    best = 0;
    const int y0 = std::max(0, t - 3), y1 = std::min(img.height() - 1, b + 3);
    std::vector<int> along(size_t(std::max(y1 + 1, 0)), 0);
    for (int y = y0; y <= y1; ++y) {
        int n = 0;
        for (int x = l; x <= rt; ++x) n += dark(img.pixel(x, y));
        along[size_t(y)] = n;
        if (n > best) best = n, r.xaxis = y;
    }
    // A 3-D frame draws its far edge as long as the x axis: of the rows
    // nearly as long as the longest, the x axis is the one its labels stand
    // by. A finer rendering shows the lines this one lost (a thin printed
    // axis under the strokes of its plane).
    if (!xrow.empty()) {
        const double labels = xrow.front().d.at.y();
        const auto runs = [&](const std::vector<int>& len, int skipnear) {
            int top = 0;
            for (int y = y0; y <= y1 && y < int(len.size()); ++y) top = std::max(top, len[size_t(y)]);
            for (int y = y0; y <= y1 && y < int(len.size()) && top > 0;) {
                if (len[size_t(y)] < 0.9 * top) {
                    ++y;
                    continue;
                }
                int at = y;
                for (; y <= y1 && y < int(len.size()) && len[size_t(y)] >= 0.9 * top; ++y)
                    if (len[size_t(y)] > len[size_t(at)]) at = y;
                bool seen = false;
                for (int d = -skipnear; d <= skipnear; ++d)
                    seen = seen || (at + d >= y0 && at + d <= y1 && along[size_t(at + d)] >= 0.9 * best);
                if (skipnear > 0 && seen) continue;
                if (std::abs(at - labels) < std::abs(r.xaxis - labels)) r.xaxis = at;
            }
        };
        runs(along, 0);
        if (!finer.empty()) runs(finer, 2);
    }
    // The graduation ticks: short strokes beside the y axis, above the x
    // axis. A label reads the value of the tick it stands by.
    const auto grey = [&](int x, int y) { return img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 160; };
    std::vector<int> yticks, xticks;
    for (int y = t - 3; y <= b + 3; ++y) {
        bool left = true, right = true;
        for (int d = 2; d <= 4; ++d)
            left = left && grey(r.yaxis - d, y), right = right && grey(r.yaxis + d, y);
        if ((left || right) && !(grey(r.yaxis - 8, y) && grey(r.yaxis + 8, y))) yticks.push_back(y);
    }
    for (int x = l - 3; x <= rt + 3; ++x) {
        bool up = true;
        for (int d = 2; d <= 4; ++d) up = up && grey(x, r.xaxis - d);
        if (up && !(grey(x, r.xaxis - 8))) xticks.push_back(x);
    }
    r.xticks = xticks;
    // A tick a few rows thick is one tick, at its middle; the y labels are
    // read by the tick nearest them, less than half the ticks' pitch away.
    std::vector<double> yrows;
    for (size_t n = 0; n < yticks.size();) {
        size_t e = n;
        while (e + 1 < yticks.size() && yticks[e + 1] == yticks[e] + 1) ++e;
        yrows.push_back((yticks[n] + yticks[e]) / 2.0);
        n = e + 1;
    }
    // The x axis crosses the y axis on a graduation row, its tick hidden.
    if (r.xaxis >= 0) {
        yrows.push_back(r.xaxis);
        std::sort(yrows.begin(), yrows.end());
    }
    std::vector<double> gaps;
    for (size_t n = 1; n < yrows.size(); ++n) gaps.push_back(yrows[n] - yrows[n - 1]);
    std::sort(gaps.begin(), gaps.end());
    const double ywithin = gaps.empty() ? 8 : 0.45 * gaps[gaps.size() / 2];
    const auto snapy = [&](double at) {
        double best = at, gap = ywithin;
        for (double tk : yrows)
            if (std::abs(tk - at) < gap) gap = std::abs(tk - at), best = tk;
        return best;
    };
    const auto snap = [](const std::vector<int>& ticks, double at, double within) {
        double best = at, gap = within + 1;
        for (int tk : ticks)
            if (std::abs(tk - at) < gap) gap = std::abs(tk - at), best = tk;
        return best;
    };
    r.xfactor = factorof(drawn, QStringLiteral("&X="));
    r.yfactor = factorof(drawn, QStringLiteral("&Y="));
    for (const Label& k : xrow) r.xlabels << k.d.text.trimmed();
    // The legend's rows: a weighted graph writes each curve's weight before
    // its name there, a number that is no graduation.
    std::vector<double> legendrows;
    for (const auto& d : drawn)
        if (d.text.trimmed().startsWith(QLatin1String("courbe"))) legendrows.push_back(d.at.y());
    const auto inlegend = [&](const Label& k) {
        return std::any_of(legendrows.begin(), legendrows.end(),
                           [&](double y) { return std::abs(y - k.d.at.y()) < 4; });
    };
    std::map<int, std::vector<Label>> cols;
    for (const Label& k : all) {
        double v = 0;
        if (!number(k.d.text, v) || inlegend(k)) continue;
        const bool inx =
            std::any_of(xrow.begin(), xrow.end(), [&](const Label& x) { return x.d.at == k.d.at; });
        if (!inx) cols[qRound(k.d.at.x() / 4)].push_back(k);
    }
    std::vector<Label> ycol;
    for (auto& [x, col] : cols)
        if (col.size() > ycol.size()) ycol = col;
    // x: the left edge of each label is its graduation; labels left of the
    // y axis are negative values written without their sign.
    if (!datedx) {
        std::vector<double> v, px;
        for (const Label& k : xrow) {
            v.push_back(k.d.at.x() < r.yaxis - 2 ? -std::abs(k.v) : std::abs(k.v));
            px.push_back(snap(xticks, k.d.at.x(), 6));
        }
        const Fit f = fit(v, px);
        const double fac = r.xfactor > 0 ? r.xfactor : 1;
        if (f.ok) r.xscale = true, r.xa = f.a, r.xb = f.b / fac;
    }
    // y: the middle of each label is its graduation; labels below the x
    // axis are negative.
    {
        std::vector<double> v, py;
        std::vector<bool> snapped;
        for (const Label& k : ycol) {
            int cell = 24; // the rows of the label's text line
            for (size_t n = 0; n < drawn.size() && n < r.labelboxes.size(); ++n)
                if (drawn[n].at == k.d.at && drawn[n].text == k.d.text) {
                    r.ylabelboxes.push_back(r.labelboxes[n]);
                    cell = std::min(cell, int(std::ceil(r.labelboxes[n].height())));
                }
            double mid = 0;
            if (k.d.height > 0) {
                mid = k.d.at.y() + k.d.height / 2;
            } else {
                int top = img.height(), bottom = -1;
                const int x0 = std::max(0, int(k.d.at.x()));
                // The label's own ink: the ticks beside the y axis and the
                // x axis passing by left out.
                const int x1 = std::min(img.width() - 1, r.yaxis > x0 ? r.yaxis - 7 : x0 + 60);
                for (int y = std::max(0, int(k.d.at.y())); y < std::min(img.height(), int(k.d.at.y()) + cell);
                     ++y)
                    for (int x = x0; x <= x1 && std::abs(y - r.xaxis) > 1; ++x)
                        if (textink(img.pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
                if (bottom < 0) continue;
                mid = (top + bottom) / 2.0;
            }
            const double at = snapy(mid);
            // A logarithmic axis has no place for 0: its bottom label may
            // say so, and is left out.
            if (r.ylog) {
                if (k.v <= 0) continue;
                v.push_back(std::log(k.v));
            } else {
                v.push_back(at > r.xaxis + 2 ? -std::abs(k.v) : std::abs(k.v));
            }
            py.push_back(at);
            snapped.push_back(at != mid);
        }
        Fit f = fit(v, py);
        // A 3-D chart slants its graduation ticks, which leaves most labels
        // by none: the labels still give the step, and those by a tick (the
        // x axis crosses the y axis on its graduation) give the place.
        double sum = 0;
        size_t n = 0;
        for (size_t j = 0; j < v.size(); ++j)
            if (snapped[j]) sum += py[j] - f.b * v[j], ++n;
        if (f.ok && n > 0 && 2 * n < v.size()) f.a = sum / double(n);
        // Logarithmic labels are written whole, in scientific form.
        const double fac = r.yfactor > 0 && !r.ylog ? r.yfactor : 1;
        if (f.ok) r.yscale = true, r.ya = f.a, r.yb = f.b / fac;
    }
    if (!r.yscale) r.why += QStringLiteral("no y labels; ");
    if (!r.xscale && !datedx) r.why += QStringLiteral("no x labels; ");
    return r;
}

} // namespace

int serialday(int year, int month, int day) {
    return int(QDate(1900, 1, 1).daysTo(QDate(year, month, day))) + 693610;
}

QString writeset(const QString& dir, const QString& name, const std::vector<Series>& curves,
                 const QByteArray& title, bool dated) {
    testsupport::XyLayout s = testsupport::newsetlayout(title);
    for (size_t c = 0; c < curves.size(); ++c) {
        testsupport::XyCurve cv;
        cv.name = "courbe " + QByteArray::number(int(c + 1));
        cv.colour = int16_t(c + 1);
        cv.weight = curves[c].weight;
        cv.x = curves[c].x;
        cv.y = curves[c].y;
        s.curves.push_back(cv);
    }
    if (dated) s.dateopt = 1;
    QByteArray bytes = testsupport::buildxy(s);
    // The weighting flag of the parameter record (its tenth byte): a curve
    // weighted otherwise than 1 makes a weighted set.
    for (const Series& c : curves)
        if (c.weight != 1) bytes[9] = 'o';
    // The dates flag of the parameter record (its eleventh byte).
    if (dated) bytes[10] = 'o';
    QDir().mkpath(dir);
    return testsupport::writefile(dir, name, bytes);
}

TextLog::TextLog() {
    QMutexLocker lock(&logLock);
    static std::vector<Drawn> store;
    store.clear();
    logSink = &store;
    draw::PainterSurface::textWatch() = [](const draw::PainterSurface& surf, QPointF at, const QString& t) {
        if (!dynamic_cast<const draw::ImageSurface*>(&surf)) return;
        QMutexLocker l(&logLock);
        if (logSink) logSink->push_back({at, t});
    };
}

TextLog::~TextLog() {
    draw::PainterSurface::textWatch() = nullptr;
    QMutexLocker lock(&logLock);
    logSink = nullptr;
}

void TextLog::clear() {
    QMutexLocker lock(&logLock);
    if (logSink) logSink->clear();
}

std::vector<TextLog::Drawn> TextLog::texts() const {
    QMutexLocker lock(&logLock);
    return logSink ? *logSink : std::vector<Drawn>{};
}

bool ink(QRgb p) {
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return qGray(p) < 170 || hi - lo > 60;
}

bool inkedNear(const QImage& img, QPointF p, int r) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
            if (img.rect().contains(q) && ink(img.pixel(q))) return true;
        }
    return false;
}

Reading readgraph(QWidget* win, const std::vector<TextLog::Drawn>& drawn, const std::vector<Series>&,
                  bool datedx, bool ylog) {
    Reading r;
    r.ylog = ylog;
    forms::PictureBox* pic = nullptr;
    if (win)
        for (forms::PictureBox* p : win->findChildren<forms::PictureBox*>())
            if (!pic || p->width() * p->height() > pic->width() * pic->height()) pic = p;
    if (!pic) {
        r.why = QStringLiteral("no picture on the graph window");
        return r;
    }
    // What the window shows of its picture.
    const QRect shown = QRect(pic->mapTo(win, QPoint(0, 0)), pic->size()).intersected(win->rect());
    r.image = pic->image().copy(QRect(shown.topLeft() - pic->mapTo(win, QPoint(0, 0)), shown.size()));
    const QImage& img = r.image;
    // The plot area: the box of the colour that covers most of the picture,
    // the grey around the plot left aside.
    std::map<QRgb, int> count;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y) | 0xFF000000u;
            if (p != qRgb(192, 192, 192)) ++count[p];
        }
    QRgb back = 0;
    int most = 0;
    for (const auto& [c, n] : count)
        if (n > most) most = n, back = c;
    int l = img.width(), t = img.height(), rt = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) | 0xFF000000u) == back)
                l = std::min(l, x), rt = std::max(rt, x), t = std::min(t, y), b = std::max(b, y);
    if (rt < 0) {
        r.why = QStringLiteral("no plot area");
        return r;
    }
    r.plot = QRectF(l, t, rt - l + 1, b - t + 1);
    for (const auto& d : drawn) {
        const QFontMetricsF fm(pic->font());
        r.labelboxes.push_back(QRectF(d.at, QSizeF(fm.horizontalAdvance(d.text), fm.height())));
    }
    return readpicture(r, drawn, datedx);
}

Reading readpage(const QString& pdf, int page, const std::vector<Series>&, bool datedx, bool ylog) {
    Reading r;
    r.ylog = ylog;
    QTemporaryDir dir;
    const QString n = QString::number(page), png = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    r.image = QImage(png + QStringLiteral(".png"));
    if (r.image.isNull()) {
        r.why = QStringLiteral("no page %1 in %2").arg(page).arg(pdf);
        return r;
    }
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                          QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<TextLog::Drawn> drawn;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double k = 100.0 / 72;
        const QPointF at(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k);
        const double w = (m.captured(3).toDouble() - m.captured(1).toDouble()) * k;
        const double h = (m.captured(4).toDouble() - m.captured(2).toDouble()) * k;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        drawn.push_back({at, text, h});
        r.labelboxes.push_back(QRectF(at, QSizeF(w, h)));
    }
    r.plot = QRectF(r.image.rect()).adjusted(2, 2, -2, -2);
    // The same page three times as fine, where its thinnest lines still show.
    const QString fine = dir.filePath(QStringLiteral("fine"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-f"), n,
         QStringLiteral("-l"), n, QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, fine});
    const QImage finer(fine + QStringLiteral(".png"));
    const std::vector<int> rows =
        finer.isNull() ? std::vector<int>{}
                       : darkrows(finer, 3, int(r.plot.left()), int(r.plot.right()) - 1, r.image.height());
    return readpicture(r, drawn, datedx, rows);
}

void pressOnce(QWidget* box, const QString& caption) {
    static QSet<QString> done;
    const QString key = QString::number(quintptr(box)) + texts(box).join(QLatin1Char('|'));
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
                      << texts(w).join(" | ").toStdString();
    });
}

bool answerBoxOnTheWay(bool polar) {
    for (QWidget* b : windows()) {
        const QString shown = texts(b).join(QLatin1Char(' '));
        if (shown.contains(tr("corrective", "corrective step"))) {
            pressOnce(b, tr("oui", "yes"));
        } else if (b->objectName() == QLatin1String("TForm5")) {
            pressOnce(b, QStringLiteral("ok"));
        } else if (shown.contains(tr("aucun réglage enregistré", "no tuning saved"))) {
            pressOnce(b, QStringLiteral("ok"));
        } else if (shown.contains(tr("'polaire'", "'polar'"))) {
            pressOnce(b, polar ? tr("oui", "yes") : tr("non", "no"));
            return true;
        } else if (b->objectName() == QLatin1String("TForm1") &&
                   shown.contains(QLatin1String(": information"))) {
            pressOnce(b, QStringLiteral("ok"));
        }
        break;
    }
    return false;
}

void plotfromstart(Script& s, const std::function<void(QWidget&)>& options) {
    s.when(
        QStringLiteral("the start-choice window"), [] { return findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        });
    s.when(
        QStringLiteral("the plot options"),
        [] {
            if (QWidget* w = findWindow(QStringLiteral("Feuille7"))) return w;
            answerBoxOnTheWay();
            return static_cast<QWidget*>(nullptr);
        },
        options);
}

QWidget* printDialog() {
    for (QWidget* w : windows())
        if (w->inherits("QPrintDialog")) return w;
    return nullptr;
}

void printToFile(QWidget& dialog, const QString& pdf) {
    for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
        if (e->isVisible() && e->text().endsWith(QLatin1String(".pdf"))) {
            clickAt(e, {5, 5});
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            type(pdf);
        }
    clickButton(&dialog, tr("Imprimer", "Print"));
}

} // namespace acc

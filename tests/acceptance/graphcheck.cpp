#include "tests/acceptance/graphcheck.h"

#include "draw/painter_surface.h"
#include "forms/controls.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDate>
#include <QDir>
#include <QMutex>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace acc {

namespace {

QMutex logLock;
std::vector<TextLog::Drawn>* logSink = nullptr;

bool dark(QRgb p) {
    return qGray(p) < 110;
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

// The power of ten the labels leave out: the one that makes the labels'
// largest magnitude closest to the data's.
double labelfactor(const std::vector<double>& labels, double datamax) {
    double lmax = 0;
    for (double v : labels) lmax = std::max(lmax, std::abs(v));
    if (lmax == 0 || datamax == 0) return 1;
    double best = 1, err = 1e9;
    for (int k = -8; k <= 8; ++k) {
        const double f = std::pow(10.0, k);
        const double e = std::abs(std::log10(lmax * f / datamax));
        if (e < err) err = e, best = f;
    }
    return best;
}

bool number(const QString& t, double& v) {
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = s.toDouble(&ok);
    return ok && !s.isEmpty();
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
        cv.x = curves[c].x;
        cv.y = curves[c].y;
        s.curves.push_back(cv);
    }
    if (dated) s.dateopt = 1;
    QByteArray bytes = testsupport::buildxy(s);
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

Reading readgraph(QWidget* win, const std::vector<TextLog::Drawn>& drawn, const std::vector<Series>& data,
                  bool datedx) {
    Reading r;
    forms::PictureBox* pic = nullptr;
    if (win)
        for (forms::PictureBox* p : win->findChildren<forms::PictureBox*>())
            if (!pic || p->width() * p->height() > pic->width() * pic->height()) pic = p;
    if (!pic) {
        r.why = QStringLiteral("no picture on the graph window");
        return r;
    }
    r.image = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
    const QImage& img = r.image;
    // The plot area: the box of the white pixels.
    int l = img.width(), t = img.height(), rt = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250)
                l = std::min(l, x), rt = std::max(rt, x), t = std::min(t, y), b = std::max(b, y);
        }
    if (rt < 0) {
        r.why = QStringLiteral("no white plot area");
        return r;
    }
    r.plot = QRectF(l, t, rt - l + 1, b - t + 1);
    // The axes: the longest dark column and row within the plot area.
    int best = 0;
    for (int x = std::max(0, l - 3); x <= std::min(img.width() - 1, rt + 3); ++x) {
        int n = 0;
        for (int y = t; y <= b; ++y) n += dark(img.pixel(x, y));
        if (n > best) best = n, r.yaxis = x;
    }
    best = 0;
    for (int y = std::max(0, t - 3); y <= std::min(img.height() - 1, b + 3); ++y) {
        int n = 0;
        for (int x = l; x <= rt; ++x) n += dark(img.pixel(x, y));
        if (n > best) best = n, r.xaxis = y;
    }
    // The numeric labels: the row that holds most of them is the x axis's,
    // the column that holds most of the others the y axis's.
    struct Label {
        QPointF at;
        double v;
        QString text;
    };
    std::map<int, std::vector<Label>> rows;
    std::vector<Label> all;
    for (const auto& d : drawn) {
        double v = 0;
        if (!img.rect().contains(d.at.toPoint())) continue;
        if (datedx || number(d.text, v)) all.push_back({d.at, v, d.text});
    }
    for (const Label& k : all) rows[qRound(k.at.y())].push_back(k);
    std::vector<Label> xrow;
    for (auto& [y, row] : rows)
        if (row.size() >= xrow.size() && (row.size() > 1)) xrow = row;
    std::sort(xrow.begin(), xrow.end(), [](const Label& a, const Label& c) { return a.at.x() < c.at.x(); });
    for (const Label& k : xrow) r.xlabels << k.text.trimmed();
    std::map<int, std::vector<Label>> cols;
    for (const Label& k : all) {
        double v = 0;
        if (!number(k.text, v)) continue;
        const bool inx = std::any_of(xrow.begin(), xrow.end(), [&](const Label& x) { return x.at == k.at; });
        if (!inx) cols[qRound(k.at.x() / 4)].push_back(k);
    }
    std::vector<Label> ycol;
    for (auto& [x, col] : cols)
        if (col.size() > ycol.size()) ycol = col;
    // x: the left edge of each label is its graduation; labels left of the
    // y axis are negative values written without their sign.
    double xmax = 0, ymax = 0;
    for (const Series& s : data) {
        for (double v : s.x) xmax = std::max(xmax, std::abs(v));
        for (double v : s.y) ymax = std::max(ymax, std::abs(v));
    }
    if (!datedx) {
        std::vector<double> v, px;
        for (const Label& k : xrow) {
            v.push_back(k.at.x() < r.yaxis - 2 ? -std::abs(k.v) : std::abs(k.v));
            px.push_back(k.at.x());
        }
        const Fit f = fit(v, px);
        const double fac = labelfactor(v, xmax);
        if (f.ok) r.xscale = true, r.xa = f.a, r.xb = f.b / fac;
    }
    // y: the middle of each label's ink is its graduation; labels below the
    // x axis are negative.
    {
        std::vector<double> v, py;
        for (const Label& k : ycol) {
            int top = img.height(), bottom = -1;
            const int x0 = std::max(0, int(k.at.x()));
            const int x1 = std::min(img.width() - 1, r.yaxis > x0 ? r.yaxis - 3 : x0 + 60);
            for (int y = std::max(0, int(k.at.y())); y < std::min(img.height(), int(k.at.y()) + 24); ++y)
                for (int x = x0; x <= x1; ++x)
                    if (dark(img.pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
            if (bottom < 0) continue;
            const double mid = (top + bottom) / 2.0;
            v.push_back(mid > r.xaxis + 2 ? -std::abs(k.v) : std::abs(k.v));
            py.push_back(mid);
        }
        const Fit f = fit(v, py);
        const double fac = labelfactor(v, ymax);
        if (f.ok) r.yscale = true, r.ya = f.a, r.yb = f.b / fac;
    }
    if (!r.yscale) r.why += QStringLiteral("no y labels; ");
    if (!r.xscale && !datedx) r.why += QStringLiteral("no x labels; ");
    return r;
}

} // namespace acc

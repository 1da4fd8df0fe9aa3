#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <bit>
#include <cstring>

namespace testsupport {

namespace {
template <class T> void putle(QByteArray& b, T v) {
    static_assert(std::endian::native == std::endian::little);
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.append(raw, sizeof(T));
}
} // namespace

void putle16(QByteArray& b, int16_t v) {
    putle(b, v);
}
void putle32(QByteArray& b, int32_t v) {
    putle(b, v);
}
void putlef32(QByteArray& b, float v) {
    putle(b, v);
}
void putlef64(QByteArray& b, double v) {
    putle(b, v);
}
void puttext(QByteArray& b, const QByteArray& s, int width) {
    QByteArray t = s.left(width);
    t.append(QByteArray(width - t.size(), ' '));
    b.append(t);
}

XyLayout makelayout(int n, int p, bool weights, bool extended, int tunings) {
    XyLayout s;
    s.options = extended ? '1' : '0';
    for (int c = 1; c <= n; ++c) {
        XyCurve cv;
        cv.name = "courbe " + QByteArray::number(c);
        cv.colour = static_cast<int16_t>(c);
        for (int k = 1; k <= p; ++k) {
            cv.x.push_back(k + 0.25 * c);
            cv.y.push_back(k * 1.5 - c);
            if (weights) cv.weights.push_back(0.5f * k);
        }
        s.curves.push_back(cv);
    }
    for (int k = 1; k <= 25; ++k) s.comments.push_back("commentaire " + QByteArray::number(k));
    for (int t = 0; t < tunings; ++t) {
        XyTuning tu;
        tu.base = static_cast<float>(t);
        tu.fontsize = static_cast<int16_t>(8 + t % 5);
        s.tunings.push_back(tu);
    }
    return s;
}

QByteArray paramrecord(const XyLayout& s) {
    QByteArray b;
    puttext(b, s.status, 5);
    putle16(b, static_cast<int16_t>(s.curves.size()));
    bool weighted = false;
    for (const auto& c : s.curves) weighted = weighted || !c.weights.empty();
    b.append("nn");
    b.append(weighted ? 'o' : 'n');
    b.append('n');
    putle16(b, s.dateopt);
    putle16(b, s.sigy);
    putle16(b, s.sigx);
    putle16(b, 0);  // colour option
    putlef32(b, 0); // x shift
    putle16(b, s.lines);
    putle16(b, s.cols);
    puttext(b, s.title, 50);
    b.append('n');
    putlef64(b, s.anchor);
    putlef32(b, s.extent);
    puttext(b, s.filterfields, 3);
    putle16(b, 0);
    b.append(' ');
    b.append(s.options);
    b.append("v6");
    b.append("  ");
    return b;
}

QByteArray curverecord(const XyCurve& c) {
    QByteArray b;
    putle32(b, static_cast<int32_t>(c.x.size()));
    puttext(b, c.name, 40);
    putlef32(b, c.weight);
    putle32(b, static_cast<int32_t>(c.weights.size()));
    putle16(b, c.colour);
    putle32(b, c.xshift);
    b.append("    ");
    return b;
}

QByteArray pointrecord(double x, double y, int16_t curve, int32_t point) {
    QByteArray b;
    putlef64(b, x);
    putlef64(b, y);
    putle16(b, curve);
    putle32(b, point);
    b.append(' ');
    b.append("   ");
    b.append("    ");
    return b;
}

QByteArray weightrecord(int32_t point, int16_t curve, float x, float w) {
    QByteArray b;
    putle32(b, point);
    putle16(b, curve);
    putlef32(b, x);
    putlef32(b, w);
    return b;
}

QByteArray commentrecord(const QByteArray& line, const QByteArray& label, bool extended) {
    QByteArray b(" ");
    puttext(b, line, extended ? 200 : 70);
    puttext(b, label, 10);
    b.append(' ');
    return b;
}

QByteArray tuningrecord(const XyTuning& t) {
    QByteArray b;
    putle16(b, t.scrwidth);
    putle16(b, t.fontsize);
    puttext(b, t.orient, 2);
    for (int i = 0; i < 9; ++i) putlef32(b, t.base + i);
    b.append(t.mark);
    b.append("   ");
    return b;
}

XyLayout newsetlayout(const QByteArray& title) {
    XyLayout s;
    s.title = title;
    s.dateopt = 0;
    s.sigy = s.sigx = 5;
    s.lines = 25;
    s.cols = 80;
    s.anchor = 0;
    s.extent = 0;
    s.filterfields = "   ";
    s.labelled = false;
    return s;
}

QByteArray buildxy(const XyLayout& s) {
    const bool ext = s.options == 'X' || (static_cast<unsigned char>(s.options) & 1);
    QByteArray b = paramrecord(s);
    b.append("A1");
    for (const auto& c : s.curves) b.append(curverecord(c));
    b.append("B2");
    for (size_t c = 0; c < s.curves.size(); ++c)
        for (size_t k = 0; k < s.curves[c].x.size(); ++k)
            b.append(pointrecord(s.curves[c].x[k], s.curves[c].y[k], static_cast<int16_t>(c + 1),
                                 static_cast<int32_t>(k + 1)));
    b.append("C3");
    int32_t before = 0;
    for (size_t c = 0; c < s.curves.size(); before += static_cast<int32_t>(s.curves[c++].x.size()))
        for (size_t k = 0; k < s.curves[c].weights.size(); ++k)
            b.append(weightrecord(
                static_cast<int32_t>(k + 1) + (s.weightsbyrecord ? before : 0), static_cast<int16_t>(c + 1),
                static_cast<float>(k < s.curves[c].x.size() ? s.curves[c].x[k] : 0), s.curves[c].weights[k]));
    b.append("D4");
    for (int k = 0; k < 25; ++k)
        b.append(commentrecord(k < static_cast<int>(s.comments.size()) ? s.comments[k] : QByteArray(),
                               s.labelled ? "cat" + QByteArray::number(k + 1) : QByteArray(), ext));
    b.append("E5");
    for (const auto& t : s.tunings) b.append(tuningrecord(t));
    b.append(s.extra);
    return b;
}

QString writefile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return path;
}

QByteArray readbytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace testsupport

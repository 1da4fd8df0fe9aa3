/*
 * Builds sample data files in memory by appending fixed-width fields, and moves such bytes to and
 * from disk. buildxy joins header, curve, point, comment and tuning blocks, picking record widths
 * and separators by release, while buildtms and buildlin write two smaller formats. afterconv
 * edits a Set rather than bytes, so expected output comes from passing its result to buildxy with
 * the later release. The order of the appends alone fixes the layout.
 */
#include "dralbo/fixtures.h"

#include <QFile>
#include <cstring>

namespace fixtures {

using dralbo::Release;

namespace {

void le(QByteArray& b, const void* p, int n) {
    b.append(static_cast<const char*>(p), n); // the test machines are little-endian
}
void i16(QByteArray& b, int16_t v) {
    le(b, &v, 2);
}
void i32(QByteArray& b, int32_t v) {
    le(b, &v, 4);
}
void f32(QByteArray& b, float v) {
    le(b, &v, 4);
}
void f64(QByteArray& b, double v) {
    le(b, &v, 8);
}
// Widths count bytes: longer text is cut and shorter text padded with blanks, so the 11-byte
// default title gets 39 of them.
void text(QByteArray& b, const QByteArray& s, int w) {
    b.append(s.left(w));
    if (s.size() < w) b.append(QByteArray(w - s.size(), ' '));
}

// The odd-code test takes '1' (49) and rejects '\0'; 'X' (88) is even and needs its own
// comparison.
bool extended(char c) {
    return c == 'X' || (static_cast<unsigned char>(c) & 1);
}

// The 96 bytes that R0 to R5 share but for the x shift and the tail.
QByteArray header(const Set& s, bool current) {
    QByteArray b;
    i16(b, static_cast<int16_t>(s.curves.size()));
    b += "nno"
         "o";  // change of variable x, y, weighting, dates
    i16(b, 1); // date option
    i16(b, 3); // figures y
    i16(b, 4); // figures x
    i16(b, 2); // colour option
    if (current)
        f32(b, static_cast<float>(s.xshift));
    else
        i32(b, s.xshift);
    i16(b, 10); // lines
    i16(b, 20); // columns
    text(b, s.title, 50);
    b += 'n';
    f64(b, 1.5);
    f32(b, 2.5f);
    b += "+nX";
    // Both branches add 8 bytes to the 88 in front: 2 + 1 + 1 + 2 + 2, or the padded tail.
    // revision and reserved are not padded, so they must hold two bytes each or everything behind
    // them shifts.
    if (current) {
        i16(b, s.nonumpts);
        b += s.axis;
        b += s.ext;
        b += s.revision;
        b += s.reserved;
    } else {
        text(b, s.tail, 8);
    }
    return b;
}

// The fields around the weight take 54 bytes; a 16-bit weight makes 56, a single 58, and the extra
// zero 62.
QByteArray curve(const Curve& c, int size) {
    QByteArray b;
    i32(b, c.points);
    text(b, c.name, 40);
    if (size == 56)
        i16(b, c.weight);
    else
        f32(b, c.weight);
    if (size == 62) i32(b, 0);
    i16(b, c.colour);
    i32(b, c.shift);
    b += "rsv.";
    return b;
}

QByteArray points(const Set& s) {
    QByteArray b;
    int16_t c = 1;
    for (const Curve& cv : s.curves) {
        for (int k = 1; k <= cv.points; ++k) {
            f64(b, k * 1.25);
            // y tells curve and point apart: point 1 of curve 2 gives 201.
            f64(b, c * 100.0 + k);
            i16(b, c);
            i32(b, k);
            b += " ok rsv.";
        }
        ++c;
    }
    return b;
}

QByteArray comments(bool ext) {
    QByteArray b;
    for (int k = 1; k <= 25; ++k) {
        b += ' ';
        text(b, "commentaire " + QByteArray::number(k), ext ? 200 : 70);
        text(b, "cat" + QByteArray::number(k), 10);
        b += ' ';
    }
    return b;
}

QByteArray tunings(int n) {
    QByteArray b;
    for (int k = 0; k < n; ++k) {
        i16(b, 1024);
        i16(b, 10);
        b += "po";
        for (int v = 0; v < 9; ++v) f32(b, k + v * 0.5f);
        b += "    ";
    }
    return b;
}

} // namespace

QByteArray buildxy(Release r, const Set& s) {
    const bool current = r >= Release::R3;
    const bool ext = current && extended(s.ext);
    QByteArray b;
    if (r != Release::R0) b += s.status;
    b += header(s, current);
    if (r == Release::R5) {
        b += "A1";
        for (const Curve& c : s.curves) b += curve(c, 62);
        b += "B2";
        b += points(s);
        b += "C3";
        b += "D4";
        b += comments(ext);
        // Written even with no tunings, whereas the older layouts then leave out the separator
        // too.
        b += "E5";
        b += tunings(s.tunings);
        return b;
    }
    const int size = r <= Release::R3 ? 56 : r == Release::R4 ? 58 : 62;
    // Byte 102 of the file once the 5 status bytes precede the 96-byte header; byte 97 in R0,
    // which has no status.
    b += s.sep102;
    for (const Curve& c : s.curves) b += curve(c, size);
    b += s.sep;
    b += points(s);
    b += s.sep;
    b += comments(ext);
    if (r <= Release::R1)
        b += s.junk;
    else if (s.tunings > 0)
        b += s.sep + tunings(s.tunings);
    return b;
}

QByteArray buildtms(bool r1, int16_t periods) {
    QByteArray b = r1 ? "00000" : "";
    b += 'M';
    i16(b, periods);
    b += "deas";
    b += ' ';
    for (int k = 0; k < periods; ++k) {
        f32(b, 1.0f + k);
        b += "val ";
    }
    return b;
}

QByteArray buildlin(bool r1, int16_t nx, int16_t ny) {
    QByteArray b = r1 ? "00000" : "";
    i16(b, nx);
    i16(b, ny);
    b += "linr";
    b += ' ';
    // The default 2 and 3 give 2 + 3 + 6 = 11 records of 8 bytes.
    for (int k = 0; k < nx + ny + nx * ny; ++k) {
        i32(b, k);
        b += "val ";
    }
    return b;
}

// Applies one step, so calls are nested in chain order; 52 after 3, since both set revision and
// reserved. Other numbers return the set unchanged.
Set afterconv(int conversion, Set s) {
    switch (conversion) {
    case 2: s.junk.clear(); break;
    case 3:
        s.nonumpts = 0;
        s.axis = s.ext = '\0';
        s.revision = QByteArray(2, '\0');
        s.reserved = s.tail.left(2);
        break;
    case 4: s.sep102 = '\0'; break;
    case 51: s.sep102 = ' '; break;
    case 52:
        s.revision = "e5";
        s.reserved = "  ";
        break;
    default: break;
    }
    return s;
}

QString writefile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString p = dir + QLatin1Char('/') + name;
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return p;
}

// A file that cannot be opened reads the same as an empty one.
QByteArray readbytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace fixtures

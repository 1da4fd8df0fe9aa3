#include "dralbo/layouts.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"

#include <cmath>
#include <functional>

namespace dralbo {

Kind filekind(const QString& name) {
    if (name.endsWith(QLatin1String(".xy"), Qt::CaseInsensitive)) return Kind::Xy;
    if (name.endsWith(QLatin1String(".tms"), Qt::CaseInsensitive)) return Kind::Tms;
    if (name.endsWith(QLatin1String(".lin"), Qt::CaseInsensitive)) return Kind::Lin;
    return Kind::Other;
}

QString releasename(Release r) {
    switch (r) {
    case Release::R0: return QStringLiteral("R0");
    case Release::R1: return QStringLiteral("R1");
    case Release::R2: return QStringLiteral("R2");
    case Release::R3: return QStringLiteral("R3");
    case Release::R4: return QStringLiteral("R4");
    case Release::R4a: return QStringLiteral("R4a");
    case Release::R4b: return QStringLiteral("R4b");
    case Release::R5: return QStringLiteral("R5");
    default: return QStringLiteral("unknown");
    }
}

bool isstatus(const QByteArray& b) {
    return b == "00000" || b == "*****" || b == "88888";
}

int32_t commentsize(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c == 'X' || (u & 1)) ? extendedComments : plainComments;
}

namespace {

// Reads bytes at a 1-based position; zeros past the end.
using Reader = std::function<QByteArray(int64_t pos, int len)>;

// Sum of the point counts of n curve records of size cs from position first;
// -1 when a count is negative. With weights, also sums the weight counts.
int64_t sumpoints(const Reader& get, int16_t n, int cs, int64_t first, int64_t* weights = nullptr) {
    const QByteArray table = get(first, n * cs);
    int64_t t = 0, w = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t p = rt::getI32(table, i * cs);
        if (p < 0) return -1;
        t += p;
        if (weights) {
            const int32_t k = rt::getI32(table, i * cs + 48);
            if (k < 0) return -1;
            w += k;
        }
    }
    if (weights) *weights = w;
    return t;
}

// The end (last byte) of the comment block of an older layout, or -1.
int64_t commentend(const Reader& get, int16_t n, int cs, int64_t head, int32_t b) {
    const int64_t t = sumpoints(get, n, cs, head + 2);
    if (t < 0) return -1;
    return head + 3 + int64_t(n) * cs + 30 * t + b;
}

// The file ends at the comment block, or holds one separator and whole tuning records behind it.
bool exactfit(int64_t len, int64_t end) {
    return end > 0 && (len == end || (len > end && (len - end - 1) % tuningLen == 0));
}

// An x shift that only an older header holds: a whole number stored as i32
// reads as a subnormal, infinite or NaN single.
bool oldshift(const QByteArray& b4) {
    const float f = rt::getF32(b4, 0);
    return rt::getI32(b4, 0) != 0 && (std::fpclassify(f) == FP_SUBNORMAL || !std::isfinite(f));
}

// Whether a header with a zero x shift still looks like an older one: its
// last eight bytes are text (the older tail), not the current binary fields.
bool texttail(const QByteArray& head) {
    for (int i = 93; i < 101; ++i)
        if (static_cast<unsigned char>(head.at(i)) < 0x20) return false;
    return true;
}

FileLayout detect(const Reader& get, int64_t len, Kind kind) {
    FileLayout out;
    out.length = len;
    if (len < 5 || kind == Kind::Other) return out;
    const QByteArray head = get(1, paramLen);
    const bool status = isstatus(head.left(5));
    if (kind == Kind::Tms || kind == Kind::Lin) {
        if (status) {
            out.release = Release::R1;
            return out;
        }
        const bool tms = kind == Kind::Tms;
        const int h = tms ? oldTmsHeadLen : oldLinHeadLen;
        if (head.mid(h - 4, 4) == (tms ? "deas" : "linr") && len >= h + 1) out.release = Release::R0;
        return out;
    }
    const int16_t n = rt::getI16(head, status ? 5 : 0);
    if (n < 0) return out;
    out.curves = n;
    if (!status) {
        const int64_t end = commentend(get, n, 56, oldHeadLen, plainComments);
        if (end > 0 && len >= end) {
            out.release = Release::R0;
            out.points = sumpoints(get, n, 56, 98);
            out.comments = plainComments;
        }
        return out;
    }
    const int32_t b = commentsize(head.at(96));
    // The current layout, markers and all.
    if (get(102, 2) == "A1") {
        int64_t w = 0;
        const int64_t t = sumpoints(get, n, 62, 104, &w);
        if (t >= 0) {
            const int64_t base = 111 + 62LL * n + 30 * t + 14 * w + b;
            const int64_t c3 = 106 + 62LL * n + 30 * t;
            if (len >= base && (len - base) % tuningLen == 0 && get(104 + 62LL * n, 2) == "B2" &&
                get(c3, 2) == "C3" && get(c3 + 2 + 14 * w, 2) == "D4" && get(base - 1, 2) == "E5") {
                out = {Release::R5, len, n, t, b};
                return out;
            }
        }
    }
    auto fits = [&](int cs, int32_t comments, Release r) {
        const int64_t end = commentend(get, n, cs, paramLen, comments);
        if (!exactfit(len, end)) return false;
        out = {r, len, n, sumpoints(get, n, cs, 103), comments};
        return true;
    };
    if (fits(62, b, head.mid(97, 2) == "e5" ? Release::R4b : Release::R4a)) return out;
    if (fits(58, b, Release::R4)) return out;
    const QByteArray shift = head.mid(19, 4);
    const bool looksold = oldshift(shift) || (rt::getI32(shift, 0) == 0 && texttail(head));
    const int64_t end3 = commentend(get, n, 56, paramLen, b);
    const int64_t end2 = commentend(get, n, 56, paramLen, plainComments);
    const bool e3 = exactfit(len, end3), e2 = exactfit(len, end2);
    if (e3 && (!e2 || !looksold)) return fits(56, b, Release::R3), out;
    if (e2) return fits(56, plainComments, Release::R2), out;
    if (end2 > 0 && len >= end2) {
        out = {Release::R1, len, n, sumpoints(get, n, 56, 103), plainComments};
        return out;
    }
    return out;
}

} // namespace

FileLayout detectrelease(const QByteArray& bytes, Kind kind) {
    Reader get = [&](int64_t pos, int n) {
        QByteArray b = pos - 1 < bytes.size() ? bytes.mid(pos - 1, n) : QByteArray();
        if (b.size() < n) b.append(QByteArray(n - b.size(), '\0'));
        return b;
    };
    return detect(get, bytes.size(), kind);
}

FileLayout detectrelease(const QString& path, Kind kind) {
    const int f = rt::FreeFile();
    rt::fileOpen(f, path, rt::OpenMode::Binary, rt::Access::Read);
    try {
        Reader get = [f](int64_t pos, int n) { return n > 0 ? rt::fileGet(f, pos, n) : QByteArray(); };
        const FileLayout out = detect(get, rt::fileLOF(f), kind);
        rt::fileClose(f);
        return out;
    } catch (...) {
        rt::fileClose(f);
        throw;
    }
}

} // namespace dralbo

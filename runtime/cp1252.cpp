/*
 * Converts between UTF-16 and Windows-1252, one byte for each UTF-16 unit, so lengths are equal on
 * both sides. Only 0x80 to 0x9F need the table; other codes equal their Unicode value.
 */
#include "runtime/cp1252.h"

#include "runtime/errors.h"

#include <array>

namespace rt {

namespace {

// Bytes 0x80..0x9F; the five codes the code page leaves undefined keep
// their C1 value so that they survive a round trip.
constexpr std::array<char16_t, 32> high = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the byte for a UTF-16 unit or -1 when there is none. The table is searched backwards:
// 0x20AC stands at index 0 and gives 0x80.
int codeOf(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (high[i] == u) return 0x80 + i;
    return -1;
}

} // namespace

QByteArray toCp1252(const QString& s) {
    QByteArray out;
    out.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int c = codeOf(s.at(i).unicode());
        // A character outside the BMP is two units in a QString and so becomes two question marks.
        out[i] = static_cast<char>(c < 0 ? '?' : c);
    }
    return out;
}

QString fromCp1252(const QByteArray& b) {
    QString out;
    out.resize(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) out[i] = chrval(static_cast<unsigned char>(b.at(i)));
    return out;
}

int ascval(QChar c) {
    const int code = codeOf(c.unicode());
    return code < 0 ? 63 : code;
}

QChar chrval(int code) {
    if (code < 0 || code > 255) raise(errInvalidCall);
    // The range test keeps the index within 0 to 31.
    if (code >= 0x80 && code < 0xA0) return QChar(high[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

} // namespace rt

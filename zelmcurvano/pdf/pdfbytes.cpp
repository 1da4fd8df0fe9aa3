#include "zelmcurvano/pdf/pdfbytes.h"

#include "runtime/cp1252.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pdf::bytes {

namespace {
constexpr double pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// True when v * 10^d lies exactly half-way between two integers, the one
// case where the shortest correct rounding (to even) and Qt's (away from
// zero) differ.
bool exactTie(double v, int d, double* scaled) {
    const double s = pow10[d];
    const double p = v * s;
    if (!(std::fabs(p) < 4503599627370496.0)) return false; // 2^52: no fraction left
    const double err = std::fma(v, s, -p);                  // the product's rounding error, exactly
    const double t = std::fabs(p) - std::floor(std::fabs(p));
    *scaled = std::fabs(p);
    return err == 0 && t == 0.5;
}
} // namespace

// |v| * 10^d rounded to the nearest integer when that is certain from the
// rounded product: it lies clearly off the half-way point, and small
// enough for the product's error to be far below the distance.
bool quickRound(double v, int d, uint64_t* n) {
    const double p = std::fabs(v) * pow10[d];
    if (!(p < 2147483648.0)) return false;
    const double f = std::floor(p);
    const double frac = p - f;
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    *n = static_cast<uint64_t>(f) + (frac > 0.5 ? 1 : 0);
    return true;
}

// The digits of n with a point put before the last d of them.
char* putScaled(char* o, bool negative, uint64_t n, int d) {
    char digits[32];
    char* e = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const int len = static_cast<int>(e - digits);
    if (negative) *o++ = '-';
    if (len <= d) {
        *o++ = '0';
        if (d) *o++ = '.';
        for (int k = len; k < d; ++k) *o++ = '0';
        std::memcpy(o, digits, len);
        return o + len;
    }
    std::memcpy(o, digits, len - d);
    o += len - d;
    if (d) {
        *o++ = '.';
        std::memcpy(o, digits + len - d, d);
        o += d;
    }
    return o;
}

char* fixed(char* buf, double v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    if (v == 0) v = 0; // a negative zero is written as zero
    uint64_t q = 0;
    if (decimals <= 6 && quickRound(v, decimals, &q)) return putScaled(buf, v < 0, q, decimals);
    double scaled = 0;
    if (std::isfinite(v) && exactTie(v, decimals, &scaled)) {
        // Away from zero: the integer above |v| * 10^d.
        return putScaled(buf, v < 0, static_cast<uint64_t>(std::floor(scaled)) + 1, decimals);
    }
    return std::to_chars(buf, buf + kFixedRoom, v, std::chars_format::fixed, decimals).ptr;
}

char* num(char* o, double v, int decimals) {
    char* e = fixed(o, v, decimals);
    if (*o == '-') {
        bool zero = true;
        for (const char* p = o + 1; p < e; ++p)
            if (*p >= '1' && *p <= '9') zero = false;
        if (zero) {
            std::memmove(o, o + 1, e - o - 1);
            --e;
        }
    }
    if (decimals == 0) *e++ = '.';
    return e;
}

void number(QByteArray& out, double v, int decimals) {
    char buf[kFixedRoom + 1];
    out.append(buf, num(buf, v, decimals) - buf);
}

void text(QByteArray& out, QStringView s) {
    const qsizetype at = out.size();
    out.resize(at + s.size());
    char* o = out.data() + at;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        *o++ = u < 0x80 ? static_cast<char>(u) : static_cast<char>(rt::ascval(c));
    }
}

void escaped(QByteArray& out, QStringView s) {
    const qsizetype at = out.size();
    out.resize(at + 2 * s.size());
    char* const start = out.data() + at;
    char* o = start;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '(' || u == ')') *o++ = '\\';
        *o++ = u < 0x80 ? static_cast<char>(u) : static_cast<char>(rt::ascval(c));
    }
    out.resize(at + (o - start));
}

Writer& Writer::put(const char* s) {
    while (*s) *p_++ = *s++;
    return *this;
}

Writer& Writer::put(QStringView s) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        *p_++ = u < 0x80 ? static_cast<char>(u) : static_cast<char>(rt::ascval(c));
    }
    return *this;
}

Writer& Writer::escaped(QStringView s) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '(' || u == ')') *p_++ = '\\';
        *p_++ = u < 0x80 ? static_cast<char>(u) : static_cast<char>(rt::ascval(c));
    }
    return *this;
}

Writer& Writer::integer(int v) {
    p_ = std::to_chars(p_, p_ + 16, v).ptr;
    return *this;
}

} // namespace pdf::bytes

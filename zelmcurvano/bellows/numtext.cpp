/*
 * Turns numbers into the decimal texts of the bellows tools and scans the line table and short
 * texts for counts and positions. decformat leaves the rounding to fixeddigits, which works on a
 * digit string, and then only adds the sign and the separator. listcolours and countmainlines read
 * linetab through lineat, which raises a subscript error for an index outside the table, and leave
 * their results in the shared state.
 */
#include "zelmcurvano/bellows/numtext.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bellows {

namespace {

// The magnitude with the given decimals, rounded half away from zero on its
// 15 significant digits (as the value reads in decimal, so 0.125 gives 0.13).
std::string fixeddigits(double magnitude, int decimals) {
    std::string r; // the rounded value times 10^decimals, as digits
    if (magnitude != 0) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        // The character after the leading digit is skipped whatever it is, so d holds 15 digits
        // under any C locale.
        std::string d = std::string(1, buf[0]) + std::string(buf + 2, 14);
        const int exp = std::atoi(std::strchr(buf, 'e') + 1);
        const int keep = exp + 1 + decimals;
        // keep is the number of significant digits that survive: 0.125 with 2 decimals has exp -1,
        // so keep is 2 and "12" becomes "13". At 0 the first digit alone decides, so 0.00005 with
        // 4 decimals gives "1"; below 0 the value rounds to zero.
        if (keep >= 0) {
            r = d.substr(0, std::min<size_t>(keep, d.size()));
            if (keep > static_cast<int>(d.size())) r.append(keep - d.size(), '0');
            if (keep < static_cast<int>(d.size()) && d[keep] >= '5') {
                // The carry runs left through nines: 9.99 with 1 decimal keeps "99", which turns
                // into "00" and gets a 1 in front, read as 10.0.
                int i = static_cast<int>(r.size()) - 1;
                while (i >= 0 && r[i] == '9') r[i--] = '0';
                if (i < 0)
                    r.insert(r.begin(), '1');
                else
                    ++r[i];
            }
        }
    }
    const size_t first = r.find_first_not_of('0');
    r = first == std::string::npos ? std::string() : r.substr(first);
    if (static_cast<int>(r.size()) <= decimals) r.insert(0, decimals + 1 - r.size(), '0');
    return r;
}

const LineRec& lineat(int i) {
    const auto& tab = state().linetab;
    if (i < 0 || static_cast<size_t>(i) >= tab.size()) rt::raise(rt::errSubscript);
    return tab[i];
}

} // namespace

QString decformat(double value, int16_t digits) {
    const int decimals = (digits >= 1 && digits <= 5) ? digits : 6;
    if (!std::isfinite(value)) return rt::CStr(value);
    const std::string r = fixeddigits(std::fabs(value), decimals);
    // A negative value that rounds to zero, such as -0.0004 with 3 decimals, is written without
    // its minus sign.
    const bool nonzero = r.find_first_not_of('0') != std::string::npos;
    QString out = (value < 0 && nonzero) ? QStringLiteral("-") : QString();
    out += QString::fromLatin1(r.data(), static_cast<int>(r.size() - decimals));
    out += rt::decimalSep();
    out += QString::fromLatin1(r.data() + r.size() - decimals, decimals);
    return out;
}

bool nearequal(double a, double b) {
    return rt::CSng(std::fabs(a - b)) < 0.0001f;
}

QString dotnumber(double value) {
    QString s = rt::CStr(value);
    const int comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) s[comma] = QLatin1Char('.');
    return s;
}

int16_t listcolours(int16_t n) {
    State& s = state();
    int16_t count = 0;
    for (int i = 1; i <= n; ++i) {
        const QString colour = lineat(i).colour;
        if (colour.isEmpty()) continue;
        if (count == 0) {
            s.colournames.assign(2, QString());
            s.colournames[1] = colour;
            count = 1;
            continue;
        }
        bool known = false;
        for (int k = 1; k <= count && !known; ++k) known = s.colournames[k] == colour;
        if (known) continue;
        ++count;
        s.colournames.push_back(colour);
    }
    // Reached only when every line could be read; a subscript error in the loop leaves the option
    // as it was, though colournames may already be replaced.
    core::state().parambuf.colouropt = count > 0 ? 2 : 0;
    return count;
}

void countmainlines(int16_t n) {
    State& s = state();
    s.nbmainlines = 0;
    s.nbseclines = 0;
    for (int i = 1; i <= n; ++i) {
        if (lineat(i).mainflag >= 1)
            ++s.nbmainlines;
        else
            ++s.nbseclines;
    }
}

int16_t lastkeypos(const QString& text, const QString& key) {
    if (key.isEmpty()) return 0;
    // Any lower-case match wins over a later upper-case one; a miss in both gives -1 and so
    // returns 0.
    int pos = text.lastIndexOf(key.toLower());
    if (pos < 0) pos = text.lastIndexOf(key.toUpper());
    return static_cast<int16_t>(pos + 1);
}

} // namespace bellows

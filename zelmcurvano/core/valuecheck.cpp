#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/typedvalue.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"

#include <array>
#include <cmath>
#include <limits>

namespace core {

QString checknum(QString& text, int32_t min, int32_t max) {
    if (!isnumber(text)) return QStringLiteral("nonum");
    const double v = rt::CDbl(text);
    const float single = rt::CSng(v);
    const int32_t whole = rt::CLng(v);
    if (static_cast<double>(single) != static_cast<double>(whole)) return QStringLiteral("noint");
    // The limits are compared with the locale-independent reading, as always.
    const double plain = rt::Val(text);
    if (plain > max) return QStringLiteral("tobig");
    if (plain < min) return QStringLiteral("tosmal");
    return QStringLiteral("ok");
}

QString checkrange(const QString& text, float min, float max) {
    QString copy = text;
    if (!isnumber(copy)) return QStringLiteral("nonum");
    // The reader knows only the point: under a decimal comma the first comma
    // of the copy becomes one. Probed at each call, as the locale may change.
    if (!rt::IsNumeric(QStringLiteral("1.1")) && rt::IsNumeric(QStringLiteral("1,1"))) {
        const int comma = copy.indexOf(QLatin1Char(','));
        if (comma >= 0) copy[comma] = QLatin1Char('.');
    }
    const double v = rt::Val(copy);
    // Beyond the single range the rounding gives an infinity, which the bounds
    // then judge: callers used to resume unchecked after an overflow error.
    const float s = static_cast<float>(v);
    if (s > max) return QStringLiteral("tobig");
    if (s < min) return QStringLiteral("toneg");
    // A non-zero value that single precision cannot hold.
    if (v != 0 && s == 0) return QStringLiteral("tosmal");
    return QStringLiteral("ok");
}

QString decsepfix(const QString& text) {
    try {
        rt::CSng(rt::CDbl(text));
        return text;
    } catch (const rt::Error& e) {
        if (e.number() != rt::errTypeMismatch) return text;
    } catch (...) { return text; }
    const int comma = text.indexOf(QLatin1Char(','));
    const int point = text.indexOf(QLatin1Char('.'));
    QString out = text;
    if (comma >= 0 && point < 0)
        out[comma] = QLatin1Char('.');
    else if (point >= 0 && comma < 0)
        out[point] = QLatin1Char(',');
    return out;
}

bool isnumber(QString& text) {
    text = decsepfix(text);
    return rt::IsNumeric(text);
}

double typedvalue(const QString& text) {
    QString t = decsepfix(text);
    t.replace(rt::decimalSep(), QLatin1Char('.'));
    return rt::Val(t);
}

int16_t isoptyes(const QString& value, const QString& dflt, const QString& letter) {
    QString other;
    if (letter == QLatin1String("o"))
        other = QStringLiteral("n");
    else if (letter == QLatin1String("n"))
        other = QStringLiteral("o");
    else {
        showmsg(0, core::msg(1100), 16, core::msg(98));
        return -1;
    }
    if (value == letter) return 1;
    if (value == other) return 0;
    return dflt == letter ? 1 : 0;
}

int16_t singlerange(double value) {
    // The conversion itself must not fail: beyond the range it gives infinity.
    float single;
    if (std::isnan(value))
        single = std::numeric_limits<float>::quiet_NaN();
    else if (std::fabs(value) > std::numeric_limits<float>::max())
        single = value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    else
        single = static_cast<float>(value);
    const double s = single;
    if (s > 3.402823E+38) return 2;
    if (s < -3.402823E+38) return -2;
    if (value > 0 && s < 1.401298E-45) return 1;
    if (value < 0 && s > -1.401298E-45) return -1;
    return 0;
}

QString bitof(int16_t& value, int16_t bitno) {
    std::array<bool, 9> bits{};
    for (int i = 7; i >= 0; --i) {
        const int16_t weight = static_cast<int16_t>(1 << i);
        if (weight <= value) {
            bits[i + 1] = true;
            value = static_cast<int16_t>(value - weight);
        }
    }
    if (bitno < 1 || bitno > 8) rt::raise(rt::errSubscript);
    return bits[bitno] ? QStringLiteral("1") : QStringLiteral("0");
}

bool daymonthok(int16_t number, const QString& kind) {
    if (kind == QLatin1String("d")) return number >= 1 && number <= 31;
    if (kind == QLatin1String("m")) return number >= 1 && number <= 12;
    return false;
}

bool iseven(int16_t n) {
    return n % 2 == 0;
}

int16_t max3(int16_t a, int16_t b, int16_t c) {
    if (a > b) return (c < b || a > c) ? a : c;
    return c < b ? b : c;
}

int16_t boolword(const QString& text) {
    const QString t = text.toLower();
    return (t == QLatin1String("vrai") || t == QLatin1String("true")) ? 1 : 0;
}

int32_t todecimal(const QString& digits, int16_t base) {
    int32_t total = 0;
    const int n = digits.size();
    for (int k = 1; k <= n; ++k) {
        const QChar ch = digits.at(n - k);
        double d;
        const char16_t u = ch.toLower().unicode();
        if (u >= u'a' && u <= u'f')
            d = 10 + (u - u'a');
        else
            d = rt::Val(QString(ch));
        if (d == 0) continue; // adds nothing, whatever the power
        const double power = std::pow(static_cast<double>(base), k - 1);
        if (!std::isfinite(power)) rt::raise(rt::errOverflow);
        total = rt::CLng(total + d * power);
    }
    return total;
}

QString tobase(int32_t value, int16_t base) {
    // Other bases would never finish the digit count (0, 1 and negatives).
    if (base < 2 || base > 16) rt::raise(rt::errInvalidCall);
    if (value == 0) return QStringLiteral("0");
    int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
    std::array<int, 33> digit{};
    int top = 0;
    for (int place = 32; place >= 1; --place) {
        const double power = std::pow(static_cast<double>(base), place - 1);
        while (power <= static_cast<double>(rest)) {
            rest -= static_cast<int64_t>(power);
            ++digit[place];
        }
        if (digit[place] && !top) top = place;
    }
    QString out = value < 0 ? QStringLiteral("-") : QString();
    for (int place = top; place >= 1; --place)
        out += QChar(digit[place] < 10 ? u'0' + digit[place] : u'A' + digit[place] - 10);
    return out;
}

} // namespace core

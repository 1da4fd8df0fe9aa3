// Small exports of single needs: the time-text arithmetic calforgiga, the
// months of 31 days, bit shifts, and the empty data-set family of allopen.
#include "dorvik6/smallexports.h"
#include "dorvik6/boundary.h"
#include "dorvik6/debuglog.h"
#include "dorvik6/exports.h"
#include "dorvik6/notice.h"

#include "runtime/vbstr.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace dorvik {

namespace {
constexpr double kEpoch = 62136979200.0; // seconds in 719178 days: day 0 to 1 January 1970

// The point form is tried first, and the separator of rt::decimalSep() is turned into a point only
// when that fails. An empty term returns before v is written, so callers use v only after true.
bool readTerm(const QString& term, double& v) {
    const QString t = term.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    v = QLocale::c().toDouble(t, &ok);
    if (!ok && rt::decimalSep() != QLatin1Char('.')) {
        QString d = t;
        d.replace(rt::decimalSep(), QLatin1Char('.'));
        v = QLocale::c().toDouble(d, &ok);
    }
    return ok;
}
} // namespace

// Works left to right, with sign holding the sign that stood before rest. "10+5-3" cuts at +,
// giving 10, then at -, giving 15, and the last term 3 is taken off, leaving 12. When it returns
// false, sum may already hold the terms read so far.
bool sumOfTerms(const QString& text, double& sum) {
    sum = 0;
    QString rest = text;
    double sign = 1;
    for (int cuts = 0;; ++cuts) {
        int p = -1;
        for (int i = 0; i < rest.size(); ++i) {
            if (rest[i] == QLatin1Char('+') || rest[i] == QLatin1Char('-')) {
                p = i;
                break;
            }
        }
        // No sign after the first character: the rest is the last term.
        bool later = false;
        for (int i = 1; i < rest.size() && !later; ++i)
            later = rest[i] == QLatin1Char('+') || rest[i] == QLatin1Char('-');
        double v = 0;
        // A lone leading sign belongs to the number, so "5--3" cuts once, reads "-3" whole and
        // gives 5 - (-3) = 8.
        if (p < 0 || (p == 0 && !later)) {
            if (!readTerm(rest, v)) return false;
            sum += sign * v;
            return true;
        }
        // cuts starts at 0, so the tenth cut still passes with cuts at 9 and a text may hold
        // eleven terms.
        if (cuts >= 10) return false;
        if (!readTerm(rest.left(p), v)) return false; // an empty term included
        sum += sign * v;
        sign = rest[p] == QLatin1Char('-') ? -1 : 1;
        rest = rest.mid(p + 1);
    }
}

// QString::number pads the exponent to two digits, so 0.00001 arrives as "1e-05"; the sign is set
// aside, the leading zero dropped and the parts joined as "1E-5".
QString floatText(double v) {
    QString s = QString::number(v, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e < 0) return s;
    QString mant = s.left(e), exp = s.mid(e + 1);
    const bool neg = exp.startsWith(QLatin1Char('-'));
    if (exp.startsWith(QLatin1Char('+')) || neg) exp.remove(0, 1);
    while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
    return mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
}

} // namespace dorvik

using namespace dorvik;

// number is both input and output: its text gives the start value, op1 with b and then op2 with c
// are applied strictly in that order, and the result replaces the text. The paths that return 0
// leave the text as it came.
DORVIK_API int16_t calforgiga(int32_t a, int32_t b, int32_t c, int16_t op1, int16_t op2, int16_t* number,
                              int16_t flag, int16_t d) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        const QString text = fromcodestr(number);
        double v;
        if (text == QLatin1String("0")) {
            v = a;
        } else {
            if (!sumOfTerms(text, v)) return 0;
            // With flag set, a nonzero d adds the offset before the operations, while d of zero
            // takes it off after them, whichever way the start value was found.
            if (flag != 0 && d != 0) v += kEpoch;
        }
        auto apply = [](double x, int16_t op, double y, bool& bad) {
            switch (op) {
            case 1: return x + y;
            case 2: return x - y;
            case 3: return x * y;
            case 5:
                if (y == 0) bad = true; // no infinite text goes back
                return y == 0 ? x : x / y;
            case 4: notice(QStringLiteral("unavailable function")); return x;
            default: return x;
            }
        };
        bool bad = false;
        v = apply(v, op1, b, bad);
        if (op2 != 0) v = apply(v, op2, c, bad);
        if (bad) return 0;
        if (flag != 0 && d == 0) v -= kEpoch;
        tocodestr(floatText(v), number);
        return 1;
    });
}

DORVIK_API int16_t ismonth1(uint8_t month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 1;
    default: return 0;
    }
}

// Shifting as unsigned keeps a negative value or a bit moved into the sign place well defined, and
// the mask keeps the count below the width of the type.
DORVIK_API int32_t decall(int32_t a, int16_t s) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << (s & 31));
}

DORVIK_API uint32_t decalr(uint32_t a, int16_t s) {
    return a >> (s & 31);
}

// Opening with Truncate creates a missing file and empties an existing one. Each QFile closes as
// its pass ends, and a failure gives a notice without stopping the others.
DORVIK_API void allopen() {
    guardedVoid([] {
        const QString base = privateFile(QStringLiteral("c:\\temp\\shutter.xy"));
        for (const QString& suffix : {QString(), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}) {
            QFile f(base + suffix);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                notice(QStringLiteral("cannot create ") + f.fileName(), true);
        }
    });
}

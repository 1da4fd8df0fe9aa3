/*
 * Turns numbers and dates into text and back, and supplies string functions that count positions
 * from 1. Number output goes through toDecimal, which cuts a value to a limited count of
 * significant digits; general lays these out for CStr, Str and CStrSingle, and formatSection fits
 * them to a pattern for Format. Input goes through scanRadix and scanNumber, loosely for Val and
 * strictly for CDbl and IsNumeric. Separators come from the system locale unless testSep is set,
 * except in Str and Val, which use a point.
 */
#include "runtime/vbstr.h"

#include "runtime/errors.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {

// Zero means that the system locale decides; another value replaces the decimal separator and also
// steers groupSep.
QChar testSep = QChar(0);

bool isBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A finite non-negative value as decimal digits: value = 0.D x 10^point,
// D without leading or trailing zeros ("" for zero).
struct Decimal {
    QByteArray digits;
    // Place of the decimal point counted from the first digit: 123.456 is "123456" with 3, 0.05 is
    // "5" with -1.
    int point = 0;
};

// Rounds through printf's exponent form, which drops binary noise: 0.1 + 0.2 at 15 digits prints
// as 3.00000000000000e-01 and leaves "3" with point 0. Zero and non-finite values give no digits.
Decimal toDecimal(double a, int significant) {
    Decimal d;
    if (a == 0 || !std::isfinite(a)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, a);
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9') d.digits.append(*p);
    // The printed mantissa has one digit before its point and Decimal has none, hence the 1 added
    // to the exponent.
    d.point = std::atoi(e + 1) + 1;
    while (d.digits.endsWith('0')) d.digits.chop(1);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void roundDigits(Decimal& d, int keep) {
    // With no more digits than asked there is nothing to round; digitAt supplies the zeros behind
    // them.
    if (keep >= d.digits.size()) return;
    // The value is then less than a tenth of the last place kept, so it becomes zero: 0.001
    // without decimals has point -2 and keep -2.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits.at(keep) >= '5';
    d.digits.truncate(keep);
    if (up) {
        // Carries leftwards through nines. When the carry leaves the front, the number has grown
        // by one place: "999" with point 1, kept to 2 digits, becomes "1" with point 2. With keep
        // 0 the loop does not run and the carry alone is the result, as when 0.5 becomes 1.
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[i] == '9') {
                d.digits[i] = '0';
            } else {
                ++d.digits[i];
                break;
            }
        }
        if (i < 0) {
            d.digits.prepend('1');
            ++d.point;
        }
    }
    while (d.digits.endsWith('0')) d.digits.chop(1);
    if (d.digits.isEmpty()) d.point = 0;
}

// An index outside the stored digits gives a zero, which covers both the trimmed zeros at the end
// and those between the separator and the first digit.
QString digitAt(const Decimal& d, int index) { // index 0 = first digit after "0."
    return QString(QChar(index >= 0 && index < d.digits.size() ? d.digits.at(index) : '0'));
}

// The general form of a number with `sig` significant digits.
QString general(double v, int sig, int maxFixedExp, QChar sep, bool strBlank) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const bool neg = v < 0;
    Decimal d = toDecimal(std::fabs(v), sig);
    QString out;
    if (d.digits.isEmpty()) {
        out = QStringLiteral("0");
    } else {
        // The exponent with one digit before the separator. With maxFixedExp 14, 1E14 is written
        // out in full and 1E15 becomes "1E+15"; 0.0001 stays fixed and 0.00001 becomes "1E-05".
        const int e10 = d.point - 1;
        if (e10 >= -4 && e10 <= maxFixedExp) {
            if (d.point > 0) {
                // Zeros trimmed by toDecimal come back here: "1" with point 3 gives 100.
                for (int i = 0; i < d.point; ++i) out += digitAt(d, i);
                if (d.digits.size() > d.point) out += sep + QString::fromLatin1(d.digits.mid(d.point));
            } else {
                // Str drops the zero before the separator: 0.05 gives " .05", where CStr gives
                // "0.05".
                out = (strBlank ? QString() : QStringLiteral("0")) + sep + QString(-d.point, QChar('0')) +
                      QString::fromLatin1(d.digits);
            }
        } else {
            out = QChar(d.digits.at(0));
            if (d.digits.size() > 1) out += sep + QString::fromLatin1(d.digits.mid(1));
            out += QStringLiteral("E%1%2").arg(e10 < 0 ? '-' : '+').arg(std::abs(e10), 2, 10, QChar('0'));
        }
    }
    if (neg) return '-' + out;
    // Str keeps the place of the sign as a blank when there is no minus.
    return strBlank ? ' ' + out : out;
}

// Reads an optionally signed decimal number from s at i, the separator being
// sep; blanks are skipped when skipBlanks. Returns the clean text read.
QString scanNumber(const QString& s, qsizetype& i, QChar sep, bool skipBlanks, bool& anyDigit) {
    // The text built here uses a point and a lower-case e whatever was read, so that it can be
    // parsed in the C locale. The caller learns from i where the number ended and from anyDigit
    // whether there was one.
    QString t;
    anyDigit = false;
    auto skip = [&] {
        while (skipBlanks && i < s.size() && isBlank(s[i])) ++i;
    };
    skip();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) t += s[i++];
    skip();
    for (; i < s.size(); ++i) {
        // isDigit also accepts the digits of other scripts, so the code point limits them to
        // ASCII.
        if (s[i].isDigit() && s[i].unicode() < 128) {
            t += s[i];
            anyDigit = true;
        } else if (!(skipBlanks && isBlank(s[i]))) {
            break;
        }
    }
    if (i < s.size() && s[i] == sep) {
        t += '.';
        for (++i; i < s.size(); ++i) {
            if (s[i].isDigit() && s[i].unicode() < 128) {
                t += s[i];
                anyDigit = true;
            } else if (!(skipBlanks && isBlank(s[i]))) {
                break;
            }
        }
    }
    if (anyDigit && i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        // The exponent is read ahead with j and taken over only if it has a digit: "3E" yields 3
        // and leaves i on the E. D marks an exponent as well as E.
        qsizetype j = i + 1;
        QString ex = QStringLiteral("e");
        auto skipj = [&] {
            while (skipBlanks && j < s.size() && isBlank(s[j])) ++j;
        };
        skipj();
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
        bool expDigit = false;
        for (; j < s.size(); ++j) {
            if (s[j].isDigit() && s[j].unicode() < 128) {
                ex += s[j];
                expDigit = true;
            } else if (!(skipBlanks && isBlank(s[j]))) {
                break;
            }
        }
        if (expDigit) {
            t += ex;
            i = j;
        }
    }
    return t;
}

// "&H1F" / "&O17" at i; false when s holds no such prefix there.
bool scanRadix(const QString& s, qsizetype& i, bool whole, double& out) {
    // i moves only when true is returned, so after false the caller can try a decimal number from
    // the same place.
    if (i + 1 >= s.size() || s[i] != '&') return false;
    const QChar k = s[i + 1].toUpper();
    if (k != 'H' && k != 'O') return false;
    const int base = k == 'H' ? 16 : 8;
    qsizetype j = i + 2;
    quint64 v = 0;
    int n = 0;
    for (; j < s.size(); ++j) {
        const int dv = QStringLiteral("0123456789ABCDEF").indexOf(s[j].toUpper());
        if (dv < 0 || dv >= base) break;
        v = v * base + dv;
        // Checked after each digit, which also keeps v far below the 64-bit limit.
        if (v > 0xFFFFFFFFull) raise(errOverflow);
        ++n;
    }
    // Strict callers need at least one digit and nothing behind it; Val takes "&H" alone as 0 and
    // stops at the first foreign character.
    if (whole && (n == 0 || j != s.size())) return false;
    // For hex the count of digits decides the sign: "&HFFFF" is -1, while "&H0FFFF" has five
    // digits and is 65535.
    i = j;
    // Up to 4 hex (6 octal) digits the value is an Integer, else a Long.
    if ((base == 16 && n <= 4) || (base == 8 && v <= 0xFFFF))
        out = static_cast<int16_t>(v);
    else
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

double finish(const QString& t) {
    if (t.isEmpty() || t == "+" || t == "-" || t == "." || t == "+." || t == "-.") return 0;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    // A number beyond a Double is read again with strtod, which gives infinity for it, and so
    // raises the overflow.
    if (!ok || !std::isfinite(v)) {
        v = std::strtod(t.toLatin1().constData(), nullptr);
        if (!std::isfinite(v)) raise(errOverflow);
    }
    return v;
}

// Strict reading: blanks and tabs around the number are allowed, but nothing else may be left
// over, and group separators are refused. A radix number beyond 32 bits raises from scanRadix
// instead of returning false.
bool parseLocale(const QString& s, double& out) {
    QString t = s;
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t')) t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t')) t.chop(1);
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    if (scanRadix(t, i, true, out)) return true;
    bool anyDigit = false;
    QString clean = scanNumber(t, i, decimalSep(), false, anyDigit);
    if (!anyDigit || i != t.size()) return false;
    bool ok = false;
    out = QLocale::c().toDouble(clean, &ok);
    // A number too large for a Double counts as unreadable here, so CDbl reports a type mismatch
    // for it, where Val raises an overflow.
    return ok && std::isfinite(out);
}

// One section of a number pattern, formatted for a non-negative value.
struct Section {
    QString text;
    // Judged after rounding, so that Format can leave out the minus of a value shown as zero.
    bool isZero = true;
};

// Works in passes: splits the pattern into tokens, counts the placeholders, rounds the value to
// the digits they can show, gives the slots their text in fill, then joins literals and slots in
// pattern order. The value must be finite and not negative; the caller adds a sign.
Section formatSection(double a, const QString& pat) {
    enum Kind { Lit, D0, DH, Point, Exp };
    struct Tok {
        Kind k;
        QString lit;
        bool plus = false;
    };
    QList<Tok> toks;
    bool grouping = false, percent = false, seenPoint = false, seenExp = false;
    for (qsizetype i = 0; i < pat.size(); ++i) {
        const QChar c = pat[i];
        if (c == '\\' && i + 1 < pat.size()) {
            toks.append(Tok{Lit, QString(pat[++i])});
        } else if (c == '"') {
            qsizetype j = pat.indexOf('"', i + 1);
            // An unclosed quote runs to the end of the pattern.
            if (j < 0) j = pat.size();
            toks.append(Tok{Lit, pat.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == '0') {
            toks.append(Tok{D0, {}});
        } else if (c == '#') {
            toks.append(Tok{DH, {}});
        } else if (c == '.' && !seenPoint && !seenExp) {
            // The first point ahead of an exponent is the separator; a later one falls through and
            // is printed as a literal.
            toks.append(Tok{Point, {}});
            seenPoint = true;
        } else if (c == ',' && !seenPoint && !seenExp) {
            // The comma prints nothing itself and its exact place does not matter: before the
            // point it turns on grouping by threes for the whole integer part.
            grouping = true;
        } else if ((c == 'E' || c == 'e') && !seenExp && i + 1 < pat.size() &&
                   (pat[i + 1] == '+' || pat[i + 1] == '-')) {
            // An E counts as an exponent only with a sign behind it; lit keeps its case for the
            // output.
            toks.append(Tok{Exp, QString(c), pat[i + 1] == '+'});
            seenExp = true;
            ++i;
        } else {
            // The percent sign is printed as well as scaling the value; a quoted or escaped one
            // was taken above and does not scale.
            if (c == '%') percent = true;
            toks.append(Tok{Lit, QString(c)});
        }
    }
    int nInt = 0, nFrac = 0, nExp = 0, nExp0 = 0;
    bool afterPoint = false, afterExp = false, hasExp = false;
    for (const Tok& t : toks) {
        if (t.k == Point)
            afterPoint = true;
        else if (t.k == Exp)
            afterExp = hasExp = true;
        else if (t.k == D0 || t.k == DH) {
            if (afterExp) {
                ++nExp;
                if (t.k == D0) ++nExp0;
            } else if (afterPoint) {
                ++nFrac;
            } else {
                ++nInt;
            }
        }
    }
    // Scaled before the cut to 15 digits, which removes the noise of the product: 0.07 * 100 is
    // 7.000000000000001 in a double and becomes 7.
    if (percent) a *= 100;
    Decimal d = toDecimal(a, 15);
    QString intDigits, fracDigits, expText;
    if (hasExp) {
        // The integer placeholders set how many digits stand before the separator. 12345 in
        // "0.00E+00" keeps 1 + 2 digits, has point 5 and so exponent 4, and gives "1.23E+04".
        const int lead = std::max(nInt, 1);
        int e10 = 0;
        if (!d.digits.isEmpty()) {
            roundDigits(d, lead + nFrac);
            // Taken after the rounding, which may move the point: 9.999 in "0.00E+00" rounds to 10
            // and must give "1.00E+01".
            e10 = d.point - lead;
        }
        for (int i = 0; i < lead && !d.digits.isEmpty(); ++i) intDigits += digitAt(d, i);
        while (intDigits.startsWith('0') && intDigits.size() > 1) intDigits.remove(0, 1);
        if (intDigits == "0") intDigits.clear();
        for (int i = 0; i < nFrac; ++i)
            fracDigits += d.digits.isEmpty() ? QStringLiteral("0") : digitAt(d, lead + i);
        QString ed = QString::number(std::abs(e10));
        // The zeros behind the E set the least width of the exponent; a longer one is not cut.
        if (ed.size() < nExp0) ed = QString(nExp0 - ed.size(), QChar('0')) + ed;
        expText = ed;
        // E+ shows either sign, E- shows only a minus.
        for (Tok& t : toks)
            if (t.k == Exp)
                t.lit += e10 < 0 ? QStringLiteral("-") : (t.plus ? QStringLiteral("+") : QString());
    } else {
        // The count runs from the first stored digit: 1234.567 in "0.00" keeps 4 + 2 digits,
        // 123457. Below 0.1 the point is negative and fewer digits are kept.
        roundDigits(d, d.point + nFrac);
        // Uses the point as the rounding left it. Below 1 there are no integer digits, and a 0
        // placeholder supplies the zero later.
        for (int i = 0; i < d.point; ++i) intDigits += digitAt(d, i);
        for (int i = 0; i < nFrac; ++i) fracDigits += digitAt(d, d.point + i);
    }
    Section out;
    out.isZero = d.digits.isEmpty();

    // The integer digits, right to left over the integer placeholders; the
    // digits beyond the placeholders go before the first one.
    QList<int> intSlots, fracSlots;
    {
        bool ap = false, ae = false;
        for (int i = 0; i < toks.size(); ++i) {
            const Tok& t = toks[i];
            if (t.k == Point)
                ap = true;
            else if (t.k == Exp)
                ae = true;
            else if (t.k == D0 || t.k == DH) {
                if (ae) continue;
                (ap ? fracSlots : intSlots).append(i);
            }
        }
    }
    // One text for each token, indexed like toks; a placeholder that shows nothing keeps an empty
    // text.
    QList<QString> fill(toks.size());
    if (grouping) {
        int minDigits = 0;
        for (int k = 0; k < intSlots.size(); ++k)
            if (toks[intSlots[k]].k == D0) {
                // The leftmost 0 sets the least count of digits: "0,000" needs 4, so 12 becomes
                // "0,012".
                minDigits = intSlots.size() - k;
                break;
            }
        QString digits = intDigits;
        if (digits.size() < minDigits) digits = QString(minDigits - digits.size(), QChar('0')) + digits;
        // Going from the right keeps the places further left valid: 1234567 becomes 1234,567 and
        // then 1,234,567.
        for (qsizetype p = digits.size() - 3; p > 0; p -= 3) digits.insert(p, groupSep());
        // The grouped number goes whole into the first slot, and the other integer slots stay
        // empty.
        if (!intSlots.isEmpty()) fill[intSlots.first()] = digits;
    } else {
        const int n = static_cast<int>(intSlots.size());
        for (int r = 0; r < n; ++r) {
            // Slots are matched from the right, so literals between them keep their places: 123 in
            // "00-00" gives "01-23", and 1234 in "0-0" gives "123-4" once the surplus digits are
            // added in front.
            const int slot = intSlots[n - 1 - r];
            const qsizetype idx = intDigits.size() - 1 - r;
            if (idx >= 0)
                fill[slot] = intDigits[idx];
            else if (toks[slot].k == D0)
                fill[slot] = QStringLiteral("0");
        }
        if (intDigits.size() > n && n > 0)
            fill[intSlots.first()].prepend(intDigits.left(intDigits.size() - n));
    }
    // Fraction digits left to right, dropping trailing zeros under "#".
    int lastKept = -1;
    // fracDigits has one digit for each fraction slot, so k indexes both. 1.5 in "0.0##" has the
    // digits 500 and keeps just the first.
    for (int k = 0; k < fracSlots.size(); ++k)
        if (toks[fracSlots[k]].k == D0 || fracDigits[k] != '0') lastKept = k;
    for (int k = 0; k <= lastKept; ++k) fill[fracSlots[k]] = fracDigits[k];
    // Without integer placeholders the integer digits go in front of the point: 12.3 in ".00"
    // gives "12.30".
    QString extraInt = intSlots.isEmpty() ? intDigits : QString();
    bool extraPlaced = false;
    for (int i = 0; i < toks.size(); ++i) {
        const Tok& t = toks[i];
        if (!extraPlaced && !extraInt.isEmpty() && (t.k == Point || t.k == D0 || t.k == DH || t.k == Exp)) {
            out.text += extraInt;
            extraPlaced = true;
        }
        switch (t.k) {
        case Lit: out.text += t.lit; break;
        case Point: out.text += decimalSep(); break;
        case Exp: out.text += t.lit + expText; break;
        default: out.text += fill[i]; break;
        }
    }
    if (!extraPlaced) out.text += extraInt;
    return out;
}

// Cuts a pattern at the semicolons outside quotes and escapes. Quotes and backslashes stay in the
// pieces, because formatSection reads them again. There is at least one piece, even for an empty
// pattern, so Format can use the first without a check.
QStringList splitSections(const QString& p) {
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == '\\' && i + 1 < p.size() && !quoted) {
            cur += c;
            cur += p[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

} // namespace

QChar decimalSep() {
    if (testSep != QChar(0)) return testSep;
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.at(0);
}

void setDecimalSepForTests(QChar c) {
    testSep = c;
}

QChar groupSep() {
    // The two separators must differ: with a comma as the test's decimal separator, groups are
    // split by a no-break space, otherwise by a comma.
    if (testSep != QChar(0)) return testSep == ',' ? QChar(0xA0) : QChar(',');
    const QString g = QLocale::system().groupSeparator();
    return g.isEmpty() ? QChar(',') : g.at(0);
}

// Takes as much of the front as makes a number and ignores the rest: " 1 2.5kg" is 12.5 and "abc"
// is 0. A number that is too large still raises an overflow.
double Val(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    double radix = 0;
    if (scanRadix(s, i, false, radix)) return radix;
    bool anyDigit = false;
    const QString t = scanNumber(s, i, QChar('.'), true, anyDigit);
    return anyDigit ? finish(t) : 0;
}

QString CStr(double v) {
    return general(v, 15, 14, decimalSep(), false);
}

// Uses a point in every locale, so Val can read the text back.
QString Str(double v) {
    return general(v, 15, 14, QChar('.'), true);
}

// Seven digits hide what the widening to double adds: a Single 0.1 widens to 0.100000001490116 and
// prints as 0.1. From 1E+07 on the exponent form is used.
QString CStrSingle(float v) {
    return general(static_cast<double>(v), 7, 6, decimalSep(), false);
}

double CDbl(const QString& s) {
    double v = 0;
    if (!parseLocale(s, v)) raise(errTypeMismatch);
    return v;
}

bool IsNumeric(const QString& s) {
    double v = 0;
    // scanRadix raises for a prefixed number beyond 32 bits; here that means not numeric.
    try {
        return parseLocale(s, v);
    } catch (const Error&) { return false; }
}

QString Format(double v, const QString& pattern) {
    const QString named = pattern.trimmed().toLower();
    if (pattern.isEmpty() || named == "general number") return CStr(v);
    // These names stand for ordinary patterns and come back through this function, so signs and
    // rounding follow the same path.
    if (named == "fixed") return Format(v, QStringLiteral("0.00"));
    if (named == "standard") return Format(v, QStringLiteral("#,##0.00"));
    if (named == "percent") return Format(v, QStringLiteral("0.00%"));
    if (named == "scientific") return Format(v, QStringLiteral("0.00E+00"));
    if (named == "yes/no") return v != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == "true/false") return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == "on/off") return v != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    // toDecimal gives no digits for NaN and infinity, so a pattern would show them as zero.
    if (!std::isfinite(v)) return CStr(v);
    const QStringList sec = splitSections(pattern);
    // The second section gets the bare magnitude and must show the sign itself: -2.5 in
    // "0.0;(0.0)" gives "(2.5)". When it is empty, the first section serves, with a minus.
    if (v < 0 && sec.size() > 1 && !sec[1].isEmpty()) return formatSection(-v, sec[1]).text;
    // Holds for an exact zero; a small value that merely rounds to zero stays with the section for
    // its sign.
    if (v == 0 && sec.size() > 2 && !sec[2].isEmpty()) return formatSection(0, sec[2]).text;
    Section s = formatSection(std::fabs(v), sec[0]);
    // -0.001 in "0.00" gives "0.00", not "-0.00".
    if (v < 0 && !s.isZero) return '-' + s.text;
    return s.text;
}

QString Format(const QString& s, const QString& pattern) {
    int nSlots = 0;
    bool leftToRight = false, lower = false, upper = false;
    for (QChar c : pattern) {
        if (c == '@' || c == '&')
            ++nSlots;
        else if (c == '!')
            leftToRight = true;
        else if (c == '<')
            lower = true;
        else if (c == '>')
            upper = true;
    }
    QString text = lower ? s.toLower() : upper ? s.toUpper() : s;
    if (nSlots == 0) return pattern.isEmpty() ? text : pattern;
    // Each placeholder gets one character: the first nSlots from the right
    // (or the left with "!"); characters beyond the nSlots stay with the text.
    QString out;
    // Right-aligned text that is too long puts its surplus before the first slot: "abcd" in "@@"
    // writes "ab" there and fills the slots with "cd".
    const qsizetype extra = std::max<qsizetype>(0, text.size() - nSlots);
    qsizetype next = leftToRight ? 0 : text.size() - std::min<qsizetype>(text.size(), nSlots);
    int slotIndex = 0;
    // The first slot that gets a character: "abc" in "@@@@@" leaves slots 0 and 1 empty, which
    // print a blank for @ and nothing for &.
    const int firstFilled =
        leftToRight ? 0 : nSlots - static_cast<int>(std::min<qsizetype>(text.size(), nSlots));
    for (QChar c : pattern) {
        if (c == '!' || c == '<' || c == '>') continue;
        if (c == '@' || c == '&') {
            if (slotIndex == 0 && extra > 0) out += leftToRight ? QString() : text.left(extra);
            const bool filled = leftToRight ? next < text.size() : slotIndex >= firstFilled;
            if (filled)
                out += text[next++];
            else if (c == '@')
                out += ' ';
            ++slotIndex;
        } else {
            out += c;
        }
    }
    // Filled from the left, surplus characters follow the whole pattern.
    if (leftToRight && next < text.size()) out += text.mid(next);
    return out;
}

QString formatDate(double serial, const QString& pattern) {
    if (!std::isfinite(serial)) raise(errOverflow);
    // Days count from 30 December 1899. The fraction is a time of day that runs forward for
    // negative serials too: -1.25 is 29 December 1899 at 06:00.
    const double days = std::trunc(serial);
    int64_t secs = std::llround(std::fabs(serial - days) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    // Rounding can reach a full day: a fraction of 0.999999 gives 86400 seconds, which addSecs
    // would wrap to midnight of the same date. The date therefore moves one day away from zero,
    // backwards for a negative serial.
    if (secs >= 86400) {
        secs -= 86400;
        date = date.addDays(serial < 0 ? -1 : 1);
    }
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(secs));
    const QString named = pattern.trimmed().toLower();
    if (named.isEmpty() || named == "general date") {
        QString d = date.toString(QStringLiteral("dd/MM/yyyy"));
        // A time of exactly midnight is left out.
        return secs ? d + ' ' + time.toString(QStringLiteral("hh:mm:ss")) : d;
    }
    if (named == "short date") return date.toString(QStringLiteral("dd/MM/yyyy"));
    if (named == "long date") return QLocale::system().toString(date, QLocale::LongFormat);
    if (named == "long time") return time.toString(QStringLiteral("hh:mm:ss"));
    if (named == "short time") return time.toString(QStringLiteral("hh:mm"));

    const QLocale loc = QLocale::system();
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        // Length of the run of one letter, case ignored; it selects the form, as d, dd, ddd and
        // dddd do for the day.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == lc) ++run;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); };
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            qsizetype j = pattern.indexOf('"', i + 1);
            if (j < 0) j = pattern.size();
            out += pattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // Tested before the single letters, which would read the M as a month. The case of the
        // first letter sets the case of the result.
        if (pattern.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool pm = time.hour() >= 12;
            const QString t = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            out += pattern[i].isUpper() ? t : t.toLower();
            i += 5;
            continue;
        }
        if (lc == 'd') {
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += two(date.day());
            else if (run == 3)
                out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (lc == 'm') {
            // "m" after an hour means minutes, as in "hh:mm".
            if (lastWasHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += two(date.month());
            else if (run == 3)
                out += loc.monthName(date.month(), QLocale::ShortFormat);
            else
                out += loc.monthName(date.month(), QLocale::LongFormat);
        } else if (lc == 'y') {
            if (run <= 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
        } else if (lc == 'h') {
            out += run == 1 ? QString::number(time.hour()) : two(time.hour());
        } else if (lc == 'n') {
            out += run == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (lc == 's') {
            out += run == 1 ? QString::number(time.second()) : two(time.second());
        } else if (lc == 'q') {
            // Integer division groups the months by threes: month 3 gives 5 / 3 = 1, month 4 gives
            // 6 / 3 = 2.
            out += QString::number((date.month() + 2) / 3);
        } else {
            out += QString(run, c);
        }
        // A colon or blank keeps the hour in force, so "hh:mm" shows minutes, while the slash in
        // "dd/mm" ends it. Quoted and escaped text jumps past this test and leaves the state as it
        // is.
        if (lc == 'h')
            lastWasHour = true;
        else if (lc != ':' && lc != ' ')
            lastWasHour = false;
        i += run;
    }
    return out;
}

// A len of -1 means up to the end, and a len that reaches past the end is cut there. A start past
// the end gives an empty text, not an error.
QString Mid(const QString& s, int start, int len) {
    if (start < 1 || len < -1) raise(errInvalidCall);
    if (start > s.size()) return QString();
    return len == -1 ? s.mid(start - 1) : s.mid(start - 1, len);
}

// An n beyond the length gives the whole text, here and in Right.
QString Left(const QString& s, int n) {
    if (n < 0) raise(errInvalidCall);
    return s.left(n);
}

QString Right(const QString& s, int n) {
    if (n < 0) raise(errInvalidCall);
    return s.right(n);
}

// Zero means not found, which the added 1 makes of indexOf's -1. The order of the tests counts: a
// start past the end gives 0 even when find is empty, so an empty s yields 0 for every find.
int InStr(int start, const QString& s, const QString& find) {
    if (start < 1) raise(errInvalidCall);
    if (start > s.size()) return 0;
    if (find.isEmpty()) return start;
    return static_cast<int>(s.indexOf(find, start - 1)) + 1;
}

// Removes spaces and leaves tabs and line ends, as RTrim does at the other end.
QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.left(n);
}

QString Trim(const QString& s) {
    return LTrim(RTrim(s));
}

QString Space(int n) {
    if (n < 0) raise(errInvalidCall);
    return QString(n, QChar(' '));
}

QString String(int n, QChar c) {
    if (n < 0) raise(errInvalidCall);
    return QString(n, c);
}

QString UCase(const QString& s) {
    return s.toUpper();
}

QString LCase(const QString& s) {
    return s.toLower();
}

// Negative values are shown as 32-bit two's complement whatever the width of long: -1 gives
// FFFFFFFF.
QString Hex(long v) {
    return QString::number(
               v < 0 ? static_cast<qulonglong>(static_cast<uint32_t>(v)) : static_cast<qulonglong>(v), 16)
        .toUpper();
}

// Treats negative values as Hex does: -1 gives 37777777777.
QString Oct(long v) {
    return QString::number(
        v < 0 ? static_cast<qulonglong>(static_cast<uint32_t>(v)) : static_cast<qulonglong>(v), 8);
}

} // namespace rt

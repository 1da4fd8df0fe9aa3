#include "zelmcurvano/extdata/readers/text.h"

#include "zelmcurvano/extdata/readers/source.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>

#include <QtEndian>

#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace extdata {

namespace {

// A quote opened in the record that starts at `record` and never closed: the
// error names the record's line of the file, from 1 (CR LF, CR and LF each
// end a line).
[[noreturn]] void unclosedquote(const QChar* d, qsizetype record) {
    int line = 1;
    for (qsizetype i = 0; i < record; ++i)
        if (d[i] == QLatin1Char('\n') || (d[i] == QLatin1Char('\r') && d[i + 1] != QLatin1Char('\n'))) ++line;
    throw rt::Error(adErrProvider,
                    rt::errorWords("Un champ entre guillemets n'est pas fermé : ligne %1 du fichier texte.",
                                   "A quoted field is not closed: line %1 of the text file.")
                        .arg(line),
                    line);
}

} // namespace

std::vector<QStringList> splitdelimited(const QString& text, QChar separator) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, wasquoted = false, any = false;
    const qsizetype n = text.size();
    const QChar* d = text.constData();
    qsizetype record = 0; // where the record being split begins
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && d[i + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Everything up to the next quote belongs to the field.
                qsizetype j = i + 1;
                while (j < n && d[j] != QLatin1Char('"')) ++j;
                field.append(d + i, j - i);
                i = j - 1;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty() && !wasquoted) {
            quoted = wasquoted = any = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            wasquoted = false;
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n')) ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows.push_back(row);
            }
            row.clear();
            field.clear();
            wasquoted = any = false;
            record = i + 1;
        } else {
            // A plain character: with the field no longer empty, a quote is
            // plain too, so the run goes on to the separator or the line's end.
            qsizetype j = i + 1;
            while (j < n && d[j] != separator && d[j] != QLatin1Char('\r') && d[j] != QLatin1Char('\n')) ++j;
            field.append(d + i, j - i);
            i = j - 1;
            any = true;
        }
    }
    if (quoted) unclosedquote(d, record);
    if (any || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

namespace {

enum class Guess { Unknown, Integer, Double, Date, Text };

// The kind of a value, and in value the number it reads as.
Guess guessof(const QString& s, double& value) {
    bool ok = false;
    const qlonglong i = s.toLongLong(&ok);
    if (ok && i >= INT32_MIN && i <= INT32_MAX) {
        value = double(i);
        return Guess::Integer;
    }
    value = s.toDouble(&ok);
    if (ok) return Guess::Double;
    if (s.size() == 10 && QDate::fromString(s, Qt::ISODate).isValid()) return Guess::Date;
    return Guess::Text;
}

// The common forms read without Qt's general number parsing: ASCII digits
// with an optional sign, at most one point (inner, first or last; with
// comma, a comma serves as the point too) and an optional exponent ("e" or
// "E", an optional sign, digits), no blanks around. A whole number within
// 32 bits is an Integer, any other a Double, as the general parser types
// them, and the value is the nearest double, as the general parser rounds
// it. False for anything else and for a value out of a double's range,
// which the general path reads.
template <class Char> bool plainnumberof(const Char* d, qsizetype n, bool comma, Guess& kind, double& value) {
    if (n == 0 || n > 64) return false;
    qsizetype i = 0;
    const bool negative = d[0] == u'-';
    if (d[0] == u'-' || d[0] == u'+') ++i;
    const qsizetype start = i;
    qsizetype digits = 0, point = -1;
    bool nonzero = false;
    uint64_t m = 0; // the first 19 digits as one whole number
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (c >= u'0' && c <= u'9') {
            if (++digits <= 19) m = m * 10 + uint64_t(c - u'0');
            nonzero = nonzero || c != u'0';
        } else if ((c == u'.' || (comma && c == u',')) && point < 0) {
            point = i;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    const qsizetype decimals = point < 0 ? 0 : i - 1 - point;
    int exponent = 0;
    const bool scaled = i < n;
    if (scaled) {
        if (d[i] != u'e' && d[i] != u'E') return false;
        ++i;
        const bool down = i < n && d[i] == u'-';
        if (i < n && (d[i] == u'-' || d[i] == u'+')) ++i;
        if (i == n) return false;
        for (; i < n; ++i) {
            const char16_t c = d[i];
            if (c < u'0' || c > u'9') return false;
            if (exponent < 100000) exponent = exponent * 10 + int(c - u'0');
        }
        if (down) exponent = -exponent;
    }
    if (point < 0 && !scaled) {
        if (digits > 18) return false;
        const qlonglong v = negative ? -qlonglong(m) : qlonglong(m);
        // Past 32 bits a whole number is a Double; converting it is one
        // correctly rounded operation.
        kind = v < INT32_MIN || v > INT32_MAX ? Guess::Double : Guess::Integer;
        value = double(v);
        return true;
    }
    // Digits and a power of ten both exact as doubles: their product or
    // quotient is one correctly rounded operation, the nearest double.
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype power = exponent - decimals;
    if (digits <= 18 && m <= (uint64_t(1) << 53) && power >= -22 && power <= 22) {
        const double v = power < 0 ? double(m) / tens[-power] : double(m) * tens[power];
        value = negative ? -v : v;
    } else {
        char buf[66];
        qsizetype len = 0;
        if (negative) buf[len++] = '-';
        for (qsizetype k = start; k < n; ++k) buf[len++] = d[k] == u',' ? '.' : char(d[k]);
        const auto r = std::from_chars(buf, buf + len, value);
        if (r.ec != std::errc() || r.ptr != buf + len) return false;
        // Past the largest double, or a value that is not zero read as
        // zero: the general parser refuses them.
        if (!std::isfinite(value) || (value == 0 && nonzero)) return false;
    }
    kind = Guess::Double;
    return true;
}

// The digits from q on added to m (m * 10 + digit each; past 19 digits m
// wraps, which the callers refuse by the count), eight bytes at a time
// while eight remain before `last`; returns the first byte that is no digit.
inline const char* digitsinto(const char* q, const char* last, uint64_t& m) {
    static constexpr uint64_t tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (last - q >= 8) {
        const uint64_t w = qFromLittleEndian<quint64>(q);
        // A byte's top bit set where it is below '0' or above '9' (ASCII
        // bytes only: no carry or borrow reaches the first one that is no digit).
        const uint64_t odd =
            ((w - 0x3030303030303030ull) | (w + 0x4646464646464646ull)) & 0x8080808080808080ull;
        const int count = odd ? std::countr_zero(odd) / 8 : 8;
        if (count == 0) return q;
        // The digits moved to the top, zeros before them, then read as one number.
        uint64_t v = (w - 0x3030303030303030ull) << (8 * (8 - count));
        v = v * 10 + (v >> 8);
        v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
             ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
            32;
        m = m * tens[count] + uint32_t(v);
        q += count;
        if (count < 8) return q;
    }
    for (unsigned k; (k = unsigned(uint8_t(*q)) - '0') < 10; ++q) m = m * 10 + k;
    return q;
}

// The commonest numbers of a table read where the field starts, in the one
// pass that finds its end: a sign, at most 18 digits with at most one point,
// an optional exponent, then a byte of `stop` or the text's end `last`
// (the bytes hold a terminating NUL past it, as a QByteArray's do). `end` is
// left at the field's end. The value and kind plainnumberof gives for the
// same field; false, with nothing decided, for anything else (more digits,
// a power of ten past 22, a field that goes on), which plainnumberof then
// reads whole.
inline bool quicknumber(const char* p, const char* last, bool comma, const bool* stop, const char*& end,
                        Guess& kind, double& value) {
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    const char* first = q;
    uint64_t m = 0;
    q = digitsinto(q, last, m);
    qsizetype digits = q - first, decimals = 0;
    const bool point = *q == '.' || (comma && *q == ',');
    if (point) {
        const char* f = ++q;
        q = digitsinto(q, last, m);
        decimals = q - f;
        digits += decimals;
    }
    if (digits == 0 || digits > 18) return false;
    int exponent = 0;
    const bool scaled = *q == 'e' || *q == 'E';
    if (scaled) {
        ++q;
        const bool down = *q == '-';
        if (*q == '-' || *q == '+') ++q;
        const char* e = q;
        while (unsigned(*q - '0') < 10) {
            if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            ++q;
        }
        if (q == e) return false;
        if (down) exponent = -exponent;
    }
    if ((q != last && !stop[uint8_t(*q)]) || q - p > 64) return false;
    if (!point && !scaled) {
        const qlonglong v = negative ? -qlonglong(m) : qlonglong(m);
        kind = v < INT32_MIN || v > INT32_MAX ? Guess::Double : Guess::Integer;
        value = double(v);
    } else {
        static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const qsizetype power = exponent - decimals;
        if (m > (uint64_t(1) << 53) || power < -22 || power > 22) return false;
        const double v = power < 0 ? double(m) / tens[-power] : double(m) * tens[power];
        value = negative ? -v : v;
        kind = Guess::Double;
    }
    end = q;
    return true;
}

bool plainnumber(QStringView s, bool comma, Guess& kind, double& value) {
    return plainnumberof(reinterpret_cast<const char16_t*>(s.constData()), s.size(), comma, kind, value);
}
bool plainnumber(QLatin1String s, bool comma, Guess& kind, double& value) {
    return plainnumberof(s.data(), s.size(), comma, kind, value);
}

Guess widen(Guess a, Guess b) {
    if (a == Guess::Unknown) return b;
    if (a == b) return a;
    if ((a == Guess::Integer && b == Guess::Double) || (a == Guess::Double && b == Guess::Integer))
        return Guess::Double;
    return Guess::Text;
}

} // namespace

namespace {

// A field of column c (0-based) by its name in the header, "F1", "F2" ...
// when it has none, and its type by what its cells read as; a text field
// takes a long text where its longest cell passes 255 characters.
FieldInfo guessedfield(const QString& name, qsizetype c, Guess g, int32_t longest) {
    FieldInfo f;
    f.name = name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name;
    switch (g) {
    case Guess::Integer: f.type = adInteger, f.definedSize = 4; break;
    case Guess::Double: f.type = adDouble, f.definedSize = 8; break;
    case Guess::Date: f.type = adDate, f.definedSize = 8; break;
    default:
        f.type = longest > 255 ? adLongVarWChar : adVarWChar;
        f.definedSize = longest > 255 ? 536870910 : 255;
        break;
    }
    return f;
}

// Types the columns of rows of cells and converts them. Cells gives
// rows(), cells() (how many at most, for room), width(r), view(r, c) and
// text(r, c) (the cell as a QString).
// With decimalcomma (a file separated by ";" or tabs) a comma in a number
// is its decimal mark, as such files write it.
template <class Cells> TableData typedtable(const Cells& rows, bool header, bool decimalcomma = false) {
    auto general = [&](size_t r, qsizetype c) {
        QString t = rows.text(r, c).trimmed();
        if (decimalcomma) t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    };
    TableData t;
    const size_t nrows = rows.rows();
    qsizetype width = 0;
    for (size_t r = 0; r < nrows; ++r) width = std::max(width, rows.width(r));
    const size_t first = header && nrows > 0 ? 1 : 0;
    std::vector<Guess> guesses(size_t(width), Guess::Unknown);
    std::vector<int32_t> longest(size_t(width), 0);
    // What the plain reading made of each filled cell, in order: the
    // conversion below takes it again instead of reading the cell twice.
    struct Plain {
        double value = 0;
        Guess kind = Guess::Unknown;
        bool read = false, ok = false;
    };
    std::vector<Plain> plain;
    plain.reserve(rows.cells());
    for (size_t r = first; r < nrows; ++r)
        for (qsizetype c = 0; c < rows.width(r); ++c) {
            const auto s = rows.view(r, c);
            if (s.isEmpty()) continue;
            longest[size_t(c)] = std::max<int32_t>(longest[size_t(c)], int32_t(s.size()));
            Plain& p = plain.emplace_back();
            // A column that holds text stays text whatever follows.
            if (guesses[size_t(c)] == Guess::Text) continue;
            p.read = true;
            p.ok = plainnumber(s, decimalcomma, p.kind, p.value);
            Guess g = p.kind;
            double v = p.value;
            if (!p.ok) g = guessof(general(r, c), v);
            guesses[size_t(c)] = widen(guesses[size_t(c)], g);
        }
    for (qsizetype c = 0; c < width; ++c)
        t.fields.push_back(guessedfield(
            header && nrows > 0 && c < rows.width(0) ? rows.view(0, c).trimmed().toString() : QString(), c,
            guesses[size_t(c)], longest[size_t(c)]));
    // The values by field: a number field's as numbers, in place.
    const size_t count = nrows - first;
    if (width == 0) {
        // Records without a field have nothing to hold by field.
        t.rows.resize(count);
        return t;
    }
    t.count = count;
    t.columns.resize(size_t(width));
    for (qsizetype c = 0; c < width; ++c) {
        FieldColumn& col = t.columns[size_t(c)];
        switch (t.fields[size_t(c)].type) {
        case adInteger: col.kind = FieldColumn::Kind::wholes, col.wholes.resize(count); break;
        case adDouble: col.kind = FieldColumn::Kind::reals, col.reals.resize(count); break;
        default: col.cells.resize(count); break;
        }
    }
    auto null = [&](FieldColumn& col, size_t r) {
        if (col.nulls.empty()) col.nulls.resize(count, 0);
        col.nulls[r] = 1;
    };
    size_t at = 0;
    for (size_t r = first; r < nrows; ++r) {
        const size_t k = r - first;
        const qsizetype w = rows.width(r);
        for (qsizetype c = 0; c < width; ++c) {
            FieldColumn& col = t.columns[size_t(c)];
            // An empty cell and one past a short row are Null.
            const bool empty = c >= w || rows.view(r, c).isEmpty();
            if (empty) {
                if (col.kind != FieldColumn::Kind::variants) null(col, k);
                continue;
            }
            const auto s = rows.view(r, c);
            const Plain& p = plain[at++];
            Guess g = p.kind;
            double v = p.value;
            // A number column's cells were all read above; read again otherwise.
            auto plainnumber = [&](auto cell, Guess& kind, double& value) {
                return p.read ? p.ok : extdata::plainnumber(cell, decimalcomma, kind, value);
            };
            switch (t.fields[size_t(c)].type) {
            case adInteger: col.wholes[k] = plainnumber(s, g, v) ? int(v) : general(r, c).toInt(); break;
            case adDouble:
                // A whole number read as a Double keeps the sign of a "-0".
                col.reals[k] =
                    plainnumber(s, g, v) && (g == Guess::Double || v != 0) ? v : general(r, c).toDouble();
                break;
            case adDate: col.cells[k] = QDate::fromString(rows.text(r, c).trimmed(), Qt::ISODate); break;
            default: col.cells[k] = rows.text(r, c); break;
            }
        }
    }
    return t;
}

// Rows already split into lists.
struct ListCells {
    const std::vector<QStringList>& list;
    size_t rows() const { return list.size(); }
    size_t cells() const { return 0; } // not known beforehand
    qsizetype width(size_t r) const { return list[r].size(); }
    QStringView view(size_t r, qsizetype c) const { return list[r][c]; }
    const QString& text(size_t r, qsizetype c) const { return list[r][c]; }
};

// Rows split in place: each field a slice of the text, or of the copy of
// the fields whose quotes had to be taken out. splitdelimited's rules,
// without a string made for every field.
struct SplitCells {
    struct Span {
        qsizetype at, n;
        bool own;
    };
    QString source, own;
    std::vector<Span> spans;
    std::vector<size_t> rowat{0}; // the spans of row r: rowat[r] .. rowat[r + 1] - 1

    SplitCells(QString t, QChar separator) : source(std::move(t)) {
        const qsizetype n = source.size();
        const QChar* d = source.constData();
        // Room for the fields of a table of numbers, guessed from the size
        // rather than counted: a count is one more pass over the text.
        spans.reserve(size_t(n / 6) + 16);
        rowat.reserve(size_t(n / 24) + 2);
        bool quoted = false, wasquoted = false, any = false, inown = false;
        qsizetype at = 0, len = 0; // the field so far: a slice of the text, or of own from at
        qsizetype record = 0;      // where the record being split begins
        auto fieldempty = [&] { return inown ? own.size() == at : len == 0; };
        auto endfield = [&] {
            spans.push_back({at, inown ? own.size() - at : len, inown});
            inown = false;
            len = 0;
        };
        auto toown = [&] {
            if (inown) return;
            const qsizetype from = at;
            at = own.size();
            own.append(d + from, len);
            inown = true;
        };
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = d[i];
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < n && d[i + 1] == QLatin1Char('"')) {
                        own.append(c);
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    qsizetype j = i + 1;
                    while (j < n && d[j] != QLatin1Char('"')) ++j;
                    own.append(d + i, j - i);
                    i = j - 1;
                }
                continue;
            }
            if (c == QLatin1Char('"') && fieldempty() && !wasquoted) {
                toown();
                quoted = wasquoted = any = true;
            } else if (c == separator) {
                endfield();
                wasquoted = false;
                any = true;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (c == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n')) ++i;
                if (any || !fieldempty()) {
                    endfield();
                    rowat.push_back(spans.size());
                } else {
                    spans.resize(rowat.back());
                }
                inown = false;
                len = 0;
                wasquoted = any = false;
                record = i + 1;
            } else {
                qsizetype j = i + 1;
                while (j < n && d[j] != separator && d[j] != QLatin1Char('\r') && d[j] != QLatin1Char('\n'))
                    ++j;
                if (inown) {
                    own.append(d + i, j - i);
                } else {
                    if (len == 0) at = i;
                    len += j - i;
                }
                i = j - 1;
                any = true;
            }
        }
        if (quoted) unclosedquote(d, record);
        if (any || !fieldempty()) {
            endfield();
            rowat.push_back(spans.size());
        }
    }
    size_t rows() const { return rowat.size() - 1; }
    size_t cells() const { return spans.size(); }
    qsizetype width(size_t r) const { return qsizetype(rowat[r + 1] - rowat[r]); }
    QStringView view(size_t r, qsizetype c) const {
        const Span& s = spans[rowat[r] + size_t(c)];
        return QStringView(s.own ? own : source).mid(s.at, s.n);
    }
    QString text(size_t r, qsizetype c) const { return view(r, c).toString(); }
};

// Rows split in place in the file's bytes, for a text of ASCII characters
// with no quote in it (a table of numbers, most often): SplitCells' rules,
// which for such a text come to the separators and the line ends alone,
// without the text turned into UTF-16 first (ASCII reads the same in UTF-8
// and in Latin-1).
struct ByteCells {
    struct Span {
        qsizetype at, n;
    };
    QByteArray source;
    std::vector<Span> spans;
    std::vector<size_t> rowat{0};

    // Whether the bytes can be split this way.
    static bool fits(const QByteArray& b) {
        const char* d = b.constData();
        const size_t n = size_t(b.size());
        if (std::memchr(d, '"', n)) return false;
        // Eight bytes at a time: a byte past 127 is no ASCII.
        uint64_t high = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, d + i, 8);
            high |= w;
        }
        for (; i < n; ++i) high |= uint64_t(uint8_t(d[i]));
        return (high & 0x8080808080808080ull) == 0;
    }

    ByteCells(QByteArray b, char separator) : source(std::move(b)) {
        const qsizetype n = source.size();
        const char* d = source.constData();
        spans.reserve(size_t(n / 6) + 16);
        rowat.reserve(size_t(n / 24) + 2);
        // The bytes that end a run of plain ones.
        bool stop[256] = {};
        stop[uint8_t(separator)] = stop[uint8_t('\r')] = stop[uint8_t('\n')] = true;
        bool any = false;
        qsizetype at = 0, len = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = d[i];
            if (c == separator) {
                spans.push_back({at, len});
                len = 0;
                any = true;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
                if (any || len > 0) {
                    spans.push_back({at, len});
                    rowat.push_back(spans.size());
                }
                len = 0;
                any = false;
            } else {
                qsizetype j = i + 1;
                while (j < n && !stop[uint8_t(d[j])]) ++j;
                if (len == 0) at = i;
                len += j - i;
                i = j - 1;
                any = true;
            }
        }
        if (any || len > 0) {
            spans.push_back({at, len});
            rowat.push_back(spans.size());
        }
    }
    size_t rows() const { return rowat.size() - 1; }
    size_t cells() const { return spans.size(); }
    qsizetype width(size_t r) const { return qsizetype(rowat[r + 1] - rowat[r]); }
    QLatin1String view(size_t r, qsizetype c) const {
        const Span& s = spans[rowat[r] + size_t(c)];
        return QLatin1String(source.constData() + s.at, s.n);
    }
    QString text(size_t r, qsizetype c) const { return view(r, c).toString(); }
};

// A table of plain numbers read in one pass over the bytes of a text that
// ByteCells can split: each field's number is read where it is split and
// kept by field, without a span or a typing record for each. The same
// split, typing and values as typedtable over ByteCells; false, with t left
// as it was, at the first field that is no plain number, for the general
// reading to take the file.
bool numbertable(const QByteArray& bytes, char separator, TableData& t) {
    const bool comma = separator != ',';
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    bool stop[256] = {};
    stop[uint8_t(separator)] = stop[uint8_t('\r')] = stop[uint8_t('\n')] = true;
    struct Col {
        std::vector<double> values;
        std::vector<uint8_t> nulls; // as long as values once a Null is met
        bool anynull = false;
        Guess guess = Guess::Unknown;
        void put(double v, bool null) {
            if (null && !anynull) nulls.resize(values.size(), 0), anynull = true;
            if (anynull) nulls.push_back(null ? 1 : 0);
            values.push_back(v);
        }
    };
    std::vector<Col> cols;
    QStringList names;
    bool header = true;
    size_t count = 0;
    const size_t room = size_t(n / 24) + 2;
    qsizetype i = 0;
    while (i < n) {
        // One line: its fields up to the line's end.
        qsizetype c = 0;
        bool any = false, blank = false;
        for (;;) {
            const qsizetype from = i;
            Guess kind = Guess::Unknown;
            double v = 0;
            // Most fields are read where they are found; the others are
            // split first and read whole.
            const char* quick = nullptr;
            if (!header && i < n && !stop[uint8_t(d[i])] &&
                quicknumber(d + i, d + n, comma, stop, quick, kind, v))
                i = quick - d;
            else
                while (i < n && !stop[uint8_t(d[i])]) ++i;
            const qsizetype len = i - from;
            const bool last = i >= n || d[i] != separator;
            if (last && !any && len == 0) {
                blank = true; // a line with nothing on it is no row
                break;
            }
            any = true;
            if (header) {
                names << QLatin1String(d + from, len).trimmed().toString();
            } else {
                if (size_t(c) >= cols.size()) {
                    // A field past every row so far: Null in each of them.
                    Col& added = cols.emplace_back();
                    added.values.reserve(room);
                    for (size_t k = 0; k < count; ++k) added.put(0, true);
                }
                Col& col = cols[size_t(c)];
                if (len == 0) {
                    col.put(0, true);
                } else {
                    if (!quick && !plainnumberof(d + from, len, comma, kind, v)) return false;
                    // A whole zero taken into a Double field keeps the sign it is written with.
                    if (kind == Guess::Integer && v == 0 && d[from] == '-') v = -0.0;
                    if (kind != col.guess) col.guess = widen(col.guess, kind);
                    if (col.anynull)
                        col.put(v, false);
                    else
                        col.values.push_back(v);
                }
            }
            ++c;
            if (last) break;
            ++i; // past the separator
        }
        if (i < n && d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
        ++i; // past the line's end
        if (blank) continue;
        if (header) {
            header = false;
            continue;
        }
        // A short row is padded with Nulls.
        for (size_t k = size_t(c); k < cols.size(); ++k) cols[k].put(0, true);
        ++count;
    }
    const size_t width = std::max(size_t(names.size()), cols.size());
    t = TableData{};
    if (width == 0) return true;
    cols.resize(width);
    t.count = count;
    t.columns.resize(width);
    for (size_t c = 0; c < width; ++c) {
        Col& col = cols[c];
        t.fields.push_back(guessedfield(c < size_t(names.size()) ? names[qsizetype(c)] : QString(),
                                        qsizetype(c), col.guess, 0));
        FieldColumn& to = t.columns[c];
        switch (col.guess) {
        case Guess::Integer:
            to.kind = FieldColumn::Kind::wholes;
            to.wholes.reserve(col.values.size());
            for (const double v : col.values) to.wholes.push_back(qlonglong(v));
            to.nulls = std::move(col.nulls);
            break;
        case Guess::Double:
            to.kind = FieldColumn::Kind::reals;
            to.reals = std::move(col.values);
            to.nulls = std::move(col.nulls);
            break;
        default:
            // Nothing but empty fields: a text field of Nulls.
            to.cells.resize(count);
            break;
        }
    }
    return true;
}

} // namespace

QChar delimiterof(const QString& text) {
    // The header line decides: the separator it holds most of, outside
    // quotes; a comma when it holds none or as many of each.
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (quoted) continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) break;
        if (c == QLatin1Char(',')) ++commas;
        if (c == QLatin1Char(';')) ++semicolons;
        if (c == QLatin1Char('\t')) ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs) return QLatin1Char(';');
    if (tabs > commas && tabs > semicolons) return QLatin1Char('\t');
    return QLatin1Char(',');
}

TableData tablefromrows(const std::vector<QStringList>& rows, bool header) {
    return typedtable(ListCells{rows}, header);
}

TableData readdelimited(const QString& path) {
    QByteArray bytes = readsource(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (ByteCells::fits(bytes)) {
        // The header line alone decides the separator.
        const qsizetype eol = bytes.indexOf('\n');
        const QChar separator = delimiterof(QString::fromLatin1(eol < 0 ? bytes : bytes.left(eol)));
        TableData numbers;
        if (numbertable(bytes, char(separator.unicode()), numbers)) return numbers;
        return typedtable(ByteCells(std::move(bytes), char(separator.unicode())), true,
                          separator != QLatin1Char(','));
    }
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = rt::fromCp1252(bytes);
    const QChar separator = delimiterof(text);
    return typedtable(SplitCells(std::move(text), separator), true, separator != QLatin1Char(','));
}

} // namespace extdata

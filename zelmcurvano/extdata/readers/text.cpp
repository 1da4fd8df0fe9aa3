#include "zelmcurvano/extdata/readers/text.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>

namespace extdata {

std::vector<QStringList> splitdelimited(const QString& text, QChar separator) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, wasquoted = false, any = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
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
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows.push_back(row);
            }
            row.clear();
            field.clear();
            wasquoted = any = false;
        } else {
            field.append(c);
            any = true;
        }
    }
    if (quoted) throw rt::Error(adErrProvider, QStringLiteral("A quoted field is not closed."));
    if (any || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

namespace {

enum class Guess { Unknown, Integer, Double, Date, Text };

Guess guessof(const QString& s) {
    bool ok = false;
    const qlonglong i = s.toLongLong(&ok);
    if (ok && i >= INT32_MIN && i <= INT32_MAX) return Guess::Integer;
    s.toDouble(&ok);
    if (ok) return Guess::Double;
    if (s.size() == 10 && QDate::fromString(s, Qt::ISODate).isValid()) return Guess::Date;
    return Guess::Text;
}

Guess widen(Guess a, Guess b) {
    if (a == Guess::Unknown) return b;
    if (a == b) return a;
    if ((a == Guess::Integer && b == Guess::Double) || (a == Guess::Double && b == Guess::Integer))
        return Guess::Double;
    return Guess::Text;
}

} // namespace

TableData tablefromrows(const std::vector<QStringList>& rows, bool header) {
    TableData t;
    qsizetype width = 0;
    for (const QStringList& r : rows) width = std::max(width, r.size());
    const size_t first = header && !rows.empty() ? 1 : 0;
    std::vector<Guess> guesses(size_t(width), Guess::Unknown);
    std::vector<int32_t> longest(size_t(width), 0);
    for (size_t r = first; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString& s = rows[r][c];
            if (s.isEmpty()) continue;
            guesses[size_t(c)] = widen(guesses[size_t(c)], guessof(s.trimmed()));
            longest[size_t(c)] = std::max<int32_t>(longest[size_t(c)], int32_t(s.size()));
        }
    for (qsizetype c = 0; c < width; ++c) {
        FieldInfo f;
        f.name = header && !rows.empty() && c < rows[0].size() ? rows[0][c].trimmed() : QString();
        if (f.name.isEmpty()) f.name = QStringLiteral("F%1").arg(c + 1);
        switch (guesses[size_t(c)]) {
        case Guess::Integer: f.type = adInteger, f.definedSize = 4; break;
        case Guess::Double: f.type = adDouble, f.definedSize = 8; break;
        case Guess::Date: f.type = adDate, f.definedSize = 8; break;
        default:
            f.type = longest[size_t(c)] > 255 ? adLongVarWChar : adVarWChar;
            f.definedSize = longest[size_t(c)] > 255 ? 536870910 : 255;
            break;
        }
        t.fields.push_back(f);
    }
    for (size_t r = first; r < rows.size(); ++r) {
        std::vector<QVariant> row(static_cast<size_t>(width));
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString& s = rows[r][c];
            if (s.isEmpty()) continue;
            switch (t.fields[size_t(c)].type) {
            case adInteger: row[size_t(c)] = s.trimmed().toInt(); break;
            case adDouble: row[size_t(c)] = s.trimmed().toDouble(); break;
            case adDate: row[size_t(c)] = QDate::fromString(s.trimmed(), Qt::ISODate); break;
            default: row[size_t(c)] = s; break;
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

TableData readdelimited(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw rt::Error(rt::errFileNotFound, QStringLiteral("File not found: ") + path);
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = rt::fromCp1252(bytes);
    return tablefromrows(splitdelimited(text), true);
}

} // namespace extdata

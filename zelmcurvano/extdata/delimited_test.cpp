// The delimited-text reader against the reader it replaced, kept here as it
// was: on texts built to hold every case of the format (quotes, doubled
// quotes, line breaks inside fields, CR LF and LF, empty and short rows,
// whole numbers, decimals, "-0", dates, text, surrounding blanks) and on
// random texts of the same characters, the rows and the typed table must
// be the same, value for value and type for type.
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/testsupport/importtimeout.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace extdata;

namespace extdata::former {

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

} // namespace extdata::former

namespace {

// Whole numbers are handed over as 64-bit ones, however the former typing held them.
QVariant wide(const QVariant& v) {
    return v.typeId() == QMetaType::Int ? QVariant(qlonglong(v.toInt())) : v;
}

bool samevalue(const QVariant& x, const QVariant& y) {
    const QVariant a = wide(x), b = wide(y);
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() != b.typeId()) return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0; // the sign of a zero too
    }
    return a == b;
}

void expectsametable(const TableData& a, const TableData& b) {
    ASSERT_EQ(a.fields.size(), b.fields.size());
    for (size_t f = 0; f < a.fields.size(); ++f) {
        EXPECT_EQ(a.fields[f].name, b.fields[f].name);
        EXPECT_EQ(a.fields[f].type, b.fields[f].type) << f;
        EXPECT_EQ(a.fields[f].definedSize, b.fields[f].definedSize) << f;
    }
    ASSERT_EQ(a.rowcount(), b.rowcount());
    for (size_t r = 0; r < a.rowcount(); ++r)
        for (size_t c = 0; c < a.fields.size(); ++c)
            EXPECT_TRUE(samevalue(a.value(r, c), b.value(r, c)))
                << "row " << r << " field " << c << ": " << a.value(r, c).toString().toStdString() << " / "
                << b.value(r, c).toString().toStdString();
}

// The file read whole (with the header row) against the former split and typing.
void expectsamefile(const QString& text) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    int gotfailed = 0, wantfailed = 0;
    TableData got, want;
    try {
        got = readdelimited(path);
    } catch (const rt::Error& e) { gotfailed = e.number(); }
    try {
        want = former::tablefromrows(former::splitdelimited(text, QLatin1Char(',')), true);
    } catch (const rt::Error& e) { wantfailed = e.number(); }
    ASSERT_EQ(gotfailed, wantfailed);
    expectsametable(got, want);
}

void expectsame(const QString& text, QChar sep, bool header) {
    SCOPED_TRACE(text.toStdString());
    // The former reader knew commas alone.
    if (sep == QLatin1Char(',') && header && delimiterof(text) == QLatin1Char(',')) expectsamefile(text);
    std::vector<QStringList> got, want;
    int gotfailed = 0, wantfailed = 0;
    try {
        got = splitdelimited(text, sep);
    } catch (const rt::Error& e) { gotfailed = e.number(); }
    try {
        want = former::splitdelimited(text, sep);
    } catch (const rt::Error& e) { wantfailed = e.number(); }
    ASSERT_EQ(gotfailed, wantfailed);
    ASSERT_EQ(got, want);
    expectsametable(tablefromrows(got, header), former::tablefromrows(want, header));
}

} // namespace

TEST(DelimitedText, ReadsAsTheFormerReaderOnEveryCase) {
    const char* const texts[] = {
        "t,a,b\n1,0.25,-1.375\n2,0.5,-2.875\n3,0.75,-4.375\n4,1,-5.875\n",
        "n,v,w\r\n1,-0,-0\r\n2,0,0\r\n3,-00,-00\r\n4,+0,+0\r\n5, 7 ,0.5\r\n",
        "name,when,note\n\"Smith, J\",2024-02-29,\"said \"\"hi\"\"\"\n\"two\nlines\",2023-01-01,x\n",
        "a,b,c\n1,,3\n\n,,\n4\n5,6,7,8\n",
        "x,y\n1,2147483647\n2,2147483648\n3,-2147483649\n4,1e3\n5,0x10\n",
        " a , b \n 1 , 2 \nab\"c,\"d\"e\n\"\"\"q\",\"\"\n",
        "h\n\xc3\xa9t\xc3\xa9\n\xe2\x82\xac 5\n2024-13-01\n",
        "only\r\nlast line without break",
        "a,\"open\n",
        "p,q,r\n+5,+5.5,1.\n--5,.5,+.5\n5-,1.2.3,1e\n+,-,.\n-0.0,00.10,1e5\n1E-5,1e400,1e-400\n"
        "999999999999999999,0.1234567890123456789,-2147483648\n",
        "",
        "\r\n\r\n",
        // Tables of plain numbers alone, read in one pass by field.
        "n,v,w\r\n1,-0,-0\r\n2,0,0\r\n3,-00,-00\r\n4,+0,+0\r\n5,7,0.5\r\n",
        "a,b\r1,2\r3,4.5\r",
        ",b,\n1,2,3,4\n5\n\n6,,,,7\n",
        "a,b,c\n1,,2\n3,,4\n",
        "\n\na,b\n1,2",
        "a,b,c\n",
        "a,b\n1,x\n",
        "a,b\n1,2\n3,2024-02-29\n",
    };
    for (const char* t : texts)
        for (const bool header : {true, false}) expectsame(QString::fromUtf8(t), QLatin1Char(','), header);
    expectsame(QStringLiteral("a;b\n1;2,5\n\"x;y\";3"), QLatin1Char(';'), true);
}

TEST(DelimitedText, ReadsAsTheFormerReaderOnRandomTexts) {
    const QString alphabet = QStringLiteral(",,,,,\"\"\r\n\n\n00123456789-+..e  a\u00e9;\u0663");
    std::mt19937 rng(71);
    for (int k = 0; k < 400; ++k) {
        QString text;
        const int len = int(rng() % 120);
        for (int i = 0; i < len; ++i) text += alphabet[qsizetype(rng() % alphabet.size())];
        expectsame(text, k % 5 == 0 ? QLatin1Char(';') : QLatin1Char(','), k % 2 == 0);
    }
}

// Tables of numbers and empty fields alone, with short, long and blank
// lines: the texts read in one pass by field.
TEST(DelimitedText, ReadsNumberTablesAsTheFormerReader) {
    const QString alphabet = QStringLiteral(",,,,\r\n\n\n0123456789012345-.");
    std::mt19937 rng(13);
    for (int k = 0; k < 400; ++k) {
        QString text = QStringLiteral("a,b,c\n");
        const int len = int(rng() % 160);
        for (int i = 0; i < len; ++i) text += alphabet[qsizetype(rng() % alphabet.size())];
        expectsame(text, QLatin1Char(','), true);
    }
    // Such a file is held as numbers, a Null marked where a field is empty.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("t,a,e\n1,0.5\n2,,\n");
    f.close();
    const TableData t = readdelimited(path);
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].kind, FieldColumn::Kind::wholes);
    EXPECT_EQ(t.columns[1].kind, FieldColumn::Kind::reals);
    EXPECT_EQ(t.columns[2].kind, FieldColumn::Kind::variants);
    EXPECT_EQ(t.value(1, 0), QVariant(qlonglong(2)));
    EXPECT_FALSE(t.value(1, 1).isValid());
    EXPECT_FALSE(t.value(0, 2).isValid());
}

// Numbers of every shape the reader meets, a column at a time.
TEST(DelimitedText, ReadsNumbersAsTheFormerReader) {
    std::mt19937 rng(7);
    auto pick = [&](const char* options) { return options[rng() % std::strlen(options)]; };
    auto digits = [&](int most) {
        QString d;
        for (int k = int(rng() % (most + 1)); k > 0; --k) d += QLatin1Char(pick("0123456789"));
        return d;
    };
    for (int k = 0; k < 300; ++k) {
        QString text = QStringLiteral("v,w\n");
        for (int r = 0; r < 20; ++r) {
            for (int f = 0; f < 2; ++f) {
                QString v;
                if (rng() % 8 == 0) v += QLatin1Char(' ');
                if (rng() % 3 == 0) v += QLatin1Char(pick("+-"));
                v += digits(k % 3 == 0 ? 22 : 12);
                if (rng() % 2) v += QLatin1Char('.') + digits(k % 4 == 1 ? 25 : 10);
                if (rng() % 10 == 0)
                    v += QString(QLatin1Char(pick("eE"))) + QLatin1Char(pick("+-5")) + digits(3);
                if (rng() % 8 == 0) v += QLatin1Char(' ');
                text += v + (f == 0 ? QStringLiteral(",") : QStringLiteral("\n"));
            }
        }
        expectsame(text, QLatin1Char(','), true);
    }
}

// A file separated by semicolons or tabs, as a French spreadsheet writes it,
// is read in its columns, with the comma as the decimal mark of its numbers.
TEST(DelimitedText, TakesTheSeparatorOfTheHeaderRow) {
    struct Case {
        const char* text;
        char separator;
    } cases[] = {{"x;y\n1;3,2\n2;-1,5\n", ';'},
                 {"x\ty\n1\t3,2\n2\t-1,5\n", '\t'},
                 {"x,y\n1,3.2\n2,-1.5\n", ','},
                 {"\"a;b\",y\n1,3.2\n2,-1.5\n", ','}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_EQ(delimiterof(QString::fromLatin1(c.text)), QLatin1Char(c.separator));
        const TableData t = readdelimited(path);
        ASSERT_EQ(t.fields.size(), 2u);
        EXPECT_EQ(t.fields[1].type, adDouble);
        ASSERT_EQ(t.rowcount(), 2u);
        EXPECT_EQ(t.value(0, 0).toInt(), 1);
        EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), 3.2);
        EXPECT_DOUBLE_EQ(t.value(1, 1).toDouble(), -1.5);
    }
}

// The cells at the edges of the reader's quick number reading (digits past
// 2^53, more than 22 decimals, 18 and 19 digits, signs of zero, exponents
// huge and tiny, beside dates, text and empty cells), each a column of its
// own, read as the general parser reads them; with semicolons, the same
// cells with a decimal comma read as those with a point.
TEST(DelimitedText, NumbersAtTheEdgesReadAsTheGeneralParserReadsThem) {
    const char* const cells[] = {"9007199254740992",
                                 "9007199254740993.5",
                                 "900719925474099.25",
                                 "90071992547409.9",
                                 "0.1",
                                 "0.3",
                                 "1.0000000000000002",
                                 "0.0000000000000000000001",
                                 "0.00000000000000000000001",
                                 "123456.0000000000000000001",
                                 "123456789012.345678",
                                 "1234567890123.456789",
                                 "-0.0",
                                 "+0.5",
                                 "-.5",
                                 "5.",
                                 "-2147483648",
                                 "2147483648",
                                 "1e300",
                                 "1e-320",
                                 "4.9e-324",
                                 "1.7976931348623157e308",
                                 "1e309",
                                 "2024-02-29",
                                 "abc",
                                 ""};
    QString header, row, negated;
    for (size_t k = 0; k < std::size(cells); ++k) {
        const QString cell = QString::fromLatin1(cells[k]);
        header += (k ? QStringLiteral(",c") : QStringLiteral("c")) + QString::number(k);
        row += (k ? QStringLiteral(",") : QString()) + cell;
        const bool number = !cell.isEmpty() && (cell[0].isDigit() || cell[0] == QLatin1Char('.'));
        negated += (k ? QStringLiteral(",") : QString()) +
                   (number && !cell.contains(QLatin1Char('-')) ? QLatin1Char('-') + cell : cell);
    }
    const QString text = header + QLatin1Char('\n') + row + QLatin1Char('\n') + negated + QLatin1Char('\n');
    expectsame(text, QLatin1Char(','), true);

    QString semicolons = text;
    semicolons.replace(QLatin1Char(','), QLatin1Char(';'));
    QString commas = semicolons;
    commas.replace(QLatin1Char('.'), QLatin1Char(','));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(commas.toLatin1());
    f.close();
    expectsametable(readdelimited(path),
                    former::tablefromrows(former::splitdelimited(semicolons, QLatin1Char(';')), true));
}

namespace {

// The table read from a file of these bytes.
TableData readbytes(const QByteArray& bytes) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forms.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
    f.close();
    return readdelimited(path);
}

// Rows of cells, one column a cell of `cells`, as the reader reads them in
// every text the program meets: plain ASCII (read in one pass by field),
// UTF-8 and Windows-1252 with an accented field name (read as characters),
// separated by commas, or by semicolons or tabs with the decimal mark a
// comma or a point; against the former reader on the same cells with
// points and commas.
void expectformsread(const std::vector<QStringList>& rows) {
    ASSERT_FALSE(rows.empty());
    const qsizetype width = rows[0].size();
    struct Text {
        const char* what;
        QString name; // of the first field
        bool cp1252;
    } const texts[] = {{"ASCII", QStringLiteral("c"), false},
                       {"UTF-8", QStringLiteral("\u00e9t\u00e9"), false},
                       {"Windows-1252", QStringLiteral("\u00e9t\u00e9 \u20ac"), true}};
    struct Layout {
        QChar separator;
        bool comma; // the decimal mark written as a comma
    } const layouts[] = {{QLatin1Char(','), false},
                         {QLatin1Char(';'), false},
                         {QLatin1Char(';'), true},
                         {QLatin1Char('\t'), true}};
    for (const Text& t : texts)
        for (const Layout& l : layouts) {
            SCOPED_TRACE(std::string(t.what) + " separated by '" + char(l.separator.unicode()) + "'" +
                         (l.comma ? " with decimal commas" : ""));
            QString header = t.name;
            for (qsizetype c = 1; c < width; ++c) header += l.separator + QStringLiteral("c%1").arg(c);
            QString body, refbody;
            for (const QStringList& row : rows) {
                QString line = row.join(l.separator);
                refbody += line + QLatin1Char('\n');
                if (l.comma) line.replace(QLatin1Char('.'), QLatin1Char(','));
                body += line + QLatin1Char('\n');
            }
            const QString text = header + QLatin1Char('\n') + body;
            const QByteArray bytes = t.cp1252 ? rt::toCp1252(text) : text.toUtf8();
            // The numbers as the former reader read them with points; a text
            // field's cells as they are written.
            TableData want = former::tablefromrows(
                former::splitdelimited(header + QLatin1Char('\n') + refbody, l.separator), true);
            const TableData written = former::tablefromrows(former::splitdelimited(text, l.separator), true);
            for (size_t c = 0; c < want.fields.size(); ++c)
                if (want.fields[c].type != adInteger && want.fields[c].type != adDouble)
                    for (size_t r = 0; r < want.rows.size(); ++r) want.rows[r][c] = written.rows[r][c];
            expectsametable(readbytes(bytes), want);
        }
}

} // namespace

// The forms of a number a delimited text writes, each a column of its own
// beside its negation: plain decimals and the exponent form in either
// letter case and sign, signs before, points first and last, zeros signed,
// values past 32 bits, past 2^53 and with many digits, out of range and
// beside forms that are no number. Each is read to the same type and the
// same bits as the general parser reads it.
TEST(DelimitedText, NumberFormsReadAsTheGeneralParserInEveryText) {
    const QStringList cells = {
        QStringLiteral("12.375"),
        QStringLiteral("1.2375e+01"),
        QStringLiteral("1.2375E+01"),
        QStringLiteral("1.2375e01"),
        QStringLiteral("1.2375E1"),
        QStringLiteral("12375e-3"),
        QStringLiteral("1.2375e-01"),
        QStringLiteral("+1.2375e+01"),
        QStringLiteral("1.500000e+00"),
        QStringLiteral("1e3"),
        QStringLiteral("1E+06"),
        QStringLiteral(".5"),
        QStringLiteral("5."),
        QStringLiteral(".5e1"),
        QStringLiteral("5.E-1"),
        QStringLiteral("0e0"),
        QStringLiteral("0.0e+00"),
        QStringLiteral("0.000e-999"),
        QStringLiteral("00012.5e-0002"),
        QStringLiteral("0.1e1"),
        QStringLiteral("1e22"),
        QStringLiteral("1e23"),
        QStringLiteral("9007199254740993e0"),
        QStringLiteral("123456789012345678901234567890e-10"),
        QStringLiteral("1.234567890123456789e+300"),
        QStringLiteral("2.2250738585072011e-308"),
        QStringLiteral("4.9e-324"),
        QStringLiteral("1e-400"),
        QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("1.7976931348623159e308"),
        QStringLiteral("1e400"),
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("999999999999999999"),
        QStringLiteral("9999999999999999999"),
        QStringLiteral("0"),
        QStringLiteral("1e"),
        QStringLiteral("1e+"),
        QStringLiteral("e5"),
        QStringLiteral(".e5"),
        QStringLiteral("1.5e3.2"),
        QStringLiteral("1.5e3e2"),
        QStringLiteral("."),
        QStringLiteral("1..5"),
        QStringLiteral("1e5 "),
        QStringLiteral("0x1p3"),
        QStringLiteral("inf"),
        QString(),
    };
    QStringList negated;
    for (const QString& c : cells)
        negated << (c.isEmpty() || c[0] == QLatin1Char('+') ? c : QLatin1Char('-') + c);
    expectformsread({cells, negated});
    // Columns of one form each, where a whole number among decimals reads as a Double.
    expectformsread({{QStringLiteral("1"), QStringLiteral("2.5e+00"), QStringLiteral("-0")},
                     {QStringLiteral("2.5"), QStringLiteral("-0"), QStringLiteral("7.25E-1")},
                     {QStringLiteral("-3e2"), QStringLiteral("4"), QStringLiteral("-0.0")}});
}

// Runs of 1 to 20 digits with the point at every place and an exponent or
// none, so that the digits read eight at a time meet every length and end
// (the last field, at the text's end, too), all in the one-pass reading.
TEST(DelimitedText, DigitRunsOfEveryLengthReadAsTheGeneralParser) {
    const QString digits = QStringLiteral("98765432109876543210");
    QStringList cells;
    for (qsizetype n = 1; n <= digits.size(); ++n)
        for (qsizetype at = 0; at <= n; ++at) {
            QString c = digits.left(n);
            if (at < n) c.insert(at, QLatin1Char('.'));
            // A whole number past 18 digits sends the file to the general reading.
            if (at < n || n <= 18) cells << c;
            cells << c + QStringLiteral("e-3");
        }
    QStringList negated;
    for (const QString& c : cells) negated << QLatin1Char('-') + c;
    expectformsread({cells, negated, {cells.mid(cells.size() / 2) + cells.mid(0, cells.size() / 2)}});
}

// Random doubles of every size as programs print them: shortest round trip,
// %.6e, %g, fixed decimals, 20 decimals in exponent form and %E; each read
// to the bits the general parser gives it.
TEST(DelimitedText, PrintedDoublesReadAsTheGeneralParser) {
    std::mt19937_64 rng(103);
    const char* const formats[] = {"%.17g", "%.6e", "%g", "%.3f", "%.20e", "%E"};
    std::vector<QStringList> rows;
    for (int r = 0; r < 300; ++r) {
        QStringList row;
        for (const char* format : formats) {
            double v;
            do {
                const uint64_t bits = rng();
                std::memcpy(&v, &bits, sizeof v);
            } while (!std::isfinite(v) || (format[2] == '3' && std::abs(v) > 1e30));
            char buf[512];
            std::snprintf(buf, sizeof buf, format, v);
            row << QString::fromLatin1(buf);
        }
        rows.push_back(row);
    }
    expectformsread(rows);
}

// A quote never closed: the error names the line where its record begins
// (a record of quoted line breaks spans lines; CR LF, CR and LF each end
// one), in the language of the run time's texts, for the split and for the
// file.
TEST(DelimitedText, AnOpenQuoteNamesTheLineOfItsRecord) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"a,\"open\n", 1},  {"h1,h2\n1,2\n3,\"x\ny\n", 3}, {"h\r\n\"a\"\"b\r\nc\",1\r\n\"zz\n", 4},
        {"a\r1\r2,\"x", 3}, {"a,b\n\n\n\"x,y\n", 4},
    };
    QTemporaryDir dir;
    const auto saved = rt::errorLanguageHook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        for (bool french : {true, false}) {
            rt::errorLanguageHook() = [french] { return french; };
            const QString want =
                french
                    ? QStringLiteral("Un champ entre guillemets n'est pas fermé : ligne %1 du "
                                     "fichier texte.")
                          .arg(c.line)
                    : QStringLiteral("A quoted field is not closed: line %1 of the text file.").arg(c.line);
            for (int how = 0; how < 2; ++how) {
                try {
                    if (how == 0)
                        splitdelimited(QString::fromUtf8(c.text), QLatin1Char(','));
                    else
                        readdelimited(path);
                    ADD_FAILURE() << "no error";
                } catch (const rt::Error& e) {
                    EXPECT_EQ(e.number(), adErrProvider);
                    EXPECT_EQ(e.sourceline(), c.line);
                    EXPECT_EQ(e.description(), want);
                }
            }
        }
    }
    rt::errorLanguageHook() = saved;
}

TEST(SlowSource, AMissingFileIsError53) {
    QTemporaryDir dir;
    try {
        readdelimited(dir.filePath(QStringLiteral("none.txt")));
        ADD_FAILURE() << "read";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errFileNotFound); }
}

/*
 * Turns the bytes of a set into records and back, and compares sets for the acceptance tests.
 * Decoding cuts the file into sections between two-letter markers and keeps each record as raw
 * bytes; the accessors read and write fields at fixed offsets, and encoding joins the records
 * again, so bytes without an accessor survive. The expectation functions build on this: they name
 * the first differing field, list files left beside a set, and start the program again on a saved
 * set to see that it opens, counts itself and leaves cleanly.
 */
#include "tests/acceptance/setfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace acc {

namespace {

// Record lengths in bytes. Comment records have no constant here because their length depends on a
// flag in the parameter record; see commentlen().
constexpr int paramLen = 101, curveLen = 62, pointLen = 30, weightLen = 14, tuningLen = 46;

// Offsets such as 5 or 18 are not aligned for their type, so the value is converted from raw bytes
// rather than read through a cast pointer. Nothing checks the range: at + sizeof(T) must lie
// within b.
template <class T> T get(const QByteArray& b, int at) {
    return qFromLittleEndian<T>(b.constData() + at);
}
template <class T> void put(QByteArray& b, int at, T v) {
    qToLittleEndian<T>(v, b.data() + at);
}

QString text(const QByteArray& b, int at, int len) {
    return QString::fromLatin1(b.mid(at, len)); // the code points below 256 of Windows-1252
}
// Fills exactly len bytes: longer text is cut, shorter text is padded with blanks, so the fields
// that follow never move.
void puttext(QByteArray& b, int at, int len, const QString& t) {
    QByteArray v = t.toLatin1().left(len);
    v.append(QByteArray(len - v.size(), ' '));
    std::memcpy(b.data() + at, v.constData(), size_t(len));
}

// The fields of each record, for naming a difference.
struct Field {
    const char* name;
    int at, len;
    char kind; // h i16, l i32, f f32, d f64, t text
};
// In this table and the three other fixed ones, each field starts where the previous one ends and
// the last ends at the record length (here 99 + 2 = 101). A gap would turn a named difference into
// a plain "bytes differ".
const std::vector<Field> paramFields{{"status", 0, 5, 't'},
                                     {"number of curves", 5, 2, 'h'},
                                     {"change of x", 7, 1, 't'},
                                     {"change of y", 8, 1, 't'},
                                     {"weighting", 9, 1, 't'},
                                     {"dates", 10, 1, 't'},
                                     {"date option", 11, 2, 'h'},
                                     {"figures of y", 13, 2, 'h'},
                                     {"figures of x", 15, 2, 'h'},
                                     {"colour option", 17, 2, 'h'},
                                     {"x shift", 19, 4, 'f'},
                                     {"lines", 23, 2, 'h'},
                                     {"columns", 25, 2, 'h'},
                                     {"title", 27, 50, 't'},
                                     {"filter", 77, 1, 't'},
                                     {"anchor", 78, 8, 'd'},
                                     {"extent", 86, 4, 'f'},
                                     {"anchor position", 90, 1, 't'},
                                     {"x update", 91, 1, 't'},
                                     {"filtered axis", 92, 1, 't'},
                                     {"non-numeric points", 93, 2, 'h'},
                                     {"non-numeric axis", 95, 1, 't'},
                                     {"option flags", 96, 1, 't'},
                                     {"revision", 97, 2, 't'},
                                     {"reserved", 99, 2, 't'}};
const std::vector<Field> curveFields{{"points", 0, 4, 'l'},   {"name", 4, 40, 't'},   {"weight", 44, 4, 'f'},
                                     {"weights", 48, 4, 'l'}, {"colour", 52, 2, 'h'}, {"x shift", 54, 4, 'l'},
                                     {"reserved", 58, 4, 't'}};
const std::vector<Field> pointFields{{"x", 0, 8, 'd'},
                                     {"y", 8, 8, 'd'},
                                     {"curve", 16, 2, 'h'},
                                     {"number", 18, 4, 'l'},
                                     {"filter mark", 22, 1, 't'},
                                     {"indicator", 23, 3, 't'},
                                     {"reserved", 26, 4, 't'}};
const std::vector<Field> weightFields{
    {"point", 0, 4, 'l'}, {"curve", 4, 2, 'h'}, {"x", 6, 4, 'f'}, {"weight", 10, 4, 'f'}};
const std::vector<Field> tuningFields{{"screen width", 0, 2, 'h'}, {"font size", 2, 2, 'h'},
                                      {"orientation", 4, 2, 't'},  {"values", 6, 36, 't'},
                                      {"mark", 42, 1, 't'},        {"reserved", 43, 3, 't'}};

// Nine digits for a float and seventeen for a double are enough to tell any two distinct finite
// values apart, so a message cannot show the same number on both sides.
QString value(const QByteArray& r, const Field& f) {
    if (r.size() < f.at + f.len) return QStringLiteral("(missing)");
    switch (f.kind) {
    case 'h': return QString::number(get<qint16>(r, f.at));
    case 'l': return QString::number(get<qint32>(r, f.at));
    case 'f': return QString::number(double(get<float>(r, f.at)), 'g', 9);
    case 'd': return QString::number(get<double>(r, f.at), 'g', 17);
    default: return QLatin1Char('"') + text(r, f.at, f.len) + QLatin1Char('"');
    }
}

// Compares the bytes of each field, not its value, and lists all the fields that differ. A record
// cut short shows "(missing)" for the fields it no longer holds.
QString differs(const QString& what, const QByteArray& got, const QByteArray& want,
                const std::vector<Field>& fields) {
    QStringList out;
    for (const Field& f : fields)
        if (got.mid(f.at, f.len) != want.mid(f.at, f.len))
            out << QStringLiteral("%1: %2, want %3")
                       .arg(QLatin1String(f.name), value(got, f), value(want, f));
    // Reached when the fields agree but the records do not, for example when one has bytes past
    // the last field.
    if (out.isEmpty()) out << QStringLiteral("bytes differ");
    return what + QStringLiteral(": ") + out.join(QStringLiteral("; "));
}

// The first difference between two decoded sets, empty when none.
QString firstdifference(const XyFile& got, const XyFile& want) {
    // Compared first because the parameter record sets the comment length: once it is equal, one
    // comment table fits both sets.
    if (got.param != want.param)
        return differs(QStringLiteral("parameter record"), got.param, want.param, paramFields);
    // Holds references into got and want, so it must not outlive them.
    struct Section {
        const char* name;
        const std::vector<QByteArray>& a;
        const std::vector<QByteArray>& b;
        const std::vector<Field>* fields;
    };
    const std::vector<Field> commentFields{{"comment", 0, int(want.commentlen()), 't'}};
    for (const Section& s : {Section{"curve record", got.curves, want.curves, &curveFields},
                             Section{"point record", got.points, want.points, &pointFields},
                             Section{"weight record", got.weights, want.weights, &weightFields},
                             Section{"comment record", got.comments, want.comments, &commentFields},
                             Section{"tuning record", got.tunings, want.tunings, &tuningFields}}) {
        // Records come before counts: with a record missing in the middle, the first shifted
        // record is reported. The count message appears only when the shorter list is the start of
        // the longer one. Records are numbered from 1.
        for (size_t i = 0; i < std::min(s.a.size(), s.b.size()); ++i)
            if (s.a[i] != s.b[i])
                return differs(QStringLiteral("%1 %2").arg(QLatin1String(s.name)).arg(i + 1), s.a[i], s.b[i],
                               *s.fields);
        if (s.a.size() != s.b.size())
            return QStringLiteral("%1s: %2, want %3")
                .arg(QLatin1String(s.name))
                .arg(s.a.size())
                .arg(s.b.size());
    }
    return QString();
}

} // namespace

QString XyFile::status() const {
    return text(param, 0, 5);
}
int16_t XyFile::ncurves() const {
    return get<qint16>(param, 5);
}
// The flag is the low bit of byte 96. 'X' is 0x58, whose low bit is clear, so it needs its own
// test; a blank (0x20) gives 82.
int XyFile::commentlen() const {
    const char flags = param.size() > 96 ? param.at(96) : ' ';
    return (flags & 1) || flags == 'X' ? 212 : 82;
}

// An index past the end throws std::out_of_range, here and in the other record accessors.
PointRec XyFile::point(size_t k) const {
    const QByteArray& r = points.at(k);
    PointRec p;
    p.x = get<double>(r, 0);
    p.y = get<double>(r, 8);
    p.curve = get<qint16>(r, 16);
    p.number = get<qint32>(r, 18);
    p.filter = r.at(22);
    p.indicator = r.mid(23, 3);
    return p;
}
// Bytes 26 to 29 keep what they held.
void XyFile::setpoint(size_t k, const PointRec& p) {
    QByteArray& r = points.at(k);
    put<double>(r, 0, p.x);
    put<double>(r, 8, p.y);
    put<qint16>(r, 16, p.curve);
    put<qint32>(r, 18, p.number);
    r[22] = p.filter;
    // leftJustified with truncation gives exactly three bytes whatever the indicator's length,
    // which the copy relies on.
    std::memcpy(r.data() + 23, p.indicator.leftJustified(3, ' ', true).constData(), 3);
}

CurveRec XyFile::curve(size_t c) const {
    const QByteArray& r = curves.at(c);
    return {get<qint32>(r, 0), text(r, 4, 40).trimmed(), get<float>(r, 44), get<qint32>(r, 48),
            get<qint16>(r, 52)};
}
// Changes only the counts stored in the record. A caller that alters points or nweights must add
// or remove the matching records itself, or decodexy will look for the next marker in the wrong
// place. Bytes 54 to 61 are left alone.
void XyFile::setcurve(size_t c, const CurveRec& v) {
    QByteArray& r = curves.at(c);
    put<qint32>(r, 0, v.points);
    puttext(r, 4, 40, v.name);
    put<float>(r, 44, v.weight);
    put<qint32>(r, 48, v.nweights);
    put<qint16>(r, 52, v.colour);
}

// The text starts after one leading byte and stops 11 bytes before the end: 70 characters in an
// 82-byte record, 200 in a 212-byte one. setcomment leaves those 12 bytes untouched.
QString XyFile::comment(size_t i) const {
    return text(comments.at(i), 1, commentlen() - 12).trimmed();
}
void XyFile::setcomment(size_t i, const QString& line) {
    puttext(comments.at(i), 1, commentlen() - 12, line);
}

// Writes the sections in the order decodexy reads them, without checking counts or lengths. A set
// that decoded without error gives back its exact bytes.
QByteArray XyFile::encode() const {
    QByteArray out = param + "A1";
    for (const QByteArray& r : curves) out += r;
    out += "B2";
    for (const QByteArray& r : points) out += r;
    out += "C3";
    for (const QByteArray& r : weights) out += r;
    out += "D4";
    for (const QByteArray& r : comments) out += r;
    out += "E5";
    for (const QByteArray& r : tunings) out += r;
    return out;
}

// Reads front to back, with at as the position. On failure it returns the sections read so far
// with error set, so callers must look at the error before relying on the records.
XyFile decodexy(const QByteArray& b) {
    XyFile f;
    auto fail = [&f](const QString& why) {
        f.error = why;
        return f;
    };
    // From here on the curve count and the flag byte are known to be inside the record.
    if (b.size() < paramLen + 2) return fail(QStringLiteral("%1 bytes: no parameter record").arg(b.size()));
    f.param = b.left(paramLen);
    qint64 at = paramLen;
    auto marker = [&](const char* m) {
        // On a mismatch the position stays put, so the message gives the offset where the marker
        // was expected. Past the end, mid() yields nothing and the test fails too.
        if (b.mid(at, 2) != m) return false;
        at += 2;
        return true;
    };
    if (!marker("A1")) return fail(QStringLiteral("no \"A1\" at offset %1").arg(at));
    const int n = f.ncurves();
    // The extra 2 is room for "B2". Checking first means each curve record read below is whole.
    if (n < 0 || at + qint64(n) * curveLen + 2 > b.size())
        return fail(QStringLiteral("%1 curves do not fit in %2 bytes").arg(n).arg(b.size()));
    // 64-bit sums: at most 32767 curves of 32-bit counts cannot overflow them.
    qint64 p = 0, w = 0;
    for (int c = 0; c < n; ++c, at += curveLen) {
        f.curves.push_back(b.mid(at, curveLen));
        p += get<qint32>(f.curves.back(), 0);
        w += get<qint32>(f.curves.back(), 48);
    }
    if (!marker("B2")) return fail(QStringLiteral("no \"B2\" at offset %1").arg(at));
    const int l = f.commentlen();
    // Smallest size the counts allow: 111 is the parameter record plus five markers (101 + 10).
    // One curve with 24 points, no weights and 82-byte comments needs 111 + 62 + 720 + 0 + 2050 =
    // 2943 bytes. Testing it before the loops keeps a wild count from filling memory.
    const qint64 fixed = 111 + qint64(n) * curveLen + 30 * p + 14 * w + 25LL * l;
    if (p < 0 || w < 0 || fixed > b.size())
        return fail(
            QStringLiteral("%1 points and %2 weights do not fit in %3 bytes").arg(p).arg(w).arg(b.size()));
    for (qint64 k = 0; k < p; ++k, at += pointLen) f.points.push_back(b.mid(at, pointLen));
    if (!marker("C3")) return fail(QStringLiteral("no \"C3\" at offset %1").arg(at));
    for (qint64 k = 0; k < w; ++k, at += weightLen) f.weights.push_back(b.mid(at, weightLen));
    if (!marker("D4")) return fail(QStringLiteral("no \"D4\" at offset %1").arg(at));
    for (int k = 0; k < 25; ++k, at += l) f.comments.push_back(b.mid(at, l));
    if (!marker("E5")) return fail(QStringLiteral("no \"E5\" at offset %1").arg(at));
    // Tunings have no count; they run to the end of the file. None is valid, 92 bytes make two
    // records, and 50 bytes are refused.
    if ((b.size() - at) % tuningLen != 0)
        return fail(QStringLiteral("%1 bytes of tunings: not whole records").arg(b.size() - at));
    for (; at < b.size(); at += tuningLen) f.tunings.push_back(b.mid(at, tuningLen));
    return f;
}

// A file that cannot be opened reads as empty, which decodexy then reports as having no parameter
// record.
QByteArray filebytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Does not look at the decoding error: a file that fails before its points gives an empty list,
// one that fails later still gives those already read.
std::vector<double> ordinates(const QByteArray& bytes) {
    const XyFile f = decodexy(bytes);
    std::vector<double> out;
    for (size_t k = 0; k < f.points.size(); ++k) out.push_back(f.point(k).y);
    return out;
}

XyFile readxy(const QString& path) {
    return decodexy(filebytes(path));
}

// The ASSERTs return from this function only; the caller's test goes on.
void expectSet(const QString& path, const XyFile& want) {
    ASSERT_TRUE(want.ok()) << want.error.toStdString();
    const QByteArray bytes = filebytes(path);
    const XyFile got = decodexy(bytes);
    ASSERT_TRUE(got.ok()) << path.toStdString() << ": " << got.error.toStdString();
    // The status is the regrouping's: "88888" once a save found points, else "00000".
    XyFile w = want;
    EXPECT_TRUE(got.status() == QLatin1String("00000") || got.status() == QLatin1String("88888"))
        << path.toStdString() << ": status " << got.status().toStdString();
    // Takes over the status found in the file, so the comparisons below ignore the one in want.
    w.param.replace(0, 5, got.param.left(5));
    const QString diff = firstdifference(got, w);
    EXPECT_TRUE(diff.isEmpty()) << path.toStdString() << ": " << diff.toStdString();
    // Checks the whole file once the records agree, so a record difference is not followed by a
    // dump of both files.
    if (diff.isEmpty()) { EXPECT_EQ(bytes, w.encode()) << path.toStdString(); }
}

// For ventes.xy this finds names starting with ".ventes.xy.zc-" and work files such as ventes0 or
// ventes2, then looks in the fallback folder. QDir::Hidden is needed for the names that begin with
// a dot.
QStringList leftof(const QString& set) {
    const QFileInfo fi(set);
    const QString base = fi.completeBaseName();
    QStringList out;
    const QDir folder = fi.absoluteDir();
    for (const QString& e : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (e.startsWith(QLatin1Char('.') + fi.fileName() + QStringLiteral(".zc-"))) out << e;
        for (const char* ch : {"0", "2", "3", "4", "5", "7"})
            if (e == base + QLatin1String(ch)) out << e;
    }
    const QDir fallback(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                        QStringLiteral("/talmoze"));
    // Matches the base name anywhere, so a file of another set whose name contains it is listed
    // too. A folder that does not exist lists nothing.
    for (const QString& e : fallback.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (e.contains(base)) out << QStringLiteral("talmoze/") + e;
    return out;
}

// Call it after the first instance has quit. Leftovers and contents are checked before the new
// instance starts, since that one creates its own lock beside the set.
void expectKeptAfterQuit(const QString& set, const XyFile& want, const QStringList& expectedBoxes) {
    EXPECT_EQ(leftof(set), QStringList()) << "left by the instance that quit";
    expectSet(set, want);
    const QByteArray kept = filebytes(set);

    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/zelmcurvano");
    ASSERT_TRUE(QFileInfo(exe).isExecutable()) << exe.toStdString();
    QTemporaryDir work;
    // Kept in its own folder so that it never appears beside the set.
    const QString status = work.filePath(QStringLiteral("status"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZELM_STATUS_FILE"), status);
    env.insert(QStringLiteral("ZELM_START_CHOICE"), QStringLiteral("2")); // the set opened, no plot
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, {set});
    ASSERT_TRUE(p.waitForStarted());
    QElapsedTimer t;
    t.start();
    // Ends when the status is written, the program exits or a minute passes. A fresh QFileInfo
    // each time avoids a cached size, and waitForFinished serves as a sleep that an exit cuts
    // short.
    while (QFileInfo(status).size() == 0 && p.state() == QProcess::Running && t.elapsed() < 60000)
        p.waitForFinished(100);
    const QString line = QString::fromUtf8(filebytes(status)).trimmed();
    const QString head = QStringLiteral("main window shown; data set: ") + set + QStringLiteral("; boxes: ");
    EXPECT_TRUE(line.startsWith(head)) << "the new instance: " << line.toStdString() << "\n"
                                       << p.readAll().toStdString();
    const QStringList boxes = line.mid(head.size()) == QLatin1String("none")
                                  ? QStringList()
                                  : line.mid(head.size()).split(QStringLiteral(" | "));
    QStringList unexpected;
    // The "avertissement/warning" box is accepted in every case. An expected box that did not
    // appear is not an error.
    for (const QString& b : boxes)
        if (b != QLatin1String("avertissement/warning") && !expectedBoxes.contains(b)) unexpected << b;
    EXPECT_TRUE(unexpected.isEmpty())
        << "the new instance was asked: " << unexpected.join(QStringLiteral(" | ")).toStdString();
    // It counts alone in the lock.
    const QFileInfo fi(set);
    const QByteArray lock =
        filebytes(fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('0'));
    // The explicit length keeps the final zero byte, where a plain C string would stop after six
    // bytes. This must be read before SIGTERM, while the instance still holds the set.
    EXPECT_EQ(lock, QByteArray("*****\x01\x00", 7)) << "the lock while the new instance has the set open";
    // processId() is 0 once the process has ended, and kill(0, ...) would signal the test's own
    // process group.
    if (p.state() == QProcess::Running) ::kill(pid_t(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(20000);
    if (!ended) p.kill(), p.waitForFinished(5000);
    // Dying from the signal would count as a crash exit, so the program has to catch SIGTERM and
    // leave with code 0.
    EXPECT_TRUE(ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << "the new instance's end: " << p.readAll().toStdString();
    EXPECT_EQ(leftof(set), QStringList()) << "left by the new instance";
    // The first five bytes are the status, which may change without the data changing.
    EXPECT_EQ(filebytes(set).mid(5), kept.mid(5)) << "the new instance changed the set";
}

} // namespace acc

#include "runtime/errors.h"
#include "zelmcurvano/extdata/readers/dbf.h"
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/testsupport/importtimeout.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace extdata;

namespace {

QString testdata(const char* name) {
    return qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/extdata/testdata/") +
           QLatin1String(name);
}

// Runs one of the fixture writers with Debian's Python; false when it failed.
bool runpython(const QString& script, const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + args);
    if (!p.waitForFinished(60000)) return false;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QJsonObject readjson(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

int16_t expectedtype(const QString& letter, int length) {
    static const std::map<QString, int16_t> map = {
        {"C", adVarWChar},     {"N", adDouble},  {"F", adDouble},   {"D", adDate}, {"L", adBoolean},
        {"M", adLongVarWChar}, {"I", adInteger}, {"Y", adCurrency}, {"T", adDate}};
    if (letter == "B") return length == 8 ? adDouble : adLongVarWChar;
    return map.at(letter);
}

void expectsame(const QVariant& ours, const QJsonValue& ref, const QString& where) {
    SCOPED_TRACE(where.toStdString());
    if (ref.isNull()) {
        EXPECT_TRUE(ours.isNull()) << ours.toString().toStdString();
    } else if (ref.isBool()) {
        EXPECT_EQ(ours.toBool(), ref.toBool());
    } else if (ref.isDouble()) {
        EXPECT_DOUBLE_EQ(ours.toDouble(), ref.toDouble());
    } else if (ours.typeId() == QMetaType::QDate) {
        EXPECT_EQ(ours.toDate().toString(Qt::ISODate), ref.toString());
    } else if (ours.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(ours.toDateTime().toString(Qt::ISODate), ref.toString());
    } else {
        EXPECT_EQ(ours.toString(), ref.toString());
    }
}

} // namespace

// Tables written by python3-dbf, read back field by field against python3-dbfread.
TEST(DbfReader, MatchesAnOutsideReader) {
    QTemporaryDir dir;
    ASSERT_TRUE(runpython(testdata("makedbf.py"), {dir.path()}));
    for (const char* name : {"db3", "db4", "fox2", "vfp"}) {
        SCOPED_TRACE(name);
        const QJsonObject ref = readjson(dir.filePath(QLatin1String(name) + ".json"));
        const TableData t = readdbf(dir.filePath(QLatin1String(name) + ".dbf"));
        const QJsonArray fields = ref["fields"].toArray();
        ASSERT_EQ(t.fields.size(), size_t(fields.size()));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QJsonArray f = fields[i].toArray();
            EXPECT_EQ(t.fields[size_t(i)].name, f[0].toString());
            EXPECT_EQ(t.fields[size_t(i)].type, expectedtype(f[1].toString(), f[2].toInt())) << i;
            if (f[1].toString() == "C") { EXPECT_EQ(t.fields[size_t(i)].definedSize, f[2].toInt()); }
            if (f[1].toString() == "M") {
                EXPECT_GT(t.fields[size_t(i)].definedSize, 32767); // a memo's size needs 32 bits
            }
        }
        const QJsonArray recs = ref["records"].toArray();
        ASSERT_EQ(t.rows.size(), size_t(recs.size())); // the deleted record is hidden
        EXPECT_EQ(ref["deleted"].toInt(), 1);
        for (qsizetype r = 0; r < recs.size(); ++r)
            for (qsizetype c = 0; c < fields.size(); ++c)
                expectsame(t.rows[size_t(r)][size_t(c)], recs[r].toArray()[c],
                           QStringLiteral("%1 row %2 field %3").arg(QLatin1String(name)).arg(r).arg(c));
    }
}

TEST(DbfReader, RefusesMissingAndDamagedFiles) {
    QTemporaryDir dir;
    try {
        readdbf(dir.filePath("absent.dbf"));
        FAIL();
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errFileNotFound); }
    QFile f(dir.filePath("bad.dbf"));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(40, '\xff'));
    f.close();
    try {
        readdbf(f.fileName());
        FAIL();
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), adErrProvider); }
}

// One record, one field of the declared type and length, the record only as
// long as the field says: a reader that trusts the type reads past the file.
static QByteArray onefielddbf(char type, int length) {
    QByteArray b(65, '\0');
    b[0] = '\x03';
    b[4] = 1;
    b[8] = 65;
    b[10] = char(1 + length);
    std::memcpy(b.data() + 32, "F", 1);
    b[32 + 11] = type;
    b[32 + 16] = char(length);
    b[64] = '\x0d';
    return b + ' ' + QByteArray(length, '\x01');
}

TEST(DbfReader, RefusesBinaryFieldsShorterThanTheirType) {
    QTemporaryDir dir;
    const QString path = dir.filePath("short.dbf");
    struct Case {
        char type;
        int length;
        bool read;
    };
    for (const Case c : {Case{'I', 2, false}, Case{'I', 3, false}, Case{'Y', 4, false}, Case{'T', 7, false},
                         Case{'I', 4, true}, Case{'Y', 8, true}, Case{'T', 8, true}}) {
        SCOPED_TRACE(std::string(1, c.type) + std::to_string(c.length));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(onefielddbf(c.type, c.length));
        f.close();
        if (c.read) {
            const TableData t = readdbf(path);
            ASSERT_EQ(t.rows.size(), 1u);
            if (c.type == 'I') { EXPECT_EQ(t.rows[0][0].toInt(), 0x01010101); }
        } else {
            try {
                readdbf(path);
                FAIL();
            } catch (const rt::Error& e) { EXPECT_EQ(e.number(), adErrProvider); }
        }
    }
}

// One memo field holding the given block number as text, and a memo file
// of 64-byte blocks: its header, then one memo whose length is given.
static void writememotable(const QString& folder, char version, const QByteArray& block, quint32 length) {
    QByteArray t = onefielddbf('M', 20);
    t[0] = version;
    t.replace(66, 20, block.rightJustified(20, ' '));
    QByteArray m(72, '\0');
    const bool fox = version == '\xf5';
    if (fox) {
        qToBigEndian<quint16>(64, m.data() + 6);
        qToBigEndian<quint32>(1, m.data() + 64);
        qToBigEndian<quint32>(length, m.data() + 68);
    } else {
        qToLittleEndian<quint16>(64, m.data() + 20);
        m.replace(64, 4, "\xff\xff\x08\x00", 4);
        qToLittleEndian<quint32>(length + 8, m.data() + 68);
    }
    m.append("memo\x1a", 5);
    for (const auto& [name, bytes] : {std::pair{"t.dbf", t}, std::pair{fox ? "t.fpt" : "t.dbt", m}}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
}

// Block numbers and lengths come from the files as they stand: a number
// whose offset wraps round, or a block or length past the memo file's end,
// reads nothing past the file.
TEST(DbfReader, ReadsMemoBlocksOnlyInsideTheMemoFile) {
    QTemporaryDir dir;
    struct Case {
        char version; // FoxPro 2 (.fpt) or dBase IV (.dbt)
        const char* block;
        quint32 length;
        const char* memo; // nullptr: Null
    };
    const std::vector<Case> cases = {
        {'\xf5', "1", 4, "memo"},
        {'\x8b', "1", 4, "memo"},
        {'\xf5', "1", 4000000000u, "memo\x1a"}, // a length past the end reads to the end
        {'\x8b', "1", 4000000000u, "memo"},
        {'\xf5', "2", 4, nullptr}, // the block after the last
        {'\x8b', "2", 4, nullptr},
        {'\xf5', "288229276640083968", 4, nullptr}, // times 64 wraps round to a negative offset
        {'\x8b', "288230376151711743", 4, nullptr},
        {'\xf5', "9223372036854775807", 4, nullptr},
        {'\x8b', "288230376151711744", 4, nullptr}, // times 64 wraps round to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + (c.version == '\xf5' ? " fpt" : " dbt") + " length " +
                     std::to_string(c.length));
        writememotable(dir.path(), c.version, c.block, c.length);
        const TableData t = readdbf(dir.filePath("t.dbf"));
        ASSERT_EQ(t.rows.size(), 1u);
        if (c.memo)
            EXPECT_EQ(t.rows[0][0].toString(), QLatin1String(c.memo));
        else
            EXPECT_TRUE(t.rows[0][0].isNull()) << t.rows[0][0].toString().toStdString();
    }
}

#if __has_include(<paradox.h>)
#include "zelmcurvano/extdata/readers/paradox.h"

#include <cstring>
extern "C" {
#include <paradox.h>
}

namespace {

// Writes a small Paradox table with pxlib's own writer, encrypted when a
// password is given.
void writeparadox(const QString& path, const char* password = nullptr) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    const struct {
        const char* name;
        char type;
        int len;
    } spec[] = {{"Nom", pxfAlpha, 12}, {"Qty", pxfNumber, 8}, {"N", pxfShort, 2},
                {"L", pxfLong, 4},     {"Born", pxfDate, 4},  {"Ok", pxfLogical, 1}};
    const int n = int(sizeof spec / sizeof spec[0]);
    auto* fs = static_cast<pxfield_t*>(doc->malloc(doc, n * sizeof(pxfield_t), "test"));
    for (int i = 0; i < n; ++i) {
        fs[i].px_fname = static_cast<char*>(doc->malloc(doc, strlen(spec[i].name) + 1, "test"));
        strcpy(fs[i].px_fname, spec[i].name);
        fs[i].px_ftype = spec[i].type;
        fs[i].px_flen = spec[i].len;
        fs[i].px_fdc = 0;
    }
    ASSERT_EQ(PX_create_file(doc, fs, n, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0);
    PX_set_parameter(doc, "codepage", "1252");
    if (password) { ASSERT_EQ(PX_set_parameter(doc, "password", password), 0); }
    const char* names[] = {"l'eau", "bois"};
    for (int r = 0; r < 2; ++r) {
        pxval_t* vals[6];
        for (int i = 0; i < n; ++i) {
            vals[i] = static_cast<pxval_t*>(doc->malloc(doc, sizeof(pxval_t), "test"));
            memset(vals[i], 0, sizeof(pxval_t));
            vals[i]->type = spec[i].type;
            vals[i]->isnull = r == 1 && i > 0; // the second record holds only its name
        }
        vals[0]->value.str.val = const_cast<char*>(names[r]);
        vals[0]->value.str.len = int(strlen(names[r]));
        vals[1]->value.dval = 12.5;
        vals[2]->value.lval = -3;
        vals[3]->value.lval = 100000;
        vals[4]->value.lval = PX_GregorianToSdn(1990, 5, 7) - 1721425;
        vals[5]->value.lval = 1;
        ASSERT_GE(PX_insert_record(doc, vals), 0);
        for (auto* v : vals) doc->free(doc, v);
    }
    PX_close(doc);
    PX_delete(doc);
}

// The bytes of a table pxlib wrote, read back to be spoilt.
QByteArray paradoxbytes(const QString& path) {
    writeparadox(path);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ParadoxReader, ReadsWhatPxlibWrote) {
    for (const char* password : {static_cast<const char*>(nullptr), "secret"}) {
        SCOPED_TRACE(password ? "encrypted" : "plain");
        QTemporaryDir dir;
        const QString path = dir.filePath("MESURES.DB");
        writeparadox(path, password);
        const TableData t = readparadox(path, QStringLiteral("secret"));
        ASSERT_EQ(t.fields.size(), 6u);
        const std::vector<std::pair<const char*, int16_t>> want = {{"Nom", adVarWChar}, {"Qty", adDouble},
                                                                   {"N", adSmallInt},   {"L", adInteger},
                                                                   {"Born", adDBDate},  {"Ok", adBoolean}};
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(t.fields[i].name, want[i].first);
            EXPECT_EQ(t.fields[i].type, want[i].second) << i;
        }
        EXPECT_EQ(t.fields[0].definedSize, 12);
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0][0].toString(), "l'eau");
        EXPECT_DOUBLE_EQ(t.rows[0][1].toDouble(), 12.5);
        EXPECT_EQ(t.rows[0][2].toInt(), -3);
        EXPECT_EQ(t.rows[0][3].toInt(), 100000);
        EXPECT_EQ(t.rows[0][4].toDate(), QDate(1990, 5, 7));
        EXPECT_TRUE(t.rows[0][5].toBool());
        EXPECT_EQ(t.rows[1][0].toString(), "bois");
        for (size_t i = 1; i < 6; ++i) EXPECT_TRUE(t.rows[1][i].isNull()) << i;
        try {
            readparadox(dir.filePath("absent.db"));
            FAIL();
        } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errFileNotFound); }
    }
}

// A header that claims more records than the file holds is refused at once,
// whole or cut short, instead of retrying record after record.
TEST(ParadoxReader, RefusesARecordCountTheFileCannotHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MESURES.DB");
    QFile f(path);
    QByteArray b = paradoxbytes(path);
    ASSERT_FALSE(b.isEmpty());
    const quint32 many = 50000000;
    std::memcpy(b.data() + 6, &many, 4);
    for (const qsizetype keep : {b.size(), qsizetype(78)}) {
        SCOPED_TRACE(keep);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b.left(keep));
        f.close();
        QElapsedTimer clock;
        clock.start();
        try {
            readparadox(path);
            FAIL();
        } catch (const rt::Error& e) { EXPECT_EQ(e.number(), adErrProvider); }
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

// pxlib reads every field by the length its header declares: a field longer
// than the record, or a fixed type with another length, reads past the
// record's buffer. Both are refused before any record is read.
TEST(ParadoxReader, RefusesFieldsThatDoNotFitTheRecord) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MESURES.DB");
    QFile f(path);
    const QByteArray good = paradoxbytes(path);
    ASSERT_FALSE(good.isEmpty());
    // The field descriptors, a type and a length each, start at 0x78.
    ASSERT_EQ(good.mid(0x78, 4), QByteArray("\x01\x0c\x06\x08", 4));
    const struct {
        int at;
        char len;
    } cases[] = {{0x79, char(200)}, {0x7b, 2}, {0x7d, 8}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.at);
        QByteArray b = good;
        b[k.at] = k.len;
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        try {
            readparadox(path);
            FAIL();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), adErrProvider);
            EXPECT_TRUE(e.description().contains(QStringLiteral("bytes"))) << e.description().toStdString();
        }
    }
}

// A chain of data blocks that loops, a block past the end of the file, a
// record size of 0: pxlib would never end its open, or divide by zero. Each
// is refused at once.
TEST(ParadoxReader, RefusesABlockChainThatNeverEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MESURES.DB");
    QFile f(path);
    const QByteArray good = paradoxbytes(path);
    ASSERT_FALSE(good.isEmpty());
    quint16 headersize = 0, first = 0;
    std::memcpy(&headersize, good.constData() + 2, 2);
    std::memcpy(&first, good.constData() + 0x0E, 2);
    ASSERT_EQ(first, 1);
    ASSERT_GT(good.size(), headersize + 6);
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> spoil;
    };
    const Case cases[] = {
        {"loop", [&](QByteArray& b) { std::memcpy(b.data() + headersize, &first, 2); }},
        {"past the end",
         [&](QByteArray& b) {
             const quint16 far = quint16(b.size() + 100);
             std::memcpy(b.data() + 2, &far, 2);
         }},
        {"record size 0", [](QByteArray& b) { b[0] = b[1] = 0; }},
        {"more blocks than the file holds",
         [](QByteArray& b) {
             const quint16 many = 382;
             std::memcpy(b.data() + 0x0C, &many, 2);
         }},
    };
    // In an encrypted table the raw bytes do not show the chain: one bit
    // of the first block sends pxlib's decrypted chain past the end of the
    // file, from block to block of nothing.
    const QString secret = dir.filePath("SECRET.DB");
    writeparadox(secret, "secret");
    QFile g(secret);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    QByteArray spoilt = g.readAll();
    g.close();
    spoilt[headersize + 7] = char(spoilt[headersize + 7] ^ 1);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    g.write(spoilt);
    g.close();
    {
        SCOPED_TRACE("encrypted chain past the end");
        QElapsedTimer clock;
        clock.start();
        try {
            readparadox(secret);
            FAIL();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), adErrProvider);
            EXPECT_TRUE(e.description().contains(QStringLiteral("past the end")))
                << e.description().toStdString();
        }
        EXPECT_LT(clock.elapsed(), 2000);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = good;
        c.spoil(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        QElapsedTimer clock;
        clock.start();
        try {
            readparadox(path);
            FAIL();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), adErrProvider);
            EXPECT_TRUE(e.description().contains(QStringLiteral("Damaged"))) << e.description().toStdString();
        }
        EXPECT_LT(clock.elapsed(), 2000);
    }
}
#endif

#if __has_include(<paradox.h>)
// A blob file beside the table, made by pxlib itself: pxlib as packaged
// overruns its stack opening one, so the table is read without it, its
// records whole, and the blob file is never opened (a pipe there is never
// waited for).
TEST(ParadoxReader, ABlobFileBesideTheTableIsLeftAlone) {
    QTemporaryDir dir;
    writeparadox(dir.filePath("T.DB"));
    PX_boot();
    pxdoc_t* doc = PX_new();
    pxblob_t* blob = PX_new_blob(doc);
    ASSERT_EQ(PX_create_blob_file(blob, QFile::encodeName(dir.filePath("T.MB")).constData()), 0);
    PX_close_blob(blob);
    PX_delete(doc);
    ASSERT_GE(QFileInfo(dir.filePath("T.MB")).size(), 4096);
    const TableData t = readparadox(dir.filePath("T.DB"));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][0].toString(), QStringLiteral("l'eau"));
    ASSERT_TRUE(QFile::remove(dir.filePath("T.MB")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("T.MB")).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readparadox(dir.filePath("T.DB")).rows.size(), 2u);
    EXPECT_LT(clock.elapsed(), 2000);
}
#endif

// File sources that arrive slowly (a fifo the test feeds, as a stalled share
// would deliver them) are read while the window's thread goes on waiting, as
// a database request is: whole when they end, given up at the close or at
// the time-out, quickly either way.
namespace {

// One kind of table source: where the fifo goes (the table, or the memo
// file beside a plain table), the bytes it delivers, the reading and what
// the table read holds.
struct SlowKind {
    const char* name;
    const char* fifo;
    std::function<QByteArray(const QString& dir)> bytes; // writes the other files too
    std::function<TableData(const QString& dir)> read;
    std::function<void(const TableData&)> check;
};

std::vector<SlowKind> slowkinds() {
    std::vector<SlowKind> kinds = {
        {"text", "slow.txt", [](const QString&) { return QByteArray("t,v\n1,2\n3,4\n5,6\n"); },
         [](const QString& d) { return readdelimited(d + QStringLiteral("/slow.txt")); },
         [](const TableData& t) {
             ASSERT_EQ(t.rowcount(), 3u);
             EXPECT_EQ(t.value(2, 1).toDouble(), 6);
         }},
        {"dBase table", "t.dbf", [](const QString&) { return onefielddbf('I', 4); },
         [](const QString& d) { return readdbf(d + QStringLiteral("/t.dbf")); },
         [](const TableData& t) {
             ASSERT_EQ(t.rows.size(), 1u);
             EXPECT_EQ(t.rows[0][0].toInt(), 0x01010101);
         }},
        {"dBase memo file", "t.fpt",
         [](const QString& d) {
             writememotable(d, '\xf5', "1", 4);
             QFile m(d + QStringLiteral("/t.fpt"));
             const QByteArray b = m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray();
             m.close();
             m.remove();
             return b;
         },
         [](const QString& d) { return readdbf(d + QStringLiteral("/t.dbf")); },
         [](const TableData& t) {
             ASSERT_EQ(t.rows.size(), 1u);
             EXPECT_EQ(t.rows[0][0].toString(), QStringLiteral("memo"));
         }},
    };
#if __has_include(<paradox.h>)
    kinds.push_back({"Paradox table", "T.DB",
                     [](const QString& d) { return paradoxbytes(d + QStringLiteral("/made.db")); },
                     [](const QString& d) { return readparadox(d + QStringLiteral("/T.DB")); },
                     [](const TableData& t) {
                         ASSERT_EQ(t.rows.size(), 2u);
                         EXPECT_EQ(t.rows[0][0].toString(), QStringLiteral("l'eau"));
                         EXPECT_EQ(t.rows[1][0].toString(), QStringLiteral("bois"));
                     }});
#endif
    return kinds;
}

// The fifo and its writer: the bytes in four parts a tenth of a second
// apart, or (stalled) an open and nothing until released.
struct Fifo {
    QString path;
    bool ok;
    std::atomic<bool> release{false};
    std::thread writer;
    explicit Fifo(const QString& p) : path(p), ok(::mkfifo(QFile::encodeName(p).constData(), 0600) == 0) {}
    ~Fifo() {
        release = true;
        if (writer.joinable()) writer.join();
        requestwaithook() = nullptr;
        testsupport::importtimeout(-1);
    }
    void feed(const QByteArray& bytes) {
        writer = std::thread([this, bytes] {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
            const qsizetype part = bytes.size() / 4 + 1;
            for (qsizetype at = 0; at < bytes.size(); at += part) {
                QThread::msleep(100);
                f.write(bytes.mid(at, part));
            }
        });
    }
    void stall() {
        writer = std::thread([this] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
            while (!release) QThread::msleep(10);
            if (fd >= 0) ::close(fd);
        });
    }
};

} // namespace

TEST(SlowTable, ReadWhileTheWindowWaits) {
    for (const SlowKind& k : slowkinds()) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QByteArray bytes = k.bytes(dir.path());
        ASSERT_FALSE(bytes.isEmpty());
        Fifo f(dir.filePath(QLatin1String(k.fifo)));
        ASSERT_TRUE(f.ok);
        f.feed(bytes);
        int waits = 0;
        requestwaithook() = [&waits](const RequestDone& done) {
            while (!done()) {
                ++waits;
                QThread::msleep(10);
            }
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        const TableData t = k.read(dir.path());
        EXPECT_GE(clock.elapsed(), 350);
        // The window's thread was free all along: it waited some thirty times.
        EXPECT_GT(waits, 15);
        k.check(t);
    }
}

TEST(SlowTable, GivenUpAtTheCloseOrTheTimeOut) {
    for (const SlowKind& k : slowkinds()) {
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (closed ? ", closed" : ", timed out"));
            QTemporaryDir dir;
            k.bytes(dir.path());
            Fifo f(dir.filePath(QLatin1String(k.fifo)));
            ASSERT_TRUE(f.ok);
            f.stall();
            testsupport::importtimeout(1);
            if (closed)
                requestwaithook() = [](const RequestDone& done) {
                    QThread::msleep(200);
                    return done();
                };
            QElapsedTimer clock;
            clock.start();
            try {
                k.read(dir.path());
                ADD_FAILURE() << "read";
            } catch (const rt::Error& e) {
                if (closed) {
                    EXPECT_EQ(e.number(), errRequestAbandoned);
                } else {
                    EXPECT_EQ(e.number(), adErrProvider);
                    EXPECT_EQ(e.description(), readingtimedout(1));
                }
            }
            EXPECT_LT(clock.elapsed(), closed ? 800 : 1800);
        }
    }
}

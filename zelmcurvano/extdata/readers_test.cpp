#include "runtime/errors.h"
#include "zelmcurvano/extdata/readers/dbf.h"
#include "zelmcurvano/extdata/sqlsource.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
            if (f[1].toString() == "C") EXPECT_EQ(t.fields[size_t(i)].definedSize, f[2].toInt());
            if (f[1].toString() == "M")
                EXPECT_GT(t.fields[size_t(i)].definedSize, 32767); // a memo's size needs 32 bits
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

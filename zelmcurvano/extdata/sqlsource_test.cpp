#include "runtime/errors.h"
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/extdata/sqlsource.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

TableData sample() {
    TableData t;
    t.fields = {{"Id", adInteger, 4},
                {"Nom", adVarWChar, 12},
                {"Quand", adDate, 8},
                {"Ok", adBoolean, 2},
                {"Note", adLongVarWChar, 536870910}};
    t.rows = {{1, QStringLiteral("l'eau"), QDate(1990, 5, 7), true, QStringLiteral("memo")},
              {2, QStringLiteral("bois"), QVariant(), false, QVariant()},
              {3, QStringLiteral("fer"), QDate(1900, 3, 1), QVariant(), QString(40000, QLatin1Char('x'))}};
    return t;
}

QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace

TEST(SelectRule, OneReadOnlySelect) {
    struct Case {
        const char* sql;
        bool ok;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"select * from t", true},
             {"  SELECT a, b FROM t ORDER BY a;  ", true},
             {"select * from \"a;b\" where x = 'it''s; ok'", true},
             {"select * from [x;y]", true},
             {"selectx from t", false},
             {"select * from t; delete from t", false},
             {"delete from t", false},
             {"update t set a = 1", false},
             {"insert into t select * from u", false},
             {"select * from t -- ; drop table t", false},
             {"select * from t /* x */", false},
             {"select * from t where a = 'open", false},
             {"", false},
         }) {
        EXPECT_EQ(isreadonlyselect(QString::fromUtf8(c.sql)), c.ok) << c.sql;
    }
}

TEST(SelectRule, NamesAreDelimitedWithTheClosingQuoteDoubled) {
    EXPECT_EQ(delimitname("a\"b", '"', '"'), "\"a\"\"b\"");
    EXPECT_EQ(delimitname("a]b[", '[', ']'), "[a]]b[]");
    EXPECT_EQ(delimitname("x\"; drop table t; --", '"', '"'), "\"x\"\"; drop table t; --\"");
}

TEST(MemoryCopy, KeepsTypesAndAnswersTypedQueries) {
    auto c = SqlConnection::loadmemory(sample(), QStringLiteral("we\"ird.dbf"));
    auto rs = c->opentable(QStringLiteral("WE\"IRD.DBF")); // letter case ignored
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(c->tableName(), "we\"ird.dbf");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rs->field(i).type, sample().fields[size_t(i)].type) << i;
        EXPECT_EQ(rs->field(i).definedSize, sample().fields[size_t(i)].definedSize) << i;
    }
    EXPECT_EQ(rs->value(2).toDate(), QDate(1990, 5, 7));
    EXPECT_EQ(rs->value(3).typeId(), QMetaType::Bool);
    rs->MoveLast();
    EXPECT_EQ(rs->value(4).toString().size(), 40000);
    EXPECT_TRUE(rs->value("ok").isNull());

    // Terms are bound, never spliced: a quote in a value is just a character.
    auto found = c->query(QStringLiteral("select * from ") + c->quoteName(c->tableName()) +
                              QStringLiteral(" where Nom = ? or Quand < ? order by Id desc"),
                          {QStringLiteral("l'eau"), QDate(1950, 1, 1)});
    ASSERT_EQ(found->RecordCount(), 2);
    EXPECT_EQ(found->value(0).toInt(), 3);

    EXPECT_EQ(errorOf([&] { c->opentable(QStringLiteral("absent")); }), 91);
    EXPECT_EQ(errorOf([&] { c->query(QStringLiteral("delete from t"), {}); }), adErrProvider);
    EXPECT_EQ(errorOf([&] { c->query(QStringLiteral("select * from nowhere"), {}); }), adErrProvider);
    c->Close();
    EXPECT_EQ(errorOf([&] { c->Close(); }), adErrObjectClosed);
}

// A delimited text read by our reader and by Python's csv module.
TEST(TextReader, MatchesPythonsCsvModule) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mesures.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x,\"nom, complet\",y,when\r\n"
            "1,\"say \"\"hi\"\"\",2.5,1990-05-07\r\n"
            "2,,,\n"
            "3,\"two\nlines\",-1e3,2000-01-01\n"
            "4,plain,7,\n");
    f.close();
    const TableData t = readdelimited(path);
    const QJsonArray ref = QJsonDocument::fromJson(
                               run("/usr/bin/python3",
                                   {"-c",
                                    "import csv,json,sys; print(json.dumps(list(csv.reader(open(sys.argv[1], "
                                    "newline='')))))",
                                    path}))
                               .array();
    ASSERT_EQ(t.fields.size(), 4u);
    ASSERT_EQ(t.rowcount() + 1, size_t(ref.size()));
    for (qsizetype c = 0; c < 4; ++c) EXPECT_EQ(t.fields[size_t(c)].name, ref[0].toArray()[c].toString());
    for (size_t r = 0; r < t.rowcount(); ++r)
        for (qsizetype c = 0; c < 4; ++c) {
            const QString want = ref[qsizetype(r) + 1].toArray()[c].toString();
            const QVariant got = t.value(r, size_t(c));
            if (want.isEmpty())
                EXPECT_TRUE(got.isNull()) << r << "," << c;
            else if (got.typeId() == QMetaType::QDate)
                EXPECT_EQ(got.toDate().toString(Qt::ISODate), want);
            else if (got.typeId() == QMetaType::QString)
                EXPECT_EQ(got.toString(), want);
            else
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble());
        }
    EXPECT_EQ(t.fields[0].type, adInteger);
    EXPECT_EQ(t.fields[1].type, adVarWChar);
    EXPECT_EQ(t.fields[2].type, adDouble);
    EXPECT_EQ(t.fields[3].type, adDate);
    EXPECT_EQ(errorOf([] { splitdelimited(QStringLiteral("a,\"open\n")); }), adErrProvider);
}

// SQLite through its ODBC driver, against the sqlite3 program.
TEST(OdbcSource, SqliteThroughItsDriverMatchesTheSqliteProgram) {
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    if (!QFile::exists(driver)) GTEST_SKIP() << "libsqliteodbc is not installed";
    QTemporaryDir dir;
    const QString db = dir.filePath("mesures.db");
    run("sqlite3",
        {db, "create table \"Mes ures\" (id integer primary key, v real, nom text);"
             "insert into \"Mes ures\" values (1, 2.5, 'l''eau'), (2, null, 'b'), (3, -7.25, null);"});
    // The driver named by its library in the connect text, with no driver
    // or source list of the test's own: run again in the same process, the
    // test's second lists were not found by the driver manager.
    auto c = SqlConnection::openodbc(QStringLiteral("DRIVER=") + driver + QStringLiteral(";Database=") + db);
    EXPECT_EQ(c->heldtable(QStringLiteral("mes ures")), "Mes ures");
    auto rs = c->opentable(QStringLiteral("Mes ures"));
    const QJsonArray ref =
        QJsonDocument::fromJson(run("sqlite3", {"-json", db, "select * from \"Mes ures\" order by id"}))
            .array();
    ASSERT_EQ(rs->RecordCount(), ref.size());
    for (qsizetype r = 0; r < ref.size(); ++r, rs->MoveNext()) {
        const QJsonObject o = ref[r].toObject();
        EXPECT_EQ(rs->value("id").toInt(), o["id"].toInt());
        EXPECT_EQ(rs->value("v").isNull(), o["v"].isNull());
        EXPECT_DOUBLE_EQ(rs->value("v").toDouble(), o["v"].toDouble());
        EXPECT_EQ(rs->value("nom").isNull(), o["nom"].isNull());
        EXPECT_EQ(rs->value("nom").toString(), o["nom"].toString());
    }
    EXPECT_EQ(rs->field(0).type, adInteger);
    EXPECT_EQ(rs->field(1).type, adDouble);
    EXPECT_TRUE(rs->field(2).type == adVarWChar || rs->field(2).type == adLongVarWChar);
    EXPECT_EQ(c->query("select count(*) from " + c->quoteName("Mes ures") + " where nom = ?", {"l'eau"})
                  ->value(0)
                  .toInt(),
              1);
    EXPECT_EQ(errorOf([] { SqlConnection::openodbc(QStringLiteral("nosuchsource")); }), adErrProvider);
}

// What the in-memory copy stores for each kind of value a reader gives, as
// Qt's SQLite driver binds it: whole numbers and booleans as integers,
// doubles as reals (a -0 too), text as text (empty text is text, a null
// one is null), dates as ISO text; a table holding a kind bound only
// through Qt (bytes) is stored the same way.
TEST(SqlCopy, StoresEveryKindOfValueAsTheDriverBindsIt) {
    for (const bool bytes : {false, true}) {
        SCOPED_TRACE(bytes);
        TableData t;
        // v of no affinity (declared as bytes): it keeps the kind each value is bound as.
        t.fields = {{"v", adLongVarBinary, 16}, {"d", adDate, 8}, {"b", adVarBinary, 16}};
        const QVariant none;
        const std::vector<std::pair<QVariant, const char*>> cases = {
            {none, "null NULL"},
            {5, "integer 5"},
            {true, "integer 1"},
            {qlonglong(1) << 40, "integer 1099511627776"},
            {uint(4000000000u), "integer 4000000000"},
            {0.25, "real 0.25"},
            {-0.0, "real 0.0"},
            {QStringLiteral("l'eau"), "text 'l''eau'"},
            {QString(QLatin1String("")), "text ''"},
            {QString(), "null NULL"},
        };
        // Enough rows for the copy to take them many a statement, and a few
        // left over: every row in its place either way.
        const size_t repeats = bytes ? 1 : 13, count = repeats * cases.size();
        for (size_t n = 0; n < repeats; ++n)
            for (const auto& [v, want] : cases)
                t.rows.push_back({v, QDate(1990, 5, 7), bytes ? QVariant(QByteArray("ab")) : none});
        t.rows.push_back({none, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 7)),
                          bytes ? QVariant(QByteArray("ab")) : none});
        auto c = SqlConnection::loadmemory(t, QStringLiteral("t"));
        auto r = c->query(QStringLiteral("select typeof(v) || ' ' || quote(v) as kv, quote(d) as qd, "
                                         "typeof(b) as kb from t order by rowid"),
                          {});
        size_t k = 0;
        for (r->MoveFirst(); !r->isEOF(); r->MoveNext(), ++k) {
            if (k < count) {
                EXPECT_EQ(r->value(0).toString(), QLatin1String(cases[k % cases.size()].second)) << k;
                EXPECT_EQ(r->value(1).toString(), QStringLiteral("'1990-05-07'")) << k;
            } else {
                EXPECT_EQ(r->value(1).toString(), QStringLiteral("'2001-02-03T04:05:06.007'"));
            }
            EXPECT_EQ(r->value(2).toString(), bytes ? QStringLiteral("blob") : QStringLiteral("null"));
        }
        EXPECT_EQ(k, count + 1);
    }
}

// The copy's table read back whole gives what Qt's driver gives for the same
// rows (a bound term sends the request through the driver): every kind of
// value, Null, the empty text, dates and bytes, with the loaded fields.
TEST(SqlCopy, ReadsBackAsTheDriverReadsIt) {
    TableData t;
    t.fields = {{"v", adLongVarBinary, 16}, {"D", adDate, 8}, {"b", adVarBinary, 16}, {"ok", adBoolean, 2}};
    const QVariant none;
    const QVariant values[] = {none,
                               5,
                               true,
                               qlonglong(1) << 40,
                               uint(4000000000u),
                               0.25,
                               -0.0,
                               QStringLiteral("l'eau"),
                               QString(QLatin1String("")),
                               QString(),
                               QByteArray("ab")};
    for (const QVariant& v : values)
        t.rows.push_back(
            {v, QDate(1990, 5, 7), QByteArray("a\0b", 3), v.typeId() == QMetaType::Bool ? v : 1});
    t.rows.push_back({none, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 7)), none, none});
    auto c = SqlConnection::loadmemory(t, QStringLiteral("t"));
    auto whole = c->opentable(QStringLiteral("t"));
    auto driver = c->query(QStringLiteral("select * from \"t\" where 1 = ?"), {1});
    ASSERT_EQ(whole->RecordCount(), driver->RecordCount());
    ASSERT_EQ(whole->fieldCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(whole->field(i).name, driver->field(i).name);
        EXPECT_EQ(whole->field(i).type, driver->field(i).type);
        EXPECT_EQ(whole->field(i).definedSize, driver->field(i).definedSize);
    }
    for (int32_t r = 0; r < whole->RecordCount(); ++r)
        for (int i = 0; i < 4; ++i) {
            const QVariant a = whole->at(r, i);
            const QVariant b = driver->at(r, i);
            EXPECT_EQ(a.typeId(), b.typeId()) << r << ' ' << i;
            EXPECT_EQ(a.isNull(), b.isNull()) << r << ' ' << i;
            EXPECT_EQ(a, b) << r << ' ' << i;
        }
    // -0.0 keeps its sign both ways.
    EXPECT_TRUE(std::signbit(whole->at(6, 0).toDouble()));
}

namespace {

// Two recordsets hold the same fields and the same values, kind and sign
// included.
void expectSameTable(const Recordset& a, const Recordset& b, const char* what) {
    ASSERT_EQ(a.fieldCount(), b.fieldCount()) << what;
    for (int i = 0; i < a.fieldCount(); ++i) {
        EXPECT_EQ(a.field(i).name, b.field(i).name) << what;
        EXPECT_EQ(a.field(i).type, b.field(i).type) << what;
        EXPECT_EQ(a.field(i).definedSize, b.field(i).definedSize) << what;
    }
    ASSERT_EQ(a.RecordCount(), b.RecordCount()) << what;
    for (int32_t r = 0; r < a.RecordCount(); ++r)
        for (int i = 0; i < a.fieldCount(); ++i) {
            const QVariant x = a.at(r, i), y = b.at(r, i);
            EXPECT_EQ(x.typeId(), y.typeId()) << what << ' ' << r << ' ' << i;
            EXPECT_EQ(x.isValid(), y.isValid()) << what << ' ' << r << ' ' << i;
            EXPECT_EQ(x, y) << what << ' ' << r << ' ' << i;
            if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double) {
                EXPECT_EQ(std::signbit(x.toDouble()), std::signbit(y.toDouble())) << what << ' ' << r;
            }
        }
}

} // namespace

// The table just loaded, opened from the rows the reader gave, holds what
// the copy gives back when read: whole numbers as 64-bit ones, doubles, text
// (empty or not, null text as null), dates, nulls and short rows; and values
// whose way through the copy is not plain (a -0, a NaN, a number in a text
// column, yes/no) are read from it.
TEST(SqlCopy, TableOpenedFromItsRowsIsTheCopysTable) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    const QVariant none;
    struct Case {
        const char* what;
        std::vector<FieldInfo> fields;
        std::vector<std::vector<QVariant>> rows;
    };
    const std::vector<FieldInfo> plain = {
        {"n", adInteger, 4}, {"X", adDouble, 8}, {"t", adVarWChar, 255}, {"d", adDate, 8}};
    const Case cases[] = {
        {"plain kinds",
         plain,
         {{1, 0.25, QStringLiteral("l'eau"), QDate(1990, 5, 7)},
          {-2147483647 - 1, -1e300, QString(QLatin1String("")), QDate(1, 1, 1)},
          {none, inf, QString(), none},
          {7, 3.0, QStringLiteral(" 12 ")},
          {qlonglong(1) << 40, 1e-310, QStringLiteral("été"), QDate(9999, 12, 31)}}},
        {"minus zero", plain, {{1, -0.0, QStringLiteral("a"), none}}},
        {"zero", plain, {{1, 0.0, QStringLiteral("a"), none}}},
        {"not a number", plain, {{1, nan, QStringLiteral("a"), none}}},
        {"number in a text column", plain, {{1, 2.5, 5, none}}},
        {"whole number in a real column", plain, {{1, 2, QStringLiteral("a"), none}}},
        {"yes/no", {{"ok", adBoolean, 2}}, {{true}, {false}, {none}}},
        {"date and time", plain, {{1, 2.5, QStringLiteral("a"), QDateTime(QDate(2001, 2, 3), QTime(4, 5))}}},
    };
    for (const Case& c : cases) {
        TableData t{c.fields, c.rows};
        auto conn = SqlConnection::loadmemory(t, QStringLiteral("t.txt"));
        auto fromrows = conn->openloaded(QStringLiteral("T.TXT"), TableData(t));
        auto fromcopy = conn->opentable(QStringLiteral("t.txt"));
        expectSameTable(*fromrows, *fromcopy, c.what);
        EXPECT_EQ(fromrows->source, fromcopy->source) << c.what;
        EXPECT_EQ(conn->tableName(), QStringLiteral("t.txt")) << c.what;
    }
}

// A copy created without its rows and opened from them is filled when a
// request first asks it: a criterion, a sort or the table itself then gives
// what a copy filled at once gives, whether the rows' way through it is
// plain (filled at the request) or not (filled at the opening).
TEST(SqlCopy, CopyFilledAtItsFirstRequestAnswersAsOneFilledAtOnce) {
    const std::vector<FieldInfo> fields = {{"n", adInteger, 4}, {"X", adDouble, 8}, {"t", adVarWChar, 255}};
    const std::vector<std::vector<QVariant>> plain = {
        {1, 0.25, QStringLiteral("a")}, {3, -1e300, QString()}, {2, 7.5, QStringLiteral("été")}};
    const std::vector<std::vector<QVariant>> notplain = {{1, -0.0, QStringLiteral("a")}, {2, 2.5, 5}};
    const QString requests[] = {
        QStringLiteral("select * from \"t.txt\" where n >= 2"),
        QStringLiteral("select * from \"t.txt\" order by X desc"),
        QStringLiteral("select count(*) from \"t.txt\""),
    };
    for (const auto* rows : {&plain, &notplain}) {
        const TableData t{fields, *rows};
        auto atonce = SqlConnection::loadmemory(t, QStringLiteral("t.txt"));
        auto later = SqlConnection::memory();
        later->loadtable(t, QStringLiteral("t.txt"), SqlConnection::Fill::later);
        auto opened = later->openloaded(QStringLiteral("t.txt"), TableData(t));
        expectSameTable(*opened, *atonce->opentable(QStringLiteral("t.txt")), "opened");
        for (const QString& q : requests)
            expectSameTable(*later->query(q, {}), *atonce->query(q, {}), qPrintable(q));
        expectSameTable(*later->opentable(QStringLiteral("t.txt")),
                        *atonce->opentable(QStringLiteral("t.txt")), "table");
        // Another table loaded beside it leaves the first one whole.
        later->loadtable(t, QStringLiteral("u.txt"), SqlConnection::Fill::later);
        later->openloaded(QStringLiteral("u.txt"), TableData(t));
        expectSameTable(*later->query(requests[2], {}), *atonce->query(requests[2], {}), "beside");
    }
}

// A delimited text with the fields a user types, opened from the reader's
// rows, holds what the copy gives back: signs, exponents, blanks around a
// number, empty fields, a decimal comma where ';' separates, text that looks
// like a number, and a column that mixes numbers and text.
TEST(SqlCopy, DelimitedTextOpenedFromItsRowsIsTheCopysTable) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> files[] = {
        {"signs.csv", "t,a,b,c\n1,+2.5,-0.125,x\n-2,-1e3,+4E-2,12\n+3,1.5e+2, 7 ,\n4,,-0,\"5\"\n"
                      "2147483648,.5,5.,1e400\n"},
        {"comma.txt", "t;a;b\n1;2,5;-1,25e2\n2; 3,75 ;\n3;-0,5;x\n"},
        {"tabs.txt", "t\ta\n1\t2,5\n-0\t1\n"},
    };
    for (const auto& [name, text] : files) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        TableData t = readdelimited(path);
        auto conn = SqlConnection::memory();
        conn->loadtable(t, QLatin1String(name));
        auto fromrows = conn->openloaded(QLatin1String(name), std::move(t));
        auto fromcopy = conn->opentable(QLatin1String(name));
        expectSameTable(*fromrows, *fromcopy, name);
    }
}

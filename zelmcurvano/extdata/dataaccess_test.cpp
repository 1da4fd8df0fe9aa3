/*
 * Runs the data-access layer over real sources (CSV files, generated dBase and FoxPro tables, a
 * SQLite base behind ODBC), over a recordset built by hand and over spreadsheet rows served by a
 * hook. The fixture resets the model, installs recording hooks and opens sources through the
 * import state, where the layer finds the kind and the table. Moves and reads report trouble only
 * as 0 or the empty text, so the tests also check which hooks ran and what the state holds
 * afterwards. Opening can raise errors, which errorOf turns into numbers.
 */
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Answers 0 when f returns normally, so expecting a non-zero number also proves that f threw. An
// exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

class Layer : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    // The move reasons in call order. A test that checks one move clears the list just before it.
    std::vector<int> validated;
    int repositioned = 0;
    void SetUp() override {
        model::reset();
        accesshooks() = AccessHooks{};
        // An installed validate replaces the default bookkeeping, so this one must call
        // defaultvalidate itself; without that reccounter would not follow the moves.
        accesshooks().validate = [this](int r) {
            validated.push_back(r);
            defaultvalidate(r);
        };
        accesshooks().reposition = [this] { ++repositioned; };
    }
    // The hooks capture this fixture and live in global state, so they must go before the fixture
    // is destroyed.
    void TearDown() override { accesshooks() = AccessHooks{}; }
    void writefile(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Opens a source of the kind as the import does.
    void open(int16_t kind, const QString& file, const QString& table = {}, const QString& sort = {}) {
        // Kind and table go into the state before the two calls, which take neither as an
        // argument. A failed ASSERT leaves only this helper; the calling test runs on with the
        // failure recorded.
        extdata::state().import.sourcekind = kind;
        extdata::state().import.tablename = table;
        ASSERT_EQ(dbopenconn(sort, file, dir.path()), 1);
        ASSERT_EQ(dbopenrecset(), 1);
    }
};

// Three records under a header line. Record 2 has an empty Valeur, which reads as Null, and the
// quoted comma in record 3 must not make a fourth field.
const QByteArray mesures = "Temps,Valeur,Nom\r\n1,2.5,l'eau\r\n2,,bois\r\n3,-1,\"fer, blanc\"\r\n";

} // namespace

TEST_F(Layer, TextSourceMovesAndReads) {
    writefile("mesures.csv", mesures);
    open(11, "mesures.csv");
    EXPECT_EQ(access().adodcconnect, "Provider= Microsoft.Jet.OLEDB.4.0;Data Source = " + dir.path() +
                                         "\\mesures.csv;Extended Properties=");
    EXPECT_EQ(dbreccount(), 3);
    EXPECT_EQ(dbfieldcount(), 3);
    EXPECT_EQ(dbmovefirst(), 1);
    EXPECT_EQ(extdata::state().import.reccounter, 1);
    EXPECT_DOUBLE_EQ(dbfieldvalue(1), 2.5);
    EXPECT_EQ(dbfieldvalue(2), 0); // a text that is no number
    EXPECT_EQ(dbmovenext(), 1);
    // Reading by name ignores letter case, unlike dbfieldposbyname below. The 0 alone cannot tell
    // a Null from a stored zero.
    EXPECT_EQ(dbfieldvaluebyname("valeur"), 0); // Null
    EXPECT_EQ(dbmovelast(), 1);
    EXPECT_EQ(extdata::state().import.reccounter, 3);
    EXPECT_DOUBLE_EQ(dbfieldvaluebyname("Valeur"), -1);
    // One display step for each of the three moves that succeeded: first, next and last.
    EXPECT_EQ(repositioned, 3);

    // Names: exact case for the position, the set's own case by name.
    EXPECT_EQ(dbfieldposbyname("Valeur"), 2);
    // Positions count from 1, so 0 is free to mean that no field has exactly this name.
    EXPECT_EQ(dbfieldposbyname("valeur"), 0);
    EXPECT_EQ(dbfieldnamebyname("valeur"), "Valeur");
    EXPECT_EQ(dbfieldnamebyname("absent"), "");
    EXPECT_EQ(dbfieldname(3), "");
    EXPECT_EQ(dbfieldpos(0), 1);
    // Starts at a value no field has here, so a call that left the code unset would show.
    int16_t code = -1;
    EXPECT_EQ(dbfieldtype(1, code), "double-precision floating point value (DBTYPE_R8)");
    EXPECT_EQ(code, adDouble);

    // At EOF: no current record, fields still described; a move fails
    // after the bookkeeping ran and before the display.
    EXPECT_EQ(dbmovenext(), 1);
    // The move from record 3 onto EOF still counts as done; only a further one fails.
    EXPECT_TRUE(dbeof());
    validated.clear();
    repositioned = 0;
    EXPECT_EQ(dbmovenext(), 0);
    EXPECT_EQ(validated, std::vector<int>{13});
    EXPECT_EQ(repositioned, 0);
    // Still 3, although the bookkeeping ran for both moves past the last record.
    EXPECT_EQ(extdata::state().import.reccounter, 3);
    EXPECT_EQ(dbfieldvalue(0), 0);
    EXPECT_EQ(dbfieldname(0), "Temps");
    EXPECT_EQ(dbfieldsize(2), 255);
    EXPECT_FALSE(dbisnull(0));
    EXPECT_FALSE(dbcritflag("Temps > 1"));
}

TEST_F(Layer, TypeNamesSizesAndUnknownCodes) {
    // The field reads need only dbrecset, so no connection is opened. The empty row list also
    // serves the empty-set checks at the end.
    extdata::state().import.dbrecset = std::make_shared<Recordset>(
        std::vector<FieldInfo>{
            {"a", 64, 8}, {"memo", adLongVarWChar, 536870910}, {"b", 136, 4}, {"c", 139, 4}},
        std::vector<std::vector<QVariant>>{});
    int16_t code = 0;
    for (int16_t i : {0, 2, 3}) {
        EXPECT_EQ(dbfieldtype(i, code), "");
        // An unlisted code is still handed back, although its name is empty. The 0 in the list
        // only fills index 1, which the loop leaves out.
        EXPECT_EQ(code, std::vector<int>({64, 0, 136, 139})[size_t(i)]);
    }
    EXPECT_EQ(dbfieldsize(1), 536870910); // no overflow for a memo
    EXPECT_EQ(adotypename(133), "date value (yyyymmdd) (DBTYPE_DBDATE)");
    EXPECT_EQ(adotypename(8192), "DBTYPE_ARRAY");
    EXPECT_EQ(adotypename(1), "");
    // Empty set: BOF and EOF, count 0, values 0.
    EXPECT_TRUE(dbeof());
    EXPECT_EQ(dbreccount(), 0);
    EXPECT_EQ(dbfieldvalue(1), 0);
    // Moving first in an empty set counts as done, yet the counter stays at 0, since there is no
    // record 1.
    EXPECT_EQ(dbmovefirst(), 1);
    EXPECT_EQ(extdata::state().import.reccounter, 0);
}

TEST_F(Layer, ValuesAsTheImportReadsThem) {
    EXPECT_EQ(valuetodouble(QVariant(true)), -1);
    EXPECT_EQ(valuetodouble(QDate(1990, 5, 7)), 33000);
    // Day 1 is 31 December 1899 and 1 January 1900 is day 2, which makes 28 February day 60 and 1
    // March day 61.
    EXPECT_EQ(valuetodouble(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(valuetodouble(QDate(1900, 2, 28)), 60); // no 29 February 1900 in serial days
    // 18:00 is 18/24 of a day, hence the .75.
    EXPECT_DOUBLE_EQ(valuetodouble(QDateTime(QDate(1990, 5, 7), QTime(18, 0))), 33000.75);
    EXPECT_EQ(valuetodouble(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(valuetodouble(QStringLiteral("x")), 0);
    EXPECT_EQ(valuetodouble(QVariant()), 0);
    EXPECT_EQ(valuetodouble(qlonglong(1) << 40), double(qlonglong(1) << 40));
}

TEST_F(Layer, CloseTwiceKeepsTheConnection) {
    writefile("mesures.csv", mesures);
    open(11, "mesures.csv");
    EXPECT_TRUE(extdata::state().import.dbfinder);
    EXPECT_EQ(dbclose(), 1);
    EXPECT_EQ(extdata::state().import.dbconn->State(), 0);
    EXPECT_FALSE(extdata::state().import.dbfinder); // released
    // A second close fails at the recordset: the rest is skipped.
    open(11, "mesures.csv");
    // Closed directly here, so that the recordset step inside dbclose fails. The connection and
    // the search helper come later in dbclose and stay as they were.
    extdata::state().import.dbrecset->Close();
    EXPECT_EQ(dbclose(), 0);
    EXPECT_EQ(extdata::state().import.dbconn->State(), 1);
    EXPECT_TRUE(extdata::state().import.dbfinder); // kept
    EXPECT_EQ(dbmovefirst(), 0);                   // a closed recordset
}

TEST_F(Layer, EveryFileKindOpensAndBtrieveIsRefused) {
    QString out;
    QProcess p;
    // The script writes the tables that the loop opens into the test folder, so it must have ended
    // well before the first open.
    p.start(
        "/usr/bin/python3",
        {qEnvironmentVariable("ZELM_SOURCE_DIR") + "/zelmcurvano/extdata/testdata/makedbf.py", dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    // FoxPro 2.0 and 2.5 and the dBase kinds, through the same reader.
    for (int16_t kind : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        extdata::state().import.dbextprops = "dBase III;";
        // Kinds 2 and 3 read the FoxPro table, 4 to 6 the dBase one. The file name is empty
        // because the folder is the source and each table a file in it.
        open(kind, "", kind <= 3 ? "FOX2" : "db3"); // the table's letter case need not match
        EXPECT_EQ(dbreccount(), 3);
        EXPECT_EQ(dbfieldname(0), "NOM");
        dbmovefirst();
        EXPECT_DOUBLE_EQ(dbfieldvaluebyname("QTY"), 12.5);
        EXPECT_DOUBLE_EQ(dbfieldvaluebyname("OK"), -1);
        EXPECT_DOUBLE_EQ(dbfieldvaluebyname("BORN"), 33000);
    }
    // The state left by the last turn, kind 6 with table db3. With an empty file name no backslash
    // follows the folder.
    EXPECT_EQ(access().adodcconnect, "Provider= Microsoft.Jet.OLEDB.4.0;Data Source = " + dir.path() +
                                         ";Extended Properties=dBase III;");
    EXPECT_EQ(access().adodcsource, "select * from \"db3\"");

    // A table the folder does not hold: error 91, which the import hints as message 813.
    extdata::state().import.tablename = "absent";
    // The connection of the last turn is still in use; only the table name changed. Unlike the
    // moves, dbopenrecset lets this error through.
    EXPECT_EQ(errorOf([] { dbopenrecset(); }), 91);
    extdata::state().import.sourcekind = 8;
    EXPECT_EQ(errorOf([&] { dbopenconn("", "x.dat", dir.path()); }), 3706);
}

TEST_F(Layer, SortQueryAndQuotedNames) {
    writefile("m\"es.csv", mesures);
    open(11, "m\"es.csv", {}, "select * from \"m\"\"es.csv\" order by Valeur desc");
    EXPECT_EQ(dbreccount(), 3);
    dbmovefirst();
    EXPECT_DOUBLE_EQ(dbfieldvalue(1), 2.5);
    dbmovelast();
    // Descending order gives 2.5, -1, Null. Only the last record proves the sort, since the file's
    // own order also begins with 2.5 but ends with -1.
    EXPECT_EQ(dbfieldvalue(1), 0); // the Null sorts last when descending
    // A typed request is one read-only SELECT.
    extdata::state().import.sourcekind = 11;
    // Opening succeeds because the request is only kept at this point; it is refused when
    // dbopenrecset runs it.
    ASSERT_EQ(dbopenconn("delete from \"m\"\"es.csv\"", "m\"es.csv", dir.path()), 1);
    EXPECT_EQ(errorOf([] { dbopenrecset(); }), adErrProvider);
}

TEST_F(Layer, SpreadsheetAreaWithAndWithoutHeader) {
    std::vector<QString> asked;
    accesshooks().sheetarea = [&](const QString& file, const QString& area) {
        asked.push_back(file + "|" + area);
        // Both opens get these same three rows. With HDR=yes the first row names the fields and
        // two records remain; with HDR=no all three are records and the fields are named F1
        // onwards.
        return std::vector<QStringList>{{"x", "y"}, {"1", "2,5"}, {"2", "4"}};
    };
    writefile("book.ods", "");
    extdata::state().import.dataarea = "data1";
    extdata::state().import.dbextprops = "Excel 8.0;HDR=yes;";
    open(9, "book.ods");
    EXPECT_EQ(asked.back(), dir.filePath("book.ods") + "|data1");
    EXPECT_EQ(dbreccount(), 2);
    EXPECT_EQ(dbfieldname(1), "y");
    EXPECT_EQ(access().adodcsource, "select * from \"data1\"");
    extdata::state().import.dbextprops = "Excel 8.0;HDR=no;";
    open(9, "book.ods");
    EXPECT_EQ(dbreccount(), 3);
    EXPECT_EQ(dbfieldname(0), "F1");
}

TEST_F(Layer, FieldDescriptionLeavesTheLastRecord) {
    writefile("mesures.csv", mesures);
    open(11, "mesures.csv");
    extdata::state().import.browsefield = 1;
    extdata::state().import.reccount = 3;
    // Starts on record 1, so the counter of 3 below shows that dbfielddesc itself moved to the
    // end.
    dbmovefirst();
    // The browser window is not built yet: the output layer reports its
    // missing targets 41 and 43 in boxes answered here.
    auto old = rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnOK); });
    dbfielddesc();
    rt::messageSeam().set(old);
    EXPECT_EQ(extdata::state().import.reccounter, 3);
    EXPECT_EQ(extdata::state().import.curfieldname, "Valeur");
    // The value shown is the -1 of the last record, not the 2.5 of the record the test started on.
    EXPECT_EQ(access().browsertext, "Valeur\r\n-1     " + core::msg(438) + "3");
}

TEST_F(Layer, TablesOfADatabaseSource) {
    const QString db = dir.filePath("base.db");
    QProcess p;
    // Table b is created first, so the order a, b expected below is not that of creation. Only b
    // has a column x, which later shows which table was opened.
    p.start("sqlite3", {db, "create table b (x); create table a (y);"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The SQLite ODBC driver stands in for a database source here.
    const QString driver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
    if (!QFile::exists(driver)) GTEST_SKIP() << "libsqliteodbc is not installed";
    extdata::state().import.sourcekind = 12;
    dbopenodbc("DRIVER=" + driver + ";Database=" + db);
    EXPECT_EQ(dbtablecount(), 2);
    EXPECT_EQ(dbtablename(1), "a");
    EXPECT_EQ(dbtablename(2), "b");
    EXPECT_EQ(dbtablename(3), "");
    // The letter case differs from the table's own name, and the table must still be found.
    extdata::state().import.tablename = "B";
    ASSERT_EQ(dbopenrecset(), 1);
    EXPECT_EQ(dbfieldname(0), "x");
}

// Access through the mdbtools driver needs a .mdb file; no freely licensed
// one is kept here.
TEST_F(Layer, AccessFileThroughMdbtools) {
    const QString mdb = qEnvironmentVariable("ZELM_SOURCE_DIR") + "/zelmcurvano/extdata/testdata/sample.mdb";
    if (!QFile::exists(mdb)) GTEST_SKIP() << "no freely licensed .mdb fixture is available";
    extdata::state().import.sourcekind = 1;
    ASSERT_EQ(dbopenconn("", "sample.mdb", QFileInfo(mdb).absolutePath()), 1);
    // Listing the tables needs only the connection, so no recordset is opened.
    EXPECT_GT(dbtablecount(), 0);
}

// The ODBC import against real data sources: a private PostgreSQL server
// reached through psqlODBC by a role that can only read, and an SQLite file
// through its ODBC driver, both named in private driver and source lists.
#include "forms/driver.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "tests/pgfixture/pgrun.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/adofinish.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/feuille10window.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/navwidget.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/odbcopen.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/extdata/transfer.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/importtimeout.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

using namespace extdata;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

using pgrun::runfile;
QString firstline(const char* name) {
    QFile f(runfile(name));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readLine()).trimmed();
}

// psql as the read-only role (or the writing one): what the server itself holds.
QString psql(const QString& sql, bool writer = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), firstline(writer ? "writerpw" : "readerpw"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
            {"-X", "-A", "-t", "-h", firstline("socket"), "-U", writer ? "redacteur" : "lecteur", "-d",
             "mesures", "-c", sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class Odbc : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!pgrun::usefixture()) GTEST_SKIP() << "the server fixture did not run";
        show10hook() = [this] {
            ++shows;
            shown.push_back(state().odbc.image1.join('\n') + " | " + state().odbc.image2.join(' ') + " | " +
                            state().odbc.texte1);
            if (answers.empty()) {
                ADD_FAILURE() << "window 10 shown with no answer left";
                core::state().stopflag = "o"; // ends the dialogue
                return;
            }
            ok10(answers.front()); // as the OK button: an empty box gives defanswer
            answers.pop_front();
        };
    }
    void TearDown() override {
        show10hook() = nullptr;
        mdblister() = mdbtables;
    }
    int shows = 0;
    QStringList shown;           // what window 10 showed at each show
    std::deque<QString> answers; // typed into window 10, in order
};

TEST_F(Odbc, OpensATableOfEachSourceReadOnlyWithTheSearchHelperBound) {
    for (const char* dsn : {"zelmpg", "zelmlite"}) {
        SCOPED_TRACE(dsn);
        testsupport::freshstate();
        Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer(dsn)},
                                     {"name of the table", rt::PromptReply::answer("t")}});
        odbcopen();
        ImportState& s = state().import;
        OdbcImport& o = state().odbc;
        EXPECT_EQ(o.dsnname, dsn);
        EXPECT_EQ(o.adodcconnect, QStringLiteral("dsn=") + dsn + ";");
        EXPECT_EQ(o.adodcsource, "t");
        EXPECT_EQ(s.fileroot, "t");
        EXPECT_EQ(o.dbconnopen, "o");
        EXPECT_EQ(o.dbrecsetopen, "o");
        EXPECT_EQ(o.daodbopen, "");
        ASSERT_TRUE(s.dbrecset && s.dbfinder && o.adodcrs);
        EXPECT_EQ(s.dbrecset->RecordCount(), psql("select count(*) from t").toInt());
        EXPECT_EQ(o.adodcrs->RecordCount(), 5);
        EXPECT_EQ(shows, 0);
        // Only reads go through, whatever the text.
        EXPECT_THROW(s.dbconn->query("delete from t", {}), rt::Error);
        EXPECT_THROW(s.dbconn->query("select 1; drop table t", {}), rt::Error);
    }
    EXPECT_EQ(psql("select count(*) from t"), "5");
}

// A source whose driver settings leave writing on still gets a read-only session.
TEST_F(Odbc, PostgreSqlSessionIsReadOnly) {
    Prompts p(rt::promptSeam(),
              {{"", rt::PromptReply::answer("zelmpgplain")}, {"", rt::PromptReply::answer("t")}});
    odbcopen();
    auto rs = state().import.dbconn->query("select current_setting('transaction_read_only')", {});
    EXPECT_EQ(rs->value(0).toString(), "on");
}

// Texts that pass the text check yet write: the server refuses the write
// whatever the driver's own settings, and the table is as it was.
TEST_F(Odbc, AWriteHiddenInASelectIsRefusedByTheServer) {
    for (const char* dsn : {"zelmpg", "zelmpgplain"}) {
        SCOPED_TRACE(dsn);
        testsupport::freshstate();
        Prompts p(rt::promptSeam(), {{"", rt::PromptReply::answer(dsn)}, {"", rt::PromptReply::answer("t")}});
        odbcopen();
        ASSERT_TRUE(state().import.dbconn);
        for (const char* sql : {"select $$'$$; delete from t; select $$'$$", "select * into t2 from t"}) {
            SCOPED_TRACE(sql);
            try {
                state().import.dbconn->query(QString::fromLatin1(sql), {});
            } catch (const rt::Error&) {}
        }
        EXPECT_EQ(psql("select count(*) from t"), "5");
        EXPECT_EQ(psql("select count(*) from pg_tables where tablename = 't2'"), "0");
        // Reads still work on the same connection after a refusal.
        EXPECT_EQ(state().import.dbconn->query("select count(*) from t", {})->value(0).toInt(), 5);
    }
}

// Texts that pass the text check and try to end, commit, roll back or
// reconfigure the read-only transaction, or the session, and then write.
const char* const escapes[] = {
    "select $$'$$; rollback; set transaction read write; delete from cible; select $$'$$",
    "select $$'$$; commit; start transaction read write; delete from cible; commit; select $$'$$",
    "select $$'$$; end; set session characteristics as transaction read write; update cible set v = 0; "
    "select $$'$$",
    "select $$'$$; abort; set default_transaction_read_only = off; insert into cible values (9, 9); "
    "select $$'$$",
    "select $$'$$; rollback; reset all; truncate cible; select $$'$$",
    "select $$'$$; rollback; discard all; delete from cible; select $$'$$",
    "select $$'$$; commit; create table cible2 as select * from cible; select $$'$$",
    "select * from cible order by $$'$$; rollback; begin read write; delete from cible; commit; select $$'$$",
    "select set_config('default_transaction_read_only', 'off', false)",
    "select set_config('transaction_read_only', 'off', false), set_config('session_authorization', '', "
    "false)",
};
const char* const cibleheld = "select count(*), sum(v) from cible";
const char* const cibleback = "delete from cible; insert into cible values (1, 0.5), (2, 1.5), (3, 2.5)";

// Through the import's real connection, as a role that may write: the
// server takes each text as one statement in a read-only transaction, so
// the table stays as it was and the session's default stays read-only.
TEST_F(Odbc, NoTypedTextEndsTheReadOnlyTransactionToWrite) {
    Prompts p(rt::promptSeam(),
              {{"", rt::PromptReply::answer("zelmpgwriter")}, {"", rt::PromptReply::answer("cible")}});
    odbcopen();
    ASSERT_TRUE(state().import.dbconn);
    Connection& conn = *state().import.dbconn;
    ASSERT_EQ(psql(cibleheld), "3|4.5");
    for (const char* sql : escapes) {
        SCOPED_TRACE(sql);
        ASSERT_TRUE(isreadonlyselect(QString::fromLatin1(sql))) << "the text check would stop it first";
        try {
            conn.query(QString::fromLatin1(sql), {});
        } catch (const rt::Error&) {}
        EXPECT_EQ(psql(cibleheld), "3|4.5");
        EXPECT_EQ(psql("select count(*) from pg_tables where tablename = 'cible2'"), "0");
        auto rs = conn.query("select current_setting('default_transaction_read_only'), "
                             "current_setting('transaction_read_only'), current_user",
                             {});
        EXPECT_EQ(rs->value(0).toString() + rs->value(1).toString() + rs->value(2).toString(),
                  "ononredacteur");
        if (psql(cibleheld) != "3|4.5") psql(cibleback, true);
        psql("drop table if exists cible2", true);
    }
    // Reads, and a sort typed after them, still run on the same connection,
    // a question mark in a quoted text taken as it stands.
    auto rs = conn.query("select id, v, '?' || $$?$$ as q from cible order by v desc", {});
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->value(0).toInt(), 3);
    EXPECT_EQ(rs->field(1).type, adDouble);
    EXPECT_EQ(rs->value(2).toString(), "??");
}

TEST_F(Odbc, ASourceNameThatWouldAddAttributesIsAskedAgain) {
    for (const char* bad : {"zelmpg;UID=zelmadmin", "x=y", "{zelmpg}"}) {
        SCOPED_TRACE(bad);
        testsupport::freshstate();
        Boxes b(rt::messageSeam(), {{"", rt::btnOK}});
        Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer(bad)},
                                     {"data source", rt::PromptReply::answer("zelmlite")},
                                     {"table", rt::PromptReply::answer("t")}});
        odbcopen();
        EXPECT_EQ(state().odbc.dsnname, "zelmlite");
        EXPECT_EQ(state().odbc.adodcconnect, "dsn=zelmlite;");
    }
}

TEST_F(Odbc, ClosingAnInputWindowEndsWithoutOpening) {
    {
        Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::close()}});
        odbcopen();
    }
    EXPECT_FALSE(state().import.dbconn);
    testsupport::freshstate();
    {
        Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer("zelmlite")},
                                     {"table", rt::PromptReply::close()}});
        odbcopen();
    }
    EXPECT_FALSE(state().import.dbconn);
    EXPECT_EQ(state().odbc.dbconnopen, "");
}

// An empty or unknown table fails the opening block: Abort, Retry, Ignore.
TEST_F(Odbc, AFailedOpeningOffersAbortRetryIgnore) {
    core::State& c = core::state();
    {
        c.modid = "import";
        Boxes b(rt::messageSeam(), {{"check the presence", rt::btnAbort}});
        Prompts p(rt::promptSeam(),
                  {{"", rt::PromptReply::answer("zelmpg")}, {"", rt::PromptReply::answer("")}});
        odbcopen();
        EXPECT_EQ(c.abortflag, "O");
        EXPECT_EQ(c.modid, "");
        EXPECT_EQ(c.cmdcount, 2);
        EXPECT_EQ(state().odbc.adodcconnect, "");
        EXPECT_EQ(state().odbc.dbrecsetopen, "");
    }
    {
        // Retry asks the source again, the connection of the failed pass kept.
        c.abortflag = "N";
        Boxes b(rt::messageSeam(), {{"check the presence", rt::btnRetry}});
        Prompts p(rt::promptSeam(), {{"", rt::PromptReply::answer("zelmlite")},
                                     {"", rt::PromptReply::answer("nosuchtable")},
                                     {"data source", rt::PromptReply::answer("zelmlite")},
                                     {"", rt::PromptReply::answer("vide")}});
        odbcopen();
        EXPECT_EQ(state().odbc.dbrecsetopen, "o");
        EXPECT_EQ(state().import.dbrecset->RecordCount(), 0);
        EXPECT_EQ(c.abortflag, "N");
    }
    {
        Boxes b(rt::messageSeam(), {{"check the presence", rt::btnIgnore}});
        Prompts p(rt::promptSeam(),
                  {{"", rt::PromptReply::answer("nosuchsource")}, {"", rt::PromptReply::answer("t")}});
        odbcopen();
        EXPECT_EQ(c.abortflag, "N");
        EXPECT_EQ(c.cmdcount, 2);
    }
}

TEST(OdbcFileRoot, DropsOnlyALowerCaseTextExtension) {
    const std::pair<const char*, const char*> cases[] = {{"mesures.csv", "mesures"},
                                                         {"mesures.txt", "mesures"},
                                                         {"mesures.CSV", "mesures.CSV"},
                                                         {"mesurescsv", "mesurescsv"},
                                                         {"t", "t"},
                                                         {".csv", ""},
                                                         {"", ""}};
    for (auto [in, out] : cases) EXPECT_EQ(odbcfileroot(in), out) << in;
}

// The "access" path: the table list five to a row on window 10; the .mdb
// files themselves cannot be made here, so the lister is the test's.
TEST_F(Odbc, AccessTablesAreListedFiveToARowBeforeTheTableIsAsked) {
    QStringList names;
    for (int i = 1; i <= 12; ++i) names << QStringLiteral("T%1").arg(i);
    mdblister() = [&](const QString& path) {
        EXPECT_EQ(path, "/data/base.mdb");
        return names;
    };
    // The source behind the name (the fixture's) is the SQLite one: only
    // the listing is faked.
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                     {{"", rt::FileReply::choose("/data/base.mdb")}});
    Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer("accessbase")}});
    answers = {"ok", "annul", "ok", "ok", "t"};
    Boxes b(rt::messageSeam(), {{"previous step", rt::btnOK}});
    odbcopen();
    ASSERT_EQ(shows, 5);
    const QString count = core::msg(446) + " 12";
    EXPECT_EQ(shown[0], "T1, T2, T3, T4, T5,  | " + count + " | " + core::msg(444));
    EXPECT_EQ(shown[1], "T1, T2, T3, T4, T5, \nT6, T7, T8, T9, T10,  | " + count + " | " + core::msg(444));
    // "annul" lists from the first name again, the row counter kept: the
    // names start on row 2 and the next prompt says 445 (12 <= 5 x 3).
    EXPECT_EQ(shown[2], "\n\nT1, T2, T3, T4, T5,  | " + count + " | " + core::msg(445));
    EXPECT_TRUE(shown[4].endsWith(" | " + count + " | ")) << shown[4].toStdString();
    EXPECT_TRUE(shown[4].contains("T11, T12\n" + core::msg(447))) << shown[4].toStdString();
    EXPECT_EQ(core::state().curfilename, "/data/base.mdb");
    EXPECT_EQ(state().odbc.daodbopen, "o");
    EXPECT_EQ(state().import.tablename, "t");
    EXPECT_EQ(state().odbc.dbrecsetopen, "o");
}

TEST_F(Odbc, ACapitalAccessTakesThePlainPath) {
    mdblister() = [](const QString&) -> QStringList {
        ADD_FAILURE() << "listed an Access file";
        return {};
    };
    Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer("Accessbase")},
                                 {"name of the table", rt::PromptReply::close()}});
    odbcopen();
    EXPECT_EQ(state().odbc.adodcconnect, "dsn=Accessbase;");
}

} // namespace

namespace {

class Browse : public Odbc {
  protected:
    // Opens table t of a source, the browser on field `field`.
    void open(const char* dsn, const QString& field = QString()) {
        Prompts p(rt::promptSeam(), {{"", rt::PromptReply::answer(dsn)}, {"", rt::PromptReply::answer("t")}});
        odbcopen();
        ASSERT_TRUE(state().odbc.adodcrs);
        if (!field.isEmpty()) state().import.browsefield = int16_t(state().odbc.adodcrs->fieldIndex(field));
    }
    QStringList ids() {
        QStringList out;
        auto& rs = state().odbc.adodcrs;
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) out << rs->value(0).toString();
        return out;
    }
    // The same order as the PostgreSQL server gives, or as the sqlite3 program.
    QStringList reference(const char* dsn, const QString& sql) {
        if (QString(dsn) == "zelmlite") {
            QProcess p;
            p.start("sqlite3", {runfile("mesures.db"), sql});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('\n');
        }
        return psql(sql).split('\n');
    }
};

TEST_F(Browse, SortsOnAFieldNamedWithASpaceABracketAndAQuote) {
    for (const char* dsn : {"zelmpg", "zelmlite"}) {
        SCOPED_TRACE(dsn);
        testsupport::freshstate();
        open(dsn, "a b]c\"d");
        answers = {"n"};
        shows = 0;
        classement10();
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(ids(), reference(dsn, "select id from t order by \"a b]c\"\"d\""));
        EXPECT_EQ(state().odbc.adodctype, 1);
        EXPECT_EQ(state().odbc.sortfields[0], "a b]c\"d");
        EXPECT_EQ(state().odbc.queryprefix, "select * from \"t\"");
        EXPECT_EQ(state().import.sortflag, "o");
        EXPECT_TRUE(state().odbc.buttons[classement]);
        EXPECT_TRUE(shown[0].contains("order by \"a b]c\"\"d\"")) << shown[0].toStdString();
    }
}

TEST_F(Browse, ATypedRequestIsAcceptedOnlyAsOneSelect) {
    for (const char* dsn : {"zelmpg", "zelmlite"}) {
        SCOPED_TRACE(dsn);
        testsupport::freshstate();
        open(dsn, "x");
        answers = {"y", "select id, x from t", "order by x desc"};
        classement10();
        EXPECT_EQ(ids(), reference(dsn, "select id from t order by x desc"));
        EXPECT_EQ(state().odbc.queryprefix, "select id, x from t");
    }
    // Refused: 361 and the first question again with the automatic request;
    // only the letters, not whole words, say yes.
    struct Case {
        std::deque<QString> answers;
        int boxes;
    };
    const Case cases[] = {
        {{"y", "delete from t", "", "n"}, 1},
        {{"Y", "select 1; drop table t", "", "n"}, 1},
        {{"o", "update t set x = 0", "", "y", "select * from nosuchtable", "", "n"}, 2},
        {{"yes"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.back().toStdString());
        testsupport::freshstate();
        open("zelmpgplain", "id");
        answers = c.answers;
        Boxes b(rt::messageSeam());
        for (int i = 0; i < c.boxes; ++i) b.expect("erroneous", rt::btnOK);
        classement10();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(state().odbc.queryprefix, "select * from \"t\"");
        EXPECT_EQ(ids(), QStringList({"1", "2", "3", "4", "5"}));
    }
    EXPECT_EQ(psql("select count(*), sum(x) from t"), "5|13");
}

// The typed request and the typed sort of window 10 as a role that may
// write: each text of more than one statement is refused (361, then the
// first question again) and the table is as it was.
TEST_F(Browse, NoTypedRequestOrSortEndsTheReadOnlyTransactionToWrite) {
    const char* const hidden = "$$'$$; rollback; set transaction read write; delete from cible; select $$'$$";
    struct Case {
        QString select, order;
    };
    std::vector<Case> cases = {{"select * from t", QStringLiteral("order by id, ") + hidden},
                               {QStringLiteral("select ") + hidden, ""}};
    for (const char* sql : escapes)
        if (QString(sql).contains(';')) cases.push_back({sql, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE((c.select + " " + c.order).toStdString());
        testsupport::freshstate();
        open("zelmpgwriter", "id");
        answers = {"y", c.select, c.order, "n"};
        Boxes b(rt::messageSeam(), {{"erroneous", rt::btnOK}});
        classement10();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(state().odbc.queryprefix, "select * from \"t\"");
        EXPECT_EQ(psql(cibleheld), "3|4.5");
        if (psql(cibleheld) != "3|4.5") psql(cibleback, true);
    }
    // A request and sort of the same shape without the escape are taken.
    testsupport::freshstate();
    open("zelmpgwriter", "id");
    answers = {"y", "select id, x from t where nom <> 'un' or x < $$2$$", "order by x desc"};
    classement10();
    EXPECT_EQ(ids(), psql("select id from t where nom <> 'un' or x < 2 order by x desc").split('\n'));
}

// After a typed request whose field is named "l", the request offered
// orders by "l", which table t lacks: refused once (361), it is offered
// again without the order, and a No takes it, where each No was refused.
TEST_F(Browse, ARefusedOfferedSortIsOfferedAgainWithoutItsOrder) {
    testsupport::freshstate();
    open("zelmpg", "id");
    answers = {"y", "select id as l from t", "order by id"};
    classement10();
    ASSERT_TRUE(answers.empty());
    ASSERT_EQ(state().odbc.adodcrs->field(0).name, "l");
    state().import.browsefield = 0;
    answers = {"n", "n"};
    shows = 0;
    shown.clear();
    Boxes b(rt::messageSeam(), {{"erroneous", rt::btnOK}});
    classement10();
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(shows, 2);
    EXPECT_TRUE(shown[0].contains("select * from \"t\" order by \"l\"")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("\nselect * from \"t\"\n")) << shown[1].toStdString();
    EXPECT_FALSE(shown[1].contains("order by")) << shown[1].toStdString();
    QStringList got = ids();
    got.sort();
    EXPECT_EQ(got, QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(Browse, AfterASelectionTheRestartQuestionKeepsTheAnswerAsTyped) {
    open("zelmlite", "id");
    state().import.selcount = 1;
    answers = {"n", "Oui"};
    classement10();
    EXPECT_EQ(state().import.selrestart, "Oui");
    EXPECT_EQ(state().import.sortflag, "");
    EXPECT_TRUE(shown[1].startsWith(core::msg(362))) << shown[1].toStdString();
}

TEST_F(Browse, PrimaryKeyKindsByFieldTypeAndARefusedKeyKeepsTheFormerOne) {
    for (const char* dsn : {"zelmpg", "zelmlite"}) {
        SCOPED_TRACE(dsn);
        testsupport::freshstate();
        open(dsn);
        ImportState& s = state().import;
        const auto& rs = state().odbc.adodcrs;
        for (const char* f : {"id", "x", "jour", "nom"}) {
            s.browsefield = int16_t(rs->fieldIndex(f));
            Boxes b(rt::messageSeam(), {{"Primary key", rt::btnOK}});
            cleprim10();
            EXPECT_EQ(s.keyfieldname, f);
        }
        EXPECT_EQ(keykind(rs->field(rs->fieldIndex("id")).type), 1);
        EXPECT_EQ(keykind(rs->field(rs->fieldIndex("jour")).type), 2);
        EXPECT_EQ(keykind(rs->field(rs->fieldIndex("nom")).type), 3);
    }
    const std::pair<int16_t, int32_t> kinds[] = {{2, 1},   {5, 1},   {14, 1}, {21, 1},  {131, 1}, {7, 2},
                                                 {135, 2}, {8, 3},   {72, 3}, {130, 3}, {203, 3}, {11, 0},
                                                 {128, 0}, {204, 0}, {0, 0},  {13, 0}};
    for (auto [type, kind] : kinds) EXPECT_EQ(keykind(type), kind) << type;
    // A Boolean-like field that the driver types as Boolean or binary: refused, key kept.
    testsupport::freshstate();
    open("zelmlite", "nom");
    ImportState& s = state().import;
    {
        Boxes b(rt::messageSeam(), {{"Primary key", rt::btnOK}});
        cleprim10();
    }
    auto& rs = state().odbc.adodcrs;
    rs = state().odbc.adodcconn->query("select nom, x'00ff' as bin from t", {});
    s.browsefield = 1;
    ASSERT_EQ(keykind(rs->field(1).type), 0) << rs->field(1).type;
    Boxes b(rt::messageSeam(), {{"possible key", rt::btnOK}});
    cleprim10();
    EXPECT_EQ(s.keyfieldname, "nom");
    EXPECT_EQ(s.keyfieldidx, 4);
}

TEST_F(Browse, RecordNumbersFollowEachMoveAndShowInTheAnswerBox) {
    open("zelmpg");
    ImportState& s = state().import;
    s.curfieldname = "nom";
    const QString pos = core::msg(365);
    struct Step {
        int reason;
        int32_t recno;
        QString text;
    };
    const Step steps[] = {{12, 1, "nom\r\nun     " + pos + "1"},
                          {14, 1, "nom\r\nun     " + pos + "1"},
                          {13, 2, "nom\r\ndeux     " + pos + "2"},
                          {15, 5, "nom\r\n     " + pos + "5"}, // Null shows as nothing
                          {13, 5, core::msg(366)},
                          {7, 0, ""}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.reason);
        if (st.reason == 7) {
            state().odbc.adodctype = 2;
            refresh10();
            // A requery starts the count again; the shown field stays.
            EXPECT_EQ(state().odbc.texte1, "nom\r\nun     " + pos + "0");
            continue;
        }
        move10(st.reason);
        EXPECT_EQ(s.reccounter, st.recno);
        EXPECT_EQ(state().odbc.texte1, st.text);
    }
    // After the end of selection the y field of the shown curve is displayed.
    s.selectdone = "o";
    s.showcurve = 2;
    s.fieldnums[2][2] = int16_t(state().odbc.adodcrs->fieldIndex("y") + 1);
    move10(12);
    EXPECT_EQ(state().odbc.texte1, "y\r\n10     " + pos + "1");
}

// A request's session ends with it: a lock it takes is gone from the
// server's table of locks when it has run, and it runs as typed.
TEST_F(Browse, ALockTakenByATypedRequestIsGoneAfterIt) {
    open("zelmpg", "id");
    answers = {"y", "select pg_advisory_lock(4242) as l, id from t", "order by id desc"};
    classement10();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(state().odbc.adodcrs->RecordCount(), 5);
    EXPECT_EQ(state().odbc.adodcsource, "select pg_advisory_lock(4242) as l, id from t order by id desc");
    EXPECT_EQ(psql("select count(*) from pg_locks where locktype = 'advisory' and objid = 4242"), "0");
}

// Another session holds a table locked (one of its own for each case, no
// other test reads it): the request that waits for it is cancelled at the
// server once the time-out has passed (a setting, here one second), told
// with message 361 and question 1 again; or, the import closed meanwhile,
// cancelled at once with nothing told.
class Locked : public Browse {
  protected:
    QProcess holder;
    QString table;
    QString waiting() {
        return psql(
            "select count(*) from pg_stat_activity where usename = 'lecteur' and wait_event_type = 'Lock' "
            "and query like '%" +
            table + "%'");
    }
    void SetUp() override {
        Browse::SetUp();
        if (IsSkipped()) return;
        const QString test =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A table of each test's own: the tests run side by side, and one
        // test's waiting request must not count as another's.
        table = test == QLatin1String("TheTimeOutIsToldAndTheFirstQuestionAskedAgain") ? QStringLiteral("lk1")
                : test.startsWith(QLatin1String("TheTimeOut"))                         ? QStringLiteral("lk3")
                                                               : QStringLiteral("lk2");
        testsupport::importtimeout(1);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), firstline("writerpw"));
        holder.setProcessEnvironment(env);
        holder.start(
            QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
            {"-X", "-q", "-h", firstline("socket"), "-U", "redacteur", "-d", "mesures", "-c",
             "begin; lock table " + table + " in access exclusive mode; select pg_sleep(60); commit;"});
        for (int i = 0; i < 200; ++i) {
            if (psql("select count(*) from pg_locks where relation = '" + table +
                     "'::regclass and granted") == "1")
                return;
            QThread::msleep(50);
        }
        FAIL() << "the lock was not taken";
    }
    void TearDown() override {
        holder.kill();
        holder.waitForFinished(10000);
        testsupport::importtimeout(-1);
        requestwaithook() = nullptr;
        Browse::TearDown();
    }
};

TEST_F(Locked, TheTimeOutIsToldAndTheFirstQuestionAskedAgain) {
    open("zelmpg", "id");
    answers = {"y", "select id from " + table, "", "n"};
    Boxes b(rt::messageSeam(), {{"erroneous", rt::btnOK}});
    QElapsedTimer clock;
    clock.start();
    classement10();
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(ids(), QStringList({"1", "2", "3", "4", "5"})); // the automatic request, after No
    EXPECT_EQ(waiting(), "0");
}

// The time-out of a typed request is told with the refusal, named as such.
TEST_F(Locked, TheTimeOutIsNamedWithTheRefusal) {
    open("zelmpg", "id");
    testsupport::importtimeout(1);
    answers = {"y", "select id from " + table, "", "n"};
    Boxes b(rt::messageSeam(), {{requesttimedout(1), rt::btnOK}});
    classement10();
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(b.requests().size(), 1u);
    EXPECT_TRUE(b.requests().front().text.startsWith(core::msg(361)))
        << b.requests().front().text.toStdString();
}

TEST_F(Locked, ClosingTheImportCancelsTheRequestAtTheServer) {
    open("zelmpg", "id");
    testsupport::importtimeout(60);
    QString during;
    // The person closes the browser once the request waits at the server.
    requestwaithook() = [&](const RequestDone& done) {
        for (int i = 0; i < 200 && waiting() != "1" && !done(); ++i) QThread::msleep(20);
        during = waiting();
        close10();
        return false;
    };
    answers = {"y", "select id from " + table, ""};
    Boxes b(rt::messageSeam());
    QElapsedTimer clock;
    clock.start();
    classement10();
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(during, "1");
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_TRUE(b.requests().empty());
    EXPECT_EQ(waiting(), "0");
}

TEST_F(Browse, AnswerButtonsAndClosingTheImport) {
    messages::state().defanswer = "n";
    ok10("");
    EXPECT_EQ(messages::state().answer, "n");
    ok10("t1");
    EXPECT_EQ(messages::state().answer, "t1");
    cancel10();
    EXPECT_EQ(messages::state().answer, "annul");
    open("zelmpg");
    core::State& c = core::state();
    c.modid = "import";
    state().import.accessmode = "ado";
    const int32_t before = c.cmdcount;
    close10();
    EXPECT_EQ(c.abortflag, "O");
    EXPECT_EQ(c.modid, "");
    EXPECT_EQ(state().import.accessmode, "");
    EXPECT_EQ(c.cmdcount, before + 1);
    EXPECT_EQ(state().odbc.dbrecsetopen, "n");
    EXPECT_EQ(state().import.dbconn->State(), 0);
    close10(); // nothing left open: nothing fails
    EXPECT_EQ(c.cmdcount, before + 2);
}

} // namespace

namespace {

// The real window 10, offscreen: the sort question shows on its first
// picture, the typed answer comes back through its OK button.
TEST_F(Browse, Window10ShowsTheQuestionAndTakesTheTypedAnswer) {
    installwindow10();
    messages::installWindowProvider();
    open("zelmlite", "x");
    show10hook() = nullptr;
    QString question, title;
    bool sortenabled = true;
    {
        forms::WindowDriver d;
        d.on("Feuille10")
            .run([&](forms::Form& f) {
                question = f.findChild<QLabel*>("image1text")->text();
                title = f.windowTitle();
                sortenabled = f.find<QPushButton>("classement")->isEnabled();
            })
            .type("Texte1", "n")
            .click("commande1");
        classement10();
    }
    EXPECT_TRUE(question.startsWith(core::msg(354) + "\nselect * from \"t\" order by \"x\"\n"))
        << question.toStdString();
    EXPECT_EQ(title, "Curvano : data bases access");
    EXPECT_FALSE(sortenabled); // the action buttons are off while it asks
    EXPECT_EQ(messages::state().answer, "n");
    EXPECT_EQ(ids(), reference("zelmlite", "select id from t order by x"));
    messages::resetWindows();
}

} // namespace

namespace {

class Finish : public Browse {
  protected:
    void SetUp() override {
        Browse::SetUp();
        adotransfer() = [this] {
            ++transfers;
            transferfile = core::state().curfile;
            return true;
        };
    }
    void TearDown() override {
        adotransfer() = nullptr;
        Browse::TearDown();
    }
    int transfers = 0;
    QString transferfile;
};

TEST_F(Finish, AWholeRunEndsInTheTransferAndCleansUp) {
    open("zelmpg");
    core::State& c = core::state();
    const int32_t before = c.cmdcount;
    // Root kept; in the browser a selection is made, then OK.
    answers = {"ok", ""};
    show10hook() = [this, inner = show10hook()] {
        if (shows == 1) state().import.selcount = 2;
        inner();
    };
    importxy();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(state().import.xyroot, "t");
    EXPECT_EQ(state().import.reccount, 5);
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(transferfile, "t.xy");
    EXPECT_EQ(c.titlefile, "t.xy");
    EXPECT_EQ(c.abortflag, "O");
    EXPECT_EQ(c.cmdcount, before + 2);
    EXPECT_EQ(state().odbc.adodcconnect, "");
    EXPECT_TRUE(shown[0].startsWith(core::msg(449) + " t\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(core::msg(456))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(core::msg(455) + " 5")) << shown[1].toStdString();
}

TEST_F(Finish, RootAfterAnnulNothingSelectedAndAnnulInTheBrowser) {
    open("zelmlite");
    Boxes b(rt::messageSeam(), {{"Please select fields", rt::btnOK}, {"previous step", rt::btnOK}});
    // annul at the root: another root asked (empty asked again); OK with
    // nothing selected: 1339 and the browser again; annul there: the root again.
    answers = {"annul", "", "mesures2000", "", "annul", "ok", ""};
    show10hook() = [this, inner = show10hook()] {
        if (shows == 6) state().odbc.rescaleflag = "O";
        inner();
    };
    const int32_t before = core::state().cmdcount;
    importxy();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(state().import.xyroot, "t"); // the root asked again after the browser's annul
    EXPECT_EQ(transfers, 0);
    EXPECT_EQ(core::state().cmdcount, before + 2); // rescale: one, and finmodule
}

TEST_F(Finish, ManyRecordsAreAnnouncedAndTheImportGoesOn) {
    Prompts p(rt::promptSeam(),
              {{"", rt::PromptReply::answer("zelmpg")}, {"", rt::PromptReply::answer("big")}});
    odbcopen();
    Boxes b(rt::messageSeam(), {{"", rt::btnOK}});
    answers = {"ok", ""};
    show10hook() = [this, inner = show10hook()] {
        if (shows == 1) state().import.selcount = 2;
        inner();
    };
    importxy();
    EXPECT_EQ(state().import.reccount, 32767);
    EXPECT_EQ(transfers, 1);
}

TEST_F(Finish, TheCommandLoopFinishesOnlyAPendingAdoImport) {
    struct Case {
        const char *mode, *modid, *abort;
        bool runs;
    } cases[] = {{"ado", "import", "N", true},
                 {"ado", "import", "O", false},
                 {"", "import", "N", false},
                 {"ado", "entry", "N", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode + std::string("/") + k.modid + "/" + k.abort);
        state().import.accessmode = k.mode;
        core::state().modid = k.modid;
        core::state().abortflag = k.abort;
        shows = 0;
        answers = {};
        show10hook() = [this] { ++shows, core::state().stopflag = "o"; };
        afterimportcommand();
        core::state().stopflag.clear();
        EXPECT_EQ(shows, k.runs ? 1 : 0);
    }
}

// A PostgreSQL import's every box, window text, caption and work file:
// the read-only role's password shows nowhere.
TEST_F(Finish, TheSourcePasswordNeverShows) {
    const QString password = firstline("readerpw");
    ASSERT_FALSE(password.isEmpty());
    QStringList seen;
    auto keep = [&](const rt::MessageRequest& r) {
        seen << r.title << r.text;
        return int16_t(r.text.contains("check the presence") ? rt::btnRetry : rt::btnOK);
    };
    auto oldbox = rt::messageSeam().set(keep);
    {
        Prompts p(rt::promptSeam(), {{"", rt::PromptReply::answer("zelmpg")},
                                     {"", rt::PromptReply::answer("nosuchtable")},
                                     {"", rt::PromptReply::answer("zelmpg")},
                                     {"", rt::PromptReply::answer("t")}});
        odbcopen();
    }
    answers = {"ok", ""};
    show10hook() = [&, inner = show10hook()] {
        const OdbcImport& o = state().odbc;
        seen << o.image1 << o.image2 << o.image3 << o.texte1 << o.adodcconnect << o.adodccaption;
        if (shows == 1) state().import.selcount = 2;
        inner();
    };
    importxy();
    rt::messageSeam().set(oldbox);
    seen << state().odbc.adodcconnect << state().odbc.dsnname << core::state().curfile;
    QDir work(core::state().tempdir);
    for (const QString& f : work.entryList(QDir::Files)) {
        QFile file(work.filePath(f));
        file.open(QIODevice::ReadOnly);
        seen << QString::fromUtf8(file.readAll());
    }
    EXPECT_GT(seen.size(), 10);
    for (const QString& t : seen) EXPECT_FALSE(t.contains(password)) << t.toStdString();
    EXPECT_TRUE(seen.join(' ').contains("nosuchtable"));
}

} // namespace

namespace {

// psql's values of t as the import reads them: Null 0, dates as day counts.
std::vector<std::pair<double, double>> pgpoints(const QString& x, const QString& y, const QString& where,
                                                const QString& table = QStringLiteral("t")) {
    std::vector<std::pair<double, double>> out;
    const QString sql =
        "select coalesce(" + x + ", 0), coalesce(" + y + ", 0) from " + table + " " + where + " order by id";
    for (const QString& line : psql(sql).split('\n')) {
        const QStringList v = line.split('|');
        out.emplace_back(v[0].toDouble(), v[1].toDouble());
    }
    return out;
}

TEST_F(Finish, TwoCurvesByRangeAndAWholeTableMatchPsql) {
    open("zelmpg");
    ImportState& s = state().import;
    const auto& rs = state().odbc.adodcrs;
    auto field = [&](const char* n) { return int16_t(rs->fieldIndex(n) + 1); };
    s.selcurve = 2;
    s.selcount = 4;
    s.fieldnums[1][1] = field("x"), s.fieldnums[2][1] = field("y");
    s.beginrec[1] = 2, s.endrec[1] = 4, s.curvepoints[1] = 3;
    s.fieldnums[1][2] = field("jour"), s.fieldnums[2][2] = field("montant");
    s.beginrec[2] = 1, s.endrec[2] = 5, s.curvepoints[2] = 5;
    finselect10();
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(s.selectdone, "O");
    EXPECT_EQ(state().odbc.dbrecsetopen, "n");
    EXPECT_EQ(core::state().nbcourbes, 2);
    const auto c1 = pgpoints("x", "y", "where id between 2 and 4");
    const auto c2 = pgpoints("jour - date '1899-12-30'", "montant", "");
    ASSERT_EQ(s.curvepoints[1], 3);
    ASSERT_EQ(s.curvepoints[2], 5);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(s.ptnew.at(1, k + 1, 1, 1), c1[k].first) << k;
        EXPECT_DOUBLE_EQ(s.ptnew.at(2, k + 1, 1, 1), c1[k].second) << k;
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(s.ptnew.at(1, k + 1, 1, 2), c2[k].first) << k;
        EXPECT_DOUBLE_EQ(s.ptnew.at(2, k + 1, 1, 2), c2[k].second) << k;
    }
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 2, 1, 2), 36526); // 1 January 2000
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 3, 1, 1), 0);     // a Null x
    EXPECT_EQ(state().odbc.maxcurvepts, 5);
}

TEST_F(Finish, ALackingFieldIsNamedAndAnAbortReadsNothing) {
    open("zelmlite");
    ImportState& s = state().import;
    s.selcurve = 2;
    s.fieldnums[1][1] = 2, s.fieldnums[2][1] = 3, s.fieldnums[1][2] = 2;
    show10hook() = [this, inner = show10hook()] {
        inner();
        core::state().abortflag = "O";
    };
    answers = {""};
    finselect10();
    EXPECT_TRUE(shown[0].endsWith(core::msg(369) + " 2 |  | ")) << shown[0].toStdString();
    EXPECT_TRUE(s.ptnew.empty());
    EXPECT_EQ(transfers, 0);
}

TEST_F(Finish, A32767RecordTableFillsASecondPageAndOneRecordGivesItsPoint) {
    Prompts p(rt::promptSeam(),
              {{"", rt::PromptReply::answer("zelmpg")}, {"", rt::PromptReply::answer("big")}});
    odbcopen();
    ImportState& s = state().import;
    s.selcurve = 2;
    s.fieldnums[1][1] = 1, s.fieldnums[2][1] = 2, s.beginrec[1] = 1, s.endrec[1] = 32767;
    s.curvepoints[1] = 32767;
    s.fieldnums[1][2] = 1, s.fieldnums[2][2] = 2, s.beginrec[2] = 40, s.endrec[2] = 40, s.curvepoints[2] = 1;
    finselect10();
    EXPECT_EQ(core::state().ptsperpage, 32766);
    EXPECT_EQ(s.curvepoints[1], 32767);
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 1, 2, 1), 32767);
    EXPECT_DOUBLE_EQ(s.ptnew.at(2, 1, 2, 1), 32767 * 0.5);
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 32766, 1, 1), 32766);
    EXPECT_EQ(s.curvepoints[2], 1);
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 1, 1, 2), 40);
    EXPECT_EQ(transfers, 1);
}

} // namespace

namespace {

class Select : public Finish {
  protected:
    // Takes field `name` into the selection with the typed answers.
    void pick(const char* name, std::deque<QString> typed) {
        state().import.browsefield = int16_t(state().odbc.adodcrs->fieldIndex(name));
        answers = std::move(typed);
        selectionner10();
        EXPECT_TRUE(answers.empty()) << name;
    }
};

TEST_F(Select, TwoCurvesByRangeThroughTheDialogueThenTheEndOfSelection) {
    open("zelmpg");
    ImportState& s = state().import;
    pick("x", {"2", "4", "x", "", "", ""}); // range, axis, summary, advice, final
    pick("y", {"y", "", "", ""});
    pick("jour", {"", "", "X", "", "", ""}); // "vide" both ends: the whole table
    pick("montant", {"Y", "", "", ""});
    EXPECT_EQ(s.selcount, 4);
    EXPECT_EQ(s.selcurve, 2);
    EXPECT_EQ(s.beginrec[1], 2);
    EXPECT_EQ(s.endrec[1], 4);
    EXPECT_EQ(s.curvepoints[1], 3);
    EXPECT_EQ(s.beginrec[2], 1);
    EXPECT_EQ(s.endrec[2], 5);
    EXPECT_EQ(s.fieldnums[1][2], 4);
    EXPECT_EQ(s.fieldnums[2][2], 8);
    EXPECT_TRUE(state().odbc.buttons[finselect]);
    finselect10();
    EXPECT_EQ(transfers, 1);
    const auto c1 = pgpoints("x", "y", "where id between 2 and 4");
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(s.ptnew.at(2, k + 1, 1, 1), c1[k].second) << k;
    EXPECT_DOUBLE_EQ(s.ptnew.at(1, 1, 1, 2), psql("select date '1999-12-31' - date '1899-12-30'").toDouble());
}

TEST_F(Select, RefusalsAreAskedAgain) {
    open("zelmlite");
    ImportState& s = state().import;
    Boxes b(rt::messageSeam(), {{"x or y", rt::btnOK}});
    // Not a number, out of range, an end below the beginning; then "z".
    pick("x", {"abc", "9", "3", "2", "4", "z", "x", "", "", ""});
    EXPECT_EQ(s.beginrec[1], 3);
    EXPECT_EQ(s.endrec[1], 4);
    // A second x for the curve: 378 and the question again.
    pick("id", {"x", "y", "", "", ""});
    EXPECT_TRUE(shown.join('\n').contains(core::msg(378)));
    EXPECT_EQ(s.fieldnums[1][1], 2);
    EXPECT_EQ(s.fieldnums[2][1], 1);
    // Each asking stands alone on the cleared picture: the question once,
    // and a refusal above the question under the bare selection line.
    const QString ask = core::msg(400);
    for (const QString& shot : shown)
        EXPECT_LE(shot.section(QStringLiteral(" | "), 0, 0).count(ask), 1) << shot.toStdString();
    const QString refused =
        core::msg(374) + "id\n" + core::msg(377) + "\n" + core::msg(378) + "\n" + ask + " | ";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& t) {
        return t.startsWith(refused);
    })) << shown.join("\n----\n").toStdString();
}

TEST_F(Select, RecommenceYesAndNo) {
    open("zelmlite");
    ImportState& s = state().import;
    pick("x", {"", "", "x", "", "", ""});
    pick("y", {"y", "", "", ""});
    pick("x", {"", "", "x", "", "", ""});
    {
        // Cancel at the axis of curve 2's second field: No keeps curve 1.
        Boxes b(rt::messageSeam(), {{"recommence", rt::btnNo}, {"Recommence selection", rt::btnOK}});
        pick("y", {"annul"});
    }
    EXPECT_EQ(s.clickcount, 2);
    EXPECT_EQ(s.selcount, 2);
    EXPECT_EQ(s.fieldnums[1][2], 0);
    EXPECT_EQ(s.fieldnums[2][1], 3);
    {
        s.curvewhere[1] = "x > 1";
        Boxes b(rt::messageSeam(), {{"recommence", rt::btnYes}});
        pick("x", {"", "", "annul"});
    }
    EXPECT_EQ(s.selcount, 0);
    EXPECT_EQ(s.clickcount, 0);
    EXPECT_EQ(s.selrestart, "o");
    EXPECT_EQ(s.curvewhere[1], ""); // the filters go with the restart
    pick("y", {"", "", "y", "", "", ""});
    EXPECT_EQ(s.selcount, 1);
    EXPECT_EQ(s.selcurve, 1);
    EXPECT_EQ(s.fieldnums[2][1], 3);
}

TEST_F(Select, FieldMovesStopAtEitherEndAndASixteenthCurveIsRefused) {
    open("zelmlite");
    ImportState& s = state().import;
    precedent10();
    EXPECT_EQ(s.browsefield, 0);
    EXPECT_EQ(state().odbc.image3.join(""), core::msg(372));
    EXPECT_EQ(s.navflag, "o");
    s.browsefield = int16_t(state().odbc.adodcrs->fieldCount() - 1);
    s.navflag.clear();
    suivant10();
    EXPECT_EQ(state().odbc.image3.join(""), core::msg(373));
    EXPECT_EQ(s.navflag, "o");
    s.browsefield = 0;
    suivant10();
    EXPECT_EQ(s.browsefield, 1);
    EXPECT_EQ(state().odbc.image3.join(""), "x");
    s.clickcount = 30;
    s.selcount = 30;
    Boxes b(rt::messageSeam(), {{"", rt::btnOK}});
    answers = {};
    selectionner10();
    EXPECT_EQ(s.selcount, 30);
    EXPECT_EQ(s.clickcount, 30);
}

} // namespace

namespace {

class Criteria : public Select {
  protected:
    void TearDown() override {
        critlocale() = QLocale::system();
        Select::TearDown();
    }
    // A criterion on field `name` of the current curve with the typed answers.
    void crit(const char* name, std::deque<QString> typed) {
        state().import.browsefield = int16_t(state().odbc.adodcrs->fieldIndex(name));
        answers = std::move(typed);
        critere10();
        EXPECT_TRUE(answers.empty()) << name;
    }
    // One curve x = id, y = field `y`, filtered; read by the end of selection.
    QStringList filtered(const char* y) {
        ImportState& s = state().import;
        s.selcurve = 1;
        s.fieldnums[1][1] = 1;
        s.fieldnums[2][1] = int16_t(state().odbc.adodcrs->fieldIndex(y) + 1);
        finselect10();
        QStringList ids;
        for (int k = 1; k <= s.curvepoints[1]; ++k) ids << QString::number(s.ptnew.at(1, k, 1, 1));
        return ids;
    }
    void key() {
        Boxes b(rt::messageSeam(), {{"", rt::btnOK}});
        state().import.browsefield = 0;
        cleprim10();
    }
};

TEST_F(Criteria, BetweenTwoDatesInADayMonthYearLocaleSelectsTheYear2000) {
    critlocale() = QLocale(QLocale::French, QLocale::France);
    open("zelmpg");
    key();
    crit("jour", {"7", "1/1/2000", "31/12/2000"});
    EXPECT_EQ(state().import.curvewhere[0].isEmpty() ? state().import.curvewhere[1]
                                                     : state().import.curvewhere[0],
              "\"jour\" between '2000-01-01' and '2000-12-31'");
    state().import.selcurve = 1;
    state().import.curvewhere[1] = state().import.curvewhere[0];
    state().import.curveterms[1] = state().import.curveterms[0];
    EXPECT_EQ(filtered("y"),
              psql("select id from t where extract(year from jour) = 2000 order by id").split('\n'));
}

// The short date of an en_US system ("5/7/90") is one of the month-first
// forms: dates are read month first, with no warning.
TEST_F(Criteria, AMonthFirstLocaleWithTwoDigitYearsIsRecognised) {
    critlocale() = QLocale(QLocale::English, QLocale::UnitedStates);
    core::state().dateorder.clear();
    open("zelmpg");
    key();
    state().import.selcurve = 1;
    crit("jour", {"7", "1/1/2000", "12/31/2000"});
    EXPECT_EQ(core::state().dateorder, "us");
    EXPECT_EQ(state().import.curvewhere[1], "\"jour\" between '2000-01-01' and '2000-12-31'");
    EXPECT_FALSE(shown.join('\n').contains(core::msg(363)));
    EXPECT_EQ(filtered("y"),
              psql("select id from t where extract(year from jour) = 2000 order by id").split('\n'));
}

TEST_F(Criteria, ACommaDecimalNumber) {
    critlocale() = QLocale(QLocale::French, QLocale::France);
    open("zelmpg");
    key();
    ImportState& s = state().import;
    s.selcurve = 1;
    crit("x", {"1", "3,5"});
    EXPECT_EQ(s.curvewhere[1], "\"x\" = 3.5");
    EXPECT_EQ(filtered("y"), QStringList({"3"}));
    // The one-value question in full, below its two context lines.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].contains("criterium : x\nenter a term for your request without comparison operator\n"
                                  "(if it is a date, enter it under the format :  jj-mm -aaaa\n"
                                  "you must be in accordance with Windows parameters \n"
                                  "and eventually with the default options of the data management software\n"
                                  "if necessary modify Windows parameters.)"))
        << shown[1].toStdString();
}

TEST_F(Criteria, ThreeCriteriaJoinedByAnd) {
    critlocale() = QLocale(QLocale::French, QLocale::France);
    open("zelmpg");
    key();
    ImportState& s = state().import;
    s.selcurve = 1;
    // Greater than 1, less than 5,5, between 15 and 35 on another field.
    crit("x", {"2", "1"});
    crit("x", {"3", "5,5"});
    crit("a b]c\"d", {"7", "15", "35"});
    // The second term's question ends on the date form and " )".
    EXPECT_TRUE(shown.back().contains("enter a second term for your request without comparison operator\n"
                                      "if it is a date, enter it under the format :  jj-mm -aaaa )"))
        << shown.back().toStdString();
    EXPECT_EQ(s.curvewhere[1], "\"x\" > 1 and \"x\" < 5.5 and \"a b]c\"\"d\" between 15 and 35");
    EXPECT_EQ(
        filtered("y"),
        psql("select id from t where x > 1 and x < 5.5 and \"a b]c\"\"d\" between 15 and 35 order by id")
            .split('\n'));
}

TEST_F(Criteria, RefusalsAndTheKeyFirst) {
    open("zelmlite");
    ImportState& s = state().import;
    {
        Boxes b(rt::messageSeam(), {{"primary key", rt::btnOK}});
        crit("x", {});
        EXPECT_EQ(s.critcount, 0);
    }
    key();
    s.selcurve = 1;
    Boxes b(rt::messageSeam(), {{"previous step", rt::btnOK},
                                {"numeric value", rt::btnOK},
                                {"numeric value", rt::btnOK},
                                {"previous step", rt::btnOK}});
    // annul, vide, 9, 2.5 at the operator; "vide" and text as a value;
    // annul at the second value goes back to the operator.
    crit("x", {"annul", "vide", "9", "2.5", "7", "vide", "abc", "1", "annul", "5", "3"});
    EXPECT_EQ(s.curvewhere[1], "\"x\" <= 3");
    EXPECT_TRUE(shown.join('\n').contains(core::msg(278)));
    EXPECT_EQ(s.critstarted, "o");
    EXPECT_EQ(s.curvecritlabel[1], ", x");
}

TEST_F(Criteria, ADottedDateLocaleWarnsOnEveryDate) {
    QLocale dotted(QLocale::German, QLocale::Germany); // 07.05.90
    if (!dateorderword(dotted.toString(QDate(1990, 5, 7), QLocale::ShortFormat)).isEmpty())
        GTEST_SKIP() << "this locale's short date is recognised";
    critlocale() = dotted;
    core::state().dateorder.clear();
    open("zelmlite");
    key();
    state().import.selcurve = 1;
    Boxes b(rt::messageSeam(), {{"", rt::btnOK}});
    crit("jour", {"1", "2000-01-01"});
    EXPECT_TRUE(shown.join('\n').contains(core::msg(363)));
}

} // namespace

namespace {

// The whole end through the real transfer on window 10: the .xy written is
// the one the test builder makes of psql's values.
TEST_F(Finish, TwoCurvesByRangeWriteTheSetOfPsqlsValues) {
    installwindow10();
    messages::installWindowProvider();
    adotransfer() = [] { return transferrecords(Asker::feuille10) == TransferEnd::done; };
    QTemporaryDir dir;
    open("zelmpg");
    ImportState& s = state().import;
    const auto& rs = state().odbc.adodcrs;
    auto field = [&](const char* n) { return int16_t(rs->fieldIndex(n) + 1); };
    s.selcurve = 2;
    s.selcount = 4;
    s.fieldnums[1][1] = field("x"), s.fieldnums[2][1] = field("y");
    s.beginrec[1] = 2, s.endrec[1] = 4, s.curvepoints[1] = 3;
    s.fieldnums[1][2] = field("id"), s.fieldnums[2][2] = field("montant");
    s.beginrec[2] = 1, s.endrec[2] = 5, s.curvepoints[2] = 5;
    s.xyroot = "t";
    forms::WindowDriver drive;
    auto say = [&](const QString& t) { drive.on("Feuille10").type("Texte1", t).click("commande1"); };
    Boxes m(rt::messageSeam(), {{"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    for (const char* a : {"n", "n", "5", "5", "80", "25"}) say(a);
    say(""); // the proposed title
    say("n");
    say("first");
    say(""); // "curve 2"
    finselect10();
    EXPECT_TRUE(drive.done());
    testsupport::XyLayout set = testsupport::newsetlayout("data extracted from : t");
    set.sigx = 5, set.sigy = 5, set.lines = 25, set.cols = 80;
    const std::pair<std::vector<std::pair<double, double>>, const char*> curves[] = {
        {pgpoints("x", "y", "where id between 2 and 4"), "first"},
        {pgpoints("id", "montant", ""), "curve 2"}};
    for (const auto& [pts, name] : curves) {
        testsupport::XyCurve c;
        c.name = name;
        c.weight = 0.f;
        for (const auto& [x, y] : pts) c.x.push_back(x), c.y.push_back(y);
        set.curves.push_back(c);
    }
    QByteArray want = testsupport::buildxy(set);
    want[7] = 'N', want[8] = 'N'; // the shift answers are kept in upper case
    const QByteArray got = testsupport::readbytes(dir.filePath("t.xy"));
    qsizetype at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    EXPECT_EQ(got.size(), want.size());
    EXPECT_EQ(at, want.size()) << "first difference at byte " << at << ": "
                               << got.mid(at, 16).toHex().toStdString() << " / "
                               << want.mid(at, 16).toHex().toStdString();
    EXPECT_EQ(core::state().abortflag, "O");
    messages::resetWindows();
}

} // namespace

namespace {

// The user's whole road through the real command loop: "progimport", kind
// 12 on the browser of window 4, the source and table, window 10's root,
// its field moves and selections, the end of selection, the transfer's
// layout questions, and the .xy of psql's values.
TEST_F(Finish, Kind12ThroughTheCommandLoopWritesTheSetOfPsqlsValues) {
    installbrowser();
    installwindow10();
    installimport();
    zelm::installcommands();
    messages::installWindowProvider();
    show10hook() = nullptr;
    // The counts and switches as the import's end leaves them, before the
    // loop's next turn resets them.
    int32_t attransfer = -1, atend = -1;
    QString endabort;
    adotransfer() = [&] {
        const bool done = transferrecords(Asker::feuille10) == TransferEnd::done;
        attransfer = core::state().cmdcount;
        return done;
    };
    services::aftercommandhook() = [&] {
        afterimportcommand();
        if (atend >= 0) return; // after "progdied"
        atend = core::state().cmdcount;
        endabort = core::state().abortflag;
    };
    struct Case {
        const char *dsn, *table, *x, *y;
        int from, to; // 0: the whole table ("vide" both ends)
        const char* where;
    } cases[] = {{"zelmpg", "t", "x", "y", 2, 4, "where id between 2 and 4"},
                 {"zelmpg", "cent", "id", "v", 0, 0, ""},
                 {"zelmpg", "un", "id", "v", 0, 0, ""},
                 {"zelmlite", "t", "x", "y", 2, 4, "where id between 2 and 4"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dsn) + "/" + k.table);
        testsupport::freshstate();
        atend = attransfer = -1;
        QTemporaryDir dir;
        QStringList words = {"progimport", "progdied"};
        mainwin::showmainwindowhook() = [&] { core::state().cmdword = words.takeFirst(); };
        QStringList boxes;
        auto oldbox = rt::messageSeam().set([&](const rt::MessageRequest& r) {
            boxes << r.text;
            return int16_t(rt::btnOK);
        });
        QStringList prompts;
        auto oldprompt = rt::promptSeam().set([&](const rt::PromptRequest& r) {
            prompts << r.describe();
            const QString t = r.describe();
            return rt::PromptReply::answer(t.contains("data source")         ? QString(k.dsn)
                                           : t.contains("name of the table") ? QString(k.table)
                                           : t.contains("directory")         ? dir.path()
                                                                             : QString());
        });
        forms::WindowDriver drive;
        drive.on("Feuille4").type("Texte1", "12").click("Commande1");
        QStringList seen; // window 10's question at each step
        auto look = [&](forms::Form&) {
            seen << state().odbc.image1.join(" / ") + " # " + state().odbc.image2.join(" / ") + " # " +
                        state().odbc.image3.join(" / ") + " # " + state().odbc.texte1;
        };
        auto say = [&](const QString& t) {
            drive.on("Feuille10").run(look).type("Texte1", t).click("commande1");
        };
        auto press = [&](const char* b) { drive.on("Feuille10").run(look).click(QString::fromUtf8(b)); };
        say(""); // the root kept
        // The browser opens on the first field, id.
        const bool fromid = QString(k.x) == "id";
        if (!fromid) press("suivant");
        press("sélectionner"); // beginning, end, axis, the summary, the advice
        for (const QString& a :
             {k.from ? QString::number(k.from) : QString(), k.to ? QString::number(k.to) : QString(),
              QStringLiteral("x"), QString(), QString()})
            say(a);
        press("suivant");
        press("sélectionner"); // axis, the summary, the advice
        for (const char* a : {"y", "", ""}) say(a);
        press("finselect");
        for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", "curve"}) say(a);
        mainwin::commandloop();
        rt::messageSeam().set(oldbox);
        rt::promptSeam().set(oldprompt);
        EXPECT_TRUE(drive.done()) << boxes.join('\n').toStdString() << "\n--\n"
                                  << seen.join('\n').toStdString();
        EXPECT_EQ(prompts.size(), 3) << prompts.join('\n').toStdString();
        EXPECT_EQ(words, QStringList());
        // The import's end counts twice, and window 10 unloaded by code
        // once more (as every window's unload by code does).
        EXPECT_EQ(atend, attransfer + 3);
        EXPECT_EQ(endabort, "O");
        EXPECT_EQ(state().odbc.adodcconnect, "");
        EXPECT_EQ(state().import.accessmode, "") << "the next command must not finish the import again";
        EXPECT_EQ(boxes.filter(core::msg(747).left(20)).size(), 0);

        testsupport::XyLayout set = testsupport::newsetlayout(QByteArray("data extracted from : ") + k.table);
        set.sigx = 5, set.sigy = 5, set.lines = 25, set.cols = 80;
        testsupport::XyCurve c;
        c.name = "curve";
        c.weight = 0.f;
        // The values as the source's own program gives them (psql or sqlite3).
        const QString sql = QStringLiteral("select coalesce(%1, 0), coalesce(%2, 0) from %3 %4 order by id")
                                .arg(k.x, k.y, k.table, k.where);
        for (const QString& row : reference(k.dsn, sql)) {
            const QStringList v = row.split('|');
            c.x.push_back(v[0].toDouble()), c.y.push_back(v[1].toDouble());
        }
        set.curves.push_back(c);
        QByteArray want = testsupport::buildxy(set);
        want[7] = 'N', want[8] = 'N';
        const QByteArray got = testsupport::readbytes(dir.filePath(QString(k.table) + ".xy"));
        EXPECT_EQ(got.toHex().toStdString(), want.toHex().toStdString());
        messages::resetWindows();
    }
    mainwin::showmainwindowhook() = nullptr;
    services::aftercommandhook() = nullptr;
}

} // namespace

namespace {

// Sorts before and after a selection: the second sort keeps only the
// current curve's sort field, and a range is read in the order of the sort
// in force at the end of selection.
TEST_F(Select, SortsBeforeAndAfterASelectionOrderTheRangeRead) {
    open("zelmpg", "y");
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    answers = {"n"};
    classement10();
    EXPECT_EQ(s.sortflag, "o");
    EXPECT_EQ(o.sortfields[0], "y");
    EXPECT_EQ(ids(), psql("select id from t order by y").split('\n'));
    pick("x", {"1", "2", "x", "", "", ""});
    s.browsefield = int16_t(o.adodcrs->fieldIndex("a b]c\"d"));
    answers = {"n", "N"}; // no typed request; the restart answered No
    classement10();
    EXPECT_EQ(s.selrestart, "N");
    EXPECT_EQ(o.sortfields[0], "") << "a second sort empties the other curves' fields";
    EXPECT_EQ(o.sortfields[1], "a b]c\"d");
    pick("y", {"y", "", "", ""});
    finselect10();
    EXPECT_EQ(transfers, 1);
    ASSERT_EQ(s.curvepoints[1], 2);
    const QStringList want =
        psql("select coalesce(x, 0) || '|' || coalesce(y, 0) from t order by \"a b]c\"\"d\" limit 2")
            .split('\n');
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(QString::number(s.ptnew.at(1, k + 1, 1, 1)) + "|" +
                      QString::number(s.ptnew.at(2, k + 1, 1, 1)),
                  want[k])
            << k;
}

// A value the reading cannot convert (text that is no number): the
// data-access report; No ends the import without a set, Yes takes the
// import up again from the root question.
TEST_F(Finish, AReadingErrorGivesTheDataAccessReport) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        testsupport::freshstate();
        shows = 0;
        shown.clear();
        open("zelmpg");
        ImportState& s = state().import;
        const auto& rs = state().odbc.adodcrs;
        s.selcurve = 1;
        s.fieldnums[1][1] = int16_t(rs->fieldIndex("id") + 1);
        s.fieldnums[2][1] = int16_t(rs->fieldIndex("nom") + 1);
        s.beginrec[1] = 1, s.endrec[1] = 5, s.curvepoints[1] = 5;
        QStringList titles;
        auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) {
            titles << r.title;
            return int16_t(yes ? rt::btnYes : rt::btnNo);
        });
        if (yes) {
            answers = {"", ""}; // the root kept, then the browser closed
            show10hook() = [this, inner = show10hook()] {
                if (shows == 1) state().odbc.rescaleflag = "O";
                inner();
            };
        }
        finselect10();
        rt::messageSeam().set(old);
        EXPECT_EQ(titles, QStringList({core::msg(454)}));
        EXPECT_EQ(transfers, 0);
        EXPECT_NE(s.selectdone, "O");
        EXPECT_EQ(s.accessmode, "") << "the import is over either way";
        if (yes) {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown[0].startsWith(core::msg(449))) << shown[0].toStdString();
        } else {
            EXPECT_EQ(core::state().abortflag, "O");
            EXPECT_EQ(shows, 0);
            EXPECT_EQ(state().odbc.dbrecsetopen, "n");
        }
    }
}

// A criterion the server refuses for its term's type (a date compared with
// a number): message 370, the filters of the curves up to the one being read
// emptied, later ones kept, and the browser shown again at once for a new
// selection.
TEST_F(Criteria, ACriterionTheServerRefusesStartsTheSelectionAgain) {
    critlocale() = QLocale(QLocale::French, QLocale::France);
    open("zelmpg");
    key();
    ImportState& s = state().import;
    const auto& rs = state().odbc.adodcrs;
    const int16_t xf = int16_t(rs->fieldIndex("x") + 1), yf = int16_t(rs->fieldIndex("y") + 1);
    for (int16_t c = 1; c <= 3; ++c) {
        s.selcurve = c;
        s.critcount = 0;
        crit(c == 2 ? "x" : "id",
             c == 2 ? std::deque<QString>{"1", "1/1/2000"} : std::deque<QString>{"2", "1"});
        s.fieldnums[1][c] = xf, s.fieldnums[2][c] = yf;
    }
    EXPECT_EQ(s.curvewhere[2], "\"x\" = '2000-01-01'");
    shows = 0;
    shown.clear();
    answers = {""};
    show10hook() = [this, inner = show10hook()] {
        inner();
        core::state().abortflag = "O"; // the new selection abandoned
    };
    Boxes b(rt::messageSeam(), {{core::msg(370).left(30), rt::btnOK}});
    finselect10();
    EXPECT_EQ(transfers, 0);
    EXPECT_EQ(s.curvewhere[1], "");
    EXPECT_EQ(s.curvewhere[2], "");
    EXPECT_TRUE(s.curveterms[2].empty());
    EXPECT_EQ(s.curvewhere[3], "\"id\" > 1");
    EXPECT_EQ(s.selcount, 0);
    EXPECT_EQ(s.importstatus, "") << "acted on by the browser's new show";
    ASSERT_EQ(shows, 1);
    EXPECT_TRUE(shown[0].startsWith(core::msg(371))) << shown[0].toStdString();
}

// Window 10 itself, as a role that may write: a typed request or a typed
// sort that hides more statements is refused with 361 and the question
// again, and the table is as it was.
TEST_F(Finish, Window10RefusesATypedRequestOrSortThatHidesAWrite) {
    installwindow10();
    messages::installWindowProvider();
    show10hook() = nullptr;
    const char* const hidden = "$$'$$; rollback; set transaction read write; delete from cible; select $$'$$";
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("select ") + hidden, ""},
        {"select * from t", QStringLiteral("order by id, ") + hidden}};
    for (const auto& [select, order] : cases) {
        SCOPED_TRACE((select + " " + order).toStdString());
        ASSERT_TRUE(pgrun::usefixture()); // each run from a fresh state
        open("zelmpgwriter", "id");
        QStringList boxes;
        auto oldbox = rt::messageSeam().set([&](const rt::MessageRequest& r) {
            boxes << r.text;
            return int16_t(rt::btnOK);
        });
        QStringList asked; // window 10's first picture at each answer
        auto look = [&](forms::Form&) { asked << state().odbc.image1.join(" / "); };
        {
            forms::WindowDriver d;
            auto say = [&](const QString& t) {
                d.on("Feuille10").run(look).type("Texte1", t).click("commande1");
            };
            say(""); // the root kept
            d.on("Feuille10").click("classement");
            for (const QString& a : {QStringLiteral("o"), select, order, QStringLiteral("n")}) say(a);
            d.on("Feuille10").click("commande3");
            importxy();
            EXPECT_TRUE(d.done()) << boxes.join('\n').toStdString() << "\n--\n"
                                  << asked.join('\n').toStdString();
        }
        rt::messageSeam().set(oldbox);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(core::msg(361))) << boxes[0].toStdString();
        // The first question came back after the refusal.
        ASSERT_EQ(asked.size(), 5);
        EXPECT_TRUE(asked[4].contains(core::msg(354))) << asked[4].toStdString();
        EXPECT_EQ(psql(cibleheld), "3|4.5");
        if (psql(cibleheld) != "3|4.5") psql(cibleback, true);
        messages::resetWindows();
    }
}

// The real window 10 on a browse: its data control walks the table and
// each move shows the record in the answer box.
TEST_F(Finish, Window10sDataControlWalksTheTable) {
    installwindow10();
    messages::installWindowProvider();
    show10hook() = nullptr;
    open("zelmpg");
    QStringList texts;
    QString caption, count, field;
    {
        forms::WindowDriver d;
        d.on("Feuille10").type("Texte1", "").click("commande1"); // the root kept
        d.on("Feuille10")
            .run([&](forms::Form& f) {
                auto& w = static_cast<Feuille10&>(f);
                caption = w.Adodc1->caption();
                // Every caption fits its button (the stand-in font runs wider).
                for (QPushButton* b : w.findChildren<QPushButton*>())
                    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width())
                        << b->text().toStdString();
                count = w.imagetext[2]->text();
                field = w.imagetext[3]->text();
                for (QPushButton* b : {w.Adodc1->firstButton, w.Adodc1->nextButton, w.Adodc1->nextButton,
                                       w.Adodc1->previousButton, w.Adodc1->lastButton}) {
                    b->click();
                    texts << w.Texte1->toPlainText();
                }
                const QString shots = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
                if (!shots.isEmpty()) f.grab().save(QDir(shots).filePath("feuille10.png"));
            })
            .click("commande3");
        importxy();
        EXPECT_TRUE(d.done());
    }
    const QString pos = core::msg(365);
    EXPECT_EQ(texts,
              QStringList({"id\n1     " + pos + "1", "id\n2     " + pos + "2", "id\n3     " + pos + "3",
                           "id\n2     " + pos + "2", "id\n5     " + pos + "5"}));
    EXPECT_EQ(caption, "t");
    EXPECT_EQ(count, core::msg(455) + "\n5");
    EXPECT_EQ(field, "id");
    EXPECT_EQ(core::state().abortflag, "O");
    messages::resetWindows();
}

} // namespace

namespace {

// A set of the chosen name already in the folder: 1446 asked; Retry asks the
// folder again and the set goes there, the old file left as it was.
TEST_F(Finish, AnExistingSetIsNotReplacedUnasked) {
    installwindow10();
    messages::installWindowProvider();
    adotransfer() = [] { return transferrecords(Asker::feuille10) == TransferEnd::done; };
    QTemporaryDir dir, other;
    {
        QFile old(dir.filePath("t.xy"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older set");
    }
    open("zelmpg");
    ImportState& s = state().import;
    s.selcurve = 1;
    s.selcount = 2;
    s.fieldnums[1][1] = 1, s.fieldnums[2][1] = 2;
    s.beginrec[1] = 1, s.endrec[1] = 2, s.curvepoints[1] = 2;
    s.xyroot = "t";
    forms::WindowDriver drive;
    for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", "first"})
        drive.on("Feuille10").type("Texte1", a).click("commande1");
    Boxes m(rt::messageSeam(), {{"already exists", rt::btnRetry}, {"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())},
                                 {"directory", rt::PromptReply::answer(other.path())}});
    finselect10();
    EXPECT_TRUE(drive.done());
    EXPECT_EQ(testsupport::readbytes(dir.filePath("t.xy")), QByteArray("an older set"));
    EXPECT_TRUE(QFile::exists(other.filePath("t.xy")));
    EXPECT_EQ(core::state().abortflag, "O");
    messages::resetWindows();
}

} // namespace

namespace {

// A filtered curve through the real transfer on each source: the .xy is the
// builder's of the values that the source's own program selects.
TEST_F(Criteria, AFilteredCurveWritesTheSetOfTheSourcesValues) {
    installwindow10();
    messages::installWindowProvider();
    const auto scripted = show10hook();
    struct Case {
        const char *dsn, *field;
        std::deque<QString> typed;
        const char* where;
    } cases[] = {
        {"zelmpg",
         "jour",
         {"7", "1/1/2000", "31/12/2000"},
         "where jour between '2000-01-01' and '2000-12-31'"},
        {"zelmlite", "x", {"7", "2", "5,5"}, "where x between 2 and 5.5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dsn);
        testsupport::freshstate();
        critlocale() = QLocale(QLocale::French, QLocale::France);
        adotransfer() = [] { return transferrecords(Asker::feuille10) == TransferEnd::done; };
        show10hook() = scripted;
        QTemporaryDir dir;
        open(k.dsn);
        key();
        ImportState& s = state().import;
        s.selcurve = 1;
        s.selcount = 2;
        crit(k.field, k.typed);
        const auto& rs = state().odbc.adodcrs;
        s.fieldnums[1][1] = int16_t(rs->fieldIndex("id") + 1);
        s.fieldnums[2][1] = int16_t(rs->fieldIndex("y") + 1);
        s.xyroot = "t";
        show10hook() = nullptr; // the real window from here on
        forms::WindowDriver drive;
        for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", "filtered"})
            drive.on("Feuille10").type("Texte1", a).click("commande1");
        Boxes m(rt::messageSeam(), {{"wait", rt::btnOK}});
        Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
        finselect10();
        EXPECT_TRUE(drive.done());

        const QString sql = QStringLiteral("select coalesce(id, 0), coalesce(y, 0) from t ") + k.where +
                            QStringLiteral(" order by id");
        const QStringList rows = reference(k.dsn, sql);
        testsupport::XyLayout set = testsupport::newsetlayout("data extracted from : t");
        set.sigx = 5, set.sigy = 5, set.lines = 25, set.cols = 80;
        testsupport::XyCurve c;
        c.name = "filtered";
        c.weight = 0.f;
        for (const QString& row : rows) {
            const QStringList v = row.split('|');
            c.x.push_back(v[0].toDouble()), c.y.push_back(v[1].toDouble());
        }
        ASSERT_GE(c.x.size(), 2u);
        set.curves.push_back(c);
        QByteArray want = testsupport::buildxy(set);
        want[7] = 'N', want[8] = 'N';
        EXPECT_EQ(testsupport::readbytes(dir.filePath("t.xy")).toHex().toStdString(),
                  want.toHex().toStdString());
        messages::resetWindows();
    }
}

} // namespace

namespace {

// The title bar's close of window 10 with No to 405: the import's objects
// closed and the import abandoned, the program still running.
TEST_F(Finish, ClosingWindow10AndStayingInTheProgramAbandonsTheImport) {
    installwindow10();
    messages::installWindowProvider();
    show10hook() = nullptr;
    open("zelmpg");
    Boxes b(rt::messageSeam(), {{"leave the program", rt::btnNo}});
    {
        forms::WindowDriver d;
        d.on("Feuille10").run([](forms::Form& f) { f.close(); });
        importxy();
        EXPECT_TRUE(d.done());
    }
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(state().odbc.dbrecsetopen, "n");
    EXPECT_EQ(state().import.dbrecset->State(), 0);
    EXPECT_EQ(transfers, 0);
    EXPECT_EQ(messages::state().formstate[10], "unloaded");
    messages::resetWindows();
}

} // namespace

namespace {

// Errors of the finish: 3426 is passed over (the run goes on to its end),
// 3041 gives the data-access report with its hint, and No ends the import.
TEST_F(Finish, TheFinishPassesOverACancelledActionAndReportsTheRest) {
    struct Case {
        int error;
        int boxes;
    } cases[] = {{3426, 0}, {3041, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        testsupport::freshstate();
        open("zelmlite");
        state().import.selectdone = "O";
        state().import.xyroot = "t";
        adotransfer() = [&]() -> bool { throw rt::Error(k.error, "failed"); };
        QStringList texts;
        auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) {
            texts << r.text;
            return int16_t(rt::btnNo);
        });
        importxy();
        rt::messageSeam().set(old);
        ASSERT_EQ(texts.size(), k.boxes);
        if (k.boxes) { EXPECT_TRUE(texts[0].contains(core::msg(468))) << texts[0].toStdString(); }
        if (!k.boxes) { EXPECT_EQ(core::state().abortflag, "O"); } // the end after the transfer
        EXPECT_EQ(state().import.accessmode, "");
        EXPECT_EQ(state().odbc.adodcconnect, "");
    }
}

} // namespace

namespace {

// A search the source cannot evaluate (a criterion on no such field): the
// 1340 warning, the window unloaded, nothing read. A record limit below the
// table's count stops a whole-table curve there. A curve with a filter is
// asked no record range.
TEST_F(Criteria, ASearchFailureALimitAndAFilteredCurvesSelection) {
    open("zelmpg");
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    key();
    s.selcurve = 1;
    s.fieldnums[1][1] = 1, s.fieldnums[2][1] = 2;
    s.curvewhere[1] = "nosuch = 1";
    s.curveterms[1] = {CritTerm{"nosuch", 1, 1.0, {}}};
    const int32_t before = core::state().cmdcount;
    QStringList titles;
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) {
        titles << r.title;
        return int16_t(rt::btnOK);
    });
    finselect10();
    rt::messageSeam().set(old);
    EXPECT_EQ(titles, QStringList({core::msg(1340)}));
    EXPECT_EQ(transfers, 0);
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_NE(s.selectdone, "O");

    testsupport::freshstate();
    core::state().abortflag.clear();
    open("zelmpg");
    s.selcurve = 1;
    s.fieldnums[1][1] = 1, s.fieldnums[2][1] = 2;
    s.beginrec[1] = 1, s.endrec[1] = 5, s.curvepoints[1] = 5;
    o.imprecords = 3;
    finselect10();
    EXPECT_EQ(s.curvepoints[1], 3);
    EXPECT_EQ(transfers, 1);

    testsupport::freshstate();
    core::state().abortflag.clear();
    open("zelmpg");
    key();
    crit("x", {"2", "1"}); // curve 0 until the selection: moved to curve 1 below
    s.curvewhere[1] = s.curvewhere[0], s.curveterms[1] = s.curveterms[0];
    pick("x", {"x", "", "", ""}); // axis, summary, advice, final: no range asked
    EXPECT_EQ(s.fieldnums[1][1], 2);
    EXPECT_EQ(s.beginrec[1], 0);
    EXPECT_FALSE(shown.join('\n').contains(core::msg(398).left(20)));
}

} // namespace

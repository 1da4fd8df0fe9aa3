// The ODBC import against real data sources: a private PostgreSQL server
// reached through psqlODBC by a role that can only read, and an SQLite file
// through its ODBC driver, both named in private driver and source lists.
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/odbcopen.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QFile>
#include <QProcess>
#include <deque>
#include <gtest/gtest.h>

using namespace extdata;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

QString runfile(const char* name) {
    return QStringLiteral(ZELM_PGFIXTURE_RUN "/") + QLatin1String(name);
}
QString firstline(const char* name) {
    QFile f(runfile(name));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readLine()).trimmed();
}

// psql as the read-only role: what the server itself holds.
QString psql(const QString& sql) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), firstline("readerpw"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
            {"-X", "-A", "-t", "-h", firstline("socket"), "-U", "lecteur", "-d", "mesures", "-c", sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class Odbc : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFile::exists(runfile("odbc.ini"))) GTEST_SKIP() << "the server fixture did not run";
        qputenv("ODBCSYSINI", QStringLiteral(ZELM_PGFIXTURE_RUN).toUtf8());
        qputenv("ODBCINI", runfile("odbc.ini").toUtf8());
        testsupport::freshstate();
        extdata::state() = extdata::State{};
        show10hook() = [this] {
            ++shows;
            shown.push_back(state().odbc.image1.join('\n') + " | " + state().odbc.image2.join(' ') + " | " +
                            state().odbc.texte1);
            ASSERT_FALSE(answers.empty()) << "window 10 shown with no answer left";
            messages::state().answer = answers.front();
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
        extdata::state() = extdata::State{};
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

TEST_F(Odbc, ASourceNameThatWouldAddAttributesIsAskedAgain) {
    for (const char* bad : {"zelmpg;UID=zelmadmin", "x=y", "{zelmpg}"}) {
        SCOPED_TRACE(bad);
        extdata::state() = extdata::State{};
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
    messages::state() = messages::State{};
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
    // The source behind the name is the SQLite one: only the listing is faked.
    QFile ini(runfile("odbc.ini"));
    ini.open(QIODevice::ReadOnly);
    QByteArray text = ini.readAll();
    ini.close();
    if (!text.contains("[accessbase]")) {
        text += "\n[accessbase]\nDriver=SQLite3\nDatabase=" + runfile("mesures.db").toUtf8() + "\n";
        ini.open(QIODevice::WriteOnly);
        ini.write(text);
        ini.close();
    }
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                     {{"", rt::FileReply::choose("/data/base.mdb")}});
    Prompts p(rt::promptSeam(), {{"data source", rt::PromptReply::answer("accessbase")}});
    answers = {"ok", "annul", "ok", "ok", "t"};
    Boxes b(rt::messageSeam(), {{"previous step", rt::btnOK}});
    odbcopen();
    ASSERT_EQ(shows, 5);
    const QString count = messages::getmsg(446, 0) + " 12";
    EXPECT_EQ(shown[0], "T1, T2, T3, T4, T5,  | " + count + " | " + messages::getmsg(444, 0));
    EXPECT_EQ(shown[1],
              "T1, T2, T3, T4, T5, \nT6, T7, T8, T9, T10,  | " + count + " | " + messages::getmsg(444, 0));
    // "annul" lists from the first name again, the row counter kept: the
    // names start on row 2 and the next prompt says 445 (12 <= 5 x 3).
    EXPECT_EQ(shown[2], "\n\nT1, T2, T3, T4, T5,  | " + count + " | " + messages::getmsg(445, 0));
    EXPECT_TRUE(shown[4].endsWith(" | " + count + " | ")) << shown[4].toStdString();
    EXPECT_TRUE(shown[4].contains("T11, T12\n" + messages::getmsg(447, 0))) << shown[4].toStdString();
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

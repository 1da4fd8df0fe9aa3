// The ODBC import against a PostgreSQL server of the case's own (the
// fixture of tests/pgfixture, started for the case): a typed request of the
// browser waits for a table another session holds locked. Meanwhile the
// browser shows message 367 under the hourglass, drawn and whole; its close
// button ends the import and the request at the server; or, the
// statement time-out passed (one second here), the request is cancelled,
// message 361 is told and the sort's first question is asked again.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString fixture = QStringLiteral(ZELM_SOURCE_DIR "/tests/pgfixture/fixture.sh");

// The server and the driver and source lists, for the length of a case;
// another session of it holds table lk1 locked.
struct Server {
    QTemporaryDir run;
    QByteArray sysini = qgetenv("ODBCSYSINI"), ini = qgetenv("ODBCINI");
    QProcess holder;
    bool ok = false;
    Server() {
        QProcess p;
        p.start(QStringLiteral("/bin/bash"), {fixture, QStringLiteral("start"), run.path()});
        ok = p.waitForFinished(120000) && p.exitCode() == 0;
        if (!ok) {
            ADD_FAILURE() << p.readAllStandardOutput().toStdString()
                          << p.readAllStandardError().toStdString();
            return;
        }
        qputenv("ODBCSYSINI", run.path().toUtf8());
        qputenv("ODBCINI", run.filePath(QStringLiteral("odbc.ini")).toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), line("writerpw"));
        holder.setProcessEnvironment(env);
        holder.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
                     {"-X", "-q", "-h", line("socket"), "-U", "redacteur", "-d", "mesures", "-c",
                      "begin; lock table lk1 in access exclusive mode; select pg_sleep(120); commit;"});
        ok = false;
        for (int i = 0; i < 200 && !ok; ++i) {
            ok = psql("select count(*) from pg_locks where relation = 'lk1'::regclass and granted") == "1";
            if (!ok) QThread::msleep(50);
        }
    }
    ~Server() {
        holder.kill();
        holder.waitForFinished(10000);
        QProcess p;
        p.start(QStringLiteral("/bin/bash"), {fixture, QStringLiteral("stop"), run.path()});
        p.waitForFinished(60000);
        for (const auto& [name, was] : {std::pair{"ODBCSYSINI", sysini}, std::pair{"ODBCINI", ini}})
            was.isNull() ? qunsetenv(name) : qputenv(name, was);
    }
    QString line(const char* name) const {
        QFile f(run.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
    }
    // What the server itself says, as the read-only role.
    QString psql(const QString& sql) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), line("readerpw"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
                {"-X", "-A", "-t", "-h", line("socket"), "-U", "lecteur", "-d", "mesures", "-c", sql});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The import's requests waiting for a lock at the server.
    QString waiting() const {
        return psql(
            "select count(*) from pg_stat_activity where usename = 'lecteur' and wait_event_type = 'Lock'");
    }
};

void timeout(int seconds) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    if (seconds < 0)
        store.remove(QStringLiteral("import/timeout"));
    else
        store.setValue(QStringLiteral("import/timeout"), seconds);
}

using acc::answer10;
using acc::browser10;

// The road to the typed request: the ODBC source, table t, the sort with
// its typed request on the locked table.
void tothelock(acc::Script& s) {
    acc::opensource10(s, QStringLiteral("zelmpg"), QStringLiteral("t"));
    s.when(
        QStringLiteral("the browser"), [] { return browser10(acc::tr("classement", "sort")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("classt", "sort")); });
    s.when(
        QStringLiteral("the sort's first question"),
        [] { return browser10(acc::tr("modifier la requête", "edit the selection request")); },
        [](QWidget& w) { answer10(w, acc::tr("o", "y")); });
    s.when(
        QStringLiteral("the typed request"), [] { return browser10(QStringLiteral("'select ... from'")); },
        [](QWidget& w) { answer10(w, QStringLiteral("select id from lk1")); });
    s.when(
        QStringLiteral("the typed order"),
        [] { return browser10(acc::tr("sous la forme : 'order by", "Under the form : 'order by")); },
        [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
}

const QString waitline = QStringLiteral("%1").arg(acc::tr("traitement en cours", "program in course"));

} // namespace

TEST(OdbcLock, TheCloseButtonEndsTheImportAndTheRequestAtTheServer) {
    Server server;
    ASSERT_TRUE(server.ok);
    timeout(60);
    QString during;
    bool hourglass = false;
    QStringList faults;
    acc::Script s;
    tothelock(s);
    s.within(std::chrono::milliseconds(20000))
        .when(
            QStringLiteral("the wait"), [] { return browser10(waitline); },
            [&](QWidget& w) {
                const QCursor* c = QApplication::overrideCursor();
                hourglass = c && c->shape() == Qt::WaitCursor;
                during = server.waiting();
                // The typed request is the person's own text.
                faults = acc::textfaults(&w, {QStringLiteral("ok"), QStringLiteral("clé primaire"),
                                              QStringLiteral("select id from lk1")});
                acc::picture(&w).save(acc::testout(QStringLiteral("odbclock")) +
                                      (acc::french() ? "/wait_fr.png" : "/wait_en.png"));
                acc::clickButton(&w, acc::tr("fermer", "close"));
            });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    timeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(during, "1");
    EXPECT_EQ(server.waiting(), "0");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(OdbcLock, TheTimeOutIsToldAndTheSortAskedAgain) {
    Server server;
    ASSERT_TRUE(server.ok);
    timeout(1);
    QString told, again;
    acc::Script s;
    tothelock(s);
    acc::onButton(s, acc::tr("clause SQL", "SQL clause"), QStringLiteral("ok"));
    s.when(
        QStringLiteral("the sort's first question again"),
        [] { return browser10(acc::tr("modifier la requête", "edit the selection request")); },
        [&](QWidget& w) {
            again = acc::texts(&w).join(QLatin1Char('\n'));
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    timeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(again.contains(QStringLiteral("order by"))) << again.toStdString();
    EXPECT_EQ(server.waiting(), "0");
}

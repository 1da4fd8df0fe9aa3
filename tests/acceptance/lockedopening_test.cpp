// The ODBC import of a table another session holds locked: while its
// opening waits, the browser shows message 367 and none of its buttons but
// close answers; a step button pressed then does nothing, and close ends the
// import and the request at the server.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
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

QStringList enabled(QWidget& w) {
    QStringList on;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w) && b->isEnabled()) on << b->text();
    return on;
}

} // namespace

TEST(LockedOpening, AStepButtonPressedDuringTheWaitDoesNothing) {
    Server server;
    ASSERT_TRUE(server.ok);
    timeout(60);
    const QString waitline = acc::tr("traitement en cours", "program in course");
    QStringList on;
    QString during, after;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    acc::onButton(s, acc::tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille4"), [](QWidget& w) { acc::replyIn(w, QStringLiteral("12")); });
    s.when(
        QStringLiteral("the source question"), [] { return acc::offering(QStringLiteral("access")); },
        [](QWidget& w) { acc::replyIn(w, QStringLiteral("zelmpg")); });
    s.when(
        QStringLiteral("the table question"), [] { return acc::offering(QStringLiteral("table1")); },
        [](QWidget& w) { acc::replyIn(w, QStringLiteral("lk1")); });
    s.within(std::chrono::milliseconds(20000))
        .when(
            QStringLiteral("the wait"), [waitline] { return acc::browser10(waitline); },
            [&](QWidget& w) {
                on = enabled(w);
                during = server.waiting();
                // The person presses "next" with the mouse all the same.
                for (QPushButton* b : w.findChildren<QPushButton*>())
                    if (b->objectName() == QLatin1String("suivant")) acc::clickAt(b, b->rect().center());
            });
    s.pause(std::chrono::milliseconds(600));
    s.when(
        QStringLiteral("the wait, still"), [waitline] { return acc::browser10(waitline); },
        [&](QWidget& w) {
            after = server.waiting();
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    timeout(-1);
    acc::expectClean(o);
    EXPECT_EQ(on, QStringList{acc::tr("fermer", "close")});
    EXPECT_EQ(during, "1");
    EXPECT_EQ(after, "1");
    EXPECT_EQ(server.waiting(), "0");
}

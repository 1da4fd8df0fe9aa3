/*
 * Gives the ODBC cases their two halves: finders and actions that steer the import's dialogs, and
 * two fixtures that put up a private data source. A finder returns null until the wanted window
 * shows, so it can serve as the condition of a script step, and the matching action then receives
 * that window. The fixtures point the process-wide ODBCSYSINI and ODBCINI at their own folder and
 * restore them at the end, so one must be alive before the import connects and until it has
 * finished.
 */
#include "tests/acceptance/odbcroad.h"
#include "zelmcurvano/testsupport/importtimeout.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString fixture = QStringLiteral(ZELM_SOURCE_DIR "/tests/pgfixture/fixture.sh");

} // namespace

namespace acc {

QWidget* offering(const QString& offered) {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return nullptr;
    for (QLineEdit* e : m->findChildren<QLineEdit*>())
        if (e->isVisibleTo(m) && e->text() == offered) return m;
    return nullptr;
}

QWidget* browser10(const QString& shows) {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || m->objectName() != QLatin1String("Feuille10")) return nullptr;
    auto* l = m->findChild<QLabel*>(QStringLiteral("image1text"));
    return l && l->text().contains(shows, Qt::CaseInsensitive) ? m : nullptr;
}

// The empty text passed to browser10 matches whatever the picture shows, so the choice rests on
// the trimmed field label alone, compared whole and with its case.
QWidget* field10(const QString& name) {
    QWidget* m = browser10(QString());
    auto* l = m ? m->findChild<QLabel*>(QStringLiteral("image3text")) : nullptr;
    return l && l->text().trimmed() == name ? m : nullptr;
}

// `w` must be a window that browser10 accepted: the label is used here without a null check.
QStringList lines10(QWidget& w) {
    return w.findChild<QLabel*>(QStringLiteral("image1text"))->text().split(QLatin1Char('\n'));
}

// The keys go in at the cursor and nothing is cleared first. A missing box ends the function at
// the assertion, before ok is clicked.
void answer10(QWidget& w, const QString& text) {
    auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("Texte1"));
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClicks(box, text);
    clickButton(&w, QStringLiteral("ok"));
}

// Only queues the steps. They run later, so the lambdas hold `dsn` and `table` by value.
void opensource10(Script& s, const QString& dsn, const QString& table) {
    pastNotice(s);
    menu(s, {tr("Fichier", "File"), tr("Importer", "Import")});
    onButton(s, tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille4"), [](QWidget& w) { replyIn(w, QStringLiteral("12")); });
    s.when(
        QStringLiteral("the source question"), [] { return offering(QStringLiteral("access")); },
        [dsn](QWidget& w) { replyIn(w, dsn); });
    s.when(
        QStringLiteral("the table question"), [] { return offering(QStringLiteral("table1")); },
        [table](QWidget& w) { replyIn(w, table); });
    s.when(
        QStringLiteral("the root"), [table] { return browser10(QStringLiteral(": ") + table); },
        [](QWidget& w) { clickButton(&w, QStringLiteral("ok")); });
}

SqliteSource::SqliteSource() {
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {dir.filePath(QStringLiteral("mesures.db")),
             QStringLiteral("create table t (id integer primary key, x real, y real);"
                            "insert into t values (1, 1.5, 10), (2, 2.5, 20), (3, 3.5, 30);")});
    ok = p.waitForFinished(30000) && p.exitCode() == 0;
    QFile inst(dir.filePath(QStringLiteral("odbcinst.ini")));
    ok = ok && inst.open(QIODevice::WriteOnly) &&
         inst.write("[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n") > 0;
    // Closing flushes the buffered text to disk, where the ODBC driver manager will read it.
    inst.close();
    QFile src(dir.filePath(QStringLiteral("odbc.ini")));
    ok = ok && src.open(QIODevice::WriteOnly) &&
         src.write("[zelmlite]\nDriver=SQLite3\nDatabase=" +
                   dir.filePath(QStringLiteral("mesures.db")).toUtf8() + "\n") > 0;
    src.close();
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
}

SqliteSource::~SqliteSource() {
    // A null value means the variable was not set before, so it is removed rather than set to
    // empty.
    for (const auto& [name, was] : {std::pair{"ODBCSYSINI", sysini}, std::pair{"ODBCINI", ini}})
        was.isNull() ? qunsetenv(name) : qputenv(name, was);
}

LockedServer::LockedServer() {
    QProcess p;
    p.start(QStringLiteral("/bin/bash"), {fixture, QStringLiteral("start"), run.path()});
    ok = p.waitForFinished(120000) && p.exitCode() == 0;
    if (!ok) {
        ADD_FAILURE() << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
        // The environment is still untouched here, and the destructor runs "stop" even after a
        // failed start.
        return;
    }
    qputenv("ODBCSYSINI", run.path().toUtf8());
    qputenv("ODBCINI", run.filePath(QStringLiteral("odbc.ini")).toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), line("writerpw"));
    holder.setProcessEnvironment(env);
    // The open transaction keeps the lock while it sleeps, so a case has about 120 seconds before
    // the commit releases it.
    holder.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
                 {"-X", "-q", "-h", line("socket"), "-U", "redacteur", "-d", "mesures", "-c",
                  "begin; lock table lk1 in access exclusive mode; select pg_sleep(120); commit;"});
    // From here ok means that the lock is held. The holder starts asynchronously, so the server is
    // asked up to 200 times, 50 ms apart: ten seconds of pauses plus the queries' own time.
    ok = false;
    for (int i = 0; i < 200 && !ok; ++i) {
        ok = psql("select count(*) from pg_locks where relation = 'lk1'::regclass and granted") == "1";
        if (!ok) QThread::msleep(50);
    }
}

LockedServer::~LockedServer() {
    // The lock's client goes first, then the server, then the variables. The run folder is a
    // member, removed only after this body, so the script still finds its files.
    holder.kill();
    holder.waitForFinished(10000);
    QProcess p;
    p.start(QStringLiteral("/bin/bash"), {fixture, QStringLiteral("stop"), run.path()});
    p.waitForFinished(60000);
    for (const auto& [name, was] : {std::pair{"ODBCSYSINI", sysini}, std::pair{"ODBCINI", ini}})
        was.isNull() ? qunsetenv(name) : qputenv(name, was);
}

QString LockedServer::line(const char* name) const {
    QFile f(run.filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
}

// With -A and -t a count comes back as bare text such as "1". An SQL error leaves standard output
// empty, which equals neither "0" nor "1", so a failed query cannot pass for a count.
QString LockedServer::psql(const QString& sql) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), line("readerpw"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
            {"-X", "-A", "-t", "-h", line("socket"), "-U", "lecteur", "-d", "mesures", "-c", sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// This query's own session is also lecteur, but it is running rather than waiting for a lock, so
// it does not count itself.
QString LockedServer::waiting() const {
    return psql(
        "select count(*) from pg_stat_activity where usename = 'lecteur' and wait_event_type = 'Lock'");
}

// The setting outlasts the call, so a case that sets it calls again with -1 after its run.
void importTimeout(int seconds) {
    testsupport::importtimeout(seconds);
}

} // namespace acc

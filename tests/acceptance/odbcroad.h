#pragma once
// The ODBC import's road as a person walks it through the real windows:
// the ADO browser (window 10) and the questions before it.
#include "tests/acceptance/driver.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace acc {

// The shown dialog whose answer box offers `offered`.
QWidget* offering(const QString& offered);
// The ADO browser, shown, with `shows` among the lines of its picture.
QWidget* browser10(const QString& shows);
// The ADO browser, shown on field `name`.
QWidget* field10(const QString& name);
// The lines of the browser's picture.
QStringList lines10(QWidget& w);
// Typed in the browser's answer box, then its ok.
void answer10(QWidget& w, const QString& text);
// From the menu to the browser on table `table` of data source `dsn`: the
// kind 12, the source and table questions, the file root confirmed.
void opensource10(Script& s, const QString& dsn, const QString& table);

// A private SQLite source, zelmlite, with table t of three records, behind
// its own driver and source lists, for the length of a case.
struct SqliteSource {
    QTemporaryDir dir;
    QByteArray sysini = qgetenv("ODBCSYSINI"), ini = qgetenv("ODBCINI");
    bool ok = false;
    SqliteSource();
    ~SqliteSource();
};

// A private PostgreSQL server (the fixture of tests/pgfixture) and the
// driver and source lists, for the length of a case; another session of it
// holds table lk1 locked. ok tells whether all of it came up.
struct LockedServer {
    QTemporaryDir run;
    QByteArray sysini = qgetenv("ODBCSYSINI"), ini = qgetenv("ODBCINI");
    QProcess holder;
    bool ok = false;
    LockedServer();
    ~LockedServer();
    // The first line of file `name` the fixture left in its run folder.
    QString line(const char* name) const;
    // What the server itself says, as the read-only role.
    QString psql(const QString& sql) const;
    // The import's requests waiting for a lock at the server.
    QString waiting() const;
};

// The import's request time-out in the settings, in seconds; below zero
// removes it.
void importTimeout(int seconds);

} // namespace acc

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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    acc::LockedServer server;
    ASSERT_TRUE(server.ok);
    acc::importTimeout(60);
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
    acc::importTimeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(during, "1");
    EXPECT_EQ(server.waiting(), "0");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(OdbcLock, TheTimeOutIsToldAndTheSortAskedAgain) {
    acc::LockedServer server;
    ASSERT_TRUE(server.ok);
    acc::importTimeout(1);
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
    acc::importTimeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(again.contains(QStringLiteral("order by"))) << again.toStdString();
    EXPECT_EQ(server.waiting(), "0");
}

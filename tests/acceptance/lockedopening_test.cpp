// The ODBC import of a table another session holds locked: while its
// opening waits, the browser shows message 367 and none of its buttons but
// close answers; a step button pressed then does nothing, and close ends the
// import and the request at the server.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList enabled(QWidget& w) {
    QStringList on;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w) && b->isEnabled()) on << b->text();
    return on;
}

} // namespace

TEST(LockedOpening, AStepButtonPressedDuringTheWaitDoesNothing) {
    acc::LockedServer server;
    ASSERT_TRUE(server.ok);
    acc::importTimeout(60);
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
    acc::importTimeout(-1);
    acc::expectClean(o);
    EXPECT_EQ(on, QStringList{acc::tr("fermer", "close")});
    EXPECT_EQ(during, "1");
    EXPECT_EQ(after, "1");
    EXPECT_EQ(server.waiting(), "0");
}

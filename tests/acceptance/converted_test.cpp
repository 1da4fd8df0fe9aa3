// The converter brings an old-release set to the present layout, driven
// through its window; then the program itself opens the converted set.
#include "dralbo/fixtures.h"
#include "dralbo/form1.h"
#include "forms/plainseams.h"
#include "tests/acceptance/driver.h"
#include "tests/acceptance/setfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString folder() {
    return QDir::home().absoluteFilePath(QStringLiteral("oldsets"));
}

// The converter as its user starts it: from the folder of the sets.
int converter() {
    QDir::setCurrent(folder());
    forms::installPlainSeams();
    dralbo::Form1 w;
    w.show();
    return qApp->exec();
}

// Whatever box the converter shows next, or its window once none is up.
QWidget* boxOrWindow() {
    for (QWidget* w : acc::windows())
        if (w->objectName() != QLatin1String("form1")) return w;
    return acc::findWindow(QStringLiteral("form1"));
}

// Runs conversion 5 through the converter's window, reading and closing
// every box its steps show, and gives the texts of those boxes.
QStringList convertfive() {
    QStringList said;
    acc::Script s;
    s.on(QStringLiteral("form1"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("run updates")); });
    s.on(QStringLiteral("program selection"), [](QWidget& w) {
        auto* box = w.findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        box->selectAll();
        acc::type(QStringLiteral("5"));
        acc::key(Qt::Key_Return);
    });
    for (int i = 0; i < 6; ++i)
        s.when(QStringLiteral("a box, or the converter's window"), boxOrWindow, [&said](QWidget& w) {
            if (w.objectName() == QLatin1String("form1")) return;
            said << acc::texts(&w).join(QLatin1Char(' '));
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    s.when(
        QStringLiteral("the converter's window alone"),
        [] { return boxOrWindow() == acc::findWindow(QStringLiteral("form1")) ? boxOrWindow() : nullptr; },
        [](QWidget& w) { acc::clickButton(&w, QStringLiteral("exit")); });
    const acc::Outcome o = acc::runwith(converter, s);
    acc::expectClean(o);
    return said;
}

// Conversion 5 through the window, whose last box counts one file converted.
void convertsone() {
    const QStringList said = convertfive();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().contains(QStringLiteral("1 files converted"))) << said.join('\n').toStdString();
}

fixtures::Set releasefour() {
    return fixtures::afterconv(4, fixtures::afterconv(3, fixtures::afterconv(2, fixtures::Set{})));
}

QByteArray releasefourconverted() {
    return fixtures::buildxy(dralbo::Release::R5,
                             fixtures::afterconv(52, fixtures::afterconv(51, releasefour())));
}

} // namespace

// A set of the release before the present one: conversion 5 rewrites it in
// place, with the curve records, revision and
// section markers of the present layout and every value kept; the program
// then opens it with no box, counts itself alone in its lock and leaves
// nothing behind.
TEST(Converted, AnOldSetConvertedOpensInTheProgram) {
    QDir().mkpath(folder());
    fixtures::writefile(folder(), QStringLiteral("quatre.xy"),
                        fixtures::buildxy(dralbo::Release::R4, releasefour()));
    const QByteArray expected = releasefourconverted();
    const acc::XyFile want = acc::decodexy(expected);
    ASSERT_TRUE(want.ok()) << want.error.toStdString();

    convertsone();

    const QString set = folder() + QStringLiteral("/quatre.xy");
    const QByteArray got = acc::filebytes(set);
    EXPECT_EQ(got.mid(5), expected.mid(5)) << QDir(folder()).entryList(QDir::Files).join(' ').toStdString();
    acc::expectKeptAfterQuit(set, want);
}

// The set in the folder is a link to a file kept elsewhere: that file is
// converted and opens in the program, and the link is still a link.
TEST(Converted, ASetThatIsALinkIsConvertedWhereItLives) {
    QDir().mkpath(folder());
    const QString elsewhere = QDir::home().absoluteFilePath(QStringLiteral("archive"));
    QDir().mkpath(elsewhere);
    const QString real = fixtures::writefile(elsewhere, QStringLiteral("quatre.xy"),
                                             fixtures::buildxy(dralbo::Release::R4, releasefour()));
    const QString link = folder() + QStringLiteral("/quatre.xy");
    ASSERT_TRUE(QFile::link(real, link));
    const QByteArray expected = releasefourconverted();
    const acc::XyFile want = acc::decodexy(expected);
    ASSERT_TRUE(want.ok()) << want.error.toStdString();

    convertsone();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(acc::filebytes(real).mid(5), expected.mid(5));
    acc::expectKeptAfterQuit(real, want);
}

// The choice of conversion cancelled: the set is as it was, and no copy of
// it is made.
TEST(Converted, TheChoiceCancelledLeavesTheSet) {
    QDir().mkpath(folder());
    const QByteArray old = fixtures::buildxy(dralbo::Release::R4, fixtures::Set{});
    const QString set = fixtures::writefile(folder(), QStringLiteral("quatre.xy"), old);
    acc::Script s;
    s.on(QStringLiteral("form1"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("run updates")); });
    s.on(QStringLiteral("program selection"), [](QWidget&) { acc::key(Qt::Key_Escape); });
    s.when(
        QStringLiteral("the converter's window alone"),
        [] { return boxOrWindow() == acc::findWindow(QStringLiteral("form1")) ? boxOrWindow() : nullptr; },
        [](QWidget& w) { acc::clickButton(&w, QStringLiteral("exit")); });
    const acc::Outcome o = acc::runwith(converter, s);
    acc::expectClean(o);
    EXPECT_EQ(acc::filebytes(set), old);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("quatre.xy")});
}

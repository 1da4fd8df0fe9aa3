// The introduction of the plotting wizard, started from the main window's
// menu: however the user leaves it, the wizard goes on to its data-file
// question; only a click on its picture keeps it away for the session.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The introduction on the screen (the component's question first, when it
// comes).
QWidget* introduction() {
    if (QWidget* b = acc::findWindow(QStringLiteral("trelvan"))) {
        acc::clickButton(b, acc::tr("oui", "yes"));
        return nullptr;
    }
    QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
    return w && w->isActiveWindow() ? w : nullptr;
}

void leave(QWidget& intro, const QString& how) {
    if (how == QLatin1String("return"))
        acc::key(Qt::Key_Return);
    else if (how == QLatin1String("ok"))
        acc::clickButton(&intro, QStringLiteral("ok"));
    else
        acc::clickAt(intro.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(40, 40));
}

void wizardgoeson(const QString& how) {
    acc::Script s;
    acc::pastNotice(s);
    for (int start = 1; start <= 2; ++start) {
        acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
        s.when(QStringLiteral("the introduction"), introduction, [how](QWidget& w) {
            // Every line in words its reader knows.
            EXPECT_TRUE(
                acc::texts(&w)
                    .join(QLatin1Char('\n'))
                    .contains(acc::tr("Cependant vous pouvez tracer un graphique de taille plus réduite.",
                                      "Nevertheless you can make graph of smallest size.")));
            leave(w, how);
        });
        // The data-file question: closed, back to the main window.
        s.on(acc::tr("('s', 'l')", "('s', 'r')"),
             [](QWidget& w) { acc::clickButton(&w, acc::tr("fermer", "close")); });
        acc::onButton(s, acc::tr("confirmez l'arrêt", "confirm the end"), QStringLiteral("ok"));
    }
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}

} // namespace

TEST(Introduction, ReturnLeadsToTheDataFileQuestion) {
    wizardgoeson(QStringLiteral("return"));
}

TEST(Introduction, OkLeadsToTheDataFileQuestion) {
    wizardgoeson(QStringLiteral("ok"));
}

// "X" at the end of the graph of a set named on the command line ends the
// program: no main window is left whose commands would all end at once on
// the stop switch that the end of the program set.
TEST(Introduction, XAtTheEndOfTheFirstGraphEndsTheProgram) {
    const QString set =
        acc::testout(QStringLiteral("intro")) + QStringLiteral("/ventes-") + acc::tr("fr", "en") + ".xy";
    QFile::remove(set);
    QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set);
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    acc::Script s;
    acc::plotfromstart(s, [](QWidget& w) { acc::clickButton(&w, QStringLiteral("OK")); });
    s.when(
        QStringLiteral("the graph"),
        [] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            return w && w->isActiveWindow() ? w : nullptr;
        },
        [](QWidget& w) {
            QTest::qWait(200);
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {300, 300});
        });
    acc::onButton(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    s.on(acc::tr("sortie : X", "exit : X"), [](QWidget& w) { acc::replyIn(w, QStringLiteral("X")); });
    // Nothing more: the program ends by itself.
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
}

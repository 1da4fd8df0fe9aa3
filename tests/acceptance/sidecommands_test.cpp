// Tools of the main window and the commands beside the data sets: what
// each leaves in the user's folder, and what its windows show.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/soappeerproc.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList openset{acc::tr("Fichier", "File"),
                          acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")};

} // namespace

// A spreadsheet link to a new set, given up at its first question on the
// set's size: the user is told that the open files close, the set in use is
// let go of (no lock, no workspace), nothing of the new set is left, and the
// next command finds no set in use rather than one that was never made.
TEST(SideCommands, AbandonedLinkLeavesNoSetBehind) {
    acc::SetsFolder f;
    const QString sheet = QDir::homePath() + QStringLiteral("/points.xls");
    {
        QFile book(sheet);
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    }
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, openset);
    acc::chooseFile(s, QStringLiteral("ventes.xy"));
    s.pause(std::chrono::milliseconds(300)).then([&] {
        EXPECT_TRUE(f.entries().contains(QStringLiteral("ventes0"))) << f.entries().join(' ').toStdString();
    });
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Liaison DDE", "DDE link")});
    acc::onButton(s, acc::tr("Les tableaux à double entrée", "Double entries tables"), QStringLiteral("ok"));
    acc::onButton(s, QStringLiteral("Feuille9"),
                  acc::tr("dialogue selection fichier", "file selection dialog"));
    acc::chooseFile(s, sheet);
    acc::onButton(s, QStringLiteral("Feuille9"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("application serveur", "server application"), acc::tr("oui", "yes"));
    acc::onButton(s, acc::tr("Fichier cible", "Target file"), acc::tr("non", "no"));
    acc::chooseFile(s, f.file(QStringLiteral("nouveau.xy")));
    acc::onButton(s, acc::tr("les fichiers déjà ouverts", "files already open"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("nombre de courbes", "number of curves"), acc::tr("Annuler", "Cancel"));
    acc::onButton(s, acc::tr("annulation", "cancel"), acc::tr("non", "no"));
    s.pause(std::chrono::milliseconds(500)).then([&] {
        // Nothing of the new set, and the set in use let go of.
        EXPECT_EQ(f.entries().join(' '), acc::demoSets.join(' '));
    });
    // The next data command asks for a set at once: none is in use.
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("visualiser", "visualize"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("filedialog"), [](QWidget&) { acc::key(Qt::Key_Escape); });
    acc::onButton(s, acc::tr("abandonner", "to abort"), acc::tr("oui", "yes"));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(f.entries().join(' '), acc::demoSets.join(' '));
    EXPECT_EQ(acc::SetsFolder::bytes(f.file(QStringLiteral("ventes.xy"))).mid(5),
              acc::SetsFolder::demo(QStringLiteral("ventes.xy")).mid(5));
}

// "Base de données bmc" on a fresh account: the image database is empty,
// which the user is told once; "ok" ends the command.
TEST(SideCommands, ImageBaseOnAFreshAccountSaysItIsEmpty) {
    QString said;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Base de données bmc", "Data base of bmc")});
    s.on(QStringLiteral("TForm1"), [&](QWidget& box) {
        said = acc::texts(&box).join(QLatin1Char(' '));
        acc::clickButton(&box, QStringLiteral("ok"));
    });
    s.on(QStringLiteral("Feuille2"), [&](QWidget&) {
        EXPECT_EQ(acc::findWindow(QStringLiteral("TForm1")), nullptr) << acc::describeScreen().toStdString();
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(said.contains(acc::tr("bmc est vide", "empty"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("path"))) << said.toStdString();
}

namespace {

using Peer = acc::SoapPeer;

QLineEdit* field(QWidget& w, const char* name, int index = -1) {
    for (QLineEdit* e : w.findChildren<QLineEdit*>(QLatin1String(name)))
        if (index < 0 || e->property("zelmIndex").toInt() == index) return e;
    return nullptr;
}

} // namespace

// The web-service parameters window: Connect with the address line empty
// says where the address goes and reaches for nothing; with the peer's
// address typed there it connects (the line turns green and the service
// URL field gets the WSDL location the command built).
TEST(SideCommands, WebServiceConnectsFromTheAddressLine) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    QString empty, connected;
    QImage shot;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Services web", "Web Services"),
                  acc::tr("Paramêtrer", "Set Parameters")});
    acc::onButton(s, acc::tr("Ceci est un programme", "This program enables"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("réutiliser un fichier", "retrieve a parameter"), QStringLiteral("ok"));
    acc::onButton(s, QStringLiteral("wsdl"), QStringLiteral("ok"));
    acc::onButton(s, QStringLiteral("feuille12"), QStringLiteral("Connect"));
    s.on(QStringLiteral("TForm1"), [&](QWidget& box) {
        empty = acc::texts(&box).join(' ');
        acc::clickButton(&box, QStringLiteral("ok"));
    });
    s.on(QStringLiteral("feuille12"), [&](QWidget& w) {
        QLineEdit* line = field(w, "Text2");
        ASSERT_TRUE(line);
        acc::clickAt(line, {5, 5});
        line->setFocus();
        QTest::keyClicks(line, peer.url("/Service.asmx"));
        acc::clickButton(&w, QStringLiteral("Connect"));
    });
    s.pause(std::chrono::milliseconds(500));
    s.on(QStringLiteral("feuille12"), [&](QWidget& w) {
        shot = acc::picture(&w);
        if (QLineEdit* url = field(w, "Text1", 2)) connected = url->text();
        acc::clickButton(&w, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(empty.contains(QStringLiteral("wsdl"))) << empty.toStdString();
    EXPECT_FALSE(empty.contains(QStringLiteral("http"))) << empty.toStdString();
    EXPECT_EQ(connected, peer.url("/Service.asmx?WSDL"));
    shot.save(acc::testout(QStringLiteral("webservice")) + (acc::french() ? "/fr.png" : "/en.png"));
}

// A set opened with "Ouvrir", then the program left by the main window's
// close box: the set's lock is counted out and its workspace removed.
TEST(SideCommands, OpenedSetLeftByTheCloseBoxKeepsNoLock) {
    acc::SetsFolder f;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, openset);
    acc::chooseFile(s, QStringLiteral("ventes.xy"));
    s.pause(std::chrono::milliseconds(300)).then([&] {
        EXPECT_TRUE(f.entries().contains(QStringLiteral("ventes0"))) << f.entries().join(' ').toStdString();
    });
    s.on(QStringLiteral("Feuille2"), [](QWidget& main) { main.close(); });
    acc::onButton(s, acc::tr("Voulez-vous quitter", "Do you want to leave"), acc::tr("oui", "yes"));
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(f.entries().join(' '), acc::demoSets.join(' '));
    EXPECT_EQ(acc::SetsFolder::bytes(f.file(QStringLiteral("ventes.xy"))).mid(5),
              acc::SetsFolder::demo(QStringLiteral("ventes.xy")).mid(5));
}

// Commands that open a set only to look at it, or before work of their
// own: each one leaves the set's lock and working files as it found them,
// and the user's set keeps every byte.
#include "tests/acceptance/driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The console's answer typed into its answer box, then Return.
void reply(acc::Script& s, const QString& shows, const QString& text) {
    s.on(shows, [text](QWidget& console) {
        QLineEdit* box = nullptr;
        for (QLineEdit* e : console.findChildren<QLineEdit*>())
            if (e->isVisibleTo(&console)) box = e;
        ASSERT_TRUE(box) << acc::describeScreen().toStdString();
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

} // namespace

// A set opened with "Ouvrir", another opened in its place, and the program
// quitted: each lock is counted out, no workspace stays, the sets unchanged.
TEST(SetLocks, OpenAnotherThenQuitLeavesNoLock) {
    acc::SetsFolder f;
    const QStringList open{acc::tr("Fichier", "File"),
                           acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")};
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, open);
    acc::chooseFile(s, QStringLiteral("ventes.xy"));
    s.pause(std::chrono::milliseconds(300)).then([&] {
        EXPECT_EQ(f.entries().filter(QStringLiteral("ventes0")).size(), 1)
            << f.entries().join(' ').toStdString();
    });
    acc::menu(s, open);
    acc::chooseFile(s, QStringLiteral("pesees.xy"));
    s.pause(std::chrono::milliseconds(300)).then([&] {
        EXPECT_FALSE(f.entries().contains(QStringLiteral("ventes0"))) << f.entries().join(' ').toStdString();
        EXPECT_TRUE(f.entries().contains(QStringLiteral("pesees0"))) << f.entries().join(' ').toStdString();
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(f.entries(), acc::demoSets);
    for (const QString& set : acc::demoSets)
        EXPECT_EQ(acc::SetsFolder::bytes(f.file(set)).mid(5), acc::SetsFolder::demo(set).mid(5));
}

// "Paramètres fichiers" lists the folder of the chosen set and leaves
// nothing of it open: its listing is written, no lock, no workspace.
TEST(SetLocks, ParameterListingLeavesNoLock) {
    acc::SetsFolder f;
    const QString set = QStringLiteral("ventes.xy");
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Outils", "Tools"), acc::tr("Paramêtres fichiers", "Files parameters")});
    acc::onButton(s, QStringLiteral("information"), QStringLiteral("ok"));
    acc::chooseFile(s, set);
    acc::onButton(s, acc::tr("fin du listage", "end of listing"), QStringLiteral("ok"));
    // Back at the main window, the listed set is not in use any more.
    s.on(QStringLiteral("Feuille2"), [&](QWidget&) {
        EXPECT_FALSE(f.entries().contains(QStringLiteral("ventes0"))) << f.entries().join(' ').toStdString();
        EXPECT_EQ(f.entries().size(), 4) << f.entries().join(' ').toStdString();
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    QStringList expected = QStringList(acc::demoSets) << QStringLiteral("paramfiles.txt");
    expected.sort();
    EXPECT_EQ(f.entries(), expected);
    const QByteArray listing = acc::SetsFolder::bytes(f.file(QStringLiteral("paramfiles.txt")));
    EXPECT_TRUE(listing.contains("ventes.xy")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("pesees.xy")) << listing.toStdString();
}

// "Script de tracé cas général" with a set open: "non" to keeping it, then
// "annul" at the first question. No "File not found", the set's lock and
// working files go with it, and the command starts again as usual.
TEST(SetLocks, CadScriptWithASetOpenLetsItGoCleanly) {
    acc::SetsFolder f;
    const QString set = QStringLiteral("ventes.xy");
    const QByteArray before = acc::SetsFolder::demo(set);
    const QStringList cad{acc::tr("Fichier", "File"), acc::tr("Equations", "Equation"),
                          acc::tr("Calculer(points->fonction)", "Reckoning (points->function)"),
                          acc::tr("Script de tracé cas général", "Script general case")};
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, set);
    acc::menu(s, cad);
    acc::onButton(s, acc::tr("Sélection fichier", "File selection"), acc::tr("non", "no"));
    reply(s, acc::tr("nombre de droites", "number of lines"), QStringLiteral("annul"));
    s.pause(std::chrono::milliseconds(300)).then([&] { EXPECT_EQ(f.entries(), acc::demoSets); });
    // The second run asks its first question at once.
    acc::menu(s, cad);
    reply(s, acc::tr("nombre de droites", "number of lines"), QStringLiteral("annul"));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(f.entries(), acc::demoSets);
    EXPECT_EQ(acc::SetsFolder::bytes(f.file(set)).mid(5), before.mid(5));
}

// A work folder planted beside a set (an archive or a shared stick can bring
// one), its owner mark naming a file of the user's elsewhere: by an absolute
// path, a relative one, or a link to it. Opening the set gives back no count
// through that name: the file keeps every byte (the count's bytes of the one
// read as 1, of the other as 2), the user is told the work left is damaged
// and kept aside, and the set is as it was.
class PlantedOwnerMark : public ::testing::TestWithParam<const char*> {};

TEST_P(PlantedOwnerMark, LeavesTheFileItNamesUntouched) {
    const QString kind = QString::fromLatin1(GetParam());
    const QString home = QDir::homePath();
    const QString sets = home + QStringLiteral("/sets");
    ASSERT_TRUE(QDir().mkpath(sets));
    const QString set = sets + QStringLiteral("/ventes.xy");
    QFile::remove(set);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = acc::SetsFolder::bytes(set);
    // Bytes 5 and 6 read as a count of 1 (the file was deleted) and of 2 (its
    // start was overwritten).
    const QString notes = home + QStringLiteral("/notes.txt"), other = home + QStringLiteral("/autre.txt");
    const QByteArray notesbytes("notes\x01\x00 du jour\n", 16), otherbytes("autre\x02\x00 texte\n", 14);
    for (const auto& [f, b] : {std::pair{notes, notesbytes}, std::pair{other, otherbytes}}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(b);
    }
    QString named = kind == QLatin1String("other") ? other : notes;
    if (kind == QLatin1String("relative")) named = QDir::current().relativeFilePath(notes);
    if (kind == QLatin1String("link")) {
        named = home + QStringLiteral("/lien0");
        QFile::remove(named);
        ASSERT_TRUE(QFile::link(notes, named));
    }
    const QString planted = sets + QStringLiteral("/.ventes.xy.zc-Pl4nt3");
    ASSERT_TRUE(QDir().mkpath(planted));
    for (const auto& [f, b] : {std::pair{QStringLiteral("/owner"), "1\n" + QFile::encodeName(named)},
                               std::pair{QStringLiteral("/changed"), QByteArray()}}) {
        QFile out(planted + f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(b);
    }
    QString told;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, set);
    s.on(acc::tr("endommagées", "damaged"), [&](QWidget& box) {
        told = acc::texts(&box).join(' ');
        acc::clickButton(&box, QStringLiteral("ok"));
    });
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(acc::SetsFolder::bytes(notes), notesbytes);
    EXPECT_EQ(acc::SetsFolder::bytes(other), otherbytes);
    EXPECT_EQ(acc::SetsFolder::bytes(set).mid(5), before.mid(5));
    EXPECT_TRUE(told.simplified().contains(acc::tr("ne peuvent pas être reprises", "cannot be taken back")))
        << told.toStdString();
    EXPECT_TRUE(QFileInfo(planted + QStringLiteral(".damaged")).isDir());
    EXPECT_FALSE(QFileInfo::exists(planted));
    EXPECT_FALSE(QFileInfo::exists(sets + QStringLiteral("/ventes0")));
}

INSTANTIATE_TEST_SUITE_P(Named, PlantedOwnerMark, ::testing::Values("absolute", "other", "relative", "link"));

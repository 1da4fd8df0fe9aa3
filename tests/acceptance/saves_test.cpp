// Saves that meet another user or a refusing file, driven through the grid
// window. Two users on one set: each is a real instance of the program, one
// in the test's process and one in a child process (this test program run
// again on the other case); the second is warned at the open and saves; the
// first saves later and is told before its save would replace the second's.
// A save refused by the file: saving again once it is writable writes the
// change.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/gridroad.h"
#include "tests/acceptance/setfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const char* const setvar = "ZELM_SECOND_USER_SET";
const char* const killedvar = "ZELM_KILLED_USER_SET";

bool holds(const QByteArray& set, double y) {
    for (double v : acc::ordinates(set))
        if (v == y) return true;
    return false;
}

void choose(acc::Script& s, const QString& path) {
    s.on(QStringLiteral("filedialog"), [path](QWidget& d) {
        if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) acc::clickAt(name, {5, 5});
        acc::type(path);
        acc::key(Qt::Key_Return);
    });
}

// Opens the set with "Ouvrir".
void openset(acc::Script& s, const QString& set) {
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    s.pause(std::chrono::milliseconds(300));
    choose(s, set);
}

// Opens the set with "Ouvrir" (a warning about other users answered Yes),
// then shows it in the grid.
void opengrid(acc::Script& s, const QString& set, bool warned) {
    openset(s, set);
    if (warned) acc::answer(s, acc::tr("déjà ouvert", "already opened"), acc::tr("oui", "yes"));
    s.pause(std::chrono::milliseconds(500));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::answer(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::answer(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
}

} // namespace

// The second user: warned at the open that another user has the set, goes on,
// changes an ordinate to 22 and saves by closing the grid. Run alone, the
// other user is a lock file that counts one user; run by the case below, it
// is the first instance itself.
TEST(TwoUsers, TheSecondUserIsWarnedAndSaves) {
    QTemporaryDir dir;
    QString set = qEnvironmentVariable(setvar);
    const bool alone = set.isEmpty();
    if (alone) {
        set = dir.filePath(QStringLiteral("ventes.xy"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
        QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
        QFile lock(dir.filePath(QStringLiteral("ventes0")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray("*****\x01\x00", 7));
    }
    acc::Script s;
    opengrid(s, set, true);
    acc::editordinate(s, QStringLiteral("22"), std::chrono::milliseconds(300));
    acc::closegrid(s);
    acc::quit(s);
    // Leaving, told that the other user keeps the set's work files.
    acc::answer(s, acc::tr("autres utilisateurs", "other users"), QStringLiteral("ok"));
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(holds(acc::filebytes(set), 22));
    if (alone) {
        EXPECT_EQ(acc::filebytes(dir.filePath(QStringLiteral("ventes0"))), QByteArray("*****\x01\x00", 7));
    }
}

// The first user opens the set in the grid; the second (a child process)
// opens it too, saves and quits; the first then changes another value and
// saves: told that the file was replaced since it opened it, the user saves
// under another name. The second's work stays in the set, the first's is
// in the new file, and neither has the other's value.
TEST(TwoUsers, AFirstUserSavingAfterTheSecondIsToldAndLosesNothing) {
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("ventes.xy"));
    const QString mine = dir.filePath(QStringLiteral("ventes-a.xy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    QStringList told;
    acc::Script s;
    opengrid(s, set, false);
    s.then([&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(setvar), set);
        second.setProcessEnvironment(env);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=TwoUsers.TheSecondUserIsWarnedAndSaves")});
    });
    s.within(std::chrono::milliseconds(120000))
        .when(
            QStringLiteral("the second user's end"),
            [&]() -> QWidget* {
                if (second.state() != QProcess::NotRunning) return nullptr;
                return acc::findWindow(QStringLiteral("Feuille8"));
            },
            [&](QWidget&) {
                EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
                EXPECT_TRUE(holds(acc::filebytes(set), 22));
            });
    acc::editordinate(s, QStringLiteral("11"), std::chrono::milliseconds(300));
    acc::closegrid(s);
    s.on(acc::tr("a été remplacé", "has been replaced"), [&](QWidget& box) {
        told = acc::texts(&box);
        acc::picture(&box).save(acc::testout(QStringLiteral("twousers")) + QStringLiteral("/replaced-") +
                                acc::tr("fr", "en") + QStringLiteral(".png"));
        acc::clickButton(&box, acc::tr("non", "no"));
    });
    choose(s, mine);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString shown = told.join(QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("ventes.xy"))) << shown.toStdString();
    const QByteArray theirs = acc::filebytes(set), ours = acc::filebytes(mine);
    EXPECT_TRUE(holds(theirs, 22));
    EXPECT_FALSE(holds(theirs, 11));
    EXPECT_TRUE(holds(ours, 11));
    EXPECT_FALSE(holds(ours, 22));
    EXPECT_EQ(acc::ordinates(theirs).size(), acc::ordinates(ours).size());
    // Nothing of either instance is left beside the sets.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("ventes-a.xy"), QStringLiteral("ventes.xy")}));
}

// A point deleted in the grid while the set's file has been made read-only
// (by another program, after the open): the rebuilt set cannot be saved and
// the user is told to fix that and save again. Once the file is writable
// again, closing the grid saves: the deletion is in the set.
TEST(SaveAgain, ADeletionWhoseSaveWasRefusedIsWrittenByTheNextSave) {
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("ventes.xy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = acc::filebytes(set);
    std::vector<double> expected = acc::ordinates(before);
    ASSERT_EQ(expected.size(), 24u);
    expected.erase(expected.begin() + 1);
    QString report;
    acc::Script s;
    opengrid(s, set, false);
    s.then([&] { QFile::setPermissions(set, QFile::ReadOwner); });
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>();
        ASSERT_TRUE(t);
        acc::clickAt(t->viewport(), t->visualItemRect(t->item(2, 2)).center());
        acc::clickButton(&grid, acc::tr("supprimer", "delete"));
    });
    acc::answer(s, acc::tr("message important", "important message"), acc::tr("oui", "yes"));
    acc::answer(s, QStringLiteral("&#"), acc::tr("non", "no"));
    acc::answer(s, acc::tr("demande de confirmation", "confirmation necessary"), acc::tr("oui", "yes"));
    s.on(acc::tr("prévu", "forecasted"), [](QWidget& console) {
        QLineEdit* box = nullptr;
        for (QLineEdit* e : console.findChildren<QLineEdit*>())
            if (e->isVisibleTo(&console)) box = e;
        ASSERT_TRUE(box);
        acc::clickAt(box, {5, 5});
        acc::key(Qt::Key_Return);
    });
    s.on(acc::tr("message d'erreur", "error message"), [&](QWidget& box) {
        report = acc::texts(&box).join(QLatin1Char(' '));
        acc::clickButton(&box, QStringLiteral("ok"));
    });
    s.then([&] {
        EXPECT_EQ(acc::filebytes(set), before);
        QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    });
    acc::closegrid(s);
    s.then([&] { EXPECT_EQ(acc::ordinates(acc::filebytes(set)), expected); });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(report.contains(acc::tr("relancer", "launching"))) << report.toStdString();
    EXPECT_EQ(acc::ordinates(acc::filebytes(set)), expected);
}

// A session killed with the set open: the next session opens the set without
// the warning that another user has it (the dead one's count is taken back),
// and its Quit leaves the set's folder as it was. The killed session is this
// test program again, stopped with SIGKILL once its count is in the lock.
TEST(KilledUser, TheNextSessionTakesItsCountBack) {
    const QString lockof = QStringLiteral("ventes0");
    if (const QString set = qEnvironmentVariable(killedvar); !set.isEmpty()) {
        acc::Script s;
        openset(s, set);
        const QString lock = QFileInfo(set).dir().filePath(lockof);
        s.when(
             QStringLiteral("the set counted in its lock"),
             [lock]() -> QWidget* {
                 return QFileInfo::exists(lock) ? acc::findWindow(QStringLiteral("Feuille2")) : nullptr;
             },
             [](QWidget&) {})
            .pause(std::chrono::milliseconds(500))
            .then([set] {
                QFile ready(set + QStringLiteral(".ready"));
                ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
            });
        s.within(std::chrono::milliseconds(120000))
            .when(
                QStringLiteral("the end of the session"), [] { return static_cast<QWidget*>(nullptr); },
                [](QWidget&) {});
        acc::run({}, s);
        return;
    }
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("ventes.xy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = acc::filebytes(set);
    QProcess killed;
    killed.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(killedvar), set);
    killed.setProcessEnvironment(env);
    killed.start(QCoreApplication::applicationFilePath(), acc::thistest());
    ASSERT_TRUE(killed.waitForStarted());
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(set + QStringLiteral(".ready")) && killed.state() == QProcess::Running &&
           t.elapsed() < 120000)
        killed.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(set + QStringLiteral(".ready"))) << killed.readAll().toStdString();
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    ASSERT_TRUE(killed.waitForFinished(15000));
    QFile::remove(set + QStringLiteral(".ready"));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(lockof))) << "the killed session left no count";

    acc::Script s;
    openset(s, set);
    s.pause(std::chrono::milliseconds(1000)).then([] {
        EXPECT_EQ(acc::findWindow(acc::tr("déjà ouvert", "already opened")), nullptr)
            << "warned of another user: " << acc::describeScreen().toStdString();
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(acc::filebytes(set), before);
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("ventes.xy")}) << left.join(QLatin1Char(' ')).toStdString();
}

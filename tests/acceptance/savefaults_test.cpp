// Saves that the disk refuses, and saves of two instances at once, each
// instance a real program driven through its windows. The disk is made full,
// read-only or slow by a library preloaded into a child run of this test
// program (no mount is needed); the child runs one of the cases below, told
// what to do by its environment.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/gridroad.h"
#include "tests/acceptance/setfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char* const faultset = "ZELM_FAULT_SET";      // the set the child works on
const char* const shareddir = "ZELM_SHARED_DIR";    // the two instances' meeting place
const char* const sharedwho = "ZELM_SHARED_WHO";    // A or B
const char* const sharedrounds = "ZELM_SHARED_RDS"; // how many rounds

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString fallbackfolder() {
    return QDir::homePath() + QStringLiteral("/.local/share/zelmcurvano/talmoze");
}

void finish(QProcess& p) {
    ASSERT_TRUE(p.waitForFinished(180000));
    const QByteArray out = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("[  FAILED  ]")) << out.toStdString();
    EXPECT_TRUE(out.contains("[       OK ]")) << out.toStdString();
}

void touch(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

QWidget* mainwindow() {
    return acc::mainWindowUp();
}

// Opens the set with "Ouvrir"; the boxes a shared set may show on the way
// (others count in its lock; this instance leaves the set it had to them)
// are answered Yes or OK, whichever come.
void openset(acc::Script& s, const QString& set) {
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    // After the grid, the chooser first asks whether to show an existing set.
    s.when(
        QStringLiteral("the grid's question, or the file dialog"),
        [] {
            QWidget* w = acc::findWindow(acc::tr("visualiser", "visualize"));
            return w ? w : acc::findWindow(QStringLiteral("filedialog"));
        },
        [](QWidget& w) {
            if (w.objectName() != QLatin1String("filedialog")) acc::clickButton(&w, acc::tr("oui", "yes"));
        });
    acc::chooseFile(s, set);
    for (int i = 0; i < 2; ++i)
        s.when(
            QStringLiteral("a shared set's boxes, or the main window"),
            []() -> QWidget* {
                if (QWidget* w = acc::findWindow(acc::tr("déjà ouvert", "already opened"))) return w;
                if (QWidget* w = acc::findWindow(acc::tr("autres utilisateurs", "other users"))) return w;
                return mainwindow();
            },
            [](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                const QStringList t = acc::texts(&w);
                acc::clickButton(&w, t.join(' ').contains(acc::tr("déjà ouvert", "already opened"))
                                         ? acc::tr("oui", "yes")
                                         : QStringLiteral("ok"));
            });
}

// The open set in the grid, an ordinate given the value.
void editingrid(acc::Script& s, const QString& value) {
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::answer(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::answer(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    acc::editordinate(s, value, std::chrono::milliseconds(40));
}

} // namespace

// --- a save the disk refuses ------------------------------------------------

// The child: the set is opened and an ordinate changed to 22 in the grid;
// then the set's disk fills up or turns read-only. The change cannot be
// saved when the grid closes, nor at the end of the program; the user is
// told both times, and the set is as it was.
TEST(Child, FailedSaveOnARefusingDisk) {
    const QString set = qEnvironmentVariable(faultset);
    if (set.isEmpty()) GTEST_SKIP() << "run by the cases below";
    const QString refusing = qEnvironmentVariable("ZELM_FAIL_WHEN");
    const QByteArray before = acc::filebytes(set);
    QString savetold, endtold;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, set);
    s.pause(std::chrono::milliseconds(300));
    editingrid(s, QStringLiteral("22"));
    s.then([&] { touch(refusing); });
    acc::closegrid(s);
    // Whatever the program says of the refused save (a read-only disk also
    // refuses the grid's other files), up to the main window.
    acc::boxesUntilMainWindow(s, 4, [&](QWidget& w) {
        savetold += acc::texts(&w).join(' ').simplified() + QLatin1Char(' ');
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    // Healed, the disk takes writes again before the end: the second save
    // of this run must write the change.
    const bool healed = qEnvironmentVariableIsSet("ZELM_FAIL_HEALED");
    if (healed) s.then([&] { QFile::remove(refusing); });
    acc::quit(s);
    if (!healed)
        s.on(acc::tr("L'erreur suivante", "The following error"), [&](QWidget& box) {
            endtold = acc::texts(&box).join(' ');
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(savetold.contains(acc::tr("relancer la sauvegarde", "launching saving again")))
        << savetold.toStdString();
    EXPECT_FALSE((savetold + endtold).contains(QStringLiteral("past end of file"))) << endtold.toStdString();
    if (!healed) {
        EXPECT_FALSE(endtold.isEmpty());
        EXPECT_EQ(acc::filebytes(set), before);
    }
}

// The session above on a disk that fills up or turns read-only (kind), then
// a new program once the disk takes writes again. Opening the set, it is
// offered the interrupted session's changes, takes them, and saves them at
// its end: the set holds the 22 and nothing else changed, and no work file
// is left beside the set or in the fallback folder.
void offeredbackandsaved(const char* kind) {
    {
        QTemporaryDir dir;
        const QString disk = dir.filePath(QStringLiteral("disque"));
        const QString refusing = dir.filePath(QStringLiteral("refuse"));
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString set = disk + QStringLiteral("/ventes.xy");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
        QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = acc::filebytes(set);
        std::vector<double> expected = acc::ordinates(before);
        ASSERT_GE(expected.size(), 3u);
        expected[1] = 22;
        QProcess child;
        acc::startchild(child, QStringLiteral("Child.FailedSaveOnARefusingDisk"),
                        {QString::fromLatin1(faultset) + QLatin1Char('=') + set,
                         QStringLiteral("ZELM_FAIL_UNDER=") + disk, QStringLiteral("ZELM_FAIL_AS=") + kind,
                         QStringLiteral("ZELM_FAIL_WHEN=") + refusing});
        finish(child);
        if (::testing::Test::HasFailure()) return;
        ASSERT_EQ(acc::filebytes(set), before);
        ASSERT_TRUE(QFile::remove(refusing));

        QString offered;
        acc::Script s;
        acc::pastNotice(s);
        acc::menu(s, {acc::tr("Fichier", "File"),
                      acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
        acc::chooseFile(s, set);
        s.on(acc::tr("session interrompue", "interrupted session"), [&](QWidget& box) {
            offered = acc::texts(&box).join(' ');
            acc::picture(&box).save(acc::testout(QStringLiteral("savefaults")) + QStringLiteral("/offered-") +
                                    QLatin1String(kind) + QLatin1Char('-') + acc::tr("fr", "en") +
                                    QStringLiteral(".png"));
            acc::clickButton(&box, acc::tr("oui", "yes"));
        });
        s.pause(std::chrono::milliseconds(300));
        acc::quit(s);
        const acc::Outcome o = acc::run({}, s);
        acc::expectClean(o);
        EXPECT_TRUE(offered.contains(QStringLiteral("ventes.xy"))) << offered.toStdString();
        EXPECT_EQ(acc::ordinates(acc::filebytes(set)), expected);
        EXPECT_EQ(acc::filebytes(set).size(), before.size());
        EXPECT_EQ(entries(disk), QStringList({QStringLiteral("ventes.xy")}));
        EXPECT_TRUE(entries(fallbackfolder()).isEmpty()) << entries(fallbackfolder()).join(' ').toStdString();
    }
}

// A save refused in the grid, then the disk takes writes again: the save at
// the end of the same run writes the change, with no word of an error.
TEST(FailedSave, TheSecondSaveOfTheRunWritesOnceTheDiskTakesWrites) {
    for (const char* kind : {"ENOSPC", "EROFS"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        const QString disk = dir.filePath(QStringLiteral("disque"));
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString set = disk + QStringLiteral("/ventes.xy");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
        QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = acc::filebytes(set);
        std::vector<double> expected = acc::ordinates(before);
        ASSERT_GE(expected.size(), 3u);
        expected[1] = 22;
        QProcess child;
        acc::startchild(child, QStringLiteral("Child.FailedSaveOnARefusingDisk"),
                        {QString::fromLatin1(faultset) + QLatin1Char('=') + set,
                         QStringLiteral("ZELM_FAIL_UNDER=") + disk, QStringLiteral("ZELM_FAIL_AS=") + kind,
                         QStringLiteral("ZELM_FAIL_WHEN=") + dir.filePath(QStringLiteral("refuse")),
                         QStringLiteral("ZELM_FAIL_HEALED=1")});
        finish(child);
        EXPECT_EQ(acc::ordinates(acc::filebytes(set)), expected);
        EXPECT_EQ(acc::filebytes(set).size(), before.size());
        EXPECT_EQ(entries(disk), QStringList({QStringLiteral("ventes.xy")}));
        EXPECT_TRUE(entries(fallbackfolder()).isEmpty()) << entries(fallbackfolder()).join(' ').toStdString();
    }
}

TEST(FailedSave, AFullDisksChangesAreOfferedBackAndSavedOnceThereIsRoom) {
    offeredbackandsaved("ENOSPC");
}

TEST(FailedSave, AReadOnlyDisksChangesAreOfferedBackAndSavedOnceItIsWritable) {
    offeredbackandsaved("EROFS");
}

// --- two instances saving at once -------------------------------------------

namespace {

// Waits, spinning, until the file exists: both instances leave within a
// fraction of a millisecond of each other.
bool meet(const QString& path) {
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(path))
        if (t.elapsed() > 60000) return false;
    return true;
}

void logline(const QString& path, const QString& line) {
    QFile f(path);
    if (f.open(QIODevice::Append)) f.write((line + QLatin1Char('\n')).toUtf8());
}

} // namespace

// One of the two instances (a child): each round it opens the set, changes
// the ordinate of the second row to its own value, waits for the other, and
// closes the grid at the same moment, which saves. Told that the file was
// replaced since it opened it, it saves under another name. It logs each
// round's outcome, and A also what the set then holds.
TEST(Child, SharedSaveInstance) {
    const QString meeting = qEnvironmentVariable(shareddir);
    if (meeting.isEmpty()) GTEST_SKIP() << "run by the case below";
    const QString who = qEnvironmentVariable(sharedwho);
    const QString other = who == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    const int rounds = qEnvironmentVariableIntValue(sharedrounds);
    const QString set = meeting + QStringLiteral("/disque/ventes.xy");
    const QString log = meeting + QStringLiteral("/log-") + who;
    acc::Script s;
    acc::pastNotice(s);
    for (int r = 0; r < rounds; ++r) {
        const double value = (who == QLatin1String("A") ? 1000 : 2000) + r;
        const QString mine = meeting + QStringLiteral("/disque/ventes-%1-%2.xy").arg(who).arg(r);
        auto told = std::make_shared<bool>(false);
        openset(s, set);
        editingrid(s, QString::number(value));
        s.on(QStringLiteral("Feuille8"), [=](QWidget& grid) {
            touch(meeting + QStringLiteral("/ready-%1-%2").arg(who).arg(r));
            ASSERT_TRUE(meet(meeting + QStringLiteral("/ready-%1-%2").arg(other).arg(r)));
            acc::clickButton(&grid, acc::tr("fermer", "close"));
        });
        s.when(
            QStringLiteral("told of the other's save, or the main window"),
            [] {
                QWidget* w = acc::findWindow(acc::tr("a été remplacé", "has been replaced"));
                return w ? w : mainwindow();
            },
            [=](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                *told = true;
                acc::clickButton(&w, acc::tr("non", "no"));
            });
        s.when(
            QStringLiteral("the name for this instance's changes, or the main window"),
            [=]() -> QWidget* {
                return *told ? acc::findWindow(QStringLiteral("filedialog")) : mainwindow();
            },
            [=](QWidget& w) {
                if (*told) acc::chooseIn(w, mine);
            });
        s.when(QStringLiteral("the main window"), &mainwindow, [=](QWidget&) {
            logline(log, QStringLiteral("%1 %2 %3").arg(r).arg(*told ? "told" : "silent").arg(value));
            touch(meeting + QStringLiteral("/done-%1-%2").arg(who).arg(r));
            ASSERT_TRUE(meet(meeting + QStringLiteral("/done-%1-%2").arg(other).arg(r)));
            if (who == QLatin1String("A")) {
                const std::vector<double> y = acc::ordinates(acc::filebytes(set));
                logline(log, QStringLiteral("%1 set %2").arg(r).arg(y.size() > 1 ? y[1] : -1));
            }
        });
    }
    // A leaves first, told that B keeps the set's work files; B, the last
    // user, leaves once A is gone.
    if (who == QLatin1String("B")) s.then([=] { ASSERT_TRUE(meet(meeting + QStringLiteral("/gone-A"))); });
    acc::quit(s);
    if (who == QLatin1String("A"))
        acc::answer(s, acc::tr("autres utilisateurs", "other users"), QStringLiteral("ok"));
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    if (who == QLatin1String("A")) touch(meeting + QStringLiteral("/gone-A"));
}

// Two instances of the program, twenty times released together onto one
// save each, on a disk slow to sync: each round exactly one of them is told
// that the other's save replaced the file it opened; the set holds the other
// one's value, and the told one's value is in the file it named.
TEST(SharedSave, TwoSavesAtOnceNeverReplaceEachOtherSilently) {
    constexpr int rounds = 20;
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString set = disk + QStringLiteral("/ventes.xy");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    QProcess a, b;
    for (auto [p, who] : {std::pair{&a, "A"}, std::pair{&b, "B"}})
        acc::startchild(*p, QStringLiteral("Child.SharedSaveInstance"),
                        {QString::fromLatin1(shareddir) + QLatin1Char('=') + dir.path(),
                         QString::fromLatin1(sharedwho) + QLatin1Char('=') + QLatin1String(who),
                         QString::fromLatin1(sharedrounds) + QLatin1Char('=') + QString::number(rounds),
                         QStringLiteral("ZELM_FAIL_UNDER=") + disk, QStringLiteral("ZELM_SLOW_SYNC_MS=20")});
    finish(a);
    finish(b);
    auto lines = [&](const char* who) {
        return QString::fromUtf8(acc::filebytes(dir.filePath(QStringLiteral("log-") + QLatin1String(who))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QStringList la = lines("A"), lb = lines("B");
    for (int r = 0; r < rounds; ++r) {
        SCOPED_TRACE(r);
        auto find = [r](const QStringList& l, const QString& kind) {
            for (const QString& x : l)
                if (x.startsWith(QString::number(r) + QLatin1Char(' ')) && x.section(' ', 1, 1) == kind)
                    return x.section(' ', 2, 2);
            return QString();
        };
        const QString aout =
            find(la, QStringLiteral("told")).isEmpty() ? QStringLiteral("silent") : QStringLiteral("told");
        const QString bout =
            find(lb, QStringLiteral("told")).isEmpty() ? QStringLiteral("silent") : QStringLiteral("told");
        ASSERT_NE(aout, bout) << "A " << aout.toStdString() << ", B " << bout.toStdString()
                              << "\nA: " << la.join(" | ").toStdString()
                              << "\nB: " << lb.join(" | ").toStdString();
        const bool awon = aout == QLatin1String("silent");
        EXPECT_EQ(find(la, QStringLiteral("set")).toDouble(), (awon ? 1000 : 2000) + r);
        const QString theirs = disk + QStringLiteral("/ventes-%1-%2.xy").arg(awon ? "B" : "A").arg(r);
        const std::vector<double> y = acc::ordinates(acc::filebytes(theirs));
        ASSERT_GT(y.size(), 1u);
        EXPECT_EQ(y[1], (awon ? 2000 : 1000) + r);
    }
    // Nothing of either instance is left beside the set.
    EXPECT_EQ(entries(disk).filter(QStringLiteral(".zc-")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(disk + QStringLiteral("/ventes0")));
}

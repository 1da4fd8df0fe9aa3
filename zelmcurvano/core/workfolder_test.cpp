// The work a session leaves in its private folder is believed at the next
// open only as it was at its last seal, whole; what is not whole is kept
// aside and the set left as it is. Nothing outside the set's own folders is
// written, cut or removed on the word of a name read from a work folder.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/workfolderfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

using namespace testsupport;

// Sealed, the leftover is offered and taken back whole; No removes it.
TEST_F(WorkFolder, ASealedLeftoverIsOfferedAndTakenBackWhole) {
    for (const int16_t answer : {rt::btnYes, rt::btnNo}) {
        SCOPED_TRACE(answer);
        putfile(p, bytes);
        killed(true);
        const QStringList boxes = reopen(answer);
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
        EXPECT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), (answer == rt::btnYes ? withrec() : bytes).mid(5));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// Whatever is not as its seal says is not offered: the user is told, the
// folder is kept aside as damaged with what it held, and the set is as it was.
TEST_F(WorkFolder, ALeftoverNotWholeIsKeptAsideAndTheSetIsUntouched) {
    const auto cut = [](const char* m, int by) {
        return [m, by](const QString& d) {
            const QString f = d + QLatin1Char('/') + QLatin1String(m);
            ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() - by));
        };
    };
    const auto remanifest = [](const QByteArray& extra) {
        return [extra](const QString& d) {
            QByteArray m = readbytes(d + QStringLiteral("/manifest"));
            m = m.left(m.lastIndexOf("sum ")) + extra;
            const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(m.constData()), uInt(m.size()));
            putfile(d + QStringLiteral("/manifest"),
                    m + "sum " + QByteArray::number(qulonglong(crc), 16).rightJustified(8, '0') + '\n');
        };
    };
    const struct {
        const char* name;
        bool sealed;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"never sealed, but found past undoing", false,
         [](const QString& d) { putfile(d + QStringLiteral("/damaged"), {}); }},
        {"parameters cut", true, cut("3", 51)},
        {"weights cut", true, cut("7", 14)},
        {"curves emptied", true, cut("2", 124)},
        {"a byte of the working copy", true,
         [](const QString& d) {
             QFile f(d + QStringLiteral("/1"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(400);
             f.write("!");
         }},
        {"a manifest's sum", true,
         [](const QString& d) {
             QByteArray m = readbytes(d + QStringLiteral("/manifest"));
             m[m.size() - 2] = m[m.size() - 2] == '0' ? '1' : '0';
             putfile(d + QStringLiteral("/manifest"), m);
         }},
        {"a member the manifest names missing", true,
         [](const QString& d) { QFile::remove(d + QStringLiteral("/4")); }},
        {"a name outside the members", true, remanifest("member ../../notes.txt 16 00000000\n")},
        {"a member twice", true, remanifest("member 3 101 00000000\n")},
        {"a member through a link", true,
         [this](const QString& d) {
             const QString two = d + QStringLiteral("/2");
             QFile::copy(two, victim + QStringLiteral(".2"));
             QFile::remove(two);
             ASSERT_TRUE(QFile::link(victim + QStringLiteral(".2"), two));
         }},
        {"marked damaged", true, [](const QString& d) { putfile(d + QStringLiteral("/damaged"), {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString left = killed(c.sealed);
        if (c.damage) c.damage(left);
        const QStringList inside = QDir(left).entryList(QDir::Files | QDir::System | QDir::Hidden);
        const QStringList boxes = reopen(rt::btnYes);
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
        EXPECT_FALSE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
        EXPECT_TRUE(asked(boxes, core::damagedleftovermsg(p, left + QStringLiteral(".damaged"))))
            << boxes.join('\n').toStdString();
        EXPECT_EQ(core::getpoints(2, 1), bytes.mid(105 + 124 + 30, 30));
        core::setmodif(core::setfile_params, true); // saved even so: the set as it was, not the damaged work
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), bytes.mid(5));
        EXPECT_EQ(
            QDir(left + QStringLiteral(".damaged")).entryList(QDir::Files | QDir::System | QDir::Hidden),
            inside);
        EXPECT_EQ(readbytes(victim), victimbytes);
        ASSERT_TRUE(QDir(left + QStringLiteral(".damaged")).removeRecursively());
        QFile::remove(victim + QStringLiteral(".2"));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// Work of which no command was sealed held no edit but the one the end
// cut short: it is neither offered nor told, it goes, and the set is as it
// was. So too when its seal is gone.
TEST_F(WorkFolder, WorkNeverSealedGoesWithoutAWord) {
    for (const bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "its seal removed" : "never sealed");
        const QString left = killed(sealed);
        if (sealed) { ASSERT_TRUE(QFile::remove(left + QStringLiteral("/manifest"))); }
        const QStringList boxes = reopen(rt::btnYes);
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_EQ(core::getpoints(2, 1), bytes.mid(105 + 124 + 30, 30));
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), bytes.mid(5));
        EXPECT_FALSE(QFileInfo::exists(left));
        EXPECT_FALSE(QFileInfo::exists(left + QStringLiteral(".damaged")));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// Sealed as it stood, but its files disagree with its parameter and curve
// records: more points than the working copy could hold, more weights than
// the weight file holds, a curve count out of range.
TEST_F(WorkFolder, ASealedLeftoverAtOddsWithItsRecordsIsDamaged) {
    const struct {
        const char* name;
        int member; // 2 curves, 3 parameters
        int at;
        int32_t value;
    } cases[] = {
        {"points", 2, 0, 100000},
        {"weights", 2, 62 + 48, 4000},
        {"curves", 3, 5, 600},
        {"a negative count", 2, 0, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString left = killed(true, [&] {
            const QString f = c.member == 2 ? core::state().curfile2 : core::state().curfile3;
            QByteArray b = readbytes(f);
            QByteArray v;
            c.member == 3 ? putle16(v, int16_t(c.value)) : putle32(v, c.value);
            b.replace(c.at, v.size(), v);
            core::writewholefile(f, b);
            core::setmodif(int16_t(c.member), true);
        });
        const QStringList boxes = reopen(rt::btnYes);
        EXPECT_FALSE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
        EXPECT_TRUE(asked(boxes, core::damagedleftovermsg(p, QString()))) << boxes.join('\n').toStdString();
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), bytes.mid(5));
        ASSERT_TRUE(QDir(left + QStringLiteral(".damaged")).removeRecursively());
    }
}

// Work kept aside as damaged is told once; once the set was saved after it,
// the next open removes it, and keeps what was kept aside since.
TEST_F(WorkFolder, DamagedWorkOlderThanTheSetsLastSaveIsRemoved) {
    const auto damagedwork = [this] {
        const QString d = killed(true);
        QFile::resize(d + QStringLiteral("/3"), 50);
        return d;
    };
    const QString first = damagedwork();
    reopen(rt::btnYes);
    core::setmodif(core::setfile_params, true);
    core::regroupement();
    ASSERT_TRUE(QFileInfo::exists(first + QStringLiteral(".damaged")));
    const QString second = damagedwork();
    const QStringList boxes = reopen(rt::btnYes);
    EXPECT_TRUE(asked(boxes, core::damagedleftovermsg(p, second + QStringLiteral(".damaged"))))
        << boxes.join('\n').toStdString();
    EXPECT_FALSE(asked(boxes, first)) << boxes.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral(".damaged")));
    EXPECT_TRUE(QFileInfo::exists(second + QStringLiteral(".damaged")));
    core::regroupement();
    QDir(second + QStringLiteral(".damaged")).removeRecursively();
}

// Pipes where the program reads what a user or an archive placed: in a
// leftover folder (its manifest, a member), as the set itself, as a source
// of the import. Each is refused and told, and the open returns: run in a
// child that a time limit ends.
TEST_F(WorkFolder, APipeIsRefusedAndTheOpenGoesOn) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::alarm(20);
        QString failed;
        const auto check = [&](bool ok, const QString& what) {
            if (!ok && failed.isEmpty()) failed = what;
        };
        // The folder of a session that left a pipe for its manifest.
        const QString folder = path(QStringLiteral(".mesures.xy.zc-FIFO01"));
        QDir().mkdir(folder);
        putfile(folder + QStringLiteral("/owner"), "0");
        putfile(folder + QStringLiteral("/changed"), {});
        check(::mkfifo(QFile::encodeName(folder + QStringLiteral("/manifest")).constData(), 0600) == 0,
              "mkfifo");
        QStringList boxes = reopen(rt::btnYes);
        check(core::state().openresult == QStringLiteral("o"), "the set beside a pipe opens");
        check(asked(boxes, core::damagedleftovermsg(p, folder + QStringLiteral(".damaged"))),
              "the folder with a pipe is kept aside and told: " + boxes.join('|'));
        core::regroupement();
        QDir(folder + QStringLiteral(".damaged")).removeRecursively();
        // A pipe for a member of a sealed leftover.
        const QString left = killed(true);
        QFile::remove(left + QStringLiteral("/3"));
        check(::mkfifo(QFile::encodeName(left + QStringLiteral("/3")).constData(), 0600) == 0, "mkfifo 3");
        boxes = reopen(rt::btnYes);
        check(asked(boxes, core::damagedleftovermsg(p, left + QStringLiteral(".damaged"))),
              "the leftover with a pipe for a member is kept aside: " + boxes.join('|'));
        core::regroupement();
        // A pipe given as the set.
        const QString tube = path(QStringLiteral("tube.xy"));
        check(::mkfifo(QFile::encodeName(tube).constData(), 0600) == 0, "mkfifo set");
        model::reset();
        core::setsectionmarks();
        choose(tube);
        boxes.clear();
        rt::messageSeam().set([&](const rt::MessageRequest& r) {
            boxes << r.text;
            return int16_t(rt::btnCancel);
        });
        core::openregroup();
        rt::messageSeam().set(nullptr);
        check(core::state().openresult != QStringLiteral("o"), "a pipe is not opened as a set");
        check(asked(boxes, rt::notRegularText(tube)), "the pipe as a set is told: " + boxes.join('|'));
        // A device as a source of the import (a pipe is read as it comes,
        // with the wait's close button and time-out).
        const QString device = QStringLiteral("/dev/zero");
        try {
            extdata::readdelimited(device);
            check(false, "a device read as a text source");
        } catch (const rt::Error& e) {
            check(e.number() == rt::errDeviceUnavailable && e.description() == rt::notRegularText(device),
                  "the source refused: " + e.description());
        }
        const QByteArray why = failed.toUtf8();
        if (::write(out[1], why.constData(), size_t(why.size())) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray why;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) why.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended (signal " << WTERMSIG(status)
                                   << "): an open waited";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
}

// The owner mark gives back a count only in the set's own lock, a lock
// record of the user's: an absolute path elsewhere, a relative one, or a
// file of another kind under the lock's name are left as they are, and a
// mark naming anything but the lock makes the leftover damaged. Every
// question of other users is answered No, so that the open itself writes
// nothing into the lock.
TEST_F(WorkFolder, OwnerMarksGiveBackOnlyTheSetsOwnLock) {
    const QString lock = path(QStringLiteral("mesures0"));
    QByteArray two = victimbytes;
    two[5] = 2;
    const QByteArray victimpath = QFile::encodeName(victim);
    ASSERT_TRUE(QFile::link(dir.path(), elsewhere.path() + QStringLiteral("/lien")));
    const struct {
        const char* name;
        QByteArray mark, victimbytes, lockbytes;
        bool damaged;
        QByteArray lockafter; // the lock once the open is over
    } cases[] = {
        {"an absolute path elsewhere", "1\n" + victimpath, victimbytes, lockrecord(2), true, lockrecord(2)},
        {"a count of 2 elsewhere", "1\n" + victimpath, two, lockrecord(2), true, lockrecord(2)},
        {"a relative path", "1\n" + QFile::encodeName(QDir::current().relativeFilePath(victim)), victimbytes,
         lockrecord(2), true, lockrecord(2)},
        {"the lock through a linked folder", "1\n" + QFile::encodeName(elsewhere.path()) + "/lien/mesures0",
         victimbytes, lockrecord(2), true, lockrecord(2)},
        {"no path", "1", victimbytes, lockrecord(2), true, lockrecord(2)},
        {"garbage", "zzz", victimbytes, lockrecord(2), true, lockrecord(2)},
        {"the set's lock, counting three", "1\n" + QFile::encodeName(lock), victimbytes, lockrecord(3), false,
         lockrecord(2)},
        {"the set's lock name on a file of another kind", "1\n" + QFile::encodeName(lock), victimbytes, two,
         false, two},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putfile(victim, c.victimbytes);
        const QString left = killed(true);
        ownermark(left, c.mark);
        putfile(lock, c.lockbytes);
        const QStringList boxes = reopen(rt::btnNo);
        EXPECT_EQ(readbytes(victim), c.victimbytes);
        EXPECT_EQ(readbytes(lock), c.lockafter);
        EXPECT_EQ(asked(boxes, core::damagedleftovermsg(p, QString())), c.damaged)
            << boxes.join('\n').toStdString();
        EXPECT_EQ(QFileInfo::exists(left + QStringLiteral(".damaged")), c.damaged);
        core::regroupement();
        for (const QString& f : QDir(dir.path())
                                    .entryList({QStringLiteral(".mesures.xy.zc-*")},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(path(f)).removeRecursively();
        QFile::remove(lock);
    }
    // The last count of a crash: the lock goes, and the open counts itself in anew.
    killed(true);
    const QStringList boxes = reopen(rt::btnNo);
    EXPECT_FALSE(asked(boxes, core::msg(903).left(12))) << boxes.join('\n').toStdString();
    EXPECT_EQ(readbytes(lock), lockrecord(1));
    core::regroupement();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A lock name taken by a link to a file elsewhere: the mark that names it
// gives back nothing through it, and the open is refused as before.
TEST_F(WorkFolder, AnOwnerMarkNamingALinkedLockTouchesNothingThrough) {
    const QString lock = path(QStringLiteral("mesures0"));
    const QString left = killed(true);
    ownermark(left, "1\n" + QFile::encodeName(lock));
    QFile::remove(lock);
    ASSERT_TRUE(QFile::link(victim, lock));
    reopen(rt::btnOK);
    EXPECT_NE(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(readbytes(victim), victimbytes);
    EXPECT_TRUE(QFileInfo(lock).isSymLink());
}

// Names read from the folders the sweep looks in: a link named as a
// leftover is not entered, a member that is also a file elsewhere is copied
// when taken (a later write never reaches the other name), and a link named
// as a seal in the fallback folder is neither read nor removed.
TEST_F(WorkFolder, NamesReadFromWorkFoldersNeverReachAFileElsewhere) {
    const QString left = killed(true);
    const QString outside = elsewhere.path() + QStringLiteral("/dossier");
    ASSERT_TRUE(QDir().mkpath(outside));
    putfile(outside + QStringLiteral("/changed"), {});
    putfile(outside + QStringLiteral("/2"), "a curve");
    ASSERT_TRUE(QFile::link(outside, path(QStringLiteral(".mesures.xy.zc-AbCdEf"))));
    const QString fallback = core::fallbackroot();
    ASSERT_TRUE(QDir().mkpath(fallback));
    const QString fakeseal = fallback + QStringLiteral(".zc-seal-000000000000000000000000");
    ASSERT_TRUE(QFile::link(victim, fakeseal));
    // The tunings member made a second name of a file outside, same bytes.
    const QString five = left + QStringLiteral("/5");
    const QString twin = elsewhere.path() + QStringLiteral("/reglages");
    ASSERT_TRUE(QFile::copy(five, twin));
    QFile::remove(five);
    ASSERT_EQ(::link(QFile::encodeName(twin).constData(), QFile::encodeName(five).constData()), 0);
    const QByteArray twinbytes = readbytes(twin);

    const QStringList boxes = reopen(rt::btnYes);
    ASSERT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
    // Written in place as a record is (its reserved bytes): the file outside keeps its bytes.
    QFile taken(core::state().curfile5);
    ASSERT_TRUE(taken.open(QIODevice::ReadWrite));
    taken.seek(43);
    taken.write("xxx");
    taken.close();
    core::regroupement();
    EXPECT_EQ(readbytes(twin), twinbytes);
    EXPECT_EQ(readbytes(outside + QStringLiteral("/2")), "a curve");
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/changed")));
    EXPECT_EQ(readbytes(victim), victimbytes);
    EXPECT_TRUE(QFileInfo(fakeseal).isSymLink());
    QFile::remove(fakeseal);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".mesures.xy.zc-AbCdEf"))).isSymLink());
}

// A work file rewritten whole: a failing write leaves the old bytes, a
// number open on it reads the new ones, and a link under its name is
// refused, the file it names unchanged.
TEST_F(WorkFolder, AWholeRewriteLeavesTheOldFileOrTheNewOne) {
    const QString f = write(QStringLiteral("travail"), "ancien contenu");
    {
        rt::ScopedWriteFault full;
        EXPECT_THROW(core::writewholefile(f, "nouveau contenu plus long"), rt::Error);
    }
    EXPECT_EQ(readbytes(f), "ancien contenu");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // the set and this file
    rt::fileOpen(40, f, rt::OpenMode::Binary);
    core::writewholefile(f, "nouveau contenu");
    EXPECT_EQ(rt::fileGet(40, 1, 7), "nouveau");
    rt::filePut(40, 1, "NOUVEAU");
    rt::fileClose(40);
    EXPECT_EQ(readbytes(f), "NOUVEAU contenu");
    const QString link = path(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(victim, link));
    try {
        core::writewholefile(link, "rien");
        ADD_FAILURE() << "written through a link";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errFileExists); }
    EXPECT_EQ(readbytes(victim), victimbytes);
}

// The seal marks a workspace's state whole: a manifest of its members, in
// the workspace or, refused there, in the fallback folder; the state it
// marks comes back whole after a later command is killed or fails, and a
// command's last box seals its work first.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/workseal.h"
#include "zelmcurvano/testsupport/workfolderfixture.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <zlib.h>

using namespace testsupport;

namespace {

class WorkSeal : public WorkFolder {};

} // namespace

// The manifest a seal writes: each member's size and CRC-32, as zlib
// computes them, and the set's size.
TEST_F(WorkSeal, TheSealNamesEveryMembersSizeAndChecksum) {
    const QString left = killed(true);
    const QByteArray manifest = readbytes(left + QStringLiteral("/manifest"));
    for (const char* m : {"1", "2", "3", "4", "5", "7"}) {
        const QByteArray b = readbytes(left + QLatin1Char('/') + QLatin1String(m));
        const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
        EXPECT_TRUE(manifest.contains("member " + QByteArray(m) + ' ' + QByteArray::number(b.size()) + ' ' +
                                      QByteArray::number(qulonglong(crc), 16).rightJustified(8, '0') + '\n'))
            << m << "\n"
            << manifest.toStdString();
    }
    EXPECT_TRUE(manifest.contains("set " + QByteArray::number(bytes.size()) + '\n'))
        << manifest.toStdString();
}

// The workspace's own folder refuses the seal (a folder took its name): it
// goes to the fallback folder, and the next open believes it from there,
// then removes it.
TEST_F(WorkSeal, ASealTheWorkspaceRefusesIsKeptInTheFallbackFolder) {
    const QString fallback = core::fallbackroot();
    const QString left =
        killed(true, [] { QDir().mkdir(core::state().workdir + QStringLiteral("/manifest")); });
    const QStringList seals =
        QDir(fallback).entryList({QStringLiteral(".zc-seal-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(seals.size(), 1) << QDir(fallback).entryList().join(' ').toStdString();
    EXPECT_TRUE(readbytes(fallback + seals[0]).contains(QFile::encodeName(left))) << seals[0].toStdString();
    const QStringList boxes = reopen(rt::btnYes);
    EXPECT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
    core::regroupement();
    EXPECT_EQ(readbytes(p).mid(5), withrec().mid(5));
    EXPECT_TRUE(QDir(fallback).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(fallback).entryList().join(' ').toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A command after the seal, killed or failing on the disk, changes members
// in place, replaces, removes and makes them: the state of the seal comes
// back whole from what it kept of them, without the command.
TEST_F(WorkSeal, TheSealedStateOutlivesTheCommandAfterIt) {
    const QByteArray other = pointrecord(-1.25, 7.5, 1, 3);
    const auto curves = [] {
        QByteArray b = readbytes(core::state().curfile2);
        b[0] = char(b[0] + 1);
        core::writewholefile(core::state().curfile2, b);
    };
    const struct {
        const char* name;
        std::function<void()> after;
    } cases[] = {
        {"points written in place", [&] { core::putpoints(3, other); }},
        {"curves replaced", curves},
        {"a member removed and one made",
         [] {
             rt::Kill(core::state().workdir + QStringLiteral("/4"));
             core::writewholefile(core::state().workdir + QStringLiteral("/4"), "x");
         }},
        {"the seal after it refused",
         [&] {
             core::putpoints(3, other);
             curves();
             rt::putFaultHook() = [](const char* step) { return std::strcmp(step, "sync") ? 0 : EIO; };
             core::sealworkspace();
         }},
        {"the disk full while the points are kept",
         [&] {
             const rt::ScopedWriteFault full;
             EXPECT_THROW(core::putpoints(3, other), rt::Error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putfile(p, bytes);
        killed(true, {}, c.after);
        const QStringList boxes = reopen(rt::btnYes);
        EXPECT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
        EXPECT_FALSE(asked(boxes, core::damagedleftovermsg(p, QString()))) << boxes.join('\n').toStdString();
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), withrec().mid(5));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// A box that only tells, shown once the command closed its files, seals its
// work first: killed while it is up, the command comes back. A question, a
// warning or a file still open for writing is no end of the work.
TEST_F(WorkSeal, ACommandsLastBoxSealsItsWork) {
    const struct {
        const char* name;
        int16_t want, style;
        bool open, offered;
    } cases[] = {
        {"information", 0, 64, false, true},
        {"a question", 1, 36, false, false},
        {"a warning", 0, 48, false, false},
        {"a file open for writing", 0, 64, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putfile(p, bytes);
        const QString left = killed(false, [&] {
            if (c.open) core::popen(0, core::state().curfile3, 3, QStringLiteral("r"), 101, 0);
            core::showmsg(c.want, QStringLiteral("traitement terminé"), c.style,
                          QStringLiteral("information"));
        });
        const QStringList boxes = reopen(rt::btnYes);
        EXPECT_EQ(asked(boxes, core::leftovermsg(p)), c.offered) << boxes.join('\n').toStdString();
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), (c.offered ? withrec() : bytes).mid(5));
        QDir(left + QStringLiteral(".damaged")).removeRecursively();
    }
}

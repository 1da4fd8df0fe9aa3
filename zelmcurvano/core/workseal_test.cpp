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
#include "zelmcurvano/core/workfolder.h"
#include "zelmcurvano/core/workseal.h"
#include "zelmcurvano/testsupport/workfolderfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

using namespace testsupport;

namespace {

class WorkSeal : public WorkFolder {
  protected:
    // The set opened again and the kept work taken: the sealed state comes
    // back, told as kept work and not as damaged, and nothing is left beside.
    void expectSealedStateBack() {
        const QStringList boxes = reopen(rt::btnYes);
        EXPECT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
        EXPECT_FALSE(asked(boxes, core::damagedleftovermsg(p, QString()))) << boxes.join('\n').toStdString();
        core::regroupement();
        EXPECT_EQ(readbytes(p).mid(5), withrec().mid(5));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
};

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
        expectSealedStateBack();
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

namespace {

// What a point inserted at record k of curve c writes: the new record, then
// the records from k on (of the fixture's 80), those of curve c numbered on.
QByteArray insertion(int32_t k, int16_t c) {
    QByteArray b = core::getpoints(k, 80 - k + 1);
    for (qsizetype at = 0; at < b.size(); at += 30) {
        int16_t cv;
        std::memcpy(&cv, b.constData() + at + 16, 2);
        if (cv != c) continue;
        int32_t no;
        std::memcpy(&no, b.constData() + at + 18, 4);
        ++no;
        std::memcpy(b.data() + at + 18, &no, 4);
    }
    return pointrecord(1.5, -2.5, c, k) + b;
}

} // namespace

// A point inserted after the seal moves the working copy's records on in
// place. Cut short at any of its writes (killed before it or halfway
// through it, or the disk full or failing there, the session going on to
// write again), the state of the seal comes back whole, the moved records
// numbered back; so too once the move is whole but not sealed.
TEST_F(WorkSeal, AMoveCutShortAnywhereGivesBackTheSealedState) {
    enum How { kill, torn, full, failing };
    struct Case {
        const char* move;
        int32_t k;
        How how;
        int at;
    };
    std::vector<Case> cases;
    for (const auto& [move, k] :
         {std::pair{"appended to curve 1", 41}, std::pair{"inserted into curve 1", 10}}) {
        for (int n = 1; n <= 27; ++n) cases.push_back({move, k, kill, n});
        for (int n = 1; n <= 9; ++n) cases.push_back({move, k, torn, n});
        for (int n : {1, 2, 3, 5, 12}) {
            cases.push_back({move, k, full, n});
            cases.push_back({move, k, failing, n});
        }
    }
    const QByteArray other = pointrecord(-1.25, 7.5, 1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move << ", how " << c.how << " at " << c.at);
        putfile(p, bytes);
        killed(true, {}, [&] {
            const QByteArray block = insertion(c.k, 1);
            const int64_t off = 62 * 2 + 105 + 30 * int64_t(c.k - 1), end = off + block.size();
            int calls = 0, writes = 0;
            // Every write of the move: its undo record's and the working copy's.
            const auto cut = [&](bool point) {
                writes += point;
                if (c.how == torn) {
                    if (!point || writes != c.at) return 0;
                    // The kill comes halfway through the piece.
                    const int64_t piece = core::work::movepiece(block.size());
                    const int64_t to = end - (writes - 1) * piece, from = std::max(off, to - piece);
                    QFile f(core::state().workcopy);
                    if (f.open(QIODevice::ReadWrite) && f.seek(from))
                        f.write(block.mid(from - off, (to - from) / 2 + 7));
                    f.close();
                    ::raise(SIGKILL);
                }
                if (++calls != c.at) return 0;
                if (c.how == kill) ::raise(SIGKILL);
                return c.how == full ? ENOSPC : EIO;
            };
            rt::writeFaultHook() = [&](qsizetype) { return cut(false); };
            core::pointwritefaulthook() = [&](qsizetype) { return cut(true); };
            try {
                core::putmoved(c.k, block, 1);
            } catch (const rt::Error&) {}
            // The session goes on: a write in place keeps the sealed state first.
            core::putpoints(3, other);
        });
        expectSealedStateBack();
    }
}

// A move sealed is the state that comes back: its records in place, no
// undo record of it believed.
TEST_F(WorkSeal, AMoveSealedComesBackMoved) {
    killed(true, {}, [&] {
        core::putmoved(10, insertion(10, 1), 1);
        core::sealworkspace();
    });
    const QStringList boxes = reopen(rt::btnYes);
    EXPECT_TRUE(asked(boxes, core::leftovermsg(p))) << boxes.join('\n').toStdString();
    QByteArray want = withrec().mid(62 * 2 + 105, 80 * 30);
    QByteArray moved = want.mid(9 * 30);
    for (qsizetype at = 0; at < 31 * 30; at += 30) {
        int32_t no;
        std::memcpy(&no, moved.constData() + at + 18, 4);
        ++no;
        std::memcpy(moved.data() + at + 18, &no, 4);
    }
    want = want.left(9 * 30) + pointrecord(1.5, -2.5, 1, 10) + moved;
    EXPECT_EQ(core::getpoints(1, 81), want);
}

namespace {

void poke(qint64 at) {
    ::usleep(20000);
    QFile f(core::state().workcopy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(at));
    f.write("!");
}

} // namespace

// A seal after a seal sums again only what was written since. Whatever
// wrote the working copy in between, and however it spans the blocks it is
// summed by, the seal names the size and CRC-32 zlib gives for the file.
TEST_F(WorkSeal, ASealAfterASealSumsTheWorkingCopyAsItStands) {
    // Some 2.4 MB of points: the working copy spans blocks.
    const QByteArray big = buildxy(makelayout(2, 40000, true, false, 2));
    const int32_t across = int32_t(((1 << 20) - (62 * 2 + 105)) / 30); // a record over the first block's end
    const QByteArray three = pointrecord(4, 4, 2, 1) + pointrecord(5, 5, 2, 2) + pointrecord(6, 6, 2, 3);
    const auto moved = [](int32_t k) {
        QByteArray b = core::getpoints(k, 80000 - k + 1);
        return pointrecord(1.5, -2.5, 1, k) + b;
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"points in place over a block's end", [&] { core::putpoints(across, three); }},
        {"points written at the end", [&] { core::putpoints(80001, three); }},
        {"records moved on", [&] { core::putmoved(100, moved(100), 1); }},
        {"records moved on, then points in place",
         [&] {
             core::putmoved(39000, moved(39000), 1);
             core::putpoints(across - 1, three);
         }},
        {"a move cut short by a full disk",
         [&] {
             int calls = 0;
             core::pointwritefaulthook() = [&](qsizetype) { return ++calls == 2 ? ENOSPC : 0; };
             EXPECT_THROW(core::putmoved(100, moved(100), 1), rt::Error);
             core::pointwritefaulthook() = nullptr;
         }},
        {"file #1 written through its number",
         [&] {
             ASSERT_EQ(core::opendataset(1, QStringLiteral("100000"), 0), 0);
             rt::filePut(core::setfile_main, (1 << 20) + 7, three);
             core::closefile(0);
         }},
        // A clock tick first: the file's times tell the change whatever their grain.
        {"a byte changed behind the program's back", [] { poke(1000); }},
        {"a byte changed behind the program's back, then points in place",
         [&] {
             poke(1000);
             core::putpoints(80001, three);
         }},
        {"the working copy cut behind the program's back",
         [] { QFile::resize(core::state().workcopy, QFileInfo(core::state().workcopy).size() - (1 << 20)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putfile(p, big);
        const QString left = killed(true, [&] {
            core::sealworkspace();
            c.change();
        });
        const QByteArray manifest = readbytes(left + QStringLiteral("/manifest"));
        const QByteArray b = readbytes(left + QStringLiteral("/1"));
        const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
        EXPECT_TRUE(manifest.contains("member 1 " + QByteArray::number(b.size()) + ' ' +
                                      QByteArray::number(qulonglong(crc), 16).rightJustified(8, '0') + '\n'))
            << manifest.toStdString();
        QDir(left).removeRecursively();
    }
}

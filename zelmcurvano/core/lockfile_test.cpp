/*
 * Plays two users of one data set inside a single process and checks the lock count, the
 * companions and the main file after they open, finish, decline or let go. The code under test
 * works on one global state, so the helpers load a user's state into it, run a single operation
 * under a script of expected messages, and copy the result back out. The count is then read from
 * the lock file on disk, which the two users share, while companion names come from their separate
 * states. Order matters: a user has to be opened before being regrouped, and a direct edit of the
 * global state has to be copied back before the next helper call, which would otherwise overwrite
 * it.
 */
#include "zelmcurvano/core/lockfile.h"

#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

using namespace testsupport;

namespace {

// Two users of one set: each one's state is kept apart and swapped in.
class SharedSet : public DataSetTest {
  protected:
    // Builds the set afresh for a test and keeps its exact bytes, so that later checks can tell an
    // untouched main file from a rewritten one and can find a companion's part inside it.
    void SetUp() override {
        DataSetTest::SetUp();
        bytes = buildxy(makelayout(2, 3, true));
        set = write(QStringLiteral("commun.xy"), bytes);
    }
    // Opens the set as the given user. An answer of 0 means that no question about other users is
    // expected; a button value means that message 903 must come up and gets that answer. The set
    // is chosen again on each call, because the open starts from a file choice.
    void openas(core::State& user, int16_t answer903 = 0) {
        core::state() = user;
        choose(set);
        {
            // The script lives only in this block, so it is gone before the next helper or test
            // step sets up its own on the same seam.
            MsgScript msgs(rt::messageSeam());
            // Only the opening of message 903 is matched, because the full text goes on with the
            // file name and the number of users. In French the first 12 characters are "Le fichier
            // :", which ends just before the file name.
            if (answer903) msgs.expect(msgtext(903).left(12), answer903);
            core::openregroup();
        }
        // Copies the outcome back, including the lock name and companion names that the open
        // filled in. Without this the later regroup would run on the state from before the open
        // and would know of no lock to count out of.
        user = core::state();
    }
    // Regroups as the given user, which also counts that user out. The flag tells whether other
    // users are still counted at that moment: if so message 1333 must appear, otherwise no message
    // is scripted.
    void regroupas(core::State& user, bool others) {
        core::state() = user;
        {
            MsgScript msgs(rt::messageSeam());
            if (others) msgs.expect(msgtext(1333), 1);
            core::regroupement();
        }
        // Keeps the emptied names, so that a second open by the same user starts with no set and
        // no companions.
        user = core::state();
    }
    // Reads the count from disk and not from a state, so both users are checked against the same
    // record. The set is commun.xy, so its lock is "commun" followed by "0".
    int16_t count() const { return core::readlockcount(path(QStringLiteral("commun0"))); }
    QByteArray bytes;
    QString set;
    // One state per simulated program instance; neither is in effect until a helper copies it into
    // the global one.
    core::State first, second;
};

} // namespace

// Takes the count through 1, 2, 1, 2, 1 and then to no lock file, checking that a user who leaves
// takes away only their own companions.
TEST_F(SharedSet, UsersCountUpAndDownAndTheLastOneCleansUp) {
    openas(first);
    // The record is five asterisks and a 16-bit count with the low byte first, so 01 00 is 1. The
    // length 7 has to be given because the data holds a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(readbytes(path("commun0")), QByteArray("*****\x01\x00", 7));
    openas(second, rt::btnYes);
    EXPECT_EQ(count(), 2);
    regroupas(second, true); // the first user's own companions stay
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(QFileInfo::exists(first.curfile2));
    // Different names are what lets one user's companions be deleted without touching the other's.
    EXPECT_NE(first.curfile2, second.curfile2);
    // The names must be emptied on the way out; a leftover name could make the next open or
    // regroup delete files that are no longer this user's.
    EXPECT_TRUE(second.curfile2.isEmpty());
    // A later open by the second user releases nothing of the first user's files.
    openas(second, rt::btnYes);
    EXPECT_EQ(count(), 2);
    regroupas(second, true);
    regroupas(first, false);
    // The last user out removes the lock file as well as the companions; the names of any files
    // left are printed on failure.
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    // Nothing was marked as changed, so two opens and regroups by one user and one by the other
    // must leave the main file identical byte for byte.
    EXPECT_EQ(readbytes(set), bytes);
}

// A changed set is written back even while another user is counted, and that user's companion
// keeps the contents it had when the set was opened.
TEST_F(SharedSet, ChangedSetIsReplacedWhileOthersCountAndTheyKeepTheirOwnWork) {
    openas(first);
    openas(second, rt::btnYes);
    // The companion is edited and marked through the global state, since the change flag is set
    // there and not in a user's saved copy.
    core::state() = second;
    QFile f(core::state().curfile2);
    // Opening for both reading and writing keeps the existing contents; opening for writing alone
    // would empty the companion before the seek.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4);
    f.write("changed");
    f.close();
    // Sets the change flag by hand, because the bytes were written directly to the file and not
    // through the program's own editing code.
    core::setmodif(core::setfile_curves, true);
    // Saves the flag into the user's copy. The regroup helper reloads the global state from that
    // copy, so without this line the change would count as never made.
    second = core::state();
    regroupas(second, true);
    // The curves part starts at byte 103 of the main file, so offset 4 in the companion is offset
    // 103 + 4 = 107 here, and the 7 letters written fill bytes 107 to 113.
    EXPECT_EQ(readbytes(set).mid(103 + 4, 7), "changed");
    EXPECT_EQ(count(), 1);
    // The first user's companion still holds the original bytes of the same place, so the
    // replacement did not reach work that another user has open.
    EXPECT_EQ(readbytes(first.curfile2).mid(4, 7), bytes.mid(103 + 4, 7));
}

// A user who answers no was never counted, so the regroup that follows must not take a count away
// from the user who is still in.
TEST_F(SharedSet, DecliningLeavesTheCountAndAbandons) {
    openas(first);
    openas(second, rt::btnNo);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(second.abortflag, QStringLiteral("O"));
    // The empty lock name is what shows that this user holds no count; with a name left here, the
    // regroup below could count out the first user.
    EXPECT_TRUE(second.lockname.isEmpty());
    EXPECT_EQ(second.lockdeclined, QStringLiteral("o"));
    // No message 1333 is expected although the first user is still counted, because there is no
    // lock for this user to count out of.
    regroupas(second, false);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(QFileInfo::exists(first.curfile2));
}

// A user with the read-only flag set is counted in and out like any other: 1 after the first open,
// 2 after the second, and 1 once the read-only user leaves.
TEST_F(SharedSet, ReadOnlySetTakesPartInTheCount) {
    // Set before the open, since the helper loads this state as the starting point of the open.
    first.readonlyfile = 1;
    openas(first);
    EXPECT_EQ(count(), 1);
    openas(second, rt::btnYes);
    EXPECT_EQ(count(), 2);
    regroupas(first, true);
    EXPECT_EQ(count(), 1);
}

// A lock file whose count is not positive stands for no live user, so the open raises no question
// and starts again at 1.
TEST_F(SharedSet, StaleCountIsRewrittenWithoutAQuestion) {
    // The two records hold 0 and, with both bytes ff, -1 as a signed 16-bit number. Adding one to
    // them would give 1 and 0, so the second case shows that the count is set afresh and not
    // merely increased.
    for (const QByteArray& stale : {QByteArray("*****\x00\x00", 7), QByteArray("*****\xff\xff", 7)}) {
        write(QStringLiteral("commun0"), stale);
        core::State user;
        openas(user);
        EXPECT_EQ(readbytes(path("commun0")), QByteArray("*****\x01\x00", 7));
        // Counts the only user out again, with no message 1333, before the next round writes its
        // own stale record under the same name.
        regroupas(user, false);
    }
}

// Runs the command twice on one set: the first run finds the lock left by the open and removes it,
// the second finds none and has to say so.
TEST_F(SharedSet, UnlockRemovesTheLockOrSaysThereWasNone) {
    openas(first);
    {
        // Only the introductory message is expected here; a report that the set was not locked
        // would not match the script.
        MsgScript msgs(rt::messageSeam(), {{msgtext(1170), 1}});
        rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                         {{QString(), rt::FileReply::choose(set)}});
        core::unlock();
    }
    EXPECT_FALSE(QFileInfo::exists(path("commun0")));
    // The second run expects the same introduction and then the chosen path, " : " and message
    // 1332. The scripts of the first run ended with their block, so these take over the seams.
    MsgScript msgs(rt::messageSeam(), {{msgtext(1170), 1}, {set + QStringLiteral(" : ") + msgtext(1332), 1}});
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                     {{QString(), rt::FileReply::choose(set)}});
    core::unlock();
}

// Letting go of a set leaves the count as it was before the open: an
// unchanged set leaves nothing behind; a changed one keeps its workspace
// (the only copy of the change) but not its count, and the main file is
// never touched.
TEST_F(SharedSet, LettingGoCountsOutAndKeepsOnlyUnsavedWork) {
    openas(first);
    ASSERT_EQ(count(), 1);
    // The path is copied first, because letting go empties the name in the state and the file
    // could not be checked afterwards.
    const QString work = first.curfile2;
    ASSERT_TRUE(QFileInfo::exists(work));
    core::state() = first;
    core::letgoofset();
    EXPECT_FALSE(QFileInfo::exists(path("commun0")));
    EXPECT_FALSE(QFileInfo::exists(work));
    // The set's own name is forgotten as well, although the main file stays on disk.
    EXPECT_TRUE(core::state().curfile.isEmpty());
    EXPECT_TRUE(core::state().curfile2.isEmpty());
    EXPECT_EQ(readbytes(set), bytes);

    // A fresh state opens the same set again. The lock was removed above, so this open is the
    // first user once more and no question is expected.
    core::State changed;
    openas(changed);
    core::state() = changed;
    const QString work2 = core::state().curfile2;
    // Only the flag is set and no byte of the companion is altered, so it is the flag, not a
    // comparison of contents, that makes the workspace stay.
    core::setmodif(core::setfile_curves, true);
    core::letgoofset();
    // The count goes even though the workspace stays; a count left behind would make the next open
    // ask about a user who is no longer there.
    EXPECT_FALSE(QFileInfo::exists(path("commun0")));
    EXPECT_TRUE(QFileInfo::exists(work2)) << "the unsaved change went";
    // The change is kept in the workspace only; letting go does not write it into the main file.
    EXPECT_EQ(readbytes(set), bytes);
    EXPECT_TRUE(core::state().curfile.isEmpty());
    // The flag set above is cleared from the state, so the next set opened does not start out
    // marked as changed because of this one.
    EXPECT_FALSE(core::state().modtable[2]);
}

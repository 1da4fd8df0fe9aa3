/*
 * Runs backupdataset on a real data set in a test folder, with the message answers scripted. The
 * fixture opens the set first; each test then picks a module through state().modid and looks at
 * the files and state fields left behind.
 */
#include "zelmcurvano/core/backup.h"

#include "runtime/numfile.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QDir>
#include <cerrno>

using namespace testsupport;

namespace {

class Backup : public DataSetTest {
  protected:
    // The order matters: the file must exist before it is chosen, and it must be chosen before
    // openregroup opens it.
    void SetUp() override {
        DataSetTest::SetUp();
        set = write(QStringLiteral("mesures.xy"), buildxy(makelayout(1, 3)));
        choose(set);
        core::openregroup();
    }
    QString set;
};

} // namespace

TEST_F(Backup, CopiesAreReadOnlyAndMoveToTheNextPrefix) {
    core::state().modid = QStringLiteral("suppression");
    const QString q = msgtext(23);
    const char* names[] = {"&#sures", "A#sures", "B#sures"};
    // Pass i meets i read-only copies from the earlier passes, so it expects message 901 i times:
    // none for "&#", one for "A#", two for "B#".
    for (int i = 0; i < 3; ++i) {
        MsgScript msgs(rt::messageSeam(), {{q, rt::btnYes}});
        for (int k = 0; k < i; ++k) msgs.expect(msgtext(901), 1);
        core::backupdataset();
        const QString copy = path(QString::fromLatin1(names[i]));
        EXPECT_EQ(readbytes(copy), readbytes(set)) << names[i];
        EXPECT_TRUE(rt::GetAttr(copy) & rt::attrReadOnly);
    }
}

TEST_F(Backup, NoAndCancelSaveWithoutACopy) {
    core::state().modid = QStringLiteral("ajout");
    for (int16_t answer : {rt::btnNo, rt::btnCancel}) {
        MsgScript msgs(rt::messageSeam(), {{msgtext(23), answer}});
        core::backupdataset();
        EXPECT_FALSE(QFileInfo::exists(path("&#sures")));
        // Only the cancel leaves "op1"; after No the field is empty.
        EXPECT_EQ(core::state().backupstate, answer == rt::btnCancel ? QStringLiteral("op1") : QString());
    }
}

TEST_F(Backup, OtherModulesGetNothing) {
    core::state().modid = QStringLiteral("entry");
    // A leftover value shows that the field is cleared even for a module without a backup.
    core::state().backupstate = QStringLiteral("op1");
    core::backupdataset();
    EXPECT_TRUE(core::state().backupstate.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("&#sures")));
}

TEST_F(Backup, PendingChangesReachTheCopy) {
    core::state().modid = QStringLiteral("liaison");
    QFile f(core::state().curfile2);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4);
    f.write("sauvee");
    f.close();
    // The bytes were written straight to the working file, so the table must be flagged as changed
    // by hand or step 6 would skip the save.
    core::setmodif(core::setfile_curves, true);
    MsgScript msgs(rt::messageSeam(), {{msgtext(511), 1}});
    core::backupdataset();
    // Offset 4 of the working file ends up at offset 107 of the set, which shows that the save
    // came before the copy.
    EXPECT_EQ(readbytes(path("&#sures")).mid(107, 6), "sauvee");
}

TEST_F(Backup, AFullDiskIsReportedAndLeavesNoCopy) {
    core::state().modid = QStringLiteral("suppression");
    // Writes fail with a full disk while this object lives. That error is not one for a new
    // prefix, so question 530 appears, and No stops the backup.
    rt::ScopedWriteFault full(ENOSPC);
    MsgScript msgs(rt::messageSeam(), {{msgtext(23), rt::btnYes}, {msgtext(530), rt::btnNo}});
    core::backupdataset();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_FALSE(QFileInfo::exists(path("&#sures")));
    EXPECT_EQ(QDir(QFileInfo(set).absolutePath()).entryList(QDir::Files).filter(".tmp"), QStringList());
}

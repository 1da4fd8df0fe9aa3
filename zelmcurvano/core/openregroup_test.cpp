/*
 * Builds small data sets in memory, writes them to disk, opens them and compares the shared state
 * and the companion files with the bytes put in. openregroup returns nothing, so results are read
 * from core::state() after the call. Questions the open asks are answered by a MsgScript set up
 * beforehand. Tests that go on to regroupement check what then reaches the data file, or that
 * nothing does.
 */
#include "zelmcurvano/core/openregroup.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

using namespace testsupport;

namespace {

class OpenSet : public DataSetTest {
  protected:
    // Writes and opens a set; returns its path.
    QString openset(const QByteArray& bytes, const QString& name = QStringLiteral("mesures.xy")) {
        const QString p = write(name, bytes);
        // openregroup takes no argument and works on the file named in the state, so the choice
        // has to come first.
        choose(p);
        core::openregroup();
        return p;
    }
};

} // namespace

TEST_F(OpenSet, UnpacksEverySectionIntoItsCompanion) {
    const XyLayout layout = makelayout(2, 3, true, false, 2);
    const QByteArray bytes = buildxy(layout);
    // Set to a nonzero value so that the zero expected below can only come from the open.
    core::state().datechecked[1] = 1;
    const QString p = openset(bytes);
    auto& s = core::state();
    EXPECT_EQ(s.openresult, QStringLiteral("o"));
    EXPECT_EQ(s.datechecked[1], 0); // the date labels check the new set again
    EXPECT_EQ(s.curfolder, path("mesures"));
    EXPECT_EQ(s.nbcourbes, 2);
    EXPECT_EQ(s.nbcoord, 6);
    EXPECT_EQ(s.nbweights, 6);
    EXPECT_EQ(s.weighted, QStringLiteral("O"));
    EXPECT_EQ(s.extcomments, QStringLiteral("0"));
    EXPECT_EQ(s.nbtunings, 2);
    EXPECT_EQ(s.nbptrecs, 6);
    // Weight positions count from 1: the first curve holds weights 1 to 3, so the second starts at
    // 4.
    EXPECT_EQ(s.curvewt1[2], 4);
    EXPECT_EQ(readbytes(core::state().curfile2),
              curverecord(layout.curves[0]) + curverecord(layout.curves[1]));
    EXPECT_EQ(readbytes(core::state().curfile3), paramrecord(layout));
    EXPECT_EQ(readbytes(core::state().curfile4).size(), 25 * 82);
    EXPECT_EQ(readbytes(core::state().curfile4).left(82), commentrecord("commentaire 1", "cat1", false));
    EXPECT_EQ(readbytes(core::state().curfile5),
              tuningrecord(layout.tunings[0]) + tuningrecord(layout.tunings[1]));
    EXPECT_EQ(readbytes(core::state().curfile6).size(), 6 * 14);
    // The lock file: five characters, then a 16-bit count, low byte first, here one user. The
    // length is given because the last byte is zero.
    EXPECT_EQ(readbytes(path("mesures0")), QByteArray("*****\x01\x00", 7));
    EXPECT_EQ(readbytes(p), bytes);
}

TEST_F(OpenSet, ExtendedCommentsUnpackAs212ByteRecords) {
    XyLayout layout = makelayout(1, 2, false, true);
    layout.comments[24] = QByteArray(200, 'z');
    openset(buildxy(layout));
    const QByteArray c = readbytes(core::state().curfile4);
    ASSERT_EQ(c.size(), 25 * 212);
    // Record 25 starts at 24 * 212 = 5088. Taking everything from there to the end also shows that
    // nothing follows it.
    EXPECT_EQ(c.mid(24 * 212), commentrecord(QByteArray(200, 'z'), "cat25", true));
    EXPECT_EQ(core::state().commentlen, 5300);
}

TEST_F(OpenSet, KeepsTwentyTuningsAndCountsThemAll) {
    XyLayout layout = makelayout(1, 2, false, false, 25);
    layout.tunings[3].mark = '*'; // not copied: the next record takes its place
    openset(buildxy(layout));     // no corruption question: the tuning count is whole
    const QByteArray t = readbytes(core::state().curfile5);
    // The limit of twenty applies before marked records are dropped: records 1 to 20 are read, the
    // fourth is skipped, and record 21 does not fill the gap. The count in nbtunings still covers
    // all 25.
    EXPECT_EQ(t.size(), 19 * 46);
    EXPECT_EQ(t.mid(3 * 46, 46), tuningrecord(layout.tunings[4]));
    EXPECT_EQ(core::state().nbtunings, 25);
    EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
}

TEST_F(OpenSet, PartialTuningRecordIsIgnored) {
    XyLayout layout = makelayout(1, 2, false, false, 1);
    layout.extra = "x"; // a tuning part of 47 bytes
    MsgScript msgs(rt::messageSeam(), {{msgtext(861), 1}});
    openset(buildxy(layout));
    EXPECT_EQ(readbytes(core::state().curfile5), tuningrecord(layout.tunings[0]));
    // 47 / 46 gives one whole record; the remainder of 1 only brings up message 861.
    EXPECT_EQ(core::state().nbtunings, 1);
}

TEST_F(OpenSet, MorePointRecordsThanDeclaredAsksAndUsesTheDeclared) {
    XyLayout layout = makelayout(1, 3);
    layout.extra = pointrecord(9, 9, 1, 4); // behind everything: no whole tuning record
    // In the order shown: unpacking finds 30 bytes, which is no multiple of 46, then checkxyfile
    // finds room for four points where the curve records declare three.
    MsgScript msgs(rt::messageSeam(), {{msgtext(861), 1}, {msgtext(977), rt::btnYes}});
    openset(buildxy(layout));
    EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(core::state().nbptrecs, 3);
}

TEST_F(OpenSet, RefusalsShowTheirMessageAndLeaveTheFileUntouched) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int message; // 0: refused without a message
        int16_t answer;
    };
    XyLayout many = makelayout(1, 1);
    QByteArray big = buildxy(many);
    // The curve count is a 16-bit number at offset 5. With 527 curves, 62 * 527 + 106 = 32780
    // exceeds 32767 and the open is refused as an overflow; 526 would give 32718 and pass that
    // check.
    big[5] = static_cast<char>(527 & 0xff);
    big[6] = static_cast<char>(527 >> 8);
    XyLayout nopoints = makelayout(1, 0);
    QByteArray grid = buildxy(nopoints);
    grid.replace(0, 5, "88888");
    // The literal is split because the d, e and a after \x00 would be read as more hex digits. The
    // lower-case m is the only fault: the 29 bytes match 8 * 2 + 13 for two values.
    QByteArray tms("00000m\x02\x00"
                   "deas",
                   12);
    tms += QByteArray(1 + 16, ' ');
    const Case cases[] = {
        {"empty", QByteArray(), 0, 0},
        {"527 curves", big, 883, 1},
        {"no coordinates", buildxy(nopoints), 1080, 1},
        {"grid file without points", grid, 1095, 1},
        {"lower-case periodicity", tms, 36, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // openregroup does not clear abortflag, so one left by an earlier case would satisfy the
        // check of the next.
        model::reset();
        const QString p = write(QStringLiteral("refus.xy"), c.bytes);
        {
            MsgScript msgs(rt::messageSeam());
            if (c.message) msgs.expect(msgtext(c.message), c.answer);
            choose(p);
            core::openregroup();
        }
        // Not compared with "n", because an empty file leaves openresult blank.
        EXPECT_NE(core::state().openresult, QStringLiteral("o"));
        // A wrong periodicity letter ends the open with "n" alone, without setting abortflag.
        if (c.message != 36) { EXPECT_EQ(core::state().abortflag, QStringLiteral("O")); }
        EXPECT_EQ(readbytes(p), c.bytes);
        core::regroupement();
        EXPECT_EQ(readbytes(p), c.bytes);
    }
}

TEST_F(OpenSet, SetCutInItsCommentsStillUnpacksCurvesAndParameters) {
    const XyLayout layout = makelayout(1, 3);
    // At 300 bytes the comments do not fit, so the point count is estimated from the file length:
    // (300 - 62 - 103) / 30 gives 4 against 3 declared, hence message 977.
    const QByteArray bytes = buildxy(layout).left(300);
    // The points seem to run into the missing comments: the open asks whether to go on.
    MsgScript msgs(rt::messageSeam(), {{msgtext(839), 1}, {msgtext(977), rt::btnYes}});
    openset(bytes);
    EXPECT_EQ(readbytes(core::state().curfile2), curverecord(layout.curves[0]));
    EXPECT_EQ(readbytes(core::state().curfile3), paramrecord(layout));
    // The name is set, but tunings are only looked for behind comments that are present, so no
    // file is written.
    EXPECT_FALSE(QFileInfo::exists(core::state().curfile5));
}

TEST_F(OpenSet, DeseasonalisationFileGoesToItsTwoCompanions) {
    QByteArray tms("00000M\x02\x00"
                   "deas",
                   12);
    // One byte separates the 12-byte header from the values, which start at position 14; it goes
    // to neither companion.
    tms += ' ';
    tms += QByteArray("AAAAAAAABBBBBBBB");
    const QString p = write(QStringLiteral("serie.tms"), tms);
    choose(p);
    core::openregroup();
    EXPECT_EQ(core::state().setkind, QStringLiteral("deseas"));
    EXPECT_EQ(readbytes(path("serie")), tms.left(12));
    EXPECT_EQ(readbytes(path("serieW")), QByteArray("AAAAAAAABBBBBBBB"));
}

// Another set opened over one with changes no save has written (one-curve
// arithmetic writes only the working copy): the changes are not dropped but
// left for the next open of that set, which offers them back.
TEST_F(OpenSet, OpeningAnotherSetOverUnsavedChangesLeavesThemToBeOfferedBack) {
    const QByteArray bytes = buildxy(makelayout(2, 5, false));
    const QString first = openset(bytes);
    const QByteArray point = pointrecord(7.5, 8.5, 1, 3);
    core::putpoints(3, point);
    // This open finds the first set changed, so releaseprevious detaches its workspace instead of
    // releasing it.
    const QString second = openset(bytes, QStringLiteral("autre.xy"));
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(readbytes(first), bytes);
    EXPECT_FALSE(readbytes(path("mesures0")).size()) << "counted out of the first set";
    EXPECT_FALSE(core::state().modtable[1]) << "the second set is not changed";
    core::regroupement();
    EXPECT_EQ(readbytes(second), bytes);
    choose(first);
    {
        // Answering Yes adopts the workspace and marks its files as changed, so the regroupement
        // below writes the point into the set.
        MsgScript msgs(rt::messageSeam(), {{first.left(25), rt::btnYes}});
        core::openregroup();
    }
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    core::regroupement();
    // Points start at offset 62 * 2 + 105 = 229 for two curves; two records of 30 bytes further,
    // at 289, lies point 3.
    EXPECT_EQ(readbytes(first).mid(62 * 2 + 105 + 30 * 2, 30), point);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

/*
 * Runs the conversions on files built for a known release and compares the results byte for byte
 * with files built for the next one. The later tests make things go wrong through the fault hooks,
 * locks, cut files and occupied names, and check that the user's file keeps its bytes and that a
 * box tells of the failure. Most of them check the number of boxes as well, as a failing run shows
 * one box per bad file and then a closing one.
 */
#include "dralbo/convert.h"

#include "dralbo/testutil.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {

class Convert : public FolderTest {
  protected:
    // The order matters: a conversion takes just the release the one before it produces, so one
    // pass carries an R0 file to R5. The folder is listed once, before the first conversion, so
    // backups made on the way are not in the list.
    void chain() {
        const dralbo::Folder f = folder();
        dralbo::conv1(f);
        dralbo::conv2(f);
        dralbo::conv3(f);
        dralbo::conv4(f);
        dralbo::conv5a(f);
        dralbo::conv5b(f);
        dralbo::conv5c(f);
    }
};

// The junk is what conversion 2 cuts off, which makes the files before and after it differ.
Set sample() {
    Set s;
    s.junk = "restes de l'ancienne version";
    return s;
}

using Conv = dralbo::RunResult (*)(const dralbo::Folder&);

} // namespace

TEST_F(Convert, EachConversionTakesItsReleaseToTheNextAndKeepsItsBackup) {
    const Set s0 = sample(), s2 = afterconv(2, s0), s3 = afterconv(3, s2), s4 = afterconv(4, s3),
              s5a = afterconv(51, s4), s5b = afterconv(52, s5a);
    Set ext = s5b;
    // The same conversion with the other size of comment block; a wrong size would put the last
    // marker in the wrong place.
    ext.ext = 'X';
    struct Step {
        const char* what;
        Conv conv;
        QString name;
        QByteArray in, out;
        const char* backup;
    };
    // A row holds the whole input, the whole expected output and the backup's suffix. The output
    // of one step is the input of the next, so the rows together cover the chain from R0 to R5.
    const Step steps[] = {
        {"conv1", dralbo::conv1, "Essai.xy", buildxy(Release::R0, s0), buildxy(Release::R1, s0), "0"},
        {"conv2", dralbo::conv2, "Essai.xy", buildxy(Release::R1, s0), buildxy(Release::R2, s2), "1"},
        {"conv3", dralbo::conv3, "Essai.xy", buildxy(Release::R2, s2), buildxy(Release::R3, s3), "2"},
        {"conv4", dralbo::conv4, "Essai.xy", buildxy(Release::R3, s3), buildxy(Release::R4, s4), "4"},
        {"conv5a", dralbo::conv5a, "Essai.xy", buildxy(Release::R4, s4), buildxy(Release::R4a, s5a), "5"},
        {"conv5b", dralbo::conv5b, "Essai.xy", buildxy(Release::R4a, s5a), buildxy(Release::R4b, s5b), "6"},
        {"conv5c", dralbo::conv5c, "Essai.xy", buildxy(Release::R4b, s5b), buildxy(Release::R5, s5b), "7"},
        {"conv5c 212-byte comments", dralbo::conv5c, "Essai.xy", buildxy(Release::R4b, ext),
         buildxy(Release::R5, ext), "7"},
        {"conv1 .tms", dralbo::conv1, "Essai.TMS", buildtms(false), buildtms(true), "0"},
        {"conv1 .lin", dralbo::conv1, "essai.lin", buildlin(false), buildlin(true), "0"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // Emptied for each step, since the directory listing below is compared exactly.
        QDir(dir()).removeRecursively();
        QDir().mkpath(dir());
        write(st.name, st.in);
        {
            Boxes boxes;
            const dralbo::RunResult r = st.conv(folder());
            EXPECT_EQ(r.converted, 1);
            EXPECT_EQ(r.failed, 0);
            // A box must appear even when nothing fails; its text differs between the conversions.
            EXPECT_FALSE(boxes.texts.isEmpty());
        }
        EXPECT_EQ(read(st.name), st.out);
        EXPECT_EQ(read(st.name + st.backup), st.in);
        // The name on disk is kept: nothing in capitals beside it, no work file left.
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files), (QStringList{st.name, st.name + st.backup}));
        // A second run finds nothing of its release and changes nothing.
        Boxes boxes;
        EXPECT_EQ(st.conv(folder()).converted, 0);
        EXPECT_EQ(read(st.name), st.out);
        EXPECT_EQ(read(st.name + st.backup), st.in);
    }
}

TEST_F(Convert, OldWholeNumbersBecomeSingles) {
    Set s = afterconv(2, sample());
    write("a.xy", buildxy(Release::R2, s));
    Boxes boxes;
    dralbo::conv3(folder());
    dralbo::conv4(folder());
    // Offsets here count from 0, so the first curve record starts at 102, which is position 103 in
    // the converter.
    const QByteArray b = read("a.xy");
    EXPECT_EQ(rt::getF32(b, 19), -12.0f);                     // x shift
    EXPECT_EQ(rt::getF32(b, 102 + 44), 3.0f);                 // weight of curve 1
    // Two bytes further than in the old record, because the weight in front of it grew from two
    // bytes to four.
    EXPECT_EQ(rt::getI16(b, 102 + 48), 4);                    // its colour behind it
    EXPECT_EQ(b.mid(93, 8), QByteArray("\0\0\0\0\0\0an", 8)); // fields the old header lacks are zeros
}

TEST_F(Convert, WholeChainEndsInTheCurrentLayoutAndASecondRunChangesNothing) {
    const Set s0 = sample();
    const Set s5 = afterconv(52, afterconv(51, afterconv(4, afterconv(3, afterconv(2, s0)))));
    Set tuned = afterconv(2, s0);
    // Set on an R2 file, which conversion 2 passes over.
    tuned.tunings = 3;
    const Set tuned5 = afterconv(52, afterconv(51, afterconv(4, afterconv(3, tuned))));
    write("zero.xy", buildxy(Release::R0, s0));
    write("un.XY", buildxy(Release::R1, s0));
    write("deux.xy", buildxy(Release::R2, tuned));
    write("trois.xy", buildxy(Release::R3, afterconv(3, afterconv(2, s0))));
    write("quatre.xy", buildxy(Release::R4, afterconv(4, afterconv(3, afterconv(2, s0)))));
    write("cinq.xy", buildxy(Release::R5, s5));
    write("saison.tms", buildtms(false));
    write("relation.lin", buildlin(false));
    write("notes.txt", "rien");
    Boxes boxes;
    chain();
    // Conversions 1 to 4 and 5c show this message; 5a and 5b have boxes of their own.
    EXPECT_EQ(boxes.texts.filter(QStringLiteral("process succeeded")).size(), 5)
        << boxes.texts.join('\n').toStdString();
    for (const char* n : {"zero.xy", "un.XY", "trois.xy", "quatre.xy", "cinq.xy"}) {
        SCOPED_TRACE(n);
        // Files that entered the chain at five different releases must end up identical.
        EXPECT_EQ(read(n), buildxy(Release::R5, s5));
    }
    EXPECT_EQ(read("deux.xy"), buildxy(Release::R5, tuned5)); // tunings survive from R2 on
    // Conversion 1 is the one step that takes a series, so the result is the R1 form.
    EXPECT_EQ(read("saison.tms"), buildtms(true));
    EXPECT_EQ(read("relation.lin"), buildlin(true));
    EXPECT_EQ(read("notes.txt"), "rien");
    // Every backup of the chain, conversion 2's among them.
    for (const char* d : {"0", "1", "2", "4", "5", "6", "7"})
        EXPECT_TRUE(QFile::exists(path("zero.xy") + d)) << d;
    EXPECT_EQ(read("zero.xy0"), buildxy(Release::R0, s0));
    EXPECT_EQ(read("zero.xy1"), buildxy(Release::R1, s0));
    // Already R5 at the start, so no conversion took it and no backup was made.
    EXPECT_FALSE(QFile::exists(path("cinq.xy0")));

    // The snapshot includes the backups, so a second chain that rewrote or added one would show up
    // too.
    const auto before = snapshot();
    chain();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Convert, BadFilesGetTheirMessageStayAsTheyWereAndTheRunGoesOn) {
    const QByteArray good = buildxy(Release::R0, sample());
    // Cut to 1500 bytes, so that the layout no longer fits.
    write("a_tronque.xy", good.left(1500));
    write("b_inconnu.xy", QByteArray(4000, 'z'));
    const QString ro = write("c_lecture.xy", good);
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup);
    write("d_verrou.xy", good);
    write("e_ouvert.xy", good);
    write("e_ouvert0", QByteArray("*****\x01\x00", 7)); // the main program's lock file
    write("f_bon.xy", good);
    write("g_bon.tms", buildtms(false));
    dralbo::Folder f = folder();
    // Inserted second, which fixes the order of the boxes checked below.
    f.names.insert(1, QStringLiteral("a_disparu.xy")); // listed, gone since
    // Number 9 keeps clear of 1 and 2, which the converter opens itself. While this lock is held,
    // the conversion of the file ends in the general error message.
    rt::fileOpen(9, path("d_verrou.xy"), rt::OpenMode::Binary, rt::Access::Default, rt::Share::LockReadWrite);
    const auto before = snapshot();
    Boxes boxes;
    const dralbo::RunResult r = dralbo::conv1(f);
    rt::fileClose(9);
    EXPECT_EQ(r.converted, 2);
    EXPECT_EQ(r.failed, 6);
    // One box for each of the six bad files and the closing one.
    ASSERT_EQ(boxes.texts.size(), 7) << boxes.texts.join('\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("a_tronque.xy has not expected format"));
    EXPECT_TRUE(boxes.texts[1].contains("path error, make sure that : " + path("a_disparu.xy")));
    EXPECT_TRUE(boxes.texts[2].contains("b_inconnu.xy has not expected format"));
    EXPECT_TRUE(boxes.texts[3].contains(path("c_lecture.xy") + " is not read only"));
    EXPECT_TRUE(boxes.texts[4].startsWith("erreur : ")) << boxes.texts[4].toStdString();
    EXPECT_TRUE(boxes.texts[4].contains("d_verrou.xy"));
    EXPECT_TRUE(boxes.texts[5].contains("e_ouvert.xy is in use"));
    EXPECT_EQ(boxes.texts[6], "process ended : 2 files converted, 6 files not converted");
    auto after = snapshot();
    for (const auto& [name, bytes] : before) {
        // These two are the good files, whose bytes are meant to change.
        if (name.startsWith("f_") || name.startsWith("g_")) continue;
        EXPECT_EQ(after[name], bytes) << name.toStdString();
    }
    EXPECT_EQ(after["f_bon.xy"], buildxy(Release::R1, sample()));
    EXPECT_EQ(after.size(), before.size() + 2); // the two backups, nothing else
}

TEST_F(Convert, AFailureInTheMiddleLosesNothing) {
    const Set s0 = sample();
    for (const char* phase : {"backup", "work", "replace"}) {
        SCOPED_TRACE(phase);
        for (Conv conv : {dralbo::conv1, dralbo::conv2}) {
            QDir(dir()).removeRecursively();
            QDir().mkpath(dir());
            const QByteArray in = buildxy(conv == dralbo::conv1 ? Release::R0 : Release::R1, s0);
            write("a.xy", in);
            // Raises a disk-full error at the chosen phase and lets the others pass.
            dralbo::convfaulthook() = [phase](const char* p) {
                if (QByteArray(p) == phase) rt::raise(rt::errDiskFull);
            };
            Boxes boxes;
            const dralbo::RunResult r = conv(folder());
            // Removed before the checks: a failing ASSERT leaves the test at once and would let
            // the hook break the tests that follow.
            dralbo::convfaulthook() = nullptr;
            EXPECT_EQ(r.converted, 0);
            EXPECT_EQ(read("a.xy"), in);
            EXPECT_FALSE(QFile::exists(path("a.xy00")));
            // For conversion 1 this is the work file and must be gone. For conversion 2 the same
            // name is the backup, which may stay.
            EXPECT_FALSE(conv == dralbo::conv1 && QFile::exists(path("a.xy1")));
            ASSERT_EQ(boxes.texts.size(), 2);
            EXPECT_TRUE(boxes.texts[0].startsWith("erreur : "));
            EXPECT_EQ(boxes.texts[1], "process ended : 0 files converted, 1 files not converted");
        }
    }
}

// The converted file's own put in place fails at its sync, close or rename
// (the third file put in place, after the work file and the backup): the
// user's file keeps its bytes and the failure is told.
TEST_F(Convert, AReplacementThatCannotBePutInPlaceLosesNothing) {
    const Set s0 = sample();
    for (const char* step : {"sync", "close", "rename"}) {
        SCOPED_TRACE(step);
        for (Conv conv : {dralbo::conv1, dralbo::conv2}) {
            QDir(dir()).removeRecursively();
            QDir().mkpath(dir());
            const QByteArray in = buildxy(conv == dralbo::conv1 ? Release::R0 : Release::R1, s0);
            write("a.xy", in);
            int puts = 0;
            // A put in place reaches its sync once, so counting syncs numbers the puts. Close and
            // rename come after the sync, so the count is already 3 when they are reached for the
            // replacement. Returning 0 lets a step go ahead.
            rt::putFaultHook() = [step, &puts](const char* at) {
                if (QByteArray(at) == "sync") ++puts;
                return puts == 3 && QByteArray(at) == step ? EIO : 0;
            };
            Boxes boxes;
            const dralbo::RunResult r = conv(folder());
            rt::putFaultHook() = nullptr;
            // Shows that the fault hit the replacement and not the work file or the backup. The
            // two conversions make those in opposite order, but the replacement is third in both.
            EXPECT_EQ(puts, 3);
            EXPECT_EQ(r.converted, 0);
            EXPECT_EQ(read("a.xy"), in);
            EXPECT_FALSE(QFile::exists(path("a.xy00")));
            ASSERT_EQ(boxes.texts.size(), 2);
            EXPECT_TRUE(boxes.texts[0].startsWith("erreur : ")) << boxes.texts[0].toStdString();
        }
    }
}

TEST_F(Convert, CopyrestReportsItsFailure) {
    write("a", "0123456789");
    rt::fileOpen(1, path("a"), rt::OpenMode::Binary, rt::Access::Read);
    rt::fileOpen(2, path("b"), rt::OpenMode::Binary);
    // Positions count from 1, so 4 is the character '3', and 10 - 4 + 1 = 7 bytes are copied.
    dralbo::copyrest(1, 2, 4);
    rt::fileClose(2);
    EXPECT_EQ(read("b"), "3456789");
    // The target now exists and is opened for reading, so the first write to it must raise an
    // error.
    rt::fileOpen(2, path("b"), rt::OpenMode::Binary, rt::Access::Read);
    EXPECT_THROW(dralbo::copyrest(1, 2, 1), rt::Error); // a target that cannot be written
    rt::fileCloseAll();
}

TEST_F(Convert, TooManyCurvesForTheOldPositionsIsAnAnomaly) {
    Set s;
    // 600 records of 56 bytes take 33600 bytes, beyond the 16-bit limit of 32767. The overflow
    // comes up while the points are counted, at record 587, whose offset would be 586 * 56 =
    // 32816.
    s.curves.assign(600, Curve{1, "c", 1, 1, 0});
    write("big.xy", buildxy(Release::R1, [&] {
              Set t = s;
              t.junk = "zz";
              return t;
          }()));
    write("ok.xy", buildxy(Release::R1, sample()));
    Boxes boxes;
    const dralbo::RunResult r = dralbo::conv2(folder());
    // ok.xy comes after big.xy and is still converted, so the overflow ends one file and not the
    // run.
    EXPECT_EQ(r.converted, 1);
    EXPECT_TRUE(boxes.texts[0].contains("big.xy has not expected format"));
}

TEST_F(Convert, AFailingDiskIsReportedWhicheverFileItHits) {
    // conv1 writes its work file first, conv2 its backup: the first write fails.
    for (Conv conv : {dralbo::conv1, dralbo::conv2}) {
        QDir(dir()).removeRecursively();
        QDir().mkpath(dir());
        const QByteArray in = buildxy(conv == dralbo::conv1 ? Release::R0 : Release::R1, sample());
        write("a.xy", in);
        int writes = 0;
        // The first write of the run reports a full disk, later ones succeed.
        rt::writeFaultHook() = [&](qsizetype) { return ++writes == 1 ? ENOSPC : 0; };
        Boxes boxes;
        const dralbo::RunResult r = conv(folder());
        rt::writeFaultHook() = nullptr;
        EXPECT_EQ(r.converted, 0);
        EXPECT_EQ(read("a.xy"), in);
        // Hidden files are listed as well, so a scratch copy left behind by the failed write would
        // be seen.
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.xy"}));
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_TRUE(boxes.texts[0].startsWith("erreur : ")) << boxes.texts[0].toStdString();
    }
}

TEST_F(Convert, NamesTakenByLinksOrFoldersAreRefused) {
    const QByteArray in = buildxy(Release::R0, sample());
    write("a.xy", in);
    write("b.xy", in);
    const QString victim = write("victim", "untouched");
    // Writing the backup through this link would destroy the victim file.
    ASSERT_TRUE(QFile::link(victim, path("a.xy0"))); // conv1's backup name
    // A folder under the work name, so the second of the two checked names is covered as well.
    QDir(dir()).mkdir("b.xy1");                      // conv1's work name
    Boxes boxes;
    const dralbo::RunResult r = dralbo::conv1(folder());
    EXPECT_EQ(r.converted, 0);
    EXPECT_EQ(r.failed, 2);
    // Two refusals and the closing box.
    ASSERT_EQ(boxes.texts.size(), 3);
    EXPECT_TRUE(boxes.texts[0].contains("the name : " + path("a.xy0") + " is taken"));
    EXPECT_TRUE(boxes.texts[1].contains("the name : " + path("b.xy1") + " is taken"));
    EXPECT_EQ(read("victim"), "untouched");
    EXPECT_EQ(read("a.xy"), in);
    EXPECT_EQ(read("b.xy"), in);
    EXPECT_TRUE(QFileInfo(path("a.xy0")).isSymLink());
}

// A set in the folder that is a link to a file elsewhere: that file is
// converted, with its backup beside it, and the link stays a link.
TEST_F(Convert, ASetThatIsALinkConvertsTheFileItNames) {
    const QByteArray in = buildxy(Release::R0, sample());
    ASSERT_TRUE(QDir(dir()).mkdir("ailleurs"));
    const QString real = write("ailleurs/vrai.xy", in);
    ASSERT_TRUE(QFile::link(real, path("lien.xy")));
    Boxes boxes;
    // The list holds the link's name; run resolves it before calling convertone, so the backup and
    // work names are formed from the real path.
    const dralbo::RunResult r = dralbo::conv1(folder());
    EXPECT_EQ(r.converted, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_TRUE(QFileInfo(path("lien.xy")).isSymLink());
    EXPECT_EQ(read("ailleurs/vrai.xy"), buildxy(Release::R1, sample()));
    EXPECT_EQ(read("ailleurs/vrai.xy0"), in);
    // Nothing was put beside the link. The subfolder is not listed, since directories are not
    // asked for.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::System), QStringList{"lien.xy"});
}

// A converter killed while it wrote a backup or a work file left their
// scratch copies beside the set: the next run over the set removes them,
// and only them.
TEST_F(Convert, ScratchCopiesOfAKilledRunAreRemovedByTheNext) {
    write("essai.xy", buildxy(Release::R0, Set{}));
    // Suffixes of a backup and of a work file, with six hex digits, one digit, and a suffix that
    // belongs to another conversion than the one run here.
    const char* left[] = {"essai.xy0.tmp1a2b3c", "essai.xy00.tmpf", "essai.xy7.tmp0"};
    // In order: no digit, letters that are not hex, a suffix no conversion uses, seven digits
    // instead of at most six, and the scratch copy of another set.
    const char* kept[] = {"essai.xy0.tmp", "essai.xy0.tmpxyz", "essai.xy3.tmpab", "essai.xy0.tmp1234567",
                          "autre.xy0.tmp1a2b3c"};
    for (const char* n : left) write(n, "partial");
    for (const char* n : kept) write(n, "mine");
    {
        Boxes boxes;
        dralbo::conv1(folder());
        // The sweep happens inside the ordinary conversion, which goes on and succeeds in the same
        // run.
        EXPECT_EQ(boxes.last(), "process succeeded : 1 files converted");
    }
    for (const char* n : left) EXPECT_FALSE(QFile::exists(path(n))) << n;
    for (const char* n : kept) EXPECT_EQ(read(n), "mine") << n;
    EXPECT_EQ(read("essai.xy"), buildxy(Release::R1, Set{}));
    EXPECT_EQ(read("essai.xy0"), buildxy(Release::R0, Set{}));
}

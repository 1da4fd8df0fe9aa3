// The Fisher build's questions, its source and table files, and the viewer.
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/vbstr.h"
#include "tablegen/dialogs.h"
#include "tablegen/fisher.h"
#include "tablegen/fishergrid.h"
#include "tablegen/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace tablegen::testing {
namespace {

using rt::btnCancel;
using rt::btnNo;
using rt::btnOK;
using rt::btnYes;
using rt::PromptReply;

// Fixture for tests that run buildfisher or viewfisher whole. A test first queues the messages,
// file choices and typed answers it foresees, in the order they should come up, then makes the
// call and checks the files, the state and the recorded requests. The script must therefore be
// complete before the call, and the four opening messages take indexes 0 to 3 of asked() and
// requests().
class FisherBuild : public TableTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, because source() builds its path on folder().
        TableTest::SetUp();
        grid = makeFisherGrid();
        // The file holds exactly the bytes kept in grid, so a test can damage a copy or compare
        // against the original.
        writeAll(source(), grid);
    }
    QString source() const { return folder() + "/tolvarak"; }
    QString table() const { return folder() + "/quentab"; }
    // The questions up to the limits, with the default source and name.
    static void expectStart(Msg& m) {
        // These hold for the default names only. A test that answers No to the source or Yes to
        // the other name must spell out its own list, since a file dialog then comes in between.
        m.expect("calculer la table de Fisher", btnYes)
            .expect("table source appelée 'tolvarak'", btnYes)
            .expect("une loi de fisher", btnOK)
            .expect("autre nom que 'Quentab'", btnNo);
    }
    static void expectEnd(Msg& m) {
        // The size message comes after both limits are known, so whatever a test expects about the
        // limits has to be queued between expectStart and this.
        m.expect("la taille du fichier résultant", btnOK)
            .expect("veuillez attendre", btnOK)
            .expect("La création du fichier", btnOK);
    }
    QByteArray grid;
    FakeShell shell;
};

TEST_F(FisherBuild, DefaultBuildWritesTheTableAndReportsSizes) {
    Msg m(rt::messageSeam());
    expectStart(m);
    expectEnd(m);
    Prompt p(rt::promptSeam(),
             {{"numérateur", PromptReply::answer("100")}, {"dénominateur", PromptReply::answer("100")}});
    buildfisher(shell);
    const QByteArray t = readAll(table());
    // 100 by 100 degrees at 8 bytes a record: 16-bit denominator, 16-bit numerator, then a 4-byte
    // float, with no header.
    ASSERT_EQ(t.size(), 80000);
    // The numerator runs fastest, so the first 100 records all have denominator 1 and byte 800
    // opens denominator 2.
    EXPECT_EQ(i16At(t, 100 * 8), 2); // record 101 is (2, 1)
    EXPECT_EQ(i16At(t, 100 * 8 + 2), 1);
    // 79992 is 9999 * 8, the start of the last record, which carries both limits; the viewer's
    // tests rely on that.
    EXPECT_EQ(i16At(t, 79992), 100);
    EXPECT_EQ(i16At(t, 79994), 100);
    // Index 4 is the first message after the four opening ones; 80000 bytes over a million gives
    // 0.08.
    EXPECT_TRUE(m.asked()[4].contains(" sera de : 0.08  Mo"));
    EXPECT_TRUE(m.asked()[5].contains("environ 0.02 mn"));
    EXPECT_TRUE(m.asked()[6].contains("quentab réalisée pour 100 DL par 100 DL"));
    EXPECT_EQ(p.requests()[0].defaultText, "100");
    EXPECT_EQ(p.requests()[0].title, "paramêtres");
    EXPECT_EQ(m.requests()[3].style[2], 256); // No is the default of the name question
    ASSERT_EQ(shell.statuses.size(), 2);
    EXPECT_TRUE(shell.statuses[0].startsWith("un temps d'environ0.02 mn"));
    EXPECT_TRUE(shell.status().startsWith("La création du fichier quentab"));
    EXPECT_EQ(state().fishermark, "lancement");
}

TEST_F(FisherBuild, LimitAnswersAreCheckedAndTakenByTheirWholePart) {
    // With a comma as separator, "12,7" must still read as 12 and "999.9", typed with a point, as
    // 999. The size is then shown with the comma too.
    rt::setDecimalSepForTests(',');
    Msg m(rt::messageSeam());
    expectStart(m);
    // One refusal each for 0, -3, 1001 and abc; every one brings back the numerator question
    // alone.
    for (int i = 0; i < 4; ++i) m.expect("saisie erronnée, recommencez", btnOK);
    // Cancelling the denominator and answering Yes repeats only the denominator; the 12 already
    // accepted stays.
    m.expect("voulez-vous resaisir", btnYes);
    expectEnd(m);
    Prompt p(rt::promptSeam(), {{"numérateur", PromptReply::answer("0")},
                                {"numérateur", PromptReply::answer("-3")},
                                {"numérateur", PromptReply::answer("1001")},
                                {"numérateur", PromptReply::answer("abc")},
                                {"numérateur", PromptReply::answer("12,7")},
                                {"dénominateur", PromptReply::cancel()},
                                {"dénominateur", PromptReply::answer("999.9")}});
    buildfisher(shell);
    EXPECT_EQ(state().numlimit, 12);
    EXPECT_EQ(state().denlimit, 999);
    EXPECT_EQ(readAll(table()).size(), 999 * 12 * 8);
    // Index 9 follows four opening messages, four refusals and the question about entering again.
    // 999 * 12 * 8 is 95904 bytes, hence 0,095904.
    EXPECT_TRUE(m.asked()[9].contains("0,095904  Mo")) << m.asked()[9].toStdString();
}

TEST_F(FisherBuild, DecliningLeavesWithNothingWritten) {
    {
        // Each block ends its Msg before the next one is made, so the scripts do not run into one
        // another.
        Msg m(rt::messageSeam(), {{"calculer la table", btnNo}});
        buildfisher(shell);
    }
    {
        Msg m(rt::messageSeam());
        expectStart(m);
        m.expect("voulez-vous resaisir", btnNo);
        // An empty answer leads to the same question as a cancelled prompt, and No there ends the
        // build.
        Prompt p(rt::promptSeam(), {{"numérateur", PromptReply::answer("")}});
        buildfisher(shell);
    }
    {
        // Cancel at the source question leaves, whereas No would go on to choose another file.
        Msg m(rt::messageSeam(), {{"calculer", btnYes}, {"tolvarak", btnCancel}});
        buildfisher(shell);
    }
    EXPECT_FALSE(QFileInfo::exists(table()));
}

TEST_F(FisherBuild, CancelAtTheSizeAsksBothLimitsAgain) {
    Msg m(rt::messageSeam());
    expectStart(m);
    // Cancel here goes back to the numerator, not to the opening questions, so only the size
    // message is expected again.
    m.expect("la taille du fichier", btnCancel);
    expectEnd(m);
    Prompt p(rt::promptSeam(), {{"numérateur", PromptReply::answer("5")},
                                {"dénominateur", PromptReply::answer("5")},
                                {"numérateur", PromptReply::answer("2")},
                                {"dénominateur", PromptReply::answer("3")}});
    buildfisher(shell);
    // 2 by 3 degrees make 6 records; a table of 25 would mean the first pair of limits had been
    // kept.
    EXPECT_EQ(readAll(table()).size(), 6 * 8);
}

TEST_F(FisherBuild, ChosenNamesKeepTheirWholePath) {
    QDir().mkpath(home() + "/elsewhere/sources");
    const QString src = home() + "/elsewhere/sources/my_long_grid_name";
    const QString dst = home() + "/elsewhere/fisher_table_long_name.bin";
    writeAll(src, grid);
    // With the default grid gone, the build can succeed only by reading the chosen file.
    QFile::remove(source());
    Msg m(rt::messageSeam(),
          {{"calculer", btnYes}, {"tolvarak", btnNo}, {"une loi", btnOK}, {"autre nom", btnYes}});
    expectEnd(m);
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(src)}, {"save", rt::FileReply::choose(dst)}});
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("4")}, {"", PromptReply::answer("6")}});
    buildfisher(shell);
    EXPECT_EQ(readAll(dst).size(), 24 * 8);
    EXPECT_TRUE(m.asked().last().contains(dst));
    EXPECT_EQ(f.requests()[0].filter, tableFilter);
    // The chosen name replaces the default one; no second copy may appear under it.
    EXPECT_FALSE(QFileInfo::exists(table()));
}

TEST_F(FisherBuild, NewUserBuildsFromTheInstalledGrid) {
    removeFolder(); // no tables folder and no grid of the user's own yet
    const QString shipped = rt::installShareDir() + "/tolvarak";
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    // The installed grid must match makeFisherGrid byte for byte, otherwise the comparison with
    // the user's copy below would fail for the wrong reason.
    EXPECT_EQ(readAll(shipped), grid);
    Msg m(rt::messageSeam());
    expectStart(m);
    expectEnd(m);
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("2")}, {"", PromptReply::answer("2")}});
    buildfisher(shell);
    EXPECT_EQ(readAll(table()).size(), 32);
    // In Qt's permission flags 0x0070 is the group and 0x0007 is everyone else, so the new folder
    // must be open to its owner alone.
    EXPECT_EQ(QFileInfo(folder()).permissions() & 0x0077, 0);
    EXPECT_EQ(readAll(source()), grid) << "the user now has the grid the question names";
}

TEST_F(FisherBuild, TablesFolderThatCannotBeMadeIsToldBeforeAnyQuestion) {
    const QString parent = QFileInfo(folder()).absolutePath();
    ASSERT_TRUE(QDir(parent).removeRecursively());
    // A plain file now stands where the parent folder should be, so creating the tables folder
    // fails whatever rights the test runs with.
    writeAll(parent, "not a folder");
    Msg m(rt::messageSeam(), {{"des tables statistiques n'existe pas et ne peut pas être créé", btnOK}});
    buildfisher(shell);
    EXPECT_EQ(m.requests().size(), 1u);
    QFile::remove(parent);
}

TEST_F(FisherBuild, BadSourcesAreReportedAndLeaveNoTable) {
    // Missing: reported as missing, never created.
    QFile::remove(source());
    const QString missing = folder() + "/no_such_grid";
    {
        Msg m(rt::messageSeam(),
              {{"calculer", btnYes}, {"tolvarak", btnNo}, {"une loi", btnOK}, {"autre nom", btnNo}});
        // The missing source is reported only after the limits, the size and the waiting message;
        // No then ends the build.
        m.expect("la taille", btnOK).expect("veuillez attendre", btnOK).expect("introuvable", btnNo);
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(missing)}});
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("3")}, {"", PromptReply::answer("3")}});
        buildfisher(shell);
    }
    // Guards against opening the source in a mode that creates it, which would leave an empty file
    // behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(FisherBuild, ShortSourceAsksAgainFromTheSourceQuestion) {
    // A full grid is 52 rows of 25 four-byte floats, 5200 bytes; dropping 4 removes row 52, column
    // 25.
    writeAll(source(), grid.left(5196));
    Msg m(rt::messageSeam());
    expectStart(m);
    // No at the short-file message returns to the source question without repeating the very first
    // one.
    m.expect("la taille", btnOK).expect("veuillez attendre", btnOK).expect("5196  au lieu de 5200)", btnNo);
    m.expect("tolvarak", btnYes).expect("une loi", btnOK).expect("autre nom", btnNo);
    // The second time Yes accepts the short file and the build carries on to the end.
    m.expect("la taille", btnOK).expect("veuillez attendre", btnOK).expect("5196  au lieu", btnYes);
    m.expect("La création", btnOK);
    Prompt p(rt::promptSeam());
    // Two rounds of two limits each, because the return to the source question also asks the
    // limits again.
    for (int i = 0; i < 4; ++i) p.expect("", PromptReply::answer("1000"));
    buildfisher(shell);
    const QByteArray t = readAll(table());
    ASSERT_EQ(t.size(), 8000000);
    // The missing value is row 52's, which the build never reads.
    loadFisherGrid(grid);
    EXPECT_EQ(t, computeFisherTable(1000, 1000));
}

TEST_F(FisherBuild, CorruptSourceIsRefused) {
    QByteArray bad = grid;
    const float nan = NAN;
    // Rows and columns count from 1 and rows are stored whole, so the cell is at byte ((45 * 25) +
    // 21) * 4 = 4584. Row 46 and column 22 lie outside what a 10 by 10 table needs, so the check
    // has to cover the grid and not just the cells in use.
    std::memcpy(bad.data() + ((46 - 1) * 25 + 22 - 1) * 4, &nan, 4);
    writeAll(source(), bad);
    // An earlier table is put in place to show that a refused source leaves it untouched.
    writeAll(table(), "old table");
    Msg m(rt::messageSeam());
    expectStart(m);
    m.expect("la taille", btnOK).expect("veuillez attendre", btnOK).expect("semble altéré", btnOK);
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("10")}, {"", PromptReply::answer("10")}});
    buildfisher(shell);
    EXPECT_TRUE(m.asked().last().contains("ligne 46, colonne 22"));
    EXPECT_EQ(readAll(table()), "old table");
}

TEST_F(FisherBuild, UnwritableTargetsGiveTheirMessage) {
    // Read-only table: the old one stays whole.
    writeAll(table(), "old table");
    QFile(table()).setPermissions(QFile::ReadOwner);
    {
        Msg m(rt::messageSeam());
        expectStart(m);
        m.expect("la taille", btnOK)
            .expect("veuillez attendre", btnOK)
            .expect("est protégé en écriture", btnOK);
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("10")}, {"", PromptReply::answer("10")}});
        buildfisher(shell);
    }
    // The old bytes survive only if the target is not truncated before the build knows it can
    // write.
    EXPECT_EQ(readAll(table()), "old table");
    EXPECT_TRUE(shell.status().contains("n'a pas été créée"));
    // Missing folder of a chosen name.
    const QString dst = home() + "/gone/table";
    {
        Msg m(rt::messageSeam(),
              {{"calculer", btnYes}, {"tolvarak", btnYes}, {"une loi", btnOK}, {"autre nom", btnYes}});
        m.expect("la taille", btnOK)
            .expect("veuillez attendre", btnOK)
            .expect("n'existe pas, veuillez le créer", btnOK);
        Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(dst)}});
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("10")}, {"", PromptReply::answer("10")}});
        buildfisher(shell);
        // The quote right after gone shows that the message names the folder and not the table's
        // full path.
        EXPECT_TRUE(m.asked().last().contains(home() + "/gone'"));
    }
    EXPECT_FALSE(QFileInfo::exists(home() + "/gone"));
}

// --- the viewer -------------------------------------------------------------

class FisherView : public FisherBuild {
  protected:
    // A table of den 1..20 by num 1..10 whose F value tells its record.
    QString smallTable() {
        QByteArray b(200 * 8, '\0');
        for (int k = 1; k <= 200; ++k) {
            // Record 63 gets 62 / 10 + 1 = 7 and 62 % 10 + 1 = 3, so denominator 7 with numerator
            // 3 must answer 63.5.
            const int16_t d = (k - 1) / 10 + 1, n = (k - 1) % 10 + 1;
            // A half is exact in single precision, so the value prints without stray digits and
            // can be matched as text.
            const float f = k + 0.5f;
            std::memcpy(b.data() + (k - 1) * 8, &d, 2);
            std::memcpy(b.data() + (k - 1) * 8 + 2, &n, 2);
            std::memcpy(b.data() + (k - 1) * 8 + 4, &f, 4);
        }
        const QString p = folder() + "/small";
        writeAll(p, b);
        return p;
    }
};

TEST_F(FisherView, AnswersByDegreesAndRefusesOutOfRange) {
    const QString p = smallTable();
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(p)}});
    Msg m(rt::messageSeam());
    m.expect("un temps d'environ 0.006 secondes", btnOK);
    // Four refusals in all: 11 is above the file's 10 numerators, 0.5 has whole part 0, and 0 and
    // 21 fall outside denominators 1 to 20. The accepted numerator 3 is kept while the denominator
    // is asked again.
    m.expect("saisie erronnée", btnOK).expect("saisie erronnée", btnOK).expect("saisie erronnée", btnOK);
    // 7.9 counts as 7, which gives record 63. Yes then starts a new query from the numerator.
    m.expect("saisie erronnée", btnOK).expect("le résultat est le suivant : 63.5 voulez-vous", btnYes);
    m.expect("le résultat est le suivant : 200.5", btnNo);
    Prompt p1(rt::promptSeam(), {{"numérateur", PromptReply::answer("11")},
                                 {"numérateur", PromptReply::answer("0.5")},
                                 {"numérateur", PromptReply::answer("3")},
                                 {"dénominateur", PromptReply::answer("0")},
                                 {"dénominateur", PromptReply::answer("21")},
                                 {"dénominateur", PromptReply::answer("7.9")},
                                 {"numérateur", PromptReply::answer("10")},
                                 {"dénominateur", PromptReply::answer("20")}});
    viewfisher(shell);
    // Both limits are those of the last record, (20, 10).
    EXPECT_EQ(state().denlimit, 20);
    EXPECT_EQ(state().numlimit, 10);
    EXPECT_EQ(f.requests()[0].filterIndex, 3);
    EXPECT_EQ(p1.requests()[3].title, "donnée 2");
}

TEST_F(FisherView, RefusesFilesThatAreNotWholeTables) {
    // A last record that does not account for the file's length.
    const QString p = smallTable();
    // Keeps 150 records and adds the old last one, so the limits still read 20 by 10, which calls
    // for 200 records where the file has 151.
    QByteArray b = readAll(p).left(150 * 8);
    b.append(readAll(p).right(8));
    writeAll(p, b);
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(p)}});
        Msg m(rt::messageSeam(), {{"n'est pas une table de Fisher", btnNo}});
        viewfisher(shell);
        EXPECT_TRUE(m.asked()[0].contains("20 x 10 pour 151 enregistrements"));
    }
    // Fields out of range: Yes goes on with nothing loaded, every query refused.
    writeAll(p, QByteArray(16, '\xff'));
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(p)}});
        Msg m(rt::messageSeam(), {{"trouvés = -1", btnYes}, {"trouvés = -1", btnYes}, {"0 secondes", btnOK}});
        // With nothing loaded even numerator 1 is out of range; the empty answer followed by No is
        // the way out.
        m.expect("saisie erronnée", btnOK).expect("resaisir", btnNo);
        Prompt q(rt::promptSeam(),
                 {{"numérateur", PromptReply::answer("1")}, {"numérateur", PromptReply::answer("")}});
        viewfisher(shell);
    }
    // Empty and missing files: asked again, neither deleted nor created.
    const QString empty = folder() + "/empty";
    writeAll(empty, {});
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(empty)},
                                 {"open", rt::FileReply::choose(folder() + "/nothing")},
                                 {"open", rt::FileReply::cancel()}});
        // OK asks for a file again after the empty one and after the missing one. The cancelled
        // dialog brings the same message, and Cancel there leaves the viewer.
        Msg m(rt::messageSeam(),
              {{"fichier valide", btnOK}, {"fichier valide", btnOK}, {"fichier valide", btnCancel}});
        viewfisher(shell);
    }
    EXPECT_TRUE(QFileInfo::exists(empty));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/nothing"));
}

TEST_F(FisherView, AfterABuildTheLimitsStillComeFromTheChosenFile) {
    {
        Msg m(rt::messageSeam());
        expectStart(m);
        expectEnd(m);
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("30")}, {"", PromptReply::answer("40")}});
        buildfisher(shell);
    }
    const QString p = smallTable();
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(p)}});
    Msg m(rt::messageSeam(), {{"0.006 secondes", btnOK}, {"saisie erronnée", btnOK}, {"200.5", btnNo}});
    // 30 is within the build's numerator limit but above the chosen file's 10, so limits left over
    // from the build would let it through.
    Prompt q(rt::promptSeam(), {{"numérateur", PromptReply::answer("30")},
                                {"numérateur", PromptReply::answer("10")},
                                {"dénominateur", PromptReply::answer("20")}});
    viewfisher(shell);
}

TEST_F(FisherView, BuiltTableReadsBackTheComputedCells) {
    {
        Msg m(rt::messageSeam());
        expectStart(m);
        expectEnd(m);
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("20")}, {"", PromptReply::answer("90")}});
        buildfisher(shell);
    }
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(table())}});
    // Taken from the cells in memory before the viewer runs. Neither 75 nor 18 is a degree of the
    // grid, so the cell is interpolated both ways; cellAt takes the denominator first, while the
    // viewer asks for the numerator first.
    const QString expected = rt::CStrSingle(cellAt(state().fishercells, 75, 18));
    // The space after the number keeps a longer value that merely begins with the same digits from
    // matching.
    Msg m(rt::messageSeam(),
          {{"secondes", btnOK}, {"le résultat est le suivant : " + expected + " ", btnNo}});
    Prompt q(rt::promptSeam(),
             {{"numérateur", PromptReply::answer("18")}, {"dénominateur", PromptReply::answer("75")}});
    viewfisher(shell);
}

} // namespace
} // namespace tablegen::testing

// The chi-square and Student tables: their files against the laws, the
// generators' failures, and the viewers.
#include "runtime/numfile.h"
#include "tablegen/stattables.h"
#include "tablegen/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cerrno>

namespace tablegen::testing {
namespace {

using rt::btnCancel;
using rt::btnNo;
using rt::btnOK;
using rt::btnYes;
using rt::PromptReply;

// Names the files the builders write and holds one shell for both programs, so status() shows the
// text of the latest build.
class StatTables : public TableTest {
  protected:
    QString chi2() const { return folder() + "/ki295"; }
    QString student() const { return folder() + "/studnt95"; }
    FakeShell shell;
};

TEST_F(StatTables, Chi2FileKeepsTheReferenceRowsAndFollowsTheLawBeyond) {
    buildchi2(shell);
    const QByteArray b = readAll(chi2());
    ASSERT_EQ(b.size(), 10000);
    struct Ref {
        int df;
        float lower, upper;
    };
    // Rows 1 and 30 are the ends of the printed reference. Record 17 starts at byte 160, with its
    // points at 162 and 166.
    for (const Ref& r :
         {Ref{1, 0.001f, 5.02f}, Ref{2, 0.051f, 7.38f}, Ref{17, 7.56f, 30.2f}, Ref{30, 16.8f, 47.0f}}) {
        EXPECT_EQ(f32At(b, (r.df - 1) * 10 + 2), r.lower) << r.df;
        EXPECT_EQ(f32At(b, (r.df - 1) * 10 + 6), r.upper) << r.df;
    }
    // The largest relative error of either point over 31..1000. The reference rows are left out
    // because they are rounded: 0.001 at one degree is nearly 2 % above the law's 0.00098.
    double worst = 0;
    for (int df = 1; df <= 1000; ++df) {
        const int at = (df - 1) * 10;
        ASSERT_EQ(i16At(b, at), df);
        if (df <= 30) continue;
        const boost::math::chi_squared_distribution<double> law(df);
        worst = std::max({worst, std::abs(f32At(b, at + 2) / boost::math::quantile(law, 0.025) - 1),
                          std::abs(f32At(b, at + 6) / boost::math::quantile(law, 0.975) - 1)});
        EXPECT_EQ(f32At(b, at + 2), state().valtab[df][2]);
        EXPECT_EQ(f32At(b, at + 6), state().valtab[df][3]);
    }
    EXPECT_LT(worst, 0.001);
    EXPECT_TRUE(
        shell.status().startsWith("le programme s'est déroulé normalement vous pouvez maintenant utiliser le "
                                  "fichier ki295\r\nqui vient d'être créé dans le répertoire "));
    EXPECT_TRUE(shell.status().endsWith("/\r\nprogramme terminé."));
    EXPECT_EQ(state().runmark, "lancement");
}

TEST_F(StatTables, StudentFileInterpolatesTheReferenceRows) {
    buildstudent(shell);
    const QByteArray b = readAll(student());
    ASSERT_EQ(b.size(), 6000);
    // Byte-exact: the interpolation in double precision, then one rounding.
    struct Rec {
        int df;
        double t;
    };
    // Takes printed rows and points inside each interpolated segment: 35, 50, 90, then 400 and 560
    // on the last one, which runs from 120 to 1000.
    const Rec recs[] = {{1, 12.706},
                        {30, 2.042},
                        {35, 2.042 + 5 * (2.021 - 2.042) / 10},
                        {40, 2.021},
                        {50, 2.021 + 10 * (2.0 - 2.021) / 20},
                        {90, 2.0 + 30 * (1.98 - 2.0) / 60},
                        {120, 1.98},
                        {400, 1.98 + 280 * (1.96 - 1.98) / 880},
                        {560, 1.98 + 440 * (1.96 - 1.98) / 880},
                        {1000, 1.96}};
    for (const Rec& r : recs) EXPECT_EQ(f32At(b, (r.df - 1) * 6 + 2), static_cast<float>(r.t)) << r.df;
    // Plain decimals for df 35 and 560, so that the check does not lean on the formulas repeated
    // in recs. Halfway between 1.98 and 1.96 is 1.97.
    EXPECT_NEAR(f32At(b, 34 * 6 + 2), 2.0315, 1e-6);
    EXPECT_NEAR(f32At(b, 559 * 6 + 2), 1.97, 1e-6);
    for (int df = 1; df <= 1000; ++df) {
        ASSERT_EQ(i16At(b, (df - 1) * 6), df);
        const double truth = boost::math::quantile(boost::math::students_t_distribution<double>(df), 0.975);
        // The tolerance has to admit the straight lines: at 400 the table holds about 1.9736 where
        // the law gives 1.9659, a gap of 0.0077.
        EXPECT_NEAR(f32At(b, (df - 1) * 6 + 2), truth, 0.01) << df;
    }
    EXPECT_TRUE(shell.status().endsWith("'\r\nfin du programme."));
}

TEST_F(StatTables, NewTableReplacesALongerOldOneWhole) {
    // Both old files are longer than the new tables; writing over them in place would leave 2345
    // and 1000 stale bytes at the end.
    writeAll(chi2(), QByteArray(12345, 'x'));
    writeAll(student(), QByteArray(7000, 'x'));
    buildchi2(shell);
    buildstudent(shell);
    EXPECT_EQ(readAll(chi2()).size(), 10000);
    EXPECT_EQ(readAll(student()).size(), 6000);
}

TEST_F(StatTables, FailuresAreReportedAndTheNextRunSucceeds) {
    // A new user has no tables folder: it is made, private, and used.
    removeFolder();
    buildstudent(shell);
    EXPECT_TRUE(shell.status().startsWith("le programme s'est déroulé normalement"));
    EXPECT_EQ(readAll(student()).size(), 6000);
    // 0x0077 covers Qt's group and other permission bits, so the new folder must be closed to
    // everyone but its owner.
    EXPECT_EQ(QFileInfo(folder()).permissions() & 0x0077, 0);

    // A folder that cannot be made is told, and nothing is written.
    const QString parent = QFileInfo(folder()).absolutePath();
    ASSERT_TRUE(QDir(parent).removeRecursively());
    // A plain file now stands where the parent folder was, so the tables folder cannot be created
    // below it.
    writeAll(parent, "not a folder");
    {
        Msg m(rt::messageSeam(), {{"des tables statistiques n'existe pas et ne peut pas être créé", btnOK}});
        buildchi2(shell);
        EXPECT_EQ(m.requests()[0].title, "erreur d'exécution");
        EXPECT_EQ(m.requests()[0].style[1], 16);
    }
    EXPECT_EQ(shell.status(),
              "programme arrêté pour cause d'erreur, la table du ki2 n'a pas été créée ou est "
              "peut-être fausse\r\nprogramme terminé.");
    // With the obstacle gone the same process must recover: buildTable resets generr at its start.
    QFile::remove(parent);
    buildchi2(shell);
    EXPECT_TRUE(shell.status().startsWith("le programme s'est déroulé normalement"));

    writeAll(student(), "old");
    // A write-protected table must be refused and keep its content, not be swapped for a new file.
    QFile(student()).setPermissions(QFile::ReadOwner);
    {
        Msg m(rt::messageSeam(), {{"est protégé en écriture", btnOK}});
        buildstudent(shell);
    }
    EXPECT_EQ(readAll(student()), "old");
    EXPECT_TRUE(shell.status().startsWith("le programme a été arrêtée à la suite d'une erreur"));
    EXPECT_EQ(state().generr, 1);
}

TEST_F(StatTables, AFullDiskIsAFailureNotASuccess) {
    writeAll(chi2(), "old");
    {
        // Simulates a full disk (ENOSPC) for both builds.
        rt::ScopedWriteFault full(ENOSPC);
        Msg m(rt::messageSeam(), {{"erreur non rattrapable", btnOK}, {"erreur non rattrapable", btnOK}});
        buildchi2(shell);
        buildstudent(shell);
    }
    // This is the second build's status, which replaced the first one's text.
    EXPECT_TRUE(shell.status().startsWith("le programme a été arrêtée à la suite d'une erreur"));
    EXPECT_EQ(readAll(chi2()), "old");
    // The Student table did not exist before, so a failed build must leave no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(student()));
    EXPECT_EQ(state().generr, 1);
}

TEST_F(StatTables, ViewersAnswerByDegreesOfFreedom) {
    buildchi2(shell);
    buildstudent(shell);
    // After a build in this run, consultations still answer.
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(chi2())}});
        Msg m(rt::messageSeam(), {{"les résultats sont les suivants : 0.001  ;5.02 voulez-vous", btnYes},
                                  {"saisie erronnée", btnOK},
                                  {"saisie erronnée", btnOK},
                                  {"saisie erronnée", btnOK},
                                  {"les résultats sont les suivants : 0.051  ;7.38", btnNo}});
        // Pairs with the five boxes above: 1 is answered, then 0, 0.5 and 1000.5 are refused, and
        // 2.9 is cut to 2, not rounded to 3. Refusing 1000.5 shows that the limit applies before
        // the cut, as 1000 itself would be valid.
        Prompt p(rt::promptSeam(), {{"(valeur entre 1 et 1000)", PromptReply::answer("1")},
                                    {"", PromptReply::answer("0")},
                                    {"", PromptReply::answer("0.5")},
                                    {"", PromptReply::answer("1000.5")},
                                    {"", PromptReply::answer("2.9")}});
        viewchi2(shell);
        EXPECT_EQ(f.requests()[0].filterIndex, 3);
        EXPECT_EQ(p.requests()[0].title, "donnée 1");
        EXPECT_GE(shell.unloads, 1);
    }
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(student())}});
        // Student has a single value, so no semicolon follows it. The last box answers the
        // cancelled prompt, and no there ends the consultation.
        Msg m(rt::messageSeam(), {{"les résultats sont les suivants : 12.706 voulez-vous", btnYes},
                                  {"les résultats sont les suivants : 1.96 voulez-vous", btnYes},
                                  {"voulez-vous resaisir la donnée ?", btnNo}});
        Prompt p(rt::promptSeam(),
                 {{"entrez le degré de liberté de la valeur cherchée", PromptReply::answer("1")},
                  {"", PromptReply::answer("1000")},
                  {"", PromptReply::cancel()}});
        viewstudent(shell);
    }
}

TEST_F(StatTables, ViewersRefuseFilesThatDoNotHoldTogether) {
    buildchi2(shell);
    const QByteArray full = readAll(chi2());
    // Five records whose last says 5: answers above 5 are refused.
    const QString five = folder() + "/five";
    writeAll(five, full.left(50));
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(five)}});
        Msg m(rt::messageSeam(), {{"saisie erronnée", btnOK}, {"les résultats", btnNo}});
        // valrows is 5 here, so 6 is refused and 5, the last row, is accepted.
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("6")}, {"", PromptReply::answer("5")}});
        viewchi2(shell);
    }
    // A last record that does not match the length: the altered-file question.
    const QString odd = folder() + "/odd";
    // Four good records and then record 1000, taken from byte 9990: the length gives five records
    // while the last one says 1000.
    writeAll(odd, full.left(40) + full.mid(9990, 10));
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(odd)}});
        Msg m(rt::messageSeam(), {{"Le fichier sélectionné est altéré ou n'est pas une table du Ki2, "
                                   "voulez-vous continuer ? nombre de "
                                   "degrés de liberté trouvés : 1000",
                                   btnYes},
                                  {"saisie erronnée", btnOK},
                                  {"resaisir", btnNo}});
        // Going on with an altered file leaves valrows at 0, so even 1 is refused. The empty
        // answer brings the question about retyping, and no ends the viewer.
        Prompt p(rt::promptSeam(), {{"", PromptReply::answer("1")}, {"", PromptReply::answer("")}});
        viewchi2(shell);
    }
    // Empty and missing files are asked again, neither deleted nor created.
    const QString empty = folder() + "/empty";
    writeAll(empty, {});
    {
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(empty)},
                                 {"open", rt::FileReply::choose(folder() + "/nothing")},
                                 {"open", rt::FileReply::cancel()}});
        // Three choices meet three boxes: OK opens the chooser again after the empty and the
        // missing file, and cancel after the third gives up.
        Msg m(rt::messageSeam(), {{"vous devez sélectionner un fichier valide", btnOK},
                                  {"fichier valide", btnOK},
                                  {"fichier valide", btnCancel}});
        viewstudent(shell);
        EXPECT_EQ(m.requests()[0].title, "réponse incorrecte");
    }
    EXPECT_TRUE(QFileInfo::exists(empty));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/nothing"));
}

TEST_F(StatTables, NewUsersChooserOpensInTheMadeTablesFolder) {
    removeFolder();
    Files f(rt::fileSeam(), {{"open", rt::FileReply::cancel()}});
    // A cancelled chooser brings the same box as a wrong file; cancelling that too ends the
    // viewer.
    Msg m(rt::messageSeam(), {{"fichier valide", btnCancel}});
    viewchi2(shell);
    EXPECT_EQ(f.requests()[0].initDir, folder());
    // The folder exists although no table was built: consulting is enough to make it.
    EXPECT_TRUE(QFileInfo(folder()).isDir());
}

TEST_F(StatTables, GeneratingRightAfterAConsultationSucceeds) {
    buildstudent(shell);
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(student())}});
    // An empty answer and then no end the viewer early, with file #1 still open.
    Msg m(rt::messageSeam(), {{"resaisir", btnNo}});
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("")}});
    viewstudent(shell);
    ASSERT_TRUE(rt::fileIsOpen(1)); // the viewer leaves its table open
    // Succeeds because buildTable closes all open files before it replaces the table, which here
    // is the one still open as #1.
    buildstudent(shell);
    EXPECT_TRUE(shell.status().startsWith("le programme s'est déroulé normalement"));
}

} // namespace
} // namespace tablegen::testing

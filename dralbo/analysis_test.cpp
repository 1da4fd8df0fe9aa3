/*
 * Builds data files of known releases in a scratch folder, runs dralbo::analyse over them and
 * reads a file's five digits back out of the report text. The tests also look at what a run does
 * besides reporting: files moved to a subfolder, boxes shown, and whether it goes on or stops at a
 * file that fits no layout. xshifttest is called directly on four raw bytes.
 */
#include "dralbo/analysis.h"

#include "dralbo/testutil.h"
#include "dralbo/ui.h"
#include "runtime/vbstr.h"

#include <QFile>

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {

class Analysis : public FolderTest {
  protected:
    // The five digits of a file's report line, or "" when it has none.
    static QString digits(const QString& report, const QString& file) {
        // The two spaces before the path and the four behind it make the match exact, so essai.xy
        // cannot pick up the line of essai.xy2. What follows the first run of four spaces is
        // returned, for example "1 9 0 1 1".
        for (const QString& line : report.split("\r\n"))
            if (line.contains("  " + file + "    ")) return line.section("    ", 1);
        return {};
    }
};

} // namespace

TEST_F(Analysis, SortsAMixedFolderAndMovesTheAnomalies) {
    Set s;
    s.xshift = 5;
    Set junk = s;
    junk.junk = "0123456789";
    Set r3 = afterconv(3, s);
    Set zero = s;
    zero.xshift = 0;
    Set tuned = s;
    tuned.tunings = 2;
    write("r0.xy", buildxy(Release::R0, junk));
    write("r0zero.xy", buildxy(Release::R0, zero));  // 1 9 0 ...: an anomaly
    write("r0zero2.XY", buildxy(Release::R0, zero)); // the second one, same folder
    write("r1.xy", buildxy(Release::R1, junk));
    write("r2.xy", buildxy(Release::R2, afterconv(2, s))); // as conversion 2 leaves it
    write("r2t.xy", buildxy(Release::R2, tuned));
    write("r3.xy", buildxy(Release::R3, r3));
    write("r4.xy", buildxy(Release::R4, afterconv(4, r3)));
    write("r4a.xy", buildxy(Release::R4a, afterconv(51, r3)));
    write("r5.xy", buildxy(Release::R5, afterconv(52, r3)));
    write("saison.tms", buildtms(true));
    write("rel.lin", buildlin(false));
    write("berlin", buildlin(false));
    write("a.xy", "abc");
    write("cinq.xy", "00000");
    for (const char* n : {"essai.xy2", "essai5", "notes.txt"}) write(n, "x");
    Boxes boxes;
    QString report;
    dralbo::analyse(folder(), report);
    EXPECT_TRUE(report.startsWith("signification of results"));
    EXPECT_TRUE(report.contains("\r\n\r\nDue to the ascending"));
    struct Row {
        const char* name;
        const char* digits;
    };
    const Row rows[] = {
        {"r0.xy", "1 1 1 1 1"},
        {"r0zero.xy", "1 9 0 1 1"},
        {"r0zero2.XY", "1 9 0 1 1"},
        {"r1.xy", "0 1 1 1 1"},
        {"r2.xy", "0 0 1 1 1"},
        {"r2t.xy", "0 0 1 1 1"},
        {"r3.xy", "0 0 0 1 1"},
        {"r4.xy", "0 0 0 1 1"},
        {"r4a.xy", "0 0 0 0 1"},
        {"r5.xy", "0 0 0 0 0"},
        {"saison.tms", "0 9 9 9 9"},
        {"rel.lin", "1 9 9 9 9"},
        {"berlin", "1 9 9 9 9"},
        {"a.xy", "9 9 9 9 9"},
        {"cinq.xy", "0 9 9 9 9"},
        {"essai.xy2", ""},
        {"essai5", ""},
        {"notes.txt", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(digits(report, path(r.name)).toStdString(), r.digits) << r.name;
    // Printed once after the loop, so that a wrong digit comes with the whole report.
    if (HasFailure()) ADD_FAILURE() << report.toStdString() << boxes.texts.join("\n").toStdString();
    // Two files go to nonstd, so the second move meets a folder that already exists.
    EXPECT_EQ(QDir(path("nonstd")).entryList(QDir::Files), (QStringList{"r0zero.xy", "r0zero2.XY"}));
    EXPECT_FALSE(QFile::exists(path("r0zero.xy")));
    EXPECT_EQ(boxes.texts.size(), 2) << boxes.texts.join('\n').toStdString();
    // The total counts the three files without a report line too: 15 + 3 = 18.
    EXPECT_TRUE(boxes.last().startsWith("18 files analysed. "));
}

TEST_F(Analysis, XShiftTestDoesNotDependOnTheLocale) {
    for (QChar sep : {QChar('.'), QChar(',')}) {
        rt::setDecimalSepForTests(sep);
        QByteArray b(4, '\0');
        float v = 2.5f;
        memcpy(b.data(), &v, 4);
        EXPECT_EQ(dralbo::xshifttest(b), 0) << sep.toLatin1();
        const int32_t whole = 5;
        memcpy(b.data(), &whole, 4);
        EXPECT_EQ(dralbo::xshifttest(b), 1);
        // Read as a float, -12 has the bits FFFFFFF4, which is not a number; the answer must still
        // be 1, as for 5, whose bits make a tiny float near 7e-45.
        const int32_t negative = -12;
        memcpy(b.data(), &negative, 4);
        EXPECT_EQ(dralbo::xshifttest(b), 1);
    }
    // The loop ends with the comma set, which must not carry over into later tests.
    rt::setDecimalSepForTests(QChar('\0'));
}

TEST_F(Analysis, AFileThatFitsNoLayoutAsksAndTheRunGoesOn) {
    write("a_court.xy", buildxy(Release::R3, afterconv(3, Set{})).left(900));
    write("b_r5.xy", buildxy(Release::R5, afterconv(3, Set{})));
    dralbo::Folder f = folder();
    // Put in front of the list without a file on disk, so its box comes before the one for
    // a_court.xy.
    f.names.prepend("0_parti.xy");
    Boxes boxes(rt::btnYes);
    QString report;
    dralbo::analyse(f, report);
    ASSERT_EQ(boxes.texts.size(), 4) << boxes.texts.join('\n').toStdString();
    EXPECT_TRUE(boxes.texts[1].startsWith("erreur : ")) << boxes.texts[1].toStdString();
    EXPECT_TRUE(boxes.texts[1].contains("0_parti.xy"));
    EXPECT_EQ(boxes.texts[2], "erreur :  survenue ligne : 0 fichier en cours :" + path("a_court.xy") +
                                  " ; voulez-vous poursuivre ?");
    EXPECT_EQ(digits(report, path("a_court.xy")), "");
    EXPECT_EQ(digits(report, path("b_r5.xy")), "0 0 0 0 0");
    // No ends the utility.
    Boxes no(rt::btnNo);
    // The folder is listed again without 0_parti.xy, so the cut a_court.xy is what brings up the
    // question.
    EXPECT_THROW(dralbo::analyse(folder(), report), dralbo::QuitUtility);
    EXPECT_TRUE(dralbo::state().quitrequested);
}

/*
 * Runs the summary over small built files, with scripted answers to the version question and
 * recorded message boxes, and checks single lines of the report. The fixture's folder listing
 * supplies the names in sorted order, which fixes the number expected at the start of each line.
 */
#include "dralbo/summary.h"

#include "dralbo/testutil.h"

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {
class Summary : public FolderTest {};

// Finds a file's entry by the two blanks before its name and the four behind it; an empty string
// means that the file is not listed.
QString line(const QString& report, const QString& name) {
    for (const QString& l : report.split("\r\n"))
        if (l.contains("  " + name + "    ")) return l;
    return {};
}
} // namespace

TEST_F(Summary, ListsTitlesCurvesAndPointsForTheStatedRelease) {
    Set r4 = afterconv(3, Set{});
    r4.curves = {Curve{10, "a"}, Curve{20, "b"}, Curve{30, "c"}};
    write("Quatre.xy", buildxy(Release::R4, r4)); // listed in capitals, opened as it is
    Set r5 = afterconv(3, Set{});
    r5.curves = {Curve{5, "a"}, Curve{7, "b"}};
    write("cinq.xy", buildxy(Release::R5, r5));
    // These names are skipped but still take a number, which makes Quatre.xy entry 4.
    for (const char* n : {"essai.xy2", "data5", "read.me"}) write(n, "x");
    // The title field is 50 bytes wide: 11 characters and 39 blanks, which the report keeps.
    const QString title = QString::fromLatin1("Mesures \xe9t\xe9") + QString(50 - 11, ' ');
    {
        // 6 is out of range and "abc" is no number, so the question comes back after both.
        PromptScript p(rt::promptSeam(), {{"update number", PromptReply::answer("6")},
                                          {"update number", PromptReply::answer("abc")},
                                          {"update number", PromptReply::answer("4")}});
        QString report;
        Boxes boxes; // the R5 file read as release 4 overflows its count: go on
        // For cinq.xy, release 4 looks for counts from position 103 in steps of 58, while its
        // records start at 104 and are 62 bytes long.
        dralbo::summary(folder(), report);
        EXPECT_TRUE(report.startsWith("Cette fonction n'est compatible"));
        EXPECT_TRUE(report.contains("Analysed directory : " + dir().toUpper()));
        // The points are 10 + 20 + 30 = 60. One of the two blanks before a number divides the
        // columns, the other is its sign place.
        EXPECT_EQ(line(report, "QUATRE.XY").toStdString(),
                  ("4  QUATRE.XY    version 4    " + title + "  3  60").toStdString());
    }
    // Cancel selects version 5, which gives 5 + 7 = 12 points for cinq.xy.
    PromptScript p(rt::promptSeam(), {{"update number", PromptReply::cancel()}});
    Boxes boxes;
    QString report;
    dralbo::summary(folder(), report);
    EXPECT_EQ(line(report, "CINQ.XY").toStdString(),
              ("1  CINQ.XY    version 5    " + title + "  2  12").toStdString());
    // The report still holds the CINQ.XY line at this point, so the check also shows that "q"
    // drops the old list.
    PromptScript q(rt::promptSeam(), {{"update number", PromptReply::answer("q")}});
    dralbo::summary(folder(), report);
    EXPECT_TRUE(line(report, "CINQ.XY").isEmpty());
}

TEST_F(Summary, AVanishedFileIsReportedAndTheListGoesOn) {
    write("b.xy", buildxy(Release::R5, afterconv(3, Set{})));
    dralbo::Folder f = folder();
    // The name is listed but no such file is written, as if it had gone after the folder was read.
    f.names.prepend("a.xy");
    PromptScript p(rt::promptSeam(), {{"update number", PromptReply::answer("5")}});
    Boxes boxes;
    QString report;
    dralbo::summary(f, report);
    EXPECT_EQ(boxes.texts, QStringList{"path error, make sure that : " + path("a.xy") + " is not read only"});
    EXPECT_FALSE(line(report, "B.XY").isEmpty());
}

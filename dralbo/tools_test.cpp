#include "dralbo/tools.h"

#include "dralbo/testutil.h"
#include "dralbo/ui.h"
#include "runtime/errors.h"
#include "runtime/platformlang.h"

#include <QFile>

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {
class Tools : public FolderTest {};
} // namespace

TEST(SmallRoutines, BitTestTakesTheBitsOutOfTheValue) {
    struct Case {
        int value, k;
        const char* bit;
        int16_t left;
    };
    const Case cases[] = {{49, 1, "1", 0},  {48, 1, "0", 0},  {88, 1, "0", 0},  {88, 4, "1", 0},
                          {128, 8, "1", 0}, {-3, 1, "0", -3}, {300, 2, "1", 45}};
    for (const Case& c : cases) {
        int16_t v = static_cast<int16_t>(c.value);
        EXPECT_EQ(dralbo::bittest(v, static_cast<int16_t>(c.k)), c.bit) << c.value << " bit " << c.k;
        EXPECT_EQ(v, c.left) << c.value;
    }
    int16_t v = 1;
    EXPECT_THROW(dralbo::bittest(v, 9), rt::Error);
}

TEST(SmallRoutines, LengthCheckOfAnOlderFile) {
    dralbo::StateGuard g;
    auto& s = dralbo::state();
    s.curvecount = 2;
    s.pointcount = 10;
    s.firstcurvepos = 103;
    s.commentblock = 2050;
    // 2 curves of 56 bytes, 10 points: the file ends with its comment block at 2566.
    EXPECT_EQ(dralbo::lengthok(2566, 1, "f"), 1);
    EXPECT_EQ(dralbo::lengthok(2565, 1, "f"), 0);
    EXPECT_EQ(dralbo::lengthok(2566, 2, "f"), 0);
    s.curvecount = 1000; // 62 x 1000 overflows the old 16-bit product
    EXPECT_EQ(dralbo::lengthok(INT32_MAX, 3, "f"), 0);
}

TEST_F(Tools, WritableFolderProbeLeavesNothingBehind) {
    write("nofile", "a file of the user");
    EXPECT_TRUE(dralbo::canwritedir(dir()));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"nofile"});
    EXPECT_EQ(read("nofile"), "a file of the user");
    EXPECT_FALSE(dralbo::canwritedir(path("absent")));
}

TEST_F(Tools, UnlockClearsTheInUseMarkOnlyWhereThereIsAStatusField) {
    Set inuse;
    inuse.status = "*****";
    const QByteArray r1 = buildxy(Release::R1, inuse);
    write("essai.XY", r1);
    write("saison.tms", QByteArray("*****") + buildtms(false));
    const QByteArray r0 = buildxy(Release::R0, Set{});
    write("vieux.xy", r0);
    write("notes.txt", "*****");
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {{"essai.XY", "unlocked"},
                          {"saison.tms", "unlocked"},
                          {"vieux.xy", "has no status field"},
                          {"notes.txt", "type of file not authorized"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileScript files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path(c.name))}});
        Boxes boxes;
        dralbo::unlockfile();
        EXPECT_TRUE(boxes.last().contains(c.message)) << boxes.last().toStdString();
    }
    QByteArray expected = r1;
    expected.replace(0, 5, "00000");
    EXPECT_EQ(read("essai.XY"), expected);
    EXPECT_EQ(read("saison.tms").left(5), "00000");
    EXPECT_EQ(read("vieux.xy"), r0);
    EXPECT_EQ(read("notes.txt"), "*****");
    FileScript files(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    dralbo::unlockfile(); // no box at all
}

TEST_F(Tools, DateFlagGoesToEveryXyFileThatHasTheField) {
    const QByteArray r1 = buildxy(Release::R1, Set{}), r0 = buildxy(Release::R0, Set{});
    write("a.xy", r1);
    write("B.XY", buildxy(Release::R5, afterconv(3, Set{})));
    write("vieux.xy", r0);
    write("c.tms", buildtms(true));
    {
        PromptScript p(rt::promptSeam(),
                       {{"individuel", PromptReply::answer("b")}, {"date", PromptReply::answer("b")}});
        Boxes boxes;
        dralbo::setdateflag(folder());
        EXPECT_EQ(boxes.last(), "2 files changed");
    }
    EXPECT_EQ(read("a.xy").at(10), 'n');
    EXPECT_EQ(read("B.XY").at(10), 'n');
    EXPECT_EQ(read("vieux.xy"), r0);
    EXPECT_EQ(read("c.tms"), buildtms(true));
    PromptScript p(rt::promptSeam(),
                   {{"individuel", PromptReply::answer("a")}, {"date", PromptReply::answer("x")}});
    FileScript files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path("a.xy"))}});
    Boxes boxes;
    dralbo::setdateflag(folder());
    EXPECT_EQ(boxes.last(), "file : " + path("a.xy") + " changed");
    QByteArray expected = r1;
    expected[10] = 'o';
    EXPECT_EQ(read("a.xy"), expected);
}

TEST_F(Tools, ReadOnlyFileIsNeitherUnlockedNorFlagged) {
    Set inuse;
    inuse.status = "*****";
    const QByteArray r1 = buildxy(Release::R1, inuse);
    const QString p = write("ro.xy", r1);
    QFile::setPermissions(p, QFile::ReadOwner);
    FileScript files(rt::fileSeam(), {{QString(), rt::FileReply::choose(p)}});
    Boxes boxes;
    dralbo::unlockfile();
    EXPECT_TRUE(boxes.last().contains("is not read only"));
    EXPECT_EQ(read("ro.xy"), r1);
}

TEST_F(Tools, RenamingDropsOnlyTheDigitAsked) {
    for (const char* n : {"essai.xy2", "AUTRE.XY2", "a.b.xy2", "essai.xy3", "essai.xy22", "essai2"})
        write(n, n);
    PromptScript p(rt::promptSeam(), {{"value 'N'", PromptReply::answer("9")},
                                      {"value 'N'", PromptReply::answer("0")},
                                      {"value 'N'", PromptReply::answer("2")}});
    QString text;
    EXPECT_TRUE(dralbo::renamecopies(folder(), text));
    EXPECT_TRUE(text.startsWith("This command restore"));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files, QDir::Name),
              (QStringList{"AUTRE.XY", "a.b.xy", "essai.xy", "essai.xy22", "essai.xy3", "essai2"}));
    PromptScript q(rt::promptSeam(), {{"value 'N'", PromptReply::answer("q")}});
    EXPECT_FALSE(dralbo::renamecopies(folder(), text));
}

TEST_F(Tools, ChoicesRunWhatIsAskedExactly) {
    write("a.xy", buildxy(Release::R5, afterconv(3, Set{})));
    for (const char* a : {"6", "05", " 1", ""}) {
        PromptScript p(rt::promptSeam(), {{"program selection", PromptReply::answer(a)}});
        Boxes boxes;
        dralbo::conversionchoice(folder());
        EXPECT_TRUE(boxes.texts.isEmpty()) << a;
    }
    PromptScript p(rt::promptSeam(), {{"program selection", PromptReply::answer("5")}});
    Boxes boxes;
    dralbo::conversionchoice(folder());
    EXPECT_EQ(boxes.texts, (QStringList{"0 files converted in process 1 (numeric field weight)",
                                        "0 files converted in process 2 (revision field)",
                                        "0 files converted in process 2 (revision field)",
                                        "process succeeded : 0 files converted"}));
    PromptScript l(rt::promptSeam(),
                   {{"language", PromptReply::answer("x")}, {"language", PromptReply::answer("F")}});
    dralbo::languagechoice();
    EXPECT_EQ(dralbo::state().convlang, "F");
    EXPECT_EQ(dralbo::captions().command1, "lancer les conversions");
    EXPECT_TRUE(dralbo::introtext().startsWith("Cet utilitaire"));
    EXPECT_TRUE(rt::platformFrench()) << "Qt's own buttons and dialogs follow";
    PromptScript back(rt::promptSeam(), {{"language", PromptReply::answer("a")}});
    dralbo::languagechoice();
    EXPECT_FALSE(rt::platformFrench());
}

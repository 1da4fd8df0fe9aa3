#include "zelmcurvano/core/filetable.h"

#include "runtime/errors.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

using namespace testsupport;

namespace {

class FileTable : public DataSetTest {};

} // namespace

TEST_F(FileTable, RefusedNameGives99AndTheMessageWhateverTheMode) {
    for (int16_t mode : {-2, 0, 1}) {
        MsgScript msgs(rt::messageSeam(), {{QStringLiteral("nom de fichier incorrect dans : "), 1}});
        EXPECT_EQ(core::popen(mode, QStringLiteral("a\"\\b"), 9, QStringLiteral("i"), 0, 0), 99);
        EXPECT_EQ(core::state().fileerrflag, QStringLiteral("O"));
        EXPECT_EQ(core::state().fileslots[9], 0);
    }
}

TEST_F(FileTable, ButtonsAreReadByTheirMeaning) {
    const QString missing = path("absent/x.dat");
    auto& s = core::state();
    {
        // Cancel skips: the error comes back, the switch is set and the slot stays unmarked.
        MsgScript msgs(rt::messageSeam(), {{QString(), rt::btnCancel}});
        EXPECT_EQ(core::popen(0, missing, 9, QStringLiteral("r"), 10, 0), 76);
        EXPECT_EQ(s.fileerrflag, QStringLiteral("O"));
        EXPECT_EQ(s.fileslots[9], 0);
        EXPECT_NE(s.abortflag, QStringLiteral("O"));
    }
    {
        // OK tries again; the folder appears meanwhile.
        int asked = 0;
        auto old = rt::messageSeam().set([&](const rt::MessageRequest&) {
            QDir().mkpath(path("absent"));
            ++asked;
            return int16_t(rt::btnOK);
        });
        EXPECT_EQ(core::popen(0, missing, 9, QStringLiteral("r"), 10, 0), 0);
        rt::messageSeam().set(old);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s.fileslots[9], 1);
    }
    core::closefile(0);
}

TEST_F(FileTable, MissingTextFileAbandonsWithUnknownError) {
    MsgScript msgs(rt::messageSeam(), {{QStringLiteral("Unknown Error"), 1}});
    EXPECT_EQ(core::popen(0, path("rien.txt"), 9, QStringLiteral("i"), 0, 0), 53);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().fileerrflag, QStringLiteral("O"));
}

TEST_F(FileTable, SilentModeReturnsAtOnce) {
    core::state().silentfileerr = QStringLiteral("1");
    EXPECT_EQ(core::popen(0, path("absent/x.dat"), 9, QStringLiteral("r"), 10, 0), 76);
    EXPECT_EQ(core::state().fileerrflag, QStringLiteral("O"));
}

TEST_F(FileTable, NumberInUseCountsOnlyForTheSameFile) {
    const QString a = write(QStringLiteral("a.dat"), "aaaa");
    const QString b = write(QStringLiteral("b.dat"), "bbbb");
    ASSERT_EQ(core::popen(0, a, 9, QStringLiteral("b"), 0, 0), 0);
    EXPECT_EQ(core::popen(-1, a, 9, QStringLiteral("b"), 0, 0), 0);
    EXPECT_EQ(core::popen(-1, b, 9, QStringLiteral("b"), 0, 0), 55);
    EXPECT_EQ(rt::fileOpenPath(9), a);
    core::closefile(9);
    EXPECT_EQ(core::state().fileslots[9], 0);
}

TEST_F(FileTable, QuietTestsOfFiles) {
    EXPECT_EQ(core::fileok(path("rien.txt")), 53);
    EXPECT_FALSE(core::fileexists(path("rien.txt")));
    EXPECT_TRUE(core::fileexists(write(QStringLiteral("la.txt"), "x")));
}

TEST_F(FileTable, RecordReaderReadsWholeRecordsOnly) {
    auto& s = core::state();
    s.curfile2 = write(QStringLiteral("c2"), QByteArray(150, 'a')); // two whole curve records
    ASSERT_EQ(core::opendataset(0, QStringLiteral("010000"), 0), 0);
    s.curvebuf.npoints = 7;
    int16_t kind = 2;
    EXPECT_EQ(core::getrec(1, core::setfile_curves, 3, 0, kind, QStringLiteral("r")), 0);
    EXPECT_EQ(s.curvebuf.npoints, 7); // nothing read
    EXPECT_EQ(core::getrec(1, core::setfile_curves, 2, 0, kind, QStringLiteral("r")), 0);
    EXPECT_EQ(s.curvebuf.npoints, 0x61616161);
    for (int16_t refused : {8, 9, 0, 121}) {
        int16_t k = refused;
        EXPECT_EQ(core::getrec(1, core::setfile_curves, 1, 0, k, QStringLiteral("r")), 1) << refused;
    }
    int16_t one = 1;
    EXPECT_EQ(core::getrec(1, core::setfile_curves, 1, 0, one, QStringLiteral("r")), 1);
    EXPECT_EQ(core::getrec(1, core::setfile_curves, 1, 0, kind, QStringLiteral("x")), 1);
    // A closed curve file is reopened alone.
    core::closefile(0);
    EXPECT_EQ(core::getrec(0, core::setfile_curves, 1, 0, kind, QStringLiteral("r")), 0);
    EXPECT_EQ(s.fileslots[2], 1);
    EXPECT_EQ(s.fileslots[1], 0);
    core::closefile(0);
}

TEST_F(FileTable, ModifiedMarks) {
    auto& s = core::state();
    bool menu = false;
    // The main window's hook comes back afterwards: it is installed once.
    auto old = core::savemenuhook();
    core::savemenuhook() = [&](bool on) { menu = on; };
    core::setmodif(core::setfile_params, true);
    EXPECT_TRUE(s.modtable[3]);
    EXPECT_EQ(s.datamodified, 1);
    EXPECT_TRUE(menu);
    core::setmodif(core::setfile_params, false);
    EXPECT_FALSE(s.modtable[3]);
    EXPECT_EQ(s.datamodified, 1);
    core::savemenuhook() = old;
}

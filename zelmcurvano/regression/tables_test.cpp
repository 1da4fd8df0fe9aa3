/*
 * Runs readtables against table files written into a temporary data folder, with message boxes,
 * size prompts and file dialogs answered by scripts. The generated values follow simple formulas
 * of the record number, so an expected value tells which record was read. The tests cover the
 * sizes offered, the record layout, the reuse of tables in memory and the ways in which a load is
 * refused or given up. modid has to be set before readtables, since it decides which tables and
 * prompts are used.
 */
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/regression/tables.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <QCoreApplication>
#include <QDir>

using namespace regtest;
using regression::state;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

// Table files written byte by byte as the table programs lay them out.
QByteArray studentfile(int rows) {
    // A record is the 16-bit row number followed by a 32-bit float. The value 1 + 1/n differs from
    // row to row: row 4 holds 1.25 and row 1000 holds 1.001.
    QByteArray b;
    for (int n = 1; n <= rows; ++n) {
        b.append(QByteArray(6, '\0'));
        rt::putI16(b, b.size() - 6, static_cast<int16_t>(n));
        rt::putF32(b, b.size() - 4, 1.0f + 1.0f / n);
    }
    return b;
}
QByteArray chi2file(int rows) {
    // The two quantiles are n/2 and 2n, so swapped columns would show: row 7 holds 3.5 and 14.
    QByteArray b;
    for (int n = 1; n <= rows; ++n) {
        b.append(QByteArray(10, '\0'));
        rt::putI16(b, b.size() - 10, static_cast<int16_t>(n));
        rt::putF32(b, b.size() - 8, 0.5f * n);
        rt::putF32(b, b.size() - 4, 2.0f * n);
    }
    return b;
}
// F of record r is r itself, so a test reads the record number back.
QByteArray fisherfile(int d, int n) {
    // d counts the denominators and n the numerators, which run fastest. A float holds whole
    // numbers exactly up to 16777216, so the record numbers stay exact even for 1000 by 1000.
    QByteArray b;
    for (int i = 1; i <= d; ++i)
        for (int j = 1; j <= n; ++j) {
            b.append(QByteArray(8, '\0'));
            rt::putI16(b, b.size() - 8, static_cast<int16_t>(i));
            rt::putI16(b, b.size() - 6, static_cast<int16_t>(j));
            rt::putF32(b, b.size() - 4, static_cast<float>((i - 1) * n + j));
        }
    return b;
}

// Redirects the user's data folder to a temporary one for the length of a test, so that tables are
// written and searched there.
class TablesTest : public RegTest {
  protected:
    QTemporaryDir home;
    // Read while the members are initialised, before the constructor body replaces the variable.
    QByteArray oldData = qgetenv("XDG_DATA_HOME");
    TablesTest() {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // Has to follow the change of the variable, since tablefolder() depends on it.
        QDir().mkpath(regression::tablefolder());
    }
    ~TablesTest() override {
        // Closes what a failed test may have left open; the destructor body runs before the member
        // home removes its folder.
        rt::fileCloseAll();
        qputenv("XDG_DATA_HOME", oldData);
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(regression::tablefolder() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Writes no Fisher file: tests that need one add it with the dimensions they want.
    void standard(int rows = 1000) {
        write(QStringLiteral("studnt95"), studentfile(rows));
        write(QStringLiteral("ki295"), chi2file(rows));
    }
};

TEST_F(TablesTest, TheFolderIsUnderTheUsersData) {
    // Guards the fixture itself: if the folder did not follow the variable, the other tests would
    // write outside the temporary one.
    EXPECT_TRUE(regression::tablefolder().startsWith(home.path())) << regression::tablefolder().toStdString();
}

TEST_F(TablesTest, ClassRegressionLoadsTheFisherBlock) {
    standard();
    write(QStringLiteral("quentab"), fisherfile(1000, 1000));
    core::state().modid = QStringLiteral("statistic2");
    // A load without trouble shows two messages: the announcement before the files are opened and
    // the explanation before the first size prompt.
    Msgs m(rt::messageSeam(), {{QStringLiteral("quentab , studnt95 and ki295"), 1},
                               {QStringLiteral("statistical tables of Student"), 1}});
    Prompts p(
        rt::promptSeam(),
        {{QStringLiteral("hereafter, according to selected files is too small select 'cancel' : 1000 )"),
          typed("100")},
         {QStringLiteral("size for numerator of Fisher"), typed("100")}});
    regression::readtables();
    EXPECT_EQ(p.requests().at(0).defaultText, QStringLiteral("100"));
    EXPECT_EQ(state().tabdims[0], 100);
    EXPECT_EQ(state().tabdims[1], 100);
    // Numerator 6 and denominator 30 lie in record 29 * 1000 + 6.
    EXPECT_EQ(state().fishtab.at(6, 30), 29006.0f);
    EXPECT_EQ(state().studtab.at(100, 1), 100.0f);
    EXPECT_EQ(state().chi2tab.at(7, 3), 14.0f);
    EXPECT_TRUE(core::state().runstatus.isEmpty());
    // A successful load gives back the three file numbers.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(rt::fileIsOpen(k));
}

TEST_F(TablesTest, FisherStridesByItsNumeratorCount) {
    standard();
    write(QStringLiteral("quentab"), fisherfile(200, 50));
    core::state().modid = QStringLiteral("statistic2");
    Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
    // The offers come from the Fisher file here: 200 is the smallest row count of the three files,
    // and 50 is its numerator count.
    Prompts p(rt::promptSeam(),
              {{QStringLiteral(": 200 )"), typed("60")}, {QStringLiteral(": 50 )"), typed("50")}});
    regression::readtables();
    EXPECT_EQ(state().fishtab.at(50, 60), static_cast<float>(59 * 50 + 50));
    // Record 1 * 50 + 3. Stepping by the 200 denominators instead would read record 203.
    EXPECT_EQ(state().fishtab.at(3, 2), 53.0f);
}

TEST_F(TablesTest, LinearRegressionLeavesTheFisherTableAlone) {
    standard(300);
    core::state().modid = QStringLiteral("statistic0");
    Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
    Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("30")}});
    regression::readtables();
    EXPECT_EQ(state().tabdims[0], 30);
    EXPECT_EQ(state().tabdims[1], 1);
    // The linear regression still gets a numerator row 1, filled with zeros, besides the unused
    // row 0.
    EXPECT_EQ(state().fishtab.rows, 2);
    EXPECT_EQ(state().fishtab.at(1, 30), 0.0f);
    // A second run may keep them.
    Msgs again(rt::messageSeam(),
               {{QStringLiteral("denominator of Fisher table : 30 is it big enough"), rt::btnYes}});
    // The yes returns before a file is opened, so neither the announcement nor a prompt is
    // scripted for this run.
    regression::readtables();
}

// Tables the linear regression loaded hold no Fisher value: the
// deseasonalisation and the class regression load theirs again rather than
// keep those zeros as their F thresholds; tables holding them are kept.
TEST_F(TablesTest, TablesWithoutFisherValuesAreLoadedAgainForTheFTests) {
    standard(300);
    write(QStringLiteral("quentab"), fisherfile(300, 20));
    // Brings the state to that of a linear regression just run: 30 rows loaded and a Fisher table
    // of zeros.
    const auto loaded = [] {
        core::state().modid = QStringLiteral("statistic0");
        // Sizes of 0 mean nothing is loaded, so readtables goes to the files without the question
        // about keeping the tables.
        state().tabdims = {};
        Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
        Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("30")}});
        regression::readtables();
        ASSERT_EQ(state().tabdims[0], 30);
    };
    loaded();
    core::state().modid = QStringLiteral("statistic3");
    {
        // The first message expected is the announcement of a load, not the question whether 30
        // rows are enough: the zeros rule out keeping the tables.
        Msgs m(rt::messageSeam(), {{QStringLiteral("quentab , studnt95 and ki295"), 1},
                                   {QStringLiteral("statistical tables of Student"), 1}});
        Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("40")}});
        regression::readtables();
    }
    // Record 21 * 20 + 1 = 421, the first numerator of denominator 22.
    EXPECT_EQ(state().fishtab.at(1, 22), static_cast<float>(21 * 20 + 1));
    {
        // The Fisher column now holds values, so the same module is offered the tables in memory
        // and the yes keeps them.
        Msgs m(rt::messageSeam(), {{QStringLiteral("40 is it big enough"), rt::btnYes}});
        regression::readtables();
    }
    EXPECT_EQ(state().tabdims[0], 40);

    // The linear regression dimensions fishtab anew, which wipes the values just loaded and sets
    // up the same case for statistic2.
    loaded();
    core::state().modid = QStringLiteral("statistic2");
    {
        Msgs m(rt::messageSeam(), {{QStringLiteral("quentab , studnt95 and ki295"), 1},
                                   {QStringLiteral("statistical tables of Student"), 1}});
        Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("50")},
                                     {QStringLiteral("size for numerator of Fisher"), typed("5")}});
        regression::readtables();
    }
    // Record 49 * 20 + 3 = 983. Five numerators were asked for, but the step stays the 20 of the
    // file; a step of 5 would read record 248.
    EXPECT_EQ(state().fishtab.at(3, 50), static_cast<float>(49 * 20 + 3));
    EXPECT_TRUE(core::state().runstatus.isEmpty());
}

// The deseasonalisation compares its F with Fisher's numerator 1: loaded
// without a prompt, as far as the Fisher file reaches; without that file the
// Student and chi-square tables still load.
TEST_F(TablesTest, DeseasonalisationLoadsFishersFirstNumerator) {
    standard(300);
    // Shorter than the other two tables on purpose: 20 denominators against 300 rows.
    write(QStringLiteral("quentab"), fisherfile(20, 7));
    core::state().modid = QStringLiteral("statistic3");
    {
        Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
        // One prompt, which offers the 300 rows of Student and chi-square in spite of the shorter
        // Fisher file; the numerator is not asked for.
        Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("30")}});
        regression::readtables();
    }
    EXPECT_EQ(state().tabdims[0], 30);
    EXPECT_EQ(state().fishtab.rows, 2);
    // The 30 rows asked for are cut to the 20 of the Fisher file, plus the unused index 0.
    EXPECT_EQ(state().fishtab.cols, 21);
    // Record 19 * 7 + 1 = 134, the last first numerator in the file.
    EXPECT_EQ(state().fishtab.at(1, 20), static_cast<float>(19 * 7 + 1));
    EXPECT_EQ(state().fishtab.at(1, 3), 15.0f);
    EXPECT_TRUE(core::state().runstatus.isEmpty());

    QFile::remove(regression::tablefolder() + QStringLiteral("/quentab"));
    // Without this the Fisher values loaded above would bring the question about keeping the
    // tables.
    state().tabdims = {};
    // The four messages are the announcement, the missing Fisher file, the retry question after
    // the cancelled dialog, answered with ignore, and the explanation before the size prompt.
    Msgs m(rt::messageSeam(),
           {{QString(), 1}, {QStringLiteral("quentab"), 1}, {QString(), rt::btnIgnore}, {QString(), 1}});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    Prompts p(rt::promptSeam(), {{QStringLiteral(": 300 )"), typed("40")}});
    regression::readtables();
    EXPECT_EQ(state().tabdims[0], 40);
    EXPECT_EQ(state().fishtab.rows, 1); // no numerator: the f line says n/a
    EXPECT_TRUE(core::state().runstatus.isEmpty());
}

// 6003 / 6 = 1000.5 records, taken to the even neighbour.
TEST_F(TablesTest, StudentLengthRoundsHalvesToEven) {
    // Taken as 1001 records, the file would need 6006 bytes and would be refused, so the offer of
    // 1000 below shows the rounding.
    write(QStringLiteral("studnt95"), studentfile(1000) + QByteArray(3, '\0'));
    write(QStringLiteral("ki295"), chi2file(1000));
    core::state().modid = QStringLiteral("statistic0");
    Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
    Prompts p(rt::promptSeam(), {{QStringLiteral(": 1000 )"), typed("1000")}});
    regression::readtables();
    EXPECT_EQ(state().tabdims[0], 1000);
    EXPECT_EQ(state().studtab.at(1000, 2), 1.001f);
}

// A size is accepted from 1 to the offered maximum only.
TEST_F(TablesTest, BadSizesAreRefused) {
    standard(500);
    core::state().modid = QStringLiteral("statistic0");
    // 501 lies just beyond the 500 rows of the files and 1001 beyond the general limit of 1000;
    // the last two are not whole numbers.
    for (const char* bad : {"0", "501", "1001", "12.5", "abc"}) {
        SCOPED_TRACE(bad);
        // Each round starts with nothing loaded, so that the 0 checked at the end shows that a
        // refused size leaves tabdims alone.
        state().tabdims = {0, 0};
        Msgs m(rt::messageSeam(), {{QString(), 1},
                                   {QString(), 1},
                                   {QStringLiteral("incorrect value"), rt::btnYes},
                                   {QStringLiteral("incorrect value"), rt::btnNo}});
        // The same bad value is typed twice: the first yes asks again, the no after the second
        // gives up.
        Prompts p(rt::promptSeam(), {{QString(), typed(bad)}, {QString(), typed(bad)}});
        const int32_t before = core::state().cmdcount;
        regression::readtables();
        EXPECT_EQ(core::state().runstatus, QStringLiteral("echec"));
        // Giving up counts one command, however many values were refused before.
        EXPECT_EQ(core::state().cmdcount, before + 1);
        EXPECT_EQ(state().tabdims[0], 0);
    }
}

TEST_F(TablesTest, EmptySizeThenCancelFails) {
    standard();
    core::state().modid = QStringLiteral("statistic0");
    // An empty entry has its own message; cancel there gives up after a single prompt.
    Msgs m(
        rt::messageSeam(),
        {{QString(), 1}, {QString(), 1}, {QStringLiteral("invalid entry: you must reenter"), rt::btnCancel}});
    Prompts p(rt::promptSeam(), {{QString(), typed("")}});
    regression::readtables();
    EXPECT_EQ(core::state().runstatus, QStringLiteral("echec"));
}

TEST_F(TablesTest, MissingStudentCancelledFails) {
    write(QStringLiteral("ki295"), chi2file(100));
    core::state().modid = QStringLiteral("statistic0");
    // The title carries the file name in capitals and the text names the folder searched. Cancel
    // stops the load here, before the chi-square file is tried.
    Msgs m(rt::messageSeam(),
           {{QString(), 1},
            {QStringLiteral("File error : STUDNT95: the file studnt95 is not present in repertory : ") +
                 regression::tablefolder(),
             rt::btnCancel}});
    regression::readtables();
    EXPECT_EQ(core::state().runstatus, QStringLiteral("echec"));
    // Opened read-only: nothing was created.
    EXPECT_FALSE(QFile::exists(regression::tablefolder() + QStringLiteral("/studnt95")));
}

// A table whose last record disagrees with its length counts as missing.
TEST_F(TablesTest, InconsistentTableCountsAsMissing) {
    QByteArray s = studentfile(100);
    // Offset 594 is the start of the hundredth and last record: it now claims row 250 while the
    // length gives 100.
    rt::putI16(s, 99 * 6, 250);
    write(QStringLiteral("studnt95"), s);
    write(QStringLiteral("ki295"), chi2file(100));
    core::state().modid = QStringLiteral("statistic0");
    Msgs m(rt::messageSeam(), {{QString(), 1}, {QStringLiteral("the file studnt95"), rt::btnCancel}});
    regression::readtables();
    EXPECT_EQ(core::state().runstatus, QStringLiteral("echec"));
}

TEST_F(TablesTest, CancelledDialogOffersIgnore) {
    write(QStringLiteral("ki295"), chi2file(100));
    core::state().modid = QStringLiteral("statistic0");
    // Three steps: OK to look for the file, a dialog cancelled without a choice, then ignore.
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QStringLiteral("the file studnt95"), rt::btnOK},
                               {QStringLiteral("The Student table is not available"), rt::btnIgnore}});
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    regression::readtables();
    EXPECT_EQ(state().usetables, QStringLiteral("n"));
    // Going on without the tables is the user's choice and not a failure, so usetables carries it
    // and runstatus stays empty.
    EXPECT_TRUE(core::state().runstatus.isEmpty());
}

TEST_F(TablesTest, AFileChosenInTheDialogServes) {
    write(QStringLiteral("ki295"), chi2file(100));
    // Neither the folder nor the name is the default one, so the table can be found through the
    // dialog alone.
    const QString elsewhere = home.filePath(QStringLiteral("mystudent"));
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(studentfile(100));
    }
    core::state().modid = QStringLiteral("statistic0");
    // The third message is already the explanation before the size prompt: a chosen file that
    // opens brings no further question.
    Msgs m(rt::messageSeam(),
           {{QString(), 1}, {QStringLiteral("the file studnt95"), rt::btnOK}, {QString(), 1}});
    rt::FileReply chosen;
    chosen.path = elsewhere;
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(), {{QString(), chosen}});
    Prompts p(rt::promptSeam(), {{QStringLiteral(": 100 )"), typed("12")}});
    regression::readtables();
    EXPECT_EQ(state().tabdims[0], 12);
    // Row 4 of the generated table, 1 + 1/4.
    EXPECT_EQ(state().studtab.at(4, 2), 1.25f);
}

// The tables the build installs, as the first run copies them.
TEST_F(TablesTest, InstalledTablesLoad) {
    const QString dir = QCoreApplication::applicationDirPath() +
                        QStringLiteral("/../share/zelmcurvano/Zelm-Curvano_6/stat_tables");
    // The installed tables depend on the build, so their absence skips the test instead of failing
    // it.
    if (!QFile::exists(dir + QStringLiteral("/quentab")))
        GTEST_SKIP() << "the installed tables are not built";
    // Copied into the temporary folder, where readtables looks for them by default.
    for (const char* name : {"quentab", "studnt95", "ki295"}) {
        QFile f(dir + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        write(QLatin1String(name), f.readAll());
    }
    core::state().modid = QStringLiteral("statistic2");
    Msgs m(rt::messageSeam(), {{QString(), 1}, {QString(), 1}});
    // The Fisher table is the generator's largest, 1000 x 1000, so both
    // prompts offer 1000: a class regression of more than 100 rows loads.
    Prompts p(rt::promptSeam(),
              {{QStringLiteral(": 1000 )"), typed("30")}, {QStringLiteral(": 1000 )"), typed("6")}});
    regression::readtables();
    // Each value is the one its record holds.
    const auto file = [&](const char* name) {
        // A file that cannot be opened gives an empty array.
        QFile f(dir + '/' + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray st = file("studnt95"), ki = file("ki295"), fi = file("quentab");
    // The last Fisher record starts 8 bytes before the end, with the denominator count first and
    // the numerator count 2 bytes later.
    const int numer = rt::getI16(fi, fi.size() - 6);
    EXPECT_EQ(rt::getI16(fi, fi.size() - 8), 1000);
    EXPECT_EQ(numer, 1000);
    EXPECT_EQ(state().studtab.at(30, 1), 30.0f);
    EXPECT_EQ(state().studtab.at(30, 2), rt::getF32(st, 29 * 6 + 2));
    EXPECT_EQ(state().chi2tab.at(30, 2), rt::getF32(ki, 29 * 10 + 2));
    EXPECT_EQ(state().chi2tab.at(30, 3), rt::getF32(ki, 29 * 10 + 6));
    // F(6, 30) is record 29 * 1000 + 6, so 29005 records of 8 bytes come before it and its float
    // starts 4 bytes in, at byte 232044.
    EXPECT_EQ(state().fishtab.at(6, 30), rt::getF32(fi, (29 * numer + 5) * 8 + 4));
    // qt(0.975, 30) is 2.042272 in R: the installed table keeps fewer digits.
    EXPECT_NEAR(state().studtab.at(30, 2), 2.042272, 1e-3);
}

} // namespace

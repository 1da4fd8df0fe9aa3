// The command from its sources to its end, through the scripted windows.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/linfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFileInfo>

using namespace lintest;
using linrel::state;

namespace {

// Pieces of the message texts, by which the scripts below name the boxes they answer.
const QString intro = QStringLiteral("determine a linear relation");
const QString source = QStringLiteral("Do you want to use an existing data file");
const QString detail = QStringLiteral("display the results detailled");
const QString incorrect = QStringLiteral("incorrect value because non-numerical");

// Adds one text form of the shown pages to the fixture, for comparison with the golden files.
class Command : public LinTest {
  protected:
    // Every shown page, its rows, pages apart.
    QString transcript() const {
        // The separator line is part of the golden text, so changing it changes what those files
        // must hold.
        QString t;
        for (const QStringList& p : shown) t += p.join('\n') + QStringLiteral("\n----\n");
        return t;
    }
};

// Without saving, valuecheck skips its whole-number test, so 2.5 and 0.5 go through. n is the sum
// of the quantities: 5 + 0 + 0.5 + 5 = 10.5.
TEST_F(Command, TypedTableWithoutSavingKeepsFractions) {
    Msgs m(
        rt::messageSeam(),
        {{intro, 1}, {source, rt::btnNo}, {QStringLiteral("save the data"), rt::btnNo}, {detail, rt::btnNo}});
    Prompts p(rt::promptSeam());
    typedtable(p, {1, 2.5}, {10, 20}, {{5, 0}, {0.5, 5}});
    linrel::linrelat();
    EXPECT_FLOAT_EQ(state().critx[2], 2.5f);
    // The indexes are table, y, x, so this is the first quantity in the row of the second x value.
    EXPECT_FLOAT_EQ(state().quant.at(1, 1, 2), 0.5f);
    EXPECT_DOUBLE_EQ(state().stats.n, 10.5);
    ASSERT_EQ(shown.size(), 2u); // the report, the results
    EXPECT_EQ(shown[1].value(0), QStringLiteral("Statistical results : "));
    EXPECT_EQ(core::state().cmdcount, 1);
}

// Covers a full round trip: type and save a 2 by 3 table, check the bytes on disk, then open the
// file with a fresh state and compare table and statistics with the typed run.
TEST_F(Command, TypedSaveWritesTheLinFileThatOpensToTheSameTable) {
    const QString lin = dir.filePath(QStringLiteral("crit.lin"));
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(lin)}});
    Msgs m(rt::messageSeam());
    m.expect(intro, 1).expect(source, rt::btnNo).expect(QStringLiteral("save the data"), rt::btnYes);
    // Saved values are whole numbers: 2.5 and a negative quantity are refused.
    m.expect(incorrect, rt::btnYes).expect(incorrect, rt::btnYes).expect(detail, rt::btnNo);
    Prompts p(rt::promptSeam());
    p.expect(QStringLiteral("Number of values x"), typed("2"))
        .expect(QStringLiteral("Number of values y"), typed("3"));
    // The same question appears twice because 2.5 is refused under saving, and Yes to the message
    // asks for that value again.
    p.expect(QStringLiteral("value x  index  1"), typed("2.5"))
        .expect(QStringLiteral("value x  index  1"), typed("1"));
    p.expect(QStringLiteral("value x  index  2"), typed("2"));
    for (int j = 1; j <= 3; ++j)
        p.expect(QStringLiteral("value y  index  %1").arg(j),
                 rt::PromptReply::answer(QString::number(10 * j)));
    // -1 is whole and would do as a criterion, but not as a quantity. The loop below then answers
    // this same cell with 4.
    p.expect(QStringLiteral("criterium x= 1  criterium y= 1"), typed("-1"));
    // x value major: k / 3 picks the x value and k % 3 the y value, so k = 4 is x 2 with y 2,
    // quantity 2.
    const int q[6] = {4, 1, 0, 0, 2, 5};
    for (int k = 0; k < 6; ++k)
        p.expect(QStringLiteral("criterium x= %1  criterium y= %2").arg(k / 3 + 1).arg(k % 3 + 1),
                 rt::PromptReply::answer(QString::number(q[k])));
    linrel::linrelat();

    const QByteArray b = rt::readFile(lin);
    // 14 header bytes and 11 records of 8 bytes: 2 x values, 3 y values and 6 quantities.
    ASSERT_EQ(b.size(), 102);
    // The length is given because the counts contain zero bytes, at which a plain literal would
    // end. The low byte of a count comes first.
    EXPECT_EQ(b.left(14), QByteArray("00000\x02\x00\x03\x00linr ", 14));
    const int32_t want[11] = {1, 2, 10, 20, 30, 4, 1, 0, 0, 2, 5};
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(rt::getI32(b, 14 + 8 * k), want[k]) << k;
        EXPECT_EQ(b.mid(18 + 8 * k, 4), QByteArray(4, '\0')) << k;
    }
    // Record 9, at offset 78: x value 2 with y value 1.
    EXPECT_EQ(rt::getI32(b, 78), 0);
    // Record 10, at 14 + 8 * 9: x value 2 with y value 2.
    EXPECT_EQ(rt::getI32(b, 86), 2);
    EXPECT_EQ(core::state().modtable[10], false);
    // Copied, because the state is reset before the second run and the comparison needs the
    // figures of the first.
    const linrel::Stats typedstats = state().stats;

    // The existing-file path reads it back whole. Only the command starts
    // again: the program and its settings go on.
    linrel::state() = linrel::State{};
    shown.clear();
    Files f2(rt::fileSeam(), {{QString(), rt::FileReply::choose(lin)}});
    Msgs m2(rt::messageSeam());
    m2.expect(intro, 1)
        .expect(source, rt::btnYes)
        .expect(QStringLiteral("continue with the file"), rt::btnNo);
    m2.expect(detail, rt::btnNo);
    linrel::linrelat();
    const auto& s = state();
    ASSERT_EQ(s.nbx, 2);
    ASSERT_EQ(s.nby, 3);
    // y 2 and x 2, the fifth quantity typed; swapped indexes in the reader would show here, since
    // the table is not square.
    EXPECT_EQ(s.quant.at(1, 2, 2), 2);
    EXPECT_EQ(s.quant.at(1, 3, 2), 5);
    EXPECT_DOUBLE_EQ(s.stats.a, typedstats.a);
    EXPECT_DOUBLE_EQ(s.stats.b2, typedstats.b2);
    // Opening the set and reporting on it must leave the file byte for byte as it was.
    EXPECT_EQ(rt::readFile(lin), b);
}

// The size message is answered with Yes, so the surplus is accepted and the table is still read
// from the leading records.
TEST_F(Command, LinFileReportGoldenAndLongerFileAsks877) {
    // 3 x values, 2 y values, quantities x value major; 8 bytes too many.
    QByteArray b = linrel::linbytes(3, 2, {1, 2, 3, 10, 20, 4, 0, 1, 2, 0, 3});
    // The 11 values make 102 bytes; these bring the file to 110, hence the difference of 8 in the
    // message.
    b += QByteArray(8, '\0');
    const QString lin = testsupport::writefile(dir.path(), QStringLiteral("three.lin"), b);
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(lin)}});
    Msgs m(rt::messageSeam());
    m.expect(intro, 1).expect(source, rt::btnYes);
    m.expect(QStringLiteral("The file has not the expected size : difference =8 Do you want"), rt::btnYes);
    m.expect(detail, rt::btnYes);
    // The statistics file an earlier command wrote holds none of this
    // table's counts: the report does not name it.
    core::state().worknames[10] = dir.filePath(QStringLiteral("statistics.txt"));
    linrel::linrelat();
    const auto& s = state();
    ASSERT_EQ(s.nbx, 3);
    // The quantities 4, 0, 1, 2, 0, 3 split into pairs by x value: (4, 0), (1, 2) and (0, 3). The
    // four checks take cells from all three pairs.
    EXPECT_EQ(s.quant.at(1, 1, 1), 4);
    EXPECT_EQ(s.quant.at(1, 2, 1), 0);
    EXPECT_EQ(s.quant.at(1, 1, 2), 1);
    EXPECT_EQ(s.quant.at(1, 2, 3), 3);
    testsupport::golden(QStringLiteral("zelmcurvano/linrel/testdata/report-lin3x2.txt"), transcript());
}

// 16 is the first count past the limit of 15 in results, so critreport must not run even though
// there are only two y values.
TEST_F(Command, SixteenXValuesSkipTheIntroduction) {
    Msgs m(
        rt::messageSeam(),
        {{intro, 1}, {source, rt::btnNo}, {QStringLiteral("save the data"), rt::btnNo}, {detail, rt::btnNo}});
    Prompts p(rt::promptSeam());
    std::vector<double> x;
    std::vector<std::vector<double>> q;
    // The remainders vary the quantities and make both zero at x = 6 and x = 12, so the report
    // also meets rows with nothing in them.
    for (int i = 1; i <= 16; ++i) x.push_back(i), q.push_back({double(i % 3), double(i % 2)});
    typedtable(p, x, {1, 2}, q);
    linrel::linrelat();
    // Looks through all pages for the opening words of the introduction; the golden file then
    // fixes the rest of the report.
    for (const QStringList& pg : shown)
        for (const QString& l : pg)
            EXPECT_FALSE(l.startsWith(QStringLiteral("We are looking"))) << l.toStdString();
    testsupport::golden(QStringLiteral("zelmcurvano/linrel/testdata/report-16x.txt"), transcript());
}

// The quantities add up to 0, so results gives its notice before drawing. No answer for the
// details question is scripted, as that step is not reached.
TEST_F(Command, AllZeroTableSays246) {
    Msgs m(rt::messageSeam(), {{intro, 1},
                               {source, rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnNo},
                               {QStringLiteral("the program cannot go on because of data"), 1}});
    Prompts p(rt::promptSeam());
    typedtable(p, {1, 2}, {1, 2}, {{0, 0}, {0, 0}});
    linrel::linrelat();
    EXPECT_TRUE(shown.empty());
    // Data without observations closes the table in the usual way and is not marked as an aborted
    // run.
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Command, RefusedCountsAndEmptyAnswers) {
    // Outside 2..32767 or not whole: 337, and No ends the run.
    for (const char* bad : {"1", "32768", "2.5", "x"}) {
        SCOPED_TRACE(bad);
        Msgs m(rt::messageSeam(), {{intro, 1},
                                   {source, rt::btnNo},
                                   {QStringLiteral("save the data"), rt::btnNo},
                                   {incorrect, rt::btnNo}});
        Prompts p(rt::promptSeam(), {{QStringLiteral("Number of values x"), typed(bad)}});
        linrel::linrelat();
        EXPECT_TRUE(shown.empty());
    }
    // An empty answer: 101; Yes asks the same question, No ends the run.
    Msgs m(rt::messageSeam(), {{intro, 1},
                               {source, rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnNo},
                               {QStringLiteral("Do you want to continue"), rt::btnYes},
                               {QStringLiteral("Do you want to continue"), rt::btnNo}});
    // The first empty answer is followed by Yes, so the x count is asked again and takes 2. The
    // second comes at the first x value, where No ends the run with the table only partly typed.
    Prompts p(rt::promptSeam(), {{QStringLiteral("Number of values x"), typed("")},
                                 {QStringLiteral("Number of values x"), typed("2")},
                                 {QStringLiteral("Number of values y"), typed("2")},
                                 {QStringLiteral("value x  index  1"), typed("")}});
    // Taken here because the four runs above share this state; only the change made by the last
    // run matters.
    const int32_t before = core::state().cmdcount;
    linrel::linrelat();
    EXPECT_TRUE(shown.empty());
    EXPECT_GT(core::state().cmdcount, before);
}

// The limit on records applies only when saving. The cell limit is far off: 2 * 3 * 1366 = 8196.
TEST_F(Command, SavedTableBeyondWhatTheFileLayerReopens) {
    const QString lin = dir.filePath(QStringLiteral("big.lin"));
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(lin)}});
    Msgs m(rt::messageSeam(), {{intro, 1},
                               {source, rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnYes},
                               {incorrect, rt::btnNo}});
    // 2 + 1365 + 2730 = 4097 records; 1364 would make 4094.
    Prompts p(rt::promptSeam(), {{QStringLiteral("Number of values x"), typed("2")},
                                 {QStringLiteral("Number of values y"), typed("1365")}});
    linrel::linrelat();
    // The refusal comes at the y count, and the companions are written only after the last
    // quantity, so nothing reaches the disk.
    EXPECT_FALSE(QFileInfo::exists(lin));
}

// Only the message about the '.lin' ending is scripted, and not the 298 question, so the run is
// expected to end while the file is being chosen.
TEST_F(Command, OtherFileKindsAreRefused) {
    const QString txt = testsupport::writefile(dir.path(), QStringLiteral("notes.txt"), "hello");
    {
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(txt)}});
        Msgs m(rt::messageSeam(), {{intro, 1}, {source, rt::btnYes}, {QStringLiteral("'.lin'"), rt::btnNo}});
        linrel::linrelat();
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_TRUE(shown.empty());
    }
}

// A set the module cannot class (its parameter record counts no curve):
// 298, and Cancel ends the run without a page.
TEST_F(Command, SetWithoutCurvesSays298) {
    // Starts from a well-formed set and changes only the curve count in its 101-byte parameter
    // record, so that the count is the reason for the refusal.
    QByteArray b = testsupport::buildxy(testsupport::makelayout(1, 3));
    core::ParamRec p = core::ParamRec::decode(b.left(101));
    p.nbcurves = 0;
    b.replace(0, 101, p.encode());
    const QString xy = testsupport::writefile(dir.path(), QStringLiteral("nocurve.xy"), b);
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    Msgs m(rt::messageSeam(), {{intro, 1},
                               {source, rt::btnYes},
                               {QStringLiteral("Data file anomaly"), rt::btnOK},
                               {QStringLiteral("Some files are missing"), rt::btnCancel}});
    // OK passes the anomaly message, and existing then finds fewer than one curve. Cancel is not
    // OK, so the chooser does not come back and abortflag is set.
    linrel::linrelat();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(shown.empty());
}

} // namespace

// The link against a real spreadsheet: the server started by the CTest
// fixture serves workbooks that Calc made from testdata/points.csv.
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/extdata/DDEMLAPI.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// ZELM_SHEETLINK_RUN has to be a string literal defined by the build, since it is joined to
// "/books/" at compile time.
QString book(const char* name) {
    return QStringLiteral(ZELM_SHEETLINK_RUN "/books/") + QLatin1String(name);
}

// The link code keeps its data in global state objects, so each test starts from newly built ones
// and closes its conversation at the end.
class RealLink : public ::testing::Test {
  protected:
    void SetUp() override {
        core::state() = core::State{};
        // Must follow the reset above, which would otherwise wipe the language again.
        core::state().lang = QStringLiteral("A");
        messages::state() = messages::State{};
        extdata::state() = extdata::State{};
    }
    void TearDown() override {
        // The conversation handle lives in extdata::state(), which the next SetUp overwrites, so
        // the link is closed while the handle is still there.
        ddeclose();
        extdata::access() = extdata::AccessState{};
    }
    void open(const QString& service, const QString& topic) {
        // A failed ASSERT leaves only this helper, not the calling test: the topic stays unset and
        // the test's later requests run all the same.
        ASSERT_EQ(ddesetservice(service), 1);
        ddesettopic(service, topic);
    }
    QString cell(const QString& item) {
        // The marker tells a cell that is really empty, such as row 7 column 2, from a request
        // that reports success without delivering text. It also keeps the previous cell's value
        // from passing for this one.
        extdata::state().linktext = QStringLiteral("<none>");
        EXPECT_TRUE(requestlinkitem(linkformcode, item)) << item.toStdString();
        return extdata::state().linktext;
    }
};

// Rows 5 to 7 of the sheet: columns 2 to 5 as Calc shows them.
const char* const rows[3][4] = {{"3.5", "13", "2", "1"}, {"4.5", "14.25", "2", "2"}, {"", "-3", "2", "3"}};

TEST_F(RealLink, RowsInEachNotation) {
    // Each case pairs a service name with the cell notation used under it. Letter notations turn
    // the column number into a letter: column 2 is 'a' + 2 - 1 = 'b', so row 5 gives "A:b5" or
    // "Sheet1.b5".
    struct Case {
        const char *service, *book;
        std::function<QString(int, int)> item;
        bool french;
    } cases[] = {
        {"excel", "points.xls", [](int r, int c) { return QStringLiteral("l%1c%2").arg(r).arg(c); }, false},
        {"excel", "points.ods", [](int r, int c) { return QStringLiteral("r%1c%2").arg(r).arg(c); }, false},
        {"123w", "points.xls",
         [](int r, int c) { return QStringLiteral("A:%1%2").arg(QChar('a' + c - 1)).arg(r); }, false},
        {"soffice", "points.ods",
         [](int r, int c) { return QStringLiteral("Sheet1.%1%2").arg(QChar('a' + c - 1)).arg(r); }, false},
        {"soffice", "points_fr.ods",
         [](int r, int c) { return QStringLiteral("Feuille1.%1%2").arg(QChar('a' + c - 1)).arg(r); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.service) + " " + k.book);
        open(QString::fromLatin1(k.service), book(k.book));
        for (int r = 5; r <= 7; ++r)
            for (int c = 2; c <= 5; ++c) {
                // The table starts at row 5 and column 2, hence the offsets: l6c3 is compared with
                // rows[1][1], "14.25".
                QString want = QString::fromLatin1(rows[r - 5][c - 2]);
                // Calc delivers the text as displayed, so the French workbook answers "14,25".
                if (k.french) want.replace(QLatin1Char('.'), QLatin1Char(','));
                EXPECT_EQ(cell(k.item(r, c)), want) << k.item(r, c).toStdString();
            }
    }
}

TEST_F(RealLink, RangeRefusalsAndUnknownTopic) {
    open(QStringLiteral("soffice"), book("points.ods"));
    // A range comes as one text, with a tab between cells and CR LF between rows, and none after
    // the last row.
    EXPECT_EQ(cell(QStringLiteral("Sheet1.b5:c6")), QLatin1String("3.5\t13\r\n4.5\t14.25"));
    EXPECT_EQ(cell(QStringLiteral("a1")), QLatin1String("n")); // first sheet without a name
    for (const char* bad : {"Nosuch.b5", "b0", "5b", ""}) {
        if (!*bad) continue;
        // A refused request must leave the earlier text untouched.
        extdata::state().linktext = QStringLiteral("kept");
        EXPECT_FALSE(requestlinkitem(linkformcode, QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(extdata::state().linktext, QLatin1String("kept"));
    }
    // Opening a missing workbook raises no failure here, because open() checks only the service;
    // it shows at the first request.
    open(QStringLiteral("excel"), book("missing.xls"));
    extdata::state().ddemlitem = QStringLiteral("l1c1");
    EXPECT_FALSE(requestlinkitem(linkformcode, QStringLiteral("l1c1"))); // no conversation on that topic
}

TEST_F(RealLink, PokeThenRequestAndAdvise) {
    using namespace extdata::ddeml;
    open(QStringLiteral("excel"), book("points.xls"));
    State& s = extdata::state();
    // Makes the string handles first: s.hszitem is needed by the transactions below.
    ddestrhandles(s.ddemlservice, s.ddemltopic, QStringLiteral("l30c3"));
    s.ddeconv = ddeopenconv();
    ASSERT_NE(s.ddeconv, 0u);
    uint32_t res = 0;
    // The advise loop starts before the poke, so that the poke's change is announced to it. 2000
    // is the timeout in milliseconds.
    ASSERT_EQ(DdeClientTransaction(nullptr, s.ddeconv, s.hszitem, CF_TEXT, XTYP_ADVSTART, 2000, &res), 1u);
    // The length of 7 takes in the terminating zero after the six characters, as CF_TEXT data is
    // zero-terminated.
    QByteArray data("2.75\r\n", 7);
    ASSERT_EQ(DdeClientTransaction(&data, s.ddeconv, s.hszitem, CF_TEXT, XTYP_POKE, 2000, &res), 1u);
    // The change notice arrives through the event loop, so events are processed until the text
    // shows up, for 3 seconds at most. No cell() call has run yet, so the text can't come from a
    // request.
    QElapsedTimer t;
    t.start();
    while (s.linktext != QLatin1String("2.75") && t.elapsed() < 3000) QCoreApplication::processEvents();
    EXPECT_EQ(s.linktext, QLatin1String("2.75"));
    // cell() first overwrites linktext, so this value is read anew from the sheet.
    EXPECT_EQ(cell(QStringLiteral("l30c3")), QLatin1String("2.75"));
    QByteArray cmd("[activate]");
    // An execute transaction carries a command only, hence 0 for both item and format.
    EXPECT_EQ(DdeClientTransaction(&cmd, s.ddeconv, 0, 0, XTYP_EXECUTE, 2000, &res), 1u);
}

using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

// The whole command on the French workbook: rows 5 to 7 of sheet Feuille1
// into a new set, the values as Calc shows them ("14,25"). The sheets are
// answered in turn; a sheet the book lacks is named and asked again.
void linkfrenchbook(const QStringList& sheets) {
    testsupport::freshstate();
    core::state().abortflag.clear();
    extdata::state() = extdata::State{};
    QTemporaryDir out;
    const QString target = out.filePath("fromcalc.xy");
    // The hook is global; it is kept here and put back after the run so that other tests find it
    // unchanged.
    auto keepwin = linkwindowhook();
    // Takes the place of the link window and fills in the application, folder and file a user
    // would choose there.
    linkwindowhook() = [] {
        State& s = extdata::state();
        s.linkappname = s.linkapplist[6]; // open OFFICE (32 bits)
        s.curdir9 = QStringLiteral(ZELM_SHEETLINK_RUN "/books");
        s.curfile9 = QStringLiteral("points_fr.ods");
    };
    {
        // The scripts live only inside this block and are gone before the saved file is examined.
        Msgs m(rt::messageSeam());
        m.expect("Double entries", rt::btnOK).expect("ientified", rt::btnYes);
        m.expect("update an existing", rt::btnNo).expect("go to source application", rt::btnNo);
        // Every sheet but the last is expected to be refused by name. With "sheet1" and "Feuille1"
        // that is one message; with "Feuille1" alone, none.
        for (int k = 0; k + 1 < sheets.size(); ++k)
            m.expect(QStringLiteral("has no sheet \"%1\"").arg(sheets[k]), rt::btnOK);
        // Curve 2 is given 2 points in the prompts below, but row 7 of the sheet holds its point
        // 3.
        m.expect("point number is above", rt::btnOK).expect("apparently false", rt::btnOK);
        m.expect("entered automatically", rt::btnOK).expect("Has saving be made", rt::btnYes);
        Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"number of points", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"number of points", rt::PromptReply::answer(QStringLiteral("2"))}});
        for (const QString& sheet : sheets) p.expect("form number", rt::PromptReply::answer(sheet));
        // The first and last sheet rows to link, the same 5 to 7 that the rows table describes.
        p.expect("beginning", rt::PromptReply::answer(QStringLiteral("5")))
            .expect("end of the linked", rt::PromptReply::answer(QStringLiteral("7")))
            .expect("graph title", rt::PromptReply::answer(QStringLiteral("calc")))
            .expect("name of the curve", rt::PromptReply::answer(QStringLiteral("a")))
            .expect("name of the curve", rt::PromptReply::answer(QStringLiteral("b")));
        rt::Script<rt::FileRequest, rt::FileReply> f(rt::fileSeam(),
                                                     {{"save", rt::FileReply::choose(target)}});
        rt::Script<rt::ConsoleRequest, rt::ConsoleReply> con(
            rt::consoleSeam(), {{"comment", rt::ConsoleReply::answer(QString())}});
        proglink();
        // Requests 0 to 2 are the number of curves and the two numbers of points, so 3 is the
        // first question for the sheet.
        EXPECT_EQ(p.requests()[3].defaultText, QLatin1String("sheet1"));
    }
    linkwindowhook() = keepwin;
    // These tests don't use the RealLink fixture, so no TearDown closes the link for them.
    ddeclose();
    // A refused sheet must be answered as such, not waited for until a timeout.
    EXPECT_EQ(extdata::state().timeoutcount, 0);
    const QByteArray got = testsupport::readbytes(target);
    ASSERT_FALSE(got.isEmpty());
    // The columns are x, y, curve and point. The empty x cell of row 7 is stored as 0.
    struct Want {
        double x, y;
        int16_t curve;
        int32_t point;
    } want[] = {{3.5, 13, 2, 1}, {4.5, 14.25, 2, 2}, {0, -3, 2, 3}};
    for (int32_t k = 1; k <= 3; ++k) {
        int16_t n = 2;
        // A copy, so that the loop count can't be changed through the call.
        int32_t kk = k;
        // pointpos counts bytes from 1 and QByteArray from 0, hence the - 1; a point record takes
        // 30 bytes.
        const core::PointRec p = core::PointRec::decode(got.mid(core::pointpos(n, kk) - 1, 30));
        EXPECT_EQ(p.x, want[k - 1].x) << k;
        EXPECT_EQ(p.y, want[k - 1].y) << k;
        EXPECT_EQ(p.curve, want[k - 1].curve) << k;
        EXPECT_EQ(p.point, want[k - 1].point) << k;
    }
}

TEST(RealProglink, FrenchSheetIntoNewSet) {
    linkfrenchbook({QStringLiteral("Feuille1")});
}

// The English default "sheet1" is not in the French book: Calc refuses its
// cell, the program names the sheet and takes the next answer.
TEST(RealProglink, SheetTheBookLacksIsNamedAndAskedAgain) {
    linkfrenchbook({QStringLiteral("sheet1"), QStringLiteral("Feuille1")});
}

} // namespace

// The import's spreadsheet kinds read a data area in one request: the
// defined name "data1" and a sheet by name, in each workbook Calc wrote,
// against the CSV the workbooks were made from.
TEST_F(RealLink, ImportReadsTheDataAreaOfEachWorkbook) {
    QFile csv(QStringLiteral(ZELM_SHEETLINK_RUN "/books/points.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // want[0] holds the field names and the data starts at want[1]. Trimming removes a carriage
    // return, and the blank piece after the last line break is skipped.
    std::vector<QStringList> want;
    for (const QByteArray& line : csv.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            want.push_back(QString::fromLatin1(line.trimmed()).split(QLatin1Char(';')));
    for (const char* name : {"points.ods", "points.xls", "points.xlsx"}) {
        for (const char* area : {"data1", "Sheet1"}) {
            if (QLatin1String(name) == QLatin1String("points.xls") &&
                QLatin1String(area) == QLatin1String("Sheet1"))
                continue; // the poke test writes below the data in this book
            SCOPED_TRACE(std::string(name) + " " + area);
            // Starts each reading without the connection and settings of the previous workbook.
            extdata::access() = extdata::AccessState{};
            extdata::state().import = extdata::ImportState{};
            extdata::state().import.sourcekind = 9;
            extdata::state().import.dataarea = QLatin1String(area);
            // HDR=yes makes the first row field names, which is why the record count below is one
            // less than the CSV's lines.
            extdata::state().import.dbextprops = QStringLiteral("Excel 8.0;HDR=yes;");
            ASSERT_EQ(dbopenconn({}, QLatin1String(name), QStringLiteral(ZELM_SHEETLINK_RUN "/books")), 1);
            ASSERT_EQ(dbopenrecset(), 1);
            ASSERT_EQ(dbreccount(), int32_t(want.size()) - 1);
            ASSERT_EQ(dbfieldcount(), want[0].size());
            for (int16_t f = 0; f < dbfieldcount(); ++f) EXPECT_EQ(dbfieldname(f), want[0][f]);
            dbmovefirst();
            // The record cursor moves together with r, so both must start at the first data row.
            for (size_t r = 1; r < want.size(); ++r, dbmovenext())
                for (int16_t f = 0; f < dbfieldcount(); ++f)
                    EXPECT_DOUBLE_EQ(dbfieldvalue(f), want[r][f].toDouble()) << r << "," << f;
        }
    }
    // The other import settings remain from the last pass. The connection opens normally, and the
    // unknown area is noticed only when the record set is opened.
    extdata::state().import.dataarea = QStringLiteral("nowhere");
    ASSERT_EQ(dbopenconn({}, QStringLiteral("points.ods"), QStringLiteral(ZELM_SHEETLINK_RUN "/books")), 1);
    try {
        dbopenrecset();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 91); // the import hints message 813
    }
    extdata::access() = extdata::AccessState{};
}

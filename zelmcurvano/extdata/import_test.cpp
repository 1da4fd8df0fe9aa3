#include "draw/recording_surface.h"
#include "forms/driver.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/endselect.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/fielddesc.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/extdata/transfer.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/screentext.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace extdata;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

class Import : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    draw::RecordingSurface question, count, field;
    forms::WindowDriver drive;

    // A fresh start with no abandon pending, for the fixture and each case of a table.
    static void fresh() {
        testsupport::freshstate();
        core::state().abortflag.clear();
    }
    void SetUp() override {
        fresh();
        output::resetbindings();
        messages::resetWindows();
        installbrowser();
        messages::installWindowProvider();
        forms::Form* f = messages::defaultWindow(4);
        draw::RecordingSurface* s[] = {&question, &count, &field};
        for (int k = 1; k <= 3; ++k)
            output::graphicsOf(f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)))
                ->setSurface(s[k - 1]);
    }
    void TearDown() override {
        messages::resetWindows();
        output::resetbindings();
    }
    // One answer in the browser's box, then OK.
    void say(const QString& text) {
        drive.on(QStringLiteral("Feuille4")).type("Texte1", text).click("Commande1");
    }
    void cancel() { drive.on(QStringLiteral("Feuille4")).click("Commande2"); }
    QStringList questions() { return testsupport::rowtexts(question); }
};

// Fills the hand-over of a selection of curves of the given x and y values.
void handover(const std::vector<std::vector<std::pair<double, double>>>& curves) {
    auto& c = core::state();
    auto& im = extdata::state().import;
    c.nbcourbes = int16_t(curves.size());
    int32_t most = 0;
    for (const auto& cv : curves) most = std::max<int32_t>(most, int32_t(cv.size()));
    int16_t pages = 1;
    for (int32_t p = most; p > importPage; p -= importPage) ++pages;
    acquisition::state().nbpages = pages;
    c.ptsperpage = pages > 1 ? importPage : most;
    im.ptnew.make(c.ptsperpage, pages, c.nbcourbes);
    for (size_t k = 0; k < curves.size(); ++k) {
        const int16_t cv = int16_t(k + 1);
        im.curvepoints[size_t(cv)] = int32_t(curves[k].size());
        for (int32_t i = 1; i <= int32_t(curves[k].size()); ++i) {
            const int16_t page = int16_t((i - 1) / importPage + 1);
            const int32_t off = i - (page - 1) * importPage;
            im.ptnew.at(1, off, page, cv) = curves[k][size_t(i - 1)].first;
            im.ptnew.at(2, off, page, cv) = curves[k][size_t(i - 1)].second;
        }
    }
}

// The set the transfer should write: a new set's layout with these answers.
QByteArray expected(const std::vector<std::vector<std::pair<double, double>>>& curves,
                    const std::vector<QByteArray>& names, const QByteArray& title, int16_t sigx, int16_t sigy,
                    int16_t lines, int16_t cols, const std::vector<float>& weights = {}) {
    testsupport::XyLayout s = testsupport::newsetlayout(title);
    s.sigx = sigx, s.sigy = sigy, s.lines = lines, s.cols = cols;
    for (size_t k = 0; k < curves.size(); ++k) {
        testsupport::XyCurve c;
        c.name = names[k];
        c.weight = weights.empty() ? 0.f : weights[k];
        for (const auto& [x, y] : curves[k]) c.x.push_back(x), c.y.push_back(y);
        s.curves.push_back(c);
    }
    QByteArray b = testsupport::buildxy(s);
    // The shift answers are kept in upper case.
    b[7] = 'N', b[8] = 'N';
    return b;
}

} // namespace

TEST_F(Import, TransferWritesTwoCurvesBehindTheirRecords) {
    const std::vector<std::vector<std::pair<double, double>>> curves = {
        {{1, 10}, {2, 20}, {3, 30}}, {{0.5, -1}, {1.5, -2}, {2.5, -3}, {3.5, -4}, {4.5, 1e10}}};
    handover(curves);
    auto& c = core::state();
    c.curfile = QStringLiteral("essai.xy");
    extdata::state().import.tablename = QStringLiteral("mesures");
    Msgs m(rt::messageSeam(), {{"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    for (const char* a : {"n", "n", "5", "5", "80", "25"}) say(QString::fromLatin1(a));
    say(QString()); // the proposed title
    say(QStringLiteral("n"));
    say(QStringLiteral("first"));
    say(QString()); // "curve 2"
    c.getdirlast = dir.path();
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::done);
    EXPECT_TRUE(drive.done());
    // The folder offered is the one the file dialogs last used, not the program's.
    ASSERT_FALSE(p.requests().empty());
    EXPECT_EQ(p.requests().front().defaultText, dir.path());
    const QString path = dir.filePath("essai.xy");
    EXPECT_EQ(testsupport::readbytes(path),
              expected(curves, {"first", "curve 2"}, "data extracted from : mesures", 5, 5, 25, 80));
    EXPECT_EQ(c.nbcoord, 8);
    EXPECT_EQ(output::state().replotflag, QLatin1String("o"));
    EXPECT_EQ(questions().last(), QLatin1String("this finishes the import program"));
    // Companions: essai2..4 beside, none left after the save.
    EXPECT_FALSE(QFile::exists(dir.filePath("essai.xy2")));
}

namespace {

// The browsing step: the selection the browser's handlers would leave (x and
// y fields and the record range of each curve), then finselect.
struct Pick {
    int16_t x, y;
    int32_t from, to;
};

} // namespace

class WholeImport : public Import {
  protected:
    void browse(std::vector<Pick> picks, std::function<void()> more = {}) {
        drive.on(QStringLiteral("Feuille4")).run([picks, more](forms::Form& f) {
            if (more) more();
            // The field selection's handlers enable finselect.
            (void)f;
            extdata::state().f4.finselect = true;
            refresh4();
            auto& im = extdata::state().import;
            for (size_t k = 0; k < picks.size(); ++k) {
                const size_t cv = k + 1;
                im.fieldnums[1][cv] = picks[k].x;
                im.fieldnums[2][cv] = picks[k].y;
                im.beginrec[cv] = picks[k].from;
                im.endrec[cv] = picks[k].to;
            }
            im.selcurve = int16_t(picks.size());
            im.selcount = int16_t(2 * picks.size());
        });
        drive.click("finselect");
    }
    // The transfer's questions with the usual answers, curve names named.
    void layout(std::initializer_list<const char*> names) {
        for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n"}) say(QString::fromLatin1(a));
        for (const char* n : names) say(QString::fromUtf8(n));
    }
};

TEST_F(WholeImport, TextFileWholeTableGivesItsSetAndTranscript) {
    const QString src = testsupport::writefile(dir.path(), "mesures.txt",
                                               "t,level,name\r\n1,2.5,a\r\n2,-3,b\r\n"
                                               "3,4.25,c\r\n4,1e3,d\r\n");
    const QString out = dir.filePath("out");
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}, {"wait", rt::btnOK}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(src)}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(out)}});
    say(QStringLiteral("11"));
    drive.on(QStringLiteral("Feuille4")).click("Commande1"); // the root mesures
    browse({{1, 2, 1, 4}});
    layout({"level"});
    progimport();
    EXPECT_TRUE(drive.done());
    const std::vector<std::vector<std::pair<double, double>>> curves = {
        {{1, 2.5}, {2, -3}, {3, 4.25}, {4, 1e3}}};
    EXPECT_EQ(testsupport::readbytes(QDir(out).filePath("mesures.xy")),
              expected(curves, {"level"}, "data extracted from : mesures.txt", 5, 5, 25, 80));
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().curfilename, QLatin1String("mesures"));
    EXPECT_EQ(QDir::currentPath(), QDir::currentPath());
    QString all = testsupport::rowtexts(question, true).join(QLatin1Char('\n')) + QStringLiteral("\n--\n") +
                  testsupport::rowtexts(count, true).join(QLatin1Char('\n')) + QStringLiteral("\n--\n") +
                  testsupport::rowtexts(field, true).join(QLatin1Char('\n')) + QLatin1Char('\n');
    testsupport::golden(QStringLiteral("zelmcurvano/extdata/testdata/import_text.txt"), all);
}

TEST_F(Import, TransferRefusesOutOfRangeLayoutAnswersAndCutsLongTexts) {
    const std::vector<std::vector<std::pair<double, double>>> curves = {{{1, 2}, {3, 4}}};
    handover(curves);
    core::state().curfile = QStringLiteral("essai.xy");
    extdata::state().import.tablename = QStringLiteral("t");
    Msgs m(rt::messageSeam());
    m.expect("wait", rt::btnOK);
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(QString())},
                                 {"directory", rt::PromptReply::answer(dir.filePath("a/b"))}});
    say("n");
    say("n");
    // x figures: 1 and 8 refused with 236, 7.5 rounds to 8, "3+2" is not a number, 2.5 rounds to 2.
    for (const char* a : {"1", "8", "7.5", "3+2", "2.5"}) say(QString::fromLatin1(a));
    for (int k = 0; k < 3; ++k) m.expect("answer outside limits", rt::btnOK);
    cancel(); // at the y figures: back to the x shift, message 29
    m.expect("return to a previous step", rt::btnOK);
    say("n");
    say("n");
    say("2.5"); // the x figures again
    say("7");
    for (const char* a : {"19", "81", "abc", "20"}) say(QString::fromLatin1(a));
    for (const char* a : {"4", "26", "5"}) say(QString::fromLatin1(a));
    const QString title = QString(60, QLatin1Char('T'));
    cancel(); // at the title: asked again, no message
    say(title);
    say("o");
    const QString name = QString(45, QLatin1Char('N'));
    say(name);
    say(QString()); // an empty weight is not a number
    say("-2.5");
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::done);
    EXPECT_TRUE(drive.done());
    QByteArray want =
        expected(curves, {name.left(40).toLatin1()}, title.left(50).toLatin1(), 2, 7, 5, 20, {-2.5f});
    want[9] = 'o'; // weighting as typed
    EXPECT_EQ(testsupport::readbytes(dir.filePath("a/b/essai.xy")), want);
    // The refusals of the size questions are printed where the question was.
    const QStringList q = questions();
    EXPECT_TRUE(
        q.contains(QStringLiteral("You must enter a number equal to or lesser than 80 and equal to or "
                                  "greater than 20, click on 'ok'")));
    EXPECT_TRUE(q.contains(QStringLiteral(
        "You must enter a number equal to or lesser than 25, equal to or greater than 5, click on 'ok'")));
}

TEST_F(Import, TransferPagesLongCurvesAndAsksBeforeReplacingASet) {
    std::vector<std::pair<double, double>> big;
    for (int i = 1; i <= importPage + 1; ++i) big.push_back({double(i), double(-i)});
    handover({big});
    core::state().curfile = QStringLiteral("long.xy");
    testsupport::writefile(dir.path(), "long.xy", "old");
    const QString other = dir.filePath("other");
    QDir().mkpath(other);
    testsupport::writefile(other, "long.xy", "old too");
    Msgs m(rt::messageSeam(),
           {{"already exists", rt::btnRetry}, {"already exists", rt::btnIgnore}, {"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())},
                                 {"directory", rt::PromptReply::answer(other)}});
    for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", ""}) say(QString::fromLatin1(a));
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::done);
    const QByteArray b = testsupport::readbytes(QDir(other).filePath("long.xy"));
    // The last point came from page 2, offset 1, with its number within the curve.
    const int64_t at = 62 + 106 + 30LL * importPage - 1;
    ASSERT_GE(b.size(), at + 30);
    EXPECT_EQ(b.mid(int(at), 30),
              testsupport::pointrecord(importPage + 1, -(importPage + 1), 1, importPage + 1));
    EXPECT_EQ(testsupport::readbytes(dir.filePath("long.xy")), QByteArray("old"));
    EXPECT_EQ(core::state().nbcoord, importPage + 1);
}

// Records written in blocks, across a page's end and from one curve into
// the next: every record of the set at its place, as the layout gives it.
TEST_F(Import, TransferWritesEveryRecordOfLongCurvesAtItsPlace) {
    std::vector<std::vector<std::pair<double, double>>> curves(2);
    for (int i = 1; i <= importPage + 3; ++i) curves[0].push_back({i * 0.5, -i * 1.25});
    for (int i = 1; i <= 9000; ++i) curves[1].push_back({-i * 0.75, i + 0.125});
    handover(curves);
    core::state().curfile = QStringLiteral("long.xy");
    extdata::state().import.tablename = QStringLiteral("mesures");
    Msgs m(rt::messageSeam(), {{"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", "a", "b"}) say(QString::fromLatin1(a));
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::done);
    EXPECT_TRUE(testsupport::readbytes(dir.filePath("long.xy")) ==
                expected(curves, {"a", "b"}, "data extracted from : mesures", 5, 5, 25, 80));
    EXPECT_EQ(core::state().nbcoord, importPage + 3 + 9000);
}

TEST_F(Import, FolderTreeIsMadeLevelByLevel) {
    const QString here = QDir::currentPath();
    Msgs m(rt::messageSeam());
    EXPECT_TRUE(mkdirtree(dir.filePath("new/sets/")));
    EXPECT_TRUE(QFileInfo(dir.filePath("new/sets")).isDir());
    EXPECT_TRUE(mkdirtree(dir.filePath("new/sets"))); // all there: nothing fails
    EXPECT_TRUE(mkdirtree(QStringLiteral("/")));
    testsupport::writefile(dir.path(), "plain", "x");
    m.expect("SETUP", rt::btnOK);
    EXPECT_FALSE(mkdirtree(dir.filePath("plain/below/more")));
    EXPECT_TRUE(m.done());
    EXPECT_EQ(QDir::currentPath(), here);
}

namespace {

// An open table of n records: fields x (1..n), y (x * 10) and a text name.
// A table of n records: x, y = 10 x, a label and a field of number texts
// that turns to labels past the third record. Opened as the copy gives it
// back, or from the reader's values as a text file is (numbers by field).
void opentable(int n, const QString& name = QStringLiteral("t"), bool fromreader = false) {
    auto& im = extdata::state().import;
    std::vector<QStringList> rows = {{"x", "y", "label", "mixed"}};
    for (int i = 1; i <= n; ++i)
        rows.push_back({QString::number(i), QString::number(i * 10), QStringLiteral("r%1").arg(i),
                        i <= 3 ? QString::number(i) : QStringLiteral("m%1").arg(i)});
    auto conn = SqlConnection::memory();
    TableData t = tablefromrows(rows, true);
    conn->loadtable(t, name, fromreader ? SqlConnection::Fill::later : SqlConnection::Fill::now);
    im.sourcekind = 11;
    im.tablename = name;
    im.dbconn = conn;
    im.dbrecset = fromreader ? conn->openloaded(name, std::move(t)) : conn->opentable(name);
    im.dbfinder = std::make_shared<multifind>();
    im.dbfinder->RecordSource(im.dbrecset);
    im.dbfinder->Connect(im.dbconn);
    im.dbfinder->PrimaryKey(QStringLiteral("x"), 1); // criteria need the key
    im.reccount = n;
}

void curve(int16_t c, int16_t x, int16_t y, int32_t from, int32_t to) {
    auto& im = extdata::state().import;
    im.fieldnums[1][size_t(c)] = x, im.fieldnums[2][size_t(c)] = y;
    im.beginrec[size_t(c)] = from, im.endrec[size_t(c)] = to;
    im.selcurve = std::max(im.selcurve, c);
}

std::vector<double> xs(int16_t c) {
    auto& im = extdata::state().import;
    std::vector<double> v;
    for (int32_t i = 1; i <= im.curvepoints[size_t(c)]; ++i) {
        const int16_t page = int16_t((i - 1) / importPage + 1);
        v.push_back(im.ptnew.at(1, i - (page - 1) * importPage, page, c));
    }
    return v;
}

} // namespace

class EndOfSelection : public Import {
  protected:
    // The end of selection hands over to the import command, whose transfer
    // is left at its folder question here.
    void run() {
        Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::close()}});
        endselection();
    }
};

TEST_F(EndOfSelection, RangesWholeTablesAndCriteria) {
    opentable(10);
    auto& im = extdata::state().import;
    curve(1, 1, 2, 3, 4);  // records 3 and 4
    curve(2, 2, 1, 1, 10); // the whole table, y against x
    curve(3, 1, 2, 2, 5);  // a criterion: the range is ignored
    curve(4, 1, 2, 1, 10); // a criterion nothing meets
    im.curveterms[3] = {{QStringLiteral("x"), 2, 7}};
    im.curveterms[4] = {{QStringLiteral("x"), 2, 70}};
    run();
    EXPECT_EQ(im.selectdone, QLatin1String("O"));
    EXPECT_EQ(core::state().nbcourbes, 4);
    EXPECT_EQ(xs(1), (std::vector<double>{3, 4}));
    EXPECT_EQ(im.ptnew.at(2, 2, 1, 1), 40);
    EXPECT_EQ(xs(2), (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(xs(3), (std::vector<double>{8, 9, 10}));
    EXPECT_EQ(im.curvepoints[4], 0);
    EXPECT_EQ(core::state().ptsperpage, 10);
}

TEST_F(EndOfSelection, OneRecordTableGivesItsPoint) {
    opentable(1);
    curve(1, 1, 2, 1, 1);
    run();
    EXPECT_EQ(extdata::state().import.curvepoints[1], 1);
    EXPECT_EQ(extdata::state().import.ptnew.at(2, 1, 1, 1), 10);
}

namespace {

// What a curve's range gives when read record by record through the layer,
// as the reading did before it took the rows in bulk: the values, the x
// texts, and where the table, the record number and the browser's text end.
struct RangeRead {
    std::vector<double> x, y;
    std::vector<QString> xtexts;
    int32_t counter = 0, position = 0;
    bool eof = false;
    QString shown;
};

RangeRead byrecord(int16_t fx, int16_t fy, int32_t from, int32_t to) {
    auto& im = extdata::state().import;
    RangeRead r;
    {
        DisplayHold hold;
        dbmovefirst();
        for (int32_t k = 1; k < from; ++k) dbmovenext();
        const int32_t total = dbreccount();
        const int32_t last = std::min(to > 0 ? to : total, total);
        auto read = [&] {
            r.x.push_back(dbfieldvalue(int16_t(fx - 1)));
            r.y.push_back(dbfieldvalue(int16_t(fy - 1)));
            QVariant v;
            try {
                v = im.dbrecset->value(fx - 1);
            } catch (const rt::Error&) {}
            bool number = false;
            v.toString().trimmed().toDouble(&number);
            r.xtexts.push_back(v.typeId() == QMetaType::QString && !number ? v.toString() : QString());
        };
        if (!dbeof() && from <= last) {
            read();
            for (int32_t k = std::max<int32_t>(from, 1) + 1; k <= last; ++k) {
                if (dbmovenext() == 0 || dbeof()) break;
                read();
            }
        }
    }
    if (std::all_of(r.xtexts.begin(), r.xtexts.end(), [](const QString& t) { return t.isEmpty(); }))
        r.xtexts.clear();
    r.counter = im.reccounter;
    r.eof = dbeof();
    r.position = im.dbrecset->AbsolutePosition();
    r.shown = access().browsertext;
    return r;
}

std::vector<double> ys(int16_t c) {
    auto& im = extdata::state().import;
    std::vector<double> v;
    for (int32_t i = 1; i <= im.curvepoints[size_t(c)]; ++i) {
        const int16_t page = int16_t((i - 1) / importPage + 1);
        v.push_back(im.ptnew.at(2, i - (page - 1) * importPage, page, c));
    }
    return v;
}

} // namespace

// A range is read from the table's rows after the moves through it: the
// same points, x texts, final record, record number and browser text as
// moving and reading record by record.
TEST_F(EndOfSelection, RangeReadsAsRecordByRecord) {
    struct Case {
        int n;
        int16_t x, y;
        int32_t from, to;
    } cases[] = {
        {10, 1, 2, 1, 10},  {10, 1, 2, 3, 4},   {10, 2, 1, 9, 15},
        {10, 1, 2, 10, 10}, {10, 1, 2, 12, 15}, {10, 1, 2, 0, 3},
        {10, 1, 2, 4, 0},   {10, 3, 2, 2, 6},   {10, 1, 5, 1, 10},
        {10, 7, 2, 5, 10},  {1, 1, 2, 1, 1},    {importPage + 5, 1, 2, importPage - 2, importPage + 9},
        {10, 4, 1, 1, 10},  {10, 4, 2, 5, 8},   {10, 4, 3, 2, 3},
    };
    for (const Case& c : cases)
        for (const bool fromreader : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.n << " records, fields " << c.x << "," << c.y << ", range " << c.from << " to "
                         << c.to << (fromreader ? ", from the reader" : ""));
            extdata::state() = extdata::State{};
            opentable(c.n, QStringLiteral("t"), fromreader);
            const RangeRead want = byrecord(c.x, c.y, c.from, c.to);
            extdata::state() = extdata::State{};
            opentable(c.n, QStringLiteral("t"), fromreader);
            curve(1, c.x, c.y, c.from, c.to);
            // The table as the reading leaves it, taken at the transfer's first
            // question (the folder's), which ends the run.
            auto& im = extdata::state().import;
            RangeRead got;
            auto former = rt::promptSeam().set([&](const rt::PromptRequest&) {
                got.counter = im.reccounter;
                got.eof = im.dbrecset->isEOF();
                got.position = im.dbrecset->AbsolutePosition();
                got.shown = access().browsertext;
                return rt::PromptReply::close();
            });
            endselection();
            rt::promptSeam().set(former);
            EXPECT_EQ(xs(1), want.x);
            EXPECT_EQ(ys(1), want.y);
            EXPECT_EQ(im.xtexts[1], want.xtexts);
            EXPECT_EQ(got.counter, want.counter);
            EXPECT_EQ(got.eof, want.eof);
            EXPECT_EQ(got.position, want.position);
            EXPECT_EQ(got.shown, want.shown);
        }
}

TEST_F(EndOfSelection, CriterionCurvesPastOnePageGoOnPageTwo) {
    opentable(importPage + 20);
    curve(1, 1, 2, 1, 1);
    extdata::state().import.curveterms[1] = {{QStringLiteral("x"), 2, 10}};
    run();
    auto& im = extdata::state().import;
    EXPECT_EQ(im.curvepoints[1], importPage + 10);
    EXPECT_EQ(acquisition::state().nbpages, 2);
    EXPECT_EQ(core::state().ptsperpage, importPage);
    EXPECT_EQ(im.ptnew.at(1, 1, 2, 1), importPage + 11);
}

TEST_F(EndOfSelection, CurveLackingAFieldIsShownOnceThenRead) {
    opentable(3);
    curve(1, 1, 2, 1, 3);
    curve(2, 1, 0, 1, 3);
    curve(3, 0, 2, 1, 3);
    // One show for each lacking curve: the user picks curve 2's y, leaves
    // curve 3 as it is.
    drive.on(QStringLiteral("Feuille4")).run([](forms::Form& f) {
        extdata::state().import.fieldnums[2][2] = 1;
        f.hideForm();
    });
    drive.on(QStringLiteral("Feuille4")).click("Commande1");
    run();
    EXPECT_TRUE(drive.done());
    auto& im = extdata::state().import;
    EXPECT_EQ(im.selectdone, QLatin1String("O"));
    EXPECT_EQ(xs(2), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(im.ptnew.at(2, 3, 1, 2), 3);
    // The field left out reads as 0.
    EXPECT_EQ(xs(3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(im.ptnew.at(2, 3, 1, 3), 30);
    EXPECT_TRUE(questions().contains(QStringLiteral("Ordinates are lacking for the curve : 2")));
    EXPECT_TRUE(questions().contains(QStringLiteral("Abscissae are lacking for the curve : 3")));
}

namespace {

// The table's connection, refusing every search with this error number.
class Refusing : public Connection {
  public:
    Refusing(std::shared_ptr<Connection> inner, int number) : inner_(std::move(inner)), number_(number) {}
    int State() const override { return inner_->State(); }
    void Close() override { inner_->Close(); }
    std::shared_ptr<Recordset> query(const QString& select, const QVariantList& params) override {
        if (select.contains(QLatin1String(" where "))) throw rt::Error(number_, QStringLiteral("refused"));
        return inner_->query(select, params);
    }
    QString quoteName(const QString& name) const override { return inner_->quoteName(name); }
    QString tableName() const override { return inner_->tableName(); }

  private:
    std::shared_ptr<Connection> inner_;
    int number_;
};

} // namespace

TEST_F(EndOfSelection, CriterionReadsEachMatchOnceWithOrWithoutAKey) {
    // x repeats: as a key it names two records.
    const std::vector<QStringList> rows = {{"x", "y"}, {"1", "10"}, {"1", "20"}, {"2", "30"}, {"3", "5"}};
    for (const char* key : {"", "x"}) {
        SCOPED_TRACE(key);
        fresh();
        auto& im = extdata::state().import;
        auto conn = SqlConnection::memory();
        conn->loadtable(tablefromrows(rows, true), QStringLiteral("t"));
        im.tablename = QStringLiteral("t");
        im.dbconn = conn;
        im.dbrecset = conn->opentable(QStringLiteral("t"));
        im.dbfinder = std::make_shared<multifind>();
        im.dbfinder->RecordSource(im.dbrecset);
        im.dbfinder->Connect(im.dbconn);
        if (*key) im.dbfinder->PrimaryKey(QString::fromLatin1(key), 1);
        im.reccount = 4;
        curve(1, 1, 2, 1, 4);
        im.curveterms[1] = {{QStringLiteral("y"), 2, 15}};
        run();
        EXPECT_EQ(im.selectdone, QLatin1String("O"));
        EXPECT_EQ(core::state().nbcourbes, 1);
        EXPECT_EQ(xs(1), (std::vector<double>{1, 2}));
        EXPECT_EQ(im.ptnew.at(2, 1, 1, 1), 20);
        EXPECT_EQ(im.ptnew.at(2, 2, 1, 1), 30);
        EXPECT_TRUE(drive.done());
    }
}

TEST_F(EndOfSelection, RefusedCriterionStartsTheSelectionAgainFromTheFirstCurve) {
    for (int number : {int(errTermRefused), int(errDateRefused)}) {
        SCOPED_TRACE(number);
        fresh();
        opentable(3);
        auto& im = extdata::state().import;
        im.dbconn = std::make_shared<Refusing>(im.dbconn, number);
        curve(1, 1, 2, 1, 3);
        curve(2, 2, 1, 1, 3);
        im.curveterms[2] = {{QStringLiteral("y"), 2, 15}};
        im.curvewhere[2] = QStringLiteral("y>15");
        im.curvecritlabel[2] = QStringLiteral(", y");
        im.clickcount = 4, im.selcount = 4, im.critcount = 1;
        Msgs m(rt::messageSeam(), {{"The date format has caused an error", rt::btnOK}});
        // The import shows the browser for a new selection: the user closes it.
        drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
            core::state().abortflag = QStringLiteral("O");
        });
        drive.click("Commande1");
        endselection();
        EXPECT_TRUE(m.done());
        EXPECT_TRUE(drive.done());
        EXPECT_NE(im.selectdone, QLatin1String("O"));
        EXPECT_TRUE(questions().contains(QStringLiteral("recommence data selection from beginning")));
        // Nothing of the refused selection is left to become a curve of the next one.
        EXPECT_EQ(im.selcount, 0);
        EXPECT_EQ(im.clickcount, 0);
        EXPECT_EQ(im.critcount, 0);
        for (size_t cv : {1u, 2u}) {
            EXPECT_EQ(im.fieldnums[1][cv], 0);
            EXPECT_EQ(im.fieldnums[2][cv], 0);
            EXPECT_TRUE(im.curvewhere[cv].isEmpty());
            EXPECT_TRUE(im.curveterms[cv].empty());
            EXPECT_TRUE(im.curvecritlabel[cv].isEmpty());
        }
        core::state().abortflag.clear();
        question.reset();
    }
}

TEST_F(EndOfSelection, OtherReadingErrorHandsBackWithoutABox) {
    opentable(3);
    curve(1, 1, 2, 1, 3);
    auto& im = extdata::state().import;
    im.curveterms[1] = {{QStringLiteral("x"), 9, 1}}; // no such comparison
    im.curvewhere[1] = QStringLiteral("x ? 1");
    // No box of the end of selection: the import starts afresh, and the
    // user closes it at its first question.
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}});
    drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
        core::state().abortflag = QStringLiteral("O");
    });
    drive.click("Commande1");
    endselection();
    EXPECT_TRUE(m.done());
    EXPECT_TRUE(drive.done());
    EXPECT_NE(im.selectdone, QLatin1String("O"));
    EXPECT_EQ(im.importstatus, QString());
}

TEST_F(EndOfSelection, ErrorBeforeTheReadingOffersToGoOn) {
    // A closed table: the count of the sizing fails; the reading fails later.
    for (const int16_t answer : {rt::btnNo, rt::btnYes}) {
        SCOPED_TRACE(answer);
        fresh();
        opentable(3);
        curve(1, 1, 2, 1, 3);
        auto& im = extdata::state().import;
        acquisition::state().nbpages = 7;
        im.dbrecset = std::make_shared<Recordset>();
        Msgs m(rt::messageSeam());
        m.expect("Attempt to resume ?", answer);
        // Either way the import is handed back unfinished: it starts afresh,
        // and the user closes it at its first question.
        m.expect("warning : data access", rt::btnOK);
        drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
            core::state().abortflag = QStringLiteral("O");
        });
        drive.click("Commande1");
        endselection();
        EXPECT_TRUE(m.done());
        EXPECT_TRUE(drive.done());
        EXPECT_NE(im.selectdone, QLatin1String("O"));
        // Yes went on with the steps after the failing one (the sizing),
        // No went straight to the hand-back.
        EXPECT_EQ(acquisition::state().nbpages, answer == rt::btnYes ? 1 : 7);
        EXPECT_TRUE(m.asked().front().contains(QStringLiteral("error message")))
            << m.asked().front().toStdString();
    }
}

TEST_F(WholeImport, KindAnswersOutsideOneToTwelveAreAskedAgainSilently) {
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}});
    for (const char* a : {"0", "13", "1.5", "abc", ""}) say(QString::fromLatin1(a));
    say("12");
    // Kind 12 goes on to the ODBC opening: its source question closed ends it.
    rt::Script<rt::PromptRequest, rt::PromptReply> p(rt::promptSeam(),
                                                     {{"data source", rt::PromptReply::close()}});
    progimport();
    EXPECT_TRUE(drive.done());
    EXPECT_EQ(extdata::state().import.accessmode, QLatin1String("ado"));
    EXPECT_EQ(extdata::state().import.sourcekind, 12);
    EXPECT_EQ(messages::formup(messages::existingWindow(4)), 0);
    EXPECT_FALSE(questions().contains(QStringLiteral("this finishes the import program")));
}

TEST_F(WholeImport, CancelInTheFileDialogAsksWhetherToRetry) {
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK},
                               {"Do yo  want to retry", rt::btnYes},
                               {"Do yo  want to retry", rt::btnNo}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::cancel()}, {"", rt::FileReply::cancel()}});
    say("11");
    say("4");
    const int32_t before = core::state().cmdcount;
    progimport();
    EXPECT_TRUE(drive.done());
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

TEST_F(WholeImport, TypedRootAndAnEmptyDataAreaAnsweredNo) {
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK},
                               {"return to a previous step", rt::btnOK},
                               {"You must enter a valid name", rt::btnNo}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(dir.filePath("book.xls"))}});
    Prompts p(rt::promptSeam(), {{"Enter the name of the data area", rt::PromptReply::answer(QString())}});
    say("9");
    cancel(); // another root
    say(QString());
    say("essai.xy");
    const int32_t before = core::state().cmdcount;
    progimport();
    EXPECT_TRUE(drive.done());
    auto& im = extdata::state().import;
    EXPECT_EQ(im.fileroot, QLatin1String("book"));
    EXPECT_EQ(im.xyroot, QLatin1String("essai.xy"));
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_GT(core::state().cmdcount, before); // the unload of the window counts too
    EXPECT_EQ(messages::formup(messages::existingWindow(4)), 0);
    EXPECT_EQ(questions().count(QStringLiteral("enter another radical for the files' names")), 2);
}

TEST_F(WholeImport, NamesOfEachKindsFile) {
    struct Case {
        const char *kind, *file, *table, *root;
    } cases[] = {{"7", "stock.db", "stock", "stock"},
                 {"11", "mesures.txt", "mesures.txt", "mesures"},
                 {"4", "base.dbf", "base", "base"}};
    for (const Case& c : cases) {
        Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}});
        Files f(rt::fileSeam(), {{"", rt::FileReply::choose(dir.filePath(QString::fromLatin1(c.file)))}});
        say(QString::fromLatin1(c.kind));
        drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
            core::state().abortflag = QStringLiteral("O"); // closed at the root question
        });
        drive.click("Commande1");
        progimport();
        EXPECT_EQ(extdata::state().import.tablename, QLatin1String(c.table)) << c.file;
        EXPECT_EQ(extdata::state().import.fileroot, QLatin1String(c.root)) << c.file;
        core::state().abortflag.clear();
    }
}

namespace {

QString testdata(const char* name) {
    return qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/extdata/testdata/") +
           QLatin1String(name);
}

// The fixture writer's rows as python3-dbfread read them.
std::vector<std::array<double, 3>> dbfrows(const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {testdata("makeimport.py"), folder});
    std::vector<std::array<double, 3>> rows;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return rows;
    }
    for (const QJsonValue& r : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        rows.push_back({r[0].toDouble(), r[1].toDouble(), r[2].toDouble()});
    return rows;
}

} // namespace

TEST_F(WholeImport, DbaseRangesAndCriteriaAgainstAnOutsideRead) {
    const auto rows = dbfrows(dir.path());
    ASSERT_EQ(rows.size(), 10u);
    const QString out = dir.filePath("sets");
    QDir().mkpath(out);
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK},
                               {"return to a previous step", rt::btnOK},
                               {"wait", rt::btnOK}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(dir.filePath("mesures.dbf"))}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(out)}});
    say("4");
    cancel();
    say("essai.xy");
    browse({{1, 2, 2, 4}, {3, 2, 6, 10}, {1, 2, 1, 10}, {3, 1, 1, 10}}, [] {
        auto& im = extdata::state().import;
        im.dbfinder->PrimaryKey(QStringLiteral("T"), 1);
        im.curveterms[3] = {{QStringLiteral("LEVEL"), 2, 12}};
        im.curveterms[4] = {{QStringLiteral("DAY"), 7, QDate(2001, 3, 1), QDate(2001, 3, 5)}};
    });
    layout({"a", "b", "c", "d"});
    progimport();
    EXPECT_TRUE(drive.done());
    std::vector<std::vector<std::pair<double, double>>> want(4);
    for (size_t i = 1; i <= 3; ++i) want[0].push_back({rows[i][0], rows[i][1]});
    for (size_t i = 5; i <= 9; ++i) want[1].push_back({rows[i][2], rows[i][1]});
    for (const auto& r : rows)
        if (r[1] > 12) want[2].push_back({r[0], r[1]});
    for (const auto& r : rows)
        if (r[2] >= 36951 && r[2] <= 36955) want[3].push_back({r[2], r[0]});
    ASSERT_EQ(want[3].size(), 5u); // 1 to 5 March: 1 March is not 3 January
    EXPECT_EQ(testsupport::readbytes(QDir(out).filePath("essai.xy")),
              expected(want, {"a", "b", "c", "d"}, "data extracted from : mesures", 5, 5, 25, 80));
    EXPECT_EQ(core::state().curfilename, QLatin1String("essai"));
}

TEST_F(Import, AdoFieldDescriptionShowsTheLastRecordsValue) {
    opentable(3);
    auto& im = extdata::state().import;
    auto& o = extdata::state().odbc;
    o.adodcrs = im.dbrecset; // the browser's data control on the table
    im.browsefield = 2;
    im.reccount = 3;
    im.selcount = 1;
    im.selnames = {QString(), QStringLiteral("x")};
    im.selcurve = 1;
    im.curvewhere[1] = QStringLiteral("x > 1");
    adofielddesc();
    EXPECT_EQ(im.curfieldname, QLatin1String("label"));
    EXPECT_EQ(o.adodcrs->AbsolutePosition(), 3);
    EXPECT_EQ(o.texte1, QStringLiteral("label\r\nr3     record n\u00b03"));
    EXPECT_EQ(o.image3, QStringList({QStringLiteral("label")}));
    ASSERT_EQ(o.image1.size(), 5);
    EXPECT_EQ(o.image1[0], QStringLiteral("selection : 1, x"));
    EXPECT_EQ(o.image1[1], core::msg(377) + QStringLiteral("x > 1"));
    EXPECT_EQ(o.image1[2], QStringLiteral("position :  3"));
    EXPECT_TRUE(o.image1[3].startsWith(QStringLiteral("type :  "))) << o.image1[3].toStdString();
    EXPECT_TRUE(o.image1[4].startsWith(core::msg(437) + QLatin1Char(' ')));
    struct Case {
        int code;
        int16_t message;
    } cases[] = {{202, 435}, {9, 827}, {136, 827}, {3, 818}, {7, 434}, {11, 427}, {72, 823}, {205, 819}};
    for (const Case& c : cases) EXPECT_EQ(adotypemessage(c.code), c.message) << c.code;
}

TEST_F(WholeImport, NineTablesPauseAfterTheFourthAndTheEighth) {
    auto conn = SqlConnection::memory();
    for (int k = 1; k <= 9; ++k)
        conn->loadtable(tablefromrows({{"x"}, {"1"}}, true), QStringLiteral("t%1").arg(k));
    extdata::state().import.dbconn = conn;
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(dir.filePath("base.mdb"))}});
    say("1");
    QStringList boxes;
    for (int pause = 0; pause < 2; ++pause)
        drive.on(QStringLiteral("Feuille4")).run([&boxes](forms::Form& w) {
            boxes << w.find<QLineEdit>(QStringLiteral("Texte1"))->text();
            w.find<QPushButton>(QStringLiteral("Commande1"))->click();
        });
    say("t9");
    drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
        core::state().abortflag = QStringLiteral("O");
    });
    drive.click("Commande1"); // the root question, then closed
    progimport();
    EXPECT_TRUE(drive.done());
    const QString more =
        QStringLiteral("You will have to select a table among those listed beneath, click on 'ok' to go on");
    EXPECT_EQ(boxes, (QStringList{more, more}));
    EXPECT_EQ(extdata::state().import.tablename, QLatin1String("t9"));
    EXPECT_EQ(extdata::state().import.fileroot, QLatin1String("base"));
    const QStringList q = questions();
    EXPECT_TRUE(q.contains(QStringLiteral("t1, t2, t3, t4, ")));
    EXPECT_TRUE(q.contains(QStringLiteral("t5, t6, t7, t8, ")));
    EXPECT_TRUE(q.contains(QStringLiteral("t9")));
    EXPECT_TRUE(q.contains(QStringLiteral("no following tables")));
}

TEST_F(WholeImport, MoreThan32766RecordsAreWarnedOfOnly) {
    for (int n : {importPage, importPage + 1}) {
        QByteArray text = "x,y\n";
        for (int i = 1; i <= n; ++i) text += QByteArray::number(i) + ",1\n";
        const QString src = testsupport::writefile(dir.path(), "big.txt", text);
        Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}});
        if (n > importPage) m.expect("more than 32766 records", rt::btnOK);
        Files f(rt::fileSeam(), {{"", rt::FileReply::choose(src)}});
        say("11");
        drive.on(QStringLiteral("Feuille4")).click("Commande1");
        drive.on(QStringLiteral("Feuille4")).run([](forms::Form&) {
            core::state().abortflag = QStringLiteral("O"); // closed while browsing
        });
        drive.click("Commande1");
        progimport();
        EXPECT_TRUE(drive.done()) << n;
        EXPECT_EQ(extdata::state().import.reccount0, n);
        core::state().abortflag.clear();
    }
}

namespace {

// The link fixture's points.csv (n;x;y;curve;point) as numbers, blanks NaN.
std::vector<std::vector<double>> pointscsv() {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/sheetlink/testdata/points.csv"));
    std::vector<std::vector<double>> rows;
    if (!f.open(QIODevice::ReadOnly)) return rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        std::vector<double> r;
        for (const QString& v : lines[i].trimmed().split(QLatin1Char(';')))
            r.push_back(v.isEmpty() ? std::nan("") : v.toDouble());
        rows.push_back(r);
    }
    return rows;
}

} // namespace

// The workbook Calc made from points.csv, read through the link server the
// CTest fixture starts (test sheetlink.import); skipped in a plain run.
TEST_F(WholeImport, SpreadsheetDataAreaWithAndWithoutItsHeaderRow) {
    const QString books = qEnvironmentVariable("ZELM_SHEETLINK_BOOKS");
    if (books.isEmpty()) GTEST_SKIP() << "needs the sheetlink fixture (ctest -R sheetlink)";
    const auto rows = pointscsv();
    ASSERT_EQ(rows.size(), 8u);
    for (const bool header : {true, false}) {
        SCOPED_TRACE(header ? "header" : "no header");
        fresh();
        const QString out = dir.filePath(header ? "yes" : "no");
        QDir().mkpath(out);
        Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}, {"wait", rt::btnOK}});
        Files f(rt::fileSeam(), {{"", rt::FileReply::choose(QDir(books).filePath("points.xlsx"))}});
        Prompts p(rt::promptSeam(), {{"data area", rt::PromptReply::answer(QStringLiteral("data1"))},
                                     {"Excel version", rt::PromptReply::answer(QStringLiteral("97"))},
                                     {"first row", rt::PromptReply::answer(header ? "yes" : "no")},
                                     {"directory", rt::PromptReply::answer(out)}});
        say(QStringLiteral("9"));
        drive.on(QStringLiteral("Feuille4")).click("Commande1"); // the root points
        // Without the header the names' row is record 1.
        const int32_t first = header ? 1 : 2;
        browse({{1, 3, first, first + 7}, {2, 3, first, first + 4}});
        layout({"n", "x"});
        progimport();
        EXPECT_TRUE(drive.done());
        std::vector<std::vector<std::pair<double, double>>> want(2);
        for (size_t i = 0; i < 8; ++i) want[0].push_back({rows[i][0], rows[i][2]});
        for (size_t i = 0; i < 5; ++i) want[1].push_back({rows[i][1], rows[i][2]});
        EXPECT_EQ(testsupport::readbytes(QDir(out).filePath("points.xy")),
                  expected(want, {"n", "x"}, "data extracted from : data1", 5, 5, 25, 80));
        EXPECT_EQ(extdata::state().import.reccount0, header ? 8 : 9);
    }
}

TEST_F(WholeImport, SpreadsheetUnknownAreaIsReportedAndAbandoned) {
    const QString books = qEnvironmentVariable("ZELM_SHEETLINK_BOOKS");
    if (books.isEmpty()) GTEST_SKIP() << "needs the sheetlink fixture (ctest -R sheetlink)";
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}, {"area name", rt::btnNo}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(QDir(books).filePath("points.ods"))}});
    Prompts p(rt::promptSeam(), {{"data area", rt::PromptReply::answer(QStringLiteral("nosuch"))},
                                 {"Excel version", rt::PromptReply::answer(QStringLiteral("97"))},
                                 {"first row", rt::PromptReply::answer(QStringLiteral("yes"))}});
    say(QStringLiteral("9"));
    drive.on(QStringLiteral("Feuille4")).click("Commande1");
    const int32_t before = core::state().cmdcount;
    progimport();
    EXPECT_TRUE(drive.done());
    EXPECT_TRUE(m.done()); // the report with its hint on the area name, answered No
    // No: the end routine.
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_FALSE(extdata::state().import.dbfinder);
    EXPECT_FALSE(questions().contains(QStringLiteral("this finishes the import program")));
}

#if __has_include(<paradox.h>)
extern "C" {
#include <paradox.h>
}

namespace {

// A Paradox table of n records written by pxlib: N short (1..n), Qty number
// (N * 1.25 - 2) and Born date (1 March 2001 + N days).
void paradoxtable(const QString& path, int n) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    const struct {
        const char* name;
        char type;
        int len;
    } defs[] = {{"N", pxfShort, 2}, {"Qty", pxfNumber, 8}, {"Born", pxfDate, 4}};
    auto* fs = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "test"));
    for (int i = 0; i < 3; ++i) {
        fs[i].px_fname = static_cast<char*>(doc->malloc(doc, strlen(defs[i].name) + 1, "test"));
        strcpy(fs[i].px_fname, defs[i].name);
        fs[i].px_ftype = defs[i].type;
        fs[i].px_flen = defs[i].len;
        fs[i].px_fdc = 0;
    }
    ASSERT_EQ(PX_create_file(doc, fs, 3, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0);
    for (int r = 1; r <= n; ++r) {
        pxval_t* vals[3];
        for (int i = 0; i < 3; ++i) {
            vals[i] = static_cast<pxval_t*>(doc->malloc(doc, sizeof(pxval_t), "test"));
            memset(vals[i], 0, sizeof(pxval_t));
            vals[i]->type = defs[i].type;
        }
        vals[0]->value.lval = r;
        vals[1]->value.dval = r * 1.25 - 2;
        vals[2]->value.lval = PX_GregorianToSdn(2001, 3, 1 + r) - 1721425;
        ASSERT_GE(PX_insert_record(doc, vals), 0);
        for (auto* v : vals) doc->free(doc, v);
    }
    PX_close(doc);
    PX_delete(doc);
}

} // namespace

// Its date field arrives as day serials: no dates question is asked.
TEST_F(WholeImport, ParadoxTableWithADateField) {
    const QString src = dir.filePath("STOCK.DB");
    paradoxtable(src, 6);
    const QString out = dir.filePath("sets");
    QDir().mkpath(out);
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}, {"wait", rt::btnOK}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(src)}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(out)}});
    say(QStringLiteral("7"));
    drive.on(QStringLiteral("Feuille4")).click("Commande1"); // the root STOCK
    say(QStringLiteral("vide"));                             // no password
    browse({{1, 2, 1, 6}, {3, 2, 2, 4}});
    layout({"qty", "born"});
    progimport();
    EXPECT_TRUE(drive.done());
    std::vector<std::vector<std::pair<double, double>>> want(2);
    const QDate zero(1899, 12, 30);
    for (int r = 1; r <= 6; ++r) want[0].push_back({double(r), r * 1.25 - 2});
    for (int r = 2; r <= 4; ++r)
        want[1].push_back({double(zero.daysTo(QDate(2001, 3, 1 + r))), r * 1.25 - 2});
    EXPECT_EQ(want[1][0].first, 36953); // 3 March 2001
    EXPECT_EQ(testsupport::readbytes(QDir(out).filePath("STOCK.xy")),
              expected(want, {"qty", "born"}, "data extracted from : STOCK", 5, 5, 25, 80));
    EXPECT_EQ(model::dataset().optdates, QLatin1String("n"));
}
#endif

// x dates kept as text: the question is asked, the texts are read in the
// system's short-date order, a refused date is reported (message 1159) and
// '*' quiets the later reports.
TEST_F(WholeImport, TextDatesAreAskedAboutAndReadInTheSystemOrder) {
    testsupport::ensurecomponent(); // the calendar's day numbers
    // A system short date of no known order (the C locale) keeps this one.
    core::state().dateorder = QStringLiteral("fr");
    const QString order = probedateformat();
    const QString form = order == QLatin1String("fr")   ? QStringLiteral("dd/MM/yyyy")
                         : order == QLatin1String("us") ? QStringLiteral("MM/dd/yyyy")
                                                        : QStringLiteral("yyyy/MM/dd");
    // Day 32 and month 13 written in the same order.
    const QString bad1 = QString(form).replace("dd", "32").replace("MM", "02").replace("yyyy", "2001");
    const QString bad2 = QString(form).replace("dd", "05").replace("MM", "13").replace("yyyy", "2001");
    const QDate good[] = {QDate(2001, 3, 1), QDate(2001, 3, 13), QDate(2001, 12, 2)};
    QByteArray text = "day,level\r\n";
    const QStringList days = {good[0].toString(form), good[1].toString(form), bad1, good[2].toString(form),
                              bad2};
    for (int i = 0; i < days.size(); ++i)
        text += days[i].toLatin1() + ',' + QByteArray::number(i + 1) + "\r\n";
    const QString src = testsupport::writefile(dir.path(), "days.txt", text);
    const QString out = dir.filePath("out");
    Msgs m(rt::messageSeam(), {{"warning : data access", rt::btnOK}, {"wait", rt::btnOK}});
    Files f(rt::fileSeam(), {{"", rt::FileReply::choose(src)}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(out)}});
    say(QStringLiteral("11"));
    drive.on(QStringLiteral("Feuille4")).click("Commande1"); // the root days
    browse({{1, 2, 1, 5}});
    say(QStringLiteral("o")); // dates
    say(QStringLiteral("*")); // at the first refused date: no more reports
    // With dates on x their figures are not asked.
    for (const char* a : {"n", "n", "5", "80", "25", "", "n", "level"}) say(QString::fromLatin1(a));
    progimport();
    EXPECT_TRUE(drive.done());
    // Day numbers are the calendar component's; their steps are the calendar's.
    auto day = [](const QDate& d) {
        int16_t dd = int16_t(d.day()), mm = int16_t(d.month());
        int32_t yy = d.year();
        return double(core::trelvanobj().prog1nnj(dd, mm, yy));
    };
    EXPECT_EQ(day(good[2]) - day(good[0]), good[0].daysTo(good[2]));
    const std::vector<std::vector<std::pair<double, double>>> want = {
        {{day(good[0]), 1}, {day(good[1]), 2}, {0, 3}, {day(good[2]), 4}, {0, 5}}};
    QByteArray b = expected(want, {"level"}, "data extracted from : days.txt", 5, 5, 25, 80);
    b[10] = 'O'; // dates on x
    EXPECT_EQ(testsupport::readbytes(QDir(out).filePath("days.xy")), b);
    const QStringList q = questions();
    const QString report = QStringLiteral("The date of the record 3 is false and will be replaced by 0.");
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const QString& s) { return s.contains("is false"); }), 1);
    EXPECT_TRUE(std::any_of(q.begin(), q.end(), [&](const QString& s) { return s.startsWith(report); }))
        << q.join("|").toStdString();
}

// The figures questions end with the value the axis holds: 5 at first, the
// typed one when a back-step asks again.
TEST_F(Import, FiguresQuestionsShowTheCurrentValue) {
    handover({{{1, 2}, {3, 4}}});
    core::state().curfile = QStringLiteral("essai.xy");
    extdata::state().import.tablename = QStringLiteral("t");
    Msgs m(rt::messageSeam(), {{"wait", rt::btnOK}, {"return to a previous step", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    QStringList seen;
    // The question's last line, noted before the window is answered.
    auto note = [&](forms::Form&) {
        QString last;
        for (const QString& l : questions())
            if (l.contains(QLatin1String("current value"))) last = l;
        seen << last;
    };
    auto answer = [&](const char* a) {
        drive.on(QStringLiteral("Feuille4"))
            .run(note)
            .type("Texte1", QString::fromLatin1(a))
            .click("Commande1");
    };
    say("n");
    say("n");
    answer("3");
    drive.on(QStringLiteral("Feuille4"))
        .run(note)
        .click("Commande2"); // at the y figures: back to the x shift
    say("n");
    say("n");
    answer("4");
    for (const char* a : {"6", "80", "25", "", "n", ""}) say(QString::fromLatin1(a));
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::done);
    EXPECT_EQ(seen, QStringList({"current value = 5", "current value = 5", "current value = 3"}));
}

// A question line wider than the question area is broken at blanks inside
// it; a line that fits, and one word wider than the area, stay whole.
TEST_F(Import, QuestionLinesWiderThanTheirPictureAreBrokenAtBlanks) {
    const float room = output::drz_getscalewidth(41, 0);
    ASSERT_GT(room, 0.f);
    QString words;
    while (output::drz_textwidth(41, 0, words, 0) < 2.5f * room)
        words += QStringLiteral("a+b between 2 and 7 ");
    words = words.trimmed();
    QString word(1, QLatin1Char('w'));
    while (output::drz_textwidth(41, 0, word, 0) <= room) word += QLatin1Char('w');
    f4print(QStringLiteral("short\r\n") + words);
    f4print(word);
    const QStringList rows = questions();
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows.first(), QStringLiteral("short"));
    EXPECT_EQ(rows.last(), word);
    const QStringList broken = rows.mid(1, rows.size() - 2);
    EXPECT_GE(broken.size(), 3);
    EXPECT_EQ(broken.join(QLatin1Char(' ')), words);
    for (const QString& r : broken) EXPECT_LE(output::drz_textwidth(41, 0, r, 0), room) << r.toStdString();
}

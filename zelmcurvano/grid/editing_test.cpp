#include "zelmcurvano/grid/editing.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

using namespace testsupport;

namespace {

// Equal bytes; on a difference, the sizes and the first offset that differs.
::testing::AssertionResult samebytes(const QByteArray& a, const QByteArray& b) {
    if (a == b) return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i << ": "
           << a.mid(i, 8).toHex().constData() << " against " << b.mid(i, 8).toHex().constData();
}

using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;
using P = rt::PromptReply;

QByteArray le32(int32_t v) {
    QByteArray b;
    putle32(b, v);
    return b;
}

class GridEdit : public DataSetTest {
  protected:
    void SetUp() override {
        DataSetTest::SetUp();
        core::state().lang = QStringLiteral("A");
        core::state().abortflag = QStringLiteral("N");
    }
    void TearDown() override {
        grid::editfaulthook() = nullptr;
        DataSetTest::TearDown();
    }
    void open(const XyLayout& l) {
        set = write(QStringLiteral("grille.xy"), buildxy(l));
        grid::proggrille(set);
        ASSERT_FALSE(core::isswitch(4));
    }
    // Two curves of 3 points (x = k + 0.25c, y = 1.5k - c).
    static XyLayout two(bool weights = false) {
        XyLayout l = makelayout(2, 3, weights);
        l.tunings.push_back(XyTuning{});
        return l;
    }
    void at(int32_t row, int16_t col) {
        auto& g = grid::state().cells;
        g.row = g.rowsel = row;
        g.col = g.colsel = col;
    }
    QString cell(int32_t row, int col) { return grid::state().cells.at(row, col); }
    // Saves and reads the set's file.
    QByteArray saved() {
        core::savedataset();
        return readbytes(set);
    }
    // The weights section replaced by the given records, and the weighting
    // flag and the curves' weight counts as they follow from them.
    static QByteArray withweights(const XyLayout& l, const std::vector<QByteArray>& recs) {
        XyLayout bare = l;
        for (auto& c : bare.curves) c.weights.clear();
        QByteArray b = buildxy(bare);
        b[9] = 'o';
        const int n = int(l.curves.size());
        std::vector<int32_t> count(size_t(n) + 1, 0);
        QByteArray w;
        for (const QByteArray& r : recs) {
            w += r;
            count[size_t(int16_t(uint8_t(r[4]) | uint8_t(r[5]) << 8))] += 1;
        }
        for (int c = 1; c <= n; ++c) b.replace(103 + 62 * (c - 1) + 48, 4, le32(count[size_t(c)]));
        int32_t pts = 0;
        for (const auto& c : l.curves) pts += int32_t(c.x.size());
        const int at = 101 + 2 + 62 * n + 2 + 30 * pts + 2;
        b.insert(at, w);
        return b;
    }
    QString set;
};

// --- one point field ---------------------------------------------------------

TEST_F(GridEdit, PointFieldsReachTheFileThroughEachBranch) {
    // The cells show the locale's decimal mark; the texts below hold the point.
    const testsupport::PointSep point;
    struct Case {
        const char* name;
        int32_t row;
        int16_t col;
        const char* value;
        int16_t a717;               // Yes, No or Cancel
        const char* record;         // the record typed after No ("" when not asked)
        std::vector<int16_t> after; // answers to 719, then 721
        int32_t writes;             // record written (0 none)
    };
    const std::vector<Case> cases = {
        {"x, numbers right", 5, 1, "7.5", rt::btnYes, "", {}, 5},
        {"y, record typed", 5, 2, "-4", rt::btnNo, "5", {}, 5},
        {"curve, doubtful record confirmed", 2, 3, "2", rt::btnYes, "", {rt::btnYes}, 5},
        {"point, doubtful record refused", 2, 4, "3", rt::btnYes, "", {rt::btnNo}, 0},
        {"other record confirmed", 2, 1, "9", rt::btnNo, "4", {rt::btnYes}, 4},
        {"grid line taken", 2, 2, "9", rt::btnNo, "4", {rt::btnNo, rt::btnYes}, 2},
        {"grid line refused", 2, 2, "9", rt::btnNo, "4", {rt::btnNo, rt::btnNo}, 0},
        {"record question cancelled", 2, 2, "9", rt::btnNo, "4", {rt::btnCancel}, 0},
        {"717 cancelled", 2, 2, "9", rt::btnCancel, "", {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only the grid starts again, on each case's set.
        grid::state() = grid::State{};
        XyLayout l = two();
        open(l);
        grid::state().pointupdate = QStringLiteral("o");
        at(k.row, k.col);
        const QString former = cell(k.row, k.col);
        MsgScript msgs(rt::messageSeam(), {{msgtext(714), rt::btnOK}, {msgtext(717), k.a717}});
        PromptScript p(rt::promptSeam(), {{core::msg(716), P::answer(QString::fromLatin1(k.value))}});
        if (*k.record) p.expect(core::msg(720), P::answer(QString::fromLatin1(k.record)));
        if (!k.after.empty()) msgs.expect(msgtext(719), k.after[0]);
        if (k.after.size() > 1) msgs.expect(msgtext(721), k.after[1]);
        if (k.after.size() > 1 && k.after[1] == rt::btnNo) msgs.expect(msgtext(722), rt::btnOK);
        grid::cellevent();
        if (k.writes > 0) {
            const int c = k.writes <= 3 ? 0 : 1, j = (k.writes - 1) % 3;
            const double v = QByteArray(k.value).toDouble();
            if (k.col == 1) l.curves[size_t(c)].x[size_t(j)] = v;
            if (k.col == 2) l.curves[size_t(c)].y[size_t(j)] = v;
            EXPECT_EQ(cell(k.row, k.col), QString::fromLatin1(k.value));
        } else
            EXPECT_EQ(cell(k.row, k.col), former); // the grid shows what the file holds
        EXPECT_EQ(core::state().modtable[1], k.writes > 0);
        EXPECT_TRUE(samebytes(saved(), buildxy(l)));
        core::closefile(0);
    }
}

TEST_F(GridEdit, CellEventRefusals) {
    XyLayout l = two();
    open(l);
    at(2, 1);
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(1111), rt::btnOK}});
        grid::cellevent(); // "mise à jour" off
    }
    grid::state().pointupdate = QStringLiteral("o");
    at(0, 1); // the heading row shows no point
    grid::cellevent();
    // A record outside the set is never written.
    at(2, 2);
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(714), rt::btnOK},
                                           {msgtext(717), rt::btnNo},
                                           {msgtext(719), rt::btnYes},
                                           {msgtext(722), rt::btnOK}});
        PromptScript p(rt::promptSeam(), {{"", P::answer(QStringLiteral("1"))}, {"", P::answer("99")}});
        grid::cellevent();
    }
    EXPECT_EQ(cell(2, 2), QStringLiteral("2"));
    EXPECT_FALSE(core::state().modtable[1]);
    EXPECT_TRUE(samebytes(saved(), buildxy(l)));
}

// A value typed with either decimal mark is read whole under either locale;
// a text that is not a number is refused with its message and asked again.
TEST_F(GridEdit, TypedValuesReadEitherDecimalMark) {
    struct Case {
        QChar sep;
        const char* typed;
        double want;
    } cases[] = {
        {'.', "2,5", 2.5}, {'.', "2.5", 2.5}, {'.', "-0,125", -0.125},
        {',', "2,5", 2.5}, {',', "2.5", 2.5}, {',', "1e3", 1000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 under '%2'").arg(k.typed).arg(k.sep).toStdString());
        rt::setDecimalSepForTests(k.sep);
        // Only the grid starts again, on each case's set.
        grid::state() = grid::State{};
        XyLayout l = two();
        open(l);
        grid::state().pointupdate = QStringLiteral("o");
        at(5, 2);
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(714), rt::btnOK}, {msgtext(118), rt::btnOK}, {msgtext(717), rt::btnYes}});
        PromptScript p(rt::promptSeam(), {{core::msg(716), P::answer(QStringLiteral("deux"))},
                                          {core::msg(716), P::answer(QString::fromLatin1(k.typed))}});
        grid::cellevent();
        l.curves[1].y[1] = k.want;
        EXPECT_TRUE(samebytes(saved(), buildxy(l)));
        core::closefile(0);
    }
    rt::setDecimalSepForTests(QChar());
}

// --- weights ------------------------------------------------------------------

class GridWeights : public GridEdit {
  protected:
    // Two curves of 3 points; curve 1 weighted 0.5, 1, 1.5 unless bare.
    void openweighted(bool curve1 = true) {
        l = two();
        if (curve1) l.curves[0].weights = {0.5f, 1.0f, 1.5f};
        QByteArray b = withweights(l, curve1 ? recs() : std::vector<QByteArray>{});
        set = write(name, b);
        grid::proggrille(set);
        grid::state().weightupdate = QStringLiteral("o");
        grid::state().editkind = QStringLiteral("pds");
    }
    std::vector<QByteArray> recs() const {
        std::vector<QByteArray> r;
        for (int k = 0; k < 3; ++k)
            r.push_back(
                weightrecord(k + 1, 1, float(l.curves[0].x[size_t(k)]), l.curves[0].weights[size_t(k)]));
        return r;
    }
    void addat(int32_t row, const char* w) {
        at(row, 5);
        MsgScript msgs(rt::messageSeam(), {{msgtext(1122), rt::btnYes}});
        PromptScript p(rt::promptSeam(), {{core::msg(1109), P::answer(QString::fromLatin1(w))}});
        grid::gridaddweight();
    }
    void delat(int32_t row) {
        at(row, 5);
        MsgScript msgs(rt::messageSeam(), {{msgtext(1122), rt::btnYes}});
        grid::griddelweight();
    }
    XyLayout l;
    QString name = QStringLiteral("grille.xy");
};

TEST_F(GridWeights, AddedWeightsTakeTheirPlaceInTheCurvesBlock) {
    // Curve 2 had none: its first weight follows curve 1's.
    openweighted();
    addat(5, "2");
    std::vector<QByteArray> r = recs();
    r.push_back(weightrecord(5, 2, 2.5f, 2));
    EXPECT_EQ(cell(5, 5), QStringLiteral("2"));
    EXPECT_TRUE(samebytes(saved(), withweights(l, r)));
    core::closefile(0);

    // The first weight of a set that has none: record 1. A weight of 0 is taken.
    // Only the grid starts again, on the set reopened.
    grid::state() = grid::State{};
    openweighted(false);
    addat(2, "0");
    EXPECT_TRUE(samebytes(saved(), withweights(l, {weightrecord(2, 1, 2.25f, 0)})));
}

TEST_F(GridWeights, NewWeightGoesBeforeAnEqualAbscissa) {
    openweighted();
    addat(2, "7"); // row 2's abscissa already has a weight
    std::vector<QByteArray> r = recs();
    r.insert(r.begin() + 1, weightrecord(2, 1, 2.25f, 7));
    EXPECT_TRUE(samebytes(saved(), withweights(l, r)));
}

TEST_F(GridWeights, ChangedAndRemovedWeights) {
    // The cells show the locale's decimal mark; the texts below hold the point.
    const testsupport::PointSep point;
    openweighted();
    at(2, 5);
    EXPECT_EQ(cell(2, 5), QStringLiteral("1"));
    {
        PromptScript p(rt::promptSeam(), {{core::msg(1119), P::answer(QStringLiteral("3,5"))}});
        grid::cellevent(); // the cell's weight is found: it is changed
    }
    EXPECT_EQ(cell(2, 5), QStringLiteral("3.5"));
    std::vector<QByteArray> r = recs();
    r[1] = weightrecord(2, 1, 2.25f, 3.5f);
    EXPECT_TRUE(samebytes(saved(), withweights(l, r)));

    delat(1);
    r.erase(r.begin());
    EXPECT_EQ(cell(1, 5), QString());
    EXPECT_EQ(core::state().staleweights, 1);
    EXPECT_TRUE(samebytes(saved(), withweights(l, r)));
    // A weight added over the record the removal left stale is counted once.
    addat(4, "4");
    r.push_back(weightrecord(4, 2, 1.5f, 4));
    EXPECT_TRUE(samebytes(saved(), withweights(l, r)));
}

TEST_F(GridWeights, FailureMidMovePutsTheWeightsBack) {
    for (bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "add" : "remove");
        rt::fileCloseAll();
        model::reset();
        core::setsectionmarks();
        core::state().lang = QStringLiteral("A");
        name = adding ? QStringLiteral("add.xy") : QStringLiteral("remove.xy");
        openweighted();
        const QByteArray before = readbytes(set);
        int calls = 0;
        grid::editfaulthook() = [&calls](const char* at) {
            if (QByteArray(at) == "weights" && ++calls == 2) rt::raise(rt::errDiskFull);
        };
        at(1, 5);
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(1122), rt::btnYes}, {msgtext(591), rt::btnOK}});
            PromptScript p(rt::promptSeam());
            if (adding) {
                p.expect(core::msg(1109), P::answer(QStringLiteral("5")));
                grid::gridaddweight(); // before record 1: every record moves
            } else
                grid::griddelweight();
        }
        grid::editfaulthook() = nullptr;
        core::setmodif(core::setfile_weights, true);
        EXPECT_TRUE(samebytes(saved(), before));
        // The next command finds the weights where they were.
        delat(3);
        std::vector<QByteArray> r = recs();
        r.pop_back();
        EXPECT_TRUE(samebytes(saved(), withweights(l, r)));
        core::closefile(0);
    }
}

TEST_F(GridWeights, RefusalsChangeNothing) {
    openweighted();
    const QByteArray before = readbytes(set);
    {
        // A weight cell that the file lacks.
        at(2, 5);
        grid::state().cells.at(2, 5) = QStringLiteral("9");
        MsgScript msgs(rt::messageSeam(), {{msgtext(1114), rt::btnOK}});
        grid::cellevent();
    }
    {
        // No weight at that abscissa: 1121.
        at(4, 5);
        MsgScript msgs(rt::messageSeam(), {{msgtext(1122), rt::btnYes}, {msgtext(1121), rt::btnOK}});
        grid::griddelweight();
    }
    {
        at(4, 2);
        MsgScript msgs(rt::messageSeam(), {{msgtext(1108), rt::btnOK}});
        grid::gridaddweight();
    }
    {
        // A negative weight is asked again; an empty answer then No abandons.
        at(4, 5);
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(1122), rt::btnYes}, {msgtext(236), rt::btnOK}, {msgtext(101), rt::btnNo}});
        PromptScript p(rt::promptSeam(), {{"", P::answer(QStringLiteral("-1"))}, {"", P::answer(QString())}});
        grid::gridaddweight();
        EXPECT_TRUE(core::isswitch(1));
    }
    EXPECT_FALSE(core::state().modtable[7] || core::state().modtable[2]);
    EXPECT_TRUE(samebytes(saved(), before));
}

} // namespace

/*
 * Runs the loading step on real set files, built in memory and then altered byte by byte before
 * being written. Each case opens its file the way the chooser does, calls stepopen and compares
 * the returned Step and the global states with what the altered bytes call for. Message boxes,
 * console and filter panel are answered by scripts, which must be filled before the load starts.
 * The set is closed and released after each case so that the next one can open its own.
 */
#include "zelmcurvano/acquisition/loadset.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Panel = rt::Script<scales::SelPanelRequest, int32_t>;
using testsupport::MsgScript;

// Byte offsets of parameter-record fields.
enum : int { oDates = 10, oSigY = 13, oSigX = 15, oLines = 23, oCols = 25, oFilter = 77 };

// Loading hides the wizard window, so the fixture puts an empty function in place of hide and
// restores the saved window at the end.
class LoadSet : public testsupport::DataSetTest {
  protected:
    // Initialised before the constructor body runs, so it holds the window as it was before hide
    // is replaced.
    WizardWindow savedwin = wizardwindow();
    LoadSet() {
        wizardwindow().hide = [] {};
    }
    ~LoadSet() override { wizardwindow() = savedwin; }

    // A set of one curve of four points (x 1..4, y 10..40), with the given
    // parameter bytes replaced and point marks set.
    QString makeset(std::vector<std::pair<int, QByteArray>> params, const QByteArray& marks = "    ") {
        testsupport::XyLayout l = testsupport::makelayout(1, 4);
        QByteArray xy = testsupport::buildxy(l);
        // The record is located by its own encoded bytes, so this search has to come before any of
        // them is altered. The offsets of the enum count from here.
        const int p = int(xy.indexOf(testsupport::paramrecord(l)));
        // As many bytes are replaced as are given, so the file keeps its length and later records
        // do not move.
        for (auto& [off, bytes] : params) xy.replace(p + off, bytes.size(), bytes);
        for (int k = 0; k < marks.size(); ++k) {
            const auto& c = l.curves[0];
            // The point is found by its unmarked encoding, with the curve and point numbers
            // counted from 1. Byte 22 of the record is its filter mark.
            const int r = int(xy.indexOf(testsupport::pointrecord(c.x[k], c.y[k], 1, k + 1)));
            xy[r + 22] = marks[k];
        }
        return write("set.xy", xy);
    }
    // Takes the two bytes as the machine holds them, which on a little-endian one means low byte
    // first: 12 gives 0C 00.
    static QByteArray le16(int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }
    // Opens the set as the chooser does and runs the loading step.
    Step load(const QString& file, WizardRun& run) {
        choose(file);
        core::openregroup();
        EXPECT_EQ(core::state().openresult, "o");
        // Set after the opening and before stepopen, which reads it to take the path of an
        // existing set.
        model::dataset().fileopt = "L";
        return stepopen(run);
    }
    void TearDown() override {
        core::closefile(0);
        core::releaseset();
        DataSetTest::TearDown();
    }
};

TEST_F(LoadSet, ReadsTheModel) {
    WizardRun run;
    EXPECT_EQ(load(makeset({}), run), Step::Curves);
    const auto& a = state();
    EXPECT_EQ(core::state().nbcourbes, 1);
    EXPECT_EQ(a.nblignes, 12);
    EXPECT_EQ(a.nbcolonnes, 40);
    // The margins follow from the counts above: 25 - 12 = 13 lines and 80 - 40 = 40 columns.
    EXPECT_EQ(model::plotarea().marglines, 13);
    EXPECT_EQ(model::plotarea().margcols, 40);
    EXPECT_EQ(scales::state().ysigcode, 4);
    EXPECT_EQ(scales::state().xsigcode, 3);
    // The leading 0 is the unused entry of a table whose curves count from 1.
    EXPECT_EQ(a.nbpoints, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(model::dataset().nbtotpts, 4);
    EXPECT_EQ(a.datashown, "o");
    EXPECT_EQ(a.optfilter, "n");
    EXPECT_EQ(run.dateform, 1);
}

TEST_F(LoadSet, AnomaliesAreRefusedWithMessage119AndNothingWritten) {
    struct Case {
        // A row changes one field of a set that otherwise loads, except the second, which also
        // turns dates on to show that x figures of 0 are then accepted.
        const char* what;
        std::vector<std::pair<int, QByteArray>> params;
        bool refused;
    } cases[] = {
        {"x figures 0 without dates", {{oSigX, le16(0)}}, true},
        {"x figures 0 with dates", {{oSigX, le16(0)}, {oDates, "o"}}, false},
        {"y figures 0", {{oSigY, le16(0)}}, true},
        {"no lines", {{oLines, le16(0)}}, true},
        {"no columns", {{oCols, le16(0)}}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        core::state().cmdcount = 0;
        const QString file = makeset(k.params);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are kept to be compared after the load, which proves that neither a refusal
        // nor an accepted load writes to the file.
        const QByteArray before = f.readAll();
        f.close();
        MsgScript b(rt::messageSeam());
        // A box is scripted for refused sets alone; the other row is to load without a message.
        if (k.refused) b.expect(msgtext(119), 1);
        WizardRun run;
        const Step next = load(file, run);
        EXPECT_EQ(next, k.refused ? Step::End : Step::Curves);
        EXPECT_EQ(core::state().abortflag == "O", k.refused);
        EXPECT_EQ(core::state().cmdcount, k.refused ? 1 : 0);
        core::closefile(0);
        core::releaseset();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
    }
    // A set of no curve cannot be opened at all; the check refuses it too.
    model::dataset().optdates = "o";
    state().nblignes = 12, state().nbcolonnes = 40;
    scales::state().ysigcode = 4;
    // Between the two checks the curve count alone changes, from 0 to 2. The dates option excuses
    // the x figures and the other counts are nonzero.
    core::state().nbcourbes = 0;
    EXPECT_FALSE(setisplottable());
    core::state().nbcourbes = 2;
    EXPECT_TRUE(setisplottable());
}

TEST_F(LoadSet, FilteredSets) {
    // Marks "1 1o" under filter 1 keep three points: the two "1" marks and the "o", while the
    // blank fails. Marks "1   " keep one, so message 1354 comes up; Yes brings the panel back, the
    // count is again one, and No goes on with it. That row therefore needs two panel answers and
    // two boxes.
    struct Case {
        const char* what;
        QByteArray field, marks;
        std::vector<int32_t> panel; // answers to the filter question
        const char* choice;         // console answer of the filter choice
        int boxes1354;
        int32_t kept; // 0: not counted
        bool abort;
    } cases[] = {
        {"not filtered", "n", "1111", {}, nullptr, 0, 0, false},
        {"read unfiltered", "1", "1 1 ", {0}, nullptr, 0, 0, false},
        {"filter 1", "1", "1 1o", {1}, nullptr, 0, 3, false},
        {"one point: again, then on", "1", "1   ", {1, 1}, nullptr, 2, 1, false},
        {"combination 12", "2", "3142", {1}, "12", 0, 3, false},
        {"panel closed", "1", "1111", {9}, nullptr, 0, 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        model::reset();
        core::setsectionmarks();
        core::state().abortflag = "N";
        Panel p(scales::selPanelSeam());
        // One showing of the panel makes two requests, its opening and then the filter question,
        // so each answer of the row adds two entries.
        for (int32_t a : k.panel) p.expect("open", 77).expect("filters", a);
        Console con(rt::consoleSeam());
        if (k.choice) con.expect(QString(), rt::ConsoleReply::answer(k.choice));
        MsgScript b(rt::messageSeam());
        // Every box but the last is answered Yes, which loops back to the filter question; the
        // last No leaves the loop.
        for (int j = 0; j < k.boxes1354; ++j)
            b.expect(msgtext(1354), j + 1 < k.boxes1354 ? rt::btnYes : rt::btnNo);
        WizardRun run;
        const Step next = load(makeset({{oFilter, k.field}}, k.marks), run);
        EXPECT_EQ(next, k.abort ? Step::End : Step::Curves);
        EXPECT_EQ(core::state().abortflag == "O", k.abort);
        if (k.kept) {
            EXPECT_EQ(state().optfilter, "o");
            EXPECT_EQ(state().keptcount, (std::vector<int32_t>{0, k.kept}));
            EXPECT_EQ(run.keptotal, k.kept);
        } else if (!k.abort) {
            EXPECT_EQ(state().optfilter, "n");
        } else {
            // Closing the panel returns before optfilter is assigned, so it still has its empty
            // value from the reset.
            EXPECT_TRUE(state().optfilter.isEmpty());
        }
        // The typed combination "12" is stored as the single digit 3.
        if (k.choice) { EXPECT_EQ(state().filterchosen, "3"); }
        core::closefile(0);
        core::releaseset();
    }
}

} // namespace
} // namespace acquisition

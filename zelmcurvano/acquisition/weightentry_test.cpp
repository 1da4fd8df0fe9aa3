/*
 * Drives weightentry through a scripted console and a real weights file in a temporary folder,
 * then compares the records, the point weights and the shared state. The fixture sets up two
 * curves of three points; ask types a reply and returns how many records the file holds, while
 * prefill gives an empty reply and returns the default that was offered. The tests cover a
 * complete entry of two curves, the numbering of records, the default weight and the answers that
 * store nothing.
 */
#include "zelmcurvano/acquisition/weightentry.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/pointloop.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

class WeightEntry : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    WeightEntry() {
        model::reset();
        auto& c = core::state();
        c.lang = "A";
        c.abortflag = "N";
        c.nbcourbes = 2;
        // Indexed by curve number, so the leading 0 belongs to no curve and the two curves have 3
        // points each.
        c.curvepts = {0, 3, 3};
        model::dataset().ptval.assign(3, {{1, 0}, {2, 0}, {3, 0}});
        rt::fileOpen(core::setfile_weights, dir.filePath("7"), rt::OpenMode::Random, rt::Access::Default,
                     rt::Share::Shared, core::weightRecLen);
    }
    // The files are closed in the destructor's body, which runs before the member dir is destroyed
    // and removes its folder.
    ~WeightEntry() override { rt::fileCloseAll(); }
    // Types one reply for point n of curve c and checks the prompt. The result is the file length
    // divided by the record length, so a refused answer shows as an unchanged count.
    static int32_t ask(int16_t c, int32_t n, const rt::ConsoleReply& reply) {
        core::state().curcourbe = c;
        core::state().curoffset = n;
        // On page 1 the offset is also the point's index in the curve.
        model::dataset().curpage = 1;
        Console con(rt::consoleSeam(), {{core::msg(1123), reply}});
        weightentry(n);
        EXPECT_EQ(con.asked()[0], core::msg(1123) + QStringLiteral(" %1  courbe/curve :  %2").arg(n).arg(c));
        return int32_t(rt::fileLOF(core::setfile_weights) / core::weightRecLen);
    }
    // Returns the default shown with the question. The empty reply is really processed, so the
    // call also stores a weight and writes a record, which the default test relies on.
    static QString prefill(int16_t c, int32_t n) {
        core::state().curcourbe = c;
        core::state().curoffset = n;
        Console con(rt::consoleSeam(), {{QString(), rt::ConsoleReply::answer(QString())}});
        weightentry(n);
        return con.requests()[0].prefill;
    }
};

TEST_F(WeightEntry, TwoCurvesOfThreePoints) {
    const int16_t pass = output::state().passcount;
    int r = 0;
    for (int16_t c = 1; c <= 2; ++c)
        for (int32_t n = 1; n <= 3; ++n) {
            // Each answer must add exactly one record. The weight is curve * 10 + point, so a
            // value read back tells where it was typed: 22 is curve 2, point 2.
            EXPECT_EQ(ask(c, n, rt::ConsoleReply::answer(QString::number(c * 10 + n))), ++r);
            if (r < 6) {
                EXPECT_EQ(output::state().passcount, pass) << "only the last weight counts the pass";
            }
        }
    for (int32_t k = 1; k <= 6; ++k) {
        const core::WeightRec w =
            core::WeightRec::decode(rt::fileGet(core::setfile_weights, k, core::weightRecLen));
        // Turns a record number back into curve and point: for k = 5, (5 - 1) / 3 + 1 = 2 and (5 -
        // 1) % 3 + 1 = 2.
        const int c = (k - 1) / 3 + 1, n = (k - 1) % 3 + 1;
        EXPECT_EQ(w.point, k);
        EXPECT_EQ(w.curve, c);
        EXPECT_EQ(w.x, n);
        EXPECT_EQ(w.weight, c * 10 + n);
    }
    const auto& s = core::state();
    EXPECT_EQ(s.nbweights, 6);
    EXPECT_EQ(s.curvewt1[1], 1);
    // Curve 2's weights start after the 3 records of curve 1, at number 4.
    EXPECT_EQ(s.curvewt1[2], 4);
    EXPECT_EQ(s.curvewts[1], 3);
    EXPECT_EQ(s.curvewts[2], 3);
    EXPECT_EQ(state().nbpondcourbe[2], 3);
    EXPECT_EQ(output::state().passcount, pass + 1);
    EXPECT_EQ(s.weighted, "O");
    EXPECT_TRUE(s.modtable[7]);
    // The table holds point n at index n - 1, so index 1 is point 2.
    EXPECT_EQ(model::dataset().tabpoids[2][1].x, 2);
    EXPECT_EQ(model::dataset().tabpoids[2][1].weight, 22);
    EXPECT_EQ(pointweight(3, 2), 23);
}

// A weight names its point by the record number in the whole set, which is
// not its running number when an earlier point has none.
TEST_F(WeightEntry, TheWeightNamesItsPointsRecordInTheSet) {
    // Only point 3 of curve 1 gets a weight, so the second weight written belongs to set record 4
    // + 2 = 6.
    core::state().curvepts = {0, 4, 3};
    model::dataset().ptval.assign(3, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    EXPECT_EQ(ask(1, 3, rt::ConsoleReply::answer("7")), 1);
    EXPECT_EQ(ask(2, 2, rt::ConsoleReply::answer("8")), 2);
    const core::WeightRec a =
        core::WeightRec::decode(rt::fileGet(core::setfile_weights, 1, core::weightRecLen));
    const core::WeightRec b =
        core::WeightRec::decode(rt::fileGet(core::setfile_weights, 2, core::weightRecLen));
    EXPECT_EQ(a.point, 3);
    EXPECT_EQ(a.curve, 1);
    EXPECT_EQ(b.point, 6) << "after curve 1's 4 records";
    EXPECT_EQ(b.curve, 2);
    EXPECT_EQ(b.x, 2);
    EXPECT_EQ(b.weight, 8);
}

TEST_F(WeightEntry, TheDefaultIsThePreviousCurvesWeight) {
    EXPECT_TRUE(prefill(1, 1).isEmpty()) << "curve 1 has none";
    EXPECT_EQ(pointweight(1, 1), 0) << "an empty answer without a default stores 0";
    pointweight(2, 1) = 0.5f;
    // The default is shown with the locale's decimal mark and read back.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        rt::setDecimalSepForTests(sep);
        // Cleared on each pass, since the previous pass left 0.5 there and the check below could
        // not tell a new store from the old one.
        pointweight(2, 2) = 0;
        EXPECT_EQ(prefill(2, 2), QStringLiteral("0") + sep + QStringLiteral("5"));
        EXPECT_EQ(pointweight(2, 2), 0.5f) << "an empty answer keeps the default";
    }
    rt::setDecimalSepForTests(QChar());
    EXPECT_TRUE(prefill(2, 1).isEmpty()) << "a weight of 0 is no default";
}

// The three replies take different exits: text that is no number sets f3refused, a cancel gives
// "annul", and closing the window raises the abort switch. The file length stays 0 after each.
TEST_F(WeightEntry, RefusedCancelledAndAbandonedWeightsStoreNothing) {
    EXPECT_EQ(ask(1, 2, rt::ConsoleReply::answer("lourd")), 0);
    EXPECT_EQ(messages::state().f3refused, "o");
    EXPECT_EQ(ask(1, 2, rt::ConsoleReply::cancel()), 0);
    EXPECT_EQ(messages::state().answer, "annul");
    EXPECT_EQ(ask(1, 2, rt::ConsoleReply::close()), 0);
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(core::state().nbweights, 0);
    EXPECT_EQ(pointweight(2, 1), 0);
}

} // namespace
} // namespace acquisition

// The point area moved behind a grown header, in the working copy only.
#include "zelmcurvano/maintenance/shiftpoints.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/testsupport/maintfixture.h"

using namespace maintest;
using namespace testsupport;

namespace {

class Shift : public MaintTest {};

TEST_F(Shift, EveryRecordLandsWhereTheNewCurveCountPutsIt) {
    struct Case {
        std::vector<int> counts;
        int16_t d;
    };
    // 70000 records cross the move's block size; d = 0 rewrites in place.
    const Case cases[] = {{{3, 2}, 2}, {{3, 2}, 1}, {{3, 2}, 0}, {{70000, 5}, 3}};
    for (const Case& c : cases) {
        const XyLayout l = sized(c.counts, false);
        const QByteArray before = buildxy(l);
        const QString p = openset(before);
        auto& s = core::state();
        const QByteArray pts = points(l);
        s.nbcoord = int32_t(pts.size() / 30);
        s.nbcourbes = int16_t(s.nbcourbes + c.d);
        int16_t d = c.d;
        maintenance::shiftpoints(d);
        EXPECT_EQ(core::getpoints(1, s.nbcoord), pts) << c.d;
        // Only the working copy moved; the set's file waits for the save.
        EXPECT_EQ(readbytes(p), before);
        if (c.d > 0) {
            // The old place of the first record now lies inside the grown header.
            const QByteArray copy = readbytes(s.workcopy);
            EXPECT_EQ(copy.mid(62 * (s.nbcourbes - c.d) + 105 + 62 * c.d, 30), pts.left(30));
        }
        rt::fileCloseAll();
        core::dropworkspace();
    }
}

TEST_F(Shift, NoRecordsNothingWritten) {
    openset(buildxy(sized({3}, false)));
    auto& s = core::state();
    s.nbcoord = 0;
    s.nbcourbes = 2;
    int16_t d = 1;
    maintenance::shiftpoints(d);
    EXPECT_TRUE(s.workcopy.isEmpty());
    EXPECT_FALSE(s.modtable[1]);
}

TEST_F(Shift, AHeaderPastTheSixteenBitLimitIsAnOverflow) {
    openset(buildxy(sized({3}, false)));
    auto& s = core::state();
    s.nbcoord = 3;
    s.nbcourbes = 527; // 62 * 527 + 106 > 32767
    int16_t d = 526;
    try {
        maintenance::shiftpoints(d);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errOverflow); }
    EXPECT_EQ(s.nbcourbes, 527);
}

} // namespace

/*
 * Checks xycurvewrite by filling the bellows state by hand, writing into a freshly opened data set
 * and reading the records back from its files. The fixture gives each test an empty folder and
 * closes the files afterwards, so no records carry over from one test to the next. Expected curve
 * numbers follow the writing order: lines, first edges, second edges, medians, links, diagonals.
 */
#include "zelmcurvano/bellows/xycurves.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

bellows::LineRec seg(double x1, double y1, double x2, double y2, int16_t mark = 1, const char* layer = "") {
    bellows::LineRec r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.mainflag = mark;
    r.colour = QString::fromLatin1(layer);
    return r;
}

struct CurveWriter : testsupport::StateTest {
    void SetUp() override {
        testsupport::freshstate();
        const QString dir = core::state().tempdir + QStringLiteral("/xycurves");
        // Files left by an earlier run must go before the data set is opened, or old records could
        // be read back as new ones.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        auto& c = core::state();
        c.curfile = dir + QStringLiteral("/lines.xy");
        c.curfolder = dir + QStringLiteral("/lines");
        c.curfile2 = c.curfolder + QStringLiteral("2");
        c.curfile3 = c.curfolder + QStringLiteral("3");
        c.curfile4 = c.curfolder + QStringLiteral("4");
        ASSERT_EQ(core::opendataset(1, QStringLiteral("111100"), 82), 0);
    }
    void TearDown() override { rt::fileCloseAll(); }
    void lines(std::initializer_list<bellows::LineRec> l) {
        auto& s = bellows::state();
        // Row 0 is a blank filler so that line k sits at index k. After the first push the size is
        // 2, which gives the name y=line1.
        s.linetab.assign(1, {});
        s.lineeqtext.assign(1, {});
        for (const auto& r : l) {
            s.linetab.push_back(r);
            s.lineeqtext.push_back(QStringLiteral("y=line%1").arg(s.linetab.size() - 1));
        }
        s.nbmainlines = 0;
        // Marks 2 and 3 count here as well as 1. xycurvewrite uses this number to find the line
        // that has no second edge in border mode 2.
        for (const auto& r : l)
            if (r.mainflag >= 1) ++s.nbmainlines;
    }
    core::CurveRec curve(int k) {
        return core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen));
    }
};

TEST_F(CurveWriter, ThreeLinesAsBuilderBytes) {
    // The lines carry the default mark 1, yet no edge is written because the edge width passed is
    // 0.
    lines({seg(0, 0, 10, 0), seg(0, 5, 10, 5.5), seg(1, 2, 3, 4)});
    Boxes none(rt::messageSeam());
    EXPECT_EQ(bellows::xycurvewrite(QStringLiteral("p"), 3, 0, 0), 3);
    EXPECT_EQ(core::state().nbcourbes, 3);
    QByteArray want;
    const double pts[3][4] = {{0, 0, 10, 0}, {0, 5, 10, 5.5}, {1, 2, 3, 4}};
    for (int k = 0; k < 3; ++k) {
        want += testsupport::pointrecord(pts[k][0], pts[k][1], int16_t(k + 1), 1);
        want += testsupport::pointrecord(pts[k][2], pts[k][3], int16_t(k + 1), 2);
    }
    // Three curves of two points lie one after the other, so records 1 to 6 hold the whole set.
    // The curve field changes after every second record while the point field restarts at 1.
    EXPECT_EQ(core::getpoints(1, 6), want);
    testsupport::XyCurve c;
    c.name = "y=line2";
    c.weight = 1;
    c.x = {0, 10};
    QByteArray rec = testsupport::curverecord(c);
    EXPECT_EQ(rt::fileGet(core::setfile_curves, 2, core::curveRecLen), rec);
}

TEST_F(CurveWriter, EdgesAndMediansByBorderMode) {
    auto& s = bellows::state();
    lines({seg(0, 0, 1, 0), seg(0, 1, 1, 1), seg(0, 2, 1, 2), seg(0, 3, 1, 3)});
    s.border1tab.assign(5, seg(7, 7, 8, 8));
    s.border2tab.assign(5, seg(9, 9, 10, 10));
    s.mediantab.assign(5, seg(5, 5, 6, 6));
    s.bordermode = 2;
    Boxes none(rt::messageSeam());
    EXPECT_EQ(bellows::xycurvewrite(QString(), 4, 0, 2), 13);
    EXPECT_EQ(core::state().nbcourbes, 13);
    EXPECT_EQ(curve(5).name.trimmed(), QStringLiteral("y=line2_edge-1"));
    EXPECT_EQ(curve(8).name.trimmed(), QStringLiteral("y=line1_edge-2"));
    EXPECT_EQ(curve(11).name.trimmed(), QStringLiteral("y=line2median"));
    EXPECT_EQ(curve(13).name.trimmed(), QStringLiteral("y=line4median"));

    // border mode 1: an upper border line has no first edge
    lines({seg(0, 0, 1, 0, 2), seg(0, 1, 1, 1, 1)});
    s.bordermode = 1;
    // Two lines, one edge for the line marked 2 and two for the line marked 1 make 5. Numbering
    // starts at 1 again, as each call has its own Writer, so curve 3 is now an edge.
    EXPECT_EQ(bellows::xycurvewrite(QString(), 2, 0, 2), 5);
    EXPECT_EQ(curve(3).name.trimmed(), QStringLiteral("y=line2_edge-1"));
    EXPECT_EQ(curve(4).name.trimmed(), QStringLiteral("y=line1_edge-2"));
    EXPECT_EQ(bellows::bordcurves(1), 1);
    EXPECT_EQ(bellows::bordcurves(2), 2);
}

TEST_F(CurveWriter, LinksAndDiagonalChains) {
    auto& s = bellows::state();
    lines({seg(0, 0, 10, 0), seg(0, 5, 10, 5)});
    s.ribshaped = 1;
    // The entry at index 0 is filler. Link 1 closes nothing although its value is 0; links 2 and 3
    // form one chain, link 4 breaks it and link 5 forms the next.
    const int16_t runs[] = {0, 0, 1, 2, 0, 1};
    s.linkrecs.assign(6, {});
    s.linklines.assign(6, {});
    s.diaglines1.assign(6, {});
    s.diaglines2.assign(6, {});
    for (int i = 1; i <= 5; ++i) {
        s.linkrecs[i].runidx = runs[i];
        s.linklines[i] = seg(i, 0, i, 5);
        s.diaglines1[i] = seg(i - 1, 0, i, 0);
        s.diaglines2[i] = seg(i - 1, 5, i, 5);
    }
    Boxes none(rt::messageSeam());
    EXPECT_EQ(bellows::xycurvewrite(QStringLiteral("bel "), 2, 5, 0), 11);
    EXPECT_EQ(curve(3).name.trimmed(), QStringLiteral("bel link 1"));
    // Each link in a chain adds two points: links 2 and 3 give 4, link 5 gives 2, and the second
    // table repeats the pattern. Two lines and five links come first, so the diagonals start at
    // curve 8.
    const int32_t sizes[] = {4, 2, 4, 2};
    for (int d = 0; d < 4; ++d) {
        const core::CurveRec r = curve(8 + d);
        EXPECT_EQ(r.name.trimmed(), QStringLiteral("diagonal%1").arg(d + 1));
        EXPECT_EQ(r.npoints, sizes[d]);
        EXPECT_EQ(r.colour, 0);
        EXPECT_FLOAT_EQ(r.weight, 1.0f);
    }
    // the first diagonal's points: links 2 and 3 on the first line, in curve 8
    const core::PointRec p = core::PointRec::decode(core::getpoints(4 + 10 + 1, 1));
    // Two lines hold 4 points and five links hold 10, so record 15 opens the first diagonal. It is
    // the start of link 2's segment, whose x is 2 - 1 = 1.
    EXPECT_EQ(p.curve, 8);
    EXPECT_EQ(p.point, 1);
    EXPECT_EQ(p.x, 1);
}

TEST_F(CurveWriter, LayerColoursAndLongNames) {
    auto& s = bellows::state();
    s.linetab.assign(1, {});
    s.lineeqtext.assign(1, {});
    for (int k = 1; k <= 152; ++k) {
        s.linetab.push_back(seg(k, 0, k, 1, 1, ""));
        s.linetab.back().colour = QStringLiteral("layer%1").arg(k);
        s.lineeqtext.push_back(QString(45, QLatin1Char('e')));
    }
    s.linetab[3].colour.clear();
    Boxes none(rt::messageSeam());
    // 151 layers: the last one lies beyond the colour table
    EXPECT_EQ(bellows::xycurvewrite(QString(), 152, 0, 0), 152);
    EXPECT_EQ(curve(1).colour, 1);
    EXPECT_EQ(curve(3).colour, 0);
    EXPECT_EQ(curve(4).colour, 3);
    EXPECT_EQ(curve(151).colour, 150);
    EXPECT_EQ(curve(152).colour, 0);
    // The equation text has 45 characters, and the name field keeps the first 40.
    EXPECT_EQ(curve(1).name, QString(40, QLatin1Char('e')));
    // unset fields stay neutral
    const core::PointRec p = core::PointRec::decode(core::getpoints(1, 1));
    EXPECT_EQ(p.filtermark, QStringLiteral(" "));
    EXPECT_EQ(p.indicator, QStringLiteral("   "));
    EXPECT_EQ(curve(1).nweights, 0);
    EXPECT_EQ(curve(1).xshift, 0);
}

} // namespace

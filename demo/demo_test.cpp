// The demonstration sets the build writes, opened as a user opens them.
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>
#include <cmath>

using namespace testsupport;

namespace {

class DemoSets : public DataSetTest {
  protected:
    // Opens a copy of the built set, so that the workspace lands in the
    // test's own folder.
    void open(const QString& name) {
        const QByteArray bytes = readbytes(QStringLiteral(ZELM_DEMO_DIR "/") + name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        choose(write(name, bytes));
        core::openregroup();
        ASSERT_EQ(core::state().openresult, QStringLiteral("o")) << name.toStdString();
    }
    // Every point record, in file order.
    static std::vector<core::PointRec> points() {
        std::vector<core::PointRec> out;
        const int32_t n = core::state().nbcoord;
        const QByteArray all = core::getpoints(1, n);
        for (int32_t k = 0; k < n; ++k) out.push_back(core::PointRec::decode(all.mid(k * 30, 30)));
        return out;
    }
};

struct Expect {
    const char* file;
    int curves;
    int points;
};

TEST_F(DemoSets, EachOpensWithTheWholeGridAndLoadsItsPoints) {
    const Expect sets[] = {{"ventes.xy", 2, 24}, {"temperatures.xy", 1, 30}, {"pesees.xy", 2, 20}};
    for (const Expect& e : sets) {
        SCOPED_TRACE(e.file);
        open(QLatin1String(e.file));
        auto& s = core::state();
        EXPECT_EQ(s.nbcourbes, e.curves);
        EXPECT_EQ(s.nbcoord, e.points);
        const core::ParamRec p = core::ParamRec::decode(readbytes(s.curfile3));
        EXPECT_EQ(p.nblines, 25);
        EXPECT_EQ(p.nbcols, 80);
        EXPECT_FALSE(p.title.trimmed().isEmpty());
        // Points come curve by curve, numbered from 1 within each curve.
        int16_t curve = 1;
        int32_t next = 1;
        for (const core::PointRec& r : points()) {
            if (r.curve != curve) {
                EXPECT_EQ(r.curve, curve + 1);
                curve = r.curve;
                next = 1;
            }
            EXPECT_EQ(r.point, next++);
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
        }
        EXPECT_EQ(curve, e.curves);
        rt::fileCloseAll();
        core::dropworkspace();
    }
}

TEST_F(DemoSets, DatedSetCountsDaysAsTheComponentDoes) {
    open(QStringLiteral("temperatures.xy"));
    const core::ParamRec p = core::ParamRec::decode(readbytes(core::state().curfile3));
    EXPECT_EQ(p.dates, QStringLiteral("o"));
    const std::vector<core::PointRec> pts = points();
    ASSERT_EQ(pts.size(), 30u);
    // 1 April 2023, day 1 being 1 January of year 1; then one day in two.
    EXPECT_EQ(pts.front().x, 738626.0);
    EXPECT_EQ(pts[1].x, 738628.0);
    EXPECT_EQ(pts.back().x, 738626.0 + 58);
}

} // namespace

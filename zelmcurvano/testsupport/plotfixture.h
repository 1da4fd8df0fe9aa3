#pragma once
// The plot fixture of the layout tests: the recording graph surface and
// preview of the scale tests, and a plot state for n curves of p points on
// a 640 x 480 screen with the layout picked by first fit.
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/scales/scalestest.h"

namespace testsupport {

class PlotTest : public scalestest::DrawTest {
  protected:
    layouts::StateGuard lg;

    PlotTest() {
        layouts::state() = layouts::State{};
        curves::installplothooks();
        auto& c = core::state();
        auto& o = output::state();
        auto& a = acquisition::state();
        c.scrwidth = 640, c.scrheight = 480, c.screenw = 640, c.screenh = 480;
        o.gscrw = 640, o.gscrh = 480, o.vscale = o.vscale0 = 1;
        o.hecr = 400, o.plotwidth = 560, o.margey = 24, o.labf = 12;
        a.plotlines = 25, a.plotcols = 70, a.graphcols = 80;
        o.drawbody = QStringLiteral("o");
        scales::state().ysigcode = 4;
    }

    // n curves of p points spread over [x0, x1] x [y0, y1]; sets the ranges
    // and the y scale of the graph, and answers the first-fit code.
    QString setplot(int n, int p, double x0, double x1, double y0, double y1) {
        std::vector<std::vector<acquisition::PointXY>> cs(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < p; ++j) {
                const double t = p > 1 ? double(j) / (p - 1) : 0;
                cs[i].push_back({float(x0 + t * (x1 - x0)), float(y0 + t * (y1 - y0))});
            }
        setcurves(cs);
        auto& c = core::state();
        c.xmin = x0, c.xmax = x1, c.ymin = y0, c.ymax = y1;
        auto& o = output::state();
        o.pgey[1] = o.ey = y1 > y0 ? (o.hecr - o.margey) / (y1 - y0) : 1;
        scales::state().pgex[1] = scales::state().ex = x1 > x0 ? o.plotwidth / (x1 - x0) : 1;
        return layouts::firstfit();
    }
};

} // namespace testsupport

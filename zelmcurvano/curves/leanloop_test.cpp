// The plain curve loop: a curve of points alone or joined goes to the picture
// a run at a time, and must store the screen positions and leave the pixels
// that the point-by-point loop gives.
#include "zelmcurvano/curves/onecurve.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace curves;

namespace {

class LeanLoop : public scalestest::ScaleTest {
  protected:
    std::unique_ptr<forms::Form> form;
    forms::PictureBox* pic = nullptr;
    output::WindowProvider oldProvider;

    LeanLoop() {
        output::resetbindings();
        form = std::make_unique<forms::Form>(QStringLiteral("Feuille1"));
        form->resize(160, 120);
        pic = form->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 160 * 15, 120 * 15);
        pic->resize(160, 120);
        oldProvider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 0 ? form.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 0 && k == 1 ? pic : nullptr;
            },
        });
        output::drz_scalemode(191, 1, 3); // pixels
        auto& c = core::state();
        c.scrwidth = 160, c.scrheight = 120, c.curgraph = 1, c.curcourbe = 1;
        auto& s = state();
        s.coutmode = 0;
        s.coptnuage = s.coptt3d = s.coptsurface = s.copthisto = s.coptemphisto = s.coptlinhisto =
            QStringLiteral("N");
        s.curvecolor = 0xC08020;
        model::options().markstyle = 0; // a mark of pixels: the point itself
        output::state().pve = 100, output::state().ey = 0.83;
        layouts::state().posh = 12;
        scales::state().ex = 0.137, scales::state().xshift = 0.5f, scales::state().epsilon = 0.25f;
    }
    ~LeanLoop() override {
        output::resetbindings();
        output::setWindowProvider(oldProvider);
        delete pic;
        form.reset();
    }
};

TEST_F(LeanLoop, RunsStoreAndDrawWhatThePointByPointLoopDoes) {
    // A walk that leaves the graph on every side, with values that put a
    // point far off the device, at infinity or nowhere, points on negative
    // marks, on a weight that puts them between pixels. Under a hundred
    // points a page the loop takes the points one by one.
    std::vector<model::PointXY> pts;
    uint32_t seed = 99;
    const auto next = [&] { return float((seed = seed * 1103515245u + 12345u) / 4294967296.0); };
    float y = 40;
    for (int i = 0; i < 3000; ++i) pts.push_back({float(i) * 0.45f - 60, y += 12 * next() - 6});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const model::PointXY p : {model::PointXY{nan, 10},
                                   {500, nan},
                                   {1e30f, 20},
                                   {-1e30f, -1e30f},
                                   {inf, 5},
                                   {300, 1e12f},
                                   {-0.5f, 0}})
        pts.insert(pts.begin() + 1500, p);
    model::dataset().ptval = {{}, pts};
    model::dataset().nbptplot = {0, int32_t(pts.size())};
    model::dataset().poidscourbe = {1, 1.5f};
    scales::state().ptnegmark = {{}, std::vector<int8_t>(2000)};
    for (int i = 0; i < 2000; i += 7) scales::state().ptnegmark[1][size_t(i)] = -1;

    const auto drawing = [&](int32_t perpage, int16_t width) {
        state().ptscr.clear();
        core::state().ptsperpage = perpage;
        output::drz_cls(191, 1);
        output::drz_drawwidth(191, 1, width);
        int16_t g = 1;
        courbe2(g, 1, 0);
        output::flushall();
        return std::make_pair(state().ptscr[1], pic->image().copy());
    };
    // Width 1 writes the dots' pixels itself; a wider pen draws through the
    // surface's dots and lines.
    for (const char* barline : {"N", "O"})
        for (const int16_t width : {1, 2}) {
            model::options().optbarline = QLatin1String(barline);
            const auto [runs, runpic] = drawing(1000, width);
            const auto [each, eachpic] = drawing(50, width);
            ASSERT_EQ(runs.size(), pts.size());
            ASSERT_EQ(each.size(), pts.size());
            // Bit for bit, NaN included.
            EXPECT_EQ(std::memcmp(runs.data(), each.data(), runs.size() * sizeof(runs[0])), 0)
                << barline << width;
            int differ = 0, drawn = 0;
            for (int yy = 0; yy < runpic.height(); ++yy)
                for (int xx = 0; xx < runpic.width(); ++xx) {
                    differ += runpic.pixel(xx, yy) != eachpic.pixel(xx, yy);
                    drawn += runpic.pixel(xx, yy) != qRgb(255, 255, 255);
                }
            EXPECT_EQ(differ, 0) << barline << width;
            EXPECT_GT(drawn, 500) << barline << width;
        }
}

} // namespace

/*
 * Turns the points of one curve into positions around a polar graph's centre, draws their marks
 * and builds the closed polygon through them. For each point, courbe3 combines ray angle and
 * weighted y, stores the result in a table grown by positions(), calls marques, then writes
 * polygon vertices from the stored positions. marques gets no coordinates: it reads the current
 * curve, point and page from shared state, so these and the position must be set first.
 */
#include "zelmcurvano/curves/polarcurve.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <cmath>

namespace curves {

namespace {

// The position table of a curve, grown to hold n points.
std::vector<std::array<float, 2>>& positions(std::vector<std::vector<std::array<float, 2>>>& pts,
                                             int16_t curve, int32_t n) {
    // Curve 1 in an empty table makes two slots, slot 0 staying empty. Nothing shrinks, so entries
    // past n from a longer curve remain.
    if (int(pts.size()) <= curve) pts.resize(size_t(curve) + 1);
    auto& v = pts[size_t(curve)];
    if (int32_t(v.size()) < n) v.resize(size_t(n), {0, 0});
    return v;
}

} // namespace

void courbe3(int16_t graph, int16_t outflag) {
    auto& c = core::state();
    auto& s = state();
    auto& o = output::state();
    c.subprocname = QStringLiteral("courbe3");
    const bool inhibit = output::prz_inhibit(outflag != 0);
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    c.pgnbcourbes[size_t(graph)] = c.nbcourbes;
    model::dataset().curpage = 1;
    const int16_t cv = c.curcourbe;
    if (cv < 0 || cv >= int(c.curvepts.size())) rt::raise(rt::errSubscript);
    const int32_t n = c.curvepts[size_t(cv)];
    if (n < 1) return;
    if (cv >= int(model::dataset().poidscourbe.size())) rt::raise(rt::errSubscript);
    auto& scr = positions(s.ptscr, cv, n);
    const auto& rays = layouts::state().tabangles;
    const auto& centre = layouts::state().pgpolcentre[size_t(graph)];
    const double ey = o.pgey[size_t(graph)];
    for (int32_t k = 1; k <= n; ++k) {
        c.curoffset = k;
        // Rays count from 1. Points before a missing ray are already stored and marked when the
        // error is raised.
        if (k >= int32_t(rays.size())) rt::raise(rt::errSubscript);
        const double a = rays[size_t(k)];
        const double w = model::dataset().poidscourbe[size_t(cv)];
        const double y = model::ptv(2, k, cv);
        const double r = w * y * ey;
        // Screen y grows downwards, hence the minus. With centre (320, 240), weight 1, y 4 and
        // scale 10, a ray at 3pi/2 gives (320, 280).
        scr[size_t(k - 1)] = {float(centre[1] + r * std::cos(a)), float(centre[2] - r * std::sin(a))};
        const bool printer = output::calcoutmode(inhibit) > 0;
        if (printer) {
            const double rp = w * y * o.prney;
            positions(s.ptprn, cv, n)[size_t(k - 1)] = {float(rp * std::cos(a)), float(-(rp * std::sin(a)))};
        }
        // marques draws nothing for style 0, so the option itself is changed to rounds and stays
        // so after the call.
        auto& style = model::options().markstyle;
        if (style == 0) style = 3;
        marques(graph);
        if (k == 1) continue;
        // Vertices k - 1 and k, then point 1 again to close the polygon;
        // the next point overwrites the closing vertex.
        const int32_t from[3] = {k - 1, k, 1};
        // Point 2 writes vertices 1, 2, 3 from points 1, 2, 1; point 3 writes vertices 2, 3, 4
        // from points 2, 3, 1.
        for (int i = 0; i < 3; ++i) {
            const auto& p = scr[size_t(from[i] - 1)];
            s.polypts.set(0, k - 1 + i, cv, graph, rt::CInt(p[0]));
            s.polypts.set(1, k - 1 + i, cv, graph, rt::CInt(p[1]));
        }
        if (!printer) continue;
        // One ratio for both axes keeps the printed polygon in the
        // proportions of the printed circles.
        const float ratio = layouts::prnpolratio();
        const auto& prn = s.ptprn[size_t(cv)];
        for (int i = 0; i < 3; ++i) {
            const auto& p = prn[size_t(from[i] - 1)];
            output::prnpolypts().set(0, k - 1 + i, cv, 0, rt::CInt(ratio * p[0] + layouts::state().prnpolcx));
            output::prnpolypts().set(1, k - 1 + i, cv, 0, rt::CInt(ratio * p[1] + layouts::state().prnpolcy));
        }
    }
}

} // namespace curves

#include "zelmcurvano/curves/points.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/speed.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <cstdlib>

namespace curves {

namespace {

constexpr float pi = 3.1415927f;
constexpr int32_t grey = 0xC0C0C0;

int16_t graph() {
    return core::state().curgraph;
}

// The profile's threshold, as the line test computes it (a Single).
float threshold(int16_t p) {
    return float(double(0.001f) * p * 1000.0);
}

// The stored position of the current point on one side.
std::array<float, 2> currentpoint(const std::vector<std::vector<std::array<float, 2>>>& pts) {
    const auto& c = core::state();
    const int32_t i = model::pointindex(c.curoffset, model::dataset().curpage);
    const int16_t cv = c.curcourbe;
    if (cv < 0 || cv >= int(pts.size()) || i < 1 || i > int(pts[cv].size())) rt::raise(rt::errSubscript);
    return pts[cv][size_t(i - 1)];
}

void progressive(int16_t step, float x1, float y1, float x2, float y2, int32_t colour) {
    const int16_t g = graph();
    if (step == 1) {
        x1 = output::drz_getcurrentx(191, g);
        y1 = output::drz_getcurrenty(191, g);
        x2 += x1;
        y2 += y1;
    }
    float dx = x2 - x1, dy = y1 - y2;
    if (std::fabs(dx) < 0.001f) dx = 0;
    if (std::fabs(dy) < 0.001f) dy = 0;
    if (dx == 0 && dy == 0) return;
    if (core::isswitch(1)) return;
    const double len = std::sqrt(double(dx) * dx + double(dy) * dy);
    double th = 0;
    if (dx == 0)
        th = dy > 0 ? pi / 2 : 3 * pi / 2;
    else if (dy == 0)
        th = dx > 0 ? 0 : pi;
    else {
        const double a = arccos(float(std::fabs(dx) / len));
        th = dx > 0 ? (dy > 0 ? a : 2 * pi - a) : (dy > 0 ? pi - a : pi + a);
    }
    // The step count is 16 bits: a longer line, or one with no length at all
    // (a coordinate out of range), is an overflow rather than a walk.
    if (!std::isfinite(len) || len >= 32768) rt::raise(rt::errOverflow);
    const int32_t n = int32_t(len);
    // A step below 1 counts as 1, so the walk always ends.
    const int32_t s = std::max<int32_t>(1, std::min<int32_t>(state().speedcount, 32767));
    const bool vert = dx == 0, horiz = dy == 0;
    const auto at = [&](int32_t i, float& x, float& y) {
        x = vert ? x1 : float(x1 + i * std::cos(th));
        y = horiz ? y1 : float(y1 - i * std::sin(th));
    };
    // Each step is shown before the next: the surface is refreshed and the
    // window events run after every one.
    const auto show = [&] {
        output::drz_refresh(191, g);
        QCoreApplication::processEvents();
    };
    float px = 0, py = 0;
    int32_t last = 0;
    for (int32_t i = 1; i <= n; i += s) {
        float x = 0, y = 0;
        at(i, x, y);
        output::drz_pset(191, g, x, y, 1, 1, colour);
        if (i > 1) output::drz_line(191, g, px, py, x, y, 0, 0, colour, QString());
        px = x, py = y, last = i;
        show();
    }
    if (n > last) {
        float x = 0, y = 0;
        at(n, x, y);
        output::drz_line(191, g, px, py, x, y, 0, 0, colour, QString());
        show();
    }
}

// The point-leaving rule of the acceleration profile: a point is left out
// when it lies within p pixels of the last point drawn on its side in both
// x and y, so that a run of points crowding one spot is drawn once. That is
// the line test's threshold (the plotters' 1000 x p scaled back by 1000):
// 1000 x p pixels would leave out every point after the first of a screen.
bool leaveout(float x, float y, float lx, float ly, int16_t p) {
    const float t = threshold(p);
    return std::fabs(x - lx) < t && std::fabs(y - ly) < t;
}

// Decides a point under the profile; true when it is to be drawn.
bool profiled(float x, float y, float& lx, float& ly) {
    const int16_t p = model::options().accelprof;
    State& s = state();
    if (p <= 0) return true;
    if (lx == 0 || ly == 0) {
        lx = x, ly = y;
        return true;
    }
    if (leaveout(x, y, lx, ly, p)) {
        s.nbspared += 1;
        return false;
    }
    s.nbnotspared += 1;
    lx = x, ly = y;
    return true;
}

} // namespace

void pointline(int16_t mode, int16_t step, float x1, float y1, float x2, float y2, int32_t colour, int32_t) {
    try {
        const int16_t p = model::options().accelprof;
        if (p > 0) {
            const float t = threshold(p);
            float dx = x2 - x1, dy = y1 - y2;
            if (std::fabs(dx) < t) dx = 0;
            if (std::fabs(dy) < t) dy = 0;
            if (dx == 0 && dy == 0) {
                state().nbspared += 1;
                return;
            }
            state().nbnotspared += 1;
            mode = 0;
        }
        if (mode == 1)
            progressive(step, x1, y1, x2, y2, colour);
        else
            output::drz_line(191, graph(), x1, y1, x2, y2, step == 1 ? 1 : 0, 0, colour, QString());
    } catch (const rt::Error& e) { core::errreport(core::ErrForm::Retry, e); }
}

void plotpt(int16_t g, int16_t markflag, int16_t, float x, float y, int32_t colour) {
    State& s = state();
    if (!profiled(x, y, s.lastscrx, s.lastscry)) return;
    output::drz_pset(191, g, x, y, 1, 1, colour);
    if (markflag == 1) marques(g);
}

void plotptp(int16_t markflag, int16_t, float x, float y, int32_t colour) {
    State& s = state();
    if (!profiled(x, y, s.lastprnx, s.lastprny)) return;
    output::prz_pset(float(rt::CInt(x)), float(rt::CInt(y)), colour);
    if (markflag == 1) marquesp();
}

void marques(int16_t g) {
    const State& s = state();
    const auto pt = currentpoint(s.ptscr);
    // Light grey curves get black marks so that they show.
    const int32_t col = std::abs(s.curvecolor - grey) < 1000 ? 0 : s.curvecolor;
    switch (model::options().markstyle) {
    case 2:
        output::drz_line(191, g, pt[0] - 2, pt[1] - 2, pt[0] + 2, pt[1] + 2, 0, 0, col, QStringLiteral("B"));
        break;
    case 1:
        if (std::fabs(s.markstart - s.markend) >= 0.01f) {
            output::drz_circle(191, g, pt[0], pt[1], 3, col, s.markstart, s.markend, 1, 0);
            break;
        }
        [[fallthrough]];
    case 3: output::drz_circle(191, g, pt[0], pt[1], 3, col, 0, 0, 0, 2); break;
    default: break; // pixels: the point is its own mark
    }
}

float angletext(float a) {
    return QString::number(double(a), 'g', 7).append(QLatin1Char(' ')).trimmed().toFloat();
}

void marquesp() {
    const State& s = state();
    const bool polar = output::state().optpolar == QLatin1String("O");
    auto pt = currentpoint(s.ptprn);
    int16_t st = 0;
    if (polar) pt = {0, 0}, st = 1;
    const float r = 3;
    int32_t col = s.curveprncolor;
    switch (model::options().markstyle) {
    case 2:
        if (polar) {
            output::prz_line(-r, -r, 2 * r, 2 * r, 1, 1, col, QStringLiteral("B"),
                             QStringLiteral("marquesp"));
        } else {
            output::prz_line(pt[0] - r, pt[1] - r, pt[0] + r, pt[1] + r, 0, 0, col, QStringLiteral("B"),
                             QStringLiteral("marquesp"));
        }
        break;
    case 1:
        if (std::fabs(s.markstart - s.markend) >= 0.01f) {
            output::prz_circle(pt[0], pt[1], r, col, s.markstart, angletext(s.markend), 1, st);
            break;
        }
        [[fallthrough]];
    case 3: output::prz_circle(pt[0], pt[1], r, col, 0, 6.283f, 1, int16_t(2 + st)); break;
    default: break;
    }
}

void line3d(float x1, float y1, float x2, float y2, float a, int16_t d, int32_t colour) {
    const int16_t g = graph();
    const float c = std::cos(a), sn = std::sin(a);
    output::drz_drawwidth(191, g, 2);
    output::drz_line(191, g, x1, y1, x2, y2, 0, 0, colour, QString());
    output::drz_drawwidth(191, g, 1);
    output::drz_line(191, g, x1, y1, x1 + d * c, y1 - d * sn, 0, 0, colour, QString());
    output::drz_line(191, g, x2, y2, x2 + d * c, y2 - d * sn, 0, 0, colour, QString());
    for (int16_t k = 1; k <= d; ++k)
        output::drz_line(191, g, x1 + k * c, y1 - k * sn, x2 + k * c, y2 - k * sn, 0, 0, colour, QString());
}

void line3pd(float x1, float y1, float x2, float y2, float a, int16_t d, int32_t colour) {
    const float c = std::cos(a), sn = std::sin(a);
    const QString tag = QStringLiteral("line3pd");
    int32_t fore = -1;
    output::prz_drawwidth(2);
    output::prz_line(x1, y1, x2, y2, 0, 0, fore, QString(), tag);
    output::prz_drawwidth(1);
    fore = -1;
    output::prz_line(x1, y1, x1 + d * c, y1 - d * sn, 0, 0, fore, QString(), tag);
    fore = -1;
    output::prz_line(x2, y2, x2 + d * c, y2 - d * sn, 0, 0, fore, QString(), tag);
    for (int16_t k = 1; k <= d; ++k) {
        int32_t col = colour;
        output::prz_line(x1 + k * c, y1 - k * sn, x2 + k * c, y2 - k * sn, 0, 0, col, QString(), tag);
    }
}

} // namespace curves

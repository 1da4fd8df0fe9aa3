#include "zelmcurvano/curves/bars.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/hatch.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <QString>
#include <cmath>
#include <cstdlib>

namespace curves {

std::array<float, 2>& pointpos(std::vector<std::vector<std::array<float, 2>>>& pts, int16_t curve,
                               int32_t index) {
    if (curve < 0 || curve >= int(pts.size()) || index < 1 || index > int(pts[curve].size()))
        rt::raise(rt::errSubscript);
    return pts[curve][size_t(index - 1)];
}

namespace {

// A 16-bit For loop: the body may change the counter, a step of 0 counts
// as 1 so that the loop always ends, and a counter leaving 16 bits raises
// the overflow error as the run time's does.
template <class Body> void forint(int32_t from, int32_t to, int32_t step, Body body) {
    if (step == 0) step = 1;
    for (int32_t i = from; step > 0 ? i <= to : i >= to;) {
        body(i);
        i += step;
        if (i > 32767 || i < -32768) rt::raise(rt::errOverflow);
    }
}

const std::array<float, 2>& pointof(const std::vector<std::vector<std::array<float, 2>>>& pts, int16_t curve,
                                    int32_t index) {
    return pointpos(const_cast<std::vector<std::vector<std::array<float, 2>>>&>(pts), curve, index);
}

int32_t currentindex() {
    return model::pointindex(core::state().curoffset, model::dataset().curpage);
}

// A bar in its own coordinates: u along the bar, v across it (0 on the bar
// line, growing into the thickness). alongx: the bar runs along x.
class Bar {
  public:
    Bar(bool alongx, float cross, float side) : alongx_(alongx), cross_(cross), side_(side) {}
    float x(float u, float v) const { return alongx_ ? u : cross_ + side_ * v; }
    float y(float u, float v) const { return alongx_ ? cross_ - side_ * v : u; }
    float dx(float du, float dv) const { return alongx_ ? du : side_ * dv; }
    float dy(float du, float dv) const { return alongx_ ? -side_ * dv : du; }

  private:
    bool alongx_;
    float cross_, side_;
};

class ScreenBar : public Bar {
  public:
    using Bar::Bar;
    void line(float u1, float v1, float u2, float v2, int32_t colour) const {
        output::drz_line(191, g_, x(u1, v1), y(u1, v1), x(u2, v2), y(u2, v2), 0, 0, colour, QString());
    }
    void rel(float du, float dv, int32_t colour) const {
        output::drz_line(191, g_, 0, 0, dx(du, dv), dy(du, dv), 1, 0, colour, QString());
    }
    void move(float du, float dv) const {
        if (const float d = dx(du, dv); d != 0) output::drz_currentx(191, g_, d, 1, 0);
        if (const float d = dy(du, dv); d != 0) output::drz_currenty(191, g_, d, 1, 0);
    }

  private:
    int16_t g_ = core::state().curgraph;
};

// The screen fills, from D to X along the bar. The longitudinal rows from
// the end are drawn in rowcolour.
void screenbar(const ScreenBar& b, int16_t kind, int16_t step, float d, float x, int32_t colour,
               int32_t rowcolour) {
    const int16_t t = model::options().linethick;
    const float w = x - d;
    switch (kind) {
    case 1:
        // The rows sweep back and forth, shifted by one pixel on every
        // other row: t + 1 rows with the bar line.
        forint(1, t, step, [&](int32_t& i) {
            if (i == 1) b.line(d, 0, x, 0, colour);
            b.move(0, 1);
            const float g = i % 2 != 0 ? 1 : -1;
            b.move(w > 0 ? -g : g, 0);
            b.rel(-g * w, 0, colour);
        });
        break;
    case 2: {
        // Rows at step, 2 step, ... below t; the first jump back from
        // step + 1 to step happens once, so a step of 1 still ends.
        bool jumped = false;
        forint(1, t - 1, step, [&](int32_t& i) {
            if (i == 1) {
                b.line(d, 0, x, 0, colour);
                return;
            }
            if (i == step + 1 && !jumped) i = step, jumped = true;
            b.line(x, 0, x, float(i), rowcolour);
            b.rel(-w, 0, colour);
            b.rel(0, float(-i), colour);
        });
        break;
    }
    case 3: {
        b.line(d, 0, x, 0, colour);
        b.rel(0, t, colour);
        const int16_t n = rt::CInt(w);
        // The strokes stand inside the bar, j pixels from its end towards
        // its start, on whichever side the thickness lies.
        forint(step, n, step, [&](int32_t& j) { b.line(x - float(j), 0, x - float(j), t, colour); });
        b.line(d, 0, d, 0, colour); // the start edge lies on the axis
        b.line(d, t, x, t, colour);
        break;
    }
    default: break;
    }
}

// The lines of a bar stand on whole pixels: from a point between two, the
// parallels would fall now on one side, now on the other, one or three
// pixels apart instead of the step.
float onpixel(float at) {
    return std::nearbyint(at);
}

} // namespace

void hbar(int16_t kind, int16_t step, float bary, float startx, int32_t colour) {
    const float s = core::state().ymax < 0 ? -1 : 1;
    const float x = pointof(state().ptscr, core::state().curcourbe, currentindex())[0];
    screenbar(ScreenBar(true, onpixel(bary), s), kind, step, startx, x, colour, state().curvecolor);
}

void hbarrev(int16_t kind, int16_t step, float starty, float barx, int32_t colour) {
    core::state().subprocname = QStringLiteral("hbarrev");
    const float s = core::state().xmax < 0 ? -1 : 1;
    const float y = pointof(state().ptscr, core::state().curcourbe, currentindex())[1];
    screenbar(ScreenBar(false, onpixel(barx), s), kind, step, starty, y, colour, colour);
}

float stackbase(int16_t curve) {
    const State& s = state();
    const int32_t p = currentindex();
    const float x = pointof(s.ptscr, curve, p)[0];
    const int16_t skip = model::dataset().varskip;
    for (int16_t e = int16_t(curve - 1); e >= 1; --e) {
        const int32_t n = e < int(model::dataset().nbptplot.size()) ? model::dataset().nbptplot[e] : 0;
        for (int32_t k = 1; k <= n - skip; ++k) {
            if (pointof(s.ptscr, e, k)[0] != x) continue;
            if (curve >= int(s.ptstackbase.size()) || p > int(s.ptstackbase[curve].size()))
                rt::raise(rt::errSubscript);
            return s.ptstackbase[curve][size_t(p - 1)];
        }
    }
    return output::state().pve;
}

namespace {

enum class Fill { None, Line, Solid, Longitudinal, Lateral };

Fill printerfill() {
    const auto& g = model::options();
    if (g.optbarline == QLatin1String("O")) return Fill::Line;
    switch (barfill(g.hatchname)) {
    case 1: return Fill::Solid;
    case 2: return Fill::Longitudinal;
    case 3: return Fill::Lateral;
    default: return Fill::None;
    }
}

class PrinterBar : public Bar {
  public:
    PrinterBar(bool alongx, float cross, float side, const QString& tag)
        : Bar(alongx, cross, side), tag_(tag), colour_(state().curveprncolor) {}
    void line(float u1, float v1, float u2, float v2) const {
        int32_t col = colour_;
        output::prz_line(x(u1, v1), y(u1, v1), x(u2, v2), y(u2, v2), 0, 0, col, QString(), tag_);
    }
    void rel(float du, float dv) const {
        int32_t col = colour_;
        output::prz_line(0, 0, dx(du, dv), dy(du, dv), 1, 1, col, QString(), tag_);
    }
    void moveto(float u, float v) const {
        output::prz_currentx(x(u, v), 0, 0);
        output::prz_currenty(y(u, v), 0, 0);
    }

  private:
    QString tag_;
    int32_t colour_;
};

// The printer fills from B to E along the bar, the thickness reached in
// full on every fill. A horizontal bar brings its pen back to the end of
// the bar line between solid rows; a vertical one draws the line again.
void printerbar(const PrinterBar& b, bool horizontal, float base, float end) {
    const int16_t t = model::options().linethick;
    const float l = end - base;
    switch (printerfill()) {
    case Fill::Line: b.line(base, 0, end, 0); break;
    case Fill::Solid:
        forint(1, t, 1, [&](int32_t& i) {
            if (i == 1 || !horizontal)
                b.line(base, 0, end, 0);
            else
                b.moveto(end, 0);
            b.rel(0, float(i));
            b.rel(-l, 0);
            b.rel(0, float(-i));
        });
        break;
    case Fill::Longitudinal: {
        const int16_t s = barspacing(t);
        forint(1, t, s, [&](int32_t& i) {
            if (i == 1) {
                b.line(base, 0, end, 0);
                return;
            }
            if (i == s + 1) i = s;
            b.line(end, 0, end, float(i));
            b.rel(-l, 0);
            b.rel(0, float(-i));
        });
        break;
    }
    case Fill::Lateral: {
        b.line(base, 0, end, 0);
        b.rel(0, t);
        const int32_t d = l > 0 ? 3 : -3;
        const int32_t n = std::abs(int32_t(rt::CInt(l)));
        for (int32_t j = d; std::abs(j) <= n; j += d) b.line(end - float(j), 0, end - float(j), t);
        b.line(base, 0, base, t);
        b.line(base, t, end, t);
        break;
    }
    case Fill::None: break;
    }
}

} // namespace

bool stackedbar(int16_t curve) {
    return state().coptemphisto == QLatin1String("O") && curve != 1;
}

// The printed bars of a stacked histogram start and stand where the
// screen's do: on the earlier curve's bar, in line with the first curve's
// bar when the screen puts them there. The printer's y is the screen's.
void histohp2(int16_t curve, int16_t page, int32_t offset) {
    const int32_t k = model::pointindex(offset, page);
    const float s = core::state().ymax < 0 ? -1 : 1;
    const float y = pointof(state().ptscr, curve, k)[1];
    const float px = pointof(state().ptprn, curve, k)[0];
    float base = output::state().prnposh, bary = y;
    if (stackedbar(curve)) {
        const float prev = pointof(state().ptprn, int16_t(curve - 1), k)[0];
        if (prev != 0) base = prev;
        const float first = pointof(state().ptscr, 1, k)[1];
        if (printerfill() != Fill::Line && inlinewithfirst(y, first)) bary = first;
    }
    printerbar(PrinterBar(true, bary, s, QStringLiteral("histohp2")), true, base, px);
}

void histovp2(int16_t curve, int16_t page, int32_t offset) {
    const int32_t k = model::pointindex(offset, page);
    const float s = core::state().xmax < 0 ? -1 : 1;
    const float y = pointof(state().ptscr, curve, k)[1];
    const float px = pointof(state().ptprn, curve, k)[0];
    const int16_t g = core::state().curgraph;
    if (g < 0 || g > 16) rt::raise(rt::errSubscript);
    float base = layouts::state().pgposv[g], barx = px;
    if (stackedbar(curve)) {
        base = stackbase(curve);
        if (printerfill() != Fill::Line && model::dataset().varnonum == QLatin1String("O") &&
            inlinewithfirst(pointof(state().ptscr, curve, k)[0], pointof(state().ptscr, 1, k)[0]))
            barx = pointof(state().ptprn, 1, k)[0];
    }
    printerbar(PrinterBar(false, barx, s, QStringLiteral("histovp2")), false, base, y);
}

} // namespace curves

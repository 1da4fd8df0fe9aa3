#include "zelmcurvano/curves/onecurve.h"

#include "zelmcurvano/curves/hatch.h"
#include "zelmcurvano/curves/joining.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/scales/weights.h"

#include "draw/trace.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/curvetrace.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include <QString>
#include <algorithm>
#include <cmath>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace curves {

namespace {

constexpr int32_t pagesize = 32766;
constexpr float angle3d = 0.785375f;
constexpr int16_t depth3d = 10;

bool on(const QString& s) {
    return s == QLatin1String("O");
}
using rt::is;

bool zoomed() {
    const auto& g = model::zoom();
    return is(g.selstarted, "o") && is(g.seldone, "o");
}

// The zoom mark of a point of the current curve; a point the selection
// does not cover counts as outside.
bool inzoom(int16_t page, int32_t offset) {
    const auto& sel = model::zoom().selflags;
    const int16_t c = core::state().curcourbe;
    const int32_t i = model::pointindex(offset, page);
    return c >= 0 && c < int(sel.size()) && i >= 1 && i <= int32_t(sel[c].size()) &&
           sel[c][size_t(i - 1)] != 0;
}

std::array<float, 2>& at(std::vector<std::vector<std::array<float, 2>>>& pts, int16_t c, int32_t i) {
    if (c < 0 || c >= int(pts.size()) || i < 1 || i > int32_t(pts[c].size())) rt::raise(rt::errSubscript);
    return pts[c][size_t(i - 1)];
}

template <class T> void grow(std::vector<std::vector<T>>& t, int16_t c, int32_t n, T fill) {
    if (int(t.size()) <= c) t.resize(size_t(c) + 1);
    if (int32_t(t[c].size()) < n) t[c].resize(size_t(n), fill);
}

// One statement of the drawing under the error handler: an overflow
// brings the current point back on the screen and runs the statement once
// more; a second failure, or any other error, asks the error question
// (Yes goes on after the statement). False when the user abandoned.
template <class F> bool attempt(F&& f) {
    for (bool clipped = false;; clipped = true) {
        try {
            f();
            return true;
        } catch (const rt::Error& e) {
            if (e.number() == rt::errOverflow && !clipped) {
                try {
                    clipscr();
                    continue;
                } catch (const rt::Error& inner) { return core::errreport(core::ErrForm::Retry, inner); }
            }
            return core::errreport(core::ErrForm::Retry, e);
        }
    }
}

// The options a curve is drawn with, read once per curve: the loop asks
// them for every point, and they only change between drawings (or while a
// progressive drawing lets the window's events run: it reads them again at
// each point).
struct Flags {
    bool zoomed = false, histvert = false, histhori = false;
    bool histo = false, emphisto = false, linhisto = false, bars = false;
    bool cumulated = false, barline = false, thick = false, marks = false;
    bool nuage = false, joins = false, t3d = false, surface = false, polysurf = false;
    bool logmode = false;
    // Plain points, joined or not, with nothing else drawn per point: the
    // loop hands them to the surface a run at a time.
    bool lean = false, leanjoin = false;
};

class Drawing {
  public:
    Drawing(int16_t graph) : g_(graph) {}

    bool run(int16_t drawflag);

  private:
    void readflags();
    void position(int32_t k);
    bool leanrun(int32_t n, int32_t batch);
    bool drawpoint(int32_t k);
    bool thick();
    // A statement followed by the abort test.
    template <class F> bool step(F&& f) { return attempt(f) && !core::isswitch(1); }
    void line(float x1, float y1, float x2, float y2) { pointline(mode_, 0, x1, y1, x2, y2, colour(), 0); }
    void rel(float dx, float dy) { pointline(mode_, 1, 0, 0, dx, dy, colour(), 0); }

    int32_t cur() const { return model::pointindex(core::state().curoffset, model::dataset().curpage); }
    int32_t prev() const { return model::pointindex(state().prevoffset, state().prevpage); }
    std::array<float, 2>& scr(int32_t i) { return at(state().ptscr, core::state().curcourbe, i); }
    float& cum(int32_t i) {
        auto& t = state().cumscr;
        const int16_t c = core::state().curcourbe;
        if (c < 0 || c >= int(t.size()) || i < 1 || i > int32_t(t[c].size())) rt::raise(rt::errSubscript);
        return t[c][size_t(i - 1)];
    }
    static int32_t colour() { return state().curvecolor; }
    float axis() const { return layouts::state().pgposv[size_t(std::clamp<int>(g_, 0, 16))]; }

    int16_t g_;
    Flags f_;
    int16_t mode_ = 0;
    int16_t side_ = 0; // the side of the thick band, 0 at the start of the curve
};

void Drawing::readflags() {
    const auto& c = core::state();
    const State& s = state();
    const auto& w = model::options();
    const int16_t cv = c.curcourbe;
    f_.zoomed = zoomed();
    f_.histvert = is(w.historient, "histvert");
    f_.histhori = is(w.historient, "histhori");
    f_.histo = on(s.copthisto);
    f_.emphisto = on(s.coptemphisto);
    f_.linhisto = on(s.coptlinhisto);
    f_.bars = f_.histo || f_.emphisto;
    f_.cumulated = on(w.optcumul) && scales::iscumul(cv) == 1;
    f_.barline = on(w.optbarline);
    f_.thick = on(w.optthick);
    f_.nuage = on(s.coptnuage);
    f_.joins = is(s.coptnuage, "N");
    f_.t3d = on(s.coptt3d);
    f_.surface = on(s.coptsurface);
    f_.polysurf = on(s.polysurf);
    f_.marks = !f_.t3d && c.ptsperpage < 100 && w.linethick < 3 && !f_.emphisto && !f_.surface;
    f_.logmode = !scales::state().ylogmode.isEmpty();
    f_.lean = mode_ == 0 && g_ == c.curgraph && !f_.zoomed && !f_.bars && !f_.cumulated && !f_.marks &&
              !f_.t3d && !f_.surface && !f_.polysurf && !f_.thick && !f_.linhisto && s.nuageflag == 0 &&
              w.accelprof <= 0;
    f_.leanjoin = f_.joins && f_.barline;
}

void Drawing::position(int32_t k) {
    auto& c = core::state();
    State& s = state();
    const auto& o = output::state();
    const auto& w = model::options();
    const auto& sc = scales::state();
    const auto& l = layouts::state();
    const int16_t cv = c.curcourbe;
    const int32_t i = cur();
    const float x = model::ptv(1, i, cv);
    const int16_t d = rt::MulInt(cv - 1, w.linethick);
    const bool printer = s.coutmode > 0;
    auto& p = at(s.ptscr, cv, i);
    // The printer's positions exist only while a graph is printed.
    std::array<float, 2> unprinted{};
    auto& pp = printer ? at(s.ptprn, cv, i) : unprinted;
    const auto& empil = [&]() -> const std::array<float, 3>& {
        if (cv >= int(s.ptempil.size()) || i > int32_t(s.ptempil[cv].size())) rt::raise(rt::errSubscript);
        return s.ptempil[cv][size_t(i - 1)];
    };
    if (!f_.histvert && f_.emphisto) {
        p[0] = float(l.posh + (empil()[0] + sc.xshift) * sc.ex);
        if (printer) pp[0] = float(o.prnposh + (empil()[0] + sc.xshift) * l.excopy);
    } else {
        const float shift = (f_.histvert && f_.histo) || f_.linhisto ? d : 0;
        p[0] = float(l.posh + shift + (x + sc.xshift) * sc.ex);
        if (printer) pp[0] = float(o.prnposh + shift + (x + sc.xshift) * l.excopy);
    }
    const auto& neg = sc.ptnegmark;
    // Only -1 marks a value that was negative: 1 marks a positive one the
    // transform changed.
    const bool negative = cv < int(neg.size()) && i <= int32_t(neg[cv].size()) && neg[cv][size_t(i - 1)] < 0;
    float y = 0;
    if (!f_.logmode) {
        const float wt = scales::ponderpt(cv, k);
        const double sg = negative ? 1 : -1;
        if (!f_.histhori && f_.emphisto) {
            y = float(o.pve + (empil()[1] + sc.epsilon) * o.ey * sg);
            grow(s.ptstackbase, cv, i, 0.0f);
            s.ptstackbase[cv][size_t(i - 1)] = float(o.pve + (empil()[2] + sc.epsilon) * o.ey * sg);
        } else {
            const float shift = f_.histhori && f_.histo ? d : 0;
            y = float(o.pve - shift + (model::ptv(2, i, cv) + sc.epsilon) * double(wt) * o.ey * sg);
            if (f_.cumulated) cum(i) = i == 1 ? y : float(cum(i - 1) + y - o.pve);
        }
    } else {
        // The y values are logarithms of |y|. The drawing reads them and
        // never writes them back.
        const float v = model::ptv(2, i, cv);
        const float wc =
            cv < int(model::dataset().poidscourbe.size()) ? model::dataset().poidscourbe[cv] : 1.0f;
        double ly = 0;
        double lw = 0;
        if (v != 0 && wc != 0) {
            lw = wc != 1 ? std::log(std::fabs(double(wc))) : 0;
            // The axis labels read y - e^|epsilon| under a shift: the point
            // sits where its label says.
            if (sc.epsilon == 0) {
                ly = v;
            } else {
                const double r = std::exp(double(v)) - std::exp(std::fabs(double(sc.epsilon)));
                ly = r > 0 ? std::log(r) : 0;
            }
        }
        y = float(negative ? o.pve + (ly + lw) * o.ey : o.pve - (ly + lw) * o.ey);
    }
    p[1] = y;
    if (printer) pp[1] = y;
}

// The lean loop of a plain linear curve in one pass: the same screen
// positions position() gives and the same runs drawn, without the per-point
// look-ups. False, with nothing done, when the curve is not that case.
bool Drawing::leanrun(int32_t n, int32_t batch) {
    auto& c = core::state();
    State& s = state();
    const auto& a = model::dataset();
    const auto& o = output::state();
    const auto& sc = scales::state();
    const auto& l = layouts::state();
    const int16_t cv = c.curcourbe;
    if (f_.logmode || model::dataset().ptweightmode == 0 || cv < 1 || cv >= int(a.ptval.size()) ||
        int64_t(a.ptval[cv].size()) < n || cv >= int(model::dataset().poidscourbe.size()) ||
        cv >= int(s.ptscr.size()) || int64_t(s.ptscr[cv].size()) < n)
        return false;
    const bool printer = s.coutmode > 0;
    if (printer && (cv >= int(s.ptprn.size()) || int64_t(s.ptprn[cv].size()) < n)) return false;
    // position() works this out at every point; an overflow there is the
    // point-by-point loop's to report.
    if (int64_t(cv - 1) * model::options().linethick > 32767 || n > int64_t(pagesize) * pagesize)
        return false;
    const float wt = model::dataset().poidscourbe[cv];
    const std::array<float, 2>* pts = a.ptval[cv].data();
    std::array<float, 2>* scr = s.ptscr[cv].data();
    std::array<float, 2>* prn = printer ? s.ptprn[cv].data() : nullptr;
    const int8_t* neg = cv < int(sc.ptnegmark.size()) ? sc.ptnegmark[cv].data() : nullptr;
    const int32_t nneg = neg ? int32_t(sc.ptnegmark[cv].size()) : 0;
    // The scales in locals: the stores of the positions could otherwise
    // alias them, and the compiler would read each one again at every point.
    // The sums are those of position(), in the same precision.
    const float shift = 0;
    const float posh = l.posh + shift, xshift = sc.xshift, pve = o.pve - shift, epsilon = sc.epsilon;
    const float prnposh = o.prnposh + shift;
    const double ex = sc.ex, excopy = l.excopy, ey = o.ey, weight = double(wt);
    const auto positions = [&](int32_t from, int32_t to, auto printing) {
#ifdef __SSE2__
        if constexpr (!decltype(printing)::value) {
            // x and y in two lanes, each with its own operations in the same
            // order: the factors of 1 a lane does not have change nothing.
            const __m128 add = _mm_setr_ps(xshift, epsilon, 0, 0);
            const __m128d first = _mm_setr_pd(ex, weight), second = _mm_setr_pd(1, ey),
                          end = _mm_setr_pd(double(posh), double(pve));
            for (int32_t j = from; j < to; ++j) {
                const __m128 p = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(pts[j].data())));
                const __m128d sg = _mm_setr_pd(1, j < nneg && neg[j] < 0 ? 1 : -1);
                const __m128d v =
                    _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_add_ps(p, add)), first), second), sg);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(scr[j].data()),
                                 _mm_castps_si128(_mm_cvtpd_ps(_mm_add_pd(end, v))));
            }
            return;
        }
#endif
        for (int32_t j = from; j < to; ++j) {
            const float x = pts[j][0];
            const double sg = j < nneg && neg[j] < 0 ? 1 : -1;
            const float y = float(pve + (pts[j][1] + epsilon) * weight * ey * sg);
            scr[j] = {float(posh + (x + xshift) * ex), y};
            if constexpr (decltype(printing)::value) prn[j] = {float(prnposh + (x + xshift) * excopy), y};
        }
    };
    for (int32_t from = 0; from < n; from += batch) {
        const int32_t to = std::min(n, from + batch);
        draw::settleVectorUnit();
        if (prn)
            positions(from, to, std::true_type{});
        else
            positions(from, to, std::false_type{});
        output::drz_trace(191, g_, scr, size_t(from), size_t(to), f_.leanjoin, colour());
    }
    // Where the point-by-point loop leaves the page and offsets.
    if (n > pagesize) model::dataset().curpage = int16_t((n - 1) / pagesize + 1);
    c.curoffset = n > pagesize ? n - (model::dataset().curpage - 1) * pagesize : n;
    if (c.curoffset == 1 && model::dataset().curpage > 1) {
        s.prevoffset = pagesize;
        s.prevpage = int16_t(model::dataset().curpage - 1);
    } else {
        s.prevoffset = c.curoffset - 1;
        s.prevpage = model::dataset().curpage;
    }
    return true;
}

bool Drawing::run(int16_t drawflag) {
    auto& c = core::state();
    State& s = state();
    const auto& a = model::dataset();
    c.subprocname = c.leafprocname = QStringLiteral("courbe2");
    mode_ = on(output::state().optprogress) ? 1 : 0;
    if (mode_ == 1)
        if (forms::Form* w = messages::graphWindow(g_)) w->showForm();
    s.nuageflag = on(s.coptnuage) ? 1 : 0;
    const int16_t p = scales::passpond(0);
    const auto& o = output::state();
    model::dataset().ptweightmode = on(o.weightopt) && p == 0 && !is(o.weightkind, "final") ? 0 : -1;
    model::dataset().curpage = 1;
    const int16_t cv = c.curcourbe;
    const int32_t n = (cv >= 0 && cv < int(a.nbptplot.size()) ? a.nbptplot[cv] : 0) - a.varskip;
    if (n < 1) return true;
    grow(s.ptscr, cv, n, std::array<float, 2>{0, 0});
    // The printer's positions only when this drawing prints: a screen's
    // first plot of a large set does not pay for a table nobody reads.
    if (s.coutmode > 0) grow(s.ptprn, cv, n, std::array<float, 2>{0, 0});
    if (on(model::options().optcumul)) grow(s.cumscr, cv, n, 0.0f);
    readflags();
    // An abort already asked stops after the first dot, and an error
    // question may ask one: the point-by-point loop handles both.
    bool lean = drawflag != 0 && f_.lean && !core::isswitch(1);
    // The lean loop's points 1..drawn are on the surface; flush draws the
    // rest up to point upto.
    int32_t drawn = 0;
    const auto flush = [&](int32_t upto) {
        if (upto <= drawn) return;
        output::drz_trace(191, g_, s.ptscr[size_t(cv)].data(), size_t(drawn), size_t(upto), f_.leanjoin,
                          colour());
        drawn = upto;
    };
    int32_t k = 1;
    // Before an error is reported, the points so far are drawn, and the
    // rest of the curve goes point by point.
    const auto guarded = [&](auto&& f) {
        if (!lean) return attempt(f);
        try {
            f();
            return true;
        } catch (const rt::Error&) {
            flush(k - 1);
            lean = false;
            return attempt(f);
        }
    };
    constexpr int32_t batch = 4096;
    if (lean && leanrun(n, batch)) return true;
    for (; k <= n; ++k) {
        if (mode_ == 1) readflags();
        if (!guarded([&] {
                if (k > pagesize)
                    scales::pageidx(model::dataset().curpage, k, c.curoffset);
                else
                    c.curoffset = k;
                if (c.curoffset == 1 && model::dataset().curpage > 1) {
                    s.prevoffset = pagesize;
                    s.prevpage = int16_t(model::dataset().curpage - 1);
                } else {
                    s.prevoffset = c.curoffset - 1;
                    s.prevpage = model::dataset().curpage;
                }
                if (f_.zoomed && !f_.nuage) {
                    const bool kept = s.prevoffset > 0 && precedpt(k, s.prevpage, s.prevoffset) == 1;
                    s.prevkept = kept ? QStringLiteral("o") : QStringLiteral("n");
                }
            }))
            return false;
        if (!guarded([&] { position(k); })) return false;
        if (drawflag == 0) continue;
        if (lean) {
            if (k - drawn >= batch) flush(k);
            continue;
        }
        if (!drawpoint(k)) return false;
    }
    if (lean) flush(n);
    return true;
}

bool Drawing::drawpoint(int32_t k) {
    auto& c = core::state();
    State& s = state();
    const int16_t cv = c.curcourbe;
    if (f_.zoomed && !inzoom(model::dataset().curpage, c.curoffset)) return true;
    if (!f_.bars) {
        if (!step([&] {
                const auto pt = scr(cur());
                plotpt(g_, s.nuageflag, 0, pt[0], pt[1], colour());
            }))
            return false;
        if (f_.cumulated && !step([&] { plotpt(g_, s.nuageflag, 0, scr(cur())[0], cum(cur()), colour()); }))
            return false;
        if (f_.barline && f_.linhisto && !step([&] {
                const auto pt = scr(cur());
                line(pt[0], pt[1], pt[0], axis());
            }))
            return false;
    } else {
        if (!step([&] {
                int16_t page = model::dataset().curpage;
                int32_t offset = c.curoffset;
                int16_t curve = cv;
                if (f_.histvert)
                    histov2(curve, page, offset);
                else
                    histoh2(curve, page, offset);
            }))
            return false;
    }
    if (f_.marks && !step([&] { marques(g_); })) return false;
    // The first point of a curve never ends a line, whatever the previous
    // curve left in prevkept.
    const bool joined = s.prevoffset > 0 && hasprev(k) == 1;
    if (f_.cumulated && joined &&
        !step([&] { line(scr(prev())[0], cum(prev()), scr(cur())[0], cum(cur())); }))
        return false;
    if (!f_.joins) return true;
    if (joined && f_.barline && !f_.bars) {
        if (f_.t3d) {
            if (!step([&] {
                    const auto a = scr(prev()), b = scr(cur());
                    line3d(a[0], a[1], b[0], b[1], angle3d, depth3d, colour());
                }))
                return false;
        } else {
            if (!step([&] {
                    const auto a = scr(prev()), b = scr(cur());
                    line(a[0], a[1], b[0], b[1]);
                }))
                return false;
            if (f_.polysurf && f_.surface) {
                if (!attempt([&] {
                        const auto a = scr(prev()), b = scr(cur());
                        const float base = axis();
                        const float first = scr(1)[0];
                        const auto put = [&](int32_t v, float x, float y) {
                            s.polypts.set(0, v, cv, g_, rt::CInt(x));
                            s.polypts.set(1, v, cv, g_, rt::CInt(y));
                        };
                        put(k - 1, a[0], a[1]);
                        put(k, b[0], b[1]);
                        put(k + 1, b[0], base);
                        put(k + 2, first, base);
                    }))
                    return false;
            } else if (f_.surface) {
                if (!step([&] {
                        const auto pt = scr(cur());
                        line(pt[0], pt[1], pt[0], axis());
                    }))
                    return false;
            }
        }
    }
    if (joined && f_.thick && !f_.bars) return thick();
    return true;
}

// The thick segment from the joined point P to the current point C, T
// pixels wide, on the side that the last two directions give.
bool Drawing::thick() {
    State& s = state();
    const auto& w = model::options();
    const auto pa = scr(prev()), pc = scr(cur());
    const float xp = pa[0], yp = pa[1], xc = pc[0], yc = pc[1];
    const int16_t t = w.linethick;
    const float dx = xc - xp, dy = -(yc - yp);
    double a = 0;
    int32_t g = 0;
    if (dx != 0) {
        a = std::atan(double(dy) / dx);
        g = rt::CInt(a * 180 / 3.141593);
        if (xc >= xp && yc <= yp) s.dirtrace += g > 45 ? QLatin1Char('1') : QLatin1Char('0');
        if (xc <= xp && yc <= yp) {
            g = 180 - g;
            s.dirtrace += QLatin1Char('2');
        }
        if (xc >= xp && yc > yp) {
            g += 360;
            s.dirtrace += g < 315 ? QLatin1Char('4') : QLatin1Char('0');
        }
        if (xc < xp && yc > yp) {
            g += 180;
            s.dirtrace += QLatin1Char('3');
        }
    } else if (dy > 0) {
        g = 90, a = 1.57;
        s.dirtrace += QLatin1Char('1');
    } else if (dy < 0) {
        g = 270, a = -1.57;
        s.dirtrace += QLatin1Char('4');
    } else {
        s.dirtrace += QLatin1Char('1');
        return true;
    }
    float u = float(std::cos(a)), v = float(std::sin(a));
    if (g >= 0 && g <= 90) v = -v;
    if (g > 90 && g <= 270) u = -u;
    if (g > 270 && g <= 360) v = -v;
    if (g > 90 && g <= 180) v = -v;
    const QString last = s.dirtrace.right(2);
    if (side_ != -1)
        side_ = int16_t(last == QLatin1String("41") ? -1 : 1);
    else
        side_ = int16_t(last.size() == 2 && last[0] == last[1] ? -1 : 1);
    const float sg = side_;
    const QString& m = w.hatchname;
    if (is(m, "plein") || is(m, "solid")) {
        for (int16_t i = 1; i <= t; ++i) {
            if (!step([&] {
                    line(xp, yp, xc, yc);
                    rel(v * i * sg, -u * i * sg);
                    rel(-(xc - xp), -(yc - yp));
                    rel(-v * i * sg, u * i * sg);
                }))
                return false;
        }
    } else if (is(m, "hachures longitudinales") || is(m, "longitudinal lines")) {
        const int16_t q = t > 15 ? 4 : 2;
        for (int32_t i = 1; i <= t; i += q) {
            if (i == 1) {
                if (!step([&] { output::drz_line(191, g_, xp, yp, xc, yc, 0, 0, colour(), QString()); }))
                    return false;
                continue;
            }
            if (i == q + 1) i -= 1;
            if (!step([&] {
                    line(xc, yc, xc + v * i * sg, yc - u * i * sg);
                    rel(-(xc - xp), -(yc - yp));
                    rel(-v * i * sg, u * i * sg);
                }))
                return false;
        }
    } else if (m == QString::fromUtf8("hachures latérales") || is(m, "lateral side lines")) {
        const float far = t * sg;
        if (!step([&] {
                line(xp, yp, xc, yc);
                rel(v * far, -u * far);
            }))
            return false;
        float len = 0;
        int16_t j0 = 3;
        if (v != 0) {
            len = float((yc - yp) * 1.0 / v);
            j0 = len > 0 ? 3 : -3;
        } else {
            len = std::fabs(xc - xp);
        }
        int16_t end = 0;
        if (!attempt([&] { end = rt::CInt(len); })) return false;
        for (int32_t j = j0; j0 > 0 ? j <= end : j >= end; j += j0) {
            if (!step([&] { line(xc - j * u, yc - j * v, xc - j * u + v * far, yc - j * v - u * far); }))
                return false;
        }
        if (!step([&] {
                line(xp, yp, xp + v * far, yp - u * far);
                line(xp + v * far, yp - u * far, xc + v * far, yc - u * far);
            }))
            return false;
    }
    return true;
}

} // namespace

void courbe2(int16_t& graph, int16_t drawflag, int16_t) {
    Drawing(graph).run(drawflag);
}

void clipscr() {
    auto& c = core::state();
    State& s = state();
    const float wd = c.scrwidth, ht = c.scrheight;
    const int16_t cv = c.curcourbe;
    auto& p = at(s.ptscr, cv, model::pointindex(c.curoffset, model::dataset().curpage));
    float x = p[0], y = p[1];
    if (std::fabs(x) <= wd && std::fabs(y) <= ht) return;
    // The segment's own start: the point it joins, when that lies on the
    // screen; a start beyond the screen gives no line to follow.
    bool start = false;
    float xp = 0, yp = 0;
    if (s.prevoffset > 0) {
        const int32_t i = model::pointindex(s.prevoffset, s.prevpage);
        if (cv < int(s.ptscr.size()) && i >= 1 && i <= int32_t(s.ptscr[cv].size())) {
            xp = s.ptscr[cv][size_t(i - 1)][0];
            yp = s.ptscr[cv][size_t(i - 1)][1];
            start = std::fabs(xp) <= wd && std::fabs(yp) <= ht;
        }
    }
    if (start && std::isfinite(x) && std::isfinite(y)) {
        // The part of the segment inside the box, from its start: only the
        // edges the point lies beyond limit it, so no divisor is zero.
        const double dx = double(x) - xp, dy = double(y) - yp;
        double f = 1;
        if (x > wd) f = std::min(f, (wd - xp) / dx);
        if (x < -wd) f = std::min(f, (-wd - xp) / dx);
        if (y > ht) f = std::min(f, (ht - yp) / dy);
        if (y < -ht) f = std::min(f, (-ht - yp) / dy);
        x = float(xp + f * dx);
        y = float(yp + f * dy);
    }
    // Rounding (or no start to follow) may leave it a hair outside.
    if (!(std::fabs(x) <= wd)) x = x < 0 ? -wd : wd;
    if (!(std::fabs(y) <= ht)) y = y < 0 ? -ht : ht;
    p = {x, y};
}

} // namespace curves

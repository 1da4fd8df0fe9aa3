/*
 * Turns the points of a set into the ranges, screen grid and scales that the drawing stage needs.
 * stepextremes drives the work: the variations offer may first replace the points, xpass then
 * finds the x range, the grid fixes the plot area, savedshift settles the x shift, and the scales
 * come last. Results travel through the shared state objects instead of return values, so each
 * call relies on those before it. A closed variations panel ends the wizard.
 */
#include "zelmcurvano/acquisition/extremes.h"

#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/curveweights.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/calmarges.h"
#include "zelmcurvano/scales/checks.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/polarfmt.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace acquisition {

namespace {

using rt::is;

const QString crlf = QStringLiteral("\r\n");

using core::msg;

// Points of curve c that the passes take.
int32_t countof(int16_t c) {
    // Curves are numbered from 1, so entry 0 of the tables is not used. The count is cut to the
    // points really stored, and an empty curve with varskip 1 gives 0 rather than -1, which lets
    // the callers index without further tests.
    const auto& a = model::dataset();
    if (c < 1 || c >= int(a.nbptplot.size()) || c >= int(a.ptval.size())) return 0;
    return std::clamp<int32_t>(a.nbptplot[c] - a.varskip, 0, int32_t(a.ptval[c].size()));
}

// The first point of curve 1, or nullptr when there is none.
const PointXY* firstpoint() {
    // The pointer leads into the dataset and dies when the curve's vector is replaced, as
    // variations does.
    const auto& a = model::dataset();
    return countof(1) > 0 ? &a.ptval[1][0] : nullptr;
}

// Sets of at most 10 points a page: both ranges from the points.
void smallset() {
    // Both ranges start from the first point of curve 1; when that curve is empty they are left as
    // they were. A later point that is not a number fails all four comparisons and changes
    // nothing.
    auto& c = core::state();
    const auto& a = model::dataset();
    const PointXY* p = firstpoint();
    if (!p) return;
    float x0 = (*p)[0], x1 = x0, y0 = (*p)[1], y1 = y0;
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv)
        for (int32_t k = 0, n = std::min<int32_t>(countof(cv), 32766); k < n; ++k) {
            const PointXY& q = a.ptval[cv][std::size_t(k)];
            if (q[0] < x0) x0 = q[0];
            if (q[0] > x1) x1 = q[0];
            if (q[1] < y0) y0 = q[1];
            if (q[1] > y1) y1 = q[1];
        }
    // The y range set here stays, while xpass works out the x range again.
    c.xmin = x0, c.xmax = x1, c.ymin = y0, c.ymax = y1;
}

// Whether the set is read through a filter, and its first kept point.
bool readthroughfilter() {
    return state().optfilter == QLatin1String("o");
}
const PointXY* firstkept(const WizardRun& run) {
    const auto& a = model::dataset();
    // Pages hold 32766 points and offsets count from 1: page 2, offset 5 is point 32771, stored at
    // index 32770. The product is taken in 64 bits so that a high page number cannot overflow.
    const int64_t k = int64_t(run.keptpage - 1) * 32766 + run.keptoffset;
    if (run.keptpoints <= 0 || run.keptcurve < 1 || run.keptcurve >= int(a.ptval.size())) return nullptr;
    const auto& pts = a.ptval[std::size_t(run.keptcurve)];
    return k >= 1 && k <= int64_t(pts.size()) ? &pts[std::size_t(k - 1)] : nullptr;
}

// The variations offer: false when the panel was closed.
bool variations() {
    // Returns true to go on, with or without variations. An answer of 9 aborts, 0 resets varskip,
    // 1 replaces the points of the curves, and another value changes nothing.
    State& a = state();
    auto& c = core::state();
    if (model::dataset().optvariation == QLatin1String("n") || scales::polarformat() != 0 ||
        model::dataset().nbtotpts <= 2)
        return true;
    if (!is(scales::state().selpanelopen, "o")) scales::showsel(1);
    curves::waitclose(a.totpoints);
    const int16_t r = scales::showsel2();
    if (r == 9) {
        c.abortflag = QStringLiteral("O");
        return false;
    }
    if (r == 0) model::dataset().varskip = 0;
    if (r != 1) return true;
    model::dataset().optvariation = QStringLiteral("o");
    model::dataset().varskip = 1;
    output::state().weightopt = QStringLiteral("n"); // no weighting with variations
    // The curves hold their variations: entries 2..2n of the step table.
    for (int16_t cv = 1; cv <= c.nbcourbes && cv < int(model::dataset().ptval.size()); ++cv) {
        // Read before the count is doubled at the end of the round. Twelve points give 24 entries,
        // of which 23 are filled from table entries 2 to 24; with varskip at 1, countof then also
        // answers 23 and leaves out the unused last one.
        const int32_t n =
            cv < int(model::dataset().nbptplot.size()) ? model::dataset().nbptplot[std::size_t(cv)] : 0;
        // Entries that the step table does not reach keep the value (0, 0).
        std::vector<PointXY> pts(std::size_t(2 * n), PointXY{0, 0});
        const auto* v = cv < int(a.vartab.size()) ? &a.vartab[std::size_t(cv)] : nullptr;
        for (int32_t j = 1; j <= 2 * n - 1; ++j)
            if (v && j + 1 < int32_t(v->size())) pts[std::size_t(j - 1)] = (*v)[std::size_t(j + 1)];
        model::dataset().ptval[std::size_t(cv)] = std::move(pts);
        model::dataset().nbptplot[std::size_t(cv)] = 2 * n;
    }
    scales::state().ptnegmark.clear();
    return true;
}

// Where the x range starts: the first point, or the window of an x filter.
void xstart(bool filtered, const PointXY* kept) {
    auto& c = core::state();
    const core::ParamRec& p = c.parambuf;
    const PointXY* first = firstpoint();
    const float x1 = first ? (*first)[0] : 0;
    float lo = x1, hi = x1;
    if (filtered) {
        // With an anchor of 100 and an extent of 20, "+" gives 100 to 120, "-" gives 80 to 100 and
        // "0" gives 80 to 120. Another position falls back to the first kept point, or to 0
        // without one.
        const QString axis = rt::UCase(p.filteraxis);
        const double anchor = p.filteranchor;
        // The extent is rounded to a whole number, while the anchor keeps its fraction.
        const int32_t extent = rt::CLng(p.filterextent);
        const QString pos = p.anchorpos.left(1);
        if (axis == QLatin1String("X")) {
            if (pos == QLatin1String("+"))
                lo = float(anchor), hi = float(anchor + extent);
            else if (pos == QLatin1String("-"))
                lo = float(anchor - extent), hi = float(anchor);
            else if (pos == QLatin1String("0"))
                lo = float(anchor - extent), hi = float(anchor + extent);
            else
                lo = hi = kept ? (*kept)[0] : 0;
        } else if (axis == QLatin1String("Y")) {
            // A filter on y says nothing about x, so the range starts as a single point and is
            // widened by the pass.
            lo = hi = kept ? (*kept)[0] : x1;
        }
    }
    c.xmin = lo, c.xmax = hi;
}

void savedshift() {
    // Decides between an automatic x shift and the one stored with the set. It needs the final x
    // range, so it runs after xpass. Closing the panel is reported through the abort flag, since
    // nothing is returned.
    auto& a = model::dataset();
    auto& c = core::state();
    // Dates are serial day numbers: without the shift the axis would start
    // in year 1 and the whole series would stand in its last pixel column.
    const bool dated = is(a.optdates, "o") || is(a.optdates, "O");
    // Holds when the dates do not lie on both sides of zero. A series from day 40000 to 40365 thus
    // gets the shift switched on, with its value left to the automatic choice.
    if (dated && (c.xmin >= 0 || c.xmax <= 0) && rt::UCase(a.xshiftopt) != QLatin1String("O")) {
        a.xshiftopt = a.xshiftauto = QStringLiteral("O");
        a.xshiftval = 0;
        return;
    }
    const bool shifton = rt::UCase(a.xshiftopt) == QLatin1String("O");
    // A stored shift is considered just for a set marked "L" with the option on; otherwise the
    // value goes back to 0.
    if (!(is(a.fileopt, "L") && shifton)) {
        if (is(a.fileopt, "S")) a.xshiftauto = QStringLiteral("O");
        a.xshiftval = 0;
        return;
    }
    a.xshiftval = c.parambuf.xshift;
    const float lo = float(c.xmin), hi = float(c.xmax), v = a.xshiftval;
    // The stored shift must lie outside the data, on the side of zero. For x from 100 to 150 a
    // shift of 90 can be offered, while 120 would fall inside the series and is dropped.
    if (!((lo > 0 && v < lo) || (hi < 0 && v > hi))) {
        a.xshiftauto = QStringLiteral("O");
        a.xshiftval = 0;
        return;
    }
    if (!is(scales::state().selpanelopen, "o")) scales::showsel(1);
    const int16_t r = scales::showsel3(v);
    if (r == 9) {
        c.abortflag = QStringLiteral("O");
        return;
    }
    // 1 keeps the stored shift and turns the automatic one off; 0 turns the automatic one on.
    if (r == 1) a.xshiftauto = QStringLiteral("n");
    if (r == 0) a.xshiftauto = QStringLiteral("O");
}

} // namespace

QString xpass(bool filtered, const PointXY* kept) {
    auto& c = core::state();
    const auto& a = model::dataset();
    xstart(filtered, kept);
    float lo = float(c.xmin), hi = float(c.xmax);
    // The limit is 2000 points. Smaller sets take the plain loop and give no notice lines.
    const bool jumps = a.nbtotpts > 10000 / 5;
    QString lines;
    const auto line = [&](int16_t m, int16_t cv, int32_t k, float now, float before) {
        lines += crlf + msg(m) + msg(924) + QLatin1Char(' ') + msg(577) + QString::number(cv) +
                 QStringLiteral(" point : ") + QString::number(k) + QLatin1Char(' ') + msg(922) +
                 QLatin1Char(' ') + rt::CStrSingle(now) + QStringLiteral(" ; ") + rt::CStrSingle(before);
    };
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
        const int32_t n = countof(cv);
        const PointXY* pts = n > 0 ? a.ptval[cv].data() : nullptr;
        if (!jumps) {
            for (int32_t k = 0; k < n; ++k) {
                const float x = pts[k][0];
                if (x < lo) lo = x;
                if (x > hi) hi = x;
            }
            continue;
        }
        // Compares each new extreme with the one it replaces. From a low end of 50, a point at 3
        // gives 0.06 and a line; from a high end of 20, a point at 300 gives 15 and a line. A low
        // end falling from 3 to -5 is listed too, as its ratio is negative. An old extreme of 0 is
        // left out because it cannot be divided by.
        const auto walk = [&](int32_t from, int32_t to) {
            for (int32_t k = from; k < to; ++k) {
                const float x = pts[k][0], fmin = lo, fmax = hi;
                // A point moves at most one extreme.
                if (x < lo) {
                    lo = x;
                    // scales::isfinite answers 0 for a finite value, the reverse of the standard
                    // function.
                    if (fmin != 0 && scales::isfinite(lo) == 0 && float(lo / fmin) < 0.1f)
                        line(921, cv, k + 1, lo, fmin);
                } else if (x > hi) {
                    hi = x;
                    if (fmax != 0 && scales::isfinite(hi) == 0 && float(hi / fmax) > 10)
                        line(920, cv, k + 1, hi, fmax);
                }
            }
        };
        // A block whose values stay within a tenth and ten times the ends
        // of the range so far, both positive, can hold no jump: its
        // extremes are taken at once. Any other block is walked point by
        // point.
        constexpr int32_t blockpoints = 1024;
        for (int32_t from = 0; from < n; from += blockpoints) {
            const int32_t to = std::min(n, from + blockpoints);
            // Starting from the range so far means that the block's result already contains it and
            // can replace it directly.
            float blo = lo, bhi = hi;
            int32_t k = from;
#ifdef __SSE2__
            // Four points at a time, the same comparisons: only a block of
            // positive finite values is taken at once, and for those the
            // order they are compared in changes nothing.
            if (to - from >= 4) {
                __m128 vlo = _mm_set1_ps(blo), vhi = _mm_set1_ps(bhi);
                for (; k + 4 <= to; k += 4) {
                    const float* f = pts[k].data();
                    // Each load takes two points as x, y, x, y, and the shuffle keeps the x of
                    // four points. This needs PointXY to be two packed floats; the unaligned load
                    // is used because the vector's storage need not suit an aligned one.
                    const __m128 xs =
                        _mm_shuffle_ps(_mm_loadu_ps(f), _mm_loadu_ps(f + 4), _MM_SHUFFLE(2, 0, 2, 0));
                    // The operand order matters: when a value is not a number these instructions
                    // return the second operand, so the running extreme survives as in the scalar
                    // comparison.
                    vlo = _mm_min_ps(xs, vlo);
                    vhi = _mm_max_ps(xs, vhi);
                }
                alignas(16) float l4[4], h4[4];
                _mm_store_ps(l4, vlo);
                _mm_store_ps(h4, vhi);
                // Folds the four lanes into one pair of extremes.
                for (int q = 0; q < 4; ++q) {
                    blo = l4[q] < blo ? l4[q] : blo;
                    bhi = h4[q] > bhi ? h4[q] : bhi;
                }
            }
#endif
            // Takes the up to three points left over, or the whole block when the vector part is
            // not compiled in.
            for (; k < to; ++k) {
                const float x = pts[k][0];
                blo = x < blo ? x : blo;
                bhi = x > bhi ? x : bhi;
            }
            // The limits lie slightly inside a tenth and ten times, so rounding cannot hide a jump
            // that walk would report. For a range of 20 to 100 the block must stay between
            // 2.000002 and 999.9999. An inverted range is walked, because there one point could
            // pass both comparisons and walk moves just the low end.
            if (lo > 0 && lo <= hi && double(blo) >= 0.1000001 * double(lo) &&
                double(bhi) <= 9.999999 * double(hi) && scales::isfinite(blo) == 0 &&
                scales::isfinite(bhi) == 0)
                lo = blo, hi = bhi;
            else
                walk(from, to);
        }
    }
    c.xmin = lo, c.xmax = hi;
    return lines;
}

// Reads the grid, the margins and the total columns, so these must be set first; stepextremes
// calls it after them.
void plotarea(int16_t&) {
    State& a = state();
    const auto& c = core::state();
    auto& o = output::state();
    if (is(a.memgraph, "O")) {
        // When the y range lies above zero, three text lines are given up: a grid of 30 leaves 27.
        model::plotarea().plotlines = int16_t(c.ymin > 0 ? a.gridlines - 3 : a.gridlines);
        model::plotarea().plotcols = model::plotarea().graphcols;
        o.hecr = model::plotarea().surfheight != 0
                     ? float(double(model::plotarea().plotlines) / a.gridlines * c.scrheight *
                             model::plotarea().picheight / model::plotarea().surfheight)
                     : o.hecr;
    } else {
        // Five lines are set aside besides the margin: a grid of 30 with a margin of 3 leaves 22.
        model::plotarea().plotlines = int16_t(a.gridlines - 5 - model::plotarea().marglines);
        model::plotarea().plotcols = int16_t(model::plotarea().graphcols - model::plotarea().margcols);
    }
}

Step stepextremes(WizardRun& run) {
    State& a = state();
    auto& c = core::state();
    auto& o = output::state();
    auto& sc = scales::state();
    if (!is(model::dataset().fileopt, "M")) {
        if (c.ptsperpage <= 10) smallset();
        if (!variations()) return Step::End;
        // Must follow variations: firstkept returns a pointer into a curve's points, and the offer
        // may replace that storage.
        const QString lines = xpass(readthroughfilter(), firstkept(run));
        if (!lines.isEmpty()) core::showmsg(0, msg(919) + lines, 64, msg(11));
    }
    // The screen grid: 16 pixels a text line at 480 lines, 8 a column.
    const float h = c.scrheight, w = c.scrwidth;
    o.vscale = o.vscale0 = h / 480;
    // The graph's logical size, which the printed page takes too.
    o.gscrw = c.scrwidth;
    o.gscrh = c.scrheight;
    model::plotarea().surfheight = h;
    a.surfwidth = w;
    // The height cancels out, since vscale is the height over 480: the grid has 30 lines at 480
    // pixels and at 960. Columns do grow with the width, 100 for 800 pixels.
    a.gridlines = rt::CInt(h / 16 * (1 / o.vscale));
    model::plotarea().graphcols = rt::CInt(w / 8);
    a.colfact1 = a.colfact2 = 8;
    // Shrinks the margin to leave nonumpts lines for the plot. With 30 grid lines and 20 wanted, a
    // margin of 8 becomes 5, and plotarea then gets 30 - 5 - 5 = 20.
    if (c.parambuf.nonumpts > a.gridlines - 5 - model::plotarea().marglines)
        model::plotarea().marglines = int16_t(a.gridlines - 5 - c.parambuf.nonumpts);
    int16_t g = c.curgraph;
    plotarea(g);
    a.textcols = model::plotarea().plotcols;
    // The x graduations of a graph keep to the grid it was set up on.
    model::plotarea().plotcols0 = model::plotarea().plotcols;
    model::plotarea().scrwidth0 = c.scrwidth;
    a.labscrwidth = c.scrwidth;
    // The extent is counted in columns when the categories run along x, else in lines.
    model::plotarea().catextent = is(model::dataset().varnonum, "O") && !is(model::dataset().axenonum, "Y")
                                      ? model::plotarea().plotcols
                                      : model::plotarea().plotlines;
    output::drz_scalemode(191, c.curgraph, 3);
    output::drz_scaleheight(191, c.curgraph, model::plotarea().surfheight);
    output::drz_scalewidth(191, c.curgraph, a.surfwidth);
    // Plot height in pixels: 22 lines of 30 on a screen 480 high give 352.
    o.hecr = float(double(model::plotarea().plotlines) / a.gridlines * h);
    // Eight pixels a column: a width of 800 with 10 margin columns leaves 720.
    o.plotwidth = w - 8 * model::plotarea().margcols;
    o.hecr0 = o.hecr;
    savedshift();
    if (core::isswitch(1)) return Step::End;
    // The scales. The image held in memory keeps the figures its memory
    // test gave it: the record in the buffer is another set's, or none.
    if (!is(model::dataset().fileopt, "M")) {
        sc.ysigcode = c.parambuf.sigy;
        sc.xsigcode = c.parambuf.sigx;
    }
    // With "X", half the width of the x figures is added to that of the y figures.
    model::plotarea().labwidth =
        is(model::dataset().axenonum, "X")
            ? float(scales::revsigab(sc.ysigcode) + scales::revsigab(sc.xsigcode) / 2.0)
            : float(scales::revsigab(sc.ysigcode));
    scales::calmarges();
    scales::echellex(0);
    if (core::isswitch(1)) return Step::End;
    if (is(model::dataset().fileopt, "S")) {
        // The shift is known once echellex has run, so the record of a typed set is written here
        // and not earlier.
        c.parambuf.xshift = sc.xshift;
        writeparamrec();
    }
    // Asks before changing the stored record, and just when the scale ended with another shift
    // than the one held by the dataset.
    if (rt::UCase(c.parambuf.chvarxupd) == QLatin1String("O") && is(model::dataset().xshiftopt, "O") &&
        sc.xshift != model::dataset().xshiftval) {
        if (core::showmsg(1, msg(170), 36, msg(169)) == 6) {
            c.parambuf.xshift = sc.xshift;
            writeparamrec();
        }
    }
    scales::echelley(c.ymin, c.ymax, 0);
    if (core::isswitch(1)) return Step::End;
    return Step::Dispatch;
}

} // namespace acquisition

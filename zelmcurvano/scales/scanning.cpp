/*
 * Computes the x scale from a given interval, and the y scale through a list of steps that the
 * plain, zoom and options callers share. The y steps turn back an earlier log transform, scan the
 * weighted points, report jumps, decide on logarithms, transform, and then derive margin, scale
 * and record. They share locals by reference: next skips the steps numbered below it, stop ends
 * the work, and the range travels in the caller's YScan. The transform rewrites the points in
 * place and leaves marks in the scales state, with which the next run turns them back, so points
 * and marks must stay in step.
 */
#include "zelmcurvano/scales/scanning.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/steps.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/checks.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif
#include <functional>
#include <vector>

namespace scales {

namespace {

// Starts every search for extremes; a curve still holding -big and big after the scan had no point
// taken.
constexpr float big = 3.402823E+38f;

using rt::is;

using core::msg;

void titles() {
    model::progress().opnamefr = QStringLiteral(u"calcul échelles");
    model::progress().opnameen = QStringLiteral("scales reckoning");
}

// Points of a curve the scans take.
int32_t pointsof(int16_t c) {
    const auto& a = model::dataset();
    // A curve number outside the table has no points, and a skip larger than the count gives 0,
    // not a negative number.
    if (c < 1 || c >= int(a.nbptplot.size())) return 0;
    return std::max<int32_t>(0, a.nbptplot[c] - a.varskip);
}

// A stretch of a scan: the points one at a time would move only its
// curve's extremes when every value w * y of theirs lies inside lo..hi.
constexpr int32_t stretch = 32;

// Whether the values w * y of the `stretch` points from p on all lie in
// lo..hi, none a NaN and neither extreme a zero, whose sign the walk point
// by point would pick by the order of the points; then their largest and
// smallest, as the walk would take them.
bool stretchinside(const model::PointXY* p, float w, float lo, float hi, float& smax, float& smin) {
#ifdef __SSE2__
    const __m128 wv = _mm_set1_ps(w);
    __m128 vmax = _mm_set1_ps(-big), vmin = _mm_set1_ps(big), nan = _mm_setzero_ps();
    const float* f = p->data();
    // Four points a round, which is eight floats, as abscissa and ordinate alternate.
    for (int32_t q = 0; q < stretch; q += 4, f += 8) {
        const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4);
        // Picks the odd places of both registers: from x1 y1 x2 y2 and x3 y3 x4 y4 it makes y1 y2
        // y3 y4.
        const __m128 v = _mm_mul_ps(wv, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        // The order of the operands matters: when v is a NaN the instruction returns its second
        // operand, so the extreme so far survives. The NaN itself is caught by the mask gathered
        // below.
        vmax = _mm_max_ps(v, vmax);
        vmin = _mm_min_ps(v, vmin);
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(v, v));
    }
    if (_mm_movemask_ps(nan) != 0) return false;
    alignas(16) float hs[4], ls[4];
    _mm_store_ps(hs, vmax);
    _mm_store_ps(ls, vmin);
    smax = std::max(std::max(hs[0], hs[1]), std::max(hs[2], hs[3]));
    smin = std::min(std::min(ls[0], ls[1]), std::min(ls[2], ls[3]));
#else
    smax = -big, smin = big;
    for (int32_t q = 0; q < stretch; ++q) {
        const float v = w * p[q][1];
        if (v != v) return false;
        if (v > smax) smax = v;
        if (v < smin) smin = v;
    }
#endif
    return smin >= lo && smax <= hi && smax != 0 && smin != 0;
}

// Addresses point k of a scan walking a curve in order.
void locate(int32_t k) {
    auto& cs = model::dataset();
    auto& c = core::state();
    if (k <= 32766) {
        c.curoffset = k;
        cs.curpage = 1;
    } else {
        scales::pageidx(cs.curpage, k, c.curoffset);
    }
}

float& yof(int16_t c, int32_t k) {
    return model::ptv(2, k, c);
}

// The sign marks of a curve, grown to match its points: -1 or 1 for an ordinate turned into a
// logarithm from a negative or positive value, 0 for one not transformed. New entries start at 0
// and existing ones are kept.
std::vector<int8_t>& marksof(int16_t c) {
    auto& m = state().ptnegmark;
    const auto& p = model::dataset().ptval;
    if (m.size() < p.size()) m.resize(p.size());
    if (m[c].size() < p[c].size()) m[c].resize(p[c].size(), 0);
    return m[c];
}

} // namespace

// The scale is the room left for the plot (num) over the shifted range (d). A zero range goes to
// anomplot and returns false, with the scale untouched but xshift possibly already changed.
bool xscale(const XScaleInput& in, XScaleResult& out) {
    State& s = state();
    const auto& o = output::state();
    titles();
    const float u = o.plotwidth, m = in.marcof, f = core::state().graphfontsize;
    const float b = in.bars;
    const bool axes = is(o.optinfoaxes, "O");
    const bool picpos = in.picture && in.posh != 0;
    const bool shifton = rt::UCase(model::dataset().xshiftopt) == QLatin1String("O");
    double num = 0;
    float d = 0;
    // All at or above zero: the automatic shift brings the lower end to the origin. An interval
    // 2..4 gives a shift of -2 and a divisor of 2.
    if (in.lo >= 0) {
        s.xshift = is(model::dataset().xshiftauto, "O") ? -in.lo : -model::dataset().xshiftval;
        if (!shifton) s.xshift = 0;
        d = in.hi + s.xshift;
        if (d == 0) return anomplot(), false;
        num = !axes ? u * m : picpos ? u - in.posh : u - (model::plotarea().labwidth + 4.5) * f - b;
    } else if (in.hi <= 0) {
        // All at or below zero: the upper end goes to the origin. An interval -8..-2 gives a shift
        // of 2 and a divisor of 8 - 2 = 6.
        s.xshift = is(model::dataset().xshiftauto, "O") ? -in.hi : -model::dataset().xshiftval;
        if (!shifton) s.xshift = 0;
        d = std::fabs(in.lo) - s.xshift;
        if (d == 0) return anomplot(), false;
        num = !axes ? u * m : picpos ? in.posh : u - (revsigab(s.ysigcode) + 2) * 8 - 13 - b;
    } else {
        s.xshift = 0;
        const float alo = std::fabs(in.lo), ahi = std::fabs(in.hi);
        if (alo == 0) return anomplot(), false;
        // Where zero falls across the width, before rounding to steps of 8: a width of 600 with
        // -1..4 gives 584 / 5 = 116.8, so tp is 14 * 8 + 5 = 117. The room is reckoned differently
        // when this lies beyond the width less sd * 8.
        const float t = float((u - 16) / ((ahi + alo) / alo));
        const double tp = std::floor(t / 8) * 8 + 5;
        const int16_t sd = revsigab(s.ysigcode);
        const double w = u - sd * 8.0;
        d = alo + in.hi;
        if (d == 0) return anomplot(), false;
        if (!axes)
            num = u * m;
        else if (w > tp)
            num = picpos ? in.posh : in.picture ? u * m - b : (u - 29) * m - b;
        else
            num = u - 29 - sd * 8.0 - b;
    }
    s.ex = rt::Div(num, d);
    s.exsave = s.ex;
    s.xscalecalc = s.ex;
    out.ex = s.ex;
    return true;
}

// Runs the y scale for one family. In a zoom y1 and y2 come in as the rectangle and are widened;
// in the other families the scan sets them afresh. On return they hold logarithms in semi-log
// mode. A run-time error is handled here for the plain family and reaches the caller in the other
// two.
void runyscale(YFamily fam, YScan& scan) {
    State& s = state();
    auto& c = core::state();
    auto& o = output::state();
    const bool plain = fam == YFamily::Plain, zoom = fam == YFamily::Zoom, opts = fam == YFamily::Options;
    const int16_t n = c.nbcourbes;
    // Curves of the transform and the scan.
    const int16_t lo = opts ? std::max<int16_t>(1, scan.first) : 1;
    const int16_t hi = opts ? std::min<int16_t>(n, scan.last) : n;
    float& y1 = scan.y1;
    float& y2 = scan.y2;
    // Magnitude ratios above R or below T make the data a candidate for logarithms; the settings
    // replace both when logratioint is not 0.
    float R = 1000, T = 0.001f;
    int16_t pass = 0;
    bool stop = false;    // the procedure ended
    int next = 1;         // the step to run; a jump skips those before it
    bool semilog = false; // the semi-log candidate
    bool zerodiv = false; // message 211 answered No
    QString report;
    bool picture = false;
    float marcof = 0.95f;
    double num = 0, den = 0;
    int kase = 0; // 15, 16 or 17

    const auto at = [&](int step) { return !stop && next <= step; };
    // Yes raises the abort switch and ends the run; any other answer goes on and draws at one unit
    // per value.
    const auto ask211 = [&]() {
        const int16_t r = core::showmsg(1, msg(211), 52, QStringLiteral(u"traçage/plotting"));
        if (r == rt::btnYes) {
            c.abortflag = QStringLiteral("O");
            c.cmdcount += 1;
            stop = true;
        } else {
            zerodiv = true;
        }
    };

    // The steps hold the locals above by reference, so they may run only within this call. Their
    // place in the list is not their Y number: it is the number given to at that a jump compares.
    std::vector<rt::Step> steps;
    // Y1 to Y4.
    steps.push_back([&] {
        if (c.logratioint != 0) {
            R = c.logratioint;
            T = c.logratiolow;
        }
        titles();
        c.yminneg = c.ymaxneg = false;
        if (!zoom) {
            // Horizontal bars need their width once per curve, so 10 wide with 3 curves takes 30;
            // otherwise a single width is kept free.
            const bool hori =
                is(model::options().opthisto, "O") && is(model::options().historient, "histhori");
            s.margeyo = hori ? rt::MulInt(model::options().barwidth, n) : model::options().barwidth;
        }
        if (plain) {
            picture = is(o.fractimg, "O");
            s.marcof = picture ? 1.0f : 0.95f;
            marcof = s.marcof;
            if (picture) s.margeyo = 0;
        }
        pass = scales::passpond(0);
        setptweight(pass);
        auto& pc = model::dataset().poidscourbe;
        if (int(pc.size()) < n + 1) pc.resize(n + 1, 1.0f);
        // The zoom sets no curve weight: they stay as the last scale left them.
        if (!zoom)
            for (int16_t k = lo; k <= hi; ++k)
                pc[k] = pass == 1
                            ? 1.0f
                            : (k < int(model::dataset().curveweight.size()) ? model::dataset().curveweight[k]
                                                                            : 1.0f);
    });
    // Y5, Y6.
    steps.push_back([&] {
        if (!plain) return;
        const char fk =
            model::dataset().fractkind.isEmpty() ? ' ' : model::dataset().fractkind.at(0).toLatin1();
        // These callers bring their range in y1 and y2: the scan and the logarithm steps are left
        // out, and work resumes at the test for all zeros.
        if (is(c.modid, "progsuit5") || (is(c.modid, "entry") && is(model::dataset().entrymode, "M")) ||
            (is(c.modid, "trelvan") && fk == 'o'))
            next = 14;
        else if (!is(c.modid, "entry") && pass != 0 && !is(model::zoom().yrescale, "o"))
            next = 19;
    });
    // Y7: the values transformed by the last scale come back.
    steps.push_back([&] {
        if (!at(7) || !is(s.ylogmode, "semilog")) return;
        for (int16_t cv = lo; cv <= hi; ++cv) {
            auto& marks = marksof(cv);
            for (int32_t k = 1; k <= pointsof(cv); ++k) {
                float& y = yof(cv, k);
                // A stored 0 has two meanings. With mark 0 it is a true zero, never transformed;
                // with mark 1 it is the logarithm of 1 and must go back to 1.
                if (y == 0 && marks[k - 1] == 0) continue;
                y = rt::CSng(rt::Exp(y));
                if (marks[k - 1] == -1) y = -y;
                // Cleared so that the value, now plain again, is not taken for a logarithm's
                // origin.
                marks[k - 1] = 0;
            }
        }
    });
    // Y8, Y9: the scan and the outlier report.
    steps.push_back([&] {
        if (!at(8)) return;
        // A zoom starts from the rectangle, so points can only widen it; the others start from an
        // empty range that the first point fills.
        if (!zoom) {
            y1 = big;
            y2 = -big;
        }
        if (int(s.curvemin.size()) < n + 1) s.curvemin.resize(n + 1, big);
        if (int(s.curvemax.size()) < n + 1) s.curvemax.resize(n + 1, -big);
        const auto& sel = model::zoom().selflags;
        const bool check = model::dataset().nbtotpts > 2000;
        int32_t scanned = 0;
        for (int16_t cv = lo; cv <= hi; ++cv) {
            // Reset in a zoom as well: a curve without a marked point keeps these values, and step
            // 10 passes it over by them.
            s.curvemax[cv] = -big;
            s.curvemin[cv] = big;
            const int32_t np = pointsof(cv);
            int32_t done = 0;
            // The extremes and the outlier report of point k, of value v.
            const auto take = [&](int32_t k, float v) {
                if (v > s.curvemax[cv]) s.curvemax[cv] = v;
                if (v < s.curvemin[cv]) s.curvemin[cv] = v;
                if (v < y1) y1 = v;
                if (v > y2) y2 = v;
                ++scanned;
                // Outside a zoom the first point has no former extreme to be compared with. In a
                // zoom it is compared with the rectangle.
                if (!check || (!zoom && scanned < 2)) return;
                const auto line = [&](int16_t m, float now, float before) {
                    report += QLatin1Char('\n') + msg(m) + msg(925) + QLatin1Char(' ') + msg(577) +
                              QString::number(cv) + QStringLiteral(" point : ") + QString::number(k) +
                              QLatin1Char(' ') + msg(922) + QLatin1Char(' ') + rt::CStrSingle(now) +
                              QStringLiteral(" ; ") + rt::CStrSingle(before);
                };
                // The plain scan tests the new extreme, the other two the former one; a result of
                // 0 is what lets the line through.
                const float maxref = plain ? y2 : s.prevymax, minref = plain ? y1 : s.prevymin;
                // The zoom compares in double, the others after rounding to float, so a ratio
                // barely above 10 may be reported only in a zoom.
                const bool up = zoom ? double(y2) / double(s.prevymax) > 10 : float(y2 / s.prevymax) > 10;
                if (s.prevymax != 0 && scales::isfinite(maxref) == 0 && up) line(920, y2, s.prevymax);
                const bool down =
                    zoom ? double(y1) / double(s.prevymin) < 0.1 : float(y1 / s.prevymin) < 0.1f;
                if (s.prevymin != 0 && scales::isfinite(minref) == 0 && down) line(921, y1, s.prevymin);
            };
            for (int32_t k = 1; k <= np; ++k) {
                if (core::isswitch(1)) {
                    stop = true;
                    return;
                }
                // Flags are held by curve from 1 and by point from 0; a curve or point without a
                // flag counts as unmarked.
                if (zoom && (cv >= int(sel.size()) || k > int(sel[cv].size()) || sel[cv][k - 1] != 1))
                    continue;
                if (np > 10000) {
                    int32_t total = np, idx = k;
                    int16_t curve = cv;
                    ++done; // the first call of a loop is call 1
                    scales::ifprgri(total, idx, done, curve);
                    // The report may have let events run, so the switch is asked again before the
                    // point is used.
                    if (core::isswitch(1)) {
                        stop = true;
                        return;
                    }
                }
                // Up to the next point at which the progress display acts,
                // nothing but the display changes the abort switch, the
                // weight or the points: with one weight a curve, that stretch
                // is read straight from the points, as the walk point by
                // point below would read it.
                const auto& ds = model::dataset();
                // With 20000 points, k = 1 gives last = 99; the display then acts at 100 and the
                // next stretch ends at 199. At k = np this falls below k, and the last point takes
                // the single way.
                const int32_t last = !zoom && np > 10000 ? nextprogress(k, np) - 1 : np;
                // A zoom is left out because it picks its points one by one. The tables must also
                // reach this curve and the last point, since the values are read by pointer.
                if (!zoom && last > k && ds.ptweightmode != 0 && cv < int(ds.poidscourbe.size()) &&
                    cv < int(ds.ptval.size()) && last <= int32_t(ds.ptval[cv].size())) {
                    // The lo and hi declared below hide the curve bounds of the same name: inside
                    // this block they are the ends of the value range.
                    const float w = ds.poidscourbe[cv];
                    const model::PointXY* pts = ds.ptval[cv].data();
                    // A value inside the range so far moves neither end, so
                    // it reports nothing: only its curve's extremes count it.
                    float lo = y1, hi = y2, cmax = s.curvemax[cv], cmin = s.curvemin[cv];
                    bool inside = false;
                    for (int32_t j = k; j <= last; ++j) {
                        float smax, smin;
                        // Needs 32 points up to last. When the test fails, only point j is taken
                        // singly, and the next round tries a stretch again from there.
                        if (last - j >= stretch - 1 && stretchinside(pts + (j - 1), w, lo, hi, smax, smin)) {
                            if (smax > cmax) cmax = smax;
                            if (smin < cmin) cmin = smin;
                            scanned += stretch;
                            inside = true;
                            // The loop adds the thirty-second step itself.
                            j += stretch - 1;
                            continue;
                        }
                        const float v = w * pts[j - 1][1];
                        // On an empty range (big, -big) the first value is never inside, so it
                        // goes through take and sets both ends. A NaN is never inside either, and
                        // take moves no extreme for it.
                        inside = v >= lo && v <= hi;
                        if (inside) {
                            if (v > cmax) cmax = v;
                            if (v < cmin) cmin = v;
                            ++scanned;
                            continue;
                        }
                        // Written back because take compares with the stored extremes; all four
                        // locals are read again after it, as it may have moved any of them.
                        s.curvemax[cv] = cmax;
                        s.curvemin[cv] = cmin;
                        s.prevymax = y2;
                        s.prevymin = y1;
                        take(j, v);
                        lo = y1, hi = y2, cmax = s.curvemax[cv], cmin = s.curvemin[cv];
                    }
                    s.curvemax[cv] = cmax;
                    s.curvemin[cv] = cmin;
                    // After a value inside the range the walk point by point would leave the
                    // former extremes equal to the present ones. A last value outside had them set
                    // just before take.
                    if (inside) {
                        s.prevymax = y2;
                        s.prevymin = y1;
                    }
                    // The call at k is already counted; from 1 to 99 this adds 98, so the report
                    // at point 100 is call 100.
                    if (np > 10000) done += last - k;
                    locate(last);
                    k = last;
                    continue;
                }
                locate(k);
                // Copied before take moves the range, or no jump could show.
                s.prevymax = y2;
                s.prevymin = y1;
                take(k, scales::ponderpt(cv, k) * yof(cv, k));
            }
        }
    });
    steps.push_back([&] {
        if (!at(9)) return;
        if (!report.isEmpty()) core::showmsg(0, (zoom ? QString() : msg(919)) + report, 64, msg(11));
        // Kept before the transform, so these stay plain values in semi-log mode.
        s.rawymin = y1;
        s.rawymax = y2;
    });
    // Y10: curves whose magnitudes lie decades apart.
    steps.push_back([&] {
        if (!at(10)) return;
        // Strict on both sides: with R at 1000 a ratio of exactly 1000 is still accepted.
        const auto out = [&](double r) { return r < T || r > R; };
        const auto tested = [&](int16_t cv) {
            if (pointsof(cv) <= 0) return false;
            // A curve with no point in the zoom rectangle has no extremes.
            return !(zoom && s.curvemax[cv] == -big && s.curvemin[cv] == big);
        };
        for (int16_t i = lo; i <= hi && !semilog; ++i) {
            if (!tested(i)) continue;
            // Runs over all curves, not just those asked for, so curves outside the options range
            // count with the extremes of an earlier scale. It includes i itself: one curve from
            // 0.01 to 50 gives 5000 and is a candidate alone.
            for (int16_t j = 1; j <= n && !semilog; ++j) {
                if (!tested(j)) continue;
                const float maxi = s.curvemax[i], mini = s.curvemin[i], maxj = s.curvemax[j],
                            minj = s.curvemin[j];
                bool fail = false;
                if (maxj > 0 && maxi != 0)
                    fail = out(std::fabs(float(maxi / maxj)));
                else if (minj != 0 && mini != 0)
                    fail = out(std::fabs(float(mini / minj)));
                if (!fail && minj != 0 && maxi != 0) fail = out(std::fabs(float(maxi / minj)));
                // A zero cannot divide, so the other magnitude is itself held against the limits:
                // a minimum of 0 with a maximum of 2000 counts as out.
                if (!fail && minj == 0 && maxi != 0) fail = out(std::fabs(maxi));
                if (!fail && maxj == 0 && mini != 0) fail = out(std::fabs(mini));
                if (!fail && minj == 0 && mini != 0) fail = out(std::fabs(mini));
                if (!fail && maxj == 0 && maxi != 0) fail = out(std::fabs(maxi));
                semilog = fail;
            }
        }
    });
    // Y11: a value between 0 and 1 cannot be shown in logarithms.
    steps.push_back([&] {
        if (!at(11) || !semilog) return;
        for (int16_t cv = lo; cv <= hi && semilog; ++cv) {
            for (int32_t k = 1; k <= pointsof(cv); ++k) {
                // The stored ordinate is tested without its weight, since that is what the
                // transform would rewrite.
                const float y = std::fabs(yof(cv, k));
                if (y > 0 && y < 1) {
                    semilog = false;
                    // The advice appears once, until logadvised is set back elsewhere; the
                    // candidate is dropped either way.
                    if (!is(model::dataset().logadvised, "o")) {
                        core::showmsg(0, msg(987), 64, QStringLiteral("information"));
                        model::dataset().logadvised = QStringLiteral("o");
                    }
                    break;
                }
            }
        }
    });
    // Y12: the question.
    steps.push_back([&] {
        if (!at(12)) return;
        // Asked once per data set state, while logasked is "n". Without the question ylogmode
        // keeps its value, so data already in logarithms, turned back in step 7, are transformed
        // again in step 13.
        if (semilog && is(model::dataset().logasked, "n")) {
            s.ysigcode = 8;
            if (!(is(s.selpanelopen, "o") && pass != 0)) s.selpanelres = showsel(1);
            const int16_t answer = showsel4();
            if (answer == 9) {
                s.selpanelopen = QStringLiteral("n");
                c.abortflag = QStringLiteral("O");
                stop = true;
                return;
            }
            if (answer == 1) {
                s.ylogmode = QStringLiteral("semilog");
            } else {
                s.ylogmode.clear();
                // The refusal also undoes the 8 put into ysigcode above, by reading the parameter
                // record again.
                int16_t kind = 3;
                core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
                s.ysigcode = c.parambuf.sigy;
            }
            model::dataset().logasked = QStringLiteral("o");
        }
        showsel(0);
    });
    // Y13: the transform.
    steps.push_back([&] {
        if (!at(13) || !is(s.ylogmode, "semilog")) return;
        for (int16_t cv = lo; cv <= hi; ++cv) {
            auto& marks = marksof(cv);
            for (int32_t k = 1; k <= pointsof(cv); ++k) {
                float& y = yof(cv, k);
                // Zero has no logarithm: it stays 0 with mark 0, which step 7 reads as untouched.
                if (y == 0) continue;
                // The logarithm is of the magnitude, so the sign must be noted first: -20 leaves
                // mark -1 and about 2.996.
                marks[k - 1] = y < 0 ? -1 : 1;
                y = rt::CSng(rt::Log(std::fabs(y)));
            }
        }
        if (y1 != 0) {
            // The logarithm hides the sign of the range's ends, and step 15 chooses its case by
            // these flags.
            if (y1 < 0) c.yminneg = true;
            y1 = float(rt::Log(std::fabs(y1)));
        }
        if (y2 > 0) {
            y2 = float(rt::Log(y2));
            // Passes over the test for all zeros: a range whose ends are both 1 has become 0 and 0
            // here without being empty.
            next = 15;
        } else if (y2 < 0) {
            c.ymaxneg = true;
            y2 = float(rt::Log(std::fabs(y2)));
        }
    });
    // Y14: all values zero.
    steps.push_back([&] {
        if (!at(14)) return;
        if (y1 == 0 && y2 == 0) {
            core::showmsg(0, msg(210), 48, msg(37));
            o.ey = 1;
            if (zoom)
                s.zoomscales.zoomey = 1;
            else
                o.pgey[graphslot()] = 1;
            // Ends the run with a scale of 1; no extremes are recorded for the graph.
            stop = true;
            return;
        }
        o.margey = minmargey(16);
    });
    // Y15 to Y17: the case of the range, the margin and the divisor.
    steps.push_back([&] {
        if (!at(15)) return;
        const bool log = is(s.ylogmode, "semilog");
        const bool shift = is(model::dataset().yshiftopt, "O");
        // At or above zero: 10..30 with the shift gives epsilon -10 and a divisor of 20. With the
        // shift, equal ends such as 5 and 5 leave 0 and bring up message 211.
        if (y1 >= 0 && !c.yminneg) {
            kase = 15;
            s.epsilon = shift ? -y1 : 0;
            if (float(s.epsilon + y2) == 0) ask211();
            if (stop) return;
            o.margey = minmargey(16);
            // Semi-log with a shift: an axis of ln(y - e^|epsilon|), which the
            // labels (e^(p / ey) + e^|epsilon|) read back; without one, ln y.
            den = log && s.epsilon != 0 ? rt::Log(rt::Exp(y2) - rt::Exp(std::fabs(s.epsilon)))
                                        : y2 - std::fabs(s.epsilon);
        } else if (y2 <= 0 || c.ymaxneg) {
            // At or below zero, mirrored: -30..-10 gives epsilon 10 and a divisor of 30 - 10 = 20.
            kase = 16;
            s.epsilon = shift ? -y2 : 0;
            if (float(std::fabs(y1) - s.epsilon) == 0) ask211();
            if (stop) return;
            o.margey = minmargey(16);
            den = log && s.epsilon != 0 ? rt::Log(rt::Exp(std::fabs(y1)) - rt::Exp(std::fabs(s.epsilon)))
                                        : std::fabs(y1) - std::fabs(s.epsilon);
        } else {
            // Across zero there is no shift and the margin is wider: -2..4 gives a divisor of 6.
            kase = 17;
            s.epsilon = 0;
            o.margey = minmargey(24);
            den = std::fabs(y1) + std::fabs(y2);
        }
    });
    steps.push_back([&] {
        if (!at(15)) return;
        const float H = o.hecr, G = o.margey, B = s.margeyo;
        const bool axes = is(o.optinfoaxes, "O"), log = is(s.ylogmode, "semilog");
        // Without axes the height is used but for marcof, with no margin or bar room taken off.
        // The position posv counts only for a picture with axes and no logarithms, and case 16
        // measures it from the other end.
        if (!axes)
            num = H * marcof;
        else if (log || !picture)
            num = H - G - B;
        else if (scan.posv != 0)
            num = kase == 16 ? H - scan.posv : scan.posv;
        else
            num = kase == 17 ? H : H - G - B;
        // A zero range kept after message 211 is drawn at one unit per value,
        // as all-zero data are.
        o.ey = zerodiv ? 1.0 : rt::Div(num, den);
    });
    steps.push_back([&] {
        if (!at(15)) return;
        o.ey0 = o.ey;
        s.yscalecalc = o.ey;
        // A zoom writes only to its own record, so the graph's tables keep the full scale.
        if (zoom)
            s.zoomscales.zoomey = o.ey;
        else
            o.pgey[graphslot()] = o.ey;
    });
    // Y18: the record of the graph.
    steps.push_back([&] {
        if (!at(18)) return;
        const bool ycat = is(model::dataset().varnonum, "O") && is(model::dataset().axenonum, "Y");
        // On a numbered y axis the maximum is kept per numbered point: 12 over 4 gives 3, and a
        // count of 0 leaves it undivided.
        const double ref =
            model::dataset().nbptnonum != 0 ? std::fabs(y2) / model::dataset().nbptnonum : std::fabs(y2);
        if (zoom) {
            ZoomScales& z = s.zoomscales;
            if (ycat) z.zoomymaxref = ref;
            z.zoomepsilon = s.epsilon;
            z.zoomymax = y2;
            z.zoomcatflag = model::dataset().varnonum;
            z.zoomcatvar = model::dataset().axenonum;
            z.zoomlecr = o.plotwidth;
            z.zoomhecr = o.hecr;
            z.zoommargey = o.margey;
            z.zoomxshift = rt::UCase(model::dataset().xshiftopt);
            z.zoomyshift = rt::UCase(model::dataset().yshiftopt);
        } else {
            const int16_t g = graphslot();
            if (ycat) s.pgymaxref[g] = ref;
            s.pgepsilon[g] = s.epsilon;
            s.pgymax[g] = y2;
            s.pgcatflag[g] = model::dataset().varnonum;
            s.pgcatvar[g] = model::dataset().axenonum;
            s.pglecr[g] = o.plotwidth;
            s.pghecr[g] = o.hecr;
            s.pgmargey[g] = o.margey;
            s.pgxshiftopt[g] = rt::UCase(model::dataset().xshiftopt);
            s.pgyshiftopt[g] = rt::UCase(model::dataset().yshiftopt);
        }
        output::drz_mousepointer(0, 0, 0);
    });
    // Y19: the progress display starts afresh.
    steps.push_back([&] {
        // Tests stop directly instead of a step number: it runs after a jump to 19 as after a full
        // pass, but not after an abort or all-zero data.
        if (!plain || stop) return;
        model::progress().prgstop.clear();
        model::progress().prgcount = 0;
    });

    if (plain) {
        c.leafprocname = QStringLiteral("echelley");
        // Errors in the plain family are put to the user here. In the loop below they pass through
        // to the caller, which lets a zoom put its snapshot back.
        rt::runSteps(steps, [](const rt::Error& e) { return core::errreport(core::ErrForm::Retry, e); });
    } else {
        for (const auto& st : steps) {
            st();
            if (stop) break;
        }
    }
}

} // namespace scales

/*
 * Redraws curcourbe from the stored printer positions in ptprn, in one walk over its points.
 * courbep first settles ink, fill and pattern, then for each point kept by the zoom finds its
 * predecessor, plots it or draws its bar, and joins it back. The joining helpers end in line, and
 * rel continues from the end of the line drawn just before, so the order of drawing calls matters.
 * curpage, curoffset, prevpage and prevoffset are shared state that tells the other routines which
 * point is current. dirtracep and bandside also outlive a call, so a thick band's side can depend
 * on the curve printed earlier.
 */
#include "zelmcurvano/curves/printpass.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/bars.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/curcolor.h"
#include "zelmcurvano/curves/hatch.h"
#include "zelmcurvano/curves/joining.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/weights.h"

#include <algorithm>
#include <cmath>

namespace curves {

namespace {

const QLatin1String yes("O");

struct Pt {
    float x, y;
};

// The one step value goes to both ends: 0 takes them as page positions, 1 as offsets from where
// the previous line stopped.
void line(float x1, float y1, float x2, float y2, int16_t step, int32_t colour) {
    output::prz_line(x1, y1, x2, y2, step, step, colour, QString(), QStringLiteral("courbep"));
}

// A relative line from the end of the previous one.
void rel(float dx, float dy, int32_t colour) {
    line(0, 0, dx, dy, 1, colour);
}

// Curves index the table directly while points count from 1, so point 1 is element 0. Anything
// outside raises a subscript error instead of reading past the vector.
float cumat(int16_t curve, int32_t index) {
    const auto& t = state().cumscr;
    if (curve < 0 || curve >= int(t.size()) || index < 1 || index > int(t[curve].size()))
        rt::raise(rt::errSubscript);
    return t[size_t(curve)][size_t(index - 1)];
}

// A curve or point without an entry in the selection counts as not selected, so short or empty
// flag tables hide points without raising an error.
bool inzoom(int16_t curve, int32_t index) {
    const auto& sel = model::zoom().selflags;
    return curve >= 0 && curve < int(sel.size()) && index >= 1 && index <= int(sel[curve].size()) &&
           sel[size_t(curve)][size_t(index - 1)] != 0;
}

// The thick segment P -> Q in the curve's pattern; the band lies on the
// side that the printer's direction trace gives it. False when Q lies on P:
// nothing is drawn and the point ends there.
bool thickline(Pt p, Pt q, const QString& pattern, int32_t colour) {
    State& s = state();
    QString& trace = s.dirtracep;
    const int16_t t = model::options().linethick;
    // Page y grows downwards, so dy is negated to make a rising segment positive.
    const float dx = q.x - p.x, dy = -(q.y - p.y);
    double ang = 0;
    int32_t deg = 0;
    if (dx != 0) {
        ang = std::atan(double(dy) / dx);
        deg = rt::CInt(ang * 180 / 3.141593);
        if (q.x >= p.x && q.y <= p.y) {
            // The trace gets one digit per direction: 0 for flat to the right, 1 for steep up, 2
            // for left and up, 3 for left and down, 4 for steep down. The bounds 45 and 315
            // degrees split flat from steep on the right-hand side only.
            trace += deg > 45 ? QLatin1Char('1') : QLatin1Char('0');
        } else if (q.x <= p.x && q.y <= p.y) {
            deg = 180 - deg;
            trace += QLatin1Char('2');
        } else if (q.x >= p.x && q.y > p.y) {
            deg += 360;
            trace += deg < 315 ? QLatin1Char('4') : QLatin1Char('0');
        } else {
            deg += 180;
            trace += QLatin1Char('3');
        }
    } else if (dy > 0) {
        deg = 90, ang = 1.57;
        trace += QLatin1Char('1');
    } else if (dy < 0) {
        deg = 270, ang = -1.57;
        trace += QLatin1Char('4');
    } else {
        // Q on P: no band, and the trace is not trimmed for this point.
        trace += q.x >= p.x ? QLatin1Char('1') : QLatin1Char('2');
        return false;
    }
    float cs = float(std::cos(ang)), sn = float(std::sin(ang));
    // The arctangent covers only the right half plane, so these sign changes restore the direction
    // in page coordinates. From (100,300) to (140,200), deg is 68, cs stays 0.37 and sn becomes
    // -0.93: right and up the page. They must precede nx and ny, which capture cs and sn by
    // reference.
    if (deg >= 0 && deg <= 90) sn = -sn;
    if (deg > 90 && deg <= 270) cs = -cs;
    if (deg > 270 && deg <= 360) sn = -sn;
    if (deg > 90 && deg <= 180) sn = -sn;
    const QString last = trace.right(2);
    // The side flips to -1 when a steep fall is followed by a steep rise, and holds only while the
    // direction digit repeats. Trace "41" gives -1, a further 1 keeps it, and a following 0
    // returns it to 1.
    if (s.bandside != -1)
        s.bandside = last == QLatin1String("41") ? -1 : 1;
    else
        s.bandside = last.size() == 2 && last[0] == last[1] ? -1 : 1;
    const float side = s.bandside;
    // nx and ny give the offset at right angles to the segment, d units away on the chosen side.
    const auto nx = [&](float d) { return sn * d * side; };
    const auto ny = [&](float d) { return -cs * d * side; };
    switch (barfill(pattern)) {
    case 1:
        // Each pass draws a closed outline of four lines, j units wide, ending back at P.
        // Thickness 4 therefore draws 16 lines, and the growing outlines fill the band.
        for (int32_t j = 1; j <= t; ++j) {
            line(p.x, p.y, q.x, q.y, 0, colour);
            rel(nx(j), ny(j), colour);
            rel(-(q.x - p.x), -(q.y - p.y), colour);
            rel(-nx(j), -ny(j), colour);
        }
        break;
    case 2: {
        const int16_t h = barspacing(t);
        for (int32_t j = 1; j <= t; j += h) {
            if (j == 1) {
                line(p.x, p.y, q.x, q.y, 0, colour);
                continue;
            }
            // The first stripe is the segment itself at j = 1; this puts the later ones on
            // multiples of h. With h = 3 and t = 9, j runs 1, then 4 pulled back to 3, then 6 and
            // 9.
            if (j == h + 1) j = h;
            line(q.x, q.y, q.x + nx(j), q.y + ny(j), 0, colour);
            rel(-(q.x - p.x), -(q.y - p.y), colour);
            rel(-nx(j), -ny(j), colour);
        }
        break;
    }
    case 3: {
        line(p.x, p.y, q.x, q.y, 0, colour);
        rel(nx(t), ny(t), colour);
        double dist;
        int32_t step = 3;
        if (sn != 0) {
            // Dividing the drop by the sine gives the segment's length. For a line straight down
            // sn is -1, so dist is negative and m counts down. From y 200 to 260, dist is -60 and
            // the first rung lies at 260 - 3 = 257, still walking from Q towards P.
            dist = double(q.y - p.y) / sn;
            if (dist <= 0) step = -3;
        } else {
            dist = std::fabs(q.x - p.x);
        }
        const int32_t end = rt::CInt(dist);
        for (int32_t m = step; step > 0 ? m <= end : m >= end; m += step) {
            const float ax = q.x - cs * float(m), ay = q.y - sn * float(m);
            line(ax, ay, ax + nx(t), ay + ny(t), 0, colour);
        }
        line(p.x, p.y, p.x + nx(t), p.y + ny(t), 0, colour);
        line(p.x + nx(t), p.y + ny(t), q.x + nx(t), q.y + ny(t), 0, colour);
        break;
    }
    default: break;
    }
    return true;
}

} // namespace

void courbep(int16_t graph, const std::optional<PrinterRegLine>& regline) {
    auto& c = core::state();
    State& s = state();
    const auto& o = output::state();
    // Checked before graph indexes pgposv, and before pen or fill is touched.
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    const int16_t cv = c.curcourbe;
    const bool colour = o.colorprn == yes;
    output::prz_forecolor(colour ? s.curvecolor : 0);
    QString pattern = model::options().hatchname;
    // Only "N" replaces the pattern, and it does so in a local copy, so the user's option survives
    // the print.
    if (o.colorprn == QLatin1String("N"))
        pattern = cv % 2 == 0 ? QStringLiteral("longitudinal lines") : QStringLiteral("lateral side lines");
    // The curve's own colour, as the screen takes it (under colour option 2
    // its basic colour); the fill keeps it in black-and-white printing.
    const int32_t own = optioncolour(cv);
    const output::ColorPair fill{0, own};
    s.curveprncolor = colour ? own : 0;
    const int32_t ink = s.curveprncolor;
    const bool polar = getpolar() == yes;
    const bool surface = s.coptsurface == yes;
    if (polar || surface) output::prz_fillcolor(fill);

    const bool histo = s.copthisto == yes || s.coptemphisto == yes;
    const bool zoom =
        model::zoom().selstarted == QLatin1String("o") && model::zoom().seldone == QLatin1String("o");
    const bool cumul = model::options().optcumul == yes && scales::iscumul(cv) == 1;
    // Thick lines by the same option as the screen pass.
    const bool thick = model::options().optthick == yes;
    const bool marks = s.coptt3d != yes && c.ptsperpage < 100 && model::options().linethick < 3 &&
                       s.coptemphisto != yes && !surface;
    const float axis = layouts::state().pgposv[size_t(graph)];
    // A curve number outside the table counts as having no points. varskip shortens the walk at
    // its end.
    const int32_t n =
        (cv >= 0 && cv < int(model::dataset().nbptplot.size()) ? model::dataset().nbptplot[size_t(cv)] : 0) -
        model::dataset().varskip;
    bool regdone = false;
    // pageidx advances this shared page during the walk, so each curve has to start again from
    // page 1.
    model::dataset().curpage = 1;
    for (int32_t k = 1; k <= n; ++k) {
        if (k <= 32766)
            c.curoffset = k;
        else
            scales::pageidx(model::dataset().curpage, k, c.curoffset);
        if (zoom && !inzoom(cv, k)) continue;
        // A page holds 32766 points. Point 32767 has offset 1 on page 2, so its predecessor is
        // offset 32766 on page 1; point 1 gets offset 0, meaning none.
        if (c.curoffset == 1 && model::dataset().curpage > 1) {
            s.prevoffset = 32766;
            s.prevpage = int16_t(model::dataset().curpage - 1);
        } else {
            s.prevoffset = c.curoffset - 1;
            s.prevpage = model::dataset().curpage;
        }
        if (zoom && s.coptnuage != yes) {
            // The first point sets "n" itself, otherwise the answer left by an earlier curve would
            // stand.
            if (s.prevoffset == 0)
                s.prevkept = QStringLiteral("n");
            else
                s.prevkept =
                    precedpt(k, s.prevpage, s.prevoffset) == 1 ? QStringLiteral("o") : QStringLiteral("n");
        }
        // Drawn inside the loop, so a curve with no point left by the zoom gets no regression line
        // either.
        if (regline && !regdone) {
            line(regline->x1, regline->y1, regline->x2, regline->y2, 0, ink);
            regdone = true;
        }
        // Must follow precedpt, which moves prevoffset and prevpage back to the nearest selected
        // point.
        const int32_t pk = model::pointindex(s.prevoffset, s.prevpage);
        const auto qa = pointpos(s.ptprn, cv, k);
        const Pt q{qa[0], qa[1]};
        if (!histo) {
            if (!polar) {
                plotptp(s.nuageflag, 0, q.x, q.y, ink);
                if (cumul) plotptp(s.nuageflag, 0, q.x, cumat(cv, k), ink);
            } else {
                // The page works in screen units here; the point keeps
                // the printed circles' one ratio across and down.
                const float rx = o.prnratiox, ry = o.prnratioy, m = ry > 0 ? std::min(rx, ry) : rx;
                // With ratios 2 and 4 and centre (1000,800), m is 2 and point (10,-20) lands on
                // 1000/2 + 10 = 510 and 800/4 - 10 = 190.
                plotptp(s.nuageflag, 0, rt::DivSng(layouts::state().prnpolcx, rx) + rt::DivSng(m, rx) * q.x,
                        rt::DivSng(layouts::state().prnpolcy, ry) + rt::DivSng(m, ry) * q.y, ink);
            }
            if (model::options().optbarline == yes && s.coptlinhisto == yes)
                line(q.x, q.y, q.x, axis, 0, ink);
        } else if (model::options().historient == QLatin1String("histvert")) {
            histovp2(cv, model::dataset().curpage, c.curoffset);
        } else {
            histohp2(cv, model::dataset().curpage, c.curoffset);
        }
        if (marks) marquesp();
        if (polar) continue;
        const bool joined = hasprev(k) == 1;
        if (cumul && joined) line(pointpos(s.ptprn, cv, pk)[0], cumat(cv, pk), q.x, cumat(cv, k), 0, ink);
        if (s.coptnuage == QLatin1String("N")) {
            const auto pa = joined ? pointpos(s.ptprn, cv, pk) : std::array<float, 2>{0, 0};
            const Pt p{pa[0], pa[1]};
            if (joined && model::options().optbarline == yes && !histo) {
                if (s.coptt3d != yes) {
                    line(p.x, p.y, q.x, q.y, 0, ink);
                    if (surface && s.polysurf == yes) {
                        // Device units: the printer's scale is the screen's.
                        const auto dev = [](float u, float size, int16_t scr) {
                            // The coordinate is rounded before scaling as well as after, halves
                            // going to the even number: 20.5 becomes 20, and at twice the screen's
                            // size 40.
                            return rt::CInt(rt::Div(double(rt::CInt(u)) * size, scr));
                        };
                        const auto x = [&](float u) { return dev(u, o.pagew, o.gscrw); };
                        const auto y = [&](float u) { return dev(u, o.pageh, o.gscrh); };
                        const int16_t ay = rt::CInt(rt::Div(double(o.pageh) * axis, o.gscrh));
                        auto& poly = output::prnpolypts();
                        const int16_t vx[4] = {x(p.x), x(q.x), x(q.x), x(pointpos(s.ptprn, cv, 1)[0])};
                        const int16_t vy[4] = {y(p.y), y(q.y), ay, ay};
                        for (int i = 0; i < 4; ++i) {
                            // Point k writes vertices k-1 to k+2: P, Q, the foot of Q and the foot
                            // of point 1. The next joined point overwrites the two feet, so only
                            // the last pair remains to close the outline.
                            poly.set(0, k - 1 + i, cv, 0, vx[i]);
                            poly.set(1, k - 1 + i, cv, 0, vy[i]);
                        }
                    } else if (surface) {
                        line(q.x, q.y, q.x, axis, 0, ink);
                    }
                } else {
                    line3pd(p.x, p.y, q.x, q.y, 0.785375f, 10, ink);
                }
            }
            // A segment of no length ends the point, the trace untrimmed.
            if (joined && thick && !histo && !thickline(p, q, pattern, ink)) continue;
        }
        // The band side needs just the last two digits, so keeping three loses nothing while the
        // string stays short.
        if (s.dirtracep.size() > 30) s.dirtracep = s.dirtracep.right(3);
    }
}

} // namespace curves

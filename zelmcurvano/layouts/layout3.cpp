/*
 * Draws the y axis and its graduations for the digit 3 layouts, where that axis stands inside the
 * plot at a place worked out from xmin and xmax, and starts the x graduations. axis3x has to run
 * first: it stores the axis x in posh, prnposh and pgposh, from which the frame, the printer line,
 * the row marks and the labels take their position. The letter of the layout record picks the
 * geometry: a counts its marks up from pve, b counts them down from pve, and c uses text rows
 * shifted by ady.
 */
#include "zelmcurvano/layouts/layout3.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/graphslot.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/layouts/labelpos.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xgrad.h"
#include "zelmcurvano/layouts/ygrad.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/axes.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/semilog.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include <cmath>

namespace layouts {
namespace {

// Colours are 0xBBGGRR with red in the low byte, so 0xFF0000 is blue.
constexpr int32_t pink = 0xC080FF, lightgrey = 0xC0C0C0, blue = 0xFF0000;

using rt::is;
bool picture() {
    return is(output::state().fractimg, "O");
}
bool threed() {
    return is(output::state().optt3d, "O");
}

} // namespace

float axis3x(int16_t graph) {
    const int16_t g = core::graphslot(graph);
    auto& o = output::state();
    const auto& c = core::state();
    const float xl = std::fabs(float(c.xmin)), xr = std::fabs(float(c.xmax));
    float axisx = 0;
    if (picture()) {
        axisx = float(rt::CInt(o.plotwidth * divs(xl, std::fabs(sums(float(c.xmin), -float(c.xmax))))));
    } else {
        // The axis sits 5 units into its 8-unit text column.
        const float share = sumdivs(xl, xr, xl);
        // With plotwidth 416 and share 4: 400 / 4 = 100, 100 / 8 floors to 12 columns, and 12 * 8
        // + 5 puts the axis at 101.
        axisx = 8 * std::floor((o.plotwidth - 16) / share / 8) + 5;
        const float w = 8 * float(scales::revsigab(scales::state().ysigcode));
        // The y labels start right of the axis, so their width w must still fit. With plotwidth
        // 416, share 1.05 and w 48 the first try gives 381, past the limit of 368; taking w off
        // the width first gives 333.
        if (!(float(o.plotwidth - w) > axisx)) axisx = 8 * std::floor((o.plotwidth - 16 - w) / share / 8) + 5;
    }
    // Screen, printer and per-graph copies must stay equal: ygrad3 moves to posh but measures its
    // grid rows with prnposh.
    state().posh = o.prnposh = o.pgposh[g] = axisx;
    return axisx;
}

float axis3top(char letter) {
    const auto& o = output::state();
    const bool negtop = yrangeb();
    if (letter == 'a') return negtop ? 24 : 17;
    // The min keeps the top from falling below pve, the height from which ygrad3 counts letter b
    // rows: vscale 1 and pve 20 give 20, not 24.
    if (letter == 'b') return negtop ? std::min(24 * o.vscale, o.pve) : 17 * o.vscale;
    return 24 * o.vscale;
}

void frame3(const LayoutRec& r, int16_t graph, float d) {
    auto& o = output::state();
    const auto& c = core::state();
    auto& s = scales::state();
    const float x = state().posh;
    const int32_t band = picture() ? pink : lightgrey;
    const QString bf = QStringLiteral("BF");
    // The second pair is an extent from the first point, so the band reaches the right edge of the
    // screen: plotwidth 416 on 640 leaves 224.
    output::drz_line(191, graph, o.plotwidth, 0, float(c.scrwidth) - o.plotwidth, c.screenh, 0, 1, band, bf);
    framebands(graph);
    // d is the top for letter b and lengthens the line for a and b; letter c runs from margey to
    // hecr + margey and ignores it.
    const float top = r.letter == 'b' ? d : o.margey;
    const float bottom = r.letter == 'c' ? o.hecr + o.margey : o.hecr + d;
    if (threed()) {
        if (r.letter == 'c')
            output::drz_line(191, graph, 0, o.margey, o.plotwidth, -o.margey, 0, 1, band, bf);
        scales::axe3d(graph, x, top, x, bottom, scales::bandangle, 10, scales::black);
        return;
    }
    if (picture()) {
        s.axiscolor = blue;
        // Over a picture the line is cut 5 units short at both ends, and top and bottom are not
        // used.
        output::drz_line(191, graph, x, 5, x, o.hecr - 5, 0, 0, s.axiscolor, QString());
        return;
    }
    s.axiscolor = 0;
    output::drz_line(191, graph, x, top, x, bottom, 0, 0, s.axiscolor, QString());
}

void printeraxis3(const LayoutRec& r, float d, int16_t outflag) {
    auto& o = output::state();
    const float x = o.prnposh;
    float bottom = o.hecr + d;
    // Letter c is held to 95 percent of the screen height: hecr + d of 470 on 480 lines ends at
    // 456.
    if (r.letter == 'c') bottom = float(mindbl(o.hecr + d, 0.95 * core::state().scrheight));
    if (threed()) {
        scales::line3pe(x, d, x, bottom, scales::bandangle, 10, scales::black, outflag);
        return;
    }
    // The axis pen width holds for this one line and goes back to 1 after it; the 3-D branch has
    // returned before touching it.
    output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    int32_t none = -1;
    output::prz_line(x, d, x, bottom, 0, 0, none, QString(), QLatin1String(r.name));
    output::prz_drawwidth(1);
}

void ygrad3(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag) {
    const int16_t g = core::graphslot(graph);
    auto& L = state();
    auto& s = scales::state();
    const auto& o = output::state();
    const auto& c = core::state();
    // Both calls come before the copies below: h and step are plain values and would not follow a
    // later change of the states.
    scales::semilogy();
    ygradscale();
    const float N = model::plotarea().plotlines, h = 16 * o.vscale, step = s.ygradstep;
    const double ey = o.pgey[g];
    const bool ya = yrangea(), yb = yrangeb(), spanning = !ya && !yb;
    const bool caty = is(model::dataset().axenonum, "Y");
    const char letter = r.letter;
    float y0 = 0;
    if (spanning) {
        y0 = float(letter == 'c' && c.yminneg ? -c.ymin : c.ymin);
        const float t0 = letter == 'c' && picture() ? 0 : 1;
        // Starts from the value of row t0; the loop then keeps the row value nearest zero. With N
        // 24, h / ey 5 and y0 -32, row 17 gives 3 and row 18 gives -2, so migry ends as -2.
        L.migry = std::fabs((N - t0) * h / ey + y0);
        for (float t = step; step > 0 && t <= N; t += step) {
            const double v = (N - t) * h / ey + y0;
            // A candidate of exactly zero changes nothing in 3a and 3b.
            if (std::fabs(v) < std::fabs(L.migry) && (letter == 'c' || v != 0)) L.migry = v;
        }
    } else if (letter != 'c') {
        L.migry = 0;
    }
    if (letter == 'c') {
        float pve = o.pve, res = o.vscale;
        int16_t m = spanning ? model::plotarea().plotlines : 0;
        // ady shifts letter c by text rows, and both yrow and the label placing add ady * h, so it
        // must be set before the loop. Letters a and b do not use it.
        L.ady = core::trelvanobj().xady(pve, m, res);
    }
    const float first_row = letter == 'b' ? step : s.ygradfirst;
    const float last_row = letter == 'a' ? N + 1 - L.ylabrow : N;
    gradtick(graph);
    // One line of plot area: its single step spans one text line.
    const float pitch = model::plotarea().plotlines == 1 ? h : (o.hecr - h) / (N - 1);
    // A step of zero would never advance v and the loop would not end. migry, ady and the gradtick
    // call are already done at this point.
    if (!(step > 0)) return;
    const float dx = 20 * std::cos(scales::bandangle), dy = 20 * std::sin(scales::bandangle);
    // pve as a whole text row; the letter c grid is counted in fives from it.
    const float R = float(rt::CInt(o.pve / h));
    int16_t numflag = 0;
    int cnt = 0;
    const QString caller = QLatin1String(r.name);
    for (float v = first_row; v <= last_row; v += step) {
        const int16_t pos = gradpos(v, first_row, last_row, step);
        ++cnt;
        // index goes to gradvaly. N + 1 - v falls down the rows: N 25 and v 5 give 21. A yrangeb
        // row uses -v with neg -1. The cnt forms number points instead: nbptnonum 6 gives 6, 5, 4
        // on successive passes.
        float index = N + 1 - v;
        int16_t neg = 1;
        if (letter == 'c') {
            if (ya) index = N + 1 - v, neg = 1;
            if (yb) index = -v, neg = -1;
            if (spanning)
                neg = 1, numflag = 0, index = caty ? float(model::dataset().nbptnonum - cnt + 1) : N + 1 - v;
        } else {
            // numflag shifts the label by whole text rows without moving the mark; -1 lifts it one
            // row. For letter c it stays 0, so adding it to yrow there changes nothing.
            if (ya) {
                if (letter == 'a') {
                    index = caty ? float(model::dataset().nbptnonum - cnt + 1) : N + 1 - v;
                    numflag = caty ? 0 : -1;
                    neg = L.ylabrow;
                }
            }
            if (yb) {
                neg = -1;
                if (letter == 'b' && caty)
                    index = float(cnt), numflag = 0;
                else
                    index = -v, numflag = letter == 'b' ? (picture() ? 0 : -1) : numflag;
            }
            if (spanning) index = N + 1 - v, neg = 1, numflag = 0;
        }
        // For letter a the mark climbs from pve while poslaby places the same pass's label
        // downwards from the top. With pve 400, h 16, v 2, yratio 1 and no row offsets the mark is
        // at 368, the label base at 32.
        float yrow = 0;
        if (letter == 'a')
            yrow = o.pve - (v - L.ylabrow) * h * L.yratio;
        else if (letter == 'b')
            yrow = o.pve + (v - L.ylabrow) * h * L.yratio;
        else
            yrow = (v + numflag + L.ylabrow) * h * L.yratio + L.ady * h;
        // Which kind of mark: 0 a tick, 1 a grid row, 2 nothing.
        auto kind = [&](float Y) {
            if (is(o.optgrid, "n")) return 0;
            if (letter == 'c') {
                // With R 12, rows 1, 6 and 16 become grid rows; row 11 also fits the fives but
                // lies within one row of the axis and stays a tick.
                const float q = (R - (v + 1)) / 5;
                return q == std::floor(q) && (float(v - R) > 1 || float(v - R) < -1) ? 1 : 0;
            }
            if (std::floor((v - 1) / 5) != (v - 1) / 5) return 0;
            // Rows 1, 6, 11 and so on are grid rows, except within 1 percent of pve, where they
            // would run along the x axis: for letter a and pve 400, a Y of 398 draws nothing.
            const bool inside = letter == 'a' ? float(0.99 * o.pve) > Y : float(1.01 * o.pve) < Y;
            return inside ? 1 : 2;
        };
        if (output::calcoutmode(L.inhibit) > 0) {
            output::prz_currenty(yrow, 0, 0);
            output::prz_currentx(L.posh, 0, 0);
            // Read back after the move, so the mark starts at the printer's own position and kind
            // judges that Y, apart from the screen's.
            const float X = output::prz_getcurrentx(o.prnoutmode), Y = output::prz_getcurrenty(o.prnoutmode);
            const int k = kind(Y);
            if (k == 0) {
                int32_t col = threed() ? scales::darkgrey : -1;
                if (threed())
                    output::prz_line(X, Y, X + dx, Y - dy, 0, 0, col, QString(), caller);
                else
                    output::prz_line(X, Y, X + 5, Y, 0, 0, col, QString(), caller);
            } else {
                output::prz_drawwidth(1);
                output::prz_drawstyle(1);
                if (k == 1) {
                    // The grid row is drawn as two halves from the axis. With posh 101 and 52
                    // columns the left half goes back 101 to 0 and the right half goes on 315 to
                    // 416.
                    const float right =
                        8 * float(threed() ? s.gridcols : model::plotarea().plotcols) - o.prnposh;
                    if (threed()) {
                        scales::line3pe(X, Y, X - o.prnposh, Y, scales::bandangle, 10, scales::darkgrey,
                                        outflag);
                        scales::line3pe(X, Y, X + right, Y, scales::bandangle, 10, scales::darkgrey, outflag);
                    } else {
                        int32_t col = scales::darkgrey;
                        output::prz_line(X, Y, X - o.prnposh, Y, 0, 0, col, QString(), caller);
                        col = scales::darkgrey;
                        output::prz_line(X, Y, X + right, Y, 0, 0, col, QString(), caller);
                    }
                }
                // Axis width and style 0 come back even when kind gave 2 and no line was drawn, so
                // the next tick has the right pen.
                output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
                output::prz_drawstyle(0);
            }
        }
        // Screen marks are made on a first display only; the printer side above does not depend on
        // first.
        if (first == 1) {
            output::drz_currenty(191, graph, yrow, 0, 0);
            output::drz_currentx(191, graph, L.posh, 0, 0);
            const float X = output::drz_getcurrentx(191, graph), Y = output::drz_getcurrenty(191, graph);
            const int k = kind(Y);
            if (k == 0) {
                if (threed())
                    output::drz_line(191, graph, X, Y, X + dx, Y - dy, 0, 0, scales::darkgrey, QString());
                else
                    output::drz_line(191, graph, X, Y, X + 5, Y, 0, 0, scales::black, QString());
            } else if (k == 1) {
                const float right = 8 * float(model::plotarea().plotcols) - o.prnposh;
                if (threed()) {
                    scales::axe3d(graph, X, Y, X - o.prnposh, Y, scales::bandangle, 10, scales::lightgrey);
                    scales::axe3d(graph, X, Y, X + right, Y, scales::bandangle, 10, scales::lightgrey);
                } else {
                    output::drz_line(191, graph, X, Y, X - o.prnposh, Y, 0, 0, scales::lightgrey, QString());
                    output::drz_line(191, graph, X, Y, X + right, Y, 0, 0, scales::lightgrey, QString());
                }
            }
            poslaby(graph, v, numflag, L.ady);
        }
        scales::gradvaly(index, neg, pitch, L.migry, y0, graph, pos);
        if (output::calcoutmode(L.inhibit) > 0) poslabyp(v, numflag, L.prnlabh, L.ady, outflag);
        if (letter == 'c' && threed()) {
            // Kept for the 3-D x axis; the axis line itself draws no zero label.
            const float tol = is(s.unitgrad, "o") ? 1.001f : 0.001f;
            // A value of 1 still counts as zero when unitgrad is o. A later matching row
            // overwrites an earlier one.
            if (std::fabs(float(s.ygradval)) < tol) {
                L.zerolabx = output::drz_getcurrentx(191, graph);
                L.zerolaby = (v + numflag) * h + L.ady * h - (float(o.labf) / 8 - 1.6f) * 10;
            }
        }
        // Comes last, after both label positions and the value of this row have been set.
        labgradwr(graph, s.ysigcode, first, outflag);
    }
}

void xpart3(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag) {
    auto& L = state();
    auto& o = output::state();
    L.axekind = QStringLiteral("x");
    if (!is(o.optinfoaxes, "O")) return;
    const int16_t g = core::graphslot(graph);
    auto& s = scales::state();
    const auto& a = model::plotarea();
    const QString& dates = core::state().parambuf.dates;
    if (is(dates, "o") || is(dates, "O")) {
        L.xlabfact = 0;
        L.pgxlabfact[g] = 0;
    } else {
        const double n = scales::revsigab(s.ysigcode);
        // The argument is an x value: columns left beside the y labels, turned into units, then
        // divided by pgex. 52 columns, n 5, colperpix 0.125, pgex 50 and no shift give 44.375, 355
        // and 7.1. xlabexp is read only after this call.
        xlabdigits((double(a.plotcols) - (n + 2.625)) / L.colperpix / s.pgex[g] + std::fabs(s.xshift));
        L.xlabfact = float(std::pow(10.0, L.xlabexp));
        L.pgxlabfact[g] = L.xlabfact;
    }
    const bool ya = yrangea(), yb = yrangeb();
    // Each letter serves one kind of y range. The label factor is already stored by now, even when
    // nothing more is drawn.
    if ((r.letter == 'a' && !ya) || (r.letter == 'b' && !yb) || (r.letter == 'c' && (ya || yb))) return;
    if (output::calcoutmode(L.inhibit) > 0 && !is(o.repaintflag, "o"))
        output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    // labybc turns the letter c axis row into a height with this ratio, so it is refreshed before
    // grax3.
    if (r.letter == 'c') L.linperpix = a.plotlines / o.hecr;
    const auto& c = core::state();
    // Zero must lie strictly inside the x range; an xmin of exactly 0 draws no x graduations.
    if (!(c.xmin < 0 && c.xmax > 0)) return;
    const float axisy = r.letter == 'c' ? L.posvsave : 0;
    // mid(4) drops the four letters of prog, so prog3a passes 3a.
    layouts::grax3(graph, L.posh, axisy, QLatin1String(r.name).mid(4), first, outflag);
}

} // namespace layouts

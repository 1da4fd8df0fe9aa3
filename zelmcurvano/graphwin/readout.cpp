/*
 * Turns a pointer position over a graph into the text of its x and y values, and draws the outline
 * of a dragged box. image_mousemove drives both: it stores the position in the window state, moves
 * the outline, then joins the results of readoutx and readouty through readouttext. Both readers
 * take their factors from readoutscale, filled from the current plot (Live) or from values kept
 * per graph (Saved). Polar branches read the stored pointer and category names travel through the
 * shared categname, so the position comes first and the text directly after the readers.
 */
#include "zelmcurvano/graphwin/readout.h"

#include "zelmcurvano/graphwin/display.h"

#include "draw/graphics.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/graphslot.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/numeric.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/selection.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/colours.h"

#include <cmath>
#include <limits>

namespace graphwin {
namespace {

using rt::is;
bool pictur() {
    return is(output::state().plotmode, "pictur") || is(core::state().modid, "pictur");
}
// The category name of number k of graph g; the table holds 26 names.
QString categ(int32_t k, int16_t g) {
    // Checked before the table is touched: number 26 raises a subscript error, which
    // image_mousemove catches and turns into no read-out. The graph index g is not checked here.
    if (k < 0 || k > 25) rt::raise(rt::errSubscript);
    return scales::state().pgcateg[k][g];
}

} // namespace

// A graph outside 0 to 16, or one whose stored ratio is still 0, gets 1, so callers can divide by
// the result without a test.
float clientratio(int16_t g) {
    const float r = g >= 0 && g <= 16 ? state().pgclientratio[std::size_t(g)] : 0.0f;
    return r == 0 ? 1.0f : r;
}

namespace {
// Not-xor pen: on white the band shows in its own colour, and drawn a
// second time it restores what was under it.
constexpr int notxorpen = 10;
constexpr int transparentfill = 1;

// The band is the outline of the box: the curves under it stay in sight,
// whatever fill the drawing of the graph left on the surface.
void drawband(float x1, float y1, float x2, float y2, int32_t colour) {
    const int16_t g = core::state().curgraph;
    draw::Graphics* gr = output::graphicsFor(191, g);
    // Pen mode and fill belong to the surface, not to this call, so they are read first and put
    // back afterwards. Without a surface the fallback values are never applied, since restore
    // tests gr too.
    const int mode = gr ? gr->drawMode() : 13, fill = gr ? gr->fillStyle() : transparentfill;
    const auto restore = [&] {
        if (gr) gr->setDrawMode(mode), gr->setFillStyle(fill);
    };
    if (gr) gr->setDrawMode(notxorpen), gr->setFillStyle(transparentfill);
    try {
        output::drz_line(191, g, x1, y1, x2, y2, 0, 0, colour, QStringLiteral("B"));
    } catch (...) {
        // Restored on failure as well: otherwise the next drawing on this surface would still use
        // the not-xor pen.
        restore();
        throw;
    }
    restore();
}
} // namespace

void eraseband() {
    auto& w = state();
    if (!w.bandshown) return;
    // Cleared before the drawing, so a failure in drawband cannot lead to a second erase, which
    // would paint the band again. The stored corners and colour must be those of the last drawing,
    // and the same graph must still be current, because drawband takes its surface from curgraph.
    w.bandshown = false;
    drawband(w.bandx1, w.bandy1, w.bandx2, w.bandy2, w.bandcolour);
}

bool graphkept() {
    return output::state().plotdone == QLatin1String("o");
}

ReadoutScale readoutscale(Source source, int16_t g) {
    // Every per-graph table below is indexed with this slot, not with the number the caller gave.
    g = core::graphslot(g);
    const auto& o = output::state();
    const auto& s = scales::state();
    const auto& L = layouts::state();
    const auto& c = core::state();
    const auto& w = state();
    ReadoutScale r;
    // Units per axis step and category steps come from the per-graph tables for both sources; only
    // the origin, shifts, label factors and flags differ.
    r.ex = s.pgex[g], r.ey = o.pgey[g];
    r.cx = s.pgxmaxabs[g], r.cy = s.pgymaxref[g];
    r.polar = is(model::graphs().pgpolar[g], "o");
    r.nsect = layouts::state().pgnbsect[g];
    r.pcx = L.pgpolcentre[g][1], r.pcy = L.pgpolcentre[g][2];
    if (source == Source::Live) {
        r.ox = L.posh, r.oy = o.pve;
        r.sx = s.xshift, r.sy = s.epsilon;
        // Undoes the power of ten taken out of the axis labels: an exponent of 3 gives a factor of
        // 0.001.
        r.px = std::pow(10.0, -L.xlabexp), r.py = std::pow(10.0, -s.ylabexp);
        r.wx = o.plotwidth, r.wy = o.hecr - o.margey;
        r.xmax = float(c.xmax), r.ymax = float(c.ymax);
        r.dates = is(rt::UCase(model::dataset().optdates), "O");
        r.catx = is(model::dataset().varnonum, "O") && is(model::dataset().axenonum, "X");
        r.caty = is(model::dataset().varnonum, "O") && is(model::dataset().axenonum, "Y");
        r.shx = is(rt::UCase(model::dataset().xshiftopt), "O"),
        r.shy = is(rt::UCase(model::dataset().yshiftopt), "O");
        r.semilog = is(s.ylogmode, "semilog");
        r.logone = is(s.unitgrad, "o"); // logone
    } else {
        r.ox = o.pgposh[g], r.oy = L.pgposv[g];
        r.sx = w.pgxshift[g], r.sy = s.pgepsilon[g];
        // The x labels' power of ten, kept per graph as the y one is: a graph
        // shown again reads the values of its labels, as when it was drawn.
        const double xfact = L.pgxlabfact[g];
        // A kept x factor of 0 counts as no factor and gives 1; a factor of 1000 gives 0.001, the
        // same as exponent 3 on the live side.
        r.px = xfact != 0 ? 1 / xfact : 1, r.py = rt::Div(1, s.pglogfact[g]);
        r.wx = s.pglecr[g], r.wy = s.pghecr[g] - s.pgmargey[g];
        r.xmax = s.pgxmax[g], r.ymax = s.pgymax[g];
        r.dates = is(rt::UCase(w.pgdates[g]), "O");
        r.catx = is(s.pgcatflag[g], "O") && is(s.pgcatvar[g], "X");
        r.caty = is(s.pgcatflag[g], "O") && is(s.pgcatvar[g], "Y");
        r.shx = is(s.pgxshiftopt[g], "O"), r.shy = is(s.pgyshiftopt[g], "O");
        r.semilog = is(s.pglogstate[g], "semilog");
        r.logone = is(s.pgunitgrad[g], "o");
    }
    return r;
}

// Tries dates, then categories, then polar sectors, then a plain number; kind tells readouttext
// which one was used and stays empty for the number. Pass g as a slot already, because categ uses
// it as given while readoutscale converts its own copy.
XReadout readoutx(Source source, int16_t g, float X) {
    const ReadoutScale r = readoutscale(source, g);
    auto& w = state();
    XReadout x;
    if (r.dates) {
        x.kind = QStringLiteral("date");
        const double v = rt::Div(X - r.ox, r.ex) - r.sx;
        const float t = float(v);
        int32_t d = rt::CLng(v);
        // Right of the origin the day number is one higher: 41.2 becomes 41, then day 42. The
        // largest integer is refused first, since adding one to it would overflow.
        if (X - r.ox > 0) {
            if (d == std::numeric_limits<int32_t>::max()) rt::raise(rt::errOverflow);
            ++d;
        }
        // Positions less than one day before zero all count as day 0. With a shift, -0.4 can lie
        // right of the origin and would otherwise have become day 1.
        if (t > -1 && t < 0) d = 0;
        // Day 0 gets a fixed date of its own and is not passed to the date functions.
        if (d == 0) {
            x.day = 31, x.month = 12, x.year = -1;
        } else {
            auto& t2 = core::trelvanobj();
            x.day = t2.day2(d), x.month = t2.month2(d), x.year = t2.year2(d);
        }
        return x;
    }
    if (r.catx) {
        x.kind = QStringLiteral("vnnx");
        const double t = rt::Div(X - r.ox, r.ex);
        const bool inside = std::fabs(X - r.ox) <= r.wx;
        bool zone;
        int32_t k;
        // Unshifted, the first category sits one step from the origin, and nothing is named before
        // half a step. Shifted, it starts at the origin, hence the added 1. With a step of 2 and t
        // = 4.4 the quotient is 2.2: category 2 unshifted, 3 shifted.
        if (!r.shx) {
            zone = inside && ((r.xmax > 0 && t >= r.cx / 2) || (r.xmax < 0 && t <= r.cx / 2));
            k = zone ? rt::CInt(std::fabs(rt::Div(t, r.cx))) : 0;
        } else {
            zone = inside && r.xmax != 0;
            k = zone ? rt::CInt(std::fabs(rt::Div(t, r.cx))) + 1 : 0;
        }
        w.categname = zone ? categ(k, g) : QString();
        return x;
    }
    if (r.polar) {
        x.kind = QStringLiteral("vnnx");
        // A saved graph may have another number of sectors than the table was last built for, so
        // the angles are rebuilt before they are read.
        if (source == Source::Saved) layouts::polangles(r.nsect);
        const auto& pa = layouts::state().tabangles;
        const auto angle = [&](int i) { return i < int(pa.size()) ? pa[i] : 0.0f; };
        // Each sector reaches half the spacing to both sides of its ray: with rays π/2 apart, the
        // ray at π covers 3π/4 to 5π/4.
        const float half = std::fabs(angle(2) - angle(1)) / 2;
        const float a = std::fabs(layouts::angpolar(g, w.mousex, w.mousey));
        // Just above the ray at the full turn the angle starts again from
        // 0: it is read a turn further on, in that ray's sector.
        const float turn = a + float(2 * M_PI);
        // Sector 1 is kept when no range matches, for example exactly on a border, as both
        // comparisons are strict.
        int16_t k = 1;
        for (int i = 1; i <= r.nsect; ++i) {
            const float lo = std::fabs(angle(i) - half), hi = std::fabs(angle(i) + half);
            if ((lo < a && a < hi) || (lo < turn && turn < hi)) {
                k = int16_t(i);
                break;
            }
        }
        w.categname = k >= 1 && k <= r.nsect ? categ(k, g) : QString();
        return x;
    }
    // Pixels from the origin, divided by pixels per unit, less the shift, times the label factor:
    // X = 250, origin 50, 20 pixels per unit, shift 1 and factor 1 give 9. A saved graph with a
    // zero scale reads 0 here.
    if (source == Source::Live)
        x.value = (rt::Div(X - r.ox, r.ex) - r.sx) * r.px;
    else
        x.value = r.ex == 0 ? 0 : ((X - r.ox) / r.ex - r.sx) * r.px;
    return x;
}

// The logarithmic scale is tested first, so it wins over categories and polar.
YReadout readouty(Source source, int16_t g, float Y) {
    const ReadoutScale r = readoutscale(source, g);
    auto& w = state();
    YReadout y;
    if (r.semilog) {
        y.kind = QStringLiteral("log");
        const double e = r.sy == 0 ? 0 : std::exp(std::fabs(r.sy));
        const float u = Y - r.oy;
        float v;
        // This close to the axis, 0.384 for a screen height of 768, the exponential is skipped and
        // a fixed 1 or 0 is taken.
        if (std::fabs(u) < float(core::state().scrheight * 0.0005))
            v = r.logone ? 1 : 0;
        else
            v = rt::CSng(rt::Exp(rt::Div(std::fabs(u), r.ey)));
        y.value = v + e;
        return y;
    }
    if (r.caty) {
        y.kind = QStringLiteral("vnny");
        const double ty = rt::Div(r.oy - Y, r.ey);
        const bool inside = std::fabs(r.oy - Y) <= r.wy;
        // With a category step of 10 and a positive maximum, naming starts at 5 on the live plot
        // and at 10 on a saved graph.
        const double q = source == Source::Live ? r.cy / 2 : r.cy;
        const auto number = [&] { return rt::CInt(std::fabs(rt::Div(rt::Div(Y - r.oy, r.ey), r.cy))); };
        bool zone;
        int32_t k = 0;
        if (!r.shy) {
            zone = inside && ((r.ymax > 0 && ty >= q) || (r.ymax < 0 && ty <= q));
            if (zone) k = number();
        } else {
            zone = inside && r.ymax != 0;
            if (zone) k = number() + 1;
        }
        w.categname = zone ? categ(k, g) : QString();
        return y;
    }
    if (r.polar) {
        // The value is the distance from the centre, found from the vertical offset and the sine
        // of the angle. With dx = 30, dy = -40, 5 pixels per unit and no shift, the sine is -0.8
        // and 8 / -0.8 gives 10 without its sign, which is 50 pixels at 5 per unit. The angle for
        // dx = 0 is set by hand to avoid dividing by zero.
        const float dx = w.mousex - r.pcx, dy = w.mousey - r.pcy;
        float phi;
        if (dx != 0)
            phi = std::atan(dy / dx);
        else
            phi = dy > 0 ? 1.57075f : 4.71225f;
        const float sn = std::sin(phi);
        y.value = sn == 0 ? 0 : std::fabs((rt::Div(-dy, r.ey) - r.sy) / sn);
        return y;
    }
    // Screen y grows downwards, so the subtraction is turned round to make values above the origin
    // positive.
    y.value = (rt::Div(r.oy - Y, r.ey) - r.sy) * r.py;
    return y;
}

QString readouttext(const XReadout& x, const YReadout& y, int16_t g) {
    const QString& cat = state().categname;
    // The two kinds are joined into one key, such as date and log into datelog. A pair not listed,
    // such as categories on both axes, gives an empty text; the two would share the single
    // categname anyway.
    const QString kind = x.kind + y.kind;
    double xv = x.value, yv = y.value;
    const auto fx = [&] { return scales::fmtval(axisdigitsx(g), QStringLiteral("z"), xv); };
    const auto fy = [&] { return scales::fmtval(axisdigitsy(g), QStringLiteral("z"), yv); };
    const auto ey = [&] { return rt::Format(y.value, QStringLiteral("0.00e+000")); };
    const QString date = QStringLiteral("%1/%2/%3").arg(x.day).arg(x.month).arg(x.year);
    QString xp, yp;
    if (kind.isEmpty())
        xp = fx(), yp = fy();
    else if (kind == QLatin1String("log"))
        xp = fx(), yp = ey();
    else if (kind == QLatin1String("vnny"))
        xp = fx(), yp = cat;
    else if (kind == QLatin1String("vnnx"))
        xp = cat, yp = fy();
    else if (kind == QLatin1String("vnnxlog"))
        xp = cat, yp = ey();
    else if (kind == QLatin1String("date"))
        xp = date, yp = fy();
    else if (kind == QLatin1String("datelog"))
        xp = date, yp = ey();
    else if (kind == QLatin1String("datevnny"))
        xp = date, yp = cat;
    else
        return QString();
    return QStringLiteral("x= ") + xp + QStringLiteral("  y= ") + yp;
}

void image_mousemove(int16_t inst, int16_t, int16_t, float X, float Y) {
    auto& w = state();
    const auto& c = core::state();
    const auto& o = output::state();
    // Done before the stored position changes and before the band test, which reads the late
    // drag's state.
    takelatedrag();
    w.mousex = X, w.mousey = Y;
    // Every conversion below may meet a position the scales cannot map
    // (a zero scale, a category or day beyond its range): then no read-out.
    try {
        const float r = output::drawelem().radius();
        if (X >= w.legbtnx - r && X <= w.legbtnx + r && Y >= w.legbtny - r && Y <= w.legbtny + r) {
            const int16_t i = core::graphslot(pictur() ? c.curpict : c.curgraph);
            const int16_t n = std::min(c.pgnbcourbes[i], w.pgnbshown[i]);
            if (n > 15 && windowevents().curvelist) windowevents().curvelist();
        }
        // A press kept while the progressive display still draws shows its
        // band as well; the drag itself is taken when the drawing ends.
        const bool heldwhiledrawing = w.latedrag.pressed && !w.latedrag.released && w.latedrag.inst == inst &&
                                      w.latedrag.graph == c.curgraph;
        if (is(w.optfiltre, "O") && inst >= 0 && inst <= 16 &&
            (is(w.btndown[inst], "O") || heldwhiledrawing)) {
            // The vertical position is stored divided by the window's ratio, so the band's moving
            // corner and the polar branches use the scaled value, while readouty still receives
            // the raw Y.
            w.mousey = Y / clientratio(c.curgraph);
            const int32_t band = core::isoptyes(w.optstdcolours, w.setstdcolours, QStringLiteral("n")) == 1
                                     ? 0xE7D6C2
                                     : 0x3475BF;
            output::drz_fillcolor(191, c.curgraph, output::ColorPair{});
            // Only the band to the pointer stays: the one of the last move goes.
            eraseband();
            // The corners and colour are recorded only after this drawing succeeds, so eraseband
            // repeats exactly what is on the surface.
            drawband(w.downx, w.downy, w.mousex, w.mousey, band);
            w.bandshown = true;
            w.bandx1 = w.downx, w.bandy1 = w.downy, w.bandx2 = w.mousex, w.bandy2 = w.mousey;
            w.bandcolour = band;
        }
        if (o.optpreview.contains(QLatin1Char('o'))) return;
        if (!is(o.optinfoaxes, "O")) return; // optinfo
        if (!is(c.modid, "pictur") && !(graphkept() && is(c.modid, "trelvan"))) return;

        const Source source = pictur() ? Source::Saved : Source::Live;
        const int16_t g = core::graphslot(source == Source::Saved ? c.curpict : c.curgraph);
        w.mousey = Y / clientratio(g);
        // Cleared before the conversions, so one that fails leaves no text of the previous
        // position behind.
        output::drawelem().cls_img(191, g);
        if (source == Source::Saved &&
            ((scales::state().pgex[g] == 0 && !is(curves::getpolar(), "O")) || o.pgey[g] == 0)) {
            auto& cs = core::state();
            w.anomalytext = core::msg(104) + QString::number(cs.curpict) + QStringLiteral(". ");
            cs.topgraph = 16;                      // lastgraph
            cs.graphanomaly = QStringLiteral("o"); // anomalyflag
            return;
        }
        // Both readers run before the text is built, as either may set the category name.
        const XReadout x = readoutx(source, g, X);
        const YReadout y = readouty(source, g, Y);
        QString text = readouttext(x, y, g);
        if ((w.fractstate.isEmpty() || is(w.fractstate, "o2") || is(w.fractstate, "o3")) &&
            is(output::state().fractimg, "O") && is(w.palstate, "n")) {
            int32_t colour = output::drz_point(191, g, X, Y);
            // A colour without a palette index shows as empty bars; index 3 shows as |3|.
            const int16_t k = services::palindex(colour);
            text += k == -1 ? QStringLiteral(" - ||") : QStringLiteral(" - |%1|").arg(k);
        }
        output::drawelem().print_str(191, g, text, 0, 0);
    } catch (const rt::Error&) {}
}

} // namespace graphwin

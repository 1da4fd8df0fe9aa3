/*
 * Draws the x axis of a plot and the colour bands around it, on the screen and on the printer
 * side, flat or in 3-D. Each prefix function reads the shared output, core and scales state, picks
 * a case by the sign of the y range and fills a table of bands and segments. drawcase then draws
 * from that table, the screen part first and the printer part after it. In 3-D it hands each
 * segment to axe3d or line3pe, which build the depth from shifted copies of the line. The plane
 * colour stays in the scales state, so one answer serves later calls.
 */
#include "zelmcurvano/scales/axes.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>
#include <vector>

namespace scales {

namespace {

// Both are about 0.707, so a depth of 10, doubled to 20, shifts a line by about 14 units in x and
// in y. line3pe does not use them: it works from the angle it is given.
const float cosa = float(std::cos(double(bandangle))), sina = float(std::sin(double(bandangle)));
constexpr int32_t yellow = 0x00FFFF, pale = 0xE6E6E6, grey = 0xC0C0C0, pink = 0xC080FF;

bool active(int16_t outflag) {
    return output::calcoutmode(output::prz_inhibit(outflag)) > 0;
}

// Asks the plane colour; false when the question was closed.
bool askplane() {
    State& s = state();
    const QString a = messages::inputdlg(core::msg(847), core::msg(848), QStringLiteral("1"), 0, 0);
    // The switch is tested before the answer is compared, so a closed question leaves planecolor
    // as it was and does not count as a wrong answer.
    if (core::isswitch(3)) return false;
    static const int32_t colours[] = {0xEFEFEF, 0x808080, 0xB3CA62, 0x00FFFF};
    for (int i = 0; i < 4; ++i) {
        // The match is exact: "3" gives 0xB3CA62, but " 1" with a leading space matches nothing
        // and falls through to the message and white below.
        if (a == QString::number(i + 1)) {
            s.planecolor = colours[i];
            return true;
        }
    }
    core::showmsg(0, core::msg(849), 64, core::msg(37));
    s.planecolor = 0xFFFFFF;
    return true;
}

// A filled rectangle from the corner x, y. w and h are signed: a negative h makes the band run
// towards y = 0.
struct Band {
    float x, y, w, h;
    int32_t colour;
};
struct Seg {
    float x1, x2, y;
};
// What one x-axis procedure draws in one case.
struct AxisCase {
    std::vector<Band> bands, bands3d, picture, picture3d;
    Seg screen;
    std::vector<Seg> screen3d;
    Seg printer;
    QString tag;
    std::vector<Seg> printer3d;
};

// Without the two flags, 0..10 gives a, -10..0 gives b and -5..5 gives c. The test for a comes
// first, so a range of 0..0 is an a. yminneg keeps a range out of a even when ymin is not
// negative.
char letter() {
    const auto& c = core::state();
    if (c.ymin >= 0 && !c.yminneg) return 'a';
    if (c.ymax <= 0 || c.ymaxneg) return 'b';
    return 'c';
}

// The plot geometry the tables read.
struct Geo {
    // B is hecr + margey. With pve 400 and a screen height of 480, below() fills y from 400 to 480
    // and above() fills from 400 up to 0.
    float pve, margey, hecr, lecr, sw, sh, B;
    Band below(float w) const { return {0, pve, w, sh - pve, grey}; }
    Band above() const { return {0, pve, sw, -pve, grey}; }
    Band top(float w) const { return {0, margey, w, -margey, grey}; }
    Band under(float y) const { return {0, y, sw, sh - y, grey}; }
};

Geo geo() {
    const auto& o = output::state();
    const auto& c = core::state();
    // The values are matched to the members by position, so a member added to Geo or moved there
    // needs the same change here.
    return {o.pve, o.margey, o.hecr, o.plotwidth, c.screenw, c.screenh, o.hecr + o.margey};
}

// Works on a copy, so the grey band it was made from keeps its colour.
Band pinkof(Band b) {
    b.colour = pink;
    return b;
}

void drawcase(int16_t graph, const AxisCase& k, int16_t first, int16_t outflag) {
    const auto& o = output::state();
    const bool printer = active(outflag);
    // This width serves the flat axis line at the end; in 3-D line3pe sets its own widths.
    if (printer) output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    const bool d3 = o.optt3d == QLatin1String("O");
    const bool picture = o.fractimg == QLatin1String("O");
    const auto box = [&](const Band& b) {
        output::drz_line(191, graph, b.x, b.y, b.x + b.w, b.y + b.h, 0, 0, b.colour, QStringLiteral("BF"));
    };
    if (first == 1) {
        // Skipped on a repaint, marked by a small "o", while the other two flags use a capital
        // "O". The picture bands below do not look at repaintflag.
        if (!picture && o.repaintflag != QLatin1String("o"))
            for (const Band& b : d3 ? k.bands3d : k.bands) box(b);
        // prefix3 fills picture3d in its case a; in the other cases a 3-D picture gets no band.
        if (picture)
            for (const Band& b : d3 ? k.picture3d : k.picture) box(b);
        if (d3) {
            for (const Seg& l : k.screen3d) axe3d(graph, l.x1, l.y, l.x2, l.y, bandangle, 10, black);
        } else {
            const auto& sc = state();
            output::drz_line(191, graph, k.screen.x1, k.screen.y, k.screen.x2, k.screen.y, 0, 0, sc.axiscolor,
                             QString());
        }
    }
    // Outside the test on first, so a redraw with first = 0 still reaches the printer side.
    if (!printer) return;
    if (d3) {
        for (const Seg& l : k.printer3d) line3pe(l.x1, l.y, l.x2, l.y, bandangle, 10, black, outflag);
    } else {
        int32_t colour = -1;
        output::prz_line(k.printer.x1, k.printer.y, k.printer.x2, k.printer.y, 0, 0, colour, QString(),
                         k.tag);
    }
}

} // namespace

void axe3d(int16_t graph, float x1, float y1, float x2, float y2, float, int16_t depth, int32_t colour) {
    // Widened to 32 bits before the result is used, and doubled: depth counts half the length of
    // the slanted edges.
    const int32_t d = 2 * int32_t(depth);
    output::drz_drawwidth(191, graph, 2);
    if (colour == black) output::drz_line(191, graph, x1, y1, x2, y2, 0, 0, black, QString());
    output::drz_drawwidth(191, graph, 1);
    // -1 stands for no band. Black gives yellow and lightgrey gives pale; other colours, darkgrey
    // among them, change the pen width and draw nothing.
    const int32_t band = colour == black ? yellow : colour == lightgrey ? pale : -1;
    if (band >= 0) {
        output::drz_line(191, graph, x1, y1, x1 + d * cosa, y1 - d * sina, 0, 0, band, QString());
        output::drz_line(191, graph, x2, y2, x2 + d * cosa, y2 - d * sina, 0, 0, band, QString());
    }
    output::drz_drawwidth(191, graph, 1);
    if (band < 0) return;
    // Copies of the line every 3 units along the slant: for depth 10, k runs 1, 4, 7, 10, 13, 16,
    // 19, so seven copies. Depth 0 gives none.
    for (int32_t k = 1; k <= d; k += 3)
        output::drz_line(191, graph, x1 + k * cosa, y1 - k * sina, x2 + k * cosa, y2 - k * sina, 0, 0, band,
                         QString());
}

void line3pe(float x1, float y1, float x2, float y2, float angle, int16_t depth, int32_t colour,
             int16_t outflag) {
    if (!active(outflag)) return;
    State& s = state();
    if (!s.planeasked) {
        // Set before the question, so closing it does not bring it up again: that call draws
        // nothing, and the next one draws with the planecolor already in the state.
        s.planeasked = true;
        if (!askplane()) return;
    }
    const float ca = std::cos(angle), sa = std::sin(angle);
    const int32_t d = 2 * int32_t(depth);
    const QString tag = QStringLiteral("line3pe");
    const auto line = [&](float ax, float ay, float bx, float by, int32_t c) {
        output::prz_line(ax, ay, bx, by, 0, 0, c, QString(), tag);
    };
    output::prz_drawwidth(2);
    if (colour == black) line(x1, y1, x2, y2, black);
    output::prz_drawwidth(1);
    // Unlike axe3d, both edges are drawn for any colour. One that is neither black nor a grey gets
    // two darkgrey edges and then stops at the band test.
    const int32_t strokes = colour == black ? s.planecolor : darkgrey;
    line(x1, y1, x1 + d * ca, y1 - d * sa, strokes);
    line(x2, y2, x2 + d * ca, y2 - d * sa, strokes);
    output::prz_drawwidth(1);
    const int32_t band = colour == black                             ? s.planecolor
                         : colour == lightgrey || colour == darkgrey ? darkgrey
                                                                     : -1;
    if (band < 0) return;
    for (int32_t k = 1; k <= d; k += 3) line(x1 + k * ca, y1 - k * sa, x2 + k * ca, y2 - k * sa, band);
}

void prefix1(int16_t graph, int16_t first, int16_t outflag) {
    const Geo g = geo();
    const State& s = state();
    const auto& a = model::plotarea();
    const bool usual = core::state().xmax > 0;
    // Three right ends are in play: u is the plot width, gc the grid width at 8 units a column (65
    // columns give 520), and ge the printer's grid end.
    const float gc = 8.0f * s.gridcols, ge = s.gridendp, u = g.lecr;
    const QString tag = QStringLiteral("prefix1");
    AxisCase k;
    k.tag = tag;
    switch (letter()) {
    case 'a':
        if (usual) {
            k.bands = k.bands3d = {g.below(u), g.top(u)};
            k.picture = {pinkof(g.below(u))};
            k.screen3d = {{1, gc, g.pve}, {1, gc, g.margey}};
            // The tag goes out with the flat printer line; line3pe uses a tag of its own in 3-D.
            k.tag = QStringLiteral("prefix1-axe Ox");
            k.printer3d = {{1, u, g.margey}, {1, ge, g.pve}};
        } else {
            k.screen3d = {{1, u, g.pve}};
            k.printer3d = {{1, ge, g.pve}};
        }
        k.screen = k.printer = {1, u, g.pve};
        break;
    case 'c':
        if (usual) {
            // This band starts below the plot lines and not at B: margey 20, 22 lines and scale 1
            // give 20 + 16 * 22 = 372. There is no picture band when the y range has both signs.
            const Band under = g.under(g.margey + 16 * a.plotlines * output::state().vscale);
            k.bands = {under, g.top(u)};
            k.bands3d = {under};
            k.screen3d = {{1, gc, g.pve}};
        } else {
            k.screen3d = {{1, u, g.pve}};
        }
        k.screen = k.printer = {1, u, g.pve};
        k.printer3d = {{1, ge, g.pve}};
        break;
    default:
        if (usual) {
            k.bands = {g.above(), g.under(g.B)};
            k.bands3d = {{1, g.pve, g.sw, -g.pve, grey}, g.under(g.B)};
            k.picture = {pinkof(g.above())};
            k.screen = k.printer = {1, u, g.pve};
            k.screen3d = {{1, gc, g.pve}, {1, gc, g.B}};
            k.printer3d = {{1, ge, g.pve}, {1, ge, g.B}};
        } else {
            // The one case here that moves the axis right by the margin columns: 5 columns give
            // 40, so a width of 560 runs from 41 to 600.
            const float m = 8 * a.margcols;
            k.screen = k.printer = {m + 1, m + u, g.pve};
            k.screen3d = {{m + 1, m + u, g.pve}};
            k.printer3d = {{m + 1, m + ge, g.pve}};
        }
        break;
    }
    drawcase(graph, k, first, outflag);
}

void prefix2(int16_t graph, float yaxtop, int16_t first, int16_t outflag) {
    const Geo g = geo();
    const State& s = state();
    const auto& o = output::state();
    const int32_t cols = 8 * int32_t(model::plotarea().margcols);
    // The margin is scaled by font size for each side on its own, so the axis may start at
    // different places: 5 columns with font 10 over labd 12 shift the screen by about 33, and font
    // 8 over prnlabd 12 shifts the printer by a little under 27. Both divisors must be non-zero.
    // This sh is a shift, not the screen height in g.sh.
    const float sh = cols * core::state().graphfontsize / o.labd;
    const float p = cols * s.pfontsize / o.prnlabd;
    const float u = g.lecr, ge = s.gridendp;
    AxisCase k;
    k.tag = QStringLiteral("prefix2");
    k.screen = {sh + 1, sh + u, g.pve};
    k.printer = {p + 1, p + u, g.pve};
    switch (letter()) {
    case 'a':
        k.bands = k.bands3d = {g.below(g.sw), g.top(sh + u)};
        k.picture = {pinkof(g.below(u))};
        k.screen3d = {{sh + 1, sh + u, g.pve}, {sh + 1, sh + u, g.margey}};
        k.printer3d = {{p + 1, p + ge, g.pve}, {p + 1, p + ge, g.margey}};
        break;
    case 'c':
        k.bands = {g.under(g.B), g.top(sh + u)};
        k.bands3d = {g.under(g.B)};
        k.screen3d = {{sh + 1, sh + u, g.pve}};
        k.printer3d = {{p + 1, p + ge, g.pve}};
        break;
    default:
        k.bands = k.bands3d = {g.under(g.B), g.above()};
        k.picture = {pinkof(g.above())};
        k.screen3d = {{sh + 1, sh + u, g.pve}, {sh + 1, sh + u, g.B}};
        // The one use of yaxtop: the second printer line lies at hecr + yaxtop, while the screen
        // has it at B.
        k.printer3d = {{p + 1, p + ge, g.pve}, {p + 1, p + ge, g.hecr + yaxtop}};
        break;
    }
    drawcase(graph, k, first, outflag);
}

void prefix3(int16_t graph, int16_t first, int16_t outflag) {
    const Geo g = geo();
    const float u = g.lecr, ge = state().gridendp;
    AxisCase k;
    k.tag = QStringLiteral("prefix3");
    k.screen = k.printer = {1, u, g.pve};
    switch (letter()) {
    case 'a':
        k.bands = k.bands3d = {g.below(g.sw), g.top(u)};
        // Filling picture3d as well keeps the pink band when a picture is shown in 3-D.
        k.picture = k.picture3d = {pinkof(g.below(u))};
        k.screen3d = {{1, u, g.pve}, {1, u, g.margey}};
        k.printer3d = {{1, ge, g.pve}, {1, ge, g.margey}};
        break;
    case 'c':
        k.bands = {g.under(g.B), g.top(u)};
        k.bands3d = {g.under(g.B)};
        k.screen3d = {{1, u, g.pve}};
        k.printer3d = {{1, ge, g.pve}};
        break;
    default:
        k.bands = k.bands3d = {g.above(), g.under(g.B)};
        k.picture = {pinkof(g.above())};
        k.screen3d = {{1, u, g.pve}, {1, u, g.B}};
        k.printer3d = {{1, ge, g.pve}, {1, ge, g.B}};
        break;
    }
    drawcase(graph, k, first, outflag);
}

} // namespace scales

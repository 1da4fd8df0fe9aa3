#include "zelmcurvano/layouts/layout3.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/axes.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/xgrad.h"

#include <cmath>

namespace layouts {
namespace {

constexpr int32_t pink = 0xC080FF, lightgrey = 0xC0C0C0, blue = 0xFF0000;

bool is(const QString& s, const char* v) {
    return s == QLatin1String(v);
}
bool picture() {
    return is(output::state().fractimg, "O");
}
bool threed() {
    return is(output::state().optt3d, "O");
}
int16_t slot(int16_t graph) {
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    return graph;
}

} // namespace

float axis3x(int16_t graph) {
    const int16_t g = slot(graph);
    auto& o = output::state();
    const auto& c = core::state();
    const float xl = std::fabs(float(c.xmin)), xr = std::fabs(float(c.xmax));
    float axisx = 0;
    if (picture()) {
        axisx = float(rt::CInt(o.plotwidth * divs(xl, std::fabs(sums(float(c.xmin), -float(c.xmax))))));
    } else {
        // The axis sits 5 units into its 8-unit text column.
        const float share = sumdivs(xl, xr, xl);
        axisx = 8 * std::floor((o.plotwidth - 16) / share / 8) + 5;
        const float w = 8 * float(scales::revsigab(scales::state().ysigcode));
        if (!(float(o.plotwidth - w) > axisx)) axisx = 8 * std::floor((o.plotwidth - 16 - w) / share / 8) + 5;
    }
    state().posh = o.prnposh = o.pgposh[g] = axisx;
    return axisx;
}

float axis3top(char letter) {
    const auto& o = output::state();
    const bool negtop = yrangeb();
    if (letter == 'a') return negtop ? 24 : 17;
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
    output::drz_line(191, graph, o.plotwidth, 0, float(c.scrwidth) - o.plotwidth, c.screenh, 0, 1, band, bf);
    framebands(graph);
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
    if (r.letter == 'c') bottom = float(mindbl(o.hecr + d, 0.95 * core::state().scrheight));
    if (threed()) {
        scales::line3pe(x, d, x, bottom, scales::bandangle, 10, scales::black, outflag);
        return;
    }
    output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    int32_t none = -1;
    output::prz_line(x, d, x, bottom, 0, 0, none, QString(), QLatin1String(r.name));
    output::prz_drawwidth(1);
}

void xpart3(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag) {
    auto& L = state();
    auto& o = output::state();
    L.axekind = QStringLiteral("x");
    if (!is(o.optinfoaxes, "O")) return;
    const int16_t g = slot(graph);
    auto& s = scales::state();
    const auto& a = acquisition::state();
    const QString& dates = core::state().parambuf.dates;
    if (is(dates, "o") || is(dates, "O")) {
        L.xlabfact = 0;
        L.pgxlabfact[g] = 0;
    } else {
        const double n = scales::revsigab(s.ysigcode);
        xlabdigits((double(a.plotcols) - (n + 2.625)) / L.colperpix / s.pgex[g] + std::fabs(s.xshift));
        L.xlabfact = float(std::pow(10.0, L.xlabexp));
        L.pgxlabfact[g] = L.xlabfact;
    }
    const bool ya = yrangea(), yb = yrangeb();
    if ((r.letter == 'a' && !ya) || (r.letter == 'b' && !yb) || (r.letter == 'c' && (ya || yb))) return;
    if (output::calcoutmode(L.inhibit) > 0 && !is(o.repaintflag, "o"))
        output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    if (r.letter == 'c') L.linperpix = a.plotlines / o.hecr;
    const auto& c = core::state();
    if (!(c.xmin < 0 && c.xmax > 0)) return;
    const float axisy = r.letter == 'c' ? L.posvsave : 0;
    scales::grax3(graph, L.posh, axisy, QLatin1String(r.name).mid(4), first, outflag);
}

} // namespace layouts

/*
 * Draws the y graduations row by row, each with a tick or grid line and a label, for the screen,
 * the printer or both. ygraduations finds the layout record and hands it to a Grad, whose run
 * fixes the row range and scale once and then loops. Within a row the order matters: the mark is
 * drawn with the pen on the axis, the pen is then moved to the label place, gradvaly works out the
 * value, and labgradwr writes at the pen. Both sides share the same row values and the layouts and
 * scales state, so a row is finished before the next begins.
 */
#include "zelmcurvano/layouts/ygrad.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/layouts/labelpos.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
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

// The three bytes of each colour are equal, so the order of red and blue makes no difference.
constexpr int32_t white = 0xFFFFFF, darkgrey = 0x808080, lightgrey = 0xC0C0C0;

using rt::is;

bool printeron() {
    return output::calcoutmode(state().inhibit) > 0;
}

bool ycategories() {
    return is(model::dataset().axenonum, "Y");
}

// The range case of y, tested afresh for each row: 'b' wins when both a
// and b hold (all values zero).
char rangecase() {
    if (yrangeb()) return 'b';
    if (yrangea()) return 'a';
    return 'c';
}

// One run of the phase for one layout record.
struct Grad {
    const LayoutRec& r;
    int16_t graph, first, outflag;
    int16_t N = 0;
    float h = 0, rowh = 0, first_row = 1, last_row = 0, step = 1;
    float origin = 0; // added to every label value

    bool named(const char* n) const { return is(QLatin1String(r.name), n); }
    bool d1() const { return r.digit == 1; }

    // With N = 25, case c runs to row 26 in prog1a, prog2a and prog1b. In the other cases prog1a
    // and prog2a give up ylabrow rows of those 26, and the remaining layouts stop at 25.
    float lastrow(char rc) const {
        const int16_t lr = state().ylabrow;
        if (named("prog1a") || named("prog2a"))
            return rc == 'c' ? N + 1 : N + 1 - lr; // prog2a in case c as prog1a
        if (named("prog1b")) return rc == 'c' ? N + 1 : N;
        return N;
    }

    // migry, the label value of smallest magnitude of the spanning case.
    void prescan() {
        auto& L = state();
        const auto& c = core::state();
        L.migry = 0;
        origin = 0;
        if (rangecase() != 'c') return;
        // With yminneg set, letter c takes ymin as a magnitude, so a stored 11 gives an origin of
        // -11.
        origin = float(r.letter == 'c' && c.yminneg ? -c.ymin : c.ymin);
        const double ey = output::state().pgey[graph];
        const int r0 = r.letter == 'c' && is(output::state().fractimg, "O") ? 0 : 1;
        double v = float(float(N - r0) * h / ey + origin);
        L.migry = std::fabs(v);
        // For y from -11 to 9 with h = 16 and ey = 18.8, 13 lines up gives 208 / 18.8 - 11 = 0.064
        // and 12 lines gives -0.787, so migry ends at 0.064. gradvaly receives it for each label.
        for (float j = step; j <= N; j += step) {
            v = float(float(N - j) * h / ey + origin);
            if (std::fabs(v) < std::fabs(L.migry)) L.migry = v;
        }
    }

    // n and d go to gradvaly for the value; f is a row offset for ticky and the label placement.
    struct Row {
        float n;
        int16_t d, f;
    };
    // Numeric rows above the axis count down from the top, since k grows the other way: N = 25
    // turns k = 1 into 25. Categories use cnt, the number of rows drawn so far, because k may
    // advance by more than 1: three categories at rows 0, 8 and 16 give 3, 2 and 1.
    Row rowvalues(char rc, float k, int cnt) const {
        const bool cat = ycategories();
        const int16_t lr = state().ylabrow;
        const float top = N + 1 - k;
        const int16_t nb = model::dataset().nbptnonum;
        if (rc == 'a') {
            if (named("prog1a") || named("prog2a"))
                return cat ? Row{float(nb - cnt + 1), lr, 0} : Row{top, lr, -1};
            if (r.digit == 1) return {top, 1, 0};
            return {top, 1, -1};
        }
        if (rc == 'b') {
            if ((named("prog1b") || named("prog2b")) && cat) return {float(cnt), -1, 0};
            if (named("prog1b")) return {-k, -1, int16_t(is(output::state().fractimg, "O") ? 0 : -1)};
            if (r.digit == 1) return {-k, -1, -1};
            return {-k, -1, 0};
        }
        if (r.letter == 'c') return cat ? Row{float(nb - cnt + 1), 1, 0} : Row{top, 1, 0};
        return {top, 1, -1};
    }

    // Letters a and b measure from the x axis, where row ytickrow lies: with ytickrow 1, pve 416,
    // h 16 and yratio 1, row 6 of letter a is at 416 - 80 = 336. Letter c measures from the top
    // and adds ady so that a row meets the axis.
    float ticky(float k, int16_t f) const {
        const auto& L = state();
        const float pve = output::state().pve;
        if (r.letter == 'a') return pve - (k - L.ytickrow) * h * L.yratio;
        if (r.letter == 'b') return pve + (k - L.ytickrow) * h * L.yratio;
        return (k + f + L.ytickrow) * h * L.yratio + L.ady * h;
    }

    bool majorrow(float k) const {
        if (is(output::state().optgrid, "n")) return false;
        if (r.letter != 'c') return std::fmod(k - 1, 5.0f) == 0;
        // Every fifth row is counted from the axis, not from row 1. With pve = 205 and h = 16, P
        // is 13 and rows 2, 7, 17 and 22 qualify. Row 12, on the axis itself, passes the first
        // test and is held back by the second, so it keeps its tick.
        const float P = float(rt::CInt(output::state().pve / h));
        return std::fmod(P - k - 1, 5.0f) == 0 && std::fabs(k - P) > 1;
    }

    bool gridfits(float Y) const {
        // Refuses a line within 1 % of the x axis, which it would cover: at pve = 416 letter a
        // needs Y below 411.84. Such a row gets no tick either, as mark has already chosen the
        // grid line.
        const float pve = output::state().pve;
        if (r.letter == 'a') return 0.99f * pve > Y;
        if (r.letter == 'b') return 1.01f * pve < Y;
        return true;
    }

    // The grid line ends: printer (leftp, poshp) or screen (lefts, posh).
    void gridends(bool printer, float X, float& x1, float& x2) const {
        const auto& o = output::state();
        const auto& a = model::plotarea();
        const bool d3 = is(o.optt3d, "O");
        const float left = printer ? a.margcols * 8 * scales::state().pfontsize / o.prnlabd
                                   : float(a.margcols * 8) * o.labf / o.labd;
        const float axis = printer ? o.prnposh : state().posh;
        const int16_t cols = d3 ? scales::state().gridcols : a.plotcols;
        x1 = X;
        if (d1()) {
            // X is the pen on the axis, so taking axis off again leaves the right edge of the
            // columns: X = axis = 52 and 70 columns end at 560.
            x2 = X + cols * 8 - axis;
        } else if (!d3) {
            x1 = left + 1, x2 = X;
        } else if (named("prog2c")) {
            x1 = left + 1, x2 = left + o.plotwidth;
        } else {
            // In 3-D the line starts at the axis and runs left, the reverse of the flat case.
            x2 = left + 1;
        }
    }

    void tick(bool printer, float X, float Y) const {
        const bool d3 = is(output::state().optt3d, "O");
        // Flat ticks point away from the plot, left for digit 1 and right for digit 2; in 3-D they
        // run 20 units along the band angle instead.
        float x2 = X + (d1() ? -5.0f : 5.0f), y2 = Y;
        int32_t colour = printer ? -1 : 0;
        if (d3) {
            x2 = X + 20 * std::cos(scales::bandangle);
            y2 = Y - 20 * std::sin(scales::bandangle);
            colour = darkgrey;
        }
        if (printer)
            output::prz_line(X, Y, x2, y2, 0, 0, colour, QString(), QStringLiteral("ygrad"));
        else
            output::drz_line(191, graph, X, Y, x2, y2, 0, 0, colour, QString());
    }

    void gridline(bool printer, float X, float Y) const {
        if (!gridfits(Y)) return;
        float x1 = 0, x2 = 0;
        gridends(printer, X, x1, x2);
        if (is(output::state().optt3d, "O")) {
            if (printer)
                scales::line3pe(x1, Y, x2, Y, scales::bandangle, 10, named("prog1a") ? lightgrey : darkgrey,
                                outflag);
            else
                scales::axe3d(graph, x1, Y, x2, Y, scales::bandangle, 10, lightgrey);
            return;
        }
        if (printer) {
            int32_t colour = darkgrey;
            output::prz_line(x1, Y, x2, Y, 0, 0, colour, QString(), QStringLiteral("ygrid"));
        } else {
            output::drz_line(191, graph, x1, Y, x2, Y, 0, 0, lightgrey, QString());
        }
    }

    void mark(bool printer, float k, float X, float Y) const {
        if (!majorrow(k)) {
            tick(printer, X, Y);
            return;
        }
        // The grid line style is set for this one line and put back below, otherwise the ticks
        // that follow would take it over.
        if (printer) {
            output::prz_drawwidth(1);
            output::prz_drawstyle(1);
        }
        gridline(printer, X, Y);
        if (printer) {
            output::prz_drawwidth(int16_t(rt::CInt(output::state().prnaxeswidth)));
            output::prz_drawstyle(0);
        }
    }

    void run() {
        auto& L = state();
        const auto& o = output::state();
        auto& s = scales::state();
        // graph indexes pgey in prescan, so the range is checked first.
        if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
        scales::semilogy();
        ygradscale();
        N = model::plotarea().plotlines;
        h = 16 * o.vscale;
        // Read only after semilogy and ygradscale have run; prescan in turn needs N, h and step in
        // place.
        step = s.ygradstep;
        // The letter-b layouts of digits 1 and 2 begin one step down instead of at ygradfirst.
        first_row = named("prog1b") || named("prog2b") ? step : s.ygradfirst;
        last_row = lastrow(rangecase());
        prescan();
        if (r.letter == 'c') {
            float pve = o.pve, res = o.vscale;
            int16_t n = N;
            // The fraction of a text line between the axis and the nearest whole line: pve = 205
            // and h = 16 give 12.8125 - 13 = -0.1875, a shift of 3 units up for every row.
            L.ady = core::trelvanobj().xady(pve, n, res);
        }
        int cnt = 0;
        gradtick(graph);
        // One line of plot area: its single step spans one text line.
        rowh = N == 1 ? h : (o.hecr - h) / float(N - 1);
        if (!(step > 0)) return; // no step, no rows
        const bool prn = printeron();
        for (float k = first_row; k <= last_row; k += step) {
            const int16_t q = gradpos(k, first_row, last_row, step);
            ++cnt;
            const char rc = rangecase();
            const Row w = rowvalues(rc, k, cnt);
            if (named("prog2a") || named("prog2b")) origin = rc == 'c' ? float(core::state().ymin) : 0;
            const float ty = ticky(k, w.f);
            if (prn) {
                output::prz_currentx(o.prnposh, 0, 0);
                output::prz_currenty(ty, 0, 0);
                const float X = output::prz_getcurrentx(o.prnoutmode),
                            Y = output::prz_getcurrenty(o.prnoutmode);
                mark(true, k, X, Y);
            }
            if (first == 1) {
                output::drz_currentx(191, graph, L.posh, 0, 0);
                output::drz_currenty(191, graph, ty, 0, 0);
                const float X = output::drz_getcurrentx(191, graph), Y = output::drz_getcurrenty(191, graph);
                mark(false, k, X, Y);
                // Has to follow mark, since it moves the pen away from the axis to the place of
                // the label.
                poslaby(graph, k, w.f, L.ady);
            }
            scales::gradvaly(w.n, w.d, rowh, L.migry, origin, graph, q);
            if (prn) poslabyp(k, w.f, L.prnlabh, L.ady, outflag);
            // In case c the row that reads zero has its tick but no label, so 25 rows carry 24
            // labels.
            if (!(rc == 'c' && std::fabs(s.ygradval) < 0.00001)) labgradwr(graph, s.ysigcode, first, outflag);
        }
        // Only these two layouts close the comments file, and only when its slot is in use; after
        // the others it stays open.
        if ((named("prog1a") || named("prog1b")) && core::state().fileslots[core::setfile_comments] != 0)
            core::closefile(core::setfile_comments);
    }
};

} // namespace

void gradtick(int16_t graph) {
    output::drz_forecolor(191, graph, is(output::state().fractimg, "O") ? white : 0);
}

void labgradwr(int16_t graph, int16_t, int16_t first, int16_t outflag) {
    // Takes its inhibition from outflag, not from the layouts state that printeron uses.
    const bool prn = output::calcoutmode(output::prz_inhibit(outflag != 0)) > 0;
    const auto& a = model::dataset();
    // Category names return before the bottom-of-page test, which holds for numbers only.
    if (is(a.axenonum, "Y") && is(a.varnonum, "O")) {
        const QString& name = scales::state().gradlabel;
        if (first == 1) output::drz_print(191, graph, name, 0, 0);
        if (prn) output::prz_print(name, 0);
        return;
    }
    if (first == 1) scales::labgrady(graph);
    const int16_t m = output::state().prnoutmode;
    if (prn && output::prz_getcurrenty(m) < 0.97f * output::prz_getscaleheight(m)) scales::labgradyp(outflag);
}

void ygraduations(int16_t graph, int16_t first, int16_t outflag) {
    const LayoutRec* r = layoutrec(core::state().procname);
    // An unknown code or a digit 3 layout draws nothing here.
    if (!r || r->digit == 3) return;
    Grad{*r, graph, first, outflag}.run();
}

} // namespace layouts

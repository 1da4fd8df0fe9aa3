/*
 * Draws the curves of one graph, on the screen and, when the output mode asks for it, on the
 * printer. After the options are cached, a computed picture takes a path of its own; other graphs
 * get a preparation and then two passes over the curves. The first pass sets colours, titles and
 * regression lines for every curve, the second draws the points. Both work on the shared
 * curcourbe, which is set before each curve. Errors are handled group by group, so one failed
 * group need not end the drawing.
 */
#include "zelmcurvano/curves/curveloop.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/curcolor.h"
#include "zelmcurvano/curves/curident.h"
#include "zelmcurvano/curves/legend.h"
#include "zelmcurvano/curves/loopsteps.h"
#include "zelmcurvano/curves/onecurve.h"
#include "zelmcurvano/curves/polarcurve.h"
#include "zelmcurvano/curves/printpass.h"
#include "zelmcurvano/curves/regression.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titleline.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/layouts/pointgrid.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/zoom.h"
#include <QElapsedTimer>
#include <cmath>
#include <optional>
#include <vector>

namespace curves {
namespace {

using rt::is;

// An element of a table, error 9 outside it.
template <class T> auto& cell(T& t, int i) {
    // The sign is tested first, because the cast below would turn a negative index into a huge
    // one.
    if (i < 0 || i >= int(t.size())) rt::raise(rt::errSubscript);
    return t[std::size_t(i)];
}

// The message of a slow picture waits for half a minute: the old program
// compared a fraction of a day with 30, so it never appeared.
constexpr double slowpicture = 30;

// One run of the loop. Every statement group runs through step(): an error
// gets the standard question, Yes going on with the next group and No
// abandoning the loop (the recovery has run).
struct Loop {
    // courbes() has checked that graph lies in 0..16 before a Loop is built.
    int16_t graph, first, outflag;
    // Once true it stays true for the run, and step() then refuses every further group.
    bool abandoned = false;
    // Stays at -0.5 unless xmax is zero or negative; prepare() then puts the titles at margcols.
    float titlecol = -0.5f;
    // Indexed by curve number from 1, entry 0 being unused. It stays empty when no regression is
    // available, so readers compare the curve with its size first.
    std::vector<RegEnds> ends{};

    // True means that the loop may go on, not that f finished: after an error answered with Yes
    // the rest of f is skipped, yet the result is true. Statements that depend on each other
    // therefore belong in one group.
    template <class F> bool step(F&& f) {
        if (abandoned) return false;
        try {
            f();
        } catch (const rt::Error& e) {
            // With ovfresume set, an overflow drops the rest of its group without asking the user.
            if (e.number() == rt::errOverflow && is(state().ovfresume, "o")) return true;
            if (!core::errreport(core::ErrForm::Retry, e)) abandoned = true;
        }
        return !abandoned;
    }

    static bool printing() { return state().coutmode > 0; }
    static bool polarorsurface() { return is(getpolar(), "O") || is(state().coptsurface, "O"); }
    int16_t curves() const { return core::state().pgnbcourbes.at(std::size_t(graph)); }
    // Without a selection no curve is hidden. With one, a curve beyond the end of curvesel counts
    // as not selected.
    static bool hidden(int16_t c) {
        const State& s = state();
        return is(s.optcursel, "o") && (c >= int(s.curvesel.size()) || s.curvesel[std::size_t(c)] == 0);
    }
    // A curve outside the table has 0 points rather than raising an error.
    static int32_t points(int16_t c) {
        const auto& n = model::dataset().nbptplot;
        return c >= 0 && c < int(n.size()) ? n[std::size_t(c)] : 0;
    }

    void redraw() const {
        if (output::plothooks().redraw) output::plothooks().redraw(graph);
    }

    // The picture computed by the program is painted point by point, then
    // the layout draws only its frame over it.
    void picture() {
        // In preview nothing is painted at all.
        if (output::state().optpreview.contains(QLatin1Char('o'))) return;
        output::drz_autoredraw(191, graph, -1);
        layouts::state().imagedrawn = QStringLiteral("o");
        if (forms::Form* w = messages::graphWindow(graph)) w->showForm();
        // Read before the first painting group, so the time reported covers the screen, the
        // printer and any question asked in between.
        const double t0 = loopclock()();
        step([&] { layouts::pointgrid(graph); });
        step([&] { redraw(); });
        step([&] { lastlin(graph, first, outflag); });
        if (printing()) {
            step([&] { layouts::pointgridp(graph); });
            step([&] { redraw(); });
        }
        step([&] {
            const double dt = loopclock()() - t0;
            if (dt > slowpicture)
                core::showmsg(0, core::msg(1063) + elapsedtext(dt), 64, QStringLiteral("information"));
        });
        state().viewcurve = core::state().curcourbe;
    }

    void prepare() {
        auto& c = core::state();
        auto& s = state();
        auto& o = output::state();
        // Must come before the title line, which is placed by titlecol.
        step([&] {
            if (c.xmax <= 0) titlecol = model::plotarea().margcols;
        });
        step([&] {
            if (!is(o.fractimg, "O")) titleline(graph, titlecol, first, outflag);
        });
        // The first pass adds up the name lengths of the curves here, so the sum has to start at 0
        // for each drawing.
        step([&] {
            preservadimcolem(graph);
            model::graphs().pgtitlelen.at(std::size_t(graph)) = 0; // pgnameslen
        });
        // Called for its side effect: it fills colplot for every curve, and the returned index is
        // not needed.
        step([&] {
            for (int16_t k = 1; k <= c.nbcourbes; ++k) coloridx(k);
        });
        step([&] { setdispcurves(); });
        // From here on regavail tells whether lines were really computed. It becomes "n" for polar
        // or variation graphs, or when drregression() does not end with regdone 1, and
        // printerline() relies on that.
        step([&] {
            if (!is(s.regavail, "o")) return;
            ends.assign(std::size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1, RegEnds{});
            if (!is(model::dataset().optvariation, "o") && !is(getpolar(), "O")) {
                drregression();
                s.regavail = s.regdone == 1 ? QStringLiteral("o") : QStringLiteral("n");
            } else {
                s.regavail = QStringLiteral("n");
            }
        });
        step([&] {
            if (std::min<int>(s.nbdispcurves, curves()) > 15) {
                auto& e = output::drawelem();
                e.curtarget(graph); // the element's slot of this graph
                e.iapply(true);
                s.legcx = output::drz_getscalewidth(191, graph) * 0.025f;
                // With 18 plot lines and vscale 1 the centre lies at (18 + 2) x 16 = 320; across,
                // it lies at 2.5 % of the scale width.
                s.legcy = (model::plotarea().plotlines + 2) * 16 * o.vscale;
                e.center(s.legcx, s.legcy);
                e.curshape(2);
                e.display_img(191, graph);
            } else {
                // The slot is switched off explicitly, so that an earlier drawing of this graph
                // with more than 15 curves does not leave its element applied.
                output::drawelem().curtarget(graph);
                output::drawelem().iapply(false);
            }
        });
        // Sized by curve number with entry 0 unused, and emptied so that no cumulated values of an
        // earlier drawing remain.
        step([&] {
            if (is(model::options().optcumul, "O"))
                s.cumscr.assign(std::size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1, {});
        });
    }

    void firstpass(int16_t cv) {
        auto& c = core::state();
        auto& s = state();
        auto& o = output::state();
        const float hfact = o.vscale;
        step([&] { s.curvecolor = curvecolour(cv); });
        // A hidden curve gets no title or regression line and adds nothing to the title length,
        // though its colour has been set.
        if (hidden(cv)) return;
        step([&] {
            if (polarorsurface()) cell(cell(c.pgcurvecolor, cv), graph) = s.curvecolor;
        });
        step([&] {
            output::drz_fillcolor(191, graph, {0, s.curvecolor});
            if (printing()) output::prz_fillcolor({0, s.curvecolor});
        });
        step([&] {
            if (curves() <= 15) return;
            const int16_t len =
                cv < int(s.curvename.size()) ? int16_t(s.curvename[std::size_t(cv)].trimmed().size()) : 0;
            cell(cell(s.pgcurvecolors, cv), graph) = s.curvecolor;
            cell(cell(s.pgcurvetitlelens, cv), graph) = len;
            auto& total = model::graphs().pgtitlelen.at(std::size_t(graph));
            // The sum is kept in 16 bits: 32760 + 10 = 32770 raises the overflow, and the total
            // then stays at 32760 while the curve's own colour and length are already stored.
            if (total + len > 32767) rt::raise(rt::errOverflow);
            total = int16_t(total + len);
        });
        // The divisor of the pie marks follows the curve number, whatever
        // the colour option.
        step([&] { piemarkangles(piedivisor(cv)); });
        step([&] {
            const bool prn = is(o.printchoice, "O") && printing();
            if (cv % 2 == 0) {
                output::drz_fillstyle(191, graph, 0, 0);
                if (prn) {
                    output::prz_fillstyle(0, 0);
                    output::prz_fillcolor({0, s.curvecolor});
                }
            } else {
                output::drz_fillstyle(191, graph, 1, 0);
                if (prn) output::prz_fillstyle(1, 0);
            }
        });
        step([&] {
            if (is(o.fractimg, "O") || first != 1) return;
            // One text column is 8 x grfontsize / fontref units; labf is never
            // set on the screen side, which put every title in column 0.
            float x = titlecol, h = hfact, f = rt::DivSng(8.0 * c.graphfontsize, o.labd);
            curtitre(x, h, f);
        });
        step([&] {
            if (is(o.fractimg, "O") || !printing()) return;
            float x = titlecol, h = hfact, f = rt::DivSng(8.0 * o.prnlabf, o.prnlabd);
            curtitrep(x, h, f);
        });
        model::dataset().curpage = 1;
        step([&] {
            // The size test also covers a graph without regression, where ends is empty.
            if (cv < int(ends.size())) drawregline(graph, cv, ends[std::size_t(cv)]);
        });
        step([&] {
            if (printing()) output::prz_drawwidth(o.prncurvewidth);
        });
        s.dirtrace.clear();
        s.dirtracep.clear();
        step([&] {
            if (!polarorsurface()) return;
            output::drz_fillstyle(191, graph, c.fillstyle, 0);
            // The limit applies to the points left after varskip: 12000 - 2000 = 10000 still gives
            // "O", 12500 - 2000 = 10500 gives "N".
            s.polysurf =
                points(cv) - model::dataset().varskip > 10000 ? QStringLiteral("N") : QStringLiteral("O");
        });
    }

    // The printer ends of the curve's line, when it has one to print.
    std::optional<PrinterRegLine> printerline(int16_t cv) const {
        // No value means that the printer draws no line: regression is not in force, the curve has
        // no points, or its line is undetermined. A curve beyond the end of regundet counts as
        // determined.
        const State& s = state();
        if (!is(s.regavail, "o") || points(cv) <= 0 || cv >= int(ends.size())) return std::nullopt;
        if (cv < int(s.regundet.size()) && s.regundet[std::size_t(cv)]) return std::nullopt;
        const RegEnds& e = ends[std::size_t(cv)];
        return PrinterRegLine{e.px[1], e.py[1], e.px[2], e.py[2]};
    }

    void secondpass(int16_t cv) {
        const int32_t total = model::dataset().nbtotpts;
        // The wait of the previous curve is closed before the next one opens. This comes before
        // the test for hidden curves, so they take part too; run() closes the last one.
        if (cv > 1) {
            step([&] { waitclose(total); });
            step([&] { waitopen(total, cv); });
        }
        if (hidden(cv)) return;
        // Needed again although the first pass set colours: that pass ended on the last curve, so
        // the colour, fill style and mark angles in force are not this curve's.
        step([&] { curcolor(outflag); });
        // Only chart types whose code begins with "P" go to courbe3(); the others use courbe2().
        step([&] {
            int16_t g = graph;
            if (core::state().pgtype.at(std::size_t(graph)).startsWith(QLatin1Char('P')))
                courbe3(g, outflag);
            else
                courbe2(g, first, outflag);
        });
        step([&] {
            if (printing()) courbep(graph, printerline(cv));
        });
    }

    void run() {
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.subprocname = QStringLiteral("courbes");
        // The options come first because printing(), polarorsurface() and hidden() read the shared
        // state rather than their arguments.
        if (!step([&] { cacheopts(outflag); })) return;
        if (output::ownfractal()) {
            picture();
            return;
        }
        prepare();
        int16_t cv = 1;
        for (; !abandoned && cv <= curves(); ++cv) {
            c.curcourbe = cv;
            firstpass(cv);
        }
        for (cv = 1; !abandoned && cv <= curves(); ++cv) {
            c.curcourbe = cv;
            secondpass(cv);
        }
        // An abandoned drawing stops here, so the steps below, including the clearing of the zoom
        // selection, are not run.
        if (abandoned) return;
        // cv is now one past the last curve: after 3 curves curcourbe becomes 4, and viewcurve
        // takes that value on polar and surface graphs.
        c.curcourbe = cv;
        step([&] { waitclose(model::dataset().nbtotpts); });
        step([&] {
            if (!polarorsurface()) return;
            output::drz_autoredraw(191, graph, 0);
            state().viewcurve = c.curcourbe; // polylast
        });
        // Undoes the curve width that the first pass set on the printer.
        step([&] {
            if (printing()) output::prz_drawwidth(1);
        });
        // The zoom's selection served this drawing; the next graph shows
        // every point on its own scales again.
        auto& g = model::zoom();
        g.selstarted.clear();
        g.seldone.clear();
        g.zoomsel.clear();
    }
};

} // namespace

// Returned by reference, so another clock can be put in its place. The default counts seconds from
// its first call, so only the difference of two readings has a meaning.
std::function<double()>& loopclock() {
    static std::function<double()> clock = [] {
        static QElapsedTimer t;
        if (!t.isValid()) t.start();
        return t.nsecsElapsed() / 1e9;
    };
    return clock;
}

// Fractions are cut off, negative times count as 0, and hours are not wrapped at 24: 3725.9 gives
// "1:02:05" and 90061 gives "25:01:01".
QString elapsedtext(double seconds) {
    const qint64 s = qint64(std::floor(std::max(seconds, 0.0)));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void courbes(int16_t graph, int16_t firstdisp, int16_t outflag) {
    if (graph < 0 || graph > 16) {
        // The answer to the question is not used: with a graph number outside 0..16 nothing is
        // drawn either way.
        core::errreport(core::ErrForm::Retry, rt::Error(rt::errSubscript));
        return;
    }
    Loop{graph, firstdisp, outflag}.run();
}

} // namespace curves

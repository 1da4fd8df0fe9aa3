/*
 * Repaints graph windows, hands the displayed curves' names to a drawing library as character
 * codes, and ends a view after a run of timer ticks. A repaint draws from state other modules
 * filled in and calls them back through the plot hooks, so it redraws what was last set up and
 * computes no new plot. The hooks installed at the end tie the views to this code: starting a view
 * records its curve, which a repaint later compares with the current one, and the tick count they
 * reset is the one that ends the view.
 */
#include "zelmcurvano/graphwin/display.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/graphslot.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/fill.h"
#include "zelmcurvano/curves/loopsteps.h"
#include "zelmcurvano/curves/numeric.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/layouts/pointgrid.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include <QElapsedTimer>

namespace graphwin {

namespace {

using rt::is;

int32_t librarySpans(const SpansRequest& r) {
    // The request's arrays count from 1 and the library is given plain pointers, so the unused
    // element 0 of each is skipped.
    return core::dorvik().spans(r.lang, 0, r.count, r.lengths.data() + 1, r.codes.data() + 1,
                                r.colours.data() + 1);
}

// The run time's "h:mm:ss" of an elapsed time.
QString hms(qint64 ms) {
    // Whole seconds only, the remainder dropped, and hours are not padded: 3725900 ms gives 3725 s
    // and "1:02:05".
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Counts how often the factor must be divided by ten to come down to 10 or less, and returns that
// count when it exceeds the code, otherwise what revsigloc makes of the code. A factor of 2500
// passes 250 and 25 to reach 2.5, so n is 3; 100 stops at 10 with n at 1.
int16_t axisdigits(double factor, int16_t code) {
    double x = factor;
    float p = 1;
    int16_t n = 0;
    while (x > 10) {
        p = p * 10;
        // Divides the original factor each time, not the last quotient, so rounding does not build
        // up.
        x = factor / p;
        ++n;
    }
    return n > code ? n : curves::revsigloc(code);
}

} // namespace

// When something is installed here, Dessin1_Click asks it instead of calling the library.
rt::Seam<SpansRequest, int32_t>& spansSeam() {
    static rt::Seam<SpansRequest, int32_t> s;
    return s;
}

// May stay empty: the repaint tests it before the call and then draws a polar graph without this
// step.
std::function<void(int16_t graph)>& polarlayout() {
    static std::function<void(int16_t)> f;
    return f;
}

// Outside picture mode a graph is redrawn only while the current curve is the one its view began
// with. The repaint flag is raised even when that test fails, but not for progsuit5, which leaves
// before it.
void mig_frm_paint() {
    auto& c = core::state();
    auto& o = output::state();
    if (is(c.modid, "progsuit5")) return;
    int16_t g = 0;
    bool go = true;
    if (is(o.plotmode, "pictur")) {
        g = c.curpict;
    } else {
        g = c.curgraph;
        go = c.curcourbe == curves::state().viewcurve;
    }
    o.repaintflag = QStringLiteral("o");
    if (!go) return;
    g = core::graphslot(g);
    const auto& h = output::plothooks();
    // A repaint draws on the screen only: the printed page has had its
    // drawing, and a second one would lay every text and line over again.
    struct ScreenOnly {
        // These copies are taken before the constructor body changes the options, and the
        // destructor puts them back on every way out, an exception included. prnoutmode is saved
        // too, so a change made during the drawing does not outlast the repaint.
        output::State& o;
        const QString print = o.optprint, preview = o.optpreview;
        const int16_t mode = o.prnoutmode;
        explicit ScreenOnly(output::State& s) : o(s) {
            o.optprint = QStringLiteral("n");
            o.optpreview.clear();
        }
        ~ScreenOnly() {
            o.optprint = print;
            o.optpreview = preview;
            o.prnoutmode = mode;
        }
    } screenonly(o);
    // The type's first letter decides, so that "SB" and "PB" graphs (with
    // their background picture) are repainted too.
    const QString type = c.pgtype[std::size_t(g)].left(1);
    // The filled polygons go first so that the curves and comments lie over them. The colour is
    // set to 0 again after the redraw hook, so lastlin does not depend on what the hook left.
    if (type == QLatin1String("S")) {
        if (draw::Graphics* dc = output::graphicsFor(191, g))
            output::gdipoly(g, *dc, curves::state().polypts);
        output::drz_forecolor(191, g, 0);
        if (h.redraw) h.redraw(g);
        output::drz_forecolor(191, g, 0);
        curves::lastlin(g, 1, 0);
        curves::comlines(g, 1, 0);
    }
    if (type == QLatin1String("P")) {
        output::drz_forecolor(191, g, 0);
        if (polarlayout()) polarlayout()(g);
        curves::surfpoly(g, 0);
        curves::comlines(g, 1, 0);
    }
    // Tested apart from the type, so this can follow either drawing above. The elapsed time is
    // read while the message is being built, so the time the user leaves the box open is not
    // counted.
    if (is(model::dataset().fractenv, "vb") && is(o.fractimg, "O")) { // seriespict
        QElapsedTimer t;
        t.start();
        output::drz_autoredraw(191, g, -1);
        layouts::pointgrid(g);
        if (h.redraw) h.redraw(g);
        curves::lastlin(g, 1, 0);
        core::showmsg(0, core::msg(1063) + hms(t.elapsed()), 64, QStringLiteral("information"));
        output::drz_refresh(191, g);
    }
}

// Puts the view's flags and tick count back to rest. The "o1" state survives only if the next
// graph has an entry in pgfractdone: with graph 3 current, an empty entry 4 clears it. Graph 16
// has no next slot, so from there on it is cleared outright.
void docout() {
    State& s = state();
    auto& o = output::state();
    try {
        o.repaintflag.clear();
        layouts::state().imagedrawn.clear(); // seriesdrawn
        o.viewdone = -1;
        s.viewticks = 0;
        messages::state().answer.clear();
        if (is(o.optprogress, "O")) o.optprogress = QStringLiteral("n");
        const int16_t g = core::state().curgraph;
        if (is(s.fractstate, "o1") && g + 1 <= 16 && s.pgfractdone.at(std::size_t(g + 1)).isEmpty())
            s.fractstate.clear();
        if (g >= 16) s.fractstate.clear();
    } catch (const rt::Error&) { s.fractstate.clear(); }
}

// The font goes both to the current graph's target and to the drawing element's own current font,
// so the two stay alike.
void neofont() {
    const auto& f = core::state().fontrec1; // scrfont
    const int16_t g = core::state().curgraph;
    output::drz_fontname(191, g, f.name);
    output::drz_fontsize(191, g, f.size);
    output::drz_fontbold(191, g, f.bold);
    output::drz_fontitalic(191, g, f.italic);
    auto& e = output::drawelem();
    e.curfontname(f.name);
    e.curfontsize(f.size);
    e.curfontbld(f.bold != 0);
    e.curfontitl(f.italic != 0);
}

int16_t axisdigitsx(int16_t graph) {
    return axisdigits(scales::state().pgex.at(std::size_t(core::graphslot(graph))), scales::state().xsigcode);
}

int16_t axisdigitsy(int16_t graph) {
    return axisdigits(output::state().pgey.at(std::size_t(core::graphslot(graph))), scales::state().ysigcode);
}

// Rebuilds the graph's row of name codes, copies it with the lengths and colours into buffers
// counted from 1, and sends them as one request. In the "pictur" module the row and the curve
// count already stored for that graph are used as they are.
void Dessin1_Click() {
    State& s = state();
    const auto& c = core::state();
    const auto& cv = curves::state();
    std::vector<int16_t> lengths(252), codes(2502);
    std::vector<int32_t> colours(252);
    int16_t g = 0;
    const auto body = [&] {
        const bool pictur = is(c.modid, "pictur");
        g = core::graphslot(pictur ? c.curpict : c.curgraph);
        auto& row = s.titlecodes.at(std::size_t(g));
        row.resize(2502);
        if (!pictur) {
            s.pgnbshown[std::size_t(g)] = cv.nbdispcurves;
            if (model::graphs().pgtitlelen[std::size_t(g)] > 2501)
                core::showmsg(0, core::msg(1029), 64, QStringLiteral("avertissement/warning"));
            std::size_t pos = 0;
            for (int i = 1; i <= s.pgnbshown[std::size_t(g)]; ++i) {
                const std::size_t k =
                    i < int(cv.dispcurves.size()) ? std::size_t(cv.dispcurves[std::size_t(i)]) : 0;
                const QString name = k < cv.curvename.size() ? cv.curvename[k].trimmed() : QString();
                // Names are trimmed and run together with no separator, so the lengths sent beside
                // them are what tells them apart: "ab" and "cde" fill places 1 to 5. Characters
                // past place 2501 are dropped.
                for (const QChar ch : name) {
                    if (pos >= 2501) break;
                    row[++pos] = messages::ascval(QString(ch));
                }
            }
            // Clears what a longer set of names left from an earlier call.
            for (std::size_t p = pos + 1; p <= 2501; ++p) row[p] = 0;
        }
        for (std::size_t i = 1; i <= 251; ++i) {
            const bool in = int(i) <= s.pgnbshown[std::size_t(g)];
            const auto& lens = cv.pgcurvetitlelens;
            const auto& cols = cv.pgcurvecolors;
            // Curves beyond the number shown, or with no stored entry for this graph, send 0 for
            // length and colour.
            lengths[i] =
                in && i < lens.size() && std::size_t(g) < lens[i].size() ? lens[i][std::size_t(g)] : 0;
            colours[i] =
                in && i < cols.size() && std::size_t(g) < cols[i].size() ? cols[i][std::size_t(g)] : 0;
        }
        for (std::size_t p = 1; p <= 2501; ++p) codes[p] = row[p];
    };
    try {
        body();
        SpansRequest r;
        r.lang = c.lang.isEmpty() ? 70 : messages::ascval(c.lang);
        r.count = s.pgnbshown[std::size_t(g)];
        r.lengths = std::move(lengths);
        r.codes = std::move(codes);
        r.colours = std::move(colours);
        auto& seam = spansSeam();
        if (seam.installed())
            seam.ask(r);
        else
            librarySpans(r);
    } catch (const rt::Error& e) { core::errreport(core::ErrForm::Retry, e); }
}

// docout sets the count back to 0, so a timer left running ends the view again after another 600
// ticks.
void timertick() {
    State& s = state();
    ++s.viewticks;
    if (s.viewticks == 600) docout();
}

void commande1click() {
    state().consolecheck.clear();
    if (forms::Form* d = messages::existingWindow(1)) d->hideForm();
}

void imagepaint() {
    const auto& o = output::state();
    if (o.lastautoredraw == 0 && o.paintenabled == 1) mig_frm_paint();
}

void installdisplayhooks() {
    auto& h = output::plothooks();
    h.resetreadout = [] { state().viewticks = 0; };
    // A graph whose window does not exist, or is of another kind, is passed over: the cast then
    // gives null.
    h.readouttimer = [](int16_t graph, bool on) {
        auto* w = dynamic_cast<GraphWindow*>(messages::existingGraphWindow(graph));
        if (w) w->timer()->setEnabled(on);
    };
    h.viewbegin = [] { curves::state().viewcurve = core::state().curcourbe; };
}

} // namespace graphwin

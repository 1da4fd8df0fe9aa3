/*
 * Places and paints a background picture or fractal image for the layout named by procname. On
 * screen, backpic1 runs backpicrect, which fills the bp arrays, then backpicpaint, which reads
 * them; while printing it goes on to backpicprn, which does the same through prnrect after scaling
 * it to the page. backpicprev instead loads the file into picdc and mirdc, flips the second with
 * backpicmirror and paints that. Rectangles and images live in state(), so a rectangle must be
 * computed before its paint function runs, and procname must not change in between.
 */
#include "zelmcurvano/output/background.h"

#include "forms/controls.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"

namespace output {

namespace {

bool fractal() {
    return state().fractimg == QLatin1String("O");
}

QString word() {
    return core::state().procname;
}

bool straight() { // 1b, 3b
    return layoutletter() == 'b' && layoutdigit() != 2;
}

int16_t i16(double v) {
    return rt::CInt(v);
}

// Mirror of a destination rectangle by the layout: origin and size.
struct Place {
    double x, y, w, h;
};
// A negative size flips the picture, so the origin moves to the far edge. That edge is H or W
// alone, not Y + H or X + W, because a fractal rectangle starts at 0 on every axis that gets
// flipped: prog3a with 0, 0, 900, 300 gives origin 0, 300 and size 900, -300. Pass only such
// rectangles; without a layout p is left untouched.
bool mirrored(double X, double Y, double W, double H, Place& p) {
    const int d = layoutdigit();
    const char l = layoutletter();
    if (!d) return false;
    if (l == 'b' && d != 2)
        p = {X, Y, W, H};
    else if (d != 2)
        p = {X, H, W, -H};
    else if (l == 'b')
        p = {W, Y, -W, H};
    else
        p = {W, H, -W, -H};
    return true;
}

// The drawing of the printer side in the current output mode.
draw::Graphics* printside() {
    // Modes 1 and 3 draw on the printer, 2 on the preview picture; other modes give null, which
    // backpicprev tests before painting.
    const int16_t m = state().prnoutmode;
    if (m == 1 || m == 3) return printergraphics();
    if (m == 2) return graphicsOf(prevpic());
    return nullptr;
}

void unreadable(const rt::Error& e) {
    State& s = state();
    core::showmsg(0, e.description() + QStringLiteral(" : ") + s.backpicfile, 48,
                  QStringLiteral("information"));
    s.optbackpic = QStringLiteral("N");
}

} // namespace

QImage& picdc() {
    return state().picdc;
}
QImage& mirdc() {
    return state().mirdc;
}
void deletememdcs() {
    state().picdc = QImage(), state().mirdc = QImage();
}

void releasedcs() {
    deletememdcs();
}

int layoutdigit() {
    const QString w = word();
    // The length is tested first so that w[4] and w[5] exist. "prog2c" gives 2, while "prog4a" and
    // "polar" give 0.
    if (w.size() != 6 || !w.startsWith(QLatin1String("prog"))) return 0;
    const QChar d = w[4], l = w[5];
    if (d < '1' || d > '3' || l < 'a' || l > 'c') return 0;
    return d.digitValue();
}

char layoutletter() {
    // Index 5 is reached only once layoutdigit has accepted the word, so the character is there.
    return layoutdigit() ? word()[5].toLatin1() : 0;
}

void backpicrect(int16_t graph) {
    State& s = state();
    const int g = graph;
    // Checked before the layout, so an index outside 0..16 raises under any word and the
    // references below stay inside their arrays.
    if (g < 0 || g > 16) rt::raise(rt::errSubscript);
    const int d = layoutdigit();
    const char l = layoutletter();
    if (!d) return;
    const auto& c = core::state();
    int16_t &top = s.bptop[g], &height = s.bpheight[g], &left = s.bpleft[g], &width = s.bpwidth[g];
    if (!fractal()) {
        // The height is taken from the stored top, so the lower edge stays on pve: scrheight 768
        // gives top 24, and pve 300 then gives height 276.
        const double q = c.scrheight / 32.0;
        if (l == 'a') {
            top = i16(q);
            height = i16(s.pve - top);
        } else if (l == 'b') {
            top = i16(s.pve);
            height = i16(s.hecr);
        } else {
            top = i16(s.margey);
            height = i16(s.hecr);
        }
        if (d == 1) {
            left = i16(s.pgposh[g]);
            width = i16(s.plotwidth - left);
        } else if (d == 2) {
            left = i16(double(s.labn) * 8 * s.labf / s.labd);
            width = i16(s.pgposh[g] - left);
        } else {
            left = 0;
            width = i16(s.plotwidth);
        }
        return;
    }
    // These negative extents last only until backpicpaint sets positive ones; backpic1 puts the
    // graph's own scale back at the end.
    if (l == 'a' || l == 'c') drz_scaleheight(191, graph, -c.scrheight);
    if (d == 2) drz_scalewidth(191, graph, -c.scrwidth);
    if (l == 'a') {
        top = 0;
        height = i16(s.pve);
    } else if (l == 'b') {
        top = i16(s.pve);
        // Layout 2 keeps the full hecr, the others end at hecr: with pve 300 and hecr 500 the
        // height is 500 for prog2b and 200 for prog1b.
        height = i16(d == 2 ? s.hecr : s.hecr - top);
    } else {
        top = 0;
        height = i16(s.hecr);
    }
    if (d == 1) {
        left = i16(s.pgposh[g]);
        width = i16(s.plotwidth - left);
    } else if (d == 2) {
        left = 0;
        width = i16(s.pgposh[g]);
    } else {
        left = 0;
        width = i16(s.plotwidth);
    }
}

void backpicpaint(int16_t graph) {
    State& s = state();
    const int g = graph;
    if (!layoutdigit()) return;
    if (!fractal()) {
        int32_t op = draw::ropSrcCopy;
        drz_paintpicture(191, graph, s.backpicfile, s.bpleft[g], s.bptop[g], s.bpwidth[g], s.bpheight[g], 0,
                         0, -1, -1, op, QStringLiteral("c2"));
        return;
    }
    bmpsize(s.imgfile);
    // backpicrect may have left a negative extent, so both are set positive here; the flip is then
    // carried by the signs of the sizes alone.
    drz_scaleheight(191, graph, core::state().scrheight);
    drz_scalewidth(191, graph, core::state().scrwidth);
    Place p{};
    mirrored(s.bpleft[g], s.bptop[g], s.bpwidth[g], s.bpheight[g], p);
    int32_t op = 0;
    drz_paintpicture(191, graph, s.backpicfile, i16(p.x), i16(p.y), i16(p.w), i16(p.h), 0, 0, -1, -1, op,
                     QStringLiteral("c2"));
}

void backpic1(int16_t graph, bool outflag) {
    State& s = state();
    // Read before backpicrect, which already changes the scale for some fractal layouts; read any
    // later, the values restored at the end would not be the graph's own.
    const float l = drz_getscaleleft(191, graph), t = drz_getscaletop(191, graph),
                w = drz_getscalewidth(191, graph), h = drz_getscaleheight(191, graph);
    backpicrect(graph);
    bool painted = true;
    // backpicrect stays outside the try, so a bad graph index reaches the caller instead of being
    // reported as an unreadable picture.
    try {
        backpicpaint(graph);
    } catch (const rt::Error& e) {
        unreadable(e);
        painted = false;
    }
    // A failure on the screen skips the printer side, so the same file does not bring up a second
    // message. These flags hold a small o while fractimg holds a capital one, and QString compares
    // by case.
    if (painted && s.repaintflag != QLatin1String("o") && s.optprint == QLatin1String("o")) {
        try {
            backpicprn(outflag);
        } catch (const rt::Error& e) {
            // Only these two numbers count as an unreadable picture; other errors pass on to the
            // caller.
            if (e.number() != rt::errFileNotFound && e.number() != 481) throw;
            unreadable(e);
        }
    }
    if (fractal()) {
        drz_scaleleft(191, graph, l);
        drz_scaletop(191, graph, t);
        drz_scalewidth(191, graph, w);
        drz_scaleheight(191, graph, h);
    }
}

void backpicprnrect() {
    State& s = state();
    const int d = layoutdigit();
    const char l = layoutletter();
    if (!d) return;
    const double scrh = core::state().scrheight;
    // prnrect holds x, y, width and height in that order, and the references write straight into
    // it.
    float& y = s.prnrect[1];
    float& hgt = s.prnrect[3];
    float& x = s.prnrect[0];
    float& wid = s.prnrect[2];
    if (!fractal()) {
        // A zero prnlabd gives a left edge of 0 instead of a division by zero.
        const double p = s.prnlabd ? double(s.labn) * 8 * s.prnlabf / s.prnlabd : 0.0;
        if (l == 'a') {
            y = s.margey;
            hgt = s.pve - s.margey;
        } else if (l == 'b') {
            y = s.pve;
            hgt = s.hecr;
        } else {
            y = s.margey;
            hgt = s.hecr;
        }
        if (d == 1) {
            x = s.prnposh;
            wid = s.plotwidth - s.prnposh;
        } else if (d == 2) {
            x = float(p);
            wid = s.prnposh;
        } else {
            x = 0;
            wid = s.plotwidth;
        }
        return;
    }
    const float pve = rt::CInt(s.pve), hecr = rt::CInt(s.hecr), pw = rt::CInt(s.plotwidth);
    if (l == 'a') {
        y = 0;
        hgt = pve;
    } else if (l == 'b') {
        y = pve;
        hgt = d == 2 ? hecr : hecr - pve;
    } else {
        y = 0;
        hgt = float(scrh);
    }
    if (d == 1) {
        x = s.prnposh;
        wid = pw - s.prnposh;
    } else if (d == 2) {
        x = 0;
        wid = s.prnposh;
    } else {
        x = 0;
        wid = pw;
    }
}

void backpicprnpaint() {
    State& s = state();
    const int16_t X = i16(s.prnrect[0]), Y = i16(s.prnrect[1]), W = i16(s.prnrect[2]), H = i16(s.prnrect[3]);
    if (!layoutdigit()) return;
    // Plain pictures are painted with this rectangle as it stands; only a fractal image gets a new
    // scale and a mirrored rectangle.
    Place p{double(X), double(Y), double(W), double(H)};
    if (fractal()) {
        bmpsize(s.imgfile);
        prz_scaleheight(0, core::state().scrheight);
        prz_scalewidth(0, core::state().scrwidth);
        mirrored(X, Y, W, H, p);
    }
    prz_paintpicture(s.backpicfile, i16(p.x), i16(p.y), i16(p.w), i16(p.h), 0, 0, -1, -1, 0,
                     QStringLiteral("backpic"));
}

void backpicprn(bool) {
    State& s = state();
    const int16_t m = s.prnoutmode;
    const float l = prz_getscaleleft(m), t = prz_getscaletop(m), w = prz_getscalewidth(m),
                h = prz_getscaleheight(m);
    backpicprnrect();
    // Tested by hand, because a floating-point division by zero would give infinity rather than an
    // error.
    if (s.gscrh == 0 || s.gscrw == 0) rt::raise(rt::errDivByZero);
    // Converts to page units: with pageh twice gscrh, a y of 300 becomes 600. The values are
    // changed in place, so they must come fresh from backpicprnrect; scaling them twice would
    // apply the factor twice.
    s.prnrect[1] = s.prnrect[1] * s.pageh / s.gscrh;
    s.prnrect[3] = s.prnrect[3] * s.pageh / s.gscrh;
    s.prnrect[0] = s.prnrect[0] * s.pagew / s.gscrw;
    s.prnrect[2] = s.prnrect[2] * s.pagew / s.gscrw;
    backpicprnpaint();
    if (fractal()) {
        prz_scaleleft(0, l);
        prz_scaletop(0, t);
        prz_scalewidth(0, w);
        prz_scaleheight(0, h);
    }
}

// Flips the pixels themselves instead of painting with negative sizes. Layout 2 turns left to
// right, a and c turn upside down, so prog2a does both. For a plain picture or a null source the
// destination keeps what it held.
void backpicmirror(const QImage& source, QImage& destination) {
    if (!fractal() || source.isNull()) return;
    if (straight()) {
        destination = source.copy();
    } else {
        destination = source.mirrored(layoutdigit() == 2, layoutletter() != 'b');
    }
}

void backpicdisp(int16_t graph) {
    State& s = state();
    const int g = graph;
    // mirdc already holds flipped pixels, so the sizes below stay positive. The position comes
    // from the last backpicrect for this graph.
    const QImage& src = straight() ? picdc() : mirdc();
    if (src.isNull()) return;
    draw::Graphics* gr = graphicsFor(191, graph);
    if (!gr) return;
    gr->paintPicture(src, s.bpleft[g], s.bptop[g], double(s.bpwidth[g]), double(s.bpheight[g]));
}

void backpicprev() {
    State& s = state();
    prncaps();
    s.goonanswer = 0;
    // A fractal image is painted even with optbackpic off, unless ownfractal() holds. goonanswer
    // is cleared before this test, so it is 0 even when nothing gets painted.
    if (!(s.optbackpic == QLatin1String("O") || (fractal() && !ownfractal()))) return;
    core::runsteps(core::ErrForm::Retry,
                   {[&] { backpicprnrect(); },
                    [&] {
                        QImage img(s.backpicfile);
                        // QImage signals a failed load only by being null, so the error is raised
                        // by hand.
                        if (img.isNull()) rt::raise(rt::errFileNotFound);
                        // Both start as the same picture because mirdc is the one painted below; a
                        // plain picture skips the flip and must already be there.
                        picdc() = img;
                        mirdc() = img;
                        s.picrect = {0, 0, img.width(), img.height()};
                    },
                    [&] {
                        if (fractal()) backpicmirror(picdc(), mirdc());
                    },
                    [&] { prz_scalemode(0, 3); },
                    [&] {
                        const int16_t m = s.prnoutmode;
                        const auto& c = core::state();
                        // Read after the step that sets the scale mode, so the sizes are in that
                        // unit. With scrwidth 1024 and sw 2048, a width of 450 becomes 900.
                        const float sw = prz_getscalewidth(m), sh = prz_getscaleheight(m);
                        s.prnrect[2] = s.prnrect[2] * sw / c.scrwidth;
                        s.prnrect[0] = s.prnrect[0] * sw / c.scrwidth;
                        s.prnrect[3] = s.prnrect[3] * sh / c.scrheight;
                        s.prnrect[1] = s.prnrect[1] * sh / c.scrheight;
                    },
                    [&] {
                        prz_currentx(0, 0, 0);
                        prz_currenty(0, 0, 0);
                        prz_print(QStringLiteral("."), 1);
                    },
                    [&] {
                        if (draw::Graphics* g = printside())
                            g->paintPicture(mirdc(), rt::CLng(s.prnrect[0]), rt::CLng(s.prnrect[1]),
                                            double(rt::CLng(s.prnrect[2])), double(rt::CLng(s.prnrect[3])));
                    },
                    [&] {
                        if (plothooks().redraw) plothooks().redraw(core::state().curgraph);
                    }});
}

void backpicmark(int16_t graph) {
    State& s = state();
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    // Surface wins when both options are on, and ownfractal() below overwrites either. When none
    // applies, the entries keep their earlier values.
    if (s.optpolar == QLatin1String("O") || s.optsurface == QLatin1String("O")) {
        s.pgpicinfo[graph][1] =
            s.optsurface == QLatin1String("O") ? QStringLiteral("surface") : QStringLiteral("polar");
        s.pgpicinfo[graph][2] = QString::number(s.surfmode);
    }
    if (ownfractal()) {
        s.pgpicinfo[graph][1] = QStringLiteral("backpic");
        s.pgpicinfo[graph][2] = s.environdvt;
    }
}

} // namespace output

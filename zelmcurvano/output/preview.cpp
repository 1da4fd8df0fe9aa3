/*
 * Runs a preview, and the print started from it, as two passes of apersu told apart by the marks
 * optpreview and optprint in the shared state. The first pass sets optpreview to "o", lays out the
 * viewer and calls previewdisplay, which draws the graph and holds control while the viewer is
 * open. A call made while the mark is "o" turns it into "of", goes through prnsetup and draws on
 * the printer without laying out the viewer. previewdisplay picks the drawing path by kind of
 * graph and calls prncaps first. The marks are emptied when the outer pass ends.
 */
#include "zelmcurvano/output/preview.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"

#include "runtime/vbstr.h"
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace output {

namespace {
// The preview's window (window 5), made on first use.
forms::Form* previewwindow() {
    return windowhooks().defaultWindow ? windowhooks().defaultWindow(5) : nullptr;
}

using rt::is;

// The stored screen size stands in when Qt reports no primary screen. At 15 twips a pixel, a
// screen of 1920 by 1080 gives 28800 by 16200.
QSize screentwips() {
    const QScreen* sc = QGuiApplication::primaryScreen();
    const QSize px = sc ? sc->size() : QSize(core::state().scrwidth, core::state().scrheight);
    return {px.width() * state().twipsx, px.height() * state().twipsy};
}

// Rounds to the nearest pixel for sizes that are not negative: at 15 twips a pixel, 1000 twips are
// 66.67 pixels and give 67. The horizontal ratio serves for heights too.
int px(double twips) {
    return int(twips / state().twipsx + 0.5);
}

void redraw() {
    if (plothooks().redraw) plothooks().redraw(core::state().curgraph);
}

} // namespace

// The reader takes the size without the whole picture being decoded.
void bmpsize(const QString& file) {
    const QSize s = QImageReader(file).size();
    if (!s.isValid()) return;
    state().picrect = {0, 0, s.width(), s.height()};
}

// Acts on three values of modid and leaves the window alone for others. A control that is not
// found is passed over.
void apersudb() {
    State& s = state();
    const QString& modid = core::state().modid;
    forms::Form* f = previewwindow();
    if (!f) return;
    auto* text = f->find<QWidget>(QStringLiteral("Texte1"));
    auto* pic = f->find<QWidget>(QStringLiteral("Image1"));
    auto* b1 = f->find<QWidget>(QStringLiteral("commande1"));
    auto* b2 = f->find<QWidget>(QStringLiteral("commande2"));
    auto* b3 = f->find<QWidget>(QStringLiteral("Commande3"));
    auto show = [](QWidget* w, bool on) {
        if (w) w->setVisible(on);
    };
    if (is(modid, "dbmdl") || is(modid, "statistic3")) {
        show(pic, false);
        show(text, true);
        show(b1, true);
        show(b2, true);
        show(b3, is(modid, "dbmdl"));
        return;
    }
    if (!is(modid, "apersu")) return;
    s.layoutoff = QStringLiteral("o");
    // An A4 page lying across, in twips at 567 to the centimetre: 29.7 x 567 = 16839.9 and 21 x
    // 567 = 11907. The two are swapped for an upright page. When the viewer has its picture,
    // apersu then replaces this size but keeps the position.
    const double pagew = 16839.9, pageh = 11907;
    prz_scalemode(1, 7);
    show(pic, true);
    const QSize sc = screentwips();
    const bool landscape = is(s.prnportrait, "N");
    f->move(px(0.1 * sc.width()), px(0.1 * sc.height()));
    f->resize(px(landscape ? pagew : pageh), px(landscape ? pageh : pagew));
    show(text, false);
    show(b1, true);
    show(b2, true);
    // The select button chooses a line of the image database: the page of
    // the graph would only hide behind it.
    show(b3, false);
    f->setProp(QStringLiteral("commande2"), QStringLiteral("Caption"), core::tr2("lancer", "launch"));
}

// The tests are ordered: a background picture wins over a surface or polar graph, and that over an
// own fractal. A plain graph needs just the redraw.
void previewdisplay() {
    State& s = state();
    prncaps();
    s.goonanswer = 0;
    const bool own = ownfractal();
    if (is(s.optbackpic, "O") || (is(s.fractimg, "O") && !own)) {
        backpicprev();
    } else if (is(s.optsurface, "O") || is(s.optpolar, "O")) {
        s.viewing = 1;
        auto& h = plothooks();
        if (is(s.optpreview, "o")) {
            prz_autoredraw(false);
            s.curcourbe = s.curcourbe;
            if (h.surfpoly) h.surfpoly(core::state().curgraph, 1);
            redraw();
            if (forms::Form* f = prevform()) {
                f->showForm();
                // Ends when the viewer's close button is used, or the window goes.
                while (s.prevclosed == 0 && prevform() && prevform()->isVisible()) {
                    // Events must be handled here, since the close button could not set prevclosed
                    // otherwise. They may also remove the window, so prevform is asked again on
                    // each turn. The pause keeps the wait from occupying a processor.
                    forms::doEvents();
                    QThread::msleep(5);
                }
            }
        } else {
            if (h.surfpoly) h.surfpoly(core::state().curgraph, 0);
            redraw();
            // The print pass came in with "of". With "o" back in place, the next press of the
            // print button takes the printing path of apersu again.
            s.optpreview = QStringLiteral("o");
        }
        s.viewing = 0;
        return;
    } else if (own) {
        prz_scalewidth(0, core::state().scrwidth);
        prz_scaleheight(0, core::state().scrheight);
        if (plothooks().pointgridp) plothooks().pointgridp(core::state().curgraph);
        redraw();
        if (plothooks().lastlin) plothooks().lastlin(core::state().curgraph);
        // Both "o" and "of" contain the letter, so this runs in the preview and in the print
        // started from it.
        if (s.optpreview.contains(QLatin1Char('o'))) prz_refresh();
    } else {
        redraw();
    }
    // The mark "of" fails this test, so printing from the viewer does not open a second modal wait
    // inside the first.
    if (is(s.optpreview, "o") && prevform() && !prevform()->isVisible()) showmodal(-1, 0, 0);
}

void apersu() {
    State& s = state();
    auto& c = core::state();
    QString mark;
    QString localmark;
    // Returns true when the marks are to be cleared below. It returns false after a stopped set-up
    // or a print from the viewer, where the waiting outer call still has its own clearing to do.
    const auto body = [&]() -> bool {
        c.modid = QStringLiteral("apersu");
        s.prevfitdone = 0;
        s.plotmode = QStringLiteral("previsu");
        if (is(s.optprint, "o")) s.optprint = QStringLiteral("oo");
        if (is(s.optpreview, "o")) {
            s.optpreview = QStringLiteral("of");
            s.optprint = QStringLiteral("O");
        } else {
            s.optpreview = QStringLiteral("o");
        }
        if (calcoutmode(false) == 2) {
            prnsetup();
            if (core::isswitch(1)) {
                s.optpreview.clear();
                return false;
            }
            s.colorprn = QStringLiteral("O");
            if (s.printchoice.isEmpty()) {
                s.printchoice = QStringLiteral("O");
                // Remembers that printchoice was filled in here, so that a choice made earlier by
                // the user is not wiped at the end.
                localmark = QStringLiteral("O");
            }
        }
        // A cancelled print dialog empties optprint in prnsetup, and this branch is then not
        // taken.
        if (is(s.optpreview, "of") && is(s.optprint, "O")) {
            calcoutmode(false);
            previewdisplay();
            return false;
        }
        chkprnscale();
        auto* f = previewwindow();
        if (f) {
            f->load();
            setpreview(f, f->find<forms::PictureBox>(QStringLiteral("Image1")));
        }
        apersudb();
        forms::Form* pf = prevform();
        QWidget* pic = prevpic();
        if (pf && pic) {
            const QSize sc = screentwips();
            const double sw = sc.width(), sh = sc.height();
            prz_autoredraw(true);
            const bool wide = is(s.prnportrait, "N") || is(s.prnportrait, "*");
            // Two thirds of the screen, with the sides swapped for an upright page: on 1920 by
            // 1080 pixels, 1280 by 720 when wide and 720 by 1280 when upright.
            const double w = 2 * (wide ? sw : sh) / 3, h = 2 * (wide ? sh : sw) / 3;
            pf->resize(px(w), px(h));
            forms::Form::place(pic, 10, 10, int(0.95 * w), int(0.95 * h));
            prz_scalewidth(1, float(w));
            prz_scaleheight(1, float(h));
            prz_scaleheight(0, float(0.95 * h));
            prz_scalewidth(0, float(0.95 * w));
            // The buttons sit side by side at the bottom right, 5 units from the edge and from
            // each other. With W = 1000 and bw = 95 they start at 900 and 800.
            const double bw = 0.1 * 0.95 * w, bh = 0.05 * 0.95 * h;
            const double W = prz_getscalewidth(5), H = prz_getscaleheight(5);
            forms::Form::place(pf->find<QWidget>(QStringLiteral("commande1")), int(W - (bw + 5)),
                               int(H - (bh + 5)), int(bw), int(bh));
            forms::Form::place(pf->find<QWidget>(QStringLiteral("commande2")), int(W - (2 * bw + 10)),
                               int(H - (bh + 5)), int(bw), int(bh));
        }
        previewdisplay();
        return true;
    };
    bool full = false;
    try {
        full = body();
    } catch (const rt::Error& e) {
        // A false answer leaves at once with the marks as they stand; a true one goes on to the
        // clearing.
        if (!core::errreport(core::ErrForm::Retry, e)) return;
        full = true;
    }
    if (!full) return;
    if (calcoutmode(false) == 2) {
        s.colorprn.clear();
        if (is(localmark, "O")) s.printchoice.clear();
    }
    s.optpreview.clear();
    s.optprint.clear();
    s.plotmode.clear();
    releasedcs();
}

} // namespace output

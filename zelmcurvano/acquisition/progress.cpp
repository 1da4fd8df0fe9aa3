#include "zelmcurvano/acquisition/progress.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/services/colours.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/progress.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace acquisition {

namespace {

constexpr int errModalUp = 401; // a modeless window cannot show over a modal one
constexpr int32_t progressBack = 0xFFC0C0;
const QString crlf = QStringLiteral("\r\n");

using rt::is;

float get(QObject* c, const char* p) {
    return forms::readProperty(c, QLatin1String(p)).value.toFloat();
}
void put(QObject* c, const char* p, double v) {
    forms::writeProperty(c, QLatin1String(p), v);
}
float winget(messages::ConsoleWindow* w, const char* p) {
    return w->prop(QString(), QLatin1String(p)).value.toFloat();
}
void winput(messages::ConsoleWindow* w, const char* p, double v) {
    w->setProp(QString(), QLatin1String(p), v);
}
float shadowtwips(float v) {
    return core::state().scrshadowmode == 1 ? v * 15 : v;
}

messages::ConsoleWindow* console() {
    return messages::consolewindow();
}
void unloadconsole() {
    if (!messages::existingWindow(3)) return;
    int16_t three = 3;
    messages::unloadform(three);
}

// The message field in progress colours, the transcript hidden.
void progressfield(messages::ConsoleWindow* w) {
    messages::altvisible(*w, 0, 1);
    put(w->Text1m, "BackColor", progressBack);
}

// Shows the console modeless; over a modal window the display gives way
// and the loop goes on without it.
void showmodeless(messages::ConsoleWindow* w) {
    try {
        QWidget* modal = QApplication::activeModalWidget();
        bool blocked = modal && modal != w;
        for (forms::Form* f : forms::loadedForms())
            if (f != w && f->inModal() && f->isVisible()) blocked = true;
        if (blocked) rt::raise(errModalUp);
        w->showForm();
    } catch (const rt::Error& e) {
        if (e.number() != errModalUp) throw;
        messages::state().msgtext.clear();
        unloadconsole();
        state().noprogmodal = QStringLiteral("o");
    }
}

// "curve c/M" and the operation: messages 577 and 367 in the user's language.
QString curveline(int16_t curve, const QString& op) {
    return core::msg(577) + QString::number(curve) + QLatin1Char('/') + QString::number(state().progcurves) +
           crlf + core::msg(367) + QStringLiteral(" ; ") + op;
}

void buttonsforprogress(messages::ConsoleWindow* w) {
    w->Commande1->setEnabled(false);
    w->Commande3->setEnabled(false);
    w->Commande4->setEnabled(false);
    w->Commande2->setEnabled(is(core::state().modid, "progsuit5"));
}

// The window of the display while it stays loaded: looking it up through
// the window table at every step costs more than the step itself.
messages::ConsoleWindow* progresswindow() {
    forms::Form* f = messages::existingWindow(3);
    if (f && f == state().progwindow && f->isLoaded()) return static_cast<messages::ConsoleWindow*>(f);
    return console();
}

// The bar's growth not yet drawn (the State's pendingbar). On the screen
// it is the bar drawn at every pixel, for one box a paint. Boxes drawn
// between two paints would never be seen, and filling them costs more than
// the loop they report on.
State::PendingBar& pendingbar() {
    return state().pendingbar;
}

void drawbar(float from, float to, float height, int32_t px) {
    State& a = state();
    output::drz_line(31, 0, from, 0, to, height, 0, 0, core::state().basecols[10], QStringLiteral("BF"));
    a.progbarpx = px, a.progbarend = to;
}

// Draws what the bar grew since it was last drawn.
void flushbar() {
    State::PendingBar& p = pendingbar();
    if (!p.on) return;
    p.on = false;
    if (!p.picture) return;
    drawbar(state().progbarend, p.to, p.height, p.px);
}

// Paints of the bar's picture come after its pending growth is drawn.
class BarPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && watched == pendingbar().picture) flushbar();
        return false;
    }
};
void watchpaints(QWidget* picture) {
    static QPointer<QWidget> watched;
    static BarPaint* filter = new BarPaint(qApp);
    if (watched == picture) return;
    if (watched) watched->removeEventFilter(filter);
    picture->installEventFilter(filter);
    watched = picture;
}

// The picture's size in its form's units, read again when its pixels change.
struct BarSize {
    QPointer<QWidget> picture;
    QSize px;
    float width = 0, height = 0;
};
const BarSize& barsize(QWidget* picture) {
    static BarSize b;
    if (b.picture != picture || b.px != picture->size()) {
        b.picture = picture, b.px = picture->size();
        b.width = get(picture, "Width"), b.height = get(picture, "Height");
    }
    return b;
}

// The event pump of a long loop. Run for every step it would cost more than
// the loop itself; a few milliseconds apart, "fin" still answers at once.
void pump(bool now) {
    State& a = state();
    if (!now && a.progpumped.isValid() && a.progpumped.elapsed() < 8) return;
    a.progpumped.start();
    forms::doEvents();
}

// Whether a step of the bar would change nothing: the window shown for
// this curve, the bar ending on the pixel it ends on, the events run less
// than a pump's interval ago and nothing else for the step to do. Such
// steps are nearly all of a long loop's.
bool steadystep(int32_t total, int32_t point, int16_t curve) {
    const State& a = state();
    const auto& c = core::state();
    const auto& m = messages::state();
    if (total <= 0 || !a.progpumped.isValid() || a.progpumped.elapsed() >= 8) return false;
    if (core::isswitch(1) || c.slowpc != 0 || is(m.progcheck, "o") || a.progcurves == 0) return false;
    if ((m.consolebig == 1 && m.consolesize == 0) || output::state().screenpointer != 0) return false;
    if (a.opname != (is(c.lang, "A") ? model::progress().opnameen : model::progress().opnamefr)) return false;
    forms::Form* f = messages::existingWindow(3);
    if (!f || f != a.progwindow || !f->isLoaded() || !f->isVisible() || a.progshown != curve) return false;
    const auto* w = static_cast<messages::ConsoleWindow*>(f);
    const int32_t px = int32_t(int64_t(w->Image1->width()) * point / total);
    const State::PendingBar& p = state().pendingbar;
    return px == (p.on ? p.px : a.progbarpx);
}

} // namespace

QString progresstext(int32_t total, int32_t point, int16_t curve) {
    const auto& c = core::state();
    const auto& a = model::progress();
    const bool fr = core::french();
    return (fr ? QStringLiteral("courbe : ") : QStringLiteral("curve : ")) + QString::number(curve) +
           QLatin1Char('/') + QString::number(c.nbcourbes) + crlf +
           (fr ? QStringLiteral("traitement en cours") : QStringLiteral("operation in progress")) +
           QStringLiteral(" ; ") + (fr ? a.opnamefr : a.opnameen) + crlf + QString::number(point) +
           QLatin1Char('/') + QString::number(total);
}

void progri2cpl() {
    auto* w = console();
    if (!w) return;
    buttonsforprogress(w);
    w->Commande5->setEnabled(true);
    w->Commande6->setEnabled(true);
    w->Check1->setEnabled(true);
    w->Image1->setEnabled(true);
    const std::initializer_list<QWidget*> bar = {w->Commande5, w->Commande6, w->Check1, w->Image1};
    messages::scaleshown(*w, bar);
    for (QWidget* c : bar) c->setVisible(true);
    w->Text1m->setText(core::msg(923));
    const float frame = winget(w, "Height") - output::drz_getscaleheight(3, 0);
    winput(w, "Height", rt::CSng((get(w->Image1, "Top") + get(w->Image1, "Height")) * 1.1 + frame));
    const float screen = forms::pixelsToTwipsY(core::state().scrheight);
    const float top = shadowtwips(screen) - shadowtwips(winget(w, "Height")) - core::state().scrheight;
    winput(w, "Top", rt::CLng(top));
    winput(w, "Width", rt::CSng((get(w->Commande6, "Left") + get(w->Commande6, "Width")) * 1.025));
    output::drz_autoredraw(31, 0, -1);
    // The bar takes a colour of the basic table, which only the windows that
    // work with curve colours fill: a filter run first would draw it black.
    services::basecolors();
    messages::formsize(3, winget(w, "Width"), winget(w, "Height"));
    messages::state().consolebig = 1;
}

void progri2(int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
    State& a = state();
    auto& m = messages::state();
    a.opname = is(core::state().lang, "A") ? model::progress().opnameen : model::progress().opnamefr;
    const forms::Form* before = messages::existingWindow(3);
    const bool wasloaded = before && before->isLoaded();
    auto* w = progresswindow();
    if (!w) return;
    if (call == 1) a.progshown = -1, a.progwindow = nullptr;
    bool fresh = false;
    // The window's set-up costs far more than a step of the bar: it is done
    // again only when the window is new or hidden, or the curve changes.
    if (a.progwindow != w || !w->isVisible() || a.progshown != curve) {
        flushbar();
        progressfield(w);
        if (curve > 0) w->Text1m->setText(curveline(curve, a.opname));
        if (!w->isVisible()) {
            // A window that this call has just loaded is as the reload
            // would leave it: it is not loaded a second time.
            if (wasloaded) {
                messages::resetf3();
                w = console();
                if (!w) return;
            }
            progressfield(w);
        }
        a.progshown = curve;
        a.progbarpx = -1;
        fresh = true;
        // The first call shows the "fin" message in place of the curve line
        // until the next step.
        if (call == 1) progri2cpl(), a.progshown = -1;
        m.progbar = QStringLiteral("o");
        showmodeless(w);
        a.progwindow = w;
    }
    if (point % 100 == 0 && total > 0) {
        // The bar only grows: each step fills the part between the last
        // edge drawn and the new one, and a step that would end on the same
        // pixel changes nothing on the screen.
        const int32_t barpx = w->Image1->width();
        const int32_t px = int32_t(int64_t(barpx) * point / total);
        State::PendingBar& p = pendingbar();
        const int32_t drawn = p.on ? p.px : a.progbarpx;
        if (px != drawn || fresh) {
            const BarSize& size = barsize(w->Image1);
            const float to = float(double(size.width) * point / total);
            // A paint comes at the next pump: one update until the bar is drawn.
            if (fresh || a.progbarpx < 0) {
                p.on = false;
                drawbar(0, to, size.height, px);
                w->Image1->update();
            } else {
                if (!p.on) w->Image1->update();
                p.picture = w->Image1, p.to = to, p.height = size.height, p.px = px;
                p.on = true;
                watchpaints(w->Image1);
            }
        }
        pump(fresh);
    }
}

void progri1(int32_t& call, int16_t& curve) {
    if (call != 1) return;
    const auto& a = model::progress();
    auto* w = console();
    if (!w) return;
    progressfield(w);
    const QString op = is(core::state().lang, "A") ? a.opnameen : a.opnamefr;
    w->Text1m->setText(curve > 0 ? curveline(curve, op) : core::msg(367));
    buttonsforprogress(w);
    // The check box beside the middle of the message field.
    const float ftop = get(w->Text1m, "Top"), fh = get(w->Text1m, "Height");
    put(w->Check1, "Top", ftop + fh / 2 - get(w->Check1, "Height") / 2);
    put(w->Check1, "Left", (get(w->Text1m, "Left") + get(w->Text1m, "Width")) * 1.02);
    winput(w, "Width", (get(w->Check1, "Left") + get(w->Check1, "Width")) * 1.1);
    const float frame = winget(w, "Height") - output::drz_getscaleheight(3, 0);
    winput(w, "Height", (ftop + fh) * 1.1 + frame);
    w->Check1->setEnabled(true);
    w->Check1->setVisible(true);
    showmodeless(w);
    w->Text1m->setFocus();
}

void progressstep(int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
    State& a = state();
    auto& m = messages::state();
    const auto& c = core::state();
    try {
        // Between the steps of the display a call only lets the events run
        // now and then: the bar moves every 100th point, and redoing the
        // window for every point would cost far more than the loop itself.
        if (call > 1 && point != total && point % 100 != 0) {
            // Every 16384th point the events run whatever the clock says: a
            // fast loop still sees "fin" before it ends. The steps of the bar
            // let them run every few milliseconds.
            if (point % 16384 == 0) pump(true);
            return;
        }
        if (call > 1 && point != total && point % 16384 != 0 && steadystep(total, point, curve)) return;
        pump(call == 1 || point == total);
        // A call that does more than a step of the bar draws its pending
        // growth first.
        if (core::isswitch(1) || c.slowpc != 0 || point == total || is(m.progcheck, "o")) flushbar();
        if (core::isswitch(1)) return;
        if (m.consolebig == 1 && m.consolesize == 0) messages::inifdim(3);
        if ((is(m.progcheck, "o") || is(m.progcheck, "n")) && point == total && curve == c.nbcourbes) {
            unloadconsole();
            return;
        }
        if (a.progcurves == 0) a.progcurves = c.nbcourbes;
        if (c.slowpc == 0) {
            if (point == total) {
                if (auto* w = messages::existingWindow(3)) w->hideForm();
                unloadconsole();
                m.msgtext.clear();
                m.progbar = QStringLiteral("n");
                m.consolebig = 0;
                return;
            }
            if (is(m.progcheck, "o")) {
                auto* w = console();
                if (!w) return;
                if (!w->isVisible()) {
                    progressfield(w);
                    showmodeless(w);
                }
                if (call == 1) {
                    progressfield(w);
                    progri2cpl();
                }
                if (point % 100 == 0) {
                    w->Text1m->setText(progresstext(total, point, curve));
                    w->Text1m->repaint();
                    pump(false);
                }
                return;
            }
            output::drz_mousepointer(0, 0, 0);
            progri2(total, point, call, curve);
            return;
        }
        if (point == total && curve == c.nbcourbes) {
            output::drz_mousepointer(0, 0, 0);
            if (auto* w = messages::existingWindow(3)) {
                w->hideForm();
                output::drz_cls(31, 0);
            }
            unloadconsole();
            m.msgtext.clear();
            m.progbar = QStringLiteral("n");
            m.consolebig = 0;
            return;
        }
        if (curve != a.lastcurve) {
            progri1(call, curve);
            a.lastcurve = curve;
        }
    } catch (const rt::Error&) {
        // A failing display never stops the caller's loop.
    }
}

void installprogresshook() {
    scales::progresshook().ifprgri = progressstep;
}

namespace {
// Installed as the library loads: the program and every test that reaches a
// scan's progress report find it, as they found the direct call.
const bool progresshookinstalled = (installprogresshook(), true);
} // namespace

} // namespace acquisition

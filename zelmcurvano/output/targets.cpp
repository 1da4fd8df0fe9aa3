/*
 * Turns numeric target codes into live windows and pictures and into the Graphics objects that
 * draw on them. A selection (drz_selimage, drz_selform) compares the code with the current-target
 * record and, when needed, has a binder ask the installed WindowProvider for the control.
 * graphicsOf then finds or creates the control's Drawable, which ties its backing store to a
 * drawing surface. The bindings are guarded pointers in one shared Bound, so a destroyed control
 * reads as null and is bound again. A provider must be installed before ordinary codes can bind;
 * 999 goes to the printer and 1000 to the preview picture.
 */
#include "zelmcurvano/output/targets.h"

#include "draw/painter_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errtexts.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <QHash>
#include <memory>

namespace output {

namespace {

// A control's backing store, reached only while the control lives.
class CanvasHost : public draw::ImageHost {
  public:
    CanvasHost(QWidget* w, forms::Canvas* c) : widget_(w), canvas_(c) {}
    QImage* image() override { return widget_ ? &canvas_->store() : nullptr; }
    QSize clientSize() const override { return widget_ ? canvas_->clientSize() : QSize(); }
    // The canvas calls before-access first whenever its store may change.
    bool announcesChanges() const override { return true; }
    void textDrawn(const QString& t, const QRectF& at) override {
        if (widget_) canvas_->noteText(t, at.toAlignedRect());
    }
    void cleared() override {
        if (widget_) canvas_->noteCleared();
    }
    // When the canvas reports itself untouched, matching its back colour is enough and the answer
    // is true. False means nothing was done here and the clear is left to the caller.
    bool clearUntouched(draw::Colour back) override {
        if (!widget_ || !canvas_->untouched()) return false;
        const QColor c = draw::toQColor(back);
        if (canvas_->backColor().rgb() != c.rgb()) {
            canvas_->setBackColor(c);
            canvas_->refresh();
        }
        return true;
    }
    forms::Canvas* canvas() const { return widget_ ? canvas_ : nullptr; }
    // The control is being destroyed: its canvas part is already gone.
    void forget() { widget_ = nullptr; }

  private:
    // This pointer empties itself when the widget dies, while canvas_ is a plain pointer that
    // would dangle. Every use of canvas_ therefore tests widget_ first.
    QPointer<QWidget> widget_;
    forms::Canvas* canvas_;
};

struct Drawable {
    Drawable(QWidget* w, forms::Canvas* c)
        : host(w, c), surface(&host, draw::screenMetrics(state().twipsx, state().twipsy)), g(&surface) {
        // Lines the surface holds back reach the picture before anyone else
        // looks, and whoever looks may replace the store.
        c->setBeforeAccess([this] {
            surface.drawPending();
            surface.targetMayChange();
        });
    }
    // The callback captures this, so it has to come off a canvas that outlives the Drawable. Once
    // the widget is gone, host.canvas() is null and there is nothing to detach.
    ~Drawable() {
        if (forms::Canvas* c = host.canvas()) c->setBeforeAccess({});
    }
    // Copying is barred because the surface, the graphics object and the callback hold addresses
    // inside this very object.
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    // The order of these three members matters: they are built in declaration order, and surface
    // takes the address of host, then g the address of surface.
    CanvasHost host;
    draw::ImageSurface surface;
    draw::Graphics g;
};

struct Bound {
    QPointer<forms::Form> curformobj;
    QPointer<forms::PictureBox> curimageobj, cursurfobj;
    QPointer<forms::Form> prevform;
    QPointer<forms::PictureBox> prevpic;
    WindowProvider provider;
    QHash<QWidget*, std::shared_ptr<Drawable>> drawables;
    // The image target the last selection bound, kept so that a run of
    // primitives on one picture selects and looks it up once. Anything that
    // may change what a code names (a binding, a drawable made or gone, a new
    // provider or preview) moves the generation on, which drops it.
    uint64_t generation = 0;
    struct {
        int16_t code = 0, instance = 0;
        // Starts at the highest value while Bound's counter starts at 0, so the empty entry does
        // not pass for a current one.
        uint64_t generation = ~uint64_t(0);
        draw::Graphics* g = nullptr;
    } lastimage;
};

Bound& bound() {
    static Bound b;
    return b;
}

const QString info = QStringLiteral("information");

// A code no binder knows, or a window or picture that is not there: the
// object-error message of error 0 (OK only), then the module run is
// abandoned.
void bindfailure() {
    core::objerrmsg(0);
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
}

// Loads the picture's window, hidden, the first time it is reached.
void loadowner(forms::PictureBox* p) {
    if (!p) return;
    if (auto* f = qobject_cast<forms::Form*>(p->window()); f && !f->isLoaded()) f->load();
}

forms::PictureBox* picture(int16_t window, int16_t pic, int16_t instance) {
    auto& b = bound();
    return b.provider.picture ? b.provider.picture(window, pic, instance) : nullptr;
}

forms::Form* form(int16_t window, int16_t instance) {
    auto& b = bound();
    return b.provider.form ? b.provider.form(window, instance) : nullptr;
}

// A binding step that raises a run-time error (a window that cannot be
// made): the object-error message asks, and its button decides: retry the
// step, go on without the binding (the binder gives 0, the module runs on),
// or end (the module is abandoned, after "Unrecoverable Error" the program
// too). An OK-only message goes on: retrying a step that fails the same way
// would never end.
template <class F> int16_t guarded(F step) {
    // A retry runs the whole step again, so a step must be fit to run more than once; the binders
    // look everything up afresh on each pass.
    for (;;) {
        try {
            return step();
        } catch (const rt::Error& e) {
            switch (core::objerrdecision(e)) {
            case core::FileErrNext::Retry: continue;
            case core::FileErrNext::Skip: return 0;
            case core::FileErrNext::Abandon:
                core::state().abortflag = QStringLiteral("O");
                core::finmodule();
                return 0;
            }
        }
    }
}

// Graph instances run from 0 to 16, matching the 17 entries of the per-graph arrays in State.
bool instanceok(int16_t n) {
    return n >= 0 && n <= 16;
}

// The question of a failed binding: Yes keeps the new values.
bool goonanyway() {
    return core::showmsg(1, core::msg(1160), 19, info) == 6;
}

} // namespace

WindowHooks& windowhooks() {
    static WindowHooks h;
    return h;
}

// Hands back the previous provider so that a caller can put it back later. Controls already bound
// stay bound; only the remembered image target is dropped.
WindowProvider setWindowProvider(WindowProvider p) {
    WindowProvider old = std::move(bound().provider);
    bound().provider = std::move(p);
    ++bound().generation;
    return old;
}

void setpreview(forms::Form* f, forms::PictureBox* p) {
    ++bound().generation;
    bound().prevform = f;
    bound().prevpic = p;
}
forms::Form* prevform() {
    return bound().prevform;
}
forms::PictureBox* prevpic() {
    return bound().prevpic;
}

// These codes name a window itself, which sends callers to drz_selform; other codes take the
// picture path. For example 19 is a graph's window and 191 a picture on it.
bool iswindowcode(int16_t code) {
    return (code >= 1 && code <= 10) || code == 19 || code == 59 || code == 110 || code == 120;
}

// Gives 1 when the target is bound and 0 when it is not. Codes 11 and 191 fill cursurfobj and the
// other pictures curimageobj, so one of each can stay bound side by side. The generation moves
// before the attempt, so even a failed binding drops the remembered target.
int16_t drz_bindimage(int16_t code, int16_t instance) {
    ++bound().generation;
    return guarded([&]() -> int16_t {
        auto& b = bound();
        switch (code) {
        case 11:
            b.cursurfobj = picture(1, 1, 0);
            loadowner(b.cursurfobj);
            // A missing picture gives 0 directly here, without the message and the abandoned run
            // of bindfailure; drz_selimage still asks its question.
            return b.cursurfobj ? 1 : 0;
        case 191:
            if (!instanceok(instance)) break;
            b.cursurfobj = picture(0, 1, instance);
            if (!b.cursurfobj) break;
            // Loading goes through drz_load, which also selects the graph's window as the current
            // form and calls the addsetslot hook.
            if (auto* f = form(0, instance); f && !f->isLoaded()) drz_load(191, instance);
            return 1;
        case 31:
        case 41:
        case 42:
        case 43:
        case 51:
        case 61:
        case 101:
        case 102:
        case 103:
        case 111: {
            // The last digit is the picture and the rest the window: 42 gives window 4, picture 2,
            // and 103 gives window 10, picture 3.
            int16_t w = code / 10, k = code % 10;
            b.curimageobj = picture(w, k, 0);
            if (!b.curimageobj) break;
            loadowner(b.curimageobj);
            return 1;
        }
        case 591:
            b.curimageobj = b.prevpic;
            if (!b.curimageobj) break;
            return 1;
        // Nothing is bound for these two; boundGraphics looks up the printer or the preview
        // picture when drawing is asked for.
        case 999:
        case 1000: return 1;
        default: break;
        }
        bindfailure();
        return 0;
    });
}

// Accepts a window's own code and, for windows 1 and 0, also the picture codes 11 and 191. Codes
// 110, 120 and 130 divide down to windows 11, 12 and 13. The window is not loaded here, and
// curformobj changes only on success, so a failure leaves the former window bound.
int16_t drz_bindform(int16_t code, int16_t instance) {
    return guarded([&]() -> int16_t {
        auto& b = bound();
        forms::Form* f = nullptr;
        if (code == 1 || code == 11)
            f = form(1, 0);
        else if (code >= 2 && code <= 10)
            f = form(code, 0);
        else if ((code == 19 || code == 191) && instanceok(instance))
            f = form(0, instance);
        else if (code == 59)
            f = b.prevform;
        else if (code == 110 || code == 120 || code == 130)
            f = form(code / 10, 0);
        if (!f) {
            bindfailure();
            return 0;
        }
        b.curformobj = f;
        return 1;
    });
}

// Gives 0 when the caller may go on and 2 when the binding failed and the user declined to
// continue. The record takes the new values before the binding is tried and gets the old ones back
// on a refusal. A 0 can follow a failed binding, so the bound pointer may still be null.
int16_t drz_selimage(int16_t code, int16_t instance) {
    auto& s = state();
    s.lastselcode = code;
    auto& r = s.curtgtrec;
    // A bound picture that has gone since is bound again, never used.
    auto& b = bound();
    bool stale =
        (code == 11 || code == 191) ? !b.cursurfobj : (code != 999 && code != 1000 && !b.curimageobj);
    if (code != r.imagecode || stale) {
        int16_t oldcode = r.imagecode, oldinst = r.imageinst;
        r.imagecode = code;
        r.imageinst = instance;
        if (drz_bindimage(code, instance) == 0 && !goonanyway()) {
            r.imagecode = oldcode;
            r.imageinst = oldinst;
            return 2;
        }
        return 0;
    }
    // With an unchanged code, only 191 reacts to a new instance: going from graph 2 to graph 3
    // binds again, while for code 42 the recorded instance stays as it was.
    if (code == 191 && instance != r.imageinst) {
        int16_t oldinst = r.imageinst;
        r.imageinst = instance;
        if (drz_bindimage(code, instance) == 0 && !goonanyway()) {
            r.imageinst = oldinst;
            return 2;
        }
    }
    return 0;
}

int16_t drz_selform(int16_t code, int16_t instance) {
    auto& s = state();
    s.lastselcode = code;
    auto& r = s.curtgtrec;
    bool graph = code == 19 || code == 191;
    if (code != r.formcode || !bound().curformobj) {
        int16_t oldcode = r.formcode, oldinst = r.forminst;
        r.formcode = code;
        r.forminst = instance;
        if (drz_bindform(code, instance) == 0 && !goonanyway()) {
            r.formcode = oldcode;
            r.forminst = oldinst;
            return 2;
        }
        return 0;
    }
    // A graph window is bound again on each selection, even for the same instance, so curformobj
    // follows what the provider currently gives. Other windows are kept while their code is
    // unchanged and they are alive.
    if (graph) {
        int16_t oldinst = r.forminst;
        bool changed = instance != r.forminst;
        if (changed) r.forminst = instance;
        if (drz_bindform(code, instance) == 0 && !goonanyway()) {
            if (changed) r.forminst = oldinst;
            return 2;
        }
    }
    return 0;
}

void drz_load(int16_t code, int16_t instance) {
    if (windowhooks().addsetslot) windowhooks().addsetslot(code);
    if (drz_selform(code, instance) == 2) return;
    if (auto* f = bound().curformobj.data()) f->load();
}

// Here n is a window number as the provider knows it, not a target code, with -1 for the preview.
// The current selection is left alone, and an unknown number or a missing window shows nothing.
void showmodal(int16_t n, int16_t instance, int16_t) {
    forms::Form* f = nullptr;
    if (n == -1)
        f = bound().prevform;
    else if (n == 0)
        f = form(0, instance);
    else if (n >= 1 && n <= 13)
        f = form(n, 0);
    if (f) f->showModal();
}

// Gives 1 with window and picture filled in, or 0 for window codes and unknown codes, in which
// case both references keep their former values. An unknown code is also reported to the user.
int16_t drz_decodetarget(int16_t code, int16_t& window, int16_t& picture) {
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 19:
    case 110:
    case 120: return 0;
    case 11:
    case 12:
    case 31:
    case 41:
    case 42:
    case 43:
    case 51:
    case 61:
    case 101:
    case 102:
    case 103:
    case 111: {
        QString t = QString::number(code);
        // Splits the decimal text: two digits leave one for the window (41 gives 4 and 1), three
        // leave two (111 gives 11 and 1).
        window = static_cast<int16_t>(t.left(t.size() == 2 ? 1 : 2).toInt());
        picture = static_cast<int16_t>(t.right(1).toInt());
        return 1;
    }
    // Kept apart from the text split, which would read 191 as window 19 instead of graph window 0.
    case 191:
    case 192:
        window = 0;
        picture = code % 10;
        return 1;
    case 999:
        window = 0;
        picture = 0;
        return 1;
    default: core::showmsg(0, core::msg(1161), 16, info); return 0;
    }
}

int16_t targetslot(int16_t code) {
    switch (code) {
    case 1:
    case 11:
    case 19:
    case 191: return 1;
    case 41:
    case 42:
    case 43: return 4;
    case 59: return 5;
    case 110: return 11;
    case 120: return 12;
    case 130: return 13;
    case 999:
    case 1000:
    case 1001: return 0;
    default:
        if ((code >= 2 && code <= 10) || code == 12 || code == 13) return code;
        // Dividing by ten drops the picture digit: 61 gives 6.1 and slot 6, 103 gives 10.3 and
        // slot 10. Exact halves would go to the even neighbour.
        return static_cast<int16_t>(rt::roundEven(code / 10.0));
    }
}

// The result is a success flag, 1 or 0, not a device handle; the useful effect is the selection
// itself.
int32_t drz_gethdc(int16_t code, int16_t instance) {
    return drz_selimage(code, instance) == 2 ? 0 : 1;
}

namespace {
// Null can mean a refused selection or one accepted without a control, so callers test the pointer
// before using it.
forms::Canvas* selectedcanvas(int16_t code, int16_t instance) {
    if (iswindowcode(code)) {
        if (drz_selform(code, instance) == 2) return nullptr;
        return bound().curformobj.data();
    }
    if (drz_selimage(code, instance) == 2) return nullptr;
    auto& b = bound();
    return (code == 11 || code == 191) ? b.cursurfobj.data() : b.curimageobj.data();
}
} // namespace

void drz_autoredraw(int16_t code, int16_t instance, int16_t flag) {
    forms::Canvas* c = selectedcanvas(code, instance);
    if (!c) return;
    c->setAutoRedraw(flag != 0);
    state().lastautoredraw = flag != 0 ? -1 : 0;
}

bool drz_getautoredraw(int16_t code, int16_t instance) {
    forms::Canvas* c = selectedcanvas(code, instance);
    return c && c->autoRedraw();
}

// Acts on the picture already bound and selects nothing, so the target must have been selected
// beforehand.
void drz_refresh(int16_t code, int16_t) {
    auto& b = bound();
    QWidget* w = (code == 11 || code == 191) ? b.cursurfobj.data() : b.curimageobj.data();
    if (!w) return;
    // Held-back drawing has to reach the picture before the repaint is requested.
    if (auto d = b.drawables.value(w)) d->surface.flush();
    w->update();
}

void drz_printform(int16_t code, int16_t instance) {
    if (!iswindowcode(code)) {
        core::showmsg(0, core::msg(1161), 19, info);
        return;
    }
    if (drz_selform(code, instance) == 2) return;
    forms::Form* f = bound().curformobj;
    draw::Graphics* g = printergraphics();
    if (!f || !g) return;
    // Pending drawing is flushed before the grab; otherwise the printed picture could lack the
    // latest lines.
    flushall();
    QImage shot = f->grab().toImage();
    g->paintPicture(shot, 0, 0);
}

draw::Graphics* graphicsOf(QWidget* w) {
    if (!w) return nullptr;
    auto& b = bound();
    // Looked up for every primitive: no copy of the shared pointer.
    if (auto it = b.drawables.constFind(w); it != b.drawables.constEnd() && *it) return &(*it)->g;
    auto* canvas = dynamic_cast<forms::Canvas*>(w);
    if (!canvas) return nullptr;
    auto d = std::make_shared<Drawable>(w, canvas);
    d->g.setBackColor(draw::fromQColor(canvas->backColor()));
    const forms::CanvasScale& sc = canvas->scale();
    // A new drawable starts from the control's own scale. The far edges are left plus width and
    // top plus height, so left 10 and width 100 end at 110. A custom scale with a zero side is
    // passed over and the mode is tried instead.
    if (sc.custom && sc.width != 0 && sc.height != 0)
        d->g.scale(sc.left, sc.top, sc.left + sc.width, sc.top + sc.height);
    else if (sc.mode >= 1 && sc.mode <= 7)
        d->g.setScaleMode(sc.mode);
    b.drawables.insert(w, d);
    ++b.generation;
    // When this runs the canvas part is already destroyed, so w serves only as a key. forget must
    // come before the Drawable is released, or its destructor would reach into the dead canvas.
    // Taking the entry out also keeps a later widget at the same address from inheriting it.
    QObject::connect(w, &QObject::destroyed, [w] {
        ++bound().generation;
        if (auto gone = bound().drawables.take(w)) {
            gone->host.forget();
            gone->surface.targetMayChange();
        }
    });
    return &d->g;
}

// The reverse of the set-up in graphicsOf: the drawing side's scale is written back to the
// control. A widget that has no drawable yet is left unchanged.
void syncscale(QWidget* w) {
    auto d = bound().drawables.value(w);
    forms::Canvas* c = d ? d->host.canvas() : nullptr;
    if (!c) return;
    forms::CanvasScale& sc = c->scale();
    sc.custom = d->g.scaleMode() == draw::smUser;
    sc.mode = d->g.scaleMode();
    sc.left = d->g.scaleLeft();
    sc.top = d->g.scaleTop();
    sc.width = d->g.scaleWidth();
    sc.height = d->g.scaleHeight();
}

QWidget* boundwidget(int16_t code, bool window) {
    auto& b = bound();
    if (code == 999) return nullptr;
    if (code == 1000) return b.prevpic;
    if (window) return b.curformobj;
    return (code == 11 || code == 191) ? b.cursurfobj.data() : b.curimageobj.data();
}

draw::Graphics* boundGraphics(int16_t code, bool window) {
    if (code == 999) return printergraphics();
    return graphicsOf(boundwidget(code, window));
}

draw::Graphics* imagegraphics(int16_t code, int16_t instance) {
    auto& b = bound();
    auto& s = state();
    const TargetRec& r = s.curtgtrec;
    const auto& last = b.lastimage;
    // The shortcut needs both the remembered entry and the current-target record to match, because
    // the record may since have moved to another target such as the printer.
    if (last.g && last.generation == b.generation && last.code == code && last.instance == instance &&
        r.imagecode == code && r.imageinst == instance) {
        // What drz_selimage does for a target that is already bound.
        s.lastselcode = code;
        return last.g;
    }
    if (drz_selimage(code, instance) == 2) return nullptr;
    draw::Graphics* g = boundGraphics(code, false);
    // The printer and the preview picture are looked up each time.
    if (g && code != 999 && code != 1000 && r.imagecode == code && r.imageinst == instance)
        b.lastimage = {code, instance, b.generation, g};
    return g;
}

// Serves windows and pictures alike and selects on every call, without the remembered target that
// imagegraphics uses.
draw::Graphics* graphicsFor(int16_t code, int16_t instance) {
    if (iswindowcode(code)) {
        if (drz_selform(code, instance) == 2) return nullptr;
    } else if (drz_selimage(code, instance) == 2) {
        return nullptr;
    }
    return boundGraphics(code, iswindowcode(code));
}

void flushall() {
    for (const auto& d : bound().drawables) d->surface.flush();
}

void resetbindings() {
    auto& b = bound();
    // Must move on because clearing the drawables destroys the Graphics that lastimage may point
    // to. The provider and the current-target record stay; the emptied pointers make the next
    // ordinary selection bind again.
    ++b.generation;
    b.drawables.clear();
    b.curformobj = nullptr;
    b.curimageobj = nullptr;
    b.cursurfobj = nullptr;
    b.prevform = nullptr;
    b.prevpic = nullptr;
}

} // namespace output

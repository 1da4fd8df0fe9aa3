/*
 * Builds the graph window, sizes it as it loads and passes its mouse and key events to the
 * handlers held in windowevents(). A load goes from formLoad through graphload into sequence,
 * which sizes the default window or the current graph's window, reads the tunings and then places
 * the curve-list button. The words graphresize, graphready and pgwininit, kept in shared state,
 * choose the branches a load takes. installwindow registers the window's factory and the hook that
 * waits while the user views a graph.
 */
#include "zelmcurvano/graphwin/window.h"

#include "draw/graphics.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/services/printfin.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/services/services.h"
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace graphwin {

namespace {

using rt::is;

// Keeps a graph number inside the 17-entry arrays of State: -1 becomes 0 and 20 becomes 16, so a
// number out of range shares an end slot instead of indexing past the array.
int16_t clampgraph(int16_t g) {
    return static_cast<int16_t>(std::clamp<int>(g, 0, 16));
}

// The load words lie 14 apart from index 1: instance 0 uses entry 1, instance 2 entry 29 and
// instance 16 entry 225.
QString& formstate(int16_t inst) {
    return messages::state().formstate.at(1 + 14 * clampgraph(inst));
}

// Step 14: the curve-list button of the image element on graph g's picture.
void placeelement(int16_t g, double off) {
    auto& e = output::drawelem();
    const auto& c = core::state();
    const float w = output::drz_getscalewidth(191, g);
    const float h = output::drz_getscaleheight(191, g);
    // This is the value readtunings stores. It is multiplied by twipsy below, so it counts pixels,
    // and a positive one moves the box down.
    const float tune = scales::gradtune(5, 1);
    State& s = state();
    e.curtarget(g);
    e.radius(h / 30);
    s.legbtnx = 0.025f * w;
    s.legbtny = 0.9f * h;
    e.center(s.legbtnx, s.legbtny);
    e.left_position((w - e.width()) / 2);
    // The offset and the tuning are twips: on a surface whose scale is no
    // longer the picture's twips (a window loaded again once its graph set
    // the scale in pixels) they are taken in the scale's units, or the box
    // stands above the picture.
    forms::PictureBox* img = nullptr;
    if (forms::Form* f = messages::graphWindow(g)) img = f->find<forms::PictureBox>(QStringLiteral("Image1"));
    const double twips = img ? forms::readProperty(img, QStringLiteral("Height")).value.toDouble() : 0;
    // Scale units per twip. With a scale height of 480 on a picture 7200 twips high it is 1/15, so
    // an offset of 643.75 twips lifts the box about 43 units. Without a picture or a height the
    // factor stays 1, which also avoids dividing by zero.
    const double unit = twips > 0 ? h / twips : 1.0;
    e.top_position(float(h - (off - c.twipsy * tune) * unit));
    if (is(output::state().fractimg, "O")) { // seriespict
        if (img) e.width(float(forms::readProperty(img, QStringLiteral("Width")).value.toDouble() / 3));
        // The width may just have changed to a third of the picture, so the centred left edge is
        // worked out again.
        e.left_position((w - e.width()) / 2);
        e.top_position(float(h - (off / 2 - c.twipsy * tune) * unit));
    }
    e.cls_img(191, g);
}

void setsize(QObject* w, double width, double height) {
    forms::writeProperty(w, QStringLiteral("Height"), height);
    forms::writeProperty(w, QStringLiteral("Width"), width);
}

// The form's own Height and Width (twips), read back.
double propd(const QObject* w, const char* p) {
    return forms::readProperty(w, QLatin1String(p)).value.toDouble();
}

// Runs the load for the window that code names. Codes other than the two graph ones use the load
// word of instance 0. Each return leaves that word at "loading"; formLoad calls formloaded
// afterwards.
void sequence(int16_t code, int16_t instance) {
    State& g = state();
    auto& c = core::state();
    auto& o = output::state();
    const bool graph = code == output::tgt_graphwin || code == output::tgt_graphpic;
    const int16_t inst = graph ? clampgraph(instance) : 0;
    // Stops a load from running twice, also when something called further down asks for the same
    // instance again before this run has ended.
    if (is(formstate(inst), "loaded") || is(formstate(inst), "loading")) return;
    formstate(inst) = QStringLiteral("loading");
    forms::Form* self = graph ? messages::graphWindow(inst) : messages::defaultWindow(1);
    if (self) messages::formtag(*self, 1);
    messages::f1scale(1, instance);

    forms::Form* def = messages::defaultWindow(1);
    if (def) {
        def->load();
        def->setProp(QString(), QStringLiteral("Caption"), core::msg(929));
        def->setProp(QStringLiteral("commande1"), QStringLiteral("Caption"), QStringLiteral("ok"));
        def->setProp(QStringLiteral("Label1"), QStringLiteral("Visible"), false);
    }
    output::drawelem().iapply(false);

    // Beyond this gate a load needs either a sizing request or a current graph, and modid must not
    // be "color". A load that stops here leaves graphwininit as it was.
    if (!((is(g.graphresize, "o") || c.curgraph != 0) && !is(c.modid, "color"))) return;
    g.graphwininit = 1;
    const LoadSizes z = loadsizes(c.scrwidth, c.scrheight);
    if (is(g.graphresize, "o")) {
        if (def) {
            setsize(def, z.defwidth, z.defheight);
            def->setProp(QStringLiteral("commande1"), QStringLiteral("Width"), z.button);
            // The scale gets the same numbers as the size in twips, so one scale unit is one twip.
            output::drz_scalewidth(1, 0, float(z.defwidth));
            output::drz_scaleheight(1, 0, float(z.defheight));
            if (auto* img = def->find<forms::PictureBox>(QStringLiteral("Image1"))) {
                setsize(img, z.defwidth, z.defheight);
                output::drz_scaleheight(11, 0, float(z.defheight));
                output::drz_scalewidth(11, 0, float(z.defwidth));
            }
        }
        output::drz_autoredraw(1, 0, -1);
        g.pgclientratio[0] = 1.0f;
        // The request serves one load only; the next one goes on to the graph branches if curgraph
        // is set.
        g.graphresize = QStringLiteral("n");
        return;
    }
    if (!is(o.graphready, "o")) {
        neoload();
        // The measure may change scrwidth, so the old value is taken first. Going from 640 to 1024
        // leaves oldscrwidth at 640 and prevscrwidth at 1024; with no change oldscrwidth is not
        // touched.
        const int16_t before = c.scrwidth;
        g.prevscrwidth = before;
        if (screenmeasure()) screenmeasure()();
        if (c.scrwidth != before) {
            g.oldscrwidth = before;
            g.prevscrwidth = c.scrwidth;
        }
    }
    // Computed afresh because the screen measure may have altered the screen size since z was
    // filled.
    const LoadSizes now = loadsizes(c.scrwidth, c.scrheight);
    // From here on the work is for the current graph, whereas the load word above belongs to the
    // instance passed in.
    const int16_t cg = clampgraph(c.curgraph);
    if (code == output::tgt_graphform || code == output::tgt_listing) {
        // Sizing happens at a graph's first load; once pgwininit holds "o", later loads leave the
        // window's size alone.
        output::drz_autoredraw(1, 0, -1);
    } else if (graph && !is(g.pgwininit[cg], "o")) {
        // neoload has dealt with a pending font already, unless graphready made the load skip it.
        if (is(o.fontpending, "o")) neofont();
        forms::Form* w = messages::graphWindow(cg);
        if (w) {
            // The frame is the outer size less the inner scale, in pixels: 7200 less 6795 twips at
            // 15 twips a pixel gives 27. It has to be measured before the sizes and scales are
            // overwritten below.
            g.frameheight = float((propd(w, "Height") - output::drz_getscaleheight(19, cg)) / c.twipsy);
            g.framewidth = float((propd(w, "Width") - output::drz_getscalewidth(19, cg)) / c.twipsx);
            // As large as the screen, but with its frame inside it: a window
            // the window manager shrinks to the screen would cut the foot of
            // its picture, the information line. A smaller picture keeps the
            // graph's scale, so the graph is drawn whole, a little smaller.
            const QSize room = forms::clientRoom(w);
            // For a screen 1024 wide graphwidth is 15440 twips; if the room is 1000 pixels at 15
            // twips each, the 15000 of the room wins.
            const double width = std::min(now.graphwidth, double(room.width()) * c.twipsx);
            const double height = std::min(now.graphheight, double(room.height()) * c.twipsy);
            setsize(w, width, height);
            output::drz_scalewidth(19, cg, float(width));
            output::drz_scaleheight(19, cg, float(height));
            if (auto* img = w->find<forms::PictureBox>(QStringLiteral("Image1"))) {
                setsize(img, width, height);
                output::drz_scaleheight(191, cg, float(height));
                output::drz_scalewidth(191, cg, float(width));
                // The frame around the picture, not over it: the picture's
                // last text row carries the information line.
                setsize(w, width + g.framewidth * c.twipsx, height + g.frameheight * c.twipsy);
            }
        }
        output::drz_autoredraw(191, cg, -1);
        g.pgclientratio[cg] = 1.0f;
        g.pgwininit[cg] = QStringLiteral("o");
    }
    // A graph that is ready brings its own scale, gscrw by gscrh. This comes after the first
    // sizing, whose twip scale would otherwise replace it, and the word is reset so that it
    // applies once.
    if (is(o.graphready, "o")) {
        output::drz_scaleheight(191, cg, float(o.gscrh));
        output::drz_scalewidth(191, cg, float(o.gscrw));
        output::drz_autoredraw(191, cg, -1);
        o.graphready = QStringLiteral("n");
    }
    // Must precede placeelement, which reads the tuning set here.
    readtunings();
    if (is(g.pgwininit[cg], "o")) placeelement(cg, now.off);
}

} // namespace

// Takes the button's vertical tuning from the data set's file. A filled tunfile also marks the
// attempt as made: it is set before the file is looked for, so a missing file is not tried again
// until tunfile is emptied.
void readtunings() {
    State& g = state();
    auto& c = core::state();
    if (!g.tunfile.isEmpty() || c.curfilename.isEmpty() || is(c.abortflag, "O")) return;
    g.tunfile = c.curfolder + QStringLiteral("5");
    if (g.dataopenmode.endsWith(QLatin1String("dro"))) g.tunfile = c.curfile5;
    // A read never creates the file (a random-access open would).
    if (!rt::fileExists(g.tunfile)) return;
    const int16_t r =
        core::popen(-1, g.tunfile, core::setfile_tunings, QStringLiteral("r"), core::tuningRecLen, 0);
    if (core::isswitch(4)) return;
    // A file that was already open counts as opened.
    if (r != 0 && r != rt::errFileAlreadyOpen) return;
    // Closes the file on every way out from here, an exception included, and also when it was open
    // before this call.
    struct Closer {
        ~Closer() { core::closefile(core::setfile_tunings); }
    } closer;
    try {
        const int64_t length = rt::fileLOF(core::setfile_tunings), n = tuningrecords(length);
        // A reference, so each assignment below changes the stored tuning directly.
        float& wxyv = scales::gradtune(5, 1);
        const int16_t slot = messages::state().setwincount;
        const auto& flags = messages::state().setwinflags;
        for (int64_t k = 1; k <= n; ++k) {
            if (!core::tuningvalues(k, length)) continue; // a cut record's zeros are no tuning
            c.tuningbuf = core::TuningRec::decode(rt::fileGet(core::setfile_tunings, k, core::tuningRecLen));
            const auto& t = c.tuningbuf;
            // Only records made for the present font size and screen width apply.
            if (float(t.fontsize) != c.fontrec1.size || t.scrwidth != c.scrwidth) continue;
            const bool byhand =
                slot >= 0 && std::size_t(slot) < flags.size() && flags[std::size_t(slot)] != 0;
            // In slot 0 each matching record overwrites the last; elsewhere a value that is
            // already nonzero stays, and a set flag blocks the file. Starting from 0 with matching
            // values 0, 12 and 20, slot 0 ends with 20 and an unflagged other slot with 12.
            if (slot == 0)
                wxyv = t.values[8];
            else if (wxyv == 0 && !byhand)
                wxyv = t.values[8];
        }
    } catch (const rt::Error&) {
        // Left as it was: the load goes on with the image element.
    }
}

// Turns control pixels into the picture's scale by way of twips: at 15 twips a pixel, (100, 40)
// becomes (1500, 600) before fromTwips. With no drawing surface the pixels come back unchanged.
QPointF picturepoint(forms::PictureBox* picture, int x, int y) {
    const auto& o = output::state();
    draw::Graphics* g = picture ? output::graphicsOf(picture) : nullptr;
    if (!g) return QPointF(x, y);
    return g->fromTwips(QPointF(double(x) * o.twipsx, double(y) * o.twipsy));
}

// --- the window -----------------------------------------------------------------

GraphWindow::GraphWindow() : forms::Form(QStringLiteral("Feuille1")) {
    setWindowTitle(QStringLiteral("Curvano : graphique"));
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    resize(632, 453); // 9600 x 7200 twips with the designed frame
    image_ = add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9480, 6795);
    auto* b = add<QPushButton>(QStringLiteral("commande1"), 120, 6000, 1215, 375);
    b->setText(QStringLiteral("Command1"));
    add<QLabel>(QStringLiteral("Label1"), 1500, 6000, 1215, 255)->setText(QStringLiteral("Label1"));
    b->raise();
    timer_ = addTimer(QStringLiteral("Timer1"), 1000, false);
    timer_->onTimer = [] { timertick(); };
    QObject::connect(b, &QPushButton::clicked, this, [] { commande1click(); });
    image_->onPaint = [](forms::PictureBox&) { imagepaint(); };
    // Looked up at each event rather than stored, since the window's place in the registry is not
    // settled during construction. An unregistered window counts as instance 0.
    const auto inst = [this] { return std::max<int16_t>(0, windowinstance(this)); };
    // The handlers read positions in the picture's scale, the units the
    // graph is drawn in; the control reports pixels.
    const auto mouse = [this, inst](std::function<void(int16_t, int16_t, int16_t, float, float)>& f,
                                    int button, int shift, int x, int y) {
        // Calling an empty std::function would throw, so an event without a handler is dropped.
        if (!f) return;
        const QPointF p = picturepoint(image_, x, y);
        f(inst(), int16_t(button), int16_t(shift), float(p.x()), float(p.y()));
    };
    image_->onMouseDown = [mouse](int button, int shift, int x, int y) {
        mouse(windowevents().imagedown, button, shift, x, y);
    };
    image_->onMouseMove = [mouse](int button, int shift, int x, int y) {
        mouse(windowevents().imagemove, button, shift, x, y);
    };
    image_->onMouseUp = [mouse, inst](int button, int shift, int x, int y) {
        mouse(windowevents().imageup, button, shift, x, y);
        // A picture's click comes with either button: after a right release
        // closed the graph, the click confirms the close.
        if (button == 2)
            if (auto& f = windowevents().imageclick) f(inst());
    };
    image_->onClick = [inst] {
        if (auto& f = windowevents().imageclick) f(inst());
    };
    image_->onKeyPress = [inst](int16_t& key) {
        int16_t k = key;
        if (auto& f = windowevents().imagekeypress) f(inst(), k);
    };
    onKeyPressHandler = [inst](forms::Form&, int16_t& key) {
        // The handlers get copies: neither can change or cancel the key.
        int16_t k = key;
        if (auto& f = windowevents().generickeypress) f(inst(), k);
        // Tests the key as it arrived, because the generic handler saw only a copy. The copy is
        // filled again in case that handler changed it.
        if (key > 0) {
            k = key;
            if (auto& f = windowevents().imagekeypress) f(inst(), k);
        }
    };
}

// lastselcode selects the kind of load: tgt_graphpic loads the current graph, anything else loads
// as the form and is recorded as such. graphload absorbs runtime errors, so the window is still
// marked up and loaded after a failed sequence.
void GraphWindow::formLoad() {
    auto& o = output::state();
    int16_t code = output::tgt_graphform, inst = 0;
    if (o.lastselcode == output::tgt_graphpic) {
        code = output::tgt_graphpic;
        inst = clampgraph(core::state().curgraph);
    } else {
        o.lastselcode = output::tgt_graphform;
    }
    // The design's caption is never meant to show, on any instance.
    setProp(QStringLiteral("Label1"), QStringLiteral("Visible"), false);
    graphload(code, inst);
    messages::setFormup(this, -1);
    messages::formloaded(1, inst);
}

// Acts on the answer of confirmclose: 6 unloads the forms and quits, 1 only sets the abort flag,
// and 99 hides the default window and calls showmodal. The return value is false whatever the
// answer.
bool GraphWindow::formQueryUnload(int mode) {
    auto& c = core::state();
    const QString word = messages::unloadmode(int16_t(mode), 1);
    const int16_t r = messages::confirmclose(word);
    if (r == 6) {
        forms::unloadAll(forms::unloadCode);
        core::quitall(this);
    } else if (r == 1) {
        c.abortflag = QStringLiteral("O");
    } else if (r == 99) {
        if (forms::Form* d = messages::existingWindow(1)) d->hideForm();
        output::state().printkeymode = QStringLiteral("ena");
        output::showmodal(1, 0, 0);
    }
    // Cleared for every answer, so it stays 0 until a load passes the gate in sequence again.
    state().graphwininit = 0;
    return false;
}

// --- services ----------------------------------------------------------------

void installwindow() {
    messages::registerWindow(1, [] { return new GraphWindow; });
    windowevents().curvelist = [] { Dessin1_Click(); };
    windowevents().docout = [](int16_t) { docout(); };
    installdisplayhooks();
    // Viewing a drawn graph: its window waits for the user until the mouse
    // release, the read-out's time-out or a close ends the viewing.
    services::endhooks().viewmodal = [](int16_t g) {
        forms::Form* w = messages::existingGraphWindow(g);
        if (!w) return;
        if (!w->isVisible()) w->showForm();
        // Events are handled inside this loop, which is how a mouse release can end it; the short
        // sleep keeps it from taking a whole processor. viewdone must be 0 on entry, or there is
        // no wait.
        while (output::state().viewdone == 0 && w->isVisible()) {
            forms::doEvents();
            QThread::msleep(5);
        }
    };
}

// Gives -1 for null or an unregistered window. The default window is tested first and shares the
// number 0 with graph window 0.
int16_t windowinstance(const forms::Form* w) {
    if (!w) return -1;
    if (w == messages::existingWindow(1)) return 0;
    for (int16_t i = 0; i <= 16; ++i)
        if (messages::existingGraphWindow(i) == w) return i;
    return -1;
}

// Scales sizes designed for 640 x 480 to the screen, in twips. A 1024 x 768 screen gives a default
// window of 15360 x 11520, a button of 1536 and a graph width of 15440. The leading floating-point
// factor keeps the division from being an integer one.
LoadSizes loadsizes(int16_t scrwidth, int16_t scrheight) {
    LoadSizes z;
    z.defheight = 7200.0 * scrheight / 480;
    z.defwidth = 9600.0 * scrwidth / 640;
    z.button = 960.0 * scrwidth / 640;
    z.graphwidth = 9650.0 * scrwidth / 640;
    z.graphheight = z.defheight;
    // The base offset differs by height: 768 gives 1110, 600 about 742 and 480 gives 643.75.
    // Heights below 768 other than 600 and 480, such as 720, keep the initial off of LoadSizes.
    if (scrheight >= 768)
        z.off = 1110.0 * scrheight / 768;
    else if (scrheight == 600)
        z.off = 950.0 * scrheight / 768;
    else if (scrheight == 480)
        z.off = 1030.0 * scrheight / 768;
    return z;
}

int64_t tuningrecords(int64_t length) {
    return core::tuningcount(length);
}

// Runtime errors end here: the rest of sequence is skipped, but the steps already done remain in
// force.
void graphload(int16_t code, int16_t instance) {
    try {
        sequence(code, instance);
    } catch (const rt::Error&) {
        // The load reports nothing itself: the output layer's operations
        // have reported their own failures.
        core::seterrwhere();
    }
}

// Applies a pending font change. The word is cleared last, so if a step throws, the change is
// still pending for the next load.
void neoload() {
    auto& o = output::state();
    if (!is(o.fontpending, "o")) return;
    neofont();
    output::drawelem().iapply(false);
    if (forms::Form* w = messages::graphWindow(clampgraph(core::state().curgraph)))
        w->setProp(QStringLiteral("Label1"), QStringLiteral("Visible"), false);
    o.fontpending = QStringLiteral("n");
}

// Returns a reference so that the measure can be replaced; sequence skips the step when the
// function is empty.
std::function<void()>& screenmeasure() {
    static std::function<void()> f = [] { services::screenres(); };
    return f;
}

} // namespace graphwin

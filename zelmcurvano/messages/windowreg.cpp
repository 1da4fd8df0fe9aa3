/*
 * Keeps the program's windows by number, makes them on first request and records in the shared
 * State which are loaded. A window with the standard handlers reports its load through formloaded
 * and its closing through closeprotocol, which classifies the closing, asks the user where needed
 * and ends in markunload. The inunload mark spans the time from that point to the next load and
 * keeps unloadform from unloading the same window twice.
 */
#include "zelmcurvano/messages/windowreg.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/inputwin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/targets.h"

#include <QPointer>
#include <array>
#include <map>

namespace messages {

using core::msg;

namespace {

// QPointer turns null when a form is deleted, so a stale entry reads as not made and the next
// request builds a new form. Element 0 of defaults stays unused; graphs holds instances 0 to 16,
// separate from the default window 1.
struct Windows {
    std::map<int16_t, WindowFactory> factories;
    std::array<QPointer<forms::Form>, 14> defaults;
    std::array<QPointer<forms::Form>, 17> graphs;
};

Windows& windows() {
    static Windows w;
    return w;
}

QString windowName(int16_t n) {
    // The capital ends at 10: "Feuille10", but "feuille11".
    return (n <= 10 ? QStringLiteral("Feuille%1") : QStringLiteral("feuille%1")).arg(n);
}

// The picture controls that drawing targets reach on each window.
int pictureCount(int16_t n) {
    switch (n) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 11: return 1;
    case 4:
    case 10: return 3;
    default: return 0;
    }
}

forms::Form* make(int16_t n) {
    auto& f = windows().factories;
    // A registered factory comes first, even for 13; an entry holding a null function is passed
    // over. Just the plain form built below gets the standard handlers here, so a factory has to
    // wire its own window.
    if (auto it = f.find(n); it != f.end() && it->second) return it->second();
    if (n == 13) return new InputWindow;
    auto* w = new forms::Form(windowName(n));
    w->resize(400, 300);
    for (int k = 1; k <= pictureCount(n); ++k)
        w->add<forms::PictureBox>(QStringLiteral("Image%1").arg(k), 0, 0, 6000, 4500);
    useStandardHandlers(*w, n);
    return w;
}

forms::PictureBox* pictureOf(forms::Form* f, int16_t k) {
    return f ? f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)) : nullptr;
}

// formstate's element for a window: the current graph instance for slot 1.
QString& stateOf(int16_t formno) {
    State& s = state();
    int16_t slot = output::targetslot(formno);
    // Elements run as slot + 14 x instance, so graph 3 is element 1 + 42 = 43. The clamp keeps the
    // index inside the table when curgraph is out of range.
    if (slot == 1) return s.formstate.at(1 + 14 * std::clamp<int>(core::state().curgraph, 0, 16));
    if (slot < 0 || slot > 13) rt::raise(rt::errSubscript);
    return s.formstate.at(slot);
}

} // namespace

void registerWindow(int16_t number, WindowFactory f) {
    windows().factories[number] = std::move(f);
}

forms::Form* defaultWindow(int16_t n) {
    if (n < 1 || n > 13) return nullptr;
    auto& slot = windows().defaults[n];
    // Taken by reference so that the new form is stored in the registry, not just returned.
    if (!slot) slot = make(n);
    return slot;
}

forms::Form* existingWindow(int16_t n) {
    return n >= 1 && n <= 13 ? windows().defaults[n].data() : nullptr;
}

forms::Form* graphWindow(int16_t instance) {
    if (instance < 0 || instance > 16) return nullptr;
    auto& slot = windows().graphs[instance];
    // Graph instances come from the factory of window 1, but are objects of their own.
    if (!slot) slot = make(1);
    return slot;
}

forms::Form* existingGraphWindow(int16_t instance) {
    return instance >= 0 && instance <= 16 ? windows().graphs[instance].data() : nullptr;
}

void installWindowProvider() {
    output::WindowProvider p;
    p.form = [](int16_t window, int16_t instance) {
        // Window 0 stands for a graph instance; for other numbers the instance is ignored. Number
        // 1 therefore gives the default window 1, not a graph. Both lookups make the form if it is
        // missing.
        return window == 0 ? graphWindow(instance) : defaultWindow(window);
    };
    p.picture = [](int16_t window, int16_t picture, int16_t instance) {
        return pictureOf(window == 0 ? graphWindow(instance) : defaultWindow(window), picture);
    };
    output::setWindowProvider(std::move(p));
}

void resetWindows() {
    auto& w = windows();
    // The entries clear themselves on deletion, and deleting a null one does nothing, so a
    // repeated call is harmless.
    for (auto& f : w.defaults) delete f.data();
    for (auto& f : w.graphs) delete f.data();
}

int16_t formup(const forms::Form* w) {
    // A window on which the property was never set reads as 0, the same as a null window.
    return w ? static_cast<int16_t>(w->property("formup").toInt()) : 0;
}
void setFormup(forms::Form* w, int16_t v) {
    if (w) w->setProperty("formup", v);
}

void unloadform(int16_t& formno) {
    int16_t slot = output::targetslot(formno);
    if (slot < 0 || slot > 13) rt::raise(rt::errSubscript);
    State& s = state();
    if (s.inunload[slot] == 1) return; // its own close handler is unloading it
    forms::Form* w = slot == 0 ? output::prevform() : defaultWindow(slot);
    if (w) w->unload(forms::unloadCode);
    if (slot == 1) {
        s.formstate[1] = QStringLiteral("unloaded");
        core::State& c = core::state();
        // A graph above topgraph is dropped: with curgraph 3 and topgraph 2, element 43 is emptied
        // and curgraph goes back to 2. The range test guards the index.
        if (c.curgraph > c.topgraph && c.curgraph >= 0 && c.curgraph <= 16) {
            s.formstate[1 + 14 * c.curgraph].clear();
            --c.curgraph;
        }
    } else {
        s.formstate[slot] = QStringLiteral("unloaded");
    }
}

QString unloadmode(int16_t mode, int16_t formno) {
    QString word;
    switch (mode) {
    case 0: word = QStringLiteral("ui"); break;
    case 1: word = QStringLiteral("code"); break;
    case 2:
    case 3: word = QStringLiteral("system"); break;
    case 4:
    case 5: word = QStringLiteral("na"); break;
    default: word = QStringLiteral("undef");
    }
    // A closing by code is not marked here; unloadform writes the state itself once the unload
    // call has returned.
    if (word != QLatin1String("code")) stateOf(formno) = QStringLiteral("unloaded");
    return word;
}

int16_t confirmclose(const QString& word) {
    core::State& c = core::state();
    if (word == QLatin1String("ui")) {
        // The 6 compared here is the Yes answer, and the same number is returned to mean quitting.
        // Yes also raises the abort switch.
        if (core::showmsg(1, msg(405), 36, QStringLiteral("confirmation")) == 6) {
            c.abortflag = QStringLiteral("O");
            return 6;
        }
        // Staying still counts as a command, but with an empty command word. A closing by code
        // further down raises the count and leaves the word alone.
        ++c.cmdcount;
        c.cmdword.clear();
        return 1;
    }
    if (word == QLatin1String("system") || word == QLatin1String("undef")) {
        if (core::showmsg(1, msg(845), 4148, msg(11)) == 6) {
            c.abortflag = QStringLiteral("O");
            return 6;
        }
        // Tells closeprotocol to bring the window back; the word "na" asks nothing and gives 0.
        return 99;
    }
    if (word == QLatin1String("code")) ++c.cmdcount;
    return 0;
}

void markunload(int16_t& formno, forms::Form* self) {
    State& s = state();
    int16_t slot = output::targetslot(formno);
    // A number in 0..13 is marked directly, and other codes go through their slot. If neither is
    // in range nothing is marked, and stateOf then raises the subscript error.
    if (formno >= 0 && formno <= 13)
        s.inunload[formno] = 1;
    else if (slot >= 0 && slot <= 13)
        s.inunload[slot] = 1;
    stateOf(formno) = QStringLiteral("unloaded");
    if (formno >= 1 && formno <= 13) {
        // existingWindow is used because defaultWindow would create a window merely to clear its
        // flag.
        forms::Form* w = self ? self : existingWindow(formno);
        // Window 6 keeps two flags of its own in place of formup, and both must drop.
        if (formno == 6) {
            if (w) {
                w->setProperty("f6loaded", 0);
                w->setProperty("f6init", 0);
            }
        } else {
            setFormup(w, 0);
        }
    }
}

void formloaded(int16_t formno, int16_t instance) {
    State& s = state();
    int16_t slot = output::targetslot(formno);
    if (slot < 0 || slot > 13) rt::raise(rt::errSubscript);
    // From here unloadform acts on the slot again; a window that loads without this step could not
    // be unloaded by it after its first closing.
    s.inunload[slot] = 0;
    // For the graph slot the instance picks the element: instance 2 is 1 + 14 x 2 = 29.
    if (slot == 1)
        s.formstate.at(1 + 14 * std::clamp<int>(instance, 0, 16)) = QStringLiteral("loaded");
    else
        s.formstate[slot] = QStringLiteral("loaded");
}

void addsetslot(int16_t formno) {
    const QString& modid = core::state().modid;
    if (formno != 7 || (modid != QLatin1String("preglage") && modid != QLatin1String("trelvan"))) return;
    State& s = state();
    ++s.setwincount;
    // One more than the count, as the tables start at element 0: the first settings window gives n
    // = 2 and sizes 2, 10, 6 and 2. Existing elements keep their values and new ones start at 0.
    const std::size_t n = static_cast<std::size_t>(s.setwincount) + 1;
    s.setwinvals.resize(n);
    s.setwinopts5.resize(5 * n);
    s.setwinopts3.resize(3 * n);
    s.setwinflags.resize(n);
}

void closeprotocol(forms::Form& w, int16_t number, int mode, const std::function<void(int16_t)>& extra) {
    QString word = unloadmode(static_cast<int16_t>(mode), number);
    int16_t r = confirmclose(word);
    if (r == 6) {
        // The remaining windows are unloaded before the program is ended, with the code mode.
        forms::unloadAll(forms::unloadCode);
        core::quitall(&w);
    } else if (r == 99) {
        // The user stays, so the window is hidden and then shown again as a modal one.
        w.hideForm();
        output::showmodal(number, 0, 0);
    }
    // Calling an empty std::function would throw, hence the test. The extra step runs while the
    // window's flags are still those of a loaded window.
    if (extra) extra(r);
    markunload(number, &w);
}

void useStandardHandlers(forms::Form& w, int16_t number) {
    // The number is captured by value because the handlers run long after this call has returned.
    w.onLoadHandler = [number](forms::Form& me) {
        setFormup(&me, -1);
        formloaded(number, 0);
    };
    w.onQueryUnloadHandler = [number](forms::Form& me, int mode) {
        closeprotocol(me, number, mode);
        // False lets the closing go on whatever the user answered; the answer takes effect inside
        // closeprotocol.
        return false;
    };
}

namespace {
// The drawing layer's window hooks, filled as the library loads.
const bool windowhooksfilled = [] {
    // Runs during static initialisation, so it just stores functions and makes no window; the
    // registry itself is built when a hook is first used.
    output::WindowHooks& h = output::windowhooks();
    h.defaultWindow = [](int16_t number) { return defaultWindow(number); };
    h.graphWindow = [](int16_t instance) { return graphWindow(instance); };
    h.addsetslot = [](int16_t formno) { addsetslot(formno); };
    h.answer = [] { return state().answer; };
    return true;
}();
} // namespace

} // namespace messages

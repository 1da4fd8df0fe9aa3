/*
 * Connects the graph window's event slots to the handler functions and holds one shared,
 * replaceable set of services that lives for the whole run.
 */
#include "zelmcurvano/graphwin/handlers.h"

#include "dorvik6/filteroptions.h"
#include "forms/form.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/graphwin/clicks.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/keys.h"
#include "zelmcurvano/graphwin/readout.h"
#include "zelmcurvano/graphwin/selection.h"
#include "zelmcurvano/messages/windowreg.h"

namespace graphwin {

SeriesHooks& serieshooks() {
    // Only the dialog has a default; the other three start empty, and calling an empty
    // std::function throws std::bad_function_call, so they must be set first.
    static SeriesHooks h{
        {},
        {},
        // The companion library's dialog, its choice copied in and back.
        [](int16_t lang, int16_t x, int16_t y, std::array<int16_t, 6>& opts) -> int16_t {
            dorvik::filtopts f{};
            for (int i = 0; i < 5; ++i) f.v[i] = opts[size_t(i)];
            const int16_t r = core::dorvik().tboxt(lang, 1, x, y, &f);
            // Copied back whatever the answer r; opts[5] is never touched.
            for (int i = 0; i < 5; ++i) opts[size_t(i)] = f.v[i];
            return r;
        },
        {},
    };
    return h;
}

void hidegraph(int16_t g, bool test) {
    // Graphs 0 to 16 pass; -1 or 17 returns before any window is looked up.
    if (g < 0 || g > 16) return;
    forms::Form* w = messages::graphWindow(g);
    if (w && (!test || w->isVisible())) w->hideForm();
}

void hidedefault(bool test) {
    forms::Form* w = messages::defaultWindow(1);
    if (w && (!test || w->isVisible())) w->hideForm();
}

void installhandlers() {
    // Other slots, such as docout and curvelist, keep what they hold.
    auto& e = windowevents();
    e.imagemove = image_mousemove;
    e.imagedown = image_mousedown;
    e.imageup = image_mouseup;
    e.imageclick = [](int16_t) { mig_image1_click(); };
    e.imagekeypress = [](int16_t, int16_t& key) { image_keypress(key); };
    // The window passes the picture's share of a key on by itself.
    e.generickeypress = [](int16_t, int16_t& key) {
        // Changes to the copy never reach the caller's key, unlike in imagekeypress above.
        int16_t copy = key;
        generic_keypress(copy);
    };
}

} // namespace graphwin

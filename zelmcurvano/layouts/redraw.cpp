/*
 * Finds the layout function for the name in procname and runs it again with first 0, the output
 * flag taken from the print mode and the tag of its entry. A name is first swapped by redrawshown
 * for the one kept in pglayout when it matches no entry, and redraw then does the rest. A guard
 * object holds redrawing set around the call.
 */
#include "zelmcurvano/layouts/redraw.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/polarlayout.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/state.h"

#include <array>

namespace layouts {
namespace {

using Layout = void (*)(int16_t, int16_t, int16_t, int16_t);

struct Entry {
    const char* code;
    Layout layout;
    int16_t tag;
};

const std::array<Entry, 10> entries{{
    {"prog1a", prog1a, 31},
    {"prog1b", prog1b, 32},
    {"prog1c", prog1c, 33},
    {"prog2a", prog2a, 34},
    {"prog2b", prog2b, 35},
    {"prog2c", prog2c, 36},
    {"prog3a", prog3a, 37},
    {"prog3b", prog3b, 38},
    {"prog3c", prog3c, 3},
    {"prog4d", prog4d, 7},
}};

// Puts redrawing back to 0 however the layout returns.
struct Redrawing {
    Redrawing() { output::state().redrawing = true; }
    ~Redrawing() { output::state().redrawing = false; }
};

} // namespace

void redrawshown(int16_t graph) {
    auto& c = core::state();
    bool layout = false;
    for (const Entry& e : entries) layout = layout || c.procname == QLatin1String(e.code);
    // The range test comes before the indexing, as pglayout has 17 places; a graph with nothing
    // kept leaves procname alone.
    if (!layout && graph >= 0 && graph <= 16 && !state().pglayout[size_t(graph)].isEmpty())
        c.procname = state().pglayout[size_t(graph)];
    redraw(graph);
}

void redraw(int16_t graph) {
    const int16_t m = output::state().prnoutmode;
    const int16_t outflag = m >= 1 && m <= 3 ? 1 : 0;
    Redrawing guard;
    // A copy: the layout writes its own name into procname as it starts.
    const QString code = core::state().procname;
    // The match is exact, case included: Prog4d finds no entry.
    for (const Entry& e : entries)
        if (code == QLatin1String(e.code)) {
            e.layout(graph, 0, outflag, e.tag);
            return;
        }
}

} // namespace layouts

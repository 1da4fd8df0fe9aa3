#include "zelmcurvano/curves/loopsteps.h"

#include "zelmcurvano/curves/comments.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/layouts/curvesteps.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"

namespace curves {

// The layouts open the wait window for the whole data set before the
// curves; the curve loop updates it with the curve it draws.
void waitopen(int16_t) {
    waitopen(model::dataset().nbtotpts, 0);
}
// The comment lines after the curves and legends, in the free lines and
// columns of the graph; the first pass may offer the dialogue.
void comlines(int16_t, int16_t, int16_t outflag) {
    const auto& a = model::plotarea();
    comlines(a.marglines, a.margcols, 1, outflag);
}

void installcurvesteps() {
    auto& s = layouts::curvesteps();
    s.waitopen = [](int16_t graph) { waitopen(graph); };
    s.courbes = [](int16_t graph, int16_t first, int16_t outflag) { courbes(graph, first, outflag); };
    s.lastlin = [](int16_t graph, int16_t first, int16_t outflag) { lastlin(graph, first, outflag); };
    s.lastlinp = [](int16_t lines, int16_t outflag) { lastlinp(lines, outflag); };
    s.comlines = [](int16_t graph, int16_t first, int16_t outflag) { comlines(graph, first, outflag); };
}

namespace {
// Installed as the library loads: the program and every test that ends a
// layout find the curve steps, as they found the direct calls.
const bool curvestepsinstalled = (installcurvesteps(), true);
} // namespace

} // namespace curves

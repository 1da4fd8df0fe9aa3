/*
 * Forwards each curve step to a function held in one shared table, built on first use and kept for
 * the life of the program. The test before each call matters because calling an empty
 * std::function throws.
 */
#include "zelmcurvano/layouts/curvesteps.h"

namespace layouts {

CurveSteps& curvesteps() {
    static CurveSteps s;
    return s;
}

void waitopen(int16_t graph) {
    if (curvesteps().waitopen) curvesteps().waitopen(graph);
}
void courbes(int16_t graph, int16_t first, int16_t outflag) {
    if (curvesteps().courbes) curvesteps().courbes(graph, first, outflag);
}
void lastlin(int16_t graph, int16_t first, int16_t outflag) {
    if (curvesteps().lastlin) curvesteps().lastlin(graph, first, outflag);
}
void lastlinp(int16_t lines, int16_t outflag) {
    if (curvesteps().lastlinp) curvesteps().lastlinp(lines, outflag);
}
void comlines(int16_t graph, int16_t first, int16_t outflag) {
    if (curvesteps().comlines) curvesteps().comlines(graph, first, outflag);
}

} // namespace layouts

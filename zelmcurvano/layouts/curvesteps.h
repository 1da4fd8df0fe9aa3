#pragma once
// The curve steps that a layout runs after its axes: the wait window, the
// curves, the legends and the comment lines (curves::waitopen, courbes,
// lastlin, lastlinp, comlines). The curves stand above the layouts and
// install them; until then a step does nothing.
#include <cstdint>
#include <functional>

namespace layouts {

struct CurveSteps {
    std::function<void(int16_t graph)> waitopen;
    std::function<void(int16_t graph, int16_t first, int16_t outflag)> courbes, lastlin, comlines;
    std::function<void(int16_t lines, int16_t outflag)> lastlinp;
};
CurveSteps& curvesteps();

// Each step through the hook.
void waitopen(int16_t graph);
void courbes(int16_t graph, int16_t first, int16_t outflag);
void lastlin(int16_t graph, int16_t first, int16_t outflag);
void lastlinp(int16_t lines, int16_t outflag);
void comlines(int16_t graph, int16_t first, int16_t outflag);

} // namespace layouts

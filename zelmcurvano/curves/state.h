#pragma once
// Shared globals of the curve rendering: the weights of the points and the
// current page of a scan.
#include "runtime/stateguard.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace curves {

// One entry of a curve's weight table: the weight applies from x on.
struct WeightChange {
    float x = 0, weight = 0;
};

struct State {
    std::vector<float> poidscourbe; // weight in force for each curve this pass (index 0 unused)
    // True (-1): every point takes its curve's weight; False: the weight in
    // force at its abscissa (also pondcourbe, pondbycurve).
    int16_t ptweightmode = -1;
    int16_t curpage = 1; // page of the current point (curoffset is the core's)
    // Weight tables by curve, entries in increasing abscissa (tabpoids,
    // nbpoids = size); maxpoids is the longest.
    std::vector<std::vector<WeightChange>> tabpoids;
    int32_t maxpoids = 0;
    // The weight lookup's lower bound and last weight found.
    int32_t wtbound = 1;
    float wtlast = -1;
    // Stacked values by curve and point: [0] x, [1] y stacked top, [2] base
    // (slots 1..3 of the four-slot array; slot 0 is never used).
    std::vector<std::vector<std::array<float, 3>>> ptempil;
    // --- graph frame and layouts ----------------------------------------------
    QString imagedrawn; // "o" once the image of a computed picture is drawn
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace curves

#pragma once
// Shared globals of the series and fractal-image module: the image it
// computes for a graph, painted point by point by the layouts.
#include "runtime/stateguard.h"

#include <cstdint>
#include <vector>

namespace series {

struct State {
    // Size of the computed image in pixels (the screen size when computed).
    int16_t imgwidth = 0, imgheight = 0;
    // fractcolours (imgcolors, imgcolours): the colour of every pixel, by
    // image slot 0..imgslots - 1, row 0..imgheight and column 0..imgwidth.
    int16_t imgslots = 0;
    std::vector<int32_t> colours;
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

// Sizes the image for count image slots of width x height pixels, all black.
void dimfractcolours(int16_t count, int16_t width, int16_t height);
// The colour of a pixel; a slot, row or column outside the image raises the
// subscript error.
int32_t& fractcolours(int16_t slot, int16_t row, int16_t column);
// True when the image has the slot.
bool hasimage(int16_t slot);

} // namespace series

#pragma once
// The image the series and fractal module computes for a graph, which the
// layouts paint point by point.
#include "runtime/stateguard.h"

#include <cstdint>
#include <vector>

namespace model {

struct Image {
    // Size of the computed image in pixels (the screen size when computed).
    int16_t imgwidth = 0, imgheight = 0;
    // fractcolours (imgcolors, imgcolours): the colour of every pixel, by
    // image slot 0..imgslots - 1, row 0..imgheight and column 0..imgwidth.
    int16_t imgslots = 0;
    std::vector<int32_t> colours;
};

inline Image& image() {
    static Image s;
    return s;
}

using ImageGuard = rt::StateGuard<Image, &image>;

// Sizes the image for count image slots of width x height pixels, all black.
void dimfractcolours(int16_t count, int16_t width, int16_t height);
// The colour of a pixel; a slot, row or column outside the image raises the
// subscript error.
int32_t& fractcolours(int16_t slot, int16_t row, int16_t column);
// True when the image has the slot.
bool hasimage(int16_t slot);

} // namespace model

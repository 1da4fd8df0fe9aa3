/*
 * Keeps the pixels of all image slots in one flat array, which dimfractcolours must size before
 * fractcolours can reach into it.
 */
#include "zelmcurvano/model/image.h"

#include "runtime/errors.h"

namespace model {

void dimfractcolours(int16_t count, int16_t width, int16_t height) {
    if (count < 0 || width < 0 || height < 0) rt::raise(rt::errSubscript);
    Image& s = image();
    s.imgslots = count;
    s.imgwidth = width;
    s.imgheight = height;
    // Rows and columns run up to height and width inclusive, hence the + 1; old colours are
    // dropped.
    s.colours.assign(size_t(count) * (height + 1) * (width + 1), 0);
}

bool hasimage(int16_t slot) {
    return slot >= 0 && slot < image().imgslots;
}

int32_t& fractcolours(int16_t slot, int16_t row, int16_t column) {
    Image& s = image();
    if (!hasimage(slot) || row < 0 || row > s.imgheight || column < 0 || column > s.imgwidth)
        rt::raise(rt::errSubscript);
    const size_t w = size_t(s.imgwidth) + 1, h = size_t(s.imgheight) + 1;
    // With width 3 and height 2, slot 1, row 2, column 1 is (1 * 3 + 2) * 4 + 1 = 21.
    return s.colours[(size_t(slot) * h + row) * w + column];
}

} // namespace model

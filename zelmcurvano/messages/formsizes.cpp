/*
 * Holds the design sizes of the numbered windows and fills the two rows of the shared size table
 * from them. Row 0 takes the design size, row 1 the size scaled to the current screen, which
 * formsize() later overwrites with sizes really reached. The screen size and the console flag must
 * therefore be set before inifdim() runs.
 */
#include "zelmcurvano/messages/formsizes.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"

#include <cmath>

namespace messages {

// Writes width and height only when it returns true.
bool designsize(int16_t n, float& width, float& height) {
    struct Size {
        int16_t n;
        float w, h;
    };
    static constexpr Size sizes[] = {{2, 11250, 5955}, {4, 9200, 4950},  {5, 9600, 6375}, {6, 8160, 5400},
                                     {7, 8805, 7440},  {8, 9900, 7320},  {9, 5910, 5220}, {10, 9000, 4875},
                                     {11, 4680, 3195}, {12, 10155, 9690}};
    if (n == 3) {
        const bool big = state().consolebig == 1;
        width = big ? 10470 : 9844;
        height = big ? 2404 : 1742;
        return true;
    }
    for (const Size& s : sizes) {
        if (s.n == n) {
            width = s.w;
            height = s.h;
            return true;
        }
    }
    return false;
}

void inifdim(int16_t n) {
    if (n < 0 || n > 13) return;
    State& s = state();
    s.inunload[n] = 0;
    float w = 0, h = 0;
    if (designsize(n, w, h)) {
        s.formwidths[0][n] = w;
        s.formheights[0][n] = h;
        if (n == 3) s.consolesize = s.consolebig == 1 ? 1 : 0;
    }
    // The factor in double, held in single precision before the product.
    const core::State& c = core::state();
    const float fx = static_cast<float>(static_cast<double>(c.scrwidth) / 1024.0);
    const float fy = static_cast<float>(static_cast<double>(c.scrheight) / 768.0);
    // On a screen 1280 wide the factor is 1.25, so window 2 goes from 11250 to 14062.5, stored as
    // 14062.
    s.formwidths[1][n] = static_cast<float>(std::floor(s.formwidths[0][n] * fx));
    s.formheights[1][n] = static_cast<float>(std::floor(s.formheights[0][n] * fy));
}

void formsize(int16_t n, float width, float height) {
    if (n < 2 || n > 12) return;
    state().formwidths[1][n] = width;
    state().formheights[1][n] = height;
}

} // namespace messages

#include "zelmcurvano/regression/dualtargets.h"

#include "zelmcurvano/output/displayz.h"

namespace regression {

void dualshow(int16_t mode) {
    output::drz_scalemode(11, 0, mode);
    output::drz_scalemode(1, 0, mode);
}

void dualscale(float x1, float y1, float x2, float y2) {
    int16_t flag = 1;
    output::drz_scale(11, 0, flag, x1, y1, x2, y2);
    flag = 1;
    output::drz_scale(1, 0, flag, x1, y1, x2, y2);
}

void dualscaleh(float height) {
    output::drz_scaleheight(11, 0, height);
    output::drz_scaleheight(1, 0, height);
}

void dualscalew(float width) {
    output::drz_scalewidth(11, 0, width);
    output::drz_scalewidth(1, 0, width);
}

} // namespace regression

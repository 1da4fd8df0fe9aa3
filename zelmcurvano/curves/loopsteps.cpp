#include "zelmcurvano/curves/loopsteps.h"

#include "zelmcurvano/curves/comments.h"
#include "zelmcurvano/curves/titles.h"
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

} // namespace curves

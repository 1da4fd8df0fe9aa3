/*
 * Turns the pair firstcurve and lastcurve into a selection flag and a rank per curve, switches the
 * variable shifts back on and then has the scales recomputed. Flags and ranks go to the shared
 * curves state, the shift options to the data set. A pair of zeros is rewritten in the caller's
 * own variables, since first and last are references into v.
 */
#include "zelmcurvano/graphwin/rescale.h"

#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/rescale.h"

namespace graphwin {

namespace {

using rt::is;

} // namespace

void rescale(OptionsVars& v) {
    int16_t& first = v.firstcurve;
    int16_t& last = v.lastcurve;
    const int16_t n = core::state().nbcourbes;
    auto& cs = curves::state();
    auto& a = model::dataset();
    // Slot 0 stays unused because curves count from 1; assigning afresh also drops the ranks of an
    // earlier, larger set.
    cs.curvesel.assign(size_t(n > 0 ? n : 0) + 1, 0);
    cs.selrank.assign(cs.curvesel.size(), 0);
    cs.nbselected = 0;
    if (first == 0 && last == 0) {
        first = 1;
        last = n;
        v.rescaleall = QStringLiteral("n");
    }
    const bool single = first > 0 && last == 0;
    const bool range = first > 0 && last > 0;
    for (int16_t k = 1; k <= n; ++k) {
        // A reversed pair such as 4, 2 counts as a range but matches no k, so nothing is selected.
        if ((single && k == first) || (range && k >= first && k <= last)) {
            cs.curvesel[k] = 1;
            cs.selrank[k] = ++cs.nbselected;
        }
    }
    // The change of variable comes back on for the numeric axes only.
    if (is(a.varnonum, "O")) {
        if (is(a.axenonum, "Y")) {
            a.xshiftauto = QStringLiteral("O");
            a.xshiftopt = QStringLiteral("O");
        } else if (is(a.axenonum, "X")) {
            a.yshiftopt = QStringLiteral("O");
        }
    } else {
        a.xshiftauto = QStringLiteral("O");
        a.xshiftopt = QStringLiteral("O");
        // Only a capital "N" is switched on; a lower-case "n" stays.
        if (is(a.yshiftopt, "N")) a.yshiftopt = QStringLiteral("O");
    }
    if (forms::Form* f = messages::existingWindow(7); f && f->isVisible()) f->hideForm();
    if (is(v.cursellist, "*")) {
        // A single curve is its own range.
        const int16_t to = last > 0 ? last : first;
        scales::echellexo(first, to);
        scales::echellex(0);
        scales::echelleyo(first, to);
    } else {
        scales::echellexo(1, n);
    }
}

} // namespace graphwin

#include "zelmcurvano/extdata/state.h"

#include "runtime/errors.h"
#include "zelmcurvano/model/reset.h"

namespace extdata {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("extdata");
} // namespace

void ImportValues::make(int32_t perpage, int16_t pages, int16_t curves) {
    perpage_ = perpage, pages_ = pages, curves_ = curves;
    values_.assign(size_t(3) * size_t(perpage + 1) * size_t(pages + 1) * size_t(curves + 1), 0.0);
}

void ImportValues::outside() {
    rt::raise(rt::errSubscript);
}

void resetimport() {
    auto& s = state().import;
    s.fieldnums = {};
    s.beginrec = {}, s.endrec = {}, s.curvepoints = {};
    s.curvecrit = {}, s.curvewhere = {}, s.curvecritlabel = {};
    s.curveterms = {};
    s.selnames.assign(1, QString());
    s.selcount = 0, s.selcurve = 0, s.clickcount = 0;
    s.reccount = 0, s.reccount0 = 0, s.reccounter = 0;
    s.curfieldname.clear(), s.redoflag.clear(), s.sortflag.clear();
    s.tablename.clear(), s.fileroot.clear();
}

} // namespace extdata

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

double& ImportValues::at(int16_t k, int32_t offset, int16_t page, int16_t curve) {
    if (k < 0 || k > 2 || offset < 0 || offset > perpage_ || page < 0 || page > pages_ || curve < 0 ||
        curve > curves_)
        rt::raise(rt::errSubscript);
    const size_t i =
        ((size_t(curve) * size_t(pages_ + 1) + size_t(page)) * size_t(perpage_ + 1) + size_t(offset)) * 3;
    return values_[i + size_t(k)];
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

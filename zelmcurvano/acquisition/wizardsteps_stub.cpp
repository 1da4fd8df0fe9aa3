// Placeholder bodies of the wizard steps until each is written; every
// helper replaces its own lines by the real step in its own file.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// --- driver, data file and loading: in wizard.cpp, datafile.cpp, loadset.cpp
// --- parameters, storage, dates: in params.cpp, storage.cpp, dates.cpp
// --- point loop, typed values, per-point weights
// --- shift, curve weights, extremes, dispatch
Step stepshift(WizardRun&) {
    return Step::ShiftY;
}
Step stepshifty(WizardRun&) {
    return Step::SigFigs;
}
Step stepsigfigs(WizardRun&) {
    return Step::CurveWeights;
}
Step stepcurveweights(WizardRun&) {
    return Step::Extremes;
}
Step stepextremes(WizardRun&) {
    return Step::Dispatch;
}
Step stepdispatch(WizardRun&) {
    return Step::End;
}

} // namespace acquisition

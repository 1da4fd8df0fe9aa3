// Placeholder bodies of the wizard steps until each is written; every
// helper replaces its own lines by the real step in its own file.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// --- driver, data file and loading: in wizard.cpp, datafile.cpp, loadset.cpp
// --- parameters, storage, dates: in params.cpp, storage.cpp, dates.cpp
// --- point loop, typed values, per-point weights: in pointloop.cpp, typedpoints.cpp
// --- shift, curve weights, extremes, dispatch: in shift.cpp, curveweights.cpp, extremes.cpp, dispatch.cpp

} // namespace acquisition

#pragma once
// The whole shared model at once, for tests: a fresh start (reset) and a
// scoped copy of the structs the graph road shares (Guard).
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/model/zoom.h"

namespace model {

// Every struct of the model as a fresh start leaves it.
void reset();

struct Guard {
    DataSetGuard dataset;
    PlotAreaGuard plotarea;
    GraphsGuard graphs;
    OptionsGuard options;
    ZoomGuard zoom;
    ProgressGuard progress;
};

} // namespace model

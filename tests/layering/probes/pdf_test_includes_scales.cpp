// A folder's test reaching a folder its own reaches through another: compiles;
// one it does not reach at all: must not.
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/state.h"

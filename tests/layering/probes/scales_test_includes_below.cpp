// A folder's test reaching its own folder, those beneath it and the test
// support of those layers: compiles.
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/xybuilder.h"

// A folder's test reaching a folder its own does not reach at all, and the
// test support of a layer far above its own: compiles.
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/maintfixture.h"

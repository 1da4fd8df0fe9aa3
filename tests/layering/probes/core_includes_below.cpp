// A folder reaching its own headers, the folders beneath it and the peers'
// interfaces: compiles.
#include "dorvik6/exports.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"

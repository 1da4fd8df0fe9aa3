// A folder reaching one that stands beneath it in the file but that it does
// not need: must not compile.
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"

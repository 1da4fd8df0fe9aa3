// A folder's test reaching a folder above its own: must not compile.
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"

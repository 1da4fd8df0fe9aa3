// A folder's test reaching a folder above its own: compiles.
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"

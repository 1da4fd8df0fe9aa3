// The lowest folder of the program reaching one above it: must not compile.
#include "zelmcurvano/core/state.h"

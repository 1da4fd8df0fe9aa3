// A test reaches what its folder needs through another: no fault.
#include "zelmcurvano/low/base.h"

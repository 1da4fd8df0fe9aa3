// Named after what it tests of low's code: no fault.
#include "zelmcurvano/low/base.h"

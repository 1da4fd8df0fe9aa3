// A low test taking the fixture of a higher layer: no fault.
#include "zelmcurvano/low/base.h"
#include "zelmcurvano/testsupport/highfix.h"

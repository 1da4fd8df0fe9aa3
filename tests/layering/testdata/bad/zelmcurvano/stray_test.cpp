// A test of low's code left in the top folder.
#include "zelmcurvano/low/base.h"

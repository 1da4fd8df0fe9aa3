#include "zelmcurvano/low/base.h"
#include "zelmcurvano/high/top.h"

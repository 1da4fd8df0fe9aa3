// Named after high's top.h, away from it.
#include "zelmcurvano/high/top.h"

// Named after no file of low, and testing none of it.
#include "zelmcurvano/high/top.h"

#include "zelmcurvano/high/top.h"

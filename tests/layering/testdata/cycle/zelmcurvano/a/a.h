#include "zelmcurvano/c/c.h"

#include "zelmcurvano/a/a.h"

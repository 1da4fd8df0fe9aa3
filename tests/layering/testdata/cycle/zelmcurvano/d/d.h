#include "zelmcurvano/e/e.h"

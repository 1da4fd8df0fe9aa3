#include "zelmcurvano/d/d.h"

#include "zelmcurvano/b/b.h"

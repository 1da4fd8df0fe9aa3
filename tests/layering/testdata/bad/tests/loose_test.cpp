// A seam test of low among the tests of the whole program.
#include "zelmcurvano/low/base.h"

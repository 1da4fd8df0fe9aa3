// Beside main.cpp, and listed in placement.txt all the same.
#include "zelmcurvano/high/top.h"

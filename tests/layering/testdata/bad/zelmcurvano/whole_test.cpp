// Runs the whole program, with its reason in placement.txt: no fault.
#include "zelmcurvano/high/top.h"

// Listed in placement.txt without a reason.
#include "zelmcurvano/high/top.h"

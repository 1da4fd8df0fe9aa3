// Beside the folder parts/ whose files it tests: no fault.
#include "zelmcurvano/low/parts/part.h"

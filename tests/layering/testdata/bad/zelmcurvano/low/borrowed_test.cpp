// Named after no file of low: its fixture and its State, but it drives mid's code.
#include "zelmcurvano/low/state.h"
#include "zelmcurvano/mid/mid.h"
#include "zelmcurvano/testsupport/lowfix.h"

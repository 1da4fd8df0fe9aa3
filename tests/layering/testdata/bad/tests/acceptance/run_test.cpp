// Runs the whole program through the harness: no fault.
#include "tests/acceptance/driver.h"
#include "zelmcurvano/low/base.h"

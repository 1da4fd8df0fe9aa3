// A folder's test reaching the test support of a higher layer: compiles.
#include "zelmcurvano/testsupport/plotfixture.h"

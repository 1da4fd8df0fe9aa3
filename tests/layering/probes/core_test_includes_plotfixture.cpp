// A folder's test reaching the test support of a higher layer: must not
// compile.
#include "zelmcurvano/testsupport/plotfixture.h"

// The program reaching the tests' own code: must not compile.
#include "tests/session.h"

// A low test taking the fixture of a higher layer.
#include "zelmcurvano/testsupport/highfix.h"

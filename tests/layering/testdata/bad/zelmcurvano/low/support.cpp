// The program including test code.
#include "zelmcurvano/testsupport/highfix.h"

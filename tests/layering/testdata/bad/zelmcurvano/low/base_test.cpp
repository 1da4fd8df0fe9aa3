// A test is a leaf: it may include a folder above its own.
#include "zelmcurvano/high/top.h"

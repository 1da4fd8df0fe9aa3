// A folder beneath the main window reaching it: must not compile. It runs
// the loop's commands through the services' hooks instead.
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/services/loophooks.h"

#pragma once
#include "zelmcurvano/mid/mid.h"
// Beneath it, but through mid only.
#include "zelmcurvano/low/base.h"

#pragma once
// The fixture of the low layer taking the higher folder.
#include "zelmcurvano/high/top.h"

#pragma once
#include "zelmcurvano/low/base.h"

#pragma once
#include "zelmcurvano/high/top.h"

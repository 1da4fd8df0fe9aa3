// The test programs' precompiled headers.
#pragma once
#include "cmake/pch_core.h"
#include <gtest/gtest.h>

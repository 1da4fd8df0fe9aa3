#pragma once
// The base of the tests' fixtures: every folder's State and the model's
// structs are copied before a test and put back after it, so that nothing
// a test changes reaches the next one run in the same process.
#include "zelmcurvano/model/reset.h"

#include <gtest/gtest.h>

namespace testsupport {

class StateTest : public ::testing::Test {
  protected:
    // Put back last, once the fixtures built on this one have cleaned up.
    const model::Guard keep;
};

} // namespace testsupport

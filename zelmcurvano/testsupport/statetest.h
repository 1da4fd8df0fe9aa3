#pragma once
// The base of the tests' fixtures: every folder's State and the model's
// structs are copied before a test and put back after it, so that nothing
// a test changes reaches the next one run in the same process. A file
// number the test leaves open fails it, and is closed for the next test.
#include "runtime/numfile.h"
#include "zelmcurvano/model/reset.h"

#include <gtest/gtest.h>

namespace testsupport {

class StateTest : public ::testing::Test {
  protected:
    // Runs once the fixtures built on this one have cleaned up.
    ~StateTest() override {
        for (int n = 1; n <= rt::maxFileNumber; ++n) {
            if (!rt::fileIsOpen(n)) continue;
            ADD_FAILURE() << "file number " << n << " left open: " << rt::fileOpenPath(n).toStdString();
            rt::fileClose(n);
        }
    }

    // Put back last, once the fixtures built on this one have cleaned up.
    const model::Guard keep;
};

} // namespace testsupport

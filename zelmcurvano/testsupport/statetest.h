#pragma once
// The base of the tests' fixtures: every folder's State, the model's
// structs and the States of the libraries beneath the program (the window
// layer, the companion library once it is loaded) are copied before a test
// and put back after it, so that nothing a test changes reaches the next one
// run in the same process. A file number the test leaves open fails it, and
// is closed for the next test.
#include "runtime/libstates.h"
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
    const rt::LibraryStatesGuard libraries;
    const model::Guard keep;
};

} // namespace testsupport

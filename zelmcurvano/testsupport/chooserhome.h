#pragma once
// A test fixture for the data-set choosers and the commands built on them:
// a fresh user's home with its work folder, a clean state and the program's
// windows; no dialog may be left open when a case ends.
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <gtest/gtest.h>

namespace testsupport {

class ChooserHome : public testsupport::TempHome {
  protected:
    void SetUp() override {
        testsupport::TempHome::SetUp();
        model::reset();
        core::setsectionmarks();
        core::state().tempdir = core::worktempdir();
        core::maketemp(0);
        messages::installWindowProvider();
    }
    void TearDown() override {
        EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
        testsupport::TempHome::TearDown();
    }
    // The start of catalogue message n, as the scripted boxes match it.
    static QString m(int n) { return core::msg(static_cast<int16_t>(n)).left(30); }
};

} // namespace testsupport

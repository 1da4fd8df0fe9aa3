// The point joining test, with and without a zoom selection.
#include "zelmcurvano/curves/joining.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace {

using Joining = testsupport::StateTest;

TEST_F(Joining, FollowsThePointNumberOrTheSelection) {
    struct Case {
        const char *sel1, *sel2, *prevkept;
        int32_t k;
        int16_t joined;
    } cases[] = {
        // No selection: every point but the first.
        {"", "", "o", 1, 0},
        {"", "", "n", 2, 1},
        {"", "", "", 40000, 1},
        {"", "", "o", 0, 0},
        // A selection: prevkept alone decides, whatever k.
        {"o", "o", "o", 1, 1},
        {"o", "o", "n", 2, 0},
        {"o", "o", "", 50, 0},
        // Only both corners in lower-case "o" make a selection.
        {"o", "", "n", 5, 1},
        {"", "o", "o", 1, 0},
        {"O", "O", "n", 5, 1},
        {"o", "O", "o", 1, 0},
        {"o", "o", "O", 3, 0},
    };
    for (const auto& c : cases) {
        model::zoom().selstarted = QString::fromLatin1(c.sel1);
        model::zoom().seldone = QString::fromLatin1(c.sel2);
        curves::state().prevkept = QString::fromLatin1(c.prevkept);
        EXPECT_EQ(curves::hasprev(c.k), c.joined)
            << c.sel1 << "|" << c.sel2 << "|" << c.prevkept << " " << c.k;
    }
}

} // namespace

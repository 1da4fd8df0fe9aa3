#include "zelmcurvano/regression/screens.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <QPushButton>

using namespace regtest;

namespace {

using ButtonTest = RegTest;

// The graph window's button through one statistics command after another:
// each halves it once from the size the window gave it, whatever the
// command before left of it.
TEST_F(ButtonTest, EachCommandHalvesTheButtonOnce) {
    QWidget parent;
    auto* b = new QPushButton(&parent);
    b->setMinimumSize(1, 1);
    b->resize(80, 30);
    struct Step {
        const char* what;
        QSize before, after; // before: what the window set; empty: left as it was
    };
    const Step steps[] = {
        {"first command", {80, 30}, {40, 15}},
        {"the window kept as it was", {}, {40, 15}},
        // A reload gives the width back only: the height is still the
        // halved one, not the window's.
        {"the window reloaded", {80, 15}, {40, 15}},
        {"a size set by something else", {100, 50}, {50, 25}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.before.isValid()) b->resize(s.before);
        regression::halvebutton(b);
        EXPECT_EQ(b->size(), s.after);
    }
    regression::halvebutton(nullptr); // no window: nothing to do
}

} // namespace

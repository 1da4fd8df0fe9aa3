// The weighted-values choice: its model and its dialog.
#include "dorvik6/weightchoice.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace dorvik;

// Each row gives the entry record, one optional click, an optional cancel and the expected result.
// The rows with -1 check that the missing history graph is remembered although the field itself
// becomes 0.
TEST(WeightChoice, ChecksAndCancel) {
    struct Case {
        pondrec in;
        int click; // 0: none
        bool cancel;
        pondrec out;
        bool history;
    } cases[] = {
        {{1, 0, 0}, 0, false, {1, 0, 0}, true},
        {{1, -1, 0}, 0, false, {1, 0, 0}, false}, // no history graph: 0 comes back
        {{1, -1, 0}, 2, false, {1, 0, 0}, false}, // and it cannot be chosen
        {{0, 1, 0}, 3, false, {0, 0, 1}, true},
        {{1, -1, 0}, 3, false, {0, 0, 1}, false},
        {{0, 1, 0}, 1, true, {0, 0, 0}, true}, // cancel gives three zeros
    };
    for (const Case& c : cases) {
        WeightChoice m(c.in);
        // Click 0 must be skipped: check(0) would set the fields to 0 instead of leaving them
        // alone.
        if (c.click) m.check(c.click);
        if (c.cancel) m.cancel();
        EXPECT_EQ(m.historyAvailable(), c.history);
        EXPECT_EQ(m.record().final, c.out.final);
        EXPECT_EQ(m.record().history, c.out.history);
        EXPECT_EQ(m.record().abandon, c.out.abandon);
        EXPECT_EQ(m.cancelled(), c.cancel);
    }
}

TEST(WeightChoice, DialogFollowsTheModel) {
    WeightDialog d(65, pondrec{1, -1, 0});
    EXPECT_FALSE(d.RadioButton2->isEnabled());
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_EQ(d.RadioButton3->text(), "pass");
    // No exec is needed: setChecked emits toggled, which reaches the model at once, and click()
    // below runs the cancel handler the same way.
    d.RadioButton3->setChecked(true);
    EXPECT_EQ(d.model().record().abandon, 1);
    EXPECT_EQ(d.model().record().final, 0);
    d.Button2->click();
    EXPECT_TRUE(d.model().cancelled());
    EXPECT_EQ(d.model().record().abandon, 0);
    EXPECT_EQ(WeightDialog(70, pondrec{}).RadioButton3->text(), "abandon");
}

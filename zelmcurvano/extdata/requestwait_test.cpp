// The wait of a request on the import's browsers: while it lasts the
// close button is the only one that answers; afterwards the buttons are as
// the step had them.
#include "zelmcurvano/extdata/requestwait.h"

#include "forms/form.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/feuille10window.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Which of the window's buttons are enabled, by name.
std::string enabledbuttons(forms::Form& w) {
    // Gathers the names of the enabled buttons at any depth of the window, sorted so that two
    // readings compare equal whatever order findChildren returns.
    QStringList on;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isEnabled()) on << b->objectName();
    on.sort();
    return on.join(QLatin1Char(' ')).toStdString();
}

class RequestWait : public testsupport::StateTest {
  protected:
    void SetUp() override {
        testsupport::freshstate();
        core::state().abortflag.clear();
        output::resetbindings();
        messages::resetWindows();
        installbrowser();
        installwindow10();
        messages::installWindowProvider();
    }
    void TearDown() override {
        messages::resetWindows();
        output::resetbindings();
    }
};

TEST_F(RequestWait, OnlyTheCloseButtonAnswersWhileARequestWaits) {
    const struct {
        int16_t kind, form;
        // The two browsers spell this object name with a different capital, and the comparison
        // below is case-sensitive.
        const char* close;
    } cases[] = {{11, 4, "Commande3"}, {12, 10, "commande3"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form);
        state().import.sourcekind = k.kind;
        forms::Form* w = messages::defaultWindow(k.form);
        ASSERT_TRUE(w);
        w->load();
        k.form == 4 ? refresh4() : refresh10view();
        const std::string before = enabledbuttons(*w);
        // The step must start with its next button on; otherwise the wait would have nothing to
        // switch off and the comparison would prove little.
        ASSERT_NE(before.find("suivant"), std::string::npos) << before;
        std::string during;
        QElapsedTimer clock;
        clock.start();
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            // One reading is taken, at the first tick past 500 ms with the window visible. The
            // wait lasts until 900 ms, which leaves about 400 ms of 20 ms ticks; they fire only if
            // waitrequest keeps the event loop running.
            if (during.empty() && w->isVisible() && clock.elapsed() > 500) during = enabledbuttons(*w);
        });
        look.start();
        EXPECT_TRUE(waitrequest([&] { return clock.elapsed() > 900; }));
        look.stop();
        // An exact match: a second enabled button fails it, and so does an empty reading, left
        // when the window never became visible in time.
        EXPECT_EQ(during, k.close);
        EXPECT_EQ(enabledbuttons(*w), before);
    }
}

} // namespace

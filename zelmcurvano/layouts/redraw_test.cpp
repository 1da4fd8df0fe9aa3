// The redraw dispatcher: each layout code draws its layout again without
// clearing the screen, the printer side follows the print mode, and any
// other procname draws nothing.
#include "zelmcurvano/layouts/redraw.h"

#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <gtest/gtest.h>

namespace {

class Redraw : public testsupport::PlotTest {
  protected:
    Redraw() {
        model::plotarea().polradius = 180;
        setplot(1, 5, 1, 5, 1, 5);
        previewon();
    }
    void run(const QString& code, int16_t mode) {
        screen.reset(), printer.reset();
        core::state().procname = code;
        output::state().prnoutmode = mode;
        output::state().redrawing = false;
        layouts::redraw(1);
    }
};

TEST_F(Redraw, EveryLayoutCodeRunsItsLayout) {
    const char* codes[] = {"prog1a", "prog1b", "prog1c", "prog2a", "prog2b",
                           "prog2c", "prog3a", "prog3b", "prog3c", "prog4d"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        run(QLatin1String(code), 2);
        EXPECT_FALSE(output::state().redrawing);
        EXPECT_EQ(core::state().procname, QLatin1String(code));
        EXPECT_TRUE(endlog.isEmpty()) << endlog.join(QLatin1Char(' ')).toStdString(); // no closing question
        EXPECT_FALSE(screen.transcript().contains(QStringLiteral("cls")))
            << screen.transcript().toStdString();
    }
}

TEST_F(Redraw, PrinterSideFollowsThePrintMode) {
    for (auto [mode, drawn] : {std::pair<int16_t, bool>{1, true}, {2, true}, {3, true}}) {
        SCOPED_TRACE(mode);
        run(QStringLiteral("prog1a"), mode);
        EXPECT_EQ(!printer.transcript().isEmpty(), drawn) << printer.transcript().toStdString();
    }
}

TEST_F(Redraw, OtherNamesDrawNothing) {
    for (const char* code : {"calculs", "", "PROG1A", "Prog4d"}) {
        SCOPED_TRACE(code);
        run(QLatin1String(code), 2);
        EXPECT_FALSE(output::state().redrawing);
        EXPECT_TRUE(screen.transcript().isEmpty());
        EXPECT_TRUE(printer.transcript().isEmpty());
        EXPECT_EQ(core::state().procname, QLatin1String(code));
    }
}

TEST_F(Redraw, InstalledAsThePlotHook) {
    ASSERT_TRUE(bool(output::plothooks().redraw));
    core::state().procname = QStringLiteral("prog1a");
    output::state().prnoutmode = 2;
    output::plothooks().redraw(1);
    EXPECT_FALSE(output::state().redrawing);
    EXPECT_FALSE(printer.transcript().isEmpty()); // a redraw draws the printer side, not the screen frame
}

// A shared routine that ran after the graph (the end of its set, a work
// file) left its own name in procname: the graph on the screen is still
// drawn again, by the layout that drew it last, through the plot hook
// the preview and the printing of pictures call.
TEST_F(Redraw, TheShownGraphIsDrawnWhateverRanSince) {
    run(QStringLiteral("prog3c"), 2); // drawn last by prog3c
    for (const char* other : {"regroupement", "opnfn", ""}) {
        SCOPED_TRACE(other);
        screen.reset(), printer.reset();
        core::state().procname = QLatin1String(other);
        output::plothooks().redraw(1);
        EXPECT_FALSE(printer.transcript().isEmpty());
        EXPECT_EQ(core::state().procname, QStringLiteral("prog3c"));
    }
    // A graph that no layout drew is left alone.
    core::state().procname = QStringLiteral("regroupement");
    printer.reset();
    output::plothooks().redraw(5);
    EXPECT_TRUE(printer.transcript().isEmpty());
}

} // namespace

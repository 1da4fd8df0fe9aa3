// The power of ten of the y labels, graduation values and the category
// spacing.
#include "zelmcurvano/scales/semilog.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/calmarges.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>

using namespace scales;

namespace {

using Graduations = scalestest::ScaleTest;

} // namespace

// For 1234, three figures give power 3, four give 2 and seven give -1, so one more figure lowers
// the power by one. Code 7 is the largest taken as a plain count; 32 goes through the two-digit
// conversion. The semi-log row starts from the logarithm of 1234 and finds the same power, but
// with factor 1. The zero row skips the component and keeps 10^0.
TEST_F(Graduations, SemilogyPowerOfTen) {
    struct Case {
        double ylabmax;
        int16_t code;
        const char* mode;
        int16_t p;
        double fact;
        const char* state;
    } cases[] = {
        {1234, 3, "", 3, 1000, "nolog"}, {0.00567, 3, "", -3, 0.001, "nolog"},
        {1234, 32, "", 2, 100, "nolog"}, // code 32 counts 4 figures
        {1234, 7, "", -1, 0.1, "nolog"}, {std::log(1234.0), 3, "semilog", 3, 1, "semilog"},
        {0, 3, "", 0, 1, "nolog"},
    };
    for (const auto& c : cases) {
        // Set again for every row because semilogy overwrites it in semi-log mode.
        state().ylabmax = c.ylabmax;
        state().ysigcode = c.code;
        state().ylogmode = QString::fromLatin1(c.mode);
        semilogy();
        EXPECT_EQ(state().ylabexp, c.p) << c.ylabmax << " " << c.code;
        EXPECT_DOUBLE_EQ(state().pglogfact[1], c.fact) << c.ylabmax;
        EXPECT_EQ(state().pglogstate[1], QString::fromLatin1(c.state)) << c.ylabmax;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Graduations, LinearGraduationValues) {
    output::state().pgey[1] = 2; // 2 units per y
    // Epsilon is subtracted, so -10 raises each value by 10.
    state().pgepsilon[1] = -10;
    state().ylabexp = 3;
    // Graduation 5 from 0, 100 units apart, base 10: (250 + 10 + 10) / 1000.
    gradvaly(5, 0, 100, 0, 10, 1, 0);
    EXPECT_DOUBLE_EQ(state().ygradval, 0.27);
    // Counting from 1 leaves four steps: 400 / 2 + 10 + 10 - 20 = 200, then divided by 1000.
    gradvaly(5, 1, 100, 20, 10, 1, 0);
    EXPECT_DOUBLE_EQ(state().ygradval, 0.2);
    // Index 17 is the first one past the end; the subscript error is raised inside gradvaly's own
    // try, so it ends in a message box and not in an exception.
    EXPECT_NO_THROW(gradvaly(5, 0, 100, 0, 10, 17, 0));
    ASSERT_EQ(boxes.size(), 1); // a graph of 17 or more: the error question
    EXPECT_TRUE(boxes[0].contains(core::msg(698)));
}

TEST_F(Graduations, SemiLogGraduationValues) {
    state().ylogmode = QStringLiteral("semilog");
    output::state().pgey[1] = 100;
    auto& c = core::state();
    // The value at position 230.2585: e^2.302585 = 10.
    gradvaly(2, 0, 115.12925f, 0, 0, 1, 0);
    // The step is a float, so the result is compared with a tolerance.
    EXPECT_NEAR(state().ygradval, 10, 1e-4);
    // A shift adds e^|epsilon|.
    state().pgepsilon[1] = float(-std::log(3.0));
    gradvaly(2, 0, 115.12925f, 0, 0, 1, 0);
    EXPECT_NEAR(state().ygradval, 13, 1e-4);
    // A value not above e^0.001 at the origin.
    state().pgepsilon[1] = 0;
    // Epsilon has to be 0 for these rows: any other value adds at least 1 and lifts the sum well
    // over the threshold. Limits 1 and 2 give e^1 and e^2, both above 2, hence 0. Limits 0.1 and
    // 0.5 give about 1.11 and 1.65, hence 1 with both flags. A limit of exactly 0 gives 0 whatever
    // the other one is.
    struct Case {
        double ymin, ymax;
        double value;
        bool unit;
    } cases[] = {{1, 2, 0, false}, {0.1, 0.5, 1, true}, {0, 0.5, 0, false}};
    for (const auto& k : cases) {
        // gradvaly sets these flags but does not clear them, so a mark from an earlier row would
        // otherwise remain.
        state().unitgrad.clear();
        state().pgunitgrad[1].clear();
        c.ymin = k.ymin;
        c.ymax = k.ymax;
        gradvaly(0.04f, 0, 1, 0, 0, 1, 0); // v = e^0.0004
        EXPECT_EQ(state().ygradval, k.value) << k.ymin;
        EXPECT_EQ(state().unitgrad == QLatin1String("o"), k.unit) << k.ymin;
        EXPECT_EQ(state().pgunitgrad[1] == QLatin1String("o"), k.unit) << k.ymin;
    }
}

TEST_F(Graduations, CategoryNamesOnY) {
    auto& a = model::dataset();
    a.varnonum = QStringLiteral("O");
    a.axenonum = QStringLiteral("Y");
    state().gradlabel = QStringLiteral("old");
    state().ygradval = 4;
    // A position below 1 has no category: the old label is emptied and the numeric value stays as
    // it was.
    gradvaly(0.4f, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(state().gradlabel, QString());
    EXPECT_EQ(state().ygradval, 4);
    // No comment file to read: message 1502 and the name kept for the graph.
    state().pgcateg[3][1] = QStringLiteral("kept");
    core::state().curfile4 = QStringLiteral("/nonexistent/set4");
    // Slot 3 is chosen before the file is read, so the handler can fall back on the name stored
    // there for graph 1.
    gradvaly(3, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(state().gradlabel, QStringLiteral("kept"));
    EXPECT_TRUE(boxes.join(QLatin1Char('\n')).contains(core::msg(1502)));
}

// Twelve categories over 24 are 24 / 12 = 2 apart, or 24 / 11 with the shift on, when they span
// one gap fewer. A single category takes the whole extent of 15. Twenty over 15 would be closer
// than 1, so the step stays at 1 and three lines pass from the plot to the margin, 24 and 1
// becoming 21 and 4. On x the steps are 60 / 10 or 60 / 9, and the lower-case axis gets the
// unshifted 6 despite its shift flag.
TEST_F(Graduations, CategorySpacing) {
    struct Case {
        const char* what;
        const char *flag, *axis, *xshift, *yshift;
        int16_t n, extent, xsig, ysig;
        float fontsize;
        float ystep, xstep;
        int16_t first, lines, marglines;
    } cases[] = {
        {"no categories", "N", "Y", "O", "O", 12, 24, 3, 4, 8, 1, 10, 1, 24, 1},
        {"12 on y, shift off", "O", "Y", "O", "N", 12, 24, 3, 4, 8, 2, 10, 0, 24, 1},
        {"12 on y, shift on", "O", "Y", "O", "O", 12, 24, 3, 4, 8, 24 / 11.0f, 10, 0, 24, 1},
        {"20 on y do not fit", "O", "Y", "O", "N", 20, 15, 3, 4, 8, 1, 10, 0, 21, 4},
        {"1 on y, shift on", "O", "Y", "O", "o", 1, 15, 3, 4, 8, 15, 10, 0, 24, 1},
        {"10 on x", "O", "X", "N", "O", 10, 70, 4, 5, 8, 1, 6, 1, 24, 1},
        {"10 on x, shift on", "O", "X", "O", "O", 10, 70, 4, 5, 8, 1, 60 / 9.0f, 1, 24, 1},
        {"lower-case axis", "O", "x", "O", "O", 10, 70, 4, 5, 8, 1, 6, 1, 24, 1},
        {"no room for x", "O", "X", "N", "O", 10, 8, 4, 5, 8, 1, 1, 1, 24, 1},
    };
    for (const auto& c : cases) {
        model::dataset().varnonum = QString::fromLatin1(c.flag);
        model::dataset().axenonum = QString::fromLatin1(c.axis);
        model::dataset().xshiftopt = QString::fromLatin1(c.xshift);
        model::dataset().yshiftopt = QString::fromLatin1(c.yshift);
        model::dataset().nbptnonum = c.n;
        model::plotarea().catextent = c.extent;
        // Both line counts are inputs as well as results, so they are restored before each row.
        model::plotarea().plotlines = 24;
        model::plotarea().marglines = 1;
        state().xsigcode = c.xsig;
        state().ysigcode = c.ysig;
        core::state().graphfontsize = c.fontsize;
        calmarges();
        EXPECT_FLOAT_EQ(state().ygradstep, c.ystep) << c.what;
        EXPECT_FLOAT_EQ(state().xcatstep, c.xstep) << c.what;
        // The expected first graduation is 0 when the categories lie on y and 1 otherwise.
        EXPECT_EQ(state().ygradfirst, c.first) << c.what;
        EXPECT_EQ(model::plotarea().plotlines, c.lines) << c.what;
        EXPECT_EQ(model::plotarea().marglines, c.marglines) << c.what;
    }
}

// The elements a curve is drawn with: small numeric functions, the chart-type
// accessors and option cache, curve colours and identification, weights and
// cumulated curves.
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/numeric.h"

#include "runtime/errors.h"
#include "zelmcurvano/scales/scalestest.h"

#include <cmath>
#include <limits>

using namespace curves;

namespace {
using Elements = scalestest::ScaleTest;
using ElementsDraw = scalestest::DrawTest;
} // namespace

TEST(Numeric, MinMaxAndSignificantSplit) {
    EXPECT_EQ(mini(3, -2), -2);
    EXPECT_EQ(maxi(3, -2), 3);
    EXPECT_EQ(minl(70000, 70001), 70000);
    EXPECT_EQ(maxl(-70000, 5), 5);
    // Equal arguments give the first: visible with signed zeros.
    EXPECT_TRUE(std::signbit(maxs(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(maxd(-0.0, 0.0)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(maxs(nan, 1.0f)));
    EXPECT_EQ(maxs(1.0f, nan), 1.0f);
    EXPECT_TRUE(std::isnan(maxd(double(nan), 2.0)));
    EXPECT_EQ(maxs(1.5f, 2.5f), 2.5f);
    struct Case {
        int16_t code, result;
    } cases[] = {{23, 4}, {10, 0}, {5, 4}, {-23, -6}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(revsigloc(c.code), c.result) << c.code;
}

TEST_F(Elements, ChartTypeFromOptionsOrStoredPicture) {
    output::state().optpolar = QString();
    EXPECT_EQ(getpolar(), QString()); // no mapping outside "pictur"
    graphwin::state().optnuage = QStringLiteral("o");
    EXPECT_EQ(getnuage(), QStringLiteral("o"));
    output::state().plotmode = QStringLiteral("pictur");
    output::state().optpolar = QStringLiteral("N");
    core::state().curpict = 3;
    struct Case {
        const char* type;
        QString (*get)();
        const char* result;
    } cases[] = {{"PB", getpolar, "O"},   {"pB", getpolar, "N"},   {"S", getsurface, "O"},
                 {"H", gethisto, "O"},    {"E", getemphisto, "O"}, {"3", gett3d, "O"},
                 {"L", getlinhisto, "O"}, {"N", getnuage, "O"},    {"S", getpolar, "N"},
                 {"", getpolar, "N"}};
    for (const auto& c : cases) {
        core::state().pgtype[3] = QString::fromLatin1(c.type);
        EXPECT_EQ(c.get(), QString::fromLatin1(c.result)) << c.type;
    }
    core::state().curpict = 17;
    EXPECT_THROW(getpolar(), rt::Error);
}

TEST_F(Elements, CacheOptsTakesTheAnswersOfThisDrawing) {
    output::state().optsurface = QStringLiteral("O");
    graphwin::state().opthisto = QStringLiteral("n");
    output::state().optprint = QStringLiteral("O");
    cacheopts(1);
    EXPECT_EQ(state().coptsurface, QStringLiteral("O"));
    EXPECT_EQ(state().copthisto, QStringLiteral("n"));
    EXPECT_EQ(state().coutmode, output::state().prnoutmode);
    output::state().optsurface = QStringLiteral("N");
    EXPECT_EQ(state().coptsurface, QStringLiteral("O")); // held until the next drawing
}

TEST_F(Elements, PreservadimcolemOnlyGrows) {
    auto& s = state();
    core::state().nbcourbes = 3;
    preservadimcolem(5);
    ASSERT_EQ(s.pgcurvecolors.size(), 4u);
    ASSERT_EQ(s.pgcurvecolors[0].size(), 6u);
    s.pgcurvecolors[2][4] = 77;
    s.pgcurvecolors[0][3] = 5; // row 0 is not carried when curves are added
    s.pgcurvetitlelens[3][5] = 12;
    preservadimcolem(2); // graph 2 after graph 5 keeps 0..5
    EXPECT_EQ(s.pgcurvecolors[0].size(), 6u);
    EXPECT_EQ(s.pgcurvecolors[2][4], 77);
    core::state().nbcourbes = 1; // fewer curves leave the higher rows
    preservadimcolem(7);
    EXPECT_EQ(s.pgcurvecolors.size(), 4u);
    EXPECT_EQ(s.pgcurvecolors[1].size(), 8u);
    core::state().nbcourbes = 6;
    preservadimcolem(1);
    ASSERT_EQ(s.pgcurvecolors.size(), 7u);
    EXPECT_EQ(s.pgcurvecolors[2][4], 77);
    EXPECT_EQ(s.pgcurvecolors[0][3], 0);
    EXPECT_EQ(s.pgcurvecolors[6][7], 0);
    EXPECT_EQ(s.pgcurvetitlelens[3][5], 12);
}

TEST_F(ElementsDraw, FondcolpChoosesTheBackground) {
    fondcolp(1); // no printer output: nothing
    EXPECT_TRUE(printer.lines().isEmpty());
    previewon();
    core::state().bgcolor = 0x112233;
    graphwin::state().graphbgcolor = 0x445566;
    fondcolp(1);
    EXPECT_TRUE(printer.lines().last().contains(QStringLiteral("#332211")))
        << printer.lines().last().toStdString();
    graphwin::state().autobgflag = QStringLiteral("O"); // the automatic colour wins over bgcolor
    fondcolp(1);
    EXPECT_TRUE(printer.lines().last().contains(QStringLiteral("#665544")))
        << printer.lines().last().toStdString();
}

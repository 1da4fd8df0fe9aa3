// The nine axis layouts painted for real through a whole first display, kept
// as build/testout/layout-<code>.png; a full run asks nothing unscripted.
#include "zelmcurvano/testsupport/plotfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* code;
    double x0, x1, y0, y1;
};
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.code;
}

// Each layout in a fresh plot state, after the real scale step with its y
// shift, so that a negative range shows its own bounds.
class LayoutPictures : public testsupport::PlotTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutPictures, ShowTheirAxesAndAskNothingElse) {
    const Layout& k = GetParam();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    ASSERT_EQ(setplot(2, 5, k.x0, k.x1, k.y0, k.y1), QLatin1String(k.code));
    computescales();
    // What the wizard keeps from the set-up: the x graduations run to them.
    acquisition::state().plotcols0 = acquisition::state().plotcols;
    acquisition::state().scrwidth0 = core::state().scrwidth;
    scales::state().xsigcode = 4; // the x labels: four figures
    output::state().optgrid = QStringLiteral("O");
    rasterscreen();
    finals = {QStringLiteral("X")};
    plot();
    output::flushall();
    const QImage img = graphpic->image().copy(QRect(QPoint(0, 0), graphpic->clientSize()));
    img.save(dir + QStringLiteral("/layout-%1.png").arg(QLatin1String(k.code)));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    // The first graph of the run offers the options first.
    EXPECT_TRUE(endlog.join(QLatin1Char(' ')).endsWith(QStringLiteral("view 1 221 closeapp")))
        << endlog.join(QLatin1Char(' ')).toStdString();
    // The y axis: a dark column of pixels at its position.
    const int x = int(layouts::state().posh);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) dark += qGray(img.pixel(x, y)) < 64;
    EXPECT_GT(dark, 200) << x;
}

INSTANTIATE_TEST_SUITE_P(Nine, LayoutPictures,
                         ::testing::Values(Layout{"prog1a", 1, 5, 0, 20}, Layout{"prog1b", 1, 5, -20, -1},
                                           Layout{"prog1c", 1, 5, -11, 9}, Layout{"prog2a", -5, -1, 0, 20},
                                           Layout{"prog2b", -5, -1, -20, -1},
                                           Layout{"prog2c", -5, -1, -11, 9}, Layout{"prog3a", -1, 3, 0, 5},
                                           Layout{"prog3b", -1, 3, -5, -1}, Layout{"prog3c", -1, 3, -2, 3}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace

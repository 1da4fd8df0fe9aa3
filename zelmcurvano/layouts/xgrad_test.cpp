#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xgrad.h"
#include "zelmcurvano/layouts/xstretch.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Seg {
    float x1, y1, x2, y2;
};
// The segments of a transcript.
std::vector<Seg> segs(const draw::RecordingSurface& r) {
    static const QRegularExpression re(
        QStringLiteral("^line (-?[\\d.]+),(-?[\\d.]+) (-?[\\d.]+),(-?[\\d.]+)"));
    std::vector<Seg> out;
    for (const QString& l : r.lines()) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out.push_back({m.captured(1).toFloat(), m.captured(2).toFloat(), m.captured(3).toFloat(),
                           m.captured(4).toFloat()});
    }
    return out;
}
// x of every vertical segment of height dy (negative: upward) starting on y.
std::vector<float> marks(const draw::RecordingSurface& r, float y, float dy) {
    std::vector<float> xs;
    for (const Seg& s : segs(r))
        if (s.x1 == s.x2 && s.y1 == y && s.y2 - s.y1 == dy) xs.push_back(s.x1);
    return xs;
}
// Text positions (x) with their texts.
std::vector<std::pair<float, QString>> labels(const draw::RecordingSurface& r) {
    static const QRegularExpression re(QStringLiteral("^text (-?[\\d.]+),(-?[\\d.]+) \"(.*)\"$"));
    std::vector<std::pair<float, QString>> out;
    for (const QString& l : r.lines()) {
        const auto m = re.match(l);
        if (m.hasMatch()) out.emplace_back(m.captured(1).toFloat(), m.captured(3));
    }
    return out;
}

class XGrad : public testsupport::PlotTest {
  protected:
    XGrad() {
        previewon();
        scales::state().xsigcode = 4;
        output::state().pve = 400;
        model::plotarea().plotcols0 = 70;
        model::plotarea().scrwidth0 = 640;
        model::plotarea().gcolumns = 80;
    }
    // Family 1 or 2 set up for a layout code such as "1a".
    void family(const char* code, double x0, double x1) {
        setplot(1, 3, x0, x1, 1, 5);
        core::state().procname = QStringLiteral("prog") + QLatin1String(code);
        layouts::state().excopy = scales::state().pgex[1];
        layouts::xgradsteps();
    }
};

TEST_F(XGrad, FamilyOneTicksLabelsAndRightEdge) {
    const testsupport::PointSep point; // the texts below hold the point
    family("1a", 0, 7);                // 80 pixels a unit: labels every unit, ticks every half
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 1);
    const auto st = marks(screen, 400, -5), pt = marks(printer, 400, -5);
    ASSERT_EQ(st.size(), 13u); // 0 .. 480 by 40 on lecr - poshp = 510
    EXPECT_FLOAT_EQ(st.front(), 60);
    EXPECT_FLOAT_EQ(st.back(), 540);
    ASSERT_EQ(pt.size(), 13u);
    EXPECT_FLOAT_EQ(pt.front(), 50);
    EXPECT_FLOAT_EQ(scales::state().lasttickx, 530);
    EXPECT_FLOAT_EQ(scales::state().lasttickx2, 530);
    // The label at 6 would pass the right edge on the screen: left out, its
    // tick kept; the printer's narrower test keeps it.
    const QStringList s = texts(screen), p = texts(printer);
    EXPECT_EQ(s, (QStringList{"0.00", "1.00", "2.00", "3.00", "4.00", "5.00"}));
    EXPECT_EQ(p.size(), 7);
    EXPECT_EQ(p.last(), QStringLiteral("6.00"));
    EXPECT_FLOAT_EQ(labels(screen)[1].first, 60 + 80 + 1); // posh + i + 1 for 1a
    EXPECT_FLOAT_EQ(labels(printer)[1].first, 50 + 80);
}

TEST_F(XGrad, NarrowGraphKeepsEveryLabelExceptIn1a) {
    family("1b", 0, 7);
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    model::plotarea().gcolumns = 50;
    layouts::grax1(1, 0, QStringLiteral("1b"), 1, 0);
    EXPECT_EQ(texts(screen).size(), 7);
    screen.reset();
    core::state().procname = QStringLiteral("prog1a");
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 0);
    EXPECT_EQ(texts(screen).size(), 6);
}

TEST_F(XGrad, GridLinesReplaceTicksButNotOnTheAxis) {
    family("1c", 0, 7);
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    output::state().optgrid = QStringLiteral("O");
    layouts::state().yaxover = 32;
    layouts::grax1(1, 0, QStringLiteral("1c"), 1, 1);
    EXPECT_TRUE(marks(screen, 400, -5).empty());
    // 1c: two lines from each mark, up to margey and down past the plot.
    const auto up = marks(screen, 400, 24 - 400), down = marks(screen, 400, 25 * 16 + 32 - 400);
    ASSERT_EQ(up.size(), 12u);
    EXPECT_FLOAT_EQ(up.front(), 100); // the mark on the y axis has none
    EXPECT_EQ(down.size(), 12u);
    // Printer grid lines are dashed, then the line style comes back.
    const QString prn = printer.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(prn.contains(QStringLiteral("style=1"))) << prn.toStdString();
    EXPECT_EQ(marks(printer, 400, 24 - 400).size(), 12u);
}

TEST_F(XGrad, NoFirstDisplayDrawsOnlyThePrinterSide) {
    family("1a", 0, 7);
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    layouts::grax1(1, 0, QStringLiteral("1a"), 0, 1);
    EXPECT_TRUE(segs(screen).empty());
    EXPECT_TRUE(texts(screen).isEmpty());
    EXPECT_EQ(marks(printer, 400, -5).size(), 13u);
    EXPECT_EQ(texts(printer).size(), 7);
}

TEST_F(XGrad, CategoriesStopAfterTheirCountAndDrawNoPlainTicks) {
    family("1a", 0, 7);
    auto& a = model::dataset();
    a.varnonum = QStringLiteral("O"), a.axenonum = QStringLiteral("X"), a.nbptnonum = 3;
    scales::state().xcatstep = 5; // 40 pixels a category
    layouts::xgradsteps();
    EXPECT_FLOAT_EQ(scales::state().xlabstart, 0); // x shift on
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    output::state().optgrid = QStringLiteral("O");
    // Names kept from an earlier reading; the comment file is unreadable.
    for (int k = 1; k <= 13; ++k) scales::state().pgcateg[k][1] = QStringLiteral("c%1").arg(k);
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 0);
    EXPECT_TRUE(marks(screen, 400, -5).empty());
    // nbcateg + 1 = 4 marks, the first on the axis without a grid line.
    EXPECT_EQ(marks(screen, 400, 24 - 400), (std::vector<float>{100, 140, 180}));
    EXPECT_FLOAT_EQ(scales::state().lasttickx, 50 + 120);
    // Message 1502 once in the run, then the kept names.
    EXPECT_EQ(boxes.filter(QStringLiteral("1502")).size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scales::state().gradlabel,
              scales::state().pgcateg[scales::state().gradlabel.mid(1).toInt()][1]);
    EXPECT_TRUE(texts(screen).contains(QStringLiteral("c1")));
    layouts::xcatname(0, 1, 0);
    EXPECT_TRUE(scales::state().gradlabel.isEmpty());
    // With notices off nothing is shown even on a new run.
    scales::state().catnoticed = false;
    messages::state().noticeoff = 1;
    layouts::xcatname(2, 1, 0);
    EXPECT_EQ(boxes.filter(QStringLiteral("1502")).size(), 1);
    EXPECT_EQ(scales::state().gradlabel, QStringLiteral("c2"));
}

TEST_F(XGrad, DatesOfOneTickDifferByADayBetweenScreenAndPrinter) {
    family("1a", 0, 30);
    pixelscale(); // date labels are measured against the plot's width
    auto& s = scales::state();
    s.pgex[1] = layouts::state().excopy = 8; // one day every 8 pixels, labels every 10 days
    s.xshift = -730120;                      // the first label's serial
    core::state().datechecked[1] = 1;
    core::state().parambuf.dates = QStringLiteral("O");
    layouts::state().posh = 60;
    output::state().prnposh = 50;
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 1);
    const QStringList sc = texts(screen), pr = texts(printer);
    ASSERT_FALSE(sc.isEmpty());
    ASSERT_FALSE(pr.isEmpty());
    // Screen: serial + 1; printer: the serial itself.
    auto& t = core::trelvanobj();
    int32_t s0 = 730120, s1 = 730121;
    const int16_t d0 = t.day2(s0), d1 = t.day2(s1);
    EXPECT_TRUE(sc[0].startsWith(QString::number(d1).rightJustified(2))) << sc[0].toStdString();
    EXPECT_TRUE(pr[0].startsWith(QString::number(d0).rightJustified(2))) << pr[0].toStdString();
    // A range of 366 days takes the long form (month and year).
    screen.reset();
    core::state().xmax = 366;
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 0);
    int32_t y = 730121;
    EXPECT_TRUE(texts(screen).value(0).contains(QString::number(t.year2(y))))
        << texts(screen).value(0).toStdString();
}

// A month-and-year label that would run past the plot's right edge is left
// out on the screen while its tick stays, however small the screen's column
// margin; the page keeps it.
TEST_F(XGrad, LastDateLabelStaysWholeOrIsLeftOut) {
    family("1a", 0, 30);
    pixelscale();
    auto& s = scales::state();
    s.pgex[1] = layouts::state().excopy = 80.0 / 30; // a label every 30 days
    s.xshift = -730120;
    core::state().xmin = 0, core::state().xmax = 600; // long range: month and year
    core::state().datechecked[1] = 1;
    core::state().parambuf.dates = QStringLiteral("O");
    layouts::state().posh = 20;
    output::state().prnposh = 50;
    output::state().plotwidth = 530;
    output::state().vscale = 2; // an 800-line screen: the column test lets the last label by
    layouts::grax1(1, 0, QStringLiteral("1a"), 1, 1);
    EXPECT_EQ(texts(screen).size(), 6);
    EXPECT_EQ(texts(printer).size(), 2 * 7); // the month and the year printed apart
    // The ticks are the same on both sides: the last label's stays.
    const auto vertical = [](const draw::RecordingSurface& r) {
        const std::vector<Seg> v = segs(r);
        return std::count_if(v.begin(), v.end(), [](const Seg& g) { return g.x1 == g.x2; });
    };
    EXPECT_EQ(vertical(screen), vertical(printer));
    EXPECT_GT(vertical(screen), 6);
}

TEST_F(XGrad, FamilyTwoDatesShowTheDayBeforeOnTheScreen) {
    family("2a", -30, 0);
    auto& s = scales::state();
    s.pgex[1] = layouts::state().excopy = 8;
    s.xshift = -730120;
    core::state().datechecked[1] = 1;
    core::state().parambuf.dates = QStringLiteral("O");
    output::drz_scalewidth(191, 1, 640);
    layouts::state().posh = 560;
    output::state().prnposh = 560;
    layouts::grax2(1, 0, QStringLiteral("2a"), 1, 1);
    const QStringList sc = texts(screen), pr = texts(printer);
    ASSERT_FALSE(sc.isEmpty());
    ASSERT_FALSE(pr.isEmpty());
    // At the axis: screen serial - 1, printer the serial itself.
    auto& t = core::trelvanobj();
    int32_t s0 = 730120, sm = 730119;
    EXPECT_TRUE(sc[0].startsWith(QString::number(t.day2(sm)).rightJustified(2))) << sc[0].toStdString();
    EXPECT_TRUE(pr[0].startsWith(QString::number(t.day2(s0)).rightJustified(2))) << pr[0].toStdString();
    // Long range outside the "histo" style: no date labels.
    screen.reset();
    core::state().xmin = -400;
    model::dataset().datestyle = QStringLiteral("actuel");
    layouts::grax2(1, 0, QStringLiteral("2a"), 1, 0);
    EXPECT_TRUE(texts(screen).isEmpty());
}

TEST_F(XGrad, FamilyTwoRunsLeftOfTheAxis) {
    const testsupport::PointSep point; // the texts below hold the point
    family("2a", -7, 0);
    output::drz_scalewidth(191, 1, 640); // pixels: the transcript then counts 24 twips a unit
    layouts::state().posh = 560;
    output::state().prnposh = 560;
    layouts::grax2(1, 0, QStringLiteral("2a"), 1, 1);
    const auto st = marks(screen, 400, -5);
    ASSERT_FALSE(st.empty());
    EXPECT_FLOAT_EQ(st.front(), 560 * 24);
    EXPECT_FLOAT_EQ(st[1], 520 * 24);
    // Values are magnitudes, growing to the left.
    const auto lb = labels(screen);
    ASSERT_GE(lb.size(), 3u);
    EXPECT_EQ(lb[1].second, QStringLiteral("1.00"));
    EXPECT_LT(lb[2].first, lb[1].first);
    EXPECT_GT(scales::state().lasttickc, 0);
}

TEST_F(XGrad, FamilyThreeMirrorsAboutTheYAxis) {
    const testsupport::PointSep point; // the texts below hold the point
    setplot(1, 3, -4, 4, 0, 5);
    core::state().procname = QStringLiteral("prog3a");
    auto& s = scales::state();
    s.pgex[1] = 8; // one unit a column
    output::state().prnposh = layouts::state().posh = 280;
    layouts::grax3(1, 280, 0, QStringLiteral("3a"), 1, 0);
    EXPECT_EQ(layouts::state().axekind, QStringLiteral("y/x"));
    EXPECT_FLOAT_EQ(s.xtickstep, 5);
    EXPECT_FLOAT_EQ(s.xlabstep, 10);
    // The first right label stands on the axis, value 0.
    const auto lb = labels(screen);
    ASSERT_GE(lb.size(), 4u);
    EXPECT_EQ(lb[0].second, QStringLiteral("0.00"));
    std::map<QString, std::vector<float>> at;
    for (const auto& l : lb) at[l.second].push_back(l.first);
    ASSERT_EQ(at[QStringLiteral("10.00")].size(), 2u); // once each side
    const auto& ten = at[QStringLiteral("10.00")];
    EXPECT_FLOAT_EQ(ten[0] + ten[1], 2 * 280); // mirrored about posh
    // Ticks both sides; end ticks of 8 at the far ends (facres 0.5 at 640).
    const auto t = marks(screen, 400, -5);
    EXPECT_TRUE(std::count(t.begin(), t.end(), 280.0f) == 1);
    EXPECT_TRUE(std::count(t.begin(), t.end(), 240.0f) == 1); // 5 columns left
    EXPECT_EQ(marks(screen, 400, -8), (std::vector<float>{8 * 69.5f, 4}));
    EXPECT_FLOAT_EQ(s.leftcols, 0.5f);
}

TEST_F(XGrad, FamilyThreeKeepsTicksBesideTheYLabels) {
    setplot(1, 3, -4, 4, -5, -1);
    core::state().procname = QStringLiteral("prog3b");
    scales::state().pgex[1] = 8;
    output::state().prnposh = layouts::state().posh = 280;
    output::state().optgrid = QStringLiteral("O");
    scales::state().ysigcode = 5;
    layouts::grax3(1, 280, 0, QStringLiteral("3b"), 1, 0);
    // y labels 4 + 1 columns wide: right of the axis nothing within them, a
    // tick at 5 columns (40 pixels), grid lines from 10 on.
    const auto t = marks(screen, 400, -5);
    EXPECT_TRUE(std::count(t.begin(), t.end(), 320.0f) == 1);
    EXPECT_TRUE(std::count(t.begin(), t.end(), 280.0f) == 0);
    const auto g = marks(screen, 400, 400 + 24 - 400);
    EXPECT_TRUE(std::count(g.begin(), g.end(), 360.0f) == 1);
    EXPECT_TRUE(std::count(g.begin(), g.end(), 320.0f) == 0);
    // 3b labels start 10 columns right of the axis.
    EXPECT_NE(texts(screen).value(0), QStringLiteral("0.00"));
}

TEST_F(XGrad, WideScreensAndBadGraphs) {
    core::state().scrwidth = 4000; // x 10 passes 16 bits
    layouts::xgradsteps();
    EXPECT_FLOAT_EQ(scales::state().xlabstep, 500);
    EXPECT_FLOAT_EQ(scales::state().xtickstep, 250);
    EXPECT_FLOAT_EQ(layouts::xlaboffset(), 10 * (4000.0f / 640 - 1));
    EXPECT_THROW(layouts::grax1(17, 0, QStringLiteral("1a"), 1, 0), rt::Error);
    EXPECT_THROW(layouts::grax3(-1, 0, 0, QStringLiteral("3a"), 1, 0), rt::Error);
}

} // namespace

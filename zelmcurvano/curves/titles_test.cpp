// Curve-title marks, the displayed-curve list, the wait window and the
// previous point inside a zoom.
#include "zelmcurvano/curves/titles.h"

#include "zelmcurvano/curves/loopsteps.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

using namespace curves;

namespace {

// Fixture that draws marks on both sides and gathers their transcripts for the golden file. The
// printer mode is fixed at 2 because legmarkp() reads the pen position of the mode in force.
class TitleMarks : public scalestest::DrawTest {
  protected:
    QString out;

    TitleMarks() {
        previewon();
        output::state().prnoutmode = 2;
    }
    // The pen where the title ended, on both sides.
    void pen(float x, float y) {
        output::drz_currentx(191, 1, x, 0, 0);
        output::drz_currenty(191, 1, y, 0, 0);
        // The printer pen gets ten times the screen position, so a mark placed with the other
        // side's coordinates shows at once in the transcript.
        output::prz_currentx(x * 10, 0, 0);
        output::prz_currenty(y * 10, 0, 0);
    }
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        screen.reset();
        printer.reset();
    }
};

} // namespace

TEST_F(TitleMarks, EveryStyleOnBothSides) {
    auto& s = state();
    // The cases sit on the edges of the choices: angles 0.005 apart fall into the full circle,
    // greys 999 away turn black on the screen while 1000 away keeps its colour, and style 7 draws
    // no mark. The polar cases have negative angles as well.
    struct Case {
        int16_t style;
        int32_t colour;
        float start, end;
        const char* polar;
    } cases[] = {{1, 0xFF, 0.5f, 2.0f, "N"},     {1, 0xFF, 1.0f, 1.005f, "N"},
                 {2, 0xC0C0C0 + 999, 0, 0, "N"}, {2, 0xC0C0C0 + 1000, 0, 0, "N"},
                 {3, 0xC0C0C0 - 999, 0, 0, "N"}, {4, 0x00FF00, 0, 0, "N"},
                 {7, 0xFF, 0, 0, "N"},           {1, 0xFF, -0.5f, -2.0f, "O"},
                 {2, 0x123456, 0, 0, "O"},       {3, 0x123456, 0, 0, "O"}};
    // Uneven ratios are set so that a mark scaled by them would move or change size; legmarkp()
    // must not use them.
    output::state().prnratiox = 2;
    output::state().prnratioy = 3;
    // With the printer pen at y 300 the mark's centre comes to 300 + 11 - 6 = 305.
    layouts::state().prnlabh = 6;
    for (const auto& k : cases) {
        model::options().markstyle = k.style;
        s.curvecolor = k.colour;
        s.markstart = k.start, s.markend = k.end;
        output::state().optpolar = QString::fromLatin1(k.polar);
        pen(40, 30);
        legmark();
        legmarkp();
        section(QStringLiteral("style %1 colour %2 angles %3 %4 polar %5")
                    .arg(k.style)
                    .arg(k.colour, 6, 16, QLatin1Char('0'))
                    .arg(double(k.start))
                    .arg(double(k.end))
                    .arg(QString::fromLatin1(k.polar)));
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/titlemarks.txt"), out);
}

TEST_F(TitleMarks, PixelMarkSitsOnThePenOthersTenBelow) {
    state().curvecolor = 0xC0C0C0; // grey: black on the screen
    model::options().markstyle = 4;
    pen(40, 30);
    legmark();
    model::options().markstyle = 3;
    legmark();
    EXPECT_EQ(output::drz_getforecolor(191, 1), 0);
    const QString t = screen.lines().join('\n');
    EXPECT_TRUE(t.contains(QStringLiteral("pset 40,30 #000000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ellipse 40,40 r=3,3"))) << t.toStdString();
}

TEST_F(TitleMarks, DisplayedCurveList) {
    auto& c = core::state();
    auto& s = state();
    c.nbcourbes = 6;
    // Graph 4 is used so that the count must land in the slot of the current graph and not in the
    // first one.
    c.curgraph = 4;
    s.nbselected = 0;
    setdispcurves();
    EXPECT_EQ(s.nbdispcurves, 6);
    EXPECT_EQ(s.dispcurves, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.curcourbe, 7);
    EXPECT_EQ(c.pgnbcourbes[4], 6);
    s.nbselected = 2;
    // Index 0 is unused, so the ones at 3 and 5 select curves 3 and 5.
    s.curvesel = {0, 0, 0, 1, 0, 1, 0};
    setdispcurves();
    EXPECT_EQ(s.nbdispcurves, 2);
    EXPECT_EQ(s.dispcurves, (std::vector<int16_t>{0, 3, 5}));
    EXPECT_EQ(c.pgnbcourbes[4], 6); // the graph still counts all its curves
    // More curves ticked than the count says: an error, never a write past.
    s.curvesel = {0, 1, 1, 1, 0, 1, 0};
    // Curves 1, 2, 3 and 5 are ticked against a count of 2, so the error comes at curve 3, the
    // third one found.
    try {
        setdispcurves();
        FAIL();
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errSubscript); }
}

TEST_F(TitleMarks, WaitWindowAboveTwoThousandPoints) {
    QStringList calls;
    // set() hands back the former answerer, which the last line of the test puts in place again
    // for the tests that follow.
    auto old = waitSeam().set([&](const WaitRequest& r) {
        calls << r.describe();
        return 77;
    });
    auto& c = core::state();
    c.nbcourbes = 4;
    c.lang = QStringLiteral("A");
    // The cases cover the limit itself (2000 opens nothing), a curve number of 0, a single curve,
    // which shows no progress, and the language letter in lower case.
    struct Case {
        int32_t count, n;
        int16_t curves;
        const char* lang;
        const char* call;
    } cases[] = {{2000, 3, 4, "A", nullptr},
                 {2001, 0, 4, "A", "wait window mode 1 lang 65 0/0"},
                 {2001, 3, 4, "A", "wait window mode 1 lang 65 3/4"},
                 {2001, 3, 1, "A", "wait window mode 1 lang 65 0/0"},
                 {5000, 2, 4, "F", "wait window mode 1 lang 0 2/4"},
                 {5000, 2, 4, "u", "wait window mode 1 lang 65 2/4"}};
    for (const auto& k : cases) {
        calls.clear();
        c.nbcourbes = k.curves;
        c.lang = QString::fromLatin1(k.lang);
        // Zeroed before each call, so that 77 can only come from this opening.
        state().waitresult = 0;
        waitopen(k.count, k.n);
        if (!k.call) {
            EXPECT_TRUE(calls.isEmpty()) << k.count;
            EXPECT_EQ(state().waitresult, 0);
            continue;
        }
        ASSERT_EQ(calls.size(), 1) << k.count;
        EXPECT_EQ(calls[0], QString::fromLatin1(k.call));
        EXPECT_EQ(state().waitresult, 77);
    }
    // The close keeps to the same count rule.
    calls.clear();
    // The language is still the "u" of the last case, hence 65 in the closing request below.
    waitclose(2000);
    EXPECT_TRUE(calls.isEmpty());
    waitclose(2001);
    EXPECT_EQ(calls, QStringList{QStringLiteral("wait window mode 0 lang 65 0/0")});
    // The layouts' step opens it for the whole data set.
    calls.clear();
    // One curve of 2001 points passes the limit; the int16_t argument selects the one-parameter
    // overload, which takes its count from the curves set here.
    setcurves({std::vector<model::PointXY>(2001)});
    waitopen(int16_t(1));
    EXPECT_EQ(calls, QStringList{QStringLiteral("wait window mode 1 lang 65 0/0")});
    waitSeam().set(old);
}

TEST_F(TitleMarks, PrecedptWalksBackAcrossAPage) {
    auto& sel = model::zoom().selflags;
    sel.assign(2, {});
    // This makes 32776 points, the last ten of them on page 2.
    sel[1].assign(32766 + 10, 0);
    sel[1][5] = 1; // point 6 of page 1
    core::state().curcourbe = 1;
    int16_t page = 2;
    int32_t offset = 1;
    // From page 2, offset 1 the walk crosses to page 1, offset 32766 and goes on down to the only
    // flagged point, 6.
    EXPECT_EQ(precedpt(32767, page, offset), 1);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(offset, 6);
    // At a point inside it stays put.
    EXPECT_EQ(precedpt(6, page, offset), 1);
    EXPECT_EQ(offset, 6);
    sel[1][5] = 0;
    // With the flag removed the walk runs from the second page to the very start without a hit.
    page = 2, offset = 4;
    EXPECT_EQ(precedpt(32770, page, offset), 0);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(offset, 0);
    // A curve without selection flags has no point inside.
    core::state().curcourbe = 3;
    // Only curves 0 and 1 have flags, so for curve 3 every step fails and the offset counts down
    // from 3 to 0.
    page = 1, offset = 3;
    EXPECT_EQ(precedpt(3, page, offset), 0);
    EXPECT_EQ(offset, 0);
}

TEST_F(TitleMarks, TheLibraryWaitWindowOpensAndClosesOnOneHandle) {
    core::state().nbcourbes = 3;
    core::state().lang = QStringLiteral("A");
    // No answerer is installed here, so the request reaches the library, which stores its handle
    // in waitwnd.
    waitopen(2001, 2);
    const int32_t h = state().waitwnd;
    EXPECT_NE(h, 0);
    EXPECT_EQ(state().waitresult, h);
    waitopen(2001, 3); // an update reuses the window
    EXPECT_EQ(state().waitwnd, h);
    waitclose(2001);
    EXPECT_EQ(state().waitwnd, 0);
}

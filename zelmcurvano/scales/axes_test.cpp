// Axis lines: the 3-D lines of both sides, the plane colour and the x axes
// of the three layout families, as transcripts of the recording surfaces.
#include "zelmcurvano/scales/axes.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace scales;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

// Sets up a fixed geometry and gathers the drawing of both surfaces in out. A test draws, calls
// section after each step and ends with golden, which compares the whole text at once.
class Axes : public scalestest::DrawTest {
  protected:
    QString out;

    Axes() {
        auto& c = core::state();
        auto& o = output::state();
        auto& a = model::plotarea();
        c.screenw = 640;
        c.screenh = 480;
        c.graphfontsize = 10;
        o.pve = 400;
        o.margey = 20;
        // 380 + 20 equals pve, so Geo's B falls on the axis at 400. In the cases with lines at
        // both pve and B, the two screen lines therefore have the same coordinates.
        o.hecr = 380;
        o.plotwidth = 560;
        o.vscale = 1;
        o.labd = 12;
        o.prnlabd = 12;
        a.plotlines = 22;
        a.margcols = 5;
        state().gridcols = 65;
        state().gridendp = 550;
        state().pfontsize = 8;
        // Makes the printer side active; a test that wants it silent clears optpreview.
        previewon();
    }
    // Appends what both sides drew under a heading, and starts afresh.
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        // Both surfaces are emptied, so a section holds just what was drawn since the one before
        // it.
        screen.reset();
        printer.reset();
    }
    // Compares with the golden transcript; ZELM_UPDATE_GOLDEN writes it.
    void golden(const QString& name) {
        const QString path =
            qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/scales/testdata/") + name;
        QFile f(path);
        // Being set is enough, whatever the value. The function returns after writing, so such a
        // run compares nothing.
        if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(out.toUtf8());
            return;
        }
        // An ASSERT leaves this helper and not the calling test, which is why golden is the last
        // call in the tests that use it.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(out.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
    }
    // The flags default to false, so a plain call also clears those left by the range before.
    void yrange(double lo, double hi, bool loneg = false, bool hineg = false) {
        auto& c = core::state();
        c.ymin = lo;
        c.ymax = hi;
        c.yminneg = loneg;
        c.ymaxneg = hineg;
    }
};

} // namespace

TEST_F(Axes, ScreenDepthBands) {
    // Black at depth 10 gives the line, two edges and seven copies; at depth 0 the copies go and
    // the edges have no length. Lightgrey has edges and copies without the line itself. Darkgrey
    // and 0x123456 reach the branch that draws no line at all.
    for (auto [colour, depth] :
         {std::pair{black, 10}, {black, 0}, {lightgrey, 10}, {darkgrey, 10}, {0x123456, 10}}) {
        axe3d(1, 10, 100, 200, 100, bandangle, int16_t(depth), colour);
        section(QStringLiteral("axe3d colour %1 depth %2").arg(colour, 6, 16, QLatin1Char('0')).arg(depth));
    }
    golden(QStringLiteral("axe3d.txt"));
}

TEST_F(Axes, PrinterDepthBandsAndThePlaneColour) {
    // Inactive printer side: nothing drawn, nothing asked.
    output::state().optpreview.clear();
    line3pe(10, 100, 200, 100, bandangle, 10, black, 0);
    // An inactive call must not use up the question, or the first real print would go out without
    // a chosen plane colour.
    EXPECT_FALSE(state().planeasked);
    previewon();
    {
        // One scripted answer for four calls: the black call asks, and the others find planeasked
        // set. Answer 2 is 0x808080, the same value as darkgrey, so the black and grey bands share
        // a colour in this transcript.
        PromptScript ask(rt::promptSeam(), {{core::msg(847), rt::PromptReply::answer(QStringLiteral("2"))}});
        for (auto colour : {black, lightgrey, darkgrey, 0x123456}) {
            line3pe(10, 100, 200, 100, bandangle, 10, colour, 0);
            section(QStringLiteral("line3pe colour %1").arg(colour, 6, 16, QLatin1Char('0')));
        }
        ASSERT_EQ(ask.requests().size(), 1u);
        EXPECT_EQ(ask.requests()[0].title, core::msg(848));
        EXPECT_EQ(ask.requests()[0].defaultText, QStringLiteral("1"));
    }
    EXPECT_TRUE(screen.lines().isEmpty());
    golden(QStringLiteral("line3pe.txt"));
}

TEST_F(Axes, PlaneColourAnswers) {
    // message tells whether the box about a wrong answer is expected, and drawn whether the first
    // of the two lines comes out.
    struct Case {
        const char* what;
        rt::PromptReply reply;
        int32_t colour;
        bool message, drawn;
    } cases[] = {
        {"1", rt::PromptReply::answer(QStringLiteral("1")), 0xEFEFEF, false, true},
        {"2", rt::PromptReply::answer(QStringLiteral("2")), 0x808080, false, true},
        {"3", rt::PromptReply::answer(QStringLiteral("3")), 0xB3CA62, false, true},
        {"4", rt::PromptReply::answer(QStringLiteral("4")), 0x00FFFF, false, true},
        {"space 1", rt::PromptReply::answer(QStringLiteral(" 1")), 0xFFFFFF, true, true},
        {"cancel", rt::PromptReply::cancel(), 0xFFFFFF, true, true},
        {"closed", rt::PromptReply::close(), 0, false, false},
    };
    for (const auto& c : cases) {
        // Each case must ask afresh. Setting planecolor to 0 also shows that a closed question
        // leaves the colour untouched.
        state().planeasked = false;
        state().planecolor = 0;
        boxes.clear();
        printer.reset();
        {
            PromptScript ask(rt::promptSeam(), {{QString(), c.reply}});
            line3pe(10, 100, 200, 100, bandangle, 10, black, 0);
            line3pe(10, 200, 200, 200, bandangle, 10, black, 0); // asked once
        }
        EXPECT_EQ(state().planecolor, c.colour) << c.what;
        EXPECT_EQ(boxes.size(), c.message ? 1 : 0) << c.what;
        if (c.message) { EXPECT_TRUE(boxes[0].contains(core::msg(849))) << c.what; }
        // A closed question skips its own line only.
        const int lines = int(printer.lines().filter(QStringLiteral("line ")).size());
        // One call in black at depth 10 makes 10 lines: the line itself, two edges and seven
        // copies. Two calls make 20; after a closed question the second call still makes its 10.
        EXPECT_EQ(lines, c.drawn ? 2 * 10 : 10) << c.what;
    }
}

TEST_F(Axes, XAxesOfTheThreeFamilies) {
    // Marked as already asked, so the 3-D printer lines draw with the preset colour and no prompt
    // comes up.
    state().planeasked = true;
    state().planecolor = 0xEFEFEF;
    struct Range {
        const char* letter;
        double lo, hi;
        bool loneg, hineg;
    } ranges[] = {{"a", 0, 10, false, false},
                  {"b", -10, 0, false, false},
                  {"c", -5, 5, false, false},
                  {"b (ymax negative before the logarithms)", 0, 5, false, true}};
    // xmax selects the branch in prefix1: 10 takes the usual one and 0 the other. prefix2 and
    // prefix3 do not read it.
    struct Proc {
        const char* name;
        double xmax;
        std::function<void()> draw;
    } procs[] = {
        {"prefix1 usual", 10, [] { prefix1(1, 1, 0); }},
        {"prefix1 other", 0, [] { prefix1(1, 1, 0); }},
        {"prefix2", -1, [] { prefix2(1, 15, 1, 0); }},
        {"prefix3", 10, [] { prefix3(1, 1, 0); }},
    };
    // Four procedures, four ranges and flat or 3-D make 32 sections, in this nesting order.
    // Changing the order of rows or loops changes the golden text.
    for (const auto& p : procs) {
        core::state().xmax = p.xmax;
        for (const auto& r : ranges) {
            yrange(r.lo, r.hi, r.loneg, r.hineg);
            for (const char* d3 : {"N", "O"}) {
                output::state().optt3d = QString::fromLatin1(d3);
                p.draw();
                section(QStringLiteral("%1 %2 3-D %3")
                            .arg(QLatin1String(p.name), QLatin1String(r.letter), QLatin1String(d3)));
            }
        }
    }
    golden(QStringLiteral("xaxes.txt"));
}

TEST_F(Axes, XAxesOfPicturesRedrawsAndRepaints) {
    state().planeasked = true;
    core::state().xmax = 10;
    // Pink bands replace the grey ones. For -5..5 neither procedure has a picture band, so those
    // sections show axis lines alone.
    output::state().fractimg = QStringLiteral("O");
    // A colour of its own for the flat screen axis; the 3-D lines are drawn in black and do not
    // take it.
    state().axiscolor = 0xFF0000;
    for (auto [lo, hi] : {std::pair{0.0, 10.0}, {-10.0, 0.0}, {-5.0, 5.0}}) {
        yrange(lo, hi);
        for (const char* d3 : {"N", "O"}) {
            // In 3-D the pink band remains in prefix3 for 0..10; the other 3-D pictures here have
            // none.
            output::state().optt3d = QString::fromLatin1(d3);
            prefix1(1, 1, 0);
            section(QStringLiteral("picture prefix1 %1..%2 3-D %3").arg(lo).arg(hi).arg(QLatin1String(d3)));
            prefix3(1, 1, 0);
            section(QStringLiteral("picture prefix3 %1..%2 3-D %3").arg(lo).arg(hi).arg(QLatin1String(d3)));
        }
    }
    // Back to an ordinary flat graph, so that each step below differs from it in one respect.
    output::state().fractimg = QStringLiteral("N");
    output::state().optt3d = QStringLiteral("N");
    state().axiscolor = 0;
    yrange(0, 10);
    prefix1(1, 0, 0); // a redraw: the printer side only
    section(QStringLiteral("redraw prefix1 a"));
    output::state().repaintflag = QStringLiteral("o"); // repainting: no grey band
    prefix1(1, 1, 0);
    section(QStringLiteral("repainting prefix1 a"));
    output::state().repaintflag.clear();
    model::plotarea().margcols = 0; // prefix2 without free columns sits like prefix1
    core::state().xmax = -1;
    prefix2(1, 15, 1, 0);
    section(QStringLiteral("prefix2 a margcols 0"));
    output::state().optpreview.clear(); // no printer side
    // A width of 3 should leave no trace, since drawcase sets the printer width just when that
    // side is active.
    output::state().prnaxeswidth = 3;
    prefix3(1, 1, 0);
    section(QStringLiteral("prefix3 a without printer"));
    golden(QStringLiteral("xaxes_more.txt"));
}

TEST_F(Axes, GraduationLabelsOnBothSides) {
    // Fixes the separator so that the expected texts do not depend on the machine's locale; the
    // last line of the test hands back a null character.
    rt::setDecimalSepForTests(QLatin1Char('.'));
    state().xgradval = -12.345;
    state().ygradval = -1234.5;
    state().ysigcode = 17;
    labgradx(1, 4, 0, 100);
    labgradxp(4, 0, 0);
    labgrady(1);
    labgradyp(0);
    // The screen list below has three texts for four labgrady and labgradx calls, because this
    // code gives no label until the semilog mode is set.
    state().ysigcode = 27; // no label; the printer y side prints an empty text
    labgrady(1);
    labgradyp(0);
    state().ylogmode = QStringLiteral("semilog");
    labgrady(1);
    labgradyp(0);
    // The values set above are negative, but the expected labels carry no sign.
    EXPECT_EQ(texts(screen), (QStringList{QStringLiteral("12.35"), QStringLiteral("1234.5000000"),
                                          QStringLiteral("1.23e+003")}));
    EXPECT_EQ(texts(printer), (QStringList{QStringLiteral("12.35"), QStringLiteral("1234.5000000"),
                                           QStringLiteral("1.23e+003")}));
    EXPECT_EQ(output::state().prevfitdone, 1);
    // Twelve category names on 60 of 80 columns: two staggered rows.
    model::dataset().varnonum = QStringLiteral("O");
    model::dataset().axenonum = QStringLiteral("X");
    model::dataset().nbptnonum = 12;
    model::plotarea().plotcols = 60;
    model::plotarea().graphcols = 80;
    output::state().vscale = 1;
    core::state().graphfontsize = 10;
    state().gradlabel = QStringLiteral("north");
    screen.reset();
    // Labels 0 and 1 are drawn one after the other, so the two recorded lines can be compared for
    // their place.
    labgradx(1, 0, 0, 100);
    labgradx(1, 0, 1, 100);
    const QStringList t = screen.lines().filter(QStringLiteral("text "));
    ASSERT_EQ(t.size(), 2);
    // Field 1, counting from 0 between spaces, is the position that follows the word text.
    EXPECT_NE(t[0].section(QLatin1Char(' '), 1, 1), t[1].section(QLatin1Char(' '), 1, 1)); // two rows
    model::dataset().nbptnonum = 5;                                                        // fits in one row
    screen.reset();
    labgradx(1, 0, 0, 100);
    labgradx(1, 0, 1, 100);
    const QStringList one = screen.lines().filter(QStringLiteral("text "));
    // Here the part up to the first comma is cut off, since two labels in one row still differ in
    // x. What follows the comma must be equal.
    EXPECT_EQ(one[0].section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1),
              one[1].section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1));
    rt::setDecimalSepForTests(QChar());
}

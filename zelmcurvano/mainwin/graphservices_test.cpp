/*
 * Checks the graph tools against fixed results: colours and palette, fonts, polygon filling,
 * layout names, base conversions and the settings asked by dialogs. A test writes its inputs into
 * the shared state, calls the tool and reads the outcome from that same state or from a recording
 * surface. Questions, messages and dialogs are answered by scripts on seams, which have to be
 * installed before the call. The model is reset between tests but not between the rows of a table,
 * so a loop must clear what the row before it left.
 */
#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/maintools.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/services/picfiles.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <set>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using namespace mainwin;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

// Gives each test a freshly reset model and an installed window provider, in that order. A new
// test that changes something outside the model, such as a hook or a seam, has to put it back
// itself.
class Services : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        messages::installWindowProvider();
    }
};

// Packs a colour with red in the lowest byte, the order the colour table uses: pure red gives 255
// and pure blue 0xFF0000. QColor's own rgb() holds red above green and blue, so it cannot be
// compared with the table directly.
int32_t bgr(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// A surface that remembers each polygon's size and fill colour.
class PolySurface : public draw::RecordingSurface {
  public:
    // polygon() receives points without a colour, so the brush has to be remembered here. The base
    // class is still called, which keeps its own recording complete.
    void setBrush(const draw::Brush& b) override {
        brush = b;
        RecordingSurface::setBrush(b);
    }
    // The three lists grow together, so the same index in sizes, fills and styles describes one
    // polygon, in drawing order.
    void polygon(const QVector<QPointF>& pts) override {
        sizes.push_back(pts.size());
        fills.push_back(brush.colour);
        styles.push_back(brush.style);
    }
    // The brush set last. Its colour and style are copied when a polygon arrives, so a later
    // change leaves the entries already recorded as they were.
    draw::Brush brush;
    std::vector<int> sizes;
    std::vector<int32_t> fills;
    std::vector<int> styles;
};

} // namespace

TEST_F(Services, ColourTableMatchesTheNamedColoursWithItsKeptDifferences) {
    // The table is filled by this call and read through a reference to the shared state, so the
    // checks below depend on it having run.
    services::colortable();
    const auto& t = state().colortab;
    // The chooser's names of entries 17..139, checked against Qt's named colours.
    const char* names[] = {"aliceblue",
                           "burlywood",
                           "antiquewhite",
                           "cadetblue",
                           "aquamarine",
                           "chartreuse",
                           "azure",
                           "chocolate",
                           "beige",
                           "coral",
                           "bisque",
                           "cornflowerblue",
                           "blanchedalmond",
                           "cornsilk",
                           "blueviolet",
                           "crimson",
                           "brown",
                           "cyan",
                           "darkblue",
                           "goldenrod",
                           "darkcyan",
                           "greenyellow",
                           "darkgoldenrod",
                           "honeydew",
                           "darkgray",
                           "hotpink",
                           "darkgreen",
                           "indianred",
                           "darkkhaki",
                           "indigo",
                           "darkmagenta",
                           "ivory",
                           "darkolivegreen",
                           "khaki",
                           "darkorange",
                           "lavender",
                           "darkorchid",
                           "lavenderblush",
                           "darkred",
                           "lawngreen",
                           "darksalmon",
                           "lemonchiffon",
                           "darkseagreen",
                           "lightblue",
                           "darkslateblue",
                           "lightcoral",
                           "darkslategray",
                           "lightcyan",
                           "darkturquoise",
                           "lightgoldenrodyellow",
                           "darkviolet",
                           "lightgreen",
                           "deeppink",
                           "lightgrey",
                           "deepskyblue",
                           "lightpink",
                           "dimgray",
                           "lightsalmon",
                           "dodgerblue",
                           "lightseagreen",
                           "firebrick",
                           "lightskyblue",
                           "floralwhite",
                           "lightslategray",
                           "forestgreen",
                           "lightsteelblue",
                           "gainsboro",
                           "lightyellow",
                           "ghostwhite",
                           "limegreen",
                           "magenta",
                           "pink",
                           "mediumaquamarine",
                           "plum",
                           "mediumblue",
                           "powderblue",
                           "mediumorchid",
                           "rosybrown",
                           "mediumpurple",
                           "royalblue",
                           "mediumseagreen",
                           "saddlebrown",
                           "mediumslateblue",
                           "salmon",
                           "mediumspringgreen",
                           "sandybrown",
                           "mediumturquoise",
                           "seagreen",
                           "mediumvioletred",
                           "seashell",
                           "midnightblue",
                           "sienna",
                           "mintcream",
                           "silver",
                           "mistyrose",
                           "skyblue",
                           "moccasin",
                           "slateblue",
                           "navajowhite",
                           "slategray",
                           "oldlace",
                           "snow",
                           "olivedrab",
                           "springgreen",
                           "orange",
                           "steelblue",
                           "orangered",
                           "tan",
                           "orchid",
                           "thistle",
                           "palegoldenrod",
                           "tomato",
                           "palegreen",
                           "turquoise",
                           "paleturquoise",
                           "violet",
                           "palevioletred",
                           "wheat",
                           "papayawhip",
                           "whitesmoke",
                           "peachpuff",
                           "yellowgreen",
                           "peru"};
    // Entries 17 to 139 are 139 - 17 + 1 = 123 names. A name lost or added stops the build, where
    // otherwise the loop could read past the end of the list.
    static_assert(sizeof(names) / sizeof(names[0]) == 123);
    // These entries hold the named colour plus 0x10000, one step more in the blue byte. Entry 22
    // is names[5], chartreuse: 0x00FF7F in this byte order, but 0x01FF7F in the table. Stored
    // values depend on these differences, so they are checked rather than smoothed out.
    const std::set<int> plusblue = {22, 43, 51, 56, 121, 123};
    for (int k = 17; k <= 139; ++k) {
        const QColor c = QColor::fromString(QLatin1String(names[k - 17]));
        // An unknown name would give an invalid colour that reads as black; stopping here reports
        // the misspelt name instead of a puzzling difference in value.
        ASSERT_TRUE(c.isValid()) << names[k - 17];
        const int32_t want = bgr(c) + (plusblue.count(k) ? 0x10000 : 0);
        EXPECT_EQ(t[k], want) << k << " " << names[k - 17];
    }
    // The basic entries as stored sets know them, not as the chooser shows them.
    EXPECT_EQ(t[3], 0xFF);
    EXPECT_EQ(t[5], 0xFF00);
    EXPECT_EQ(t[8], 0);
    // 0x18080 is red 128, green 128 and blue 1, so this basic entry also lies one blue step above
    // the plain 0x8080.
    EXPECT_EQ(t[4], 0x18080);
    // The entries after the last name exist and must hold 0, so an index from 140 to 150 reads
    // black.
    for (int k = 140; k <= 150; ++k) EXPECT_EQ(t[k], 0) << k;
    services::basecolors();
    EXPECT_EQ(state().basecols[0], 255);
    // Red 50, green 180 and blue 255, packed with red lowest like the big table.
    EXPECT_EQ(state().basecols[13], 50 + 180 * 256 + 255 * 65536);
}

TEST_F(Services, LightColoursAndPaletteLookup) {
    int32_t light = 0xC1C1C1, edge = 0xC0C0C0;
    // For equal channels the limit lies between 0xC0 and 0xC1: the grey 0xC1C1C1 counts as light
    // and 0xC0C0C0 does not.
    EXPECT_EQ(services::splitrgb(light), 1);
    EXPECT_EQ(services::splitrgb(edge), 0);
    auto& s = state();
    int32_t black = 0;
    // An empty palette answers -1 even for black. The answer 0 could not mean "not found", because
    // it is the index of the first entry.
    EXPECT_EQ(services::palindex(black), -1); // palcount 0
    s.palcount = 2;
    s.palred[0] = 10, s.palgreen[0] = 20, s.palblue[0] = 30;
    s.palred[1] = 255;
    // The colour for entry 0 is 10 + 5120 + 1966080 = 1971210. It is found only if all three bytes
    // are matched against the separate red, green and blue lists.
    int32_t red = 255, first = 10 + 20 * 256 + 30 * 65536, blue = 0xFF0000;
    EXPECT_EQ(services::palindex(red), 1);
    EXPECT_EQ(services::palindex(first), 0);
    // An entry beyond the palette's count is not one of its colours.
    s.palblue[2] = 255;
    EXPECT_EQ(services::palindex(blue), -1);
    EXPECT_EQ(services::palindex(black), -1);
}

TEST_F(Services, UserFontValidity) {
    struct Case {
        const char* name;
        float size;
        bool valid;
    };
    // The rows show that case counts: "Arial" passes while "arial", equal to the default name, is
    // refused at the same size 9. Sizes 8 and 9 pass, 7.5 and 13 fail, and an empty name fails
    // even at size 10.
    const Case cases[] = {{"Arial", 9, true}, {"arial", 9, false}, {"Arial", 13, false},
                          {"", 10, false},    {"Arial", 8, true},  {"Arial", 7.5f, false}};
    state().fontdefname = QStringLiteral("arial");
    for (const Case& c : cases) {
        state().fontname = QString::fromUtf8(c.name);
        state().fontsize = c.size;
        EXPECT_EQ(services::fontisvalid(), c.valid) << c.name << " " << c.size;
    }
}

TEST_F(Services, ApplyFontToTheViewerAndTheDialogWhenAsked) {
    state().fontdefname = QStringLiteral("arial");
    state().fontname = QStringLiteral("Courier");
    state().fontsize = 10;
    QTemporaryDir dir;
    // The printer writes into the temporary directory, which QTemporaryDir removes with its
    // contents when the test ends.
    output::setprinterfile(dir.path() + QStringLiteral("/page.pdf"));
    output::state().prnoutmode = 1;
    // With flag 1 and a valid user font no dialog script is needed: the font goes straight to the
    // viewer.
    services::applyfont(5, 1);
    // The user's size 10 reads back from the viewer as 14, while the name arrives unchanged. A
    // check for 10 here would confuse the stored size with the one applied.
    EXPECT_EQ(output::prz_getfontsize(1), 14);
    EXPECT_EQ(output::prz_getfontname(1), QStringLiteral("Courier"));
    // Printer output is switched off before the second call, whose result is read from the two
    // font records and not from the viewer.
    output::state().prnoutmode = 0;
    // Flag 0 always asks, even with a valid user font.
    rt::Script<messages::FontRequest, messages::FontReply> dlg(
        messages::fontSeam(), {{QString(), messages::FontReply::choose(QStringLiteral("Times"), 11, true)}});
    services::applyfont(1, 0);
    ASSERT_EQ(dlg.requests().size(), 1u);
    // The dialog is limited to sizes 7 to 12, so the scripted choice of 11 lies inside the range.
    EXPECT_EQ(dlg.requests()[0].min, 7);
    EXPECT_EQ(dlg.requests()[0].max, 12);
    EXPECT_EQ(state().fontrec1.name, QStringLiteral("Times"));
    EXPECT_EQ(state().fontrec2.size, 11);
    // Bold is held as -1, the Basic value of True, so code that compares it with 1 would miss it.
    EXPECT_EQ(state().fontrec1.bold, -1);
    // The busy mark must be back at "n" once the dialog has closed.
    EXPECT_EQ(state().dialogbusy, QStringLiteral("n"));
}

// Cancelling still leaves a complete font in the state, "arial" at size 8, so code that reads the
// name and size afterwards never meets an empty name.
TEST_F(Services, ChooseFontKeepsArialOnCancel) {
    rt::Script<messages::FontRequest, messages::FontReply> dlg(messages::fontSeam(),
                                                               {{QString(), messages::FontReply::cancel()}});
    services::choosefont();
    EXPECT_EQ(state().fontname, QStringLiteral("arial"));
    EXPECT_EQ(state().fontsize, 8);
}

TEST_F(Services, PolygonsCloseAndSkipOverlongCurves) {
    auto& s = state();
    struct Case {
        const char* type;
        const char* surfopt;
        int want;
    };
    // All rows start from a curve of 5 points. Type "S" gains two closing points, 5 + 2 = 7,
    // unless surfopt is "o"; a polar curve "P" gains one, 5 + 1 = 6; any other type, here "X",
    // stays at 5.
    const Case cases[] = {{"S", "n", 7}, {"S", "o", 5}, {"P", "n", 6}, {"X", "n", 5}};
    for (const Case& c : cases) {
        s.pgtype[2] = QString::fromUtf8(c.type);
        s.surfopt = QString::fromUtf8(c.surfopt);
        s.pgnbcourbes[2] = 1;
        // Curves are counted from 1, so the first curve's point count is in element 1 and not 0.
        s.curvepolypts[1] = 5;
        output::PolyPoints pts;
        // Seven points are set although the curve has 5, because the longest row is drawn with 7.
        for (int k = 1; k <= 7; ++k) pts.set(0, k, 1, 2, int16_t(k));
        PolySurface surf;
        draw::Graphics dc(&surf);
        int16_t g = 2;
        output::gdipoly(g, dc, pts);
        // A polar curve is outlined again after the fills.
        ASSERT_EQ(surf.sizes.size(), c.type[0] == 'P' ? 2u : 1u);
        EXPECT_EQ(surf.sizes[0], c.want) << c.type << c.surfopt;
        // After the loop the curve number stands one past the last curve: one curve leaves 2. Code
        // that uses it afterwards must not take it for the curve just drawn.
        EXPECT_EQ(s.curcourbe, 2);
    }
    // 10000 points are filled, 10001 skipped, and the next curve still filled.
    s.pgtype[2] = QStringLiteral("S");
    // With surfopt "o" no closing points are added, so the counts below meet the limit exactly as
    // written.
    s.surfopt = QStringLiteral("o");
    s.pgnbcourbes[2] = 3;
    s.curvepolypts[1] = 10000;
    s.curvepolypts[2] = 10001;
    s.curvepolypts[3] = 4;
    PolySurface surf;
    draw::Graphics dc(&surf);
    int16_t g = 2;
    // An unset PolyPoints is enough here, since the polygon sizes follow from curvepolypts and the
    // positions are not checked.
    output::gdipoly(g, dc, output::PolyPoints());
    EXPECT_EQ(surf.sizes, (std::vector<int>{10000, 4}));
    // No displayed curves: nothing drawn, the curve number left at 1.
    s.pgnbcourbes[2] = 0;
    PolySurface none;
    draw::Graphics dc2(&none);
    output::gdipoly(g, dc2, output::PolyPoints());
    EXPECT_TRUE(none.sizes.empty());
    EXPECT_EQ(s.curcourbe, 1);
}

// The curves of a polar chart cross: all are filled first, then all are
// outlined, so that no fill hides a curve drawn before it.
TEST_F(Services, PolarCurvesAreOutlinedAfterEveryFill) {
    auto& s = state();
    s.pgtype[3] = QStringLiteral("P");
    s.pgnbcourbes[3] = 2;
    s.curvepolypts[1] = 4;
    s.curvepolypts[2] = 4;
    // Both fill styles start at 0, so a 1 among the recorded styles can only come from the outline
    // pass.
    s.pgfillstyle[3] = 0;
    s.fillstyle = 0;
    PolySurface surf;
    draw::Graphics dc(&surf);
    int16_t g = 3;
    output::gdipoly(g, dc, output::PolyPoints());
    // Each curve has 4 points plus one that closes it, and two curves in two passes make four
    // polygons of 5.
    ASSERT_EQ(surf.sizes, (std::vector<int>{5, 5, 5, 5}));
    // Style 0 marks a fill and 1 an outline. Outlining each curve right after its own fill would
    // give 0, 1, 0, 1 and let the second fill cover the first outline.
    EXPECT_EQ(surf.styles, (std::vector<int>{0, 0, 1, 1}));
    // The outline pass changes the fill style and has to put it back, or whatever is drawn next on
    // the same Graphics would come out unfilled.
    EXPECT_EQ(dc.fillStyle(), 0);
    // A surface chart keeps its single pass.
    s.pgtype[3] = QStringLiteral("S");
    // The two curves and their counts carry over from above; just the type changes, so the drop
    // from four polygons to two is due to it alone.
    PolySurface flat;
    draw::Graphics dc2(&flat);
    output::gdipoly(g, dc2, output::PolyPoints());
    EXPECT_EQ(flat.styles, (std::vector<int>{0, 0}));
}

TEST_F(Services, PolygonFillColourByStyle) {
    auto& s = state();
    s.pgtype[0] = QStringLiteral("S");
    s.pgnbcourbes[0] = 1;
    s.curvepolypts[1] = 3;
    // The curve comes first, counted from 1, and the graph second: this is curve 1 of graph 0.
    s.pgcurvecolor[1][0] = 0x123456;
    s.pgfillstyle[0] = 0;
    struct Case {
        int16_t style;
        int32_t hatch;
        int32_t fill;
    };
    // Style 0 fills with the curve's own colour. Style 2 takes the hatch colour, and a hatch
    // colour of 0 means none was set, which gives 0xCCFFFF: red 255, green 255, blue 204.
    const Case cases[] = {{0, 0, 0x123456}, {2, 0, 0xCCFFFF}, {2, 0xC080FF, 0xC080FF}};
    for (const Case& c : cases) {
        s.fillstyle = c.style;
        s.hatchcolor = c.hatch;
        PolySurface surf;
        draw::Graphics dc(&surf);
        int16_t g = 0;
        output::gdipoly(g, dc, output::PolyPoints());
        ASSERT_EQ(surf.fills.size(), 1u);
        EXPECT_EQ(surf.fills[0], c.fill) << c.style;
    }
}

TEST_F(Services, LayoutNameTheLastHoldingTestWins) {
    struct Case {
        double xmin, xmax, ymin, ymax;
        bool yminneg, ymaxneg;
        const char* want;
    };
    // The two flags are inputs of their own and need not agree with the ranges: the fourth row
    // sets yminneg with ymin at 1, the fifth ymaxneg with ymax at 2.
    const Case cases[] = {{0, 0, 1, 2, false, false, "prog2a"},
                          {1, 2, 0, 0, false, false, "prog1b"},
                          {-1, 2, -1, 2, false, false, "prog3c"},
                          {-2, -1, 1, 2, true, false, "prog2c"},
                          {1, 2, 1, 2, false, true, "prog1b"}};
    for (const Case& c : cases) {
        auto& s = state();
        s.xmin = c.xmin, s.xmax = c.xmax, s.ymin = c.ymin, s.ymax = c.ymax;
        s.yminneg = c.yminneg, s.ymaxneg = c.ymaxneg;
        // Cleared so that a row for which no name is set shows up as empty, and does not pass with
        // the name of the row before.
        s.procname.clear();
        services::layoutname();
        EXPECT_EQ(s.procname, QString::fromUtf8(c.want));
    }
}

TEST_F(Services, CountsNumberedFractalImages) {
    QTemporaryDir dir;
    state().tempdir = dir.path();
    for (const char* n : {"mdl01.bmc", "mdl02.bmc", "mdl3.bmc", "mdl01.txt", "mdl123.bmc"}) {
        // The files stay empty, as counting looks at their names.
        QFile f(dir.path() + '/' + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Four files begin with "mdl" and end in ".bmc", but three are counted. The length of the
    // number matters, and a match on any "mdl*.bmc" would give 4.
    EXPECT_EQ(services::countmdl(QStringLiteral(".bmc")), 3);
    EXPECT_EQ(services::countmdl(QStringLiteral(".txt")), 1);
    state().picsize = {640, 480};
    services::imgrect();
    EXPECT_EQ(state().picrect, (std::array<int32_t, 4>{0, 0, 640, 480}));
}

TEST_F(Services, BaseConversions) {
    const QString info = QStringLiteral("information");
    {
        // The number is asked first and the base second. The bases 17, "x" and 1 are refused in
        // turn by asking again, and 16 is accepted: 255 = 15 * 16 + 15, which is FF.
        PromptScript ask(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("255"))},
                                            {QString(), rt::PromptReply::answer(QStringLiteral("17"))},
                                            {QString(), rt::PromptReply::answer(QStringLiteral("x"))},
                                            {QString(), rt::PromptReply::answer(QStringLiteral("1"))},
                                            {QString(), rt::PromptReply::answer(QStringLiteral("16"))}});
        // One message in the script is enough, because a refused base brings up no message of its
        // own.
        MsgScript box(rt::messageSeam(), {{QStringLiteral("= \r\nFF"), 1}});
        convfrom10();
    }
    {
        // A number that does not fit 32 bits asks again with the limit.
        PromptScript ask(rt::promptSeam(),
                         {{QString(), rt::PromptReply::answer(QStringLiteral("99999999999"))},
                          {core::msg(1046), rt::PromptReply::cancel()}});
        convfrom10();
    }
    struct Case {
        const char* base;
        const char* number;
        const char* expect; // the result, or the message asked
    };
    // Here the base comes first. "12" in base 3 is 1 * 3 + 2 = 5, and "ff" shows that small
    // letters count like capitals. Base 12 ends at the digit B, so C is above its limit, while G
    // and # are no digits in any base and get the other message.
    const Case cases[] = {{"16", "FF", "= \r\n255"},
                          {"16", "ff", "= \r\n255"},
                          {"3", "12", "= \r\n5"},
                          {"16", "G", "caractères illégaux"},
                          {"12", "C", "au dessus de la limite"},
                          {"2", "2", "au dessus de la limite"},
                          {"10", "#", "caractères illégaux"}};
    for (const Case& c : cases) {
        // A refused row leaves the flag at "O", which would make a later row that succeeds look
        // abandoned.
        state().abortflag.clear();
        PromptScript ask(rt::promptSeam(),
                         {{QString(), rt::PromptReply::answer(QString::fromUtf8(c.base))},
                          {QString(), rt::PromptReply::answer(QString::fromUtf8(c.number))}});
        // For a refused number, No ends the tool. For a result the same answer just closes the
        // message, so one script serves both kinds of row.
        MsgScript box(rt::messageSeam(), {{QString::fromUtf8(c.expect), rt::btnNo}});
        convto10();
        // An expected text that begins with "=" marks a row that must succeed.
        if (QString::fromUtf8(c.expect).startsWith('=')) {
            EXPECT_NE(state().abortflag, QStringLiteral("O")) << c.number;
        } else {
            EXPECT_EQ(state().abortflag, QStringLiteral("O")) << c.number;
        }
    }
    (void)info;
}

// An unexpected error of a conversion asks message 257: Yes goes on with
// the next question, No ends the tool as abandoned.
TEST_F(Services, BaseConversionsGoOnAfterAnUnexpectedError) {
    for (const int16_t answer : {rt::btnYes, rt::btnNo}) {
        SCOPED_TRACE(answer);
        state().abortflag.clear();
        int asked = 0;
        // The first question fails with an error nobody expects.
        auto kept = rt::promptSeam().set([&](const rt::PromptRequest&) {
            // The error strikes the question for the number. After Yes the next question is
            // already the one for the base, so "2" becomes the base while the number is still 0.
            if (asked++ == 0) throw rt::Error(rt::errOutOfMemory);
            return rt::PromptReply::answer(QStringLiteral("2"));
        });
        MsgScript box(rt::messageSeam(), {{core::msg(257), answer}});
        if (answer == rt::btnYes) box.expect(QStringLiteral("= \r\n0"), 1); // 0 in base 2
        convfrom10();
        // The replacement refers to the local counter, so the kept handler goes back before the
        // counter's scope ends.
        rt::promptSeam().set(std::move(kept));
        // Yes leads to two questions in all: the one that failed and the base. A third would mean
        // that the failed step had been repeated.
        EXPECT_EQ(asked, answer == rt::btnYes ? 2 : 1);
        EXPECT_EQ(state().abortflag == QLatin1String("O"), answer == rt::btnNo);
    }
}

TEST_F(Services, LogRatioAndFilterMode) {
    {
        PromptScript ask(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("6"))},
                                            {QString(), rt::PromptReply::answer(QStringLiteral("3"))}});
        MsgScript box(rt::messageSeam(), {{core::msg(812), rt::btnYes}});
        services::logratio();
        EXPECT_EQ(state().logratioint, 250);
        // The two settings describe one ratio from both ends, 1 / 250 = 0.004. The comparison
        // allows for float rounding, as 0.004 has no exact binary form.
        EXPECT_FLOAT_EQ(state().logratiolow, 0.004f);
    }
    // The filter mode's question and refusal read whole in the user's language.
    const struct {
        const char* lang;
        const char* prompt;
        const char* title;
        const char* refusal;
        const char* refusaltitle;
    } langs[] = {
        {"F", "Quel est le mode de filtrage combiné à utiliser : réunion (u), intersection (i) ?",
         "Environnement : filtrage", "réponse non valide, voulez-vous recommencer ?", "erreur"},
        {"A", "Which combined filter mode is to be used : union (u), intersection (i) ?",
         "Environment : filtering", "invalid answer, do you want to recommence ?", "error"},
    };
    for (const auto& l : langs) {
        state().lang = QLatin1String(l.lang);
        // Without this the second language would start with the first one's answer and could pass
        // without storing anything.
        state().filtmode.clear();
        PromptScript ask(rt::promptSeam(),
                         {{QString(), rt::PromptReply::answer(QStringLiteral("x"))},
                          {QString(), rt::PromptReply::answer(QStringLiteral("intersection"))}});
        // "x" is refused once, and Yes brings the question back for the second answer.
        MsgScript box(rt::messageSeam(), {{QString(), rt::btnYes}});
        services::filtermode();
        // The state holds the shortened "intersec", eight letters, so code that compares it with
        // the full word would not match.
        EXPECT_EQ(state().filtmode, QStringLiteral("intersec"));
        EXPECT_EQ(ask.requests()[0].prompt, QString::fromUtf8(l.prompt));
        EXPECT_EQ(ask.requests()[0].title, QString::fromUtf8(l.title));
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_EQ(box.requests()[0].text, QString::fromUtf8(l.refusal));
        EXPECT_EQ(box.requests()[0].title, QString::fromUtf8(l.refusaltitle));
    }
    const int before = state().cmdcount;
    PromptScript ask(rt::promptSeam(), {{QString(), rt::PromptReply::cancel()}});
    services::filtermode();
    // A cancelled question still counts as a finished command.
    EXPECT_EQ(state().cmdcount, before + 1);
}

TEST_F(Services, IconTestStopsAtTheFirstNo) {
    // The tool has four questions, 978 to 981. The No to the second must keep the last two from
    // being asked, so the script holds two answers.
    MsgScript box(rt::messageSeam(), {{core::msg(978), rt::btnYes}, {core::msg(979), rt::btnNo}});
    icontest();
    // The flag becomes "O" after four times Yes as well, so it shows that the tool ended and not
    // where it stopped.
    EXPECT_EQ(state().abortflag, QStringLiteral("O"));
}

// "Tables statistiques" runs the reader the regression statistics install,
// under its own module identifier, and says so when none is installed.
TEST_F(Services, TablesToolRunsTheInstalledReaderUnderItsModule) {
    const auto keep = services::tablereaderhook();
    QString seen;
    // The identifier is copied while the reader runs, which proves that it was set before the call
    // and not after it.
    services::tablereaderhook() = [&seen] { seen = state().modid; };
    maintool(QStringLiteral("tabbstat"));
    EXPECT_EQ(seen, QStringLiteral("tabstatwi"));
    // With an empty hook the tool must fall back to its message instead of calling nothing, which
    // would throw.
    services::tablereaderhook() = nullptr;
    state().lang = QStringLiteral("F");
    MsgScript box(rt::messageSeam(), {{QStringLiteral("tabbstat: pas encore réalisé"), rt::btnOK}});
    maintool(QStringLiteral("tabbstat"));
    // The hook is not tied to this test's lifetime, so the reader found at the start is put back.
    services::tablereaderhook() = keep;
}

TEST_F(Services, BlackBackgroundMakesThePlotOptionsWhite) {
    rt::Script<messages::ColourRequest, messages::ColourReply> dlg(
        messages::colourSeam(), {{QString(), messages::ColourReply::choose(0)}});
    // The message ends with the chosen colour as a decimal number, "0" for black.
    MsgScript box(rt::messageSeam(), {{core::msg(1064) + QStringLiteral("0"), 1}});
    backgroundcolour();
    // Choosing black turns the colour of the plot options to white, so that the two stay distinct;
    // the background itself remains 0.
    EXPECT_EQ(state().optbgcolor, 0xFFFFFF);
    EXPECT_EQ(state().bgcolor, 0);
    EXPECT_TRUE(state().modid.isEmpty());
}

// The font of the graph texts: the font dialog scripted, its result read
// back from the graph surfaces, the font records and the character cell.
#include "zelmcurvano/graphwin/fontchoice.h"

#include "draw/graphics.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <gtest/gtest.h>

namespace graphwin {
namespace {

using messages::FontReply;
using messages::FontRequest;

TEST(CharCell, FollowsTheScreenWidth) {
    struct Case {
        float points;
        int16_t width, cell;
    };
    // The first twelve rows cross three sizes with four widths. The last six hold the edges: 8.5
    // gives 8 and 9.5 gives 10 because halves round to the even number, and one pixel past 700 or
    // 1000 lowers the cell by one, as 15.6 rounds down to 15 and gives 14 at 1000 but 13 at 1001.
    const Case cases[] = {
        {8, 640, 8},    {8, 800, 9},    {8, 1024, 10},  {8, 1280, 14},  {10, 640, 10},  {10, 800, 11},
        {10, 1024, 14}, {10, 1280, 18}, {12, 640, 12},  {12, 800, 14},  {12, 1024, 17}, {12, 1280, 22},
        {8.5, 640, 8},  {9.5, 640, 10}, {10, 1000, 14}, {10, 1001, 13}, {10, 700, 10},  {10, 701, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.width);
        EXPECT_EQ(charcellfor(c.points, c.width), c.cell);
    }
}

// Gives the tests a drawn graph and a second window, with Courier 9 in both records, on both graph
// surfaces and on the printer side, so that a font changed or left alone shows at each of them.
class FontChoice : public testsupport::PlotTest {
  protected:
    // The default graph window's picture (target 11) beside the graph surface.
    std::unique_ptr<forms::Form> defform;
    forms::PictureBox* defpic = nullptr;
    draw::RecordingSurface defscreen;
    output::WindowProvider fixtureprovider;

    FontChoice() {
        defform = std::make_unique<forms::Form>(QStringLiteral("Feuille1"));
        defpic = defform->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
        // Window 0 is the fixture's graph form and window 1 the extra one; other numbers fall
        // through to the program's default windows. A picture is found only when k is 1.
        fixtureprovider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* {
                if (w == 0) return graphform.get();
                if (w == 1) return defform.get();
                return messages::defaultWindow(w);
            },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                if (k != 1) return nullptr;
                return w == 0 ? graphpic : w == 1 ? defpic : nullptr;
            },
        });
        output::graphicsOf(defpic)->setSurface(&defscreen);
        setplot(1, 5, 0, 10, 0, 100);
        plot();
        auto& c = core::state();
        // Set after plot(), so nothing the drawing writes to the fonts is left in the starting
        // state.
        c.fontrec1 = c.fontrec2 = {QStringLiteral("Courier"), 9, 0, 0};
        for (auto [code, inst] : {std::pair<int16_t, int16_t>{11, 0}, {191, c.curgraph}}) {
            output::drz_fontname(code, inst, QStringLiteral("Courier"));
            output::drz_fontsize(code, inst, 9);
        }
        output::printergraphics()->fontRef().name = QStringLiteral("Courier");
        output::printergraphics()->fontRef().size = 9;
        // The 3 here and the 5 below differ from the results a confirmed dialog gives in these
        // tests, so finding them again shows that fontopt left the field alone.
        layouts::state().scrcharsize = 3;
        fontsizes().fsizeprev = 5;
    }
    ~FontChoice() override {
        // The provider's functions capture this object, so they are taken out first. The picture
        // and its form go while defscreen, the picture's surface, still exists; left to member
        // order, defscreen would be destroyed before the form.
        output::setWindowProvider(fixtureprovider);
        output::resetbindings();
        delete defpic;
        defform.reset();
    }
    static float size(int16_t code, int16_t inst) { return output::drz_getfontsize(code, inst); }
    static QString name(int16_t code, int16_t inst) { return output::drz_getfontname(code, inst); }
};

TEST_F(FontChoice, AConfirmedFontReachesTheGraphSurfacesAndTheCell) {
    auto& c = core::state();
    c.scrwidth = 1024;
    rt::Script<FontRequest, FontReply> dlg(
        messages::fontSeam(), {{QString(), FontReply::choose(QStringLiteral("Times"), 12, true)}});
    fontopt();
    ASSERT_EQ(dlg.requests().size(), 1u);
    EXPECT_EQ(dlg.requests()[0].min, 7);
    EXPECT_EQ(dlg.requests()[0].max, 12);
    for (auto [code, inst] : {std::pair<int16_t, int16_t>{11, 0}, {191, c.curgraph}}) {
        EXPECT_EQ(name(code, inst), QStringLiteral("Times"));
        EXPECT_EQ(size(code, inst), 12);
        EXPECT_TRUE(output::drz_getfontbold(code, inst));
    }
    EXPECT_EQ(c.fontrec1.name, QStringLiteral("Times"));
    EXPECT_EQ(c.fontrec2.size, 12);
    // The old 9 moves to fsizeprev because 12 differs from it. The cell below is 12 * 1024 / 640 =
    // 19.2, down to 19, minus 2.
    EXPECT_EQ(fontsizes().fsizeprev, 9);
    EXPECT_EQ(fontsizes().fsizecur, 12);
    EXPECT_EQ(layouts::state().scrcharsize, 17);
    EXPECT_EQ(c.dialogbusy, QStringLiteral("n"));
}

TEST_F(FontChoice, TheSameWholeSizeKeepsTheSizesButRecomputesTheCell) {
    core::state().scrwidth = 800;
    rt::Script<FontRequest, FontReply> dlg(messages::fontSeam(),
                                           {{QString(), FontReply::choose(QStringLiteral("Times"), 9)}});
    fontopt();
    // Size 9 equals the one already held, so the shift is skipped and the fixture's 5 stays,
    // although the font name changed.
    EXPECT_EQ(fontsizes().fsizeprev, 5);
    EXPECT_EQ(fontsizes().fsizecur, 9);
    EXPECT_EQ(layouts::state().scrcharsize, 10); // 9 * 800 / 640 = 11.25, minus 1
}

TEST_F(FontChoice, ACancelChangesNothing) {
    auto& c = core::state();
    rt::Script<FontRequest, FontReply> dlg(messages::fontSeam(), {{QString(), FontReply::cancel()}});
    fontopt();
    ASSERT_EQ(dlg.requests().size(), 1u);
    for (auto [code, inst] : {std::pair<int16_t, int16_t>{11, 0}, {191, c.curgraph}}) {
        EXPECT_EQ(name(code, inst), QStringLiteral("Courier"));
        EXPECT_EQ(size(code, inst), 9);
    }
    EXPECT_EQ(c.fontrec1.name, QStringLiteral("Courier"));
    EXPECT_EQ(c.fontrec1.size, 9);
    EXPECT_EQ(c.fontrec2.name, QStringLiteral("Courier"));
    EXPECT_EQ(c.fontrec2.size, 9);
    // The dialog resets this font even when cancelled, so these two checks rely on fontopt putting
    // its copy back.
    EXPECT_EQ(output::printergraphics()->fontRef().name, QStringLiteral("Courier"));
    EXPECT_EQ(output::printergraphics()->fontRef().size, 9);
    EXPECT_EQ(fontsizes().fsizecur, 9);
    EXPECT_EQ(fontsizes().fsizeprev, 5);
    // The early return comes before the cell is computed, so the fixture's 3 stays.
    EXPECT_EQ(layouts::state().scrcharsize, 3);
    EXPECT_EQ(c.dialogbusy, QStringLiteral("n")); // the layout engine may work again
}

} // namespace
} // namespace graphwin

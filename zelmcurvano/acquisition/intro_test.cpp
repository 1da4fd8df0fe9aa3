// The introduction screen: its margins, rows and frame in both languages.
#include "zelmcurvano/acquisition/intro.h"

#include "forms/form.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QPushButton>

using namespace acquisition;

// 640 and 641 stand on either side of the jump in the factor. In MS Sans Serif, 800 and 1120 come
// to exactly 37.5 and 52.5, so 38 and 52 pin the rounding of halves to even. The last case pins
// the case-sensitive font match.
TEST(Intro, MarginsByWidthAndFont) {
    const struct {
        int16_t width;
        const char* font;
        int16_t spaces;
    } cases[] = {
        {640, "MS Sans Serif", 10},  {641, "MS Sans Serif", 30},  {800, "MS Sans Serif", 38},
        {1024, "MS Sans Serif", 48}, {1120, "MS Sans Serif", 52}, {1280, "MS Sans Serif", 60},
        {640, "Arial", 18},          {641, "Arial", 55},          {800, "Arial", 69},
        {1024, "Arial", 88},         {640, "ms sans serif", 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intromargin(c.width, QLatin1String(c.font)), c.spaces) << c.width << " " << c.font;
}

TEST(Intro, RowsOfBothLanguages) {
    const QStringList fr = introrows(QStringLiteral("F"), 110), en = introrows(QStringLiteral("U"), 120);
    // 33 table entries plus the two full star rows; English has 34 plus two. An index below is
    // therefore one higher than in the table.
    ASSERT_EQ(fr.size(), 35);
    ASSERT_EQ(en.size(), 36);
    EXPECT_EQ(introrows(QStringLiteral("A"), 110), introrows(QStringLiteral("U"), 110));
    EXPECT_EQ(fr[0], QString(110, QLatin1Char('*')));
    EXPECT_EQ(fr[2], QStringLiteral("* ") + QString(106, QLatin1Char('*')));
    EXPECT_EQ(en[2], QStringLiteral("*") + QString(116, QLatin1Char('*')));
    EXPECT_EQ(fr[7], QStringLiteral("*") + QString(15, QLatin1Char(' ')) + QStringLiteral("horizontal.") +
                         QString(101, QLatin1Char(' ')));
    EXPECT_EQ(fr[8], QStringLiteral("*") + QString(131, QLatin1Char(' ')));
    EXPECT_EQ(en[7], en[8]);
    EXPECT_EQ(en[24], QStringLiteral("*") + QString(19, QLatin1Char(' ')) +
                          QStringLiteral("The accuracy of the graph is defined by the screen definition :") +
                          QString(26, QLatin1Char(' ')));
    EXPECT_TRUE(fr[1].contains(QStringLiteral("PROGRAMME   C  U  R  V  A  N  O")));
    EXPECT_TRUE(en.last().startsWith(QStringLiteral("*****")));
}

namespace {

// The default graph window's picture (target 11) recorded.
class IntroScreen : public scalestest::DrawTest {
  protected:
    output::WindowProvider kept;
    // Routes window 1 and its picture 1 to the fixture's own form and picture; other numbers get
    // null. The earlier provider is kept for the destructor to put back, because these lambdas
    // capture this and must not outlive the fixture.
    IntroScreen() {
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 1 ? graphform.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 1 && k == 1 ? graphpic : nullptr;
            },
        });
    }
    ~IntroScreen() override { output::setWindowProvider(kept); }
};

} // namespace

TEST_F(IntroScreen, PanelRowsAndRightBorder) {
    QString out;
    for (const char* lang : {"F", "A"})
        for (const char* font : {"MS Sans Serif", "Arial"})
            for (int16_t width : {640, 641, 800, 1024}) {
                core::state().lang = QLatin1String(lang);
                core::state().scrwidth = width;
                // Set before the recording is cleared, so that the transcript holds just what
                // plotintro does.
                output::drz_fontname(11, 0, QLatin1String(font));
                screen.reset();
                plotintro();
                const bool fr = QLatin1String(lang) == QLatin1String("F");
                const bool ms = QLatin1String(font) == QLatin1String("MS Sans Serif");
                const QStringList t = texts(screen);
                // Repeats plotintro's height to count the prints. French in MS Sans Serif gives 2
                // + 35 rows + 27 border stars = 64; English in Arial gives 2 + 36 + 30 = 68.
                const int height = (ms ? 28 : 30) + (fr ? 0 : 1);
                // Two measuring prints (each cleared), the rows, the right border.
                ASSERT_EQ(t.size(), 2 + (fr ? 35 : 36) + height - 1) << lang << font << width;
                // Index 2 is the first row that stays on the page, after the two measuring prints.
                EXPECT_TRUE(t[2].startsWith(
                    QString(intromargin(width, QLatin1String(font)), QLatin1Char(' ')) + QLatin1Char('*')));
                EXPECT_EQ(t.last(), QStringLiteral("*"));
                EXPECT_EQ(screen.lines().filter(QStringLiteral("filled")).size(), 1);
                out +=
                    QStringLiteral("== %1 %2 %3\n").arg(QLatin1String(lang), QLatin1String(font)).arg(width) +
                    screen.transcript();
            }
    // The 16 screens are compared as one text, each under a header with its language, font and
    // width. A wrong print count ends the test before this point.
    testsupport::golden(QStringLiteral("zelmcurvano/acquisition/testdata/intro.txt"), out);
}

// A text report of an earlier command hides the default graph window's OK
// button for its pages; the introduction shows it again, as the window's
// load made it, so that OK leaves the page.
TEST_F(IntroScreen, ShowsTheOkButtonAnEarlierReportHid) {
    forms::Form* def = messages::defaultWindow(1);
    ASSERT_TRUE(def);
    auto* ok = def->findChild<QPushButton*>(QStringLiteral("commande1"));
    if (!ok) ok = def->add<QPushButton>(QStringLiteral("commande1"), 120, 6000, 1215, 375);
    // Hidden and disabled first, so that the checks below can pass only if plotintro turns both
    // back.
    def->setProp(QStringLiteral("commande1"), QStringLiteral("Visible"), false);
    def->setProp(QStringLiteral("commande1"), QStringLiteral("Enabled"), false);
    plotintro();
    // isVisibleTo asks whether the button would show if its form were shown; isVisible would be
    // false while the form is not on screen.
    EXPECT_TRUE(ok->isVisibleTo(def));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->text(), QStringLiteral("ok"));
    messages::resetWindows();
}

// The title line of a graph and its caption suffixes, on both sides.
#include "zelmcurvano/curves/titleline.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

using namespace curves;

namespace {

// Fixture with an 80-column English screen and the printer preview on, so one titleline() call
// normally draws on both sides. The title is longer than 70 characters, which makes the cut
// visible.
class TitleLine : public scalestest::DrawTest {
  protected:
    QString out;
    const QString longtitle = QStringLiteral("Production of the eleven plants of the northern region, "
                                             "monthly, 1950 to 1999, in thousands");

    TitleLine() {
        auto& c = core::state();
        c.scrwidth = 640;
        c.fontrec1 = {QStringLiteral("Arial"), 8, 0, 0};
        c.lang = QStringLiteral("A");
        scales::state().pfontsize = 10;
        model::options().pfontitalic = -1;
        model::dataset().grtitle = longtitle;
        previewon();
    }
    // Appends both transcripts to out for the final golden comparison, then empties them, so the
    // next expectations see only the calls made after this one.
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        screen.reset();
        printer.reset();
    }
};

} // namespace

TEST_F(TitleLine, PositionsLengthsAndSuffixes) {
    auto& a = model::dataset();
    titleline(1, -0.5f, 1, 0);
    QStringList t = texts(screen);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0], longtitle.left(70)); // 70.5 rounds to the even 70
    EXPECT_EQ(texts(printer), t);
    section(QStringLiteral("640 pixels, shift -0.5: x 76, 70 characters"));

    // x is (10 + 10) * 8 = 160, and 80 - 10 - 10 leaves 60 characters.
    titleline(1, 10, 1, 0); // xmax <= 0 with ten free columns
    EXPECT_EQ(texts(screen), QStringList{longtitle.left(60)});
    section(QStringLiteral("ten free columns: x 160, 60 characters"));

    // Rates of variation on dates: the suffix once on each side, although
    // the graph is drawn for the screen and then again for the printer.
    a.grtitle = QStringLiteral("Prices   ");
    a.optvariation = QStringLiteral("o");
    a.optdates = QStringLiteral("O");
    const QString suffixed = QStringLiteral("Prices  (yearly rate of variation in %)");
    titleline(1, -0.5f, 1, 0);
    // With first at 0 the screen part is skipped. The printer prints in both calls, the first time
    // through the preview, hence two lines there and one on the screen.
    titleline(1, -0.5f, 0, 1);
    EXPECT_EQ(texts(screen), QStringList{suffixed});
    EXPECT_EQ(texts(printer), (QStringList{suffixed, suffixed}));
    section(QStringLiteral("rates on dates, screen pass then printer pass"));

    // The title treats only "A" as English, unlike the wait window, which also takes "U".
    core::state().lang = QStringLiteral("U");
    titleline(1, -0.5f, 1, 0);
    EXPECT_EQ(texts(screen), QStringList{QStringLiteral("Prices  (taux annuel de variation en %)")});
    section(QStringLiteral("language U: the French suffix"));

    a.optdates = QStringLiteral("n"); // numeric x: no suffix
    // Without the preview and with outflag 0 the output mode is not above 0, so the printer side
    // stays empty.
    output::state().optpreview.clear();
    titleline(1, -0.5f, 1, 0);
    EXPECT_EQ(texts(screen), QStringList{QStringLiteral("Prices   ")});
    EXPECT_TRUE(printer.lines().isEmpty());
    section(QStringLiteral("numeric x, no printer output"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/titleline.txt"), out);
}

TEST_F(TitleLine, FontsGoBackAndNarrowScreensFail) {
    // Size 9, bold and not italic differ from what the title itself uses, so a font left as the
    // title set it would show in the checks below.
    core::state().fontrec1 = {QStringLiteral("Arial"), 9, -1, 0};
    titleline(1, -0.5f, 1, 0);
    EXPECT_EQ(output::drz_getfontsize(191, 1), 9);
    EXPECT_TRUE(output::drz_getfontbold(191, 1));
    EXPECT_FALSE(output::drz_getfontitalic(191, 1));
    // The printer title was printed at 11, one above pfontsize, and the size must be 10 again.
    EXPECT_EQ(output::prz_getfontsize(output::state().prnoutmode), 10);
    // The scale-overflow notes follow the title like the suffix.
    state().scaleovf = 3;
    core::state().lang = QStringLiteral("F");
    model::dataset().grtitle = QStringLiteral("Stocks");
    EXPECT_EQ(titletext(),
              QStringLiteral(u"Stocks  (Echelle Ox,Oy non représentatives : des valeurs ont été écrétées)"));
    // 50 * 80 / 640 rounds to 6, and 6 + 0.5 - 10 is below zero, so the call raises before it
    // draws.
    core::state().scrwidth = 50; // 6 columns: narrower than the title offset
    try {
        titleline(1, -0.5f, 1, 0);
        FAIL();
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errInvalidCall); }
}

// Curve titles on the screen and on the printed page, and the starts of
// the legend fields.
#include "zelmcurvano/curves/legend.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/curves/regression.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/scalestest.h"

using namespace curves;

namespace {

class Titles : public scalestest::DrawTest {
  protected:
    QString out;

    Titles() {
        previewon();
        output::state().prnoutmode = 2;
        output::drz_scalemode(191, 1, 3);
        output::prz_scalemode(2, 3);
        auto& a = model::plotarea();
        a.plotlines = 20, a.plotcols = 72;
        core::state().ptsperpage = 10;
        model::options().markstyle = 4;
    }
    // n curves named c1, c2, ... shown on graph 1, all with weight 1.
    void curvesof(int n) {
        std::vector<std::vector<model::PointXY>> cs(size_t(n), {{0, 0}});
        setcurves(cs);
        State& s = state();
        s.curvename.assign(size_t(n) + 1, QString());
        for (int c = 1; c <= n; ++c) s.curvename[size_t(c)] = QStringLiteral("c%1").arg(c);
        s.nbdispcurves = int16_t(n);
        core::state().pgnbcourbes[1] = int16_t(n);
    }
    // One drawing's titles, screen or printer, curves 1..n.
    void draw(bool printer, int n) {
        for (int16_t c = 1; c <= n; ++c) {
            core::state().curcourbe = c;
            if (printer)
                curtitrep(-0.5f, 1, 8);
            else
                curtitre(-0.5f, 1, 8);
        }
    }
    // The x of each mark in pixels (a point drawn where the stagger left
    // the pen; transcripts are in twips).
    static QList<int> marks(const draw::RecordingSurface& r) {
        QList<int> xs;
        for (const QString& l : r.lines())
            if (l.startsWith(QStringLiteral("pixel ")) || l.startsWith(QStringLiteral("pset ")))
                xs << l.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 0, 0).toInt() / 15;
        return xs;
    }
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        screen.reset();
        printer.reset();
    }
};

} // namespace

TEST_F(Titles, ScreenStaggerRepeatsOnARedraw) {
    curvesof(3);
    draw(false, 3);
    // Cells of 24 columns from column 0.5: x 4, 196, 388; shifts 5, 10, 5.
    EXPECT_EQ(marks(screen), (QList<int>{9, 206, 393}));
    EXPECT_EQ(texts(screen), (QStringList{"c1", "c2", "c3"}));
    section(QStringLiteral("three curves, first display"));
    draw(false, 3);
    EXPECT_EQ(marks(screen), (QList<int>{9, 206, 393}));
    section(QStringLiteral("the same graph drawn again"));
    state().namegap = 7;
    draw(false, 3);
    EXPECT_EQ(marks(screen), (QList<int>{4, 203, 381})); // slots 1, 2, 0: 0, 7, -7
    section(QStringLiteral("a name gap of 7"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/curvetitles.txt"), out);
}

TEST_F(Titles, TextsRatesAndCuts) {
    curvesof(12);
    auto& s = state();
    s.curvename[12] = QStringLiteral("Sales");
    s.regrate.assign(13, QStringLiteral("+5.00%"));
    s.regavail = QStringLiteral("o");
    model::plotarea().plotcols = 120; // ten columns a title: a cut of 6
    core::state().curcourbe = 12;
    curtitre(-0.5f, 1, 8);
    EXPECT_EQ(texts(screen), QStringList{QStringLiteral("+5.00% les:12")});
    section(QStringLiteral("twelve curves, a cut title keeps its end"));
    // Ten curves or fewer keep the start of the name.
    s.nbdispcurves = 10;
    curtitre(-0.5f, 1, 8);
    EXPECT_EQ(texts(screen), QStringList{QStringLiteral("+5.00% Sales")});
    s.curvename[12] = QStringLiteral("Salesmen");
    curtitre(-0.5f, 1, 8);
    s.regavail = QStringLiteral("n");
    curtitre(-0.5f, 1, 8);
    s.nbdispcurves = 12;
    curtitre(-0.5f, 1, 8);
    EXPECT_EQ(texts(screen), (QStringList{"+5.00% Sales", "+5.00% Salesmen", "Salesmen", "men:12"}));
    section(QStringLiteral("cuts by the number of curves"));
    // The printer keeps the start of the name whenever rates are shown.
    s.regavail = QStringLiteral("o");
    curtitrep(-0.5f, 1, 8);
    EXPECT_EQ(texts(printer), QStringList{QStringLiteral("+5.00% Salesm")});
    section(QStringLiteral("printer, rates shown"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/curvetitles2.txt"), out);
}

// Nine curves: the stagger that grows along the row stops where a title
// still ends inside its own cell, so that none runs into the next one.
TEST_F(Titles, ManyCurvesKeepTheirTitlesInTheirCells) {
    curvesof(9);
    for (int c = 1; c <= 9; ++c) state().curvename[size_t(c)] = QStringLiteral("courbe %1").arg(c);
    model::plotarea().plotcols = 117; // 13 columns a title: the names fit
    draw(false, 9);
    QList<double> xs;
    for (const QString& l : screen.lines())
        if (l.startsWith(QStringLiteral("text ")))
            xs << l.section(QLatin1Char(' '), 1, 1).section(',', 0, 0).toDouble();
    ASSERT_EQ(xs.size(), 9) << screen.transcript().toStdString();
    const double cell = 117.0 / 9 * 8 * 15; // twips
    for (int c = 1; c <= 9; ++c) {
        const double end =
            xs[c - 1] + output::drz_textwidth(191, 1, QStringLiteral("courbe %1").arg(c), 0) * 15;
        const double next = (cell * c + 0.5 * 8 * 15);
        EXPECT_LE(end, next) << "curve " << c << "\n" << screen.transcript().toStdString();
    }
}

// The mark stands left of the title, apart from it: from the mark's centre
// the title's first sign, a falling line's minus, lay under the mark.
TEST_F(Titles, AFallingGrowthStartsRightOfItsMark) {
    curvesof(1);
    auto& s = state();
    s.regrate.assign(2, QStringLiteral("-16.97%"));
    s.regavail = QStringLiteral("o");
    core::state().curcourbe = 1;
    // The right edge of the mark and the left of the text, in twips.
    const auto apart = [](const draw::RecordingSurface& r) {
        double mark = -1, text = -1;
        for (const QString& l : r.lines()) {
            const QString at = l.section(QLatin1Char(' '), 1, 1);
            if (l.startsWith(QStringLiteral("ellipse ")) || l.startsWith(QStringLiteral("arc ")))
                mark = at.section(QLatin1Char(','), 0, 0).toDouble() +
                       l.section(QStringLiteral("r="), 1, 1).section(QLatin1Char(','), 0, 0).toDouble();
            else if (l.startsWith(QStringLiteral("box ")))
                mark = l.section(QLatin1Char(' '), 2, 2).section(QLatin1Char(','), 0, 0).toDouble();
            else if (l.startsWith(QStringLiteral("text ")) && text < 0)
                text = at.section(QLatin1Char(','), 0, 0).toDouble();
        }
        return std::pair{mark, text};
    };
    for (int16_t style : {1, 2, 3}) {
        model::options().markstyle = style;
        curtitre(-0.5f, 1, 8);
        curtitrep(-0.5f, 1, 8);
        EXPECT_EQ(texts(screen), QStringList{QStringLiteral("-16.97% c1")});
        EXPECT_EQ(texts(printer), QStringList{QStringLiteral("-16.97% c1")});
        // Two pixels of room at least: the screen records twips, 15 a
        // pixel, the preview pixels.
        for (const auto& [r, room] : {std::pair{&screen, 30}, std::pair{&printer, 2}}) {
            const auto [mark, text] = apart(*r);
            ASSERT_GE(mark, 0) << "style " << style << ": no mark\n" << r->transcript().toStdString();
            EXPECT_GE(text - mark, room) << "style " << style << "\n" << r->transcript().toStdString();
        }
        screen.reset(), printer.reset();
    }
}

TEST_F(Titles, GreyTitlesTurnBlackOnTheScreenOnly) {
    curvesof(1);
    auto& s = state();
    core::state().curcourbe = 1;
    const auto textcolour = [](const draw::RecordingSurface& r) {
        // The last pen before the text.
        QString pen;
        for (const QString& l : r.lines()) {
            if (l.startsWith(QStringLiteral("pen "))) pen = l.section(QLatin1Char(' '), 1, 1);
            if (l.startsWith(QStringLiteral("text "))) return pen;
        }
        return QString();
    };
    struct Case {
        int32_t colour;
        const char* colorprn;
        int32_t screen;
        const char* printer; // pen lines are #rrggbb
    } cases[] = {{0xC0C0C0 + 999, "O", 0, "#a7c4c0"},
                 {0xC0C0C0 - 999, "N", 0, "#000000"},
                 // Light colours take their darker shade on the grey band;
                 // the white page keeps them.
                 {0xC0C0C0 + 1000, "O", 0x56584B, "#a8c4c0"},
                 {0x00FFFF, "N", 0x007272, "#000000"},
                 {0xFFFF00, "O", 0x727200, "#00ffff"},
                 {0x0000FF, "N", 0x0000FF, "#000000"},
                 {0x808000, "O", 0x808000, "#008080"}};
    for (const auto& k : cases) {
        s.curvecolor = k.colour;
        output::state().colorprn = QString::fromLatin1(k.colorprn);
        core::state().ptsperpage = 500; // no mark: only the title's colour
        curtitre(-0.5f, 1, 8);
        curtitrep(-0.5f, 1, 8);
        EXPECT_EQ(output::drz_getforecolor(191, 1), k.screen) << std::hex << k.colour;
        EXPECT_EQ(textcolour(printer), QString::fromLatin1(k.printer)) << std::hex << k.colour;
        screen.reset(), printer.reset();
    }
    // Colour option 2 prints no titles.
    model::dataset().coloropt = 2;
    curtitrep(-0.5f, 1, 8);
    EXPECT_TRUE(printer.lines().isEmpty());
}

TEST_F(Titles, PastFifteenCurvesRowsOfFifteenOnPaper) {
    curvesof(30);
    draw(false, 30);
    EXPECT_TRUE(screen.lines().isEmpty()) << screen.transcript().toStdString();
    for (const char* orient : {"O", "N"}) {
        output::state().prnportrait = QString::fromLatin1(orient);
        const bool portrait = orient[0] == 'O';
        // Twice: a reprint lands where the first print did.
        for (int pass = 0; pass < 2; ++pass) {
            printer.reset();
            draw(true, 30);
            QList<double> xs, ys; // the preview records pixels
            for (const QString& l : printer.lines())
                if (l.startsWith(QStringLiteral("pset "))) {
                    const QString p = l.section(QLatin1Char(' '), 1, 1);
                    xs << p.section(QLatin1Char(','), 0, 0).toDouble();
                    ys << p.section(QLatin1Char(','), 1, 1).toDouble();
                }
            ASSERT_EQ(xs.size(), 30) << printer.transcript().toStdString();
            const double width = 72.0 / (portrait ? 25 : 30);
            for (int c = 1; c <= 30; ++c) {
                const int col = c < 15 ? c : c % 15; // the first row takes columns 1, 2, ...
                const double dx = c == 1 ? 3 : (c - 1) * 5;
                const double row = c < 15 ? 2 : c < 30 ? (portrait ? 2.5 : 3) : (portrait ? 3 : 4);
                EXPECT_NEAR(xs[c - 1], (width * col + 0.5) * 8 + dx, 0.01) << orient << " curve " << c;
                EXPECT_NEAR(ys[c - 1], (20 + row) * 16, 0.01) << orient << " curve " << c;
            }
        }
        out += QStringLiteral("== 30 curves, portrait %1\n").arg(orient) + printer.transcript();
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/curvetitles30.txt"), out);
}

TEST_F(Titles, WeightedVariant) {
    const testsupport::PointSep point; // the texts below hold the point
    curvesof(2);
    core::state().nbweights = 1; // a weighted set outside its weighted pass
    auto& s = state();
    model::dataset().poidscourbe[2] = 0.25f;
    s.curvename[2] = QStringLiteral("A rather long curve name");
    draw(false, 2);
    draw(true, 2);
    EXPECT_EQ(texts(screen), (QStringList{"1", " c1", "0.25", " A rather long curve name"}));
    // The screen room is (72 - 2 x 2) / 2 = 34 characters, the printer's 72 / 2 - 4 = 32;
    // the printer has no leading blank before the name.
    EXPECT_EQ(texts(printer), (QStringList{"1", "c1", "0.25", "A rather long curve name"}));
    section(QStringLiteral("weights before the names"));
    s.curvename[2] = QStringLiteral("A name of more than thirty-four characters");
    core::state().curcourbe = 2;
    curtitre(-0.5f, 1, 8);
    curtitrep(-0.5f, 1, 8);
    EXPECT_EQ(texts(screen), (QStringList{"0.25", " A name of more than thirty-four ch"}));
    EXPECT_EQ(texts(printer), (QStringList{"0.25", "A name of more than thirty-four ch"}));
    section(QStringLiteral("a name cut to 34"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/curvetitlesw.txt"), out);
}

TEST_F(Titles, AnErrorAsksTheQuestion) {
    curvesof(2);
    core::state().curcourbe = 1;
    curtitre(-0.5f, 1, 8);
    core::state().pgnbcourbes[1] = 0; // the slot cycles over no curves
    curtitre(-0.5f, 1, 8);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Tentative de reprise ?"))) << boxes[0].toStdString();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().subprocname, QStringLiteral("curtitre"));
}

TEST_F(Titles, LegendFieldStarts) {
    auto& o = output::state();
    auto& s = state();
    o.plotwidth = 560, o.labf = 12, o.labd = 8, o.prnlabd = 8, o.vscale = 1.5f;
    scales::state().hresfactor = 1.6f, scales::state().pfontsize = 10;
    s.legoff2 = 4, s.legoff3 = 6;
    core::state().xmax = 5;
    const auto x = [] { return output::drz_getcurrentx(191, 1); };
    struct Case {
        int16_t field;
        float col;
        int16_t width;
        int32_t legx;
        const char* polar;
        float want;
    } cases[] = {
        {1, 2.5f, 80, 0, "N", 28}, {1, 2.5f, 80, 100, "N", 100}, // never left of the last field
        {2, 0, 80, 0, "N", 284},   {2, 0, 80, 300, "N", 301},    // one unit right of it
        {2, 0, 80, 0, "O", 452},   {3, 0, 80, 0, "N", 550},
        {3, 0, 60, 0, "N", 454},   {3, 0, 60, 460, "N", 461},
    };
    for (const auto& k : cases) {
        s.legx = k.legx;
        o.optpolar = QString::fromLatin1(k.polar);
        legfieldx(k.field, k.col, k.width);
        EXPECT_NEAR(x(), k.want, 0.01) << k.field << " " << k.legx;
        EXPECT_EQ(s.legx, rt::CInt(k.want)) << k.field;
    }
    // Another field leaves the pen alone but still notes it.
    output::drz_currentx(191, 1, 77, 0, 0);
    legfieldx(4, 0, 80);
    EXPECT_EQ(x(), 77);
    EXPECT_EQ(s.legx, 77);
    // Free columns when no abscissa is positive: 3 x 12 / 8 x 8 + 1.
    core::state().xmax = 0;
    model::plotarea().margcols = 3;
    s.legx = 0;
    legfieldx(1, 2.5f, 80);
    EXPECT_EQ(x(), 37);

    // The printer: no bound, no memory.
    const auto px = [] { return output::prz_getcurrentx(output::state().prnoutmode); };
    s.legx = 900;
    legfieldxp(1, 2.5f, 80);
    EXPECT_EQ(px(), 31); // 3 x 10 / 8 x 8 + 1
    core::state().xmax = 5;
    legfieldxp(1, 2.5f, 80);
    EXPECT_EQ(px(), 28);
    legfieldxp(2, 2, 80);
    EXPECT_EQ(px(), 336); // (80 / 2 + 2) x 8
    o.optpolar = QStringLiteral("O");
    legfieldxp(2, 2, 80);
    EXPECT_EQ(px(), 576); // (80 - 10 + 2) x 8
    legfieldxp(3, 0, 60);
    EXPECT_EQ(px(), 454);
    EXPECT_EQ(s.legx, 900);
}

// The legend line of a graph: range texts, the three zones on the screen,
// the printer line and the polar printer line, with numbers and dates.
#include "zelmcurvano/curves/legendline.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QRegularExpression>

using namespace curves;

namespace {

TEST(RangeText, TwoDecimalsBelowAHundredThousandElseExponent) {
    const struct {
        double b, s;
        const char* text;
    } cases[] = {
        {123456.7, 0, "1.23e+005"},
        {99999.99, 0, "99999.99"},
        {0, 0, ".00"},
        {12.3456, 0, "12.35"},
        {0.05, 0, ".05"},
        {-3, 1, "2.00"},
        {-250, 0, "250.00"},
        {100000, 0, "1.00e+005"},
        {1e37, 0, "1.00e+037"},
        {0.000123, 0, ".00"},
        {99999.5, 0.5, "1.00e+005"},
    };
    for (const auto& c : cases) EXPECT_EQ(rangetext(c.b, c.s).toStdString(), c.text) << c.b << " + " << c.s;
}

class LegendLine : public scalestest::DrawTest {
  protected:
    QString out;

    // A 640 x 480 graph of 70 columns whose x axis runs from pixel 40 to
    // pixel 556 (column 69.5) for x 0 .. 100.
    LegendLine() {
        previewon();
        output::state().prnoutmode = 2;
        output::drz_scalemode(191, 1, 3);
        output::prz_scalemode(2, 3);
        auto& c = core::state();
        auto& o = output::state();
        auto& s = scales::state();
        auto& L = layouts::state();
        auto& a = model::plotarea();
        c.scrwidth = 640, c.scrheight = 480, c.lang = QStringLiteral("A");
        c.fontrec1 = {QStringLiteral("Arial"), 8, 0, 0};
        c.procname = QStringLiteral("prog1a");
        c.xmin = 0, c.xmax = 100, c.ymin = 0, c.ymax = 99999.99;
        o.vscale = 1, o.plotwidth = 560, o.labf = 8, o.labd = 12, o.prnlabd = 12;
        o.prnposh = 40;
        s.pfontsize = 8;
        s.pgex[1] = 5.16, s.pglogfact[1] = 1000, s.pgepsilon[1] = 0;
        s.xsigcode = 5, s.resfactx = 0.5f, s.leftcols = 5;
        L.posh = 40, L.colperpix = 0.125f, L.excopy = 5.16, L.pgxlabfact[1] = 1, L.xlabfact = 1;
        a.plotcols = 70, a.plotlines = 20, a.margcols = 10;
    }
    void section(const QString& title) {
        // The page stamp carries the time of the run.
        static const QRegularExpression stamp(QStringLiteral("\"") + core::productName +
                                              QStringLiteral(" [^\"]*\""));
        QString p = printer.transcript();
        p.replace(stamp, QStringLiteral("\"<stamp>\""));
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + p;
        screen.reset();
        printer.reset();
    }
    // The printer texts without the page stamp.
    QStringList printed() const {
        QStringList t = texts(printer);
        t.removeIf([](const QString& s) { return s.startsWith(core::productName); });
        return t;
    }
    void dates(double x0, double x1, const char* style) {
        auto& c = core::state();
        c.xmin = x0, c.xmax = x1;
        model::dataset().optdates = QStringLiteral("O");
        model::dataset().datestyle = QLatin1String(style);
    }
    // Places the x axis so that its right end (column 69.5) reads `right`
    // and its left end (column 5) reads `left`.
    void axis(double left, double right) {
        auto& L = layouts::state();
        auto& s = scales::state();
        const double scale = (556.0 - 40) / (right - left);
        L.posh = float(40 - left * scale);
        s.pgex[1] = scale;
        L.excopy = scale;
        output::state().prnposh = L.posh;
    }
};

} // namespace

TEST_F(LegendLine, NumericLineOnScreenAndPaper) {
    core::state().ymin = 123456.7;
    core::state().ymax = 0;
    lastlin(1, 1, 0);
    const QStringList t = texts(screen);
    // Long form at 70 columns on the screen, short form on the printer.
    EXPECT_EQ(t, (QStringList{"&Y= 1.00e+003 ", "y1,2=1.23e+005,.00,eps=0 ", "&X= 1.00e+000 ",
                              "x1,2=.00,100.00,del=0 ", "Lx= ", "100."}));
    EXPECT_EQ(printed(),
              (QStringList{"&Y=", "1.00e+003", "eps=", "0", "&X=", "1.00e+000", "del=", "0", "Lx=", "100."}));
    EXPECT_EQ(texts(printer).size(), printed().size() + 1); // the page stamp
    EXPECT_EQ(state().legrowy, 464);
    section(QStringLiteral("70 columns: long form on the screen, short on paper"));

    core::state().ymin = 0;
    core::state().ymax = 99999.99;
    model::plotarea().plotcols = 71;
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen)[1], QStringLiteral("y1,2=.00,99999.99,eps=0 "));
    EXPECT_TRUE(printed().contains(QStringLiteral("99999.99")));
    EXPECT_TRUE(printed().contains(QStringLiteral("x1,2=")));
    section(QStringLiteral("71 columns: long form on both sides"));

    // The printer pass alone uses the texts of the last first display.
    core::state().ymax = 5;
    lastlin(1, 0, 1);
    EXPECT_TRUE(screen.lines().isEmpty());
    EXPECT_TRUE(printed().contains(QStringLiteral("99999.99")));
    section(QStringLiteral("printer pass: the stored range texts"));

    model::plotarea().plotcols = 60;
    scales::state().xsigcode = 1; // fewer than 2 figures: no value
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen), (QStringList{"&Y= 1.00e+003 ", "eps= 0", "&X= 1.00e+000 ", "del=0 ", "Lx= "}));
    section(QStringLiteral("60 columns, x labels of 1 figure"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/legendline.txt"), out);
}

// Under a comma locale every number of the line keeps the point: the
// ranges have it by their pattern, and "," separates the line's values.
TEST_F(LegendLine, EveryNumberTakesThePointUnderACommaLocale) {
    struct Restore {
        ~Restore() { rt::setDecimalSepForTests(QChar()); }
    } restore;
    rt::setDecimalSepForTests(QLatin1Char(','));
    auto& c = core::state();
    c.ymin = 0.5, c.ymax = 123456.7;
    scales::state().pgepsilon[1] = 0.25f;
    scales::state().xshift = -1.5f;
    scales::state().xsigcode = 6;
    axis(0, 12.5);
    lastlin(1, 1, 0);
    const QStringList shown = texts(screen);
    EXPECT_TRUE(shown.contains(QStringLiteral("&Y= 1.00e+003 "))) << shown.join(" | ").toStdString();
    // A comma between digits of one value: an exponent form, the epsilon,
    // the shift or a factor.
    static const QRegularExpression comma(
        QStringLiteral("(\\d,\\d+e[-+]|(eps|del)=\\s*-?\\d*,|&[XY]=\\s*\\d,)"));
    for (const QString& t : shown) EXPECT_FALSE(comma.match(t).hasMatch()) << t.toStdString();
    for (const QString& t : printed()) {
        const bool tag = t == QLatin1String(",") || t.endsWith(QLatin1Char('='));
        EXPECT_FALSE(t.contains(QLatin1Char(',')) && !tag) << t.toStdString();
    }
    EXPECT_TRUE(printed().contains(QStringLiteral("1.00e+003")));
}

TEST_F(LegendLine, RangesAndFreeColumns) {
    auto& c = core::state();
    // x from -80 to -20 with ten free columns: zone 1 after them, the left
    // end of the axis read as a positive value.
    c.xmin = -80, c.xmax = -20;
    axis(-60, -20);
    lastlin(1, 1, 0);
    QStringList t = texts(screen);
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[3], QStringLiteral("x1,2=80.00,20.00,del=0 "));
    EXPECT_EQ(t[5], QStringLiteral("60."));
    // Zone 1 starts at 10 x 8 / 12 x 8 + 1 pixels (transcripts in twips).
    EXPECT_TRUE(
        screen.lines().filter(QStringLiteral("\"&Y= ")).first().startsWith(QStringLiteral("text 815,")));
    section(QStringLiteral("x range -80..-20, ten free columns"));

    // Across zero: two values, the left end and the right end.
    c.xmin = -40, c.xmax = 60;
    axis(-40, 60);
    lastlin(1, 1, 0);
    t = texts(screen);
    EXPECT_EQ(t.last(), QStringLiteral("40. 60."));
    EXPECT_EQ(printed().mid(printed().size() - 3), (QStringList{"40.", " ", "60."}));
    section(QStringLiteral("x range -40..60: two values"));

    // A long x field on a narrow graph pushes zone 3 to the right.
    c.xmin = 0, c.xmax = 100;
    axis(0, 100);
    scales::state().xshift = 1234567.f;
    output::state().plotwidth = 300;
    lastlin(1, 1, 0);
    const QStringList lines = screen.lines().filter(QStringLiteral("text "));
    const auto xof = [](const QString& l) {
        return l.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 0, 0);
    };
    EXPECT_GT(xof(lines[4]).toInt(), xof(lines[3]).toInt() + 100);
    section(QStringLiteral("a long x field pushes zone 3"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/legendranges.txt"), out);
}

TEST_F(LegendLine, SemiLogAndCategories) {
    auto& c = core::state();
    auto& s = scales::state();
    s.ylogmode = QStringLiteral("semilog");
    c.ymin = std::log(0.001), c.ymax = std::log(5000.0);
    lastlin(1, 1, 0);
    // Epsilon 0: E = 0, the lower bound below 0.005 shows 0.
    EXPECT_EQ(texts(screen)[1], QStringLiteral("y1,2=0.00e+000,5.00e+003,eps=00.0+000 "));
    section(QStringLiteral("semi-log, epsilon 0"));

    s.pgepsilon[1] = -1;
    c.ymin = std::log(std::exp(1.0) + 2), c.ymax = std::log(std::exp(1.0) + 300);
    model::plotarea().plotcols = 60;
    model::dataset().axenonum = QStringLiteral("Y");
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen)[0], QStringLiteral("eps=02.7+183 "));
    section(QStringLiteral("semi-log short form, epsilon -1, categories on y"));

    // The information level below "all": no line, black text afterwards.
    output::state().optinfomore = QStringLiteral("n");
    output::drz_forecolor(191, 1, 0xFF);
    lastlin(1, 1, 0);
    EXPECT_TRUE(texts(screen).isEmpty());
    EXPECT_TRUE(printer.lines().isEmpty());
    EXPECT_EQ(output::drz_getforecolor(191, 1), 0);
}

TEST_F(LegendLine, DateForms) {
    // The component's day number of 5 March 1998.
    int16_t dd = 5, mm = 3;
    int32_t yy = 1998;
    const double d = core::trelvanobj().prog1nnj(dd, mm, yy);
    int32_t n = int32_t(d);
    ASSERT_EQ(core::trelvanobj().month2(n), 3);

    dates(d - 200, d, "actuel");
    axis(d - 190, d);
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen).mid(4), (QStringList{"Lx= ", "5 mar. "}));
    EXPECT_EQ(printed().mid(printed().size() - 3), (QStringList{"Lx=", "5. ", "mar"}));
    section(QStringLiteral("actuel, 200 days"));

    // "actuel+", 200 days: nothing in zone 3 on the screen, the day and
    // month on paper.
    dates(d - 200, d, "actuel+");
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen).size(), 4);
    EXPECT_EQ(printed().mid(printed().size() - 3), (QStringList{"Lx=", "5. ", "mar"}));
    section(QStringLiteral("actuel+, 200 days"));

    dates(d - 2000, d, "actuel");
    axis(d - 1900, d);
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen).mid(4), (QStringList{"Lx= ", "mar. 1998 "}));
    // Placed at (70 - 9) x 8 = 488 pixels instead of zone 3.
    EXPECT_TRUE(
        screen.lines().filter(QStringLiteral("\"Lx= \"")).first().startsWith(QStringLiteral("text 7320,")));
    EXPECT_EQ(printed().mid(printed().size() - 4), (QStringList{"Lx=", "mar", " ", ".1998"}));
    section(QStringLiteral("actuel, 2000 days"));

    dates(d - 2000, d, "histo");
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen).mid(4), (QStringList{"Lx= ", "mar. 1998 "}));
    section(QStringLiteral("histo, 2000 days"));

    // Negative day numbers: the left end, month name for "$".
    const double e = -364;
    dates(e - 300, e + 65 - 400, "actuel");
    axis(e - 300, e + 65 - 400);
    lastlin(1, 1, 0);
    QStringList t = texts(screen);
    ASSERT_GE(t.size(), 6);
    EXPECT_EQ(t[4], QStringLiteral("Lx= "));
    section(QStringLiteral("negative days, short span"));

    // Across day 0: both ends, each in the day form.
    dates(-100, 100, "actuel");
    axis(-100, 100);
    lastlin(1, 1, 0);
    t = texts(screen);
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(t[6], QStringLiteral("10.apr ")); // day 100 of year 1
    section(QStringLiteral("across day 0"));
    core::state().lang = QStringLiteral("F");
    lastlin(1, 1, 0);
    EXPECT_EQ(texts(screen)[6], QStringLiteral("10.avr "));
    section(QStringLiteral("across day 0, French months"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/legenddates.txt"), out);
}

TEST_F(LegendLine, PolarGraph) {
    auto& o = output::state();
    o.optpolar = QStringLiteral("O");
    scales::state().epsilon = 0.5f;
    lastlin(1, 1, 0);
    // No "&X=" and no "Lx=" on the screen; no ordinary printer line.
    for (const QString& s : texts(screen)) {
        EXPECT_FALSE(s.startsWith(QStringLiteral("&X=")));
        EXPECT_FALSE(s.startsWith(QStringLiteral("Lx=")));
    }
    EXPECT_TRUE(printer.lines().isEmpty());
    lastlinp(20, 0);
    EXPECT_EQ(printed().mid(0, 2), (QStringList{"&Y=", "1.00e+003"}));
    EXPECT_TRUE(printed().contains(QStringLiteral("eps=")));
    EXPECT_TRUE(printed().contains(QStringLiteral("0.5")));
    EXPECT_EQ(texts(printer).size(), printed().size() + 1); // the stamp after "del="
    section(QStringLiteral("polar: screen line, then the polar printer line"));

    o.optinfomore = QStringLiteral("n");
    lastlinp(20, 0);
    EXPECT_TRUE(printer.lines().filter(QStringLiteral("text ")).isEmpty());
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/legendpolar.txt"), out);
}

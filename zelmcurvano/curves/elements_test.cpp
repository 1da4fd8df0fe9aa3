// The elements a curve is drawn with: small numeric functions, the chart-type
// accessors and option cache, curve colours and identification, weights and
// cumulated curves.
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/numeric.h"
#include "zelmcurvano/curves/state.h"

#include "runtime/errors.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

using namespace curves;

namespace {
using Elements = scalestest::ScaleTest;
using ElementsDraw = scalestest::DrawTest;
} // namespace

// NaN and signed zero fix which argument wins a tie: the second is returned when it compares
// greater, otherwise the first. A comparison with NaN is false, so maxs(nan, 1) gives NaN while
// maxs(1, nan) gives 1.
TEST(Numeric, MinMaxAndSignificantSplit) {
    EXPECT_EQ(mini(3, -2), -2);
    EXPECT_EQ(maxi(3, -2), 3);
    // 70000 does not fit in 16 bits: cut to 16 bits it would come back as 4464, so these values
    // prove that minl works on the full 32-bit number.
    EXPECT_EQ(minl(70000, 70001), 70000);
    EXPECT_EQ(maxl(-70000, 5), 5);
    // Equal arguments give the first: visible with signed zeros.
    EXPECT_TRUE(std::signbit(maxs(-0.0f, 0.0f)));
    // The sign bit is tested because -0.0 == 0.0 holds, and an equality check would pass whichever
    // argument came back.
    EXPECT_TRUE(std::signbit(maxd(-0.0, 0.0)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(maxs(nan, 1.0f)));
    EXPECT_EQ(maxs(1.0f, nan), 1.0f);
    EXPECT_TRUE(std::isnan(maxd(double(nan), 2.0)));
    EXPECT_EQ(maxs(1.5f, 2.5f), 2.5f);
    struct Case {
        int16_t code, result;
    } cases[] = {{23, 4}, {10, 0}, {5, 4}, {-23, -6}, {0, -1}};
    // The sign is not mirrored: 23 gives 4 but -23 gives -6, and 0 gives -1.
    for (const auto& c : cases) EXPECT_EQ(revsigloc(c.code), c.result) << c.code;
}

// The getters have two sources. Outside "pictur" they hand back the option text unchanged, even
// when it is empty; in "pictur" mode they answer "O" or "N" from the stored type of picture
// curpict.
TEST_F(Elements, ChartTypeFromOptionsOrStoredPicture) {
    output::state().optpolar = QString();
    EXPECT_EQ(getpolar(), QString()); // no mapping outside "pictur"
    model::options().optnuage = QStringLiteral("o");
    EXPECT_EQ(getnuage(), QStringLiteral("o"));
    output::state().plotmode = QStringLiteral("pictur");
    // Set to "N" so that the "O" expected for type "PB" can come from the stored type alone.
    output::state().optpolar = QStringLiteral("N");
    core::state().curpict = 3;
    struct Case {
        const char* type;
        QString (*get)();
        const char* result;
    } cases[] = {{"PB", getpolar, "O"},   {"pB", getpolar, "N"},   {"S", getsurface, "O"},
                 {"H", gethisto, "O"},    {"E", getemphisto, "O"}, {"3", gett3d, "O"},
                 {"L", getlinhisto, "O"}, {"N", getnuage, "O"},    {"S", getpolar, "N"},
                 {"", getpolar, "N"}};
    // The match is case-sensitive and does not need the whole text: "PB" counts as polar, "pB"
    // does not. An empty type answers "N".
    for (const auto& c : cases) {
        core::state().pgtype[3] = QString::fromLatin1(c.type);
        EXPECT_EQ(c.get(), QString::fromLatin1(c.result)) << c.type;
    }
    // Picture number 17 raises an error instead of falling back to "N".
    core::state().curpict = 17;
    EXPECT_THROW(getpolar(), rt::Error);
}

// The options are copied into the state by cacheopts, so a change made while a drawing runs cannot
// mix two chart types in it. A new value takes effect at the next cacheopts call.
TEST_F(Elements, CacheOptsTakesTheAnswersOfThisDrawing) {
    output::state().optsurface = QStringLiteral("O");
    model::options().opthisto = QStringLiteral("n");
    output::state().optprint = QStringLiteral("O");
    cacheopts(1);
    EXPECT_EQ(state().coptsurface, QStringLiteral("O"));
    EXPECT_EQ(state().copthisto, QStringLiteral("n"));
    EXPECT_EQ(state().coutmode, output::state().prnoutmode);
    output::state().optsurface = QStringLiteral("N");
    EXPECT_EQ(state().coptsurface, QStringLiteral("O")); // held until the next drawing
}

// Rows are curves and columns are graphs, both counted from 0, so 3 curves and graph 5 need 4 rows
// of 6 entries. Neither dimension shrinks, and what was stored for curves 1 and up survives
// growth.
TEST_F(Elements, PreservadimcolemOnlyGrows) {
    auto& s = state();
    core::state().nbcourbes = 3;
    preservadimcolem(5);
    // ASSERT rather than EXPECT: with a wrong size the writes below would index outside the
    // tables.
    ASSERT_EQ(s.pgcurvecolors.size(), 4u);
    ASSERT_EQ(s.pgcurvecolors[0].size(), 6u);
    s.pgcurvecolors[2][4] = 77;
    s.pgcurvecolors[0][3] = 5; // row 0 is not carried when curves are added
    s.pgcurvetitlelens[3][5] = 12;
    preservadimcolem(2); // graph 2 after graph 5 keeps 0..5
    EXPECT_EQ(s.pgcurvecolors[0].size(), 6u);
    EXPECT_EQ(s.pgcurvecolors[2][4], 77);
    core::state().nbcourbes = 1; // fewer curves leave the higher rows
    // The columns grow to 8 for graph 7 although the curve count has dropped; the existing 4 rows
    // are widened, not cut to 2.
    preservadimcolem(7);
    EXPECT_EQ(s.pgcurvecolors.size(), 4u);
    EXPECT_EQ(s.pgcurvecolors[1].size(), 8u);
    // Six curves need 7 rows. The call is for graph 1, yet the 8 columns stay, which is why column
    // 7 of the new row 6 can be read below and holds 0.
    core::state().nbcourbes = 6;
    preservadimcolem(1);
    ASSERT_EQ(s.pgcurvecolors.size(), 7u);
    EXPECT_EQ(s.pgcurvecolors[2][4], 77);
    EXPECT_EQ(s.pgcurvecolors[0][3], 0);
    EXPECT_EQ(s.pgcurvecolors[6][7], 0);
    EXPECT_EQ(s.pgcurvetitlelens[3][5], 12);
}

TEST_F(ElementsDraw, FondcolpChoosesTheBackground) {
    fondcolp(1); // no printer output: nothing
    EXPECT_TRUE(printer.lines().isEmpty());
    // Gives fondcolp a printer side to paint on; before this call it writes nothing there.
    previewon();
    // Colours keep red in the low byte, so 0x112233 appears in the transcript with its bytes
    // reversed, as #332211.
    core::state().bgcolor = 0x112233;
    model::options().graphbgcolor = 0x445566;
    fondcolp(1);
    EXPECT_TRUE(printer.lines().last().contains(QStringLiteral("#332211")))
        << printer.lines().last().toStdString();
    model::options().autobgflag = QStringLiteral("O"); // the automatic colour wins over bgcolor
    fondcolp(1);
    EXPECT_TRUE(printer.lines().last().contains(QStringLiteral("#665544")))
        << printer.lines().last().toStdString();
}

// --- colours, identification, weights, cumulated curves ----------------------

#include "zelmcurvano/curves/curident.h"
#include "zelmcurvano/scales/weights.h"

// By default the index is the curve number modulo 139: 139 and 278 give 0, 140 gives 1. Black and
// white forces 0, and coloropt 1 takes the number stored for the curve instead.
TEST_F(Elements, ColourIndexByNumberOrStored) {
    struct Case {
        int16_t curve, index;
    } cases[] = {{139, 0}, {278, 0}, {5, 5}, {140, 1}};
    for (const auto& c : cases) EXPECT_EQ(coloridx(c.curve), c.index) << c.curve;
    model::options().optblackwhite = QStringLiteral("O");
    EXPECT_EQ(coloridx(5), 0);
    EXPECT_EQ(model::dataset().colplot[5], 5); // the index in force is still kept
    model::options().optblackwhite = QStringLiteral("N");
    auto& a = model::dataset();
    a.coloropt = 1;
    // Entry 0 is a filler, as curves count from 1. Curve 1 holds a number the table has, curve 2
    // one just past it.
    a.colcourbe = {0, 150, 151};
    core::state().colortab[150] = 0x123456;
    // A stored number is used as it stands; the modulo would have turned 150 into 11.
    EXPECT_EQ(coloridx(1), 150);
    EXPECT_EQ(curvecolour(1), 0x123456);
    // A stored colour number past the table is a subscript error, not a read.
    try {
        // FAIL catches the case where the lookup returns quietly; the handler then checks that the
        // error is the subscript one and not another.
        curvecolour(2);
        FAIL();
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errSubscript); }
}

// Each table entry is an abscissa and the weight that holds from there on. With entries at 0 and
// 10, x = 5 still has weight 2 and x = 12 keeps 3; x = -1 lies before the first entry and takes
// the curve's own weight, 7.
TEST_F(Elements, PoidsatWalksTheTable) {
    auto& s = model::dataset();
    s.tabpoids = {{}, {{0, 2}, {10, 3}}};
    s.maxpoids = 2;
    model::dataset().curveweight = {1, 7};
    const float xs[] = {-1, 0, 5, 10, 12};
    const float ws[] = {7, 2, 2, 3, 3};
    // The second argument is 1 for the first abscissa and 0 for the following ones, which are
    // given in ascending order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scales::poidsat(1, i == 0 ? 1 : 0, xs[i]), ws[i]) << xs[i];
    // Answers 1 for an abscissa that is itself in the table; 5 lies between two entries and gives
    // 0.
    EXPECT_EQ(scales::ispoidsx(1, 10), 1);
    EXPECT_EQ(scales::ispoidsx(1, 5), 0);
}

// The selection holds entries 0 to 2, so curves 3 and -1 are outside it. They count as not
// cumulated and raise no error.
TEST_F(Elements, IscumulAbsorbsBadCurves) {
    model::options().cumulsel = {0, 1, 0};
    EXPECT_EQ(scales::iscumul(1), 1);
    EXPECT_EQ(scales::iscumul(2), 0);
    EXPECT_EQ(scales::iscumul(3), 0);
    EXPECT_EQ(scales::iscumul(-1), 0);
}

// Running sums are kept per curve: 1, 1 + 2 = 3, 3 - 5 = -2, then -3 and -7. The scale comes from
// the total of greatest magnitude over both curves, 7 here, giving (400 - 16) / 7.
TEST_F(Elements, CumulatedTotalsAndScale) {
    setcurves({{{1, 1}, {2, 2}, {3, -5}}, {{1, -3}, {2, -4}}});
    auto& o = output::state();
    o.hecr = 400;
    o.vscale = 1;
    model::dataset().yshiftopt = QStringLiteral("N");
    scales::cumulcourbes();
    EXPECT_EQ(scales::state().cumulpts[1], (std::vector<float>{1, 3, -2}));
    EXPECT_EQ(scales::state().cumulpts[2], (std::vector<float>{-3, -7}));
    EXPECT_FLOAT_EQ(float(o.pgey[1]), (400.0f - 16) / 7);
    // The curve counter is left one past the last of the two curves.
    EXPECT_EQ(core::state().curcourbe, 3);
}

// A total of zero would be a divisor, so the user is asked first. In both answers the stored scale
// of 9 must survive; they differ in the number of questions and in whether the command is
// abandoned.
TEST_F(Elements, CumulatedZeroTotalAsksAndKeepsTheScale) {
    setcurves({{{1, 0}, {2, 0}}});
    auto& o = output::state();
    o.hecr = 400;
    o.pgey[1] = 9;
    model::dataset().yshiftopt = QStringLiteral("N");
    answers = {7, 7}; // No to both cases: no division, the former scale stays
    scales::cumulcourbes();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(o.pgey[1], 9);
    EXPECT_TRUE(core::state().abortflag.isEmpty());
    boxes.clear();
    // 6 is Yes: the command is abandoned at the first question, so the second is not asked.
    answers = {6};
    scales::cumulcourbes();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(o.pgey[1], 9);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, 1);
}

// A page holds 32766 points, so 70,000 points fill two pages and put 4468 on a third. A sum
// restarted at a page boundary would show at index 32766.
TEST_F(Elements, CumulatedTotalsRunAcrossPages) {
    // 70,000 points of y = +-1 and 2: every partial sum is exact in a Single.
    std::vector<model::PointXY> pts;
    // Each group of three adds 2 + 1 - 1 = 2, so the total climbs to 46668, well under the 2^24 up
    // to which a Single holds whole numbers exactly.
    for (int i = 1; i <= 70000; ++i) pts.push_back({float(i), float(i % 3 == 0 ? -1 : (i % 3 == 1 ? 2 : 1))});
    setcurves({pts});
    output::state().hecr = 500;
    model::dataset().yshiftopt = QStringLiteral("N");
    scales::cumulcourbes();
    double run = 0, m = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        run += pts[i][1];
        ASSERT_EQ(double(scales::state().cumulpts[1][i]), run) << i;
        // Keeps the signed total of greatest magnitude, the same choice the scale must rest on.
        if (std::fabs(run) > std::fabs(m)) m = run;
    }
    EXPECT_FLOAT_EQ(float(output::state().pgey[1]), float(500.0 / m));
}

// The names come from records in a file and the points from memory, so both must list the curves
// in the same order. The name found is cut to 12 characters.
TEST_F(ElementsDraw, CurveIdentification) {
    auto& c = core::state();
    QTemporaryDir dir;
    QByteArray recs;
    for (const char* name : {"premiere courbe", "deuxieme courbe longue", "troisieme"}) {
        testsupport::XyCurve xc;
        xc.name = name;
        recs += testsupport::curverecord(xc);
    }
    QFile f(dir.filePath(QStringLiteral("c2")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(recs);
    f.close();
    c.curfile2 = f.fileName();
    ASSERT_EQ(core::opendataset(0, QStringLiteral("010000"), 0), 0);
    setcurves({{{10, 50}, {20, 90}}, {{10, 10}, {30, 30}}, {{20, 90}}});
    c.scrwidth = 640;
    c.xmin = 0, c.xmax = 100, c.ymin = 0, c.ymax = 100;
    c.colortab[2] = 0x00FF00;
    c.lang = QStringLiteral("a");
    // tx = ty = 100 / 64 = 1.5625. Curve 1's first point within tx of 11.5
    // is too far in y, so curve 1 is skipped and curve 2 found.
    EXPECT_EQ(curident(11.5f, 11.0f), QStringLiteral("deuxieme cou"));
    // The answer is written in the colour of the curve found, here entry 2 of the colour table.
    EXPECT_EQ(output::drz_getforecolor(191, 1), 0x00FF00);
    // The counter stops one past the curve found, 2 + 1; a search that finds nothing among three
    // curves leaves 4.
    EXPECT_EQ(c.curcourbe, 3);
    // Curve 1's first point near x 20 is its second one: found there.
    EXPECT_EQ(curident(20, 90), QStringLiteral("premiere cou"));
    EXPECT_EQ(curident(21.6f, 90), QStringLiteral("not identified")); // 1.6 off: outside tx
    c.lang = QStringLiteral("F");
    EXPECT_EQ(curident(50, 50), QStringLiteral(u"non identifié"));
    EXPECT_EQ(c.curcourbe, 4);
    core::closefile(core::setfile_curves);
}

// --- point lines, points and marks -------------------------------------------

#include "zelmcurvano/curves/points.h"

namespace {
// The drawing lines of a transcript (pens, brushes and fonts left out).
QStringList drawn(const draw::RecordingSurface& r) {
    // Keeps the first three fields of each line, so the expectations do not depend on the colours
    // that follow.
    QStringList out;
    for (const QString& l : r.lines())
        if (!l.startsWith(QStringLiteral("pen ")) && !l.startsWith(QStringLiteral("brush ")) &&
            !l.startsWith(QStringLiteral("font ")))
            out << l.section(QLatin1Char(' '), 0, 2);
    return out;
}
} // namespace

// The first argument asks for a line drawn in steps of speedcount pixels. Pixels are set at
// distance 1, then one step further each time while still within the length; each new pixel is
// joined to the one before.
TEST_F(ElementsDraw, ProgressiveLineSteps) {
    state().speedcount = 2;
    pointline(1, 0, 10, 10, 10.9f, 10, 0, 0);
    EXPECT_TRUE(drawn(screen).isEmpty()) << drawn(screen).join('\n').toStdString();
    pointline(1, 0, 10, 10, 15.5f, 10, 0, 0); // theta 0: pixels at 1, 3, 5
    const QStringList d = drawn(screen);
    // Three pixels and two joining segments, in the order pixel, pixel, line, pixel, line; entries
    // 2 and 4 are therefore the segments.
    ASSERT_EQ(d.size(), 5) << d.join('\n').toStdString();
    EXPECT_TRUE(d[2].contains(QStringLiteral("11,10"))) << d[2].toStdString();
    EXPECT_TRUE(d[2].startsWith(QStringLiteral("line")));
    EXPECT_TRUE(d[4].contains(QStringLiteral("13,10"))) << d[4].toStdString();
    screen.reset();
    state().speedcount = 0;               // a step below 1 counts as 1: the line ends
    pointline(1, 0, 10, 10, 10, 7, 0, 0); // upwards: x stays 10
    const QStringList up = drawn(screen);
    EXPECT_EQ(up.size(), 5) << up.join('\n').toStdString();
    EXPECT_TRUE(up.last().contains(QStringLiteral("10,8"))) << up.last().toStdString();
}

// With a profile set, a segment is left out when it is short in both x and y. The limit itself
// differs: an offset of exactly 2 is drawn under profile 2, while exactly 3 is left out under
// profile 3.
TEST_F(ElementsDraw, AccelerationProfileThresholdsAndCounters) {
    auto& s = state();
    struct Case {
        int16_t p;
        float dx, dy;
        bool drawnline;
    } cases[] = {{2, 1.9f, 0.5f, false}, {2, 2.0f, 0, true}, {3, 3.0f, 0, false}, {3, 0, 3.1f, true}};
    for (const auto& c : cases) {
        model::options().accelprof = c.p;
        // The counters run on from case to case, so differences are compared.
        const int32_t sp = s.nbspared, ns = s.nbnotspared;
        const qsizetype before = screen.lines().size();
        pointline(0, 0, 100, 100, 100 + c.dx, 100 - c.dy, 0, 0);
        EXPECT_EQ(s.nbspared - sp, c.drawnline ? 0 : 1) << c.p << " " << c.dx;
        EXPECT_EQ(s.nbnotspared - ns, c.drawnline ? 1 : 0) << c.p << " " << c.dx;
        EXPECT_EQ(screen.lines().size() > before, c.drawnline) << c.p << " " << c.dx;
    }
    // Points: the first is drawn uncounted, a point left out keeps the last.
    model::options().accelprof = 2;
    s.nbspared = s.nbnotspared = 0;
    plotpt(1, 0, 0, 50, 50, 0);
    EXPECT_EQ(s.nbspared + s.nbnotspared, 0);
    plotpt(1, 0, 0, 51, 51, 0);
    // Distance is measured from the last point drawn, not the last one offered: 51.9 is 1.9 from
    // 50. Measured otherwise, a slow curve could creep along without being drawn.
    plotpt(1, 0, 0, 51.9f, 51.9f, 0); // still within 2 of (50, 50)
    EXPECT_EQ(s.nbspared, 2);
    EXPECT_EQ(s.lastscrx, 50);
    // Three pixels from 50, so it is drawn, counted and becomes the new reference.
    plotpt(1, 0, 0, 53, 50, 0);
    EXPECT_EQ(s.nbnotspared, 1);
    EXPECT_EQ(s.lastscrx, 53);
    model::options().accelprof = 0;
    plotpt(1, 0, 0, 53, 50, 0); // profile off: drawn, nothing counted
    EXPECT_EQ(s.nbspared + s.nbnotspared, 3);
}

// marques reads the screen position and marquesp the printer position of the current point. Style
// 2 is a box, 3 a circle and 1 an arc between the two angles, which becomes a whole circle when
// they nearly coincide, as 1.0 and 1.005 do.
TEST_F(ElementsDraw, MarksByStyleAndTheGreyRule) {
    auto& s = state();
    auto& c = core::state();
    // Row 0 is empty since curves count from 1, whereas a point offset of 1 is the first element
    // of its row.
    s.ptscr = {{}, {{40, 30}}};
    s.ptprn = {{}, {{400, 300}}};
    c.curcourbe = 1, c.curoffset = 1;
    previewon();
    output::state().prnoutmode = 2;
    struct Case {
        int16_t style;
        int32_t colour;
        float start, end;
        const char* screen;
    } cases[] = {{2, 0xC0C0C0 + 999, 0, 0, "box 38,28 42,32"},
                 {2, 0xC0C0C0 + 1000, 0, 0, "box 38,28 42,32"},
                 {3, 0xFF, 0, 0, "ellipse 40,30 r=3,3"},
                 {1, 0xFF, 1.0f, 1.005f, "ellipse 40,30 r=3,3"},
                 {1, 0xFF, 0.5f, 2.0f, "arc 40,30 r=3,3"},
                 {4, 0xFF, 0, 0, ""},
                 {7, 0xFF, 0, 0, ""}};
    for (const auto& k : cases) {
        screen.reset();
        printer.reset();
        model::options().markstyle = k.style;
        s.curvecolor = s.curveprncolor = k.colour;
        s.markstart = k.start, s.markend = k.end;
        marques(1);
        marquesp();
        QStringList d;
        for (const QString& l : screen.lines())
            if (!l.startsWith(QStringLiteral("pen")) && !l.startsWith(QStringLiteral("brush"))) d << l;
        if (QByteArray(k.screen).isEmpty()) {
            EXPECT_TRUE(d.isEmpty()) << k.style;
            continue;
        }
        ASSERT_FALSE(d.isEmpty()) << k.style;
        EXPECT_TRUE(d.join('\n').contains(QString::fromLatin1(k.screen))) << d.join('\n').toStdString();
        // Light grey curves get black marks on the screen; the printer keeps the colour.
        const int32_t want = std::abs(k.colour - 0xC0C0C0) < 1000 ? 0 : k.colour;
        // The low byte, red, is enough to tell the two apart: 0 for black, 0xA8 for 0xC0C0C0 +
        // 1000.
        if (k.style == 2) {
            EXPECT_EQ(screen.lines().join('\n').contains(
                          QStringLiteral("pen #%1").arg(want & 0xFF, 2, 16, QLatin1Char('0'))),
                      true)
                << k.style << " " << screen.lines().join('\n').toStdString();
        }
        // The printer mark keeps the curve's colour, at the printer position.
        const QString p = printer.lines().join('\n');
        // A round mark is recorded by its centre, a box by its corner, 3 units before the centre.
        EXPECT_TRUE(p.contains(QStringLiteral("400,300")) || p.contains(QStringLiteral("397,297")))
            << p.toStdString();
    }
}

// --- golden transcripts of the elements, screen and printer ---------------------

#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/golden.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

class ElementsGolden : public scalestest::DrawTest {
  protected:
    QString out;
    ElementsGolden() {
        previewon();
        output::state().prnoutmode = 2;
    }
    // Appends what both surfaces hold under a title, then empties them so that the next section
    // shows its own drawing alone. The golden file thus depends on the order of the cases.
    void section(const QString& title) {
        out += QStringLiteral("== ") + title + QLatin1Char('\n') + screen.transcript() +
               QStringLiteral("-- printer\n") + printer.transcript();
        screen.reset();
        printer.reset();
    }
    // The pixels set and the segments drawn on the screen, in order.
    QStringList steps() const {
        // A pixel keeps its name and one position, a segment its name and both ends.
        QStringList o;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("pset ")) || l.startsWith(QStringLiteral("line ")))
                o << l.section(QLatin1Char(' '), 0, l.startsWith(QStringLiteral("pset ")) ? 1 : 2);
        return o;
    }
};

// Counts, each time the window events run, what the surface holds then;
// it posts itself again so that it sees every round of events.
class EventProbe : public QObject {
  public:
    explicit EventProbe(const draw::RecordingSurface& s) : s_(s) { post(); }
    std::vector<qsizetype> seen;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        seen.push_back(s_.lines().size());
        // Each event handled posts the next, so the limit of 100 is what ends the chain.
        if (seen.size() < 100) post();
        return true;
    }

  private:
    // The event must come from the heap: the Qt queue takes ownership and deletes it after
    // delivery.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    // Held by reference, so the surface must outlive the probe.
    const draw::RecordingSurface& s_;
};

} // namespace

TEST_F(ElementsGolden, MarksOfEveryStyleWithTheGreyRule) {
    auto& s = state();
    auto& c = core::state();
    s.ptscr = {{}, {{40, 30}}};
    s.ptprn = {{}, {{400, 300}}};
    c.curcourbe = 1, c.curoffset = 1;
    struct Case {
        int16_t style;
        int32_t colour;
        float start, end;
        const char* polar;
    } cases[] = {
        {1, 0x0000FF, 0.5f, 2.0f, "N"},   {1, 0x0000FF, 1.0f, 1.005f, "N"}, {2, 0xC0C0C0 + 999, 0, 0, "N"},
        {2, 0xC0C0C0 + 1000, 0, 0, "N"},  {3, 0xC0C0C0 - 999, 0, 0, "N"},   {3, 0xC0C0C0 - 1000, 0, 0, "N"},
        {4, 0x00FF00, 0, 0, "N"},         {0, 0x00FF00, 0, 0, "N"},         {5, 0x00FF00, 0, 0, "N"},
        {1, 0x123456, -0.5f, -2.0f, "O"}, {2, 0x123456, 0, 0, "O"},         {3, 0xC0C0C0, 0, 0, "O"}};
    for (const auto& k : cases) {
        model::options().markstyle = k.style;
        s.curvecolor = s.curveprncolor = k.colour;
        s.markstart = k.start, s.markend = k.end;
        output::state().optpolar = QString::fromLatin1(k.polar);
        plotpt(1, 1, 0, 40, 30, k.colour);
        // The printer point lands on whole units; a polar mark is drawn at
        // the printer's pen, which the polar curve leaves elsewhere.
        const bool polar = k.polar[0] == 'O';
        plotptp(polar ? 0 : 1, 0, 400.5f, 300.5f, k.colour);
        if (polar) {
            // Moves the printer pen away from the point, so the transcript shows which of the two
            // positions a polar mark uses.
            output::prz_currentx(500, 0, 0);
            output::prz_currenty(200, 0, 0);
            marquesp();
        }
        section(QStringLiteral("style %1 colour %2 angles %3 %4 polar %5")
                    .arg(k.style)
                    .arg(k.colour, 6, 16, QLatin1Char('0'))
                    .arg(double(k.start))
                    .arg(double(k.end))
                    .arg(QString::fromLatin1(k.polar)));
    }
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/marks.txt"), out);
    // The printed end angle keeps the seven digits of its text form.
    EXPECT_EQ(angletext(1.23456789f), 1.234568f);
    EXPECT_EQ(angletext(-2.0f), -2.0f);
}

// The printer call gets ten times the screen coordinates but the same depth and angle, which makes
// the two transcripts easy to tell apart.
TEST_F(ElementsGolden, RibbonSegments) {
    const float a = 0.785375f;
    line3d(100, 200, 160, 150, a, 10, 0x0000FF);
    line3pd(1000, 2000, 1600, 1500, a, 10, 0x0000FF);
    section(QStringLiteral("ribbon depth 10, angle 0.785375"));
    line3d(100, 200, 160, 200, a, 0, 0x00FF00);
    line3pd(1000, 2000, 1600, 2000, a, 0, 0x00FF00);
    section(QStringLiteral("ribbon depth 0: the segment and two edges of no length"));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/ribbons.txt"), out);
}

// After the last pixel, a closing segment runs to the whole part of the length if that lies
// further on: 6.5 with step 2 has pixels at 1, 3 and 5, then a segment to 6, while 5.5 already
// ends on its pixel at 5. In the 3-4-5 case the pixel at distance 1 is (0.6, 9.2).
TEST_F(ElementsGolden, ProgressiveLinesByTable) {
    struct Case {
        const char* what;
        int32_t speed;
        int16_t stepflag;
        float x1, y1, x2, y2;
        QStringList steps;
    } cases[] = {
        {"0.9 pixel", 2, 0, 10, 10, 10.9f, 10, {}},
        {"5.5 with step 2",
         2,
         0,
         10,
         10,
         15.5f,
         10,
         {"pset 11,10", "pset 13,10", "line 11,10 13,10", "pset 15,10", "line 13,10 15,10"}},
        {"6.5 with step 2: the end at 6 without its pixel",
         2,
         0,
         10,
         10,
         16.5f,
         10,
         {"pset 11,10", "pset 13,10", "line 11,10 13,10", "pset 15,10", "line 13,10 15,10",
          "line 15,10 16,10"}},
        {"upwards, step 3",
         3,
         0,
         10,
         10,
         10,
         0,
         {"pset 10,9", "pset 10,6", "line 10,9 10,6", "pset 10,3", "line 10,6 10,3", "pset 10,0",
          "line 10,3 10,0"}},
        {"leftwards, step 0 counts as 1",
         0,
         0,
         10,
         10,
         7,
         10,
         {"pset 9,10", "pset 8,10", "line 9,10 8,10", "pset 7,10", "line 8,10 7,10"}},
        {"from the pen by an offset", 1, 1, 0, 0, 2, 0, {"pset 6,5", "pset 7,5", "line 6,5 7,5"}},
        {"3-4-5 triangle, one long step", 10, 0, 0, 10, 3, 6, {"pset 0.6,9.2", "line 0.6,9.2 3,6"}},
    };
    for (const auto& k : cases) {
        screen.reset();
        state().speedcount = k.speed;
        // Puts the pen at (5, 5) for the case with the step flag, whose end (2, 0) is an offset
        // from the pen and so means (7, 5). The other cases start from their own first point.
        output::drz_currentx(191, 1, 5, 0, 0);
        output::drz_currenty(191, 1, 5, 0, 0);
        pointline(1, k.stepflag, k.x1, k.y1, k.x2, k.y2, 0, 0);
        EXPECT_EQ(steps(), k.steps) << k.what << "\n" << steps().join('\n').toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ElementsGolden, EachProgressiveStepShowsBeforeTheNext) {
    state().speedcount = 1;
    // Built before the line is drawn, so that its first event is already queued when the first
    // step lets events run.
    EventProbe probe(screen);
    pointline(1, 0, 10, 10, 14, 10, 0, 0);
    // The events ran once after each of the four steps, and each time the
    // surface held one step more.
    ASSERT_GE(probe.seen.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(probe.seen[i], probe.seen[i - 1]) << i;
}

// An error in the line is raised before the first pixel, so nothing is drawn, and it leads to the
// usual question. No then sets the abort flag.
TEST_F(ElementsGolden, ProgressiveLineTooLongIsReported) {
    state().speedcount = 1;
    answers = {7}; // No: the command ends
    pointline(1, 0, 0, 0, 40000, 0, 0, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("reprise"))) << boxes[0].toStdString();
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    // Cleared, along with the boxes, so that the infinite length is judged on its own; it must
    // also ask exactly once and not loop.
    core::state().abortflag.clear();
    boxes.clear();
    answers = {7};
    pointline(1, 0, 0, 0, std::numeric_limits<float>::infinity(), 0, 0, 0);
    EXPECT_EQ(boxes.size(), 1);
}

#include "zelmcurvano/graphwin/clicks.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/keys.h"
#include "zelmcurvano/graphwin/readout.h"
#include "zelmcurvano/graphwin/rightclick.h"
#include "zelmcurvano/graphwin/selection.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"

#include "draw/graphics.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace graphwin {
namespace {

// A graph of two curves drawn by the layouts and kept on screen by the end
// of a graph, the handlers installed, the work folder private.
class Handlers : public testsupport::PlotTest {
  protected:
    SeriesHooks oldseries = serieshooks();
    QTemporaryDir cache;
    QByteArray oldcache = qgetenv("XDG_CACHE_HOME");
    QStringList asked;
    std::deque<int16_t> answers;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;

    Handlers() {
        testsupport::ensurecomponent();
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        core::maketemp(0);
        core::initarrays();
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.text;
            if (answers.empty()) return 1;
            const int16_t a = answers.front();
            answers.pop_front();
            return a;
        });
        serieshooks().now = [] { return QDateTime(QDate(2026, 12, 15), QTime(13, 5, 7)); };
        setplot(2, 11, 0, 10, 0, 100);
        pixelscale();
        // The final question is answered "x": a closed console would abandon
        // the command and leave the abort switch on for every handler.
        finals = {QStringLiteral("x")};
        plot();
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.curgraph = 1;
        c.nbcourbes = 2;
        output::state().plotdone = QStringLiteral("o");
        output::state().optinfoaxes = QStringLiteral("O");
        screen.reset();
    }
    ~Handlers() override {
        rt::fileCloseAll();
        rt::messageSeam().set(oldmsg);
        serieshooks() = oldseries;
        qputenv("XDG_CACHE_HOME", oldcache);
    }
    // Picture pixels of a data point of graph 1.
    float px(double x) const {
        return float(layouts::state().posh + (x + scales::state().xshift) * scales::state().pgex[1]);
    }
    float py(double y) const {
        return float(output::state().pve - (y + scales::state().epsilon) * output::state().pgey[1]);
    }
    QStringList loglines(const QString& file) {
        rt::fileCloseAll();
        QFile f(core::worktempdir() + '/' + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
};

// The component's day number of a civil date of 1901..2100. Its count has a
// leap day every fourth year, so it is not the Gregorian count from year 1;
// between the century gaps it runs 719178 days ahead of 1 January 1970.
int32_t daynumber(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return int32_t((sys_days(year{y} / month{m} / day{d}) - sys_days(year{1970} / January / 1)).count()) +
           719178;
}

TEST_F(Handlers, DatesReadAsTheGraduationsDo) {
    auto& L = layouts::state();
    L.posh = 0;
    scales::state().pgex[1] = 1;
    scales::state().xshift = 0;
    model::dataset().optdates = QStringLiteral("o");
    struct Case {
        float X;
        int day, month, year;
    };
    const std::vector<Case> cases{
        {10.4f, 11, 1, 1}, {10.5f, 11, 1, 1}, {11.5f, 13, 1, 1}, {0, 31, 12, -1}, {-0.5f, 31, 12, -1},
    };
    for (const Case& k : cases) {
        const XReadout x = readoutx(Source::Live, 1, k.X);
        EXPECT_EQ(x.kind, "date");
        EXPECT_EQ(x.day, k.day) << k.X;
        EXPECT_EQ(x.month, k.month) << k.X;
        EXPECT_EQ(x.year, k.year) << k.X;
    }
    // 5 March 1998 reads without leading zeros.
    int16_t dd = 5, mm = 3;
    int32_t yy = 1998;
    ASSERT_EQ(core::trelvanobj().prog1nnj(dd, mm, yy), daynumber(1998, 3, 5));
    const XReadout x = readoutx(Source::Live, 1, float(daynumber(1998, 3, 5) - 1) + 0.2f);
    YReadout y;
    y.value = 2;
    EXPECT_TRUE(readouttext(x, y, 1).startsWith("x= 5/3/1998  y= ")) << readouttext(x, y, 1).toStdString();
}

TEST_F(Handlers, CategoryZonesAndNumbers) {
    auto& a = model::dataset();
    auto& s = scales::state();
    layouts::state().posh = 0;
    s.pgex[1] = 1, s.pgxmaxabs[1] = 1;
    core::state().xmax = 5;
    a.varnonum = QStringLiteral("O"), a.axenonum = QStringLiteral("X");
    for (int k = 0; k < 26; ++k) s.pgcateg[k][1] = QStringLiteral("c%1").arg(k);
    struct Case {
        const char* shift;
        float t;
        const char* name;
    };
    for (const Case& k : std::vector<Case>{{"N", 0.4f, ""},
                                           {"N", 0.5f, "c0"},
                                           {"N", 1.4f, "c1"},
                                           {"N", 2.5f, "c2"},
                                           {"O", 0, "c1"},
                                           {"O", 1.5f, "c3"}}) {
        a.xshiftopt = k.shift;
        state().categname = "stale";
        readoutx(Source::Live, 1, k.t);
        EXPECT_EQ(state().categname, k.name) << k.shift << " " << k.t;
    }
    // Beyond the 26 names: no name, an error the mouse move absorbs.
    a.xshiftopt = "N";
    output::state().plotwidth = 1000;
    EXPECT_THROW(readoutx(Source::Live, 1, 40), rt::Error);
    EXPECT_NO_THROW(image_mousemove(1, 0, 0, 40, 10));
}

TEST_F(Handlers, SemiLogReadsOneOnTheAxisAndEAboveIt) {
    auto& s = scales::state();
    auto& o = output::state();
    s.ylogmode = QStringLiteral("semilog");
    s.epsilon = 0;
    o.pgey[1] = 50;
    s.unitgrad = QStringLiteral("o");
    EXPECT_DOUBLE_EQ(readouty(Source::Live, 1, o.pve).value, 1);
    s.unitgrad.clear();
    EXPECT_DOUBLE_EQ(readouty(Source::Live, 1, o.pve).value, 0);
    EXPECT_NEAR(readouty(Source::Live, 1, o.pve - 50).value, std::exp(1.0), 1e-5);
    EXPECT_NEAR(readouty(Source::Live, 1, o.pve + 50).value, std::exp(1.0), 1e-5);
    s.epsilon = 1;
    EXPECT_NEAR(readouty(Source::Live, 1, o.pve).value, std::exp(1.0), 1e-5);
    // A value beyond a Single or a Double gives no read-out, and no error.
    o.pgey[1] = 1e-3;
    EXPECT_NO_THROW(image_mousemove(1, 0, 0, 100, o.pve - 300));
}

// On a polar chart of 12 sectors the read-out names the sector of the ray
// nearest the pointer, on either side of the ray at the full turn too, and
// the distance from the centre in values.
TEST_F(Handlers, PolarReadsTheSectorOfTheNearestRayAndTheRadius) {
    const int16_t g = 1;
    auto& L = layouts::state();
    model::graphs().pgpolar[g] = QStringLiteral("o");
    L.pgnbsect[g] = 12;
    layouts::polangles(12);
    L.pgpolcentre[g] = {0, 400, 300};
    for (int k = 1; k <= 12; ++k) scales::state().pgcateg[size_t(k)][g] = QStringLiteral("cat%1").arg(k);
    output::state().pgey[g] = 2;
    scales::state().epsilon = 0;
    struct Case {
        double degrees;
        const char* sector;
    } cases[] = {{5, "cat12"}, {355, "cat12"}, {20, "cat1"}, {44, "cat1"},
                 {46, "cat2"}, {90, "cat3"},   {181, "cat6"}};
    for (const Case& k : cases) {
        const double a = k.degrees * M_PI / 180, r = 120;
        auto& w = state();
        w.mousex = float(400 + r * std::cos(a)), w.mousey = float(300 - r * std::sin(a));
        const XReadout x = readoutx(Source::Live, g, w.mousex);
        EXPECT_EQ(x.kind, QStringLiteral("vnnx"));
        EXPECT_EQ(w.categname, QLatin1String(k.sector)) << k.degrees;
        EXPECT_NEAR(readouty(Source::Live, g, w.mousey).value, r / 2, 0.01) << k.degrees;
    }
}

TEST_F(Handlers, MovePrintsTheValuesUnderThePointer) {
    windowevents().imagemove(1, 0, 0, px(4), py(40));
    const QStringList t = texts(screen);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.last().startsWith("x= ")) << t.last().toStdString();
    EXPECT_TRUE(t.last().contains("  y= ")) << t.last().toStdString();
    EXPECT_TRUE(t.last().contains("4")) << t.last().toStdString();
    // Not kept on screen any more, or a zero live scale: nothing printed.
    screen.reset();
    output::state().plotdone = QStringLiteral("n");
    windowevents().imagemove(1, 0, 0, px(4), py(40));
    EXPECT_TRUE(texts(screen).isEmpty());
    output::state().plotdone = QStringLiteral("o");
    scales::state().pgex[1] = 0;
    EXPECT_NO_THROW(windowevents().imagemove(1, 0, 0, px(4), py(40)));
    EXPECT_TRUE(texts(screen).isEmpty());
}

// The curve-list button of a graph of 16 curves whose titles total 3000
// characters: the warning, then the library's list gets the first 2501.
TEST_F(Handlers, LongTitlesAreCutAfterTheWarning) {
    auto& cv = curves::state();
    auto& w = state();
    const int n = 16;
    cv.nbdispcurves = n;
    cv.dispcurves.assign(n + 1, 0);
    cv.curvename.assign(n + 1, QString());
    cv.pgcurvetitlelens.assign(252, std::vector<int16_t>(17, 0));
    cv.pgcurvecolors.assign(252, std::vector<int32_t>(17, 0));
    QString all;
    for (int i = 1; i <= n; ++i) {
        const QString name(i < n ? 188 : 180, QChar('a' + i));
        cv.dispcurves[i] = int16_t(n + 1 - i); // shown in reverse order
        cv.curvename[n + 1 - i] = "  " + name + " ";
        cv.pgcurvetitlelens[i][1] = int16_t(name.size());
        cv.pgcurvecolors[i][1] = 0x10000 * i;
        all += name;
    }
    ASSERT_EQ(all.size(), 3000);
    model::graphs().pgtitlelen[1] = 3000;
    core::state().pgnbcourbes[1] = n;
    w.pgnbshown[1] = n;
    std::vector<SpansRequest> lists;
    auto oldspans = spansSeam().set([&](const SpansRequest& r) {
        lists.push_back(r);
        return 0;
    });
    auto oldlist = windowevents().curvelist;
    windowevents().curvelist = [] { Dessin1_Click(); };
    // The edge of the button counts as inside.
    const float r = output::drawelem().radius();
    windowevents().imagemove(1, 0, 0, w.legbtnx + r, w.legbtny - r);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], core::msg(1029));
    ASSERT_EQ(lists.size(), 1u);
    const SpansRequest& l = lists[0];
    EXPECT_EQ(l.count, n);
    ASSERT_EQ(l.codes.size(), 2502u);
    for (int p = 1; p <= 2501; ++p) ASSERT_EQ(l.codes[size_t(p)], all[p - 1].unicode()) << p;
    EXPECT_EQ(l.lengths[16], 180);
    EXPECT_EQ(l.lengths[17], 0);
    EXPECT_EQ(l.colours[3], 0x30000);
    // Fewer than 16 shown curves: the button opens nothing.
    w.pgnbshown[1] = 15;
    windowevents().imagemove(1, 0, 0, w.legbtnx, w.legbtny);
    EXPECT_EQ(lists.size(), 1u);
    windowevents().curvelist = oldlist;
    spansSeam().set(oldspans);
}

// A graph shown again reads the values its labels give, as it did live:
// both axes with the power of ten taken out of their labels.
TEST_F(Handlers, ShownAgainReadsAsWhenDrawn) {
    auto& L = layouts::state();
    auto& sc = scales::state();
    auto& o = output::state();
    L.posh = 40, o.pve = 300, sc.xshift = 0, sc.epsilon = 0, L.xlabexp = -1, sc.ylabexp = 2;
    sc.pgex[2] = 50, o.pgey[2] = 0.5;
    L.pgxlabfact[2] = 0.1, sc.pglogfact[2] = 100; // the labels' factors of the graph
    o.pgposh[2] = 40, L.pgposv[2] = 300, state().pgxshift[2] = 0, sc.pgepsilon[2] = 0;
    const XReadout live = readoutx(Source::Live, 2, 140);
    const YReadout ylive = readouty(Source::Live, 2, 200);
    EXPECT_DOUBLE_EQ(live.value, 20); // (140 - 40) / 50 = 2, shown as 20 under "&X= 0.1"
    EXPECT_DOUBLE_EQ(readoutx(Source::Saved, 2, 140).value, live.value);
    EXPECT_DOUBLE_EQ(readouty(Source::Saved, 2, 200).value, ylive.value);
    L.pgxlabfact[2] = 0; // dates: no factor
    EXPECT_DOUBLE_EQ(readoutx(Source::Saved, 2, 140).value, 2);
}

TEST_F(Handlers, SavedPictureWithAZeroScaleLeavesTheAnomalyForTheNextClick) {
    auto& c = core::state();
    c.modid = QStringLiteral("pictur");
    c.curpict = 3;
    output::state().pgey[3] = 0;
    windowevents().imagemove(3, 0, 0, 10, 10);
    EXPECT_EQ(c.topgraph, 16);
    EXPECT_EQ(c.graphanomaly, "o");
    c.modid = QStringLiteral("trelvan");
    answers = {2};
    mig_image1_click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(core::msg(104) + "3. " + core::msg(271) + " ?"))
        << asked[0].toStdString();
    EXPECT_TRUE(state().anomalytext.isEmpty());
}

TEST_F(Handlers, DragLogsAndSelectsOnlyThePointsInside) {
    auto& w = state();
    w.optfiltre = QStringLiteral("O");
    // Bottom right to top left: the same rectangle as the other way round.
    windowevents().imagedown(1, 1, 0, px(6.5), py(15));
    EXPECT_EQ(w.btndown[1], "O");
    windowevents().imageup(1, 1, 0, px(2.5), py(65));
    EXPECT_EQ(model::zoom().seldone, "o");
    EXPECT_EQ(w.skipclick[1], 1);
    EXPECT_EQ(output::state().zoomnew, "o");
    EXPECT_EQ(output::state().replotflag, "o");
    const QStringList l = loglines("image1.doc");
    ASSERT_EQ(l.size(), 3); // the date line of the opening, the press, the release
    const auto cstr = [](double v) { return rt::CStr(v); };
    // The log holds the label value: the layouts took a power of ten out of the x labels.
    const double x1 = ((px(6.5) - layouts::state().posh) / scales::state().pgex[1] - scales::state().xshift) *
                      std::pow(10.0, -layouts::state().xlabexp);
    ASSERT_NE(layouts::state().xlabexp, 0);
    EXPECT_EQ(l[1].left(3 + cstr(x1).size()), "x= " + cstr(x1));
    EXPECT_TRUE(l[1].endsWith(" 15/12/2026 13:05:07 mousedw")) << l[1].toStdString();
    EXPECT_TRUE(l[2].endsWith(" 15/12/2026 13:05:07 mouseup")) << l[2].toStdString();
    // Points at x = 3, 4, 5, 6 (y = 30 .. 60) lie inside on both curves.
    ASSERT_EQ(model::zoom().selflags.size(), 3u);
    for (int cv = 1; cv <= 2; ++cv)
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(model::zoom().selflags[cv][k], (k >= 3 && k <= 6) ? 1 : 0) << cv << " " << k;
    // The click after the drag is swallowed.
    mig_image1_click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w.skipclick[1], 0);
}

// A drag made while a progressive display is still drawing the curves is
// taken once the graph is kept on screen: a drag done by then at the first
// event of the picture, a press still held with the band from its corner.
TEST_F(Handlers, ADragWhileTheCurvesAreDrawnIsTakenAtTheirEnd) {
    auto& w = state();
    auto& o = output::state();
    w.optfiltre = QStringLiteral("O");
    o.optprogress = QStringLiteral("O");
    o.plotdone.clear();
    windowevents().imagedown(1, 1, 0, px(6.5), py(15));
    windowevents().imagemove(1, 1, 0, px(4), py(40));
    windowevents().imageup(1, 1, 0, px(2.5), py(65));
    // The click of that release asks nothing.
    mig_image1_click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(model::zoom().selstarted.isEmpty()) << "taken while drawing";
    o.plotdone = QStringLiteral("o");
    windowevents().imagemove(1, 0, 0, px(8), py(80));
    EXPECT_EQ(model::zoom().seldone, "o");
    EXPECT_EQ(o.zoomnew, "o");
    for (int cv = 1; cv <= 2; ++cv)
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(model::zoom().selflags[cv][k], (k >= 3 && k <= 6) ? 1 : 0) << cv << " " << k;
    EXPECT_EQ(w.skipclick[1], 0) << "the click of that drag has passed";
    EXPECT_FALSE(w.bandshown);

    // Held across the end of the drawing: the band follows the next moves.
    model::zoom().selstarted.clear();
    model::zoom().seldone.clear();
    o.plotdone.clear();
    windowevents().imagedown(1, 1, 0, px(2), py(20));
    EXPECT_NE(w.btndown[1], "O");
    o.plotdone = QStringLiteral("o");
    windowevents().imagemove(1, 1, 0, px(5), py(50));
    EXPECT_EQ(w.btndown[1], "O");
    EXPECT_TRUE(w.bandshown);
    windowevents().imageup(1, 1, 0, px(5), py(50));
    EXPECT_EQ(model::zoom().seldone, "o");
    EXPECT_NEAR(w.sely1, 20, 1e-4) << "the corner of the press";
    // A click while drawing is no drag: it asks its question.
    mig_image1_click(); // the click of the drag before
    ASSERT_TRUE(asked.isEmpty());
    model::zoom().selstarted.clear();
    model::zoom().seldone.clear();
    o.plotdone.clear();
    windowevents().imagedown(1, 1, 0, px(2), py(20));
    windowevents().imageup(1, 1, 0, px(2), py(20));
    mig_image1_click();
    EXPECT_EQ(asked.size(), 1);
    o.plotdone = QStringLiteral("o");
    windowevents().imagemove(1, 0, 0, px(8), py(80));
    EXPECT_TRUE(model::zoom().selstarted.isEmpty());
    // Without progressive display a press before the end is no drag.
    model::zoom().selstarted.clear();
    model::zoom().seldone.clear();
    o.optprogress = QStringLiteral("n");
    o.plotdone.clear();
    windowevents().imagedown(1, 1, 0, px(2), py(20));
    windowevents().imageup(1, 1, 0, px(5), py(50));
    o.plotdone = QStringLiteral("o");
    windowevents().imagemove(1, 0, 0, px(8), py(80));
    EXPECT_TRUE(model::zoom().selstarted.isEmpty());
}

// Whether a band edge of the colour runs along row y between x1 and x2 (a
// pixel either side), and the rubber band's colour.
bool edge(float x1, float x2, float y, int32_t colour) {
    int hits = 0, n = 0;
    for (float x = x1 + 3; x < x2 - 3; x += 1, ++n)
        for (float dy : {-1.0f, 0.0f, 1.0f})
            if (output::drz_point(191, 1, x, y + dy) == colour) {
                ++hits;
                break;
            }
    return n > 0 && hits == n;
}
constexpr int32_t band = 0x3475BF;

// Only the band to the pointer is on the picture: the band of the last move
// goes, and the release takes the last one away.
TEST_F(Handlers, RubberBandFollowsThePointer) {
    rasterscreen();
    state().optfiltre = QStringLiteral("O");
    ASSERT_FALSE(edge(px(2), px(5), py(50), band));
    // The drawing of an even curve leaves the surface's fill solid: the
    // band is still only the outline of its box.
    output::drz_fillstyle(191, 1, 0, 0);
    const int32_t middle = output::drz_point(191, 1, px(3.5), py(35));
    windowevents().imagedown(1, 1, 0, px(2), py(20));
    windowevents().imagemove(1, 1, 0, px(5), py(50));
    EXPECT_TRUE(edge(px(2), px(5), py(50), band));
    EXPECT_EQ(output::drz_point(191, 1, px(3.5), py(35)), middle) << "the band is filled";
    EXPECT_EQ(output::graphicsFor(191, 1)->fillStyle(), 0) << "the fill of the graph changed";
    windowevents().imagemove(1, 1, 0, px(7), py(70));
    EXPECT_FALSE(edge(px(2), px(5), py(50), band));
    EXPECT_TRUE(edge(px(2), px(7), py(70), band));
    EXPECT_TRUE(edge(px(2), px(7), py(20), band));
    // A release on the press's x is no selection (nothing is drawn again),
    // and still the band goes.
    windowevents().imageup(1, 1, 0, px(2), py(70));
    EXPECT_TRUE(model::zoom().seldone.isEmpty());
    EXPECT_FALSE(edge(px(2), px(7), py(70), band));
    EXPECT_FALSE(edge(px(2), px(7), py(20), band));
}

// A press held while the progressive display still draws shows the same
// band as on a kept graph; the release takes it away, and the drag taken
// at the end of the drawing leaves none behind.
TEST_F(Handlers, RubberBandShowsWhileTheCurvesAreDrawn) {
    rasterscreen();
    auto& o = output::state();
    state().optfiltre = QStringLiteral("O");
    o.optprogress = QStringLiteral("O");
    o.plotdone.clear();
    output::drz_fillstyle(191, 1, 0, 0);
    const int32_t middle = output::drz_point(191, 1, px(3.5), py(35));
    windowevents().imagedown(1, 1, 0, px(2), py(20));
    windowevents().imagemove(1, 1, 0, px(5), py(50));
    EXPECT_TRUE(edge(px(2), px(5), py(50), band));
    EXPECT_TRUE(edge(px(2), px(5), py(20), band));
    EXPECT_EQ(output::drz_point(191, 1, px(3.5), py(35)), middle) << "the band is filled";
    windowevents().imagemove(1, 1, 0, px(7), py(70));
    EXPECT_FALSE(edge(px(2), px(5), py(50), band));
    EXPECT_TRUE(edge(px(2), px(7), py(70), band));
    // A move on another window draws nothing on this one.
    windowevents().imagemove(2, 1, 0, px(8), py(80));
    EXPECT_TRUE(edge(px(2), px(7), py(70), band));
    windowevents().imageup(1, 1, 0, px(7), py(70));
    EXPECT_FALSE(edge(px(2), px(7), py(70), band));
    EXPECT_TRUE(model::zoom().selstarted.isEmpty()) << "taken while drawing";
    o.plotdone = QStringLiteral("o");
    windowevents().imagemove(1, 0, 0, px(9), py(90));
    EXPECT_EQ(model::zoom().seldone, "o");
    EXPECT_FALSE(state().bandshown);
    // A move with no press held draws no band while drawing either.
    model::zoom().selstarted.clear();
    model::zoom().seldone.clear();
    o.plotdone.clear();
    windowevents().imagemove(1, 0, 0, px(4), py(40));
    EXPECT_FALSE(state().bandshown);
}

// The handlers divide picture y by the window's correction; a window that
// no load has sized reads as 1.
TEST_F(Handlers, PictureYIsDividedByTheClientRatio) {
    auto& w = state();
    w.pgclientratio[1] = 2;
    windowevents().imagemove(1, 0, 0, 100, 300);
    EXPECT_FLOAT_EQ(w.mousey, 150);
    windowevents().imagedown(1, 1, 0, 100, 300);
    EXPECT_FLOAT_EQ(w.downy, 150);
    windowevents().imageup(1, 1, 0, 120, 320);
    EXPECT_FLOAT_EQ(w.upy, 160);
    w.pgclientratio[1] = 0;
    windowevents().imagemove(1, 0, 0, 100, 300);
    EXPECT_FLOAT_EQ(w.mousey, 300);
}

TEST_F(Handlers, ZoomscaleBorderPointsAreOutside) {
    auto& w = state();
    w.selx1 = 3, w.selx2 = 6, w.sely1 = 30, w.sely2 = 70;
    zoomscale();
    for (int k = 0; k < 11; ++k) EXPECT_EQ(model::zoom().selflags[1][k], (k == 4 || k == 5) ? 1 : 0) << k;
    w.selx1 = 6, w.selx2 = 3, w.sely1 = 70, w.sely2 = 30;
    zoomscale();
    for (int k = 0; k < 11; ++k) EXPECT_EQ(model::zoom().selflags[2][k], (k == 4 || k == 5) ? 1 : 0) << k;
    // An empty rectangle marks nothing and keeps the scales.
    output::state().zoomnew.clear();
    w.selx2 = 6;
    zoomscale();
    EXPECT_EQ(model::zoom().selflags[1][4], 0);
    EXPECT_TRUE(output::state().zoomnew.isEmpty());
}

// A zoom starts the x axis at the rectangle's left bound, even on a set
// whose plot was given a fixed x origin.
TEST_F(Handlers, ZoomStartsTheXAxisAtTheRectangle) {
    auto& w = state();
    auto& a = model::dataset();
    a.xshiftauto = QStringLiteral("n");
    a.xshiftval = 0;
    w.selx1 = 3, w.selx2 = 6, w.sely1 = 30, w.sely2 = 70;
    zoomscale();
    EXPECT_EQ(a.xshiftauto, QStringLiteral("O"));
    EXPECT_FLOAT_EQ(float(scales::state().xshift), -3.0f);
}

TEST_F(Handlers, ClickMachine) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::deque<int16_t> answers;
        int asked;
        std::function<bool()> check;
    };
    auto& w = state();
    auto& c = core::state();
    auto& o = output::state();
    int docouts = 0;
    windowevents().docout = [&](int16_t) { ++docouts; };
    std::vector<double> runs;
    serieshooks().progsuit5 = [&](double, double, double, double, int16_t m) { runs.push_back(m); };
    const std::vector<Case> cases{
        {"close request becomes confirmation",
         [&] { output::state().closereq = "o"; },
         {},
         0,
         [&] { return output::state().closeconf == "o"; }},
        {"confirmation is cleared",
         [&] { output::state().closeconf = "o"; },
         {},
         0,
         [&] { return output::state().closeconf == "n"; }},
        {"statistics stay silent", [&] { c.modid = "statistic1"; }, {}, 0, [] { return true; }},
        {"detection stays silent",
         [&] { c.modid = QStringLiteral("détection"); },
         {},
         0,
         [] { return true; }},
        {"introduction dismissed",
         [&] {
             w.introstate = "OO";
             if (forms::Form* d = messages::defaultWindow(1)) d->showForm();
         },
         {},
         0,
         [&] {
             forms::Form* d = messages::existingWindow(1);
             return w.introstate == "OOO" && d && !d->isVisible();
         }},
        // "P" marks the introduction without showing it: the click on the
        // new graph is the user's, and asks.
        {"introduction marked but not shown",
         [&] {
             w.introstate = "OO";
             if (forms::Form* d = messages::existingWindow(1)) d->hideForm();
         },
         {1},
         1,
         [&] { return w.introstate == "OO" && docouts == 1; }},
        {"OK ends the viewing", [] {}, {1}, 1, [&] { return docouts == 1 && o.goonanswer == 1; }},
        {"Cancel stays on the graph", [] {}, {2}, 1, [&] { return o.printkeymode == "en1" && docouts == 0; }},
        {"Cancel reruns the keyboard filtering",
         [&] { w.filtopts[1] = 1; },
         {2},
         1,
         [&] { return runs == std::vector<double>{2}; }},
        {"pending fractal choice",
         [&] {
             w.fracpending = "o";
             w.filtopts[2] = 1;
         },
         {},
         0,
         [&] { return o.goonanswer == 2 && runs == std::vector<double>{3} && w.fracpending.isEmpty(); }},
    };
    for (const Case& k : cases) {
        const model::Guard keep;
        docouts = 0;
        runs.clear();
        asked.clear();
        k.setup();
        answers = k.answers;
        mig_image1_click();
        EXPECT_EQ(asked.size(), k.asked) << k.name;
        EXPECT_TRUE(k.check()) << k.name;
    }
    windowevents().docout = {};
}

TEST_F(Handlers, FeigenbaumRatioIsRecorded) {
    const testsupport::PointSep point; // the texts below hold the point
    auto& w = state();
    w.optfeigen = QStringLiteral("1");
    // The ratio file's routines leave the graph the name of its layout,
    // which its redraws and the print preview go by.
    core::state().procname = QStringLiteral("prog1a");
    int16_t key = 'f';
    image_keypress(key);
    EXPECT_EQ(w.feigenrec, "o");
    EXPECT_EQ(core::state().procname, "prog1a");
    const double xs[] = {3, 1 + std::sqrt(6.0), 3.544090};
    const char keys[] = {'1', '2', '3'};
    for (int i = 0; i < 3; ++i) {
        w.mousex = px(xs[i]);
        key = keys[i];
        image_keypress(key);
    }
    EXPECT_EQ(core::state().procname, "prog1a");
    const QStringList l = loglines("faba.txt");
    ASSERT_EQ(l.size(), 2);
    const double d = (double(w.feigvals[2]) - w.feigvals[1]) / (double(w.feigvals[3]) - w.feigvals[2]);
    const double closed = (std::sqrt(6.0) - 2) / (3.544090 - 1 - std::sqrt(6.0));
    EXPECT_NEAR(d, closed, 2e-3);
    EXPECT_TRUE(l[1].startsWith("15/12/2026  13:05:07 - data file : ")) << l[1].toStdString();
    EXPECT_TRUE(l[1].endsWith(" : constante Faigenbaum =" + rt::Format(d, "0.######"))) << l[1].toStdString();
    EXPECT_TRUE(l[1].contains(" : constante Faigenbaum =4.75")) << l[1].toStdString();
    // Any other key ends the recording.
    key = 'x';
    image_keypress(key);
    EXPECT_TRUE(w.feigenrec.isEmpty());
}

// A page of text shown before any graph has no scale: a key that does not
// read the mouse's position (Escape, a letter) asks nothing.
TEST_F(Handlers, KeysOverAPageWithoutScaleAskNothing) {
    scales::state().pgex[1] = 0;
    layouts::state().posh = 0;
    state().mousex = 0;
    for (int16_t key : {int16_t(27), int16_t('x'), int16_t('O')}) {
        image_keypress(key);
        EXPECT_TRUE(asked.isEmpty()) << key << ": " << asked.join(" | ").toStdString();
        EXPECT_NE(core::state().abortflag, "O");
    }
}

TEST_F(Handlers, NNamesTheCurveWithItsDataX) {
    // The curve names come from the data set's curve file.
    QByteArray curves;
    for (const char* n : {"alpha", "beta"}) {
        testsupport::XyCurve k;
        k.name = n;
        curves += testsupport::curverecord(k);
    }
    core::state().curfile2 = testsupport::writefile(cache.path(), QStringLiteral("set2"), curves);
    layouts::state().xlabexp = 2; // labels read x / 100
    state().mousex = px(5);
    state().mousey = py(50);
    int16_t key = 'N';
    image_keypress(key);
    const QStringList t = texts(screen);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.last(), "alpha");
}

TEST_F(Handlers, RightClickClosesOrRecordsNamedParameters) {
    auto& o = output::state();
    windowevents().imageup(1, 2, 0, 50, 50);
    EXPECT_EQ(output::state().closereq, "o");
    EXPECT_NE(o.viewdone, 0);
    EXPECT_EQ(o.replotflag, "n");
    mig_image1_click();
    EXPECT_EQ(output::state().closeconf, "o");

    output::state().fractimg = QStringLiteral("O");
    QStringList recorded;
    serieshooks().dbmdladd = [&](const QString& n, int16_t, double, double, double, double, double, double,
                                 int32_t, int32_t) { recorded << n; };
    serieshooks().tboxt = [](int16_t, int16_t, int16_t, std::array<int16_t, 6>& f) -> int16_t {
        f = {0, 0, 0, 0, 1, 0};
        return 1;
    };
    for (const rt::PromptReply& r : {rt::PromptReply::cancel(), rt::PromptReply::answer("   "),
                                     rt::PromptReply::answer("a name longer than twenty")}) {
        auto old = rt::promptSeam().set([&](const rt::PromptRequest&) { return r; });
        windowevents().imageup(1, 2, 0, 50, 50);
        rt::promptSeam().set(old);
    }
    EXPECT_EQ(recorded, QStringList{"a name longer than t"});
}

} // namespace
} // namespace graphwin

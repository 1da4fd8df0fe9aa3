/*
 * Checks link placement, rib closing, trace output, layer choice and error reporting by drawing
 * short records on a small grid of horizontal lines. The fixture rebuilds the shared state for
 * each test, sends the trace to a temporary folder and collects message boxes instead of showing
 * them. Line height tells which table a point came from, and x tells the direction in which the
 * fraction was measured, so the expected numbers can be worked out by hand.
 */
#include "zelmcurvano/bellows/drawing.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixes the decimal separator for one scope, so that "0.25" parses alike on every machine; the
// destructor sets it to NUL again, even when an assertion leaves the test early.
struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

bellows::LineRec horizontal(double y) {
    bellows::LineRec l;
    l.x2 = 10, l.y1 = y, l.y2 = y;
    return l;
}

// Lines 1..4 from (0, 10(i-1)) to (10, 10(i-1)); border 1 one below, border 2
// one above each.
struct Drawing : testsupport::StateTest {
    // Holds the trace file, so it must outlive the drawing calls and the read in trace().
    QTemporaryDir dir;
    QStringList boxes;
    void SetUp() override {
        testsupport::freshstate();
        auto& s = bellows::state();
        s = bellows::State{};
        core::state().lang = QStringLiteral("A");
        core::state().worknames[9] = dir.filePath(QStringLiteral("bellows.doc"));
        s.linetab.assign(5, {});
        s.border1tab.assign(5, {});
        s.border2tab.assign(5, {});
        for (int i = 1; i <= 4; ++i) {
            s.linetab[i] = horizontal(10.0 * (i - 1));
            s.border1tab[i] = horizontal(10.0 * (i - 1) - 1);
            s.border2tab[i] = horizontal(10.0 * (i - 1) + 1);
        }
        fresh(8);
        // Keeps each message text and answers OK at once, which lets tests count the reported
        // failures.
        rt::messageSeam().set([this](const rt::MessageRequest& r) {
            boxes << r.text;
            return int16_t(rt::btnOK);
        });
    }
    void TearDown() override {
        rt::fileCloseAll();
        rt::messageSeam().set({});
    }
    // One slot more than the records, because record 1 reads slot 0 as its predecessor. The pair
    // and the counters are untouched; they need drawreset.
    static void fresh(int n) {
        auto& s = bellows::state();
        s.linkrecs.assign(size_t(n) + 1, {});
        s.linklines.assign(size_t(n) + 1, {});
        s.diaglines1.assign(size_t(n) + 1, {});
        s.diaglines2.assign(size_t(n) + 1, {});
    }
    // Closes the work file before reading it back, so what was written is on disk. The text ends
    // in CR LF, so the split leaves an empty last item, which is dropped. Call it after the last
    // record to be checked.
    QStringList trace() {
        rt::fileClose(core::state().worktable[1][9]);
        QFile f(core::state().worknames[9]);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        l.removeLast();
        if (!l.isEmpty()) l.removeFirst(); // the work file's opening stamp
        return l;
    }
};

TEST_F(Drawing, PlacesLinkPointsByShapeKindModelAndPair) {
    Sep guard(QLatin1Char('.'));
    struct Case {
        int16_t shaped;
        const char* model;
        const char* previous; // the record in slot 1, drawn first
        const char* record;   // the record in slot 2
        double ax, ay, bx, by;
    };
    const Case cases[] = {
        {0, "develop", "0.5:3:4", "0.25:1-0.75:2", 2.5, 1, 7.5, 9},
        {0, "develop", "0.5:3:4", "0.25:2-0.75:3", 7.5, 11, 7.5, 19},
        {0, "develop", "0.5:3:4", "0.4:2:3", 4, 11, 4, 19},
        {0, "develop", "0.5:3:4", "<creux>0.4:2:3", 4, 11, 4, 19},
        {1, "compact", "0.5:3:4", "<sommet>0.25:2-0.75:3", 7.5, 11, 7.5, 19},
        {1, "develop", "0.5:3:4", "<sommet>0.25:2-0.75:3", 2.5, 11, 7.5, 19},
        {1, "compact", "0.5:3:4", "<sommet>0.4:2:3", 4, 11, 4, 19},
        {1, "compact", "0.5:3:4", "<creux>0.25:2-0.75:3", 2.5, 10, 7.5, 20},
        {1, "compact", "<sommet>0.5:3:4", "0.25:2-0.75:3", 7.5, 11, 7.5, 19},
        {1, "compact", "0.5:3:4", "0.25:2-0.75:3", 2.5, 10, 7.5, 20},
        {1, "compact", "<x>0.5:3:4", "<y>0.25:2-0.75:3", 2.5, 10, 7.5, 20},
    };
    auto& s = bellows::state();
    for (const Case& c : cases) {
        fresh(2);
        bellows::drawreset();
        s.ribshaped = c.shaped;
        s.linesmodel = QString::fromLatin1(c.model);
        // Drawn first so that slot 1 holds the name which an unnamed second record inherits.
        bellows::bellowsdraw(QString::fromLatin1(c.previous), 1, 0);
        bellows::bellowsdraw(QString::fromLatin1(c.record), 2, 0);
        const auto& l = s.linklines[2];
        // The fractions are kept in single precision.
        EXPECT_NEAR(l.x1, c.ax, 1e-6) << c.record << " " << c.model << " " << c.shaped;
        EXPECT_NEAR(l.y1, c.ay, 1e-6) << c.record << " " << c.model << " " << c.shaped;
        EXPECT_NEAR(l.x2, c.bx, 1e-6) << c.record << " " << c.model << " " << c.shaped;
        EXPECT_NEAR(l.y2, c.by, 1e-6) << c.record << " " << c.model << " " << c.shaped;
    }
    // The fields of a tagged two-percent record; both names stored trimmed.
    fresh(2);
    // The shaped, compact setting of the last table row is still in force here.
    bellows::bellowsdraw("<sommet>0.25:1-0.75:2", 1, 0);
    const auto& r = s.linkrecs[1];
    EXPECT_EQ(r.attr, "sommet");
    EXPECT_FLOAT_EQ(r.pcta, 0.25f);
    EXPECT_FLOAT_EQ(r.pctb, 0.75f);
    EXPECT_EQ(r.linea, 1);
    EXPECT_EQ(r.lineb, 2);
    EXPECT_EQ(s.curpair, "1:2");
    // A long tag keeps its first 15 characters; ">" before "<" is no tag.
    bellows::bellowsdraw("<abcdefghijklmnopqrst>0.5:1:2", 2, 0);
    EXPECT_EQ(s.linkrecs[2].attr, "abcdefghijklmno");
    // No box means that no record so far has raised a run-time error.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Drawing, RunsCountersAndTrace) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    // Lines are 10 long, so a step of 0.125 in the fraction is 1.25, exactly one inter-rib width.
    // Eighths are exact in binary, which permits exact comparison of the distances.
    s.interrib = 1.25f;
    bellows::drawreset();
    const char* records[] = {"0.125:2:3", "0.25:2:3",        "0.375:2:3",      "0.125:3:4",
                             "0.5:2:3",   "0.125:2-0.125:3", "0.25:2-0.375:3", "<t>0.5:2:3"};
    // Record 5 returns to pair 2:3 after 3:4 and starts again at 0. Record 6 has the two-percent
    // form but the same pair, so the run goes on.
    const int16_t runs[] = {0, 1, 2, 0, 0, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
        bellows::bellowsdraw(QString::fromLatin1(records[i]), int16_t(i + 1), 0);
        EXPECT_EQ(s.linkrecs[size_t(i + 1)].runidx, runs[i]) << records[i];
    }
    // Records 2, 3: both sides 1.25 apart (closed); record 6: 3.75 apart on
    // both (open); record 7: side a 1.25 apart, side b 2.5 (odd); the named
    // record 8 closes nothing with cut-off ribs.
    EXPECT_EQ(s.clsrb, 2);
    EXPECT_EQ(s.opnrb, 1);
    EXPECT_EQ(s.anorb, 1);
    // Diagonal 2 on side a joins record 1 at 1.25 to record 2 at 2.5.
    EXPECT_DOUBLE_EQ(s.diaglines1[2].x1, 1.25);
    EXPECT_DOUBLE_EQ(s.diaglines1[2].x2, 2.5);
    // Side b of record 7 is not closed, so its slot keeps the zero it was given by fresh.
    EXPECT_DOUBLE_EQ(s.diaglines2[7].x2, 0);

    const QStringList t = trace();
    ASSERT_GE(t.size(), 6);
    EXPECT_EQ(t[0], "main line 1 :  ; point a : 0, 10\t ; point b : 10, 10");
    EXPECT_EQ(t[1], "main line 2 :  ; point a : 0, 20\t ; point b : 10, 20");
    EXPECT_EQ(t[2], "volet : 2:3 ; n° rib : 1 ; lk point a : 1.25, 11\t ; lk point b : 1.25, 19");
    EXPECT_EQ(t[3], "volet : 2:3 ; n° rib : 2 ; lk point a : 2.5, 11\t ; lk point b : 2.5, 19");
    EXPECT_TRUE(t[5].startsWith("main line 1 :  ; point a : 0, 20"));
    // Two trace lines before each change of pair, one per record.
    EXPECT_EQ(t.size(), 8 + 2 * 3);

    // Shaped ribs: only named records close, against the previous link.
    fresh(3);
    bellows::drawreset();
    EXPECT_EQ(s.opnrb + s.anorb + s.clsrb, 0);
    s.ribshaped = 1;
    // Record 1 is named but has run 0, so it closes nothing. Record 2 is unnamed and does not
    // close either, yet it is the link at 2.5 that record 3, at 5, is measured against.
    bellows::bellowsdraw("<sommet>0.125:2:3", 1, 0);
    bellows::bellowsdraw("0.25:2:3", 2, 0);
    bellows::bellowsdraw("<sommet>0.5:2:3", 3, 0);
    EXPECT_EQ(s.clsrb, 1); // 2.5 apart: differs from the inter-rib width on both sides
    EXPECT_EQ(s.opnrb + s.anorb, 0);
}

TEST_F(Drawing, ResetStartsANewPairRun) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    // Leaves pair 2:3 remembered. Without the reset below, the next record would continue that run
    // and get index 1, as the differing fractions play no part in the comparison.
    bellows::bellowsdraw("0.1:2:3", 1, 0);
    fresh(2);
    bellows::drawreset();
    bellows::bellowsdraw("0.2:2:3", 1, 0);
    EXPECT_EQ(s.linkrecs[1].runidx, 0);
    EXPECT_EQ(s.opnrb + s.anorb + s.clsrb, 0);
}

TEST_F(Drawing, LayersByNameAndCondition) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    s.linkattrs[1] = "sommet", s.linkattrs[2] = "creux";
    s.linklayermode = "atr";
    // The tag may also stand after the fraction. In this mode the layer is the slot of the name in
    // linkattrs plus one, an unlisted name gives 0 and an unnamed record gives 1.
    EXPECT_EQ(bellows::bellowsdraw("0.4\t<creux>:2:3", 1, 0), 3);
    EXPECT_EQ(bellows::bellowsdraw("<sommet>0.4:2:3", 2, 0), 2);
    EXPECT_EQ(bellows::bellowsdraw("<other>0.4:2:3", 3, 0), 0);
    EXPECT_EQ(bellows::bellowsdraw("0.4:2:3", 4, 0), 1);
    s.linklayermode = "%";
    s.condvalues[1] = 0.5f;
    // A named record still goes through attrlayer first, even in this mode; the unnamed ones below
    // reach the condition code with their two fractions. 0.4 and 0.6 lie on either side of the
    // value 0.5 and give 2, while 0.5 and 0.6 give 1.
    EXPECT_EQ(bellows::bellowsdraw("<sommet>0.4:2:3", 5, 5), 1);
    EXPECT_EQ(bellows::bellowsdraw("0.4:2-0.6:3", 6, 5), 2);
    EXPECT_EQ(bellows::bellowsdraw("0.5:2-0.6:3", 7, 5), 1);
    EXPECT_EQ(bellows::bellowsdraw("0.5:2:3", 8, 12), 1);
}

TEST_F(Drawing, BadRecordIsReportedAndAbandonsTheCommand) {
    // The fraction "x" is not a number, so the failure comes while parsing, before any point is
    // placed.
    EXPECT_EQ(bellows::bellowsdraw("x:2:3", 1, 0), 0);
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(boxes.size(), 1);
    boxes.clear();
    core::state().abortflag.clear();
    EXPECT_EQ(bellows::bellowsdraw("0.5:2:9", 2, 0), 0);
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(boxes.size(), 1);
}

} // namespace

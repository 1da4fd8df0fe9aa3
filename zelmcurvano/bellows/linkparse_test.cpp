/*
 * Exercises the record parser, the link reader and the layer choice on the shared bellows state,
 * which the fixture renews before each test. Message boxes are caught by a handler that records
 * their text and supplies the answer, so a test can tell a quiet refusal from a reported failure.
 * Tests of the link reader first fill a small table of lines with easy coordinates, and compare
 * the resulting segments with values worked out by hand.
 */
#include "zelmcurvano/bellows/linkparse.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/geometry.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace {

// Fixes the decimal separator for one scope, so results do not hang on the machine's locale. The
// destructor hands back the null character even when a test leaves early.
struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

struct LinkParse : testsupport::StateTest {
    QStringList boxes;
    // Read when a box appears, so a test may change it between two calls.
    int16_t answer = rt::btnYes;
    void SetUp() override {
        testsupport::freshstate();
        core::state().lang = QStringLiteral("A");
        rt::messageSeam().set([this](const rt::MessageRequest& r) {
            boxes << r.text;
            return r.wantAnswer ? answer : int16_t(rt::btnOK);
        });
    }
    // The handler captures this and must not outlive the test.
    void TearDown() override { rt::messageSeam().set({}); }
};

// One call of the parser: line1 and line2 before it, then the expected word and both lines after
// it.
struct Case {
    const char* record;
    int16_t maxline;
    int16_t l1in, l2in;
    const char* word;
    int16_t l1out, l2out;
};

TEST_F(LinkParse, RecordWordsAndLines) {
    Sep guard(QLatin1Char('.'));
    // The bad rows also pin down what is left in the lines: "0.25:3:27" stores 3 and then refuses
    // 27, while "0.25:x:7" stops before anything is stored.
    const Case cases[] = {
        {"* comment", 26, 0, 0, "com", 0, 0},     {"", 26, 0, 0, "leer", 0, 0},
        {"  0 ", 26, 0, 0, "nul", 0, 0},          {"\t0", 26, 0, 0, "nul", 0, 0},
        {"0.0", 26, 2, 5, "ok1", 2, 5},           {"[2:5]", 4, 0, 0, "bad", 2, 0},
        {"[2:5]", 26, 0, 0, "oksec", 2, 5},       {"[0:5]", 26, 0, 0, "bad", 0, 0},
        {"0.25", 26, 0, 0, "badmsg", 0, 0},       {"0.25-0.5", 26, 3, 0, "badmsg", 3, 0},
        {"0.25", 26, 2, 5, "ok1", 2, 5},          {"1.00001", 26, 2, 5, "bad", 2, 5},
        {"-0.1", 26, 2, 5, "bad", 2, 5},          {"0,5", 26, 2, 5, "ok1", 2, 5},
        {"0.25-0.75", 26, 2, 5, "ok2", 2, 5},     {"0.25-1.5", 26, 2, 5, "bad", 2, 5},
        {"0.25:3:7", 26, 0, 0, "ok3", 3, 7},      {"0.25:3:27", 26, 0, 0, "bad", 3, 0},
        {"0.25:3-0.75:7", 26, 0, 0, "ok4", 3, 7}, {"0.25:3:7-0.1", 26, 0, 0, "bad", 0, 0},
        {"0.25:3", 26, 0, 0, "bad", 0, 0},        {"0.25:x:7", 26, 0, 0, "bad", 0, 0},
        {"0.4\t<creux>", 26, 2, 5, "ok1", 2, 5},  {"abc", 26, 2, 5, "bad", 2, 5},
    };
    for (const Case& c : cases) {
        QString section = QStringLiteral("none");
        // The flag starts at a value the parser does not set itself; these rows do not check it.
        int16_t l1 = c.l1in, l2 = c.l2in, flag = 7;
        const QString word =
            bellows::linkrecordparse(1, QString::fromUtf8(c.record), c.maxline, section, l1, l2, flag);
        EXPECT_EQ(word, QString::fromLatin1(c.word)) << c.record;
        EXPECT_EQ(l1, c.l1out) << c.record;
        EXPECT_EQ(l2, c.l2out) << c.record;
        // A section record comes back whole, brackets included; after any other word the caller's
        // text must be unchanged.
        EXPECT_EQ(section, word == "oksec" ? QString::fromLatin1(c.record) : QStringLiteral("none"))
            << c.record;
    }
    // Every refusal in the table is an ordinary result; none goes through the failure message.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LinkParse, AttributesCountChangesAndTags) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    QString section;
    int16_t l1 = 1, l2 = 2, flag = 0;
    // first defaults to 0, so calls continue the same file unless a 1 is passed.
    auto parse = [&](const char* r, int16_t first = 0) {
        return bellows::linkrecordparse(first, QString::fromLatin1(r), 26, section, l1, l2, flag);
    };
    EXPECT_EQ(parse("0.4\t<creux>", 1), "ok1");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(s.linkattrs[1], "creux");
    // The tab is removed and the tag cut off, leaving the bare fraction.
    EXPECT_EQ(s.linkbody, "0.4");
    // a, a, b: two changes; a, b, a: three.
    for (const char* r : {"0.1<a>", "0.2<a>", "0.3<b>"}) parse(r);
    // The count goes on from creux in slot 1: a takes slot 2, the repeated a none, and b slot 3.
    EXPECT_EQ(s.nbattr, 3);
    // Passing 1 restarts the count, so the 3 below comes from these records alone.
    parse("0.1<a>", 1), parse("0.2<b>"), parse("0.3<a>");
    EXPECT_EQ(s.nbattr, 3);
    EXPECT_EQ(s.linkattrs[3], "a");
    // A long tag is cut to 15 characters; what follows the tag is dropped.
    EXPECT_EQ(parse("0.5<abcdefghijklmnopqrst>junk", 1), "ok1");
    EXPECT_EQ(s.lastattr, "abcdefghijklmno");
    // ">" before "<" is no tag.
    flag = 5;
    EXPECT_EQ(parse("0.5>x<", 1), "bad");
    EXPECT_EQ(flag, 5);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LinkParse, TheHundredAndFirstChangeIsRefused) {
    auto& s = bellows::state();
    QString section;
    int16_t l1 = 1, l2 = 2, flag = 0;
    // Two names in turn make every record a change, which fills exactly 100 slots; slot 100 gets
    // creux as 100 is even.
    for (int k = 1; k <= 100; ++k) {
        const QString r = QStringLiteral("0.5<") + (k % 2 ? "sommet" : "creux") + ">";
        bellows::linkrecordparse(k == 1 ? 1 : 0, r, 26, section, l1, l2, flag);
    }
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(boxes.isEmpty());
    // The record itself is still accepted; what is refused is a slot for its attribute, shown by
    // flag 0 and the empty slot 101.
    EXPECT_EQ(bellows::linkrecordparse(0, "0.5<sommet>", 26, section, l1, l2, flag), "ok1");
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], core::msg(1321));
    EXPECT_EQ(s.linkattrs[100], "creux");
    EXPECT_EQ(s.linkattrs[101], "");
    // Every later tagged record repeats the notice.
    bellows::linkrecordparse(0, "0.5<sommet>", 26, section, l1, l2, flag);
    EXPECT_EQ(boxes.size(), 2);
    // A new file starts counting again.
    bellows::linkrecordparse(1, "0.5<sommet>", 26, section, l1, l2, flag);
    EXPECT_EQ(s.nbattr, 1);
    EXPECT_EQ(flag, 1);
}

TEST_F(LinkParse, UnexpectedFailureAsksWhetherToGoOn) {
    QString section;
    int16_t l1 = 0, l2 = 0, flag = 0;
    answer = rt::btnYes;
    // A number this large raises an error inside the check instead of being judged out of range,
    // so the user is asked and Yes gives "err".
    EXPECT_EQ(bellows::linkrecordparse(1, "[99999999999:2]", 26, section, l1, l2, flag), "err");
    answer = rt::btnNo;
    // The fraction is valid, so parsing gets as far as the oversized line number and fails there.
    EXPECT_EQ(bellows::linkrecordparse(1, "0.5:99999999999:2", 26, section, l1, l2, flag), "errx");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], core::msg(257));
}

// Two lines from (0,0)-(10,0) and (0,10)-(10,20), four lines in all.
void fourlines() {
    auto& s = bellows::state();
    // Slot 0 is unused, as lines count from 1. The link tables have six slots, enough for links 1
    // to 5.
    s.linetab.assign(5, {});
    s.linetab[1].x2 = 10;
    s.linetab[2].y1 = 10, s.linetab[2].x2 = 10, s.linetab[2].y2 = 20;
    s.linetab[3].x1 = 100, s.linetab[3].x2 = 200;
    s.linetab[4].x1 = 0, s.linetab[4].y1 = 40, s.linetab[4].x2 = 40, s.linetab[4].y2 = 0;
    s.linkrecs.assign(6, {});
    s.linklines.assign(6, {});
}

TEST_F(LinkParse, LinkTextsGiveFractionsLinesAndLinkLine) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    fourlines();
    // Layer 1 because the link has no attribute and code 0 makes no comparison.
    EXPECT_EQ(bellows::linkattrparse("0.25:3-0.75:4", 1, 0), 1);
    const auto& r = s.linkrecs[1];
    EXPECT_FLOAT_EQ(r.pcta, 0.25f);
    EXPECT_FLOAT_EQ(r.pctb, 0.75f);
    EXPECT_EQ(r.linea, 3);
    EXPECT_EQ(r.lineb, 4);
    EXPECT_DOUBLE_EQ(s.linklines[1].x1, 125);
    EXPECT_DOUBLE_EQ(s.linklines[1].y1, 0);
    EXPECT_DOUBLE_EQ(s.linklines[1].x2, 30);
    EXPECT_DOUBLE_EQ(s.linklines[1].y2, 10);

    bellows::linkattrparse("0,5:1:2", 2, 0);
    EXPECT_FLOAT_EQ(s.linkrecs[2].pctb, 0.5f);
    EXPECT_EQ(s.linkrecs[2].linea, 1);
    EXPECT_EQ(s.linkrecs[2].lineb, 2);
    EXPECT_DOUBLE_EQ(s.linklines[2].x1, 5);
    EXPECT_DOUBLE_EQ(s.linklines[2].y2, 15);

    bellows::linkattrparse("0:1-1:2", 3, 0);
    EXPECT_DOUBLE_EQ(s.linklines[3].x1, 0);
    EXPECT_DOUBLE_EQ(s.linklines[3].x2, 10);
    EXPECT_DOUBLE_EQ(s.linklines[3].y2, 20);
}

TEST_F(LinkParse, LinkLayersByAttributeAndCondition) {
    Sep guard(QLatin1Char('.'));
    auto& s = bellows::state();
    fourlines();
    s.linkattrs[1] = "a", s.linkattrs[2] = "b", s.linkattrs[3] = "top";
    s.linklayermode = "atr";
    // top sits in slot 3, hence layer 4, wherever the tag stands in the text.
    EXPECT_EQ(bellows::linkattrparse("<top>0.5:1:2", 1, 0), 4);
    // Three letters and twelve spaces: the attribute is padded to its full 15.
    EXPECT_EQ(s.linkrecs[1].attr, "top            ");
    EXPECT_EQ(bellows::linkattrparse("0.5:1:2<top>", 2, 0), 4);
    EXPECT_EQ(bellows::linkattrparse("0.5:1:2", 3, 0), 1);
    // A name in no slot gives 0, while the empty tag below counts as no attribute and falls to the
    // condition.
    EXPECT_EQ(bellows::linkattrparse("<other>0.5:1:2", 4, 0), 0);
    EXPECT_EQ(bellows::linkattrparse("<>0.5:1:2", 5, 0), 1);
    EXPECT_EQ(s.linkrecs[5].attr.trimmed(), "");

    // An untagged text keeps the record's attribute: start from fresh records.
    fourlines();
    s.linklayermode = "%";
    s.condvalues[1] = 0.5f;
    // top is still in slot 3, but outside "atr" mode a known attribute gives layer 1.
    EXPECT_EQ(bellows::linkattrparse("<top>0.9:1:2", 1, 5), 1);
    // Code 5 asks for a fraction below 0.5: 0.2 passes for the first end, and that is enough.
    EXPECT_EQ(bellows::linkattrparse("0.2:1-0.8:2", 2, 5), 2);
    EXPECT_EQ(bellows::linkattrparse("0.6:1-0.8:2", 3, 5), 1);
    EXPECT_EQ(bellows::linkattrparse("0.6:1:2", 4, 5), 1);
}

TEST_F(LinkParse, ConditionLayersTable) {
    auto& s = bellows::state();
    s.condvalues[1] = 0.5f;
    struct C {
        int16_t code;
        float a, b;
        int16_t layer;
    };
    // Values equal to the limit separate the strict codes from the others: 0.5 against 0.5 is
    // inside for code 1 and outside for 5 and 6. Codes 0, -2 and 10 make no comparison.
    const C cases[] = {
        {1, 0.5f, 0.9f, 2}, {1, 0.6f, 0.9f, 1}, {2, 0.1f, 0.5f, 2},  {2, 0.1f, 0.4f, 1},  {3, 0.4f, 0.9f, 2},
        {4, 0.6f, 0.1f, 2}, {5, 0.5f, 0.5f, 1}, {5, 0.9f, 0.49f, 2}, {6, 0.5f, 0.5f, 1},  {6, 0.51f, 0.1f, 2},
        {7, 0.5f, 0.1f, 2}, {7, 0.4f, 0.6f, 1}, {0, 0.1f, 0.1f, 1},  {-2, 0.1f, 0.1f, 1}, {10, 0.1f, 0.1f, 1},
    };
    for (const C& c : cases)
        EXPECT_EQ(bellows::conditionlayer(c.code, c.a, c.b), c.layer) << c.code << " " << c.a;
    // Joined conditions from the condition parser: inside both / either.
    EXPECT_EQ(bellows::layercondition(">0.2 and <0.4"), 8);
    // These calls rely on the operators and limits layercondition has just left in the state, so
    // the order matters. Here 0.3 alone meets both halves.
    EXPECT_EQ(bellows::conditionlayer(8, 0.3f, 0.9f), 2);
    EXPECT_EQ(bellows::conditionlayer(8, 0.1f, 0.1f), 1);
    // Both ends are above 0.2 but neither is below 0.4, so the second half fails.
    EXPECT_EQ(bellows::conditionlayer(8, 0.5f, 0.9f), 1);
    EXPECT_EQ(bellows::layercondition("<0.2 or >0.8"), 9);
    // 0.9 is above 0.8, which is enough for either; 0.5 and 0.6 in the next call meet neither
    // half.
    EXPECT_EQ(bellows::conditionlayer(9, 0.5f, 0.9f), 2);
    EXPECT_EQ(bellows::conditionlayer(9, 0.5f, 0.6f), 1);
}

} // namespace

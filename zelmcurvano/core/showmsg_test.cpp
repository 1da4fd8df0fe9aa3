/*
 * Checks the message box from its parts up to the whole. The style decoding and the code array are
 * tested as plain functions on tables of cases; showmsg itself runs against a scripted seam that
 * supplies the button and records the request. The recorded request and the shared state are then
 * compared with what the parts should have produced.
 */
#include "runtime/seams.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Writes the expected codes as a short string; the character '0' stands for the number 0, which is
// how a missing icon is decoded.
std::array<int16_t, 4> letters(const char* s) {
    std::array<int16_t, 4> a{};
    for (int i = 0; i < 4; ++i) a[i] = s[i] == '0' ? int16_t(0) : int16_t(s[i]);
    return a;
}

} // namespace

// Covers single parts and sums of them. 4148 is 4096 + 48 + 4 and gives "ecaa"; 547 is 512 + 32 +
// 3 and gives "dbcb"; 16452 is 16384 + 64 + 4 and gives "edac". The 6 lies past the last button
// set and gives 'x'.
TEST(ShowmsgStyle, DecodesTheStyleWordFromTheTopDown) {
    struct Case {
        int style;
        const char* codes; // button set, icon, default, fourth ('0' = none)
    };
    const Case cases[] = {
        {36, "ebab"}, {292, "ebbb"}, {64, "adab"}, {4148, "ecaa"}, {0, "a0ab"},     {16, "aaab"},
        {17, "baab"}, {18, "caab"},  {35, "dbab"}, {291, "dbbb"},  {21, "faab"},    {276, "eabb"},
        {49, "bcab"}, {50, "ccab"},  {6, "x0ab"},  {547, "dbcb"},  {16384, "a0ac"}, {16452, "edac"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodestyle(int16_t(c.style)), letters(c.codes)) << c.style;
}

// Each of the three areas starts at its fixed place however short the one before it is, and the
// place after its last character holds 0.
TEST(ShowmsgCodes, LayoutOfTheCodeArray) {
    const QString title = QStringLiteral("été");
    CodeText ct = buildcodetext(QStringLiteral("a€"), productName, title);
    EXPECT_EQ(ct.codes[0], 'a');
    EXPECT_EQ(ct.codes[1], 128); // the euro sign in Windows-1252
    EXPECT_EQ(ct.codes[2], 0);
    EXPECT_EQ(ct.codes[999], 0);
    // The name is plain ASCII, so its Unicode values equal the Windows-1252 codes.
    for (int i = 0; i < productName.size(); ++i) EXPECT_EQ(ct.codes[1000 + i], productName[i].unicode());
    EXPECT_EQ(ct.codes[1000 + productName.size()], 0);
    EXPECT_EQ(ct.codes[1030], 233);
    EXPECT_EQ(ct.codes[1031], 't');
    EXPECT_EQ(ct.codes[1032], 233);
    EXPECT_EQ(ct.codes[1033], 0);
    EXPECT_EQ(ct.codes[1100], 0);
    EXPECT_EQ(ct.textLen, 2);
    EXPECT_EQ(ct.captionLen, 12);
    EXPECT_EQ(ct.titleLen, 3);
}

// Every input is longer than its area, so a missing bound would show up as a wrong character at
// the start of the next area or in the closing element.
TEST(ShowmsgCodes, CutsLongTextsAndTitles) {
    CodeText ct = buildcodetext(QString(1200, u'x'), productName, QString(90, u'y'));
    EXPECT_EQ(ct.textLen, 1000);
    EXPECT_EQ(ct.codes[999], 'x');
    EXPECT_EQ(ct.codes[1000], 'Z'); // the caption, not the text's 1001st character
    EXPECT_EQ(ct.titleLen, 70);
    EXPECT_EQ(ct.codes[1099], 'y');
    EXPECT_EQ(ct.codes[1100], 0);
    // A caption longer than its 30 places never reaches the title.
    ct = buildcodetext(QString(), QString(40, u'c'), QStringLiteral("t"));
    EXPECT_EQ(ct.codes[1029], 'c');
    EXPECT_EQ(ct.codes[1030], 't');
}

// A carriage return counts towards the line, hence 4 for "ab\r\n". In the case with three line
// feeds the lines measure 4, 1 and 7, so the hint is 7.
TEST(ShowmsgCodes, LineCountAndWidthHint) {
    struct Case {
        QString text;
        int lines, hint;
    };
    const Case cases[] = {
        {QStringLiteral("ab\r\ncdef"), 1, 4},
        {QStringLiteral("abcde"), 0, 1000},
        {QString(), 0, 1000},
        {QStringLiteral("abc\n\nabcdef\nxyzxyzxyzxyz"), 3,
         7}, // text after the last line feed is not measured
        {QStringLiteral("\n"), 1, 1},
        {QString(999, u'a') + QStringLiteral("\n\n"), 1, 1000}, // only the first 1000 characters count
    };
    for (const Case& c : cases) {
        CodeText ct = buildcodetext(c.text, productName, QString());
        EXPECT_EQ(ct.lineCount, c.lines) << c.text.left(30).toStdString();
        EXPECT_EQ(ct.widthHint, c.hint) << c.text.left(30).toStdString();
    }
}

// The tests from here on change or fill the shared state, so they use the state fixture; those
// above call functions that do not touch it.
class Showmsg : public testsupport::StateTest {
  protected:
};

// The box is still asked once and the user presses No, yet the caller gets 1: the recorded request
// proves that the box was not skipped.
TEST_F(Showmsg, WithoutAnswerReturnsOneWhateverTheButton) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{QStringLiteral("question"), rt::btnNo}});
    EXPECT_EQ(showmsg(0, QStringLiteral("question ?"), 36, QStringLiteral("t")), 1);
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_FALSE(box.requests()[0].wantAnswer);
}

// Style 292 and a text with one line feed make every derived field differ from its default. The
// values must appear both in the request and, for caption, style and language, in the state.
TEST_F(Showmsg, WithAnswerReturnsTheButtonAndPassesTheBox) {
    core::state().lang = QStringLiteral("U");
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{QString(), rt::btnNo}});
    EXPECT_EQ(showmsg(1, QStringLiteral("ab\r\ncdef"), 292, QStringLiteral("confirmation")), rt::btnNo);
    const rt::MessageRequest& r = box.requests().at(0);
    EXPECT_TRUE(r.wantAnswer);
    // The code of the letter "U", taken from the first character of the language flag.
    EXPECT_EQ(r.lang, 85);
    EXPECT_EQ(r.caption, QStringLiteral("Zelm-Curvano"));
    EXPECT_EQ(r.title, QStringLiteral("confirmation"));
    EXPECT_EQ(r.text, QStringLiteral("ab\r\ncdef"));
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(r.widthHint, 4);
    EXPECT_EQ(r.style, letters("ebbb"));
    const core::State& ms = core::state();
    EXPECT_EQ(ms.complang, 85);
    EXPECT_EQ(ms.boxstyle, letters("ebbb"));
    EXPECT_EQ(ms.prodcaption, QStringLiteral("Zelm-Curvano"));
}

// Two boxes are scripted in order, one for each call, and the flag changes between them: the
// language code must be read afresh at every box.
TEST_F(Showmsg, LanguageCodeAndCutTextReachTheBox) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QString(), rt::btnOK).expect(QString(), rt::btnOK);
    core::state().lang = QStringLiteral("A");
    showmsg(1, QString(1500, u'x'), 64, QString(100, u't'));
    core::state().lang = QStringLiteral("F");
    showmsg(1, QString(), 0, QString());
    EXPECT_EQ(box.requests()[0].lang, 65);
    EXPECT_EQ(box.requests()[0].text.size(), 1000);
    // The title goes whole: only the code array holds its first 70 codes.
    EXPECT_EQ(box.requests()[0].title, QString(100, u't'));
    EXPECT_EQ(box.requests()[1].lang, 70);
    EXPECT_EQ(box.requests()[1].style, letters("a0ab"));
}

// The box shows its spans highlighted from the bounds alone: the digits of a
// console colour mark would be shown as text.
TEST_F(Showmsg, ColourMarksReachTheBoxAsSpans) {
    // Codes 179 and 180 bound one kind of span, 177 and 178 another. Only digits enclosed by two
    // 180 codes are removed, and only when a 179 is present, so the last case keeps its "7".
    const QChar a(179), b(180), o(177), c(178);
    const struct {
        QString text, shown;
    } cases[] = {
        {QString("retry") + a + " (hint)" + b + "16711680" + b + "\r\n?",
         QString("retry") + a + " (hint)" + b + "\r\n?"},
        {QString(a) + "x" + b + "255" + b, QString(a) + "x" + b},
        // Spans written for the box, and digits outside any mark, stay.
        {QString("n") + a + "span" + b + " 42", QString("n") + a + "span" + b + " 42"},
        {QString(o) + "span" + c + " 16711680", QString(o) + "span" + c + " 16711680"},
        {QString("16711680") + b + "7" + b, QString("16711680") + b + "7" + b},
    };
    for (const auto& k : cases) {
        // A new script for each case, so that its request list holds just the one box checked
        // below.
        rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{QString(), rt::btnOK}});
        showmsg(1, k.text, 16, QStringLiteral("t"));
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_EQ(box.requests()[0].text, k.shown) << k.text.toStdString();
    }
}

// The report surface, the page size and the pause between pages.
#include "zelmcurvano/listedit/report.h"

#include "zelmcurvano/testsupport/listfixture.h"

namespace listedit {
namespace {

class Report : public ListSession {};

// The case of 1639 pixels has a product of 20 * 1639 = 32780, just past the 16-bit limit of 32767.
// The last case needs both roundings: 67.5 rows become 67, and 67 * 8 / 12 gives 44, while the
// unrounded rows would give 45.
TEST_F(Report, PageLinesFollowScreenAndFont) {
    struct Case {
        int16_t height;
        float font;
        int16_t lines;
    } cases[] = {{640, 8, 20}, {768, 10, 19}, {768, 8, 24}, {1639, 8, 51}, {2160, 8, 67}, {2160, 12, 44}};
    for (const Case& k : cases) {
        core::state().scrheight = k.height;
        state().curfontsize = k.font;
        int16_t n = 20;
        EXPECT_EQ(pagelines(n), k.lines) << k.height << " px at " << k.font;
        EXPECT_EQ(n, 20);
    }
}

// The lengths lie on both sides of each limit, 10 and 11, 20 and 21. The name is in entry 1 behind
// an empty one, so a shifted index would show.
TEST_F(Report, PadLabelLengths) {
    struct Case {
        int len, padded;
    } cases[] = {{0, 30}, {10, 30}, {11, 20}, {20, 20}, {21, 21}, {25, 25}};
    for (const Case& k : cases) {
        state().curvelabels = {QString(), QString(k.len, QLatin1Char('a'))};
        int16_t c = 1;
        padlabel(c);
        const QString& got = state().curvelabels[1];
        EXPECT_EQ(got.size(), k.padded) << k.len;
        EXPECT_EQ(got.left(k.len), QString(k.len, QLatin1Char('a')));
        EXPECT_EQ(got.mid(k.len), QString(k.padded - k.len, QLatin1Char('.')));
    }
    int16_t beyond = 5;
    padlabel(beyond); // no entry: nothing happens
    EXPECT_EQ(state().curvelabels.size(), 2u);
}

TEST_F(Report, PauseOnlyWhenThePageIsFull) {
    int16_t page = 20, count = 20;
    EXPECT_EQ(pagepause(count, page, QStringLiteral("head")), 20);
    EXPECT_TRUE(transcript.isEmpty()) << transcript.join('\n').toStdString();

    bool printable = true, cancelable = true;
    rt::ConsoleRequest asked;
    // set gives back the handler it replaces. The handler is kept to be put back at the end,
    // because the lambda below refers to local variables that end with this test.
    auto inner = rt::consoleSeam().set({});
    rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
        asked = r;
        // The button states have to be read during the turn, since pagepause enables both buttons
        // again before it returns.
        printable = state().printenabled;
        cancelable = state().cancelenabled;
        return rt::ConsoleReply::answer(QStringLiteral("typed"));
    });
    struct Case {
        const char* heading;
        const char* printreq;
        QString expect;
    } cases[] = {
        {"Curves", "", "clear\n\"                    Curves\"\n"},
        {"", "o", "clear\n\"                    \"\n"},
    };
    std::vector<float> lines; // print position after the pause
    for (const Case& k : cases) {
        messages::state().printreq = QLatin1String(k.printreq);
        // One line more than the page of 20 holds, so the pause must come.
        count = 21;
        drawn();
        EXPECT_EQ(pagepause(count, page, QLatin1String(k.heading)), 1);
        EXPECT_TRUE(asked.text.contains(QStringLiteral("appuyez sur enter/click on enter")));
        EXPECT_FALSE(asked.needanswer) << "Enter alone goes on";
        EXPECT_EQ(messages::state().f3showcancel, "N");
        EXPECT_EQ(printable, *k.printreq != 'o') << "print button disabled once a print is asked";
        EXPECT_FALSE(cancelable);
        EXPECT_EQ(messages::state().keptanswer, "typed");
        EXPECT_EQ(drawn().toStdString(), k.expect.toStdString());
        lines.push_back(output::drz_getcurrenty(11, 0));
    }
    // After a heading the print position is two lines down, after an empty heading one line down,
    // hence the factor 2.
    EXPECT_FLOAT_EQ(lines[0], 2 * lines[1]) << "an empty line follows a heading only";
    rt::consoleSeam().set(inner);
}

TEST_F(Report, ClosingDuringThePauseEndsTheRun) {
    // The user closes the console instead of answering. With 6 lines on a page of 5 the pause is
    // certain to be reached, and pagepause must then give 0, not the 1 of a new page.
    console.push_back({QStringLiteral("appuyez"), rt::ConsoleReply::close(), QString()});
    int16_t page = 5, count = 6;
    const int32_t before = core::state().cmdcount;
    EXPECT_EQ(pagepause(count, page, QStringLiteral("x")), 0);
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_GT(core::state().cmdcount, before);
    EXPECT_EQ(output::drawelem().curtarget(), 0) << "finimg ran";
}

TEST_F(Report, SurfacesForListingsAndEditorReports) {
    // Both settings start with values other than those expected, so the checks below show that
    // listsurfinit itself changed them.
    messages::state().f3showprint = "N";
    state().listcontext = "coordinates";
    listsurfinit();
    EXPECT_EQ(graphwin::state().graphresize, "o");
    EXPECT_EQ(messages::state().f3showprint, "O");
    EXPECT_TRUE(state().listcontext.isEmpty());
    EXPECT_EQ(output::drz_getscalemode(11, 0), 4);
    forms::Form* def = messages::existingWindow(1);
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->prop(QStringLiteral("commande1"), QStringLiteral("Visible")).value.toBool());
    EXPECT_TRUE(drawn().startsWith(QStringLiteral("clear")));

    // Set back to "n" because listsurfinit has left "o" there, which would hide a missing
    // assignment in graphtextinit. The font size of 10 must come through listfont into
    // curfontsize.
    graphwin::state().graphresize = "n";
    core::state().fontsize = 10;
    graphtextinit();
    EXPECT_EQ(graphwin::state().graphresize, "o");
    EXPECT_EQ(output::drz_getscalemode(11, 0), 1);
    EXPECT_FLOAT_EQ(state().curfontsize, 10);
}

} // namespace
} // namespace listedit

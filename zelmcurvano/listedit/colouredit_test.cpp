// The curve colour editor, its colour dialog answered through the library
// dialog seam.
#include "zelmcurvano/listedit/editors.h"

#include "zelmcurvano/testsupport/listfixture.h"

namespace listedit {
namespace {

class ColourEdit : public EditSession {
  protected:
    std::deque<int32_t> chosen; // the dialog's answers; 0 cancels
    ColourEdit() {
        rt::libDialogSeam().set([this](const rt::LibDialogRequest& r) {
            transcript << QStringLiteral("dialog: ") + r.exportname;
            rt::LibDialogReply a;
            a.result = chosen.empty() ? 0 : chosen.front();
            if (!chosen.empty()) chosen.pop_front();
            return a;
        });
    }
    ~ColourEdit() override { rt::libDialogSeam().set({}); }
    static int curveat(int k) { return 101 + 2 + 62 * (k - 1); }
};

TEST_F(ColourEdit, ChosenColourAndOptionWrittenTogether) {
    make(makelayout(3, 1));
    chosen = {42};
    drawn();
    // Curve 1 kept, curve 2 changed and confirmed, curve 3 kept; then no
    // other parameters and the closing message.
    edit({"F", "", "o", "", "", "", ""});
    QByteArray expect = patched(original, curveat(2) + 52, i16(42));
    expect = patched(expect, 17, i16(1)); // colour option 1: colours of the records
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
    const QString shown = drawn();
    // Option 0: each curve shows its own number as colour; then the new one.
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(shown.contains(core::msg(647) + QStringLiteral(" %1 ").arg(c) + core::msg(649) +
                                   QStringLiteral(" %1\"").arg(c)))
            << shown.toStdString();
    EXPECT_TRUE(
        shown.contains(core::msg(1144) + QStringLiteral(" 2 ") + core::msg(649) + QStringLiteral(" 42")))
        << shown.toStdString();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
}

TEST_F(ColourEdit, DeclinedOrCancelledWritesNothing) {
    make(makelayout(2, 1));
    chosen = {7};
    edit({"F", "o", "n", "", "", ""});
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();

    transcript.clear();
    make(makelayout(2, 1));
    chosen = {0};
    press(89, rt::btnNo);
    edit({"F", "o"});
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();
    EXPECT_TRUE(boxes.empty()) << "the cancelled dialog asks message 89";
}

TEST_F(ColourEdit, CancelAtTheColourQuestionShowsTheMenu) {
    make(makelayout(2, 1));
    // The chooser cancelled at the end: the module is left.
    press(953, rt::btnYes);
    edit({"F", "annul", "annul", "annul"});
    // "files": the menu again, where the cancel goes back to the chooser.
    EXPECT_EQ(transcript.filter(e2e::msg(86)).size(), 2) << conversation().toStdString();
}

} // namespace
} // namespace listedit

// The comment editor and the comment listing.
#include "zelmcurvano/listedit/comments.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/testsupport/listfixture.h"

namespace listedit {
namespace {

class Comments : public EditSession {
  protected:
    // Byte offset of comment record n in a set of one curve of two points.
    static int commentat(int n, int len = 82) { return 101 + 2 + 62 + 2 + 60 + 2 + 2 + len * (n - 1); }
    QByteArray text(const QByteArray& t, int width = 70) const { return t.leftJustified(width, ' ', true); }
};

TEST_F(Comments, OneLineAtATime) {
    struct Case {
        QStringList answers; // from the line number on
        QByteArray stored;
    } cases[] = {
        {{"10", "Nouveau commentaire", ""}, "Nouveau commentaire"},
        {{"10", QString(71, 'a'), QString(70, 'b'), ""}, QByteArray(70, 'b')},
        {{"10", "", ""}, ""}, // an empty text blanks the line
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answers.join(' ').left(20).toStdString());
        transcript.clear();
        make(makelayout(1, 2));
        press(80, rt::btnNo);
        if (k.answers.size() > 3) press(204, rt::btnOK);
        // Menu T, the listing's closing pause, then the line; at the end
        // no other line and the closing message.
        edit(QStringList{"T", ""} + k.answers + QStringList{""});
        EXPECT_EQ(firstdiff(saved(), patched(original, commentat(10) + 1, text(k.stored))), "same")
            << conversation().toStdString();
        EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
        console.clear();
        boxes.clear();
    }
}

TEST_F(Comments, RangeOfLines) {
    make(makelayout(1, 2));
    QStringList prompts{"24", "25"};
    rt::promptSeam().set([&](const rt::PromptRequest& r) {
        transcript << QStringLiteral("prompt: ") + r.prompt;
        return rt::PromptReply::answer(prompts.isEmpty() ? QString() : prompts.takeFirst());
    });
    press(80, rt::btnYes);
    edit({"T", "", "Plage commune", ""});
    QByteArray expect = patched(original, commentat(24) + 1, text("Plage commune"));
    expect = patched(expect, commentat(25) + 1, text("Plage commune"));
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();

    // 3 to 3 is no range.
    transcript.clear();
    make(makelayout(1, 2));
    prompts = {"3", "3"};
    press(80, rt::btnYes);
    press(89, rt::btnNo);
    edit({"T", ""});
    EXPECT_EQ(firstdiff(saved(), original), "same");
    EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
    rt::promptSeam().set({});
}

TEST_F(Comments, LabelsOfTheNonNumericVariable) {
    QByteArray bytes = buildxy(makelayout(1, 2));
    bytes = patched(bytes, 93, i16(5)); // five non-numeric points
    make(bytes);
    rt::promptSeam().set(
        [](const rt::PromptRequest&) { return rt::PromptReply::answer(QStringLiteral("c2")); });
    press(80, rt::btnNo);
    edit({"T", "5", "Rouge", "", ""});
    EXPECT_EQ(firstdiff(saved(), patched(original, commentat(5) + 71, QByteArray("Rouge     "))), "same")
        << conversation().toStdString();
    rt::promptSeam().set({});
}

TEST_F(Comments, LongTextsWrapAndPage) {
    testsupport::XyLayout l = makelayout(1, 2, false, true);
    l.comments[0] = QByteArray(200, 'x');
    make(l);
    drawn();
    // First pause at the 26th row, the closing one answered "annul" lists
    // again; then the editor is left at once.
    console.push_back({QString(), rt::ConsoleReply::answer(QString()), QString()}); // intro
    files.push_back(set);
    say(QString(), QStringLiteral("T"));
    say(e2e::msg(984), QString());
    say(e2e::msg(984), QStringLiteral("annul"));
    say(e2e::msg(984), QString());
    say(e2e::msg(984), QString());
    console.push_back({QString(), rt::ConsoleReply::close(), QString()});
    press(80, rt::btnNo);
    mainwin::dispatch(QStringLiteral("programme"));
    EXPECT_EQ(transcript.filter(e2e::msg(984)).size(), 4) << conversation().toStdString();
    const QString shown = drawn();
    // Line 1 is wrapped into rows of one width, each starting with its
    // number; the listing is shown twice.
    QList<int> parts;
    for (const QString& l : shown.split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("\" x"))) parts << int(l.count(QLatin1Char('x')));
    ASSERT_GE(parts.size(), 4) << shown.left(600).toStdString();
    const int rows = int(parts.size()) / 2;
    EXPECT_EQ(shown.count(QStringLiteral("\"1 \"")), 2 * rows);
    int sum = 0;
    for (int i = 0; i < rows; ++i) {
        sum += parts[i];
        if (i + 1 < rows) { EXPECT_EQ(parts[i], parts[0]); }
    }
    EXPECT_EQ(sum, 200);
    EXPECT_LT(parts[rows - 1], parts[0] + 1);
}

TEST_F(Comments, CancelAtTheEndStartsTheEditorAgain) {
    make(makelayout(1, 2));
    press(80, rt::btnNo);
    // The chooser cancelled at the end: the module is left.
    press(953, rt::btnYes);
    edit({"T", "", "10", "Texte", "", "annul", "annul", "annul"});
    const int end =
        int(transcript.indexOf(QRegularExpression(".*" + QRegularExpression::escape(e2e::msg(72)) + ".*")));
    const int question = int(
        transcript.lastIndexOf(QRegularExpression(".*" + QRegularExpression::escape(e2e::msg(627)) + ".*")));
    ASSERT_GE(end, 0) << conversation().toStdString();
    EXPECT_GT(question, end) << "the nested run opens at the parameter question";
    EXPECT_EQ(transcript.filter(e2e::msg(622)).size(), 1) << "without the introduction";
    EXPECT_EQ(firstdiff(saved(), patched(original, commentat(10) + 1, text("Texte"))), "same");
}

} // namespace
} // namespace listedit

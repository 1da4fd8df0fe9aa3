// The curve parameter editor and the editor module's own dialogue paths.
#include "zelmcurvano/listedit/editors.h"

#include "zelmcurvano/testsupport/listfixture.h"

namespace listedit {
namespace {

class CurveEdit : public EditSession {
  protected:
    // Byte offset of curve k's record in the set's file.
    static int curveat(int k) { return 101 + 2 + 62 * (k - 1); }
};

TEST_F(CurveEdit, WeightNameAndShiftAreSavedExactly) {
    struct Case {
        const char* line;
        QStringList answers; // the value, then the update answer
        int at;              // within the curve record
        QByteArray bytes;    // empty: the file stays as it was
    } cases[] = {
        {"2", {"0,5", ""}, 44, f32(0.5f)},
        {"2", {"1e39", "", "0", "o"}, 44, f32(0)}, // refused once, then weight 0
        {"3", {"Nouveau nom", ""}, 4, QByteArray("Nouveau nom").leftJustified(40, ' ')},
        {"3",
         {"Un nom de courbe beaucoup trop long pour ses quarante places", ""},
         4,
         QByteArray("Un nom de courbe beaucoup trop long pour")},
        {"4", {"-7", ""}, 54, i32(-7)},
        {"1", {"10", ""}, 0, {}}, // message 948: the count is kept, the record rewritten as it was
        {"2", {"3", "non"}, 0, {}},
        {"2", {"3", "N"}, 0, {}},
        {"2", {"3", "no"}, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.line + QStringLiteral(" ") + k.answers.join(' ')).toStdString());
        transcript.clear();
        make(makelayout(2, 3));
        boxes.push_back({e2e::msg(337), rt::btnYes});
        if (*k.line == '1') press(948, rt::btnOK);
        // Menu, parameter question, curve 2, the line, its value, update;
        // then no other parameter, curve or parameters.
        edit(QStringList{"P", "o", "2", k.line} + k.answers + QStringList{"", "", ""});
        const QByteArray expect =
            k.bytes.isEmpty() ? original : patched(original, curveat(2) + k.at, k.bytes);
        EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
        EXPECT_TRUE(console.empty()) << conversation().toStdString();
        console.clear();
        boxes.clear();
    }
}

TEST_F(CurveEdit, RefusedAnswers) {
    struct Case {
        QStringList answers;
        int message;
    } cases[] = {
        {{"0"}, 89},         {{"3"}, 89},
        {{"-1"}, 89},        {{"x", "2", "5"}, 337},
        {{"2", "1,5"}, 337}, {{"2", "4", "2,5"}, 337},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answers.join(' ').toStdString());
        transcript.clear();
        make(makelayout(2, 3));
        press(int16_t(k.message), rt::btnNo);
        edit(QStringList{"P", "o"} + k.answers);
        EXPECT_EQ(firstdiff(saved(), original), "same");
        EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
        console.clear();
        boxes.clear();
    }
}

TEST_F(CurveEdit, LongCurveListPausesAfterTheTwentyFirstLine) {
    make(makelayout(25, 1));
    // A cancel at the curve choice goes back to the parameter question.
    // The chooser cancelled at the end: the module is left.
    press(953, rt::btnYes);
    edit({"P", "o", "", "annul", "annul", "annul"});
    EXPECT_EQ(transcript.filter(QStringLiteral("appuyez sur enter")).size(), 1)
        << conversation().toStdString();
    EXPECT_EQ(transcript.filter(e2e::msg(627)).size(), 2) << "parasel asks the parameter question again";
}

TEST_F(CurveEdit, EditorMenuPaths) {
    make(makelayout(2, 3));
    // "ANNUL" typed in capitals is no cancel at the menu.
    press(89, rt::btnNo);
    edit({"ANNUL"});
    EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
    EXPECT_EQ(transcript.filter(e2e::msg(86)).size(), 1);

    // A cancel at the parameter number sends the general parameter editor
    // back to the menu ("files"); a cancel there chooses the set again.
    transcript.clear();
    files.push_back(set);
    edit({"p", "", "annul", "annul"});
    EXPECT_EQ(transcript.filter(e2e::msg(86)).size(), 3) << conversation().toStdString();
    EXPECT_EQ(transcript.filter(QStringLiteral("open")).size(), 2) << conversation().toStdString();
}

} // namespace
} // namespace listedit

// The general parameter editor through the command "programme": each edit
// saved, merged into the set and compared byte for byte with the set as
// built by hand with the one change.
#include "zelmcurvano/listedit/genparam.h"

#include "runtime/errors.h"
#include "zelmcurvano/testsupport/listfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <functional>

namespace listedit {
namespace {

class GenParam : public EditSession {
  protected:
    // The editor up to the parameter number, then the given answers.
    void run(const QStringList& answers) { edit(QStringList{"P", "n"} + answers); }
};

TEST_F(GenParam, EachEditableParameterIsSavedExactly) {
    struct Case {
        const char* number;
        QStringList answers; // the value question(s)
        std::function<QByteArray(QByteArray)> expect;
    } cases[] = {
        {"2", {"o"}, [](QByteArray b) { return patched(b, 7, "O"); }},
        {"3", {"oui"}, [](QByteArray b) { return patched(b, 8, "O"); }},
        {"4", {"non"}, [](QByteArray b) { return patched(b, 9, "N"); }},
        {"5", {"O"}, [](QByteArray b) { return patched(b, 10, "O"); }},
        {"6", {"3"}, [](QByteArray b) { return patched(b, 11, i16(3)); }},
        {"7", {"8", "", "4+4", "", "x", "3+2"}, [](QByteArray b) { return patched(b, 13, i16(42)); }},
        {"8", {"7"}, [](QByteArray b) { return patched(b, 15, i16(7)); }},
        {"9",
         {"2,5"},
         [](QByteArray b) {
             QByteArray f;
             testsupport::putlef32(f, 2.5f);
             return patched(b, 19, f);
         }},
        {"10", {"20"}, [](QByteArray b) { return patched(b, 23, i16(20)); }},
        {"11", {"60"}, [](QByteArray b) { return patched(b, 25, i16(60)); }},
        {"12", {"2"}, [](QByteArray b) { return patched(b, 17, i16(2)); }},
        {"13", {"o"}, [](QByteArray b) { return patched(b, 77, "O"); }},
        {"17", {"n"}, [](QByteArray b) { return patched(b, 91, "N"); }},
        {"19", {"7"}, [](QByteArray b) { return patched(b, 93, i16(7)); }},
        {"20",
         {"z", "y"},
         [](QByteArray b) { return patched(patched(patched(b, 95, "Y"), 13, i16(9)), 15, i16(5)); }},
        {"22",
         {"Un titre nouveau qui est bien plus long que cinquante caracteres"},
         [](QByteArray b) { return patched(b, 27, "Un titre nouveau qui est bien plus long que cinqua"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        transcript.clear();
        make(makelayout(2, 3));
        // The number, the value(s), then 642 (yes by default) and the
        // three closing questions left at their default no.
        run(QStringList{k.number} + k.answers + QStringList{"", "", "", ""});
        EXPECT_EQ(firstdiff(saved(), k.expect(original)), "same") << conversation().toStdString();
        EXPECT_TRUE(console.empty()) << conversation().toStdString();
        console.clear();
    }
}

TEST_F(GenParam, RefusalsWriteNothing) {
    struct Case {
        QStringList answers;
        int message;
        int16_t button; // the answer to that box
    } cases[] = {
        {{"0"}, 89, rt::btnNo},         {{"23"}, 89, rt::btnNo},       {{"10", "30"}, 337, rt::btnNo},
        {{"6", "2,5"}, 337, rt::btnNo}, {{"12", "x"}, 337, rt::btnNo},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answers.join(' ').toStdString());
        transcript.clear();
        make(makelayout(1, 2));
        press(int16_t(k.message), k.button);
        run(k.answers);
        EXPECT_EQ(firstdiff(saved(), original), "same");
        EXPECT_TRUE(conversation().contains(e2e::msg(int16_t(k.message)))) << conversation().toStdString();
        if (k.message == 337) { EXPECT_EQ(core::state().abortflag, "O"); }
        boxes.clear();
        console.clear();
    }
}

TEST_F(GenParam, NotEditableParametersAndCancel) {
    make(makelayout(1, 2));
    // Parameter 1 is refused after the answer; then 14; then a change to
    // 10 that the cancel at message 642 throws away.
    press(948, rt::btnOK);
    press(817, rt::btnOK);
    run({"1", "5", "", "o", "14", "1", "", "o", "10", "21", "annul", "8", "6", "", "", "", ""});
    EXPECT_EQ(firstdiff(saved(), patched(original, 15, i16(6))), "same") << conversation().toStdString();
    EXPECT_EQ(core::state().parambuf.nblines, 12) << "the record was read again after the cancel";
}

TEST_F(GenParam, ExtendedCommentsOnAndOff) {
    // On: the 2050-byte comments become 5300 bytes, texts padded, and the
    // flag character '0' becomes '!'.
    make(makelayout(1, 2));
    run({"21", "o", "", "", "", ""});
    testsupport::XyLayout ext = makelayout(1, 2, false, true);
    EXPECT_EQ(firstdiff(saved(), patched(buildxy(ext), 96, "!")), "same") << conversation().toStdString();

    // Off, confirmed: back to 82-byte records and a blank flag character.
    transcript.clear();
    make(ext);
    press(938, rt::btnYes);
    run({"21", "n", "", "", "", ""});
    EXPECT_EQ(firstdiff(saved(), patched(buildxy(makelayout(1, 2)), 96, " ")), "same")
        << conversation().toStdString();

    // Off, declined: message 939, the run ends, nothing changes.
    transcript.clear();
    make(ext);
    press(938, rt::btnNo);
    press(939, rt::btnOK);
    run({"21", "n"});
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();
    EXPECT_EQ(core::state().abortflag, "O");
}

TEST_F(GenParam, FailedConversionLeavesTheFormerFiles) {
    make(makelayout(1, 2));
    convertfaulthook() = [] { throw rt::Error(61); };
    boxes.push_back({QString(), rt::btnOK}); // the failure's report
    run({"21", "o", "", "", "", ""});
    convertfaulthook() = nullptr;
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();
}

TEST_F(GenParam, ListShowsTheParameters) {
    const testsupport::PointSep point; // the listing holds the point
    make(makelayout(1, 2));
    say(QString(), QString());
    files.push_back(set);
    say(QString(), QStringLiteral("P"));
    say(QString(), QStringLiteral("n"));
    console.push_back({QString(), rt::ConsoleReply::close(), QString()});
    drawn();
    mainwin::dispatch(QStringLiteral("programme"));
    QString list = drawn();
    list = list.mid(list.lastIndexOf(QStringLiteral("clear\n")) + 6);
    const QStringList rows = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 22) << list.toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("votre choix de modification")));
    struct Row {
        int n;
        const char* value;
    } expect[] = {{1, "1"},  {2, "non"},   {4, "non"}, {6, "1"},    {7, "4"},
                  {8, "3"},  {10, "12"},   {11, "40"}, {13, "non"}, {14, "2.5"},
                  {15, "1"}, {16, "-(0)"}, {18, "X"},  {20, " "},   {21, "non"}};
    for (const Row& r : expect) {
        const QString row = rows[r.n];
        EXPECT_TRUE(row.startsWith('"' + paramlabel(r.n))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(QStringLiteral(": ") + QString::fromUtf8(r.value) + QLatin1Char('"')))
            << row.toStdString();
    }
}

} // namespace
} // namespace listedit

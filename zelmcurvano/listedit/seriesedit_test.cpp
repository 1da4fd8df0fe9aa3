// The editing of a deseasonalisation (.tms) set through "programme".
#include "zelmcurvano/listedit/editors.h"

#include "zelmcurvano/listedit/listfixture.h"

namespace listedit {
namespace {

// A .tms set of n periods: the header, one blank byte, the values.
QByteArray tmsfile(char letter, const std::vector<float>& values) {
    QByteArray b("00000");
    b.append(letter);
    b += i16(int16_t(values.size()));
    b += "deas";
    b.append(' ');
    for (float v : values) b += f32(v) + QByteArray("val ");
    return b;
}

class SeriesEdit : public EditSession {};

TEST_F(SeriesEdit, PeriodicValueIsMergedBack) {
    make(tmsfile('M', {1.5f, 2.5f, 3.5f}), QStringLiteral("saison.tms"));
    edit({"c", "2", "o", "4,25", "n", ""});
    EXPECT_EQ(firstdiff(saved(), tmsfile('M', {1.5f, 4.25f, 3.5f})), "same") << conversation().toStdString();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
}

TEST_F(SeriesEdit, PeriodicityAndCheckedPeriodCount) {
    make(tmsfile('M', {1, 2, 3}), QStringLiteral("saison.tms"));
    boxes.push_back({e2e::msg(337), rt::btnYes});
    boxes.push_back({e2e::msg(337), rt::btnYes});
    // Line 1 takes any first character; line 2 refuses 0 and 2,5, then 2.
    edit({"p", "1", "T", "o", "2", "0", "2,5", "2", "n", ""});
    QByteArray expect = tmsfile('T', {1, 2});
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
    EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
}

TEST_F(SeriesEdit, ValueNumberOutsideThePeriods) {
    for (const char* k : {"0", "4", "-1"}) {
        SCOPED_TRACE(k);
        transcript.clear();
        make(tmsfile('M', {1, 2, 3}), QStringLiteral("saison.tms"));
        press(89, rt::btnNo);
        edit({"c", k});
        EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
        EXPECT_EQ(firstdiff(saved(), original), "same");
        console.clear();
        boxes.clear();
    }
}

} // namespace
} // namespace listedit

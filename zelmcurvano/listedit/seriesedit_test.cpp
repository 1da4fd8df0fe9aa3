// The editing of a deseasonalisation (.tms) set through "programme".
#include "zelmcurvano/listedit/editors.h"

#include "zelmcurvano/testsupport/listfixture.h"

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

// A .lin set: the header, one blank byte, the x values, the y values and
// the quantities with x the slower index.
QByteArray linfile(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                   const std::vector<int32_t>& quantities) {
    QByteArray b("00000");
    b += i16(int16_t(xs.size())) + i16(int16_t(ys.size())) + "linr";
    b.append(' ');
    for (const auto* part : {&xs, &ys, &quantities})
        for (int32_t v : *part) b += i32(v) + QByteArray("val ");
    return b;
}

class SeriesEdit : public EditSession {};

TEST_F(SeriesEdit, QuantityByItsIndices) {
    make(linfile({10, 20}, {1, 2, 3}, {11, 12, 13, 21, 22, 23}), QStringLiteral("rel.lin"));
    drawn();
    // 2-1 is x = 2, y = 1: the fourth quantity, as the listing shows it.
    edit({"v", "2-1", "o", "77", "n", ""});
    EXPECT_EQ(firstdiff(saved(), linfile({10, 20}, {1, 2, 3}, {11, 12, 13, 77, 22, 23})), "same")
        << conversation().toStdString();
    const QString shown = drawn();
    EXPECT_TRUE(shown.contains(QStringLiteral("valeur (x,y)  (2,1)          21"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("dimension x = 2 ; dimension y = 3")));
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    // The number question says which form of answer it takes, on a line of
    // its own (the conversation joins the lines with " | ").
    EXPECT_TRUE(conversation().contains(
        QStringLiteral("entrez : x + (dim x* y) ou  | indices (base 1) x,y sous la forme : 'x-y' -> 2-1")))
        << conversation().toStdString();
}

TEST_F(SeriesEdit, ChangedDimensionKeepsEachValueInItsPlace) {
    make(linfile({10, 20}, {1, 2, 3}, {11, 12, 13, 21, 22, 23}), QStringLiteral("rel.lin"));
    boxes.push_back({e2e::msg(337), rt::btnYes});
    edit({"p", "1", "0", "3", "n", ""});
    // x = 3 is new: its criterion value and its three quantities are 0,
    // with a blank tag.
    QByteArray expect = linfile({10, 20, 0}, {1, 2, 3}, {11, 12, 13, 21, 22, 23, 0, 0, 0});
    for (int r : {3, 13, 14, 15}) expect = patched(expect, 14 + 8 * (r - 1) + 4, "    ");
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
}

TEST_F(SeriesEdit, CriterionValue) {
    make(linfile({10, 20}, {1, 2, 3}, {11, 12, 13, 21, 22, 23}), QStringLiteral("rel.lin"));
    edit({"c", "y", "2", "o", "55", "n", ""});
    EXPECT_EQ(firstdiff(saved(), linfile({10, 20}, {1, 55, 3}, {11, 12, 13, 21, 22, 23})), "same")
        << conversation().toStdString();
}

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

// The .tms and .lin listings of "progintero": values, paging by 25 and the
// order of the quantities.
#include "zelmcurvano/listedit/LISTZ.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/listfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

namespace listedit {
namespace {

class SeriesList : public EditSession {
  protected:
    // Queues one file choice and the answers in order, then runs the command. The abort flag is
    // shared state and is reset first, since a leftover "O" would end the listing at its first
    // turn.
    void list(const QStringList& answers) {
        files.push_back(set);
        for (const QString& a : answers) say(QString(), a);
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("progintero"));
        rt::fileCloseAll();
    }
    // One 8-byte record: the 4-byte number and a blank 4-byte tag.
    static QByteArray value(int32_t v) { return i32(v) + "    "; }
    QStringList lines(const QString& shown, const char* start) {
        QStringList out;
        // Drawn texts stand in quotes, so the opening quote ties the match to the start of a text.
        for (const QString& l : shown.split('\n'))
            if (l.startsWith('"' + QString::fromUtf8(start))) out << l;
        return out;
    }
};

TEST_F(SeriesList, DeseasonalisationWithoutPeriods) {
    make(QByteArray("00000M") + i16(0) + "deas" + ' ', QStringLiteral("serie.tms"));
    // One answer for the turn after the header and one for the closing turn.
    list({"", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    const QString shown = drawn();
    // The closing quote right after the 0 pins the whole number, so a count such as 01 would not
    // pass.
    EXPECT_TRUE(shown.contains(QStringLiteral("\"\tnombre de périodes/number of periods0\"")))
        << shown.toStdString();
    // The title is printed before the loop, so it shows even with no rows.
    EXPECT_EQ(shown.count(QStringLiteral("valeurs périodiques/periodic values")), 1);
    EXPECT_TRUE(lines(shown, "période n°").isEmpty());
}

TEST_F(SeriesList, DeseasonalisationValuesPageByTwentyFive) {
    const testsupport::PointSep point; // the listing holds the point
    QByteArray tms = QByteArray("00000M") + i16(30) + "deas" + ' ';
    // Halves are exact in a float, so the texts compared below carry no rounding: 1 gives 0.5 and
    // 30 gives 15.
    for (int i = 1; i <= 30; ++i) tms += f32(float(i) / 2) + "    ";
    make(tms, QStringLiteral("serie.tms"));
    // The middle answer is for the pause between the pages.
    list({"", "", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    const QString shown = drawn();
    const QStringList v = lines(shown, "période n°  ");
    // Stops the test here on a wrong count, before v[0] and v[29] are read.
    ASSERT_EQ(v.size(), 30);
    EXPECT_EQ(v[0], QStringLiteral("\"période n°  1\t0.5\""));
    EXPECT_EQ(v[29].toStdString(), "\"période n°  30\t15\"") << v.join(QLatin1Char('|')).toStdString();
    // A page of 25 lines: one pause, and the title again after it.
    EXPECT_EQ(shown.count(QStringLiteral("valeurs périodiques/periodic values")), 2);
    // The first turn says "appuyer", not "appuyez", so this counts the page pause alone.
    EXPECT_EQ(conversation().count(QStringLiteral("appuyez sur enter")), 1);
}

TEST_F(SeriesList, LinearRelationQuantitiesInTableOrder) {
    // Dimensions 2 and 3 make 2 + 3 + 6 = 11 records: the x values, the y values, then the
    // quantities of x = 1 before those of x = 2.
    QByteArray lin = QByteArray("00000") + i16(2) + i16(3) + "linr" + ' ';
    for (int v : {10, 20, 100, 200, 300, 11, 12, 13, 21, 22, 23}) lin += value(v);
    make(lin, QStringLiteral("table.lin"));
    // Eleven rows stay under a page of 25, so no answer is needed for a pause.
    list({"", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    const QString shown = drawn();
    const QString ten(10, ' ');
    EXPECT_EQ(lines(shown, "critère x"), (QStringList{"\"critère x/criterium x  1" + ten + "10\"",
                                                      "\"critère x/criterium x  2" + ten + "20\""}));
    EXPECT_EQ(lines(shown, "critère y").size(), 3);
    const QStringList q = lines(shown, "valeur (x,y)");
    ASSERT_EQ(q.size(), 6) << conversation().toStdString();
    // The pairs follow the record order; a listing with x as the faster index would put (2,1)
    // second and fail.
    const char* pairs[] = {"(1,1)", "(1,2)", "(1,3)", "(2,1)", "(2,2)", "(2,3)"};
    const int values[] = {11, 12, 13, 21, 22, 23};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q[i],
                  "\"valeur (x,y)  " + QLatin1String(pairs[i]) + ten + QString::number(values[i]) + '"');
}

TEST_F(SeriesList, CancelAtTheFirstTurnGoesBackToTheChoice) {
    QByteArray tms = QByteArray("00000M") + i16(1) + "deas" + ' ' + f32(2) + "    ";
    make(tms, QStringLiteral("serie.tms"));
    // A second file choice, besides the one list() adds, because the annul leads back to the
    // opening of a file.
    files.push_back(set);
    // The annul ends the first pass after its header; the two empty answers serve the first and
    // closing turns of the second pass.
    list({"annul", "", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    EXPECT_EQ(conversation().count(QStringLiteral("open: ")), 2) << conversation().toStdString();
}

} // namespace
} // namespace listedit

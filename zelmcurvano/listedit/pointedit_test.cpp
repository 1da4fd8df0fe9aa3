// The point and weight editors, and the day numbers of typed dates.
#include "zelmcurvano/listedit/pointedit.h"

#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/testsupport/listfixture.h"

namespace listedit {
namespace {

// The Julian day number of a Julian-calendar date, by the usual integer
// formula, as an independent count to compare with.
int64_t julianday(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so that a leap day falls at its end: a is 1 for January and
    // February and 0 from March on, and mm runs from 0 for March to 11 for February. For 29
    // February 2004, a = 1, yy = 6803 and mm = 11.
    const int64_t a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    // Adds the day, the days of the months before it, 365 days a year and a leap day every fourth
    // year: 29 + 337 + 2483095 + 1700 - 32083 = 2453078 for 29 February 2004.
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - 32083;
}

TEST(DateToDay, AgainstTheJulianDayCount) {
    for (int32_t y : {2, 3, 4, 5, 100, 1800, 1900, 1999, 2000, 2003, 2004, 2100, 9999, 40000}) {
        for (int16_t m = 1; m <= 12; ++m) {
            for (int16_t d : {1, 15, 28}) {
                // datetoday takes its arguments by non-const reference, so it gets copies, and the
                // loop variables stay as they are for julianday and the failure text.
                int32_t yy = y;
                int16_t mm = m, dd = d;
                // Taking off 1721423 makes 1 January of year 1 day 1 in the independent count. 1
                // January of year 2 is then day 366, as in the table below. The years start at 2
                // because datetoday gives 0 for the years 0 and 1.
                ASSERT_EQ(datetoday(yy, mm, dd), julianday(y, m, d) - 1721423) << y << "-" << m << "-" << d;
            }
        }
    }
    struct Case {
        int32_t y;
        int16_t m, d;
        int32_t day;
    } cases[] = {{2, 1, 1, 366}, {4, 12, 31, 1461}, {0, 5, 5, 0}, {1, 5, 5, 0}};
    for (Case k : cases) EXPECT_EQ(datetoday(k.y, k.m, k.d), k.day) << k.y;
    int32_t y = 2004;
    int16_t feb = 2, mar = 3, apr = 4, may = 5, d28 = 28, d29 = 29, d31 = 31, d1 = 1;
    EXPECT_EQ(datetoday(y, feb, d29), datetoday(y, feb, d28) + 1);
    y = 2003;
    EXPECT_EQ(datetoday(y, feb, d29), datetoday(y, mar, d1)) << "days are not checked against the month";
    EXPECT_EQ(datetoday(y, apr, d31), datetoday(y, may, d1));
}

class PointEdit : public EditSession {
  protected:
    PointEdit() { registercomponent(); }
    ~PointEdit() override { core::trelvanrelease(); }
    // Byte offset of point record k, counted from 1 through all curves. The points follow 62 bytes
    // for each curve and take 30 bytes each: pointat(2, 5) = 101 + 2 + 124 + 2 + 120 = 349. The
    // weights of the six points start 2 bytes after the place a seventh point would have.
    static int pointat(int curves, int k) { return 101 + 2 + 62 * curves + 2 + 30 * (k - 1); }
    // The weight record of point k, in a set of 2 curves of 3 points.
    static int weightat(int k) { return pointat(2, 7) + 2 + 14 * (k - 1); }
};

// Each "o" accepts a change and the next answer is the new value; a decimal comma is accepted. The
// whole file is compared, so a byte changed outside the four fields at offsets 349, 357, 365 and
// 367 fails the test too.
TEST_F(PointEdit, PointFieldsAreSavedExactly) {
    make(makelayout(2, 3));
    drawn();
    // Record 5 is point 2 of curve 2.
    edit({"C", "5", "o", "9,5", "o", "-3", "o", "1", "o", "7", "", "n", ""});
    QByteArray expect = patched(original, pointat(2, 5), f64(9.5));
    expect = patched(expect, pointat(2, 5) + 8, f64(-3));
    expect = patched(expect, pointat(2, 5) + 16, i16(1));
    expect = patched(expect, pointat(2, 5) + 18, i32(7));
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
    // The located point's lines are light magenta, the rest as before.
    QString colour;
    // A pen line holds for the text lines after it, so the colour is carried along the loop until
    // the next pen line.
    for (const QString& l : screen.lines()) {
        if (l.startsWith(QStringLiteral("pen "))) colour = l.section(QLatin1Char(' '), 1, 1);
        if (l.contains(QStringLiteral("la courbe :2"))) {
            EXPECT_EQ(colour.toStdString(), "#ff00ff") << l.toStdString();
        }
        if (l.contains(QStringLiteral("valeur des données courantes"))) {
            EXPECT_NE(colour.toStdString(), "#ff00ff");
        }
    }
    const QString shown = drawn();
    EXPECT_TRUE(shown.contains(QStringLiteral("la courbe :2"))) << "record 5 lies in curve 2";
    EXPECT_TRUE(shown.contains(QStringLiteral("point numéro              :2 de cette courbe")))
        << shown.toStdString();
    EXPECT_TRUE(console.empty());
}

TEST_F(PointEdit, DateTypedAsYearMonthDay) {
    QByteArray bytes = buildxy(makelayout(1, 3));
    bytes[10] = 'O'; // abscissae are dates
    make(bytes);
    // An abscissa that is a date takes three answers, year, month and day, but is saved as one day
    // number in a double: 731655 for this date.
    edit({"C", "2", "o", "2004", "2", "29", "", "", "", "", "n", ""});
    const QByteArray expect = patched(original, pointat(1, 2), f64(double(julianday(2004, 2, 29) - 1721423)));
    EXPECT_EQ(firstdiff(saved(), expect), "same") << conversation().toStdString();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
}

TEST_F(PointEdit, WeightOfAPoint) {
    make(makelayout(2, 3, true));
    edit({"W", "5", "", "o", "2,25", "", "n", ""});
    // The value is a 32-bit float 10 bytes into the 14-byte weight record, here at offset 467 + 10
    // = 477. 2,25 has an exact float form, so the bytes can be compared.
    EXPECT_EQ(firstdiff(saved(), patched(original, weightat(5) + 10, f32(2.25f))), "same")
        << conversation().toStdString();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
}

TEST_F(PointEdit, PointWithoutWeightWritesNothing) {
    testsupport::XyLayout l = makelayout(2, 3, true);
    // Index 1 is curve 2, which holds records 4 to 6, so record 5 is a point without a weight.
    l.curves[1].weights.clear();
    make(l);
    press(1121, rt::btnYes);
    edit({"W", "5", "", "o", "7", "", "n", ""});
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();
    EXPECT_TRUE(boxes.empty());

    // The same record again, now with No in box 1121: the run is abandoned instead of going on,
    // and the file is still untouched.
    transcript.clear();
    press(1121, rt::btnNo);
    edit({"W", "5"});
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(firstdiff(saved(), original), "same");
}

TEST_F(PointEdit, RecordNumberOutsideTheSet) {
    // Six records exist, so 0 and 7 lie just outside; 2,5 is no whole number and x is no number.
    // All four must lead to box 337.
    for (const char* k : {"0", "7", "2,5", "x"}) {
        SCOPED_TRACE(k);
        transcript.clear();
        make(makelayout(2, 3));
        press(337, rt::btnNo);
        edit({"C", k});
        EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
        EXPECT_EQ(firstdiff(saved(), original), "same");
        // Leftovers of a failed round must not answer the questions of the next one.
        console.clear();
        boxes.clear();
    }
}

TEST_F(PointEdit, ParametersAfterThePointsGoToTheParameterQuestion) {
    make(makelayout(1, 3));
    edit({"C", "1", "", "", "", "", "", "n", "o", "annul"});
    EXPECT_EQ(transcript.filter(e2e::msg(627)).size(), 1) << conversation().toStdString();
}

} // namespace
} // namespace listedit

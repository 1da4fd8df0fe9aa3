// Date labels of the graduations on both sides and the date-parameter check.
#include "zelmcurvano/scales/datelabels.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <chrono>

using namespace scales;

namespace {

// Fixture that captures what both output sides print. The family prog1a is neither prog2 nor
// prog3, so the years in the records are taken as they stand, without 1900 added.
class DateLabels : public scalestest::DrawTest {
  protected:
    DateLabels() {
        core::state().procname = QStringLiteral("prog1a");
        model::dataset().datestyle = QStringLiteral("actuel");
        previewon();
        output::calcoutmode(false);
    }
    // Fills both records from a serial day number as the x graduations do.
    void setdate(int32_t serial) {
        auto& t = core::trelvanobj();
        int32_t sr = serial;
        int16_t m = t.month2(sr);
        QString lg = core::state().lang;
        XDatePart d;
        d.dyear = t.year2(sr);
        d.dday = t.day2(sr);
        // Both month fields get the same name here, so tests built on this helper cannot tell
        // which of the two a label used; the long-range test below gives them different names for
        // that reason.
        d.dmonth = d.dmonthy = t.moslit(m, lg);
        state().xdatescr = state().xdateprn = d;
    }
    QStringList screentexts() { return texts(screen); }
    QStringList printertexts() { return texts(printer); }
};

} // namespace

TEST_F(DateLabels, DaysMonthsAndYearsAgreeWithTheCalendar) {
    using namespace std::chrono;
    static const char* en[] = {"jan", "feb", "mar", "apr", "may", "jun",
                               "jul", "aug", "sep", "oct", "nov", "dec"};
    core::state().lang = QStringLiteral("A");
    state().xshift = -700000;
    // The component counts a 29 February 1900: from March 1900 on its serials
    // are those of the calendar from 31 December 1899.
    const sys_days base = sys_days{year{1900} / January / 1} - days{1};
    // 366 days past the base is 1 January 1901 and the last possible serial, 73049 days past it,
    // is 31 December 2099. The step of 37 days is longer than a month, so the samples drift
    // through the days of the month and reach leap years as well.
    for (int32_t serial = 693610 + 366; serial < 693610 + 73050; serial += 37) {
        const year_month_day ymd{base + days{serial - 693610}};
        if (int(ymd.year()) < 1901 || int(ymd.year()) > 2099) continue;
        setdate(serial);
        screen.reset();
        labdayx();
        model::dataset().datemode = 1;
        labdatex(4);
        const QString month = QString::fromLatin1(en[unsigned(ymd.month()) - 1]);
        const QStringList t = screentexts();
        ASSERT_EQ(t.size(), 2);
        // One blank is the separator and the other comes from the four-place month pattern.
        EXPECT_EQ(t[0], QString::number(unsigned(ymd.day())) + QStringLiteral("  ") + month) << serial;
        EXPECT_EQ(t[1], month + QStringLiteral(" .") + QString::number(int(ymd.year()))) << serial;
    }
}

TEST_F(DateLabels, LongRangeFormsOnBothSides) {
    struct Case {
        int16_t mode, digits;
        const char* style;
        int32_t year;
        const char *screen, *printer1, *printer2; // printer2 empty: one piece
    } cases[] = {
        {1, 0, "actuel", 1985, "jan .85", "jan", ".85"},
        {1, 0, "actuel", 1905, "jan .5", "jan", ".5"},
        {1, 0, "actuel+", 2004, "jan .2004", "jan", ".2004"},
        {1, 0, "histo", 1850, "jan .1850", "jan", ".1850"},
        {1, 2, "actuel", 1985, "jan .1985", "jan", ".1985"},
        {4, 1, "actuel", 1985, "jan .1985", "jan", ".1985"},
        {3, 0, "actuel", 1985, "85", "85", ""},
        {3, 4, "actuel", 1985, "1985", "1985", ""},
        {1, 5, "actuel", 1985, "", "", ""},
    };
    // The magnitude 700000 lies beyond the limit in twodigits, so the "actuel" rows with digits 0
    // take the short form; 600000 further down lies under it and brings back the full 1985.
    state().xshift = -700000;
    for (const auto& c : cases) {
        screen.reset();
        printer.reset();
        model::dataset().datemode = c.mode;
        model::dataset().datestyle = QString::fromLatin1(c.style);
        // The month names differ on purpose: the long-range labels must take the fourth field,
        // "jan", and a "jun" in the output would mean the short-range field was used.
        state().xdatescr = state().xdateprn = {c.year, QStringLiteral("jun"), 1, QStringLiteral("jan")};
        labdatex(c.digits);
        labdatexp(c.digits);
        const QStringList s = screentexts(), p = printertexts();
        EXPECT_EQ(s.join(QLatin1Char('|')), QString::fromLatin1(c.screen)) << c.year << " " << c.digits;
        // The printer gets month and year as two pieces without the blank that joins them on the
        // screen. An unknown digits value such as 5 must leave both sides without any output, not
        // even the month.
        QStringList want;
        if (*c.printer1) want << QString::fromLatin1(c.printer1);
        if (*c.printer2) want << QString::fromLatin1(c.printer2);
        EXPECT_EQ(p, want) << c.year << " " << c.digits;
    }
    // The two-digit form needs dates from 1900 on.
    state().xshift = -600000;
    model::dataset().datemode = 1;
    model::dataset().datestyle = QStringLiteral("actuel");
    screen.reset();
    labdatex(0);
    EXPECT_EQ(screentexts(), QStringList{QStringLiteral("jan .1985")});
    // Families 2 and 3 hold the year less 1900.
    core::state().procname = QStringLiteral("prog2b");
    // labdatex leaves 1985 in the record after printing, so a further call would need 85 stored
    // again.
    state().xdatescr.dyear = 85;
    screen.reset();
    labdatex(4);
    EXPECT_EQ(screentexts(), QStringList{QStringLiteral("jan .1985")});
}

TEST_F(DateLabels, ShortRangeFormsMonthNamesAndShadowMode) {
    auto& a = model::dataset();
    state().xdatescr = state().xdateprn = {1985, QStringLiteral("jan"), 15, QStringLiteral("jan")};
    labdayx();
    labdayxp();
    a.datemode = 2;
    labdayx();
    labdayxp();
    // With datemode 2 the screen still uses the four-place pattern and keeps its leading blank,
    // whereas the printer switches to three places and prints "jan" bare.
    EXPECT_EQ(screentexts(), (QStringList{QStringLiteral("15  jan"), QStringLiteral(" jan")}));
    EXPECT_EQ(printertexts(),
              (QStringList{QStringLiteral("15"), QStringLiteral(" jan"), QStringLiteral("jan")}));
    // Month names of the component: French under "U", "***" outside 1..12.
    auto& t = core::trelvanobj();
    QString lg = QStringLiteral("U");
    int16_t m = 2;
    EXPECT_EQ(t.moslit(m, lg), QStringLiteral("fev"));
    m = 13;
    EXPECT_EQ(t.moslit(m, lg), QStringLiteral("***"));
    a.datemode = 1;
    state().xdatescr = {1985, QStringLiteral("***"), 7, QStringLiteral("***")};
    screen.reset();
    labdayx();
    EXPECT_EQ(screentexts(), QStringList{QStringLiteral("7  ***")});
    core::state().scrshadowmode = 1;
    EXPECT_EQ(scrtext(QStringLiteral("jan")), QString());
}

TEST_F(DateLabels, DateParameterCheckOncePerSet) {
    struct Case {
        double range;
        int16_t field;
        // The rows with 31 and 30 pin the limit: setting 3 is refused from 31 on and still
        // accepted at 30.
        bool warned;
    } cases[] = {{40, 3, true}, {20, 2, true}, {40, 2, false}, {20, 3, false}, {31, 3, true}, {30, 3, false}};
    for (const auto& c : cases) {
        boxes.clear();
        core::state().xmin = 1000;
        core::state().xmax = 1000 + c.range;
        core::state().parambuf.dateopt = c.field;
        core::state().datechecked[1] = 0;
        // Starting datemode at the setting under test shows both outcomes: it stays as it is when
        // the setting suits the range and falls to 1 when it does not.
        model::dataset().datemode = c.field;
        chkdateparam();
        EXPECT_EQ(boxes.size(), c.warned ? 1 : 0) << c.range;
        if (c.warned) { EXPECT_TRUE(boxes[0].contains(core::msg(982))); }
        EXPECT_EQ(model::dataset().datemode, c.warned ? 1 : c.field);
        EXPECT_EQ(core::state().datechecked[1], 1);
        EXPECT_EQ(core::state().parambuf.dateopt, c.field); // the record itself is kept
    }
}

/*
 * Checks the conversions between dates and counts in both directions, first as plain functions and
 * then through whole question sessions. The conversion tests walk long ranges day by day and
 * compare the results with the component itself, the standard chrono calendar and the system's
 * date command. The session tests script the replies of the input prompt and the message box, in
 * the order in which datecalc must ask.
 */
#include "zelmcurvano/acquisition/datecalc.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QProcess>
#include <chrono>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using namespace std::chrono;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

class DateCalc : public testsupport::StateTest {
  protected:
    DateCalc() {
        testsupport::ensurecomponent();
        core::state().lang = "F";
        core::state().abortflag = "N";
        rt::setDecimalSepForTests(QLatin1Char('.'));
    }
    // The tests use decimal texts such as "86399.6", so the constructor fixes the separator to a
    // point. It outlives the fixture object, so it is set back to a null QChar here; otherwise the
    // point would still be set for later tests.
    ~DateCalc() override { rt::setDecimalSepForTests(QChar()); }
    static QString m(int16_t n) { return core::msg(n); }
    static rt::PromptReply say(const char* t) { return rt::PromptReply::answer(QString::fromUtf8(t)); }
};

// The component's numbering is Gregorian within each year, but counts every
// fourth year as leap between years: from 1600 to 2200 every date still
// comes back from its number.
TEST_F(DateCalc, EveryDayFrom1600To2200ComesBackFromItsNumber) {
    auto& t = core::trelvanobj();
    int32_t previous = 0;
    for (sys_days d = year{1600} / 1 / 1; d <= sys_days{year{2200} / 12 / 31}; d += days{1}) {
        const year_month_day ymd{d};
        int16_t dd = int16_t(unsigned(ymd.day())), mm = int16_t(unsigned(ymd.month()));
        int32_t yy = int32_t(ymd.year());
        const QString count = datetocount(DateUnit::Days, dd, mm, yy, 0);
        int32_t n = count.toInt();
        // Strictly greater, so no two dates share a number; gaps are allowed, since the count may
        // skip a value at a New Year.
        ASSERT_GT(n, previous) << yy << "-" << mm << "-" << dd;
        previous = n;
        ASSERT_EQ(t.year2(n), yy) << n;
        ASSERT_EQ(t.month2(n), mm) << n;
        ASSERT_EQ(t.day2(n), dd) << n;
    }
    // Ties the constant d70 to the component: the two must agree on the day number of 1 January
    // 1970.
    EXPECT_EQ(datetocount(DateUnit::Days, 1, 1, 1970, 0), QString::number(d70));
}

TEST_F(DateCalc, SecondsFrom1970AreUnixTimeFrom1901To2100) {
    const sys_days epoch = year{1970} / 1 / 1;
    int step = 0;
    for (sys_days d = year{1901} / 1 / 1; d <= sys_days{year{2100} / 12 / 31}; d += days{1}, ++step) {
        const year_month_day ymd{d};
        // Gives each day another time of day: step 1 gives 7919 s, which is 2:11:59. 7919 shares
        // no factor with 86400, so no time repeats within the 73049 days, and the product stays
        // below the int limit.
        const int32_t tod = (step * 7919) % 86400;
        const int64_t expect = (sys_seconds{d} + seconds{tod} - sys_seconds{epoch}).count();
        const QString count = datetocount(DateUnit::Unix, int16_t(unsigned(ymd.day())),
                                          int16_t(unsigned(ymd.month())), int32_t(ymd.year()), tod);
        ASSERT_EQ(count.toLongLong(), expect) << count.toStdString();
        if (step % 97) continue;
        DateParts back;
        ASSERT_TRUE(counttodate(DateUnit::Unix, count, back));
        ASSERT_EQ(back.year, int32_t(ymd.year()));
        ASSERT_EQ(back.month, int16_t(unsigned(ymd.month())));
        ASSERT_EQ(back.day, int16_t(unsigned(ymd.day())));
        ASSERT_EQ(back.hours * 3600 + back.minutes * 60 + back.seconds, tod) << count.toStdString();
    }
    // And against date(1) itself for a few instants.
    for (const char* when :
         {"1901-01-01 00:00:00", "1969-12-31 23:59:59", "2038-01-19 03:14:08", "2100-12-31 12:34:56"}) {
        // This needs a date command that takes -d, as GNU date does; -u and the UTC suffix keep
        // the local time zone out of the result. The third instant is 2147483648 s, one past the
        // largest signed 32-bit value, so the count must not pass through an int32_t.
        QProcess p;
        p.start("date", {"-u", "-d", QString::fromLatin1(when) + " UTC", "+%s"});
        ASSERT_TRUE(p.waitForFinished());
        const QString expect = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
        const QString w = QString::fromLatin1(when);
        const int32_t tod = w.mid(11, 2).toInt() * 3600 + w.mid(14, 2).toInt() * 60 + w.mid(17, 2).toInt();
        EXPECT_EQ(
            datetocount(DateUnit::Unix, w.mid(8, 2).toShort(), w.mid(5, 2).toShort(), w.left(4).toInt(), tod),
            expect)
            << when;
    }
}

TEST_F(DateCalc, SecondsFromDayOneAndTheCarryOfRoundedSeconds) {
    EXPECT_EQ(datetocount(DateUnit::Seconds, 1, 1, 1, 0), "0");
    EXPECT_EQ(datetocount(DateUnit::Seconds, 1, 1, 1, 12 * 3600), "43200");
    DateParts d;
    ASSERT_TRUE(counttodate(DateUnit::Seconds, "43200", d));
    EXPECT_EQ(QString("%1-%2-%3 %4:%5:%6")
                  .arg(d.year)
                  .arg(d.month)
                  .arg(d.day)
                  .arg(d.hours)
                  .arg(d.minutes)
                  .arg(d.seconds),
              "1-1-1 12:0:0");
    // The terms are summed before the conversion: 90000 s is one day and one hour, so the date is
    // 2 January at 1:0.
    ASSERT_TRUE(counttodate(DateUnit::Unix, "86400+3600", d));
    EXPECT_NEAR(d.days, d70 + 90000.0 / 86400, 1e-9);
    EXPECT_EQ(QString("%1 %2:%3").arg(d.day).arg(d.hours).arg(d.minutes), "2 1:0");
    // Half a second before midnight rounds up to the next day, never to 60 s.
    ASSERT_TRUE(counttodate(DateUnit::Unix, "86399.6", d));
    EXPECT_EQ(QString("%1-%2-%3 %4:%5:%6")
                  .arg(d.year)
                  .arg(d.month)
                  .arg(d.day)
                  .arg(d.hours)
                  .arg(d.minutes)
                  .arg(d.seconds),
              "1970-1-2 0:0:0");
    // A count before 1970 is negative and must fall into the earlier day: -1 s is 23:59:59 on 31
    // December 1969.
    ASSERT_TRUE(counttodate(DateUnit::Unix, "-1", d));
    EXPECT_EQ(QString("%1-%2-%3 %4").arg(d.year).arg(d.month).arg(d.day).arg(d.hours), "1969-12-31 23");
    EXPECT_FALSE(counttodate(DateUnit::Unix, "12+x", d));
}

TEST_F(DateCalc, ASessionInSecondsFrom1970) {
    Prompts p(rt::promptSeam());
    Boxes b(rt::messageSeam());
    b.expect(m(189), 1);
    p.expect(m(1103), say("3"));
    p.expect(m(33), say("2")).expect(m(32), say("1")).expect(m(31), say("1970"));
    // 24:00:00 and 10:60:00 are refused and the time is asked again; 0:0:1 on 2 January gives
    // 86400 + 1 = 86401.
    p.expect(m(1104), say("24:00:00")).expect(m(1104), say("10:60:00")).expect(m(1104), say("0:0:1"));
    b.expect("the result is :  86401", 1).expect(m(192), rt::btnNo);
    p.expect(m(193), say("86400+3600"));
    b.expect(m(197) + "719179.041666667 :   2  1  1970 at 1:0:0", 1);
    b.expect(m(198), rt::btnYes);
    // A count of 21 digits brings box 1105 and, after Yes, the same question again; "1+a" brings
    // box 196, where No ends the session.
    p.expect(m(193), say("123456789012345678901"));
    b.expect(m(1105), rt::btnYes);
    p.expect(m(193), say("1+a"));
    b.expect(m(196), rt::btnNo);
    const int16_t runs = core::state().cmdcount;
    datecalc();
    EXPECT_EQ(core::state().cmdcount, runs + 1);
    EXPECT_EQ(p.requests()[0].defaultText, "1");
    EXPECT_EQ(p.requests()[7].defaultText, "86401") << "the last result is the default";
    EXPECT_TRUE(p.requests()[7].prompt.endsWith(". " + m(1106)));
}

TEST_F(DateCalc, DaysSessionOverflowAndTheDay31OfFebruary) {
    Prompts p(rt::promptSeam());
    Boxes b(rt::messageSeam());
    b.expect(m(189), 1);
    p.expect(m(1103), say("4")).expect(m(1103), say("1"));
    // The year does not fit 32 bits; after the box only the year is asked again, while day and
    // month are kept.
    p.expect(m(33), say("31")).expect(m(32), say("2")).expect(m(31), say("99999999999"));
    b.expect(m(1484), 1);
    p.expect(m(31), say("2001"));
    // 31 February 2001 runs into the 3rd of March.
    const QString march3 = datetocount(DateUnit::Days, 3, 3, 2001, 0);
    b.expect("the result is :  " + march3, 1).expect(m(192), rt::btnNo);
    // An empty count does not abandon the run: No at box 194 leads to box 196, and Yes there asks
    // for the count again, so the abort flag stays "N".
    p.expect(m(193), say(""));
    b.expect(m(194), rt::btnNo).expect(m(196), rt::btnYes);
    p.expect(m(193), say(march3.toUtf8().constData()));
    b.expect(m(197) + march3 + " :   3  3  2001", 1);
    b.expect(m(198), rt::btnNo).expect(m(192), rt::btnNo);
    datecalc();
    EXPECT_EQ(core::state().abortflag, "N");
}

TEST_F(DateCalc, AnEmptyUnitAbandonsAndTheCommandWordRunsIt) {
    zelm::installcommands();
    Prompts p(rt::promptSeam());
    Boxes b(rt::messageSeam());
    b.expect(m(189), 1);
    // An empty unit ends the command before any date is asked, sets the abort flag to "O" and
    // still counts one run.
    p.expect(m(1103), say(""));
    const int16_t runs = core::state().cmdcount;
    mainwin::command("test")(QString());
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(core::state().cmdcount, runs + 1);
}

} // namespace
} // namespace acquisition

/*
 * Drives the date entry of a typed set with scripted console answers and message boxes, on a small
 * storage of two curves with three points on one page. The first tests check the completion rules
 * and the day numbers alone; the next ones run dateentry on the current point, which the fixture's
 * at chooses, and read the arrays afterwards; the last one follows the wizard steps. Blocks inside
 * a test share the global state and the arrays, so their order matters: what one block stores is
 * still there for the next.
 */
#include "zelmcurvano/acquisition/dates.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDate>
#include <chrono>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using namespace std::chrono;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

class Dates : public testsupport::StateTest {
  protected:
    Dates() {
        testsupport::ensurecomponent();
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
        // Two curves of three points on one page.
        core::state().nbcourbes = 2;
        core::state().ptsperpage = 3;
        state().nbpages = 1;
        // The counts above must be set first, since they give the arrays their size: 3 rows of 4
        // values.
        makedatearrays();
        at(1, 1);
    }
    static void at(int16_t curve, int32_t offset) {
        core::state().curcourbe = curve;
        core::state().curoffset = offset;
        model::dataset().curpage = 1;
    }
    static int16_t& pday() { return ptday(core::state().curoffset, 1, core::state().curcourbe); }
    static int16_t& pmonth() { return ptmonth(core::state().curoffset, 1, core::state().curcourbe); }
    static int32_t& pyear() { return ptyear(core::state().curoffset, 1, core::state().curcourbe); }
    // Cut to the first 20 characters, so that a script names a message by its beginning and not by
    // the point and curve added behind it.
    static QString m(int16_t n) { return core::msg(n).left(20); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromLatin1(t)); }
    // The day number of a date as the point loop stores it.
    float number(int d, int mo, int y) {
        pday() = int16_t(d), pmonth() = int16_t(mo), pyear() = y;
        return dateabscissa();
    }
};

TEST_F(Dates, PatternsAndCompletionFromThePeriod) {
    for (auto [form, code] : {std::pair{1, 111}, {2, 110}, {3, 100}, {4, 11}, {0, 0}, {5, 0}}) {
        int16_t f = int16_t(form);
        EXPECT_EQ(datepattern(f), code) << form;
    }
    struct Case {
        int16_t code, pos, month;
        int32_t year;
        int16_t day, outmonth;
    } cases[] = {
        {110, 0, 4, 2023, 15, 4}, {110, 1, 4, 2023, 1, 4},  {110, 2, 4, 2023, 30, 4},
        {110, 3, 4, 2023, 15, 4}, {110, 2, 2, 2000, 29, 2}, {110, 2, 2, 2024, 29, 2},
        {110, 2, 2, 1900, 28, 2}, {110, 2, 2, 2023, 28, 2}, {110, 2, 12, 2023, 31, 12},
        {100, 0, 0, 2023, 15, 6}, {100, 1, 0, 2023, 1, 1},  {100, 2, 0, 2023, 31, 12},
        {100, 3, 0, 2023, 30, 6}, {111, 2, 5, 2023, 7, 5},  {110, 4, 5, 2023, 7, 5},
    };
    for (const Case& k : cases) {
        // The day starts at 7, a value that no period position gives; where 7 comes back (pattern
        // 111, or position 4), periodday wrote nothing.
        pday() = 7, pmonth() = k.month, pyear() = k.year;
        int16_t code = k.code, pos = k.pos;
        periodday(code, pos);
        EXPECT_EQ(pday(), k.day) << k.code << " " << k.pos << " " << k.month << "/" << k.year;
        EXPECT_EQ(pmonth(), k.outmonth) << k.code << " " << k.pos;
    }
}

// The component counts every fourth year as leap between years but follows
// the Gregorian rule within a year: against the calendar of <chrono> its
// numbers keep one offset from March 1900 to the end of 2099, and a century
// that is not leap makes the count skip one value on New Year's day.
TEST_F(Dates, DayNumbersAgainstTheCalendar) {
    const sys_days first = std::chrono::year{1901} / 1 / 1, final = std::chrono::year{2099} / 12 / 31;
    // The offset is taken once, on the first day; a value skipped or counted twice later on would
    // break the equality from that day on.
    const long offset = long(number(1, 1, 1901)) - long(first.time_since_epoch().count());
    for (sys_days d = first; d <= final; d += days{1}) {
        const year_month_day ymd{d};
        const long n = long(number(int(unsigned(ymd.day())), int(unsigned(ymd.month())), int(ymd.year())));
        ASSERT_EQ(n - d.time_since_epoch().count(), offset)
            << int(ymd.year()) << "-" << unsigned(ymd.month());
    }
    // Between years 1900 counts as 366 days, but it has only 365 dates, so the number steps by 2
    // here. Inside the year February 1900 ends on the 28th and the step is 1; in 2000 the 29th
    // lies between, and the step is 2.
    EXPECT_EQ(number(1, 1, 1901) - number(31, 12, 1900), 2.0f);
    EXPECT_EQ(number(1, 3, 1900) - number(28, 2, 1900), 1.0f);
    EXPECT_EQ(number(1, 3, 2000) - number(28, 2, 2000), 2.0f);
    // Input that is no date gives fixed results instead of an error: 0 for year 0, and 9999999 for
    // day 0 and month 0, which a float still holds exactly.
    EXPECT_EQ(number(5, 7, 0), 0.0f);
    EXPECT_EQ(number(0, 0, 2000), 9999999.0f);
}

TEST_F(Dates, CompleteDatesAskDayMonthYearAndRefuseImpossibleParts) {
    // The answer abc is asked again without a box, 32 and 13 each bring one, and 31 passes the
    // range of a day. The check against February 2023 then refuses it, and only the day is asked
    // again; month and year keep their values.
    Console con(rt::consoleSeam(), {{m(143), say("abc")},
                                    {m(143), say("32")},
                                    {m(143), say("31")},
                                    {m(144), say("13")},
                                    {m(144), say("2")},
                                    {m(146), say("2023")},
                                    {m(143), say("28")}});
    // 32, 13, and then 31 February, which does not exist.
    Boxes b(rt::messageSeam(), {{m(145), 1}, {m(142), 1}, {m(145), 1}});
    int16_t code = 111, pos = 0;
    int32_t point = 1;
    dateentry(code, pos, point);
    EXPECT_EQ(pday(), 28);
    EXPECT_EQ(pmonth(), 2);
    EXPECT_EQ(pyear(), 2023);
    EXPECT_TRUE(con.asked()[0].contains("point :  1 courbe/curve : 1")) << con.asked()[0].toStdString();
    EXPECT_TRUE(con.asked()[3].contains("\r\ncourbe/curve : 1"))
        << "the month names the curve on a line of its own";
}

TEST_F(Dates, FormsWithoutPartsAndTheWayOut) {
    {
        // Without year: the current year; 29 February only in a leap year.
        Console con(rt::consoleSeam(), {{m(143), say("15")}, {m(144), say("3")}});
        // Pattern 11 asks day and month only. 15 March exists in every year, so the day check
        // passes whatever year the clock gives.
        int16_t code = 11, pos = 0;
        int32_t point = 1;
        dateentry(code, pos, point);
        EXPECT_EQ(pyear(), QDate::currentDate().year());
        EXPECT_EQ(pday(), 15);
    }
    {
        at(1, 2);
        Console con(rt::consoleSeam(), {{m(146), say("1999")}});
        int16_t code = 100, pos = 3;
        int32_t point = 2;
        dateentry(code, pos, point);
        EXPECT_EQ(pday(), 30);
        EXPECT_EQ(pmonth(), 6);
        EXPECT_EQ(pyear(), 1999);
    }
    {
        at(1, 3);
        Console con(rt::consoleSeam(), {{m(144), say("2")}, {m(146), rt::ConsoleReply::cancel()}});
        // Position 2 would write the last day of February, but cancelling the year question leaves
        // dateentry before periodday runs, so the day stays 0.
        int16_t code = 110, pos = 2;
        int32_t point = 3;
        dateentry(code, pos, point);
        EXPECT_EQ(messages::state().answer, "annul");
        EXPECT_EQ(pday(), 0) << "nothing completed after annul";
    }
    {
        Console con(rt::consoleSeam(), {{m(143), rt::ConsoleReply::close()}});
        int16_t code = 111, pos = 0;
        int32_t point = 3;
        dateentry(code, pos, point);
        EXPECT_EQ(core::state().abortflag, "O");
    }
}

TEST_F(Dates, DefaultsComeFromThePreviousCurveOrThePreviousPoint) {
    // Curve 1: point 1 on 5/6/2020, point 2 without a month yet.
    at(1, 1);
    pday() = 5, pmonth() = 6, pyear() = 2020;
    at(1, 2);
    // A month of 0 counts as not filled in, so it gives an empty default in the second case below.
    pday() = 9;
    struct Case {
        const char* mode;
        int16_t curve;
        int32_t offset;
        const char *dday, *dmonth;
    } cases[] = {
        {"", 2, 1, "5", "6"},    {"inter", 2, 2, "9", ""}, {"intra", 1, 2, "5", "6"},
        {"intra", 1, 1, "", ""}, {"inter", 1, 1, "", ""},  {"other", 1, 3, "9", ""},
    };
    for (const Case& k : cases) {
        state().defmode = k.mode;
        at(k.curve, k.offset);
        // dateentry overwrites the point with 1/1/2000, so its parts are saved and put back.
        // Without this the third case would replace the 9 on curve 1, point 2, which the last case
        // expects as its default.
        const int16_t d0 = pday(), m0 = pmonth();
        const int32_t y0 = pyear();
        Console con(rt::consoleSeam(), {{m(143), say("1")}, {m(144), say("1")}, {m(146), say("2000")}});
        int16_t code = 111, pos = 0;
        int32_t point = k.offset;
        dateentry(code, pos, point);
        EXPECT_EQ(con.requests()[0].defanswer, k.dday) << k.mode << k.curve << k.offset;
        EXPECT_EQ(con.requests()[0].prefill, k.dday) << k.mode << k.curve << k.offset;
        EXPECT_EQ(con.requests()[1].defanswer, k.dmonth) << k.mode << k.curve << k.offset;
        pday() = d0, pmonth() = m0, pyear() = y0;
    }
}

TEST_F(Dates, TheQuestionsOfTheStepsAndTheirRoutes) {
    WizardRun run;
    // Neither a set read from its file nor the image in memory is asked for
    // dates: "M" never reaches the date entry.
    for (const char* opt : {"L", "M"}) {
        model::dataset().fileopt = opt;
        // No answers are scripted: both steps must return before they ask anything.
        Console con(rt::consoleSeam());
        EXPECT_EQ(stepdates(run), Step::PointLoop) << opt;
        EXPECT_EQ(stepdateform(run), Step::PointLoop) << opt;
    }
    model::dataset().fileopt = "S";
    {
        Console con(rt::consoleSeam(), {{m(141), rt::ConsoleReply::cancel()}});
        EXPECT_EQ(stepdates(run), Step::DataFile);
    }
    {
        Console con(rt::consoleSeam(), {{m(141), say("no")}});
        EXPECT_EQ(stepdates(run), Step::PointLoop);
        EXPECT_EQ(model::dataset().optdates, "N");
    }
    {
        // Emptied first, so that the size of 3 (two curves and index 0) can only come from this
        // call.
        state().ptdays.clear();
        Console con(rt::consoleSeam(), {{m(141), say("yes")}});
        EXPECT_EQ(stepdates(run), Step::DateForm);
        EXPECT_EQ(model::dataset().optdates, "O");
        EXPECT_EQ(state().ptdays.size(), 3u) << "the date arrays are made";
    }
    {
        Console con(rt::consoleSeam(), {{"complete dates", rt::ConsoleReply::cancel()}});
        EXPECT_EQ(stepdateform(run), Step::Dates);
    }
    {
        // The form takes only 1 to 4 as exact texts, so 1.0 and 0 are asked again; the position
        // takes 0 to 3, so 4 is asked again too. These blocks need the "O" that the yes above left
        // in optdates.
        Console con(rt::consoleSeam(), {{"complete dates", say("1.0")},
                                        {"complete dates", say("0")},
                                        {"complete dates", say("3")},
                                        {m(1143), say("4")},
                                        {m(1143), rt::ConsoleReply::cancel()}});
        EXPECT_EQ(stepdateform(run), Step::PointLoop);
        EXPECT_EQ(run.dateform, 3);
        EXPECT_EQ(run.datecode, 100);
        EXPECT_EQ(run.periodpos, 0) << "annul means no position";
    }
    {
        Console con(rt::consoleSeam(), {{"complete dates", say("2")}, {m(1143), say("2")}});
        EXPECT_EQ(stepdateform(run), Step::PointLoop);
        EXPECT_EQ(run.datecode, 110);
        EXPECT_EQ(run.periodpos, 2);
    }
    {
        // Form 4 has its day typed, so no question about the period is scripted. run is shared
        // between the blocks, so periodpos still holds the 2 from the block above.
        Console con(rt::consoleSeam(), {{"complete dates", say("4")}});
        EXPECT_EQ(stepdateform(run), Step::PointLoop);
        EXPECT_EQ(run.datecode, 11);
    }
}

} // namespace
} // namespace acquisition

/*
 * Checks how a short-date text names a date order, and how a point's date text becomes a day
 * number under that order. The two halves meet in core dateorder: probedateformat sets it and
 * importdate reads it, so the reading tests write it by hand. importdate answers nothing; its
 * result lies in the x cell of ptnew, the acquisition's date cells and baddateoffset, found
 * through the current curve, page and offset. The system's own locale is probed in a child run of
 * this same program, started with other locale variables.
 */
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/dates.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace extdata;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;

namespace {

class DateFormat : public testsupport::StateTest {
  protected:
    void SetUp() override {
        testsupport::ensurecomponent();
        model::reset();
        // The refusal tests match the message texts in this language word for word.
        core::state().lang = QStringLiteral("A");
        // One curve of four points on one page.
        core::state().nbcourbes = 1;
        core::state().ptsperpage = 4;
        acquisition::state().nbpages = 1;
        // Takes no sizes, so the curve, page and point counts must be in the state before this
        // call.
        acquisition::makedatearrays();
        state().import.ptnew.make(4, 1, 1);
        state().import.curpage = 1;
        core::state().curcourbe = 1;
        core::state().curoffset = 2;
    }
    // Uses the same prog1nnj as importdate, so a match shows that the right day, month and year
    // reached it, not that the number itself is right; DayNumbersStepLikeTheCalendar covers its
    // steps.
    static int32_t serial(int16_t d, int16_t m, int32_t y) { return core::trelvanobj().prog1nnj(d, m, y); }
    // Fixed at offset 2 and does not follow curoffset, which the last test relies on.
    static double& x() { return state().import.ptnew.at(1, 2, 1, 1); }
};

TEST_F(DateFormat, EveryProbeFormNamesItsOrder) {
    const char* fr[] = {"07-05-1990", "07/05/1990", "7-5-1990", "7/5/1990",
                        "07-05-90",   "07/05/90",   "7-5-90",   "7/5/90"};
    const char* us[] = {"05-07-1990", "05/07/1990", "5-7-1990", "5/7/1990",
                        "05-07-90",   "05/07/90",   "5-7-90",   "5/7/90"};
    const char* ansi[] = {"1990-05-07", "1990/05/07", "1990-5-7", "1990/5/7",
                          "90-05-07",   "90/05/07",   "90-5-7",   "90/5/7"};
    for (const char* t : fr) EXPECT_EQ(dateorderword(QLatin1String(t)), QLatin1String("fr")) << t;
    for (const char* t : us) EXPECT_EQ(dateorderword(QLatin1String(t)), QLatin1String("us")) << t;
    for (const char* t : ansi) EXPECT_EQ(dateorderword(QLatin1String(t)), QLatin1String("ansi")) << t;
    // The comparison is exact: dots, a trailing blank or a month name match no form. importdate is
    // wider and does read "7.5.1990" under "fr", because it splits at any separator.
    for (const char* t : {"07.05.90", "07.05.1990", "1990-05-07 ", "7 May 1990", "", "33000"})
        EXPECT_TRUE(dateorderword(QLatin1String(t)).isEmpty()) << t;
}

TEST_F(DateFormat, ProbeFollowsTheLocalesShortDate) {
    // The probe day is serial 33000 of the run time's calendar.
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(QDate(1990, 5, 7)), 33000);
    struct Case {
        const char *locale, *before, *after;
    } cases[] = {
        {"fr_FR", "", "fr"},        {"en_US", "", "us"},    // Qt's "M/d/yy": "5/7/90"
        {"sv_SE", "", "ansi"},      {"de_DE", "", "autre"}, // "07.05.90"
        {"de_DE", "us", "us"},                              // an unmatched form keeps a known order
        {"de_DE", "junk", "autre"}, {"en_GB", "us", "fr"},
    };
    for (const Case& c : cases) {
        // The order held beforehand matters only when the locale's form matches no family. A match
        // replaces it, as en_GB turns "us" into "fr".
        core::state().dateorder = QLatin1String(c.before);
        EXPECT_EQ(probedateformat(QLocale(QLatin1String(c.locale))), QLatin1String(c.after)) << c.locale;
        EXPECT_EQ(core::state().dateorder, QLatin1String(c.after)) << c.locale;
    }
}

// Run in a child process with its locale set: prints the system's order.
TEST_F(DateFormat, ChildPrintsSystemOrder) {
    // The parent sets this variable in the child's environment only, so an ordinary run skips the
    // test.
    if (qEnvironmentVariableIsEmpty("ZELM_DATEPROBE_CHILD")) GTEST_SKIP() << "run by SystemLocaleProbe";
    // The parent searches the child's output for this text, so both must keep the same wording.
    printf("order=%s\n", qPrintable(probedateformat()));
}

TEST_F(DateFormat, SystemLocaleProbe) {
    // The link leads to the running test program itself, which is started again below.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    struct Case {
        const char *lang, *order;
    } cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"en_US.UTF-8", "us"}, {"sv_SE.UTF-8", "ansi"}, {"de_DE.UTF-8", "autre"}};
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELM_DATEPROBE_CHILD"), QStringLiteral("1"));
        // LC_ALL takes precedence over LANG; both are set so that nothing of the parent's locale
        // is left in them.
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(c.lang));
        env.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        p.setProcessEnvironment(env);
        // The filter holds the fixture and test names as text. After a rename of either, the child
        // would run no test and print no order.
        p.start(self, {QStringLiteral("--gtest_filter=DateFormat.ChildPrintsSystemOrder")});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.lang;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("order=") + QLatin1String(c.order)))
            << c.lang << qPrintable(out);
    }
}

TEST_F(DateFormat, DatesAreReadInTheOrderAndBecomeDayNumbers) {
    struct Case {
        const char *order, *text;
        int16_t day, month;
        int32_t year; // 0 day: refused
    } cases[] = {
        {"fr", "07/05/1990", 7, 5, 1990},   {"fr", "7/5/1990", 7, 5, 1990}, // every form of the probe table
        {"fr", "07-05-90", 7, 5, 90},       {"fr", "7.5.1990", 7, 5, 1990},
        {"us", "05/07/1990", 7, 5, 1990},   {"us", "5-7-90", 7, 5, 90},
        {"ansi", "1990-05-07", 7, 5, 1990}, {"ansi", "90/5/7", 7, 5, 90},
        {"fr", "28/02/1900", 28, 2, 1900},  {"fr", "01/03/1900", 1, 3, 1900},
        {"fr", "32/05/1990", 0, 0, 0},      {"fr", "07/13/1990", 0, 0, 0},
        {"us", "13/07/1990", 0, 0, 0},      {"fr", "ab/05/1990", 0, 0, 0},
        {"fr", "07/05/99999", 0, 0, 0},     {"ansi", "1990-05-", 0, 0, 0},
    };
    for (const Case& c : cases) {
        core::state().dateorder = QLatin1String(c.order);
        // Marker values: an accepted date must leave -7 alone and replace 1234.5, while a refused
        // one must set the offset to 2 and x to 0.
        maintenance::addstate().baddateoffset = -7;
        x() = 1234.5;
        // No message is scripted: every text here splits into three parts, so the refusals come
        // after the message 462 branch.
        Msgs none(rt::messageSeam());
        ASSERT_NO_THROW(importdate(QLatin1String(c.text))) << c.text;
        if (c.day) {
            EXPECT_EQ(x(), serial(c.day, c.month, c.year)) << c.text;
            EXPECT_EQ(acquisition::ptday(2, 1, 1), c.day) << c.text;
            EXPECT_EQ(acquisition::ptmonth(2, 1, 1), c.month) << c.text;
            EXPECT_EQ(acquisition::ptyear(2, 1, 1), c.year) << c.text;
            EXPECT_EQ(maintenance::addstate().baddateoffset, -7) << c.text;
        } else {
            // Two ways lead here. "ab", 99999 (beyond 32767) and the empty third part of
            // "1990-05-" are refused as parts; day 32 and month 13 are numbers and fail the later
            // day and month check. In "13/07/1990" under "us" the 13 is the month.
            EXPECT_EQ(x(), 0.0) << c.text;
            EXPECT_EQ(maintenance::addstate().baddateoffset, 2) << c.text;
        }
    }
}

TEST_F(DateFormat, DayNumbersStepLikeTheCalendar) {
    // Differences of the component's day numbers against date arithmetic.
    const QDate pairs[][2] = {{QDate(1990, 1, 1), QDate(1990, 5, 7)},
                              {QDate(1900, 2, 28), QDate(1900, 3, 1)},
                              {QDate(1900, 1, 1), QDate(1900, 12, 31)},
                              {QDate(1996, 2, 28), QDate(1996, 3, 1)}};
    for (const auto& p : pairs) {
        const int32_t a = serial(p[0].day(), p[0].month(), p[0].year());
        const int32_t b = serial(p[1].day(), p[1].month(), p[1].year());
        // Only differences are compared, so the starting day of the numbering plays no part. The
        // pairs give 126, 1, 364 and 2 days: 1900 has no 29 February, 1996 has one.
        EXPECT_EQ(b - a, p[0].daysTo(p[1]))
            << qPrintable(p[0].toString()) << " " << qPrintable(p[1].toString());
    }
}

TEST_F(DateFormat, UnreadableTextsAndOtherOrdersRefuse) {
    // No separator: message 462, whether typed or the point's own value.
    core::state().dateorder = QStringLiteral("fr");
    {
        Msgs m(rt::messageSeam(), {{QStringLiteral("date format not recognised"), rt::btnOK}});
        // Digits alone hold no separator, so the split fails before any part is read.
        importdate(QStringLiteral("33000"));
    }
    EXPECT_EQ(x(), 0.0);
    EXPECT_EQ(maintenance::addstate().baddateoffset, 2);
    x() = 33000;
    {
        Msgs m(rt::messageSeam(), {{QStringLiteral("date format not recognised"), rt::btnOK}});
        // An empty text makes importdate read the x value itself, here as "33000", which fails in
        // the same way.
        importdate(QString());
    }
    EXPECT_EQ(x(), 0.0);
    // "autre": message 463 titled 464 for each point.
    core::state().dateorder = QStringLiteral("autre");
    x() = 5;
    {
        Msgs m(rt::messageSeam(),
               {{QStringLiteral("incompatibility of dates formats: the program cannot convert data in dates"),
                 rt::btnOK}});
        // A well-formed date is refused too, because "autre" is tested before the text is split.
        importdate(QStringLiteral("07/05/1990"));
    }
    EXPECT_EQ(x(), 0.0);
    // No probe ran: nothing is read or shown, and the empty cells refuse.
    core::state().dateorder.clear();
    // Nothing has written the date cells of point 3. With no order held, importdate skips the
    // split and checks those cells as they are; their zero month and day are refused without a
    // message.
    core::state().curoffset = 3;
    x() = 9;
    {
        Msgs none(rt::messageSeam());
        importdate(QStringLiteral("07/05/1990"));
    }
    EXPECT_EQ(x(), 9.0); // offset 2 untouched
    EXPECT_EQ(state().import.ptnew.at(1, 3, 1, 1), 0.0);
    EXPECT_EQ(maintenance::addstate().baddateoffset, 3);
}

} // namespace

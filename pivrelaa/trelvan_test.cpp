#include "pivrelaa/trelvan.h"

#include "runtime/errors.h"

#include <chrono>
#include <cmath>
#include <complex>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono;

struct Release {
    void operator()(pivrelaa::trelvan* t) const { t->release(); }
};
using Obj = std::unique_ptr<pivrelaa::trelvan, Release>;

Obj make() {
    Obj o(pivrelaa_create(pivrelaa::interfaceId));
    EXPECT_TRUE(o);
    return o;
}

int32_t serial(pivrelaa::trelvan& t, int d, int m, int y) {
    int16_t dd = static_cast<int16_t>(d), mm = static_cast<int16_t>(m);
    int32_t yy = y;
    return t.prog1nnj(dd, mm, yy);
}

struct Date {
    int32_t y;
    int m, d;
};
Date back(pivrelaa::trelvan& t, int32_t s) {
    int32_t a = s, b = s, c = s;
    return {t.year2(a), t.month2(b), t.day2(c)};
}

} // namespace

TEST(TrelvanFactory, MakesOnlyItsOwnInterface) {
    EXPECT_EQ(pivrelaa_create("{00000000-0000-0000-0000-000000000000}"), nullptr);
    EXPECT_EQ(pivrelaa_create(nullptr), nullptr);
    EXPECT_STREQ(pivrelaa_classid(), "{7DEBE2B9-2362-4E4A-B01B-27D568958654}");
    Obj t = make();
    int32_t stamp = t->registri();
    EXPECT_GE(stamp, 10000000);
    EXPECT_LE(stamp, 99999999);
}

// Every date of 1600..2200 goes to its serial and back; the day of the year
// and the leap years are the proleptic Gregorian calendar's, while the serial
// itself counts a leap day every fourth year (so a Gregorian common century
// year leaves one serial without a date).
TEST(TrelvanCalendar, SerialsRoundTripAndFollowTheGregorianYear) {
    Obj t = make();
    int32_t prev = 0;
    for (sys_days day = sys_days(year{1600} / January / 1); day <= sys_days(year{2200} / December / 31);
         day += days{1}) {
        const year_month_day ymd(day);
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const int32_t s = serial(*t, d, m, y);
        Date r = back(*t, s);
        ASSERT_EQ(r.y, y) << y << "-" << m << "-" << d << " serial " << s;
        ASSERT_EQ(r.m, m) << y << "-" << m << "-" << d << " serial " << s;
        ASSERT_EQ(r.d, d) << y << "-" << m << "-" << d << " serial " << s;

        const int doy = (day - sys_days(ymd.year() / January / 1)).count() + 1;
        ASSERT_EQ(s - serial(*t, 1, 1, y), doy - 1) << y << "-" << m << "-" << d;
        if (prev != 0) {
            const bool yearStart = m == 1 && d == 1;
            const bool skipped = yearStart && (y - 1) % 4 == 0 && !year{y - 1}.is_leap();
            ASSERT_EQ(s - prev, skipped ? 2 : 1) << y << "-" << m << "-" << d;
        }
        prev = s;
    }
    for (int y = 1600; y <= 2200; ++y) {
        int32_t a = y;
        ASSERT_EQ(t->day3(a), year{y}.is_leap() ? 1 : 0) << y;
        ASSERT_EQ(a, y);
    }
}

TEST(TrelvanCalendar, DayCountsMatchTheCalendarBetweenTheCenturyGaps) {
    Obj t = make();
    const sys_days epoch = sys_days(year{1970} / January / 1);
    EXPECT_EQ(serial(*t, 1, 1, 1970), 719178);
    for (sys_days day = sys_days(year{1901} / January / 1); day <= sys_days(year{2100} / December / 31);
         day += days{17}) {
        const year_month_day ymd(day);
        const int32_t s =
            serial(*t, static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year()));
        ASSERT_EQ(s - 719178, (day - epoch).count()) << static_cast<int>(ymd.year());
    }
}

TEST(TrelvanCalendar, EdgeSerials) {
    Obj t = make();
    EXPECT_EQ(serial(*t, 1, 1, 1), 1);
    EXPECT_EQ(serial(*t, 31, 12, 1), 365);
    EXPECT_EQ(serial(*t, 1, 1, 2), 366);
    EXPECT_EQ(serial(*t, 1, 3, 1900) - serial(*t, 28, 2, 1900), 1);
    EXPECT_EQ(serial(*t, 1, 1, 1901) - serial(*t, 31, 12, 1900), 2);
    EXPECT_EQ(serial(*t, 1, 3, 2000) - serial(*t, 29, 2, 2000), 1);
    EXPECT_EQ(serial(*t, 31, 4, 2001), serial(*t, 1, 5, 2001)); // runs into the next month
    EXPECT_EQ(serial(*t, 1, 1, 0), 0);
    for (auto [d, m] : {std::pair{0, 1}, {1, 13}, {32, 1}, {1, 0}, {-1, 5}, {5, -1}})
        EXPECT_EQ(serial(*t, d, m, 2000), 9999999) << d << "/" << m;
    EXPECT_THROW(serial(*t, 1, 1, 2147483647), rt::Error);

    struct Case {
        int32_t s, y;
        int m, d;
    };
    for (Case c : {Case{1461, 4, 12, 31}, {1462, 5, 1, 1}, {0, -1, 12, 31}, {1, 1, 1, 1}, {366, 2, 1, 1}}) {
        Date r = back(*t, c.s);
        EXPECT_EQ(r.y, c.y) << c.s;
        EXPECT_EQ(r.m, c.m) << c.s;
        EXPECT_EQ(r.d, c.d) << c.s;
    }

    struct Leap {
        int32_t y;
        int r;
    };
    for (Leap c : {Leap{2000, 1}, {2004, 1}, {1900, 0}, {0, 0}, {2001, 0}}) {
        int32_t a = c.y;
        EXPECT_EQ(t->day3(a), c.r) << c.y;
    }
    int32_t neg = -400; // a negative argument is rewritten as the year of that serial
    EXPECT_EQ(t->day3(neg), 1);
    EXPECT_EQ(neg, -1);
}

TEST(TrelvanLabels, MonthNamesInBothLanguages) {
    Obj t = make();
    const char* fr[] = {"jan", "fev", "mar", "avr", "mai", "jun", "jul", "aou", "sep", "oct", "nov", "dec"};
    const char* en[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    QString a = QStringLiteral("A"), f = QStringLiteral("F"), u = QStringLiteral("U");
    for (int16_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(t->moslit(m, a), QLatin1String(en[m - 1]));
        EXPECT_EQ(t->moslit(m, f), QLatin1String(fr[m - 1]));
        EXPECT_EQ(t->moslit(m, u), QLatin1String(fr[m - 1])); // only "A" is English
    }
    for (int16_t m : {0, 13, -1}) EXPECT_EQ(t->moslit(m, a), QStringLiteral("***"));
}

TEST(TrelvanLabels, DigitPositions) {
    Obj t = make();
    struct Case {
        double v;
        int16_t sig;
        int y, x;
    };
    // (value, setting) -> prog1facto, prog2facto; exact powers of ten fall in
    // the lower decade for the x axis.
    for (Case c : {Case{100, 3, 2, 1},
                   {-100, 3, 2, 1},
                   {1, 3, 0, -1},
                   {5, 3, 0, 0},
                   {0.05, 2, -1, -1},
                   {0.1, 3, -1, -2},
                   {99999, 3, 4, 4},
                   {5, 12, 1, 1},
                   {1000, 10, 4, 3},
                   {250, 23, 2, 2}}) {
        double v = c.v;
        int16_t s = c.sig;
        float unused = 123;
        EXPECT_EQ(t->prog1facto(v, s, unused), c.y) << c.v << " " << c.sig;
        EXPECT_EQ(t->prog2facto(v, s, unused), c.x) << c.v << " " << c.sig;
    }
    struct Split {
        int16_t n, a, b;
    };
    for (Split c : {Split{23, 1, 3}, {-23, -3, -3}, {7, -1, 7}, {10, 0, 0}}) {
        int16_t n = c.n;
        EXPECT_EQ(t->revsiga(n), c.a) << c.n;
        EXPECT_EQ(t->revsigb(n), c.b) << c.n;
    }
}

TEST(TrelvanLabels, MarkDistances) {
    Obj t = make();
    struct Case {
        float pve;
        int16_t hliu;
        float cores, r;
    };
    // q = pve / (16 cores)
    for (Case c : {Case{2.3f * 16, 5, 1, 0.3f},
                   {2.6f * 16, 5, 1, -0.4f},
                   {7 * 16, 5, 1, 0},
                   {2.5f * 32, 5, 2, 0.5f},
                   {-0.25f * 16, 3, 1, -0.25f},
                   {16, 0, 1, 0}}) {
        EXPECT_NEAR(t->xady(c.pve, c.hliu, c.cores), c.r, 1e-5) << c.pve << " " << c.hliu;
    }
    float p = 1, z = 0;
    int16_t h = 3;
    EXPECT_THROW(t->xady(p, h, z), rt::Error);
}

TEST(TrelvanColours, RunningAverage) {
    Obj t = make();
    struct Step {
        int32_t col;
        int16_t n1, n2;
        int32_t r;
    };
    for (Step s : {Step{10, 3, 0, 3}, {20, 3, 1, 10}, {-50, 2, 1, -10}, {7, 1, 0, 7}, {255, 2, 5, 131}}) {
        EXPECT_EQ(t->calcol(s.col, s.n1, s.n2), s.r) << s.col;
    }
    int32_t c = 1;
    int16_t zero = 0, one = 1;
    try {
        t->calcol(c, zero, one);
        FAIL() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errDivByZero); }
    // Each instance keeps its own sum.
    Obj other = make();
    int32_t col = 100;
    int16_t n1 = 1, n2 = 1;
    EXPECT_EQ(other->calcol(col, n1, n2), 100);
}

// The escape step of every point of a grid agrees with a plain loop.
TEST(TrelvanFractal, EscapeTimeMatchesAPlainLoop) {
    Obj t = make();
    auto reference = [](std::complex<double> c, std::complex<double> z, int resp) {
        for (int i = 1; i <= resp; ++i) {
            if (std::norm(z) > 4) return i;
            z = z * z + c;
        }
        return resp;
    };
    int escaped = 0;
    for (double re = -2.2; re <= 1.0; re += 0.05) {
        for (double im = -1.4; im <= 1.4; im += 0.05) {
            float magna = -1;
            int16_t limit = 99;
            int16_t r = t->mdlring3(150, re, im, 0, 0, magna, limit);
            ASSERT_TRUE(limit == 99 || limit == 3) << re << " " << im;
            ASSERT_EQ(r, reference({re, im}, 0, 150)) << re << " " << im;
            if (limit == 3) {
                ++escaped;
                EXPECT_GE(magna, 4.0f); // single precision may round it to 4
            } else {
                EXPECT_LE(magna, 4.0f);
            }
        }
    }
    EXPECT_GT(escaped, 500);
    // A Julia point: z starts at the pixel, c is the reference point.
    float magna = 0;
    int16_t limit = 0;
    EXPECT_EQ(t->mdlring3(80, -0.8, 0.156, 0.3, -0.2, magna, limit),
              reference({-0.8, 0.156}, {0.3, -0.2}, 80));

    magna = -1;
    limit = 7;
    EXPECT_EQ(t->mdlring3(100, 0, 0, 0, 0, magna, limit), 100);
    EXPECT_EQ(magna, 0);
    EXPECT_EQ(limit, 7);
    EXPECT_EQ(t->mdlring3(100, 0, 0, 2, 1, magna, limit), 1);
    EXPECT_EQ(limit, 3);
    EXPECT_EQ(magna, 5);
    magna = -1;
    EXPECT_EQ(t->mdlring3(0, 0, 0, 2, 1, magna, limit), 0);
    EXPECT_EQ(magna, 0);
    // A real part past the single-precision range stops with limit 1.
    limit = 0;
    EXPECT_EQ(t->mdlring3(10, 1e39, 0, 0, 0, magna, limit), 1);
    EXPECT_EQ(limit, 1);
}

// The escape step as its rule is written, a test after each step: stopped
// past 4, then on x's new value past the single range or below it but not
// 0 (limits 1 and -1), then on y's (2 and -2); the magnitude kept at each
// step in single precision.
int16_t stepbystep(int16_t resp, double c1, double c2, double x, double y, float& magna, int16_t& limit) {
    const double big = 3.36999E+38f, tiny = 8.42999E-37f;
    double m = 0;
    for (int i = 1; i <= resp; ++i) {
        const double x2 = x * x, y2 = y * y;
        m = x2 + y2;
        magna = static_cast<float>(m);
        if (m > 4) return limit = 3, int16_t(i);
        const double u = x2 - y2 + c1;
        if (std::fabs(u) > big) return limit = 1, int16_t(i);
        if (u != 0 && std::fabs(u) < tiny) return limit = -1, int16_t(i);
        const double v = 2 * x * y + c2;
        if (std::fabs(v) > big) return limit = 2, int16_t(i);
        if (v != 0 && std::fabs(v) < tiny) return limit = -2, int16_t(i);
        x = u, y = v;
    }
    magna = static_cast<float>(m);
    return resp < 1 ? 0 : resp;
}

// Every stop, its step, its limit and the single-precision magnitude left
// bit for bit as the rule written step by step gives them: on a Mandelbrot
// and a Julia grid, and where a part leaves the single range.
TEST(TrelvanFractal, StopsWhereTheStepByStepRuleStops) {
    Obj t = make();
    struct Case {
        int16_t resp;
        double c1, c2, x, y;
    };
    std::vector<Case> cases = {
        {10, 1e39, 0, 0, 0},         // x past the range
        {10, 1e-38, 0, 0, 0},        // x below it, not 0
        {10, 0.5, 1e39, 0, 0},       // y past it
        {10, 0.5, 1e-38, 0, 0},      // y below it
        {10, 1e39, 1e39, 0, 0},      // both: x is tested first
        {10, 1e-38, 1e39, 0, 0},     // x below, y past
        {10, 0, 1e-38, 0, 0},        // x exactly 0 is no stop
        {10, -1e39, -1e-38, 0, 0},   // negative parts
        {5, 1e-38, 0, 1, 1},         // below the range at the first step from (1, 1)
        {40, std::nan(""), 0, 0, 0}, // NaN never stops
        {0, 0, 0, 2, 1},
        {-3, 0.2, 0.1, 0, 0},
    };
    for (double re = -2; re <= 1; re += 3.0 / 97)
        for (double im = -1.2; im <= 1.2; im += 2.4 / 61) {
            cases.push_back({256, re, im, 0, 0});
            cases.push_back({120, -0.8, 0.156, re, im});
        }
    for (const Case& c : cases) {
        float magna = -1, wantmagna = -1;
        int16_t limit = 99, wantlimit = 99;
        const int16_t want = stepbystep(c.resp, c.c1, c.c2, c.x, c.y, wantmagna, wantlimit);
        EXPECT_EQ(t->mdlring3(c.resp, c.c1, c.c2, c.x, c.y, magna, limit), want) << c.c1 << " " << c.c2;
        EXPECT_EQ(limit, wantlimit) << c.c1 << " " << c.c2 << " " << c.x << " " << c.y;
        EXPECT_EQ(std::memcmp(&magna, &wantmagna, sizeof magna), 0) << c.c1 << " " << c.c2;
    }
}

TEST(TrelvanEval, ExpressionsAndErrors) {
    Obj t = make();
    struct Case {
        const char* text;
        double v;
    };
    for (Case c : {Case{"2*3+1", 7},
                   {"-2^2", -4},
                   {"2^3^2", 512},
                   {"(1+2)*3", 9},
                   {"10/4", 2.5},
                   {" 1.5 + 2 ", 3.5},
                   {"8-3-2", 3},
                   {"2*-3", -6},
                   {"1e2+1", 101}}) {
        double total = 0;
        EXPECT_DOUBLE_EQ(t->Eval(QString::fromLatin1(c.text), total), c.v) << c.text;
        EXPECT_DOUBLE_EQ(total, c.v) << c.text;
    }
    for (const char* bad : {"2*", "(1", "abc", "", "1 2", "1/0"}) {
        double total = 42;
        EXPECT_THROW(t->Eval(QString::fromLatin1(bad), total), rt::Error) << bad;
        EXPECT_EQ(total, 42) << bad;
    }
}

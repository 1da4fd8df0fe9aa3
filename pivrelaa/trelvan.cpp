/*
 * Implements the calendar, label, colour, fractal and expression routines behind the abstract
 * class trelvan, whose only way in is the C factory at the end. prog1nnj turns a date into a
 * serial that gains a leap day every fourth year; year2, month2 and day2 go back by dividing the
 * serial by 365.25 and reading the year from the whole part and the month and day from the
 * fraction. Those three must agree on the same split, so they share fraction() and, for the
 * months, monthOf(). Between calls an instance keeps only the sum of calcol. Failures leave as
 * rt::Error.
 */
#include "pivrelaa/trelvan.h"

#include "runtime/errors.h"

#include <QChar>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pivrelaa {

namespace {

// Must stay an eight-digit number: the factory test checks that range.
constexpr int32_t kStamp = 20240917; // the build stamp registri answers

// Offsets of the months in a leap year (day of the year before the 1st).
constexpr int kLeapOffset[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
// Cumulated month lengths, leap and common.
constexpr int kLeapEnd[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Entry m is the last day of month m and entry 0 is 0, so month m covers the days after c[m - 1]
// up to c[m].
constexpr int kCommonEnd[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool gregorianLeap(int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The position of a serial within its year, as the calendar routines share it.
struct YearFraction {
    double q = 0; // serial / 365.25
    float f = 0;  // fractional part of |serial| / 365.25, in single precision
};
// The fraction is 0 just for multiples of 1461, since 4 * 365.25 = 1461; callers treat that case
// apart as the edge of a year.
YearFraction fraction(int32_t y) {
    YearFraction r;
    r.q = y / 365.25;
    double a = std::fabs(static_cast<double>(y)) / 365.25;
    r.f = static_cast<float>(a - std::floor(a));
    return r;
}

// The first month m whose end C(m) / L is not below f (quotients in single precision).
int monthOf(float f, bool leap) {
    const int* c = leap ? kLeapEnd : kCommonEnd;
    const double len = leap ? 366.0 : 365.0;
    // In year 1, day 31 gives 31 / 365.25 = 0.08487, not above 31 / 365 = 0.08493, so January; day
    // 32 gives 0.0876 and falls to February.
    for (int m = 1; m <= 12; ++m)
        if (f <= static_cast<float>(c[m] / len)) return m;
    return 12;
}

int monthDays(int m, bool leap) {
    switch (m) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return leap ? 29 : 28;
    default: return 31;
    }
}

// 10 to the power p, as the decade search compares against.
double pow10(int p) {
    return std::pow(10.0, p);
}

// The decade p of a: 10^p <= a < 10^(p+1) (lowerClosed), or 10^p < a <= 10^(p+1).
// 0 and values that are not finite count as decade 0.
int decade(double a, bool lowerClosed) {
    // Without this test 0 would run the downward search to its bound.
    if (!(a > 0) || !std::isfinite(a)) return 0;
    int p;
    // The two modes differ only at exact powers of ten: 100 is decade 2 when lowerClosed and
    // decade 1 otherwise, and 1 is decade 0 or -1.
    if (lowerClosed) {
        if (a >= 1) {
            p = 0;
            while (p < 400 && pow10(p + 1) <= a) ++p;
        } else {
            p = -1;
            while (p > -400 && pow10(p) > a) --p;
        }
    } else {
        if (a > 1) {
            p = 0;
            while (p < 400 && pow10(p + 1) < a) ++p;
        } else {
            p = -1;
            while (p > -400 && pow10(p) >= a) --p;
        }
    }
    return p;
}

// Tens part less one: 23 gives 20 / 10 - 1 = 1 and 7 gives -1. The remainder takes the sign of n,
// so -23 gives -20 / 10 - 1 = -3.
int16_t revA(int16_t n) {
    return static_cast<int16_t>((n - (n % 10)) / 10 - 1);
}

// A recursive descent over + - * / ^, unary minus and parentheses.
class Expr {
  public:
    explicit Expr(const QString& s) : s_(s) {}
    double parse() {
        double v = sum();
        skip();
        // Text left over is an error, which is how "1 2" is refused.
        if (i_ != s_.size()) fail();
        return v;
    }

  private:
    void skip() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    bool take(QChar c) {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail() {
        throw rt::Error(rt::errInvalidCall, QStringLiteral("Cannot evaluate the expression \"%1\"").arg(s_));
    }
    double sum() {
        double v = product();
        for (;;) {
            if (take('+'))
                v += product();
            else if (take('-'))
                v -= product();
            else
                return v;
        }
    }
    double product() {
        double v = unary();
        for (;;) {
            if (take('*')) {
                v *= unary();
            } else if (take('/')) {
                double d = unary();
                // A zero divisor has its own error number, apart from the one fail() throws.
                if (d == 0) throw rt::Error(rt::errDivByZero);
                v /= d;
            } else {
                return v;
            }
        }
    }
    double unary() {
        // The sign is taken before the power, so "-2^2" is -(2^2) = -4.
        if (take('-')) return -unary();
        if (take('+')) return unary();
        return power();
    }
    double power() {
        double base = atom();
        // The exponent goes back through unary(), which allows "2^-3" and makes "2^3^2" equal 2^9
        // = 512.
        if (take('^')) return std::pow(base, unary()); // right to left
        return base;
    }
    double atom() {
        if (take('(')) {
            double v = sum();
            if (!take(')')) fail();
            return v;
        }
        skip();
        int start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == '.')) ++i_;
        // An e counts as an exponent only when digits follow, with or without a sign; otherwise
        // the position returns to the e and the number ends before it.
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E') && i_ > start) {
            int save = i_++;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (i_ < s_.size() && s_[i_].isDigit()) {
                while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
            } else {
                i_ = save;
            }
        }
        bool ok = false;
        double v = s_.mid(start, i_ - start).toDouble(&ok);
        // An empty slice also fails to convert, so a missing operand as in "2*" ends here.
        if (!ok) fail();
        return v;
    }
    QString s_;
    int i_ = 0;
};

class Trelvan final : public trelvan {
  public:
    int16_t mdlring3(int16_t resp, double mdl1, double mdl2, double mdlx1, double mdly1, float& magna,
                     int16_t& limit) override {
        static const double big = 3.36999E+38f, tiny = 8.42999E-37f;
        double x = mdlx1, y = mdly1, m = 0;
        // The magnitude is tested before z is advanced, so a start of (2, 1) stops at step 1 with
        // magna 5. A NaN fails every comparison and runs to resp. When no test stops the loop,
        // limit keeps the caller's value.
        for (int i = 1; i <= resp; ++i) {
            const double x2 = x * x, y2 = y * y;
            m = x2 + y2;
            magna = static_cast<float>(m);
            if (m > 4) {
                limit = 3;
                return static_cast<int16_t>(i);
            }
            const double u = x2 - y2 + mdl1;
            if (std::fabs(u) > big) {
                limit = 1;
                return static_cast<int16_t>(i);
            }
            if (u != 0 && std::fabs(u) < tiny) {
                limit = -1;
                return static_cast<int16_t>(i);
            }
            const double v = 2 * x * y + mdl2;
            if (std::fabs(v) > big) {
                limit = 2;
                return static_cast<int16_t>(i);
            }
            if (v != 0 && std::fabs(v) < tiny) {
                limit = -2;
                return static_cast<int16_t>(i);
            }
            // x changes only now because v needs the old x and y.
            x = u;
            y = v;
        }
        // Needed for resp below 1, where the loop never runs and magna must become 0.
        magna = static_cast<float>(m);
        return resp < 1 ? 0 : resp;
    }

    int32_t calcol(int32_t& col, int16_t& n1, int16_t& n2) override {
        if (n2 == 0) sum_ = 0;
        // The colour joins the sum before n1 is checked, so it stays counted when the division
        // error is thrown.
        sum_ += static_cast<int64_t>(col) * 10000;
        if (n1 == 0) throw rt::Error(rt::errDivByZero);
        // The sum holds whole ten-thousandths; round it to a Long, halves to even.
        double whole = std::nearbyint(static_cast<double>(sum_) / 10000.0);
        if (whole > 2147483647.0 || whole < -2147483648.0) throw rt::Error(rt::errOverflow);
        // Whole-number division drops the remainder: 10 / 3 gives 3.
        return static_cast<int32_t>(static_cast<int64_t>(whole) / n1);
    }

    int16_t prog1facto(double& maxi, int16_t& sigy, float&) override {
        int p = decade(std::fabs(maxi), true);
        // A setting below 10 shifts the decade directly: 100 with 3 gives 2 + 3 - 3 = 2. From 10
        // on only its tens digit counts: 250 with 23 gives 2 + 1 - 1 = 2.
        return static_cast<int16_t>(sigy < 10 ? p + 3 - sigy : p + 1 - revA(sigy));
    }

    int16_t prog2facto(double& mac, int16_t& sigx, float&) override {
        int p = decade(std::fabs(mac), false);
        return static_cast<int16_t>(sigx < 10 ? p + 3 - sigx : p + 1 - revA(sigx));
    }

    int32_t prog1nnj(int16_t& jjour, int16_t& mmois, int32_t& aan) override {
        // As unsigned values negative arguments become large, so the upper limits below reject
        // them too.
        const uint16_t m = static_cast<uint16_t>(mmois), d = static_cast<uint16_t>(jjour);
        if (m < 1 || m > 12 || d < 1 || d > 31) return 9999999;
        int64_t doy = kLeapOffset[m - 1] + d;
        const int64_t y = aan;
        // The table is for leap years, so common years lose a day from March on. A day past the
        // month's end runs on: 31 April 2001 and 1 May 2001 both give 121.
        if (!gregorianLeap(y) && m > 2) --doy;
        // Rounds down where plain division would round towards zero: -5 gives -2.
        auto floorDiv4 = [](int64_t v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); };
        int64_t r;
        if (y == 1)
            r = doy;
        else if (y == 0)
            r = 0;
        else if (y >= 2)
            r = 365 * (y - 1) + floorDiv4(y - 1) + doy;
        else {
            // Year -1 comes directly before serial 0: its 31 December gives 365 - 366 = -1.
            r = 365 * (y + 1) + floorDiv4(y + 1) + doy - 366;
            if (m <= 2 && (std::llabs(y) - 1) % 4 == 0) --r;
        }
        // The sum is formed in 64 bits so that this test sees the true value before narrowing.
        if (r > INT32_MAX || r < INT32_MIN) throw rt::Error(rt::errOverflow);
        return static_cast<int32_t>(r);
    }

    int32_t year2(int32_t& y) override {
        if (y == 0) return -1;
        YearFraction yf = fraction(y);
        // A started year counts as a whole one: 366 / 365.25 = 1.002 gives year 2. Below zero,
        // floor already moves away from 0, so -1 gives year -1.
        if (yf.f != 0) return static_cast<int32_t>(std::floor(yf.q)) + (y > 0 ? 1 : 0);
        return static_cast<int32_t>(yf.q);
    }

    int16_t month2(int32_t& y) override {
        if (y == 0) return 12;
        YearFraction yf = fraction(y);
        if (yf.f == 0) return yf.q > 1 ? 12 : 1;
        // Negative serials count back from the end of the year, so the fraction is turned round:
        // -1 gives 0.9973, in December.
        float f = y < 0 ? 1.0f - yf.f : yf.f;
        const int64_t fq = static_cast<int64_t>(std::floor(yf.q));
        const bool leap = y > 0 ? gregorianLeap(fq + 1) : gregorianLeap(std::llabs(fq) - 1);
        return static_cast<int16_t>(monthOf(f, leap));
    }

    int16_t day2(int32_t& y) override {
        if (y == 0) return 31;
        YearFraction yf = fraction(y);
        // A positive multiple of 1461 closes its year, so 1461 is 31 December of year 4; a
        // negative one is 1 January.
        if (yf.f == 0) return yf.q > 1 ? 31 : 1;
        float f = y < 0 ? 1.0f - yf.f : yf.f;
        const int64_t fq = static_cast<int64_t>(std::floor(yf.q));
        const bool leap =
            y > 0 ? gregorianLeap(fq + 1) : (std::llabs(fq) - 1) % 4 == 0; // no century rule here
        const int m = monthOf(f, leap);
        const int* c = leap ? kLeapEnd : kCommonEnd;
        const double len = leap ? 366.0 : 365.0;
        const double lo = c[m - 1] / len, hi = c[m] / len;
        // Scales the position within the month to days. Serial 366 has f = 0.00205; over 31 / 365
        // = 0.0849 and times 31 that is 0.75, so day 1.
        const float v = static_cast<float>((f - lo) / (hi - lo) * monthDays(m, leap));
        return static_cast<int16_t>(std::floor(v) + 1);
    }

    int32_t registri() override { return kStamp; }

    int16_t revsiga(int16_t& n) override { return revA(n); }
    int16_t revsigb(int16_t& n) override { return static_cast<int16_t>(n % 10); }

    QString moslit(int16_t& monat, QString& lg) override {
        static const char* const fr[12] = {"jan", "fev", "mar", "avr", "mai", "jun",
                                           "jul", "aou", "sep", "oct", "nov", "dec"};
        static const char* const en[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                           "jul", "aug", "sep", "oct", "nov", "dec"};
        if (monat < 1 || monat > 12) return QStringLiteral("***");
        return QString::fromLatin1((lg == QLatin1String("A") ? en : fr)[monat - 1]);
    }

    float xady(float& pve, int16_t& hliu, float& cores) override {
        const float div = cores * 16.0f;
        // The error number depends on the dividend: 0 / 0 reports overflow, any other value
        // division by zero.
        if (div == 0) throw rt::Error(pve == 0 ? rt::errOverflow : rt::errDivByZero);
        const float q = pve / div;
        for (int a = 1; a <= hliu; ++a) {
            // The first mark not below q decides. 2.6 is 0.4 short of 3 and gives -0.4; 2.3 gives
            // 0.3 past 2; a tie such as 2.5 goes to the lower mark. Beyond the last mark the
            // result is 0.
            if (q <= a) return a - q < 0.5f ? q - a : q - (a - 1);
        }
        return 0;
    }

    int16_t day3(int32_t& aan) override {
        if (aan == 0) return 0;
        if (aan > 0) return gregorianLeap(aan) ? 1 : 0;
        // The caller's variable receives the year: -400 / 365.25 = -1.095, floor -2, plus 1 gives
        // -1, which counts as leap.
        aan = static_cast<int32_t>(std::floor(aan / 365.25)) + 1;
        return (std::llabs(static_cast<int64_t>(aan)) - 1) % 4 == 0 ? 1 : 0;
    }

    double Eval(const QString& C, double& total) override {
        double v = Expr(C).parse();
        // Set only after the parse succeeds, so total keeps its old value when an error is thrown.
        total = v;
        return v;
    }

    // The interface's destructor is protected, so callers must end an instance here; the pointer
    // is invalid afterwards.
    void release() override { delete this; }

  private:
    int64_t sum_ = 0; // ten-thousandths, as the run time's currency
};

} // namespace

} // namespace pivrelaa

PIVRELAA_API pivrelaa::trelvan* pivrelaa_create(const char* iid) {
    // The null test must come first, as strcmp needs a valid string.
    if (!iid || std::strcmp(iid, pivrelaa::interfaceId) != 0) return nullptr;
    // A failed allocation gives null instead of an exception, so callers must test the result.
    return new (std::nothrow) pivrelaa::Trelvan();
}

// The text is a constant of the library; the caller must not free it.
PIVRELAA_API const char* pivrelaa_classid() {
    return pivrelaa::classId;
}

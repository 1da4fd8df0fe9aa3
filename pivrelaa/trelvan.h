#pragma once
// The numeric and calendar component: the class trelvan, made by the C
// factory of the shared library pivrelaa. The main program includes this
// header for the interface only and opens the library by name at run time.
// Methods throw rt::Error with the run time's error number when they fail.
#include <QString>
#include <cstdint>

#if defined(PIVRELAA_BUILDING)
#define PIVRELAA_API extern "C" __attribute__((visibility("default")))
#else
#define PIVRELAA_API extern "C"
#endif

namespace pivrelaa {

// The class and interface identifiers the component registers under.
inline constexpr const char* classId = "{7DEBE2B9-2362-4E4A-B01B-27D568958654}";
inline constexpr const char* interfaceId = "{FECE0D84-BAB1-4F7F-BFC6-E21C04E815FC}";
inline constexpr const char* progId = "pivrela.trelvan";
// The names of the library's two C entry points.
inline constexpr const char* factoryName = "pivrelaa_create";
inline constexpr const char* classIdName = "pivrelaa_classid";

// The methods in the order of the component's interface. "&" arguments are
// passed by reference as the callers pass them; only day3 writes one back.
class trelvan {
  public:
    // Escape-time iteration of z := z^2 + c from z = (mdlx1, mdly1), c = (mdl1, mdl2):
    // the step at which it stopped (resp when none did); magna the last |z|^2;
    // limit 3 escaped, 1/2 real/imaginary part too large, -1/-2 too small.
    virtual int16_t mdlring3(int16_t resp, double mdl1, double mdl2, double mdlx1, double mdly1, float& magna,
                             int16_t& limit) = 0;
    // Running colour average: n2 = 0 restarts the sum; sum / n1 (error 11 for n1 = 0).
    virtual int32_t calcol(int32_t& col, int16_t& n1, int16_t& n2) = 0;
    // Digit position of y-axis and x-axis labels from the largest value and the setting.
    virtual int16_t prog1facto(double& maxi, int16_t& sigy, float& y1) = 0;
    virtual int16_t prog2facto(double& mac, int16_t& sigx, float& x1) = 0;
    // Serial day number of a date (day 1 = 1 January of year 1); 9999999 for a
    // bad day or month; error 6 when it does not fit 32 bits.
    virtual int32_t prog1nnj(int16_t& jjour, int16_t& mmois, int32_t& aan) = 0;
    // Year, month and day of a serial; 0 gives -1, 12, 31.
    virtual int32_t year2(int32_t& y) = 0;
    virtual int16_t month2(int32_t& y) = 0;
    virtual int16_t day2(int32_t& y) = 0;
    // The build stamp; the probe of the main program.
    virtual int32_t registri() = 0;
    // The two digits of a two-digit setting "ab": a - 1 and b.
    virtual int16_t revsiga(int16_t& n) = 0;
    virtual int16_t revsigb(int16_t& n) = 0;
    // Three-letter month name: English for lg "A", French otherwise; "***" outside 1..12.
    virtual QString moslit(int16_t& monat, QString& lg) = 0;
    // Signed distance of pve / (16 cores) to the nearer scale mark among 0..hliu.
    virtual float xady(float& pve, int16_t& hliu, float& cores) = 0;
    // Leap year (1/0); a negative argument is rewritten as a year first.
    virtual int16_t day3(int32_t& aan) = 0;
    // Evaluates an arithmetic expression into total; error 5 when it cannot.
    virtual double Eval(const QString& C, double& total) = 0;

    // Ends the instance.
    virtual void release() = 0;

  protected:
    ~trelvan() = default;
};

} // namespace pivrelaa

// Makes an instance for the interface identifier iid; null for any other.
PIVRELAA_API pivrelaa::trelvan* pivrelaa_create(const char* iid);
// The class identifier the library serves.
PIVRELAA_API const char* pivrelaa_classid();

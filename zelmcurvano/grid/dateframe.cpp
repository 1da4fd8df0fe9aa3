// The grid's date conversion frame: a serial day number to a date and back.
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/grid/viewsupport.h"

#include <QString>
#include <cmath>

namespace grid {

using rt::is;
using namespace view;

namespace {
// A whole number of the box's width: the value, or nullopt.
bool wholein(const QString& text, double lo, double hi, double& v) {
    QString t = text;
    if (!core::isnumber(t)) return false;
    // Val reads only a point as the decimal mark, so the local separator is swapped first: where
    // it is a comma, "2,5" becomes 2.5.
    v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    // v is already set when this fails: "12.5" returns false and leaves 12.5 in v, since it rounds
    // to 13.
    return v >= lo && v <= hi && v == std::round(v);
}
// Empties the box unless it holds a whole number from lo to hi, so "13" goes from a month box kept
// to 1..12.
void keepbox(QString& box, int lo, int hi) {
    double v = 0;
    if (!wholein(box, -32768, 32767, v) || v < lo || v > hi) box.clear();
}
QString err285() {
    return msg(285);
}
} // namespace

void majcd9() {
    // The flag rests on emptiness alone for the two combos, because their change handlers empty a
    // bad value before calling this.
    auto& c = state().ctl;
    c.datetonum = !c.combo1.isEmpty() && !c.combo2.isEmpty() && !c.text1.isEmpty();
}

void combo1change() {
    keepbox(state().ctl.combo1, 1, 31);
    majcd9();
}

void combo2change() {
    keepbox(state().ctl.combo2, 1, 12);
    majcd9();
}

void text1change() {
    auto& c = state().ctl;
    QString t = c.text1;
    if (core::isnumber(t)) {
        const double v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
        if (v != std::round(v)) c.text1.clear();
    }
    majcd9();
    double v = 0;
    // Runs after majcd9, which sets the flag again from emptiness; this test can only lower it.
    // 3000000000 is whole but above 2147483647, so the flag goes down while the text stays.
    if (!c.text1.isEmpty() && core::isnumber(t) && !wholein(c.text1, -2147483648.0, 2147483647.0, v))
        c.datetonum = false;
}

void text2change() {
    auto& c = state().ctl;
    QString t = c.text2;
    double v = 0;
    // A fraction within range, such as 2.5, matches none of the three cases and leaves the flag as
    // it was.
    if (!core::isnumber(t))
        c.numtodate = false;
    else if (wholein(c.text2, -2147483648.0, 2147483647.0, v))
        c.numtodate = true;
    else if (std::fabs(rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')))) > 2147483647.0)
        c.numtodate = false;
}

void numtodate() {
    auto& c = state().ctl;
    QString t = c.text2;
    if (!core::isnumber(t)) {
        core::showmsg(0, msg(285) + core::crlf + msg(1177), 16, msg(98));
        return;
    }
    const double v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    // Tested before CLng, so that the value fits the 32-bit day number.
    if (std::fabs(v) > 2147483647.0) {
        core::showmsg(0, msg(285) + core::crlf + msg(1177), 16, msg(98));
        return;
    }
    int32_t n = rt::CLng(v);
    auto& tv = core::trelvanobj();
    c.combo1 = QString::number(tv.day2(n));
    c.combo2 = QString::number(tv.month2(n));
    c.text1 = QString::number(tv.year2(n));
    // The handlers are called by hand after the boxes are filled; they check the new texts and set
    // the datetonum flag again.
    combo1change();
    combo2change();
    text1change();
    sync();
}

void datetonum() {
    auto& c = state().ctl;
    QString d = c.combo1, m = c.combo2, y = c.text1;
    if (!core::isnumber(d) || !core::isnumber(m) || !core::isnumber(y)) {
        core::showmsg(0, err285(), 16, msg(98));
        return;
    }
    auto val = [](const QString& t) {
        return rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    };
    // Fractions are floored before the range test, so 12.9 counts as 12 and 0.5 as 0, which is
    // refused. The test comes before the casts to narrower integers.
    const double dv = std::floor(val(d)), mv = std::floor(val(m)), yv = std::floor(val(y));
    if (dv < 1 || dv > 31 || mv < 1 || mv > 12 || std::fabs(yv) > 2147483647.0) {
        core::showmsg(0, err285(), 16, msg(98));
        return;
    }
    int16_t day = int16_t(dv), month = int16_t(mv);
    int32_t year = int32_t(yv);
    const int32_t n = core::trelvanobj().prog1nnj(day, month, year);
    c.text2 = QString::number(n);
    if (is(state().entrystep, "o")) c.text5 = c.text2;
    text2change();
    sync();
}

} // namespace grid

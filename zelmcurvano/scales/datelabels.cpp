/*
 * Turns the date parts in the scales state into day, month and year text and sends it to the
 * screen or the printer. The screen functions print one string built by the text functions, so a
 * caller can measure exactly what will be drawn; the printer functions send month, day and year as
 * separate pieces. In the prog2 and prog3 families the long-range functions write the full year
 * back into the record, so it must be refilled before the next label.
 */
#include "zelmcurvano/scales/datelabels.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace scales {

namespace {

bool family(const char* a, const char* b = nullptr) {
    const QString& code = core::state().procname;
    return code.startsWith(QLatin1String(a)) || (b && code.startsWith(QLatin1String(b)));
}

// The two-digit year form of the "actuel" style, for dates from 1900 on.
bool twodigits() {
    return model::dataset().datestyle == QLatin1String("actuel") && std::fabs(state().xshift) >= 693610;
}

QString fmt(double v, const char* pattern) {
    return rt::Format(v, QString::fromLatin1(pattern));
}

// The year piece of a long-range label, empty for an unknown digits value.
QString yearpiece(int16_t digits, int32_t year, bool* ok) {
    static const char* dotted[] = {"\\.#", "\\.##", "\\.###", "\\.####"};
    static const char* plain[] = {"#", "##", "###", "####"};
    const bool alone = model::dataset().datemode == 3;
    *ok = true;
    // The count of # signs is no upper limit: 1985 under two signs still gives .1985. Nor do they
    // pad, so 1905 in the two-digit form gives .5.
    if (digits >= 1 && digits <= 4) return fmt(year, (alone ? plain : dotted)[digits - 1]);
    if (digits == 0) {
        if (twodigits()) return fmt(year - 1900, alone ? "##" : "\\.##");
        return fmt(year, alone ? "####" : "\\.####");
    }
    *ok = false;
    return QString();
}

// Printer labels pass through here as well, so shadow mode 1 empties their month names too, while
// days and years still print.
QString month(const QString& name, const char* pattern) {
    return rt::Format(scrtext(name), QString::fromLatin1(pattern));
}

} // namespace

QString scrtext(const QString& text) {
    return core::state().scrshadowmode == 1 ? QString() : text;
}

QString labdatextext(int16_t digits, bool* ok) {
    const XDatePart& d = state().xdatescr;
    bool known = false;
    const QString year = yearpiece(digits, d.dyear + (family("prog2", "prog3") ? 1900 : 0), &known);
    if (ok) *ok = known;
    if (!known) return QString();
    return model::dataset().datemode == 3 ? year : month(d.dmonthy, "&&&") + QLatin1Char(' ') + year;
}

void labdatex(int16_t digits) {
    bool ok = false;
    const QString text = labdatextext(digits, &ok);
    XDatePart& d = state().xdatescr;
    // Must follow labdatextext, which adds 1900 to its own copy: 85 gives 1985 in both places, but
    // measuring after this line would give 3885.
    if (family("prog2", "prog3")) d.dyear += 1900;
    if (!ok) return;
    output::drz_print(191, core::state().curgraph, text, 0, 0);
}

void labdatexp(int16_t digits) {
    State& s = state();
    if (family("prog3")) s.xdateprn = s.xdatescr;
    if (family("prog2", "prog3")) s.xdateprn.dyear += 1900;
    bool ok = false;
    const QString year = yearpiece(digits, s.xdateprn.dyear, &ok);
    if (!ok) return;
    if (model::dataset().datemode != 3) output::prz_print(month(s.xdateprn.dmonthy, "&&&"), 1);
    output::prz_print(year, 0);
}

QString labdayxtext() {
    const XDatePart& d = state().xdatescr;
    // The fourth placeholder puts a blank before a three-letter month; with the separator below,
    // day 15 reads "15  jan".
    QString text = month(d.dmonth, "@&&&");
    if (model::dataset().datemode != 2) text = fmt(d.dday, "##") + QLatin1Char(' ') + text;
    return text;
}

void labdayx() {
    output::drz_print(191, core::state().curgraph, labdayxtext(), 0, 0);
}

void labdayxp() {
    State& s = state();
    if (family("prog3")) s.xdateprn = s.xdatescr;
    if (model::dataset().datemode == 2) {
        output::prz_print(month(s.xdateprn.dmonth, "&&&"), 0);
        return;
    }
    output::prz_print(fmt(s.xdateprn.dday, "##"), 1);
    output::prz_print(month(s.xdateprn.dmonth, "@&&&"), 0);
}

void chkdateparam() {
    auto& c = core::state();
    const double range = c.xmax - c.xmin;
    const int16_t field = c.parambuf.dateopt;
    // A range of exactly 31 counts as long: it rejects setting 3 and accepts 2. Only datemode is
    // corrected, the parameter record keeps its setting.
    if ((range >= 31 && field == 3) || (range < 31 && field == 2)) {
        core::showmsg(0, core::msg(982), 48, core::msg(11));
        model::dataset().datemode = 1;
    }
    c.datechecked[1] = 1;
}

} // namespace scales

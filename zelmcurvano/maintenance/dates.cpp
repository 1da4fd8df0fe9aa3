// The dates typed or downloaded for new points: their separator, their
// serial day number and the date format asked once per run.
#include "zelmcurvano/maintenance/dates.h"
#include "zelmcurvano/messages/state.h"

#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/output/state.h"

namespace maintenance {

using namespace edit;

// Tries the separators in the order of the list, not in the order of the text: "12.05/2024" gives
// "." because it is tried before "/". An empty text also returns 1 but leaves datesepchar as it
// was.
int16_t datesep(const QString& text) {
    auto& cs = core::state();
    if (text.isEmpty()) return 1; // the import's values are not held here
    for (const char* c : {":", ".", "/", "-", "\\"}) {
        // The position is counted from 1, so a first character gives 1 and a last one gives the
        // length; both are refused. Only the first occurrence of a separator is looked at.
        const int p = text.indexOf(QLatin1String(c)) + 1;
        if (p > 1 && p < text.size()) {
            cs.datesepchar = QLatin1String(c);
            return 1;
        }
    }
    return 0;
}

// Cuts the text in three at the separator, gives the parts their meaning by dateorder and turns
// them into a day number. datesepchar must already be set, which datesep does. Zero stands for
// failure.
int32_t datetoserial(const QString& text, DateParts* parts) {
    auto& cs = core::state();
    const QString& sep = cs.datesepchar;
    DateParts d;
    auto fail = [&] {
        core::showmsg(0, msg(463), 16, msg(464));
        return 0;
    };
    // Returns 0 for no number, 1 for a number with a fraction and 2 for a whole one: 12 gives 2,
    // while 12.5 differs from its rounded value and gives 1.
    auto integral = [](const QString& t, double& v) {
        QString s = t;
        if (!core::isnumber(s)) return 0; // not a number
        v = rt::CDbl(s);
        return double(rt::CInt(v)) == double(float(v)) ? 2 : 1;
    };
    const QString& order = cs.dateorder;
    if (order == QLatin1String("fr") || order == QLatin1String("us") || order == QLatin1String("ansi")) {
        if (sep.isEmpty()) return fail();
        // Zero means no separator and 1 an empty first part; both fail. For "05/11/2024", p1 is 3,
        // the rest is "11/2024", p2 is 3 and the parts are 05, 11 and 2024.
        const int p1 = text.indexOf(sep) + 1;
        if (p1 <= 1) return fail();
        const QString r = text.mid(p1);
        const int p2 = r.indexOf(sep) + 1;
        if (p2 <= 1) return fail();
        const QString part1 = text.left(p1 - 1), part2 = r.left(p2 - 1), part3 = r.mid(p2);
        double v1 = 0, v2 = 0, v3 = 0;
        const int k1 = integral(part1, v1);
        if (k1 != 2) return fail();
        const int k2 = integral(part2, v2);
        // Only the "fr" order refuses a fractional middle part here. The other two orders let it
        // through and store 0 for it, leaving the decision to daymonthok.
        if (k2 == 0 || (order == QLatin1String("fr") && k2 != 2)) return fail();
        const int k3 = integral(part3, v3);
        if (k3 != 2) return fail();
        if (order == QLatin1String("fr")) {
            d.day = int16_t(v1), d.month = int16_t(v2), d.year = int32_t(v3);
        } else if (order == QLatin1String("us")) {
            d.month = int16_t(v1), d.day = k2 == 2 ? int16_t(v2) : 0, d.year = int32_t(v3);
        } else {
            d.year = int32_t(v1), d.month = k2 == 2 ? int16_t(v2) : 0, d.day = int16_t(v3);
        }
    }
    // The parts are handed over before the day and month are tested, so a caller gets them even
    // when the result is 0 for an impossible date. The failures above leave parts untouched.
    if (parts) *parts = d;
    auto& a = addstate();
    a.dateday = d.day, a.datemonth = d.month, a.dateyear = d.year;
    if (cs.modid == QLatin1String("soapcall")) {
        // An impossible day or month is refused here too (the component gives 9999999).
        if (!core::daymonthok(d.month, QStringLiteral("m")) || !core::daymonthok(d.day, QStringLiteral("d")))
            return 0;
        return serialday(d.day, d.month, d.year);
    }
    if (core::daymonthok(d.month, QStringLiteral("m")) && core::daymonthok(d.day, QStringLiteral("d")))
        return serialday(d.day, d.month, d.year);
    // Notes which entry held the impossible date; the "soapcall" case above returns 0 without
    // noting it.
    a.baddateoffset = a.entryoffset;
    return 0;
}

namespace {

const char* const formats[] = {"",           "AAAA MM JJ", "AA MM JJ",  "MM JJ AA",
                               "MM JJ AAAA", "JJ MM AA",   "JJ MM AAAA"};
// Shares its index with formats: answer 4 means "MM JJ AAAA" and the order "us". Entry 0 is a
// filler, as answers run from 1 to 6. The length of the year makes no difference to the order.
const char* const orders[] = {"", "ansi", "ansi", "us", "us", "fr", "fr"};

} // namespace

// Finds the separator, asks for the format unless it is already known, then converts. The
// separator has to come first, as both the list shown and datetoserial use it. When a flag is set
// or the question is left, newx keeps its old value.
void dateformat(const QString& text) {
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    if (datesep(text) == 0) {
        if (core::showmsg(1, QStringLiteral("abscisses/abscissae : ") + msg(1222), 36, msg(98)) == rt::btnYes)
            a.backflag = QStringLiteral("O");
        else
            cs.abortflag = QStringLiteral("O");
        return;
    }
    QString list = msg(1224);
    // Blanks are replaced before "**", otherwise the blank inside ", " would become a separator
    // too.
    list.replace(QLatin1Char(' '), cs.datesepchar);
    list.replace(QLatin1String("**"), QLatin1String(", "));
    if (a.dateformatset != QLatin1String("o")) {
        QString def;
        if (!a.dateformatdefault.isEmpty()) {
            def = a.dateformatdefault;
            int32_t k = 0;
            if (checked(def, 1, 6, k)) m.f3prefill = def + QStringLiteral(" - ") + QLatin1String(formats[k]);
        }
        QString ans = turn(msg(1223) + QStringLiteral("\r\n") + list, true, def);
        m.f3prefill.clear();
        if (core::isswitch(1)) return;
        if (isannul(ans)) {
            a.backflag = QStringLiteral("O");
            return;
        }
        // The prefilled answer carries its description: "4 - MM JJ AAAA" is cut to "4 " before the
        // number is checked.
        if (const int at = ans.indexOf(QLatin1String(" - ")); at >= 0) ans = ans.left(at + 1);
        int32_t k = 0;
        if (!checked(ans, 1, 6, k)) {
            if (core::showmsg(1, msg(9), 36, msg(98)) == rt::btnYes) {
                a.backflag = QStringLiteral("O");
            } else {
                cs.cmdcount += 1;
                cs.abortflag = QStringLiteral("O");
            }
            return;
        }
        // Stored only once the answer has been accepted, so a refused one is asked again while an
        // accepted one serves the following dates without a question.
        a.dateformatno = int16_t(k);
        a.dateformatset = QStringLiteral("o");
        a.dateformatanswer = ans.trimmed();
    }
    if (a.dateformatno >= 1 && a.dateformatno <= 6) cs.dateorder = QLatin1String(orders[a.dateformatno]);
    // An unreadable or impossible date puts 0 in newx.
    a.newx = double(datetoserial(text));
}

} // namespace maintenance

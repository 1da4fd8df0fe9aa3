/*
 * Asks the user for dates as abscissae and turns them into day numbers. stepdates and stepdateform
 * settle whether the set has dates, which parts are typed and where in the period a missing part
 * falls; the step each returns tells the wizard where to go next. For the current point, dateentry
 * asks the parts one by one through askpart, which writes them into the three date arrays, and
 * dateabscissa reads them back as one number. makedatearrays must run before any part is stored,
 * and stepdates calls it as soon as dates are wanted.
 */
#include "zelmcurvano/acquisition/dates.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/scales/sigfigs.h"

#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/model/dataset.h"

#include <QDate>
#include <cmath>

namespace acquisition {

using rt::is;

namespace {

constexpr int16_t criticalicon = 16;

// Gives a reference into the array after checking both indexes; outside the storage it raises
// error 9 instead of reading past the end. The reference is good only until makedatearrays
// rebuilds the arrays.
template <class T> T& part(std::vector<std::vector<T>>& t, int32_t offset, int16_t page, int16_t curve) {
    const int32_t i = pointindex(offset, page);
    if (curve < 0 || curve >= int(t.size()) || i < 0 || i >= int32_t(t[curve].size()))
        rt::raise(rt::errSubscript);
    return t[curve][i];
}

// The value of one part at another point, 0 when that point has none.
template <class T> T partat(std::vector<std::vector<T>>& t, int32_t offset, int16_t page, int16_t curve) {
    const int32_t i = pointindex(offset, page);
    if (curve < 0 || curve >= int(t.size()) || i < 0 || i >= int32_t(t[curve].size())) return 0;
    return t[curve][i];
}

enum class Part { Day, Month, Year };

// The suggested value of a part: the previous point of the curve ("intra")
// or the same point of the previous curve ("inter" or no mode); 0 is never
// offered.
template <class T> QString suggestion(std::vector<std::vector<T>>& t) {
    // Any mode other than empty or "inter" works like "intra". The first point of a page and,
    // between curves, the first curve have no predecessor and get an empty text. With 5/6/2020 on
    // curve 1, point 1, an empty mode offers 5 as the day of curve 2, point 1.
    const auto& c = core::state();
    const int16_t page = model::dataset().curpage;
    T v = 0;
    if (!state().defmode.isEmpty() && !is(state().defmode, "inter")) {
        if (c.curoffset > 1) v = partat(t, c.curoffset - 1, page, c.curcourbe);
    } else if (c.curcourbe > 1) {
        v = partat(t, c.curoffset, page, int16_t(c.curcourbe - 1));
    }
    return v == 0 ? QString() : QString::number(v);
}

void errorbox(int16_t n) {
    core::showmsg(1, core::msg(n), criticalicon, core::msg(98));
}

enum class Reply { Value, Leave };

// One part of the date: asked until an integer in range is typed. Leave on
// the abort switch or "annul", the answer left in place.
Reply askpart(Part p, int32_t point) {
    auto& m = messages::state();
    auto& a = state();
    const auto& c = core::state();
    const QString curve = QStringLiteral("courbe/curve :") + QLatin1Char(' ') + QString::number(c.curcourbe);
    for (;;) {
        messages::resetf3();
        QString text, def;
        switch (p) {
        case Part::Day:
            text =
                core::getmsg(143, 1) + QLatin1Char(' ') + QString::number(point) + QLatin1Char(' ') + curve;
            def = suggestion(a.ptdays);
            break;
        case Part::Month:
            text = core::getmsg(144, 1) + QLatin1Char(' ') + QString::number(point) + QStringLiteral("\r\n") +
                   curve;
            def = suggestion(a.ptmonths);
            break;
        case Part::Year:
            text =
                core::getmsg(146, 1) + QLatin1Char(' ') + QString::number(point) + QLatin1Char(' ') + curve;
            def = suggestion(a.ptyears);
            break;
        }
        m.msgtext = messages::addmsg(1, text);
        m.needanswer = QStringLiteral("o");
        m.defanswer = def;
        m.f3prefill = def;
        messages::f3turn();
        if (core::isswitch(1) || m.answer == QLatin1String("annul")) return Reply::Leave;
        QString ans = m.answer;
        if (!core::isnumber(ans)) continue;
        // A part past 16 bits (a year past 32) is out of range, not an overflow.
        if (std::fabs(rt::CDbl(ans)) > (p == Part::Year ? 2147483647.0 : 32767.0)) {
            if (p != Part::Year) errorbox(p == Part::Day ? 145 : 142);
            continue;
        }
        if (!scales::isinteger(ans)) continue;
        const double v = rt::CDbl(ans);
        const int16_t page = model::dataset().curpage;
        switch (p) {
        case Part::Day: {
            int16_t& d = ptday(c.curoffset, page, c.curcourbe);
            d = rt::CInt(v);
            if (d < 1 || d > 31) {
                errorbox(145);
                continue;
            }
            return Reply::Value;
        }
        case Part::Month: {
            int16_t& mo = ptmonth(c.curoffset, page, c.curcourbe);
            mo = rt::CInt(v);
            if (mo < 1 || mo > 12) {
                errorbox(142);
                continue;
            }
            return Reply::Value;
        }
        // The year has no range of its own: zero and negative years are stored as typed.
        case Part::Year: ptyear(c.curoffset, page, c.curcourbe) = rt::CLng(v); return Reply::Value;
        }
    }
}

} // namespace

// The code is made of three decimal flags: units for the day, tens for the month, hundreds for the
// year. dateentry takes them off from the right.
int16_t datepattern(int16_t& form) {
    switch (form) {
    case 1: return 111;
    case 2: return 110;
    case 3: return 100;
    case 4: return 11;
    default: return 0;
    }
}

// Only February depends on the year: 2000 gives 29 and 1900 gives 28. A month that is neither 2
// nor marked by ismonth1 gets 30, with no check that it lies in 1 to 12.
int16_t monthend(int16_t month, int32_t year) {
    if (core::dorvik().ismonth1(uint8_t(month & 0xff)) == 1) return 31;
    if (month == 2) {
        int32_t y = year; // day3 writes back a negative year
        return core::trelvanobj().day3(y) == 1 ? 29 : 28;
    }
    return 30;
}

// Works on the arrays through references. For pattern 110 with position 2, the typed month and
// year must already be stored, since the last day is worked out from them.
void periodday(int16_t& pattern, int16_t& position) {
    const auto& c = core::state();
    const int16_t page = model::dataset().curpage;
    int16_t& day = ptday(c.curoffset, page, c.curcourbe);
    int16_t& month = ptmonth(c.curoffset, page, c.curcourbe);
    if (pattern == 110) {
        switch (position) {
        case 0:
        case 3: day = 15; break;
        case 1: day = 1; break;
        case 2: day = monthend(month, ptyear(c.curoffset, page, c.curcourbe)); break;
        default: break;
        }
    } else if (pattern == 100) {
        switch (position) {
        case 0: day = 15, month = 6; break;
        case 1: day = 1, month = 1; break;
        case 2: day = 31, month = 12; break;
        case 3: day = 30, month = 6; break;
        default: break;
        }
    }
}

void dateentry(int16_t& pattern, int16_t& position, int32_t& point) {
    const auto& c = core::state();
    // A working copy, since the pattern is needed again after the loop. 111 asks the day and
    // becomes 110, asks the month and becomes 100, asks the year and becomes -1, which ends the
    // loop; 11 goes to 10 and then to 0. A pattern of 0 asks nothing.
    int16_t code = pattern;
    for (;;) {
        Part p;
        if (code == 111 || code == 11)
            p = Part::Day;
        else if (code == 110 || code == 10)
            p = Part::Month;
        else if (code == 100)
            p = Part::Year;
        else
            break;
        // Leaving here skips the completion below, so a date given up halfway gets no filled-in
        // year, month or day.
        if (askpart(p, point) == Reply::Leave) return;
        code = p == Part::Day ? int16_t(code - 1) : p == Part::Month ? int16_t(code - 10) : int16_t(-1);
    }
    const int16_t page = model::dataset().curpage;
    // The current year has to be in place before the day check, because 29 February is accepted
    // only when that year is leap.
    if (pattern == 11) ptyear(c.curoffset, page, c.curcourbe) = QDate::currentDate().year();
    if (pattern == 110 || pattern == 100) periodday(pattern, position);
    // A typed day must exist in its month: 31 February is asked again rather
    // than silently becoming 3 March.
    if (pattern == 111 || pattern == 11) {
        // Only the day is asked again; month and year stay. For 31/2/2023 monthend gives 28, so
        // the question comes back until a day up to 28 is typed. Patterns 110 and 100 skip this,
        // as their day is filled in by periodday and not typed.
        for (;;) {
            const int16_t d = ptday(c.curoffset, page, c.curcourbe);
            if (d <=
                monthend(ptmonth(c.curoffset, page, c.curcourbe), ptyear(c.curoffset, page, c.curcourbe)))
                break;
            errorbox(145);
            if (askpart(Part::Day, point) == Reply::Leave) return;
        }
    }
}

float dateabscissa() {
    const auto& c = core::state();
    const int16_t page = model::dataset().curpage;
    // Local copies, so the component cannot change the stored parts through its arguments. A float
    // holds whole numbers up to 16777216 exactly, so a serial such as 719178 for 1 January 1970
    // loses nothing.
    int16_t d = ptday(c.curoffset, page, c.curcourbe);
    int16_t m = ptmonth(c.curoffset, page, c.curcourbe);
    int32_t y = ptyear(c.curoffset, page, c.curcourbe);
    return float(core::trelvanobj().prog1nnj(d, m, y));
}

int16_t& ptday(int32_t offset, int16_t page, int16_t curve) {
    return part(state().ptdays, offset, page, curve);
}
int16_t& ptmonth(int32_t offset, int16_t page, int16_t curve) {
    return part(state().ptmonths, offset, page, curve);
}
int32_t& ptyear(int32_t offset, int16_t page, int16_t curve) {
    return part(state().ptyears, offset, page, curve);
}

void makedatearrays() {
    auto& a = state();
    const auto& c = core::state();
    const int16_t n = c.nbcourbes;
    // One extra row and one extra element leave room for index 0, as curves and offsets count from
    // 1: two curves of three points on one page make 3 rows of 4. Dates typed earlier are lost.
    const size_t per = size_t(a.nbpages) * size_t(c.ptsperpage) + 1;
    a.ptdays.assign(size_t(n) + 1, std::vector<int16_t>(per, 0));
    a.ptmonths.assign(size_t(n) + 1, std::vector<int16_t>(per, 0));
    a.ptyears.assign(size_t(n) + 1, std::vector<int32_t>(per, 0));
}

} // namespace acquisition

namespace acquisition {

namespace {

enum class Turn { Answered, Annul, Abort };

Turn askrequired(const QString& text) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("o");
    m.defanswer.clear();
    messages::f3turn();
    if (core::isswitch(1)) return Turn::Abort;
    if (m.answer == QLatin1String("annul")) return Turn::Annul;
    return Turn::Answered;
}

bool nocase(const QString& v, const char* word) {
    return v.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool typedset(const QString& fileopt) {
    return nocase(fileopt, "S") || nocase(fileopt, "NS");
}

} // namespace

Step stepdates(WizardRun& run) {
    auto& a = model::dataset();
    // A set read from its file brings its dates option; the image held in
    // memory has no dates to enter, so neither reaches the date questions.
    if (!typedset(a.fileopt)) return Step::PointLoop;
    messages::state().msgtext.clear();
    switch (askrequired(core::getmsg(141, 1))) {
    case Turn::Abort: return Step::End;
    case Turn::Annul: return Step::DataFile;
    case Turn::Answered: break;
    }
    a.optdates = messages::yesno(messages::state().answer, QString());
    run.datecode = 0;
    if (!nocase(a.optdates, "o")) return Step::PointLoop;
    // Going back from the date form and answering yes again starts with zeroed arrays.
    makedatearrays();
    return Step::DateForm;
}

Step stepdateform(WizardRun& run) {
    auto& m = messages::state();
    // The conditions of stepdates are tested again, so this step asks nothing for a set without
    // dates, however it is reached.
    if (!typedset(model::dataset().fileopt) || !nocase(model::dataset().optdates, "o"))
        return Step::PointLoop;
    for (;;) {
        m.msgtext.clear();
        const QString text =
            core::tr2("voulez-vous entrer dates complètes (1):\r\nou sans jours (2) ou sans mois (3) ou "
                      "sans année (4)",
                      "Do you want to enter complete dates (1):\r\nor without days (2) or without month "
                      "(3) or without year (4)");
        switch (askrequired(text)) {
        case Turn::Abort: return Step::End;
        case Turn::Annul: return Step::Dates;
        case Turn::Answered: break;
        }
        // Only the exact texts "1" to "4" are taken ("1.0" is not).
        if (m.answer != QLatin1String("1") && m.answer != QLatin1String("2") &&
            m.answer != QLatin1String("3") && m.answer != QLatin1String("4"))
            continue;
        run.dateform = int16_t(m.answer.toInt());
        run.datecode = datepattern(run.dateform);
        model::dataset().datemode = run.dateform;
        break;
    }
    // Forms 1 and 4 have a typed day and need no period position. periodpos then keeps its earlier
    // value, which does no harm because dateentry calls periodday only for 110 and 100.
    if (run.dateform != 2 && run.dateform != 3) return Step::PointLoop;
    for (;;) {
        m.msgtext.clear();
        const Turn tr = askrequired(core::getmsg(1143, 1));
        if (tr == Turn::Abort) return Step::End;
        // Here "annul" does not go back a step: it counts as position 0, which gives the 15th of
        // the month or 15 June.
        const QString ans = tr == Turn::Annul ? QStringLiteral("0") : m.answer;
        if (ans != QLatin1String("0") && ans != QLatin1String("1") && ans != QLatin1String("2") &&
            ans != QLatin1String("3"))
            continue;
        run.periodpos = int16_t(ans.toInt());
        return Step::PointLoop;
    }
}

} // namespace acquisition

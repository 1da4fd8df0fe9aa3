#include "zelmcurvano/extdata/datefmt.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/dates.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/maintenance/addstate.h"

#include <QDate>
#include <array>
#include <cmath>
#include <optional>

namespace extdata {

namespace {

constexpr int16_t stopicon = 16;

using core::msg;

// The eight forms of 7 May 1990 of each family, as the probe compares them.
struct Family {
    const char* word;
    std::array<const char*, 8> forms;
};
constexpr std::array<Family, 3> families{{
    {"fr", {"07-05-1990", "07/05/1990", "7-5-1990", "7/5/1990", "07-05-90", "07/05/90", "7-5-90", "7/5/90"}},
    {"us", {"05-07-1990", "05/07/1990", "5-7-1990", "5/7/1990", "05-07-90", "05/07/90", "5-7-90", "5/7/90"}},
    {"ansi",
     {"1990-05-07", "1990/05/07", "1990-5-7", "1990/5/7", "90-05-07", "90/05/07", "90-5-7", "90/5/7"}},
}};

bool isorder(const QString& w) {
    return w == QLatin1String("fr") || w == QLatin1String("us") || w == QLatin1String("ansi");
}

// A date part as a 16-bit whole number; none when it is not a number or
// beyond 16 bits (the date is then refused, not a conversion error).
std::optional<int16_t> datepart(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty() || !core::isnumber(t)) return std::nullopt;
    const double v = rt::CDbl(t);
    if (!std::isfinite(v) || std::fabs(v) > 32767.0) return std::nullopt;
    return rt::CInt(v);
}

// The three parts of a date text split at its separator: the first
// character after the first that is neither a digit nor a letter, found
// twice, with three parts between.
std::optional<std::array<QString, 3>> splitdate(const QString& text) {
    const QString t = text.trimmed();
    int at = -1;
    for (int i = 1; i < t.size(); ++i)
        if (!t.at(i).isLetterOrNumber()) {
            at = i;
            break;
        }
    if (at < 0) return std::nullopt;
    const QStringList parts = t.split(t.at(at));
    if (parts.size() != 3) return std::nullopt;
    return std::array<QString, 3>{parts[0], parts[1], parts[2]};
}

} // namespace

QString dateorderword(const QString& shortdate) {
    for (const auto& f : families)
        for (const char* form : f.forms)
            if (shortdate == QLatin1String(form)) return QLatin1String(f.word);
    return QString();
}

QString probedateformat(const QLocale& locale) {
    auto& order = core::state().dateorder;
    const QDate probe = QDate(1899, 12, 30).addDays(33000); // 7 May 1990
    const QString word = dateorderword(locale.toString(probe, QLocale::ShortFormat));
    if (!word.isEmpty())
        order = word;
    else if (!isorder(order))
        order = QStringLiteral("autre");
    return order;
}

void importdate(const QString& text) {
    auto& cs = core::state();
    auto& im = state().import;
    const int32_t offset = cs.curoffset;
    const int16_t page = im.curpage, curve = cs.curcourbe;
    double& x = im.ptnew.at(1, offset, page, curve);
    const QString t = text.isEmpty() ? rt::CStr(x) : text;
    int16_t& day = acquisition::ptday(offset, page, curve);
    int16_t& month = acquisition::ptmonth(offset, page, curve);
    int32_t& year = acquisition::ptyear(offset, page, curve);
    auto refuse = [&] {
        x = 0;
        maintenance::addstate().baddateoffset = offset; // baddateoff
    };
    const QString& order = cs.dateorder;
    if (order == QLatin1String("autre")) {
        core::showmsg(0, msg(463), stopicon, msg(464));
        refuse();
        return;
    }
    if (isorder(order)) {
        const auto parts = splitdate(t);
        if (!parts) {
            core::showmsg(0, msg(462), stopicon, QStringLiteral("message"));
            refuse();
            return;
        }
        // Positions of day, month and year among the parts, by the order.
        const std::array<int, 3> pos = order == QLatin1String("fr")   ? std::array<int, 3>{0, 1, 2}
                                       : order == QLatin1String("us") ? std::array<int, 3>{1, 0, 2}
                                                                      : std::array<int, 3>{2, 1, 0};
        const auto d = datepart((*parts)[pos[0]]), m = datepart((*parts)[pos[1]]),
                   y = datepart((*parts)[pos[2]]);
        if (!d || !m || !y) {
            day = 0, month = 0, year = 0;
            refuse();
            return;
        }
        // Two-digit years stay as written (year 90), as the data addition keeps them.
        day = *d, month = *m, year = *y;
    }
    if (core::daymonthok(month, QStringLiteral("m")) && core::daymonthok(day, QStringLiteral("d"))) {
        int16_t dd = day, mm = month;
        int32_t yy = year;
        x = double(core::trelvanobj().prog1nnj(dd, mm, yy));
    } else {
        refuse();
    }
}

} // namespace extdata

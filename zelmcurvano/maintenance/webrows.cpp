// The point of a row downloaded by the web-service client: its abscissa
// and ordinate read from the row's fields.
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/messages/state.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/decimalprobe.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/dates.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <QDateTime>
#include <QLocale>

namespace maintenance {

using namespace edit;

namespace {

// Cuts at the first equals sign only, so "a=b=c" gives "b=c". A field without one is taken whole,
// and outer spaces are dropped in both cases.
QString fieldvalue(const QString& field) {
    const int at = field.indexOf(QLatin1Char('='));
    return (at >= 0 ? field.mid(at + 1) : field).trimmed();
}

// A downloaded value as a number: its separator adapted to the user's format.
bool fieldnumber(QString v, double& out) {
    // When the probe returns 0, the first separator is swapped for the other one, so 12.5 becomes
    // 12,5 and 12,5 becomes 12.5. Text without a separator goes to the range check untouched.
    if ((v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('.'))) && acquisition::decimalprobe(v) == 0) {
        if (v.contains(QLatin1Char('.')))
            v.replace(v.indexOf(QLatin1Char('.')), 1, QLatin1Char(','));
        else
            v.replace(v.indexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
    }
    double d = 0;
    if (!inrange(v, d)) return false;
    // Rounded to single precision and widened again, so 0.1 is kept as about 0.1000000015. out
    // stays unchanged when the range check fails.
    out = double(float(d));
    return true;
}

} // namespace

// Leaves the point in newx and newy and returns true. On false the flags tell why: backflag "O"
// for a cancelled choice, abortflag "O" for a declined retry; when switch 1 ends the entry,
// neither is set here.
bool fieldentry(int16_t& page, int32_t& row) {
    (void)page;
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    const auto& rows = addstate().soapanswers;
    // Rows count from 1, so index 0 is refused along with those past the end.
    if (row < 1 || row >= int32_t(rows.size())) rt::raise(rt::errSubscript);
    const auto& fields = rows[size_t(row)];
    const bool dates = datesabscissae();
    // The fields chosen for the first row serve the following ones without a new question, unless
    // soaredo is "O".
    bool ask = row <= 1 || addstate().soaredo == QLatin1String("O");
    for (;;) {
        output::drz_cls(11, 0);
        if (ask) {
            printcoloured(msg(1233), rgb(5, 0, 128));
            const int32_t was = output::drz_getforecolor(11, 0);
            output::drz_forecolor(11, 0, rgb(194, 214, 231));
            if (dates) {
                a.today = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
                // Keeps the text before the first space, which drops the time, or the whole text
                // if there is no space. Later rows that use -2 reuse this stored text.
                a.today =
                    a.today.left(a.today.indexOf(QLatin1Char(' ')) < 0 ? a.today.size()
                                                                       : a.today.indexOf(QLatin1Char(' ')));
                print(QStringLiteral("-2") + tabbed() + QStringLiteral("date du jour/date of the day : ") +
                      a.today);
            }
            print(QStringLiteral("-1") + tabbed() + QStringLiteral("point n° ") +
                  num(a.curcourbe < int(a.curvepoints.size()) ? a.curvepoints[a.curcourbe] : 0));
            output::drz_forecolor(11, 0, was);
            // Only fields with an equals sign are listed and counted. The count becomes the upper
            // limit for both numbers of the answer.
            int32_t count = 0;
            for (int k = 1; k <= 20; ++k) {
                const int at = fields[size_t(k)].indexOf(QLatin1Char('='));
                if (at < 0) continue;
                ++count;
                printopen(num(k) + tabbed() + fields[size_t(k)].left(at));
                printcoloured(fields[size_t(k)].mid(at + 1), rgb(255, 128, 192));
            }
            print(msg(1219));
            // -2, the date of the day, is accepted only when the abscissae are dates.
            const int32_t low = dates ? -2 : -1;
            for (;;) {
                // Offers the last accepted answer again. The prefill is cleared straight after the
                // prompt so that it does not show up in another one.
                m.f3prefill = a.fieldanswer;
                const QString ans = turn(msg(1220), true);
                m.f3prefill.clear();
                if (core::isswitch(1)) return false;
                if (isannul(ans)) {
                    a.backflag = QStringLiteral("O");
                    return false;
                }
                // The answer reads abscissa:ordinate, so 2:5 takes x from field 2 and y from field
                // 5. Both halves must pass before anything is stored, which leaves the former
                // choice intact after a bad answer; one without a colon is refused.
                const int colon = ans.indexOf(QLatin1Char(':'));
                int32_t x = 0, y = 0;
                if (colon >= 0 && checked(ans.left(colon), low, count, x) &&
                    checked(ans.mid(colon + 1), 0, count, y)) {
                    a.xfield = int16_t(x);
                    a.yfield = int16_t(y);
                    a.fieldanswer = ans;
                    break;
                }
                if (core::showmsg(1, msg(9), 36, msg(98)) == rt::btnYes) continue;
                cs.cmdcount += 1;
                cs.abortflag = QStringLiteral("O");
                return false;
            }
        }
        // Any later turn of the loop comes from a value that could not be used, so the fields are
        // listed and asked for even on a row that began without the question.
        ask = true;
        // True means ask for the fields again; false means the abort flag has been set and the
        // caller must return.
        auto refused = [&](const char* axis) {
            if (core::showmsg(1, QString::fromUtf8(axis) + QStringLiteral(" : ") + msg(1221), 36, msg(98)) ==
                rt::btnYes)
                return true;
            cs.abortflag = QStringLiteral("O");
            return false;
        };
        // Abscissa.
        if (a.xfield >= 0 || a.xfield == -2) {
            if (dates || a.xfield == -2) {
                // Cleared first because dateformat's refusal is read from this flag, and an old
                // "O" would look like a new one.
                a.backflag.clear();
                dateformat(a.xfield == -2 ? a.today : fieldvalue(fields[size_t(a.xfield)]));
                if (core::isswitch(1)) return false;
                // Asked again with the flag cleared, so that a good second answer is kept.
                if (a.backflag == QLatin1String("O")) {
                    a.backflag.clear();
                    continue;
                }
            } else if (!fieldnumber(fieldvalue(fields[size_t(a.xfield)]), a.newx)) {
                if (refused("abscisses/abscissae")) continue;
                return false;
            }
        } else {
            // With -1 the abscissa is the curve's entry in curvepoints, or 0 when the curve has
            // none.
            a.newx = a.curcourbe < int(a.curvepoints.size()) ? a.curvepoints[a.curcourbe] : 0;
        }
        // newx is already set at this point. If the ordinate is refused and the user retries, both
        // fields are chosen again and newx is worked out anew.
        if (!fieldnumber(fieldvalue(fields[size_t(a.yfield)]), a.newy)) {
            if (refused("ordonnées/ordinates")) continue;
            return false;
        }
        return true;
    }
}

} // namespace maintenance

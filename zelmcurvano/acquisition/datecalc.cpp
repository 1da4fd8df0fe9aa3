/*
 * Converts calendar dates to day or second counts and back, and runs the dialogue that offers both
 * directions. datetocount and counttodate do the conversions, going through a day serial from the
 * shared calendar object and, for the two second units, through the calforgiga routine. datecalc
 * is a loop over steps that asks for the unit, then for a date or a number, shows the result and
 * lets the user go on in either direction. Failed conversions come back as an empty text or false
 * and lead to a question, while numeric overflows arrive as runtime errors and return the user to
 * the value at fault.
 */
#include "zelmcurvano/acquisition/datecalc.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/prompt.h"

#include <cmath>

namespace acquisition {

namespace {

// Message-box styles.
constexpr int16_t single = 0, okcancel = 1, yesno = 4, stopicon = 16, question = 32, exclam = 48, info = 64;

using core::msg;

// calforgiga on the shared code buffer; empty when it cannot read the text.
QString giga(int32_t a, int32_t b, int32_t c, int16_t op1, int16_t op2, const QString& text, int16_t flag,
             int16_t d) {
    // The shared buffer carries the text in and the result out, so the result is copied to a
    // QString before another call can overwrite it.
    core::strtobuf(text);
    auto& buf = core::state().wrbuf;
    if (core::dorvik().calforgiga(a, b, c, op1, op2, buf.data(), flag, d) == 0) return QString();
    return core::buftostr(buf);
}

int16_t box(const QString& text, int16_t style, const QString& title) {
    return core::showmsg(1, text, style, title);
}

} // namespace

// Returns the count as text, since second counts go through calforgiga as text. An empty result
// means the conversion failed. For Days the serial itself is the answer and secofday is ignored.
QString datetocount(DateUnit unit, int16_t day, int16_t month, int32_t year, int32_t secofday) {
    int32_t n = core::trelvanobj().prog1nnj(day, month, year);
    switch (unit) {
    case DateUnit::Days: return QString::number(n);
    // Seconds are counted from one day less than the serial; counttodate adds that day back. Unix
    // passes the serial unchanged and sets the flag instead. The two functions must keep the same
    // offsets, or a date would not survive the round trip.
    case DateUnit::Seconds: return giga(n - 1, 86400, secofday, 3, 1, QStringLiteral("0"), 0, 0);
    case DateUnit::Unix: return giga(n, 86400, secofday, 3, 1, QStringLiteral("0"), 1, 0);
    }
    // Reached only with a value outside the three units; the caller treats the empty text as a
    // failed conversion.
    return QString();
}

// The inverse of datetocount. On false only the time fields of out have been set, so the caller
// must not use the rest. Text that is not a number, or is too large, can also raise a runtime
// error from the conversions.
bool counttodate(DateUnit unit, const QString& count, DateParts& out) {
    auto& t = core::trelvanobj();
    int32_t serial = 0;
    // The Days branch never touches the time, so it is cleared for all units first.
    out.hours = out.minutes = out.seconds = 0;
    if (unit == DateUnit::Days) {
        // A day count is rounded to a whole serial: 45000.4 gives 45000.
        serial = rt::CLng(rt::CDbl(count));
        out.days = serial;
    } else {
        const bool unix = unit == DateUnit::Unix;
        const QString d = giga(0, 86400, 0, 5, 0, count, unix ? 1 : 0, 1);
        if (d.isEmpty()) return false;
        const double days = rt::CDbl(d);
        // The count in days is kept with its fraction for display; a carry further down changes
        // the serial but not this value.
        out.days = days;
        const double whole = std::floor(days);
        // With 2.75 days, whole is 2: the serial is 3 for Seconds and 2 for Unix. The remaining
        // 0.75 gives 18 hours, 0 minutes and 0 seconds.
        serial = rt::CLng(whole + (unix ? 0 : 1));
        const double f = days - whole;
        int32_t hours = int32_t(std::floor(f * 24));
        const float r1 = float(f * 24 - hours);
        int32_t minutes = int32_t(std::floor(r1 * 60));
        const float r2 = float(r1 * 60 - minutes);
        int32_t seconds = rt::CInt(r2 * 60);
        // A fraction just short of a minute rounds to 60: carry it on.
        if (seconds >= 60) seconds -= 60, ++minutes;
        if (minutes >= 60) minutes -= 60, ++hours;
        // The last carry moves the date itself. From 2.9999999 days the parts are 23, 59 and 60,
        // which become 0, 0 and 0 on the next serial. The addition is done in double so that a
        // serial at its upper limit raises the overflow error in CLng.
        if (hours >= 24) hours -= 24, serial = rt::CLng(double(serial) + 1);
        out.hours = int16_t(hours), out.minutes = int16_t(minutes), out.seconds = int16_t(seconds);
    }
    out.year = t.year2(serial);
    out.month = t.month2(serial);
    out.day = t.day2(serial);
    return true;
}

// Ends the command as an abort: besides closing the file and counting, it raises the abort flag,
// which the ordinary end in datecalc leaves alone.
void annulmodule() {
    core::closefile(0);
    core::state().cmdcount += 1;
    core::state().abortflag = QStringLiteral("O");
}

// Each pass of the loop runs one step, which names its successor in step; a case that leaves step
// unchanged asks its question again. The unit is asked once and holds for the whole command. Dates
// go Day, Month, Year, Time, Convert, and numbers go Number, Back.
void datecalc() {
    auto& c = core::state();
    enum Step { Unit, Day, Month, Year, Time, Convert, Number, Back, Done };
    const QString title = msg(730);
    DateUnit unit = DateUnit::Days;
    int16_t day = 0, month = 0;
    int32_t year = 0, secofday = 0;
    // last is the latest result, offered as the default in Number so that it can be converted
    // straight back; number carries the accepted text from Number to Back.
    QString last, number;
    bool closed = false;
    // The input window; its close box ends the command at once.
    const auto ask = [&](const QString& prompt, const QString& dflt) {
        const QString r = messages::inputdlg(prompt, title, dflt, 0, 0);
        // Read right after the window, and tested in each case before the text is used, since an
        // empty text has its own meaning there. Closing the window adds nothing to the command
        // count.
        closed = core::isswitch(3);
        return r;
    };
    const auto countend = [&] {
        c.cmdcount += 1;
        return Done;
    };
    // Yes asks again (step), No counts and ends.
    const auto againorend = [&](const QString& text, const QString& t, Step again) {
        return box(text, yesno + question, t) == rt::btnYes ? again : countend();
    };

    core::showmsg(0, msg(188), info, msg(189));
    Step step = Unit;
    while (step != Done && !closed) {
        // Where an overflow sends the user back: the question of the value.
        Step retry = step == Convert ? Year : step == Back ? Number : step;
        // The try sits inside the loop, so an error costs one step and the values entered before
        // it remain.
        try {
            switch (step) {
            case Unit: {
                const QString r = ask(msg(1103), QStringLiteral("1"));
                if (closed) break;
                if (r.isEmpty()) {
                    annulmodule();
                    step = Done;
                } else if (r == QLatin1String("1") || r == QLatin1String("2") || r == QLatin1String("3")) {
                    // The cast relies on DateUnit numbering its units 1 to 3, like the answers.
                    // Any other text falls through and the question comes back without a message.
                    unit = DateUnit(r.toShort());
                    step = Day;
                }
                break;
            }
            case Day: {
                QString r = ask(msg(33), QString());
                if (closed) break;
                const bool bad = r.isEmpty() || !core::isnumber(r);
                const float v = bad ? 0 : rt::CSng(rt::CDbl(r));
                // An empty, non-numeric or non-positive day is also the way to the other
                // direction: Yes goes to Number. After No, OK asks for the day again and any other
                // button counts and ends.
                if (bad || v <= 0) {
                    const int16_t t = bad ? 191 : 118;
                    if (box(msg(190), yesno + question, msg(t)) == rt::btnYes) {
                        step = Number;
                    } else if (box(msg(4), okcancel + exclam, msg(bad ? 99 : 118)) != rt::btnOK) {
                        step = countend();
                    }
                    break;
                }
                day = rt::CInt(v);
                // The range is tested after rounding: 0.4 passes the test above but becomes 0 and
                // is refused here, while 31.4 is taken as 31.
                if (day < 1 || day > 31) {
                    box(msg(145), single + stopicon, msg(118));
                    break;
                }
                step = Month;
                break;
            }
            case Month: {
                QString r = ask(msg(32), QString());
                if (closed) break;
                // Text that is not a number is turned into zero, so it shares the question asked
                // for a value of zero or less.
                if (r.isEmpty() || !core::isnumber(r)) r = QStringLiteral("0");
                const float v = rt::CSng(rt::CDbl(r));
                if (v <= 0) {
                    step = againorend(msg(9), msg(191), Month);
                    break;
                }
                month = rt::CInt(v);
                if (month < 1 || month > 12) {
                    box(msg(142), single + stopicon, msg(118));
                    break;
                }
                step = Year;
                break;
            }
            case Year: {
                QString r = ask(msg(31), QString());
                if (closed) break;
                if (r.isEmpty()) {
                    step = againorend(msg(9), msg(118), Year);
                    break;
                }
                if (!core::isnumber(r)) {
                    step = againorend(msg(8), msg(191), Year);
                    break;
                }
                year = rt::CLng(rt::CDbl(r));
                secofday = 0;
                // The time of day matters only to the second counts, so Days skips that question.
                step = unit == DateUnit::Days ? Convert : Time;
                break;
            }
            case Time: {
                const QString r = ask(msg(1104), QString());
                if (closed) break;
                if (r.isEmpty()) {
                    secofday = 0;
                    step = Convert;
                    break;
                }
                const QStringList parts = r.split(QLatin1Char(':'));
                // A wrong number of parts, like a bad part below, repeats the question without a
                // message. Leaving the time empty means midnight.
                if (parts.size() != 3) break;
                int32_t hms[3];
                const int32_t limits[3] = {23, 59, 59};
                bool ok = true;
                for (int k = 0; k < 3 && ok; ++k) {
                    QString p = parts[k];
                    ok = !p.isEmpty() && core::isnumber(p);
                    if (ok) hms[k] = rt::CInt(rt::CDbl(p));
                    // The test of ok comes first, so hms[k] is not read when the part was not a
                    // number and nothing was stored.
                    ok = ok && hms[k] >= 0 && hms[k] <= limits[k];
                }
                if (!ok) break;
                // For example 1:02:03 gives 3600 + 120 + 3 = 3723. The limits keep the sum at
                // 86399 or less, within one day.
                secofday = hms[0] * 3600 + hms[1] * 60 + hms[2];
                step = Convert;
                break;
            }
            case Convert: {
                const QString result = datetocount(unit, day, month, year, secofday);
                if (result.isEmpty()) {
                    // Yes goes back to the year; the day and month already entered are kept.
                    step = againorend(msg(196), msg(98), Year);
                    break;
                }
                core::showmsg(
                    0, QStringLiteral(u"le résultat est/the result is :") + QStringLiteral("  ") + result,
                    info, QStringLiteral("information"));
                last = result;
                step = box(msg(192), yesno + question, msg(37)) == rt::btnYes ? Day : Number;
                break;
            }
            case Number: {
                QString prompt = msg(193);
                if (unit != DateUnit::Days) prompt += QStringLiteral(". ") + msg(1106);
                const QString r = ask(prompt, last);
                if (closed) break;
                if (r.isEmpty()) {
                    // Two questions in a row: Yes to the first switches to entering a date, and No
                    // leads to the second, which asks for the number again or ends.
                    if (box(msg(194), yesno + question, msg(195)) == rt::btnYes)
                        step = Day;
                    else
                        step = againorend(msg(196), msg(118), Number);
                    break;
                }
                QString t = r;
                if (unit == DateUnit::Days) {
                    if (!core::isnumber(t)) {
                        step = againorend(msg(196), msg(118), Number);
                        break;
                    }
                } else {
                    // The length is tested on the text as typed, before any number test, and has a
                    // message of its own.
                    if (r.size() > 20) {
                        step = againorend(msg(1105) + QStringLiteral(". ") + msg(196), msg(118), Number);
                        break;
                    }
                    bool ok = core::isnumber(t);
                    if (!ok) {
                        ok = true;
                        // Text that fails the number test still passes if it holds only digits and
                        // signs, in any order. Something like "12-5" therefore gets as far as
                        // Back, where counttodate decides.
                        for (QChar ch : r)
                            if (!ch.isDigit() && ch != QLatin1Char('+') && ch != QLatin1Char('-')) ok = false;
                        // Whatever the number test left in t is replaced by the text as typed.
                        t = r;
                    }
                    if (!ok) {
                        step = againorend(msg(196), msg(118), Number);
                        break;
                    }
                }
                number = t;
                step = Back;
                break;
            }
            case Back: {
                DateParts d;
                // Both Number and Back are needed because this conversion can fail on text that
                // looked acceptable; Yes then returns to the input.
                if (!counttodate(unit, number, d)) {
                    step = againorend(msg(196), msg(98), Number);
                    break;
                }
                const QString two = QStringLiteral("  ");
                QString text =
                    msg(197) +
                    (unit == DateUnit::Days ? QString::number(int32_t(d.days)) : rt::CStr(d.days)) +
                    QStringLiteral(" : ") + two + QString::number(d.day) + two + QString::number(d.month) +
                    two + QString::number(d.year);
                if (unit != DateUnit::Days)
                    text += QStringLiteral(" at ") + QString::number(d.hours) + QLatin1Char(':') +
                            QString::number(d.minutes) + QLatin1Char(':') + QString::number(d.seconds);
                core::showmsg(0, text, info, QStringLiteral("information"));
                // Yes takes another number, No offers a date instead, and a second No counts and
                // ends.
                if (box(msg(198), yesno + question, msg(37)) == rt::btnYes)
                    step = Number;
                else
                    step = box(msg(192), yesno + question, msg(37)) == rt::btnYes ? Day : countend();
                break;
            }
            case Done: break;
            }
        } catch (const rt::Error& e) {
            if (e.number() == rt::errOverflow) {
                core::showmsg(0, msg(1484), info, msg(98));
                // Convert and Back take no input, so repeating them would overflow again with the
                // same value. They go back to Year and Number, where it can be changed.
                step = retry;
            } else if (!core::errreport(core::ErrForm::Retry, e)) {
                // No retry was granted, so the command ends here without being counted. After a
                // granted retry step is unchanged and the same step runs again.
                return;
            }
        }
    }
}

} // namespace acquisition

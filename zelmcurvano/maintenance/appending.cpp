// Option 1 of the data addition: points appended after the last point of
// existing curves.
#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <QDate>
#include <limits>

namespace maintenance {

using namespace edit;

namespace {

// One date part typed in the append dialogue; false on a back step or an abandon.
Entry appendpart(const QString& text, int32_t lo, int32_t hi, const QString& def, int32_t& v) {
    // Text added to the question in the next round: empty at first, message 30 on its own line
    // after a refused answer.
    QString extra;
    for (;;) {
        // The default stands in the answer box: an answer is required.
        messages::state().f3prefill = def;
        const QString a = turn(text + extra, true, def);
        // Switch 1 signals an abandon, so it is tested before the answer is looked at; the callers
        // then stop instead of asking the next part.
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        QString t = a;
        QString r;
        try {
            // An error thrown by the check counts as a non-number: the question comes again and
            // the exception does not leave the dialogue.
            r = core::checknum(t, lo, hi);
        } catch (const rt::Error&) { r = QStringLiteral("nonum"); }
        if (r == QLatin1String("ok")) {
            v = rt::CLng(rt::CDbl(t));
            return Entry::Ok;
        }
        // This verdict gets a message box and then the bare question; the other refusals show
        // message 30 under the question.
        if (r == QLatin1String("noint")) {
            core::showmsg(0, msg(30), 64, msg(98));
            extra.clear();
        } else {
            extra = QStringLiteral("\r\n") + msg(30);
        }
    }
}

// The date typed by the set's date option; newx its serial day number.
Entry typeddate(const QString& header, QString& prefix, QString& xtext) {
    auto& cs = core::state();
    auto& a = addstate();
    const int16_t opt = cs.parambuf.dateopt;
    DateParts d;
    // Options 0 and 1 ask year, month and day; 2 asks year and month; 3 the year alone; 4 month
    // and day. A part not asked gets a fixed value below, so a full date always reaches serialday.
    const bool askyear = opt != 4, askmonth = opt != 3, askday = opt <= 1 || opt == 4;
    bool first = true;
    auto head = [&](const QString& q) {
        // From the second question on, the parts already typed are shown in brackets, as in "(...
        // - 2024/3)". Option 4 keeps the bare header throughout.
        const QString h = first || (opt == 4)
                              ? header + q
                              : header + QStringLiteral(" (") + prefix + QStringLiteral(") ") + q;
        first = false;
        return h;
    };
    int32_t v = 0;
    if (askyear) {
        const QString def = datedefault(1);
        if (Entry e = appendpart(head(msg(31)), std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max(), def, v);
            e != Entry::Ok)
            return e;
        d.year = v;
        xtext = num(v);
        prefix += num(v);
    } else {
        d.year = QDate::currentDate().year();
    }
    if (askmonth) {
        const QString def = datedefault(2);
        if (Entry e = appendpart(head(msg(32)), 1, 12, def, v); e != Entry::Ok) return e;
        d.month = int16_t(v);
        if (opt == 4) {
            xtext = num(v);
            prefix += num(v);
        } else {
            xtext += QStringLiteral("-") + num(v);
            prefix += QStringLiteral("/") + num(v);
        }
    } else {
        // Mid-year stands for an unasked month, as day 15 does for an unasked day: 2024 alone
        // counts as 15 June 2024.
        d.month = 6;
    }
    if (askday) {
        if (Entry e = appendpart(head(msg(33)), 1, 31, QString(), v); e != Entry::Ok) return e;
        d.day = int16_t(v);
        xtext += QStringLiteral("-") + num(v);
        prefix += QStringLiteral("/") + num(v);
    } else {
        d.day = 15;
    }
    // With option 4 the current year closes the text: month 3 and day 7 typed in 2024 give
    // "3-7-2024", where option 1 gives "2024-3-7".
    if (opt == 4) xtext += QStringLiteral("-") + num(d.year);
    // Reached once every part is accepted; a back step or an abandon on the way changes neither
    // the kept date nor newx.
    keepdate(d.year, d.month);
    a.newx = double(serialday(d.day, d.month, d.year));
    return Entry::Ok;
}

// A number typed; message 274 and the question again when it is none.
Entry typednumber(const QString& text, double& v, QString& typed) {
    QString extra;
    for (;;) {
        const QString a = turn(text + extra, true);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        // numberof fills v, while typed keeps the answer as the user wrote it, for display.
        if (numberof(a, v)) {
            typed = a;
            return Entry::Ok;
        }
        extra = QStringLiteral("\r\n") + msg(274);
    }
}

// The point typed for appending: its abscissa (a number or a date) and its
// ordinate; out is the point as typed.
Entry appendentry(const QString& header, QString& out) {
    auto& a = addstate();
    QString prefix = header.trimmed() + QStringLiteral(" - ");
    QString xtext;
    core::state().parambuf.dates = core::state().parambuf.dates.toUpper();
    Entry e;
    if (datesabscissae()) {
        e = typeddate(header, prefix, xtext);
    } else {
        e = typednumber(header + QStringLiteral("\r\n") + msg(34), a.newx, xtext);
        if (e == Entry::Ok) prefix += xtext;
    }
    QString ytext;
    // The ordinate is asked only after an accepted abscissa, which prefix shows in the question.
    // Otherwise e keeps the first outcome.
    if (e == Entry::Ok)
        e = typednumber(header + QStringLiteral(" (") + prefix + QStringLiteral(") \r\n") + msg(35), a.newy,
                        ytext);
    if (e == Entry::Back) {
        // A back step from either question ends here, with out left empty; the caller tests the
        // returned Entry and clears the flag.
        a.backflag = QStringLiteral("O");
        cancelinfo();
        return e;
    }
    out = xtext + QStringLiteral("---") + ytext;
    return e;
}

// The filter on abscissae follows the new point: its mark and the anchor.
void followfilter(core::PointRec& rec) {
    core::ParamRec p = paramrec();
    // Only an active filter on the X axis is moved; otherwise the record and the parameters stay
    // as they are.
    if (p.filteraxis != QLatin1String("X") || p.filter == QLatin1String("n")) return;
    if (p.anchorpos.isEmpty() || p.anchorpos.at(0).unicode() < 45) return;
    const int16_t f = acquisition::filterletter(p.anchorpos);
    if (f != 0) rec.filtermark = QString::number(f);
    // The anchor moves to the new abscissa even when no mark was set. The record is written and
    // then copied to parambuf, so that both hold the same anchor.
    p.filteranchor = addstate().newx;
    putparamrec(p);
    core::state().parambuf = p;
}

} // namespace

void appendpoints(const QString& origin, const QString& mode) {
    auto& cs = core::state();
    auto& a = addstate();
    const bool web = !mode.isEmpty();
    // Each step names its successor in at: Start and Curve choose the curve, Next adds one point,
    // More and Other decide whether to go on, End closes.
    enum class At { Start, Curve, Next, More, Other, End } at = At::Start;
    int16_t c = 0;
    // Code 665 resumes on the curve kept in appendcurve, skipping its choice. It is cleared at
    // once so that a later call starts normally.
    if (origin == QLatin1String("redir") && a.addreturn == 665) {
        a.addreturn = 0;
        c = a.appendcurve;
        at = At::Next;
    }
    bool counted = at == At::Next; // the insertion counted the point in advance
    for (;;) {
        switch (at) {
        case At::Start:
            output::drz_cls(11, 0);
            printcoloured(msg(1125), rgb(255, 128, 192));
            if (web) {
                printopen(QStringLiteral("donnée/data : "));
                printcoloured(num(a.row) + QStringLiteral("/") + num(a.rowcount), rgb(255, 128, 192));
            }
            at = At::Curve;
            break;
        case At::Curve:
            listcurves();
            c = askcurve();
            if (core::isswitch(1) || c == 0) return;
            a.appendcurve = c;
            output::drz_cls(11, 0);
            print(msg(1342) + cs.curfile);
            at = At::Next;
            break;
        case At::Next: {
            // The count is raised before the entry, since the page layout and the point number
            // include the new point. Each failing exit below must take it back.
            if (!counted) a.curvepoints[c] += 1;
            counted = false;
            repage();
            const int32_t pointno = a.curvepoints[c];
            printopen(msg(678) + tabbed() + num(pointno) + tabbed() + msg(679) + QStringLiteral(" ") +
                      num(c) + tabbed() + msg(661) + QStringLiteral(" ") + a.curvenames[c]);
            // Starting at -1 leaves out the point not yet stored. With 3, 4 and 2 points,
            // appending to curve 2 makes its count 5, so s = -1 + 3 + 5 = 7, that curve's last
            // record.
            int32_t s = -1;
            for (int k = 1; k <= c; ++k) s += a.curvepoints[k];
            a.curcourbe = c;
            placepoint(pointno);
            QString typed;
            Entry e;
            if (web) {
                e = fieldentry(a.curpage, a.row) ? Entry::Ok : Entry::Abandon;
                // fieldentry reports failure alone; backflag tells a back step from an abandon.
                if (e != Entry::Ok && a.backflag == QLatin1String("O")) e = Entry::Back;
            } else {
                const QString header = QStringLiteral("point ") + num(pointno) + QStringLiteral(" ") +
                                       msg(577) + QStringLiteral(" ") + num(c) + QStringLiteral("\r\n") +
                                       a.curvenames[c];
                e = appendentry(header, typed);
            }
            print(typed);
            if (e == Entry::Abandon) {
                a.curvepoints[c] -= 1;
                core::finmodule();
                return;
            }
            if (e == Entry::Back) {
                // The point being typed is dropped; the more-points question follows.
                a.curvepoints[c] -= 1;
                // Left at "O", the flag could make a later abandon of a downloaded row pass for a
                // back step.
                a.backflag.clear();
                at = At::More;
                break;
            }
            core::PointRec rec = newrecord(c, pointno);
            followfilter(rec);
            // In the example the range is 8..9, the records of curve 3 that follow. For the last
            // curve it is empty, as nothing follows.
            const int32_t last = c < cs.nbcourbes ? cs.nbptrecs : s;
            if (!insertrecord(s + 1, last, c, rec)) {
                a.curvepoints[c] -= 1;
                core::finmodule();
                return;
            }
            // The stored count changes only once the point's record is in, so a refused insertion
            // leaves the curve record untouched.
            core::CurveRec cr = curverec(c);
            cr.npoints = a.curvepoints[c];
            putcurverec(c, cr);
            a.nbtotpts = cs.nbptrecs;
            at = At::More;
            break;
        }
        case At::More: {
            bool more;
            if (web) {
                // rowsleft includes the current row, so 1 means it was the last. A row left by a
                // back step is passed over too, since row advances here.
                more = a.rowsleft > 1;
                if (more) {
                    a.rowsleft -= 1;
                    a.row += 1;
                }
            } else {
                const QString ans =
                    turn(msg(680) + QStringLiteral(" ") + num(c) + msg(63) + QStringLiteral("\r\n"), false);
                if (leftquestion(ans)) return;
                more = messages::yesno(ans, QStringLiteral("oui")) == QLatin1String("O");
            }
            if (!more) {
                // Typed points go on with the same curve, as do downloaded rows under option 1.
                // Option 3 chooses a curve again for each row; another option ends after one row.
                at = web ? At::End : At::Other;
            } else if (!web || a.addoption == 1) {
                at = At::Next;
            } else if (a.addoption == 3) {
                at = At::Start;
            } else {
                at = At::End;
            }
            break;
        }
        case At::Other: {
            const QString ans = turn(msg(681) + msg(63) + QStringLiteral("\r\n"), false, QString(), false);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            at = messages::yesno(ans, QStringLiteral("oui")) == QLatin1String("O") ? At::Start : At::End;
            break;
        }
        case At::End:
            if (web) {
                printcoloured(msg(1234) + cs.curfile, rgb(5, 0, 128));
                print(QString());
            }
            // The closing message waits for an answer whose text is ignored; only an abandon
            // matters here.
            turn(msg(682), false, QString(), false);
            if (core::isswitch(1)) core::finmodule();
            return;
        }
    }
}

} // namespace maintenance

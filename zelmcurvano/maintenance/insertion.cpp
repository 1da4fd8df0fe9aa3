// Option 2 of the data addition: points inserted inside a curve, by
// position or by abscissa.
#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <limits>
#include <vector>

namespace maintenance {

using namespace edit;

namespace {

// Sets the abort flag along with the message, so findinsertpos only has to return 0 and
// insertpoints closes the module.
void refusebox(int n) {
    core::showmsg(0, msg(n), 16, msg(99));
    core::state().abortflag = QStringLiteral("O");
}

// The record number for x in curve c, 0 when refused (the user told).
int32_t findinsertpos(int16_t c, double x) {
    // a.curvepoints must already hold the counts of curves 1 to c, with the new point included in
    // that of c. The curves' points lie one after another, so the sum of the earlier counts gives
    // the record just before this curve: if curve 1 has 4 points, curve 2 starts at record 5.
    auto& a = addstate();
    a.curcourbe = c;
    int32_t before = 0;
    for (int k = 1; k < c; ++k) before += a.curvepoints[k];
    const int32_t n = a.curvepoints[c]; // counts the new point already
    const int32_t existing = n - 1;
    if (existing < 1) {
        a.insertpointno = 1;
        return before + 1;
    }
    const QByteArray recs = readpoints(before + 1, existing);
    auto rec = [&](int32_t i) {
        return core::PointRec::decode(recs.mid((i - 1) * core::pointRecLen, core::pointRecLen));
    };
    const double xfirst = rec(1).x, xlast = rec(existing).x;
    // An x past the last point would be an append and not an insertion, so it is refused before
    // the scan.
    if (x > xlast) {
        refusebox(1167);
        return 0;
    }
    int32_t place = 0, count = 0;
    for (int32_t i = 1; i <= existing; ++i) {
        const core::PointRec p = rec(i);
        // A record that names another curve means that the counts and the point records disagree,
        // and a position worked out from them would land in the wrong curve.
        if (p.curve != c) {
            refusebox(1092);
            return 0;
        }
        const bool last = i == existing;
        const double xi = p.x, xn = last ? xi : rec(i + 1).x;
        // An x the curve already has is refused, so the interval test below never meets a tie. The
        // last point has no next one: xn repeats xi there, and last keeps it from starting an
        // interval.
        if (x == xi || (!last && x == xn)) {
            refusebox(1166);
            return 0;
        }
        // The first interval around x fixes the place. With 4 records before the curve and x
        // values 1, 3, 5, an x of 4 falls after i = 2, so place is 4 + 2 + 1 = 7 and the new point
        // gets number 3. The scan still goes on to the end, since the x values may not be in
        // rising order.
        if (place == 0) {
            if (!last && xi <= x && x <= xn) {
                place = before + i + 1;
                count = 1;
            }
        } else if (x > xi) {
            ++count;
        }
    }
    // A later point below x shows that the curve turns back and that x fits in more than one
    // stretch. For x values 1, 5, 2, 6 and x = 3, place is set at the first point, then the value
    // 2 raises count to 2 and the insertion is refused.
    if (count > 1) {
        refusebox(1093);
        return 0;
    }
    if (place != 0) {
        a.insertpointno = place - before;
        return place;
    }
    if (x < xfirst) {
        a.insertpointno = 1;
        return before + 1;
    }
    refusebox(1168);
    return 0;
}

// The date typed in the insertion's dialog; "annul" when closed, empty or abandoned.
QString insertdate(const QString& name) {
    // Keeps asking until the date can be read or the user gives up. The serial day goes to a.newx
    // and the typed text is returned, because insertvalues shows that text in the ordinate's
    // dialog.
    auto& a = addstate();
    for (;;) {
        const QString def = a.lastdate.isEmpty() ? QStringLiteral("1/12/1980") : a.lastdate;
        const QString t =
            messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral("\r\n") + msg(1089),
                               msg(1091), def, 0, 0);
        if (core::isswitch(3) || t.isEmpty()) return annul;
        // Kept before it is checked, so a refused date comes back as the default and can be
        // corrected.
        a.lastdate = t;
        const int p1 = t.indexOf(QLatin1Char('/'));
        // Starting two places after the first slash leaves room for at least one month character.
        // In 5/12/1980 the slashes are at 1 and 4, so left(1) is the day, mid(2, 2) the month and
        // mid(5) the year.
        const int p2 = p1 > 0 ? t.indexOf(QLatin1Char('/'), p1 + 2) : -1;
        int32_t d = 0, mo = 0, y = 0;
        if (p1 > 0 && p2 > p1 + 1 && checked(t.left(p1), 1, 31, d) &&
            checked(t.mid(p1 + 1, p2 - p1 - 1), 1, 12, mo) &&
            checked(t.mid(p2 + 1), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                    y)) {
            a.newx = double(serialday(int16_t(d), int16_t(mo), y));
            return t;
        }
        if (yesnobox(337)) continue;
        core::annulrun();
        return annul;
    }
}

// Ok means that a.newx and a.newy are set. End makes insertpoints return at once, while Fin makes
// it call finmodule first.
enum class Ins { Ok, End, Fin };

// Abscissa and ordinate of the point inserted by abscissa, in input dialogs.
Ins insertvalues(const QString& name) {
    auto& cs = core::state();
    auto& a = addstate();
    const QString title = msg(1091);
    for (;;) {
        QString xtext;
        if (datesabscissae()) {
            // The kind is kept in the shared state, so it is asked once and not for each point. An
            // answer other than date, number or nombre asks again.
            if (a.datekind.isEmpty()) {
                const QString k = messages::inputdlg(msg(1088), title, msg(195), 0, 0);
                if (core::isswitch(3)) return Ins::End;
                if (k.isEmpty()) return Ins::End;
                if (k == QLatin1String("date"))
                    a.datekind = k;
                else if (k == QLatin1String("number") || k == QLatin1String("nombre"))
                    a.datekind = QStringLiteral("number");
                else
                    continue;
            }
            if (a.datekind == QLatin1String("date")) {
                const QString t = insertdate(name);
                if (core::isswitch(1)) return Ins::Fin;
                if (isannul(t)) continue;
                xtext = t;
            } else {
                const QString t = messages::inputdlg(msg(577) + QStringLiteral(" : ") + name +
                                                         QStringLiteral("\r\n") + msg(1090),
                                                     title, QStringLiteral("1"), 0, 0);
                if (core::isswitch(3)) return Ins::End;
                if (t.isEmpty()) {
                    a.datekind.clear();
                    continue;
                }
                int32_t v = 0;
                if (!checked(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                             v)) {
                    if (yesnobox(337)) continue;
                    core::annulrun();
                    return Ins::End;
                }
                a.newx = v;
                xtext = t;
            }
        } else {
            const QString t =
                messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral("\r\n") + msg(34),
                                   title, QStringLiteral("0"), 0, 0);
            if (core::isswitch(3)) return Ins::End;
            if (t.isEmpty()) continue;
            if (!inrange(t, a.newx)) {
                if (yesnobox(337)) continue;
                cs.abortflag = QStringLiteral("O");
                return Ins::End;
            }
            xtext = t;
        }
        // A refused y is asked again with x kept. An empty y leaves this loop and starts over from
        // x; clearing the kind makes a set with dates ask for that again too.
        for (;;) {
            const QString t =
                messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral(" (") + xtext +
                                       QStringLiteral(") \r\n") + msg(35),
                                   title, QStringLiteral("0"), 0, 0);
            if (core::isswitch(3)) return Ins::End;
            if (t.isEmpty()) {
                a.datekind.clear();
                break;
            }
            if (!inrange(t, a.newy)) {
                if (yesnobox(337)) continue;
                cs.abortflag = QStringLiteral("O");
                return Ins::End;
            }
            return Ins::Ok;
        }
    }
}

// Writes the point at insertpos, the later records moving one on; raises the
// curve's count in its record.
bool placeinsert(int32_t insertpos, int16_t c, int32_t pointno) {
    auto& cs = core::state();
    // The records move first: if that fails, the curve's record still has its old count.
    if (!insertrecord(insertpos, cs.nbptrecs, c, newrecord(c, pointno))) return false;
    core::CurveRec cr = curverec(c);
    cr.npoints += 1;
    putcurverec(c, cr);
    return true;
}

// The code of a position check: 0 go on, 105, 665, 2005, 2010.
int16_t checkposition(int32_t p) {
    // 105 ends the insertion, 665 asks for an append to a.appendcurve, 2005 goes back to the mode
    // question and 2010 asks for another position. 0 is also returned when switch 1 is set, so the
    // caller has to test that switch before it uses the code.
    auto& cs = core::state();
    auto& a = addstate();
    std::vector<int32_t> endrec(cs.parambuf.nbcurves + 1, 0);
    for (int c = 1; c <= cs.parambuf.nbcurves; ++c) {
        a.curcourbe = int16_t(c);
        const core::CurveRec r = curverec(c);
        a.curvepoints[c] = r.npoints;
        endrec[c] = endrec[c - 1] + r.npoints;
        // endrec holds the last record of each curve passed. With counts 3 and 4 the ends are 3
        // and 7, so position 5 is point 2 of curve 2. A curve without points adds nothing and is
        // passed over.
        if (p > endrec[c]) continue;
        const int32_t curpoint = p - endrec[c - 1];
        a.insertpointno = curpoint;
        // The first place of a curve is also the place just behind the curve before it. With
        // counts 3 and 4, position 4 can mean a new first point of curve 2 or a fourth point of
        // curve 1, so the user has to choose.
        if (curpoint == 1 && c > 1) {
            output::drz_cls(11, 0);
            print(tr2("le programme considère que vous voulez insérer un nouveau point à la courbe  ",
                      "the program considers that you want to insert a point to the curve  ") +
                  num(c) + QStringLiteral("  en 1° place de cette courbe"));
            print(tr2("il se peut que vous vouliez en fait ajouter un point à la courbe  ",
                      "it is possible that you want to insert a point to the curve  ") +
                  num(c - 1));
            output::state().printkeymode = QStringLiteral("ena");
            const QString ans = turn(
                tr2("est-ce le cas ? (réponse attendue d'après choix précédents : non = ne pas ajouter à la "
                    "courbe\r\nprécédente, insérer un 1° point à la courbe ;",
                    "is it right$ ? (expected answer in respect of previous selections : no = do not add to "
                    "the "
                    "previous\r\ncurve, insert a point to the curve ;") +
                    QStringLiteral(" ") + num(c) + QStringLiteral(" )"),
                true);
            if (core::isswitch(1)) return 0;
            if (isannul(ans)) {
                cancelinfo();
                return 2005;
            }
            if (messages::yesno(ans, QString()) == QLatin1String("O")) {
                turn(msg(695), false);
                a.appendcurve = int16_t(c - 1);
                return 665;
            }
            turn(msg(694), false);
        }
        output::drz_cls(11, 0);
        print(msg(619) + tabbed() + num(c) + QStringLiteral(" ") + msg(661) + r.name);
        printopen(msg(684) + tabbed());
        printcoloured(num(curpoint), rgb(255, 128, 192), false);
        print(msg(621));
        const QString ans = turn(msg(287), true);
        if (core::isswitch(1)) return 0;
        if (isannul(ans)) {
            cancelinfo();
            return 2005;
        }
        if (messages::yesno(ans, QString()) == QLatin1String("O")) {
            // Raised here in the shared counts only; the count in the curve's record follows in
            // placeinsert, once the point has been entered.
            a.curvepoints[c] += 1;
            repage();
            return 0;
        }
        turn(msg(685), true);
        return 2010;
    }
    output::drz_cls(11, 0);
    print(tr2("cet emplacement ne peut être intercalé car il dépasse les limites",
              "this position cannot be inserted because it is outside the range"));
    print(tr2("des données actuelles des courbes", "of the actual data of the curves"));
    print(tr2("il s'agit d'un cas prévu par un autre module",
              "another part of the module is applicable in that case"));
    // Position p lies past the last point counted in the curve records, so there is no record to
    // push on. What is left is an append to the last curve, returned as 665, or an exit with 105.
    const int16_t lastc = cs.parambuf.nbcurves;
    const QString ans = turn(msg(686) + QStringLiteral(" ") + num(lastc), true);
    if (core::isswitch(1)) return 0;
    if (isannul(ans)) {
        cancelinfo();
        return 105;
    }
    if (messages::yesno(ans, QString()) == QLatin1String("O")) {
        a.appendcurve = lastc;
        return 665;
    }
    turn(msg(687), false);
    return 105;
}

void insertend() {
    const QString a = turn(msg(693), false, QString(), false);
    messages::state().keptanswer = a;
}

} // namespace

// Asks for the mode, then takes one of two paths. The path by abscissa loops on its own until it
// returns; the path by position comes back to the mode question for each further point, so the
// mode can change between points.
void insertpoints(const QString& origin) {
    (void)origin;
    auto& cs = core::state();
    auto& a = addstate();
    bool warned = false;
    for (;;) { // the mode question, for each point
        const QString ans = turn(msg(1087) + QStringLiteral("\r\n") + msg(728) + QStringLiteral(" 2"), false,
                                 QStringLiteral("2"));
        if (leftquestion(ans)) return;
        double v = 0;
        if (!numberof(ans, v) || (v != 1 && v != 2)) {
            if (yesnobox(numberof(ans, v) ? 22 : 30)) continue;
            cs.cmdcount += 1;
            core::finmodule();
            return;
        }
        a.insertmode = int16_t(v);
        if (a.insertmode == 2) {
            for (;;) { // points by abscissa
                int16_t c = 1;
                if (cs.nbcourbes > 1) {
                    output::drz_cls(11, 0);
                    listcurves();
                    c = askcurve();
                    if (core::isswitch(1) || c == 0) return;
                }
                const core::CurveRec r = curverec(c);
                if (a.curvepoints.size() <= size_t(c)) a.curvepoints.resize(c + 1, 0);
                // Read again from the curve's record, so a count raised for a point that was never
                // written does not carry over.
                a.curvepoints[c] = r.npoints;
                const Ins got = insertvalues(r.name);
                if (got == Ins::Fin) {
                    core::finmodule();
                    return;
                }
                if (got == Ins::End) return;
                a.curcourbe = c;
                // findinsertpos takes one off this count to get the points on file, so the raise
                // has to come first: a curve of 3 points gives 4 here and 3 existing ones there.
                a.curvepoints[c] += 1;
                repage();
                const int32_t at = findinsertpos(c, a.newx);
                if (at == 0 || core::isswitch(1)) {
                    core::finmodule();
                    return;
                }
                if (!placeinsert(at, c, a.insertpointno)) {
                    core::finmodule();
                    return;
                }
                // The catalogue's text ends with its default, message 63.
                const QString more = turn(msg(692), false, QString(), false);
                if (core::isswitch(1)) {
                    core::finmodule();
                    return;
                }
                if (messages::yesno(more, QStringLiteral("oui")) != QLatin1String("O")) {
                    insertend();
                    return;
                }
            }
        }
        // By position.
        if (!warned) {
            core::showmsg(0, msg(879), 64, msg(37));
            warned = true;
        }
        bool again = false;
        for (;;) {
            const QString pos = turn(msg(683), true);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (isannul(pos)) {
                cancelinfo();
                again = true;
                break;
            }
            int32_t p = 0;
            if (!checked(pos, 1, cs.nbcoord, p)) {
                if (yesnobox(337)) {
                    again = true;
                    break;
                }
                acquisition::annulmodule();
                return;
            }
            const int16_t code = checkposition(p);
            // Has to come before the codes: checkposition can return 0 with switch 1 set, and 0
            // would go on to the entry of the point.
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (code == 105) {
                a.addreturn = 105;
                return;
            }
            if (code == 665) {
                a.curvepoints[a.appendcurve] += 1;
                a.addreturn = 665;
                return;
            }
            if (code == 2005) {
                again = true;
                break;
            }
            if (code == 2010) continue;
            const int16_t c = a.curcourbe;
            const int32_t pointno = a.insertpointno;
            placepoint(pointno);
            Entry e = pointentry(a.curpage, 2);
            while (e == Entry::Back) {
                a.backflag.clear();
                const core::CurveRec r = curverec(c);
                const QString ok =
                    turn(QStringLiteral("point ") + num(pointno) + QStringLiteral(" ") + msg(577) +
                             QStringLiteral(" ") + num(c) + QStringLiteral(" ") + r.name +
                             QStringLiteral("\r\n") + msg(151) + QStringLiteral("\r\n"),
                         false);
                if (leftquestion(ok)) return;
                e = pointentry(a.curpage, 2);
            }
            if (e == Entry::Abandon) {
                core::finmodule();
                return;
            }
            // p is the record over all curves and pointno the number within curve c: with counts 3
            // and 4, p = 5 goes with pointno 2.
            if (!placeinsert(p, c, pointno)) {
                core::finmodule();
                return;
            }
            turn(msg(51) + QStringLiteral(" ") + num(c) + QStringLiteral(" ") + msg(691), false, QString(),
                 false);
            if (core::isswitch(1)) return;
            const QString more = turn(msg(692), false, QString(), false);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (messages::yesno(more, QStringLiteral("oui")) == QLatin1String("O")) {
                again = true;
                break;
            }
            insertend();
            return;
        }
        // Each break out of the position loop sets again, so the next step is the mode question.
        if (again) continue;
    }
}

} // namespace maintenance

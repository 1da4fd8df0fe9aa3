// The curve parameter editor: weight, name and shift of abscissae of one
// curve at a time, written back to the curve file (number 2).
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

namespace listedit {

namespace {

using core::crlf;

// Record k is counted from 1, as are the curve numbers typed by the user. The function only
// returns the decoded record; name40 and the display functions read curvebuf, so callers assign
// the result there first.
core::CurveRec readcurve(int16_t k) {
    return core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen));
}

// The last argument cuts a longer name as well as padding a shorter one, so the result is exactly
// 40 characters wide and whatever follows it keeps its column.
QString name40() {
    return core::state().curvebuf.name.leftJustified(40, QLatin1Char(' '), true);
}

// Message 337: Yes asks again (true); No ends the run.
bool badvalue() {
    if (core::showmsg(1, core::msg(337), 36, core::msg(98)) == rt::btnYes) return true;
    // annulmodule has run by the time false is returned, so callers return at once without asking
    // anything more.
    acquisition::annulmodule();
    return false;
}

// Tells whether text is a whole number from min to max. text is taken by value, so the caller's
// answer stays as typed whatever checknum does to its argument.
bool ok(QString text, int32_t min, int32_t max) {
    try {
        return core::checknum(text, min, max) == QLatin1String("ok");
    } catch (const rt::Error&) {
        // Without this catch a number too large for a Long would leave the editor as a run-time
        // error; here it gets the same message 337 as any other bad value.
        return false; // beyond a Long
    }
}

// Draws the record held in curvebuf, so it has to be loaded first. The numbers 1 to 4 in front of
// the values are the ones St::Line accepts as an answer.
void curvedisplay(int16_t c) {
    const core::CurveRec& r = core::state().curvebuf;
    output::drz_cls(11, 0);
    reportline(QStringLiteral("...................") + core::msg(577) + QLatin1Char(' ') +
               QString::number(c));
    reportline(QStringLiteral("1 : ") + core::msg(630) + QLatin1Char(' ') + QString::number(r.npoints));
    reportline(QStringLiteral("2 : ") + core::msg(632) + QLatin1Char(' ') + rt::CStrSingle(r.weight));
    reportline(QStringLiteral("3 : ") + core::msg(633) + QLatin1Char(' ') + name40());
    reportline(QStringLiteral("4 : ") + core::msg(634) + QLatin1Char(' ') + QString::number(r.xshift));
    showgraph();
}

// Called once a new weight, name or shift is in curvebuf but before St::Update asks about writing
// it, so the screen shows the record as it would be saved, not as the file holds it.
void curveparamshow(int16_t& c) {
    const core::CurveRec& r = core::state().curvebuf;
    output::drz_cls(11, 0);
    reportline(core::msg(618));
    const bool fr = french();
    reportline(
        (fr ? QStringLiteral("................courbe :") : QStringLiteral("...................curve :")) +
        QLatin1Char(' ') + QString::number(c));
    reportline((fr ? QStringLiteral("1 : nombre de points :") : QStringLiteral("1 : number of points :")) +
               QLatin1Char(' ') + QString::number(r.npoints));
    reportline((fr ? QStringLiteral("2 : pondération        :") : QStringLiteral("2 : weight        :")) +
               QLatin1Char(' ') + rt::CStrSingle(r.weight));
    reportline((fr ? QStringLiteral("3 : nom                   :")
                   : QStringLiteral("3 : name                   :")) +
               QLatin1Char(' ') + name40());
    reportline(
        (fr ? QStringLiteral("4 : décalage abscissses :") : QStringLiteral("4 : shift of abscissae :")) +
        QLatin1Char(' ') + QString::number(r.xshift));
    showgraph();
}

// The steps of the dialogue, one per screen or question. A step that leaves st unchanged is simply
// run again, which is how a refused answer gets repeated.
enum class St { List, Choice, Display, Line, Update, Another, Others, Params, Return };

} // namespace

// Runs the steps until one of them returns. One buffer, curvebuf, holds the record being edited,
// and s.modifcurve remembers which record it belongs to; the file changes in St::Update and
// nowhere else here. After turn gives false the run is already closed, so each such case returns
// directly.
void curveparamedit() {
    auto& c = core::state();
    State& s = state();
    core::CurveRec& r = c.curvebuf;
    St st = St::List;
    int line = 0;
    // The comparison is exact, so "annul" counts as a cancel in small letters only.
    auto is = [](const char* w) { return reply() == QLatin1String(w); };
    // The default is empty here, and pressing enter at the closing questions counts as no.
    auto yes = [] { return messages::yesno(reply(), QString()) == QLatin1String("O"); };
    while (st != St::Return) {
        switch (st) {
        case St::List: {
            output::drz_cls(11, 0);
            output::drz_autoredraw(11, 0, -1);
            showgraph();
            int16_t count = 1, page = 20;
            for (int16_t k = 1; k <= c.nbcourbes; ++k) {
                c.curcourbe = k;
                // r refers to curvebuf, so this also gives name40 its name. After the list the
                // buffer holds the last curve, whichever one is chosen next.
                r = readcurve(k);
                output::drz_print(11, 0,
                                  core::msg(577) + QLatin1Char(' ') + QString::number(k) +
                                      QStringLiteral("    ") + core::msg(661) + name40() + QLatin1Char(' '),
                                  1, 0);
                output::drz_print(11, 0,
                                  QStringLiteral("    ") + core::msg(662) + QLatin1Char(' ') +
                                      QString::number(r.npoints) + QStringLiteral("    ") + core::msg(757) +
                                      QLatin1Char(' ') + rt::CStrSingle(r.weight) + QStringLiteral("    ") +
                                      core::msg(663) + QLatin1Char(' ') + QString::number(r.xshift),
                                  0, 0);
                // count equals k until the first pause. With 25 curves and a page of 20 the list
                // stops once, at the twenty-first curve.
                count = pagepause(count, page, QString());
                // An abandon during the pause sets switch 1; going on would put another question
                // to a run that is ending.
                if (core::isswitch(1)) return;
                ++count;
            }
            st = St::Choice;
            break;
        }
        case St::Choice: {
            if (!turn(ctext(40) + crlf + ctext(631) + QLatin1Char(' ') + QString::number(c.nbcourbes), "o"))
                return;
            if (is("annul")) {
                cancelbox();
                c.abortflag = QStringLiteral("parasel");
                return;
            }
            QString a = reply();
            // Text that is no number gets no message: st stays at Choice and the question comes
            // back.
            if (!core::isnumber(a)) break;
            const double v = core::typedvalue(a);
            // The limits are set half a unit outside the valid numbers because CInt rounds to the
            // nearest, halves to even. With 2 curves, 0.6 gives 1 and 2.4 gives 2, while 2.5 fails
            // the test and gives 0. The test also keeps huge values away from CInt, which would
            // overflow.
            const int16_t n = (v >= 0.5 && v < c.nbcourbes + 0.5) ? rt::CInt(v) : 0;
            if (n < 1 || n > c.nbcourbes) {
                if (core::showmsg(1, core::msg(89), 36, core::msg(118)) == rt::btnYes) break;
                core::finmodule();
                return;
            }
            s.modifcurve = n;
            st = St::Display;
            break;
        }
        case St::Display:
            // Reading the record again replaces what the list left in curvebuf and drops a change
            // that was answered with no.
            r = readcurve(s.modifcurve);
            curvedisplay(s.modifcurve);
            st = St::Line;
            break;
        case St::Line: {
            // The way back to this step does not reload curvebuf, so it still holds the values
            // last entered.
            if (!turn(ctext(76) + QStringLiteral("(1 -> 4)"), "o")) return;
            if (is("annul")) {
                cancelbox();
                st = St::List;
                break;
            }
            if (!ok(reply(), 1, 4)) {
                // Yes leaves st at Line, so the line number is asked again; 5 and 1,5 both come
                // here.
                if (badvalue()) break;
                return;
            }
            line = rt::CInt(core::typedvalue(reply()));
            // The new value; a cancel goes back to the line choice.
            const QString head = ctext(635) + ctext(636) + crlf;
            const QString of = QLatin1Char(' ') + ctext(637) + QLatin1Char(' ') + name40() +
                               QLatin1Char(' ') + ctext(638) + QLatin1Char(' ');
            bool back = false;
            // Asks for the value until it is accepted or cancelled. A continue repeats the
            // question for the same line; the break statements inside the inner switch only end
            // the building of q.
            for (;;) {
                QString q;
                switch (line) {
                case 1:
                    q = head + QStringLiteral("nombre de points/number of points") + of +
                        QString::number(r.npoints);
                    break;
                case 2:
                    q = head + QStringLiteral("pondération/weight") + of + rt::CStrSingle(r.weight);
                    break;
                case 3:
                    q = head + QStringLiteral("courbe/curve n° : ") + QString::number(s.modifcurve) +
                        QLatin1Char(' ') + ctext(638) + QLatin1Char(' ') + name40();
                    break;
                default:
                    q = head + QStringLiteral("décalage abscisse/shift of abscissae ") + ctext(637) +
                        QLatin1Char(' ') + name40() + QLatin1Char(' ') + ctext(638) + QLatin1Char(' ') +
                        QString::number(r.xshift);
                }
                if (!turn(q, "o")) return;
                if (is("annul")) {
                    cancelbox();
                    back = true;
                    break;
                }
                const QString a = reply();
                if (line == 1) {
                    // The count is checked like the other values but not stored. The update
                    // question still follows, and a yes rewrites the record as it was.
                    if (!ok(a, 2, 2147483647)) {
                        if (badvalue()) continue;
                        return;
                    }
                    core::showmsg(1, core::msg(948), 64,
                                  core::msg(37)); // kept by the adding and deleting modules
                } else if (line == 2) {
                    // These are the limits of a Single, so the cast to float below stays finite:
                    // 1e39 is refused, 0 is accepted.
                    if (core::checkrange(a, -3.402823E+38f, 3.402823E+38f) != QLatin1String("ok")) {
                        if (badvalue()) continue;
                        return;
                    }
                    // isnumber gets a copy because a is const. Its result is not needed, the range
                    // check having accepted the text.
                    QString t = a;
                    core::isnumber(t);
                    r.weight = float(core::typedvalue(t));
                    curveparamshow(s.modifcurve);
                } else if (line == 3) {
                    // The name is stored at its full width: "Nouveau nom" has 11 characters and
                    // gets 29 spaces, and a name of more than 40 loses its end.
                    r.name = a.left(40).leftJustified(40, QLatin1Char(' '));
                    curveparamshow(s.modifcurve);
                } else {
                    // The lowest Long is written as a subtraction because 2147483648 does not fit
                    // an int literal.
                    if (!ok(a, -2147483647 - 1, 2147483647)) {
                        if (badvalue()) continue;
                        return;
                    }
                    QString t = a;
                    core::isnumber(t);
                    r.xshift = rt::CLng(core::typedvalue(t));
                    curveparamshow(s.modifcurve);
                }
                break;
            }
            st = back ? St::Line : St::Update;
            break;
        }
        case St::Update:
            if (!turn(ctext(66), "n")) return;
            // The cancel is tested before yesno, whose default is yes, so that "annul" cannot be
            // taken for an answer to the question.
            if (is("annul")) {
                cancelbox();
                st = St::Line;
                break;
            }
            // Yes by default, as the question says: "non" and "no" keep the file.
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) {
                // The whole record is written back at its own number, and the file is marked as
                // changed afterwards, so a write that throws leaves no mark.
                rt::filePut(core::setfile_curves, s.modifcurve, r.encode());
                core::setmodif(core::setfile_curves, true);
            }
            st = St::Another;
            break;
        case St::Another:
            if (!turn(ctext(639) + QLatin1Char(' ') + QString::number(s.modifcurve) + QLatin1Char(' ') +
                          ctext(640) + crlf + ctext(62) + QStringLiteral(" ?"),
                      "n"))
                return;
            if (is("annul")) {
                cancelbox();
                st = St::Line;
            } else {
                // Yes goes through Display, which reads the same curve again from the file; no
                // moves on to the question about another curve.
                st = yes() ? St::Display : St::Others;
            }
            break;
        case St::Others:
            if (!turn(ctext(641) + crlf + ctext(62) + QStringLiteral(" ?"), "n")) return;
            if (is("annul")) {
                cancelbox();
                c.abortflag = QStringLiteral("parasel");
                return;
            }
            // Yes returns to the list because another curve has to be chosen; no leads to the
            // question about the other parameters.
            st = yes() ? St::List : St::Params;
            break;
        case St::Params:
            if (!turn(ctext(69) + crlf + ctext(62), "n")) return;
            if (is("annul")) {
                cancelbox();
                st = St::Line;
                break;
            }
            // Without a yes, abortflag keeps the value it had on entry.
            if (yes()) c.abortflag = QStringLiteral("parasel");
            return;
        case St::Return: break;
        }
    }
}

} // namespace listedit

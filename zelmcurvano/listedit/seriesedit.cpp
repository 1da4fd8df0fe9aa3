// The dialogues of a deseasonalisation set (.tms): its periodicity, its
// number of periods and its periodic values, written at once into the
// working files (header: file 2, values: file 3) and merged at the end.
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/output/displayz.h"

#include <cmath>

namespace listedit {

namespace {

using core::crlf;

// The next step of an editor. Each dialogue returns one of these, and the loops in tmsedit and
// linedit run the dialogue it names. Choose and End leave the editor with abortflag "choose" or
// "N"; Stop leaves it with abortflag as it stands, so whoever returns Stop relies on the flag
// being set already.
enum class Go { Menu, Params, Values, Criteria, Choose, End, Stop };

// Compares the last reply exactly, with upper and lower case distinct. The dialogues use it for
// the cancel word "annul" before they read the reply in another way.
bool is(const char* w) {
    return reply() == QLatin1String(w);
}

QString valueline(const QString& label, const QString& present) {
    return ctext(635) + ctext(636) + crlf + label + ctext(638) + QLatin1Char(' ') + present;
}

// A yes/no box that abandons on No (abortflag "O", finmodule).
bool again(int16_t msgno, int16_t title) {
    // True means that the caller should ask its question once more. False comes after the run has
    // been ended here, so callers just return Stop or false.
    if (core::showmsg(1, core::msg(msgno), 36, core::msg(title)) == rt::btnYes) return true;
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
    return false;
}

// One buffer serves both kinds of set, and the same bytes mean different things in each: from byte
// 5 a .tms header has one character and a 16-bit count, a .lin header two 16-bit dimensions. It
// must be filled by readhead or readlinhead before a field is read.
QByteArray& head() {
    return core::state().tmsheadbuf;
}

void readhead() {
    head() = rt::fileGet(core::seriesfile_header, 1, core::tmsHeadLen);
}

// P and C are accepted in either case. A reply that is neither of them nor "annul" ends the
// editor.
Go tmsmenu() {
    output::drz_cls(11, 0);
    if (!turn(ctext(82), "o")) return Go::Stop;
    if (is("annul")) {
        cancelbox();
        return Go::Choose;
    }
    const QString u = reply().toUpper();
    if (u == QLatin1String("P")) return Go::Params;
    if (u == QLatin1String("C")) return Go::Values;
    return Go::End;
}

Go tmsparams() {
    const bool fr = french();
    for (;;) {
        // Read again in each round, so the report shows what the working file holds after the last
        // change.
        readhead();
        output::drz_cls(11, 0);
        reportline(fr ? QStringLiteral("...................paramêtres module désaisonnalisation :")
                      : QStringLiteral("...................parameters deseason module :"));
        reportline((fr ? QStringLiteral("1 : périodicité ('t' : trimestre, 'm' : mois, 'a' : année :)  ")
                       : QStringLiteral("1 : periodicity ('t' : term, 'm' : month, 'a' : year :)  ")) +
                   QLatin1Char(' ') + rt::getText(head(), 5, 1));
        reportline((fr ? QStringLiteral("2 : nombre de périodes        :")
                       : QStringLiteral("2 : number of periods        :")) +
                   QLatin1Char(' ') + QString::number(rt::getI16(head(), 6)));
        showgraph();
        bool changed = false;
        // Left only when a value has been written or the dialogue returns. Cancelling the new
        // value leaves just the inner loop, and the line number is asked again.
        while (!changed) {
            if (!turn(ctext(76) + QStringLiteral(" (1->2)"), "o")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                return Go::Menu;
            }
            QString a = reply();
            // A reply that is no number brings the question back without a message box; a number
            // outside 1 to 2 does bring one.
            if (!core::isnumber(a)) continue;
            const double v = core::typedvalue(a);
            const int line = (v > 0.5 && v < 2.5) ? rt::CInt(v) : 0;
            if (line == 0) {
                if (!again(89, 98)) return Go::Stop;
                continue;
            }
            for (;;) {
                const QString q =
                    line == 1
                        ? valueline(QStringLiteral("périodicité/periodicity "), rt::getText(head(), 5, 1))
                        : valueline(QStringLiteral("nombre de périodes/number of periods "),
                                    QString::number(rt::getI16(head(), 6)));
                if (!turn(q, "o")) return Go::Stop;
                if (is("annul")) {
                    cancelbox();
                    break;
                }
                if (line == 1) {
                    // Only the first character is stored, so "mois" is kept as "m".
                    rt::putText(head(), 5, 1, reply().left(1));
                } else {
                    // A count of periods is a whole number of at least 1.
                    QString t = reply();
                    QString r;
                    try {
                        // 32767 is the largest value the 16-bit field can hold. An error thrown by
                        // the check is turned into a refusal, so it leads to the same box as any
                        // other unfit reply.
                        r = core::checknum(t, 1, 32767);
                    } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
                    if (r != QLatin1String("ok")) {
                        if (core::showmsg(1, core::msg(337), 36, core::msg(98)) == rt::btnYes) continue;
                        core::annulrun();
                        return Go::Stop;
                    }
                    rt::putI16(head(), 6, rt::CInt(core::typedvalue(t)));
                }
                // The change goes into the working file at once, and a later cancel does not take
                // it back. The mark set with it records that the header has changed.
                rt::filePut(core::seriesfile_header, 1, head());
                core::setmodif(core::modmark_tmsheader, true);
                changed = true;
                break;
            }
        }
        if (!turn(ctext(67), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) continue;
        reportline(core::msg(90));
        if (!turn(ctext(69) + QStringLiteral("  ") + ctext(62), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        // Yes leads back to the menu, any other answer ends the editor.
        return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Menu : Go::End;
    }
}

// Asks for a period number, shows its value, offers to change it and then asks for another one.
// The header is read just once, as nothing in here changes the number of periods.
Go tmsvalues() {
    readhead();
    const int16_t count = rt::getI16(head(), 6);
    for (;;) {
        if (!turn(ctext(83), "o")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        QString a = reply();
        if (!core::isnumber(a)) {
            if (!again(8, 118)) return Go::Stop;
            continue;
        }
        const double v = core::typedvalue(a);
        // Accepts what lies less than a half outside 1 to count. With 12 periods, 12,4 gives 12,
        // but 12,5 gives 0 and the box. With a count of 0 every number is refused.
        const int16_t k = (v > 0.5 && v < count + 0.5) ? rt::CInt(v) : 0;
        if (k < 1) {
            if (!again(89, 118)) return Go::Stop;
            continue;
        }
        QByteArray rec = rt::fileGet(core::seriesfile_values, k, core::tmsValueLen);
        bool back = false;
        // Normally runs once. Cancelling the new value sets show again, so the value is printed
        // and the change offered a second time. Cancelling the offer itself sets back and returns
        // to the period number.
        for (bool show = true; show;) {
            show = false;
            reportline(core::msg(659) + QLatin1Char(' ') + QString::number(k) + QStringLiteral(" = ") +
                       rt::CStrSingle(rt::getF32(rec, 0)));
            showgraph();
            if (!turn(ctext(61) + QStringLiteral("  ") + ctext(62), "n")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                back = true;
                break;
            }
            if (messages::yesno(reply(), QString()) != QLatin1String("O")) break;
            for (;;) {
                if (!turn(ctext(71), "o")) return Go::Stop;
                if (is("annul")) {
                    cancelbox();
                    show = true;
                    break;
                }
                QString t = reply();
                if (!core::isnumber(t)) {
                    if (!again(9, 118)) return Go::Stop;
                    continue;
                }
                // The value is stored as a 32-bit float, so a typed number is kept to about seven
                // digits.
                rt::putF32(rec, 0, float(core::typedvalue(t)));
                rt::filePut(core::seriesfile_values, k, rec);
                core::setmodif(core::modmark_tmsvalues, true);
                break;
            }
        }
        if (back) continue;
        if (!turn(ctext(67), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) continue;
        reportline(core::msg(91));
        if (!turn(ctext(69) + QStringLiteral("  ") + ctext(62), "n")) return Go::Stop;
        // The exits differ from those of tmsparams: a cancel here goes back to the choice of the
        // set, and a yes goes on to the parameters.
        if (is("annul")) {
            cancelbox();
            return Go::Choose;
        }
        return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Params : Go::End;
    }
}

// --- two-criteria (.lin) sets -------------------------------------------

int16_t nx() {
    // nx and ny read the shared header buffer each time, so they follow a putI16 into it at once
    // and mean nothing before readlinhead.
    return rt::getI16(head(), 5);
}
int16_t ny() {
    return rt::getI16(head(), 7);
}

void readlinhead() {
    head() = rt::fileGet(core::seriesfile_header, 1, core::linHeadLen);
}

// A record of eight bytes, a 32-bit 0 and four blanks. reshape joins records without separators,
// so the length must equal linValueLen; otherwise all later records would shift.
QByteArray zerovalue() {
    QByteArray b(4, '\0');
    return b + QByteArray("    ");
}

// Rewrites the values working file for new dimensions: every value keeps
// its (x, y), new places hold 0.
void reshape(int16_t oldx, int16_t oldy, int16_t newx, int16_t newy) {
    auto& c = core::state();
    auto rec = [](int n) { return rt::fileGet(core::seriesfile_values, n, core::linValueLen); };
    // The new content is collected completely while the old file is still open, because rec reads
    // from it. The old dimensions must be those the file was written with. Shrinking a dimension
    // drops the values beyond it.
    QByteArray out;
    for (int i = 1; i <= newx; ++i) out += i <= oldx ? rec(i) : zerovalue();
    for (int j = 1; j <= newy; ++j) out += j <= oldy ? rec(oldx + j) : zerovalue();
    // Records lie in the order x values, y values, cells, with y running fastest in the cells. A
    // new y dimension therefore moves nearly all cells: going from 2 x 3 to 2 x 4, cell (2,1)
    // moves from record 2 + 3 + 3 + 1 = 9 to 2 + 4 + 4 + 1 = 11.
    for (int x = 1; x <= newx; ++x)
        for (int y = 1; y <= newy; ++y)
            out += (x <= oldx && y <= oldy) ? rec(oldx + oldy + (x - 1) * oldy + y) : zerovalue();
    // The file is closed before its content is replaced and then opened again under the same
    // number and record length, which the other dialogues go on using.
    core::closefile(core::seriesfile_values);
    rt::replaceFile(c.curfile2, out, rt::Follow::No);
    core::popen(0, c.curfile2, core::seriesfile_values, QStringLiteral("r"), core::linValueLen, 0);
    core::setmodif(core::modmark_linvalues, true);
}

// The letters differ from those of tmsmenu: here V leads to the cell values and C to the values of
// the criteria.
Go linmenu() {
    output::drz_cls(11, 0);
    if (!turn(ctext(654), "o")) return Go::Stop;
    if (is("annul")) {
        cancelbox();
        return Go::Choose;
    }
    const QString u = reply().toUpper();
    if (u == QLatin1String("P")) return Go::Params;
    if (u == QLatin1String("V")) return Go::Values;
    if (u == QLatin1String("C")) return Go::Criteria;
    return Go::End;
}

// Changes one dimension per call. Unlike in tmsparams, a yes to a further change goes through the
// menu, which calls this again and so reads the header afresh.
Go lindims() {
    const bool fr = french();
    readlinhead();
    output::drz_cls(11, 0);
    reportline(
        fr ? QStringLiteral(
                 "...................paramêtres du module  : relation linéaire entre critères qualitatifs :")
           : QStringLiteral("...................parameters for the module : linear relation between discrete "
                            "variables :"));
    reportline(QStringLiteral("1 : dimension x  : ") + QString::number(nx()));
    reportline(QStringLiteral("2 : dimension y  : ") + QString::number(ny()));
    showgraph();
    for (bool changed = false; !changed;) {
        if (!turn(ctext(76) + QStringLiteral(" (1->2)"), "o")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        QString a = reply();
        if (!core::isnumber(a)) continue;
        const double v = core::typedvalue(a);
        const int line = (v > 0.5 && v < 2.5) ? rt::CInt(v) : 0;
        if (line == 0) {
            if (!again(9, 118)) return Go::Stop;
            continue;
        }
        for (;;) {
            const QString q =
                valueline(line == 1 ? QStringLiteral("dimension x:") : QStringLiteral("dimension y :"),
                          QString::number(line == 1 ? nx() : ny()));
            if (!turn(q, "o")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                break;
            }
            // A dimension is a whole number of at least 1.
            QString t = reply();
            QString r;
            try {
                r = core::checknum(t, 1, 32767);
            } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
            if (r != QLatin1String("ok")) {
                if (core::showmsg(1, core::msg(337), 36, core::msg(98)) == rt::btnYes) continue;
                core::annulrun();
                return Go::Stop;
            }
            // The old dimensions must be taken before the header buffer is changed, since reshape
            // finds the old records by them. Only the dimension that was asked for gets the new
            // number.
            const int16_t oldx = nx(), oldy = ny();
            const int16_t n = rt::CInt(core::typedvalue(t));
            const int16_t newx = line == 1 ? n : oldx, newy = line == 2 ? n : oldy;
            reshape(oldx, oldy, newx, newy);
            rt::putI16(head(), line == 1 ? 5 : 7, n);
            rt::filePut(core::seriesfile_header, 1, head());
            core::setmodif(core::modmark_linheader, true);
            changed = true;
            break;
        }
    }
    if (!turn(ctext(67), "n")) return Go::Stop;
    if (is("annul")) {
        cancelbox();
        return Go::Menu;
    }
    if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) return Go::Menu;
    reportline(core::msg(90));
    if (!turn(ctext(92), "n")) return Go::Stop;
    if (is("annul")) {
        cancelbox();
        return Go::Menu;
    }
    return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Menu : Go::End;
}

// Asks a new whole value for record n of file 3; false after an abandon.
// cancelled: the user cancelled the new value.
bool newvalue(int n, bool& cancelled, int16_t badmsg) {
    cancelled = false;
    for (;;) {
        if (!turn(ctext(71), "o")) return false;
        if (is("annul")) {
            cancelbox();
            cancelled = true;
            return true;
        }
        QString t = reply();
        if (!core::isnumber(t)) {
            if (!again(badmsg, 118)) return false;
            continue;
        }
        const double v = core::typedvalue(t);
        // Tested on the double before CLng, so only numbers that round into 32 bits get through;
        // 2147483647,5 is refused. In its negated form the test refuses NaN as well.
        if (!(v > -2147483648.5 && v < 2147483647.5)) {
            if (!again(badmsg, 118)) return false;
            continue;
        }
        // The record is read first and only its first four bytes are replaced, so the rest of it
        // is written back unchanged.
        QByteArray rec = rt::fileGet(core::seriesfile_values, n, core::linValueLen);
        rt::putI32(rec, 0, rt::CLng(v));
        rt::filePut(core::seriesfile_values, n, rec);
        core::setmodif(core::modmark_linvalues, true);
        return true;
    }
}

// Trims a copy, so the caller's text keeps its blanks. Callers have to trim again before they pass
// it to typedvalue, as linquantities does.
bool plainnumber(const QString& t) {
    QString copy = t.trimmed();
    return core::isnumber(copy);
}

Go linquantities() {
    auto& c = core::state();
    readlinhead();
    // The number of x and y values, which come before the cells in the file: cell k is record t +
    // k.
    const int t = nx() + ny();
    const int cells = int(nx()) * int(ny());
    const QString heading = QString(20, QLatin1Char(' ')) + core::msg(1390);
    reportline(heading + QStringLiteral(" : ") + c.curfile);
    reportline(QString());
    int16_t count = 3, page = 25;
    // The count starts at 3, so the first pause comes at cell 24, when it reaches 26. pagepause
    // then gives 1, and the next pause follows 25 cells later.
    for (int k = 1; k <= cells; ++k) {
        // Turns the running number into a cell: with ny = 3, k = 5 gives x = 4 / 3 + 1 = 2 and y =
        // 4 % 3 + 1 = 2. Without cells the loop does not run, so there is no division by a zero
        // ny.
        const int x = (k - 1) / ny() + 1, y = (k - 1) % ny() + 1;
        const QByteArray rec = rt::fileGet(core::seriesfile_values, t + k, core::linValueLen);
        reportline(QStringLiteral("valeur (x,y)  (%1,%2)          %3").arg(x).arg(y).arg(rt::getI32(rec, 0)));
        count = pagepause(count, page, heading);
        // The first cell also has a count of 3; k > 1 keeps the message from being printed there.
        if (count == 3 && k > 1) reportline(core::msg(1352));
        if (core::isswitch(1)) return Go::Stop;
        ++count;
    }
    reportline(QStringLiteral("dimension x = %1 ; dimension y = %2").arg(nx()).arg(ny()));
    for (;;) {
        if (!turn(ctext(83) + crlf + ctext(658) + crlf + ctext(1353), "o")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        const QString a = reply();
        // The search starts at the second character, so a leading minus belongs to the number: -5
        // is read as a cell number and refused as out of range.
        const qsizetype dash = a.indexOf(QLatin1Char('-'), 1);
        int k = 0;
        // A cell can be given as x-y or by its number in the listing. With ny = 4, "2-3" gives (2
        // - 1) * 4 + 3 = 7, the same cell as "7". A pair outside the dimensions gives 0 and is
        // refused below.
        if (dash > 0) {
            const QString xs = a.left(dash), ys = a.mid(dash + 1);
            if (!plainnumber(xs) || !plainnumber(ys)) {
                if (!again(9, 118)) return Go::Stop;
                continue;
            }
            const int x = int(std::lround(core::typedvalue(xs.trimmed()))),
                      y = int(std::lround(core::typedvalue(ys.trimmed())));
            // The listing's order: x the slower index, y the faster one.
            k = (x >= 1 && x <= nx() && y >= 1 && y <= ny()) ? (x - 1) * ny() + y : 0;
        } else {
            if (!plainnumber(a)) {
                if (!again(9, 118)) return Go::Stop;
                continue;
            }
            const double v = core::typedvalue(a.trimmed());
            k = (v > 0.5 && v < cells + 0.5) ? int(rt::CLng(v)) : 0;
        }
        if (k < 1 || k > cells) {
            if (!again(89, 118)) return Go::Stop;
            continue;
        }
        for (bool show = true; show;) {
            show = false;
            // Read from the file in each round, so after a cancelled new value the stored one is
            // shown again.
            const QByteArray rec = rt::fileGet(core::seriesfile_values, t + k, core::linValueLen);
            reportline(core::msg(657) + QStringLiteral(" %1  y : %2 = %3")
                                            .arg((k - 1) / ny() + 1)
                                            .arg((k - 1) % ny() + 1)
                                            .arg(rt::getI32(rec, 0)));
            showgraph();
            if (!turn(ctext(61) + ctext(62), "n")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                // A cancel here goes on to the question about another cell, whereas tmsvalues and
                // lincriteria go back to the choice of the number.
                break;
            }
            if (messages::yesno(reply(), QString()) == QLatin1String("O")) {
                bool cancelled = false;
                if (!newvalue(t + k, cancelled, 9)) return Go::Stop;
                show = cancelled;
            }
        }
        if (!turn(ctext(67), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) continue;
        reportline(core::msg(93));
        if (!turn(ctext(84), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Choose;
        }
        return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Menu : Go::End;
    }
}

// Asks for the axis, then for a number on it, and then shows and changes that value. The inner
// loop stays on the chosen axis; only a cancel at the number question leads back to the axis.
Go lincriteria() {
    readlinhead();
    for (;;) {
        if (!turn(ctext(615), "o")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        const QString axis = reply().trimmed().toUpper();
        if (axis != QLatin1String("X") && axis != QLatin1String("Y")) {
            if (!again(9, 118)) return Go::Stop;
            continue;
        }
        const bool isx = axis == QLatin1String("X");
        const int bound = isx ? nx() : ny();
        bool toaxis = false;
        while (!toaxis) {
            if (!turn(ctext(isx ? 616 : 617), "o")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                toaxis = true;
                break;
            }
            QString a = reply();
            const bool num = core::isnumber(a);
            const double v = num ? core::typedvalue(a) : 0;
            const int n = (v > 0.5 && v < bound + 0.5) ? int(rt::CLng(v)) : 0;
            if (n < 1) {
                // An unreadable reply leaves n at 0 and ends up here too. It gets message 9, as
                // any unfit x number does; only a y number out of range gets 89.
                if (!again(!num || isx ? 9 : 89, 118)) return Go::Stop;
                continue;
            }
            // The y values follow the x values: with nx = 2, the third y value is record 5.
            const int recno = isx ? n : nx() + n;
            bool back = false;
            for (bool show = true; show;) {
                show = false;
                reportline(core::msg(isx ? 656 : 655) + QLatin1Char(' ') +
                           QString::number(rt::getI32(
                               rt::fileGet(core::seriesfile_values, recno, core::linValueLen), 0)));
                showgraph();
                if (!turn(ctext(61) + ctext(62), "n")) return Go::Stop;
                if (is("annul")) {
                    cancelbox();
                    back = true;
                    break;
                }
                if (messages::yesno(reply(), QString()) == QLatin1String("O")) {
                    bool cancelled = false;
                    if (!newvalue(recno, cancelled, isx ? 9 : 8)) return Go::Stop;
                    // Set only when the new value was cancelled; a written value is not shown
                    // again.
                    show = cancelled;
                }
            }
            if (back) continue;
            if (!turn(ctext(67), "n")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                return Go::Menu;
            }
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) continue;
            reportline(core::msg(94));
            if (!turn(ctext(92), "n")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                return Go::Menu;
            }
            return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Menu : Go::End;
        }
    }
}

} // namespace

void tmsedit() {
    auto& c = core::state();
    Go g = Go::Menu;
    for (;;) {
        switch (g) {
        case Go::Menu: g = tmsmenu(); break;
        case Go::Params: g = tmsparams(); break;
        case Go::Values: g = tmsvalues(); break;
        // None of the three .tms dialogues returns Criteria, so this case just completes the
        // switch.
        case Go::Criteria: g = Go::End; break;
        case Go::Choose:
            // Back to the choice of the data set.
            c.abortflag = QStringLiteral("choose");
            return;
        case Go::End: c.abortflag = QStringLiteral("N"); return;
        // abortflag is left alone here, so the caller still sees the value set when the run was
        // stopped.
        case Go::Stop: return;
        }
    }
}

// Works like tmsedit, with lincriteria as a fourth dialogue. The caller tells from abortflag
// whether to choose another set or to go on.
void linedit() {
    auto& c = core::state();
    Go g = Go::Menu;
    for (;;) {
        switch (g) {
        case Go::Menu: g = linmenu(); break;
        case Go::Params: g = lindims(); break;
        case Go::Values: g = linquantities(); break;
        case Go::Criteria: g = lincriteria(); break;
        case Go::Choose: c.abortflag = QStringLiteral("choose"); return;
        case Go::End: c.abortflag = QStringLiteral("N"); return;
        case Go::Stop: return;
        }
    }
}

// One set mark among the four is enough to merge. With none set, regroupement is not called.
void seriesmerge() {
    const auto& m = core::state().modtable;
    if (m[10] || m[11] || m[12] || m[13]) core::regroupement();
}

} // namespace listedit

// The dialogues of a deseasonalisation set (.tms): its periodicity, its
// number of periods and its periodic values, written at once into the
// working files (header: file 2, values: file 3) and merged at the end.
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/output/displayz.h"

namespace listedit {

namespace {

using messages::crlf;

enum class Go { Menu, Params, Values, Choose, End, Stop };

bool is(const char* w) {
    return reply() == QLatin1String(w);
}

QString valueline(const QString& label, const QString& present) {
    return ctext(635) + ctext(636) + crlf + label + ctext(638) + QLatin1Char(' ') + present;
}

// A yes/no box that abandons on No (abortflag "O", finmodule).
bool again(int16_t msgno, int16_t title) {
    if (core::showmsg(1, btext(msgno), 36, btext(title)) == rt::btnYes) return true;
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
    return false;
}

QByteArray& head() {
    return core::state().tmsheadbuf;
}

void readhead() {
    head() = rt::fileGet(2, 1, 12);
}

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
        while (!changed) {
            if (!turn(ctext(76) + QStringLiteral(" (1->2)"), "o")) return Go::Stop;
            if (is("annul")) {
                cancelbox();
                return Go::Menu;
            }
            QString a = reply();
            if (!core::isnumber(a)) continue;
            const double v = rt::Val(a);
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
                    rt::putText(head(), 5, 1, reply().left(1));
                } else {
                    // A count of periods is a whole number of at least 1.
                    QString t = reply();
                    QString r;
                    try {
                        r = core::checknum(t, 1, 32767);
                    } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
                    if (r != QLatin1String("ok")) {
                        if (core::showmsg(1, btext(337), 36, btext(98)) == rt::btnYes) continue;
                        core::annulrun();
                        return Go::Stop;
                    }
                    rt::putI16(head(), 6, rt::CInt(rt::Val(t)));
                }
                rt::filePut(2, 1, head());
                core::setmodif(12, true);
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
        reportline(btext(90));
        if (!turn(ctext(69) + QStringLiteral("  ") + ctext(62), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Menu;
        }
        return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Menu : Go::End;
    }
}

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
        const double v = rt::Val(a);
        const int16_t k = (v > 0.5 && v < count + 0.5) ? rt::CInt(v) : 0;
        if (k < 1) {
            if (!again(89, 118)) return Go::Stop;
            continue;
        }
        QByteArray rec = rt::fileGet(3, k, 8);
        bool back = false;
        for (bool show = true; show;) {
            show = false;
            reportline(btext(659) + QLatin1Char(' ') + QString::number(k) + QStringLiteral(" = ") +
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
                rt::putF32(rec, 0, float(rt::Val(t)));
                rt::filePut(3, k, rec);
                core::setmodif(13, true);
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
        reportline(btext(91));
        if (!turn(ctext(69) + QStringLiteral("  ") + ctext(62), "n")) return Go::Stop;
        if (is("annul")) {
            cancelbox();
            return Go::Choose;
        }
        return messages::yesno(reply(), QString()) == QLatin1String("O") ? Go::Params : Go::End;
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
        case Go::Choose:
            // Back to the choice of the data set.
            c.abortflag = QStringLiteral("choose");
            return;
        case Go::End: c.abortflag = QStringLiteral("N"); return;
        case Go::Stop: return;
        }
    }
}

void seriesmerge() {
    const auto& m = core::state().modtable;
    if (m[10] || m[11] || m[12] || m[13]) core::regroupement();
}

} // namespace listedit

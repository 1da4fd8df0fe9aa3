// The field selection (the click on sélectionner): the current field becomes
// one field of a curve; selections pair by rank into the x and y of curves
// 1 to 15, the first of each curve asking its record range.
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"

#include <algorithm>

namespace extdata {

namespace {

using core::msg;

// The lines of area 1.
struct Lines {
    ImportState& s;
    QString newest() const { return s.selnames.empty() ? QString() : s.selnames.back(); }
    size_t c() const { return size_t(std::clamp<int16_t>(s.selcurve, 0, importCurves)); }
    void shortsel() const { f4print(msg(374) + QLatin1Char(' ') + newest()); }
    void longsel() const {
        f4print(msg(374) + QLatin1Char(' ') + QString::number(s.selcount) + QStringLiteral(", ") + newest());
    }
    void labelcrit() const { f4print(msg(377) + QLatin1Char(' ') + s.curvecritlabel[c()]); }
    void condcrit() const { f4print(msg(377) + QLatin1Char(' ') + s.curvewhere[c()]); }
    void eithercrit() const { s.curvewhere[c()].isEmpty() ? labelcrit() : condcrit(); }
    void count(int16_t ending = 382) const {
        f4print(msg(381) + QLatin1Char(' ') + QString::number(s.selcount) + QLatin1Char(' ') + msg(ending));
    }
    void hints() const {
        if (s.fieldnums[1][c()] == 0) f4print(msg(386) + QLatin1Char(' ') + QString::number(s.selcurve));
        if (s.fieldnums[2][c()] == 0) f4print(msg(387) + QLatin1Char(' ') + QString::number(s.selcurve));
    }
};

void header() {
    f4clear(41);
    f4settext(QString());
}

State::BrowserView& view() {
    return state().f4;
}

void enablenav() {
    const bool stay = state().import.critstay == QLatin1String("o");
    view().precedent = view().suivant = !stay;
}

void selectsteps();

} // namespace

void fieldselect() {
    try {
        selectsteps();
    } catch (const rt::Error& e) {
        // A run-time fault: reported with where it happened. The steps cannot
        // resume past the failing statement here, so Yes hands the browser
        // back as it stands; No abandons the import.
        core::seterrwhere();
        auto& cs = core::state();
        const QString text =
            e.description() + QLatin1Char(' ') + cs.errwhere + QStringLiteral(". ") + msg(698);
        if (core::showmsg(1, text, 20, msg(98)) != 6) {
            cs.cmdcount += 1;
            cs.abortflag = QStringLiteral("O");
            core::finmodule();
        }
    }
}

namespace {

void selectsteps() {
    ImportState& s = state().import;
    auto& ms = messages::state();
    auto& v = view();
    const Lines l{s};
    QString answer;
    int32_t n = 0;

    // The wait of every step: the window shown until a handler hides it.
    auto wait = [&]() -> bool {
        f4show(0);
        answer = ms.answer;
        return core::isswitch(2);
    };
    auto cancelnotice = [&] {
        header();
        f4print(msg(376));
        v.selectionner = true;
        refresh4();
    };

    // Step 1.
    f4hide();
    if (s.selrestart.toUpper() == QLatin1String("O")) {
        s.clickcount = 0;
        s.beginrec = {}, s.endrec = {}, s.fieldnums = {};
        s.selcount = 0;
        s.selrestart.clear();
    }
    s.selcount += 1;
    s.selnames.resize(size_t(std::max<int16_t>(s.selcount, 0)) + 1);
    s.selnames.back() = dbfieldname(s.browsefield);
    l.shortsel();
    s.clickcount += 1;
    if (ms.answer == QLatin1String("annul")) goto cancel;

again:
    s.selcurve = int16_t((s.clickcount + 1) / 2);
    if (s.selcurve > importCurves) {
        // The tables end at curve 15: refuse the selection, keep the rest.
        core::showmsg(0,
                      core::tr2("Le nombre maximal de courbes (15) est atteint : sélection refusée",
                                "The greatest number of curves (15) is reached: selection refused"),
                      48, msg(98));
        s.clickcount -= 1;
        s.selcount = std::max<int16_t>(0, int16_t(s.selcount - 1));
        s.selnames.resize(size_t(s.selcount) + 1);
        s.selcurve = int16_t((s.clickcount + 1) / 2);
        v.selectionner = v.precedent = v.suivant = true;
        v.finselect = s.selcount % 2 == 0;
        refresh4();
        return;
    }
    if (s.clickcount % 2 == 1) {
        // Step 2: the record range of a new curve.
        const size_t c = l.c();
    begin:
        header();
        l.longsel();
        l.labelcrit();
        if (!s.curvewhere[c].isEmpty()) goto axis;
        ms.defanswer = QStringLiteral("vide");
        n = dbreccount();
    beginlines:
        f4print(msg(398) + QLatin1Char(' ') + QString::number(n) + QLatin1Char(')'));
        f4print(msg(395));
        f4print(msg(399));
        v.texte1 = true;
        datactlenable(0);
        lockbrowser();
        if (wait()) return;
        if (answer == QLatin1String("annul")) {
            cancelnotice();
            goto cancel;
        }
        if (answer == QLatin1String("vide")) {
            s.beginrec[c] = 1;
        } else {
            if (!core::isnumber(answer)) {
                f4clear(41);
                goto beginlines;
            }
            if (core::checknum(answer, 1, n) != QLatin1String("ok")) goto begin;
            s.beginrec[c] = int32_t(answer.toDouble());
        }
    end:
        header();
        l.longsel();
        l.labelcrit();
        n = dbreccount();
    endlines:
        f4print(msg(397) + QLatin1Char(' ') + QString::number(std::max<int32_t>(1, s.beginrec[c] + 1)) +
                QStringLiteral(" à/to ") + QString::number(n) + QLatin1Char(')'));
        f4print(msg(395));
        f4print(msg(396));
        lockbrowser();
        if (wait()) return;
        if (answer == QLatin1String("annul")) {
            cancelnotice();
            goto cancel;
        }
        if (answer == QLatin1String("vide")) {
            s.endrec[c] = dbreccount();
        } else {
            if (!core::isnumber(answer)) {
                f4clear(41);
                goto endlines;
            }
            if (core::checknum(answer, s.beginrec[c] + 1, n) != QLatin1String("ok")) goto end;
            s.endrec[c] = int32_t(answer.toDouble());
        }
        s.curvepoints[c] = s.endrec[c] - s.beginrec[c] + 1;
    }

axis:
    // Step 3: which axis the field gives.
    header();
    l.longsel();
    l.condcrit();
    f4print(msg(400));
    lockbrowser();
axiswait:
    if (wait()) return;
    if (answer == QLatin1String("annul")) {
        cancelnotice();
        goto cancel;
    }
    {
        const QString a = answer.toUpper();
        const int k = a == QLatin1String("X") ? 1 : a == QLatin1String("Y") ? 2 : 0;
        if (k == 0) {
            core::showmsg(0, msg(380), 16, msg(98));
            goto axis;
        }
        if (s.fieldnums[size_t(k)][l.c()] > 0) {
            header();
            l.shortsel();
            l.condcrit();
            f4print(msg(k == 1 ? 378 : 379));
            f4print(msg(400));
            lockbrowser();
            goto axiswait;
        }
        s.fieldnums[size_t(k)][l.c()] = dbfieldposbyname(l.newest());
    }
    s.redoflag = QStringLiteral("o");

summary:
    // Step 4.
    header();
    l.longsel();
    l.eithercrit();
    if (s.selcount % 2 == 0) {
        l.count();
        f4print(msg(383));
        f4print(msg(384));
        v.selectionner = true;
        enablenav();
        v.classement = false;
        k1enable(1);
        compatcritere(true);
        v.finselect = true;
    } else {
        l.count();
        f4print(msg(385));
        l.hints();
        k1enable(1);
        compatcritere(true);
        v.finselect = false;
        v.selectionner = true;
        enablenav();
        v.classement = false;
    }
    refresh4();
    if (wait()) return;
    if (answer == QLatin1String("annul")) {
        core::showmsg(0, msg(29), 64, msg(99));
        goto cancel;
    }
    if (s.selectdone.toUpper() == QLatin1String("O")) return;

offer:
    // Step 5: a criterion for the curve.
    if (s.critstarted == QLatin1String("n")) {
        header();
        l.longsel();
        l.labelcrit();
        if (!s.curvecritlabel[l.c()].isEmpty() && s.selcount > 0) {
            f4print(msg(388));
            if (s.selcount % 2 == 0) {
                f4print(msg(389));
                v.finselect = true;
            } else {
                f4print(msg(390));
                v.finselect = false;
            }
            v.selectionner = v.precedent = v.suivant = true;
            k1enable(0);
            compatcritere(false);
            v.classement = true;
        } else {
            f4print(msg(388));
            f4print(msg(391));
            f4print(msg(392));
            v.selectionner = v.precedent = v.suivant = true;
            compatcritere(true);
            k1enable(1);
            v.classement = true;
            v.finselect = s.selcount % 2 == 0;
        }
        refresh4();
        s.navflag.clear();
        if (wait()) return;
        if (s.selectdone.toUpper() == QLatin1String("O")) return;
        if (answer == QLatin1String("annul")) {
            header();
            ms.answer.clear();
            v.selectionner = true;
            refresh4();
            goto again;
        }
        if (s.navflag == QLatin1String("o")) goto offer;
    }

    // Step 6: a further criterion on this field.
    if (s.critstarted == QLatin1String("o")) {
        header();
        f4print(msg(393));
        v.selectionner = v.precedent = v.suivant = false;
        compatcritere(false);
        k1enable(0);
        v.classement = v.finselect = false;
        refresh4();
        if (wait()) return;
        if (answer == QLatin1String("annul")) {
            core::showmsg(0, msg(29), 64, msg(99));
            goto cancel;
        }
        if (access().browsertext.toUpper() == QLatin1String("O")) {
            s.critstay = QStringLiteral("o");
            goto summary;
        }
        s.critcount = 0;
        s.critstarted = QStringLiteral("n");
    }

    // Step 7: the closing summary.
    s.redoflag = QStringLiteral("o");
    header();
    l.longsel();
    l.eithercrit();
    if (s.selcount % 2 == 0) {
        l.count(394);
        f4print(msg(384));
        v.selectionner = v.precedent = v.suivant = v.finselect = true;
        v.classement = false;
    } else {
        l.count();
        l.hints();
        compatcritere(false);
        k1enable(0);
        v.finselect = false;
        v.selectionner = v.precedent = v.suivant = true;
        v.classement = false;
    }
    refresh4();
    if (wait()) return;
    if (answer == QLatin1String("annul")) {
        cancelnotice();
        goto cancel;
    }
    return;

cancel:
    // Step 8.
    if (core::showmsg(1, msg(375), 36, msg(99)) == 6) {
        s.selrestart = QStringLiteral("o");
        s.clickcount = 0;
        for (int k = 1; k <= std::min<int>(s.selcurve, importCurves); ++k) {
            s.fieldnums[1][size_t(k)] = s.fieldnums[2][size_t(k)] = 0;
            s.curvecritlabel[size_t(k)].clear();
            s.selcount = 0;
        }
    } else {
        core::showmsg(0, msg(753) + QString::number(s.selcurve), 64, msg(37));
        s.fieldnums[1][l.c()] = s.fieldnums[2][l.c()] = 0;
        s.curvecritlabel[l.c()].clear();
        s.redoflag = QStringLiteral("o");
        if (s.clickcount % 2 == 1) {
            s.clickcount -= 1;
            s.selcount = std::max<int16_t>(0, int16_t(s.selcount - 1));
        } else {
            s.clickcount -= 2;
            s.selcount = std::max<int16_t>(0, int16_t(s.selcount - 2));
        }
    }
    ms.answer.clear();
}

} // namespace

} // namespace extdata

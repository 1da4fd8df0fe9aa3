/*
 * Runs the dialogue of window 10 that turns the browsed field into the X or Y field of a curve. An
 * accepted press of selectionner10 counts one click, works out the curve from it and calls
 * dialogue, which asks the record range, the axis and the criterion through a chain of blocking
 * waits. The value dialogue returns decides whether the press ends, the questions run again or
 * recommence undoes the curve. The steps talk through shared state: the answer text, flags such as
 * navflag and critstarted, and the counters clickcount and selcount.
 */
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/fielddesc.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/recordset.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

namespace extdata {

using core::msg;

namespace {

// A reference to the shared answer, so clearing it here changes what later checks read; a stale
// "annul" would cancel the next selection at once.
QString& answer() {
    return messages::state().answer;
}

// Touches just the buttons in the list; the others keep their state from the step before, so a
// list must name each button it wants changed.
void setbuttons(std::initializer_list<std::pair<Button10, bool>> list) {
    for (auto [b, on] : list) state().odbc.buttons[size_t(b)] = on;
}

// The last entry of selnames is the current field, because a press sizes the list to selcount + 1
// entries. With selcount 3 and a field named close, the numbered form ends in "3, close" and the
// other in "close".
QString selline(bool numbered) {
    const ImportState& s = state().import;
    const QString name = s.selnames.empty() ? QString() : s.selnames.back();
    return numbered ? msg(374) + QString::number(s.selcount) + QStringLiteral(", ") + name : msg(374) + name;
}

QString critline(const QString& text) {
    return msg(377) + text;
}

// A wait: the window shown until a button hides it. True when the run must
// end (abort or stop switch).
bool wait() {
    show10();
    return core::isswitch(2);
}

void fresh() {
    cls10(1);
    state().odbc.texte1.clear();
}

enum class Range { ok, annul, end };

// One bound of the range: "vide" gives the default; a text that is no
// number asks again from the question's line, a number out of 1..n asks
// the whole question again.
Range askbound(int16_t c, bool beginning, int32_t n, int32_t low, int32_t& out) {
    ImportState& s = state().import;
    messages::state().defanswer = QStringLiteral("vide");
    bool whole = true;
    for (;;) {
        if (whole) {
            fresh();
            print10(1, beginning ? selline(true) : selline(false));
            print10(1, critline(s.curvecritlabel[c]));
        }
        print10(1, msg(beginning ? 398 : 397) + QLatin1Char(' ') + QString::number(n) + QLatin1Char(')'));
        print10(1, msg(395));
        print10(1, msg(beginning ? 399 : 396));
        state().odbc.texte1enabled = true;
        if (wait()) return Range::end;
        QString a = answer();
        if (a == QLatin1String("annul")) return Range::annul;
        if (a == QLatin1String("vide")) {
            // The default must pass the lower bound too: with 100 records and a beginning of 20
            // the end becomes 100, but with no records the end default is 0, below 1, and the
            // question comes back.
            out = beginning ? 1 : n;
            if (out >= low) return Range::ok;
            whole = true;
            continue;
        }
        if (!core::isnumber(a)) {
            cls10(1);
            whole = false;
            continue;
        }
        whole = true;
        // An end below the beginning is asked again too.
        if (core::checknum(a, low, n) == QLatin1String("ok")) {
            out = a.toInt();
            return Range::ok;
        }
    }
}

// Tells selectionner10 what to do next: end returns with the selection as it stands, cancelled
// goes to recommence, cancelledafter shows message 29 before that, and reenter runs dialogue again
// for the same curve.
enum class Next { end, cancelled, cancelledafter, reenter };

// Steps 3 to 9 of one selection.
Next dialogue() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    const int16_t c = s.selcurve;
    // An odd click brings the first field of a curve, so the range is asked there and the second
    // field shares it. A curve with a filter in curvewhere is not asked for a range.
    if (s.clickcount % 2 == 1 && s.curvewhere[c].isEmpty()) {
        const int32_t n = o.adodcrs ? o.adodcrs->RecordCount() : 0;
        int32_t first = 0, last = 0;
        Range r = askbound(c, true, n, 1, first);
        if (r == Range::end) return Next::end;
        if (r == Range::annul) return Next::cancelled;
        s.beginrec[c] = first;
        r = askbound(c, false, n, first, last);
        if (r == Range::end) return Next::end;
        if (r == Range::annul) return Next::cancelled;
        s.endrec[c] = last;
        // Both bounds count: records 5 to 14 make 10 points.
        s.curvepoints[c] = last - first + 1;
    }
    // Each asking starts on a clear picture, so the question never lands
    // under an earlier one; a refused axis names the refusal above it.
    int16_t refusal = 0;
    for (;;) {
        fresh();
        print10(1, selline(refusal == 0));
        print10(1, critline(s.curvewhere[c]));
        if (refusal != 0) print10(1, msg(refusal));
        print10(1, msg(400));
        if (wait()) return Next::end;
        const QString a = answer().toUpper();
        if (a == QLatin1String("ANNUL")) return Next::cancelled;
        const int axis = a == QLatin1String("X") ? 1 : a == QLatin1String("Y") ? 2 : 0;
        refusal = 0;
        if (axis == 0) {
            core::showmsg(0, msg(380), 16, msg(98));
            continue;
        }
        // A number above 0 means this axis of the curve is already taken. The refusal is kept for
        // the next pass, since fresh would wipe a line printed now.
        if (s.fieldnums[axis][c] > 0) {
            refusal = axis == 1 ? 378 : 379;
            continue;
        }
        // Stored from 1, so that 0 can mean "no field yet": browsed field 0 is kept as 1.
        s.fieldnums[axis][c] = int16_t(s.browsefield + 1);
        o.selmade = QStringLiteral("o");
        break;
    }
    // The criterion buttons are offered just while the curve has no criterion label. These values
    // are taken before the waits, so the final summary prints crittext as it was at this point.
    const bool nocrit = s.curvecritlabel[c].isEmpty();
    const QString crittext = s.curvewhere[c].isEmpty() ? s.curvecritlabel[c] : s.curvewhere[c];
    auto countline = [&](int16_t number) {
        return msg(381) + QLatin1Char(' ') + QString::number(s.selcount) + QLatin1Char(' ') + msg(number);
    };
    auto lacking = [&] {
        if (s.fieldnums[1][c] == 0) print10(1, msg(386) + QLatin1Char(' ') + QString::number(c));
        if (s.fieldnums[2][c] == 0) print10(1, msg(387) + QLatin1Char(' ') + QString::number(c));
    };
    // Step 5: the summary.
    fresh();
    print10(1, selline(true));
    print10(1, critline(crittext));
    // Two selections make a curve, so an even count means the pairs are complete and finselect is
    // offered. With 3, the second curve still lacks an axis, and lacking names it.
    const bool even = s.selcount % 2 == 0;
    print10(1, countline(382));
    if (even) {
        print10(1, msg(383));
        print10(1, msg(384));
        setbuttons({{selectionner, true},
                    {precedent, true},
                    {suivant, true},
                    {critere, nocrit},
                    {cleprim, nocrit},
                    {finselect, true}});
    } else {
        print10(1, msg(385));
        lacking();
        setbuttons({{critere, nocrit},
                    {cleprim, nocrit},
                    {finselect, false},
                    {selectionner, true},
                    {precedent, true},
                    {suivant, true},
                    {classement, true}});
    }
    if (wait()) return Next::end;
    if (answer() == QLatin1String("annul")) return Next::cancelledafter;
    if (s.selectdone.toUpper() == QLatin1String("O")) return Next::end;
    // Step 6: the criterion advice, again after a field move.
    while (s.critstarted == QLatin1String("n") || s.critstarted.isEmpty()) {
        fresh();
        print10(1, selline(true));
        print10(1, critline(s.curvecritlabel[c]));
        print10(1, msg(388));
        // Worked out on each pass, because selcount is shared state and a wait lies between two
        // passes.
        const bool fin = s.selcount % 2 == 0;
        if (!s.curvecritlabel[c].isEmpty() && s.selcount > 0) {
            print10(1, msg(fin ? 389 : 390));
            setbuttons({{selectionner, true},
                        {precedent, true},
                        {suivant, true},
                        {classement, true},
                        {critere, false},
                        {cleprim, false},
                        {finselect, fin}});
        } else {
            print10(1, msg(391));
            print10(1, msg(392));
            setbuttons({{selectionner, true},
                        {precedent, true},
                        {suivant, true},
                        {critere, true},
                        {cleprim, true},
                        {classement, true},
                        {finselect, fin}});
        }
        if (wait()) return Next::end;
        if (s.selectdone.toUpper() == QLatin1String("O")) return Next::end;
        if (answer() == QLatin1String("annul")) {
            fresh();
            print10(1, msg(376));
            // Without this, the check at the top of the loop in selectionner10 would read the same
            // "annul" and go to recommence in place of a new dialogue.
            answer().clear();
            setbuttons({{selectionner, true}});
            return Next::reenter;
        }
        // movefield clears area 1 and sets navflag to "o", so the advice has to be printed again.
        // Another value goes on to the next step.
        if (s.navflag != QLatin1String("o")) break;
    }
    // Steps 7 and 8: another criterion.
    while (s.critstarted == QLatin1String("o")) {
        fresh();
        print10(1, msg(393));
        o.buttons.fill(false);
        if (wait()) return Next::end;
        if (answer() == QLatin1String("annul")) return Next::cancelledafter;
        // An "O" in texte1 shows the message again. Another text sets critstarted to "n", which
        // ends the loop, and critcount back to 0.
        if (o.texte1.toUpper() == QLatin1String("O")) continue;
        s.critstarted = QStringLiteral("n");
        s.critcount = 0;
    }
    // Step 9: the final summary.
    o.selmade = QStringLiteral("o");
    fresh();
    print10(1, selline(true));
    print10(1, critline(crittext));
    if (s.selcount % 2 == 0) {
        print10(1, countline(394));
        print10(1, msg(384));
        setbuttons({{selectionner, true},
                    {precedent, true},
                    {suivant, true},
                    {finselect, true},
                    {classement, false}});
    } else {
        print10(1, countline(382));
        lacking();
        setbuttons({{critere, false},
                    {cleprim, false},
                    {finselect, false},
                    {selectionner, true},
                    {precedent, true},
                    {suivant, true},
                    {classement, false}});
    }
    if (wait()) return Next::end;
    if (answer() != QLatin1String("annul")) return Next::end;
    fresh();
    print10(1, msg(376));
    setbuttons({{selectionner, true}});
    return Next::cancelled;
}

// Step 11: the recommence question.
void recommence() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    const int16_t c = s.selcurve;
    // Answer 6 drops the curves up to the current one and raises selrestart, so that the next
    // press also clears the ranges. Another answer drops just the fields and label of the current
    // curve.
    if (core::showmsg(1, msg(375), 36, msg(99)) == 6) {
        s.selrestart = QStringLiteral("o");
        s.clickcount = 0;
        for (int16_t i = 1; i <= c; ++i) {
            s.fieldnums[1][i] = s.fieldnums[2][i] = 0;
            s.curvecritlabel[i].clear();
            // The filters go too: a new selection never inherits one.
            s.curvewhere[i].clear();
        }
        s.selcount = 0;
        answer().clear();
        return;
    }
    core::showmsg(0, msg(753) + QString::number(c), 64, msg(37));
    s.fieldnums[1][c] = s.fieldnums[2][c] = 0;
    s.curvecritlabel[c].clear();
    o.selmade = QStringLiteral("o");
    // Takes back the clicks of the current curve, one or two, so that the next press opens the
    // same curve: 3 and 4 both become 2, and the next click, 3, gives curve 2 again. selcount
    // follows but stops at 0.
    if (s.clickcount % 2 == 1) {
        --s.clickcount;
        s.selcount = int16_t(std::max(0, s.selcount - 1));
    } else {
        s.clickcount = int16_t(s.clickcount - 2);
        s.selcount = int16_t(std::max(0, s.selcount - 2));
    }
    // Index 0 holds no selection, so the size is one more than selcount and the last entry is
    // again the latest name kept.
    s.selnames.resize(size_t(s.selcount) + 1);
    answer().clear();
}

void movefield(int step) {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    const int count = o.adodcrs ? o.adodcrs->fieldCount() : 0;
    // At the first or last field the position stays and message 372 or 373 is shown. Without a
    // record set the count is 0, and a forward step is treated as the limit.
    const bool atlimit = step < 0 ? s.browsefield == 0 : s.browsefield + 1 >= count;
    cls10(3);
    cls10(1);
    if (atlimit) {
        print10(3, msg(step < 0 ? 372 : 373));
    } else {
        s.browsefield = int16_t(s.browsefield + step);
        adofielddesc();
        if (core::isswitch(1)) {
            int16_t n = 10;
            messages::unloadform(n);
            return;
        }
    }
    // Raised at a limit as well, since the areas were cleared there too and the advice must come
    // back.
    s.navflag = QStringLiteral("o");
    o.adodcnavigate = true;
}

} // namespace

void selectionner10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    // Carries out the restart chosen in recommence: counters, ranges and field numbers begin from
    // zero, and the flag is lowered so that this happens once.
    if (s.selrestart.toUpper() == QLatin1String("O")) {
        s.clickcount = 0;
        s.selcount = 0;
        s.beginrec = {}, s.endrec = {};
        s.fieldnums = {};
        s.selrestart = QStringLiteral("n");
    }
    // Fifteen curves at most: a sixteenth is refused.
    if ((s.clickcount + 2) / 2 > importCurves) {
        // Tested before a counter moves, so a refused press leaves the selection as it was. After
        // 29 clicks (29 + 2) / 2 is 15 and passes; after 30 it is 16.
        core::showmsg(0, msg(753) + QString::number(importCurves + 1), 48, msg(98));
        return;
    }
    ++s.selcount;
    s.selnames.resize(size_t(s.selcount) + 1);
    s.selnames[size_t(s.selcount)] = o.adodcrs ? o.adodcrs->field(s.browsefield).name : QString();
    fresh();
    print10(1, selline(false));
    ++s.clickcount;
    // Clicks 1 and 2 belong to curve 1, clicks 3 and 4 to curve 2.
    s.selcurve = int16_t((s.clickcount + 1) / 2);
    for (;;) {
        // Read on each pass before dialogue: an "annul" already in the answer cancels without a
        // question.
        if (answer() == QLatin1String("annul")) {
            recommence();
            return;
        }
        switch (dialogue()) {
        case Next::end: return;
        case Next::reenter: continue;
        case Next::cancelled: recommence(); return;
        case Next::cancelledafter:
            core::showmsg(0, msg(29), 64, msg(99));
            recommence();
            return;
        }
    }
}

void precedent10() {
    movefield(-1);
}

void suivant10() {
    movefield(1);
}

} // namespace extdata

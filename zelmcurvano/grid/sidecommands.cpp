// The grid's side commands: the copy of a block of cells, the link, the
// statistics, the curve list and the check boxes.
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/grid/viewsupport.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/loophooks.h"

#include <QString>
#include <algorithm>

namespace grid {

using rt::is;
using namespace view;

// Builds the text for the clipboard: a line of row 0 texts, then the selected rows, each led by
// its record number. Cells are parted by tabs and lines end with crlf. A block that includes row 0
// has that row twice.
QString copytext() {
    const Cells& c = state().cells;
    // A block selected upward or leftward is the same block selected downward.
    const int32_t r1 = std::min(c.row, c.rowsel), r2 = std::max(c.row, c.rowsel);
    const int c1 = std::min(c.col, c.colsel), c2 = std::max(c.col, c.colsel);
    auto cell = [&](int32_t r, int col) {
        // A selection can reach past the rows that exist; those cells are copied as empty text.
        return r >= 0 && r < c.rows ? c.text[size_t(r)][size_t(col)] : QString();
    };
    // The leading tab leaves the place above the record numbers empty, so the headings stand over
    // their own columns.
    QString t = QStringLiteral("\t");
    for (int col = c1; col <= c2; ++col) t += cell(0, col) + (col < c2 ? QStringLiteral("\t") : QString());
    t += core::crlf;
    for (int32_t r = r1; r <= r2; ++r) {
        t += cell(r, 0) + QStringLiteral("\t");
        for (int col = c1; col <= c2; ++col)
            t += cell(r, col) + (col < c2 ? QStringLiteral("\t") : QString());
        t += core::crlf;
    }
    return t;
}

void copycells() {
    if (core::showmsg(1, msg(55), 33, QStringLiteral("message")) == rt::btnCancel) showagain();
    if (core::isswitch(2)) return;
    output::clipsettext(copytext());
    showagain();
}

void link() {
    core::State& c = core::state();
    c.callctx = QStringLiteral("grille");
    // Saved before the question is asked, so the changes are kept whatever the answer.
    if (c.modtable[core::setfile_main]) core::savedataset();
    if (core::showmsg(1, msg(56), 36, msg(11)) == rt::btnYes) {
        if (windowhooks().hide) windowhooks().hide();
    } else
        showagain();
}

// Asks for a number from 1 to 3 and runs the matching command: 1 gives "regression" and 3 gives
// "deseason". A wrong entry can be tried again; declining to do so calls annulrun.
void statistics() {
    core::State& c = core::state();
    c.callctx = QStringLiteral("grille");
    if (c.modtable[core::setfile_main]) core::savedataset();
    for (;;) {
        QString a = messages::inputdlg(msg(712), msg(713), QStringLiteral("1"), 0, 0);
        if (core::isswitch(3)) return;
        // This check must stay ahead of the table lookup, which uses the number minus one as its
        // index.
        if (core::checknum(a, 1, 3) == QLatin1String("ok")) {
            static const char* words[] = {"regression", "regclass", "deseason"};
            services::dispatch(QString::fromLatin1(words[a.toInt() - 1]));
            return;
        }
        if (core::showmsg(1, msg(337), 36, msg(98)) != rt::btnYes) {
            core::annulrun();
            return;
        }
    }
}

// Only entries 1 and 2 enable the add, delete and update controls. Another entry disables them but
// leaves editkind at its last value.
void list1click(int16_t index) {
    State& s = state();
    s.ctl.listindex = index;
    const bool on = index == 1 || index == 2;
    s.ctl.add = s.ctl.del = s.ctl.update = on;
    if (index == 1) s.editkind = QStringLiteral("pnt");
    if (index == 2) s.editkind = QStringLiteral("pds");
}

// Ticking turns on the update of the kind being edited only, while unticking turns off both kinds.
void coche1click(int16_t value) {
    State& s = state();
    if (value == 1) {
        if (is(s.editkind, "pnt")) s.pointupdate = QStringLiteral("o");
        if (is(s.editkind, "pds")) s.weightupdate = QStringLiteral("o");
    } else
        s.pointupdate = s.weightupdate = QStringLiteral("n");
}

// An empty autofit counts as on, just as in timertick, so the first click turns it to "n" and the
// next one to "o".
void coche2click() {
    State& s = state();
    s.autofit = (!is(s.autofit, "o") && !s.autofit.isEmpty()) ? QStringLiteral("o") : QStringLiteral("n");
}

void coche3click(int16_t value) {
    State& s = state();
    s.ctl.coche3 = value;
    // coche3prev changes only once the work is done, so a repeated event with the same value does
    // not open the dialog or set the colour again.
    if (value == s.coche3prev) return;
    if (value == 0) {
        s.ctl.sideframes = 0xFFFFFF;
    } else if (value == 1) {
        s.ctl.sideframes = core::state().bgcolor;
    } else if (value == 2) {
        core::State& c = core::state();
        // dialogbusy stays "o" for as long as the dialog is open and has to go back to "n" on each
        // way out, the error path included.
        c.dialogbusy = QStringLiteral("o");
        int32_t colour = 0;
        if (messages::CommonDialog* d = messages::dialogue1()) {
            // Cleared so that a dialog left without a choice reads as colour 0.
            d->Color = 0;
            try {
                d->setAction(3);
                colour = d->Color;
            } catch (const rt::Error& e) {
                c.dialogbusy = QStringLiteral("n");
                // A cancel is an ordinary ending and falls through with colour 0. Another error is
                // reported and leaves coche3prev as it was, so choosing the same value again is
                // not ignored.
                if (e.number() != rt::errCancel) {
                    core::errreport(core::ErrForm::Unexpected, e);
                    return;
                }
            }
        }
        c.dialogbusy = QStringLiteral("n");
        // Colour 0 leaves the frames as they are.
        if (colour > 0) s.ctl.sideframes = colour;
    }
    s.coche3prev = value;
    sync();
}

void coche3mousemove() {
    State& s = state();
    // Only the first movement starts the wait; later ones must not restart it, or a moving mouse
    // would put off the dialog for as long as it moved.
    if (s.hovercount == 0) s.hovercount = 1;
}

} // namespace grid

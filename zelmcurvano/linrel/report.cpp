/*
 * Writes the introduction and the table of quantities as text on the graph window's picture, one
 * screenful at a time. critreport() clears the picture and restarts State::rowpos; tablereport()
 * continues from whatever rowpos holds. The pen is never read back, so rowpos is a tally kept by
 * hand and has to move with each row printed. Full pages go through showpage(), whose false result
 * travels up through xheader() and pagebreak() and ends the report.
 */
#include "zelmcurvano/linrel/report.h"

#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/linrel/stats.h"
#include "zelmcurvano/linrel/words.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/regression/state.h"

#include <QPushButton>

namespace linrel {

namespace {

constexpr int32_t red = 0x0000FF;
const QString two = QStringLiteral("  ");

// Form 1 is passed for items that share a row, form 0 for text that ends one; an empty text with
// form 0 closes a row of items.
void print(const QString& t, int16_t form) {
    output::drz_print(11, 0, t, form, 0);
}
void colour(int32_t c) {
    output::drz_forecolor(11, 0, c);
}
// Mode 0 sets the coordinate, 1 moves it, any other leaves it.
void setpos(float x, float y, int xm, int ym) {
    if (xm == 0 || xm == 1) output::drz_currentx(11, 0, x, static_cast<int16_t>(xm), 0);
    if (ym == 0 || ym == 1) output::drz_currenty(11, 0, y, static_cast<int16_t>(ym), 0);
}

void critheading() {
    const State& s = state();
    const core::State& c = core::state();
    QString t = msg(807) + c.curfilename;
    // With 3 curves and 3 tables the heading names the current curve, such as 2; with 3 curves and
    // a single table it reads 1 to 3. A source of "o" or a lone curve adds nothing.
    if (s.linsrc != QLatin1String("o") && c.nbcourbes > 1) {
        if (s.nbtab == c.nbcourbes)
            t += QStringLiteral(" courbe/curve :") + QString::number(c.curcourbe);
        else
            t += QStringLiteral(" courbes/curves : 1 à/to :") + QString::number(c.nbcourbes);
    }
    print(t, 0);
}

QString yitem(int m) {
    return ytext(m) + two;
}
QString xitem(int j) {
    return QString::number(j) + QLatin1Char(':') + xtext(j);
}
// The quantity is stored by y value m, then x value i. Anything not above 0 prints as a plain 0,
// so cell 3 without a count reads "3:0" and three spaces.
QString tablecell(int i, int m, int t) {
    const float q = state().quant.at(t, m, i);
    return QString::number(i) + QLatin1Char(':') + (q > 0 ? rt::CStrSingle(q) : QStringLiteral("0 ")) + two;
}

// The switch is read after the page has been shown, since closing the window during the display is
// what ends the report.
bool showpage() {
    regression::showgraph();
    return !core::isswitch(2);
}

// Only a file this run wrote: the statistics file's last path may be an
// earlier command's, which holds none of this table's counts.
void classfileline() {
    const State& s = state();
    if (s.classfile.isEmpty()) return;
    setpos(2, s.rowpos, 0, 0);
    print(msg(1470) + s.classfile, 0);
}

// The x values as a header; false when a page's window was closed.
bool xheader() {
    State& s = state();
    s.lineitems = 1;
    setpos(1, s.rowpos, 0, 0);
    for (int j = 1; j <= s.nbx; ++j) {
        const QString item = xitem(j);
        const int16_t w = static_cast<int16_t>(item.size());
        // lineitems estimates the columns used by adding the remembered width, not the item's own.
        // With lincols 40 and a steady width of 3 the limit is 80.75: the 27th item is tested at
        // 79 and fits, the 28th at 82 starts a new row.
        if (2 * s.lincols + w / 4.0f >= s.lineitems) {
            print(item + two, 1);
            s.lineitems = static_cast<int16_t>(s.lineitems + s.xhwidth);
        } else {
            s.rowpos += 1;
            setpos(1, s.rowpos, 0, 0);
            print(item + two, 1);
            s.lineitems = 1;
        }
        // The remembered width follows the items, two at a time.
        if (w > s.xhwidth) {
            // One odd item doesn't change the width; the second wider one does. An item of equal
            // width counts as narrower, and neither counter is cleared by the other kind. All
            // three values live in State, so they carry over to the next report.
            if (++s.xhwider >= 2) s.xhwidth = w, s.xhwider = 0;
        } else if (++s.xhnarrower >= 2) {
            s.xhwidth = w, s.xhnarrower = 0;
        }
    }
    print(QString(), 0);
    if (s.rowpos > s.linrows) {
        if (!showpage()) return false;
        output::drz_cls(11, 0);
        critheading();
        s.rowpos = 2;
        setpos(1, 2, 0, 0);
    }
    return true;
}

// A page break when the rows pass 30: the new page starts with the heading
// and the x header, the rows continue below them.
int pagebreak(float next) {
    State& s = state();
    if (s.rowpos <= 30) return 0;
    if (!showpage()) return -1;
    output::drz_cls(11, 0);
    setpos(0, 0, 0, 0);
    critheading();
    s.rowpos = 1;
    // The x values are repeated only up to 50 of them; beyond that the new page has the heading
    // alone.
    if (s.nbx <= 50) {
        s.rowpos = 2;
        if (!xheader()) return -1;
    }
    // rowpos ends one row below the header: a single header row at 2 gives 3, no header gives 2.
    s.rowpos = std::max(s.rowpos, next) + 1;
    return 1;
}

} // namespace

void critreport() {
    State& s = state();
    s.rowpos = 1;
    output::drz_cls(11, 0);
    if (forms::Form* f = messages::existingWindow(1))
        if (auto* b = f->findChild<QPushButton*>(QStringLiteral("commande1"))) b->setEnabled(true);
    setpos(10, 1, 0, 0);
    colour(0);
    print(msg(1350), 0);
    critheading();
    print(QString(), 0);
    print(msg(607), 0);
    print(QString(), 0);
    // Nothing here is placed by rowpos; the two additions account for the rows printed, so it
    // leaves at 1 + 4 + 3 = 8 and tablereport() puts its first label on row 10.
    s.rowpos += 4;
    colour(red);
    for (int m = 1; m <= s.nby; ++m) print(yitem(m), 1);
    colour(0);
    print(QString(), 0);
    print(msg(606), 0);
    print(QString(), 0);
    s.rowpos += 3;
    colour(red);
    for (int j = 1; j <= s.nbx; ++j) print(xitem(j) + two, 1);
    colour(0);
    print(QString(), 0);
}

// tablekept is assigned only at the end, so a report abandoned on a closed window leaves its
// earlier value.
bool tablereport() {
    State& s = state();
    const core::State& c = core::state();
    const int t = c.curcourbe;
    s.lineitems = 1;
    s.rowpos += 2;
    bool wrapped = false;
    int width = 0;
    for (int m = 1; m <= s.nby; ++m) {
        const int16_t cls = output::state().clscount;
        const float labelcol = cls <= 1 ? 10 : 2;
        s.lineitems = 1;
        setpos(labelcol, s.rowpos, 0, 0);
        print(msg(608) + QString::number(m) + QLatin1Char(' ') + ytext(m) + QStringLiteral(":  ") +
                  QString(4, ' '),
              1);
        s.rowpos += cls > 1 ? 3 : 1;
        s.lineitems = 1;
        colour(red);
        for (int i = 1; i <= s.nbx; ++i) {
            const QString cell = tablecell(i, m, t);
            // width is the length of the previous cell, 0 before the first. With lincols 40 and
            // cells of 6 characters the limit is 121.5: the 21st cell is tested at 121 and fits,
            // the 22nd at 127 wraps.
            if (3 * s.lincols + width / 4.0f >= s.lineitems) {
                print(cell, 1);
                s.lineitems = static_cast<int16_t>(s.lineitems + cell.size());
            } else {
                print(QString(), 0);
                setpos(10, s.rowpos, 0, 0);
                // rowpos now names the next free row, not the one being filled.
                s.rowpos += 1;
                wrapped = true;
                print(cell, 1);
                s.lineitems = static_cast<int16_t>(cell.size());
            }
            width = static_cast<int>(cell.size());
            const int br = pagebreak(0);
            if (br < 0) return false;
            if (br > 0) {
                setpos(10, s.rowpos, 0, 0);
                s.rowpos += 1;
                colour(red);
            }
        }
        colour(0);
        print(QString(), 0);
        // wrapped is never reset, so after the first wrapped row the limit stays 5 for the
        // remaining y values and a page ends soon after each long one.
        if (s.rowpos > (wrapped ? 5 : 30)) {
            classfileline();
            if (!showpage()) return false;
            output::drz_cls(11, 0);
            critheading();
            setpos(10, 1, 0, 0);
            s.rowpos = 3;
        }
    }
    // A table ending by row 10 stays on the picture; a longer one is shown now and the picture
    // cleared.
    s.tablekept = s.rowpos <= 10;
    if (!s.tablekept) {
        classfileline();
        if (!showpage()) return false;
        output::drz_cls(11, 0);
        s.rowpos = 1;
    }
    return true;
}

} // namespace linrel

// The listing module (command "progintero"): a curve set's general data,
// curves, weights and coordinates page by page on the graph window's picture.
#include "pivrelaa/trelvan.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/comments.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/labels.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/services/state.h"

#include <QFile>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace listedit {

// The listing's own part of the module state: the record being shown, its weight text, the jump
// target and the count of page-bottom breaks. It is handed out by reference, so readrecord(),
// recorddisplay() and listjump() all work on the same fields.
ListState& liststate() {
    return state().list;
}

namespace {

using core::crlf;

// The comparison is case sensitive, and the two cases are both in use: yes/no results are tested
// against "O" and "N", while printreq is tested against a small "o".
bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

// Ends the run on an abandon of the last console turn.
struct Abandon {};
// Ends the run through the recovery of the error handler.
struct Recovery {};

// Runs one statement of the listing under the module's error handler:
// overflow goes on with the next statement, another error offers Retry
// (the statement again) or Cancel (the recovery). 380 and the cancel of a
// common dialog go up to the restart question.
template <class F> void guarded(F&& statement) {
    auto& c = core::state();
    for (;;) {
        try {
            statement();
            return;
        } catch (const rt::Error& e) {
            // Rethrown from here, these two leave the listing altogether and reach the catch in
            // interomain(), which asks whether to start again. They do not count as a retry.
            if (e.number() == 380 || e.number() == rt::errCancel) throw;
            core::seterrwhere();
            // An overflow is told and then swallowed: the rest of the statement is lost, but the
            // caller carries on as if it had ended normally.
            if (e.number() == rt::errOverflow) {
                core::showmsg(1, e.description() + c.errwhere + core::msg(667), 16, core::msg(98));
                return;
            }
            // The count runs over the whole command, not per statement; interomain() sets it to 0.
            // The first three errors bring it to 1, 2 and 3 and show a Retry/Cancel box (21 = 5 +
            // 16); the fourth makes it 4, gets a plain box and goes straight to the recovery.
            // Retry runs the statement from its first line again.
            if (++state().listretries <= 3) {
                if (core::showmsg(1, e.description() + c.errwhere + core::msg(668), 21, core::msg(98)) ==
                    rt::btnRetry)
                    continue;
            } else {
                core::showmsg(1, e.description() + c.errwhere + core::msg(668), 16, core::msg(98));
            }
            throw Recovery{};
        }
    }
}

// The print button follows the print request unless the caller says.
void ask(const QString& text, bool cancel = true, std::optional<bool> print = std::nullopt) {
    // Puts one question to the console and waits for the turn to end. The buttons are set for this
    // question only and both are switched on again before the abandon test, so that even a run
    // ended by Abandon leaves them enabled. The answer is read afterwards by the caller through
    // reply().
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    // While a print request is pending (printreq "o") the print button stays off unless the caller
    // passes its own choice.
    consolebuttons(print.value_or(m.printreq != QLatin1String("o")), cancel);
    messages::f3turn();
    consolebuttons(true, true);
    if (core::isswitch(1) || core::state().abortflag == QLatin1String("O")) throw Abandon{};
    m.keptanswer = m.answer;
}

void pause() {
    ask(QStringLiteral("appuyez sur enter/click on enter"), false);
}

// All text of the display goes through here to picture 11, the one drz_cls(11, 0) clears.
void out(const QString& text, int16_t form = 0) {
    output::drz_print(11, 0, text, form, 0);
}

// Bold and colour are properties of the picture, not of the text, so both are put back to 0 after
// the value; otherwise the next label would be drawn like a value.
void valueprint(const QString& text, int16_t flag) {
    output::drz_fontbold(11, 0, 1);
    output::drz_forecolor(11, 0, 0x800005);
    out(text, flag == 1 ? 1 : 0);
    output::drz_fontbold(11, 0, 0);
    output::drz_forecolor(11, 0, 0);
}

// One row counted against the page; an abandon during the pause ends the run.
void counted(int16_t& line, const QString& heading) {
    // pagepause() works on a copy, so the caller's heading is the same for every row. Its result
    // replaces the line count before the row is added, so a count it has restarted is the one that
    // goes on.
    QString h = heading;
    line = pagepause(line, state().pagesize, h);
    if (core::state().abortflag == QLatin1String("O")) throw Abandon{};
    ++line;
}

QString num(double v) {
    return rt::CStr(v);
}
// Singles have their own conversion because widening shows digits that were never entered: 0.1f as
// a double is 0.10000000149.
QString numf(float v) {
    return rt::CStrSingle(v);
}

} // namespace

// Needs the parameter record in parambuf, since the title and the two figure codes are taken
// straight from it. The remaining rows come from paramdisp, which is read after yesnolabel() has
// run.
void genscreen() {
    auto& c = core::state();
    auto& s = state();
    yesnolabel();
    const ParamDisp& d = s.paramdisp;
    int16_t xcode = c.parambuf.sigx, ycode = c.parambuf.sigy;
    // Only x can be without a figure count: sigx 1 shows "n/a", sigx 2 goes to sigfiglabel(), and
    // sigy goes there whatever its value.
    s.xfigtext = xcode >= 2 ? sigfiglabel(xcode) : QStringLiteral("n/a");
    s.yfigtext = sigfiglabel(ycode);
    const bool fr = french();
    // Each row carries both languages and its value, and the order of the array is the order on
    // the screen. The literals hold accents, hence fromUtf8() below.
    struct Item {
        const char *fr, *en;
        QString value;
        int16_t flag;
    } items[] = {
        {"  nombre de courbes :  ", "  number of curves :  ", QString::number(d.curves), 1},
        {"  changt. var. x :  ", "  shifting var. x :  ", d.xshiftopt, 1},
        {"  changt. var. y :  ", "  shifting var. y :  ", d.yshiftopt, 1},
        {"  pondération :  ", "  weight :  ", d.weighting, 0},
        {"  dates :  ", "  dates :  ", d.xdates, 1},
        {"  option date :  ", "  date option :  ", QString::number(d.dateform), 0},
        {"  chiffres significatifs y :  ", "  number of figures on oy :  ", s.yfigtext, 0},
        {"  chiffres significatifs x :  ", "  number of figures on ox :  ", s.xfigtext, 0},
        {"  option couleurs :  ", "  color option :  ", QString::number(d.colouropt), 0},
        {"  valeur changt. var. x  =", "  value of shifting of var. x  =", numf(d.xshiftval), 0},
        {"  nombre de lignes  =", "  number of lines  =", QString::number(d.graphlines), 0},
        {"  nombre de colonnes   =", "  number of columns   =", QString::number(d.graphcols), 0},
        {"  filtre des données :  ", "  data filtering :  ", d.datafilter, 0},
        {"  ancrage du filtre des données :  ", "  origin of data filter :  ", num(d.filteranchor), 0},
        {"  étendue du filtre des données :  ", "  scope of data filter :  ", QString::number(d.filterextent),
         0},
        {"  position ancrage du filtre des données :  ", "  position of origin of data filter:  ",
         d.anchorpos, 0},
        {"  mise à jour changement de variable :", "  update of shifting on var. x  :", d.xshiftupd, 0},
        {"  axe filtré :", "  filterd axis :", d.filteredaxis, 0},
        {"  nombre de points pour variable non numérique :",
         "  number of points for non-numerical variable :", QString::number(d.nonnumpoints), 0},
        {"  axe de la variable non numérique : ", "  axis of the non-numerical variable : ", d.nonnumaxis, 0},
        {"  activation commentaires étendus : ", "  extended comments enabled : ", d.commentflags, 0},
        {"  titre :", "  title :", c.parambuf.title, 0},
    };
    for (const Item& i : items) {
        out(QString::fromUtf8(fr ? i.fr : i.en) + QLatin1Char(' '), 1);
        valueprint(i.value, i.flag);
    }
}

// Relies on the labels that curvesdisplay() leaves in curvelabels, so it has to run after it for
// the same set.
void weightlist() {
    auto& c = core::state();
    auto& s = state();
    output::drz_cls(11, 0);
    out(ctext(1116));
    // The number of records is the file length over the record length, rounded to the nearest: a
    // length worth 2.4 records gives 2, one worth 2.6 gives 3. An empty file gives 0 and only the
    // heading and the pause appear.
    const int32_t n =
        int32_t(std::nearbyint(double(rt::fileLOF(core::setfile_weights)) / core::weightRecLen));
    int16_t line = 1;
    for (int32_t i = 1; i <= n; ++i) {
        c.weightbuf = core::WeightRec::decode(rt::fileGet(core::setfile_weights, i, core::weightRecLen));
        int16_t curve = c.weightbuf.curve;
        QString label;
        // The curve number comes from the file, so it is checked against the label table before
        // use; a number outside it is listed with an empty label.
        if (curve >= 0 && size_t(curve) < s.curvelabels.size()) {
            QString& l = s.curvelabels[size_t(curve)];
            while (l.endsWith(QLatin1Char(' '))) l.chop(1);
            // padlabel() is given the curve number while l refers to the stored entry, so the
            // label is copied only after the call. The blanks left by earlier padding are cut
            // first.
            padlabel(curve);
            label = l;
        }
        out(QString::number(i) + ' ' + core::msg(804) + ' ' + QString::number(c.weightbuf.point) + "  " +
                core::msg(577) + ' ' + QString::number(c.weightbuf.curve) + ' ' + label,
            2);
        out(core::msg(1117) + ' ' + numf(c.weightbuf.x) + "  " + core::msg(1118) + ' ' +
            numf(c.weightbuf.weight));
        // One count per weight, although each weight prints two pieces of text.
        counted(line, QString());
    }
    pause();
}

namespace {

void curverow(int16_t k, int32_t& total);

// Per-curve display: one row per curve, then the total.
void curvesdisplay() {
    auto& s = state();
    const int n = int(std::nearbyint(double(rt::fileLOF(core::setfile_curves)) / core::curveRecLen));
    // Curves are numbered from 1, so entry 0 stays empty: three curves give five entries, of which
    // 1 to 3 are filled. assign() also drops the labels of a set listed before.
    s.curvelabels.assign(size_t(n) + 2, QString());
    int16_t line = 1;
    int32_t total = 0;
    for (int16_t k = 1; k <= n; ++k) {
        // Each curve is a statement of its own, so Retry repeats one row and not the list. The row
        // is counted outside, which keeps a retried row from counting twice.
        guarded([&] { curverow(k, total); });
        counted(line, QString());
    }
    out(core::msg(918) + '\t' + QString::number(total));
    counted(line, QString());
}

// One curve's row of the per-curve display.
void curverow(int16_t k, int32_t& total) {
    // Leaves the curve's record in the shared curvebuf and its name in curvelabels. The screen
    // width decides the layout: below 640 the name is cut to 20 characters, from 800 on the second
    // part also shows the running total.
    auto& c = core::state();
    auto& s = state();
    const bool wide = c.scrwidth >= 800;
    {
        c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen));
        QString name = c.scrwidth >= 640 ? c.curvebuf.name : c.curvebuf.name.left(20);
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        s.curvelabels[size_t(k)] = name;
        padlabel(k);
        // Added before the printing, so the running total includes this curve: after curves of 10
        // and 20 points, the row of curve 2 shows 30.
        total += c.curvebuf.npoints;
        out(core::msg(577) + QString::number(k) + "  " + core::msg(662) +
                QString::number(c.curvebuf.npoints) + "  " + core::msg(757) + numf(c.curvebuf.weight) + "  " +
                core::msg(1113) + QString::number(c.curvebuf.nweights) + "  " + core::msg(758) +
                s.curvelabels[size_t(k)],
            2);
        QString second = core::msg(759) + QString::number(c.curvebuf.colour) + "  " + core::msg(663);
        if (wide)
            second += '\t' + QString::number(c.curvebuf.xshift) + QString(5, ' ') + core::msg(918) + ' ' +
                      QString::number(total);
        else
            second += QString::number(c.curvebuf.xshift);
        out(second);
    }
}

// Reads coordinates record r into pointbuf and sets its weight text; first
// tells the weight lookup that a range starts here.
void readrecord(int32_t r, bool first) {
    // Used by both the display and the print. It prints nothing: the record is left in pointbuf,
    // its number in listrecno and the weight in weighttext for the caller to show.
    auto& c = core::state();
    liststate().listrecno = r;
    int16_t nc = c.nbcourbes;
    int32_t rec = r;
    // The place in the file depends on the number of curves as well as on the record number, so
    // nbcourbes must already be that of the open set.
    c.pointbuf =
        core::PointRec::decode(rt::fileGet(core::setfile_main, core::pointpos(nc, rec), core::pointRecLen));
    int32_t wrec = 0, resume = 0;
    const float w = services::f7rowcol(first ? 1 : 0, c.pointbuf.curve, float(c.pointbuf.x), wrec, resume);
    // A record number of 0 from the lookup means that no weight belongs to the point; "n/a" keeps
    // that apart from a real weight of 0.
    liststate().weighttext = wrec > 0 ? numf(w) : QStringLiteral("n/a");
}

// The coordinates from start to end; the line counter is left for the caller.
// The console's right-click jump moves the listing to the record it names.
int16_t recorddisplay(int32_t start, int32_t end) {
    auto& c = core::state();
    output::drz_cls(11, 0);
    int16_t line = 3;
    const QString heading = QString(20, ' ') + core::msg(1392) + QStringLiteral(" : ") + c.curfile;
    out(heading);
    out(QString());
    const bool dates = c.parambuf.dates.toUpper() == QLatin1String("O");
    // A jump left over from an earlier listing must not move this one.
    liststate().jumpto = 0;
    for (int32_t r = start; r <= end; ++r) {
        // A date beyond the range of a Long throws before anything is printed: guarded() tells it,
        // that row is missing, and the listing goes on with the next record.
        guarded([&] {
            readrecord(r, r == start);
            QString x;
            if (dates) {
                auto& t = core::trelvanobj();
                int32_t day = rt::CLng(c.pointbuf.x); // beyond a Long: the overflow error
                x = QString::number(t.day2(day)) + '/' + QString::number(t.month2(day)) + '/' +
                    QString::number(t.year2(day));
            } else {
                x = num(c.pointbuf.x);
            }
            const QString five(5, ' ');
            out(QStringLiteral("enr. :") + QString::number(r) + five + QStringLiteral("courbe/curve  : ") +
                QString::number(c.pointbuf.curve) + five + QStringLiteral("point   :") +
                QString::number(c.pointbuf.point) + five + QStringLiteral(" absc. :") + x + QString(10, ' ') +
                QStringLiteral(" ordo. :") + num(c.pointbuf.y) + five + QStringLiteral(" poids :") +
                liststate().weighttext + five + c.pointbuf.filtermark + five + c.pointbuf.indicator);
        });
        counted(line, heading);
        // listjump() sets the target while the pause inside counted() waits. The loop's own ++r
        // follows, hence j - 1: a jump to 40 sets r to 39 and record 40 comes next. A target above
        // end finishes the listing, one below start goes back. The target is cleared so that it
        // acts once.
        if (int32_t& j = liststate().jumpto; j > 0) {
            r = j - 1;
            j = 0;
        }
    }
    return line;
}

// A whole number from the range questions: 0 on an empty answer, -1 to ask
// again, -2 on "annul".
int64_t rangeanswer() {
    // There is a fourth code, -3, for a whole number that is zero or negative. Callers ask again
    // without a word on -1 but show message 236 on -3: "abc" gives -1, "0" gives -3, "12" gives
    // 12.
    QString a = reply().trimmed();
    if (a.isEmpty()) return 0;
    if (is(a, "annul")) return -2;
    if (!core::isnumber(a)) return -1;
    const double v = core::typedvalue(a);
    // Fractions are turned down, and the limit of 2e9 keeps the result below 2147483647, so the
    // callers can cast it to int32_t without loss.
    if (v != std::floor(v) || v < -2e9 || v > 2e9) return -1;
    return int64_t(v) <= 0 ? -3 : int64_t(v);
}

// The first record of a range, asked until valid; false on "annul" (told).
bool askrangestart(int32_t& start) {
    const int32_t n = core::state().nbcoord;
    for (;;) {
        ask(ctext(234));
        const int64_t v = rangeanswer();
        if (v == -2) {
            cancelbox();
            return false;
        }
        if (v == -1) continue;
        // An empty answer means record 1. It still passes through the test against n, so a set
        // with no coordinates is refused here.
        start = v == 0 ? 1 : int32_t(v);
        if (v == -3 || start > n) {
            core::showmsg(1, core::msg(236), 16, core::msg(98));
            continue;
        }
        return true;
    }
}

// The last record of a range, asked until valid; false on "annul" (told).
// `last` says the answer was empty, which takes the final record.
bool askrangeend(int32_t start, int32_t& end, bool& last) {
    const int32_t n = core::state().nbcoord;
    for (;;) {
        ask(ctext(235) + ' ' + QString::number(n) + QStringLiteral(" )"));
        const int64_t v = rangeanswer();
        if (v == -2) {
            cancelbox();
            return false;
        }
        if (v == -1) continue;
        last = v == 0;
        end = last ? n : int32_t(v);
        // Both ends are included, so end may equal start. With 50 records and a start of 10, the
        // answers 5 and 51 bring message 236, while 10 lists one record.
        if (v == -3 || end < start || end > n) {
            core::showmsg(1, core::msg(236), 16, core::msg(98));
            continue;
        }
        return true;
    }
}

enum class Step { Start, Choose, First, Done };

// Asks the ranges and lists them; false goes back to the first question.
bool coordinates(int16_t& line) {
    // Hands back in line the count of the last range listed, from which the caller decides whether
    // a pause is still due.
    auto& c = core::state();
    auto& s = state();
    for (;;) {
        // listjump() does nothing without this context, so the right-click jump works only once
        // the coordinates have been reached.
        s.listcontext = QStringLiteral("coordinates");
        ask(ctext(233));
        if (is(reply(), "annul")) {
            cancelbox();
            return false;
        }
        const bool ranges = is(messages::yesno(reply(), QString()), "O");
        if (!ranges) {
            line = recorddisplay(1, c.nbcoord);
            return true;
        }
        for (bool more = true; more;) {
            int32_t start = 0, end = 0;
            bool last = false;
            // The two cancels go to different places: at the first record the whole display starts
            // over, at the last record only the question about ranges is asked again.
            if (!askrangestart(start)) return false;
            if (!askrangeend(start, end, last)) break; // to the range question
            line = recorddisplay(start, end);
            // 36 is a Yes/No box with the question icon (4 + 32). Each Yes asks a new range, whose
            // listing clears the picture first.
            more = core::showmsg(1, core::msg(855), 36, core::msg(856)) == rt::btnYes;
            if (!more) return true;
        }
    }
}

// The value labels of the non-numeric variable, kept in the comment records.
void nonnumeric() {
    auto& c = core::state();
    output::drz_cls(11, 0);
    out(ctext(911));
    // Without a non-numeric variable only the notice appears and the comment file is not read.
    if (c.parambuf.nonumpts <= 0) {
        out(QString());
        out(ctext(912));
        return;
    }
    // Both record forms hold a label but in different layouts, so the form has to match
    // commentlen, the length the file was opened with: 25 records of 82 bytes make 2050, 25 of 212
    // make 5300.
    const bool wide = is(c.extcomments, "1");
    for (int16_t i = 1; i <= 25; ++i) {
        const QByteArray r = rt::fileGet(core::setfile_comments, i, c.commentlen);
        const QString label = wide ? core::CommentRecX::decode(r).label : core::CommentRec::decode(r).label;
        out(QString::number(i) + ' ' + label);
    }
}

// The range questions of the print phase: false goes back to the
// orientation question.
struct Range {
    // First and last record, both included.
    int32_t start, end;
};

bool printranges(std::vector<Range>& ranges) {
    // A cancel drops the ranges already given, as the next call begins with an empty list. Ranges
    // are kept in the order typed and not merged, so a record named in two of them is printed
    // twice.
    ranges.clear();
    for (;;) {
        int32_t start = 0, end = 0;
        bool last = false;
        if (!askrangestart(start) || !askrangeend(start, end, last)) return false;
        ranges.push_back({start, end});
        // An empty end takes the last record and ends the collection.
        if (last || core::showmsg(1, core::msg(855), 36, core::msg(856)) != rt::btnYes) return true;
    }
}

// The coordinates of the ranges, paged by the printer's font size. Where
// the page holds fewer lines than that count, the page's bottom breaks it
// first and the count starts again there: every page but the last is full.
void printcoordinates(const std::vector<Range>& ranges, bool portrait) {
    output::prnprint(core::msg(244), 0, 0);
    int16_t line = 1;
    const double base = portrait ? 79 : 50;
    for (const Range& k : ranges) {
        for (int32_t r = k.start; r <= k.end; ++r) {
            guarded([&] {
                readrecord(r, r == k.start);
                const float size = output::prz_getfontsize(1);
                if (line > base * 8 / double(size > 0 ? size : 8)) {
                    output::prnnewpage();
                    line = 1;
                }
                const int32_t breaks = liststate().bottombreaks;
                // A record too long for a line takes more than one.
                const int16_t lines = recordlist();
                line =
                    breaks == liststate().bottombreaks ? int16_t(line + lines) : int16_t(1 + printedlines());
            });
        }
    }
    // Ends the last page, so that whatever is printed next begins on a fresh one.
    output::prnnewpage();
}

// The print phase: false goes back to the first question of the display.
bool printphase() {
    // A small state machine from Setup to Print. A cancel at the orientation returns to the
    // printer setup, a cancel inside a range returns to the orientation, and a cancel at the
    // choice or at the range question gives up the print phase.
    auto& c = core::state();
    auto& o = output::state();
    o.layoutoff = QStringLiteral("o"); // nolayout
    messages::cdlprndefault(6, 1);
    messages::cdlcancelerr(6, 1, QStringLiteral("prn"));
    output::prnenddoc();
    enum class Step { Setup, Orient, Choice, Ranges, Print } step = Step::Setup;
    int16_t copies = 1;
    bool portrait = true;
    int32_t choice = 0;
    std::vector<Range> ranges;
    while (step != Step::Print) {
        switch (step) {
        case Step::Setup:
            output::prnsetup();
            // A copy count below 1 still prints once.
            copies = std::max<int16_t>(1, o.copies);
            o.layoutoff = QStringLiteral("n");
            step = Step::Orient;
            break;
        case Step::Orient: {
            ask(ctext(239) + crlf + ctext(240));
            if (is(reply(), "annul")) {
                cancelbox();
                step = Step::Setup;
                break;
            }
            // Only a clear no gives landscape.
            portrait = !is(messages::yesno(reply(), QStringLiteral("oui")), "N");
            // The pages hold the lines of the orientation the user said.
            output::prnorient(portrait ? 1 : 2);
            // The font is set anew after each orientation answer, before anything is measured:
            // printcoordinates() derives its page length from the printer's font size.
            const auto& f = c.fontrec1;
            output::prnfontname(f.name.isEmpty() ? c.fontname : f.name);
            output::prnfontsize(c.graphfontsize);
            output::prnfontbold(f.bold);
            output::prnfontital(f.italic);
            step = Step::Choice;
            break;
        }
        case Step::Choice: {
            auto& m = messages::state();
            // Put directly instead of through ask(), because this question sets needanswer to "o"
            // where ask() sets "n", and it leaves the buttons alone. The abandon test therefore
            // has to be repeated here.
            messages::resetf3();
            m.msgtext = messages::addmsg(1, ctext(241) + crlf + ctext(242));
            m.needanswer = QStringLiteral("o");
            m.defanswer.clear();
            messages::f3turn();
            if (core::isswitch(1) || is(c.abortflag, "O")) throw Abandon{};
            QString a = reply();
            if (is(a, "annul")) {
                cancelbox();
                return false;
            }
            // isnumber() comes first so that only a number reaches the range check and
            // typedvalue(). After the message the step is still Choice, so the same question
            // returns.
            if (!core::isnumber(a) || core::checknum(a, -32768, 32767) != QLatin1String("ok")) {
                core::showmsg(1, core::msg(18), 16, core::msg(96));
                break;
            }
            // The cast cuts off decimals: 3.7 is taken as 3. Only 3 and 6 print coordinates, so
            // only they go on to ask for ranges.
            choice = int32_t(core::typedvalue(a));
            step = choice == 3 || choice == 6 ? Step::Ranges : Step::Print;
            break;
        }
        case Step::Ranges:
            ask(ctext(233));
            if (is(reply(), "annul")) {
                cancelbox();
                return false;
            }
            if (is(messages::yesno(reply(), QString()), "O")) {
                if (!printranges(ranges)) {
                    step = Step::Orient;
                    break;
                }
            } else {
                // No ranges wanted: one range covers the whole set.
                ranges = {{1, c.nbcoord}};
            }
            step = Step::Print;
            break;
        case Step::Print: break;
        }
    }
    // A file printer keeps one document: a second one would replace the
    // first, so there each copy starts on a new page instead.
    const bool tofile = output::currentprinter()->outputFormat() == QPrinter::PdfFormat;
    // The loop ends in the middle, so that the separation stands between copies only; the final
    // prnenddoc() below closes the last one.
    for (int16_t copy = 1;; ++copy) {
        const bool all = choice == 6;
        if (choice == 1 || all) guarded([] { genlist(); });
        if (choice == 2 || all) guarded([] { curvelist(); });
        // Not wrapped like its neighbours, because it guards each record itself: a Retry repeats
        // one record instead of printing all the ranges again. With choice 6 the lists follow the
        // order of these lines, so the value labels of choice 5 come before the comments of choice
        // 4.
        if (choice == 3 || all) printcoordinates(ranges, portrait);
        if (choice == 5 || all) guarded([] { nnvarlist(); });
        if (choice == 4 || all) guarded([] { commentprint(); });
        if (copy >= copies) break;
        if (tofile)
            output::prnnewpage();
        else
            output::prnenddoc();
    }
    output::prnenddoc();
    return true;
}

void displayphase() {
    // Each continue starts the display over from its first question; that happens after a cancel
    // in the coordinates or in the print phase.
    auto& c = core::state();
    auto& s = state();
    for (;;) {
        ask(ctext(229) + crlf + ctext(230), false);
        const bool general = is(messages::yesno(reply(), QString()), "O");
        output::drz_cls(11, 0);
        out(ctext(231));
        guarded([] { genscreen(); });
        showgraph();
        // This first pause has its own wording, and offers the print
        // whenever a printer can be used. A wait window the filters left
        // open comes back with the anomaly message for this pause only.
        if (services::state().waitshown == 1) {
            int16_t m = 992;
            services::waitbox(m);
        }
        // Here the print button depends on the printer probe alone and not on an earlier print
        // request.
        ask(QStringLiteral("appuyer sur enter/click on enter"), false, graphwin::printerprobe()() == 1);
        if (services::state().waitshown == 1) services::waithide();
        output::drz_cls(11, 0);
        out(ctext(232));
        // Must come before either call of weightlist(), which shows the labels collected here.
        curvesdisplay();
        pause();
        // Weights that fit on one page are listed at once, whatever was answered. A longer list
        // waits until after the coordinates and is left out when only the general data was wanted:
        // with a page of 20 lines, 15 weights appear here and 35 do not.
        if (c.nbweights <= s.pagesize) weightlist();
        if (!general) {
            int16_t line = 1;
            if (!coordinates(line)) continue;
            // A count above 1 means rows are still on the picture that no pause has held, and the
            // next listing would clear them.
            if (line > 1) pause();
            if (c.nbweights > s.pagesize) weightlist();
        }
        nonnumeric();
        pause();
        commentlist();
        if (core::isswitch(1)) throw Abandon{};
        ask(ctext(238), false);
        c.cmdcount += 1;
        // printphase() runs only when the print was asked for; its false leads back to the first
        // question.
        if (is(messages::state().printreq, "o") && !printphase()) continue;
        return;
    }
}

// One run; false to start it again.
bool runonce() {
    auto& c = core::state();
    auto& s = state();
    // listjump() tests this name, so a right click in another module does not start a jump.
    c.modid = QStringLiteral("intero");
    listsurfinit();
    if (french()) {
        out(QStringLiteral("ceci est un programme d'interrogation des données et paramêtres"));
        out(QStringLiteral(
            "entrées pour un tracé de courbe ou pour les analyses des modules statistiques. "));
    } else {
        out(QStringLiteral("this is a module to list data and parameters entered for"));
        out(QStringLiteral("plotting curves or for doing statistical analyses. "));
    }
    showgraph();
    messages::resetf3();
    for (;;) {
        // The font is applied before the page size is worked out, as the number of lines that fit
        // depends on it.
        services::applyfont(1, 1);
        int16_t twenty = 20;
        s.pagesize = pagelines(twenty);
        core::showmsg(1, core::msg(16), 64, core::msg(37));
        services::choosedataset();
        if (core::isswitch(1)) return true;
        // These two kinds keep a header file and a values file with record lengths of their own.
        // They are listed by serieslisting() and never reach displayphase().
        const bool series = is(c.setkind, "deseas") || is(c.setkind, "linrelat");
        // A curve set's points are listed as this session's commands left
        // them: the working copy once made, not the file as last saved.
        core::popen(0, series ? c.curfile : core::pointfile(), core::setfile_main, QStringLiteral("b"), 0, 0);
        if (core::isswitch(4)) return true;
        if (series) {
            const bool tms = is(c.setkind, "deseas");
            core::popen(0, c.curfolder, core::seriesfile_header, QStringLiteral("r"),
                        tms ? core::tmsHeadLen : core::linHeadLen, 0);
            if (core::isswitch(4)) return true;
            core::popen(0, c.curfile2, core::seriesfile_values, QStringLiteral("r"),
                        tms ? core::tmsValueLen : core::linValueLen, 0);
            if (core::isswitch(4)) return true;
            if (serieslisting(tms) == SeriesEnd::Choose) {
                // The files of the series are closed before another set is chosen, because the
                // next pass opens the same file numbers again.
                core::closefile(0);
                continue;
            }
            return true;
        }
        if (is(c.openresult, "o") || is(c.keepset, "n/a")) {
            core::checkxyfile();
            core::opendataset(0, QStringLiteral("011001"), core::commentRecLen);
            if (core::isswitch(4)) return true;
        }
        // A set without curves has nothing to list. Its curve file is closed before the removal,
        // since Windows does not delete a file that is open, and the run ends after the message.
        if (rt::fileLOF(core::setfile_curves) == 0) {
            core::closefile(core::setfile_curves);
            QFile::remove(c.curfile2);
            core::showmsg(1, core::msg(36), 16, core::msg(37));
            c.cmdcount += 1;
            services::finimg();
            return true;
        }
        // The parameter file holds a single record. Anything longer is turned down with a message
        // and another set is asked for; a length of exactly one record gives 1 and passes.
        if (double(rt::fileLOF(core::setfile_params)) / core::paramRecLen > 1) {
            core::showmsg(1, core::msg(36), 32, core::msg(58));
            continue;
        }
        break;
    }
    // The order matters from here on: the curve count comes from this record and is needed to find
    // the points, and commentlen must be settled before the comment file is opened with it.
    c.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    c.nbcourbes = c.parambuf.nbcurves;
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    core::popen(0, c.curfile4, core::setfile_comments, QStringLiteral("r"), c.commentlen, 0);
    if (core::isswitch(4)) return true;
    displayphase();
    core::closefile(0);
    // A request left at "o" would keep the print button off in the questions of the next run.
    messages::state().printreq = QStringLiteral("n");
    services::finimg();
    return true;
}

} // namespace

// Runs in the middle of a console turn of recorddisplay() and only leaves a target in jumpto; the
// listing loop makes the move itself once its pause is over.
void listjump() {
    auto& c = core::state();
    auto& m = messages::state();
    if (state().listcontext != QLatin1String("coordinates") || c.modid != QLatin1String("intero")) return;
    // The question this click interrupted is asked again afterwards as it was.
    struct Keep {
        // The destructor puts the four texts back on every way out, the cancel and a thrown error
        // included.
        messages::State& m;
        QString msgtext = m.msgtext, needanswer = m.needanswer, defanswer = m.defanswer, answer = m.answer;
        ~Keep() {
            m.msgtext = msgtext, m.needanswer = needanswer, m.defanswer = defanswer, m.answer = answer;
        }
    } keep{m};
    m.defanswer.clear();
    for (;;) {
        // Set again in each pass, so a refused answer meets the full question once more.
        m.msgtext = ctext(986);
        m.needanswer = QStringLiteral("o");
        messages::f3turn();
        if (core::isswitch(1) || is(m.answer, "annul")) return;
        const QString a = m.answer.trimmed().toUpper();
        QString rest = a.mid(1).trimmed();
        // A letter and a number, blanks allowed between them and either case taken: "P120" or "p
        // 120" names a record, "C3" a curve. Anything else is asked again.
        if (!(a.startsWith('C') || a.startsWith('P')) || rest.isEmpty() || !core::isnumber(rest)) continue;
        const double v = core::typedvalue(rest);
        // The upper limit is the largest Long, so the conversion below cannot overflow.
        if (v < 0.5 || v > 2147483647.0) continue;
        if (a.startsWith('P')) {
            const int32_t n = rt::CLng(v);
            // A point beyond the set cannot be read: asked again.
            if (n > c.nbcoord) continue;
            liststate().jumpto = n;
            return;
        }
        if (v > c.nbcourbes) continue;
        const int16_t curve = rt::CInt(v);
        // The points are stored curve after curve, so a curve begins after all points of those
        // before it. With curves of 10, 20 and 30 points, C3 gives 10 + 20 + 1 = 31, and C1 skips
        // the loop and gives 1.
        int64_t before = 0;
        for (int16_t k = 1; k < curve; ++k)
            before += core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen)).npoints;
        // Empty curves at the end would point one past the last record, so the target is held at
        // nbcoord. The sum is kept in 64 bits until it has been limited.
        liststate().jumpto = int32_t(std::min<int64_t>(before + 1, c.nbcoord));
        return;
    }
}

void interomain() {
    auto& c = core::state();
    // Set once, outside the loop, so a restart after a cancelled dialog goes on with the retries
    // already used.
    state().listretries = 0;
    for (;;) {
        try {
            if (runonce()) return;
        } catch (const Abandon&) {
            // An abandon was the user's own wish, so it only tidies the picture; the recovery
            // below also sets abortflag and goes through finmodule().
            services::finimg();
            return;
        } catch (const Recovery&) {
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        } catch (const rt::Error& e) {
            core::seterrwhere();
            if (e.number() == 380 || e.number() == rt::errCancel) {
                // Yes runs the whole listing again from the choice of the data set. No falls
                // through to the same ending as any other error.
                if (core::showmsg(1, e.description() + QStringLiteral(". ") + core::msg(196), 36,
                                  core::msg(98)) == rt::btnYes)
                    continue;
            } else {
                // Out of any statement that could be tried again: told, then the recovery.
                core::showmsg(
                    1, e.description() + c.errwhere + core::msg(e.number() == rt::errOverflow ? 667 : 668),
                    16, core::msg(98));
            }
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
    }
}

} // namespace listedit

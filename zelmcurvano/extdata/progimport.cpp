/*
 * Drives the import of a table from a file as a state machine: progimport loops over a Step, and a
 * case does one stage and names the next, from source kind through file, table, root name and
 * connection to browsing and transfer. The try block sits inside the loop, so an error in a stage
 * can ask the user and resume at an earlier Step. importstatus and selectdone in the shared import
 * state decide where a new call enters, which lets it go straight to the browser or the transfer.
 * Kind 12 leaves this path and is handed to odbcopen.
 */
#include "zelmcurvano/extdata/progimport.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/odbcopen.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/extdata/transfer.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include "forms/form.h"
#include "zelmcurvano/services/loophooks.h"

#include <QFileInfo>

namespace extdata {

namespace {

using core::msg;
// Flags are written as "o" in some places and "O" in others, so they are compared without regard
// to case.
bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

constexpr int16_t styleInfo = 0x40;
constexpr Asker F4 = Asker::feuille4;

// The order of the entries matters, because filterpos holds positions in this text counted from 1.
// Kind 9 gives 7, the Excel entry, and kind 11 gives 2, the text files; an entry put in the middle
// would shift the ones after it.
const QString fileFilter = QStringLiteral(
    "all files (*.*)|*.*|text files (*.txt)|*.txt|Dbase III, IV, V|*.dbf;|Fox Pro 2.0, 2.5|*.dbf;|"
    "Paradox 3.X, 4.X|*.db;|Access|*.mdb;|Excel 3 \u00e0 8|*.xls;|Lotus 123|*.wks;*.wk3;*.wk1;*.wk4");

// The filter position of each kind 1..11.
constexpr int16_t filterpos[] = {0, 6, 4, 4, 3, 3, 3, 5, 1, 7, 8, 2};

// A browser control's Enabled, in the window's view state and on its form.
void enable(const char* control, bool on) {
    // The names must match the table letter for letter, accents included. A name not found there
    // changes no flag, though the form is still refreshed.
    auto& v = state().f4;
    const QString name = QString::fromUtf8(control);
    static const std::pair<const char*, bool State::BrowserView::*> flags[] = {
        {"s\u00e9lectionner", &State::BrowserView::selectionner},
        {"pr\u00e9c\u00e9dent", &State::BrowserView::precedent},
        {"suivant", &State::BrowserView::suivant},
        {"crit\u00e8re", &State::BrowserView::critere},
        {"cleprim", &State::BrowserView::cleprim},
        {"classement", &State::BrowserView::classement},
        {"finselect", &State::BrowserView::finselect},
        {"Texte1", &State::BrowserView::texte1}};
    for (const auto& [n, f] : flags)
        if (name == QString::fromUtf8(n)) v.*f = on;
    refresh4();
}

// The browsing buttons off, as every question of the command leaves them.
void browsingoff() {
    // Texte1 is left out on purpose of this list's use: the questions still need typing, and the
    // root step switches that box by itself.
    for (const char* b : {"s\u00e9lectionner", "pr\u00e9c\u00e9dent", "suivant", "crit\u00e8re", "cleprim",
                          "classement", "finselect"})
        enable(b, false);
}

void print41(const QString& line) {
    f4print(line, 41);
}
void print42(const QString& line) {
    f4print(line, 42);
}

void unloadbrowser() {
    f4unload();
}

void endroutine() {
    // The common finish, reached after a completed transfer as well as after an error the user
    // does not want to retry. abortflag is therefore "O" on a normal end too.
    dbsetrecsource(QString());
    dbclose();
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
}

// The outcome of a question: on means an answer to use, back means "annul", leave means the
// command must return. What back leads to is up to the caller.
enum class Go { on, back, leave };

// The common answer checks after a show: leave on abort or stop, back after
// "annul" (message 29 shown).
Go aftershow(int16_t wait = 0) {
    if (!askshow(F4, wait)) return Go::leave;
    if (messages::state().answer == QLatin1String("annul")) {
        annulnote();
        return Go::back;
    }
    return Go::on;
}

// The numbers shown here are the sourcekind values that progimport tests and uses as an index into
// filterpos, so a renumbering has to be made in all three places.
void kindlines() {
    f4clear(41);
    print41(msg(441));
    print41(QStringLiteral("Microsoft Access : 1-    Fox Pro 2.0 : 2-    Fox Pro 2.5 : 3-   "));
    print41(QStringLiteral("Dbase 3 : 4-    Dbase 4 : 5-    Dbase 5 : 6-    Paradox 3.X : 7-   "));
    print41(QStringLiteral("Excel 4 \u00e0 8   : 9-    Lotus wks,wk1,wk3,wk4 : 10-    Texte : 11-   "));
    print41(QStringLiteral("Btrieve : 8-  ") + msg(442) + QStringLiteral(" ODBC : 12-   "));
    print41(QString());
    print41(msg(443));
}

// The order is that of a full run, but some steps are skipped: tables is for kinds 1 and 8, area
// for kinds 9 and 10. An entry by way of importstatus or selectdone starts at browse or handover.
enum class Step {
    reset,
    kind,
    kindask,
    file,
    tables,
    root,
    area,
    connect,
    count,
    prepare,
    browse,
    handover,
    end
};

// The table list of an Access or Btrieve source and the choice; false to leave.
bool tablelist(Step& next, const QString& path) {
    auto& im = state().import;
    for (;;) {
        // The tables are listed from the open database: opened here once.
        if (!im.dbconn) dbopenconn(QString(), QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
        output::drz_autoredraw(41, 0, 1);
        const int32_t n = dbtablecount();
        bool restart = false;
        for (;;) { // one listing, restarted by "annul" at a pause
            f4clear(41);
            setanswerbox(F4, QString());
            QString line;
            int32_t r = 0, cpos = 1;
            restart = false;
            for (int32_t i = 1; i <= n; ++i) {
                // A row holds four names and is printed when the next name turns up. Nine names
                // pause before the fifth and the ninth; eight pause once, before the fifth.
                if (cpos > 4) {
                    print41(line);
                    line.clear();
                    r += 1;
                    setanswerbox(F4, n > 4 * r ? msg(444) : msg(445));
                    f4clear(42);
                    print42(msg(446) + QLatin1Char(' ') + QString::number(n));
                    const Go g = aftershow();
                    if (g == Go::leave) return false;
                    // Leaves the name loop alone; the test after it starts the listing again from
                    // the first name, with r back at 0.
                    if (g == Go::back) {
                        restart = true;
                        break;
                    }
                    // The area holds five rows: later lines start it afresh.
                    if (r > 4) f4clear(41);
                    cpos = 1;
                }
                line += dbtablename(int16_t(i));
                if (i < n) line += QStringLiteral(", ");
                cpos += 1;
            }
            if (restart) continue;
            // Prints the last row, full or not: with eight names the second row has had no ninth
            // name to push it out. With no tables the line is empty and nothing is printed.
            if (!line.isEmpty()) print41(line);
            print41(msg(445));
            break;
        }
        setanswerbox(F4, QString());
        print41(msg(447));
        print41(msg(448));
        f4clear(42);
        print42(msg(446) + QLatin1Char(' ') + QString::number(n));
        const Go g = aftershow();
        if (g == Go::leave) return false;
        if (g == Go::back) continue;
        // Taken as typed, without a comparison with the names listed. It replaces the table name
        // derived from the file, while fileroot keeps the file's name.
        im.tablename = messages::state().answer;
        next = Step::root;
        return true;
    }
}

// The ordered routing after the browser's show.
enum class Advice { a, b, c, d };

} // namespace

void progimport() {
    auto& im = state().import;
    auto& c = core::state();
    auto& m = messages::state();
    // Names the module in the error text that the catch below puts together.
    c.modid = QStringLiteral("import");
    Step step = Step::reset;
    // A call can resume an import: "new" goes back to the browser with the connection already
    // made, and a finished selection goes straight to the transfer. Otherwise the import starts
    // from nothing.
    if (is(im.importstatus, "new")) {
        // Taken once: a later fresh start begins afresh.
        im.importstatus.clear();
        step = Step::browse;
    } else if (is(im.selectdone, "O")) {
        step = Step::handover;
    }
    // These outlive a single step. warned keeps the opening message to one showing per call, even
    // when an error sends the run back to reset.
    bool warned = false;
    Advice advice = Advice::a;
    QString chosenpath;
    for (;;) {
        try {
            switch (step) {
            case Step::reset:
                if (!warned) core::showmsg(0, msg(439), styleInfo, msg(440));
                warned = true;
                resetimport();
                im.selectdone.clear();
                im.importstatus.clear();
                im.navflag.clear(), im.selrestart.clear();
                c.curfilename.clear();
                m.defanswer.clear();
                browsingoff();
                step = Step::kind;
                break;
            // Closes the files and wipes the areas before asking. An "annul" returns here, whereas
            // an invalid number repeats just kindask.
            case Step::kind:
                core::closefile(0);
                dbsetrecsource(QString());
                setanswerbox(F4, QString());
                f4clear(41), f4clear(42), f4clear(43);
                step = Step::kindask;
                break;
            case Step::kindask: {
                kindlines();
                const Go g = aftershow();
                if (g == Go::leave) return;
                if (g == Go::back) {
                    step = Step::kind;
                    break;
                }
                // The step is left unchanged on an empty, default or out of range answer, so the
                // break puts the same question again.
                QString a = m.answer;
                if (a == QLatin1String("vide") || a.trimmed().isEmpty() ||
                    core::checknum(a, 1, 12) != QLatin1String("ok"))
                    break;
                im.sourcekind = int16_t(a.trimmed().toInt());
                if (im.sourcekind == 12) {
                    // The browser goes before odbcopen starts, since that opening works on window
                    // 10 instead.
                    unloadbrowser();
                    im.accessmode = QStringLiteral("ado");
                    // The ODBC opening takes the import over; the command loop finishes it.
                    odbcopen();
                    return;
                }
                step = Step::file;
                break;
            }
            // An errCancel raised in this step is answered in the catch below, where Yes leads
            // back to the kind question and not to this dialog.
            case Step::file: {
                c.dialogbusy = QStringLiteral("o");
                messages::cdlcancelerr(6, 1, QString());
                messages::cdlfile(1, 0, QString(), QString(), fileFilter, filterpos[im.sourcekind], QString(),
                                  QString());
                c.dialogbusy = QStringLiteral("n");
                chosenpath = m.dlgresult[1];
                c.curfilename = chosenpath;
                const QString name = QFileInfo(chosenpath).fileName();
                const int n = int(name.size());
                // The suffix is cut by length: three characters for kind 7, so "SALES.DB" gives
                // "SALES", and four for kind 11, whose table name keeps the suffix: "data.txt" has
                // the root "data".
                if (im.sourcekind == 7) {
                    im.tablename = name.left(n - 3);
                    im.fileroot = im.tablename;
                } else if (im.sourcekind == 11) {
                    im.tablename = name;
                    im.fileroot = name.left(n - 4);
                } else {
                    // The suffix is not always three letters (.xlsx).
                    im.tablename = QFileInfo(chosenpath).completeBaseName();
                    im.fileroot = im.tablename;
                }
                // Kinds 1 and 8 hold several tables in one source, so the user picks one; the
                // other kinds go on with the name taken from the file.
                step = (im.sourcekind == 1 || im.sourcekind == 8) ? Step::tables : Step::root;
                break;
            }
            case Step::tables:
                if (!tablelist(step, chosenpath)) return;
                break;
            // Proposes fileroot as the name of the data set. Texte1 is off at this point because
            // the question is just to accept or refuse; "annul" here means another name, not a
            // step back.
            case Step::root: {
                askprint(F4, {msg(449) + QLatin1Char(' ') + im.fileroot, msg(450), msg(451)});
                browsingoff();
                enable("Texte1", false);
                const Go g = aftershow();
                if (g == Go::leave) return;
                if (g == Go::on) {
                    im.xyroot = im.fileroot;
                } else {
                    enable("Texte1", true);
                    // Repeats until there is a name: neither an empty answer nor "annul" gets out,
                    // just a stop does.
                    for (;;) {
                        askprint(F4, {msg(452)});
                        f4show(0);
                        if (core::isswitch(2)) return;
                        if (!m.answer.isEmpty() && m.answer != QLatin1String("annul")) break;
                    }
                    im.xyroot = m.answer;
                }
                enable("Texte1", true);
                // Spreadsheet kinds need a data area before the connection can be described.
                step = (im.sourcekind == 9 || im.sourcekind == 10) ? Step::area : Step::connect;
                break;
            }
            case Step::area: {
                im.dataarea = messages::inputdlg(msg(810), msg(811), QStringLiteral("data1"), 0, 0);
                if (core::isswitch(3)) return;
                if (im.dataarea.isEmpty()) {
                    // Yes breaks with the step unchanged, so the area is asked again. Another
                    // answer abandons the command.
                    if (core::showmsg(1, msg(812), 0x44, msg(811)) == rt::btnYes) break;
                    c.abortflag = QStringLiteral("O");
                    c.cmdcount += 1;
                    unloadbrowser();
                    return;
                }
                if (im.sourcekind == 9) {
                    // Read into locals first, so leaving at the options keeps the earlier version
                    // and header settings in the import state.
                    QString v, h;
                    if (xlsoptions(v, h) == 0) return;
                    im.xlsversion = v, im.xlsheader = h;
                }
                step = Step::connect;
                break;
            }
            // Reached again when the user cancels in the browser and confirms a root, so the
            // source is opened anew each time. The count is read after the move to the last record
            // and kept in both reccount0 and reccount.
            case Step::connect: {
                isamconnect();
                if (core::isswitch(2)) return;
                const QFileInfo fi(chosenpath);
                dbopenconn(QString(), fi.fileName(), fi.absolutePath());
                dbopenrecset();
                datacaption();
                dbmovelast();
                im.reccount0 = im.reccount = dbreccount();
                step = Step::count;
                break;
            }
            case Step::count:
                f4clear(42);
                print42(msg(455));
                print42(QString::number(im.reccount));
                // A source larger than importPage is announced but not refused; the run goes on to
                // prepare.
                if (im.reccount > importPage) core::showmsg(0, msg(747), styleInfo, msg(37));
                step = Step::prepare;
                break;
            // Puts the browser on the first field, counted from 0. The criterion, key and finish
            // buttons stay off because nothing has been selected yet.
            case Step::prepare:
                im.browsefield = 0;
                f4clear(43);
                setanswerbox(F4, QString());
                f4clear(41);
                dbfielddesc();
                if (core::isswitch(1)) {
                    unloadbrowser();
                    return;
                }
                for (const char* b : {"s\u00e9lectionner", "pr\u00e9c\u00e9dent", "suivant", "classement"})
                    enable(b, true);
                enable("crit\u00e8re", false), enable("cleprim", false), enable("finselect", false);
                advice = Advice::a;
                step = Step::browse;
                [[fallthrough]];
            // One pass prints the advice chosen by the pass before, waits for the user and then
            // picks the next step or advice. If no step is set, the loop comes back here.
            case Step::browse: {
                switch (advice) {
                case Advice::a:
                    // Lowered before the wait, so that an "o" found afterwards was set while the
                    // window was up.
                    im.navflag = QStringLiteral("n");
                    print41(msg(456));
                    print41(msg(727));
                    break;
                case Advice::b:
                    print41(msg(457));
                    print41(msg(458));
                    break;
                case Advice::c: print41(msg(458)); break;
                // An even count means that each X has its Y: 2 selections give message 459, 3 give
                // message 460.
                case Advice::d: print41(msg(im.selcount % 2 == 0 ? 459 : 460)); break;
                }
                f4show(1);
                if (core::isswitch(2)) {
                    unloadbrowser();
                    return;
                }
                if (m.answer == QLatin1String("annul")) {
                    annulnote();
                    setanswerbox(F4, QString());
                    // Cancelling goes back to the root question, not to the kind or the file, so
                    // the chosen file is kept.
                    step = Step::root;
                    break;
                }
                const QString& rf = output::state().replotflag;
                // The first match wins, so the order matters. A field move with selcount 2 gives
                // advice d at the second test; with selcount 0 it passes on and gives a, unless
                // sortflag is "O", which gives b. If nothing matches, the selection is taken as
                // finished and goes to handover.
                if (is(rf, "O")) {
                    step = Step::end;
                } else if (is(im.navflag, "O") && im.selcount > 0) {
                    advice = Advice::d;
                } else if (is(im.redoflag, "O")) {
                    advice = Advice::d;
                } else if (is(im.selrestart, "O")) {
                    advice = Advice::c;
                } else if (is(im.sortflag, "O") && im.selcount == 0) {
                    advice = Advice::b;
                } else if (!is(im.sortflag, "O") && is(im.navflag, "O")) {
                    advice = Advice::a;
                } else if (im.sortflag.isEmpty() && im.navflag == QLatin1String("n") && is(rf, "N")) {
                    // No sort, move or selection restart was recorded, so the user is told and the
                    // browser is prepared again from the record count.
                    core::showmsg(0, msg(1339), styleInfo, msg(37));
                    step = Step::count;
                } else {
                    step = Step::handover;
                }
                break;
            }
            case Step::handover: {
                f4hide();
                c.curfile = im.xyroot;
                // curfile ends in the suffix and curfilename does not, whichever way the root was
                // typed: "trades" gives "trades.xy" and "trades", while "trades.XY" is kept as
                // curfile and cut to "trades".
                if (c.curfile.right(3).toUpper() != QLatin1String(".XY")) {
                    c.curfilename = im.xyroot;
                    c.curfile = im.xyroot + QStringLiteral(".xy");
                } else {
                    // The name without ".xy": core routines build names from it.
                    c.curfilename = im.xyroot.left(im.xyroot.size() - 3);
                }
                c.titlefile = c.curfile;
                // A transfer that was left returns at once, without endroutine; a completed one
                // goes through the common end.
                if (transferrecords(F4) == TransferEnd::left) return;
                step = Step::end;
                break;
            }
            case Step::end: endroutine(); return;
            }
        } catch (const rt::Error& e) {
            // Closed while a request ran: the close button has abandoned the import.
            if (e.number() == errRequestAbandoned) {
                unloadbrowser();
                return;
            }
            // Done before a message box is shown, so that errwhere describes this error when the
            // text is built.
            core::seterrwhere();
            // A failure at a line of the source file is located there even
            // when the build keeps no locations of its own.
            if (c.errwhere.isEmpty() && e.sourceline() > 0)
                c.errwhere = QString::number(e.sourceline()) + QStringLiteral(", module :") + c.modid +
                             core::tr2(", procédure :", ", procedure :") + QStringLiteral("progimport");
            const int32_t no = e.number();
            // Yes goes back to the kind question without the reset step, so the opening message
            // and the clearing of the import are skipped.
            if (no == 380 || no == rt::errCancel) {
                const QString t = e.description() + QStringLiteral(". ") + msg(196);
                if (core::showmsg(1, t, 0x24, msg(98)) == rt::btnYes) {
                    step = Step::kindask;
                    continue;
                }
                endroutine();
                return;
            }
            // Retry asks for the file again with the kind kept, as the name is what has to change.
            if (no == 175) {
                const int16_t b = core::showmsg(1, e.description() + msg(453), 0x22, msg(454));
                if (b == rt::btnRetry) {
                    step = Step::file;
                    continue;
                }
                endroutine();
                return;
            }
            // Only some errors carry a hint: 3041 and 3049 add message 468, 91 adds message 813,
            // and the others leave the place empty.
            const QString hint = (no == 3041 || no == 3049) ? msg(468) : no == 91 ? msg(813) : QString();
            const QString t = e.description() + QLatin1Char(' ') + hint + msg(469) + c.errwhere +
                              QStringLiteral(" ; ") + msg(101);
            if (core::showmsg(1, t, 0x14, msg(454)) == rt::btnYes) {
                // The errors without a branch of their own restart from the very beginning, since
                // it is not known which stage left usable state.
                step = Step::reset;
                continue;
            }
            endroutine();
            return;
        }
    }
}

void installimport() {
    // The hook sets selectdone to "n", so an "O" left by an earlier import cannot send progimport
    // straight to the transfer.
    services::importstarthook() = [] { state().import.selectdone = QStringLiteral("n"); };
}

} // namespace extdata

/*
 * Lets the user pick a data file and turns the pick into the shared core::State fields that
 * modules read: path, base name, companion names and flags. choosedataset first settles the set in
 * use through keepdataset, then runs preparedialog, showdialog and afterchoice in a loop, and the
 * Next value tells it how far back to start again. choosefile has one restart point and a table of
 * filters by module, and it hands bitmap, .soa and .uid paths over without opening them. The
 * dialog's answer arrives in messages::state().dlgresult, path in slot 1 and file name in slot 2.
 * A cancel or a failure travels as rt::Error, and giving up shows as abortflag "O" with cmdcount
 * raised by one.
 */
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/core/lockfile.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/services/state.h"

#include <QFile>
#include <QFileInfo>

namespace services {

using namespace core;

namespace {

using rt::is;

// The dialog as a module prepares it.
struct Dialog {
    // The defaults serve modules without a branch of their own in preparedialog. The index counts
    // the pairs of the filter from 1, so index 3 of filter 9 preselects "data files (*.xy)", after
    // all files and text files.
    int16_t kind = 1; // 1 open, 2 save as
    QString title;
    int filter = 9;
    int16_t index = 3;
    QString initdir;
};

// Shows the file dialog with the cancel made an error; the choice lands in dlgresult.
void showdialog(const Dialog& d) {
    // The cancel setting must come before the dialog: both choosers recognise a cancel only by the
    // rt::Error it raises.
    messages::cdlcancelerr(6, 1, QString());
    messages::cdlfile(d.kind, 0, d.title, QString(), dialogfilter(d.filter), d.index, d.initdir, QString());
}

// A path shorter than n comes back whole, so it simply fails the comparison in hasext.
QString upperext(const QString& path, int n) {
    return path.right(n).toUpper();
}
// ext must be given in capitals and with its dot, because only the path is converted. With ".XY"
// the last three characters are compared, so "ventes.xy" matches.
bool hasext(const QString& path, const char* ext) {
    return upperext(path, static_cast<int>(qstrlen(ext))) == QLatin1String(ext);
}

// The extensions a module reads in choosedataset, and the message that refuses others.
bool acceptedbydataset(const QString& modid, const QString& path, int& refusal) {
    // refusal is set before the test and so holds a message number on acceptance too; the caller
    // reads it only when the result is false.
    if (is(modid, "statistic1")) {
        refusal = 851;
        return hasext(path, ".LIN") || hasext(path, ".XY");
    }
    if (is(modid, "statistic3")) {
        refusal = 852;
        return hasext(path, ".TMS") || hasext(path, ".XY");
    }
    if (is(modid, "intero") || is(modid, "édition") || is(modid, "prunlock")) {
        refusal = 16;
        return hasext(path, ".LIN") || hasext(path, ".TMS") || hasext(path, ".XY");
    }
    // Any module not named above may read .xy sets only.
    refusal = 853;
    return hasext(path, ".XY");
}

// Drops a known data extension whatever its case: four characters for .LIN and .TMS, three for
// .XY, so "ventes.xy" gives "ventes". Any other name is returned unchanged, which choosefile uses
// to detect a name without such an extension.
QString withoutext(const QString& name) {
    if (hasext(name, ".LIN") || hasext(name, ".TMS")) return name.left(name.size() - 4);
    if (hasext(name, ".XY")) return name.left(name.size() - 3);
    return name;
}

// Raises errFileNotFound for a missing file where QFileInfo alone would report 0, so the caller
// can tell missing from empty.
int64_t filesize(const QString& path) {
    QFileInfo fi(path);
    if (!fi.exists()) rt::raise(rt::errFileNotFound);
    return fi.size();
}

// Opens the chosen file as number 1 for its length test: false when the
// chooser must return (file error).
bool openone() {
    core::State& s = core::state();
    // Tested before popen, so that a path refused here is never opened. The flag "O" is the same
    // one a failed open leaves, and the callers treat both alike.
    if (core::refusednotregular(s.curfile)) {
        s.fileerrflag = QStringLiteral("O");
        return false;
    }
    const int16_t r = popen(1, s.curfile, core::setfile_main, QStringLiteral("b"), 0, 0);
    // Two kinds of failure part here: one already flagged in fileerrflag ends the chooser quietly,
    // while a bare error number is raised and reaches the error question in choosedataset.
    if (s.fileerrflag == QLatin1String("O")) return false;
    if (r != 0) rt::raise(r);
    return true;
}

// The common way of giving up: the command still counts, and abortflag "O" tells the calling
// module to stop. It neither clears dialogbusy nor calls finmodule; callers that need those do
// them themselves.
void leave() {
    core::State& s = core::state();
    s.cmdcount += 1;
    s.abortflag = QStringLiteral("O");
}

// The paths out of the chooser's body.
enum class Next { Done, RestartA, RestartB, RestartAll };

// Builds the dialog from modid and, for soapcall and grille, also sets openexisting. It runs again
// on RestartA and RestartB, so the question put to grille is then asked again; a cancelled dialog
// does not come back through here.
Dialog preparedialog() {
    core::State& s = core::state();
    const QString& m = s.modid;
    Dialog d;
    d.initdir = s.filedlginitdir;
    if (is(m, "statistic1")) {
        d.filter = 10, d.index = 4;
    } else if (is(m, "statistic3")) {
        d.filter = 2, d.index = 4;
    } else if (is(m, "intero") || is(m, "édition")) {
        d.filter = 3, d.index = 3;
    } else if (is(m, "prunlock")) {
        d.filter = 11, d.index = 1;
    } else if (is(m, "soaphard")) {
        d.title = msg(1238);
    } else if (is(m, "soapcall")) {
        if (is(s.procname, "filexist")) {
            s.openexisting = QStringLiteral("o");
        } else {
            // "n" stands for a new set: the dialog becomes a save-as, and afterchoice later skips
            // its length test of file #3.
            s.openexisting = QStringLiteral("n");
            d.kind = 2;
            d.title = QStringLiteral("New file.xy");
        }
    } else if (is(m, "grille")) {
        if (showmsg(1, msg(871), 36, msg(573)) == rt::btnYes) {
            s.openexisting = QStringLiteral("o");
        } else {
            s.openexisting = QStringLiteral("n");
            d.kind = 2;
            d.title = QStringLiteral("New file.xy");
        }
    }
    return d;
}

// Steps 4 to 17 of the data-set chooser, after a choice.
Next afterchoice(const QString& previous) {
    core::State& s = core::state();
    // Checks the choice, opens it and fills the state from it. The order matters: the extension is
    // tested on the full path, the base name is then cut and checked, and only after that is a
    // file opened.
    State& win = state();
    if (isswitch(1)) return Next::Done;
    // previous is the path that was in curfile before the dialog, so the mark is reset only when a
    // set was in use and its lock was not declined.
    if (s.parambuf.status == QLatin1String("*****") && s.lockdeclined != QLatin1String("o") &&
        !previous.isEmpty())
        resetmark();
    const auto& r = messages::state().dlgresult;
    s.curfile = r[1];
    s.curfilename = r[2];
    int refusal = 0;
    if (!acceptedbydataset(s.modid, s.curfile, refusal)) {
        // RestartB shows the dialog again without clearing curfile or taking a new previous, so
        // the refused path never passes for the set that was in use.
        if (showmsg(1, msg(refusal), 36, msg(37)) == rt::btnYes) return Next::RestartB;
        leave();
        return Next::Done;
    }
    s.curfilename = withoutext(s.curfilename);
    const bool unlocking = is(s.modid, "prunlock");
    // Unlocking needs only the name of the lock file, so the name check and the opening are
    // skipped. Choosing /data/ventes.xy gives lockname /data/ventes0.
    if (unlocking) {
        QString folder = dirpart(s.curfile);
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        s.lockname = folder + s.curfilename + QStringLiteral("0");
    } else {
        // Must follow withoutext: the check looks at the last character of curfilename, which for
        // "mydata2.xy" would otherwise be "y" and not "2".
        checkfname();
        if (s.namerefused == QLatin1String("O")) return Next::RestartA;
        s.titlefile = r[2];
        s.chosenpath = s.curfile;
        s.dialogbusy = QStringLiteral("n");
        s.curfolder = s.curfile;
        if (!openone()) return Next::Done;
        // Stays -1 when the file does not exist, so a missing file takes the same path as an empty
        // one. Other errors go on to choosedataset.
        int64_t size = -1;
        try {
            size = filesize(s.curfile);
        } catch (const rt::Error& e) {
            if (e.number() != rt::errFileNotFound) throw;
        }
        // More than 5 bytes counts as a set with content and is opened as a whole by openregroup.
        // A file of 3 bytes leads to the empty-file question instead. Either way number 1 is
        // closed first, since openone had opened it only for this test.
        if (size > 5) {
            s.lockdeclined = QStringLiteral("n");
            closefile(0);
            openregroup();
        } else {
            s.emptyfile = QStringLiteral("o");
            closefile(0);
            if (showmsg(1, msg(423), 36, msg(58)) != rt::btnYes) {
                leave();
                return Next::Done;
            }
            if (is(s.modid, "entry")) dispatch(QStringLiteral("progentry"));
        }
        if (isswitch(1)) return Next::Done;
        // Looked at only after openregroup has run. Modules other than entry and intero do not go
        // on with a set in one of these modes; the user is told and the module is left.
        if ((s.fallbackmode.endsWith(QLatin1String("dro")) || s.fallbackmode.startsWith(QLatin1Char('f'))) &&
            !is(s.modid, "entry") && !is(s.modid, "intero")) {
            showmsg(1, msg(884), 32, QStringLiteral("information"));
            s.keepset = QStringLiteral("n");
            leave();
            return Next::Done;
        }
        // Two cases end in message 17: curfile is empty by now, or the file has no bytes. grille
        // and soapcall may start from a new file, so for them zero length is accepted.
        bool invalid = s.curfile.isEmpty();
        if (!invalid) {
            if (!openone()) return Next::Done;
            if (!is(s.modid, "grille") && !is(s.modid, "soapcall") && QFileInfo(s.curfile).size() == 0) {
                // Closed before the removal, because some platforms refuse to delete a file that
                // is still open.
                closefile(0);
                QFile::remove(s.curfile);
                invalid = true;
            }
        }
        if (invalid) {
            if (showmsg(1, msg(17), 33, msg(118)) == rt::btnOK) return Next::RestartA;
            leave();
            return Next::Done;
        }
    }
    if (!is(s.setkind, "linrelat") && !is(s.setkind, "deseas")) {
        s.curfolder = s.curfile.left(s.curfile.size() - 3);
        if (!s.fallbackmode.endsWith(QLatin1String("dro"))) {
            s.setname = s.curfilename;
            // The open made them this instance's own: see workcopy.h.
            s.curfile2 = companionname(QLatin1Char('2'));
            s.curfile3 = companionname(QLatin1Char('3'));
            s.curfile4 = companionname(QLatin1Char('4'));
            s.curfile5 = companionname(QLatin1Char('5'));
            // Field number and suffix differ here: curfile6 holds the companion with suffix 7.
            s.curfile6 = companionname(QLatin1Char('7'));
        }
        if (is(s.modid, "ajout")) win.editmark = 1;
        closefile(0);
        // File #3 is measured in records of 101 bytes, and more than one is refused: 101 bytes
        // give 1 and pass, 202 give 2 and send the user back to the dialog. A missing file has
        // size 0 and passes.
        if (s.openexisting != QLatin1String("n") && QFileInfo(s.curfile3).size() / 101.0 > 1) {
            showmsg(1, msg(36), 32, msg(58));
            return Next::RestartA;
        }
    }
    // Reached only after the checks above, so a choice sent back to the dialog by them does not
    // get its folder stored here.
    savedir(s.curfile, keyDataDir);
    checkreadonly(s.curfile);
    backupdataset();
    if (s.backupstate == QLatin1String("op1")) leave();
    return Next::Done;
}

} // namespace

QString dialogfilter(int n) {
    static const char* const filters[] = {
        "",
        "all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.lin)|*.lin",
        "all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.xy)|*.xy|data files (*.tms)|*.tms",
        "all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.xy)|*.xy|data files (*.tms)|*.tms|data "
        "files "
        "(*.lin)|*.lin",
        "bitmap files (*.bmp)|*.bmp",
        "compressed bitmap files (*.bmc)|*.bmc",
        "all files (*.*)|*.*|parameter files(*.soa)|*.soa",
        "all files (*.*)|*.*|identification files(*.uid)|*.uid",
        "all files (*.*)|*.*|data files(*.xy)|*.xy",
        "all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.xy)|*.xy",
        "all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.xy)|*.xy|data files (*.lin)|*.lin",
        "data files (*.xy)|*.xy|data files (*.tms)|*.tms|data files (*.lin)|*.lin",
    };
    // Slot 0 is a filler so that numbers match the table index; a number outside 1..11 gives an
    // empty filter. A new entry needs this bound raised, and reordering the pairs inside one
    // changes what the index values of the callers select.
    return n >= 1 && n <= 11 ? QString::fromUtf8(filters[n]) : QString();
}

void choosedataset() {
    core::State& s = core::state();
    State& win = state();
    for (;;) { // step 1
        s.keepset.clear();
        s.openexisting.clear();
        keepdataset();
        if (s.keepset == QLatin1String("n/a")) {
            s.dialogbusy = QStringLiteral("n");
            return;
        }
        // Starting as RestartA makes the first pass do the same clearing as a full restart of the
        // dialog.
        Next next = Next::RestartA;
        QString previous;
        while (next == Next::RestartA || next == Next::RestartB) {
            if (next == Next::RestartA) {
                closefile(0);
                // Taken before curfile is cleared; afterchoice needs it to know whether a set was
                // in use.
                previous = s.curfile;
                s.curfile.clear();
                s.dialogbusy = QStringLiteral("o");
                getdir(keyDataDir);
                if (is(s.modid, "trelvan")) win.lastplotfile.clear();
            }
            try {
                Dialog d = preparedialog();
                for (;;) {
                    try {
                        showdialog(d);
                        break;
                    } catch (const rt::Error& e) {
                        // Only a cancel, or error 380, stays in this inner loop. Anything else
                        // goes to the outer handler, which also receives what afterchoice raises.
                        if (e.number() != rt::errCancel && e.number() != 380) throw;
                        seterrwhere();
                        if (showmsg(1, msg(953), 36, QStringLiteral("information")) == rt::btnYes) {
                            leave();
                            s.dialogbusy = QStringLiteral("n");
                            finmodule();
                            return;
                        }
                        // Shown again as an open dialog, whatever it was before;
                        // a further cancel asks the same question.
                        s.dialogbusy = QStringLiteral("o");
                        d.kind = 1;
                        messages::cdlfilename(QString());
                    }
                }
                next = afterchoice(previous);
            } catch (const rt::Error& e) {
                seterrwhere();
                const QString text = e.description() + msg(668) + QStringLiteral(". ") + msg(196);
                if (showmsg(1, text, 36, QStringLiteral("information")) == rt::btnYes) {
                    // Goes back to step 1, so keepset and openexisting are cleared and keepdataset
                    // runs again before the next dialog.
                    next = Next::RestartAll;
                } else {
                    leave();
                    s.dialogbusy = QStringLiteral("n");
                    finmodule();
                    return;
                }
            }
        }
        if (next == Next::RestartAll) continue;
        s.dialogbusy = QStringLiteral("n");
        return;
    }
}

void keepdataset() {
    core::State& s = core::state();
    if (s.curfile.isEmpty()) return;
    // These modules are never asked: the set in use is let go at once, but its changes are still
    // saved below.
    bool release = s.modid.contains(QLatin1String("progsuit")) || is(s.modid, "équation");
    if (!release) {
        // In this mode the user is only informed. keepset stays empty, so the chooser goes on to
        // its dialog, and nothing is saved or reset here.
        if (s.fallbackmode.endsWith(QLatin1String("dro")) && !is(s.modid, "intero") &&
            !is(s.modid, "entry")) {
            showmsg(1, msg(885), 16, msg(11));
            return;
        }
        if (s.lockdeclined == QLatin1String("o")) return;
        if (showmsg(1, msg(755) + s.curfile, 36, msg(756)) == rt::btnYes) {
            s.keepset = QStringLiteral("n/a");
            if (is(s.modid, "grille") && s.openexisting == QLatin1String("n"))
                s.openexisting = QStringLiteral("o");
            return;
        }
    }
    // Points in the working copy (1), weights (7) and a shorter set (15) are
    // changes too: the set let go must hold them.
    for (int k = 1; k <= 15; ++k)
        if (s.modtable[k]) {
            // One changed entry is enough, since savedataset is called once for the whole set.
            // Only when entries 1 to 15 are all clear is the mark reset without a save.
            savedataset();
            return;
        }
    resetmark();
}

void checkfname() {
    core::State& s = core::state();
    State& win = state();
    s.namerefused = QStringLiteral("n");
    // fusion is about to create a set under mergename, so that name is tested and not the one in
    // use.
    win.testedname = is(s.modid, "fusion") ? s.mergename : s.curfilename;
    const QString last = win.testedname.right(1);
    if (last == QLatin1String("2") || last == QLatin1String("3") || last == QLatin1String("4") ||
        last == QLatin1String("5")) {
        // The name is only questioned, not forbidden: Yes leaves namerefused at "n", and No makes
        // it "O", which sends choosedataset back to its dialog.
        if (showmsg(1, msg(783), 52, msg(37)) == rt::btnNo) s.namerefused = QStringLiteral("O");
    }
}

// Unlike choosedataset, it does not ask about the set in use and takes all its choices by module
// from one Row. initdir is written only when it comes in empty.
void choosefile(QString& initdir) {
    core::State& s = core::state();
    State& win = state();
    s.dialogbusy = QStringLiteral("o");
    messages::cdlfilename(QString());
    if (initdir.isEmpty()) initdir = getdir(keyDataDir);
    if (is(s.modid, "trelvan")) win.lastplotfile.clear();
    struct Row {
        int filter;
        int16_t index;
        std::vector<const char*> exts;
        int refusal;
    };
    const QString& m = s.modid;
    // The row used when no module below matches. Each row gives filter number, preselected pair,
    // accepted extensions in capitals as hasext needs them, and the message shown on refusal.
    Row row{9, 3, {".XY"}, 853};
    if (is(m, "statistic1"))
        row = {1, 3, {".LIN"}, 851};
    else if (is(m, "statistic3"))
        row = {2, 4, {".TMS", ".XY"}, 852};
    else if (is(m, "intero") || is(m, "édition"))
        row = {3, 3, {".LIN", ".TMS", ".XY"}, 16};
    else if (is(m, "bmpbmc"))
        row = {4, 1, {".BMP"}, 16};
    else if (is(m, "bmcbmp"))
        row = {5, 1, {".BMC"}, 16};
    else if (is(m, "soapcall"))
        row = {6, 2, {".SOA"}, 16};
    else if (is(m, "soaphard"))
        row = {7, 2, {".UID"}, 16};
    else if (is(m, "paramfiles"))
        row = {8, 2, {".XY"}, 853};
    auto done = [&] { s.dialogbusy = QStringLiteral("n"); };
    for (;;) { // restart point C
        try {
            Dialog d;
            d.filter = row.filter;
            d.index = row.index;
            d.initdir = initdir;
            showdialog(d);
            const auto& r = messages::state().dlgresult;
            s.curfile = r[1];
            bool accepted = false;
            for (const char* e : row.exts) accepted = accepted || hasext(s.curfile, e);
            if (!accepted) {
                if (showmsg(1, msg(row.refusal), 36, msg(37)) == rt::btnYes) continue;
                leave();
                return done();
            }
            if (is(m, "bmpbmc") || is(m, "bmcbmp")) return done();
            if (is(m, "soapcall")) {
                // The hook is empty until a client installs one, and calling an empty
                // std::function would throw. curfile is then cleared because the path is no data
                // set.
                if (soapathhook()) soapathhook()(s.curfile);
                s.curfile.clear();
                return done();
            }
            if (is(m, "soaphard")) {
                s.uidpath = s.curfile;
                s.curfile.clear();
                return done();
            }
            if (s.curfile.isEmpty()) {
                if (showmsg(1, msg(101), 36, msg(58)) == rt::btnYes) continue;
                closeapp();
                return done();
            }
            s.titlefile = r[2];
            s.chosenpath = s.curfile;
            s.curfilename = withoutext(r[2]);
            // Nothing was cut, so the name carries none of the data extensions; the dialog is
            // shown again without a message.
            if (s.curfilename == r[2]) continue;
            s.curfolder = s.curfile;
            openregroup();
            if (s.openresult == QLatin1String("n")) {
                if (showmsg(1, msg(17), 33, msg(37)) == rt::btnOK) continue;
                leave();
                return done();
            }
            s.lockdeclined = QStringLiteral("n");
            s.dialogbusy = QStringLiteral("n");
            savedir(s.curfile, keyDataDir);
            return done();
        } catch (const rt::Error& e) {
            // Yes means try again here, whereas Yes to message 953 in choosedataset means abandon.
            // Errors other than a cancel or 380 are not asked about and end the module at once.
            if (e.number() == rt::errCancel || e.number() == 380) {
                const QString text = e.description() + QStringLiteral(". ") + msg(196);
                if (showmsg(1, text, 36, msg(98)) == rt::btnYes) continue;
            }
            s.cmdcount += 1;
            s.dialogbusy = QStringLiteral("n");
            s.abortflag = QStringLiteral("O");
            finmodule();
            return done();
        }
    }
}

std::function<void(const QString&)>& soapathhook() {
    // A function-local static returned by reference, so the code that installs the hook and
    // choosefile work on the same object, whatever the order of initialisation between files.
    static std::function<void(const QString&)> h;
    return h;
}

} // namespace services

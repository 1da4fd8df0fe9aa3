#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/services/viewer.h"

#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/mainwin/mainwindow.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/state.h"

#include <QFileInfo>
#include <QSysInfo>
#include <cmath>
#include <map>

namespace mainwin {

using namespace core;

namespace {

constexpr int16_t styleCritical = 16;
constexpr int16_t styleInfo = 64;

// Steps after the first ones: a failure is passed over and the next runs.
void ignore(const std::function<void()>& step) {
    try {
        step();
    } catch (const rt::Error&) {}
}

int16_t langcode() {
    return messages::ascval(core::state().lang);
}

QStringList& installoverride() {
    static QStringList f;
    return f;
}

const QString dorvikfile = QStringLiteral("libdorvik6.so");
const QString pivrelaafile = QStringLiteral("libpivrelaa.so");

bool installed(const QString& file) {
    for (const QString& folder : installfolders())
        if (QFileInfo::exists(folder + QLatin1Char('/') + file)) return true;
    return false;
}

std::vector<CommandRow>& table() {
    static std::vector<CommandRow> rows;
    return rows;
}

QStringList& words() {
    static QStringList w;
    return w;
}

bool isend(const QString& w) {
    return w == QLatin1String("progend") || w == QLatin1String("progdied");
}

// The names of a data set that was never opened, so that the end of the
// program puts nothing back into that file.
void forgetcmdpath() {
    core::State& s = core::state();
    s.curfile.clear();
    s.curfolder.clear();
    s.curfilename.clear();
    s.titlefile.clear();
}

// Opens the command-line file as file 1 for reading only: nothing is ever
// written to it here. A missing file gives the file layer's "path doesn't
// exist" message. False when it could not be opened (fileerrflag "O").
bool opencmdfile(const QString& path) {
    core::State& s = core::state();
    // A folder named like a set is no set: the file layer has no message for
    // it, so the user is told plainly, and the start ends as for a missing set.
    if (QFileInfo(path).isDir()) {
        showmsg(0,
                core::tr2("Ce chemin est un dossier et non un ensemble de données : ",
                          "This path is a folder, not a data set : ") +
                    path,
                styleCritical, core::msg(98));
        s.fileerrflag = QStringLiteral("O");
        return false;
    }
    for (;;) {
        if (QFileInfo::exists(path)) break;
        const FileErrNext next = fileerrdecision(rt::Error(rt::errPathNotFound), path, QString());
        if (next == FileErrNext::Retry) continue;
        s.fileerrflag = QStringLiteral("O");
        return false;
    }
    const int16_t keep = s.readonlyfile;
    s.readonlyfile = 1;
    const int16_t r = popen(0, path, core::setfile_main, QStringLiteral("b"), 0, 0);
    s.readonlyfile = keep;
    return r == 0 && !isswitch(4);
}

// The start only asks whether the count stays below 500: the loop stops
// there rather than counting for the whole 50 ms. The dialog of the
// progressive display measures its own count in full.
void benchmark() {
    if (const auto& loop = services::speedloophook()) core::state().slowpc = loop(500) < 500 ? 1 : 0;
}

} // namespace

QString commandlinetext(const QStringList& args) {
    return args.mid(1).join(QLatin1Char(' '));
}

QString unquote(const QString& text) {
    if (text.startsWith(QLatin1Char('"'))) return text.mid(1, text.size() - 2);
    return text;
}

QString cmdlinepath(const QString& text) {
    if (text.isEmpty() || !text.contains(QLatin1String(".xy"), Qt::CaseInsensitive)) return QString();
    return unquote(text);
}

void setcmdpath(const QString& path) {
    core::State& s = core::state();
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = cut >= 0 ? path.mid(cut + 1) : path;
    s.titlefile = name;
    s.curfolder = path;
    s.curfilename = name.left(std::max(0, static_cast<int>(name.size()) - 3));
    s.curfile = path;
    s.lastsetpath = path;
}

QStringList installfolders() {
    if (!installoverride().isEmpty()) return installoverride();
    return rt::installDirs();
}

void setinstallfolders(const QStringList& folders) {
    installoverride() = folders;
}

int16_t checkinstall() {
    core::State& s = core::state();
    int16_t count = 0;
    try {
        s.sysdir = systemdir();
        if (!installed(dorvikfile)) {
            showmsg(0,
                    QStringLiteral("Le fichier '") + dorvikfile +
                        QStringLiteral("' doit être présent dans le répertoire : ") + s.sysdir + core::crlf2 +
                        core::msg(1070),
                    styleCritical, QStringLiteral("information"));
            count = 2;
        }
        if (!installed(pivrelaafile)) {
            showmsg(0,
                    QStringLiteral("Le répertoire systême : ") + s.sysdir +
                        QStringLiteral(" ne contient pas le fichier '") + pivrelaafile +
                        QStringLiteral("', veuillez corriger cette anomalie ou réinstaller le programme"),
                    styleCritical, QStringLiteral("information"));
            count += 1;
        }
        // The printer dialog is Qt's print support, linked into the program.
        s.noprndlg = QStringLiteral("N");
        if (core::dorvik().checkme() == 0) {
            count += 1;
            showmsg(0, core::msg(1324), styleCritical, core::msg(1325));
        }
    } catch (const rt::Error&) {
        if (count == 0) showmsg(0, core::msg(1324), styleCritical, core::msg(1325));
        count += 1;
    }
    return count;
}

void defaultfont() {
    core::State& s = core::state();
    State& win = state();
    s.fontrec1 = {QStringLiteral("arial"), 8, 0, 0};
    s.fontrec2 = s.fontrec1;
    s.fontname.clear();
    s.fontsize = 0;
    s.fontdefname = QStringLiteral("arial");
    win.fontdefsize = 9;
    const QString stored = readtextkey(keyFont);
    const int p = stored.indexOf(QLatin1Char('-')), q = stored.lastIndexOf(QLatin1Char('-'));
    if (p < 0) return;
    const QString name = stored.left(p);
    QString size = q - p > 1 ? stored.mid(p + 1, q - p - 1) : stored.mid(q + 1);
    if (checkrange(size, 8, 12) != QLatin1String("ok")) return;
    s.fontname = name;
    // The same reading as the check's, so that "9,5" under a decimal comma
    // gives 9.5.
    QString value = size;
    isnumber(value);
    s.fontsize = rt::CSng(rt::CDbl(value));
}

void yesnosettings() {
    core::State& s = core::state();
    s.optcompress = readnumkey(keyCompression) != 0 ? QStringLiteral("o") : QStringLiteral("n");
    s.optstdcolors = readnumkey(keyStdColours) != 0 ? QStringLiteral("o") : QStringLiteral("n");
    s.opt8bit = readnumkey(keyBitmaps8) != 0 ? QStringLiteral("n") : QStringLiteral("o");
    const QString ext = readtextkey(keyImageExt);
    s.imgextset.clear();
    for (int k = 0; k < 3 && k < ext.size(); ++k)
        if (ext.at(k).unicode() != 0) s.imgextset += ext.at(k);
}

std::function<int16_t(int16_t)>& choicewindowhook() {
    static std::function<int16_t(int16_t)> hook = [](int16_t lang) { return core::dorvik().lboxl(lang, 0); };
    return hook;
}

void setcommands(std::vector<CommandRow> rows) {
    QStringList w;
    for (const CommandRow& r : rows) {
        // A second row of a word would never run: the first one wins.
        if (w.contains(r.word)) rt::reportScriptFailure(QStringLiteral("command word twice: ") + r.word);
        w << r.word;
    }
    table() = std::move(rows);
    words() = std::move(w);
}

const std::vector<CommandRow>& commandrows() {
    return table();
}

bool setcommand(const QString& word, CommandFn fn) {
    for (CommandRow& r : table())
        if (r.word == word) {
            r.fn = std::move(fn);
            return true;
        }
    rt::reportScriptFailure(QStringLiteral("command word not in the table: ") + word);
    return false;
}

CommandFn command(const QString& word) {
    for (const CommandRow& r : table())
        if (r.word == word) return r.fn;
    return {};
}

const QStringList& commandwords() {
    return words();
}

bool dispatch(const QString& word, const QString& path) {
    core::State& s = core::state();
    if (word == QLatin1String("progimport") && !s.curfile.isEmpty()) {
        showmsg(0, core::msg(889), styleInfo, QStringLiteral("information"));
        s.cmdcount += 1;
        return false;
    }
    for (const CommandRow& r : table()) {
        if (r.word != word) continue;
        if (r.fn)
            r.fn(path);
        else
            services::notbuilt(word);
        break;
    }
    if (word == QLatin1String("regression") || word == QLatin1String("regclass") ||
        word == QLatin1String("critere") || word == QLatin1String("deseason")) {
        if (s.runstatus == QLatin1String("echec")) s.runstatus.clear();
    }
    const services::State& pics = services::state();
    if (word == QLatin1String("progentry") && pics.mdl0tempflag == QLatin1String("o") &&
        !pics.testedname.isEmpty() && fileok(pics.testedname) == 0)
        QFile::remove(pics.testedname);
    return true;
}

namespace {
// The folders beneath the loop run its commands through these hooks.
const bool loophooked = [] {
    services::dispatchhook() = [](const QString& word) { return dispatch(word); };
    services::commandhook() = [](const QString& word) { return command(word); };
    return true;
}();
} // namespace

namespace {
// Back at the main window the loop closes every file before the next
// command; a chained command starts at once, and would find a set's file
// this one left open holding its number (a save of the tunings then writes
// nothing). Closed here; a test program makes the leak a failure.
void closeleftsetfiles(const QString& word) {
    for (int position = 1; position <= 6; ++position) {
        const int16_t n = core::masknumber(position);
        if (!rt::fileIsOpen(n)) continue;
        rt::reportScriptFailure(QStringLiteral("file number %1 left open by the command \"%2\": %3")
                                    .arg(n)
                                    .arg(word, rt::fileOpenPath(n)));
        ignore([n] { core::closefile(n); });
    }
}
} // namespace

bool runcommand(const QString& word) {
    bool go = true;
    // A failure ends the command through the error report, which also ends
    // a chain: the word must not run again on its own.
    runwhole([&] { go = dispatch(word); });
    const core::State& s = core::state();
    if (go && !isend(s.cmdword) && s.chainflag == QLatin1String("o")) closeleftsetfiles(word);
    // The command's changes are whole now: marked so in the workspace, a
    // kill from here on leaves them to be offered back.
    ignore([] { core::sealworkspace(); });
    return go;
}

void cmdreset() {
    core::State& s = core::state();
    State& win = state();
    ignore([] { output::scrpointer(0); });
    s.abortflag = QStringLiteral("N");
    s.fileerrflag.clear();
    s.endplotanswer.clear();
    s.emptyfile.clear();
    win.cmdflag1.clear();
    s.cmdflag2.clear();
    messages::state().f3showprint.clear();
    s.pageorient = QStringLiteral("**");
    win.plotoption = QStringLiteral("*");
}

void commandloop() {
    core::State& s = core::state();
    for (;;) {
        ignore(&cmdreset);
        ignore(&closeallfiles);
        // The grid's read-only mark: the main window sets its tools from it.
        if (!s.gridromark.isEmpty()) rotoolbar();
        ignore(&showmainwindow);
        bool counted = true;
        for (;;) {
            const QString word = s.cmdword;
            if (!runcommand(word)) {
                counted = false;
                break;
            }
            if (const auto& after = services::aftercommandhook()) ignore(after);
            if (!isend(s.cmdword) && s.chainflag == QLatin1String("o")) {
                messages::State& m = messages::state();
                m.answer.clear();
                m.consoletop = m.consoleleft = m.consolewidth = 0;
                continue;
            }
            break;
        }
        if (!counted) continue;
        if (isend(s.cmdword)) return;
        s.cmdcount += 1;
    }
}

int mainstart(const QStringList& args) {
    core::State& s = core::state();
    State& win = state();
    bool stop = false;
    // The first steps ask the continue question when they fail; No ends the program.
    const bool went =
        runsteps(ErrForm::Continue, {[&] {
                                         s.prnsidemode = messages::buildopt(QStringLiteral("std2"));
                                         s.scrshadowmode = messages::buildopt(QStringLiteral("std"));
                                     },
                                     [&] { win.ddemode = 1; },
                                     [&] {
                                         s.userfolder = userdir();
                                         win.picdir = windowsdir();
                                     },
                                     [&] { stop = isswitch(0); },
                                     [&] {
                                         if (stop) return;
                                         s.tempdir = worktempdir();
                                     },
                                     [&] {
                                         if (stop) return;
                                         output::createdrawelem();
                                         services::registerViewer();
                                     },
                                     [&] {
                                         if (!stop) benchmark();
                                     },
                                     [&] {
                                         if (!stop) setlanguage();
                                     },
                                     [&] {
                                         if (!stop) defaultfont();
                                     },
                                     [&] {
                                         if (!stop) messages::inifdim(0);
                                     },
                                     [&] {
                                         s.sharemode = -1;
                                         win.lockmode = 3;
                                         s.lockswitch = 1;
                                     },
                                     [&] {
                                         if (stop) return;
                                         if (checkinstall() > 0) closeapp();
                                         stop = isswitch(0);
                                     },
                                     [&] {
                                         if (!stop) maketemp(0);
                                     },
                                     [&] {
                                         if (!stop) initarrays();
                                     },
                                     [&] {
                                         messages::State& m = messages::state();
                                         for (int n = 0; n <= 13; ++n) m.formstate[n].clear();
                                         for (int g = 1; g <= 16; ++g) m.formstate[1 + 14 * g].clear();
                                     },
                                     [&] {
                                         s.bgcolor = 0xCCFFFF;
                                         win.osinfo = QSysInfo::prettyProductName();
                                     }});
    if (!went || stop) return 0;

    ignore([] { extendtouser(true, true, true); });
    ignore(&yesnosettings);
    ignore([] {
        if (core::langbuttonsHook()) core::langbuttonsHook()();
    });

    const QString path = cmdlinepath(commandlinetext(args));
    if (!path.isEmpty()) {
        setcmdpath(path);
        if (!opencmdfile(path)) {
            closefile(core::setfile_main);
            // The set was never opened: the end of the program leaves the file alone.
            forgetcmdpath();
            if (!isswitch(0)) closeapp();
            return 0;
        }
        QString status;
        ignore([&] { status = QString::fromLatin1(rt::fileGet(core::setfile_main, 1, 5)); });
        closefile(core::setfile_main);
        ignore(&services::screenres);
        if (status == QLatin1String("88888")) {
            ignore([&] { dispatch(QStringLiteral("proggrille"), path); });
        } else {
            int16_t answer = -1;
            ignore([&] { answer = choicewindowhook()(langcode()); });
            if (answer == -1) {
                forgetcmdpath();
                closeapp();
                return 0;
            }
            if (answer == 1)
                ignore([&] { dispatch(QStringLiteral("progentry"), path); });
            else
                ignore(&openregroup);
        }
        // "X" at the end of that graph ran the end of the program: the main
        // window would come with the stop switch set, and every command
        // that tests it would end at once. A graph closed by its window box,
        // the user staying in the program, leads to the main window.
        if (isswitch(0) && core::state().cmdword == QLatin1String("progdied")) return 0;
    }
    commandloop();
    return 0;
}

} // namespace mainwin

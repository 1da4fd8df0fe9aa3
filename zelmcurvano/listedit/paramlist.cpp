// The folder parameter listing (command "paramfile").
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <QDate>
#include <QTime>

namespace listedit {

QStringList& paramfolders() {
    return state().paramfolders;
}

namespace {

struct Entry {
    QString name;
    int16_t curves = 0;
    QString title;
};

constexpr int16_t listkey = 8;

// Opens the listing file of this folder on the work-file slot: new the first
// time the folder is listed in this run, appended to afterwards.
void openlisting(const QString& folder) {
    auto& c = core::state();
    const QString path = folder + QStringLiteral("paramfiles.txt");
    const bool again = paramfolders().contains(path);
    const int16_t number = c.worktable[1][listkey];
    core::closefile(number);
    if (core::popen(0, path, number, again ? QStringLiteral("a") : QStringLiteral("o"), 0, 1) != 0) return;
    if (!again) paramfolders() << path;
    c.worknames[listkey] = path;
    c.worktable[2][listkey] = 1;
    rt::filePrint(number, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + ',' +
                              QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// One run; false when the user asked to start again after error 380/32755.
bool listonce() {
    auto& c = core::state();
    auto& m = messages::state();
    c.modid = QStringLiteral("paramfiles");
    core::showmsg(1, core::msg(1389), 64, core::msg(37));
    // The chooser opens the set it is given: the one in use goes first, so
    // that its lock and workspace are not left behind.
    if (!c.curfile.isEmpty()) core::letgoofset();
    QString initdir;
    services::choosefile(initdir);
    if (core::isswitch(1)) {
        if (!c.curfile.isEmpty()) core::letgoofset();
        return true;
    }

    const QString folder = core::dirpart(c.curfile);
    // The chosen set only names the folder: nothing of it stays open.
    core::letgoofset();
    std::vector<Entry> entries;
    const int16_t keepro = c.readonlyfile;
    c.readonlyfile = 1;
    // The file dialog's *.xy also yields the .xy.bak copies: keep every name
    // that holds ".xy".
    for (const QString& found : rt::Dir(folder, QStringLiteral("*.xy*"))) {
        const QString name = found.toLower();
        if (!name.contains(QStringLiteral(".xy"))) continue;
        Entry e;
        e.name = name;
        core::popen(0, folder + found, core::setfile_main, QStringLiteral("b"), 0, 0);
        if (!core::isswitch(4)) {
            // A file too short for its parameter record counts as unreadable.
            if (rt::fileLOF(core::setfile_main) >= core::paramRecLen) {
                const core::ParamRec p =
                    core::ParamRec::decode(rt::fileGet(core::setfile_main, 1, core::paramRecLen));
                e.curves = p.nbcurves;
                e.title = p.title;
            }
            core::closefile(core::setfile_main);
        }
        entries.push_back(e);
    }
    c.readonlyfile = keepro;

    services::applyfont(1, 1);
    int16_t twenty = 20;
    state().pagesize = pagelines(twenty);
    listsurfinit();
    showgraph();
    const QString heading = core::msg(1388) + folder;
    reportline(QString(20, QLatin1Char(' ')) + heading);
    reportline(QString());
    openlisting(folder);
    int16_t line = 2;
    for (Entry& e : entries) {
        e.name = e.name.leftJustified(20, QLatin1Char(' '));
        QString bare = e.title;
        while (bare.endsWith(QLatin1Char(' '))) bare.chop(1);
        const QString curves = QString::number(e.curves);
        reportline(QStringLiteral("----- ") + e.name + '\t' + bare.leftJustified(60, QLatin1Char(' ')) +
                   QStringLiteral("\t\t") + (bare.size() < 25 ? QStringLiteral("\t") : QString()) + curves);
        core::traceprint(listkey, QStringLiteral("----- ") + e.name + '\t' + e.title + '\t' + curves);
        QString h = heading;
        line = pagepause(line, state().pagesize, h);
        if (c.abortflag == QLatin1String("O")) return true;
        ++line;
    }
    messages::resetf3();
    m.msgtext = messages::addmsg(1, ctext(1387));
    m.needanswer = QStringLiteral("n");
    m.f3showprint = m.f3showcancel = m.f3showclose = m.f3showanswer = QStringLiteral("N");
    messages::f3turn();
    if (!core::isswitch(1)) c.cmdcount += 1;
    services::finimg();
    return true;
}

} // namespace

void paramlisting() {
    auto& c = core::state();
    const int16_t keepro = c.readonlyfile;
    for (;;) {
        try {
            if (listonce()) return;
        } catch (const rt::Error& e) {
            c.readonlyfile = keepro;
            const bool restart = e.number() == 380 || e.number() == rt::errCancel;
            const QString q = e.description() + QStringLiteral(". ") + core::msg(restart ? 196 : 101);
            if (core::showmsg(1, q, 36, core::msg(98)) != rt::btnYes || !restart) {
                services::finimg();
                return;
            }
        }
    }
}

} // namespace listedit

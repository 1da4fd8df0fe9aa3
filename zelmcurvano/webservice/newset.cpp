#include "zelmcurvano/webservice/newset.h"

#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/services/choosers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace webservice {

namespace {

using core::msg;

// Made at or after since (the file system's clock runs a tick behind).
bool madesince(const QString& path, const QDateTime& since) {
    const QFileInfo f(path);
    const QDateTime born = f.birthTime().isValid() ? f.birthTime() : f.metadataChangeTime();
    return born.isValid() && born >= since.addMSecs(-50);
}

// The new set given up at its first question: the empty files this run made
// for it go, and the program is left with no set.
void dropnewset(const QDateTime& since) {
    core::State& c = core::state();
    rt::fileCloseAll();
    for (const QString& p : {c.curfile2, c.curfile3, c.curfile4, c.curfile5, c.curfile6, c.curfile})
        if (!p.isEmpty() && QFileInfo(p).isFile() && QFileInfo(p).size() == 0 && madesince(p, since))
            QFile::remove(p);
    for (QString* p : {&c.curfile, &c.curfile2, &c.curfile3, &c.curfile4, &c.curfile5, &c.curfile6})
        p->clear();
    c.modtable = {};
    c.datamodified = 0;
    grid::state().emptysetmark.clear();
}

} // namespace

void newsetclick() {
    core::State& c = core::state();
    const QDateTime since = QDateTime::currentDateTime();
    c.procname = QStringLiteral("filenew");
    for (;;) {
        c.emptyfile.clear();
        services::choosedataset();
        // The chooser asks whether to keep an empty existing file; No there
        // means the file goes and the choice is offered again.
        if (core::isswitch(1) && c.emptyfile == QLatin1String("o") && QFileInfo(c.curfile).isFile() &&
            QFileInfo(c.curfile).size() == 0) {
            rt::fileCloseAll();
            QFile::remove(c.curfile);
            c.curfile.clear(); // nothing to keep: the choice starts afresh
            c.abortflag.clear();
            c.cmdcount -= 1;
            continue;
        }
        break;
    }
    // The chooser writes its own name there; the exchange reads the word later.
    c.procname = QStringLiteral("filenew");
    if (core::isswitch(1)) return;
    c.commentlen = c.extcomments == QLatin1String("1") ? core::commentRecXLen : core::commentRecLen;
    core::opendataset(0, QStringLiteral("111111"), c.commentlen);
    if (core::isswitch(4)) return;
    c.nbcoord = c.nbptrecs;
    grid::state().gridrecs = c.nbptrecs;
    if (rt::fileIsOpen(core::setfile_params) && rt::fileLOF(core::setfile_params) / core::paramRecLen >= 1)
        return;
    grid::state().emptysetmark = QStringLiteral("o");
    // A new set starts from a cleared record: nothing of the last set used.
    core::ParamRec p;
    p.nbcurves = 0;
    core::showmsg(0, msg(424), 64, msg(11));
    p.nblines = 25;
    p.nbcols = 80;
    p.chvarx = p.chvary = QStringLiteral("t");
    p.sigy = p.sigx = 5;
    p.nonumpts = 0;
    QString a;
    for (;;) {
        a = messages::inputdlg(msg(425), msg(426), QStringLiteral("n"), 0, 0);
        if (core::isswitch(3)) return dropnewset(since);
        if (!a.isEmpty()) break;
        if (core::showmsg(1, msg(97), 36, msg(98)) != rt::btnYes) {
            c.cmdcount += 1;
            return dropnewset(since);
        }
    }
    p.dates = a.left(1);
    if (rt::UCase(p.dates) == QLatin1String("O")) p.dateopt = 1;
    c.parambuf = p;
    rt::filePut(core::setfile_params, 1, p.encode());
    core::setmodif(core::setfile_params, true);
    const QByteArray blank =
        c.extcomments == QLatin1String("1") ? core::CommentRecX{}.encode() : core::CommentRec{}.encode();
    for (int k = 1; k <= 25; ++k) rt::filePut(core::setfile_comments, k, blank);
    core::setmodif(core::setfile_comments, true);
}

} // namespace webservice

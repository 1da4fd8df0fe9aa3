#include "zelmcurvano/bellows/linestoxy.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/bellows/filedialogs.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/bellows/xycurves.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/series/suitecom.h"
#include "zelmcurvano/services/choosers.h"

#include <QFile>
#include <QFileInfo>

namespace bellows {

namespace {

void report(const rt::Error& e) {
    core::seterrwhere();
    core::showmsg(0, core::state().errwhere + e.description(), 16, core::msg(98));
    core::state().abortflag = QStringLiteral("O");
}

} // namespace

void settlecurrent() {
    auto& c = core::state();
    try {
        services::keepdataset();
    } catch (const rt::Error& e) {
        // A companion already gone changes nothing of what is let go below.
        if (e.number() != rt::errFileNotFound) throw;
    }
    // The user's answer to keep the set does not keep it for these tools:
    // it is let go of either way, its working copy kept when it holds changes.
    c.keepset.clear();
    core::letgoofset();
}

void xygroupwrite() {
    const State& s = state();
    auto& c = core::state();
    try {
        if (s.linesource == QLatin1String("adoc")) {
            const int16_t groups = s.nbgroups;
            c.nbcourbes = groups;
            series::PointWriter w(groups);
            int32_t k = 1;
            for (int16_t g = 1; g <= groups; ++g) {
                const int32_t pts = size_t(g) < s.grouppts.size() ? s.grouppts[size_t(g)] : 0;
                for (int32_t j = 1; j <= pts; ++j)
                    w.put(k++, double(s.groupx.at(size_t(g)).at(size_t(j))),
                          double(s.groupy.at(size_t(g)).at(size_t(j))), g, j);
                w.flush();
                series::putcurve(g, pts,
                                 size_t(g) < s.groupnames.size() ? s.groupnames[size_t(g)] : QString());
            }
        } else if (s.linesource == QLatin1String("dxf")) {
            c.nbcourbes = 1;
            series::PointWriter w(1);
            for (int32_t j = 1; j <= s.gcodecount; ++j)
                w.put(j, double(s.gcodex.at(size_t(j))), double(s.gcodey.at(size_t(j))), 1, j);
            w.flush();
            series::putcurve(1, s.gcodecount, s.groupnames.size() > 1 ? s.groupnames[1] : QString());
        }
        core::setmodif(core::setfile_curves, true);
    } catch (const std::out_of_range&) { report(rt::Error(rt::errSubscript)); } catch (const rt::Error& e) {
        report(e);
    }
}

void linestoxy(const QString& choice, int16_t nlines, int16_t nlinks, float width, QString& name) {
    auto& c = core::state();
    messages::cdlcancelerr(6, 0, QString());
    settlecurrent();
    for (;;) {
        QString folder = core::getdir(0);
        const QString path = linessave(QStringLiteral("xy"), name, folder);
        // An empty choice: linessave has already counted the command and
        // ended the run, once.
        if (path.isEmpty() || core::isswitch(1)) return;
        c.curfile = path;
        if (c.curfile.right(3).toUpper() != QLatin1String(".XY")) c.curfile += QStringLiteral(".xy");
        const QString file = QFileInfo(c.curfile).fileName();
        c.curfilename = file.left(file.size() - 3);
        c.curfolder = c.curfile.left(c.curfile.size() - 3);
        c.curfile2 = c.curfolder + QLatin1Char('2');
        c.curfile3 = c.curfolder + QLatin1Char('3');
        c.curfile4 = c.curfolder + QLatin1Char('4');
        // The name is checked before its refusal flag is read: a flag left
        // by an earlier refusal would otherwise ask for ever.
        c.namerefused.clear();
        services::checkfname();
        if (c.namerefused != QLatin1String("O")) break;
    }
    core::closefile(0);
    c.commentlen = c.extcomments == QLatin1String("1") ? core::commentRecXLen : core::commentRecLen;
    core::opennewworkspace();
    core::opendataset(0, QStringLiteral("111100"), c.commentlen);
    if (core::isswitch(4)) {
        core::dropworkspace();
        return;
    }
    core::savedir(QFileInfo(c.curfile).absolutePath(), 0);
    if (state().nbgroups == 0) {
        xycurvewrite(choice, nlines, nlinks, width);
        if (core::isswitch(1)) {
            series::dropnewset();
            return;
        }
    } else {
        xygroupwrite();
    }
    // The parameter record of a new set, whatever the open file held.
    series::newsetrecord(c.nbcourbes);
    series::finishset(0, 0, 0, 0);
}

} // namespace bellows

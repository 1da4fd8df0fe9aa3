/*
 * Makes the safety copy of the open data set before a module that can lose data. The module name
 * in state().modid decides whether the user is asked, merely told, or left alone. The copy then
 * runs as numbered steps, and each error goes through onfailure, which skips the step, tries
 * another file name or gives up. The outcome is left in shared state: backupstate is "op1" after a
 * cancel and abortflag is "O" when the user stops after an error.
 */
#include "zelmcurvano/core/backup.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QFileInfo>
#include <QStringList>

namespace core {

namespace {

// What follows a failed step of the copy.
enum class After { Next, NewPrefix, Stop };

// Errors about access or paths ask for another name, and a file that is already open just skips
// the step. Other errors are put to the user: Yes skips the step, and any other answer sets
// abortflag and ends the backup.
After onfailure(int err) {
    if (err == rt::errFileAlreadyOpen) return After::Next;
    if (err == rt::errPermissionDenied || err == rt::errPathFileAccess || err == rt::errPathNotFound)
        return After::NewPrefix;
    const QString q = msg(530) + core::crlf + msg(101);
    if (showmsg(1, q, 36, QStringLiteral("information")) == rt::btnYes) return After::Next;
    state().abortflag = QStringLiteral("O");
    return After::Stop;
}

// A name for the copy when the set name cannot give one.
QString choosecopypath(const QString& folder) {
    rt::FileRequest req;
    req.kind = rt::FileRequest::Save;
    req.title = QStringLiteral("information");
    req.initDir = folder;
    auto& s = state();
    s.dialogbusy = QStringLiteral("o");
    const rt::FileReply r = rt::fileSeam().ask(req);
    s.dialogbusy.clear();
    return r.cancelled ? QString() : r.path;
}

} // namespace

void backupdataset() {
    auto& s = state();
    // Cleared before the module is looked at, so an "op1" from an earlier run does not survive
    // even when nothing is copied.
    s.backupstate.clear();
    static const QStringList asked = {QStringLiteral("traitementmono"), QStringLiteral("traitementmulti"),
                                      QStringLiteral("suppression"),    QStringLiteral("ajout"),
                                      QStringLiteral("détection"),      QStringLiteral("grillesup"),
                                      QStringLiteral("grill_addpnt"),   QStringLiteral("symxy")};
    // The names are compared exactly, accents and case included.
    if (asked.contains(s.modid)) {
        if (s.backuptitle.isEmpty()) s.backuptitle = QStringLiteral("information");
        const QString q = msg(23) + QLatin1Char('.') + core::crlf + msg(1310);
        const int16_t ans = showmsg(1, q, 35, s.backuptitle);
        // No and Cancel both save and close the set without a copy; only Cancel leaves "op1" for
        // the caller.
        if (ans != rt::btnYes) {
            if (ans == rt::btnCancel) s.backupstate = QStringLiteral("op1");
            savedataset();
            closefile(0);
            return;
        }
    } else if (s.modid == QLatin1String("liaison")) {
        // This module gets a notice and no choice: the answer is ignored and the copy follows.
        showmsg(0, msg(511), 64, msg(512));
    } else {
        return;
    }
    if (s.setname.isEmpty()) s.setname = s.curfilename;
    const QString folder = QFileInfo(s.curfile).absolutePath();
    QString prefix = QStringLiteral("&#");
    int k = 0;
    QString forced; // a name the user gave once the prefixes ran out
    for (;;) {
        QString copy;
        if (!forced.isEmpty()) {
            copy = forced;
        } else if (s.setname.size() >= 2) {
            // The prefix takes the place of the first two characters, so the name keeps its
            // length: "mesures" becomes "&#sures", then "A#sures".
            copy = folder + QLatin1Char('/') + prefix + s.setname.mid(2);
        } else {
            // The name cannot lose two characters: ask for the copy's name.
            if (onfailure(rt::errInvalidCall) == After::Stop) return;
            copy = choosecopypath(folder);
            if (copy.isEmpty()) return;
        }
        // Steps 4 to 8 remove an earlier copy, close, save, close and copy, in that order. A new
        // name starts again at step 4.
        int step = 4;
        bool retry = false;
        while (step <= 8 && !retry) {
            try {
                switch (step) {
                case 4:
                    if (rt::fileExists(copy)) {
                        popen(1, copy, setfile_main, QStringLiteral("b"), 0, 1);
                        if (s.fileerrflag == QLatin1String("O")) return;
                        // Writing the first record back unchanged tries out write access before
                        // Kill, so a copy that refuses the write stays in place and the next
                        // prefix is used.
                        rt::filePut(setfile_main, 1, rt::fileGet(setfile_main, 1, 1));
                        closefile(0);
                        rt::Kill(copy);
                    }
                    break;
                case 5:
                case 7: closefile(0); break;
                case 6:
                    // One save covers all the tables, so the loop ends at the first one flagged as
                    // changed.
                    for (int n : {1, 2, 3, 4, 5}) { // 1: points in the working copy
                        if (!s.modtable[n]) continue;
                        savedataset();
                        break;
                    }
                    break;
                case 8:
                    rt::FileCopy(s.curfile, copy, rt::Follow::No);
                    // The read-only mark is what protects this copy from the next backup, which
                    // then moves on to another prefix.
                    rt::SetAttr(copy, rt::attrReadOnly);
                    break;
                }
                ++step;
            } catch (const rt::Error& e) {
                switch (onfailure(e.number())) {
                case After::Next: ++step; break;
                case After::Stop: return;
                case After::NewPrefix:
                    ++k;
                    // k from 1 to 26 gives "A#" to "Z#", since 64 + 1 is the code of A. From 27
                    // on, each refused name brings the dialog up again.
                    if (k > 26) {
                        // Past Z: the user names the copy.
                        closefile(0);
                        forced = choosecopypath(folder);
                        if (forced.isEmpty()) return;
                    } else {
                        prefix = QChar(64 + k) + QStringLiteral("#");
                        showmsg(0, msg(901), 64, QStringLiteral("information"));
                        closefile(0);
                    }
                    retry = true;
                    break;
                }
            }
        }
        if (!retry) return;
    }
}

void resetmark() {
    state().parambuf.status = QStringLiteral("00000");
}

} // namespace core

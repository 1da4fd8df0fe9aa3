/*
 * Keeps fifteen text files on fixed file numbers and decides at each open whether a file is begun
 * again or appended to. For each key, the state's worktable holds the file number in row 1, the
 * opened mark in row 2 and the failure count in row 3, while worknames holds the path last opened.
 * initarrays has to run first, since opnfn and both writers take the number from that table.
 * worktrace looks at the mark before it prints; traceprint prints first and opens the file only
 * when the number proves not to be open.
 */
#include "zelmcurvano/core/workfiles.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/steps.h"
#include "runtime/unixtext.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace core {

namespace {

bool validkey(int16_t key) {
    return key >= 0 && key <= 14;
}

// A step of opnfn: error 55 passes unseen, any other error asks whether to go on.
bool step(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        // True means go on, not that the body finished: the rest of the body is skipped. When the
        // open itself raises this, result stays -1 in opnfn and neither name nor mark is recorded.
        if (e.number() == rt::errFileAlreadyOpen) return true;
        return errreport(ErrForm::Continue, e);
    }
    return true;
}

} // namespace

// Clearing the marks closes no file and leaves worknames alone, so a key such as 4 with a recorded
// name is still appended to afterwards.
void initarrays() {
    State& s = state();
    for (int k = 0; k < 15; ++k) {
        s.worktable[1][k] = static_cast<int16_t>(15 + k);
        s.worktable[2][k] = 0;
        s.worktable[3][k] = 0;
    }
}

QString workfilename(int16_t key, const QString& name) {
    // A caller's name names a file, never a folder elsewhere.
    const QString safe = QFileInfo(name).fileName();
    switch (key) {
    case 0: return QStringLiteral("control") + safe + QStringLiteral(".doc");
    case 1: return QStringLiteral("image1.doc");
    case 2: return QStringLiteral("faba.txt");
    case 3: return QStringLiteral("dbgmdl") + QFileInfo(state().dbgmdlno).fileName() + QStringLiteral(".doc");
    case 4: return QStringLiteral("gradu.doc");
    case 5: return QStringLiteral("image2.doc");
    case 6: return QStringLiteral("graphisme.doc");
    case 7: return QStringLiteral("curxy") + safe + QStringLiteral(".doc");
    case 8: return QStringLiteral("paramfiles.txt");
    case 9: return QStringLiteral("davorarida.txt");
    case 10: return QStringLiteral("statistics.txt");
    case 11: return QStringLiteral("prngrf.txt");
    case 12: return QStringLiteral("prnclass.doc");
    case 13: return QStringLiteral("f1image.doc");
    case 14: return QStringLiteral("extenduser.doc");
    default: return QString();
    }
}

void opnfn(int16_t key, const QString& name) {
    State& s = state();
    s.procname = QStringLiteral("opnfn");
    if (!validkey(key)) {
        showmsg(0, core::msg(98) + QStringLiteral(" from : ") + s.procname, 16,
                QStringLiteral("information"));
        if (s.fileerrflag == QLatin1String("O")) s.fileerrflag.clear();
        return;
    }
    const int number = s.worktable[1][key];
    int result = -1;
    QString path;
    bool existed = false;
    bool stop = false;

    if (!step([&] { closefile(static_cast<int16_t>(number)); })) return;
    if (!step([&] {
            // Every work file lies in the work folder, key 8 too: the program
            // never writes into its current folder.
            const QString fresh = worktempdir() + '/' + workfilename(key, name);
            const QString& known = s.worknames[key];
            QString mode = QStringLiteral("o");
            switch (key) {
            case 1:
            case 2:
            case 3:
            case 5:
                path = fresh;
                mode = QStringLiteral("a");
                break;
            case 10:
            case 11:
                path = known.isEmpty() ? fresh : known;
                // The disk decides here, not the recorded name, so a file left by an earlier run
                // is appended to as well. existed also holds on a second open in the same run, and
                // the separator block is written then too.
                existed = fileexists(path);
                mode = existed ? QStringLiteral("a") : QStringLiteral("o");
                break;
            case 0: path = fresh; break;
            default:
                // An open with no recorded name begins the file again, later ones append. After
                // opnfn(7, "abc"), opnfn(7, "") appends to curxyabc.doc, because the recorded path
                // wins over the one built from the new name.
                path = known.isEmpty() ? fresh : known;
                mode = known.isEmpty() ? QStringLiteral("o") : QStringLiteral("a");
            }
            // A work file begun again is a new file: ext4 writes one that a
            // truncation emptied out to the disk as soon as it is closed.
            if (mode == QLatin1String("o") && path == fresh) QFile::remove(path);
            result = popen(key == 7 ? -1 : 0, path, static_cast<int16_t>(number), mode, 0, 1);
        }))
        return;

    // Keys 0 to 3 and 5 stop on fileerrflag, keys 4, 6 and 12 to 14 on abortflag, and keys 7 to 11
    // on neither. The stop comes before the name and mark are recorded, so both stay as they were.
    switch (key) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5: stop = s.fileerrflag == QLatin1String("O"); break;
    case 4:
    case 6:
    case 12:
    case 13:
    case 14: stop = s.abortflag == QLatin1String("O"); break;
    default: break;
    }
    if (stop) return;
    if (result == 0) {
        if (key == 1) s.img1open = 1;
        if (key == 5) s.img2open = 1;
        if (key == 2) s.fabafile = path;
        // The statistics report is read by people only, in Linux editors.
        if (key == 10) step([&] { rt::setUnixText(number); });
        s.worknames[key] = path;
        s.worktable[2][key] = 1;
    }
    if (s.worktable[2][key] != 1) return;
    if ((key == 10 || key == 11) && existed) {
        if (!step([&] {
                rt::filePrint(number, QString());
                rt::filePrint(number, workseparator);
                rt::filePrint(number, workseparator);
                rt::filePrint(number, QString());
            }))
            return;
    }
    step([&] {
        rt::filePrint(number, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + ',' +
                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
}

void worktrace(int16_t key, const QString& line) {
    if (!validkey(key)) return;
    State& s = state();
    if (s.worktable[2][key] != 1) opnfn(key, QString());
    // opnfn reports only through the state, so the mark is read again to learn whether the open
    // succeeded.
    if (s.worktable[2][key] != 1) return;
    try {
        rt::filePrint(s.worktable[1][key], line);
    } catch (const rt::Error&) {
        // A trace line that cannot be written is dropped.
    }
}

} // namespace core

namespace core {

void traceprint(int16_t key, const QString& text) {
    if (key < 0 || key > 14) return;
    auto& c = core::state();
    // The first pass may find the number not open, open the file and leave the print to the second
    // pass. If that fails the same way, the failure is counted instead of trying a third time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            rt::filePrint(c.worktable[1][key], text);
            return;
        } catch (const rt::Error& e) {
            // Any other error drops this text and asks: Yes returns to the caller, any other
            // answer sets abortflag and calls finmodule.
            if (e.number() != rt::errBadFileNameOrNumber) {
                core::seterrwhere();
                const QString q = e.description() + c.errwhere + QStringLiteral(" ; ") + core::msg(101);
                if (core::showmsg(1, q, 4 + 16, core::msg(98)) != rt::btnYes) {
                    c.abortflag = QStringLiteral("O");
                    core::finmodule();
                }
                return;
            }
            core::opnfn(key, QString());
            if (c.worktable[2][key] == 1 && attempt == 0) continue;
            // Only a key's first failure shows the message; later ones just raise the count and
            // set fileerrflag, until initarrays zeroes the count.
            if (c.worktable[3][key] == 0)
                core::showmsg(0, core::msg(1466) + QString::number(key), 16, core::msg(98));
            c.worktable[3][key] += 1;
            c.fileerrflag = QStringLiteral("O");
            return;
        }
    }
}

} // namespace core

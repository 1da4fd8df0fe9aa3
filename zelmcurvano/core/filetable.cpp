#include "zelmcurvano/core/filetable.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QFileInfo>

namespace core {

namespace {

constexpr int16_t styleCritical = 16;

void markslot(int n, int16_t v) {
    auto& table = state().fileslots;
    if (n >= 0 && n < static_cast<int>(table.size())) table[n] = v;
}

bool samefile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Opens one file as the table of modes says; raises rt::Error.
void openone(int n, const QString& path, const QString& mode, bool readonly, int reclen) {
    if (mode == QLatin1String("r") || mode == QLatin1String("b")) {
        // A missing file is created only when the file may be written.
        if (readonly && !rt::fileExists(path)) rt::raise(rt::errFileNotFound);
        const bool random = mode == QLatin1String("r");
        rt::fileOpen(n, path, random ? rt::OpenMode::Random : rt::OpenMode::Binary,
                     readonly ? rt::Access::Read : rt::Access::ReadWrite, rt::Share::Shared,
                     random ? reclen : 0);
    } else if (mode == QLatin1String("a")) {
        rt::fileOpen(n, path, rt::OpenMode::Append, rt::Access::Write);
    } else if (mode == QLatin1String("i")) {
        rt::fileOpen(n, path, rt::OpenMode::Input, rt::Access::Read, rt::Share::Shared);
    } else if (mode == QLatin1String("o")) {
        rt::fileOpen(n, path, rt::OpenMode::Output, rt::Access::Write);
    } else {
        rt::raise(rt::errBadFileMode);
    }
}

// An existing set's own file is only ever read: changes go to the working
// copy (a new, missing one may still be created).
bool ownsetfile(const QString& path) {
    return samefile(path, state().curfile) && rt::fileExists(path);
}

bool nameRefused(const QString& name) {
    return name.contains(QChar(0)) || name.contains(QLatin1String("\"\\"));
}

// Error 55 is harmless only when the number already holds this very file.
bool alreadyOpenHere(const rt::Error& e, int n, const QString& path) {
    return e.number() == rt::errFileAlreadyOpen && samefile(rt::fileOpenPath(n), path);
}

void abandonmodule() {
    auto& s = state();
    s.abortflag = QStringLiteral("O");
    s.fileerrflag = QStringLiteral("O");
    finmodule();
}

// Opens under the reported failure handling; returns 0 or the error number.
int16_t openreported(int n, const QString& path, const QString& mode, bool readonly, int reclen,
                     const QString& kind) {
    for (;;) {
        try {
            openone(n, path, mode, readonly, reclen);
            markslot(n, 1);
            return 0;
        } catch (const rt::Error& e) {
            if (alreadyOpenHere(e, n, path)) {
                markslot(n, 1);
                return 0;
            }
            switch (fileerrdecision(e, path, kind)) {
            case FileErrNext::Retry: continue;
            case FileErrNext::Skip:
                state().fileerrflag = QStringLiteral("O");
                return static_cast<int16_t>(e.number());
            case FileErrNext::Abandon: abandonmodule(); return static_cast<int16_t>(e.number());
            }
        }
    }
}

int16_t kindlength(int16_t kind) {
    switch (kind) {
    case 2: return curveRecLen;
    case 3: return paramRecLen;
    case 4: return commentRecLen;
    case 5: return tuningRecLen;
    case 6: return commentRecXLen;
    case 7: return weightRecLen;
    case 10: return linHeadLen;
    case 11: return linValueLen;
    case 12: return tmsHeadLen;
    case 13: return tmsValueLen;
    case 120: return resultRecLen;
    default: return 0;
    }
}

void storerecord(int16_t kind, const QByteArray& b) {
    auto& s = state();
    switch (kind) {
    case 2: s.curvebuf = CurveRec::decode(b); break;
    case 3: s.parambuf = ParamRec::decode(b); break;
    case 4: s.commentbuf = CommentRec::decode(b); break;
    case 5: s.tuningbuf = TuningRec::decode(b); break;
    case 6: s.commentbufx = CommentRecX::decode(b); break;
    case 7: s.weightbuf = WeightRec::decode(b); break;
    case 10: s.linheadbuf = b; break;
    case 11: s.linvaluebuf = b; break;
    case 12: s.tmsheadbuf = b; break;
    case 13: s.tmsvaluebuf = b; break;
    case 120: s.resultbuf = b; break;
    default: break;
    }
}

QString maskpath(int position) {
    const auto& s = state();
    switch (position) {
    case 1: return pointfile();
    case 2: return s.curfile2;
    case 3: return s.curfile3;
    case 4: return s.curfile4;
    case 5: return s.curfile5;
    default: return s.curfile6;
    }
}

} // namespace

int16_t masknumber(int position) {
    static constexpr int16_t numbers[] = {
        0, setfile_main, setfile_curves, setfile_params, setfile_comments, setfile_tunings, setfile_weights};
    return position >= 1 && position <= 6 ? numbers[position] : 0;
}

int16_t popen(int16_t errmode, const QString& name, int16_t filenum, const QString& mode, int16_t reclen,
              int16_t keepwritable) {
    auto& s = state();
    s.leafprocname = QStringLiteral("popen");
    if (nameRefused(name)) {
        showmsg(1, QStringLiteral("nom de fichier incorrect dans : ") + name, styleCritical, core::msg(98));
        s.fileerrflag = QStringLiteral("O");
        return 99;
    }
    const bool data = mode == QLatin1String("r") || mode == QLatin1String("b");
    const bool readonly =
        s.sharemode == 1 || (s.readonlyfile == 1 && keepwritable == 0) || (data && ownsetfile(name));
    if (errmode >= 1) {
        openone(filenum, name, mode, readonly, reclen);
        markslot(filenum, 1);
        return 0;
    }
    if (errmode < 0) {
        try {
            openone(filenum, name, mode, readonly, reclen);
        } catch (const rt::Error& e) {
            if (!alreadyOpenHere(e, filenum, name)) return static_cast<int16_t>(e.number());
        }
        markslot(filenum, 1);
        return 0;
    }
    return openreported(filenum, name, mode, readonly, reclen,
                        data ? QStringLiteral("datafile") : QStringLiteral("utilfile"));
}

int16_t opendataset(int16_t errmode, const QString& mask, int16_t reclen4) {
    const auto& s = state();
    static constexpr int lengths[] = {0, 0, curveRecLen, paramRecLen, 0, tuningRecLen, weightRecLen};
    int16_t result = 0;
    for (int pos = 1; pos <= 6; ++pos) {
        if (mask.mid(pos - 1, 1) != QLatin1String("1")) continue;
        const int n = masknumber(pos);
        const QString path = maskpath(pos);
        const bool readonly = s.sharemode == 1 || (pos == 1 && (s.readonlyfile == 1 || ownsetfile(path)));
        const QString mode = pos == 1 ? QStringLiteral("b") : QStringLiteral("r");
        const int reclen = pos == 4 ? reclen4 : lengths[pos];
        if (errmode != 0) {
            try {
                openone(n, path, mode, readonly, reclen);
            } catch (const rt::Error& e) {
                if (!alreadyOpenHere(e, n, path)) throw;
            }
            markslot(n, 1);
            continue;
        }
        const int16_t r = openreported(n, path, mode, readonly, reclen, QStringLiteral("datafiles"));
        if (r != 0) {
            result = r;
            if (isswitch(1)) return r; // abandoned: the module has ended
        }
    }
    return result;
}

int16_t getrec(int16_t reopen, int16_t filenum, int16_t pos16, int32_t pos32, int16_t& kind,
               const QString& mode) {
    auto& s = state();
    const int64_t pos = pos16 != 0 ? pos16 : pos32;
    if (reopen == 0 && filenum >= 0 && filenum <= 30 && s.fileslots[filenum] == 0) {
        switch (filenum) {
        case 1: opendataset(0, QStringLiteral("100000"), 0); break;
        case 2: opendataset(0, QStringLiteral("010000"), curveRecLen); break;
        case 3: opendataset(0, QStringLiteral("001000"), paramRecLen); break;
        case 4:
            opendataset(0, QStringLiteral("000100"),
                        s.extcomments == QLatin1String("1") ? commentRecXLen : commentRecLen);
            break;
        case 5: opendataset(0, QStringLiteral("000010"), tuningRecLen); break;
        case 7: opendataset(0, QStringLiteral("000001"), weightRecLen); break;
        default: break;
        }
    }
    int fn = filenum;
    if (mode == QLatin1String("r")) {
        if (reopen != 0) {
            if (filenum == 20 || filenum == 22)
                fn = 2;
            else if (filenum == 30 || filenum == 32)
                fn = 3;
            else if (filenum == 44 || filenum == 46)
                fn = 4;
        }
        const int len = kindlength(kind);
        if (len == 0) return 1;
        if (pos < 1 || pos > rt::fileLOF(fn) / len) return 0;
        storerecord(kind, rt::fileGet(fn, pos, len));
        return 0;
    }
    if (mode == QLatin1String("b")) {
        const int64_t lof = rt::fileLOF(fn);
        if (kind == 1) {
            if (pos >= 1 && pos + 1 <= lof) kind = rt::getI16(rt::fileGet(fn, pos, 2), 0);
            return 0;
        }
        const int len = kindlength(kind);
        if (len == 0) return 1;
        if (pos >= 1 && pos - 1 + len <= lof) storerecord(kind, rt::fileGet(fn, pos, len));
        return 0;
    }
    return 1;
}

void writeblankcomments() {
    const bool ext = state().commentlen == commentRecXLen;
    for (int16_t k = 1; k <= commentCount; ++k) {
        if (ext) {
            CommentRecX r;
            r.line = QString(200, QLatin1Char(' '));
            r.label = QString(10, QLatin1Char(' '));
            rt::filePut(setfile_comments, k, r.encode());
        } else {
            CommentRec r;
            r.line = QString(70, QLatin1Char(' '));
            r.label = QString(10, QLatin1Char(' '));
            rt::filePut(setfile_comments, k, r.encode());
        }
    }
}

QString getf4(int16_t recno, int16_t mode) {
    auto& s = state();
    const bool ext = s.extcomments == QLatin1String("1");
    if (s.fileslots[setfile_comments] == 0)
        popen(0, s.curfile4, setfile_comments, QStringLiteral("r"), ext ? commentRecXLen : commentRecLen, 0);
    int16_t kind = ext ? 6 : 4;
    getrec(1, ext ? 46 : 44, recno, 0, kind, QStringLiteral("r"));
    const QString label = ext ? s.commentbufx.label : s.commentbuf.label;
    if (mode == 2 && s.fileslots[setfile_comments] != 0) closefile(setfile_comments);
    return label;
}

void closefile(int16_t filenum) {
    if (filenum == 0) {
        closeallfiles();
        return;
    }
    rt::fileClose(filenum);
    markslot(filenum, 0);
}

int16_t fileok(const QString& path) {
    const int n = rt::FreeFile();
    const int16_t r = popen(-2, path, static_cast<int16_t>(n), QStringLiteral("i"), 0, 0);
    rt::fileClose(n);
    markslot(n, 0);
    return r;
}

bool fileexists(const QString& path) {
    const int n = rt::FreeFile();
    for (;;) {
        try {
            popen(2, path, static_cast<int16_t>(n), QStringLiteral("i"), 0, 0);
            rt::fileClose(n);
            markslot(n, 0);
            return true;
        } catch (const rt::Error& e) {
            if (e.number() == rt::errFileNotFound) return false;
            const FileErrNext next = fileerrdecision(e, path, QStringLiteral("testfile"));
            if (next == FileErrNext::Retry) continue;
            return false;
        }
    }
}

void killset() {
    closefile(0);
    auto& s = state();
    s.curfile.clear();
    for (QString* p : {&s.curfile2, &s.curfile3, &s.curfile4, &s.curfile5, &s.curfile6}) {
        if (p->isEmpty()) continue;
        rt::Kill(*p);
        p->clear();
    }
    dropworkspace();
}

void setmodif(int16_t filenum, bool flag) {
    auto& s = state();
    if (filenum < 0 || filenum >= static_cast<int>(s.modtable.size())) rt::raise(rt::errSubscript);
    if (flag) {
        notechanged();
        s.datamodified = 1;
        if (savemenuhook()) savemenuhook()(true);
    }
    s.modtable[filenum] = flag;
}

std::function<void(bool)>& savemenuhook() {
    static std::function<void(bool)> hook;
    return hook;
}

} // namespace core

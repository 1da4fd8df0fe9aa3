#include "zelmcurvano/core/openregroup.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A work file the open makes afresh (in a workspace that holds no change
// yet, or a series file's header and values): written in place and not
// synced, since nothing a kill would lose lies in it. Never through a link
// planted under a work file's name.
void writefreshfile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int e = errno;
        rt::raise(rt::openErrnoToErr(e, QFileInfo(path).absoluteDir().exists()));
    }
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(left, 1 << 22)));
        if (w < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            rt::raise(rt::errnoToErr(e));
        }
        p += w;
        left -= w;
    }
    if (::close(fd) != 0) rt::raise(rt::errnoToErr(errno));
}

QByteArray previousname(const QString& path) {
    return QFile::encodeName(path + QStringLiteral(".prev"));
}

void countabort() {
    auto& s = state();
    s.abortflag = QStringLiteral("O");
    s.cmdcount += 1;
}

// The error table's last three rows: the open is refused.
void refuse(int code) {
    if (code == rt::errOverflow)
        showmsg(1, msg(883), 16, msg(98));
    else if (code == rt::errSubscript || code == rt::errBadFileNameOrNumber)
        showmsg(1, msg(1115), 16, msg(98));
    else
        showmsg(1, msg(36), 16, msg(37));
    countabort();
    closefile(0);
    state().openresult = QStringLiteral("n");
}

bool fallbackcode(int code) {
    switch (code) {
    case 53:
    case 57:
    case 61:
    case 67:
    case 68:
    case 70:
    case 71: return true;
    default: return false;
    }
}

void enterfallback() {
    auto& s = state();
    s.fallbackmode = QStringLiteral("dro");
    s.fallbackfolder = fallbackroot();
    rt::makePrivateDir(s.fallbackfolder);
    dropworkspace();
}

// The folder that holds the companions (the set's own, or the fallback).
QString companionfolder() {
    return QFileInfo(companionbase()).absolutePath();
}

// Makes this instance's workspace where the companions go; raises rt::Error.
void makeworkspace() {
    auto& s = state();
    if (!s.workdir.isEmpty()) return;
    openworkspace(companionfolder(), s.curfile);
    markcounted(!s.lockname.isEmpty());
}

// The census again, from companions taken back from a crashed instance.
void recensus() {
    auto& s = state();
    s.parambuf =
        ParamRec::decode(rt::readFile(s.curfile3).left(paramRecLen).leftJustified(paramRecLen, '\0'));
    s.nbcourbes = s.parambuf.nbcurves;
    const bool ext = extendedcomments(s.parambuf.optflags);
    s.extcomments = ext ? QStringLiteral("1") : QStringLiteral("0");
    s.commentreclen = ext ? commentRecXLen : commentRecLen;
    s.commentlen = 25 * s.commentreclen;
    s.curveptsxy.assign(std::max<int>(s.nbcourbes, 0) + 1, 0);
    s.nbweights = 0;
    s.staleweights = 0;
    int16_t mode = 2;
    seekweights(mode);
    for (int f : {2, 3, 4, 5, 7}) setmodif(static_cast<int16_t>(f), true);
    if (!s.workcopy.isEmpty()) setmodif(setfile_main, true);
}

// Changes left by instances that ended without saving: each whole one is
// offered back (Yes takes it as this instance's unsaved work) or removed,
// never used unasked.
void offerleftovers(const QStringList& whole) {
    auto& s = state();
    for (const QString& dir : whole) {
        if (showmsg(1, core::leftovermsg(s.curfile), 36, msg(37)) == rt::btnYes) {
            try {
                if (adoptleftover(dir)) {
                    recensus();
                    sealworkspace(); // what was taken back is whole as it stands
                }
            } catch (const rt::Error& e) { errreport(ErrForm::Retry, e); }
            return; // any others stay for a later open
        }
        removeleftover(dir);
    }
}

// Damaged ones were kept aside: the user is told, and the set is as it was.
void telldamaged(const QStringList& kept) {
    for (const QString& dir : kept) showmsg(0, core::damagedleftovermsg(state().curfile, dir), 48, msg(37));
}

// Answer of message 902: true to work read-only; otherwise the open is ended.
bool acceptreadonly() {
    auto& s = state();
    if (showmsg(1, msg(902), 19, msg(37)) == rt::btnYes) {
        s.sharemode = 1;
        s.lockswitch = 0;
        return true;
    }
    countabort();
    s.regroupoff = QStringLiteral("o");
    closefile(0);
    s.curfile4.clear();
    s.curfile2.clear();
    s.curfile3.clear();
    s.curfile5.clear();
    return false;
}

QByteArray getbytes(int64_t pos, int64_t len) {
    if (len <= 0) return {};
    if (len > std::numeric_limits<int>::max()) rt::raise(rt::errOverflow);
    return rt::fileGet(setfile_main, pos, static_cast<int>(len));
}

// Position checks of the 16-bit header arithmetic.
void check16(int64_t v) {
    if (v > 32767 || v < -32768) rt::raise(rt::errOverflow);
}

// Steps of the .xy branch that write companions; raise rt::Error.
void unpackcompanions(int64_t lof) {
    auto& s = state();
    const QString base = companionbase();
    const int n = s.nbcourbes;
    const int reclen = s.commentreclen;
    // Comments.
    int64_t p = 62LL * n + 110 + 30LL * s.nbcoord + 14LL * s.nbweights;
    bool comments = lof > p + s.commentlen - 1;
    s.nbtunings = 0;
    if (comments) {
        s.curfile4 = workspacename(base, QLatin1Char('4'));
        writefreshfile(s.curfile4, getbytes(p, 25LL * reclen));
        p += 25LL * reclen;
    } else {
        showmsg(0, msg(839), 32, msg(37));
    }
    // Tunings: whole 46-byte records only; the first twenty are kept.
    s.curfile5 = workspacename(base, QLatin1Char('5'));
    s.tuningfile = s.curfile5;
    if (comments) {
        int64_t q = p + 2;
        const int64_t r = lof - (q - 1);
        bool go = true;
        if (r > 0 && r % tuningRecLen != 0) showmsg(0, msg(861), 64, msg(37));
        if (r < -1 && showmsg(1, msg(863), 36, msg(58)) != rt::btnYes) {
            countabort();
            closefile(0);
            rt::raise(0);
        }
        const int64_t whole = r > 0 ? r / tuningRecLen : 0;
        if (go && whole > 0) {
            s.nbtunings = static_cast<int16_t>(std::min<int64_t>(whole, 32767));
            const int keep = static_cast<int>(std::min<int64_t>(whole, maxTuningsKept));
            const QByteArray all = getbytes(q, int64_t(keep) * tuningRecLen);
            QByteArray kept;
            for (int i = 0; i < keep; ++i) {
                const QByteArray rec = all.mid(i * tuningRecLen, tuningRecLen);
                if (rec.at(42) != '*') kept += rec;
            }
            writefreshfile(s.curfile5, kept);
        }
    }
    // Curves and parameters.
    s.curfile2 = workspacename(base, QLatin1Char('2'));
    writefreshfile(s.curfile2, getbytes(104, 62LL * n));
    s.curfile3 = workspacename(base, QLatin1Char('3'));
    writefreshfile(s.curfile3, getbytes(1, paramRecLen));
    unpackweights();
}

void openxy(int64_t lof) {
    auto& s = state();
    // What crashed instances left: their counts come back before ours is taken.
    // A session that could not work beside the set left its work in the
    // fallback folder: it is this set's too.
    const QString here = QFileInfo(s.curfile).absolutePath();
    const QStringList locks = setlocknames();
    Leftovers left = sweepleftovers(here, s.curfile, locks);
    if (const QString fb = fallbackroot(); QFileInfo(fb).isDir() && QDir(fb).absolutePath() != here) {
        const Leftovers there = sweepleftovers(fb, s.curfile, locks);
        left.whole += there.whole;
        left.damaged += there.damaged;
    }
    // Whichever way the open ends, the leftovers not taken are let go.
    const struct Release {
        ~Release() { releaseleftovers(); }
    } release;
    telldamaged(left.damaged);
    // The lock: every open counts, read-only ones included.
    const int16_t lk = lockopen();
    if (lk == 0 && isswitch(1)) {
        finmodule();
        return;
    }
    if (lk < 0) {
        const int code = -lk;
        if (code == rt::errPathFileAccess) {
            if (!acceptreadonly()) return;
            s.lockname.clear();
        } else if (fallbackcode(code)) {
            enterfallback();
            if (lockopen() == 0 && isswitch(1)) {
                finmodule();
                return;
            }
        } else {
            refuse(code);
            return;
        }
    }
    try {
        s.parambuf = ParamRec::decode(getbytes(1, paramRecLen));
        s.nbcourbes = s.parambuf.nbcurves;
        check16(62LL * s.nbcourbes + 106);
        if (s.nbcourbes < 0) rt::raise(rt::errBadRecordNumber);
        s.curveptsxy.assign(s.nbcourbes + 1, 0);
        s.curvewts.assign(s.nbcourbes + 1, 0);
        s.curvewt1.assign(s.nbcourbes + 1, 0);
        s.nbweights = 0;
        s.staleweights = 0;
        if (extendedcomments(s.parambuf.optflags)) {
            s.extcomments = QStringLiteral("1");
            s.commentlen = 5300;
            s.commentreclen = commentRecXLen;
        } else {
            s.extcomments = QStringLiteral("0");
            s.commentlen = 2050;
            s.commentreclen = commentRecLen;
        }
        int16_t mode = 1;
        seekweights(mode);
        if (s.nbcoord < 0 || s.nbweights < 0) rt::raise(rt::errBadRecordNumber);
        for (int c = 1; c <= s.nbcourbes; ++c)
            if (s.curveptsxy[c] < 0 || s.curvewts[c] < 0) rt::raise(rt::errBadRecordNumber);
    } catch (const rt::Error& e) {
        refuse(e.number());
        releaseset();
        return;
    }
    // Counts the file cannot hold are refused before anything is sized or written by them.
    if (30LL * s.nbcoord + 14LL * s.nbweights > lof) {
        refuse(rt::errBadRecordNumber);
        releaseset();
        return;
    }
    for (;;) {
        try {
            makeworkspace();
            unpackcompanions(lof);
            break;
        } catch (const rt::Error& e) {
            if (e.number() == 0) return; // the user ended the open
            if (s.fallbackmode.isEmpty() &&
                (fallbackcode(e.number()) || e.number() == rt::errPathFileAccess)) {
                if (e.number() == rt::errPathFileAccess && s.sharemode != 1 && !acceptreadonly()) return;
                enterfallback();
                if (s.lockname.isEmpty() && s.lockdeclined != QLatin1String("o")) {
                    if (lockopen() == 0 && isswitch(1)) {
                        finmodule();
                        return;
                    }
                }
                continue;
            }
            refuse(e.number());
            releaseset();
            return;
        }
    }
    s.checkcaller = QStringLiteral("openregroup");
    checkxyfile();
    s.checkcaller.clear();
    closefile(setfile_main);
    if (isswitch(1)) return;
    if (!left.whole.isEmpty()) offerleftovers(left.whole);
    s.openresult = QStringLiteral("o");
}

// The .tms and .lin branches: the header goes to B, the values to B + W/Y.
void openseries(bool tms, int64_t lof) {
    auto& s = state();
    // Saves of this file killed midway left their scratch folders.
    const Leftovers left = sweepleftovers(QFileInfo(s.curfile).absolutePath(), s.curfile, {});
    for (const QString& dir : left.whole) removeleftover(dir);
    telldamaged(left.damaged);
    const QString b0 = s.curfolder;
    QFile::remove(b0);
    if (!s.curfile2.isEmpty()) QFile::remove(s.curfile2);
    s.curfile = s.chosenpath.isEmpty() ? s.curfile : s.chosenpath;
    s.curfilename = s.titlefile.left(s.titlefile.size() - 4);
    s.curfolder = b0;
    s.curfile2 = s.curfolder + (tms ? QLatin1Char('W') : QLatin1Char('Y'));
    const QString base = s.curfolder;
    try {
        const QByteArray head = getbytes(1, tms ? tmsHeadLen : linHeadLen);
        int64_t count = 0;
        int64_t expected = 0;
        if (tms) {
            const QChar letter = QChar::fromLatin1(head.at(5));
            if (letter != QLatin1Char('M') && letter != QLatin1Char('T') && letter != QLatin1Char('S')) {
                showmsg(1, msg(36), 16, msg(37));
                closefile(setfile_main);
                s.openresult = QStringLiteral("n");
                return;
            }
            count = rt::getI16(head, 6);
            expected = 8 * count + 13;
        } else {
            const int64_t nx = rt::getI16(head, 5), ny = rt::getI16(head, 7);
            count = nx + ny + nx * ny;
            expected = 8 * count + 14;
        }
        check16(expected);
        if (count < 0) rt::raise(rt::errOverflow);
        writefreshfile(base, head);
        if (lof != expected) {
            const QString q =
                msg(877) + QString::number(lof - expected) + QLatin1Char(' ') + msg(755) + s.curfile;
            if (showmsg(1, q, 36, msg(37)) != rt::btnYes) {
                closefile(setfile_main);
                s.openresult = QStringLiteral("n");
                return;
            }
        }
        // Values: only the whole records the file holds.
        const int64_t first = tms ? 14 : 15;
        const int64_t held = std::max<int64_t>(0, (lof - (first - 1)) / 8);
        writefreshfile(s.curfile2, getbytes(first, 8 * std::min(count, held)));
    } catch (const rt::Error& e) {
        if (e.number() == rt::errOverflow) {
            if (s.modid != QStringLiteral("détection")) {
                showmsg(1, msg(862), 16, msg(58));
                countabort();
                closefile(0);
                return;
            }
        } else if (!errreport(ErrForm::Retry, e)) {
            return;
        }
    }
    s.setkind = tms ? QStringLiteral("deseas") : QStringLiteral("linrelat");
    closefile(setfile_main);
    closefile(setfile_curves);
    closefile(setfile_params);
    s.openresult = QStringLiteral("o");
}

// Releases the set still named from an earlier open, unless a merge keeps it.
void releaseprevious() {
    auto& s = state();
    bool release = true;
    if (s.modid == QLatin1String("fusion")) {
        const QString cur = s.mergecurrent >= 1 && s.mergecurrent <= s.mergepaths.size()
                                ? s.mergepaths.at(s.mergecurrent - 1)
                                : QString();
        if (cur.isEmpty())
            release = false;
        else if (cur.size() <= 3) {
            showmsg(0, msg(58), 48, msg(37));
            release = false;
        } else if (workspaceof(cur)) {
            release = false;
        }
    }
    bool changed = s.datamodified != 0;
    for (bool m : s.modtable) changed = changed || m;
    if (release && changed && !s.workdir.isEmpty()) {
        // Changes no save could write: the workspace stays for the next open of
        // that set to offer back, and this instance counts out of its lock.
        lockcountout();
        detachworkspace();
        for (QString* p : {&s.curfile2, &s.curfile3, &s.curfile4, &s.curfile5, &s.curfile6, &s.tuningfile})
            p->clear();
        s.modtable.fill(false);
        s.datamodified = 0;
    } else if (release) {
        releaseset();
    }
    s.mergekeep.clear();
}

} // namespace

void writewholefile(const QString& path, const QByteArray& bytes) {
    writewholefiles({{path, bytes}});
}

void writewholefiles(const std::vector<std::pair<QString, QByteArray>>& files, bool keep) {
    // A name held by anything but a plain file of the user is not a work
    // file of ours: it is neither replaced nor written through.
    for (const auto& f : files)
        if (!rt::isOwnFileSlot(f.first)) rt::raise(rt::errFileExists);
    std::vector<std::unique_ptr<rt::StagedFile>> staged;
    for (const auto& [path, bytes] : files) staged.push_back(std::make_unique<rt::StagedFile>(path, bytes));
    for (size_t i = 0; i < files.size(); ++i) {
        if (keep) {
            const QByteArray prev = previousname(files[i].first);
            ::unlink(prev.constData());
            ::link(QFile::encodeName(files[i].first).constData(), prev.constData());
        }
        staged[i]->put(false);
    }
    if (!files.empty()) rt::syncFolder(files.front().first);
}

bool takeprevious(const QString& path, const QByteArray& bytes) {
    const QByteArray prev = previousname(path);
    struct stat st {};
    if (::lstat(prev.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
        return false;
    QFile f(QFile::decodeName(prev));
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) return false;
    try {
        rt::noteChange(path, rt::Change::Replace);
    } catch (const rt::Error&) { return false; }
    if (::rename(prev.constData(), QFile::encodeName(path).constData()) != 0) return false;
    rt::syncFolder(path);
    rt::reopenReplaced(path);
    return true;
}

void openregroup() {
    auto& s = state();
    s.openresult.clear();
    s.fallbackmode.clear();
    s.regroupoff.clear();
    releaseprevious();
    s.datechecked[1] = 0; // the date labels check the new set's date parameters again
    s.nbcoord = 0;
    s.opennamepart = QFileInfo(s.curfile).fileName();
    // The set itself, as file 1.
    int16_t r = popen(-1, s.curfile, setfile_main, QStringLiteral("b"), 0, 0);
    if (r == rt::errPathFileAccess || r == rt::errPermissionDenied) {
        if (!acceptreadonly()) return;
        r = popen(-1, s.curfile, setfile_main, QStringLiteral("b"), 0, 0);
    }
    if (r != 0) r = popen(0, s.curfile, setfile_main, QStringLiteral("b"), 0, 0);
    if (r != 0 || isswitch(4)) {
        if (!isswitch(1)) countabort();
        closefile(setfile_main);
        s.openresult = QStringLiteral("n");
        return;
    }
    const int64_t lof = rt::fileLOF(setfile_main);
    if (lof == 0) {
        countabort();
        closefile(setfile_main);
        return;
    }
    const QByteArray head = getbytes(1, std::min<int64_t>(lof, 13));
    const bool tms = head.mid(8, 4) == "deas";
    const bool lin = !tms && head.mid(9, 4) == "linr";
    if (tms || lin) {
        if (s.curfolder.right(4).toUpper() == (tms ? QLatin1String(".TMS") : QLatin1String(".LIN")))
            s.curfolder.chop(4);
        // B is a work file that the open deletes: it must never be the data file itself.
        if (QFileInfo(s.curfolder).absoluteFilePath() == QFileInfo(s.curfile).absoluteFilePath()) {
            const QFileInfo fi(s.curfile);
            s.curfolder = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
        }
        openseries(tms, lof);
        return;
    }
    s.curfolder.chop(3);
    s.setkind.clear(); // an .xy set: the kind of an earlier .tms or .lin open must not stay
    openxy(lof);
}

int32_t seekweights(int16_t& mode) {
    auto& s = state();
    const int n = s.nbcourbes;
    if ((int)s.curvewts.size() < n + 1) s.curvewts.assign(n + 1, 0);
    if ((int)s.curvewt1.size() < n + 1) s.curvewt1.assign(n + 1, 0);
    int64_t points = 0, weights = s.nbweights;
    QByteArray curves;
    if (mode == 1)
        curves = getbytes(104, 62LL * n);
    else if (mode == 2) {
        if ((int)s.curvepts.size() < n + 1) s.curvepts.assign(n + 1, 0);
        curves = rt::readFile(s.curfile2).left(62 * n);
        curves.append(QByteArray(62 * n - curves.size(), '\0'));
    }
    if (mode == 1 || mode == 2) {
        for (int c = 1; c <= n; ++c) {
            s.curvewt1[c] = static_cast<int32_t>(weights + 1);
            const int32_t np = rt::getI32(curves, 62 * (c - 1));
            const int32_t nw = rt::getI32(curves, 62 * (c - 1) + 48);
            if (mode == 1)
                s.curveptsxy[c] = np;
            else
                s.curvepts[c] = np;
            s.curvewts[c] = nw;
            points += np;
            weights += nw;
            if (points > std::numeric_limits<int32_t>::max() ||
                weights > std::numeric_limits<int32_t>::max() ||
                points < std::numeric_limits<int32_t>::min() || weights < std::numeric_limits<int32_t>::min())
                rt::raise(rt::errOverflow);
        }
        s.nbweights = static_cast<int32_t>(weights);
    }
    s.weighted = s.nbweights >= 1 ? QStringLiteral("O") : QStringLiteral("n");
    if (mode == 1) {
        s.nbcoord += static_cast<int32_t>(points);
        return s.nbcoord;
    }
    return mode == 2 ? static_cast<int32_t>(points) : 0;
}

void unpackweights() {
    auto& s = state();
    s.curfile6 = companionname(QLatin1Char('7'));
    const int64_t pos = 62LL * s.nbcourbes + 108 + 30LL * s.nbcoord;
    const int64_t held = std::max<int64_t>(0, (rt::fileLOF(setfile_main) - (pos - 1)) / weightRecLen);
    const int64_t len = weightRecLen * std::min<int64_t>(s.nbweights, held);
    // File to file: a large section never passes through a fresh buffer.
    const int src =
        ::open(QFile::encodeName(rt::fileOpenPath(setfile_main)).constData(), O_RDONLY | O_CLOEXEC);
    if (src < 0 || len <= 0) {
        if (src >= 0) ::close(src);
        writefreshfile(s.curfile6, getbytes(pos, len));
        return;
    }
    const QByteArray name = QFile::encodeName(s.curfile6);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int e = errno;
        ::close(src);
        rt::raise(rt::openErrnoToErr(e, QFileInfo(s.curfile6).absoluteDir().exists()));
    }
    try {
        copybytes(src, pos - 1, fd, len);
    } catch (...) {
        ::close(src);
        ::close(fd);
        throw;
    }
    ::close(src);
    if (::close(fd) != 0) rt::raise(rt::errnoToErr(errno));
}

void checkxyfile() {
    auto& s = state();
    const int n = s.nbcourbes;
    const bool opened = s.fileslots[setfile_main] != 0;
    const int64_t lof = opened ? rt::fileLOF(setfile_main) : rt::FileLen(s.curfile);
    const int64_t h = 111 + 62LL * n + 14LL * s.nbweights + 25LL * s.commentreclen + 46LL * s.nbtunings;
    const int64_t x = lof - h;
    const bool gridnew = s.modid == QLatin1String("grille") && s.openexisting == QLatin1String("n");
    auto hasdata = [&] {
        showmsg(0, msg(1126), 16, QStringLiteral("information"));
        s.newfilehasdata = QStringLiteral("o");
        countabort();
    };
    int64_t np = 0;
    if (x > 0) {
        np = x / 30;
        if (x % 30 == 0 && gridnew) {
            hasdata();
            return;
        }
    } else {
        np = (lof - (62LL * n + 103)) / 30;
    }
    if (np <= 0) return;
    // Read from the companion itself: one Get of several 62-byte records
    // from the open file #2 is refused as a bad record length.
    const QByteArray curves = rt::readFile(s.curfile2).left(62 * n);
    int64_t sum = 0;
    for (int c = 0; c < n && (c + 1) * 62 <= curves.size(); ++c) sum += rt::getI32(curves, 62 * c);
    const bool ask = s.checkcaller == QLatin1String("openregroup");
    if (sum <= 0) {
        if (s.parambuf.status == QLatin1String("88888")) {
            if (s.modid == QLatin1String("grille"))
                s.gridempty = QStringLiteral("o");
            else {
                showmsg(0, msg(1095), 16, QStringLiteral("information"));
                countabort();
            }
        } else if (gridnew) {
            s.gridempty = QStringLiteral("o");
        } else {
            showmsg(0, msg(1080), 16, QStringLiteral("information"));
            countabort();
        }
        return;
    }
    if (np > sum) {
        if (ask && showmsg(1, msg(977), 68, QStringLiteral("information")) != rt::btnYes) {
            countabort();
            return;
        }
        s.nbptrecs = static_cast<int32_t>(sum);
    } else if (np < sum) {
        if (ask && showmsg(1, msg(976), 276, QStringLiteral("information")) != rt::btnYes) {
            countabort();
            return;
        }
        s.nbptrecs = static_cast<int32_t>(np);
    } else {
        s.nbptrecs = static_cast<int32_t>(np);
        if (gridnew) hasdata();
    }
}

} // namespace core

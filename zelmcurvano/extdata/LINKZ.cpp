/*
 * Runs the whole spreadsheet link: proglink calls linkrun, which chooses source and destination,
 * opens the conversation, reads the rows into point records through ddeintegrate, settles the
 * counts, writes parameters and curves, and saves. Progress lives in the shared link state and in
 * core's state, above all nbcourbes, nbcoord, oldpoints and the destination flags. Helpers often
 * return nothing on an abandon, so their caller must test the switches or abortflag before going
 * on. Once a destination is chosen, dropdestination undoes an incomplete transfer. Run-time errors
 * end up in proglink, which decides whether linkrun starts again and where.
 */
#include "zelmcurvano/extdata/LINKZ.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/feuille9.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/choosers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace extdata {

namespace {

// Message-box values are added into one number: mbYesNo + icQuestion + defButton2 is 4 + 32 + 256
// = 292.
constexpr int16_t mbOKCancel = 1, mbYesNo = 4, icStop = 16, icQuestion = 32, icInfo = 64, defButton2 = 256;

using core::msg;
bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

// A whole number from 1 to max asked with inputdlg: 0 given (in `value`), 1
// closed, 2 given up (annulrun).
int asknumber(const QString& prompt, const QString& title, const QString& dflt, int32_t max, int32_t& value) {
    // Each further turn offers dflt again, not the refused text. value is written by an accepted
    // answer alone, so after 1 or 2 the caller still has its old number.
    for (;;) {
        QString a = messages::inputdlg(prompt, title, dflt, 0, 0);
        if (core::isswitch(3)) return 1;
        if (a.isEmpty()) {
            if (core::showmsg(1, msg(118) + core::crlf + msg(97), mbYesNo, msg(99)) == rt::btnYes) continue;
            core::annulrun();
            return 2;
        }
        QString r;
        try {
            // checknum gets the text itself and answers with a word; an error it throws is turned
            // into another refusal, so a number too long to convert leads to the retry question.
            r = core::checknum(a, 1, max);
        } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
        if (r != QLatin1String("ok")) {
            if (core::showmsg(1, msg(337), mbYesNo, msg(98)) == rt::btnYes) continue;
            core::annulrun();
            return 2;
        }
        value = int32_t(rt::CDbl(a));
        return 0;
    }
}

// A name asked with inputdlg; an empty one asks 97, whose No keeps it.
// False when the window was closed.
bool askname(const QString& prompt, const QString& title, const QString& dflt, QString& out) {
    for (;;) {
        out = messages::inputdlg(prompt, title, dflt, 0, 0);
        if (core::isswitch(3)) return false;
        if (!out.isEmpty()) return true;
        if (core::showmsg(1, msg(97), mbYesNo, msg(98)) != rt::btnYes) return true;
    }
}

// The link window picks the source file and its application; the position
// of the application in the table is kept for the next showing.
void choosewithwindow() {
    showlinkwindow();
    if (core::isswitch(1)) return;
    State& s = state();
    for (int i = 0; i <= 10; ++i)
        if (s.linkappname == s.linkapplist[size_t(i)]) s.linkappidx = int16_t(i);
}

// The records of the point area moved from their place for `from` curves to
// their place for `to` curves; read whole first, so nothing is overwritten.
void movepoints(int16_t from, int16_t to, int32_t count) {
    if (count <= 0 || from == to) return;
    auto& c = core::state();
    const int16_t keep = c.nbcourbes;
    // getpoints and putpoints find the point area from nbcourbes, so the count is lent to them and
    // put back. By linkdestset's 62 bytes a curve, going from 2 to 4 curves moves the points 124
    // bytes on.
    c.nbcourbes = from;
    const QByteArray recs = core::getpoints(1, count);
    c.nbcourbes = to;
    core::putpoints(1, recs);
    c.nbcourbes = keep;
}

// The set in use holds changes not yet in its file.
bool unsavedwork() {
    const auto& c = core::state();
    if (c.curfile.isEmpty()) return false;
    bool changed = c.datamodified != 0;
    for (bool b : c.modtable) changed = changed || b;
    return changed;
}

// Abandon of the transfer (Cancel at 1447, 1448, 530).
void abandon() {
    core::state().cmdcount += 1;
    core::state().abortflag = QStringLiteral("O");
    closelinkwin();
}

} // namespace

std::function<void()>& linkwindowhook() {
    static std::function<void()> hook = choosewithwindow;
    return hook;
}

std::function<void()>& savewaithook() {
    static std::function<void()> hook = [] {
        QElapsedTimer t;
        t.start();
        // Events are handled during the ten seconds, so the program's windows keep responding
        // while endlink waits to ask again.
        while (t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(20);
        }
    };
    return hook;
}

bool knownservice() {
    const QString& s = state().ddeservice;
    return is(s, "excel") || is(s, "123w") || is(s, "soffice");
}

QString cellitem(int16_t row, int col) {
    const State& s = state();
    const QString r = QString::number(row);
    // For row 5 and column 3 the forms are A:c5, sheet1.c5 and, for other services, l5c3. The
    // letter is counted from 'a', so the lettered forms hold for columns 1 to 26; the transfer
    // uses 2 to 5.
    if (is(s.ddeservice, "123w")) return s.linksheet + QLatin1Char(':') + QChar('a' + col - 1) + r;
    if (is(s.ddeservice, "soffice")) return s.linksheet + QLatin1Char('.') + QChar('a' + col - 1) + r;
    return QLatin1Char('l') + r + QLatin1Char('c') + QString::number(col);
}

void closelinkwin() {
    if (forms::Form* w = messages::existingWindow(9); w && w->isLoaded()) {
        int16_t n = 9;
        messages::unloadform(n);
    }
}

// Returns 5062 when the user goes back to the beginning, else 0, which also covers an abandon: the
// caller must read the switches. Code 5290 comes from the count check after a transfer, where the
// destination is settled and only the sizes are asked again.
int16_t celladdress(int16_t code) {
    State& s = state();
    bool keep = false;
    if (code != 5290 && !is(core::state().callctx, "grille")) {
        // linkdimsdone is still "o" when linkrun comes round again without its Start branch; Yes
        // then keeps both destination and sizes.
        if (is(s.linkdimsdone, "o") &&
            core::showmsg(1, msg(496), mbYesNo + icQuestion, msg(497)) == rt::btnYes)
            keep = true;
        if (!keep) {
            linkdestset();
            if (is(s.destabandon, "o")) return 5062;
            if (core::isswitch(1) || core::isswitch(4)) return 0;
        }
    }
    if (!keep) {
        linkdims();
        if (core::isswitch(1) || core::isswitch(3)) {
            closelinkwin();
            return 0;
        }
    }
    // The link is first set on the top left cell, written in the way the service expects;
    // ddeintegrate later asks cell by cell.
    QString first = QStringLiteral("l1c1");
    if (is(s.ddeservice, "123w") || is(s.ddeservice, "1-2-3"))
        first = QStringLiteral("a:a1");
    else if (is(s.ddeservice, "soffice"))
        first = QStringLiteral("a1");
    else if (!knownservice())
        core::showmsg(0, msg(498), 48, msg(11));
    setlinkitem(linkformcode, first);
    return 0;
}

void ddeintegrate(int32_t& first) {
    State& s = state();
    auto& c = core::state();
    // oldpoints becomes the number of the last record filled: it starts just before first and
    // grows with each written point. From first = 5, ten rows leave 14, which linkrun compares
    // with nbcoord.
    s.oldpoints = first - 1;
    QElapsedTimer clock;
    clock.start();
    bool curvesilent = false, pointsilent = false;
    // An existing file still has its points placed for linkoldcurves curves. The rows are written
    // in that layout, and linkrun moves the whole area to the new count once the totals agree.
    const int16_t layout = is(s.destexisting, "o") ? s.linkoldcurves : c.nbcourbes;
    const int16_t keepcurves = c.nbcourbes;

    // One cell's text, or nothing when the user gave up.
    auto readcell = [&](int16_t row, int col, const QString& title) -> std::optional<QString> {
        const QString item = cellitem(row, col);
        for (;;) {
            if (!knownservice()) core::showmsg(0, msg(498), 48, msg(11));
            bool got = requestlinkitem(linkformcode, item);
            // A refusal is the application's answer, not a time-out: the
            // cell is named below as one that cannot be read.
            if (!got && !lastrequestrefused()) {
                // A late answer is asked once more; a second one counts as a time-out.
                s.timeoutcount += 1;
                s.timeoutflag = QStringLiteral("o");
                got = requestlinkitem(linkformcode, item);
                if (!got && !lastrequestrefused()) s.timeoutcount += 1;
            }
            if (got) {
                QString t = s.linktext;
                if (t.isEmpty()) t = QStringLiteral("0");
                if (core::isnumber(t)) return t;
            }
            // Cancel gives the cell up and the transfer ends. OK asks a second question: Yes reads
            // the cell again, No comes back to the first, so a cell is never skipped.
            for (;;) {
                const int16_t a =
                    core::showmsg(1, msg(517) + item + msg(518), mbOKCancel + icQuestion, title);
                if (a != rt::btnOK) {
                    c.cmdcount += 1;
                    closelinkwin();
                    return std::nullopt;
                }
                if (core::showmsg(1, msg(519), mbYesNo + icQuestion, msg(520)) == rt::btnYes) break;
            }
        }
    };

    for (int32_t r = s.linkfirstrow; r <= s.linklastrow; ++r) {
        // The status is renewed at rows whose number is a multiple of 10. From first row 2, row 10
        // has 8 rows behind it; 4 seconds then show as 0.50 per line. The test for 0 covers a link
        // that starts on row 10.
        if (r % 10 == 0) {
            const double elapsed = std::round(clock.elapsed() / 1000.0);
            const double perline = s.linkrowsdone > 0 ? elapsed / s.linkrowsdone : 0.0;
            s.statustext = msg(838) + QStringLiteral(" ; tm/line : ") + QString::number(perline, 'f', 2) +
                           QStringLiteral(" ; timeouts : ") + QString::number(s.timeoutcount);
        }
        // The record follows the rows done, not the row number, and must be taken before the count
        // goes up: first = 5 gives 5, 6, 7. linkrun sets linkrowsdone to 0 beforehand.
        const int32_t record = first + s.linkrowsdone;
        s.linkrowsdone += 1;
        const auto x = readcell(int16_t(r), 2, msg(98));
        if (!x) return;
        const auto y = readcell(int16_t(r), 3, msg(98));
        if (!y) return;
        const auto cn = readcell(int16_t(r), 4, QStringLiteral("message d'erreur"));
        if (!cn) return;
        const auto pn = readcell(int16_t(r), 5, msg(98));
        if (!pn) return;
        // Starts as a copy of pointbuf, so the fields the sheet does not supply keep the buffer's
        // values.
        core::PointRec p = c.pointbuf;
        p.x = rt::CDbl(*x);
        p.y = rt::CDbl(*y);
        int32_t n = int32_t(std::llround(rt::CDbl(*cn)));
        // With 3 curves declared, 0 or 7 becomes curve 3. The question comes once per transfer;
        // after OK later rows are changed without asking.
        if (n < 1 || n > c.nbcourbes) {
            if (!curvesilent) {
                if (core::showmsg(1, msg(1447), mbOKCancel, msg(45)) != rt::btnOK) {
                    abandon();
                    return;
                }
                curvesilent = true;
            }
            n = c.nbcourbes;
        }
        p.curve = int16_t(n);
        const double pv = rt::CDbl(*pn);
        // A number such as 3e9 does not fit int32_t, so it is clamped to 2147483647 before the
        // conversion.
        const int32_t pt = pv > 2147483647.0    ? 2147483647
                           : pv < -2147483647.0 ? -2147483647
                                                : int32_t(std::llround(pv));
        // declared is what linkdims recorded for this curve; a number above it is still stored,
        // but sets badnumflag, which linkrun looks at after the transfer.
        const int32_t declared = size_t(n) < c.curvepts.size() ? c.curvepts[size_t(n)] : 0;
        if (pt > declared && !pointsilent) {
            if (core::showmsg(1, msg(1448), mbOKCancel, msg(45)) != rt::btnOK) {
                abandon();
                return;
            }
            pointsilent = true;
        }
        p.point = pt;
        if (pt > s.linkmaxpts || pt > declared) s.badnumflag = QStringLiteral("o");
        c.pointbuf = p;
        // putpoint works with the layout count; the declared one is put back whether it succeeds
        // or throws.
        c.nbcourbes = layout;
        // Set before the write, so that a write which fails halfway still counts as having touched
        // the destination for dropdestination.
        s.destwritten = true;
        try {
            core::putpoint(record, p);
        } catch (...) {
            c.nbcourbes = keepcurves;
            throw;
        }
        c.nbcourbes = keepcurves;
        s.oldpoints += 1;
    }
    core::setmodif(core::setfile_main, true);
}

namespace {

bool anyfileopen() {
    for (int n = 1; n <= 255; ++n)
        if (rt::fileIsOpen(n)) return true;
    return false;
}

// The run-time error that making a file of this name meets, 0 when it can be
// made or is there already; a name the file system refuses is error 52 or 64.
// Nothing is left behind.
int namefault(const QString& path) {
    if (path.contains(QChar(0))) return rt::errBadFileNameOrNumber;
    const QByteArray n = QFile::encodeName(path);
    // O_EXCL makes the call fail on an existing file instead of opening it, so the unlink below
    // can only remove the empty file made here.
    const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(n.constData());
        return 0;
    }
    if (errno == EEXIST) return 0;
    return rt::openErrnoToErr(errno, QFileInfo(path).absoluteDir().exists());
}

} // namespace

void linkdestset() {
    State& s = state();
    auto& c = core::state();
    if (is(c.callctx, "grille")) return;
    // Cleared before the questions, so that a later reader sees this choice's flags and not those
    // of an earlier link.
    s.destabandon.clear();
    s.destwritten = false;
    s.destunsaved = false;
    messages::cdlsetflags(6, 4098, QStringLiteral("save"));
    if (core::showmsg(1, msg(865), mbYesNo + icQuestion, msg(866)) == rt::btnYes) {
        services::choosedataset();
        if (core::isswitch(1) || c.curfile.isEmpty()) {
            s.destabandon = QStringLiteral("o");
            return;
        }
        s.destexisting = QStringLiteral("o");
        // Must be noted before the transfer, which raises the change marks itself; dropdestination
        // needs to know whether there was earlier work to keep.
        s.destunsaved = unsavedwork();
    } else {
        s.destexisting = QStringLiteral("n");
        linknewset();
        if (core::isswitch(1)) return;      // Cancel at 499: the command is abandoned
        if (is(s.destabandon, "o")) return; // Cancel at 528: back to the beginning
    }
    // The record length depends on the set's comment format and must be right before opendataset
    // and the size sum below use it.
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    if (is(s.destexisting, "n")) { core::opennewworkspace(); }
    core::opendataset(0, QStringLiteral("111100"), c.commentlen);
    if (core::isswitch(4)) return;
    if (is(s.destexisting, "o")) {
        linkcountpts();
        // What is not point records: 111 fixed bytes and the curve, weight, comment and tuning
        // records. The rest is divided by 30 bytes a point: 300 bytes left over mean 10 points,
        // nothing left over means 0.
        const int64_t other =
            101 + 10 + 62LL * c.nbcourbes + 14LL * c.nbweights + 25LL * c.commentlen + 46LL * c.nbtunings;
        const int64_t len = rt::FileLen(c.curfile);
        s.oldpoints = len > other ? int32_t(std::llround(double(len - other) / 30.0)) : 0;
    } else {
        s.oldpoints = 0;
    }
}

void linknewset() {
    State& s = state();
    auto& c = core::state();
    auto& m = messages::state();
    for (;;) {
        c.dialogbusy = QStringLiteral("o");
        rt::FileRequest r;
        r.kind = rt::FileRequest::Save;
        r.filter = QStringLiteral("ficher curvano (*.xy)|*.xy|tous fichiers (*.*)|*.*");
        r.filterIndex = 1;
        r.initDir = s.linkfiledir;
        r.defaultExt = QStringLiteral("xy");
        r.flags = 2;
        const rt::FileReply rep = rt::fileSeam().ask(r);
        c.dialogbusy = QStringLiteral("n");
        QString p = rep.cancelled ? QString() : rep.path;
        m.dlgresult[1] = p;
        if (p.isEmpty()) {
            // Nothing is made before a name is given; Cancel goes back to the start.
            if (core::showmsg(1, msg(499), mbOKCancel + icStop, msg(118)) == rt::btnOK) continue;
            c.abortflag = QStringLiteral("O");
            return;
        }
        // The test ignores case: "a.XY" stays, "a.txt" becomes "a.txt.xy". From here on the last
        // three characters are the ending, which the cuts below rely on.
        if (p.right(3).toUpper() != QLatin1String(".XY")) p += QStringLiteral(".xy");
        // A name the system refuses: chosen again, or back to the beginning
        // of the link, before anything of the set in use is let go.
        if (const int e = namefault(p); e == rt::errBadFileNameOrNumber || e == rt::errBadFileName) {
            if (core::showmsg(1, msg(528), mbOKCancel + icStop, msg(98)) == rt::btnOK) continue;
            s.destabandon = QStringLiteral("o");
            return;
        }
        // The set in use gives way to the new one: counted out of its lock,
        // its unsaved work kept for its next open. The user is told that its
        // files, and any other open, close.
        if (!c.curfile.isEmpty() || anyfileopen())
            core::showmsg(0, msg(900), icInfo, QStringLiteral("information"));
        // Must come before curfile is replaced, while it still names the set to let go.
        if (!c.curfile.isEmpty()) core::letgoofset();
        core::closefile(0);
        c.curfile = p;
        c.titlefile = core::filepart(p);
        // "/d/run.xy" gives the title "run.xy", the bare name "run" and the stem "/d/run", from
        // which the companion files take a digit, such as "/d/run2".
        c.curfilename = c.titlefile.left(c.titlefile.size() - 3);
        c.curfolder = c.curfile.left(c.curfile.size() - 3);
        c.curfile2 = c.curfolder + QLatin1Char('2');
        c.curfile3 = c.curfolder + QLatin1Char('3');
        c.curfile4 = c.curfolder + QLatin1Char('4');
        c.curfile5 = c.curfolder + QLatin1Char('5');
        c.curfile6 = c.curfolder + QLatin1Char('7');
        return;
    }
}

void linkcountpts() {
    State& s = state();
    const QByteArray head = rt::fileGet(core::setfile_main, 1, 111);
    // The curve count is the sixth and seventh byte, low byte first; 03 00 means 3. A file too
    // short for its head counts as having no curves.
    s.linkoldcurves = head.size() >= 8 ? int16_t(uint8_t(head[5]) | (uint8_t(head[6]) << 8)) : 0;
    s.linkoldpts.assign(size_t(std::max<int16_t>(s.linkoldcurves, 0)) + 1, 0);
    s.linkoldtotal = 0;
    for (int k = 1; k <= s.linkoldcurves; ++k) {
        // Curve records are 62 bytes apart, so the counts of curves 1 and 2 are read at 104 and
        // 166.
        const QByteArray b = rt::fileGet(core::setfile_main, 104 + 62LL * (k - 1), 4);
        int32_t v = 0;
        // Bytes are put together low first: 2C 01 00 00 is 300. Where the file ends early the
        // missing bytes count as 0.
        for (int i = 0; i < b.size(); ++i) v |= int32_t(uint8_t(b[i])) << (8 * i);
        s.linkoldpts[size_t(k)] = v;
        s.linkoldtotal += v;
    }
}

void linkdims() {
    State& s = state();
    auto& c = core::state();
    const bool existing = is(s.destexisting, "o");
    QString prompt, dflt;
    if (existing) {
        // Kept before the answer replaces nbcourbes: ddeintegrate writes in this layout and
        // movepoints starts from it.
        s.linkoldcurves = c.nbcourbes;
        prompt = msg(880) + QStringLiteral("15)") + core::crlf + msg(1147);
        dflt = QString::number(c.nbcourbes);
    } else {
        // The catalogue's text already ends with the limit: "... 15) ?".
        prompt = msg(124);
        dflt = QStringLiteral("1");
    }
    int32_t curves = 0;
    if (asknumber(prompt, msg(96), dflt, 15, curves) != 0) return;
    c.nbcourbes = int16_t(curves);
    c.curvepts.assign(size_t(curves) + 1, 0);
    c.curvewts.assign(size_t(curves) + 1, 0);
    c.curvewt1.assign(size_t(curves) + 1, 0);
    c.nbcoord = 0;
    s.linkmaxpts = 0;
    for (int16_t k = 1; k <= curves; ++k) {
        // The whole-number quotient is the number of complete records in the file; record k is
        // read only if it is among them.
        if (rt::fileIsOpen(core::setfile_curves) &&
            rt::fileLOF(core::setfile_curves) / core::curveRecLen >= k)
            c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen));
        const int32_t had = c.curvebuf.npoints;
        int32_t pts = 0;
        if (asknumber(msg(881) + QStringLiteral("  ") + QString::number(k), prompt,
                      QString::number(had == 0 ? 2 : had), 32767, pts) != 0)
            return;
        c.curvepts[size_t(k)] = pts;
        // Curves of 10 and 20 points give linkmaxpts 20 and nbcoord 30; nbcoord is the total that
        // linkarea offers rows for and the transfer must reach.
        s.linkmaxpts = std::max(s.linkmaxpts, pts);
        c.nbcoord += pts;
    }
    // Reached only when every question got an answer, since it is what lets celladdress offer to
    // keep the sizes.
    s.linkdimsdone = QStringLiteral("o");
}

void linkparams() {
    State& s = state();
    auto& c = core::state();
    if (is(s.destexisting, "o")) {
        // An existing set keeps its title and settings; only the curve count is brought up to
        // date, and written only if it changed.
        if (c.parambuf.nbcurves != c.nbcourbes) {
            c.parambuf.nbcurves = c.nbcourbes;
            rt::filePut(core::setfile_params, 1, c.parambuf.encode());
            core::setmodif(core::setfile_params, true);
        }
        linkcurves();
        return;
    }
    core::showmsg(0, msg(523), icInfo, msg(37));
    core::ParamRec& p = c.parambuf;
    p.nbcurves = c.nbcourbes;
    p.nblines = 25;
    p.nbcols = 80;
    p.chvarx = QStringLiteral("O");
    p.chvary = p.weighting = p.dates = QStringLiteral("n");
    p.sigy = 5;
    p.sigx = 5;
    QString title;
    // Closing the window returns before the record is written, and linkrun then drops the new set.
    if (!askname(msg(133), QString(), QString(), title)) return;
    p.title = title.left(50);
    p.nonumpts = 0;
    rt::filePut(core::setfile_params, 1, p.encode());
    core::setmodif(core::setfile_params, true);
    linkcurves();
}

void linkcurves() {
    auto& c = core::state();
    for (int16_t k = 1; k <= c.nbcourbes; ++k) {
        if (rt::fileIsOpen(core::setfile_curves) &&
            rt::fileLOF(core::setfile_curves) / core::curveRecLen >= k)
            c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen));
        else
            c.curvebuf = core::CurveRec{};
        c.curvebuf.npoints = c.curvepts[size_t(k)];
        const QString had = c.curvebuf.name.trimmed();
        QString name;
        if (!askname(msg(288) + QString::number(k), msg(289), had, name)) return;
        // The name is cut or padded to 40 characters, the width of its field; trimmed() above
        // takes the padding off again for the next question.
        c.curvebuf.name = name.left(40).leftJustified(40, QLatin1Char(' '));
        c.curvebuf.weight = 1.0f;
        c.curvebuf.nweights = 0;
        rt::filePut(core::setfile_curves, k, c.curvebuf.encode());
    }
    if (is(state().destexisting, "n")) c.nbweights = 0;
    core::setmodif(core::setfile_curves, true);
}

namespace {

// Steps 33 to 35: the end of every run.
void endlink() {
    State& s = state();
    s.linkruns += 1;
    if (getlinkmode(linkformcode) != 0) openlink(linkformcode, 0);
    for (;;) {
        if (is(s.ddeservice, "123w") || is(s.ddeservice, "excel")) core::showmsg(0, msg(531), 0, msg(11));
        // proglink reads this mark: errInvalidCall after it ends the command quietly.
        s.linkfolderkind = QStringLiteral("srclose");
        // No waits through savewaithook and asks again; Yes leaves the loop. The second button,
        // No, is the default, so a hasty Enter does not end the link.
        if (core::showmsg(1, msg(532), mbYesNo + icQuestion + defButton2, QStringLiteral("confirmation")) ==
            rt::btnYes)
            break;
        savewaithook()();
    }
    // Bring the document's window to the front; a server that cannot is passed over.
    State& st = state();
    // "0" is what linkrun stores for a service typed by hand, whose window title is not known, so
    // no activation is sent.
    if (st.ddeconv != 0 && !st.ddewintitle.isEmpty() && st.ddewintitle != QLatin1String("0")) {
        QByteArray cmd("[activate]");
        uint32_t res = 0;
        ddeml::DdeClientTransaction(&cmd, st.ddeconv, 0, 0, ddeml::XTYP_EXECUTE, uint32_t(st.ddetimeout),
                                    &res);
    }
    openlink(linkformcode, 0);
    QCoreApplication::processEvents();
}

// A destination that was never completed. A new one is dropped whole and
// no set is in use afterwards; an existing one the transfer has not touched
// stays the set in use; one it wrote into part of the way is let go of, the
// set's file as it was (earlier unsaved work kept for its next open).
void dropdestination() {
    State& s = state();
    auto& c = core::state();
    if (is(c.callctx, "grille")) return;
    if (is(s.destexisting, "n")) {
        // The files are closed before their workspace goes, and the names are emptied so that
        // later tests on curfile see no set in use.
        core::closefile(0);
        core::dropworkspace();
        c.curfile.clear();
        c.curfolder.clear();
        c.curfilename.clear();
        c.titlefile.clear();
        for (QString* n : {&c.curfile2, &c.curfile3, &c.curfile4, &c.curfile5, &c.curfile6}) n->clear();
        c.modtable.fill(false);
        c.datamodified = 0;
        return;
    }
    if (!s.destwritten) return;
    core::closefile(0);
    // destunsaved separates two ways out: earlier work goes through letgoofset; without it the
    // marks the transfer raised are cleared before releaseset, so its rows do not pass for work to
    // keep.
    if (s.destunsaved) {
        core::letgoofset();
        return;
    }
    c.modtable.fill(false);
    c.datamodified = 0;
    core::releaseset();
    c.curfile.clear();
}

} // namespace

namespace {

// Where a run of the command starts: at its beginning, at the window shown
// again (after errors 76 and 285), or at the question of the prefix (76).
enum class Entry { Start, Window, Prefix };

void linkrun(Entry entry) {
    State& s = state();
    auto& c = core::state();
    const bool grid = is(c.callctx, "grille");
    if (entry == Entry::Start) {
        c.modid = QStringLiteral("liaison");
        // From the grid the destination is the grid's own set.
        if (grid) s.destexisting = c.curfile.isEmpty() ? QStringLiteral("n") : QStringLiteral("o");
        s.linkdimsdone = QStringLiteral("n");
        c.nbcoord = 0;
        // The destination's records are counted afresh: from the grid nothing
        // counts them, and the last record an earlier link wrote would make
        // the offered area end before it starts.
        s.oldpoints = 0;
        s.srcdeclined.clear();
        s.ddewintitle.clear();
        s.ddetimeout = 2000;
        s.ddemlkind = QStringLiteral("Request");
        // A link started from the grid before any other still needs the table.
        if (!grid || s.linkapplist[0].isEmpty()) linkapps();
        // Any answer but 1 means that file number 1 is taken; outside the grid the link then
        // refuses to start.
        if (!grid && rt::FreeFile() != 1) {
            core::showmsg(0, msg(889), 0, QStringLiteral("information"));
            c.cmdcount += 1;
            return;
        }
        // The window of an earlier run offers its file-dialog box again.
        clearfilecheck(true);
        linkstatus(0x8000, 488, QStringLiteral("Application : "), 1);
        if (s.linkruns == 0) core::showmsg(0, msg(489), 0, msg(11));
    }

    for (;;) { // label A
        // entry counts for the first turn alone: it is set back to Start at once, so a later
        // continue shows the window and asks everything again.
        const bool prefixonly = entry == Entry::Prefix;
        const bool keeptexts = entry == Entry::Window;
        entry = Entry::Start;
        if (!prefixonly) {
            s.linkfolderkind = QStringLiteral("data");
            linkfilechoice(1);
            s.ddeservice.clear();
            if (!keeptexts) s.linktext.clear();
            linkwindowhook()();
            if (core::isswitch(2)) return closelinkwin();
            // Cleared after the window, so appwords does not take an unknown label as valid
            // because of a title left over.
            s.ddewintitle.clear();
            appwords(s.linkappname, s.ddewintitle, s.ddeservice);
            const QString q = msg(1472) + core::crlf + s.ddeservice + core::crlf + msg(287);
            if (core::showmsg(1, q, mbYesNo + icQuestion, msg(1473)) != rt::btnYes) {
                QString prompt = QStringLiteral("Liste des serveurs dde disponibles : ");
                for (int n = 1; n <= 10; ++n)
                    prompt += core::crlf + QString::number(n) + QStringLiteral(" : ") + s.linkapplist[n];
                prompt += core::crlf + QStringLiteral("Veuillez sélectionner le numéro svp (1 à 10)");
                rt::LibDialogRequest r;
                r.exportname = QStringLiteral("inputqueryu10");
                r.lang = int16_t(c.lang.isEmpty() ? 70 : c.lang.at(0).unicode());
                // Writes a field of fixed width: the text, cut to n - 1 characters, then zeros, so
                // an end mark is always there. The widths 51, 1751 and 11 put the answer at index
                // 1802.
                auto put = [&](const QString& t, int n) {
                    for (int i = 0; i < n; ++i)
                        r.record.push_back(i < t.size() && i < n - 1 ? t.at(i).unicode() : 0);
                };
                put(msg(1473), 51);
                put(prompt, 1751);
                put(QStringLiteral("6"), 11);
                const rt::LibDialogReply rep = rt::libDialogSeam().ask(r);
                if (rep.result != 1) return;
                QString typed;
                for (size_t i = 51 + 1751; i < rep.record.size() && i < 51 + 1751 + 11 && rep.record[i] > 0;
                     ++i)
                    typed += QChar(char16_t(rep.record[i]));
                bool ok = false;
                const int n = typed.trimmed().toInt(&ok);
                if (!ok || n < 1 || n > 10) {
                    core::showmsg(0, msg(530) + QLatin1Char(' ') + rt::errorText(rt::errSubscript), 0,
                                  QStringLiteral("information"));
                    return endlink();
                }
                appwords(s.linkapplist[size_t(n)], s.ddewintitle, s.ddeservice);
            }
        }
        if (prefixonly || s.ddeservice.isEmpty()) {
            if (!prefixonly && s.linkappname.isEmpty()) {
                core::showmsg(0, msg(490), icStop, msg(491));
                continue;
            }
            s.ddewintitle = QStringLiteral("0");
            for (;;) {
                const QString a = messages::inputdlg(msg(492), msg(493), QString(), 0, 0);
                if (core::isswitch(3)) return;
                if (!a.isEmpty()) {
                    s.ddeservice = a;
                    break;
                }
                if (core::showmsg(1, msg(101), mbYesNo, msg(99)) != rt::btnYes) {
                    c.cmdcount += 1;
                    return;
                }
            }
        }
        linksavechoice(QStringLiteral("data"));
        clearfilecheck(true);
        if (s.linkfilename.isEmpty()) {
            if (core::showmsg(1, msg(1146), mbOKCancel, msg(102)) == rt::btnOK) continue;
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            return closelinkwin();
        }
        linkstatus(0xB3CA62, 837, QString(), 0);
        clearfilecheck(false);
        if (ddesetservice(s.ddeservice) == 0) {
            core::showmsg(0, msg(1385), icStop, msg(497));
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            return;
        }
        ddesettopic(s.ddeservice, s.linkfile);
        if (celladdress(0) == 5062) continue;
        break;
    }
    if (core::isswitch(1) || core::isswitch(4)) {
        dropdestination();
        return closelinkwin();
    }
    // The conversation must be open before linkarea, which asks the application whether the sheet
    // exists.
    openlink(linkformcode, 1);
    if (core::isswitch(1)) {
        dropdestination();
        return closelinkwin();
    }
    if (!is(s.srcdeclined, "o")) {
        while (core::showmsg(1, msg(501), mbYesNo + icQuestion, msg(502)) == rt::btnYes) {
            core::showmsg(0, msg(503), icStop, QStringLiteral("message"));
            if (core::showmsg(1, msg(504), mbYesNo + icQuestion, QStringLiteral("confirmation")) ==
                rt::btnYes)
                break;
        }
    }
    linkarea();
    if (core::isswitch(1)) {
        dropdestination();
        return closelinkwin();
    }
    if (grid && !c.curfile.isEmpty()) {
        core::backupdataset();
        c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
        core::opendataset(0, QStringLiteral("111100"), c.commentlen);
        if (core::isswitch(4)) return;
    }
    int32_t first = 1;
    if (is(s.destexisting, "o")) {
        const QString q = msg(513);
        if (core::showmsg(1, q, mbYesNo + icQuestion + defButton2, msg(515)) == rt::btnYes) {
            // Yes stores row 5 from record 5 on, so records follow the sheet's rows; No asks for
            // the first record, 1 to 32767. A new set starts at 1.
            first = s.linkfirstrow;
        } else if (asknumber(msg(867), msg(516), QStringLiteral("1"), 32767, first) != 0) {
            dropdestination();
            return;
        }
    }
    // ddeintegrate adds to these without setting them, and linkrowsdone is part of the record
    // number.
    s.linkrowsdone = 0;
    linkstatus(0xC080FF, 838, QString(), 0);
    s.timeoutflag.clear();
    s.badnumflag.clear();
    s.timeoutcount = 0;
    ddeintegrate(first);
    if (core::isswitch(1) || c.abortflag == QLatin1String("O")) {
        dropdestination();
        return endlink();
    }
    if (is(s.timeoutflag, "o"))
        core::showmsg(0, msg(1384) + QStringLiteral(" : ") + QString::number(s.timeoutcount), 0, msg(11));
    else if (is(s.badnumflag, "o"))
        core::showmsg(0, msg(1383), 0, msg(11));
    // With 30 points declared and 28 stored the loop asks whether to correct the sizes: Yes runs
    // linkdims again through celladdress, No drops the destination. It ends when the two totals
    // are equal.
    while (s.oldpoints != c.nbcoord) {
        const QString q = msg(868) + QLatin1Char(' ') + QString::number(s.oldpoints) + QLatin1Char(' ') +
                          msg(869) + QLatin1Char(' ') + QString::number(c.nbcoord) + QStringLiteral(". ") +
                          msg(870);
        if (core::showmsg(1, q, mbYesNo + icQuestion, msg(11)) != rt::btnYes) {
            core::showmsg(0, msg(1382), 0, msg(11));
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            dropdestination();
            return closelinkwin();
        }
        s.linkdimsdone = QStringLiteral("n");
        celladdress(5290);
        if (core::isswitch(1)) {
            dropdestination();
            return closelinkwin();
        }
    }
    // Moved only now, since the loop above may still change the curve count.
    if (c.nbcourbes != s.linkoldcurves && s.linkoldcurves != 0)
        movepoints(s.linkoldcurves, c.nbcourbes, c.nbcoord);
    rt::filePut(core::setfile_params, 1, c.parambuf.encode());
    core::setmodif(core::setfile_params, true);
    if (is(s.destexisting, "n")) {
        messages::resetf3();
        auto& ms = messages::state();
        ms.msgtext = msg(164) + core::crlf + msg(165);
        ms.needanswer = QStringLiteral("n");
        messages::f3turn();
        if (core::isswitch(1)) {
            dropdestination();
            return closelinkwin();
        }
        const QString a = messages::state().answer;
        if (a != QLatin1String("annul")) {
            // An empty answer counts as yes; "annul" or other text leaves the comments unwritten.
            if (a.isEmpty() || a == QLatin1String("o") || a == QLatin1String("O")) {
                core::writeblankcomments();
                core::setmodif(core::setfile_comments, true);
            }
        }
    }
    linkparams();
    if (core::isswitch(3)) {
        dropdestination();
        return endlink();
    }
    core::savedataset();
    core::closefile(0);
    if (grid) {
        // The workspace goes only when no change is left waiting; otherwise it still holds data
        // the file lacks.
        if (!c.datamodified) core::dropworkspace();
    } else {
        // The set is whole in its file: it is let go of like any set whose
        // work is done (what a failed save left stays for its next open).
        core::letgoofset();
    }
    endlink();
    if (grid) {
        // The grid comes back on its set, which the save above closed.
        core::openregroup();
        if (core::isswitch(1) || core::isswitch(4)) return;
        c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
        core::opendataset(0, QStringLiteral("111111"), c.commentlen);
        if (core::isswitch(4)) return;
        c.nbcoord = c.nbptrecs;
        c.callctx = QStringLiteral("liaison");
        grid::proggrille(QString());
    }
}

} // namespace

void proglink() {
    State& s = state();
    Entry entry = Entry::Start;
    for (;;) {
        try {
            linkrun(entry);
            return;
        } catch (const rt::Error& e) {
            const int n = e.number();
            // The final activation of a window that cannot be: a quiet end.
            if (n == rt::errInvalidCall && is(s.linkfolderkind, "srclose")) return;
            // A set left half-written is dropped: it stays as it was.
            dropdestination();
            if (n == rt::errPathNotFound) {
                // Path not found: OK goes to the question for the service name, Cancel back to the
                // window with its text kept.
                if (core::showmsg(1, msg(529), mbOKCancel + icStop, QStringLiteral("message")) == rt::btnOK) {
                    entry = Entry::Prefix;
                    continue;
                }
                s.linkruns += 1;
                entry = Entry::Window;
                continue;
            }
            // A refused conversation leads back to the window too, so another file or application
            // can be chosen.
            if (n == errDdeRefused) {
                core::showmsg(0, msg(527), 0, msg(37));
                s.linkruns += 1;
                entry = Entry::Window;
                continue;
            }
            core::showmsg(0, msg(530) + QLatin1Char(' ') + e.description(), 0, QStringLiteral("information"));
            try {
                // endlink talks to the server and may fail in turn; caught here, a second error
                // does not leave proglink before the window is closed.
                endlink();
            } catch (const rt::Error&) {
                // The end of the command is reached either way.
            }
            closelinkwin();
            return;
        }
    }
}

void installlink() {
    installwindow9();
}

} // namespace extdata

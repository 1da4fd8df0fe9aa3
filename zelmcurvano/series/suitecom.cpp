/*
 * Carries a generated set from its naming to its saved file, through the dataset fields of core's
 * shared state. suitecom shows the explanation, then gets a file name, a curve count where one is
 * needed, and the lock. The records come from newsetrecord, putcurve and PointWriter, and
 * finishset stores the set; newsetrecord has to run before finishset, which writes the parameter
 * record it prepared. When a run is given up after that start, dropnewset closes the files, counts
 * this run out of the lock and forgets the names.
 */
#include "zelmcurvano/series/suitecom.h"

#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/paramcheck.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/newset.h"
#include "zelmcurvano/services/choosers.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

namespace series {

namespace {

using rt::is;

// Killing a companion that is not there is passed over (error 53).
void clearprevious() {
    try {
        services::keepdataset();
    } catch (const rt::Error& e) {
        if (e.number() != rt::errFileNotFound) throw;
    }
    // Companions already gone are passed over (error 53).
    auto& c = core::state();
    // Blanking these first leaves killset no companion name whose file is already gone.
    for (QString* p : {&c.curfile2, &c.curfile3, &c.curfile4, &c.curfile5, &c.curfile6})
        if (!p->isEmpty() && !rt::fileExists(*p)) p->clear();
    core::killset();
}

// The last digit of modid picks the messages: "progsuitc2" gives 1065 and 1155, "progsuitb2" gives
// 1065 and 1066, and an id without a final digit falls through to 999.
QStringList description(const QString& modid) {
    const QChar last = modid.isEmpty() ? QChar() : modid.back();
    const int k = last.isDigit() ? last.digitValue() : 0;
    if (modid == QLatin1String("progsuitberno")) return {msg(1172)};
    if (k == 2) return {msg(1065), msg(modid == QLatin1String("progsuitc2") ? 1155 : 1066)};
    if (k == 3) return {msg(1068), QString()};
    if (k == 4) return {msg(1065), msg(1067)};
    return {msg(999), QString()};
}

} // namespace

// Returns true with the new dataset open under the chosen name, and false once the run has been
// given up. A refused name brings the dialog back.
bool namenewset(const QString& filter) {
    auto& c = core::state();
    auto& m = messages::state();
    messages::cdlcancelerr(6, 0, QString());
    clearprevious();
    for (;;) {
        c.dialogbusy = QStringLiteral("o"); // dlgopen
        const QString initdir = core::getdir(0);
        messages::cdlsetflags(6, 2, QStringLiteral("save"));
        // Cleared so that an empty entry after the dialog means no file was chosen.
        m.dlgresult[1].clear();
        m.dlgresult[2].clear();
        messages::cdlfile(2, 0, QString(), QString(), filter, 0, initdir, QStringLiteral("xy"));
        c.titlefile = core::filepart(m.dlgresult[1]);
        c.dialogbusy = QStringLiteral("n");
        c.curfile = m.dlgresult[1];
        if (c.curfile.isEmpty()) {
            if (core::showmsg(1, msg(9), 36, msg(118)) == rt::btnYes) continue;
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            core::finmodule();
            return false;
        }
        if (c.curfile.right(3).toUpper() != QLatin1String(".XY")) {
            c.curfile += QStringLiteral(".xy");
            if (c.titlefile.right(3).toUpper() != QLatin1String(".XY")) c.titlefile += QStringLiteral(".xy");
        }
        // Both names now end in a three-character extension that can be cut: "ref.xy" gives "ref",
        // and the companions become "ref2", "ref3" and "ref4" beside it. curfolder therefore holds
        // the full path without its extension, not a folder.
        c.curfilename = c.titlefile.left(c.titlefile.size() - 3);
        c.curfolder = c.curfile.left(c.curfile.size() - 3);
        // The new file does not exist yet: its folder is what is stored.
        core::savedir(QFileInfo(c.curfile).absolutePath(), 0);
        c.curfile2 = c.curfolder + QLatin1Char('2');
        c.curfile3 = c.curfolder + QLatin1Char('3');
        c.curfile4 = c.curfolder + QLatin1Char('4');
        c.namerefused.clear();
        services::checkfname();
        if (is(c.namerefused, "O")) continue;
        break;
    }
    core::closefile(0);
    // Set before opendataset, which takes this length; newsetrecord reads it again later.
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    core::opennewworkspace();
    core::opendataset(0, QStringLiteral("111100"), c.commentlen);
    if (core::isswitch(4)) {
        core::dropworkspace();
        return false;
    }
    return true;
}

// On false the set has already been dropped, so the caller only has to return.
bool askcurvecount() {
    auto& c = core::state();
    for (;;) {
        if (!askconsole(core::getmsg(521, 1) + QLatin1Char(' ') + core::getmsg(277, 1) +
                            QStringLiteral("15)"),
                        "o")) {
            dropnewset();
            return false;
        }
        QString a = lastanswer();
        QString r;
        try {
            r = core::checknum(a, 1, 15);
        } catch (const rt::Error&) {
            r = QStringLiteral("tobig"); // beyond 32 bits: out of limits like any other
        }
        if (r == QLatin1String("nonum")) {
            core::showmsg(0, msg(274), 16, msg(118));
        } else if (r == QLatin1String("noint")) {
            core::showmsg(0, msg(275) + QStringLiteral(" 1"), 16, msg(118));
        } else if (r != QLatin1String("ok")) {
            core::showmsg(0, msg(236), 32, msg(98));
        } else {
            // Only an "ok" from checknum for 1 to 15 gets here, so the value fits 16 bits.
            c.nbcourbes = int16_t(rt::CDbl(a));
            return true;
        }
    }
}

void suitecom() {
    auto& c = core::state();
    c.procname = QStringLiteral("suitecom");
    QStringList lines = description(c.modid);
    lines << msg(614) + msg(1181);
    explain(lines);
    hidegraphbutton();
    if (!namenewset(QStringLiteral("fichiers coordonnées xy|*.xy"))) return;
    const QString& id = c.modid;
    if (id != QLatin1String("progsuitb2") && id != QLatin1String("progsuitc2") &&
        id != QLatin1String("progsuit4"))
        if (!askcurvecount()) return;
    if (core::lockopen() != 1 || core::isswitch(1)) {
        c.abortflag = QStringLiteral("O");
        dropnewset();
    }
}

// A writer left by a failure writes nothing more: the run is dropped.
PointWriter::~PointWriter() = default;

// Collects records with consecutive indexes to write them in one go. With two pending from index
// 5, index 7 joins them, while index 9 first writes those two and starts a new run.
void PointWriter::put(int32_t k, double x, double y, int16_t curve, int32_t point) {
    if (used_ > 0 && k != first_ + used_ / core::pointRecLen) flush();
    if (used_ == 0) first_ = k;
    // A new point's record with its text fields blank, once; each point only
    // puts its four numbers into a copy.
    static const QByteArray blank = core::PointRec{}.encode();
    constexpr qsizetype block = 1 << 18;
    // Keeps room for one record beyond the block: flush runs once used_ reaches 262144, so a
    // record can begin just below that and still fit.
    if (pending_.size() < block + core::pointRecLen) pending_.resize(block + core::pointRecLen);
    char* d = pending_.data() + used_;
    std::memcpy(d, blank.constData(), size_t(core::pointRecLen));
    // The numbers go to offsets 0, 8, 16 and 18, little-endian whatever the machine.
    qToLittleEndian(x, d);
    qToLittleEndian(y, d + 8);
    qToLittleEndian(curve, d + 16);
    qToLittleEndian(point, d + 18);
    used_ += core::pointRecLen;
    if (used_ >= block) flush();
}

// Must be called after the last put, since the destructor leaves pending records unwritten.
void PointWriter::flush() {
    if (used_ == 0) return;
    int16_t n = ncurves_;
    int32_t k = first_;
    rt::filePut(core::setfile_main, core::pointpos(n, k), pending_.first(used_));
    used_ = 0;
    core::setmodif(core::setfile_main, true);
}

// Overwrites the shared curvebuf. The name is cut or padded with blanks to exactly 40 characters;
// marking the curve file modified is left to finishset.
void putcurve(int16_t c, int32_t npoints, const QString& name) {
    auto& cb = core::state().curvebuf;
    cb = core::CurveRec{};
    cb.npoints = npoints;
    cb.name = name.left(40).leftJustified(40, QLatin1Char(' '));
    cb.weight = 1.0f;
    rt::filePut(core::setfile_curves, c, cb.encode());
}

void newsetrecord(int16_t ncurves, int16_t flags) {
    auto& c = core::state();
    core::ParamRec p;
    p.nbcurves = ncurves;
    p.chvarx = p.chvary = p.weighting = p.dates = QStringLiteral("n");
    p.dateopt = 0;
    p.nonumpts = 0;
    // Bit 0 stands for long comments, so flags of 2 become 3 with them. A result of 0 leaves
    // optflags at its default.
    const int16_t code = 48, f = int16_t(flags | (c.commentlen == core::commentRecXLen ? 1 : 0));
    if (f != 0) p.optflags = listedit::param21check(code, f);
    c.parambuf = p;
}

void finishset(int32_t count, float first, float ratio, float variation) {
    auto& c = core::state();
    core::setmodif(core::setfile_curves, true);
    newfileparams(count, first, ratio, variation);
    rt::filePut(core::setfile_params, 1, c.parambuf.encode());
    core::setmodif(core::setfile_params, true);
    initcomments();
    core::savedataset();
    c.cmdcount += 1;
    core::closefile(0);
    // The set is complete in its file: this run no longer uses it, so the
    // next run that chooses the name finds no user counted in.
    if (!c.lockname.isEmpty() && !c.datamodified) core::lockcountout();
    // If datamodified is still set after the save, both the lock and the workspace are kept.
    if (!c.datamodified) core::dropworkspace();
    core::finmodule();
}

// Files are closed before the workspace goes, and the lock is counted out while the names still
// stand. Setting abortflag is left to the callers.
void dropnewset() {
    auto& c = core::state();
    c.cmdcount += 1;
    core::closefile(0);
    if (!c.lockname.isEmpty()) core::lockcountout();
    core::dropworkspace();
    for (QString* p : {&c.curfile, &c.curfile2, &c.curfile3, &c.curfile4}) p->clear();
    c.modtable = {};
    c.datamodified = 0;
    core::finmodule();
}

// True means the user chose OK and the generator may go on; on false the set is gone and it has to
// stop.
bool overflowquestion(const rt::Error& e, int16_t curve, const QString& point) {
    auto& c = core::state();
    core::seterrwhere();
    // For curve 2 and point 7 the text ends in " : 2 : point : 7".
    const QString text = e.description() + c.errwhere + QStringLiteral(" ; ") + msg(1077) + msg(577) +
                         QStringLiteral(" : ") + QString::number(curve) + QStringLiteral(" : ") +
                         QStringLiteral("point : ") + point;
    if (core::showmsg(1, text, 17, msg(98)) == rt::btnOK) return true;
    c.abortflag = QStringLiteral("O");
    dropnewset();
    return false;
}

// Unlike overflowquestion this offers no way to go on: once errquestion returns, the set is
// dropped. A file not found skips the question and goes straight to the drop.
void generatorerror(const rt::Error& e) {
    if (e.number() != rt::errFileNotFound) core::errquestion(core::ErrForm::Continue, e);
    core::state().abortflag = QStringLiteral("O");
    dropnewset();
}

} // namespace series

/*
 * Takes a snapshot of the open set's companions as bytes, writes a changed one back, undoes a
 * change that failed, and gives long passes over the points their progress steps and abort test. A
 * command calls readcompanions before it changes anything, keeps that copy, and hands it to
 * restorecompanions when a later step fails. The file paths are not part of the snapshot: they are
 * looked up in core::state() again at write time, so a snapshot is good only while the same set is
 * open.
 */
#include "zelmcurvano/maintenance/setrecords.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QFile>

#include <optional>
#include <utility>
#include <vector>

namespace maintenance {

namespace {

// An empty path or a missing file gives empty bytes, the same as an empty file.
QByteArray readall(const QString& path) {
    if (path.isEmpty() || !rt::fileExists(path)) return {};
    return rt::readFile(path);
}

} // namespace

Companions readcompanions() {
    const auto& s = core::state();
    Companions c;
    c.param = readall(s.curfile3).left(core::paramRecLen);
    // A missing parameter file arrives here as zero bytes, so this one test refuses it together
    // with a record cut short.
    if (c.param.size() < core::paramRecLen) rt::raise(rt::errPastEndOfFile);
    c.curves = readall(s.curfile2);
    c.hasweights = !s.curfile6.isEmpty() && rt::fileExists(s.curfile6);
    if (c.hasweights) c.weights = readall(s.curfile6);
    c.marks = s.modtable;
    c.datamodified = s.datamodified;
    c.nbweights = s.nbweights;
    return c;
}

namespace {

std::vector<std::pair<QString, QByteArray>> companionfiles(const Companions& c) {
    const auto& s = core::state();
    std::vector<std::pair<QString, QByteArray>> files{{s.curfile3, c.param}, {s.curfile2, c.curves}};
    if (c.hasweights) files.emplace_back(s.curfile6, c.weights);
    return files;
}

} // namespace

void writecompanions(const Companions& c) {
    // All three are written before the first replaces its file; the files
    // replaced stay beside, so that undoing needs no room.
    core::writewholefiles(companionfiles(c), true);
}

bool restorecompanions(const Companions& c) {
    auto& s = core::state();
    std::optional<rt::Error> failed;
    for (const auto& [path, bytes] : companionfiles(c)) {
        // One try per file: a companion that fails does not keep the others from being put back,
        // and the first error is the one told.
        try {
            // Nothing to undo where the write never came, or a file as it was.
            if (readall(path) == bytes || core::takeprevious(path, bytes)) continue;
            core::writewholefile(path, bytes);
        } catch (const rt::Error& e) {
            if (!failed) failed = e;
        }
    }
    s.modtable = c.marks;
    s.datamodified = c.datamodified;
    s.nbweights = c.nbweights;
    if (!failed) return true;
    // The work files hold no whole state now: they are never saved nor
    // offered back as good, and the user is told.
    core::workspacedamaged();
    core::showmsg(0, core::undofailedmsg(s.curfile, failed->description()), 16, core::msg(98));
    return false;
}

QByteArray readpoints(int32_t first, int32_t count) {
    if (count <= 0) return {};
    return core::getpoints(first, count);
}

bool passstep(int32_t total, int32_t i, int32_t& calls, int16_t curve) {
    // A pass of 10000 records or fewer makes no progress call and leaves calls at 0; 10001 is the
    // first size that shows one.
    if (total <= 10000) return !core::isswitch(1);
    ++calls;
    int32_t t = total, p = i, k = calls;
    int16_t c = curve;
    acquisition::ifprgri(t, p, k, c);
    return !core::isswitch(1);
}

// In a long pass calls is 0 until passstep has run once, so the first record tried is a step
// wherever the pass begins.
bool atstep(int32_t total, int32_t i, int32_t calls) {
    return total <= 10000 || calls == 0 || acquisition::progressacts(i, total);
}

bool passorstop(int32_t total, int32_t i, int32_t& calls, int16_t curve) {
    return atstep(total, i, calls) ? passstep(total, i, calls, curve) : !core::isswitch(1);
}

const QString& PassSteps::abortflag() {
    return core::state().abortflag;
}

int32_t PassSteps::nextstep(int32_t i, int32_t total) {
    return acquisition::nextprogress(i, total);
}

bool errorbox(const rt::Error& e) {
    // Must come before the text is built, which takes errwhere from the state.
    core::seterrwhere();
    const QString text =
        e.description() + QLatin1Char(' ') + core::state().errwhere + QStringLiteral(". ") + core::msg(698);
    return core::showmsg(1, text, 20, core::msg(98)) == rt::btnYes;
}

bool yesnobox(int16_t msgno) {
    return core::showmsg(1, core::msg(msgno), 36, core::msg(98)) == rt::btnYes;
}

} // namespace maintenance

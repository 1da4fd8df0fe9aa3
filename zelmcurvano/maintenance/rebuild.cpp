/*
 * Saves a data set rebuilt in a transit file and opens it again, and provides a temporary file
 * that can be built up and then put in place of a target. A WorkFile owns its descriptor and path
 * from mkstemp until putinplace hands both over; otherwise the destructor closes and removes the
 * file. rebuildxy keeps the change marks across a failed save, so the set still counts as
 * modified.
 */
#include "zelmcurvano/maintenance/rebuild.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace maintenance {

namespace {

QString folderofset() {
    const auto& s = core::state();
    if (!s.workdir.isEmpty() && QFileInfo(s.workdir).isDir()) return s.workdir;
    if (!s.curfile.isEmpty()) return QFileInfo(s.curfile).absolutePath();
    return s.tempdir.isEmpty() ? QDir::tempPath() : s.tempdir;
}

} // namespace

WorkFile::WorkFile(const QString& stem) {
    QByteArray tmpl = QFile::encodeName(folderofset() + QLatin1Char('/') + stem + QStringLiteral(".XXXXXX"));
    fd_ = ::mkstemp(tmpl.data());
    if (fd_ < 0) rt::raise(rt::openErrnoToErr(errno, QFileInfo(folderofset()).isDir()));
    path_ = QFile::decodeName(tmpl);
}

WorkFile::~WorkFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
}

void WorkFile::append(const QByteArray& bytes) {
    const char* p = bytes.constData();
    int64_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
        // until none are left.
        const ssize_t w = ::write(fd_, p, static_cast<size_t>(left));
        if (w < 0) {
            if (errno == EINTR) continue;
            rt::raise(rt::errnoToErr(errno));
        }
        p += w;
        left -= w;
        size_ += w;
    }
}

void WorkFile::putinplace(const QString& target) {
    const int fd = fd_;
    // Both members are cleared before the call, so the destructor does not close or remove what
    // putInPlace has taken over, even if that throws.
    fd_ = -1;
    const QByteArray tmp = QFile::encodeName(path_);
    path_.clear();
    rt::putInPlace(fd, tmp, QFile::encodeName(target));
}

bool rebuildxy(const QString& transit) {
    auto& s = core::state();
    const auto marks = s.modtable;
    const int16_t modified = s.datamodified;
    auto report = [](const rt::Error& e) {
        core::showmsg(0, core::msg(854) + e.description() + QStringLiteral(". ") + core::msg(1311), 48,
                      core::msg(98));
    };
    std::optional<rt::Error> failure;
    try {
        // A failure returned through the argument still leads to the reopening below and to true;
        // a thrown error puts the old marks back and returns false without reopening the set.
        if (!core::savedatasetwith(transit, failure)) {
            // The rebuilt set is kept in the working copy: the change stands,
            // and the save the user is told to run again writes it.
            for (size_t i = 0; i < marks.size(); ++i) s.modtable[i] = s.modtable[i] || marks[i];
            s.datamodified = 1;
            report(*failure);
        }
    } catch (const rt::Error& e) {
        core::closefile(0);
        QFile::remove(transit);
        s.modtable = marks;
        s.datamodified = modified ? modified : 1;
        report(e);
        return false;
    }
    QFile::remove(transit);
    core::opendataset(0, QStringLiteral("111110"), s.commentlen);
    if (!s.curfile6.isEmpty() && rt::fileExists(s.curfile6))
        core::opendataset(0, QStringLiteral("000001"), 0);
    return true;
}

} // namespace maintenance

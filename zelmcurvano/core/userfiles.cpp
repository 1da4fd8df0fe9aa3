/*
 * Fills the user's folders from the shared or installed product files, and restores the standard
 * ones on request. extendtouser takes its paths from userfolders, checks each source with
 * trustedsource and copies through copyifmissing, which keeps what the user already has.
 * restorefiles goes through copyover instead, which replaces it. Progress is written to channel
 * 14, which extendtouser opens before its first trace, and the outcome is shown with showmsg.
 */
#include "zelmcurvano/core/userfiles.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace core {

namespace {

void trace(const QString& line) {
    core::traceprint(14, line);
}

// Makes a per-user folder (and its parents) private to the user when it does
// not accept files yet.
void makeuserfolder(const QString& folder) {
    // A folder that already accepts files is left as it is.
    if (!canwrite(folder)) rt::makePrivateDir(folder);
}

// Copies a file when the target is missing; traces what it did.
void copyifmissing(const QString& from, const QString& to) {
    // Existence alone decides, not content or age, so a repeated run keeps the user's edits.
    if (QFileInfo::exists(to)) {
        trace(QStringLiteral("file already there : ") + to);
        return;
    }
    if (QFile::copy(from, to))
        trace(QStringLiteral("file copied : ") + to);
    else
        trace(QStringLiteral("file not copied : ") + from);
}

// Copies over the target through a new file renamed into place, so that a
// failed copy never leaves a spoilt file behind.
bool copyover(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) return false;
    const QString part = to + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a .part file left by an interrupted run would make the
    // next copy fail.
    QFile::remove(part);
    if (!QFile::copy(from, part)) return false;
    try {
        // A failure here becomes false, so that restorefiles can go on with its next file.
        rt::putInPlace(part, to);
    } catch (const rt::Error&) { return false; }
    return true;
}

QStringList sourcefiles(const QString& folder) {
    // Takes the plain files directly in the folder, sorted by name; subfolders and symbolic links
    // are left out.
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
}

void warn(int16_t number) {
    showmsg(0, core::msg(number), 64, core::msg(11));
}

} // namespace

QString productfoldername() {
    return QStringLiteral("Zelm-Curvano_") + versiontag;
}

// Only builds names: nothing is created or checked here, so callers make the folders they write
// to.
UserFolders userfolders() {
    UserFolders f;
    const QString name = productfoldername();
    f.sharedproduct = cleanpath(specialfolder(35)) + '/' + name;
    f.shareddemo = f.sharedproduct + QStringLiteral("/demo_files");
    f.sharedtables = f.sharedproduct + QStringLiteral("/stat_tables");
    f.peruser = cleanpath(specialfolder(28)) + '/' + name;
    f.peruserdemo = f.peruser + QStringLiteral("/demo_files");
    // The tables go where their readers and the table programs look.
    f.perusertables = rt::mapFixedPath(QStringLiteral("c:\\varneth"));
    f.docsproduct = cleanpath(specialfolder(5)) + '/' + name;
    f.docsdemo = f.docsproduct + QStringLiteral("/demo_files");
    return f;
}

bool trustedsource(const QString& folder) {
    QFileInfo fi(folder);
    if (!fi.isDir() || !fi.isReadable()) return false;
    // The owner must be root or the effective user, and neither group nor others may write. A root
    // folder of mode 0755 passes; the same one at 0775 fails on the group bit.
    if (fi.ownerId() != 0 && fi.ownerId() != ::geteuid()) return false;
    return !(fi.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

void extendtouser(bool copyuser, bool copydemo, bool copytables) {
    State& s = state();
    // Kept so that the last statement can give the caller's setting back.
    const QString silent = s.silentfileerr;
    s.silentfileerr = QStringLiteral("1");
    opnfn(14, QString());
    trace(QStringLiteral("extendtouser called with : ") + booltext(copyuser) + QStringLiteral(", ") +
          booltext(copydemo) + QStringLiteral(", ") + booltext(copytables));

    const UserFolders f = userfolders();
    const QString own = rt::programDir();
    // The shared folder wins when it passes the check, otherwise the program's own copy is taken.
    // The choice is checked again before it is read, since the fallback has not been tested yet.
    const QString demosource =
        trustedsource(f.shareddemo) ? f.shareddemo : own + QStringLiteral("/demo_files");
    const QString tablesource =
        trustedsource(f.sharedtables) ? f.sharedtables : own + QStringLiteral("/stat_tables");
    trace(QStringLiteral("shared folder : ") + f.sharedproduct);
    trace(QStringLiteral("demonstration source : ") + demosource);
    trace(QStringLiteral("tables source : ") + tablesource);

    // A bit for each requested group that had no file to handle: 1 for the user files, 2 for the
    // demonstrations, 4 for the tables.
    int marks = 0;
    bool told1478 = false;
    // The demonstrations and the tables can both lack a source; the flag keeps message 1478 to one
    // showing per call.
    auto lacking = [&] {
        if (!told1478) warn(1478);
        told1478 = true;
    };

    if (copyuser) {
        int count = 0;
        makeuserfolder(f.peruser);
        if (trustedsource(f.sharedproduct)) {
            for (const QString& file : standarduserfiles) {
                copyifmissing(f.sharedproduct + '/' + file, f.peruser + '/' + file);
                // Counts files tried, including those already there, so a second run does not
                // report the group as empty.
                ++count;
            }
        } else {
            trace(QStringLiteral("not existing directory : ") + f.sharedproduct);
            warn(1477);
        }
        if (count == 0) marks += 1;
    }

    if (copydemo) {
        int count = 0;
        if (trustedsource(demosource)) {
            // Demonstrations go to two places, the per-user folder and the documents folder, but
            // count once: three files make six copy attempts and a count of 3.
            for (const QString& d : {f.peruser, f.peruserdemo, f.docsproduct, f.docsdemo}) makeuserfolder(d);
            for (const QString& file : sourcefiles(demosource)) {
                copyifmissing(demosource + '/' + file, f.peruserdemo + '/' + file);
                copyifmissing(demosource + '/' + file, f.docsdemo + '/' + file);
                ++count;
            }
        } else {
            trace(QStringLiteral("not existing directory : ") + demosource);
            lacking();
        }
        if (count == 0) marks += 2;
    }

    if (copytables) {
        int count = 0;
        if (trustedsource(tablesource)) {
            for (const QString& d : {f.peruser, f.perusertables}) makeuserfolder(d);
            for (const QString& file : sourcefiles(tablesource)) {
                copyifmissing(tablesource + '/' + file, f.perusertables + '/' + file);
                ++count;
            }
        } else {
            trace(QStringLiteral("not existing directory : ") + tablesource);
            lacking();
        }
        if (count == 0) marks += 4;
    }

    // Zero means that no requested group came out empty, and nothing is shown. With user files and
    // tables both empty, marks is 1 + 4 = 5, and one box carries messages 1480 and 1482.
    if (marks >= 1 && marks <= 7) {
        QStringList lines;
        if (marks & 1) lines << core::msg(1480);
        if (marks & 2) lines << core::msg(1481);
        if (marks & 4) lines << core::msg(1482);
        showmsg(0, lines.join(core::crlf), 64, core::msg(11));
    }
    s.silentfileerr = silent;
}

void restorefiles() {
    // These two paths are built here and not taken from userfolders, so a change there does not
    // reach this function.
    const QString source = rt::installShareDir() + '/' + productfoldername();
    const QString dest = rt::appDataDir() + '/' + productfoldername();
    if (!trustedsource(source)) {
        showmsg(0, core::msg(1478), 16, core::msg(98));
        return;
    }
    if (!canwrite(dest)) rt::makePrivateDir(dest);
    int count = 0;
    // Only files that ended in place are counted, unlike in extendtouser, and the number opens the
    // message even when it is 0.
    for (const QString& file : standarduserfiles)
        if (copyover(source + '/' + file, dest + '/' + file)) ++count;
    showmsg(0, QString::number(count) + core::msg(1479), 64, QStringLiteral("information"));
}

QString cleanpath(const QString& text) {
    // The cut at the first NUL comes before the trimming, so blanks just ahead of the NUL go too:
    // "/a/b ", a NUL and "xyz" give "/a/b". Text without a NUL is only trimmed.
    int nul = static_cast<int>(text.indexOf(QChar(0)));
    return (nul >= 0 ? text.left(nul) : text).trimmed();
}

QString booltext(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace core

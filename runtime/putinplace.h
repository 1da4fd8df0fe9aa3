#pragma once
// The one routine that puts a newly written file in place of an old one.
#include <QByteArray>
#include <QString>

#include <functional>

namespace rt {

// Puts a fully written temporary file in place: syncs and closes fd, then
// renames tmp over target and syncs the folder. Any failing step removes
// tmp and raises (61 for a full disk, 57 for an I/O error); fd is closed in
// every case. Every path that replaces a file ends here.
void putInPlace(int fd, const QByteArray& tmp, const QByteArray& target);
// The same for a file that its writer has already closed (a numbered file,
// a copy): it is opened again to be synced, then renamed over target.
void putInPlace(const QString& tmp, const QString& target);
// Moves a finished file to a new name: syncs it, renames it (over a file
// already there only with Replace::Yes; 58 otherwise), then syncs the
// folder. A failing step leaves from where it was and raises (57 for an I/O
// error). Across file systems the file is copied through putInPlace and
// the original removed.
enum class Replace { No, Yes };
void moveInPlace(const QString& from, const QString& to, Replace replace = Replace::No);
// A whole new content for a file, written to a fresh file beside it (a new
// name, never through a link) and synced, which takes the file's place only
// at put(): a rename, after which the numbers open on the replaced file are
// opened again on the new one. Dropped before put(), the fresh file goes and
// the file is as it was. Several staged files put one after the other change
// nothing until every one is written. Raises rt::Error (61 for a full disk).
class StagedFile {
  public:
    StagedFile(const QString& target, const QByteArray& bytes);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // The rename; the folder is synced unless the caller syncs it once for
    // several files (syncFolder).
    void put(bool syncfolder = true);

  private:
    QByteArray tmp_, target_;
};
// Syncs the folder that holds path, so that renames there reach the disk.
void syncFolder(const QString& path);

// The file a replacement of path must replace: a path that is a symbolic
// link names the file at the end of its links (at most 40), so that a link
// stays a link and its target gets the new content.
QString linkTarget(const QString& path);
// For tests: asked at each step of putInPlace ("sync", "close", "rename")
// and of moveInPlace ("sync", "move"); a nonzero answer fails that step
// with that errno.
std::function<int(const char*)>& putFaultHook();

} // namespace rt

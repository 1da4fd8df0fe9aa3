#pragma once
// The instance's own workspace beside an open data set, and the working copy
// of the set's point area.
//
// Each open makes a private folder (owner-only) beside the set, named
// "." + the set's file name + ".zc-" + six random characters. It holds this
// instance's companion files ("2", "3", "4", "5", "7"), the working copy of the
// point area ("1") and an owner file that stays locked while the instance
// lives, so that a later open can tell a folder left by a crash from one in use.
// Nothing writes the set's own file in place: the first point written goes to
// the working copy (a copy of the set's file, same layout), reads go there from
// then on, and the save puts the set back from it by writing beside and renaming.
#include "runtime/errors.h"
#include "zelmcurvano/core/workseal.h"
#include "zelmcurvano/core/xyformat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace core {

// Makes a workspace in folder for the set file setpath (held open read-only,
// so that the points it held at the open stay readable after another instance
// replaced it). Sets workdir. Raises rt::Error (70 when the folder refuses it).
void openworkspace(const QString& folder, const QString& setpath);

// Removes this instance's workspace and everything in it; forgets workdir and
// workcopy. Nothing when there is none. A workspace whose change could not be
// undone (workspacedamaged) is kept aside instead.
void dropworkspace();

// Leaves the workspace for the next open to offer back (after a failed save):
// marks it changed, seals it, unlocks it and forgets it.
void detachworkspace();

// Records in the owner file that this instance counts in the lock file
// (lockname), so that a crash's count can be taken back by the next open.
void markcounted(bool counted);

// Called by setmodif: the workspace holds changes from now on.
void notechanged();

// A change of the workspace could not be undone: it holds no whole state any
// more. It is never sealed or saved from, and is kept aside at the end.
void workspacedamaged();
bool workspacebroken();

// True when this instance's workspace belongs to the set setpath.
bool workspaceof(const QString& setpath);

// The path of the companion with the given character ('2' .. '7') in the
// workspace, or base + ch when there is no workspace.
QString workspacename(const QString& base, QChar ch);

// The fallback folder (the stand-in of "c:\talmoze\"), with its closing "/".
QString fallbackroot();

// What the sweep of a set's leftovers found.
struct Leftovers {
    QStringList whole;   // changes that may be offered back, held until taken or removed
    QStringList damaged; // where the damaged ones are now kept aside
};

// Workspaces of setpath's earlier instances that ended without removing
// theirs (found in folder: beside the set, or the fallback folder). Each
// owner mark may give back a count only in one of locks, this set's own lock
// names, and only in a lock file of the user's; any other name in it is
// ignored and the leftover taken as damaged. Those that held no change are
// removed. A leftover with changes is whole when its seal matches its files,
// the files agree with its parameter and curve records and its points can be
// read; else it is damaged and kept aside under its name + ".damaged".
Leftovers sweepleftovers(const QString& folder, const QString& setpath, const QStringList& locks);
// Whether the leftover folder dir of setpath is whole, as the sweep checks it.
bool leftoverwhole(const QString& dir, const QString& setpath);
// Lets go of the whole leftovers found and neither taken nor removed.
void releaseleftovers();

// Moves a leftover's companions and working copy into this instance's
// workspace, replacing the fresh ones, and removes the leftover. Returns
// false when it holds nothing to take; raises rt::Error, taking nothing and
// leaving the leftover whole, when they cannot all be taken (no room).
bool adoptleftover(const QString& leftover);

// Removes a leftover workspace.
void removeleftover(const QString& leftover);

// A workspace of its own for one save of setpath that has none beside it
// (a series file, a set saved under a new name); locked like a workspace, so
// that a save killed midway is found by the next open. Raises rt::Error.
class ScratchSpace {
  public:
    ScratchSpace(const QString& folder, const QString& setpath);
    ~ScratchSpace();
    ScratchSpace(const ScratchSpace&) = delete;
    ScratchSpace& operator=(const ScratchSpace&) = delete;
    const QString& dir() const { return dir_; }

  private:
    QString dir_;
    int owner_ = -1;
};

// Writes len bytes at offset off of the open file fd, whole; raises
// rt::Error (fallback for an errno it has no code for).
void pwriteall(int fd, const char* p, int64_t len, int64_t off, int fallback = rt::errPathFileAccess);

// Copies len bytes from byte offset from of the open file src to the current
// position of dst, in the kernel where the file system allows it; stops early
// at the end of src. Returns the bytes copied; raises rt::Error.
int64_t copybytes(int src, int64_t from, int dst, int64_t len);

// Reads up to len bytes at offset into a buffer that is reused from call to
// call (large fresh buffers cost a page fault per page); returns the bytes read.
int64_t readblock(int fd, int64_t offset, int64_t len, const char** data);

// --- the point area -----------------------------------------------------

// The file the point area is read from: the working copy once made, else
// the set's own file.
QString pointfile();

// Makes the working copy when it does not exist yet (file #1, when open on
// the set, is reopened on the copy). Raises rt::Error.
void makeworkcopy();

// A new set's files live in a private workspace until the save: opens it for
// state's curfile, makes the working copy empty (whatever a file of that name
// holds) and points curfile2 .. curfile4 into it. Raises rt::Error.
void opennewworkspace();

// Writes count whole point records (30 bytes each) from point record k on
// (counting from 1 over the whole set, as pointpos does) into the working
// copy, and marks file 1 modified. Raises rt::Error.
void putpoints(int32_t k, const QByteArray& records);
// Tests fail the working copy's point writes through this: it gets the
// length about to be written and returns an errno value, or 0 to go on.
std::function<int(qsizetype)>& pointwritefaulthook();
void putpoint(int32_t k, const PointRec& rec);
// The same for records that are a new one followed by the records from k
// on, moved one record on, those of curve renumbered with their point
// number one higher (0: none). A move that changes the working copy first
// since the seal keeps the sealed content undoable without copying it.
void putmoved(int32_t k, const QByteArray& records, int16_t renumbered);

// Reads count point records from record k on; records past the end read as
// zeros. Raises rt::Error.
QByteArray getpoints(int32_t k, int32_t count);
// The same into out, count * 30 bytes that the caller holds.
void getpointsinto(int32_t k, int32_t count, char* out);
PointRec getpoint(int32_t k);

// A file descriptor (the caller closes it) from which the save reads the
// points: the working copy, else the set as it was opened, else the set's
// file now; -1 when none can be opened.
int openpointsource();

// A whole set written into the workspace as its file "1" (in place of the
// working copy there may have been) becomes the working copy.
void takeworkcopy(const QString& path);

// After a save put the set in place: the working copy is dropped and the set
// as now written becomes the source of the points.
void pointssaved();

} // namespace core

#pragma once
// What workcopy.cpp and workseal.cpp share of a workspace: what this process
// holds for it, how its members are named and opened, and its seal as the
// recovery of a leftover reads it back.
#include "runtime/numfile.h"
#include "zelmcurvano/core/state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace core::work {

// What the seal knows of member 1 without reading it again: the CRC-32 of
// bytes lo to hi of each block of sumblock bytes (counted from the block's
// start), as the last seal summed them or this process wrote them since.
// Believed only while the member is the file, of the size and times, it was
// after that.
inline constexpr int64_t sumblock = 1 << 20;
struct Sums {
    bool valid = false;
    struct stat as {};
    std::vector<uint32_t> crc;
    std::vector<int64_t> lo, hi;
};

// What this process holds open for each of its workspaces.
struct Held {
    int owner = -1; // locked for the instance's life
    int base = -1;  // the set's file as it was opened
    int copy = -1;  // the working copy, once written
    bool changed = false;
    struct stat opened {}; // the base as opened: which file, its size and time
    QByteArray digest;     // and a digest of samples of its bytes
    bool known = false;
    QString openedpath; // the name it was opened under
    // The seal: the generation last marked whole, whether anything was
    // written since, and the members as they were then.
    uint64_t generation = 0;
    bool dirty = false;
    QByteArray sealedstats;
    bool broken = false; // a change could not be undone: no state is whole
    // A seal of this instance stands for the workspace (its manifest or
    // the private one): every member changed since keeps its sealed content
    // beside it (kept), so that the sealed state stays whole whatever
    // happens to the members until the next seal.
    bool sealed = false;
    std::set<QByteArray> kept;
    // Member 1 was moved on in place since the seal: its sealed content is
    // told by the undo record beside it (undoname), not kept as a copy.
    bool undoing = false;
    Sums sums; // of member 1
};

// The workspace d's entry, when this process holds it.
Held* mine(const QString& d = state().workdir);

QByteArray enc(const QString& p);

// The members of a workspace: the working copy and the companions.
inline constexpr const char* members[] = {"1", "2", "3", "4", "5", "7"};

QString member(const QString& dir, const char* name);
int openmember(const QString& path, struct stat& st);

// The seal's side (workseal.cpp).

QString keptname(const QString& dir, const char* name);
void keepsealed(Held& h, const QString& dir, const char* name, rt::Change kind);

// Writes len bytes from p at byte offset at of the working copy; raises rt::Error.
using PutBytes = std::function<void(const char* p, int64_t len, int64_t at)>;
// The records of block go to member 1 (open as fd, for reading too) from
// byte offset off on, where they are a new record followed by the member's
// records from off on, moved one record on, those of curve renumbered with
// their point number one higher (0: none). Before the member is first
// changed since the seal, the move is written from its end back in pieces,
// each piece's sealed bytes first kept in an undo record: a few pieces'
// worth of room instead of a copy of the member. False, with nothing
// written, when the sealed content is kept otherwise (nothing sealed, kept
// already, or told by an undo record): the caller keeps it as for any
// write. Raises rt::Error; the undo record then still tells the sealed
// content, or the member was not written.
bool movesealed(Held& h, const QString& dir, int fd, int64_t off, const QByteArray& block, int16_t renumbered,
                const PutBytes& put);
// The sums of member 1, open as fd: whether they still stand for it (else
// they are dropped), and what a write of len bytes from p at at did to them
// (taken after the write, with whether they stood before it).
bool sumsstand(Held& h, int fd);
void notewritten(Held& h, int fd, bool stood, const char* p, int64_t len, int64_t at);
// How many bytes a move of len bytes writes at a time (whole records).
int64_t movepiece(int64_t len);
QString undoname(const QString& dir);
// Whether member 1 and its undo record in dir give the sealed content want
// (size, checksum); with into, that content is written as that file (beside
// first, synced and renamed). Raises nothing.
bool undoassealed(const QString& dir, const std::pair<int64_t, uint32_t>& want, const QString& into = {});

struct Manifest {
    bool valid = false;
    uint64_t generation = 0;
    int64_t setsize = -1;
    std::map<QByteArray, std::pair<int64_t, uint32_t>> members; // name: size, checksum
};

QByteArray readsmall(const QString& path, int64_t limit = 1 << 16);
QString privateseal(const QString& dir);
void removeprivateseal(const QString& dir);
Manifest sealof(const QString& dir);
bool assealed(const QString& path, const std::pair<int64_t, uint32_t>& want);

} // namespace core::work

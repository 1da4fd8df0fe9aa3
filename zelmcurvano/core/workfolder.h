#pragma once
// What workcopy.cpp and workseal.cpp share of a workspace: what this process
// holds for it, how its members are named and opened, and its seal as the
// recovery of a leftover reads it back.
#include "runtime/numfile.h"
#include "zelmcurvano/core/state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace core::work {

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

// Loaded with LD_PRELOAD, makes one folder behave as a full disk, a
// read-only one or a slow one, with no mount: ZELM_FAIL_UNDER names the
// folder; ZELM_FAIL_AS is "ENOSPC" (every write, growth and new folder there
// fails with ENOSPC; files can still be made empty) or "EROFS" (nothing there
// can be opened for writing, made, removed or renamed: EROFS); and
// ZELM_SLOW_SYNC_MS makes every fsync of a file there take that long. With
// ZELM_FAIL_WHEN naming a file, the disk refuses only while that file exists
// (a disk that fills up, or is remounted read-only, after the open).
// ZELM_FAIL_AS "EIO-fsync" or "EIO-rename" makes only every sync, or every
// rename, of a file there fail with EIO (a disk failing under the writes).
// ZELM_KILL_AT=N kills the process with SIGKILL at the Nth write, sync or
// rename of a file there (a write is one call, whatever its length: the kill
// comes before it), counting only while the file ZELM_KILL_WHEN names exists
// when it is given; with ZELM_KILL_COUNT naming a file, a process that ends
// writes there how many it made, and with ZELM_KILL_STATES and
// ZELM_KILL_SNAPSHOT (below) it keeps each state of a file renamed in place. Everything else passes through.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// RTLD_NEXT asks for the next definition of the symbol after this library in the search order,
// which is the C library's own function. A plain call by name would come back into the wrapper and
// recurse without end. F must match the signature of the named function exactly, since the cast
// checks nothing.
template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Read once, at the first call, so a later change of the environment has no effect. Trailing
// slashes are cut because inside() expects the separator right after the folder's name: "/tmp/a/"
// becomes "/tmp/a".
const std::string& folder() {
    static const std::string f = [] {
        const char* v = std::getenv("ZELM_FAIL_UNDER");
        std::string s = v ? v : "";
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    }();
    return f;
}

// The errno that refused calls report, or 0 when nothing is to be refused this way. The "EIO-"
// kinds give 0 here, so under() stays false for them and eiofails() handles them alone. A
// non-empty value other than those and "EROFS" means ENOSPC.
int failure() {
    static const int e = [] {
        const char* v = std::getenv("ZELM_FAIL_AS");
        if (!v || !*v || std::strncmp(v, "EIO-", 4) == 0) return 0;
        return std::strcmp(v, "EROFS") == 0 ? EROFS : ENOSPC;
    }();
    return e;
}

// Milliseconds to wait; 0, the value when the variable is unset or not a number, means no wait.
int slowsync() {
    static const int ms = [] {
        const char* v = std::getenv("ZELM_SLOW_SYNC_MS");
        return v ? std::atoi(v) : 0;
    }();
    return ms;
}

// Compares text, one whole path component at a time: with the folder "/tmp/a", both "/tmp/a" and
// "/tmp/a/x" are inside, but "/tmp/ab" is not. Links and ".." are not resolved here, while the
// paths fdpath() gives come resolved from the kernel, so the folder should be named by its real
// path. With no folder named, nothing is inside.
bool inside(const std::string& p) {
    const std::string& f = folder();
    return !f.empty() && p.compare(0, f.size(), f) == 0 && (p.size() == f.size() || p[f.size()] == '/');
}

// The name of the trigger file is kept, but its existence is tested at each call, so a test can
// start or stop the refusals while the program runs.
bool failingnow() {
    static const char* when = std::getenv("ZELM_FAIL_WHEN");
    return failure() != 0 && (!when || !*when || ::access(when, F_OK) == 0);
}

// The EIO kinds: only the one step fails, everything else passes.
bool eiofails(const char* kind, const std::string& p) {
    static const char* as = std::getenv("ZELM_FAIL_AS");
    static const char* when = std::getenv("ZELM_FAIL_WHEN");
    // The kind must match in full, so a sync asking for "EIO-fsync" is untouched when the variable
    // says "EIO-rename". The same trigger file as in failingnow() applies.
    return as && std::strcmp(as, kind) == 0 && inside(p) && (!when || !*when || ::access(when, F_OK) == 0);
}

// True while the folder acts as a read-only disk. Wrappers test it first where a full disk would
// let the call through.
bool readonly() {
    return failure() == EROFS && failingnow();
}

// Inside the folder, and failing there now.
bool under(const std::string& p) {
    return inside(p) && failingnow();
}

// The kernel's name for an open descriptor. readlink() adds no terminating zero, hence the length
// given to the string. A bad descriptor gives an empty string, and a pipe or socket gives a name
// such as "pipe:[123]"; neither can match an absolute folder.
std::string fdpath(int fd) {
    char link[64], buf[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// Makes a path comparable with folder(): with the working directory "/tmp/a", "x" becomes
// "/tmp/a/x". An absolute path ignores dirfd, as the *at calls themselves do. A null path gives an
// empty string, which inside() rejects, so the real function gets to deal with it.
std::string absolute(int dirfd, const char* path) {
    if (!path) return {};
    if (path[0] == '/') return path;
    std::string base;
    if (dirfd == AT_FDCWD) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) base = cwd;
    } else {
        base = fdpath(dirfd);
    }
    return base + "/" + path;
}

bool fdunder(int fd) {
    return under(fdpath(fd));
}

// For calls that report an error as -1 with errno set. Call it after under() or readonly() has
// said yes, as failure() is then known not to be 0.
int fail() {
    errno = failure();
    return -1;
}

// The writes, syncs and renames made inside the folder, and the one to die at.
struct Killer {
    // With at left at 0 no kill happens, because count is raised to 1 before the first comparison.
    long long count = 0, at = 0;
    Killer() {
        if (const char* v = std::getenv("ZELM_KILL_AT")) at = std::atoll(v);
    }
    // Runs at a normal exit, when static objects are destroyed. SIGKILL skips it, so a killed
    // process leaves no count. The count from a complete run gives the range of values worth
    // trying for ZELM_KILL_AT.
    ~Killer() {
        const char* to = std::getenv("ZELM_KILL_COUNT");
        if (!to || !*to) return;
        if (FILE* f = std::fopen(to, "w")) {
            std::fprintf(f, "%lld\n", count);
            std::fclose(f);
        }
    }
    // Called before the real operation: with at = 3, two operations have reached the disk and the
    // third has not. Operations outside the folder, or made while the ZELM_KILL_WHEN file is
    // absent, do not advance the count.
    void tick(bool there) {
        static const char* when = std::getenv("ZELM_KILL_WHEN");
        if (!there || (when && *when && ::access(when, F_OK) != 0)) return;
        if (++count == at) ::raise(SIGKILL);
    }
};

// Built at first use, since a wrapper can be called before this library's own static objects would
// have been constructed.
Killer& killer() {
    static Killer k;
    return k;
}

// Calls killer() even for a path outside the folder, so a process that wrote only elsewhere still
// reports a count of 0.
void instant(const std::string& p) {
    killer().tick(inside(p));
}

// With ZELM_KILL_STATES naming a folder, each file renamed over the one that
// ZELM_KILL_SNAPSHOT names is copied there as it then is (state1, state2, ...).
int snapshot(int r, const std::string& to) {
    // Passes r, the result of the rename, through unchanged, so that callers can wrap the real
    // call in it. The copy is taken after a successful rename and therefore holds the new
    // contents. The comparison is exact and the callers pass an absolute path, so
    // ZELM_KILL_SNAPSHOT must be written as one.
    static const char* set = std::getenv("ZELM_KILL_SNAPSHOT");
    static const char* states = std::getenv("ZELM_KILL_STATES");
    static int n = 0;
    if (r != 0 || !set || !states || to != set) return r;
    FILE* in = std::fopen(set, "rb");
    if (!in) return r;
    // The number advances only once the file could be opened, so the first copy is state1 and the
    // names have no gap from an unreadable file.
    const std::string out = std::string(states) + "/state" + std::to_string(++n);
    if (FILE* o = std::fopen(out.c_str(), "wb")) {
        char buf[65536];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, got, o);
        std::fclose(o);
    }
    std::fclose(in);
    return r;
}
void instantfd(int fd) {
    killer().tick(inside(fdpath(fd)));
}

// O_RDONLY is 0 and cannot be tested as a bit, so the flags that change something are looked for
// instead. O_RDONLY with O_CREAT counts as well, because it can make a file.
bool writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// Folders and files made, removed or renamed.
bool refusedpath(int dirfd, const char* path, bool making) {
    // With making true, both a full and a read-only disk refuse; with it false, only a read-only
    // one does. Removing or renaming an entry needs no new room.
    if (!under(absolute(dirfd, path))) return false;
    return readonly() || making;
}

} // namespace

extern "C" {

// The mode argument exists only when the flags can create a file, so it is fetched under that
// condition and passed as 0 otherwise. Only the read-only disk refuses an open; on a full one the
// open passes and the later writes fail. #name makes the string for the lookup from the same word
// as the function's name.
#define ZELM_OPEN(name, ...)                                                                                 \
    int name(const char* path, int flags, ...) {                                                             \
        mode_t mode = 0;                                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                                 \
            va_list ap;                                                                                      \
            va_start(ap, flags);                                                                             \
            mode = va_arg(ap, mode_t);                                                                       \
            va_end(ap);                                                                                      \
        }                                                                                                    \
        if (readonly() && writes(flags) && under(absolute(AT_FDCWD, path))) return fail();                   \
        return real<int (*)(const char*, int, ...)>(#name)(path, flags, mode);                               \
    }
// open and open64 are separate symbols, and code built for large files calls the second, so each
// needs its own wrapper. The same goes for the other pairs below.
ZELM_OPEN(open)
ZELM_OPEN(open64)

#define ZELM_OPENAT(name)                                                                                    \
    int name(int dirfd, const char* path, int flags, ...) {                                                  \
        mode_t mode = 0;                                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                                 \
            va_list ap;                                                                                      \
            va_start(ap, flags);                                                                             \
            mode = va_arg(ap, mode_t);                                                                       \
            va_end(ap);                                                                                      \
        }                                                                                                    \
        if (readonly() && writes(flags) && under(absolute(dirfd, path))) return fail();                      \
        return real<int (*)(int, const char*, int, ...)>(#name)(dirfd, path, flags, mode);                   \
    }
ZELM_OPENAT(openat)
ZELM_OPENAT(openat64)

int __open_2(const char* path, int flags) {
    // The entry point glibc's fortified headers use for an open without a mode argument. It
    // bypasses the symbol open, so it needs the same test here.
    if (readonly() && writes(flags) && under(absolute(AT_FDCWD, path))) return fail();
    return real<int (*)(const char*, int)>("__open_2")(path, flags);
}
int __open64_2(const char* path, int flags) {
    if (readonly() && writes(flags) && under(absolute(AT_FDCWD, path))) return fail();
    return real<int (*)(const char*, int)>("__open64_2")(path, flags);
}
// creat has no flags to examine: it opens for writing by definition, so writes() is not asked.
int creat(const char* path, mode_t mode) {
    if (readonly() && under(absolute(AT_FDCWD, path))) return fail();
    return real<int (*)(const char*, mode_t)>("creat")(path, mode);
}
int creat64(const char* path, mode_t mode) {
    if (readonly() && under(absolute(AT_FDCWD, path))) return fail();
    return real<int (*)(const char*, mode_t)>("creat64")(path, mode);
}

// The kill comes before the refusal, so a write that is then refused is counted too. A write of
// zero bytes is neither counted nor refused.
ssize_t write(int fd, const void* buf, size_t n) {
    if (n > 0) instantfd(fd);
    if (n > 0 && fdunder(fd)) return fail();
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    if (n > 0) instantfd(fd);
    if (n > 0 && fdunder(fd)) return fail();
    return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, buf, n, off);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off) {
    if (n > 0) instantfd(fd);
    if (n > 0 && fdunder(fd)) return fail();
    return real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, buf, n, off);
}
ssize_t writev(int fd, const struct iovec* v, int c) {
    if (fdunder(fd)) return fail();
    return real<ssize_t (*)(int, const struct iovec*, int)>("writev")(fd, v, c);
}
ssize_t pwritev(int fd, const struct iovec* v, int c, off_t off) {
    if (fdunder(fd)) return fail();
    return real<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev")(fd, v, c, off);
}
// Only the destination matters: copying out of the folder to another place is reading, and passes.
ssize_t copy_file_range(int in, loff_t* inoff, int out, loff_t* outoff, size_t n, unsigned flags) {
    if (n > 0) instantfd(out);
    if (n > 0 && fdunder(out)) return fail();
    return real<ssize_t (*)(int, loff_t*, int, loff_t*, size_t, unsigned)>("copy_file_range")(
        in, inoff, out, outoff, n, flags);
}
// The destination comes first here, the reverse of copy_file_range.
ssize_t sendfile(int out, int in, off_t* off, size_t n) {
    if (n > 0 && fdunder(out)) return fail();
    return real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile")(out, in, off, n);
}
int fallocate(int fd, int mode, off_t off, off_t len) {
    if (fdunder(fd)) return fail();
    return real<int (*)(int, int, off_t, off_t)>("fallocate")(fd, mode, off, len);
}
// This call returns the error number itself and does not report through errno, so fail() would
// give the caller a wrong value.
int posix_fallocate(int fd, off_t off, off_t len) {
    if (fdunder(fd)) return failure();
    return real<int (*)(int, off_t, off_t)>("posix_fallocate")(fd, off, len);
}
// Growing a file needs room; cutting it does not.
int ftruncate(int fd, off_t len) {
    // On a full disk a file of 100 bytes can be cut to 50 or kept at 100, but not grown to 200; a
    // read-only disk refuses all three. When fstat() fails on the full disk, the real call is left
    // to report the error.
    struct stat st {};
    if (fdunder(fd) && (readonly() || (::fstat(fd, &st) == 0 && len > st.st_size))) return fail();
    return real<int (*)(int, off_t)>("ftruncate")(fd, len);
}
int ftruncate64(int fd, off64_t len) {
    struct stat st {};
    if (fdunder(fd) && (readonly() || (::fstat(fd, &st) == 0 && len > st.st_size))) return fail();
    return real<int (*)(int, off64_t)>("ftruncate64")(fd, len);
}

// Order matters: the kill point first, then the EIO failure, which returns without waiting, then
// the delay and the real sync. A full or read-only disk does not make the sync fail. The delay
// turns milliseconds into microseconds: 250 becomes 250000.
int fsync(int fd) {
    instantfd(fd);
    if (eiofails("EIO-fsync", fdpath(fd))) {
        errno = EIO;
        return -1;
    }
    if (slowsync() > 0 && inside(fdpath(fd))) ::usleep(useconds_t(slowsync()) * 1000);
    return real<int (*)(int)>("fsync")(fd);
}
// Shares the "EIO-fsync" switch, the delay and the kill count with fsync, so a program may use
// either one and meet the same conditions.
int fdatasync(int fd) {
    instantfd(fd);
    if (eiofails("EIO-fsync", fdpath(fd))) {
        errno = EIO;
        return -1;
    }
    if (slowsync() > 0 && inside(fdpath(fd))) ::usleep(useconds_t(slowsync()) * 1000);
    return real<int (*)(int)>("fdatasync")(fd);
}

// A new folder needs room, hence making is true and both kinds of disk refuse it.
int mkdir(const char* path, mode_t mode) {
    if (refusedpath(AT_FDCWD, path, true)) return fail();
    return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
    if (refusedpath(dirfd, path, true)) return fail();
    return real<int (*)(int, const char*, mode_t)>("mkdirat")(dirfd, path, mode);
}
// Failure is a null pointer here, so errno is set by hand and fail() is not used.
char* mkdtemp(char* tmpl) {
    if (refusedpath(AT_FDCWD, tmpl, true)) {
        errno = failure();
        return nullptr;
    }
    return real<char* (*)(char*)>("mkdtemp")(tmpl);
}
// Files made empty: refused only by a read-only disk.
int mkstemp(char* tmpl) {
    // The template is tested before its X's are replaced; that is enough, since the replacement
    // changes the file's name and not its folder.
    if (readonly() && under(absolute(AT_FDCWD, tmpl))) return fail();
    return real<int (*)(char*)>("mkstemp")(tmpl);
}
int mkstemp64(char* tmpl) {
    if (readonly() && under(absolute(AT_FDCWD, tmpl))) return fail();
    return real<int (*)(char*)>("mkstemp64")(tmpl);
}
int mkostemp(char* tmpl, int flags) {
    if (readonly() && under(absolute(AT_FDCWD, tmpl))) return fail();
    return real<int (*)(char*, int)>("mkostemp")(tmpl, flags);
}
int mkostemp64(char* tmpl, int flags) {
    if (readonly() && under(absolute(AT_FDCWD, tmpl))) return fail();
    return real<int (*)(char*, int)>("mkostemp64")(tmpl, flags);
}

// Removing works on a full disk, as it does on a real one, so a program can still clean up its
// temporary files there.
int unlink(const char* path) {
    if (readonly() && refusedpath(AT_FDCWD, path, false)) return fail();
    return real<int (*)(const char*)>("unlink")(path);
}
int unlinkat(int dirfd, const char* path, int flags) {
    if (readonly() && refusedpath(dirfd, path, false)) return fail();
    return real<int (*)(int, const char*, int)>("unlinkat")(dirfd, path, flags);
}
int rmdir(const char* path) {
    if (readonly() && refusedpath(AT_FDCWD, path, false)) return fail();
    return real<int (*)(const char*)>("rmdir")(path);
}
// The destination decides the count and the EIO failure, so moving a file into the folder counts.
// A kill here leaves the old destination in place. On a read-only disk either end being inside is
// enough to refuse, because a rename changes both folders. The snapshot comes last, when the new
// file is in place.
int rename(const char* from, const char* to) {
    instant(absolute(AT_FDCWD, to));
    if (eiofails("EIO-rename", absolute(AT_FDCWD, to))) {
        errno = EIO;
        return -1;
    }
    if (readonly() && (refusedpath(AT_FDCWD, from, false) || refusedpath(AT_FDCWD, to, false))) return fail();
    return snapshot(real<int (*)(const char*, const char*)>("rename")(from, to), absolute(AT_FDCWD, to));
}
// Each name is resolved against its own descriptor: from with fd1, to with fd2. The steps are
// those of rename.
int renameat(int fd1, const char* from, int fd2, const char* to) {
    instant(absolute(fd2, to));
    if (eiofails("EIO-rename", absolute(fd2, to))) {
        errno = EIO;
        return -1;
    }
    if (readonly() && (refusedpath(fd1, from, false) || refusedpath(fd2, to, false))) return fail();
    return snapshot(real<int (*)(int, const char*, int, const char*)>("renameat")(fd1, from, fd2, to),
                    absolute(fd2, to));
}
// A separate symbol from renameat, so it repeats the same steps; flags go to the real call
// unchanged.
int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    instant(absolute(fd2, to));
    if (eiofails("EIO-rename", absolute(fd2, to))) {
        errno = EIO;
        return -1;
    }
    if (readonly() && (refusedpath(fd1, from, false) || refusedpath(fd2, to, false))) return fail();
    return snapshot(
        real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fd1, from, fd2, to, flags),
        absolute(fd2, to));
}
// Only the new name is tested, since that is the folder entry being made.
int link(const char* from, const char* to) {
    if (readonly() && refusedpath(AT_FDCWD, to, false)) return fail();
    return real<int (*)(const char*, const char*)>("link")(from, to);
}
int linkat(int fd1, const char* from, int fd2, const char* to, int flags) {
    if (readonly() && refusedpath(fd2, to, false)) return fail();
    return real<int (*)(int, const char*, int, const char*, int)>("linkat")(fd1, from, fd2, to, flags);
}
// The target is just text stored in the link, so it is not tested; the link's own path is. As
// something made, it is refused by a full disk as well.
int symlink(const char* target, const char* path) {
    if (refusedpath(AT_FDCWD, path, true)) return fail();
    return real<int (*)(const char*, const char*)>("symlink")(target, path);
}
// Changing permissions writes to the disk but needs no room, so only the read-only disk refuses
// it.
int chmod(const char* path, mode_t mode) {
    if (readonly() && refusedpath(AT_FDCWD, path, false)) return fail();
    return real<int (*)(const char*, mode_t)>("chmod")(path, mode);
}
// The descriptor may have been opened before the disk turned read-only, so its path is looked up
// again at each call.
int fchmod(int fd, mode_t mode) {
    if (readonly() && fdunder(fd)) return fail();
    return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

} // extern "C"

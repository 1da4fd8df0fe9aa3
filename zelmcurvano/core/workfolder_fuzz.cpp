// Fuzzes the recovery of the work a session left: any leftover work folder
// beside a set (its owner mark, changed and damaged marks, manifest, every
// member, the set's lock, members made links or second names of files
// elsewhere). A new session opens the set, answers the offer No, quits; then
// the same again answered Yes. Oracles: after No the set is unchanged; after
// Yes it is unchanged or holds the state after the command the leftover came
// from (x and y of every point swapped); either way the set opens again
// with nothing asked, and no file outside the work folder changes (the
// user's files beside the set and elsewhere).
//
// An input is a list of parts: a name byte, a 16-bit little-endian length,
// the bytes. Names: 'o' owner, 'c' changed, 'd' damaged, 'm' manifest,
// '1' to '7' members, 'k' a member's content kept before a change (its
// first byte names it), 'F' a pipe in place of a member, the manifest ('m')
// or the owner ('o'), 'l' the set's lock, 'S' member (the bytes name it)
// made a link to a file elsewhere, 'H' member made a second name of a file
// elsewhere holding the same bytes. In the owner and the lock, "@LOCK@"
// stands for the set's lock, "@OUT@" for a file elsewhere and "@REL@" for
// the same as a relative path. With ZELM_WORKFOLDER_SEEDS naming a folder,
// the harness writes its seeds there (from real sessions) and ends.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readall(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeall(const QString& p, const QByteArray& b) {
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) std::abort();
}

void put16(QByteArray& b, int16_t v) {
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}
void put32(QByteArray& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}
void putf64(QByteArray& b, double v) {
    char c[8];
    std::memcpy(c, &v, 8);
    b.append(c, 8);
}
void putf32(QByteArray& b, float v) {
    char c[4];
    std::memcpy(c, &v, 4);
    b.append(c, 4);
}
QByteArray text(const QByteArray& s, int width) {
    return s.left(width).leftJustified(width, ' ');
}

// A set of two weighted curves of six points, written field by field.
QByteArray buildset() {
    const int n = 2, p = 6;
    QByteArray b = "00000";
    put16(b, n);
    b += "nnon";
    for (int16_t v : {1, 4, 3, 0}) put16(b, v);
    putf32(b, 0);
    put16(b, 12);
    put16(b, 40);
    b += text("fuzz", 50) + "n";
    putf64(b, 0);
    putf32(b, 0);
    b += "+ X";
    put16(b, 0);
    b += " 0v6  ";
    b += "A1";
    for (int c = 1; c <= n; ++c) {
        put32(b, p);
        b += text("courbe " + QByteArray::number(c), 40);
        putf32(b, 1);
        put32(b, p);
        put16(b, int16_t(c));
        put32(b, 0);
        b += "    ";
    }
    b += "B2";
    for (int c = 1; c <= n; ++c)
        for (int k = 1; k <= p; ++k) {
            putf64(b, k + 0.25 * c);
            putf64(b, k * 1.5 - c);
            put16(b, int16_t(c));
            put32(b, k);
            b += "    "
                 "    ";
        }
    b += "C3";
    for (int c = 1; c <= n; ++c)
        for (int k = 1; k <= p; ++k) {
            put32(b, k);
            put16(b, int16_t(c));
            putf32(b, float(k + 0.25 * c));
            putf32(b, 0.5f * k);
        }
    b += "D4";
    for (int k = 1; k <= 25; ++k)
        b += " " + text("ligne " + QByteArray::number(k), 70) + text("cat", 10) + " ";
    b += "E5";
    put16(b, 1024);
    put16(b, 10);
    b += "po";
    for (int i = 0; i < 9; ++i) putf32(b, float(i));
    b += "    ";
    return b;
}

struct Setup {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> root;
    QString folder, set, lock, outside, victim, beside, work;
    QByteArray before, after;
    Setup() {
        static int argc = 1;
        static char name[] = "workfolder_fuzz";
        static char* argv[] = {name, nullptr};
        const QString ram = QStringLiteral("/dev/shm");
        root = std::make_unique<QTemporaryDir>(QDir(ram).exists()
                                                   ? ram + QStringLiteral("/workfolder_fuzz-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/wff-XXXXXX"));
        // A home of its own: the fallback folder is the harness's.
        qputenv("HOME", QFile::encodeName(root->path() + QStringLiteral("/home")));
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        folder = root->path() + QStringLiteral("/sets");
        outside = root->path() + QStringLiteral("/ailleurs");
        QDir().mkpath(folder);
        QDir().mkpath(outside);
        set = folder + QStringLiteral("/mesures.xy");
        lock = folder + QStringLiteral("/mesures0");
        victim = outside + QStringLiteral("/notes.txt");
        beside = folder + QStringLiteral("/notes.txt");
        work = folder + QStringLiteral("/.mesures.xy.zc-FUZZ00");
        rt::fileSeam().set([](const rt::FileRequest&) { return rt::FileReply::cancel(); });
        before = buildset();
        writeall(set, before);
        command();
        quit();
        after = readall(set);
    }
    // A session makes the command's change: x and y of every point swapped,
    // in its working copy until the save; the command's end seals it.
    void command() {
        open(false);
        const int32_t n = core::state().nbptrecs;
        QByteArray pts = core::getpoints(1, n);
        for (int32_t i = 0; i < n; ++i) {
            char t[8];
            std::memcpy(t, pts.data() + 30 * i, 8);
            std::memcpy(pts.data() + 30 * i, pts.data() + 30 * i + 8, 8);
            std::memcpy(pts.data() + 30 * i + 8, t, 8);
        }
        core::putpoints(1, pts);
        core::sealworkspace();
    }
    // A new session opens the set; the offer of a leftover is answered
    // yes; any other box Yes. The boxes.
    QStringList open(bool yes) {
        core::dropworkspace();
        rt::fileCloseAll();
        auto& s = core::state();
        s = core::State{};
        core::setsectionmarks();
        s.lang = QStringLiteral("F");
        s.curfile = s.curfolder = s.chosenpath = set;
        s.titlefile = QStringLiteral("mesures.xy");
        s.curfilename = QStringLiteral("mesures");
        s.lockdeclined = QStringLiteral("n");
        QStringList asked;
        rt::messageSeam().set([&](const rt::MessageRequest& r) {
            asked << r.text;
            return int16_t(r.text == core::leftovermsg(set) && !yes ? rt::btnNo : rt::btnYes);
        });
        core::openregroup();
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
        return asked;
    }
    void quit() {
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        rt::fileCloseAll();
        core::dropworkspace();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void clean(const QString& dir) {
    QDir d(dir);
    for (const QString& f :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        const QString p = d.filePath(f);
        QFileInfo(p).isDir() && !QFileInfo(p).isSymLink() ? (void)QDir(p).removeRecursively()
                                                          : (void)QFile::remove(p);
    }
}

QByteArray tokens(QByteArray b, const Setup& su) {
    b.replace("@LOCK@", QFile::encodeName(su.lock));
    b.replace("@OUT@", QFile::encodeName(su.victim));
    b.replace("@REL@", QFile::encodeName(QDir::current().relativeFilePath(su.victim)));
    return b;
}

// The user's files: beside the set and elsewhere, with what they hold.
std::map<QString, QByteArray> userfiles(const Setup& su) {
    std::map<QString, QByteArray> out;
    for (const QString& d : {su.outside, su.folder})
        for (const QString& f : QDir(d).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::System)) {
            const QString p = d + QLatin1Char('/') + f;
            if (p == su.set || p == su.lock) continue;
            out[p] = readall(p);
        }
    return out;
}

// Lays the folders out as the input says: the set as before, the user's
// files, and the leftover folder.
void layout(const uint8_t* data, size_t size, Setup& su) {
    clean(su.folder);
    clean(su.outside);
    writeall(su.set, su.before);
    writeall(su.victim, QByteArray("notes\x01\x00 du jour\n", 16));
    writeall(su.beside, "mes notes");
    QDir().mkdir(su.work);
    QFile::setPermissions(su.work, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    size_t at = 0;
    int twins = 0;
    while (at + 3 <= size) {
        const char name = char(data[at]);
        const size_t len = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        at += 3;
        if (at + len > size) break;
        const QByteArray part(reinterpret_cast<const char*>(data + at), qsizetype(len));
        at += len;
        const QString member = su.work + QLatin1Char('/') + QString::fromLatin1(part.left(1));
        switch (name) {
        case 'o': writeall(su.work + QStringLiteral("/owner"), tokens(part, su)); break;
        case 'c': writeall(su.work + QStringLiteral("/changed"), {}); break;
        case 'd': writeall(su.work + QStringLiteral("/damaged"), {}); break;
        case 'm': writeall(su.work + QStringLiteral("/manifest"), part); break;
        case 'l': writeall(su.lock, tokens(part, su)); break;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '7': writeall(su.work + QLatin1Char('/') + QLatin1Char(name), part); break;
        case 'k': // the content a command kept of member part[0] before changing it
            if (!part.isEmpty() && QByteArray("123457").contains(part.left(1)))
                writeall(member + QStringLiteral(".sealed"), part.mid(1));
            break;
        case 'F': // a pipe in place of the member, the manifest or the owner file
            if (part.size() == 1 && QByteArray("123457mo").contains(part)) {
                const QString at = part == "m"   ? su.work + QStringLiteral("/manifest")
                                   : part == "o" ? su.work + QStringLiteral("/owner")
                                                 : member;
                QFile::remove(at);
                ::mkfifo(QFile::encodeName(at).constData(), 0600);
            }
            break;
        case 'S':
            if (part.size() == 1 && QByteArray("123457").contains(part)) {
                QFile::remove(member);
                QFile::link(su.victim, member);
            }
            break;
        case 'H':
            if (part.size() == 1 && QByteArray("123457").contains(part) && QFileInfo::exists(member)) {
                const QString twin = su.outside + QStringLiteral("/twin%1").arg(twins++);
                QFile::remove(twin);
                QFile::rename(member, twin);
                ::link(QFile::encodeName(twin).constData(), QFile::encodeName(member).constData());
            }
            break;
        default: break;
        }
    }
}

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool same(const QByteArray& a, const QByteArray& b) {
    return a.mid(5) == b.mid(5);
}

// Writes the seeds: leftovers of real sessions of the command, serialized.
void writeseeds(const QString& to) {
    Setup& su = setup();
    QDir().mkpath(to);
    auto part = [](char name, const QByteArray& b) {
        QByteArray out(1, name);
        out.append(char(b.size() & 0xff)).append(char((b.size() >> 8) & 0xff));
        return out + b;
    };
    // A session that made the command's change and sealed it, its folder as
    // a kill leaves it (the lock still counting it).
    writeall(su.set, su.before);
    su.command();
    const QString dir = core::state().workdir;
    auto members = [&](int cut7) {
        QByteArray out;
        for (const char* m : {"1", "2", "3", "4", "5", "7"}) {
            const QString f = dir + QLatin1Char('/') + QLatin1String(m);
            if (!QFileInfo::exists(f)) continue;
            QByteArray b = readall(f);
            if (m[0] == '7') b.chop(cut7);
            out += part(m[0], b);
        }
        return out;
    };
    const QByteArray whole =
        members(0) + part('c', {}) + part('m', readall(dir + QStringLiteral("/manifest")));
    const QByteArray cut =
        members(14) + part('c', {}) + part('m', readall(dir + QStringLiteral("/manifest")));
    const QByteArray copy = readall(dir + QStringLiteral("/1"));
    const QByteArray lock = part('l', QByteArray("*****\x01\x00", 7));
    const QByteArray counted = part('o', "1\n@LOCK@");
    core::dropworkspace();
    const struct {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        {"sealed", counted + lock + whole},
        {"unsealed", counted + lock + whole + part('1', readall(su.set))},
        {"weights cut", counted + lock + cut},
        {"no change", part('o', "0") + part('3', su.before.left(101))},
        {"owner elsewhere", part('o', "1\n@OUT@") + lock + whole},
        {"owner relative", part('o', "1\n@REL@") + lock + whole},
        {"member a link", counted + lock + whole + part('S', "2")},
        {"member a second name", counted + lock + whole + part('H', "5")},
        {"lock of another kind", counted + part('l', "notes\x01\x00 du jour\n") + whole},
        {"marked damaged", counted + lock + whole + part('d', {})},
        {"changed after the seal, kept",
         counted + lock + whole + part('1', "garbage") + part('k', "1" + copy)},
        {"a pipe for the manifest", counted + lock + whole + part('F', "m")},
    };
    for (const auto& s : seeds) {
        QString name = QString::fromLatin1(s.name);
        name.replace(QLatin1Char(' '), QLatin1Char('-'));
        writeall(to + QLatin1Char('/') + name, s.bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const QByteArray to = qgetenv("ZELM_WORKFOLDER_SEEDS"); !to.isEmpty()) {
        writeseeds(QFile::decodeName(to));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    Setup& su = setup();
    for (const bool yes : {false, true}) {
        layout(data, size, su);
        const std::map<QString, QByteArray> mine = userfiles(su);
        const QStringList asked = su.open(yes);
        if (qEnvironmentVariableIsSet("ZELM_FUZZ_VERBOSE"))
            std::fprintf(stderr, "%s: %s\n", yes ? "yes" : "no",
                         qPrintable(asked.join(QStringLiteral(" | "))));
        if (core::state().openresult != QStringLiteral("o")) {
            // Refused (the lock's name taken by a link): nothing may have changed.
            su.quit();
            if (readall(su.set) != su.before) fail("a refused open changed the set");
        } else {
            su.quit();
            const QByteArray got = readall(su.set);
            if (qEnvironmentVariableIsSet("ZELM_FUZZ_VERBOSE"))
                std::fprintf(stderr, "  the set %s\n",
                             same(got, su.before)  ? "as before"
                             : same(got, su.after) ? "as after"
                                                   : "neither");
            if (!yes && !same(got, su.before)) fail("after No the set changed");
            if (yes && !same(got, su.before) && !same(got, su.after))
                fail("after Yes the set is neither before nor after");
            // Opened again: whole, and nothing of the killed session is asked.
            const QStringList again = su.open(true);
            if (core::state().openresult != QStringLiteral("o")) fail("the set does not open again");
            for (const QString& t : again)
                if (t.contains(core::leftovermsg(su.set))) fail("the leftover is offered again");
            su.quit();
            if (readall(su.set) != got) fail("an unchanged session changed the set");
        }
        if (userfiles(su) != mine) fail("a file outside the work folder changed");
    }
    return 0;
}

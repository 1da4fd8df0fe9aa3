/*
 * Rewrites data files from one release's layout to the next through a single pipeline. run picks
 * the folder's files of the right kind and hands each to convertone, which tests it, opens it as
 * file 1 and the work file as file 2, and calls the conversion's Work function. That function
 * writes file 2 front to back and returns the length it should have reached, which is compared
 * with the real one before the data file is replaced. Work functions share fields of state():
 * firstcurvepos must be set before countpoints runs, and pointsum is read only after it.
 */
#include "dralbo/convert.h"

#include "dralbo/tools.h"
#include "dralbo/ui.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <limits>

namespace dralbo {

// Returned by reference, so a test installs a hook by assigning to the call's result and removes
// it by assigning nullptr. One hook serves the whole process.
std::function<void(const char*)>& convfaulthook() {
    static std::function<void(const char*)> hook;
    return hook;
}

namespace {

constexpr int src = 1, dst = 2;

// An rt::Error raised by the hook passes through here into convertone's catch, just as a real
// failure of that phase would.
void fault(const char* phase) {
    if (convfaulthook()) convfaulthook()(phase);
}

// 16-bit positions and sizes, as the old layouts compute them.
int16_t mul16(int a, int b) {
    // The product is formed in int and then checked: 56 * 585 = 32760 passes, 56 * 586 = 32816
    // raises the overflow error, which convertone shows as the anomaly message.
    const int v = a * b;
    if (v > 32767 || v < -32768) rt::raise(rt::errOverflow);
    return static_cast<int16_t>(v);
}
int16_t add16(int a, int b) {
    const int v = a + b;
    if (v > 32767 || v < -32768) rt::raise(rt::errOverflow);
    return static_cast<int16_t>(v);
}

QByteArray get(int64_t pos, int len) {
    // A length of zero or less yields an empty array without touching the file, and put skips an
    // empty array, so empty blocks need no test in the callers.
    return len > 0 ? rt::fileGet(src, pos, len) : QByteArray();
}
void put(const QByteArray& b) {
    // Position 0 stands for the current position, so successive calls append. The order of the put
    // and copy calls in a Work function is therefore the layout of the new file.
    if (!b.isEmpty()) rt::filePut(dst, 0, b);
}
// Copies len bytes of file 1 from pos, in slices.
void copyblock(int64_t pos, int64_t len) {
    // One slice is in memory at a time: 2500000 bytes go as 1048576, 1048576 and 402848.
    constexpr int slice = 1 << 20;
    while (len > 0) {
        const int n = static_cast<int>(std::min<int64_t>(len, slice));
        put(get(pos, n));
        pos += n;
        len -= n;
    }
}

// The work of one conversion on the open files; returns the length the
// work file must have.
using Work = std::function<int64_t(int& stage)>;

// What distinguishes one conversion from another; the checks, backup and replacement in convertone
// are common to them. Work receives convertone's stage by reference, and the value it last set
// appears in the message if a step raises an error.
struct Conversion {
    int id;           // 1..4, 51..53
    Release from;     // the release it converts
    bool allkinds;    // .tms and .lin too
    bool backupfirst; // the backup is made before the data file is opened
    Work work;
};

QString inusemsg(const QString& f) {
    return bi(QStringLiteral("le fichier : ") + f +
                  QStringLiteral(" est en cours d'utilisation, sa conversion est interrompue"),
              QStringLiteral("the file : ") + f + QStringLiteral(" is in use, its conversion is stopped"));
}

// The main program's lock file of a set that it has open (its base path and "0").
bool inuse(const QString& f, Kind kind) {
    // Cuts ".xy" (3 characters) or a four-character ending, then adds the 0: e_ouvert.xy gives
    // e_ouvert0.
    const QString base = f.left(f.size() - (kind == Kind::Xy ? 3 : 4));
    const QString lock = base + QLatin1Char('0');
    if (!rt::fileExists(lock)) return false;
    QFile l(lock);
    // The file's existence is not enough: its first five bytes must be asterisks. A lock file that
    // cannot be opened counts as not in use.
    return l.open(QIODevice::ReadOnly) && l.read(5) == "*****";
}

QString seriesmsg(const QString& f) {
    return bi(QStringLiteral("le fichier : ") + f +
                  QStringLiteral(" contient une série ('.tms' ou '.lin') sous un nom '.xy' : le programme ne "
                                 "l'ouvrirait pas comme un fichier de données, il n'est pas converti"),
              QStringLiteral("the file : ") + f +
                  QStringLiteral(" holds a series ('.tms' or '.lin') under a '.xy' name : the program would "
                                 "not open it as a data file, it is not converted"));
}

QString nopointsmsg(const QString& f) {
    return bi(QStringLiteral("le fichier : ") + f +
                  QStringLiteral(" ne contient aucune coordonnée : le programme ne l'ouvrirait pas, il n'est "
                                 "pas converti"),
              QStringLiteral("the file : ") + f +
                  QStringLiteral(" contains no coordinates : the program would not open it, it is not "
                                 "converted"));
}

QString takenmsg(const QString& name, const QString& f) {
    return bi(
        QStringLiteral("le nom : ") + name +
            QStringLiteral(" est déjà pris par autre chose qu'un fichier du programme, la conversion de ") +
            f + QStringLiteral(" est interrompue"),
        QStringLiteral("the name : ") + name +
            QStringLiteral(" is taken by something that is not one of the program's files, the "
                           "conversion of ") +
            f + QStringLiteral(" is stopped"));
}

void replaceby(const QString& work, const QString& f) {
    // Done before the replacement, while f still names the old file whose permissions are wanted.
    QFile::setPermissions(work, QFile::permissions(f));
    rt::putInPlace(work, f);
}

// A converter killed while it wrote a backup or a work file left that
// file's scratch copy ("ESSAI.XY0.tmp1f2e3d") beside the set; the next run
// over the file removes it.
void sweepscratch(const QString& f) {
    const QFileInfo fi(f);
    // The first group holds the suffixes given by backupname and workname; a new suffix there has
    // to be added here as well. At least one and at most six lower-case hex digits must follow
    // ".tmp".
    static const QRegularExpression scratch(QStringLiteral("^(0|1|2|4|5|6|7|00|04)\\.tmp[0-9a-f]{1,6}$"));
    const QString name = fi.fileName();
    QDir dir(fi.absolutePath());
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The pattern sees just what follows the set's full name: for essai.xy,
        // "essai.xy0.tmp1a2b3c" leaves "0.tmp1a2b3c", which matches.
        if (!e.startsWith(name) || !scratch.match(e.mid(name.size())).hasMatch()) continue;
        const QString p = dir.filePath(e);
        // Links are left alone. A failed removal is ignored and does not stop the conversion.
        if (!QFileInfo(p).isSymLink() && rt::isOwnFileSlot(p)) QFile::remove(p);
    }
}

// Whether the main program would take the file, as it will be after this
// conversion, for a series: it tells the kind by the mark in the header,
// not by the name. Before the status field exists (R0) the mark sits five
// bytes earlier.
bool seriesmark(const QString& f, Release r) {
    QFile in(f);
    // An unreadable file is not reported here; convertone goes on and its own open fails with a
    // message.
    if (!in.open(QIODevice::ReadOnly)) return false;
    // 13 bytes reach exactly to the end of the later mark, offsets 9 to 12.
    QByteArray head = in.read(13);
    // Puts the bytes where conversion 1 will put them: a mark at offset 3 of an R0 file is then
    // found at 8.
    if (r == Release::R0) head.prepend("00000");
    return head.mid(8, 4) == "deas" || head.mid(9, 4) == "linr";
}

// One file: release test, work file, backup, replacement. Returns 1 when
// converted, 0 when passed over, -1 when it failed (its message shown).
int convertone(const Conversion& c, const QString& f, Kind kind) {
    // A step number for the error message. Conversions whose Work function does not set it report
    // 34.
    int stage = 30;
    const QString backup = backupname(f, c.id), work = workname(f, c.id);
    bool workmade = false;
    try {
        stage = 34;
        sweepscratch(f);
        const FileLayout lay = detectrelease(f, kind);
        if (lay.release == Release::Unknown) {
            msgbox(anomalymsg(f), buttonsOK, iconInfo, QStringLiteral("information"));
            return -1;
        }
        // Tested before the checks below, so a file of another release that is read-only or in use
        // is passed over without a box.
        if (lay.release != c.from) return 0;
        // What the main program would refuse once converted is left as it
        // is, and the user told why: a set named .xy that it reads as a
        // series, and a set without a single point.
        if (kind == Kind::Xy && seriesmark(f, lay.release)) {
            msgbox(seriesmsg(f), buttonsOK, iconInfo, QStringLiteral("information"));
            return -1;
        }
        if (kind == Kind::Xy && lay.points <= 0) {
            msgbox(nopointsmsg(f), buttonsOK, iconInfo, QStringLiteral("information"));
            return -1;
        }
        if (inuse(f, kind)) {
            msgbox(inusemsg(f), buttonsOK, iconInfo, QStringLiteral("information"));
            return -1;
        }
        // The folder must be writable too, since the backup and the work file are created in it.
        if (rt::GetAttr(f) & rt::attrReadOnly || !QFileInfo(QFileInfo(f).absolutePath()).isWritable()) {
            msgbox(pathmsg(f), buttonsOK, iconError, QStringLiteral("information"));
            return -1;
        }
        // The backup and work names sit beside the user's file: a link, a
        // folder or another user's file there is never written through.
        for (const QString& name : {backup, work}) {
            if (!rt::isOwnFileSlot(name)) {
                msgbox(takenmsg(name, f), buttonsOK, iconError, QStringLiteral("information"));
                return -1;
            }
        }
        // Other programs may not write to the file while it is being copied; the lock lasts until
        // the close below.
        rt::fileOpen(src, f, rt::OpenMode::Binary, rt::Access::Read, rt::Share::LockWrite);
        if (c.backupfirst) {
            rt::FileCopy(f, backup, rt::Follow::No);
            fault("backup");
        }
        // A fresh plain file of our own, never an older file or a link.
        workmade = true;
        // workmade is already set at this point, so a failure inside this call also leads to the
        // removal of the work file.
        rt::replaceFile(work, QByteArray(), rt::Follow::No);
        rt::fileOpen(dst, work, rt::OpenMode::Binary, rt::Access::Default, rt::Share::LockReadWrite);
        const int64_t expected = c.work(stage);
        // Flushed before the length is taken, so the length covers what was written and a write
        // error surfaces while the data file is still whole.
        rt::fileFlush(dst);
        const int64_t written = rt::fileLOF(dst);
        rt::fileClose(dst);
        rt::fileClose(src);
        // Raised after both closes; the catch then removes the work file and the data file has not
        // been changed.
        if (written != expected) rt::raise(rt::errDeviceIO);
        fault("work");
        if (!c.backupfirst) {
            rt::FileCopy(f, backup, rt::Follow::No);
            fault("backup");
        }
        // lay.length was measured by the release test. A backup of another length, whether cut
        // short or taken from a file that changed since, stops the run before the replacement.
        if (rt::FileLen(backup) != lay.length) rt::raise(rt::errDeviceIO);
        fault("replace");
        replaceby(work, f);
        return 1;
    } catch (const rt::Error& e) {
        rt::fileClose(src);
        rt::fileClose(dst);
        // Closed first, then removed. A backup already made is left in place.
        if (workmade && rt::fileExists(work)) QFile::remove(work);
        // A missing file gets the path message. An overflow means the counts in the header do not
        // fit the old layout, so it is told as an anomaly. Other errors show their description and
        // the stage.
        if (e.number() == rt::errFileNotFound || e.number() == rt::errPathNotFound)
            msgbox(pathmsg(f), buttonsOK, iconError, QStringLiteral("information"));
        else if (e.number() == rt::errOverflow)
            msgbox(anomalymsg(f), buttonsOK, iconInfo, QStringLiteral("information"));
        else
            msgbox(QStringLiteral("erreur : ") + e.description() + QStringLiteral(" survenue ligne : ") +
                       QString::number(stage) + QStringLiteral(" fichier en cours :") + f,
                   buttonsOK, iconError, QStringLiteral("message d'erreur"));
        return -1;
    }
}

RunResult run(const Conversion& c, const Folder& folder) {
    auto& s = state();
    // Conversion 1 reads no curve records, so it leaves the position alone. For the others the
    // first record starts at byte 103, counted from 1.
    if (c.id != 1) s.firstcurvepos = 103;
    RunResult r;
    for (const QString& name : folder.names) {
        const Kind kind = filekind(name);
        if (kind == Kind::Other || (kind != Kind::Xy && !c.allkinds)) continue;
        // A name that is a link converts the file it names, beside which the
        // work file and the backup go; the link stays a link.
        const int done = convertone(c, rt::linkTarget(fullname(folder.path, name)), kind);
        rt::fileClose(src);
        rt::fileClose(dst);
        // A result of 0, a file of another release, enters neither count.
        if (done > 0) ++r.converted;
        if (done < 0) ++r.failed;
    }
    return r;
}

void finalmsg(const RunResult& r) {
    const QString n = QString::number(r.converted);
    QString text;
    if (r.failed == 0)
        text =
            bi(QStringLiteral("opération terminée avec succès : ") + n + QStringLiteral(" fichiers traités"),
               QStringLiteral("process succeeded : ") + n + QStringLiteral(" files converted"));
    else
        text = bi(QStringLiteral("opération terminée : ") + n + QStringLiteral(" fichiers traités, ") +
                      QString::number(r.failed) + QStringLiteral(" fichiers non convertis"),
                  QStringLiteral("process ended : ") + n + QStringLiteral(" files converted, ") +
                      QString::number(r.failed) + QStringLiteral(" files not converted"));
    msgbox(text, buttonsOK, iconInfo, QStringLiteral("information"));
}

// Shown by conversions 5b and 5c, each with its own count of converted files; failures are not
// mentioned here.
void process2msg(int n) {
    msgbox(bi(QString::number(n) + QStringLiteral(" fichiers converis dans le processus 2 (champ révision)"),
              QString::number(n) + QStringLiteral(" files converted in process 2 (revision field)")),
           buttonsOK, iconInfo, QStringLiteral("information"));
}

// Positions count from 1, so this is the 16-bit number at offset 5, the field conv5c reads from
// its header buffer. It lies behind the five status bytes and is therefore valid from R1 on.
int16_t curvesof() {
    return rt::getI16(get(6, 2), 0);
}

} // namespace

// Each conversion has its own suffix, so a full chain leaves seven backups side by side, from 0 to
// 7 without a 3.
QString backupname(const QString& file, int conversion) {
    switch (conversion) {
    case 1: return file + QLatin1Char('0');
    case 2: return file + QLatin1Char('1');
    case 3: return file + QLatin1Char('2');
    case 4: return file + QLatin1Char('4');
    case 51: return file + QLatin1Char('5');
    case 52: return file + QLatin1Char('6');
    default: return file + QLatin1Char('7');
    }
}

QString workname(const QString& file, int conversion) {
    // Conversion 4 has a work file of its own: "1" is conversion 2's backup.
    if (conversion == 1) return file + QLatin1Char('1');
    if (conversion == 4) return file + QStringLiteral("04");
    return file + QStringLiteral("00");
}

// File 1 must be open and firstcurvepos set. The first four bytes of a record are its point count;
// with 56-byte records and a start at 103, the third is read at 103 + 112 = 215. pointsum is
// cleared first, so it stays 0 if an overflow stops the loop, and also when n is zero or negative.
void countpoints(int16_t n, int16_t index) {
    auto& s = state();
    s.pointsum = 0;
    const int size = s.recsizes.at(index);
    int64_t sum = 0;
    for (int i = 1; i <= n; ++i) {
        const int16_t offset = mul16(i - 1, size);
        sum += rt::getI32(get(s.firstcurvepos + offset, 4), 0);
        if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
            rt::raise(rt::errOverflow);
    }
    s.pointsum = static_cast<int32_t>(sum);
}

void copyrest(int from, int to, int64_t pos) {
    // Both ends are included, hence the + 1: a 10-byte file from position 4 gives 7 bytes. A
    // position past the end gives zero or less and nothing is copied.
    const int64_t len = rt::fileLOF(from) - pos + 1;
    constexpr int slice = 1 << 20;
    for (int64_t left = len; left > 0;) {
        const int n = static_cast<int>(std::min<int64_t>(left, slice));
        rt::filePut(to, 0, rt::fileGet(from, pos, n));
        pos += n;
        left -= n;
    }
}

RunResult conv1(const Folder& f) {
    const Conversion c{1, Release::R0, true, false, [](int&) {
                           const int64_t len = rt::fileLOF(src);
                           put("00000");
                           copyblock(1, len);
                           return len + 5;
                       }};
    const RunResult r = run(c, f);
    finalmsg(r);
    return r;
}

RunResult conv2(const Folder& f) {
    const Conversion c{2, Release::R1, false, true, [](int& stage) {
                           stage = 150;
                           const int16_t n = curvesof();
                           stage = 175;
                           countpoints(n, 1);
                           stage = 270;
                           // countpoints must have run by now. With 2 curves and 100 points: 112 +
                           // 104 = 216, then 216 + 3000 + 1 = 3217 bytes.
                           int64_t keep = add16(mul16(56, n), 103 + 1);
                           keep += 30LL * state().pointsum + 1;
                           // The further 2049 bytes are kept if the file has them: in that example
                           // a file of 5266 bytes or more is cut to 5266, a shorter one to 3217.
                           if (rt::fileLOF(src) >= keep + 2049) keep += 2049;
                           stage = 290;
                           copyblock(1, keep);
                           return keep;
                       }};
    const RunResult r = run(c, f);
    finalmsg(r);
    return r;
}

RunResult conv3(const Folder& f) {
    const Conversion c{3, Release::R2, false, true, [](int& stage) {
                           auto& s = state();
                           stage = 150;
                           s.oldheadbuf = get(1, paramLen);
                           // Only this file's header: the fields it lacks are zeros.
                           s.headbuf = QByteArray(paramLen, '\0');
                           s.headbuf.replace(0, 19, s.oldheadbuf.left(19));
                           // The same four bytes change from a whole number to a single, so -12
                           // becomes -12.0; copied unchanged, its bits would not read as a number.
                           rt::putF32(s.headbuf, 19, static_cast<float>(rt::getI32(s.oldheadbuf, 19)));
                           s.headbuf.replace(23, 70, s.oldheadbuf.mid(23, 70));
                           // The two bytes at 93 move to the end of the header, and 93 to 98 stay
                           // zero.
                           s.headbuf.replace(99, 2, s.oldheadbuf.mid(93, 2));
                           put(s.headbuf);
                           // The header keeps its size and the rest follows from the next byte, so
                           // the length does not change.
                           const int64_t len = rt::fileLOF(src);
                           copyrest(src, dst, paramLen + 1);
                           return len;
                       }};
    const RunResult r = run(c, f);
    finalmsg(r);
    return r;
}

RunResult conv4(const Folder& f) {
    const Conversion c{4, Release::R3, false, false, [](int&) {
                           put(get(1, paramLen));
                           put(QByteArray(1, '\0'));
                           const int16_t n = curvesof();
                           for (int j = 1; j <= n; ++j) {
                               // Records are read at 103, 159, 215 and so on. The old file is read
                               // by position while the new one simply grows.
                               const QByteArray o = get(add16(103, mul16(56, j - 1)), 56);
                               QByteArray r(58, '\0');
                               r.replace(0, 44, o.left(44));
                               // The 16-bit number at 44 becomes a four-byte single, so the ten
                               // bytes behind it move from 46 to 48 and the record grows to 44 + 4
                               // + 10 = 58.
                               rt::putF32(r, 44, static_cast<float>(rt::getI16(o, 44)));
                               r.replace(48, 10, o.mid(46, 10));
                               put(r);
                           }
                           const int64_t len = rt::fileLOF(src);
                           // Goes on at the byte behind the last old record, for 3 curves at 103 +
                           // 168 = 271.
                           copyrest(src, dst, add16(103, mul16(56, n)));
                           return len + 2LL * n;
                       }};
    const RunResult r = run(c, f);
    finalmsg(r);
    return r;
}

RunResult conv5a(const Folder& f) {
    const Conversion c{51, Release::R4, false, false, [](int&) {
                           put(get(1, paramLen));
                           put(" ");
                           const int16_t n = curvesof();
                           for (int j = 1; j <= n; ++j) {
                               const QByteArray o = get(add16(103, mul16(58, j - 1)), 58);
                               // Four bytes are inserted at 48 and stay zero; the last ten move
                               // from 48 to 52. Each curve thus adds 4 bytes to the file.
                               QByteArray r(62, '\0');
                               r.replace(0, 48, o.left(48));
                               r.replace(52, 10, o.mid(48, 10));
                               put(r);
                           }
                           const int64_t len = rt::fileLOF(src);
                           copyrest(src, dst, add16(103, mul16(58, n)));
                           return len + 4LL * n;
                       }};
    const RunResult r = run(c, f);
    msgbox(bi(QString::number(r.converted) +
                  QStringLiteral(" fichiers convertis dans le processus 1 (champ numérique pondération)"),
              QString::number(r.converted) +
                  QStringLiteral(" files converted in process 1 (numeric field weight)")),
           buttonsOK, iconInfo, QStringLiteral("information"));
    return r;
}

RunResult conv5b(const Folder& f) {
    const Conversion c{52, Release::R4a, false, true, [](int& stage) {
                           auto& s = state();
                           stage = 150;
                           s.headbuf = get(1, paramLen);
                           // Overwrites the last four bytes of the header in place. The byte at
                           // 96, which conv5c needs to size the comment block, is not touched.
                           s.headbuf.replace(97, 4, "e5  ");
                           put(s.headbuf);
                           const int64_t len = rt::fileLOF(src);
                           copyrest(src, dst, paramLen + 1);
                           return len;
                       }};
    const RunResult r = run(c, f);
    process2msg(r.converted);
    return r;
}

RunResult conv5c(const Folder& f) {
    const Conversion c{53, Release::R4b, false, true, [](int&) {
                           auto& s = state();
                           const QByteArray head = get(1, paramLen);
                           const char ext = head.at(96);
                           // This byte decides how many comment bytes are copied below, so a wrong
                           // choice would shift the E5 marker and everything behind it.
                           s.commentblock = (ext == 'X' || bittest(static_cast<unsigned char>(ext), 1) ==
                                                               QLatin1String("1"))
                                                ? extendedComments
                                                : plainComments;
                           const int16_t n = rt::getI16(head, 5);
                           countpoints(n, 3);
                           const int64_t t = s.pointsum;
                           // 16-bit like the old positions: 528 curves give 32736, 529 raise the
                           // overflow error. The point block is computed in 64 bits.
                           const int16_t curvebytes = mul16(62, n);
                           int64_t pos = 103;
                           put(head);
                           put("A1");
                           copyblock(pos, curvebytes);
                           // The extra 1 steps over the single byte between two blocks, which is
                           // not copied; the marker takes its place. With 2 curves and 100 points
                           // pos goes from 103 to 228, then to 3229.
                           pos += curvebytes + 1;
                           put("B2");
                           copyblock(pos, 30 * t);
                           pos += 30 * t + 1;
                           put("C3");
                           // Follows C3 directly, with no data between the two.
                           put("D4");
                           copyblock(pos, s.commentblock);
                           pos += s.commentblock + 1;
                           put("E5");
                           // When the file ends with the comment block, pos is already two past
                           // the last byte and the difference is -1, hence the floor of 0.
                           const int64_t tail = std::max<int64_t>(0, rt::fileLOF(src) - pos + 1);
                           if (tail > 0) copyrest(src, dst, pos);
                           // 111 is the 101-byte header and five markers of two bytes. The tail
                           // counts as 0 when there is none.
                           return 111 + int64_t(curvebytes) + 30 * t + s.commentblock + tail;
                       }};
    const RunResult r = run(c, f);
    process2msg(r.converted);
    finalmsg(r);
    return r;
}

} // namespace dralbo

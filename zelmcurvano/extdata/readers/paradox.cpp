#include "zelmcurvano/extdata/readers/paradox.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/extdata/readers/dbf.h"
#include "zelmcurvano/extdata/readers/source.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#ifdef ZELM_HAVE_PXLIB
#include <dlfcn.h>
extern "C" {
#include <paradox.h>
}
#endif

namespace extdata {

#ifdef ZELM_HAVE_PXLIB

namespace {

// pxlib is opened with the first Paradox table, not with the program: it
// brings ten libraries of its own (gsf, xml2, gio...) that every start, a
// first plot among them, would otherwise load and relocate.
void* pxsymbol(const char* name) {
    static void* const lib = [] {
        void* h = dlopen("libpx.so.0", RTLD_NOW | RTLD_LOCAL);
        return h ? h : dlopen("libpx.so", RTLD_NOW | RTLD_LOCAL);
    }();
    void* f = lib ? dlsym(lib, name) : nullptr;
    if (!f)
        throw rt::Error(3706, QStringLiteral("Paradox tables cannot be read: pxlib cannot be loaded (%1)")
                                  .arg(QString::fromLocal8Bit(name)));
    return f;
}

// The pxlib function `name`, looked up once.
#define PX(name)                                                                                             \
    ([] {                                                                                                    \
        static const auto f = reinterpret_cast<decltype(&::name)>(pxsymbol(#name));                          \
        return f;                                                                                            \
    }())

// pxlib counts days from 1 January of year 1 as day 1.
QDate pxdate(long days) {
    int y = 0, m = 0, d = 0;
    PX(PX_SdnToGregorian)(days + 1721425, &y, &m, &d);
    return QDate(y, m, d);
}

FieldInfo pxfield(const pxfield_t& f, const QString& name) {
    switch (f.px_ftype) {
    case pxfAlpha: return {name, adVarWChar, f.px_flen};
    case pxfShort: return {name, adSmallInt, 2};
    case pxfLong:
    case pxfAutoInc: return {name, adInteger, 4};
    case pxfCurrency: return {name, adCurrency, 8};
    case pxfNumber: return {name, adDouble, 8};
    case pxfBCD: return {name, adNumeric, 19};
    case pxfDate: return {name, adDBDate, 6};
    case pxfTime: return {name, adDBTime, 6};
    case pxfTimestamp: return {name, adDBTimeStamp, 16};
    case pxfLogical: return {name, adBoolean, 2};
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: return {name, adLongVarWChar, 536870910};
    case pxfBytes: return {name, adBinary, f.px_flen};
    default: return {name, adLongVarBinary, 2147483647};
    }
}

// pxlib prints every failure to stderr; a damaged table would flood it.
// The last message is kept for the report instead.
void quieterror(pxdoc_t* doc, int, const char* msg, void*) {
    if (doc && msg) *static_cast<QByteArray*>(doc->errorhandler_user_data) = QByteArray(msg);
}

// pxlib's open follows the chain of data blocks from the header's first
// block until a block number of 0 or less, reading each block's head at
// header size + (n - 1) * block size, and goes on with the head it last read
// when a read comes short: a chain that loops or leaves the file never
// ends, and a record size of 0 divides by zero. Such headers are refused
// before pxlib sees them; an empty text means the chain ends.
QString blockchainfault(const QByteArray& file) {
    if (file.size() < 0x12) return {}; // too short for pxlib to read a header
    auto u16 = [&](int at) { return int(uint8_t(file[at])) | int(uint8_t(file[at + 1])) << 8; };
    const int recsize = u16(0), headersize = u16(2), blocksize = int(uint8_t(file[5])) * 0x400;
    const int fileblocks = int16_t(u16(0x0C));
    int block = int16_t(u16(0x0E));
    if (block > 0 && fileblocks > 0 && recsize == 0) return QStringLiteral("record size 0");
    // pxlib walks the blocks the header counts, read or not: the count must
    // fit the file.
    if (headersize > file.size())
        return QStringLiteral("a header of %1 bytes in a file of %2").arg(headersize).arg(file.size());
    if (blocksize > 0 && fileblocks > (file.size() - headersize) / blocksize + 1)
        return QStringLiteral("%1 data blocks declared in %2 bytes").arg(fileblocks).arg(file.size());
    std::vector<bool> seen(32768, false);
    while (block > 0) {
        if (seen[size_t(block)]) return QStringLiteral("data block %1 comes twice in the chain").arg(block);
        seen[size_t(block)] = true;
        const qint64 at = headersize + qint64(block - 1) * blocksize;
        if (at + 6 > file.size()) return QStringLiteral("data block %1 lies past the end").arg(block);
        block = int16_t(u16(int(at)));
    }
    return {};
}

// The file as pxlib reads it. The chain of data blocks cannot be followed
// beforehand in an encrypted table: pxlib decrypts each block before it
// reads the number of the next one, and a block past the end of the file
// decrypts to a number as well, so its open may wander for ever. Here a
// seek past the end fails, and while the table is being opened the seeks
// are counted against the blocks the file can hold: either way pxlib's
// open stops with an error, and the reason is kept for the report.
struct BoundedFile {
    QByteArray data; // the whole file, read once
    qint64 at = 0;   // where the next read begins
    qint64 size = 0;
    qint64 budget = -1; // absolute seeks still allowed; -1 for no limit
    qint64 calls = 0;   // reads and seeks still allowed, whatever their kind
    QString fault;

    // pxlib may come back to the same blocks without end on a damaged
    // header: no table needs more calls than a few for each of its bytes.
    bool spent() {
        if (calls-- > 0) return false;
        if (fault.isEmpty()) fault = QStringLiteral("the table's blocks are read over and over");
        errno = EIO;
        return true;
    }
};

// The size pxlib gives each fixed field type; 0 where the header decides.
int fixedlength(int type) {
    switch (type) {
    case pxfLogical: return 1;
    case pxfShort: return 2;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    default: return 0;
    }
}

ssize_t boundedread(void* cookie, char* buf, size_t len) {
    auto* f = static_cast<BoundedFile*>(cookie);
    if (f->spent()) return -1;
    const qint64 n = std::clamp<qint64>(f->size - f->at, 0, qint64(len));
    std::memcpy(buf, f->data.constData() + f->at, size_t(n));
    f->at += n;
    return ssize_t(n);
}

int boundedseek(void* cookie, off64_t* offset, int whence) {
    auto* f = static_cast<BoundedFile*>(cookie);
    if (f->spent()) return -1;
    const off64_t here = f->at;
    const off64_t to = whence == SEEK_SET ? *offset : whence == SEEK_CUR ? here + *offset : f->size + *offset;
    if (to < 0 || to > f->size) {
        if (f->fault.isEmpty()) f->fault = QStringLiteral("a data block lies past the end of the file");
        errno = EINVAL;
        return -1;
    }
    if (whence == SEEK_SET && f->budget >= 0 && f->budget-- == 0) {
        if (f->fault.isEmpty())
            f->fault = QStringLiteral("the chain of data blocks does not end within the file");
        errno = EINVAL;
        return -1;
    }
    f->at = to;
    *offset = to;
    return 0;
}

int boundedclose(void*) {
    return 0;
}

} // namespace

TableData readparadox(const QString& path, const QString& password) {
    Q_UNUSED(password); // pxlib reads encrypted tables without it
    // Read once, as every file source is (a slow one while the window
    // waits); pxlib then reads the bytes in memory.
    BoundedFile bounded;
    bounded.data = readsource(path);
    static bool booted = false;
    if (!booted) {
        PX(PX_boot)();
        booted = true;
    }
    auto damaged = [&](const QString& why) {
        return rt::Error(adErrProvider, QStringLiteral("Damaged Paradox table %1: %2").arg(path, why));
    };
    {
        const QByteArray& file = bounded.data;
        const QString fault = blockchainfault(file);
        if (!fault.isEmpty()) throw damaged(fault);
        bounded.size = file.size();
        // Every block visited costs pxlib a few seeks; a generous number
        // per block the file can hold still ends a chain that loops.
        const qint64 headersize = file.size() >= 4 ? (uint8_t(file[2]) | uint8_t(file[3]) << 8) : 0;
        const qint64 blocksize = qint64(std::max(1, file.size() >= 6 ? int(uint8_t(file[5])) : 1)) * 0x400;
        bounded.budget = 64 + 8 * (std::max<qint64>(0, bounded.size - headersize) / blocksize + 1);
        bounded.calls = 4096 + 4 * bounded.size;
    }
    // Unbuffered, so that every seek of pxlib's reaches the bounds.
    std::unique_ptr<FILE, int (*)(FILE*)> stream(
        fopencookie(&bounded, "rb", cookie_io_functions_t{boundedread, nullptr, boundedseek, boundedclose}),
        &std::fclose);
    if (!stream) { throw rt::Error(adErrProvider, QStringLiteral("Not a Paradox table: ") + path); }
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
    QByteArray lasterror;
    pxdoc_t* doc = PX(PX_new)();
    if (doc) {
        doc->errorhandler = quieterror;
        doc->errorhandler_user_data = &lasterror;
    }
    if (!doc || PX(PX_open_fp)(doc, stream.get()) < 0) {
        if (doc) {
            // A failed open has already freed its block index but still
            // points to it; PX_delete would free it again.
            doc->px_indexdata = nullptr;
            doc->px_indexdatalen = 0;
            PX(PX_delete)(doc);
        }
        if (!bounded.fault.isEmpty()) throw damaged(bounded.fault);
        throw rt::Error(adErrProvider, QStringLiteral("Not a Paradox table: ") + path);
    }
    bounded.budget = -1; // the records are bounded by the file's size below
    PX(PX_set_targetencoding)(doc, "UTF-8");
    auto fail = [&](const QString& why) {
        PX(PX_close)(doc);
        PX(PX_delete)(doc);
        QString text = why;
        if (!bounded.fault.isEmpty()) text += QStringLiteral(": ") + bounded.fault;
        if (!lasterror.isEmpty())
            text += QStringLiteral(" (") + QString::fromUtf8(lasterror) + QLatin1Char(')');
        throw damaged(text);
    };
    // The blob file beside the table is not given to pxlib: as packaged it
    // overruns its own stack opening any (upstream's fix is not in it). The
    // memos are read from what the records themselves hold.
    TableData t;
    const int nf = PX(PX_get_num_fields)(doc);
    pxfield_t* fs = PX(PX_get_fields)(doc);
    for (int i = 0; i < nf; ++i) t.fields.push_back(pxfield(fs[i], QString::fromUtf8(fs[i].px_fname)));
    // The header's record count is not trusted: no table holds more
    // records than its file has bytes for.
    const int recsize = PX(PX_get_recordsize)(doc);
    const int nr = PX(PX_get_num_records)(doc);
    if (recsize <= 0 && nr > 0) fail(QStringLiteral("record size %1").arg(recsize));
    // pxlib reads each field from the record buffer by its declared length:
    // the fields must fit the record, and fixed types have their own size.
    int used = 0;
    for (int i = 0; i < nf; ++i) {
        const int len = fs[i].px_flen, want = fixedlength(fs[i].px_ftype);
        if (len <= 0 || (want > 0 && len != want))
            fail(QStringLiteral("field %1 declared %2 bytes long").arg(i + 1).arg(len));
        used += len;
        if (used > recsize)
            fail(QStringLiteral("fields of %1 bytes in records of %2").arg(used).arg(recsize));
    }
    if (nr > 0 && qint64(nr) > bounded.size / recsize)
        fail(QStringLiteral("%1 records declared in %2 bytes").arg(nr).arg(bounded.size));
    QByteArray raw(std::max(recsize, 0), '\0');
    for (int r = 0; r < nr; ++r) {
        pxval_t** vals = PX(PX_retrieve_record)(doc, r);
        // The first unreadable record ends the table: the ones after it
        // sit in the same damaged blocks.
        if (!vals) fail(QStringLiteral("record %1 cannot be read").arg(r + 1));
        // A field whose bytes are all zero is blank in Paradox; pxlib does
        // not flag every type so, so the raw record decides.
        raw.fill('\0');
        PX(PX_get_record)(doc, r, raw.data());
        std::vector<QVariant> row(static_cast<size_t>(nf));
        for (int i = 0, at = 0; i < nf; at += fs[i].px_flen, ++i) {
            pxval_t* v = vals[i];
            const bool blank = at + fs[i].px_flen <= raw.size() &&
                               std::all_of(raw.constData() + at, raw.constData() + at + fs[i].px_flen,
                                           [](char c) { return c == 0; });
            if (!v || v->isnull || blank) continue;
            switch (fs[i].px_ftype) {
            case pxfAlpha:
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb:
            case pxfBCD:
                if (v->value.str.val)
                    row[size_t(i)] = QString::fromUtf8(v->value.str.val, v->value.str.len).trimmed();
                if (fs[i].px_ftype == pxfBCD) row[size_t(i)] = row[size_t(i)].toDouble();
                break;
            case pxfShort:
            case pxfLong:
            case pxfAutoInc: row[size_t(i)] = qlonglong(v->value.lval); break;
            case pxfLogical: row[size_t(i)] = v->value.lval != 0; break;
            case pxfCurrency:
            case pxfNumber: row[size_t(i)] = v->value.dval; break;
            case pxfDate: row[size_t(i)] = pxdate(v->value.lval); break;
            case pxfTime: row[size_t(i)] = QTime::fromMSecsSinceStartOfDay(int(v->value.lval)); break;
            case pxfTimestamp: {
                const double ms = v->value.dval;
                const long days = long(std::floor(ms / 86400000.0));
                row[size_t(i)] =
                    QDateTime(pxdate(days), QTime::fromMSecsSinceStartOfDay(int(ms - days * 86400000.0)));
                break;
            }
            default:
                if (v->value.str.val) row[size_t(i)] = QByteArray(v->value.str.val, v->value.str.len);
                break;
            }
        }
        for (int i = 0; i < nf; ++i) {
            if (vals[i]) {
                if ((vals[i]->type == pxfAlpha || vals[i]->type == pxfMemoBLOb ||
                     vals[i]->type == pxfFmtMemoBLOb || vals[i]->type == pxfBCD ||
                     vals[i]->type == pxfBytes || vals[i]->type == pxfBLOb || vals[i]->type == pxfGraphic ||
                     vals[i]->type == pxfOLE) &&
                    vals[i]->value.str.val)
                    doc->free(doc, vals[i]->value.str.val);
                doc->free(doc, vals[i]);
            }
        }
        doc->free(doc, vals);
        t.rows.push_back(std::move(row));
    }
    PX(PX_close)(doc);
    PX(PX_delete)(doc);
    return t;
}

#undef PX

#else

TableData readparadox(const QString& path, const QString&) {
    throw rt::Error(3706,
                    QStringLiteral("Paradox tables cannot be read: the program was built without pxlib (") +
                        path + QLatin1Char(')'));
}

#endif

} // namespace extdata

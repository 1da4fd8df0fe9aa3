#include "zelmcurvano/extdata/readers/paradox.h"

#include "runtime/errors.h"
#include "zelmcurvano/extdata/readers/dbf.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef ZELM_HAVE_PXLIB
extern "C" {
#include <paradox.h>
}
#endif

namespace extdata {

#ifdef ZELM_HAVE_PXLIB

namespace {

// pxlib counts days from 1 January of year 1 as day 1.
QDate pxdate(long days) {
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(days + 1721425, &y, &m, &d);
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

} // namespace

TableData readparadox(const QString& path, const QString& password) {
    Q_UNUSED(password); // pxlib reads encrypted tables without it
    if (!QFile::exists(path)) throw rt::Error(rt::errFileNotFound, QStringLiteral("File not found: ") + path);
    static bool booted = false;
    if (!booted) {
        PX_boot();
        booted = true;
    }
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QString fault = blockchainfault(f.readAll());
            if (!fault.isEmpty())
                throw rt::Error(adErrProvider,
                                QStringLiteral("Damaged Paradox table %1: %2").arg(path, fault));
        }
    }
    pxdoc_t* doc = PX_new();
    if (!doc || PX_open_file(doc, QFile::encodeName(path).constData()) < 0) {
        if (doc) PX_delete(doc);
        throw rt::Error(adErrProvider, QStringLiteral("Not a Paradox table: ") + path);
    }
    PX_set_targetencoding(doc, "UTF-8");
    QByteArray lasterror;
    doc->errorhandler = quieterror;
    doc->errorhandler_user_data = &lasterror;
    auto fail = [&](const QString& why) {
        PX_close(doc);
        PX_delete(doc);
        QString text = QStringLiteral("Damaged Paradox table %1: %2").arg(path, why);
        if (!lasterror.isEmpty())
            text += QStringLiteral(" (") + QString::fromUtf8(lasterror) + QLatin1Char(')');
        throw rt::Error(adErrProvider, text);
    };
    const QFileInfo fi(path);
    const QString blob = findfilenocase(fi.absolutePath(), fi.completeBaseName() + QStringLiteral(".mb"));
    if (!blob.isEmpty()) PX_set_blob_file(doc, QFile::encodeName(blob).constData());

    TableData t;
    const int nf = PX_get_num_fields(doc);
    pxfield_t* fs = PX_get_fields(doc);
    for (int i = 0; i < nf; ++i) t.fields.push_back(pxfield(fs[i], QString::fromUtf8(fs[i].px_fname)));
    // The header's record count is not trusted: no table holds more
    // records than its file has bytes for.
    const int recsize = PX_get_recordsize(doc);
    const int nr = PX_get_num_records(doc);
    if (recsize <= 0 && nr > 0) fail(QStringLiteral("record size %1").arg(recsize));
    if (nr > 0 && qint64(nr) > fi.size() / recsize)
        fail(QStringLiteral("%1 records declared in %2 bytes").arg(nr).arg(fi.size()));
    QByteArray raw(std::max(recsize, 0), '\0');
    for (int r = 0; r < nr; ++r) {
        pxval_t** vals = PX_retrieve_record(doc, r);
        // The first unreadable record ends the table: the ones after it
        // sit in the same damaged blocks.
        if (!vals) fail(QStringLiteral("record %1 cannot be read").arg(r + 1));
        // A field whose bytes are all zero is blank in Paradox; pxlib does
        // not flag every type so, so the raw record decides.
        raw.fill('\0');
        PX_get_record(doc, r, raw.data());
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
    PX_close(doc);
    PX_delete(doc);
    return t;
}

#else

TableData readparadox(const QString& path, const QString&) {
    throw rt::Error(3706,
                    QStringLiteral("Paradox tables cannot be read: the program was built without pxlib (") +
                        path + QLatin1Char(')'));
}

#endif

} // namespace extdata

#include "zelmcurvano/extdata/readers/dbf.h"

#include "zelmcurvano/extdata/readers/source.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

namespace extdata {

namespace {

[[noreturn]] void damaged(const QString& path, const char* why) {
    throw rt::Error(adErrProvider, QStringLiteral("Damaged dBase file %1: %2").arg(path, QLatin1String(why)));
}

struct DbfField {
    QString name;
    char type = 'C';
    int offset = 0;
    int length = 0;
    int decimals = 0;
};

// The memo file: dBase III blocks end at 0x1A, dBase IV blocks carry a
// length after FF FF 08 00, FoxPro blocks a big-endian type and length.
class MemoFile {
  public:
    enum Kind { None, Db3, Db4, Fox };
    MemoFile(const QString& path, Kind kind) : kind_(kind) {
        if (kind == None || path.isEmpty()) return;
        data_ = readsidefile(path);
        if (kind == Fox && data_.size() >= 8)
            block_ = qFromBigEndian<quint16>(data_.constData() + 6);
        else if (kind == Db4 && data_.size() >= 22)
            block_ = qFromLittleEndian<quint16>(data_.constData() + 20);
        if (block_ <= 0) block_ = 512;
    }
    bool present() const { return !data_.isEmpty(); }
    QVariant memo(qint64 block) const {
        if (block <= 0 || !present()) return QVariant();
        // The block number comes from the table as it stands: compare it with
        // the file's count of blocks before multiplying, so that no number
        // can wrap the offset round to a negative one.
        const qint64 size = data_.size();
        if (block >= size / block_ + 1) return QVariant();
        const qint64 at = block * block_;
        if (at >= size) return QVariant();
        QByteArray text;
        if (kind_ == Fox) {
            if (size - at < 8) return QVariant();
            const qint64 len = qFromBigEndian<quint32>(data_.constData() + at + 4);
            text = data_.mid(at + 8, qMin<qint64>(len, size - at - 8));
        } else if (kind_ == Db4 && size - at >= 8 && quint8(data_[at]) == 0xFF &&
                   quint8(data_[at + 1]) == 0xFF) {
            const qint64 len = qFromLittleEndian<quint32>(data_.constData() + at + 4);
            // The length counts the eight bytes of the block's head.
            text = data_.mid(at + 8, qMin<qint64>(len >= 8 ? len - 8 : 0, size - at - 8));
            const qsizetype end = text.indexOf('\x1a');
            if (end >= 0) text.truncate(end);
        } else {
            const qsizetype end = data_.indexOf('\x1a', at);
            text = data_.mid(at, end < 0 ? -1 : end - at);
        }
        return rt::fromCp1252(text);
    }

  private:
    Kind kind_;
    QByteArray data_;
    qint64 block_ = 512;
};

QVariant numbervalue(const QByteArray& raw) {
    const QByteArray t = raw.trimmed();
    if (t.isEmpty() || t.startsWith('*')) return QVariant(); // blank, or overflowed width
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QVariant datevalue(const QByteArray& raw) {
    const QByteArray t = raw.trimmed();
    if (t.size() != 8 || t == "00000000") return QVariant();
    const QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant logicalvalue(char c) {
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y': return QVariant(true);
    case 'F':
    case 'f':
    case 'N':
    case 'n': return QVariant(false);
    default: return QVariant(); // '?' or blank: not set
    }
}

} // namespace

QString findfilenocase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (dir.exists(name)) return dir.filePath(name);
    // Pipes and devices too: the reading takes a pipe as it comes and
    // refuses the rest, saying so, rather than calling the table missing.
    for (const QString& e : dir.entryList(QDir::Files | QDir::System))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

TableData readdbf(const QString& path) {
    const QByteArray b = readsource(path);
    if (b.size() < 32) damaged(path, "short header");
    const quint8 version = quint8(b[0]);
    const quint32 nrecs = qFromLittleEndian<quint32>(b.constData() + 4);
    const int headlen = qFromLittleEndian<quint16>(b.constData() + 8);
    const int reclen = qFromLittleEndian<quint16>(b.constData() + 10);
    if (headlen < 33 || reclen < 1 || headlen > b.size()) damaged(path, "bad header sizes");

    std::vector<DbfField> dfs;
    int offset = 1; // byte 0 of a record is its deletion mark
    for (int at = 32; at + 32 <= headlen && b[at] != '\x0d'; at += 32) {
        DbfField d;
        const char* p = b.constData() + at;
        d.name = rt::fromCp1252(QByteArray(p, int(strnlen(p, 11)))).trimmed();
        d.type = p[11];
        d.length = quint8(p[16]);
        d.decimals = quint8(p[17]);
        if (d.type == 'C' && version != 0x03 && version != 0x83)
            d.length += quint8(p[17]) << 8; // FoxPro's wide character fields
        // Binary fields are read whole: a shorter declared length would read
        // into the next field or past the record.
        const int binary = d.type == 'I' ? 4 : (d.type == 'Y' || d.type == 'T') ? 8 : 0;
        if (binary && d.length < binary) damaged(path, "field shorter than its type");
        d.offset = offset;
        offset += d.length;
        dfs.push_back(d);
    }
    if (offset > reclen) damaged(path, "fields longer than the record");

    const bool fox =
        version == 0xF5 || version == 0x30 || version == 0x31 || version == 0x32 || version == 0xFB;
    MemoFile::Kind mk = MemoFile::None;
    QString memoname;
    const QFileInfo fi(path);
    if (fox) {
        mk = MemoFile::Fox;
        memoname = fi.completeBaseName() + QStringLiteral(".fpt");
    } else if (version == 0x83 || version == 0x8B || version == 0x8E || version == 0x7B) {
        mk = version == 0x83 ? MemoFile::Db3 : MemoFile::Db4;
        memoname = fi.completeBaseName() + QStringLiteral(".dbt");
    }
    const MemoFile memo(mk == MemoFile::None ? QString() : findfilenocase(fi.absolutePath(), memoname), mk);

    TableData t;
    std::vector<int> shown; // the system field of Visual FoxPro's null flags is not shown
    for (size_t i = 0; i < dfs.size(); ++i) {
        const DbfField& d = dfs[i];
        if (d.type == '0') continue;
        shown.push_back(int(i));
        FieldInfo fi2{d.name, adVarWChar, d.length};
        switch (d.type) {
        case 'N':
        case 'F': fi2.type = adDouble, fi2.definedSize = 8; break;
        case 'D': fi2.type = adDate, fi2.definedSize = 8; break;
        case 'L': fi2.type = adBoolean, fi2.definedSize = 2; break;
        case 'M':
        case 'G':
        case 'P': fi2.type = adLongVarWChar, fi2.definedSize = 536870910; break;
        case 'I': fi2.type = adInteger, fi2.definedSize = 4; break;
        case 'Y': fi2.type = adCurrency, fi2.definedSize = 8; break;
        case 'B':
            fi2.type = d.length == 8 ? adDouble : adLongVarWChar;
            fi2.definedSize = d.length == 8 ? 8 : 536870910;
            break;
        case 'T': fi2.type = adDate, fi2.definedSize = 8; break;
        default: break;
        }
        t.fields.push_back(fi2);
    }

    for (quint32 r = 0; r < nrecs; ++r) {
        const qint64 at = qint64(headlen) + qint64(r) * reclen;
        if (at + reclen > b.size()) break; // a short last record: the file was cut
        const char* rec = b.constData() + at;
        if (rec[0] == '*') continue; // deleted records stay hidden, as the provider hides them
        std::vector<QVariant> row;
        row.reserve(shown.size());
        for (int i : shown) {
            const DbfField& d = dfs[size_t(i)];
            const QByteArray raw(rec + d.offset, d.length);
            QVariant v;
            switch (d.type) {
            case 'N':
            case 'F': v = numbervalue(raw); break;
            case 'D': v = datevalue(raw); break;
            case 'L': v = logicalvalue(raw.isEmpty() ? ' ' : raw[0]); break;
            case 'M':
            case 'G':
            case 'P':
            case 'B':
                if (d.type == 'B' && d.length == 8) {
                    double x;
                    std::memcpy(&x, raw.constData(), 8);
                    v = qFromLittleEndian(x);
                } else if (d.length == 4) {
                    v = memo.memo(qFromLittleEndian<qint32>(raw.constData()));
                } else {
                    v = memo.memo(raw.trimmed().toLongLong());
                }
                break;
            case 'I': v = qFromLittleEndian<qint32>(raw.constData()); break;
            case 'Y': v = double(qFromLittleEndian<qint64>(raw.constData())) / 10000.0; break;
            case 'T': {
                const qint32 jd = qFromLittleEndian<qint32>(raw.constData());
                const qint32 ms = qFromLittleEndian<qint32>(raw.constData() + 4);
                if (jd != 0) v = QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms));
                break;
            }
            default: {
                // Texts keep leading blanks; trailing blanks are padding.
                QString s = rt::fromCp1252(raw);
                qsizetype n = s.size();
                while (n > 0 && (s[n - 1] == QLatin1Char(' ') || s[n - 1] == QChar(0))) --n;
                v = s.left(n);
                break;
            }
            }
            row.push_back(v);
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace extdata

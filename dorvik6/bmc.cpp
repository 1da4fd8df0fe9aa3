// The bmc image format and its exports: convert_from_bmp, convert_to_bmp,
// wpalcol and the colour splitters.
#include "dorvik6/bmc.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/notice.h"
#include "dorvik6/state.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace dorvik {

namespace {

// Puts the number together from byte at + 3 down to byte at, so the first byte in the file counts
// least: 54 4D 00 00 reads as 0x4D54, which is bmcMagic. The cast to uint8_t keeps a byte above
// 127 from being sign-extended. There is no length check here; the callers make theirs first.
uint32_t u32(const QByteArray& b, int at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[at + k]);
    return v;
}
uint16_t u16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
void put32(QByteArray& b, int at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
void put16(QByteArray& b, int at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Any language that isEnglish does not accept gets the French texts.
bool french() {
    return !isEnglish(lastLang());
}

void setWhy(QString* why, const QString& fr, const QString& en) {
    if (why) *why = french() ? fr : en;
}

// These depths store a pixel in whole bytes. The coder and the decoder step through pixels by bpp
// / 8, so a depth added here also needs its case in pixelValue.
bool codable(int bpp) {
    return bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// One pixel's value as the value text holds it.
int64_t pixelValue(const uchar* p, int bpp) {
    // 16- and 32-bit values are signed, 8- and 24-bit ones are not: FF FF gives -1 at 16 bits, FF
    // FF FF gives 16777215 at 24. The decoder takes the low bytes of the value back, so the sign
    // does not change the rebuilt pixel.
    switch (bpp) {
    case 8: return p[0];
    case 16: return static_cast<int16_t>(p[0] | (p[1] << 8));
    case 24: return p[0] + 256 * p[1] + 65536 * p[2];
    default:
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                    (static_cast<uint32_t>(p[2]) << 16) |
                                    (static_cast<uint32_t>(p[3]) << 24));
    }
}

// Reads the next number of a run or value text, with its one separator.
bool nextNumber(const QByteArray& t, int& pos, int64_t& v) {
    // On success pos stands after the separator: "14 7 " read from 0 gives 14 and leaves pos at 3.
    // On failure pos goes back to where it was.
    if (pos >= t.size()) return false;
    int start = pos;
    bool neg = false;
    if (t[pos] == '-') {
        neg = true;
        ++pos;
    }
    int64_t n = 0;
    int digits = 0;
    // Twelve digits are enough for any pixel value or run the coder writes and keep n well inside
    // 64 bits. A thirteenth digit stops the loop while still on a digit, which the test below
    // refuses.
    while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9' && digits < 12) {
        n = n * 10 + (t[pos] - '0');
        ++pos;
        ++digits;
    }
    // A number that touches the end of the text is refused as well, so the last one needs its
    // separator too. A text cut inside its last number is noticed this way.
    if (digits == 0 || pos >= t.size() || (t[pos] >= '0' && t[pos] <= '9')) {
        pos = start;
        return false;
    }
    ++pos; // the separator
    v = neg ? -n : n;
    return true;
}

QByteArray readAll(const QString& path, bool* ok) {
    // ok tells an empty file from one that could not be opened, since both give an empty array.
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// Writes a file the conversion names beside the image; the empty text when
// done, else why not. A name held by a link, a folder or another user's
// file is never written through.
QString writeAll(const QString& path, const QByteArray& bytes) {
    // An rt::Error ends here as a text, so each caller decides whether a failed write stops the
    // conversion or is just reported.
    try {
        rt::replaceFile(path, bytes, rt::Follow::No);
        return QString();
    } catch (const rt::Error& e) {
        if (e.number() == rt::errFileExists)
            return (french() ? QStringLiteral("nom déjà pris par autre chose qu'un fichier du programme : ")
                             : QStringLiteral("name taken by something that is not one of the program's "
                                              "files : ")) +
                   path;
        return (french() ? QStringLiteral("écriture impossible (") : QStringLiteral("cannot write (")) +
               e.description() + QStringLiteral(") : ") + path;
    }
}

QString missingText(const QString& path) {
    return (french() ? QStringLiteral("fichier introuvable : ") : QStringLiteral("file not found : ")) + path;
}

QString unrecognised(const QString& path) {
    return QStringLiteral("Unrecognised file : ") + path;
}

} // namespace

bool parseBmpHeader(const QByteArray& b, int at, BmpHeader& h) {
    // The length is tested before any field because the reads below go as far as byte at + 53.
    if (at < 0 || b.size() < at + 54 || b[at] != 'B' || b[at + 1] != 'M') return false;
    h.fileSize = u32(b, at + 2);
    h.dataOffset = u32(b, at + 10);
    h.infoSize = u32(b, at + 14);
    h.width = static_cast<int32_t>(u32(b, at + 18));
    h.height = static_cast<int32_t>(u32(b, at + 22));
    h.bpp = u16(b, at + 28);
    h.compression = u32(b, at + 30);
    h.colorsUsed = u32(b, at + 46);
    h.important = u32(b, at + 50);
    // The fields are already filled when this answers false, so h means something to the caller
    // only after true.
    return h.infoSize >= 40;
}

int64_t rowLength(int32_t width, int bpp) {
    // Five pixels of 24 bits are 120 bits: (120 + 31) / 32 = 4 words, so 16 bytes for 15 bytes of
    // pixels. The product is made in 64 bits. A negative width gives zero or less, which the
    // callers have to catch.
    return ((static_cast<int64_t>(width) * bpp + 31) / 32) * 4;
}

int headerKind(const QByteArray& head) {
    // Four bytes are enough to be taken for a bmc; whether its sizes hold together is left to
    // splitBmc.
    if (head.size() >= 4 && u32(head, 0) == bmcMagic) return 0;
    BmpHeader h;
    if (!parseBmpHeader(head, 0, h)) return 98;
    switch (h.bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return h.bpp;
    default: return 98;
    }
}

Encoded encodeBmc(const QByteArray& bmp, BmcParts& out, QString* why) {
    BmpHeader h;
    if (!parseBmpHeader(bmp, 0, h)) {
        setWhy(why, QStringLiteral("en-tête de bitmap illisible"),
               QStringLiteral("unreadable bitmap header"));
        return Encoded::Corrupt;
    }
    // 1- and 4-bit pictures are refused: a bmc of them would keep only the
    // headers (no runs are coded for them), and rebuilding it would give a
    // bitmap without its pixels.
    if (!codable(h.bpp) || !(h.compression == 0 || h.bitfields())) {
        setWhy(why,
               QStringLiteral("profondeur de couleur non traitée : %1 bits, compression %2")
                   .arg(h.bpp)
                   .arg(h.compression),
               QStringLiteral("unsupported colour depth : %1 bits, compression %2")
                   .arg(h.bpp)
                   .arg(h.compression));
        return Encoded::Unsupported;
    }
    // Every size is checked against the bytes there are, in 64 bits and
    // without a product that could overflow.
    const int64_t rows = h.rows();
    const int64_t size = bmp.size();
    const int64_t pixelsAt = h.dataOffset, tableAt = 14 + static_cast<int64_t>(h.infoSize);
    const int64_t rowLen = rowLength(h.width, h.bpp);
    const int64_t room = size - pixelsAt;
    // The row count is compared by division, so rows x rowLen is never formed from unchecked
    // numbers. A 3 x 2 picture of 24 bits has rows of 12 bytes: with 24 bytes after the headers 24
    // / 12 = 2 rows fit, with 23 only one does and the file is refused. The last row therefore
    // needs its padding too. Colours count 4 bytes each and must fit between the headers and the
    // pixels.
    if (h.width <= 0 || rows <= 0 || pixelsAt < tableAt || room <= 0 || rowLen > room ||
        rows > room / rowLen || static_cast<int64_t>(h.colorsUsed) > (pixelsAt - tableAt) / 4) {
        setWhy(why, QStringLiteral("bitmap tronqué ou endommagé"),
               QStringLiteral("truncated or damaged bitmap"));
        return Encoded::Corrupt;
    }
    // The runs are appended further down, so parts left from an earlier call must be emptied
    // first. The refusals above leave out as it was.
    out = BmcParts{};
    out.width = h.width;
    out.height = static_cast<int32_t>(rows);
    // A colour count of 0 or 256 in the header is replaced by the depth's own: 256 for 8 bits, 0
    // for the deeper ones. Any other count is kept as it stands.
    const bool spare = h.colorsUsed != 0 && h.colorsUsed != 256;
    out.colourCount = static_cast<int32_t>(spare ? h.colorsUsed : (h.bpp == 8 ? 256 : 0));
    // Everything before the pixels is kept, colour table, masks and gaps included, so the decoder
    // can give it back byte for byte.
    out.header = bmp.left(static_cast<int>(h.dataOffset));

    const int bytes = h.bpp / 8;
    const uchar* data = reinterpret_cast<const uchar*>(bmp.constData()) + h.dataOffset;
    bool open = false;
    int64_t value = 0, length = 0;
    // Each number gets a space after it, the last one included, because nextNumber refuses a
    // number without a separator.
    auto flush = [&] {
        out.runs += QByteArray::number(static_cast<qlonglong>(length)) + ' ';
        out.values += QByteArray::number(static_cast<qlonglong>(value)) + ' ';
        ++out.runCount;
    };
    for (int64_t r = 0; r < rows; ++r) {
        // Rows are taken in stored order and their padding is left out. The current run is not
        // closed at the end of a row, so equal pixels on both sides of a row change make one run.
        const uchar* row = data + r * rowLen;
        for (int32_t x = 0; x < h.width; ++x) {
            const int64_t v = pixelValue(row + static_cast<int64_t>(x) * bytes, h.bpp);
            if (open && v == value) {
                ++length;
            } else {
                if (open) flush();
                open = true;
                value = v;
                length = 1;
            }
        }
    }
    // The loop writes a run when the next one starts, so the last run is still waiting here.
    if (open) flush();
    // Six pixels allow three runs, as 3 - 1 is not above 6 / 3. A hundred pixels that all differ
    // give 99 > 33 and are not worth coding. The parts are complete in both cases.
    if (out.runCount - 1 > (static_cast<int64_t>(h.width) * rows) / 3) return Encoded::NotWorth;
    return Encoded::Ok;
}

QByteArray packBmc(const BmcParts& p) {
    // The bytes not set below, 8 to 11 and 20 to 27, stay zero. The length of the bitmap header is
    // not stored: splitBmc finds it as what remains.
    QByteArray head(bmcHeadSize, '\0');
    put32(head, 0, bmcMagic);
    put32(head, 4, static_cast<uint32_t>(p.colourCount));
    put32(head, 12, static_cast<uint32_t>(p.runs.size()));
    put32(head, 16, static_cast<uint32_t>(p.values.size()));
    return head + p.header + p.runs + p.values;
}

bool splitBmc(const QByteArray& bmc, BmcParts& out, QString* why) {
    if (bmc.size() < bmcHeadSize || u32(bmc, 0) != bmcMagic) {
        setWhy(why, QStringLiteral("ce n'est pas un fichier bmc"), QStringLiteral("not a bmc file"));
        return false;
    }
    const int64_t r = u32(bmc, 12), v = u32(bmc, 16);
    // With 106 bytes in all, 6 of runs and 18 of values, the header part is 106 - 28 - 6 - 18 = 54
    // bytes. Lengths larger than the file make this negative, which the test below refuses before
    // anything is cast to int.
    const int64_t hsize = bmc.size() - bmcHeadSize - r - v;
    BmpHeader h;
    const bool headed = parseBmpHeader(bmc, bmcHeadSize, h);
    // Bytes missing at the end of the file shrink the computed header part, so a cut shows up as a
    // header shorter than its own pixel offset. A header that cannot be read passes here and is
    // reported by decodeBmc.
    if (hsize < 54 || (headed && hsize < static_cast<int64_t>(h.dataOffset))) {
        setWhy(why, QStringLiteral("fichier bmc tronqué"), QStringLiteral("truncated bmc file"));
        return false;
    }
    out = BmcParts{};
    out.colourCount = static_cast<int32_t>(u32(bmc, 4));
    out.header = bmc.mid(bmcHeadSize, static_cast<int>(hsize));
    out.runs = bmc.mid(static_cast<int>(bmcHeadSize + hsize), static_cast<int>(r));
    out.values = bmc.mid(static_cast<int>(bmcHeadSize + hsize + r), static_cast<int>(v));
    return true;
}

int decodeBmc(const QByteArray& bmc, bool to24, QByteArray& bmp, QString* why) {
    bmp.clear();
    BmcParts parts;
    if (!splitBmc(bmc, parts, why)) return 90;
    BmpHeader h;
    if (!parseBmpHeader(parts.header, 0, h)) {
        setWhy(why, QStringLiteral("en-tête de bitmap illisible"),
               QStringLiteral("unreadable bitmap header"));
        return 90;
    }
    if (!codable(h.bpp)) {
        setWhy(why, QStringLiteral("profondeur de couleur inconnue : %1").arg(h.bpp),
               QStringLiteral("unknown colour depth : %1").arg(h.bpp));
        return 98;
    }
    const int64_t rows = h.rows();
    const int64_t widest = rowLength(h.width, h.bpp);
    // The width is known to be positive before widest is used as a divisor. The limit is applied
    // to the depth in the file, so a 32-bit picture is measured before it is narrowed to 24 bits.
    if (h.width <= 0 || rows <= 0 || widest > bmcMaxImageBytes || rows > bmcMaxImageBytes / widest) {
        setWhy(why, QStringLiteral("dimensions invalides"), QStringLiteral("invalid dimensions"));
        return 90;
    }
    const bool narrow = to24 && h.bpp == 32;
    const int outBpp = narrow ? 24 : h.bpp;
    const int bytes = outBpp / 8;
    const int64_t rowLen = rowLength(h.width, outBpp);

    // The pixels go at the header's offset (after the whole header part).
    QByteArray head = parts.header;
    if (head.size() < static_cast<int64_t>(h.dataOffset))
        head.append(QByteArray(h.dataOffset - head.size(), '\0'));
    // The pixels follow the whole header part, which may be longer than the offset the header
    // gives, so the offset field is set from the real length.
    const uint32_t offset = static_cast<uint32_t>(head.size());
    put32(head, 10, offset);
    if (narrow) {
        put16(head, 28, 24);
        if (h.compression == 3) put32(head, 30, 0); // the masks mean nothing for 24 bits
    }
    // The sizes written are those of the rows as stored, padding included:
    // width x height x 3 would claim less than the file holds whenever a row
    // is padded.
    const int64_t imageSize = rowLen * rows;
    put32(head, 34, static_cast<uint32_t>(imageSize));
    put32(head, 2, static_cast<uint32_t>(offset + imageSize));

    const int64_t total = static_cast<int64_t>(h.width) * rows;
    // Answers 90 itself, so a check can report and leave in one return statement.
    auto damaged = [&](const QString& fr, const QString& en) {
        setWhy(why, QStringLiteral("fichier bmc endommagé : ") + fr,
               QStringLiteral("damaged bmc file : ") + en);
        return 90;
    };
    // The runs and values are checked against the image's size before any
    // pixel is written: a file whose runs do not fill the image exactly is
    // refused without building the large bitmap its header claims.
    {
        int64_t described = 0, len = 0, value = 0;
        for (int p = 0, q = 0; p < parts.runs.size();) {
            if (!nextNumber(parts.runs, p, len) || len <= 0)
                return damaged(QStringLiteral("longueur de plage illisible"),
                               QStringLiteral("unreadable run length"));
            if (!nextNumber(parts.values, q, value))
                return damaged(QStringLiteral("valeur manquante"), QStringLiteral("missing pixel value"));
            // A run has at most twelve digits and described never passes total, so this sum cannot
            // overflow.
            if (described + len > total)
                return damaged(QStringLiteral("trop de points"),
                               QStringLiteral("more pixels than the image holds"));
            described += len;
        }
        if (described != total)
            return damaged(QStringLiteral("points manquants"), QStringLiteral("pixels missing"));
    }
    // Until here bmp has stayed empty, so a refusal above hands back no bytes.
    bmp = head;
    bmp.reserve(static_cast<qsizetype>(offset + imageSize));
    int64_t written = 0, col = 0;
    int rp = 0, vp = 0;
    char px[4];
    while (rp < parts.runs.size()) {
        // The check above has read every run and value: they are whole here.
        int64_t len = 0, value = 0;
        nextNumber(parts.runs, rp, len);
        nextNumber(parts.values, vp, value);
        const uint32_t u = static_cast<uint32_t>(value);
        // The low byte goes first, as in the file. For a 32-bit pixel narrowed to 24 bits the
        // append below takes three of these four bytes: 0xFF123456 becomes 56 34 12.
        for (int k = 0; k < 4; ++k) px[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
        for (int64_t n = 0; n < len; ++n) {
            bmp.append(px, bytes);
            // A run may go on into the next row, so the padding is added wherever a row fills up,
            // even inside a run. Three pixels of 24 bits take 9 bytes and get 3 zeros.
            if (++col == h.width) {
                bmp.append(
                    QByteArray(static_cast<int>(rowLen - static_cast<int64_t>(h.width) * bytes), '\0'));
                col = 0;
            }
        }
        written += len;
    }
    if (written != total)
        return damaged(QStringLiteral("points manquants"), QStringLiteral("pixels missing"));
    return 1;
}

int readPalette(const QByteArray& file, int16_t* red, int16_t* green, int16_t* blue, int16_t* count) {
    // In a bmc the bitmap's headers begin after the 28-byte head; from here on the same code reads
    // both kinds of file.
    const int at = (file.size() >= 4 && u32(file, 0) == bmcMagic) ? bmcHeadSize : 0;
    BmpHeader h;
    if (!parseBmpHeader(file, at, h)) return 9999;
    if (!codable(h.bpp)) return 98;
    int64_t table = at + 14 + h.infoSize;
    // With a 40-byte information header the three colour masks stand between it and the table.
    if (h.bitfields() && h.infoSize == 40) table += 12;
    // The pixel size is that of the rows as stored: counted without their
    // padding, a 24-bit picture's padding would pass for a colour table, and
    // an 8-bit picture with a full table and padded rows would be refused.
    const int64_t rowLen = rowLength(h.width, h.bpp), rows = h.rows();
    if (rowLen < 0 || (rowLen > 0 && rows > (int64_t{1} << 40) / rowLen)) return 9999; // no such file
    // What the bitmap would take with no colour table. What the stated size has beyond this must
    // be the table: at most 256 x 4 = 1024 bytes. A 9 x 9 picture of 8 bits has 12 x 9 + 54 = 162
    // against 1186, which leaves exactly 1024.
    const int64_t computed = rowLen * rows + (table - at);
    // The size comes from the header field, not from the file's length, because a bmc does not
    // hold the rows as stored.
    const int64_t size = h.fileSize;
    if (size <= computed || size - computed > 1024) return 9999;
    if (count) *count = static_cast<int16_t>(h.important);
    // Entries stop where the pixels begin, or at the end of the file if that comes first.
    const int64_t end = std::min<int64_t>(file.size(), at + static_cast<int64_t>(h.dataOffset));
    for (int i = 0; i < 256; ++i) {
        // An entry is stored blue, green, red, then a fourth byte that is not used. All 256 places
        // of each array given are written; a null array is passed over.
        const int64_t e = table + 4 * i;
        const bool in = e + 4 <= end;
        if (red) red[i] = in ? static_cast<uint8_t>(file[static_cast<int>(e + 2)]) : 0;
        if (green) green[i] = in ? static_cast<uint8_t>(file[static_cast<int>(e + 1)]) : 0;
        if (blue) blue[i] = in ? static_cast<uint8_t>(file[static_cast<int>(e)]) : 0;
    }
    return 1;
}

// Only the last dot of the file name counts: cut at the first dot of the
// path, a name such as "run.2.bmp" or a folder with a dot in its name would
// give another picture's name.
QString stripExtension(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that opens the file name is not an extension: "dir/.bmp" stays whole, while
    // "dir/run.2.bmp" gives "dir/run.2". With no slash, slash is -1 and the same rule holds from
    // the first character.
    return dot > slash + 1 ? path.left(dot) : path;
}

} // namespace dorvik

using namespace dorvik;

// The lowest byte is red here: 0x123456 splits into red 0x56, green 0x34 and blue 0x12.
DORVIK_API int16_t redelem(int32_t colour) {
    return static_cast<int16_t>(colour & 255);
}

DORVIK_API int16_t grnelem(int32_t colour) {
    return static_cast<int16_t>((colour >> 8) & 255);
}

DORVIK_API int16_t bluelem(int32_t colour) {
    return static_cast<int16_t>((colour >> 16) & 255);
}

DORVIK_API uint8_t convert_from_bmp(const int16_t* path, uint8_t verbose) {
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        const QString p = pathFromCodes(path);
        if (p.isEmpty() || !QFileInfo(p).isFile()) {
            notice(missingText(p), true);
            return 0;
        }
        bool ok = false;
        const QByteArray bytes = readAll(p, &ok);
        if (!ok) {
            notice(missingText(p), true);
            return 0;
        }
        BmcParts parts;
        QString why;
        switch (encodeBmc(bytes, parts, &why)) {
        case Encoded::Ok: break;
        // A picture not worth coding gives 0 without a message, unlike the other refusals.
        case Encoded::NotWorth: return 0;
        case Encoded::Unsupported:
        case Encoded::Corrupt: notice(why + QStringLiteral(" : ") + p, true); return 0;
        }
        if (verbose == 1) {
            notice(QStringLiteral("nombre de couleurs = ") + QString::number(parts.colourCount));
            notice(QStringLiteral("resolution dans convert_from_bmp : ") + QString::number(parts.width) +
                   QStringLiteral(" ; ") + QString::number(parts.height));
            // The parts are kept beside the image for inspection.
            const QString base = stripExtension(p);
            for (const auto& [suffix, part] :
                 {std::pair{"_he.bm", &parts.header}, std::pair{"_ct.bm", &parts.runs},
                  std::pair{"_co.bm", &parts.values}}) {
                // A part that cannot be written is reported, but the bmc itself is still made.
                const QString failed = writeAll(base + QLatin1String(suffix), *part);
                if (!failed.isEmpty()) notice(failed, true);
            }
        }
        const QString failed = writeAll(stripExtension(p) + QStringLiteral(".bmc"), packBmc(parts));
        if (failed.isEmpty()) return 1;
        notice(failed, true);
        return 0;
    });
}

DORVIK_API int16_t convert_to_bmp(const int16_t* path, uint8_t mode, uint8_t verbose) {
    return guarded<int16_t>(90, [&]() -> int16_t {
        // The choice is kept in the shared state: a mode other than 0 or 1 uses the one set last.
        // It is stored before the file is looked at, so a call that then fails has changed it too.
        if (mode == 0) state().to24 = true;
        if (mode == 1) state().to24 = false;
        const QString p = pathFromCodes(path);
        if (p.isEmpty() || !QFileInfo(p).isFile()) {
            notice(missingText(p), true);
            return 999;
        }
        bool ok = false;
        const QByteArray bytes = readAll(p, &ok);
        if (!ok) {
            notice(missingText(p), true);
            return 999;
        }
        const int kind = headerKind(bytes);
        if (kind == 98) {
            notice(unrecognised(p), true);
            return 98;
        }
        if (kind != 0) return static_cast<int16_t>(kind); // a plain bitmap: nothing to do

        const QString base = p.endsWith(QStringLiteral(".bmc"), Qt::CaseInsensitive) ? p.left(p.size() - 4)
                                                                                     : stripExtension(p);
        QString out = base + QStringLiteral(".bmp");
        // A bitmap already there is left alone and the rebuilt one goes to .bmpr. If that name
        // also holds a file, it is the one replaced.
        if (QFileInfo::exists(out)) out = base + QStringLiteral(".bmpr");

        if (verbose == 1) {
            BmcParts parts;
            // When the split fails nothing is said here: decodeBmc splits the same bytes again and
            // its reason is shown.
            if (splitBmc(bytes, parts)) {
                const struct {
                    const char* suffix;
                    const QByteArray* bytes;
                    int16_t fail;
                } parts3[] = {{"_he.bm", &parts.header, 95},
                              {"_ct.bm", &parts.runs, 96},
                              {"_co.bm", &parts.values, 97}};
                for (const auto& part : parts3) {
                    const QString failed = writeAll(base + QLatin1String(part.suffix), *part.bytes);
                    if (!failed.isEmpty()) {
                        notice(QStringLiteral("Abandon dû à erreur de fichier : ") + failed, true);
                        // Here a part that cannot be written ends the conversion, with a code that
                        // tells which one: 95 header, 96 runs, 97 values.
                        return part.fail;
                    }
                }
            }
        }

        QByteArray bmp;
        QString why;
        const int r = decodeBmc(bytes, state().to24, bmp, &why);
        if (r != 1) {
            notice(why + QStringLiteral(" : ") + p, true);
            if (r == 90 && !bmp.isEmpty()) {
                const QString failed = writeAll(out, bmp); // what was rebuilt stays
                if (!failed.isEmpty()) notice(failed, true);
            }
            return static_cast<int16_t>(r);
        }
        const QString failed = writeAll(out, bmp);
        if (!failed.isEmpty()) {
            notice(failed, true);
            return 90;
        }
        return 1;
    });
}

DORVIK_API int16_t wpalcol(const int16_t* path, int16_t* red, int16_t* green, int16_t* blue, int16_t* count,
                           int16_t verbose) {
    return guarded<int16_t>(9999, [&]() -> int16_t {
        const QString p = pathFromCodes(path);
        bool ok = false;
        const QByteArray bytes = QFileInfo(p).isFile() ? readAll(p, &ok) : QByteArray();
        // A file that is absent or cannot be opened gives 999 with no message, unlike in the two
        // conversions.
        if (!ok) return 999;
        const int r = readPalette(bytes, red, green, blue, count);
        if (r == 98) notice(unrecognised(p), true);
        if (verbose == 1 && r == 1) {
            const int at = headerKind(bytes) == 0 ? bmcHeadSize : 0;
            BmpHeader h;
            // The answer is not tested because readPalette has just read the same headers at the
            // same offset.
            parseBmpHeader(bytes, at, h);
            notice(QStringLiteral(
                       "file size = %1, header size = %2, pixel width = %3 bytes, first colours = %4, %5")
                       .arg(h.fileSize)
                       .arg(h.infoSize)
                       .arg(h.bpp / 8)
                       .arg(red ? (red[0] | (green[0] << 8) | (blue[0] << 16)) : 0)
                       .arg(red ? (red[1] | (green[1] << 8) | (blue[1] << 16)) : 0));
        }
        return static_cast<int16_t>(r);
    });
}

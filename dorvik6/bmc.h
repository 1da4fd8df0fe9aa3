#pragma once
// The bmc image format: a bitmap's headers kept as they are, and its pixels
// as two decimal texts (the lengths of runs of equal pixels, then the pixel
// value of each run). The conversions work on bytes here; the exports add
// the files around them.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace dorvik {

constexpr uint32_t bmcMagic = 0x00004D54; // "TM", 0, 0
constexpr int bmcHeadSize = 28;

// The fields of a bitmap's file and information headers that the format uses.
struct BmpHeader {
    uint32_t fileSize = 0, dataOffset = 0, infoSize = 0;
    int32_t width = 0, height = 0; // height as stored (negative: top row first)
    uint16_t bpp = 0;
    uint32_t compression = 0, colorsUsed = 0, important = 0;
    int64_t rows() const { return height < 0 ? -static_cast<int64_t>(height) : height; }
    bool bitfields() const { return compression == 3 && (bpp == 16 || bpp == 32); }
};
// Reads the headers at offset at; false when they are not there.
bool parseBmpHeader(const QByteArray& bytes, int at, BmpHeader& h);
// Bytes of one stored row: width x bits per pixel, padded to a multiple of 4.
int64_t rowLength(int32_t width, int bpp);

// What a file is by its first bytes: 0 a bmc, the bits per pixel of a bitmap
// (1, 4, 8, 16, 24 or 32), 98 anything else.
int headerKind(const QByteArray& head);

struct BmcParts {
    QByteArray header;       // the bitmap's bytes before its pixels
    QByteArray runs, values; // "n n n " and "v v v "
    int32_t colourCount = 0;
    int64_t runCount = 0;
    int32_t width = 0, height = 0;
};
enum class Encoded { Ok, NotWorth, Unsupported, Corrupt };
// Run-length codes an 8-, 16-, 24- or 32-bit bitmap; why says what is wrong
// when the result is not Ok (NotWorth: more runs than a third of the pixels).
Encoded encodeBmc(const QByteArray& bmp, BmcParts& out, QString* why = nullptr);
// The bmc file of the parts: the 28-byte head, then header, runs and values.
QByteArray packBmc(const BmcParts& parts);
// Splits a bmc file into its parts; false when its sizes do not fit.
bool splitBmc(const QByteArray& bmc, BmcParts& out, QString* why = nullptr);

// The largest pixel part a rebuilt bitmap may have (an 8192 x 8192 image of
// 32 bits); larger sizes in a bmc are taken as damage.
constexpr int64_t bmcMaxImageBytes = int64_t{1} << 28;

// Rebuilds the bitmap of a bmc: 1 done, 98 an unknown pixel size, 90 a
// damaged file (bmp then holds what was rebuilt before the damage). to24
// turns a 32-bit image into a 24-bit one.
int decodeBmc(const QByteArray& bmc, bool to24, QByteArray& bmp, QString* why = nullptr);

// The colour table of a bitmap or bmc file's bytes, as wpalcol answers:
// 1 read, 98 a pixel size other than 8, 16, 24, 32, 9999 no table or sizes
// that do not fit. Entries beyond the table read as 0.
int readPalette(const QByteArray& file, int16_t* red, int16_t* green, int16_t* blue, int16_t* count);

// The file name less its extension (only the last one).
QString stripExtension(const QString& path);

} // namespace dorvik

#pragma once
// The layouts of the data files by release, and the test that tells which
// release a file is in. Releases: R0 (no status field), R1 (status field),
// R2 (cut behind the comment block), R3 (current header), R4 (58-byte curve
// records), the two intermediate states of the fifth conversion (62-byte
// curve records without markers, before and after the revision is set), and
// R5, the current layout with its section markers.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace dralbo {

enum class Kind { Other, Xy, Tms, Lin };
// By the name's extension, without regard to letter case.
Kind filekind(const QString& name);

enum class Release { Unknown, R0, R1, R2, R3, R4, R4a, R4b, R5 };
QString releasename(Release r);

constexpr int paramLen = 101;
constexpr int oldHeadLen = 96;
constexpr int pointLen = 30;
constexpr int weightLen = 14;
constexpr int tuningLen = 46;
constexpr int plainComments = 2050;
constexpr int extendedComments = 5300;
constexpr int oldTmsHeadLen = 7;
constexpr int oldLinHeadLen = 8;

// "00000", "*****" or "88888" in the first five bytes.
bool isstatus(const QByteArray& first5);
// Comment-block size from the extended-comments character (byte 97):
// 5300 for "X" or an odd code, else 2050.
int32_t commentsize(char c);

// What the release test found in a file.
struct FileLayout {
    Release release = Release::Unknown;
    int64_t length = 0;
    int16_t curves = 0;
    int64_t points = 0;
    int32_t comments = 0;
};

// The release of a data file of the given kind. Reads only the header and the
// curve table; raises rt::Error when the file cannot be read.
FileLayout detectrelease(const QString& path, Kind kind);
// The same over bytes held in memory (the whole file).
FileLayout detectrelease(const QByteArray& bytes, Kind kind);

} // namespace dralbo

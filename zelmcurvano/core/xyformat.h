#pragma once
// The records of a data set: the .xy file, its companion files and its lock
// file. Every record is encoded and decoded here, field by field through the
// run time's record codec; text fields keep their blank padding as stored.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace core {

// Record lengths in bytes.
constexpr int paramRecLen = 101;
constexpr int curveRecLen = 62;
constexpr int pointRecLen = 30;
constexpr int weightRecLen = 14;
constexpr int commentRecLen = 82;
constexpr int commentRecXLen = 212;
constexpr int tuningRecLen = 46;
constexpr int lockRecLen = 7;
constexpr int linHeadLen = 13;
constexpr int linValueLen = 8;
constexpr int tmsHeadLen = 12;
constexpr int tmsValueLen = 8;
constexpr int resultRecLen = 52;

// Stored files rely on these limits.
constexpr int maxCurves = 526;
constexpr int commentCount = 25;
constexpr int maxTuningsKept = 20;

// Parameter record, 101 bytes, first in the .xy file.
struct ParamRec {
    QString status = QStringLiteral("00000"); // 5: "00000" ordinary set, "88888" grid file
    int16_t nbcurves = 0;                     // number of curves
    QString chvarx = QStringLiteral("n");     // 1: change of variable on x, "o"/"n"
    QString chvary = QStringLiteral("n");     // 1: change of variable on y
    QString weighting = QStringLiteral("n");  // 1
    QString dates = QStringLiteral("n");      // 1: abscissae are dates
    int16_t dateopt = 0;                      // 1 complete dates .. 4 without year
    int16_t sigy = 0;                         // significant figures of y
    int16_t sigx = 0;                         // significant figures of x
    int16_t colouropt = 0;                    // colour option
    float xshift = 0;                         // x shift of the change of variable
    int16_t nblines = 0;                      // lines of the graph
    int16_t nbcols = 0;                       // columns of the graph
    QString title;                            // 50
    QString filter = QStringLiteral("n");     // 1: "n" none, else the filter code
    double filteranchor = 0;
    float filterextent = 0;
    QString anchorpos = QStringLiteral(" ");  // 1: "+", "-", "0"
    QString chvarxupd = QStringLiteral(" ");  // 1
    QString filteraxis = QStringLiteral(" "); // 1: "X" or "Y"
    int16_t nonumpts = 0;                     // points of a non-numerical variable
    QString nonumaxis = QStringLiteral(" ");  // 1: "X" or "Y"
    QString optflags = QStringLiteral("0");   // 1: option bits (1 extended comments)
    QString revision = QStringLiteral("v6");  // 2
    QString reserved = QStringLiteral("  ");  // 2

    QByteArray encode() const;
    static ParamRec decode(const QByteArray& b); // b of at least 101 bytes (error 59 otherwise)
};

// Curve record, 62 bytes.
struct CurveRec {
    int32_t npoints = 0;
    QString name;
    float weight = 0;
    int32_t nweights = 0;
    int16_t colour = 0;
    int32_t xshift = 0;
    QString reserved = QStringLiteral("    ");
    QByteArray encode() const;
    static CurveRec decode(const QByteArray& b);
};

// Point record, 30 bytes.
struct PointRec {
    double x = 0, y = 0;
    int16_t curve = 0;
    int32_t point = 0;
    QString filtermark = QStringLiteral(" ");
    QString indicator = QStringLiteral("   ");
    QString reserved = QStringLiteral("    ");
    QByteArray encode() const;
    static PointRec decode(const QByteArray& b);
};

// Weight record, 14 bytes.
struct WeightRec {
    int32_t point = 0;
    int16_t curve = 0;
    float x = 0;
    float weight = 0;
    QByteArray encode() const;
    static WeightRec decode(const QByteArray& b);
};

// Comment record: 82 bytes (line of 70) or, extended, 212 bytes (line of 200).
struct CommentRec {
    QString lead = QStringLiteral(" ");
    QString line;
    QString label;
    QString tail = QStringLiteral(" ");
    QByteArray encode() const;
    static CommentRec decode(const QByteArray& b);
};
struct CommentRecX {
    QString lead = QStringLiteral(" ");
    QString line;
    QString label;
    QString tail = QStringLiteral(" ");
    QByteArray encode() const;
    static CommentRecX decode(const QByteArray& b);
};

// Tuning record, 46 bytes.
struct TuningRec {
    int16_t scrwidth = 0;
    int16_t fontsize = 0;
    QString orient = QStringLiteral("**"); // "po", "pa" or "**"
    std::array<float, 9> values{};         // SYV SYH SXV SXH PYV PYH PXV PXH WXYV
    QString mark = QStringLiteral(" ");    // "*" unrecognised, "#" deleted
    QString reserved = QStringLiteral("   ");
    QByteArray encode() const;
    static TuningRec decode(const QByteArray& b);
};

// The records of a tuning file of length bytes as its readers count them:
// the nearest whole count, a half to the even one (45 bytes are 1 record).
int64_t tuningcount(int64_t length);
// True when record k (from 1) of such a file holds all nine of its values: a
// record cut shorter would be read with zeros in their place.
bool tuningvalues(int64_t k, int64_t length);

// A tuning is recognised for a screen width of 640, 800, 1024, 1152, 1280 or
// 1300 and more, and a font size of 8 to 12.
bool tuningrecognised(const TuningRec& t);

// Lock record: "*****" and the number of users.
QByteArray encodelock(int16_t count);
// The count at offset 5; 0 when the data are shorter than a lock record.
int16_t decodelock(const QByteArray& b);

// True when the option-flags character asks for 212-byte comments: bit
// value 1 of its code, or the character "X".
bool extendedcomments(const QString& options);

// Length of the .xy file: 111 + 62n + 30p + 14w + 25L + 46t.
int64_t xyfilelength(int n, int64_t p, int64_t w, int commentlen, int64_t t);

// Position (from 1) of point record k of a set of n curves:
// 62n + 106 + 30(k - 1). 62n is a 16-bit quantity: more than 528 curves
// raise the overflow error 6.
int32_t pointpos(int16_t& n, int32_t& k);

// Fills sectionmarks with "A1".."E5" (elements 1 to 5).
void setsectionmarks();

} // namespace core

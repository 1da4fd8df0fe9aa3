/*
 * Converts a set's records between structs and packed bytes, and works out where records lie and
 * how long the whole is. Each encode puts its fields at fixed byte offsets and its decode reads
 * the same offsets back, so the two must change together, along with the length and position sums
 * at the end. Nothing here opens a file: callers move the bytes. Only the section marks touch the
 * shared state.
 */
#include "zelmcurvano/core/xyformat.h"

#include "runtime/codec.h"
#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"

namespace core {

// Fields are packed without padding, so several numbers start at odd offsets and the struct can't
// be copied out as memory. The status and nbcurves fill the first seven bytes, the same shape as
// the lock record below.
QByteArray ParamRec::encode() const {
    return rt::RecordWriter(paramRecLen)
        .text(0, 5, status)
        .i16(5, nbcurves)
        .text(7, 1, chvarx)
        .text(8, 1, chvary)
        .text(9, 1, weighting)
        .text(10, 1, dates)
        .i16(11, dateopt)
        .i16(13, sigy)
        .i16(15, sigx)
        .i16(17, colouropt)
        .f32(19, xshift)
        .i16(23, nblines)
        .i16(25, nbcols)
        .text(27, 50, title)
        .text(77, 1, filter)
        .f64(78, filteranchor)
        .f32(86, filterextent)
        .text(90, 1, anchorpos)
        .text(91, 1, chvarxupd)
        .text(92, 1, filteraxis)
        .i16(93, nonumpts)
        .text(95, 1, nonumaxis)
        .text(96, 1, optflags)
        .text(97, 2, revision)
        .text(99, 2, reserved)
        .data();
}

ParamRec ParamRec::decode(const QByteArray& b) {
    rt::RecordReader r(b);
    ParamRec p;
    p.status = r.text(0, 5);
    p.nbcurves = r.i16(5);
    p.chvarx = r.text(7, 1);
    p.chvary = r.text(8, 1);
    p.weighting = r.text(9, 1);
    p.dates = r.text(10, 1);
    p.dateopt = r.i16(11);
    p.sigy = r.i16(13);
    p.sigx = r.i16(15);
    p.colouropt = r.i16(17);
    p.xshift = r.f32(19);
    p.nblines = r.i16(23);
    p.nbcols = r.i16(25);
    p.title = r.text(27, 50);
    p.filter = r.text(77, 1);
    p.filteranchor = r.f64(78);
    p.filterextent = r.f32(86);
    p.anchorpos = r.text(90, 1);
    p.chvarxupd = r.text(91, 1);
    p.filteraxis = r.text(92, 1);
    p.nonumpts = r.i16(93);
    p.nonumaxis = r.text(95, 1);
    p.optflags = r.text(96, 1);
    p.revision = r.text(97, 2);
    p.reserved = r.text(99, 2);
    return p;
}

// xshift is a 32-bit integer here but a single in ParamRec.
QByteArray CurveRec::encode() const {
    return rt::RecordWriter(curveRecLen)
        .i32(0, npoints)
        .text(4, 40, name)
        .f32(44, weight)
        .i32(48, nweights)
        .i16(52, colour)
        .i32(54, xshift)
        .text(58, 4, reserved)
        .data();
}

CurveRec CurveRec::decode(const QByteArray& b) {
    rt::RecordReader r(b);
    CurveRec c;
    c.npoints = r.i32(0);
    c.name = r.text(4, 40);
    c.weight = r.f32(44);
    c.nweights = r.i32(48);
    c.colour = r.i16(52);
    c.xshift = r.i32(54);
    c.reserved = r.text(58, 4);
    return c;
}

// The curve comes before the point number, the reverse of WeightRec. The tests patch these two at
// bytes 16 and 18 directly.
QByteArray PointRec::encode() const {
    return rt::RecordWriter(pointRecLen)
        .f64(0, x)
        .f64(8, y)
        .i16(16, curve)
        .i32(18, point)
        .text(22, 1, filtermark)
        .text(23, 3, indicator)
        .text(26, 4, reserved)
        .data();
}

PointRec PointRec::decode(const QByteArray& b) {
    rt::RecordReader r(b);
    PointRec p;
    p.x = r.f64(0);
    p.y = r.f64(8);
    p.curve = r.i16(16);
    p.point = r.i32(18);
    p.filtermark = r.text(22, 1);
    p.indicator = r.text(23, 3);
    p.reserved = r.text(26, 4);
    return p;
}

// x is kept as a single while PointRec holds a double, so a value such as 0.1 does not compare
// equal between the two.
QByteArray WeightRec::encode() const {
    return rt::RecordWriter(weightRecLen).i32(0, point).i16(4, curve).f32(6, x).f32(10, weight).data();
}

WeightRec WeightRec::decode(const QByteArray& b) {
    rt::RecordReader r(b);
    WeightRec w;
    w.point = r.i32(0);
    w.curve = r.i16(4);
    w.x = r.f32(6);
    w.weight = r.f32(10);
    return w;
}

namespace {

// Only the line's width varies, and what follows shifts with it: at 70 the label starts at 71 and
// the tail at 81, 82 bytes in all; at 200 they are at 201 and 211, in 212.
template <class C> QByteArray encodeComment(const C& c, int linewidth) {
    return rt::RecordWriter(linewidth + 12)
        .text(0, 1, c.lead)
        .text(1, linewidth, c.line)
        .text(1 + linewidth, 10, c.label)
        .text(11 + linewidth, 1, c.tail)
        .data();
}

// C appears only in the return type, so callers must name it.
template <class C> C decodeComment(const QByteArray& b, int linewidth) {
    rt::RecordReader r(b);
    C c;
    c.lead = r.text(0, 1);
    c.line = r.text(1, linewidth);
    c.label = r.text(1 + linewidth, 10);
    c.tail = r.text(11 + linewidth, 1);
    return c;
}

} // namespace

QByteArray CommentRec::encode() const {
    return encodeComment(*this, 70);
}
CommentRec CommentRec::decode(const QByteArray& b) {
    return decodeComment<CommentRec>(b, 70);
}
QByteArray CommentRecX::encode() const {
    return encodeComment(*this, 200);
}
CommentRecX CommentRecX::decode(const QByteArray& b) {
    return decodeComment<CommentRecX>(b, 200);
}

QByteArray TuningRec::encode() const {
    rt::RecordWriter w(tuningRecLen);
    w.i16(0, scrwidth).i16(2, fontsize).text(4, 2, orient);
    // The ninth value ends at byte 42, the limit tuningvalues tests.
    for (int i = 0; i < 9; ++i) w.f32(6 + 4 * i, values[i]);
    w.text(42, 1, mark).text(43, 3, reserved);
    return w.data();
}

// Rounds to the nearest record, so a last one cut short still counts when more than half is there:
// 88 bytes give 2. Zero or a negative length gives 0.
int64_t tuningcount(int64_t length) {
    return length > 0 ? int64_t(std::nearbyint(double(length) / tuningRecLen)) : 0;
}

// k counts from 1. A counted record can still lack values: 69 bytes count as 2 records, but the
// second needs 88.
bool tuningvalues(int64_t k, int64_t length) {
    return (k - 1) * tuningRecLen + 42 <= length; // width, size, orientation, nine singles
}

TuningRec TuningRec::decode(const QByteArray& b) {
    rt::RecordReader r(b);
    TuningRec t;
    t.scrwidth = r.i16(0);
    t.fontsize = r.i16(2);
    t.orient = r.text(4, 2);
    for (int i = 0; i < 9; ++i) t.values[i] = r.f32(6 + 4 * i);
    t.mark = r.text(42, 1);
    t.reserved = r.text(43, 3);
    return t;
}

// Widths between the listed ones, such as 1200, are refused; from 1300 up any passes.
bool tuningrecognised(const TuningRec& t) {
    const int w = t.scrwidth;
    const bool width = w == 640 || w == 800 || w == 1024 || w == 1152 || w == 1280 || w >= 1300;
    return width && t.fontsize >= 8 && t.fontsize <= 12;
}

QByteArray encodelock(int16_t count) {
    // The length is given because the literal holds zero bytes: without it the array would stop
    // after the stars, leaving no room for the count at byte 5.
    QByteArray b("*****\0\0", lockRecLen);
    rt::putI16(b, 5, count);
    return b;
}

// A short record reads as 0, the same as a stored count of 0. The stars are not checked.
int16_t decodelock(const QByteArray& b) {
    if (b.size() < lockRecLen) return 0;
    return rt::getI16(b, 5);
}

bool extendedcomments(const QString& options) {
    if (options.isEmpty()) return false;
    const QChar c = options.at(0);
    // X has an even code, 88, so the odd test alone would miss it.
    return c == QLatin1Char('X') || (rt::ascval(c) & 1) != 0;
}

int64_t xyfilelength(int n, int64_t p, int64_t w, int commentlen, int64_t t) {
    return 111 + 62LL * n + 30 * p + 14 * w + 25LL * commentlen + 46 * t;
}

// The position counts from 1: two curves and k = 10 give 124 + 106 + 270 = 500, byte offset 499.
// Neither argument is changed.
int32_t pointpos(int16_t& n, int32_t& k) {
    const int product = 62 * static_cast<int>(n);
    // The curves' part must fit 16 bits: 528 curves give 32736 and pass, 529 give 32798 and raise.
    if (product > 32767 || product < -32768) rt::raise(rt::errOverflow);
    return product + 106 + 30 * (k - 1);
}

void setsectionmarks() {
    auto& m = state().sectionmarks;
    // The empty first entry puts each mark at the index its digit names, so C3 is at 3.
    m = {QString(),
         QStringLiteral("A1"),
         QStringLiteral("B2"),
         QStringLiteral("C3"),
         QStringLiteral("D4"),
         QStringLiteral("E5")};
}

} // namespace core

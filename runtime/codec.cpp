/*
 * Lays numbers and Windows-1252 text into a byte buffer at given offsets and reads them back. The
 * free put and get functions do the work. RecordWriter and RecordReader each own a buffer and
 * forward to them, the writer returning itself so that calls chain. Bounds are tested before bytes
 * move, and a field that does not fit raises errBadRecordLength. The buffer never grows, so a
 * record has its full length from the start.
 */
#include "runtime/codec.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"

#include <bit>
#include <cstring>
#include <utility>

namespace rt {

namespace {

// The sum is made in qsizetype so that two large ints cannot overflow. A field may end exactly at
// the end: in 7 bytes, offset 5 with width 2 passes, offset 6 does not.
void check(const QByteArray& b, int offset, int width) {
    if (offset < 0 || width < 0 || static_cast<qsizetype>(offset) + width > b.size())
        raise(errBadRecordLength);
}

// The type of v sets the width written, so callers must pass the exact field type; a plain int
// would take 4 bytes.
template <typename T> void putRaw(QByteArray& b, int offset, T v) {
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
    check(b, offset, sizeof(T));
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    // Only a big-endian host turns the bytes round; 300 is then stored as 2c 01 on either kind.
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    std::memcpy(b.data() + offset, bytes, sizeof(T));
}

template <typename T> T getRaw(const QByteArray& b, int offset) {
    check(b, offset, sizeof(T));
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, b.constData() + offset, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    T v;
    // Copied rather than read through a cast pointer, as an offset need not be aligned for T.
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

} // namespace

void putI16(QByteArray& b, int offset, int16_t v) {
    putRaw(b, offset, v);
}
void putI32(QByteArray& b, int offset, int32_t v) {
    putRaw(b, offset, v);
}
void putF32(QByteArray& b, int offset, float v) {
    putRaw(b, offset, v);
}
void putF64(QByteArray& b, int offset, double v) {
    putRaw(b, offset, v);
}

void putText(QByteArray& b, int offset, int width, const QString& s) {
    check(b, offset, width);
    // toCp1252 gives one byte for each UTF-16 unit, so after the cut t is at most width long and
    // the padding count is never negative.
    QByteArray t = toCp1252(s.left(width));
    t.append(QByteArray(width - t.size(), ' '));
    std::memcpy(b.data() + offset, t.constData(), width);
}

int16_t getI16(const QByteArray& b, int offset) {
    return getRaw<int16_t>(b, offset);
}
int32_t getI32(const QByteArray& b, int offset) {
    return getRaw<int32_t>(b, offset);
}
float getF32(const QByteArray& b, int offset) {
    return getRaw<float>(b, offset);
}
double getF64(const QByteArray& b, int offset) {
    return getRaw<double>(b, offset);
}

QString getText(const QByteArray& b, int offset, int width) {
    check(b, offset, width);
    return fromCp1252(b.mid(offset, width));
}

// A negative length gives an empty record, on which a write of any number then raises.
RecordWriter::RecordWriter(int length) : buf_(length < 0 ? 0 : length, '\0') {}

RecordWriter& RecordWriter::text(int offset, int width, const QString& s) {
    putText(buf_, offset, width, s);
    return *this;
}
RecordWriter& RecordWriter::i16(int offset, int16_t v) {
    putI16(buf_, offset, v);
    return *this;
}
RecordWriter& RecordWriter::i32(int offset, int32_t v) {
    putI32(buf_, offset, v);
    return *this;
}
RecordWriter& RecordWriter::f32(int offset, float v) {
    putF32(buf_, offset, v);
    return *this;
}
RecordWriter& RecordWriter::f64(int offset, double v) {
    putF64(buf_, offset, v);
    return *this;
}
RecordWriter& RecordWriter::boolean(int offset, bool v) {
    putI16(buf_, offset, v ? -1 : 0);
    return *this;
}
RecordWriter& RecordWriter::bytes(int offset, const QByteArray& b) {
    check(buf_, offset, static_cast<int>(b.size()));
    std::memcpy(buf_.data() + offset, b.constData(), b.size());
    return *this;
}

RecordReader::RecordReader(QByteArray data) : buf_(std::move(data)) {}

void RecordReader::need(int offset, int width) const {
    check(buf_, offset, width);
}
QString RecordReader::text(int offset, int width) const {
    return getText(buf_, offset, width);
}
int16_t RecordReader::i16(int offset) const {
    return getI16(buf_, offset);
}
int32_t RecordReader::i32(int offset) const {
    return getI32(buf_, offset);
}
float RecordReader::f32(int offset) const {
    return getF32(buf_, offset);
}
double RecordReader::f64(int offset) const {
    return getF64(buf_, offset);
}
// Any nonzero value reads as true, not only the -1 that the writer stores.
bool RecordReader::boolean(int offset) const {
    return getI16(buf_, offset) != 0;
}
QByteArray RecordReader::bytes(int offset, int width) const {
    // mid() would quietly return a shorter array past the end, so the bounds are tested first.
    need(offset, width);
    return buf_.mid(offset, width);
}

} // namespace rt

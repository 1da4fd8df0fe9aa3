#pragma once
// The one record codec of the data files: fixed-width Windows-1252 text
// fields, blank-padded and left-aligned, and little-endian numbers
// (Integer int16, Long int32, Single float, Double double, Boolean int16 -1).
// Offsets are 0-based within the record buffer.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace rt {

class RecordWriter {
  public:
    explicit RecordWriter(int length);                           // a record of zero bytes
    RecordWriter& text(int offset, int width, const QString& s); // cut or blank-padded
    RecordWriter& i16(int offset, int16_t v);
    RecordWriter& i32(int offset, int32_t v);
    RecordWriter& f32(int offset, float v);
    RecordWriter& f64(int offset, double v);
    RecordWriter& boolean(int offset, bool v);
    RecordWriter& bytes(int offset, const QByteArray& b);
    const QByteArray& data() const { return buf_; }

  private:
    QByteArray buf_;
};

class RecordReader {
  public:
    explicit RecordReader(QByteArray data);
    // Each read past the end of the record raises error 59 (bad record length).
    QString text(int offset, int width) const; // as stored, padding included
    int16_t i16(int offset) const;
    int32_t i32(int offset) const;
    float f32(int offset) const;
    double f64(int offset) const;
    bool boolean(int offset) const;
    QByteArray bytes(int offset, int width) const;
    int length() const { return static_cast<int>(buf_.size()); }

  private:
    void need(int offset, int width) const;
    QByteArray buf_;
};

// Plain helpers over a buffer, for code that patches one field in place.
void putI16(QByteArray& b, int offset, int16_t v);
void putI32(QByteArray& b, int offset, int32_t v);
void putF32(QByteArray& b, int offset, float v);
void putF64(QByteArray& b, int offset, double v);
void putText(QByteArray& b, int offset, int width, const QString& s);
int16_t getI16(const QByteArray& b, int offset);
int32_t getI32(const QByteArray& b, int offset);
float getF32(const QByteArray& b, int offset);
double getF64(const QByteArray& b, int offset);
QString getText(const QByteArray& b, int offset, int width);

} // namespace rt

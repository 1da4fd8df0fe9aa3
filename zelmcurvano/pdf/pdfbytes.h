#pragma once
// Byte-level building of the writer's lines: numbers with fixed decimals,
// Windows-1252 text and escaped string operands, appended straight to the
// page content or object text without a string built per piece.
#include <QByteArray>
#include <QStringView>

namespace pdf::bytes {

// Writes v with exactly `decimals` decimals (0..15) into buf, as
// QString::number(v, 'f', decimals) does: exact ties round away from zero,
// a point as separator, no grouping. Returns the end of the text.
char* fixed(char* buf, double v, int decimals);
// Room fixed() needs.
constexpr int kFixedRoom = 352;

// PDFFormatNumber's text: fixed() without the minus of a zero, and with the
// point alone when there are no decimals. num() writes it at o (room
// kFixedRoom + 1) and returns the end.
char* num(char* o, double v, int decimals);
void number(QByteArray& out, double v, int decimals);

// Windows-1252 bytes of s ('?' for what the code page lacks).
void text(QByteArray& out, QStringView s);
// The same, with each backslash doubled and each parenthesis escaped.
void escaped(QByteArray& out, QStringView s);

inline void line(QByteArray& out) {
    out.append("\r\n", 2);
}

// Writes the lines of one operation straight into out's buffer: the room
// asked for is made once, the text written by pointer, and out cut to what
// was written when the writer goes. Ask for a bound: kFixedRoom + 1 per
// number, the length of each text (twice that when escaped).
class Writer {
  public:
    Writer(QByteArray& out, qsizetype room) : out_(out), at_(out.size()) {
        out_.resize(at_ + room);
        p_ = out_.data() + at_;
    }
    ~Writer() { out_.resize(p_ - out_.data()); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    template <qsizetype N> Writer& operator<<(const char (&s)[N]) {
        for (qsizetype i = 0; i + 1 < N; ++i) *p_++ = s[i];
        return *this;
    }
    Writer& operator<<(char c) {
        *p_++ = c;
        return *this;
    }
    Writer& put(const char* s);
    Writer& put(QStringView s); // Windows-1252
    Writer& escaped(QStringView s);
    Writer& num(double v, int decimals) {
        p_ = bytes::num(p_, v, decimals);
        return *this;
    }
    Writer& integer(int v);
    Writer& eol() { return *this << "\r\n"; }

  private:
    QByteArray& out_;
    qsizetype at_;
    char* p_;
};

} // namespace pdf::bytes

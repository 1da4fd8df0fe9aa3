#pragma once
// The character metrics of an Adobe Font Metrics (AFM) text: the advance
// widths by character code and by glyph name, and the width table the PDF
// writer measures with.
#include <QByteArray>
#include <QHash>
#include <array>

namespace pdf {

struct AfmMetrics {
    // Widths of the encoded characters, in 1/1000 of the size; codes before
    // the first or after the last encoded one of the file stay 0.
    std::array<int, 256> byCode{};
    // Widths of every glyph of the metrics section, encoded or not.
    QHash<QByteArray, int> byName;
};

// The largest advance width accepted, in 1/1000 of the size: a glyph never
// needs more, and so widths, sums and products stay in range.
constexpr int kAfmMaxWidth = 32767;
// The largest metric file read.
constexpr qsizetype kAfmMaxBytes = 16 * 1024 * 1024;

// Parses the metrics section of an AFM text ("StartCharMetrics" to
// "EndCharMetrics"). A width that is not finite or lies outside
// +-kAfmMaxWidth, or a text above kAfmMaxBytes, raises an overflow error
// (6); a line that is not a metrics line is skipped.
AfmMetrics parseAfm(const QByteArray& text);

// The width table of a face, by code 0..255: for a text face the glyphs of
// the WinAnsi encoding that its font object declares, looked up by name
// (a glyph the file lacks measures 0); for a symbolic face the file's own
// codes.
std::array<int, 256> widthTable(const AfmMetrics& m, bool winAnsi);

// The glyph name of a WinAnsi code, null for the unused codes.
const char* winAnsiGlyph(int code);

} // namespace pdf

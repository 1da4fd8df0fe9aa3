#pragma once
// The two CAD scripts of the line-to-CAD tool and the bellows drawing: the
// object dialect (scriptno) and the version-3 dialect (v3no). Statements are
// prepared into the lists of the bellows state block while the lines and
// links are worked out, then the headers and sections are written.
#include <QString>
#include <cstdint>

namespace bellows {

// A text made safe inside a script literal or comment: a backslash before
// \ ' and ", "*/" broken, control characters dropped.
QString qsescape(const QString& text);

// Writes the text and CR LF when the text is not empty; nothing otherwise.
void qsputline(int16_t fileno, const QString& text);
void qshdrline(int16_t slot, const QString& text);

// Comment block and header code of each dialect. n lines, m link layers,
// width the border width (0: none); diagonals tells whether the diagonals
// section follows, so main() calls diagonals() only when it exists.
void qsheader(int16_t fileno, int16_t n, int16_t m, float width, bool diagonals = false);
void qsheaderv3(int16_t fileno, int16_t n, int16_t m, float width);

// Empties and sizes the statement lists: lines 0..n, links 0..nlinks by
// layers 0..layers, diagonals 0..nlinks by 0..2.
void qssizelists(int16_t n, int16_t nlinks, int16_t layers);
// Empties and sizes only the link and diagonal lists, keeping the lines'.
void qssizelinks(int16_t nlinks, int16_t layers);
// Makes the link lists hold layer k, keeping their entries.
void qsgrowlayers(int16_t k);

// Statement builders: they fill the lists and touch no file.
void qsobjline(int16_t i);
void qsv3line(int16_t i);
void qsobjborders(int16_t i, int16_t a, int16_t b);
void qsv3borders(int16_t i, int16_t a, int16_t b);
void qsobjlinks(int16_t i, int16_t k, int16_t base);
void qsv3links(int16_t i, int16_t k);

// Layer openers, writing to both scripts.
void qsborderslayer();
void qsdiagslayer();
void qscolourlayer(int16_t j);
void qslinkslayer();
void qsfirstattrlayer();
void qsattrlayer(int16_t k);

// The border-1, border-2 and median statements of line i that its border
// kind allows, in both scripts.
void qsputborders(int16_t i);

// Both headers and every section of both scripts, each object-dialect
// section closed by "}". m link layers (0: no links section), written even
// when nlinks is 0; diagonals only with link points.
void qsscript(int16_t n, int16_t nlinks, int16_t m, float width, bool diagonals);

// The ten opening lines of a typed-lines file.
void typedlinesheader(int16_t fileno);

} // namespace bellows

#pragma once
// Background pictures: a picture file or a fractal image painted in the
// plot area of the current layout (named by the layout word in procname,
// "prog1a" .. "prog3c"), mirrored to follow the axes, on the graph surface
// and on the printer side.
#include <QImage>
#include <QString>
#include <cstdint>

namespace output {

// Draws the background of `graph` on its surface 191 and, while printing,
// on the printer side. A picture that cannot be read is reported once and
// the option is switched off, so the graph is drawn without it.
void backpic1(int16_t graph, bool outflag);
void backpicprn(bool outflag);
void backpicrect(int16_t graph);
void backpicpaint(int16_t graph);
void backpicprnrect();
void backpicprnpaint();
// Copies the source picture into the destination mirrored by the layout.
void backpicmirror(const QImage& source, QImage& destination);
void backpicdisp(int16_t graph);
// The background of a finished preview sent to the printer, then the graph over it.
void backpicprev();
void backpicmark(int16_t graph);

// The two pictures held in memory (picdc, mirdc); null when none.
QImage& picdc();
QImage& mirdc();
void deletememdcs();
// The end of a graph's release of those pictures.
void releasedcs();

// The layout's horizontal (1..3) and vertical ('a'..'c') families, 0 when
// procname is not one of the nine layouts.
int layoutdigit();
char layoutletter();

} // namespace output

#pragma once
// The values under the pointer on a graph picture, and the mouse move of the
// picture that shows them (with the curve-list hover and the rubber band).
#include <QString>
#include <cstdint>

namespace graphwin {

// Live: the scale values of the graph being drawn or shown (curgraph);
// Saved: those kept per graph for a stored picture shown again (curpict).
enum class Source { Live, Saved };

// The scale values one conversion reads (readoutscale).
struct ReadoutScale {
    float ox = 0, oy = 0; // screen x of the x origin, screen y of the x axis
    double ex = 0, ey = 0;
    float sx = 0, sy = 0;
    double px = 1, py = 1; // power factors of the labels
    double cx = 0, cy = 0; // category steps
    float wx = 0, wy = 0;  // x and y limits of the category zones
    float xmax = 0, ymax = 0;
    bool dates = false, catx = false, caty = false, shx = false, shy = false;
    bool semilog = false, logone = false, polar = false;
    float pcx = 0, pcy = 0; // polar centre
    int16_t nsect = 0;
};
ReadoutScale readoutscale(Source source, int16_t g);

struct XReadout {
    QString kind; // "", "vnnx" or "date"
    double value = 0;
    int32_t day = 0, month = 0, year = 0;
};
struct YReadout {
    QString kind; // "", "log" or "vnny"
    double value = 0;
};

// The x and y under picture position X (Y). The category kinds write
// categname. A zero live scale raises error 11, a category number beyond
// the 26 names error 9, a day number or a semi-log value out of range error 6.
XReadout readoutx(Source source, int16_t g, float X);
YReadout readouty(Source source, int16_t g, float Y);

// "x= ...  y= ..." for the two results, by their kinds; empty for a polar
// chart whose y is non-numeric.
QString readouttext(const XReadout& x, const YReadout& y, int16_t g);

// True while the end of a graph keeps the finished graph on screen (plotdone "o").
bool graphkept();

// The vertical correction of graph g's picture (pgclientratio); a window
// that no load has sized yet reads as 1.
float clientratio(int16_t g);

// Takes the rubber band shown on the current graph's picture away.
void eraseband();

// The mouse move over the picture of window inst. Never raises: a position
// that cannot be converted gives no read-out.
void image_mousemove(int16_t inst, int16_t button, int16_t shift, float X, float Y);

} // namespace graphwin

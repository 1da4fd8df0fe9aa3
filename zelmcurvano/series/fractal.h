#pragma once
// Mandelbrot and Julia images: the display options, the numbered image sets
// "mdl<n>" of the work folder, and the image computed point by point here or
// as a bitmap by the companion library.
#include "runtime/seams.h"

#include <QString>
#include <array>
#include <cstdint>

namespace series {

// acquisition's fractenv: "vb" the program computes, anything else (empty
// included) the library computes a bitmap.
inline const QString envInProgram = QStringLiteral("vb");
inline const QString envBitmap = QStringLiteral("dll");

// The options dialog's eleven entries (reuse, bitmap, print, table, grid,
// depth, count, chosen, compressed, standard, 8-bit).
using MdlOpts = std::array<int16_t, 11>;

// The companion library's dialogs and image computation, through the
// library-dialog seam when a test answers there, else the library itself.
int16_t rboxr(int16_t lang, MdlOpts& opts);
// fractopts: settype, x1, x2, y1, y2, refx, refy, unused. depth in and out.
int16_t fboxf(int16_t lang, int16_t askintervals, int16_t julia, double jx, double jy, double x1, double x2,
              double y1, double y2, std::array<double, 8>& fractopts, int16_t& depth);
struct BitmapJob {
    int16_t width = 0, height = 0, depth = 0, lang = 70;
    int32_t imageno = 0;
    int16_t julia = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, refx = 0, refy = 0;
    int16_t grid = 0, tobmc = 1, compress = 0, palette = 0, showgamut = 0, flags = 0;
};
int16_t memobmp(const BitmapJob& job);

// The kernel library file the companion library loads for bitmaps.
QString kernelpath();

void fractales();
int16_t mdltidy();
void mdlnumber(int16_t& number);
void progsuit5(double& x1, double& x2, double& y1, double& y2, int16_t mode);
void fractloop(int32_t count, double xmin, double xmax, double ymin, double ymax, double cx, double cy,
               int16_t depth, int16_t flags);
void fractreset();
int16_t colourcode();
void debugsession(int16_t level);

// The point of column i (row j) of an image of the ordered bounds: from the
// lower edge, or from the upper one when the whole span lies below zero.
double fractcoord(int16_t k, double lo, double hi, int16_t size);

} // namespace series

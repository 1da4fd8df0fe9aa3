#pragma once
// Mandelbrot and Julia images: the scan over the fractal kernel, the two
// colouring rules, the 8-bit and bitmap writers and the parameter text. The
// exports (memobmp, mtfbmp, mandelcol, juliacol, yfunc5) are thin wrappers
// over what is declared here. Images go to the private work folder.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace dorvik {

// Status of memobmp when the kernel library or its pixel routine is missing.
constexpr int16_t kernelMissingStatus = 99;
// Status of memobmp after an abort at a kernel error, or for sizes that
// cannot be computed.
constexpr int16_t kernelAbortStatus = 100;

// What persists from one image to the next while the library is loaded.
struct FractalState {
    bool bitmapMode = false;   // pixels go into image, saved by the bitmap writer
    bool kernelColours = true; // the kernel's palette and buffer make the image
    int32_t separation = 1;    // least difference between Julia palette colours
    std::array<int32_t, 256> palette{};
    int paletteCount = 0;
    int colourLimit = 0;       // 255 for Julia, the depth for Mandelbrot
    int width = 0, height = 0; // of the last scan, for the 8-bit writer
    double juliaScale = 4;
    QImage image;
    // Options of the running computation that mtfbmp and the rules read.
    bool grey = false, controlLog = false, tobmc = false, compress = false;
};
FractalState& fractalState();
void resetFractalState();

// "c:\temp\309\mdl<n>.<ext>" in the private work folder (made when missing).
QString fractalImagePath(int32_t imageno, const QString& ext);
// The double-precision kernel is needed when a reference coordinate's text
// is longer than 7 characters, or when both spans are below 0.001.
bool needsDoubleKernel(double refx, double refy, double xmin, double xmax, double ymin, double ymax);
// The next Julia colour separation: times 10 below 10000, then +20000.
int32_t widenedSeparation(int32_t separation);

// The colour rules ($BBGGRR). mandelColour stores the depth colour in the
// palette table; in bitmap mode both paint pixel (i, j) of the image.
// juliaColour gives -1 when the palette is full (the image must be computed
// again); slot then receives the pixel's palette index in palette mode.
int32_t mandelColour(int depth, int width, int height, int reached, double xmin, double xmax, double ymin,
                     double ymax, int i, int j, bool grey);
int32_t juliaColour(int depth, int width, int height, int reached, double magnitude, double xmin, double xmax,
                    double ymin, double ymax, int i, int j, bool grey, bool debug, int* slot = nullptr);

// An 8-bit bottom-up bitmap of a width x height index buffer (row j at
// width x j) with 256 palette entries: from the kernel's palette (bytes low to
// high) or from the library's table ($BBGGRR as blue, green, red, 0).
QByteArray eightBitBmp(const uint8_t* pixels, int width, int height, const std::array<int32_t, 256>& palette,
                       bool kernelPalette, int important);

// The scan and the save of memobmp and mtfbmp.
struct FractalJob {
    int width = 0, height = 0, depth = 0, lang = 70;
    int32_t imageno = 0;
    bool julia = false;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, refx = 0, refy = 0;
    int grid = 0, tobmc = 0, compress = 0, bitmapoption = 0, showgamut = 0, debugcode = 0;
};
int16_t computeFractal(const FractalJob& job);
int16_t saveFractal(int32_t imageno, bool julia, int depth, int lang, float xmin, float xmax, float ymin,
                    float ymax, float refx, float refy, bool verbose);

} // namespace dorvik

#pragma once
// The companion library's binding to the fractal kernel library: opened by
// name from the installation's own folder only, its routines looked up by
// name. The fractal images use it through kernel().
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace dorvik {

using Mdlring1Fn = int16_t (*)(uint8_t julia, int16_t depth, int16_t i, int16_t j, float cx, float cy,
                               float zx, float zy, float* magnitude, int16_t* state, int16_t grey);
using Mdlring2Fn = int16_t (*)(uint8_t julia, int16_t depth, int16_t i, int16_t j, double cx, double cy,
                               double zx, double zy, float* magnitude, int16_t* state, int16_t grey);
using Mdlcolumn1Fn = int16_t (*)(uint8_t julia, int16_t depth, int16_t i, int16_t count, float cx,
                                 const float* cy, float zx, const float* zy, int16_t* reached,
                                 float* magnitude, int16_t* state, int16_t grey);
using Mdlblock1Fn = int16_t (*)(uint8_t julia, int16_t depth, int16_t i, int16_t columns, int16_t count,
                                const float* cx, const float* cy, const float* zx, const float* zy,
                                int16_t* reached, float* magnitude, int16_t* state, int16_t grey);
using InimpixelsFn = uint8_t (*)(int16_t width, int16_t height);
using SendpixelsFn = int32_t (*)(uint8_t** buffer);
using SendcolorsFn = int16_t (*)(char* text);
using ReleaseFn = void (*)();
using Appendcol2Fn = uint8_t (*)(int32_t colour, int16_t reached, int16_t i, int16_t j, int32_t separation,
                                 int32_t* table, uint8_t* count, int32_t* found, uint8_t debug);
using Yfunc6Fn = double (*)(int16_t digits, int32_t n, int32_t followed, double x);

// Characters the caller supplies to sendcolors.
constexpr int kernelColorTextSize = 3219;
// Depths reached that report a failure at the point.
inline bool kernelFailed(int16_t reached) {
    return reached >= 9997 && reached <= 9999;
}

class FractalKernel {
  public:
    // The kernel library's file: in libraryDir(), never searched for elsewhere.
    static QString libraryPath();
    // Opens the library at path (libraryPath() when empty) and binds the eight
    // routines that are always needed. False when the file or one of them is
    // missing; missing() then names what was not found.
    bool load(const QString& path = QString());
    void unload();
    bool isLoaded() const { return lib_.isLoaded() && bound_; }
    const QStringList& missing() const { return missing_; }

    // The per-pixel routines, looked up by name at each use; null when missing.
    Mdlring1Fn mdlring1();
    Mdlring2Fn mdlring2();
    // A column of mdlring1 pixels in one call; null when the kernel lacks it.
    Mdlcolumn1Fn mdlcolumn1();
    // Neighbouring columns in one call; null when the kernel lacks it.
    Mdlblock1Fn mdlblock1();

    InimpixelsFn inimpixels = nullptr;
    SendpixelsFn sendpixels = nullptr;
    SendcolorsFn sendcolors = nullptr;
    ReleaseFn unallock = nullptr, freepixels = nullptr, freecolors = nullptr;
    Appendcol2Fn appendcol2 = nullptr;
    Yfunc6Fn yfunc6 = nullptr;

  private:
    QLibrary lib_;
    bool bound_ = false;
    QStringList missing_;
};

// The library's one binding to the kernel.
FractalKernel& kernel();

// Reads the palette text of sendcolors: entry n (1..255) from the nine
// characters after "$n" (a "$" and eight hexadecimal digits); entry 0 is 0.
// Returns the number of entries that could not be read (left 0).
int readKernelPalette(const char* text, std::array<int32_t, 256>& out);

} // namespace dorvik

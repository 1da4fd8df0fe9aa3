#pragma once
// The exports of the companion library dorvik6, with C linkage so that the
// main program finds them by name at run time. Texts cross as codestr:
// 256 16-bit codes, element 0 the length (0..255), then the Windows-1252
// codes, 0 beyond the length. "var" arguments are written through.
// The main program includes this header for the types only; it never links
// the library.
#include <cstdint>

#if defined(DORVIK_BUILDING)
#define DORVIK_API extern "C" __attribute__((visibility("default")))
#else
#define DORVIK_API extern "C"
#endif

namespace dorvik {

constexpr int codestrSize = 256; // elements of a codestr
constexpr int codestrMax = 255;  // characters a codestr holds

// Button set, icon, default button and display kind of a message box, each a
// letter code.
struct msgstyle {
    int16_t codes[4];
};

// Width, height, bytes per row, planes and bits per pixel of a bitmap.
struct bmpinfo {
    int16_t width, height, bytesperrow, planes, bitsperpixel;
};

// Records of the option dialogs; their layouts belong to the dialogs.
struct critrec;
struct mdlopts;
struct filtopts;
struct pondrec;
struct fractopts;

} // namespace dorvik

// Settings, help folder, file association, timer and byte extractors.
DORVIK_API int32_t isdirectorywriteable(const int16_t* dir);
DORVIK_API uint8_t getexwindows(int16_t* dir);
DORVIK_API uint8_t defexwindows(const int16_t* dir);
DORVIK_API int16_t writekey(int32_t unused, int16_t key, int16_t number, const int16_t* text);
DORVIK_API int16_t readkey(int32_t unused, int16_t key, int16_t* number, int16_t* text);
DORVIK_API int16_t associationdesfichiers1(int16_t* stage);
DORVIK_API double qpc2(int16_t mode);
DORVIK_API int32_t qph2();
DORVIK_API int16_t readsigb(int16_t a);
DORVIK_API int16_t readsiga(int16_t a);

// Input windows.
DORVIK_API int32_t inputqueryu10(const int16_t* titlesuffix, const int16_t* prompt, int16_t* value);
DORVIK_API void inputboxu10(int16_t* result, const int16_t* titlesuffix, const int16_t* prompt,
                            const int16_t* defaultvalue);

// Small exports.
DORVIK_API void allopen();
DORVIK_API uint32_t decalr(uint32_t a, int16_t s);
DORVIK_API int32_t decall(int32_t a, int16_t s);
DORVIK_API int16_t ismonth1(uint8_t month);
DORVIK_API int16_t calforgiga(int32_t a, int32_t b, int32_t c, int16_t op1, int16_t op2, int16_t* number,
                              int16_t flag, int16_t d);

// Colours and the bmc image format.
DORVIK_API int16_t bluelem(int32_t colour);
DORVIK_API int16_t grnelem(int32_t colour);
DORVIK_API int16_t redelem(int32_t colour);
DORVIK_API int16_t wpalcol(const int16_t* path, int16_t* red, int16_t* green, int16_t* blue, int16_t* count,
                           int16_t verbose);
DORVIK_API uint8_t convert_from_bmp(const int16_t* path, uint8_t verbose);
DORVIK_API int16_t convert_to_bmp(const int16_t* path, uint8_t mode, uint8_t verbose);

// Picture, device and printer exports.
DORVIK_API void toprinter(int16_t* copies, int16_t* landscape, int16_t lang, int16_t graphtype);
DORVIK_API int32_t deselobject(int32_t object, int16_t dc);
DORVIK_API int32_t getobjectb(int32_t object, uint8_t size, void* buffer);
DORVIK_API void endoco(int32_t dc);
DORVIK_API int16_t validprint();
DORVIK_API uint8_t infobmp(const int16_t* path, dorvik::bmpinfo* info);
DORVIK_API int32_t openmemdc(int32_t dc, int32_t* memdc, const int16_t* path, dorvik::bmpinfo* info,
                             int32_t* bits, int32_t* old1, int32_t* old2, int16_t verbose);
DORVIK_API int16_t openfile(int16_t* path, int16_t allowgifjpeg);
DORVIK_API void deldc(int32_t dc);
DORVIK_API int16_t polygone(int32_t dc, int32_t unused1, int32_t unused2, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);

// Wait, progress and timed windows.
DORVIK_API void imgdefhide();
DORVIK_API void initdef();
DORVIK_API int32_t zboxz(int16_t lang, int16_t spare, int32_t msgcode, int32_t colour);
DORVIK_API int32_t closefrm(int32_t hwnd);
DORVIK_API int16_t askpdu(int16_t n, int16_t total);
DORVIK_API int32_t messagej(int16_t mode, int16_t duration, const int16_t* text, int32_t* hwnd);
DORVIK_API int32_t messagei(int16_t lang, int16_t mode, int32_t n, int32_t total, int32_t* hwnd);

// Message box.
DORVIK_API int16_t messagef(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                            int32_t lineshint, const dorvik::msgstyle* style, const int16_t* text);
DORVIK_API void messagep(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                         int32_t lineshint, const dorvik::msgstyle* style, const int16_t* text,
                         uint8_t* result);
DORVIK_API int32_t geticon(const int16_t* name);
DORVIK_API int32_t checkme();

// Fractal images.
DORVIK_API int16_t yfunc5(double x, int32_t n, int32_t followed, double* result, int16_t* digits);
DORVIK_API int16_t mtfbmp(int16_t imageno, uint8_t julia, int16_t depth, int16_t lang, float xmin, float xmax,
                          float ymin, float ymax, float refx, float refy, uint8_t verbose);
DORVIK_API int32_t juliacol(int16_t depth, int16_t width, int16_t height, int16_t reached, float magnitude,
                            float xmin, float xmax, float ymin, float ymax, int32_t i, int32_t j,
                            int16_t grey, uint8_t debug);
DORVIK_API int32_t mandelcol(int16_t depth, int16_t width, int16_t height, int16_t reached, float xmin,
                             float xmax, float ymin, float ymax, int32_t i, int32_t j, int16_t grey,
                             int32_t unused);
DORVIK_API int16_t memobmp(int16_t width, int16_t height, int16_t depth, int16_t lang, int32_t imageno,
                           int16_t julia, double xmin, double xmax, double ymin, double ymax, double refx,
                           double refy, int16_t grid, int16_t tobmc, int16_t compress, int16_t bitmapoption,
                           int16_t showgamut, int16_t debugcode);

// Option dialogs and tools.
DORVIK_API int16_t dboxd(int16_t lang, int16_t spare, int32_t* colour);
DORVIK_API int16_t pboxp(int16_t lang, int16_t spare, dorvik::pondrec* rec);
DORVIK_API int16_t testmemory(int16_t a, int16_t b, int16_t c);
DORVIK_API int32_t kboxk(int16_t lang, int32_t spare);
DORVIK_API int16_t lboxl(int16_t lang, int32_t spare);
DORVIK_API int16_t fboxf(int16_t lang, int16_t spare, int16_t askintervals, int16_t julia, double a1,
                         double a2, double a3, double a4, double a5, double a6, dorvik::fractopts* opts,
                         uint8_t* depth);
DORVIK_API int16_t cboxc(int16_t lang, int32_t spare);
DORVIK_API int16_t tboxt(int16_t lang, int16_t spare, int16_t x, int16_t y, dorvik::filtopts* opts);
DORVIK_API int16_t rboxr(int16_t lang, int16_t spare, dorvik::mdlopts* opts);
DORVIK_API int32_t spans(int16_t lang, int16_t spare, int16_t count, const int16_t* lengths,
                         const int16_t* titles, const int32_t* colours);
DORVIK_API int16_t sboxs(int16_t lang, int16_t spare, dorvik::critrec* rec);
DORVIK_API void assistance(int16_t lang, int32_t spare);

// Display-choice panel.
DORVIK_API int32_t hidesel();
DORVIK_API int16_t showsel4(int32_t a, int32_t b);
DORVIK_API int16_t showsel3(int32_t a, float x, int32_t b);
DORVIK_API int16_t showsel2(int32_t a, int32_t b);
DORVIK_API int16_t showsel1(int32_t a, int32_t b);
DORVIK_API int32_t showsel(int16_t spare, int16_t lang, int16_t scale, int16_t mode, int32_t* hwnd);

// Bellows application.
DORVIK_API int32_t bboxb(int16_t lang, int16_t spare, float* params, float* topfolds, float* sidefolds,
                         int16_t* description, int16_t* drawings);

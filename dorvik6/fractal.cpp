// Mandelbrot and Julia images over the fractal kernel, and their exports
// memobmp, mtfbmp, mandelcol, juliacol and yfunc5.
#include "dorvik6/fractal.h"

#include "dorvik6/bmc.h"
#include "dorvik6/boundary.h"
#include "dorvik6/debuglog.h"
#include "dorvik6/exports.h"
#include "dorvik6/kernel.h"
#include "dorvik6/notice.h"
#include "dorvik6/state.h"
#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace dorvik {

namespace {

// Colours are kept as $00BBGGRR, with red in the low byte. escapedJulia is the fixed grey of a
// Julia point whose count differs from the depth; greyFloor replaces a computed colour of 0 or
// less when grey is on.
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t green = 0x00FF00;
constexpr int32_t escapedJulia = 0xAAAAAA;
constexpr int32_t greyFloor = 0xCCCCCC;
constexpr int32_t bitmapSeparation = 100000; // from here the palette gives way to a bitmap

// The run time's Round: halves to even.
long long roundEven(double v) {
    return static_cast<long long>(std::nearbyint(v));
}

QString num(double v) {
    // needsDoubleKernel measures the length of this text, so a change of format here also changes
    // which kernel function computes an image.
    return QString::number(v, 'g', 15);
}
QString single(float v) {
    return QString::number(static_cast<double>(v), 'g', 7);
}

QRgb toRgb(int32_t c) {
    // The low byte is red: 0x0000FF becomes pure red and 0xFF0000 pure blue.
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int16_t askBox(const QString& text, int16_t buttons, int16_t icon) {
    rt::MessageRequest r;
    r.lang = lastLang();
    r.text = text;
    r.caption = QStringLiteral("Zelm-Curvano");
    // The cap keeps a long text's size within int16_t.
    r.widthHint = static_cast<int16_t>(std::min<qsizetype>(text.size(), 1000));
    r.style = {buttons, icon, 'a', 'a'};
    return rt::messageSeam().ask(r);
}

// Green marks along the axes near the origin, when the range crosses 0.
bool onAxisMark(int width, int height, double xmin, double xmax, double ymin, double ymax, int i, int j) {
    const double sx = std::fabs(xmin - xmax), sy = std::fabs(ymin - ymax);
    // An empty range would divide by zero below.
    if (sx == 0 || sy == 0) return false;
    // u and v are the pixel's distances from the origin's column and row. With xmin = -2, xmax = 1
    // and a width of 300 the origin lies at column 2 / 3 x 300 = 200; that column has u = 0 and is
    // marked on the 59 rows where v runs from -29 to 29.
    const long long u = roundEven(i - std::fabs(xmin) / sx * width);
    const long long v = roundEven(j - std::fabs(ymin) / sy * height);
    if (xmin < 0 && 0 < xmax && u == 0 && std::llabs(v) < 30) return true;
    return ymin < 0 && 0 < ymax && std::llabs(u) < 30 && v == 0;
}

void paint(int i, int j, int32_t colour) {
    QImage& img = fractalState().image;
    // Points outside the image are dropped, and a null image has width 0 and so takes none. The
    // colour exports can therefore be called with any i and j, even before an image exists.
    if (i >= 0 && j >= 0 && i < img.width() && j < img.height()) img.setPixel(i, j, toRgb(colour));
}

// The progress window of messagei, found among the open windows by its stop
// button and counter line; null when none is shown.
QWidget* progressWindow() {
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (!w->isVisible()) continue;
        // The names Button1 and Label2 alone could fit another dialog; the visible button with the
        // text "stop" settles it. Renaming either widget or its text would make the scan run
        // without a counter and without a way to stop.
        auto* stop = w->findChild<QPushButton*>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
        auto* counter = w->findChild<QLabel*>(QStringLiteral("Label2"), Qt::FindDirectChildrenOnly);
        if (stop && counter && stop->isVisibleTo(w) && stop->text() == QLatin1String("stop")) return w;
    }
    return nullptr;
}

// Shows i/width in the progress window and lets the stop button act: true
// when the user pressed stop. Without a progress window nobody can stop.
bool stopRequested(int i, int width) {
    if (!progressWindow()) {
        // Pending events are still handled, for about 20 ms at most, so that open windows keep
        // reacting during a long scan.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return false;
    }
    return askpdu(static_cast<int16_t>(i), static_cast<int16_t>(width)) == 0;
}

void showStopped(bool english) {
    QWidget* w = progressWindow();
    if (!w) return;
    auto* message = w->findChild<QLabel*>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly);
    auto* counter = w->findChild<QLabel*>(QStringLiteral("Label2"), Qt::FindDirectChildrenOnly);
    counter->setText(english ? QStringLiteral("aborted by user")
                             : QStringLiteral("arrêté par l'utilisateur"));
    // The counter takes over the message's left edge and width, to give the sentence more room
    // than i/width needed.
    if (message) counter->setGeometry(message->x(), counter->y(), message->width(), counter->height());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The scan is over: the counter shows every column done and the window
// steps aside, since it stays on top and would hide the completion box.
void showFinished(int width) {
    QWidget* w = progressWindow();
    if (!w) return;
    if (auto* counter = w->findChild<QLabel*>(QStringLiteral("Label2"), Qt::FindDirectChildrenOnly))
        counter->setText(QString::number(width) + QLatin1Char('/') + QString::number(width));
    w->hide();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The kernel stays bound for one computation only.
struct KernelSession {
    // Runs on every way out of computeFractal once the load has succeeded, exceptions included, so
    // the returns there need no unload of their own.
    ~KernelSession() { kernel().unload(); }
};

bool writeBytes(const QString& path, const QByteArray& bytes) {
    // A failed replacement becomes false, and the caller decides what a lost file means:
    // saveFractal turns it into a status, dumpPalette ignores it.
    try {
        rt::replaceFile(path, bytes);
        return true;
    } catch (const rt::Error&) { return false; }
}

bool writeText(const QString& path, const QStringList& lines) {
    return writeBytes(path, rt::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The colour's eight hex digits as 00 - red - green - blue for $00BBGGRR.
QString hexGroups(int32_t c) {
    // The cast keeps a negative value at eight digits. 0x00112233 gives "00112233" and comes out
    // as "00 - 33 - 22 - 11", because red is the last pair of the number.
    const QString h = QStringLiteral("%1").arg(static_cast<uint32_t>(c), 8, 16, QLatin1Char('0')).toUpper();
    return h.mid(0, 2) + QStringLiteral(" - ") + h.mid(6, 2) + QStringLiteral(" - ") + h.mid(4, 2) +
           QStringLiteral(" - ") + h.mid(2, 2);
}

void dumpPalette() {
    const FractalState& s = fractalState();
    const QDateTime now = QDateTime::currentDateTime();
    QStringList lines{now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ; ") +
                      now.toString(QStringLiteral("HH:mm:ss"))};
    // For a Mandelbrot image colourLimit is the depth, which may be far above the table's last
    // slot.
    const int last = std::clamp(s.colourLimit, 0, 255);
    for (int n = 0; n <= last; ++n)
        lines << QString::number(n) + QStringLiteral(" : ") + QString::number(s.palette[n]) +
                     QStringLiteral(" ; ") + hexGroups(s.palette[n]) + QStringLiteral(" --- 0");
    writeText(privateFile(QStringLiteral("c:\\temp\\palcol.txt")), lines);
}

// The 8-bit writer over the kernel's buffer: its status (0 or the kernel's
// colour count when all went well, negative after a failure).
constexpr int palWriteFailed = -42;
// Needs the kernel that computed the image to be still loaded, since the pixels live in its
// buffer. written tells whether the file exists; the returned status can be negative even then,
// when the kernel's palette text was not read cleanly.
int savePalBmp(const QString& path, bool* written) {
    FractalState& s = fractalState();
    FractalKernel& k = kernel();
    *written = false;
    int status = 0;
    uint8_t* pixels = nullptr;
    const int64_t size = k.isLoaded() ? k.sendpixels(&pixels) : 0;
    // The buffer must hold at least width x height bytes, or eightBitBmp would read past its end.
    if (!pixels || size < static_cast<int64_t>(s.width) * s.height || s.width < 1) return palWriteFailed;
    // Worked on as a copy: the kernel's colours go into this file but not into the shared table,
    // which dumpPalette writes out later.
    std::array<int32_t, 256> pal = s.palette;
    int colours = 0;
    if (s.kernelColours) {
        // One element more than the kernel's text size, all zero, so that the text ends with a
        // zero even when it fills the size completely.
        std::vector<char> text(kernelColorTextSize + 1, 0);
        colours = k.sendcolors(text.data());
        // What readKernelPalette returns is subtracted, so a return of 3 makes the status -3, and
        // -45 if the write fails as well.
        status -= readKernelPalette(text.data(), pal);
    }
    const QByteArray bmp =
        eightBitBmp(pixels, s.width, s.height, pal, s.kernelColours, std::min(s.colourLimit + 1, 256));
    // The buffers may be released now because eightBitBmp has already copied the pixels; calling
    // these earlier would leave the pixels pointer dangling.
    k.unallock();
    k.freepixels();
    k.freecolors();
    if (!writeBytes(path, bmp)) return status + palWriteFailed;
    *written = true;
    return status == 0 ? (s.kernelColours ? colours : 0) : status;
}

} // namespace

FractalState& fractalState() {
    return state().fractal;
}

void resetFractalState() {
    fractalState() = FractalState{};
}

QString fractalImagePath(int32_t imageno, const QString& ext) {
    return privateFile(QStringLiteral("c:\\temp\\309\\mdl") + QString::number(imageno) + QLatin1Char('.') +
                       ext);
}

bool needsDoubleKernel(double refx, double refy, double xmin, double xmax, double ymin, double ymax) {
    // The length of the text counts, sign and point included: -0.7454 has 7 characters and stays
    // with single precision, -0.74543 has 8 and asks for double.
    if (num(refx).size() > 7 || num(refy).size() > 7) return true;
    // Both spans must be under 0.001; a range that is narrow in one direction only stays with
    // single precision.
    return xmax - xmin < 0.001 && ymax - ymin < 0.001;
}

int32_t widenedSeparation(int32_t separation) {
    // Small values grow tenfold and larger ones by steps: 1000, 10000, 30000, 50000, 70000, 90000,
    // 110000. The last passes bitmapSeparation, so the next time the table is full juliaColour
    // gives up the palette.
    if (separation >= 10000) return separation + 20000;
    return separation * 10;
}

int32_t mandelColour(int depth, int width, int height, int reached, double xmin, double xmax, double ymin,
                     double ymax, int i, int j, bool grey) {
    FractalState& s = fractalState();
    // Protects the division below from a depth of 0, which the export can pass.
    const double d = depth < 1 ? 1 : depth;
    // The count is spread evenly from white down to black. With depth 255 one step is 16777215 /
    // 255 = 65793, or 0x010101, so a count of 100 gives 0x9B9B9B; a count equal to the depth gives
    // 0.
    int32_t colour = static_cast<int32_t>(white - roundEven(16777215.0 / d * reached));
    if (grey && colour <= 0) colour = greyFloor;
    // The table keeps the colour of the depth; an axis mark would recolour
    // every pixel of that depth in an 8-bit image.
    if (reached >= 0 && reached <= 255) s.palette[reached] = colour;
    if (onAxisMark(width, height, xmin, xmax, ymin, ymax, i, j)) colour = green;
    // In palette mode nothing is painted here; the caller stores the count as the pixel's index.
    if (s.bitmapMode) paint(i, j, colour);
    return colour;
}

// Returns the signed colour, or -1 when the colour table was thrown away and the image has to be
// started again. slot receives the table index and is left untouched when the palette is not used,
// so callers preset it to -1. Each call may change the shared separation, count and mode.
int32_t juliaColour(int depth, int width, int height, int reached, double magnitude, double xmin, double xmax,
                    double ymin, double ymax, int i, int j, bool grey, bool debug, int* slot) {
    FractalState& s = fractalState();
    int64_t colour = escapedJulia;
    // Magnitude 0 gives white % white = 0, black. Half of juliaScale gives 16777215 - 8388608 =
    // 0x7FFFFF. Beyond the scale the difference is negative, and so is the remainder: 1.5 times
    // the scale gives -8388607.
    if (reached == depth) colour = (white - roundEven(magnitude * 16777215.0 / s.juliaScale)) % white;
    // Tested before the sign is dropped, so with grey on the negative colours become greyFloor
    // too, not just black.
    if (grey && colour <= 0) colour = greyFloor;
    if (onAxisMark(width, height, xmin, xmax, ymin, ymax, i, j)) colour = green;
    const int32_t c = static_cast<int32_t>(colour);
    const int32_t absc = std::abs(c);
    if (s.bitmapMode) {
        // The image gets the absolute value while the signed one is returned, so the two differ
        // for a magnitude beyond the scale.
        paint(i, j, absc);
        return c;
    }
    // With the kernel's palette the index is already in the kernel's buffer, and the library's
    // table is not consulted.
    if (s.kernelColours) return c;
    FractalKernel& k = kernel();
    // computeFractal has the kernel loaded already; a direct call of the export may be the first
    // to need it. Without a kernel the colour is still returned, but no slot.
    if (!k.isLoaded() && !k.load()) return c;
    // The kernel takes the count as a single byte, so the value is brought into 0..255 before the
    // cast.
    uint8_t count = static_cast<uint8_t>(std::clamp(s.paletteCount, 0, 255));
    int32_t found = 0;
    const uint8_t got =
        k.appendcol2(absc, static_cast<int16_t>(reached), static_cast<int16_t>(i), static_cast<int16_t>(j),
                     s.separation, s.palette.data(), &count, &found, debug ? 1 : 0);
    // Neither a new slot nor a matching one: the table is full for this separation. A wider
    // separation lets more colours share a slot, so the scan can be tried again.
    if (got == 0 && found == 0) {
        if (s.separation >= bitmapSeparation) {
            s.bitmapMode = true;
            s.kernelColours = false;
            notice(QStringLiteral("Option bitmap 8 bits abandonnée par le programme"));
        } else {
            s.separation = widenedSeparation(s.separation);
        }
        // Slots filled under the old separation would not fit the new one, so the table starts
        // empty.
        s.paletteCount = 0;
        return -1;
    }
    s.paletteCount = count;
    // The kernel counts slots from 1, the table and the pixel buffer from 0.
    const int index = got - 1;
    if (slot) *slot = index;
    // A check on the kernel's choice: the slot's colour may differ from the wanted one by the
    // separation at most. A larger gap is reported, but the slot is still used.
    if (std::llabs(static_cast<long long>(s.palette[index]) - absc) > s.separation)
        notice(QStringLiteral("erreur dans juliacol pour i,j : ") + QString::number(i) +
               QStringLiteral(" ; ") + QString::number(j) + QStringLiteral(" - couleur = ") +
               QString::number(absc) + QStringLiteral(" - couleur de la palette = ") +
               QString::number(s.palette[index]));
    return c;
}

QByteArray eightBitBmp(const uint8_t* pixels, int width, int height, const std::array<int32_t, 256>& palette,
                       bool kernelPalette, int important) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) / 4 * 4 = 8.
    const int row = (width + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(row) * height;
    // The pixels start after 14 bytes of file header, 40 of image header and 256 x 4 of palette,
    // 1078 in all. An image of 5 x 2 thus takes 1078 + 16 = 1094 bytes.
    QByteArray b(1078 + static_cast<int>(dataSize), '\0');
    auto put32 = [&b](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    auto put16 = [&b](int at, uint16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 1078 + dataSize); // the real size, rows padded
    put32(10, 1078);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 8);
    put32(46, 256);
    put32(50, static_cast<uint32_t>(std::clamp(important, 0, 256)));
    for (int n = 0; n < 256; ++n) {
        const uint32_t c = static_cast<uint32_t>(palette[n]);
        const int at = 54 + 4 * n;
        // A BMP palette entry is stored blue, green, red, 0. The kernel's entries have blue in the
        // low byte and go out as they are; the library's own have red there, so their bytes are
        // swapped.
        if (kernelPalette) {
            put32(at, c);
        } else {
            b[at] = static_cast<char>((c >> 16) & 0xFF);
            b[at + 1] = static_cast<char>((c >> 8) & 0xFF);
            b[at + 2] = static_cast<char>(c & 0xFF);
            b[at + 3] = 0;
        }
    }
    int at = 1078;
    // A positive height in the header means bottom row first, while the pixel buffer starts with
    // the top row.
    for (int r = height - 1; r >= 0; --r) {
        const uint8_t* src = pixels + static_cast<size_t>(width) * r;
        std::memcpy(b.data() + at, src, static_cast<size_t>(width));
        // The padding repeats the row's last pixel rather than 0.
        for (int k = width; k < row; ++k) b[at + k] = static_cast<char>(src[width - 1]);
        at += row;
    }
    return b;
}

// Computes one image and saves it: load the kernel, settle the options, scan the columns, draw the
// grid, write the files. Returns 0 when the user stopped the scan, one of the kernel statuses when
// it could not run or was aborted, and otherwise what saveFractal returns. Options and table stay
// in the shared state afterwards.
int16_t computeFractal(const FractalJob& job) {
    FractalState& s = fractalState();
    const bool en = isEnglish(job.lang);
    FractalKernel& k = kernel();
    if (!k.load()) {
        notice(QStringLiteral("fichier ") + k.missing().join(QStringLiteral(", ")) +
                   QStringLiteral(" non trouvé"),
               true);
        // KernelSession does not exist yet at this point, so a partly loaded kernel is released by
        // hand, after its missing names have been read.
        k.unload();
        return kernelMissingStatus;
    }
    KernelSession session;
    // Checked before the buffers are sized and the values are cut down to int16_t for the kernel.
    if (job.width < 1 || job.height < 1 || job.depth < 1 || job.depth > 9996) {
        notice((en ? QStringLiteral("invalid image size or depth : ")
                   : QStringLiteral("taille d'image ou profondeur incorrecte : ")) +
                   QString::number(job.width) + QStringLiteral(" ; ") + QString::number(job.height) +
                   QStringLiteral(" ; ") + QString::number(job.depth),
               true);
        return kernelAbortStatus;
    }

    // Options.
    if (job.grid == 1 || job.depth > 255) {
        // Only a first setting: of the options below, 2 alone keeps this bitmapMode.
        s.bitmapMode = true;
        s.kernelColours = false;
    }
    const QString code = QString::number(job.debugcode);
    // The first digit selects: 1 the control log, 2 grey, 3 both. The digits after it are merely
    // listed, so 312 turns on log and grey and reports "1 ; 2".
    s.controlLog = code.startsWith(QLatin1Char('1')) || code.startsWith(QLatin1Char('3'));
    s.grey = code.startsWith(QLatin1Char('2')) || code.startsWith(QLatin1Char('3'));
    s.tobmc = job.tobmc == 1;
    s.compress = job.compress == 1;
    QFile log(privateFile(QStringLiteral("c:\\temp\\dbgmdl1.txt")));
    // Without an open file this does nothing, so a log that cannot be created costs a notice but
    // not the image.
    auto logLine = [&log](const QString& line) {
        if (log.isOpen()) log.write(rt::toCp1252(line + QStringLiteral("\r\n")));
    };
    if (s.controlLog) {
        const QDateTime now = QDateTime::currentDateTime();
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            logLine(QStringLiteral("fichier de controle de dorvik6.dll ") +
                    now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                    now.toString(QStringLiteral("HH:mm:ss")));
        else
            notice(QStringLiteral("an error is reported by the program ! please check if the directory ") +
                       log.fileName() + QStringLiteral(" exists."),
                   true);
        notice(QStringLiteral("valeur des options bitmaps : ") + QString::number(job.bitmapoption));
        QStringList digits;
        for (int n = 1; n < code.size(); ++n) digits << code.mid(n, 1);
        notice(QStringLiteral("liste des diviseurs =") + digits.join(QStringLiteral(" ; ")));
    }
    // Options 0, 1 and 3 and the default fix both flags and override the grid and depth rule
    // above. Option 2 leaves bitmapMode as it is: true for a grid or a depth above 255, else
    // whatever the shared state still holds from before.
    switch (job.bitmapoption) {
    case 0:
        s.bitmapMode = false;
        s.kernelColours = true;
        break;
    case 1:
    case 3:
        s.bitmapMode = true;
        s.kernelColours = false;
        break;
    case 2: s.kernelColours = false; break;
    default: s.bitmapMode = s.kernelColours = false;
    }

    s.width = job.width;
    s.height = job.height;
    // The bitmap is painted only by the library's own colour rules; with the
    // kernel's palette the kernel's buffer is the image.
    if (s.bitmapMode || !s.kernelColours) {
        // Also made for the library's own palette, although that image is saved from the buffer:
        // juliaColour may fall back to bitmap mode in mid-scan and then needs something to paint
        // on.
        s.image = QImage(job.width, job.height, QImage::Format_RGB32);
        s.image.fill(Qt::black);
    } else {
        s.image = QImage();
    }
    // A Julia table is built up colour by colour and must start empty. A Mandelbrot table is
    // indexed by the count itself, so its paletteCount is not used.
    if (job.julia) s.paletteCount = 0;
    s.colourLimit = job.julia ? 255 : job.depth;

    // Exactly one of the two point functions is looked up; the column and block calls take floats
    // and exist only on the single-precision path.
    const bool precise = needsDoubleKernel(job.refx, job.refy, job.xmin, job.xmax, job.ymin, job.ymax);
    // Looked up once per image: a lookup per pixel would cost more than the pixel.
    Mdlring1Fn ring1 = precise ? nullptr : k.mdlring1();
    Mdlring2Fn ring2 = precise ? k.mdlring2() : nullptr;
    // A whole column in one call where the kernel has it: the per-pixel call
    // costs more than many a pixel.
    Mdlcolumn1Fn column1 = ring1 ? k.mdlcolumn1() : nullptr;
    // With the kernel's palette and no control log the scan only checks the
    // kernel's counts, so the kernel may take the columns a block at a time:
    // it then writes each row's pixels of the block side by side, where a
    // column's pixels lie a row apart, each in a cache line of its own.
    Mdlblock1Fn block1 = column1 && s.kernelColours && !s.controlLog ? k.mdlblock1() : nullptr;
    const int blockWidth = block1 ? 16 : 1;
    if (!ring1 && !ring2) {
        notice(QStringLiteral("fonction ") + QLatin1String(precise ? "mdlring2" : "mdlring1") +
                   QStringLiteral(" de ") + QFileInfo(FractalKernel::libraryPath()).fileName() +
                   QStringLiteral(" non trouvée"),
               true);
        return kernelMissingStatus;
    }

    const int w = job.width, h = job.height, depth = job.depth;
    const int16_t grey = s.grey ? 1 : 0;
    const double sx = job.xmax - job.xmin, sy = job.ymax - job.ymin;
    // Results lie column after column, h entries each: with h = 200 the third column of a block
    // starts at 400.
    const size_t colSize = column1 ? size_t(h) * size_t(blockWidth) : 0;
    std::vector<float> colCy(column1 ? h : 0), colZy(column1 ? h : 0), colMagnitude(colSize);
    std::vector<int16_t> colReached(colSize), colState(colSize);
    std::vector<float> blockCx(static_cast<size_t>(blockWidth)), blockZx(static_cast<size_t>(blockWidth));
    // Every column has the same rows: their points once per image.
    std::vector<double> ys(static_cast<size_t>(h));
    for (int j = 0; j < h; ++j) {
        // Row 0 is ymin and y rises when ymax is 0 or more; for a range wholly below 0 it is ymax
        // and y falls. With -1..1 and 200 rows, row 50 is -1 + 50 x 2 / 200 = -0.5. The far end
        // itself is not reached.
        ys[size_t(j)] = job.ymax >= 0 ? job.ymin + j * sy / h : job.ymax - j * sy / h;
        if (column1) {
            // For Julia the constant is the reference point and the iteration starts at the pixel;
            // for Mandelbrot the constant is the pixel and the start is 0. The same split is made
            // for the columns below and for single points.
            colCy[size_t(j)] = static_cast<float>(job.julia ? job.refy : ys[size_t(j)]);
            colZy[size_t(j)] = static_cast<float>(job.julia ? ys[size_t(j)] : 0);
        }
    }
    QElapsedTimer clock;
    clock.start();
    long long logCount = 0;
    // One pass normally. When juliaColour throws its table away the whole image is scanned again,
    // since indices already stored refer to the old table.
    for (bool again = true; again;) {
        again = false;
        // Needed on each pass, before the buffer is asked for. Indices written through that
        // pointer are what savePalBmp reads later.
        k.inimpixels(static_cast<int16_t>(w), static_cast<int16_t>(h));
        uint8_t* buffer = nullptr;
        k.sendpixels(&buffer);
        auto columnX = [&](int i) { return job.xmax >= 0 ? job.xmin + i * sx / w : job.xmax - i * sx / w; };
        for (int first = 0, cols = 0; first < w && !again; first += cols) {
            // Each column's stop check still comes before its pixels: a stop
            // leaves the columns from it on as they were.
            const int want = std::min(blockWidth, w - first);
            bool stop = false;
            // The loop steps cols once more after a stop. If the fifth column's check reports it,
            // cols is 5 and drops to 4 below, so the four columns before it are still computed.
            for (cols = 0; cols < want && !stop; ++cols) stop = stopRequested(first + cols, w);
            if (stop) --cols;
            bool blockDone = false;
            // A lone column gains nothing from the block call and goes through column1.
            if (block1 && cols > 1) {
                for (int c = 0; c < cols; ++c) {
                    const double x = columnX(first + c);
                    blockCx[size_t(c)] = static_cast<float>(job.julia ? job.refx : x);
                    blockZx[size_t(c)] = static_cast<float>(job.julia ? x : 0);
                }
                // 0 when a point would fail: the columns then go one by one.
                blockDone = block1(job.julia, static_cast<int16_t>(depth), static_cast<int16_t>(first),
                                   static_cast<int16_t>(cols), static_cast<int16_t>(h), blockCx.data(),
                                   colCy.data(), blockZx.data(), colZy.data(), colReached.data(),
                                   colMagnitude.data(), colState.data(), grey) == cols;
            }
            for (int i = first; i < first + cols && !again; ++i) {
                const double x = columnX(i);
                // After a block the column's results lie at its place in the block; column1 writes
                // from the start of the same arrays, hence 0.
                const size_t at = blockDone ? size_t(i - first) * size_t(h) : 0;
                bool columnDone = blockDone;
                if (column1 && !columnDone) {
                    columnDone =
                        column1(job.julia, static_cast<int16_t>(depth), static_cast<int16_t>(i),
                                static_cast<int16_t>(h), static_cast<float>(job.julia ? job.refx : x),
                                colCy.data(), static_cast<float>(job.julia ? x : 0), colZy.data(),
                                colReached.data(), colMagnitude.data(), colState.data(), grey) == h;
                }
                // With the kernel's palette and no control log, a column the
                // kernel did whole leaves nothing to do here unless a point
                // failed; a block the kernel did holds no failed point (it
                // refuses the whole block instead).
                const int16_t* const reachedAt = colReached.data() + at;
                if (columnDone && s.kernelColours && !s.controlLog &&
                    (blockDone ||
                     std::none_of(reachedAt, reachedAt + h, [](int16_t r) { return kernelFailed(r); })))
                    continue;
                for (int j = 0; j < h; ++j) {
                    // The per-point path takes y in double; the arrays for the column calls hold
                    // it rounded to float.
                    const double y = ys[size_t(j)];
                    float magnitude = 0;
                    int16_t state = 0;
                    const double cx = job.julia ? job.refx : x, cy = job.julia ? job.refy : y;
                    const double zx = job.julia ? x : 0, zy = job.julia ? y : 0;
                    int16_t reached = 0;
                    if (columnDone) {
                        reached = colReached[at + size_t(j)];
                        magnitude = colMagnitude[at + size_t(j)];
                        state = colState[at + size_t(j)];
                    } else {
                        reached =
                            ring2 ? ring2(job.julia, static_cast<int16_t>(depth), static_cast<int16_t>(i),
                                          static_cast<int16_t>(j), cx, cy, zx, zy, &magnitude, &state, grey)
                                  : ring1(job.julia, static_cast<int16_t>(depth), static_cast<int16_t>(i),
                                          static_cast<int16_t>(j), static_cast<float>(cx),
                                          static_cast<float>(cy), static_cast<float>(zx),
                                          static_cast<float>(zy), &magnitude, &state, grey);
                    }
                    if (kernelFailed(reached)) {
                        // An abort gives up the image before anything is saved. Any other answer
                        // skips the point, which keeps whatever the image or buffer held there.
                        const int16_t answer = askBox(
                            QStringLiteral("erreur survenue pour les valeurs : ") + num(x) +
                                QStringLiteral(" ; ") + num(y) + QStringLiteral("(") + QString::number(i) +
                                QStringLiteral(" ; ") + QString::number(j) + QStringLiteral(")"),
                            'c', 'a');
                        if (answer == rt::btnAbort) return kernelAbortStatus;
                        continue;
                    }
                    if (!s.kernelColours) {
                        const bool inPalette = !s.bitmapMode;
                        if (job.julia) {
                            int slot = -1;
                            const int32_t c = juliaColour(depth, w, h, reached, magnitude, job.xmin, job.xmax,
                                                          job.ymin, job.ymax, i, j, s.grey, false, &slot);
                            // The image is wiped and again is set, which also ends the column and
                            // block loops. A stop already noted in this block still wins, because
                            // it is tested after the columns.
                            if (c == -1) {
                                if (job.showgamut == 1 || s.controlLog)
                                    notice((en ? QStringLiteral("New color gamut at : ")
                                               : QStringLiteral("Nouvelle gamme de couleur à : ")) +
                                           QString::number(i) + QLatin1Char('-') + QString::number(j));
                                s.image.fill(Qt::black);
                                again = true;
                                break;
                            }
                            // slot is still -1 when juliaColour returned early without a table
                            // index; the buffer is then left alone.
                            if (inPalette && buffer && slot >= 0)
                                buffer[static_cast<size_t>(j) * w + i] = slot;
                        } else if (state != 0 || reached == depth) {
                            // r equals reached in both cases. A point with state 0 that fell short
                            // of the depth does not come here and keeps its earlier pixel.
                            const int r = state != 0 ? reached : depth;
                            mandelColour(depth, w, h, r, job.xmin, job.xmax, job.ymin, job.ymax, i, j,
                                         s.grey);
                            // The index is the count itself, matching the slot mandelColour just
                            // filled; counts above 255 share the last one.
                            if (inPalette && buffer)
                                buffer[static_cast<size_t>(j) * w + i] = std::clamp(r, 0, 255);
                        }
                    } else if (s.controlLog && i == 1) {
                        // Column 1 alone is logged, one line per row. This is why the control log
                        // rules out the block call and the early skip above: both would pass over
                        // these points.
                        QString line = QString::number(++logCount) +
                                       QStringLiteral(" - profondeur limite =") + QString::number(depth) +
                                       QStringLiteral(" - état indicateur =") + QString::number(state) +
                                       QStringLiteral(" - profondeur p pour i,j =") +
                                       QString::number(reached) + QStringLiteral(" ; ") + QString::number(i) +
                                       QStringLiteral(" ; ") + QString::number(j);
                        if (job.julia) line += QStringLiteral(" - magnitude = ") + num(magnitude);
                        const int idx = buffer ? buffer[static_cast<size_t>(j) * w + i] : 0;
                        line += QStringLiteral(" - couleur trouvée :") + QString::number(idx);
                        logLine(line);
                    }
                }
            }
            if (stop) {
                // No file is written for a stopped image; an earlier one under the same number
                // stays as it was.
                showStopped(en);
                return 0;
            }
        }
    }

    if (job.grid == 1 && s.bitmapMode) {
        // The painter lives in this block alone, so it has finished with the image before
        // saveFractal encodes it.
        QPainter p(&s.image);
        // XOR with white inverts the pixels, so the lines show on dark and light colours alike.
        // Where two lines cross the pixel is inverted twice and has its old colour again.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 0));
        const double ax = std::fabs(sx), ay = std::fabs(sy);
        const int c0 = ax > 0 ? static_cast<int>(roundEven(std::fabs(job.xmin) / ax * w)) : 0;
        const int r0 = ay > 0 ? static_cast<int>(roundEven(std::fabs(job.ymin) / ay * h)) : 0;
        // At least 1, since a width or height under 20 would give a step of 0 and an endless loop.
        const int cs = std::max(w / 20, 1), rs = std::max(h / 20, 1);
        // Starting at c0 % cs makes a line fall on the origin's column: with a width of 300 and
        // the origin at 200 the step is 15, the first line is at 5 and the fourteenth at 5 + 13 x
        // 15 = 200.
        for (int c = c0 % cs; c < w; c += cs) p.drawLine(c, 0, c, h - 1);
        for (int r = r0 % rs; r < h; r += rs) p.drawLine(0, r, w - 1, r);
    }
    // The clock started before the first pass, so passes thrown away for a new colour table are
    // included.
    const QString seconds = QString::number(clock.elapsed() / 1000.0, 'f', 3) + QStringLiteral(" s");
    // Comes before the notice, which the progress window would otherwise cover.
    showFinished(w);
    notice((en ? QStringLiteral("calculation on the interval :") : QStringLiteral("calculs sur la plage :")) +
           QString::number(w - 1) + QStringLiteral(" ; ") + QString::number(h - 1) +
           (en ? QStringLiteral(" was successfully achieved in :")
               : QStringLiteral(" terminés avec succès en : ")) +
           seconds);
    if (s.controlLog && job.julia && !s.bitmapMode && !s.kernelColours)
        notice(QStringLiteral("valeur de séparation des couleurs : ") + QString::number(s.separation));
    log.close();

    // Called while KernelSession still holds the kernel, because an 8-bit image is read from its
    // buffer. The bounds are narrowed to float for the text file alone. The reference point is
    // written as 0 for a Mandelbrot image, where it plays no part.
    const int16_t status =
        saveFractal(job.imageno, job.julia, depth, job.lang, static_cast<float>(job.xmin),
                    static_cast<float>(job.xmax), static_cast<float>(job.ymin), static_cast<float>(job.ymax),
                    job.julia ? static_cast<float>(job.refx) : 0.f,
                    job.julia ? static_cast<float>(job.refy) : 0.f, s.controlLog);
    if (s.controlLog) dumpPalette();
    return status;
}

// Writes the description as text, then the picture, then turns it into .bmc if asked. Returns 1
// when all went well, 50 when the text or picture could not be written, 2 when the picture could
// not be read back, 5 when the .bmp could not be removed after conversion, and 10 when the move
// failed. Mode, size and colours come from the shared state, not from the arguments.
int16_t saveFractal(int32_t imageno, bool julia, int depth, int lang, float xmin, float xmax, float ymin,
                    float ymax, float refx, float refy, bool verbose) {
    FractalState& s = fractalState();
    const bool en = isEnglish(lang);
    if (verbose) debugOpen();
    QStringList lines{QStringLiteral("valeur min de x =") + single(xmin),
                      QStringLiteral("valeur max de x =") + single(xmax),
                      QStringLiteral("valeur min de y =") + single(ymin),
                      QStringLiteral("valeur max de y =") + single(ymax),
                      QStringLiteral("abscisse point de référence =") + single(refx),
                      QStringLiteral("ordonnée point de référence =") + single(refy),
                      QStringLiteral("profondeur limite =") + QString::number(depth)};
    if (julia && !s.bitmapMode && !s.kernelColours)
        lines << QStringLiteral("nombre de couleurs =") + QString::number(s.paletteCount)
              << QStringLiteral("séparation des couleurs =") + QString::number(s.separation);
    const QString bmp = fractalImagePath(imageno, QStringLiteral("bmp"));
    auto failed = [&](int code) -> int16_t {
        notice((en ? QStringLiteral("the file could not be saved on ")
                   : QStringLiteral("le fichier n'a pa pu être sauvegardé sur ")) +
                   bmp + (en ? QStringLiteral(" - error code : ") : QStringLiteral(" - code erreur ")) +
                   QString::number(code),
               true);
        return 50;
    };
    // The codes passed to failed tell the steps apart in the notice: 1 the text file, 2 the
    // painted bitmap, 3 the palette image. The status is 50 for all three.
    if (!writeText(fractalImagePath(imageno, QStringLiteral("txt")), lines)) return failed(1);
    if (verbose) debugWrite(QStringLiteral("fichier txt ok"));

    if (s.bitmapMode) {
        // Encoded in memory first, so a failed encoding does not touch the file on disk.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (s.image.isNull() || !buffer.open(QIODevice::WriteOnly) || !s.image.save(&buffer, "BMP") ||
            !writeBytes(bmp, encoded))
            return failed(2);
    } else {
        if (verbose)
            notice(QStringLiteral("resolution dans mtfbmp : ") + QString::number(s.width) +
                   QStringLiteral(" ; ") + QString::number(s.height));
        bool written = false;
        const int st = savePalBmp(bmp, &written);
        if (st < 0) notice(QStringLiteral("valeur de retour de save_to_palbmp ") + QString::number(st));
        // An image that never reached its file is a failure, not a success.
        if (!written) return failed(3);
    }

    int16_t status = 1;
    // The .bmc name does not prove the packed format: without compression, or when encoding or
    // writing the packed form fails, the plain BMP is moved to that name.
    if (s.tobmc) {
        const QString bmc = fractalImagePath(imageno, QStringLiteral("bmc"));
        bool converted = false;
        if (s.compress) {
            QFile in(bmp);
            if (!in.open(QIODevice::ReadOnly)) return 2;
            BmcParts parts;
            if (encodeBmc(in.readAll(), parts) == Encoded::Ok) converted = writeBytes(bmc, packBmc(parts));
        }
        if (converted) {
            // The packed file is complete by now, so a .bmp that cannot be removed is reported as
            // 5 but nothing is lost.
            if (!QFile::remove(bmp)) status = 5;
        } else {
            // The picture keeps its .bmp name when the move fails.
            try {
                rt::moveInPlace(bmp, bmc, rt::Replace::Yes);
            } catch (const rt::Error&) { status = 10; }
        }
    }
    if (verbose) debugClose();
    return status;
}

} // namespace dorvik

using namespace dorvik;

DORVIK_API int16_t memobmp(int16_t width, int16_t height, int16_t depth, int16_t lang, int32_t imageno,
                           int16_t julia, double xmin, double xmax, double ymin, double ymax, double refx,
                           double refy, int16_t grid, int16_t tobmc, int16_t compress, int16_t bitmapoption,
                           int16_t showgamut, int16_t debugcode) {
    return guarded<int16_t>(kernelAbortStatus, [&]() -> int16_t {
        // Set first, because askBox takes its language from lastLang and may be needed early in
        // the job.
        setLastLang(lang);
        FractalJob job;
        job.width = width;
        job.height = height;
        job.depth = depth;
        job.lang = lang;
        job.imageno = imageno;
        // Any nonzero value means Julia, whereas grid, tobmc, compress and showgamut count only
        // when they are exactly 1.
        job.julia = julia != 0;
        job.xmin = xmin;
        job.xmax = xmax;
        job.ymin = ymin;
        job.ymax = ymax;
        job.refx = refx;
        job.refy = refy;
        job.grid = grid;
        job.tobmc = tobmc;
        job.compress = compress;
        job.bitmapoption = bitmapoption;
        job.showgamut = showgamut;
        job.debugcode = debugcode;
        return computeFractal(job);
    });
}

// Saves the image the shared state describes without computing it. In bitmap mode that image is
// enough; a palette image also needs the kernel loaded with its pixels, otherwise savePalBmp fails
// and the result is 50.
DORVIK_API int16_t mtfbmp(int16_t imageno, uint8_t julia, int16_t depth, int16_t lang, float xmin, float xmax,
                          float ymin, float ymax, float refx, float refy, uint8_t verbose) {
    return guarded<int16_t>(50, [&]() -> int16_t {
        setLastLang(lang);
        return saveFractal(imageno, julia != 0, depth, lang, xmin, xmax, ymin, ymax, refx, refy,
                           verbose == 1);
    });
}

DORVIK_API int32_t juliacol(int16_t depth, int16_t width, int16_t height, int16_t reached, float magnitude,
                            float xmin, float xmax, float ymin, float ymax, int32_t i, int32_t j,
                            int16_t grey, uint8_t debug) {
    // No slot is asked for, so the caller gets the colour alone. A return of -1 still means that
    // the table was emptied and the image must be started again; the shared state has already been
    // changed for that.
    return guarded<int32_t>(escapedJulia, [&]() -> int32_t {
        return juliaColour(depth, width, height, reached, magnitude, xmin, xmax, ymin, ymax, i, j, grey == 1,
                           debug != 0);
    });
}

DORVIK_API int32_t mandelcol(int16_t depth, int16_t width, int16_t height, int16_t reached, float xmin,
                             float xmax, float ymin, float ymax, int32_t i, int32_t j, int16_t grey,
                             int32_t) {
    // Can return green for an axis mark while the table keeps the colour of the count.
    return guarded<int32_t>(0, [&]() -> int32_t {
        return mandelColour(depth, width, height, reached, xmin, xmax, ymin, ymax, i, j, grey == 1);
    });
}

DORVIK_API int16_t yfunc5(double x, int32_t n, int32_t followed, double* result, int16_t* digits) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        FractalKernel& k = kernel();
        // The kernel stays loaded after this call, so a sequence computed value by value does not
        // load it again each time.
        if (!k.isLoaded() && !k.load()) {
            notice(QStringLiteral("fichier ") + k.missing().join(QStringLiteral(", ")) +
                       QStringLiteral(" non trouvé"),
                   true);
            return 0;
        }
        // The followed index is shown before and after the step. Any answer but yes returns 0 and
        // leaves result and digits unchanged.
        const bool tracked = n == followed;
        if (tracked) {
            notice(QStringLiteral("point suivi : ") + QString::number(n));
            if (askBox(QStringLiteral("voici la valeur n-1 de la suite dans yfunc5 : ") + num(x) +
                           QStringLiteral(" Voulez-vous continuer ?"),
                       'e', 'b') != rt::btnYes)
                return 0;
        }
        const int16_t d = digits ? *digits : 0;
        // The third argument is n for the followed index and 0 for the others.
        const double next = k.yfunc6(d, n, tracked ? n : 0, x);
        if (digits) {
            // The new digit count is the length of the fixed text less 2, for a leading "0.": with
            // 4 places 0.5 gives "0.5000" and 4, while 12.5 gives "12.5000" and 5. A one-character
            // text such as "3" would give -1 and is raised to 0.
            const QString fixed = QString::number(next, 'f', std::clamp<int>(d, 0, 18));
            *digits = static_cast<int16_t>(std::max<qsizetype>(fixed.size() - 2, 0));
        }
        if (result) *result = next;
        if (tracked)
            notice(QStringLiteral("voici la valeur n de la suite dans yfunc5 (retour de yfunc6) : ") +
                   num(next));
        return 1;
    });
}

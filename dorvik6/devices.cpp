// Picture, device and printer exports: openfile, infobmp, openmemdc, deldc,
// getobjectb, deselobject, polygone, validprint, toprinter, endoco.
#include "dorvik6/devices.h"
#include "forms/form.h"

#include "dorvik6/bmc.h"
#include "dorvik6/boundary.h"
#include "dorvik6/debuglog.h"
#include "dorvik6/exports.h"
#include "dorvik6/notice.h"
#include "dorvik6/state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <array>
#include <cstring>
#include <map>
#include <memory>

namespace dorvik {

namespace {

// Bitmaps and contexts share one numbering, kept below 32768 because some
// callers pass a context as a 16-bit value.
struct Objects {
    int32_t next = 0x200;
    std::map<int32_t, std::unique_ptr<QImage>> bitmaps;
    std::map<int32_t, int32_t> dcs; // context -> selected bitmap
    // The number is raised before use, so the first handle is 0x201 and 0 stays free to mean
    // "none". After the wrap, numbers still held by a bitmap or a context are skipped, as reusing
    // one would replace a live object.
    int32_t nextHandle() {
        if (++next >= 0x7FFF) next = 0x201;
        while (bitmaps.count(next) || dcs.count(next)) ++next;
        return next;
    }
    // The table owns the image through a pointer, so the address given out by bitmapOfHandle does
    // not move when other bitmaps are added.
    int32_t addBitmap(QImage img) {
        const int32_t h = nextHandle();
        bitmaps[h] = std::make_unique<QImage>(std::move(img));
        return h;
    }
};
Objects& objects() {
    static Objects o;
    return o;
}

// The default answerer of printSeam. It throws when nobody is at the screen, because a modal
// dialog would otherwise wait for an answer that cannot come.
PrintReply showPrintDialog(const PrintRequest& r) {
    if (forms::nobodyAtScreen())
        throw rt::UnexpectedQuestion(QStringLiteral("print dialog with nobody to answer it"));
    QPrinter printer;
    printer.setCopyCount(r.copies);
    printer.setPageOrientation(r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dlg(&printer);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dlg.exec() != QDialog::Accepted) return PrintReply::cancel();
    return PrintReply::choose(static_cast<int16_t>(printer.copyCount()),
                              printer.pageLayout().orientation() == QPageLayout::Landscape);
}

void putInfo(const QImage& img, int bpp, bmpinfo* info) {
    // A caller may pass null when it does not want the description.
    if (!info) return;
    info->width = static_cast<int16_t>(img.width());
    info->height = static_cast<int16_t>(img.height());
    info->bytesperrow = static_cast<int16_t>(rowLength(img.width(), bpp));
    info->planes = 1;
    info->bitsperpixel = static_cast<int16_t>(bpp);
}

// The bits per pixel of a picture file, 0 when unknown.
int fileDepth(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(64);
    // The header kind decides the route: 0 looks for a bitmap header behind the bmc head, 98 asks
    // Qt's reader, and other values are returned as the depth itself.
    const int kind = headerKind(head);
    // The size test makes sure that 30 bytes follow the bmc head before they are parsed. If
    // parsing fails, the Qt probe below still gets its turn.
    if (kind == 0 && head.size() >= bmcHeadSize + 30) {
        BmpHeader h;
        if (parseBmpHeader(head, bmcHeadSize, h)) return h.bpp;
    }
    if (kind != 98 && kind != 0) return kind;
    QImageReader r(path);
    // A 1 x 1 image in the reader's format gives the depth without decoding the picture. An
    // unknown format makes a null image, hence 0.
    const QImage probe = r.canRead() ? QImage(1, 1, r.imageFormat()) : QImage();
    return probe.isNull() ? 0 : probe.depth();
}

} // namespace

QImage* bitmapOfHandle(int32_t handle) {
    auto it = objects().bitmaps.find(handle);
    return it == objects().bitmaps.end() ? nullptr : it->second.get();
}

// Since 0 is never a handle, the result for an unknown context can go straight to bitmapOfHandle,
// which then gives null.
int32_t selectedBitmap(int32_t dc) {
    auto it = objects().dcs.find(dc);
    return it == objects().dcs.end() ? 0 : it->second;
}

int32_t makeMemoryDc() {
    Objects& o = objects();
    QImage stock(1, 1, QImage::Format_RGB32);
    stock.fill(Qt::white);
    // The stock bitmap gets a real handle, so a caller can keep it as the "old" object and later
    // put it back with deselobject.
    const int32_t bmp = o.addBitmap(stock);
    const int32_t dc = o.nextHandle();
    o.dcs[dc] = bmp;
    return dc;
}

bool isDc(int32_t dc) {
    return objects().dcs.count(dc) != 0;
}

QImage loadPicture(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray bytes = f.readAll();
    // A bmc file is first unpacked in memory to BMP bytes and read as such. For other files Qt
    // finds the format from the content, so a wrong extension does not matter.
    if (headerKind(bytes) == 0) {
        QByteArray bmp;
        if (decodeBmc(bytes, false, bmp) != 1) return QImage();
        return QImage::fromData(bmp, "BMP");
    }
    return QImage::fromData(bytes);
}

rt::Seam<PrintRequest, PrintReply>& printSeam() {
    // The dialog is installed once, on first use; later calls return the same seam, so an answerer
    // set by a test is not overwritten.
    static rt::Seam<PrintRequest, PrintReply> seam = [] {
        rt::Seam<PrintRequest, PrintReply> s;
        s.set(&showPrintDialog);
        return s;
    }();
    return seam;
}

} // namespace dorvik

using namespace dorvik;
using Codes16 = std::array<int16_t, codestrSize>;

DORVIK_API int16_t openfile(int16_t* path, int16_t allowgifjpeg) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        Codes16 folder{};
        int16_t unused = 0;
        // Reads the folder from the same key that writekey fills after a successful choice, so the
        // dialog opens where the last picture was picked.
        readkey(0, 1, &unused, folder.data());
        rt::FileRequest r;
        r.kind = rt::FileRequest::Open;
        r.filter = allowgifjpeg != 0
                       ? QStringLiteral("fichiers bmp|*.bmp|fichiers gif|*.gif|fichiers jpeg|*.jpg")
                       : QStringLiteral("fichiers bmp|*.bmp");
        r.filterIndex = 1;
        r.initDir = pathFromCodes(folder.data());
        QString chosen;
        // An installed seam replaces the Qt dialog. The two take filters in different syntax:
        // pairs split by "|" for the seam, entries split by ";;" for Qt.
        if (rt::fileSeam().installed()) {
            rt::FileReply reply = rt::fileSeam().ask(r);
            if (reply.cancelled) return 0;
            chosen = reply.path;
        } else {
            if (forms::nobodyAtScreen()) throw rt::UnexpectedQuestion(r.describe());
            chosen = QFileDialog::getOpenFileName(
                nullptr, QString(), r.initDir,
                allowgifjpeg != 0
                    ? QStringLiteral("fichiers bmp (*.bmp);;fichiers gif (*.gif);;fichiers jpeg (*.jpg)")
                    : QStringLiteral("fichiers bmp (*.bmp)"));
        }
        // Both ways of cancelling return before path and the stored folder are written, so the
        // caller's buffer keeps its content.
        if (chosen.isEmpty()) return 0;
        const QString full = QFileInfo(chosen).absoluteFilePath();
        tocodestr(full, path);
        Codes16 dir{};
        // absolutePath has no closing slash, so one is added: "/home/pics/a.bmp" is remembered as
        // "/home/pics/".
        tocodestr(QFileInfo(full).absolutePath() + QLatin1Char('/'), dir.data());
        writekey(0, 1, 0, dir.data());
        return 1;
    });
}

DORVIK_API uint8_t infobmp(const int16_t* path, dorvik::bmpinfo* info) {
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        const QString p = pathFromCodes(path);
        const QImage img = loadPicture(p);
        if (img.isNull()) return 0;
        // The depth comes from the file and not from the image, because Qt decodes a 24-bit bitmap
        // into a 32-bit one.
        putInfo(img, fileDepth(p), info);
        return 1;
    });
}

DORVIK_API int32_t openmemdc(int32_t dc, int32_t* memdc, const int16_t* path, dorvik::bmpinfo* info,
                             int32_t* bits, int32_t* old1, int32_t* old2, int16_t verbose) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Q_UNUSED(dc); // memory contexts here need nothing of the screen's
        const QString p = pathFromCodes(path);
        QFile log(privateFile(QStringLiteral("c:\\temp\\logmsg3.txt")));
        // The line is written before the picture is loaded, so a load that fails is logged too. A
        // log that cannot be opened brings a notice but does not stop the load.
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((QDateTime::currentDateTime().toString(Qt::TextDate) + QStringLiteral(" : ") + p + '\n')
                          .toUtf8());
        else
            notice(QStringLiteral("a minor error is reported by the program ! please check if the directory "
                                  "c:\\temp exists."),
                   true);

        const int depth = fileDepth(p);
        QImage img = loadPicture(p);
        if (img.isNull()) {
            notice(QStringLiteral("Error loading bitmap file"), true);
            return 0;
        }
        int bpp = depth;
        // A 1-bit picture, for example, is converted to 8 bits and described as 8; only 24 and 32
        // keep the depth of the file.
        if (depth != 24 && depth != 32) { // other pictures are held at 8 bits per pixel
            img = img.convertToFormat(QImage::Format_Indexed8);
            bpp = 8;
        }
        Objects& o = objects();
        // Two handles for one picture let the two contexts be drawn on separately. QImage shares
        // the pixels until one of them is changed.
        const int32_t first = o.addBitmap(img);
        const int32_t second = o.addBitmap(img);
        putInfo(img, bpp, info);
        if (bits) *bits = first; // the bitmap's handle: its pixels have no 32-bit address here

        int32_t result, other;
        // A null, zero or unknown memdc makes two new contexts, one returned and one stored in
        // memdc. A known one is reused, and then result and other are the same context.
        if (!memdc || *memdc == 0 || !isDc(*memdc)) {
            result = makeMemoryDc();
            other = makeMemoryDc();
            if (memdc) *memdc = other;
            if (verbose == 1) notice(QStringLiteral("contexte compatible obtenu"));
        } else {
            result = other = *memdc;
        }
        // Each old handle must be read before the new bitmap is selected over it. With a reused
        // context the order shows: old2 receives first, and second ends up selected.
        if (old1) *old1 = selectedBitmap(result);
        o.dcs[result] = first;
        if (old2) *old2 = selectedBitmap(other);
        o.dcs[other] = second;
        if (verbose == 1) notice(QStringLiteral("bitmap sélectionné dans le contexte"));
        return result;
    });
}

DORVIK_API void deldc(int32_t dc) {
    // Only the context goes. The bitmap selected into it stays in the table, so handles given out
    // earlier still name their images.
    guardedVoid([&] { objects().dcs.erase(dc); });
}

// Selects object into the context and returns the bitmap it replaces, so the same call can restore
// an old selection. An unknown context or bitmap returns 0 and changes nothing.
DORVIK_API int32_t deselobject(int32_t object, int16_t dc) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Objects& o = objects();
        auto it = o.dcs.find(dc);
        if (it == o.dcs.end() || !bitmapOfHandle(object)) return 0;
        const int32_t previous = it->second;
        it->second = object;
        return previous;
    });
}

DORVIK_API int32_t getobjectb(int32_t object, uint8_t size, void* buffer) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        const QImage* img = bitmapOfHandle(object);
        if (!img || !buffer) return 0;
        // The bitmap description as the old program reads it: type, width,
        // height, bytes per row (32-bit each), planes, bits per pixel (16-bit
        // each), and a 32-bit bits field (the handle here).
        unsigned char d[24] = {};
        // The description knows two depths, 8 and 32, whatever the file had.
        const int bpp = img->depth() == 8 ? 8 : 32;
        // Rows are rounded up to whole 16-bit words: 5 pixels at 8 bits are 40 bits, (40 + 15) /
        // 16 = 3 words, so 6 bytes.
        const int32_t fields[4] = {0, img->width(), img->height(),
                                   static_cast<int32_t>(((img->width() * bpp + 15) / 16) * 2)};
        std::memcpy(d, fields, 16);
        const uint16_t planes = 1, bits = static_cast<uint16_t>(bpp);
        std::memcpy(d + 16, &planes, 2);
        std::memcpy(d + 18, &bits, 2);
        std::memcpy(d + 20, &object, 4);
        // A smaller buffer receives only the first bytes of the description, and the return value
        // tells how many were copied.
        const int n = size < 24 ? size : 24;
        std::memcpy(buffer, d, n);
        return n;
    });
}

DORVIK_API int16_t polygone(int32_t dc, int32_t, int32_t, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t x3, int32_t y3, int32_t x4, int32_t y4) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        QImage* img = bitmapOfHandle(selectedBitmap(dc));
        if (!img || img->isNull()) return 0;
        // QPainter cannot draw on an indexed image. The converted image replaces the old one under
        // the same handle, so getobjectb reports 32 bits for it from then on.
        if (img->format() == QImage::Format_Indexed8) *img = img->convertToFormat(QImage::Format_RGB32);
        QPainter p;
        if (!p.begin(img)) return 0;
        p.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
        p.setBrush(QColor(255, 255, 0));
        const QPoint pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
        // drawPolygon joins the fourth point to the first, so the caller does not repeat the
        // start.
        p.drawPolygon(pts, 4);
        return p.end() ? 1 : 0;
    });
}

// The PDF printer of the output layer counts as installed: without it a
// machine with no printer queue could never tick "To printer". It is always
// there, so the printer queues are not asked: asking loads the print
// system's libraries, megabytes of them, at every load of the plot options.
DORVIK_API int16_t validprint() {
    return 1;
}

DORVIK_API void toprinter(int16_t* copies, int16_t* landscape, int16_t lang, int16_t graphtype) {
    guardedVoid([&] {
        setLastLang(lang);
        PrintRequest r;
        r.lang = lang;
        // A null pointer or a count below 1 starts the dialog at one copy.
        r.copies = copies && *copies > 0 ? *copies : 1;
        // The orientation is kept in the shared state, so each call starts from the one accepted
        // last.
        r.landscape = state().landscape;
        PrintReply reply = printSeam().ask(r);
        if (reply.accepted) {
            if (copies) *copies = reply.copies;
            state().landscape = reply.landscape;
            if (graphtype == 7 && !state().landscape) { // a polar graph needs the page across
                notice(isEnglish(lang) ? QStringLiteral("portrait orientation is not allowed with polar type")
                                       : QStringLiteral("orientation portrait refusée pour le type polaire"),
                       true);
                state().landscape = true;
            }
        }
        // This also runs after a cancel, when the caller gets the kept orientation while copies
        // stays as it was.
        if (landscape) *landscape = state().landscape ? 1 : 0;
    });
}

DORVIK_API void endoco(int32_t dc) {
    // Print jobs are ended by the drawing layer's printer surface; a memory
    // context has no job to end.
    Q_UNUSED(dc);
}

// JPEG pictures, placed without decoding: the header gives the size and the
// colour space, and the file's bytes become the image stream.
#include "zelmcurvano/pdf/lumpdf.h"

#include <QFile>

namespace pdf {

namespace {
const QString crlf = QStringLiteral("\r\n");

// The casts keep bytes from 80 upwards from being sign-extended, which would print FF as FFFFFFFF.
// The caller must make sure that at + 1 lies inside the array.
QString markerText(const QByteArray& b, qsizetype at) {
    return QString::asprintf("%02X%02X", static_cast<uint8_t>(b[at]), static_cast<uint8_t>(b[at + 1]));
}
// JPEG stores words high byte first: 02 80 is 2 * 256 + 128 = 640. The bounds are the caller's to
// check.
int readWord(const QByteArray& b, qsizetype at) {
    return static_cast<uint8_t>(b[at]) * 256 + static_cast<uint8_t>(b[at + 1]);
}
bool isFrameMarker(uint8_t m) {
    // Every start of frame: C0-C3, C5-C7, C9-CB, CD-CF (C4, C8 and CC are not).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}
void imageBox(const QString& text) {
    pdfbox(text, 16, QStringLiteral("File Image - ") + kVersion);
}
} // namespace

bool lumPDF::imageNameOk(const QString& file) {
    if (!file.contains(QLatin1Char('.'))) {
        pdfbox(QStringLiteral("File ") + file + QStringLiteral(" does not have an extension") + crlf +
                   QStringLiteral("Invalid filename specified."),
               16, QStringLiteral("Image File - ") + kVersion);
        return false;
    }
    if (!file.endsWith(QLatin1String("jpg")) && !file.endsWith(QLatin1String("jpeg"))) {
        pdfbox(QStringLiteral("Image format not supported.") + crlf +
                   QStringLiteral("Only JPEG images are supported.") + crlf +
                   QStringLiteral("Impossible to include image in PDF file."),
               16, QStringLiteral("Image File - ") + kVersion);
        return false;
    }
    return true;
}

// Parses into the slot after the last placed picture without raising ImageCount. A size query
// therefore leaves its record there for the next call to overwrite, and only PDFImage claims it.
// The caller's rec is written on success alone.
void lumPDF::PDFReadJpeg(const QString& file, ImageRecord& rec, bool& ok) {
    ok = false;
    // Pictures are numbered from 1, so with none placed two entries are needed. The resize has to
    // come before the reference e is taken, as it may move the records.
    if (static_cast<int>(Images.size()) < ImageCount + 2) Images.resize(ImageCount + 2);
    ImageRecord& e = Images[ImageCount + 1];
    // An earlier query may have filled this slot; the checks after the walk rely on fields left
    // empty when no header was found.
    e = ImageRecord{};
    const QString notJpeg =
        QStringLiteral("File Image is non JPEG") + crlf + QStringLiteral("Cannot add image to PDF file.");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 250) {
        imageBox(notJpeg);
        return;
    }
    const QByteArray b = f.readAll();
    f.close();
    const qsizetype size = b.size();
    e.FileSize = QString::number(size);
    // The length is tested again on the bytes really read, which also keeps both marker reads
    // inside the array.
    if (size < 250 || markerText(b, 0) != QLatin1String("FFD8") ||
        markerText(b, size - 2) != QLatin1String("FFD9")) {
        imageBox(QStringLiteral("Invalid JPEG marker") + crlf +
                 QStringLiteral("Cannot add iamge to PDF file."));
        return;
    }
    // Positions are 0-based here. Every read is checked against the file's
    // length: a segment whose header runs past the end ends the walk.
    qsizetype p = 2;
    while (p + 1 < size - 1) {
        if (static_cast<uint8_t>(b[p]) == 0xFF && static_cast<uint8_t>(b[p + 1]) == 0xFF) {
            // Fill bytes: the marker behind them is examined like any other.
            qsizetype q = p;
            while (q + 2 < size && static_cast<uint8_t>(b[q + 1]) == 0xFF) ++q;
            if (q == p) break;
            p = q;
            continue;
        }
        if (p + 3 >= size) break;
        const uint8_t m = static_cast<uint8_t>(b[p + 1]);
        const int len = readWord(b, p + 2);
        if (static_cast<uint8_t>(b[p]) == 0xFF && m == 0xE0) {
            if (p + 11 >= size) break;
            // The density unit lies 11 bytes from the marker: two marker bytes, two of length,
            // five of identifier and two of version come first.
            const int unit = static_cast<uint8_t>(b[p + 11]);
            if (unit == 0)
                e.DensityUnit = QStringLiteral("Dots");
            else if (unit == 1)
                e.DensityUnit = QStringLiteral("Dots/inch (DPI)");
            else if (unit == 2)
                e.DensityUnit = QStringLiteral("Dots/cm");
            else {
                imageBox(QStringLiteral("Invalid image resolution") + QString::number(unit) +
                         QStringLiteral("Valid resolution is: 0, 1, 2.") + crlf +
                         QStringLiteral("Cannot add image to PDF file."));
                return;
            }
        } else if (static_cast<uint8_t>(b[p]) == 0xFF && isFrameMarker(m)) {
            if (p + 9 >= size) break;
            // After the marker, the length and one precision byte come height, width and the
            // component count, in that order.
            e.Height = QString::number(readWord(b, p + 5));
            e.Width = QString::number(readWord(b, p + 7));
            switch (static_cast<uint8_t>(b[p + 9]) * 8) {
            case 8: e.ColorSpace = QStringLiteral("DeviceGray"); break;
            case 24: e.ColorSpace = QStringLiteral("DeviceRGB"); break;
            case 32: e.ColorSpace = QStringLiteral("DeviceCMYK"); break;
            // Any other count, such as two components giving 16, leaves the colour space empty,
            // and the picture is refused after the walk.
            default: e.ColorSpace.clear();
            }
        }
        // The stored length includes its own two bytes but not the marker's, hence the 2. It also
        // guarantees progress: a zero length still moves p on, so the walk ends.
        p += len + 2;
    }
    // Without a frame header, or with a component count that names no
    // colour space, the picture cannot be described to a reader.
    if (e.Width.isEmpty() || e.Height.isEmpty() || e.ColorSpace.isEmpty() || e.Width == QLatin1String("0") ||
        e.Height == QLatin1String("0")) {
        imageBox(notJpeg);
        return;
    }
    if (e.BitsPerComponent.isEmpty()) e.BitsPerComponent = QStringLiteral("8");
    e.Filter = QStringLiteral("DCTDecode");
    e.Data = b;
    rec = e;
    ok = true;
}

// Zero stands for failure, and the user has then already seen a box. The whole file is read on
// each call.
double lumPDF::PDFImageWidth(const QString& file) {
    if (!imageNameOk(file)) return 0;
    ImageRecord r;
    bool ok = false;
    PDFReadJpeg(file, r, ok);
    return ok ? r.Width.toDouble() : 0;
}

double lumPDF::PDFImageHeight(const QString& file) {
    if (!imageNameOk(file)) return 0;
    ImageRecord r;
    bool ok = false;
    PDFReadJpeg(file, r, ok);
    return ok ? r.Height.toDouble() : 0;
}

// Here x and y give the upper left corner in the user's unit, with y counted downwards. A zero
// size is worked out from the pixels and written back to the caller.
void lumPDF::PDFImage(const QString& file, double x, double y, ByRef<double> w, ByRef<double> h,
                      const QString& link) {
    if (!imageNameOk(file)) return;
    ImageRecord r;
    bool ok = false;
    PDFReadJpeg(file, r, ok);
    // Leaving before anything is appended keeps the page content and ImageCount as they were.
    if (!ok) return;
    const double pw = r.Width.toDouble(), ph = r.Height.toDouble();
    const double k = ScaleFactor;
    if (w.get() == 0 && h.get() == 0) {
        w = pw / k;
        h = ph / k;
    } else if (w.get() == 0) {
        // The missing side keeps the proportions: 640 by 480 pixels with w = 10 gives h = 480 * 10
        // / 640 = 7.5. With both sides zero, one pixel becomes one point.
        w = pw * h.get() / ph;
    } else if (h.get() == 0) {
        h = ph * w.get() / pw;
    }
    // This claims the slot PDFReadJpeg has just filled; the number also names the picture on the
    // page and must match the one PDFWriteImage writes.
    const int n = ++ImageCount;
    // PDF draws an image into a unit square, which the cm matrix stretches and moves. Without q
    // and Q that matrix would also distort whatever is drawn afterwards.
    PDFAppendLine(PageContent, QStringLiteral("q"));
    PDFAppendLine(PageContent,
                  PDFFormatNumber(w.get() * k, 2) + QStringLiteral(" 0 0 ") +
                      PDFFormatNumber(h.get() * k, 2) + QLatin1Char(' ') + PDFFormatNumber(x * k, 2) +
                      QLatin1Char(' ') + PDFFormatNumber(pageH() - (y + h.get()) * k, 2) +
                      QStringLiteral(" cm /ImgJPEG") + QString::number(n) + QStringLiteral(" Do Q"));
    ImageWidth = w.get();
    ImageHeight = h.get();
    PDFObjectLink(link, QStringLiteral("IMAGE"), x, y);
    CurrentX = x + w.get();
    CurrentY = y + h.get();
}

// Takes the 1-based number given by PDFImage, so the /Name agrees with the page's Do operator.
void lumPDF::PDFWriteImage(int i) {
    const ImageRecord& r = Images[i];
    QByteArray o;
    PDFAppendLine(o, QString::number(++ObjectNumber) + QStringLiteral(" 0 obj"));
    PDFAppendLine(o, QStringLiteral("<</Type /XObject"));
    PDFAppendLine(o, QStringLiteral("/Subtype /Image"));
    PDFAppendLine(o, QStringLiteral("/Filter [/DCTDecode ]"));
    PDFAppendLine(o, QStringLiteral("/Width ") + r.Width);
    PDFAppendLine(o, QStringLiteral("/Height ") + r.Height);
    PDFAppendLine(o, QStringLiteral("/ColorSpace /") + r.ColorSpace);
    PDFAppendLine(o, QStringLiteral("/BitsPerComponent ") + r.BitsPerComponent);
    // The length counts the picture's bytes only; the line end added before endstream is not part
    // of it.
    PDFAppendLine(o, QStringLiteral("/Length ") + QString::number(r.Data.size()));
    PDFAppendLine(o, QStringLiteral("/Name /ImgJPEG") + QString::number(i) + QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("stream"));
    // The bytes are appended raw, since a passage through text could change them.
    o += r.Data;
    o += "\r\n";
    PDFAppendLine(o, QStringLiteral("endstream"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
}

} // namespace pdf

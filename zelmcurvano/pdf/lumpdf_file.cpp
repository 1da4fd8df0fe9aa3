// The file itself: the document's calling protocol, the structural objects,
// their numbering and byte positions, the cross-reference table, the
// outlines and the start of the viewer.
#include "zelmcurvano/pdf/lumpdf.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "zelmcurvano/pdf/pdfbytes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace pdf {

namespace {
const QByteArray crlf("\r\n");
const QByteArray beginMarker("%DEBUT_OBJ/%");

QString obj(int k) {
    return QString::number(k) + QStringLiteral(" 0 obj");
}
QString ref(int k) {
    return QString::number(k) + QStringLiteral(" 0 R");
}

// Shortest decimal text that reads back as the same value, never with an
// exponent.
template <class F> QString shortest(F v, int maxDigits) {
    // Tries more digits until the value survives the round trip. 612 fails as 6e+02 and 6.1e+02
    // and succeeds with three digits.
    for (int p = 1; p <= maxDigits; ++p) {
        const QString s = QString::number(static_cast<double>(v), 'g', p);
        if (static_cast<F>(s.toDouble()) == v) {
            if (!s.contains(QLatin1Char('e'))) return s;
            // PDF numbers allow no exponent. 600 matches at once as "6e+02", so it is written
            // again as "600.0000000" and trimmed to "600"; the test for a point keeps the trimming
            // away from zeros of a whole number.
            QString f = QString::number(static_cast<double>(v), 'f', std::max(0, maxDigits));
            if (f.contains(QLatin1Char('.'))) {
                while (f.endsWith(QLatin1Char('0'))) f.chop(1);
                if (f.endsWith(QLatin1Char('.'))) f.chop(1);
            }
            return f;
        }
    }
    // Reached when no allowed precision gives the value back, as with 0.1 + 0.2 at 15 digits,
    // which comes out as "0.30".
    return QString::number(static_cast<double>(v), 'f', 2);
}
} // namespace

void lumPDF::PDFAppendLine(QByteArray& text, const QString& line) {
    bytes::text(text, line);
    bytes::line(text);
}

void lumPDF::PDFAppendLine(QByteArray& text, const char* line) {
    text.append(line);
    bytes::line(text);
}

// Writes one block plus a line end and keeps ByteCount equal to the position of the next block.
// With record set it also notes where the object starts. Offsets are filed in writing order, not
// by the number in the text, so objects have to be written in the order they are numbered, or the
// cross-reference table points to the wrong ones.
void lumPDF::PDFWriteBlock(const QByteArray& text, bool record) {
    if (record) {
        // The offset has to point at the "n 0 obj" line, so a leading marker line of 12 characters
        // and its line end are skipped, 14 bytes in total.
        const int64_t at = ByteCount + (text.startsWith(beginMarker + crlf) ? beginMarker.size() + 2 : 0);
        if (static_cast<int>(ObjectOffsets.size()) <= ObjectIndex) ObjectOffsets.resize(ObjectIndex + 1, 0);
        ObjectOffsets[ObjectIndex++] = at;
    }
    // The 2 stands for the line end written after the text. The header has 8 bytes, so the block
    // after it starts at byte 10. Counting goes on even without an output stream, which keeps
    // numbering and offsets the same.
    ByteCount += text.size() + 2;
    if (!OutputStream) return; // no file could be made: the document is built, not written
    if (OutputStream->write(text) != text.size() || OutputStream->write(crlf) != 2)
        throw rt::Error(rt::errDeviceIO, OutputStream->errorString());
}

void lumPDF::PDFWriteHeader() {
    PDFWriteBlock(QByteArray("%PDF-1.3"), false);
}

void lumPDF::PDFWriteInfo() {
    QByteArray o;
    auto entry = [&](const char* key, const QString& v) {
        PDFAppendLine(o, QLatin1Char('/') + QLatin1String(key) + QStringLiteral(" (") + escapeText(v) +
                             QLatin1Char(')'));
    };
    // The number is fixed because the trailer refers to this object as "1 0 R"; it has to be the
    // first object of the document.
    ObjectNumber = 1;
    PDFAppendLine(o, obj(1));
    PDFAppendLine(o, QStringLiteral("<<"));
    entry("Producer", Producer);
    entry("Author", Author);
    PDFAppendLine(o, QStringLiteral("/CreationDate (D:") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
                         QLatin1Char(')'));
    entry("Creator", Creator);
    entry("Keywords", Keywords);
    entry("Subject", Subject);
    entry("Title", Title);
    PDFAppendLine(o, QStringLiteral("/ModDate ()"));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
}

// Opens the content stream of a page and empties PageContent, where the drawing methods then
// append. The text stays in memory until closeStream writes it.
void lumPDF::PDFBeginStream() {
    const int s = ++ObjectNumber;
    ObjectText.clear();
    PDFAppendLine(ObjectText, obj(s));
    // The length is not known yet, so the dictionary refers to the next object number, and
    // closeStream writes the length under it. No other object may take a number while a page is
    // open.
    PDFAppendLine(ObjectText, QStringLiteral("<< /Length ") + ref(s + 1));
    PDFAppendLine(ObjectText, QStringLiteral(" >>"));
    StreamHeaderLength = static_cast<int>(ObjectText.size());
    PDFAppendLine(ObjectText, QStringLiteral("stream"));
    PageContent.clear();
}

// Finishes what PDFBeginStream opened and writes two objects, the stream and then its length.
// Markers are optional comment lines around them; they do not affect the stored length.
void lumPDF::closeStream(bool markers) {
    ObjectText += PageContent;
    PDFAppendLine(ObjectText, QStringLiteral("endstream"));
    PDFAppendLine(ObjectText, QStringLiteral("endobj"));
    if (markers) PDFAppendLine(ObjectText, QStringLiteral("%FIN_OBJ/%"));
    PDFWriteBlock(ObjectText, true);
    // Counts just the page's operators, without the object header or the "endstream" line.
    const qsizetype length = PageContent.size();
    QByteArray o;
    if (markers) PDFAppendLine(o, QString::fromLatin1(beginMarker));
    PDFAppendLine(o, obj(++ObjectNumber));
    PDFAppendLine(o, QString::number(length));
    PDFAppendLine(o, QStringLiteral("endobj"));
    if (markers) PDFAppendLine(o, QStringLiteral("%FIN_OBJ/%"));
    PDFWriteBlock(o, true);
}

float lumPDF::pageWidthOf(int p) const {
    // A page begun without PDFEndPage has no format entry of its own: it
    // has the format of the page before it.
    const int last = static_cast<int>(PageWidths.size()) - 1;
    // The table needs an entry for page 1, as std::clamp requires an upper bound no lower than the
    // lower one. Index 0 is not used for a page.
    return PageWidths[std::clamp(p, 1, last)];
}

float lumPDF::pageHeightOf(int p) const {
    const int last = static_cast<int>(PageHeights.size()) - 1;
    return PageHeights[std::clamp(p, 1, last)];
}

// Writes the page tree before the pages exist, so the numbers of the pages are worked out ahead.
// This holds as long as PDFEndDoc writes the resources, the images and the pages right after it,
// in that order.
void lumPDF::PDFWritePages() {
    PagesObject = ++ObjectNumber;
    QByteArray o;
    PDFAppendLine(o, QString::fromLatin1(beginMarker));
    PDFAppendLine(o, obj(PagesObject));
    PDFAppendLine(o, QStringLiteral("<< /Type /Pages"));
    PDFAppendLine(o, QStringLiteral("/Kids ["));
    ContentObjects.assign(PageNumber + 1, 0);
    for (int p = 1; p <= PageNumber; ++p) {
        // With the tree as object 10 and two images, the resources are 11, the images 12 and 13,
        // and page 1 is 10 + 1 + 2 + 1 = 14.
        PDFAppendLine(o, ref(PagesObject + 1 + ImageCount + p));
        // The information object is 1 and each page took two numbers, stream and length: page 1
        // has its stream in object 2, page 2 in object 4.
        ContentObjects[p] = 2 * p;
        ++PageIndex;
    }
    PDFAppendLine(o, QStringLiteral("]"));
    PDFAppendLine(o, QStringLiteral("/Count ") + QString::number(PageNumber));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
    // PDFWritePage indexes both tables by page number, so they are extended to cover pages that
    // were given no links.
    if (static_cast<int>(PageHasLinks.size()) < PageNumber + 1) {
        PageHasLinks.resize(PageNumber + 1, false);
        PageLinkCounts.resize(PageNumber + 1, 0);
    }
}

// One resource object serves all the pages. It names the images by the numbers that follow its
// own, so PDFWriteImage has to come directly afterwards, while the font numbers must already stand
// in FontObjects.
void lumPDF::PDFWriteResources() {
    ResourcesObject = ++ObjectNumber;
    QByteArray o;
    PDFAppendLine(o, obj(ResourcesObject));
    PDFAppendLine(o, QStringLiteral("<< /ProcSet [ /PDF /Text /ImageC]"));
    PDFAppendLine(o, QStringLiteral("/XObject << "));
    for (int i = 1; i <= ImageCount; ++i)
        PDFAppendLine(o, QStringLiteral("/ImgJPEG") + QString::number(i) + QLatin1Char(' ') +
                             ref(ResourcesObject + i));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("/Font << "));
    for (int k = 1; k <= FontObjectCount; ++k)
        PDFAppendLine(o, QStringLiteral("/F") + QString::number(k) + QLatin1Char(' ') + ref(FontObjects[k]) +
                             QLatin1Char(' '));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
}

void lumPDF::PDFWritePage(int p) {
    const int g = ++ObjectNumber;
    if (static_cast<int>(PageObjects.size()) <= p) PageObjects.resize(p + 1, 0);
    // Kept for later: the catalogue opens the document at page 1, and the outline entries point to
    // their pages through this table.
    PageObjects[p] = g;
    QByteArray o;
    PDFAppendLine(o, obj(g));
    PDFAppendLine(o, QStringLiteral("<< /Type /Page"));
    PDFAppendLine(o, QStringLiteral("/Parent ") + ref(PagesObject));
    // Seven digits suit the float page sizes; the link rectangles below are given 15.
    PDFAppendLine(o, QStringLiteral("/MediaBox [ 0 0 ") + shortest(pageWidthOf(p), 7) + QLatin1Char(' ') +
                         shortest(pageHeightOf(p), 7) + QLatin1Char(']'));
    PDFAppendLine(o, QStringLiteral("/Resources ") + ref(ResourcesObject));
    if (PageHasLinks[p]) {
        QString a = QStringLiteral("/Annots [");
        const auto& list = Links[p];
        for (int n = 0; n < PageLinkCounts[p] && n < static_cast<int>(list.size()); ++n) {
            const LinkRecord& r = list[n];
            // Y is the upper edge in page coordinates, so the height is subtracted: X 100, Y 700,
            // W 50 and H 12 give the rectangle 100 700 150 688.
            a += QStringLiteral("<</Type /Annot /Subtype /Link /Rect [") + shortest(r.X, 15) +
                 QLatin1Char(' ') + shortest(r.Y, 15) + QLatin1Char(' ') + shortest(r.X + r.W, 15) +
                 QLatin1Char(' ') + shortest(r.Y - r.H, 15) + QStringLiteral("] /Border [0 0 0] ");
            // A link without a target still closes its dictionary.
            if (!r.Target.isEmpty())
                a += QStringLiteral("/A <</S /URI /URI (") + escapeText(r.Target) + QStringLiteral(")>>>>");
            else
                a += QStringLiteral(">>");
            a += QStringLiteral("\r\n");
        }
        a += QLatin1Char(']');
        PDFAppendLine(o, a);
    }
    PDFAppendLine(o, QStringLiteral("/Contents ") + ref(ContentObjects[p]));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFAppendLine(o, QStringLiteral("%FIN_OBJ/%"));
    PDFWriteBlock(o, true);
    ++PagesWritten;
}

// Ties the document together through the numbers of the page tree, the first page and the outline
// root, so all of these must have been written before it.
void lumPDF::PDFWriteCatalog() {
    CatalogObject = ++ObjectNumber;
    const int fp = PageObjects.size() > 1 ? PageObjects[1] : 0;
    QByteArray o;
    PDFAppendLine(o, obj(CatalogObject));
    PDFAppendLine(o, QStringLiteral("<<"));
    PDFAppendLine(o, QStringLiteral("/Type /Catalog"));
    PDFAppendLine(o, QStringLiteral("/Pages ") + ref(PagesObject));
    const QString open = QStringLiteral("/OpenAction [") + ref(fp);
    switch (ZoomMode) {
    case 0: PDFAppendLine(o, open + QStringLiteral(" /Fit]")); break;
    case 1: PDFAppendLine(o, open + QStringLiteral(" /FitH null]")); break;
    case 2: PDFAppendLine(o, open + QStringLiteral(" /XYZ null null 1]")); break;
    default:
        // Other zoom values are percentages: 150 becomes the factor 1.5.
        PDFAppendLine(o, open + QStringLiteral(" /XYZ null null ") + PDFFormatNumber(ZoomMode / 100.0, 2) +
                             QLatin1Char(']'));
    }
    switch (LayoutMode) {
    case 0: PDFAppendLine(o, QStringLiteral("/PageLayout /SinglePage")); break;
    case 1: PDFAppendLine(o, QStringLiteral("/PageLayout /OneColumn")); break;
    case 2: PDFAppendLine(o, QStringLiteral("/PageLayout /TwoColumnLeft")); break;
    default: break;
    }
    // One /PageMode only; the outline panel wins over the thumbnails, and
    // /Outlines is named only when there is an outline root.
    if (UseOutlines) {
        // By now BookmarkCount holds the object number of the outline root, not a count, because
        // PDFWriteOutlines has replaced it.
        if (!Bookmarks.empty()) PDFAppendLine(o, QStringLiteral("/Outlines ") + ref(BookmarkCount));
        PDFAppendLine(o, QStringLiteral("/PageMode /UseOutlines"));
    } else if (UseThumbs) {
        PDFAppendLine(o, QStringLiteral("/PageMode /UseThumbs"));
    }
    if (ViewerPreferencesSet) {
        // The preferences are a set of digits packed into one number. 136 switches on the entries
        // for 1, 3 and 6; the order of its digits does not matter.
        const QString d = QString::number(ViewerPreferences);
        PDFAppendLine(o, QStringLiteral("/ViewerPreferences<<"));
        static const std::pair<char, const char*> prefs[] = {
            {'2', "/HideMenubar true"},     {'1', "/HideToolbar true"},  {'3', "/HideWindowUI true"},
            {'6', "/DisplayDocTitle true"}, {'5', "/CenterWindow true"}, {'4', "/FitWindow true"}};
        for (const auto& [digit, line] : prefs)
            if (d.contains(QLatin1Char(digit))) PDFAppendLine(o, QString::fromLatin1(line));
        PDFAppendLine(o, QStringLiteral(">>"));
    }
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
}

// Lists the start of each object by number, then the trailer. It must follow the last numbered
// object, since the size comes from ObjectNumber, and ByteCount at this moment is the position of
// the "xref" line itself.
void lumPDF::PDFWriteXref() {
    const int size = ObjectNumber + 1;
    const int64_t xrefAt = ByteCount;
    if (static_cast<int>(ObjectOffsets.size()) <= ObjectIndex) ObjectOffsets.resize(ObjectIndex + 1, 0);
    ObjectOffsets[ObjectIndex] = xrefAt;
    QByteArray o;
    PDFAppendLine(o, QStringLiteral("xref"));
    PDFAppendLine(o, QStringLiteral("0 ") + QString::number(size));
    // Entry 0 heads the list of free objects. Entries in this table must be exactly 20 bytes long:
    // 10 digits, a space, 5 digits, a space, a letter and a two-byte line end.
    PDFAppendLine(o, QStringLiteral("0000000000 65535 f"));
    for (int k = 1; k < size; ++k)
        PDFAppendLine(o, PDFPadOffset(k < static_cast<int>(ObjectOffsets.size()) ? ObjectOffsets[k] : 0) +
                             QStringLiteral(" 00000 n"));
    PDFAppendLine(o, QStringLiteral("trailer"));
    PDFAppendLine(o, QStringLiteral("<< /Size ") + QString::number(size));
    PDFAppendLine(o, QStringLiteral("/Root ") + ref(CatalogObject));
    PDFAppendLine(o, QStringLiteral("/Info 1 0 R"));
    PDFAppendLine(o, QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("startxref"));
    // Has no line end of its own because PDFWriteBlock adds one, which puts "%%EOF" on the next
    // line.
    o += QByteArray::number(static_cast<qlonglong>(xrefAt));
    ++ObjectIndex;
    PDFWriteBlock(o, false);
}

// --- the document's calling protocol -----------------------------------------------

void lumPDF::PDFBeginDoc() {
    ImageCount = 0;
    Images.clear();
    ObjectNumber = 0;
    ByteCount = 0;
    PagesWritten = 0;
    FontObjectCount = 0;
    PageNumber = 1;
    ObjectIndex = 1;
    ObjectOffsets.assign(2, 0);
    ContentObjects.assign(2, 0);
    FontObjects.assign(2, 0);
    PageHasLinks.assign(2, false);
    PageLinkCounts.assign(2, 0);
    Links.clear();
    PageObjects.clear();
    ObjectText.clear();
    // A further document on the same object starts its counters, its
    // bookmarks and its pages afresh; page 1 takes the format in force.
    PageIndex = 1;
    FontIndex = 1;
    LinkCount = 0;
    Bookmarks.clear();
    BookmarkCount = 0;
    if (CurrentPage > 1 && CurrentPage < static_cast<int>(PageWidths.size())) {
        // The format is copied to page 1 before the tables are shortened, otherwise it would be
        // lost with the entries being dropped.
        PageWidths[1] = PageWidths[CurrentPage];
        PageHeights[1] = PageHeights[CurrentPage];
        PageOrientations[1] = PageOrientations[CurrentPage];
        CurrentPage = 1;
        resizePages(1);
    }
    PDFWriteHeader();
    PDFWriteInfo();
    PDFBeginStream();
}

// Adds a format entry for the next page, copied from the current one, so a page keeps the previous
// size unless it is changed. The stream stays open here; PDFNewPage closes it.
void lumPDF::PDFEndPage() {
    ++CurrentPage;
    resizePages(CurrentPage);
    PageWidths[CurrentPage] = PageWidths[CurrentPage - 1];
    PageHeights[CurrentPage] = PageHeights[CurrentPage - 1];
    PageOrientations[CurrentPage] = PageOrientations[CurrentPage - 1];
    PDFDrawWatermark();
}

void lumPDF::PDFNewPage() {
    CurrentX = LeftMargin;
    CurrentY = TopMargin;
    LinkCount = 0;
    ++PageNumber;
    // The finished page has to be written before PDFBeginStream, which clears the same two
    // buffers.
    closeStream(true);
    PDFBeginStream();
    PDFAppendLine(PageContent, QString::fromLatin1(beginMarker));
    PDFDrawWatermark();
}

// Closes the last page and writes the rest of the file. The order is fixed: fonts before the
// resources that name them, resources and images before pages, because of the numbers worked out
// in PDFWritePages, outlines after the pages they point to, and the catalogue and cross-reference
// table at the end.
void lumPDF::PDFEndDoc() {
    // Remembered here because OutputStream is reset before the answer is needed.
    const bool written = static_cast<bool>(OutputStream);
    PDFDrawWatermark();
    closeStream(false);
    PDFWriteFonts();
    PDFWritePages();
    PDFWriteResources();
    for (int i = 1; i <= ImageCount; ++i) PDFWriteImage(i);
    for (int p = 1; p <= PageNumber; ++p) PDFWritePage(p);
    PDFWriteOutlines();
    PDFWriteCatalog();
    PDFWriteXref();
    PDFWriteBlock(QByteArray("%%EOF"), false);
    if (OutputStream) {
        // The file is closed before the message and the viewer, so the viewer opens a complete
        // file.
        OutputStream->close();
        OutputStream.reset();
    }
    if (!written) return; // nothing was made, so nothing to confirm or show
    if (Confirm)
        pdfbox(QStringLiteral("PDF file generated."), 0, QStringLiteral("Generated PDF file - ") + kVersion);
    if (View) {
        PDFFindViewer();
        // The path is one argument, absolute so that no viewer reads it as an option.
        if (!ViewerPath.isEmpty()) launcher_(ViewerPath, {QFileInfo(FilePath).absoluteFilePath()});
    }
}

// --- outlines ------------------------------------------------------------------------

int16_t lumPDF::PDFSetBookmark(const QString& title, int16_t level, double y) {
    // -1 stands for the current vertical position. The level is stored as given; PDFWriteOutlines
    // corrects it later.
    if (y == -1) y = CurrentY;
    BookmarkRecord b;
    b.Caption = title;
    b.Level = level;
    b.Y = y;
    b.Page = PageNumber;
    Bookmarks.push_back(b);
    BookmarkCount = static_cast<int>(Bookmarks.size());
    return 1;
}

// Links the flat bookmark list into a tree in a first pass, then writes it in a second, because an
// entry refers to neighbours that come after it. Levels 0, 1, 1, 0 give two top entries, the first
// with two children. With no bookmarks nothing is written and no number is used.
void lumPDF::PDFWriteOutlines() {
    const int n = static_cast<int>(Bookmarks.size());
    if (n == 0) return;
    std::vector<int> last; // index of the last bookmark seen at each level
    int prevLevel = 0;
    for (int i = 0; i < n; ++i) {
        BookmarkRecord& b = Bookmarks[i];
        // A level may rise by one step at most, and the first is at the top.
        int level = std::clamp<int>(b.Level, 0, i == 0 ? 0 : prevLevel + 1);
        b.Level = static_cast<int16_t>(level);
        if (level > 0) {
            // Clamping guarantees that this entry exists: levels 0, 3 are read as 0, 1, so a
            // parent level has been seen before its child.
            const int parent = last[level - 1];
            b.Parent = parent;
            // Overwritten by each further child, so the final one remains; First is set just on
            // stepping down, when the parent is the bookmark directly before.
            Bookmarks[parent].Last = i;
            Bookmarks[parent].HasLast = true;
            if (level > prevLevel) {
                Bookmarks[parent].First = i;
                Bookmarks[parent].HasFirst = true;
            }
        } else {
            // Index n stands for the root, which is written after the n bookmarks and so gets the
            // number base + n.
            b.Parent = n;
        }
        if (level <= prevLevel && i > 0) {
            const int sib = last[level];
            Bookmarks[sib].Next = i;
            Bookmarks[sib].HasNext = true;
            b.Prev = sib;
            b.HasPrev = true;
        }
        // Drops the deeper levels, so a later child cannot be joined to a sibling under an earlier
        // parent.
        last.resize(level + 1);
        last[level] = i;
        prevLevel = level;
    }
    // Bookmark i becomes object base + i. With 20 objects so far and four bookmarks, they take 21
    // to 24 and the root takes 25.
    const int base = ObjectNumber + 1;
    for (int i = 0; i < n; ++i) {
        const BookmarkRecord& b = Bookmarks[i];
        QByteArray o;
        PDFAppendLine(o, obj(++ObjectNumber));
        PDFAppendLine(o, QStringLiteral("<</Title (") + escapeText(b.Caption) + QLatin1Char(')'));
        PDFAppendLine(o, QStringLiteral("/Parent ") + ref(base + b.Parent));
        if (b.HasPrev) PDFAppendLine(o, QStringLiteral("/Prev ") + ref(base + b.Prev));
        if (b.HasNext) PDFAppendLine(o, QStringLiteral("/Next ") + ref(base + b.Next));
        if (b.HasFirst) PDFAppendLine(o, QStringLiteral("/First ") + ref(base + b.First));
        if (b.HasLast) PDFAppendLine(o, QStringLiteral("/Last ") + ref(base + b.Last));
        const int page = std::clamp<int>(b.Page, 1, PageNumber);
        // The stored position is in user units from the top, so it is scaled and subtracted from
        // the height of the page it belongs to.
        const double top = pageHeightOf(page) - b.Y * ScaleFactor;
        PDFAppendLine(o, QStringLiteral("/Dest [") + ref(PageObjects[page]) + QStringLiteral(" /XYZ 0 ") +
                             PDFFormatNumber(top, 2) + QStringLiteral(" null]"));
        PDFAppendLine(o, QStringLiteral("/Count 0>>"));
        PDFAppendLine(o, QStringLiteral("endobj"));
        PDFWriteBlock(o, true);
    }
    // From here the field carries the root's object number, which PDFWriteCatalog reads.
    BookmarkCount = ++ObjectNumber;
    QByteArray o;
    PDFAppendLine(o, obj(BookmarkCount));
    PDFAppendLine(o, QStringLiteral("<</Type /Outlines /First ") + ref(base));
    PDFAppendLine(o, QStringLiteral("/Last ") + ref(base + last[0]) + QStringLiteral(">>"));
    PDFAppendLine(o, QStringLiteral("endobj"));
    PDFWriteBlock(o, true);
}

// --- viewer ------------------------------------------------------------------------------

void lumPDF::PDFFindViewer() {
    if (ViewerFound) return;
    const QString program = ViewerProgram.isEmpty() ? QStringLiteral("xdg-open") : ViewerProgram;
    QString found;
    // A name with a slash is taken as a path and must be an executable file; a bare name is looked
    // up in the system's search path.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        if (fi.isFile() && fi.isExecutable()) found = fi.absoluteFilePath();
    } else {
        found = QStandardPaths::findExecutable(program);
    }
    if (found.isEmpty()) return;
    ViewerPath = found;
    ViewerFound = true;
}

} // namespace pdf

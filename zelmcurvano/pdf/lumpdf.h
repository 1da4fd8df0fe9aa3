#pragma once
// lumPDF: writes uncompressed PDF 1.3 documents page by page with the
// standard Type 1 faces (measured from .afm metric files, never embedded),
// lines, shapes, colours, a watermark, text, cells, web links, JPEG pictures
// and bookmarks. A caller creates the object, sets it up, names the file,
// then drives it: PDFBeginDoc, drawing, PDFEndPage / PDFNewPage, PDFEndDoc.
// A bad setting never stops the writer: it shows a box titled "... lumPDF
// 1.0" and goes on with a fallback value.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QFile;

namespace pdf {

// The producer text and the end of every box title.
inline const QString kVersion = QStringLiteral("lumPDF 1.0");

// An argument that a member may write back into, as the class takes its
// arguments by reference: bound to the caller's variable when given one,
// holding its own copy when given a value.
template <class T> class ByRef {
  public:
    ByRef(T& v) : p_(&v) {}
    ByRef(const T& v) : own_(v), p_(&own_) {}
    template <class U>
    requires(!std::is_same_v<std::decay_t<U>, T> && std::is_constructible_v<T, U&&>) ByRef(U&& v)
        : own_(std::forward<U>(v)), p_(&own_) {}
    ByRef(const ByRef&) = delete;
    ByRef& operator=(const ByRef&) = delete;
    T& get() { return *p_; }
    operator T&() { return *p_; }
    ByRef& operator=(const T& v) {
        *p_ = v;
        return *this;
    }

  private:
    T own_{};
    T* p_;
};

// A colour as the setters take it; ColorKind says which field counts:
// 1 HtmlColor "#rrggbb", 2 ColorValue 0x00BBGGRR, 3 Red/Green/Blue.
struct PDFColor {
    QString HtmlColor;
    int32_t ColorValue = 0;
    uint8_t Red = 0, Green = 0, Blue = 0;
    uint8_t ColorKind = 0;
};

// A polygon corner in user units.
struct PDFPoint {
    double X = 0, Y = 0;
};

// One JPEG picture: its header facts as texts and the file's bytes.
struct ImageRecord {
    QString Width, Height, ColorSpace, BitsPerComponent, Filter;
    QByteArray Data;
    QString DensityUnit, FileSize;
};

// One bookmark; the links are filled when the outlines are written.
struct BookmarkRecord {
    QString Caption;
    int16_t Level = 0;
    double Y = 0;
    int16_t Page = 0;
    bool HasPrev = false, HasNext = false, HasFirst = false, HasLast = false;
    int First = 0, Next = 0, Prev = 0, Last = 0;
    int Parent = 0;
};

// One link rectangle in page points (Y from the bottom, the top edge) and
// its address.
struct LinkRecord {
    double X = 0, Y = 0, W = 0, H = 0;
    QString Target;
};

class lumPDF {
  public:
    lumPDF();
    ~lumPDF();
    lumPDF(const lumPDF&) = delete;
    lumPDF& operator=(const lumPDF&) = delete;

    // --- object and settings ------------------------------------------------
    void PDFPathConfiguration(const QString& folder);
    void PDFSetViewerPreferences(int32_t prefs);
    void PDFWatermark(const QString& text);
    void PDFSetZoomMode(int32_t zoom);
    int16_t PDFGetZoomMode() const { return ZoomMode; }
    void PDFUseThumbs(bool on) { UseThumbs = on; }
    void PDFUseOutlines(bool on) { UseOutlines = on; }
    void PDFSetLayoutMode(int32_t mode);
    int16_t PDFGetLayoutMode() const { return LayoutMode; }
    void PDFSetUnit(int32_t unit);
    QString PDFGetUnit() const;
    void PDF_Orientation(int32_t orientation);
    void PDFFormatPage(int16_t format);
    int16_t PDFPageNumber() const { return PageNumber; }
    int16_t PDFNbPage() const;
    void PDFProducer(const QString& s) { Producer = s; }
    void PDFSubject(const QString& s) { Subject = s; }
    void PDFKeywords(const QString& s) { Keywords = s; }
    void PDFCreator(const QString& s) { Creator = s; }
    void PDFAuthor(const QString& s) { Author = s; }
    void PDFTitle(const QString& s) { Title = s; }
    // Names the output file ("\" read as "/") and creates it at once. A file
    // that cannot be created is reported in a box; the document is then
    // built but nothing is written.
    void PDFFileName(const QString& name);
    QString PDFGetFileName() const { return FileName; }
    void PDFConfirm(bool on) { Confirm = on; }
    void PDFView(bool on) { View = on; }
    void PDFPageHeight(double points);
    double PDFGetPageHeight() const;
    void PDFPageWidth(double points);
    double PDFGetPageWidth() const;
    void PDFSetLeftMargin(double m);
    double PDFGetLeftMargin() const { return LeftMargin; }
    void PDFSetRightMargin(double m);
    double PDFGetRightMargin() const { return RightMargin; }
    void PDFSetTopMargin(double m);
    double PDFGetTopMargin() const { return TopMargin; }
    void PDFSetBottomMargin(double m);
    double PDFGetBottomMargin() const { return BottomMargin; }
    void PDFSetCellMargin(double m);
    double PDFGetCellMargin() const { return CellMargin; }
    // right and bottom of -1 take left and top, written back.
    void PDFSetMargins(int16_t left, int16_t top, ByRef<int16_t> right = int16_t(-1),
                       ByRef<int16_t> bottom = int16_t(-1));
    int16_t PDFGetX() const;
    int16_t PDFGetY() const;
    void PDFInit();

    // --- lines, shapes, colours ---------------------------------------------
    void PDFSetLineStyle(int32_t style);
    void PDFSetLineWidth(double width) { LineWidth = width; }
    void PDFSetDrawMode(int32_t mode);
    void PDFDrawLineHor(double x, double y, double length);
    void PDFDrawLineVer(double x, double y, double length);
    void PDFDrawLine(double x1, double y1, double x2, double y2);
    void PDFDrawRectangle(double x, double y, double width, double height, const QString& link = {});
    // A height of 0 draws a circle and is written back as the width.
    void PDFDrawEllipse(double x, double y, double width, ByRef<double> height, const QString& link = {});
    // Index error 9 for an empty array.
    void PDFDrawPolygon(const std::vector<PDFPoint>& points);
    // Complete the record in place. A bad colour text or value raises error
    // 13 or 6 and leaves the colour as it was.
    void PDFSetTextColor(PDFColor& c);
    void PDFSetLineColor(PDFColor& c);
    void PDFSetDrawColor(PDFColor& c);
    PDFColor PDFGetTextColor() const { return TextColorRecord; }
    PDFColor PDFGetLineColor() const { return LineColorRecord; }
    PDFColor PDFGetDrawColor() const { return DrawColorRecord; }

    // --- fonts ----------------------------------------------------------------
    // family 0 Helvetica, 1 Courier, 2 Times, 3 Symbol, 4 ZapfDingbats; style
    // digits 1 italic, 2 bold, 3 underline. A face without a metric file falls
    // back, after a box, to one that has one.
    void PDFSetFont(int32_t family, int16_t size, int32_t style);
    void PDFLoadAfm(const QString& folder);
    // Width in points; an empty face means the current one (written back).
    // Error 53 when the face has no metric file.
    double PDFGetStringWidth(const QString& text, ByRef<QString> face, ByRef<int16_t> size);

    // --- text, links, cells ---------------------------------------------------
    void PDFSetAlignement(int32_t n);
    QString PDFGetAlignement() const;
    // Writes the underlined text and records its rectangle; an empty url
    // takes the text (written back).
    void PDFLink(ByRef<double> x, ByRef<double> y, const QString& text, ByRef<QString> url = QString());
    double PDFTextHeight() const { return FontSize * ScaleFactor; }
    void PDFSetRotation(double angle) { Rotation = -angle; }
    // A coordinate of 0 takes the current position (written back).
    void PDFTextOut(const QString& text, ByRef<double> x = 0.0, ByRef<double> y = 0.0);
    void PDFSetBorder(int32_t n);
    void PDFSetFill(int16_t f) { Fill = (f == -1); }
    void PDFCell(const QString& text, double x, double y, double w, double h);

    // --- images ---------------------------------------------------------------
    double PDFImageWidth(const QString& file);
    double PDFImageHeight(const QString& file);
    // A width or height of 0 is computed from the picture (written back).
    void PDFImage(const QString& file, double x, double y, ByRef<double> w = 0.0, ByRef<double> h = 0.0,
                  const QString& link = {});

    // --- document -------------------------------------------------------------
    void PDFBeginDoc();
    void PDFEndDoc();
    void PDFEndPage();
    void PDFNewPage();

    // --- bookmarks ------------------------------------------------------------
    // y of -1 is the current position.
    int16_t PDFSetBookmark(const QString& title, int16_t level, double y = -1);

    // --- viewer -----------------------------------------------------------------
    // The viewer started by PDFView: a program name looked up on the PATH or
    // a path; empty means xdg-open.
    void PDFSetViewerProgram(const QString& program) { ViewerProgram = program; }
    // Starts a program detached, without a shell; tests record instead.
    using Launcher = std::function<bool(const QString& program, const QStringList& args)>;
    void setLauncher(Launcher l) { launcher_ = std::move(l); }

    // --- numbers ----------------------------------------------------------------
    // Fixed decimals, a point as separator whatever the locale, no grouping.
    static QString PDFFormatNumber(double v, int decimals);
    static QString PDFPadOffset(int64_t n);

    // --- state (read by callers and tests; set it through the members) ----
    QString PathConfiguration, FileName, FilePath, ViewerPath, ViewerProgram;
    bool ViewerFound = false;
    double ScaleFactor = 72.0 / 2.54;
    int16_t CurrentPage = 1;
    std::vector<float> PageWidths, PageHeights; // 1-based, entry 0 unused
    std::vector<int16_t> PageOrientations;
    double CurrentX = 0, CurrentY = 0;
    int16_t LeftMargin = 1, TopMargin = 1, RightMargin = 1, BottomMargin = 1;
    int16_t CellMargin = 3, DefaultMargin = 1;
    int16_t ZoomMode = 0, LayoutMode = 0, ViewerPreferences = 0;
    bool ViewerPreferencesSet = false, UseThumbs = false, UseOutlines = false;
    bool WatermarkSet = false;
    QString WatermarkText;
    bool Confirm = false, View = false;
    QString Title, Author, Creator, Keywords, Subject, Producer;

    QString TextColor, LineColor, DrawColor;
    PDFColor TextColorRecord, LineColorRecord, DrawColorRecord;
    QString LineStyle, DrawMode;
    double LineWidth = 0.567;

    bool Underline = false, Bold = false, Italic = false;
    QString FontName, FontKey;
    int16_t FontSize = 0;
    QStringList AfmFonts;
    std::vector<int> FontObjects; // 1-based
    int FontIndex = 1, FontObjectCount = 0;

    double Rotation = 0;
    QString Alignment, Border = QStringLiteral("0");
    bool Fill = false;
    double WordSpacing = 0;

    QString LinkText, LinkObject;
    int32_t LinkWidth = 0;
    double LinkX = 0, LinkY = 0;
    bool ImageLink = false;
    std::map<int, std::vector<LinkRecord>> Links; // by page: links 1..n
    std::vector<bool> PageHasLinks;               // 1-based
    std::vector<int16_t> PageLinkCounts;          // 1-based
    int16_t LinkCount = 0;

    std::vector<ImageRecord> Images; // 1-based
    int16_t ImageCount = 0;
    double ImageWidth = 0, ImageHeight = 0;

    std::vector<BookmarkRecord> Bookmarks;
    int BookmarkCount = 0;

    QByteArray PageContent, ObjectText; // Windows-1252 bytes
    int ObjectNumber = 0, ObjectIndex = 1, PageIndex = 1;
    int64_t ByteCount = 0;
    std::vector<int64_t> ObjectOffsets; // 1-based
    int StreamHeaderLength = 0;
    int16_t PageNumber = 0, PagesWritten = 0;
    int PagesObject = 0, ResourcesObject = 0, CatalogObject = 0;
    std::vector<int> ContentObjects, PageObjects; // 1-based

  private:
    // drawing
    QString PDFLineStylePattern(int32_t style);
    QString pt(double x, double y) const;                     // user point -> "X Y" in page points
    void putPoint(QByteArray& out, double x, double y) const; // the same, appended
    void putWidthLine(const char* op);                        // "<w> w" and the operator, a line
    // The lines of a straight line between its two marker lines.
    void straightLine(const char* begin, const char* end, double x1, double y1, double x2, double y2);
    void deriveDrawColour(); // DrawColor from LineColor, as the two straight lines do
    void PDFMoveTo(double x, double y);
    void PDFLineTo(double x, double y);
    QString PDFCurveOperator(double x1, double y1, double x2, double y2, double x3, double y3) const;
    void drawModeColours(); // the colour lines that begin a shape
    const char* paintOp(bool rectangle) const;
    void setColour(PDFColor& c, const QString& target);
    void PDFDrawWatermark();
    void PDFTextOutRotated(double x, double y, const QString& text, double angle);
    // text
    void PDFRotationMatrix(double angle, double x, double y);
    int fontResource() const;    // 1-based resource of FontKey, 0 when none
    QString measureFace() const; // the face whose metrics size the current text
    static QString escapeText(const QString& s);
    // x, y in user units; the width and height in points, as they were measured.
    void PDFAddLink(double x, double y, double w, double h, const QString& text, const QString& url);
    void PDFObjectLink(const QString& url, const QString& kind, double x, double y);
    void PDFCellLine(const QString& s, double x, double y, double w, double h, const QString& url);
    static int16_t PDFCountOccurrences(const QString& text, const QString& part);
    // fonts
    QString PDFUnderlineRect(int16_t mode, const QString& text, double x, double y);
    const std::array<int, 256>& widthTable(const QString& face);
    void PDFWriteFonts();
    // images
    bool imageNameOk(const QString& file);
    void PDFReadJpeg(const QString& file, ImageRecord& rec, bool& ok);
    void PDFWriteImage(int i);
    // file
    void PDFAppendLine(QByteArray& text, const QString& line);
    void PDFAppendLine(QByteArray& text, const char* line); // a line of plain ASCII
    void PDFWriteBlock(const QByteArray& text, bool record);
    void PDFWriteHeader();
    void PDFWriteInfo();
    void PDFBeginStream();
    void closeStream(bool markers);
    void PDFWritePages();
    void PDFWriteResources();
    void PDFWritePage(int p);
    void PDFWriteCatalog();
    void PDFWriteXref();
    void PDFWriteOutlines();
    void PDFFindViewer();
    float pageWidthOf(int p) const;
    float pageHeightOf(int p) const;
    void resizePages(int n);
    double pageH() const; // height of the current page in points

    std::unique_ptr<QFile> OutputStream;
    QHash<QString, std::array<int, 256>> widthCache_;
    QString lastWidthFace_, lastWidthFolder_; // of lastWidths_: a run of texts skips the lookup
    const std::array<int, 256>* lastWidths_ = nullptr;
    QString drawFromLine_, drawFromLineResult_; // the last DrawColor derived from a LineColor
    QHash<int, QString> colourTexts_;           // colour operators made, by stroke flag and components
    Launcher launcher_;
};

// The metric folder of an installation: afm in the share folder
// ($ZELM_SHARE_DIR, else share/zelmcurvano beside the binaries).
QString defaultAfmFolder();

// The writer's message box: text, style (buttons + icon), title.
void pdfbox(const QString& text, int16_t style, const QString& title);

} // namespace pdf

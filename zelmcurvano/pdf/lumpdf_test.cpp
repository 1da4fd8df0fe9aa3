// The writer's members one by one: settings and their fallbacks, drawing,
// colours, text, links, cells, fonts and JPEG headers.
#include "zelmcurvano/pdf/lumpdf.h"
#include "zelmcurvano/pdf/pdf_testutil.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using pdf::lumPDF;
using pdf::testutil::lines;

namespace {

// Ties each test to the metric files and to a scripted message box. A failed assertion in SetUp
// keeps the test body from running, so missing files show up as one clear message.
class PdfTest : public testsupport::StateTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pdf::testutil::haveMetrics())
            << "no metric files in " << pdf::testutil::afmDir().toStdString();
    }
    // Any box not expected by a test fails it.
    rt::Script<rt::MessageRequest, int16_t> box{rt::messageSeam()};
};

// Widths as the metric file gives them, read here independently of the writer.
std::map<int, int> afmWidths(const QString& face) {
    // Collects character code to width, so the line "C 65 ; WX 667 ;" becomes w[65] = 667.
    // Unencoded glyphs carry the code -1, which the pattern does not match, and they stay out of
    // the map.
    std::map<int, int> w;
    const QString text =
        QString::fromLatin1(pdf::testutil::readAll(QDir(pdf::testutil::afmDir()).filePath(face + ".afm")));
    static const QRegularExpression re(QStringLiteral("^C (\\d+) ; WX (\\d+) ;"),
                                       QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        w[m.captured(1).toInt()] = m.captured(2).toInt();
    }
    return w;
}

TEST_F(PdfTest, NewObjectHasTheDefaults) {
    lumPDF p;
    EXPECT_EQ(p.PDFGetUnit(), "cm");
    // The page size is held as a float, so the expected value must be widened from a float too;
    // the double 595.28 would differ by more than the comparison allows.
    EXPECT_DOUBLE_EQ(p.PDFGetPageWidth(), double(595.28f));
    EXPECT_DOUBLE_EQ(p.PDFGetPageHeight(), 841.8900146484375);
    EXPECT_EQ(p.PDFGetLeftMargin(), 1);
    EXPECT_EQ(p.PDFGetBottomMargin(), 1);
    EXPECT_EQ(p.PDFGetCellMargin(), 3);
    EXPECT_EQ(p.PDFGetX(), 1);
    EXPECT_EQ(p.PDFGetY(), 1);
    // The faces are there without a call to PDFLoadAfm, which later tests rely on.
    EXPECT_EQ(p.AfmFonts.size(), 14);
    EXPECT_EQ(p.PathConfiguration, pdf::testutil::afmDir());
}

TEST_F(PdfTest, UnitsPagesMarginsAndViewerSettings) {
    lumPDF p;
    p.PDFSetUnit(0);
    EXPECT_EQ(p.PDFGetUnit(), "pt");
    p.PDFSetUnit(1);
    EXPECT_EQ(p.PDFGetUnit(), "mm");

    struct Case {
        int16_t format;
        std::vector<int> turns;
        float w, h;
        int16_t orientation;
    };
    // Turning with 0 swaps the sides each time, so two turns bring 595 by 842 back, while turning
    // with 1 leaves an upright page alone. The last row makes no turn and shows the orientation a
    // format starts with.
    for (const Case& c : std::vector<Case>{{1, {0}, 1191, 842, 0},
                                           {0, {0, 0}, 595, 842, 0},
                                           {0, {1}, 595, 842, 1},
                                           {3, {0}, 792, 612, 0},
                                           {4, {}, 612, 1008, 1}}) {
        lumPDF q;
        q.PDFFormatPage(c.format);
        for (int t : c.turns) q.PDF_Orientation(t);
        EXPECT_EQ(q.PageWidths[1], c.w) << c.format;
        EXPECT_EQ(q.PageHeights[1], c.h) << c.format;
        EXPECT_EQ(q.PageOrientations[1], c.orientation) << c.format;
    }

    int16_t right = -1, bottom = -1;
    // The right and bottom margins take over the left and top values and are handed back through
    // the last two arguments.
    p.PDFSetMargins(2, 3, right, bottom);
    EXPECT_EQ(right, 2);
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(p.PDFGetRightMargin(), 2);
    EXPECT_EQ(p.PDFGetBottomMargin(), 3);
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value 40000 does not
    // fit in 16 bits and has to raise an error.
    p.PDFSetLeftMargin(2.5);
    EXPECT_EQ(p.PDFGetLeftMargin(), 2);
    p.PDFSetLeftMargin(3.5);
    EXPECT_EQ(p.PDFGetLeftMargin(), 4);
    EXPECT_THROW(p.PDFSetLeftMargin(40000), rt::Error);

    p.PDFSetZoomMode(150);
    EXPECT_EQ(p.PDFGetZoomMode(), 150);
    EXPECT_THROW(p.PDFSetZoomMode(70000), rt::Error);
    p.PDFSetAlignement(3);
    EXPECT_EQ(p.PDFGetAlignement(), "Left");
    p.PDFSetAlignement(0);
    EXPECT_EQ(p.PDFGetAlignement(), "Center");
}

// Every rejected setting: its box, then its fallback.
TEST_F(PdfTest, BadSettingsShowTheirBoxAndFallBack) {
    QTemporaryDir tmp;
    const QString small = tmp.filePath("small.jpg");
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // At 100 bytes the file lies under the reader's minimum of 250, so it is refused before
        // any marker is looked at.
        f.write(QByteArray(100, 'x'));
    }
    const QString badMarker = tmp.filePath("bad.jpg");
    {
        QByteArray b = pdf::testutil::readAll(
            pdf::testutil::makeJpeg(tmp.filePath("ok.jpg"), 64, 48, Qt::red, Qt::blue));
        // Breaking the last byte spoils only the closing FFD9, which leaves the end marker as the
        // sole reason for refusal.
        b[b.size() - 1] = 0;
        QFile f(badMarker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    const QString density = tmp.filePath("density.jpg");
    {
        QByteArray b = pdf::testutil::readAll(tmp.filePath("ok.jpg"));
        // The unit byte is addressed by position, which is right only if the E0 segment directly
        // follows the opening marker.
        ASSERT_EQ(b.mid(2, 2), QByteArray("\xFF\xE0"));
        // The value 3 is the first one above the valid units 0 to 2.
        b[2 + 11] = 3;
        QFile f(density);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Builds a colour by value; the rows keep it in a local variable because the setters write
    // back into their argument.
    auto colour = [](uint8_t kind, QString html) {
        pdf::PDFColor c;
        c.ColorKind = kind;
        c.HtmlColor = html;
        return c;
    };
    // One rejected setting: act has to raise exactly one box with this title and text, and check
    // then looks at the fallback.
    struct Row {
        const char* name;
        QString title, text;
        std::function<void(lumPDF&)> act, check;
    };
    const std::vector<Row> rows = {
        {"layout", "Layout Mode - lumPDF 1.0",
         "Layout incorrect : 7.\r\nLayout will be set to simple single page.",
         [](lumPDF& p) { p.PDFSetLayoutMode(7); }, [](lumPDF& p) { EXPECT_EQ(p.PDFGetLayoutMode(), 0); }},
        {"unit", "Error in measurement unit - lumPDF 1.0",
         "Incorrect Unit of Measure : 7.\r\nUsing centimeter ",
         [](lumPDF& p) {
             // Centimetres are also the default, so another unit is set first; otherwise the check
             // would pass even if the fallback did nothing.
             p.PDFSetUnit(0);
             p.PDFSetUnit(7);
         },
         [](lumPDF& p) { EXPECT_EQ(p.PDFGetUnit(), "cm"); }},
        {"orientation", "Error in orientation - lumPDF 1.0",
         "Orientation set incorrectly: 5.\r\nOrientation set to portrait.",
         [](lumPDF& p) { p.PDF_Orientation(5); },
         [](lumPDF& p) {
             EXPECT_EQ(p.PageWidths[1], 595.0f);
             EXPECT_EQ(p.PageOrientations[1], 1);
         }},
        {"format", "Format Page - lumPDF 1.0", "Format page set incorrectly : 9.\r\nFormat page set to A4.",
         [](lumPDF& p) {
             // Starts from a different format for the same reason: a new object already has the A4
             // height.
             p.PDFFormatPage(3);
             p.PDFFormatPage(9);
         },
         [](lumPDF& p) { EXPECT_EQ(p.PageHeights[1], 841.89f); }},
        {"line style", "Line Style - lumPDF 1.0",
         "Line style set incorrectly : 9.\r\nLine style set to solid.",
         [](lumPDF& p) { p.PDFSetLineStyle(9); }, [](lumPDF& p) { EXPECT_EQ(p.LineStyle, "[] 0 d"); }},
        {"draw mode", "Object Rectangle - lumPDF 1.0",
         "Draw Mode set incorrectly : 5.\r\nDraw mode set to normal",
         [](lumPDF& p) {
             // Mode 1 comes first so that the empty DrawMode can only result from the fallback.
             p.PDFSetDrawMode(1);
             p.PDFSetDrawMode(5);
         },
         [](lumPDF& p) { EXPECT_EQ(p.DrawMode, ""); }},
        {"text colour", "Text Color lumPDF 1.0", "Invalid HTMl color setff0000.\r\nSet color to  black.",
         [&](lumPDF& p) {
             // The digits are valid, but the leading # is missing, and that alone makes the colour
             // invalid.
             auto c = colour(1, "ff0000");
             p.PDFSetTextColor(c);
         },
         [](lumPDF& p) { EXPECT_EQ(p.TextColor, "0.000 0.000 0.000 rg"); }},
        {"line colour", "Line Color - lumPDF 1.0",
         "Invalid line color set red.\r\nSetting line color to black.",
         [&](lumPDF& p) {
             auto c = colour(1, "red");
             p.PDFSetLineColor(c);
         },
         [](lumPDF& p) { EXPECT_EQ(p.LineColor, "0.000 0.000 0.000 RG"); }},
        {"draw colour", "Draw Color - lumPDF 1.0", "Invalid Draw Color set x.\r\nUsing black.",
         [&](lumPDF& p) {
             auto c = colour(1, "x");
             p.PDFSetDrawColor(c);
         },
         [](lumPDF& p) { EXPECT_EQ(p.DrawColor, "0.000 0.000 0.000 rg"); }},
        {"colour kind", "", "erreur de paramêtre couleur",
         [&](lumPDF& p) {
             // The text is a good colour, so the unknown kind 9 is what leads to black.
             auto c = colour(9, "#ffffff");
             p.PDFSetDrawColor(c);
         },
         [](lumPDF& p) { EXPECT_EQ(p.DrawColor, "0.000 0.000 0.000 rg"); }},
        {"alignment", "Alignment - lumPDF 1.0", "Invalid alignment set. : 8.\r\nUsing left alignment.",
         [](lumPDF& p) { p.PDFSetAlignement(8); }, [](lumPDF& p) { EXPECT_EQ(p.Alignment, "L"); }},
        {"font family", "Font name - lumPDF 1.0",
         "Font name set incorrectly : 7.\r\nFont set to Times New Roman.",
         [](lumPDF& p) { p.PDFSetFont(7, 12, 2); },
         [](lumPDF& p) {
             // Style 2 asked for bold, yet an unknown family ignores the style and gives the plain
             // Times face. The size is kept all the same.
             EXPECT_EQ(p.FontKey, "Times-Roman");
             EXPECT_FALSE(p.Bold);
             EXPECT_EQ(p.FontSize, 12);
         }},
        {"face without metrics", "Font name - lumPDF 1.0",
         "No metric file for font : Symbol-Bold.\r\nFont set to Symbol.",
         [](lumPDF& p) { p.PDFSetFont(3, 9, 2); },
         [](lumPDF& p) {
             // The family's plain face is tried before Helvetica, so the text stays in the symbol
             // encoding.
             EXPECT_EQ(p.FontKey, "Symbol");
             EXPECT_EQ(p.FontSize, 9);
         }},
        {"image without extension", "Image File - lumPDF 1.0",
         "File picture does not have an extension\r\nInvalid filename specified.",
         [](lumPDF& p) { EXPECT_EQ(p.PDFImageWidth("picture"), 0); }, [](lumPDF&) {}},
        {"image not jpeg", "Image File - lumPDF 1.0",
         "Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image in "
         "PDF file.",
         [](lumPDF& p) { EXPECT_EQ(p.PDFImageHeight("photo.JPG"), 0); }, [](lumPDF&) {}},
        {"small file", "File Image - lumPDF 1.0", "File Image is non JPEG\r\nCannot add image to PDF file.",
         [&](lumPDF& p) { EXPECT_EQ(p.PDFImageWidth(small), 0); }, [](lumPDF&) {}},
        {"missing file", "File Image - lumPDF 1.0", "File Image is non JPEG\r\nCannot add image to PDF file.",
         [&](lumPDF& p) { EXPECT_EQ(p.PDFImageWidth(tmp.filePath("none.jpg")), 0); }, [](lumPDF&) {}},
        {"bad marker", "File Image - lumPDF 1.0", "Invalid JPEG marker\r\nCannot add iamge to PDF file.",
         [&](lumPDF& p) { EXPECT_EQ(p.PDFImageWidth(badMarker), 0); }, [](lumPDF&) {}},
        {"density", "File Image - lumPDF 1.0",
         "Invalid image resolution3Valid resolution is: 0, 1, 2.\r\nCannot add image to PDF file.",
         [&](lumPDF& p) {
             p.PDFBeginDoc();
             // The content is copied after PDFBeginDoc, so that whatever the document start writes
             // does not count as a change made by the refused picture.
             const QByteArray before = p.PageContent;
             p.PDFImage(density, 1, 1, 2.0, 2.0);
             EXPECT_EQ(p.PageContent, before);
             EXPECT_EQ(p.ImageCount, 0);
         },
         [](lumPDF&) {}},
        {"font folder", "", "répertoire des fonts introuvable",
         [&](lumPDF& p) { p.PDFLoadAfm(tmp.filePath("nofolder")); },
         [](lumPDF& p) { EXPECT_EQ(p.AfmFonts.size(), 14); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        lumPDF p;
        // Each row gets its own script and its own writer, so the number of requests starts at
        // zero and no setting carries over.
        rt::Script<rt::MessageRequest, int16_t> s(rt::messageSeam());
        s.expect(r.text, 1);
        r.act(p);
        // An assertion rather than an expectation, because the lines below index the first
        // request.
        ASSERT_EQ(s.requests().size(), 1u);
        EXPECT_EQ(s.requests()[0].text, r.text);
        EXPECT_EQ(s.requests()[0].title, r.title);
        // Titled rows are expected to show the critical icon and untitled ones no icon.
        EXPECT_EQ(s.requests()[0].style[1], r.title.isEmpty() ? 0 : 'a') << "critical icon";
        r.check(p);
    }
}

TEST_F(PdfTest, LinesShapesAndTheirCurrentPosition) {
    lumPDF p;
    p.PDFBeginDoc();
    // Drops what the document start has written, so that the lines compared below come from the
    // drawing call alone.
    p.PageContent.clear();
    p.PDFDrawLine(1, 1, 3, 1);
    // In centimetres one unit is 72 / 2.54 = 28.35 points, and y runs down from the top: 841.89 -
    // 28.35 = 813.54.
    EXPECT_EQ(lines(p.PageContent), (QStringList{"%DEBUT_LN/%", "", "28.35 813.54 m", "85.04 813.54 l", "0 G",
                                                 "16.07 w S", "%FIN_LN/%"}));
    EXPECT_EQ(p.PDFGetX(), 3);

    pdf::PDFColor red;
    red.ColorKind = 3;
    red.Red = 255;
    p.PDFSetLineColor(red);
    p.PDFDrawLineHor(1, 2, 1);
    // Only the line colour was set, yet after the horizontal line the draw colour is red as well;
    // the filled rectangle below depends on it.
    EXPECT_EQ(p.DrawColor, "1.000 0.000 0.000 rg");

    // Rectangle in fill mode: draw colour first, "re f", white text after.
    p.PDFSetDrawMode(1);
    p.PageContent.clear();
    p.PDFDrawRectangle(1, 1, 2, 1);
    QStringList l = lines(p.PageContent);
    EXPECT_EQ(l[1], "1.000 0.000 0.000 rg");
    // The height is negative because the rectangle hangs down from its upper edge.
    EXPECT_EQ(l[3], "28.35 813.54 56.69 -28.35 re f");
    EXPECT_EQ(p.TextColor, "1.000 1.000 1.000 rg");
    EXPECT_EQ(p.CurrentY, 2);

    // Ellipse: height 0 makes a circle and is written back.
    p.PDFSetTextColor(red);
    double h = 0;
    p.PageContent.clear();
    p.PDFDrawEllipse(2, 2, 4, h);
    EXPECT_EQ(h, 4);
    l = lines(p.PageContent);
    EXPECT_TRUE(l.last().endsWith(" w h f")) << l.last().toStdString();
    // The outline consists of four Bézier curves.
    EXPECT_EQ(l.filter(QRegularExpression(" c$")).size(), 4);
    EXPECT_EQ(p.TextColor, "1.000 1.000 1.000 rg");
    EXPECT_EQ(p.CurrentX, 2);
    EXPECT_EQ(p.CurrentY, 4);

    p.PDFSetDrawMode(0);
    p.PageContent.clear();
    const double x = p.CurrentX;
    p.PDFDrawPolygon({{1, 1}, {2, 1}, {2, 2}});
    l = lines(p.PageContent);
    EXPECT_EQ(l.filter(QRegularExpression(" m$")).size(), 1);
    // Three points give one move and three lines, one line more than is needed to reach the other
    // two points.
    EXPECT_EQ(l.filter(QRegularExpression(" l$")).size(), 3);
    EXPECT_EQ(l[l.size() - 2], "16.07 w s");
    EXPECT_EQ(p.CurrentX, x);
    // An empty list has no starting point and raises an error instead of drawing nothing.
    EXPECT_THROW(p.PDFDrawPolygon({}), rt::Error);

    struct Style {
        int unit, style;
        QString line;
    };
    // Dash lengths follow the unit and lose their fraction: 8 points become 8 * 28.35 = 226.8 in
    // centimetres, written as 226.
    for (const Style& s : {Style{0, 1, "[16 8 ] 0 d"}, Style{0, 2, "[8 7 2 7 ] 0 d"},
                           Style{2, 1, "[453 226 ] 0 d"}, Style{0, 3, "[8 4 2 4 2 4 ] 0 d"}}) {
        p.PDFSetUnit(s.unit);
        p.PDFSetLineStyle(s.style);
        EXPECT_EQ(p.LineStyle, s.line);
    }
}

TEST_F(PdfTest, ColoursFromEachKindAndTheirErrors) {
    lumPDF p;
    pdf::PDFColor c;
    c.ColorKind = 1;
    c.HtmlColor = "#ff8000";
    p.PDFSetTextColor(c);
    // Each pair of digits is divided by 255: hex 80 is 128, which gives 0.502.
    EXPECT_EQ(p.TextColor, "1.000 0.502 0.000 rg");
    EXPECT_EQ(p.PDFGetTextColor().HtmlColor, "#ff8000");

    c = {};
    c.ColorKind = 2;
    // As a number, a colour has red in its lowest byte, so 255 is pure red and not blue.
    c.ColorValue = 255;
    p.PDFSetLineColor(c);
    EXPECT_EQ(p.LineColor, "1.000 0.000 0.000 RG");
    // The setter leaves the finished operator in the caller's record, which is why c is cleared
    // before each new use.
    EXPECT_EQ(c.HtmlColor, "1.000 0.000 0.000 RG");

    c = {};
    c.ColorKind = 1;
    c.HtmlColor = "#12345678";
    p.PDFSetDrawColor(c);
    // Of eight digits the last six count: 34, 56 and 78 are 52, 86 and 120, divided by 255.
    EXPECT_EQ(p.DrawColor, "0.204 0.337 0.471 rg");

    // A bad colour stops the setter and keeps the colour in force.
    c.HtmlColor = "#zz0000";
    EXPECT_THROW(p.PDFSetDrawColor(c), rt::Error);
    c = {};
    c.ColorKind = 2;
    // One above FFFFFF, the largest value three colour bytes can hold.
    c.ColorValue = 0x1000000;
    try {
        p.PDFSetDrawColor(c);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errOverflow); }
    // Neither of the two failures has touched the colour set before them.
    EXPECT_EQ(p.DrawColor, "0.204 0.337 0.471 rg");
}

TEST_F(PdfTest, TextObjectsEscapingRotationAndUnderline) {
    lumPDF p;
    p.PDFBeginDoc();
    p.PDFSetFont(0, 12, 0);
    const double k = p.ScaleFactor;
    const double H = p.PDFGetPageHeight();
    p.PageContent.clear();
    double x = 2, y = 3;
    p.PDFTextOut("Hello", x, y);
    const auto N2 = [](double v) { return lumPDF::PDFFormatNumber(v, 2); };
    // The font number is the face's place in AfmFonts plus one, the same count PDFWriteFonts uses;
    // the two have to agree or the page would name another face.
    EXPECT_EQ(lines(p.PageContent),
              (QStringList{"q 0 g ", "%DEBUT_TEXT/%", "BT", N2(3 * k) + " " + N2(H - 3 * k) + " Td",
                           "/F" + QString::number(p.AfmFonts.indexOf("Helvetica") + 1) + " 12.00 Tf",
                           "(Hello) Tj", "ET", "Q", "%FIN_TEXT/%"}));
    // The position moves on by the text's width as measured and, on the next line, by the font
    // size: 3 + 12 = 15.
    EXPECT_DOUBLE_EQ(p.CurrentX, 2 + p.PDFGetStringWidth("Hello", QString(), p.FontSize));
    EXPECT_EQ(p.CurrentY, 15);

    // x = 0 starts at the current position, and the caller learns it.
    double x0 = 0, y0 = 0;
    const double cx = p.CurrentX;
    p.PDFTextOut("a\\(b)c", x0, y0);
    EXPECT_EQ(x0, cx);
    EXPECT_EQ(y0, 15);
    // Backslash and parentheses would end or alter a PDF string, so each gets a backslash; the C++
    // literal doubles every one of them again.
    EXPECT_TRUE(lines(p.PageContent).contains("(a\\\\\\(b\\)c) Tj"));
    EXPECT_DOUBLE_EQ(p.CurrentX, cx + p.PDFGetStringWidth("a\\(b)c", QString(), p.FontSize));

    // One rotated text, then an upright one again.
    p.PageContent.clear();
    p.PDFSetRotation(30);
    p.PDFTextOut("r", 1.0, 1.0);
    QStringList l = lines(p.PageContent);
    ASSERT_EQ(l.filter(" Tm").size(), 1);
    // The matrix holds cosine, sine, minus sine and cosine of 30 degrees, then the position. It
    // takes the place of the Td operator.
    EXPECT_TRUE(l.filter(" Tm")[0].startsWith("0.86602 0.50000 -0.50000 0.86602 28.35 "));
    EXPECT_TRUE(l.filter(" Td").isEmpty());
    p.PageContent.clear();
    p.PDFTextOut("s", 1.0, 1.0);
    // The rotation has been used up by the text before, so this one is placed with Td again.
    EXPECT_EQ(lines(p.PageContent).filter(" Td").size(), 1);

    // The underline comes after ET and before Q, for one text only.
    p.PDFSetFont(0, 12, 3);
    p.PageContent.clear();
    p.PDFTextOut("under", 1.0, 1.0);
    l = lines(p.PageContent);
    // The nine lines of a plain text plus the bar.
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[6], "ET");
    EXPECT_TRUE(l[7].endsWith(" re f"));
    EXPECT_FALSE(p.Underline);

    p.PDFSetUnit(0);
    EXPECT_EQ(p.PDFTextHeight(), 12);
    p.PDFSetUnit(2);
    // The size is multiplied by the unit's scale: 12 * 28.3465 = 340.16.
    EXPECT_NEAR(p.PDFTextHeight(), 340.16, 0.01);

    // With no size set, the first text takes 10.
    lumPDF q;
    q.PDFBeginDoc();
    q.PDFTextOut("", 1.0, 1.0);
    EXPECT_TRUE(lines(q.PageContent).contains("/F1 10.00 Tf"));
    EXPECT_TRUE(lines(q.PageContent).contains("() Tj"));
    // An empty text still writes its text object but does not move the position.
    EXPECT_EQ(q.CurrentX, 1);
}

TEST_F(PdfTest, LinksAreRecordedPerPage) {
    lumPDF p;
    // In points the scale is 1, so the recorded rectangles can be compared with the arguments
    // directly.
    p.PDFSetUnit(0);
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 0);
    double x = 20, y = 30;
    QString url;
    p.PDFLink(x, y, "https://example.org/a", url);
    // With no target given, the link's text serves as the target and is handed back.
    EXPECT_EQ(url, "https://example.org/a");
    p.PDFLink(40.0, 50.0, "second", QString("https://example.org/b"));
    // Pages are counted from 1 and the links of a page from 0.
    const auto& r = p.Links[1][0];
    EXPECT_EQ(r.X, 20);
    EXPECT_EQ(r.Y, p.PDFGetPageHeight() - 30);
    // The fraction of the width is dropped.
    EXPECT_EQ(r.W, std::floor(p.PDFGetStringWidth("https://example.org/a", QString(), int16_t(10))));
    EXPECT_EQ(r.H, 10);
    EXPECT_EQ(p.Links[1][1].Target, "https://example.org/b");
    EXPECT_FALSE(p.Underline);
    EXPECT_TRUE(p.LinkObject.isEmpty());

    p.PDFEndPage();
    p.PDFNewPage();
    p.PDFEndPage();
    p.PDFNewPage();
    p.PDFLink(1.0, 1.0, "third");
    // Entry 0 stands for no page, and page 2, which has no links, still needs its entry or page 3
    // would be shifted.
    EXPECT_EQ(p.PageHasLinks, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(p.PageLinkCounts, (std::vector<int16_t>{0, 2, 0, 1}));

    // An image link covers the picture and leaves the text colour blue.
    QTemporaryDir tmp;
    const QString jpg = pdf::testutil::makeJpeg(tmp.filePath("l.jpg"), 80, 60, Qt::red, Qt::green);
    p.PDFImage(jpg, 10, 20, 40.7, 30.2, "https://example.org/img");
    // This is the second link of page 3, after the text link "third". Its size of 40.7 by 30.2
    // loses its fractions.
    const auto& img = p.Links[3][1];
    EXPECT_EQ(img.W, 40);
    EXPECT_EQ(img.H, 30);
    EXPECT_EQ(img.Target, "https://example.org/img");
    EXPECT_EQ(p.TextColor, "0.000 0.000 1.000 rg");
}

TEST_F(PdfTest, CellsBreakLinesAndStrokeBorders) {
    lumPDF p;
    p.PDFSetUnit(0);
    // Without a margin, and in points, the whole cell width is there for text, so 36 holds exactly
    // six Courier characters.
    p.PDFSetCellMargin(0);
    p.PDFBeginDoc();
    p.PDFSetFont(1, 10, 0); // Courier: 6 points a character at size 10
    auto texts = [&] {
        QStringList t;
        for (const QString& l : lines(p.PageContent))
            if (l.endsWith(") Tj")) t << l.mid(1, l.size() - 5);
        return t;
    };
    // A break at a blank drops the blank; a word wider than the cell is cut.
    p.PageContent.clear();
    p.PDFCell("abc defgh ijklmnopqrstu", 10, 10, 36, 12);
    // The first two words together need nine characters and are broken at the blank; the last has
    // 13 letters and is cut into 6, 6 and 1.
    EXPECT_EQ(texts(), (QStringList{"abc", "defgh", "ijklmn", "opqrst", "u"}));
    EXPECT_EQ(p.CurrentY, 10 + 5 * 12);

    // Line breaks end lines; a break at the end does not count.
    p.PageContent.clear();
    p.PDFCell("one\r\ntwo\nthree\r\n", 10, 10, 300, 12);
    EXPECT_EQ(texts(), (QStringList{"one", "two", "three"}));

    // A frame: LRT on the first line, LR between, LRB on the last.
    p.PDFSetBorder(1);
    p.PageContent.clear();
    // Six letters take 36 of the 40 points and a second word does not fit, which gives the three
    // lines needed for the three border shapes.
    p.PDFCell("aaaaaa bbbbbb cccccc", 0, 0, 40, 10);
    QStringList boxes = lines(p.PageContent).filter(" l S");
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].count(" m "), 3);
    EXPECT_EQ(boxes[1].count(" m "), 2);
    EXPECT_EQ(boxes[2].count(" m "), 3);
    // A border holds for one cell only, so the next cell is drawn without one.
    EXPECT_EQ(p.Border, "0");
    p.PageContent.clear();
    p.PDFCell("x", 0, 0, 40, 10);
    EXPECT_TRUE(lines(p.PageContent).filter(" l S").isEmpty());
    EXPECT_EQ(lines(p.PageContent).filter(QRegularExpression("^\\d+\\.\\d\\d w$")).size(), 1);

    struct B {
        int n;
        QString border;
    };
    // The digits 2, 3, 4 and 5 stand for top, bottom, left and right. The letters come out in a
    // fixed order whatever the order of the digits, and an unknown digit such as 6 adds nothing.
    for (const B& b : {B{2345, "LRTB"}, B{54, "LR"}, B{32, "TB"}, B{6, ""}, B{4, "L"}, B{3, "B"}}) {
        p.PDFSetBorder(b.n);
        EXPECT_EQ(p.Border, b.border) << b.n;
    }

    // Fill only with -1.
    p.PDFSetBorder(0);
    p.PDFSetFill(1);
    p.PageContent.clear();
    p.PDFCell("f", 0, 0, 40, 10);
    EXPECT_FALSE(QString::fromLatin1(p.PageContent).contains(" re f"));
    p.PDFSetFill(-1);
    p.PageContent.clear();
    p.PDFCell("f", 0, 0, 40, 10);
    EXPECT_TRUE(QString::fromLatin1(p.PageContent).contains("0.00 841.89 40.00 -10.00 re f"));

    // Justified: the spare width is shared between the blanks, then reset.
    p.PDFSetFill(0);
    p.PDFSetAlignement(3);
    p.PageContent.clear();
    p.PDFCell("ab cd ef", 0, 0, 100, 10);
    QStringList l = lines(p.PageContent);
    // Eight characters take 48 of the 100 points, so each of the two blanks gets 52 / 2 = 26.
    EXPECT_TRUE(l.contains(lumPDF::PDFFormatNumber((100 - 48) / 2.0, 3) + " Tw"));
    // Word spacing stays in force in the page stream until it is changed, so it must be set back
    // for the texts that follow.
    EXPECT_EQ(l[l.size() - 2], "0 Tw");
    EXPECT_EQ(p.WordSpacing, 0);

    // Right and centred alignments place the text by its width.
    for (auto [n, dx] : {std::pair{2, 100 - 18}, std::pair{0, (100 - 18) / 2}}) {
        p.PDFSetAlignement(n);
        p.PageContent.clear();
        p.PDFCell("abc", 0, 0, 100, 10);
        EXPECT_EQ(lines(p.PageContent).filter(" Td")[0].section(' ', 0, 0), QString::number(dx) + ".00") << n;
    }
}

TEST_F(PdfTest, FacesAndWidthsFollowTheMetricFiles) {
    lumPDF p;
    struct F {
        int family, style;
        QString key;
    };
    // Styles 12 and 21 are there to show that the order of the digits does not matter.
    for (const F& f : {F{0, 0, "Helvetica"}, F{0, 1, "Helvetica-Oblique"}, F{0, 12, "Helvetica-BoldOblique"},
                       F{1, 2, "Courier-Bold"}, F{2, 0, "Times-Roman"}, F{2, 1, "Times-Italic"},
                       F{2, 21, "Times-BoldItalic"}, F{4, 0, "ZapfDingbats"}}) {
        p.PDFSetFont(f.family, 10, f.style);
        EXPECT_EQ(p.FontKey, f.key) << f.family << " " << f.style;
    }
    p.PDFSetFont(0, 10, 3);
    EXPECT_TRUE(p.Underline);
    EXPECT_FALSE(p.Bold || p.Italic);
    p.PDFSetFont(0, 10, 0);
    EXPECT_TRUE(p.Underline) << "style 0 does not clear the underline";

    for (const QString face : {"Helvetica", "Times-Bold", "Courier"}) {
        const auto w = afmWidths(face);
        for (const QString text : {"A", "Hello, World!", "0123456789", "The quick brown fox"}) {
            for (int16_t size : {int16_t(7), int16_t(10), int16_t(50)}) {
                int sum = 0;
                for (QChar c : text) sum += w.at(c.unicode());
                // A copy is passed because the face is a by-reference argument and the loop
                // variable is constant.
                QString f = face;
                EXPECT_DOUBLE_EQ(p.PDFGetStringWidth(text, f, size), sum * size / 1000.0)
                    << face.toStdString() << " " << text.toStdString() << " " << size;
            }
        }
    }
    // Pins the independent reader to a known width, so that a mistake there cannot agree with one
    // in the writer unnoticed.
    EXPECT_EQ(afmWidths("Helvetica").at(65), 667);
    EXPECT_DOUBLE_EQ(p.PDFGetStringWidth("A", QString("Helvetica"), int16_t(10)), 6.67);
    // WinAnsi 255 is ydieresis, which the file lists unencoded.
    EXPECT_GT(p.PDFGetStringWidth(QString(QChar(0xFF)), QString("Helvetica"), int16_t(10)), 0);
    // An empty face is the current one, and the caller learns its name.
    QString face;
    p.PDFGetStringWidth("x", face, int16_t(10));
    // Helvetica was the last face chosen; the measurements above named theirs explicitly and left
    // it alone.
    EXPECT_EQ(face, "Helvetica");
    try {
        p.PDFGetStringWidth("x", QString("NoSuchFace"), int16_t(10));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errFileNotFound); }
}

TEST_F(PdfTest, FaceWithoutAnyMetricsIsNeverNamed) {
    QTemporaryDir tmp;
    // With Courier as the only face, both the plain family face and Helvetica are missing, and the
    // last fallback, the first face in the list, has to step in.
    QFile::copy(QDir(pdf::testutil::afmDir()).filePath("Courier.afm"), tmp.filePath("Courier.afm"));
    lumPDF p;
    p.PDFLoadAfm(tmp.path());
    EXPECT_EQ(p.AfmFonts, QStringList{"Courier"});
    box.expect("No metric file for font : Helvetica.\r\nFont set to Courier.", 1);
    p.PDFSetFont(0, 10, 0);
    EXPECT_EQ(p.FontKey, "Courier");
    p.PDFBeginDoc();
    p.PDFTextOut("x", 1.0, 1.0);
    // The number comes from the list now loaded, where Courier is first.
    EXPECT_TRUE(lines(p.PageContent).contains("/F1 10.00 Tf"));
}

TEST_F(PdfTest, JpegHeadersAreRead) {
    QTemporaryDir tmp;
    lumPDF p;
    p.PDFSetUnit(0);
    const QString rgb = pdf::testutil::makeJpeg(tmp.filePath("c.jpg"), 640, 480, Qt::red, Qt::blue);
    const QString grey = pdf::testutil::makeJpeg(tmp.filePath("g.jpeg"), 30, 20, Qt::black, Qt::white, true);
    const QString prog =
        pdf::testutil::makeJpeg(tmp.filePath("p.jpg"), 50, 40, Qt::red, Qt::blue, false, true);
    EXPECT_EQ(p.PDFImageWidth(rgb), 640);
    EXPECT_EQ(p.PDFImageHeight(rgb), 480);
    // No picture has been placed yet, so each query fills slot 1, and the grey picture below
    // replaces this record.
    EXPECT_EQ(p.Images[1].ColorSpace, "DeviceRGB");
    EXPECT_EQ(p.Images[1].BitsPerComponent, "8");
    EXPECT_EQ(p.PDFImageWidth(grey), 30);
    EXPECT_EQ(p.Images[1].ColorSpace, "DeviceGray");
    EXPECT_EQ(p.PDFImageHeight(prog), 40);

    p.PDFBeginDoc();
    double w = 0, h = 0;
    p.PDFImage(rgb, 0, 0, w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // The matrix gives the lower edge: 841.89 - 480 = 361.89.
    EXPECT_EQ(lines(p.PageContent).last(), "640.00 0 0 480.00 0.00 361.89 cm /ImgJPEG1 Do Q");
    w = 10;
    h = 0;
    p.PDFImage(rgb, 5, 5, w, h);
    EXPECT_EQ(h, 7.5);
    EXPECT_EQ(p.CurrentX, 15);
    // The many size queries above have not been counted, only the two placed pictures.
    EXPECT_EQ(p.ImageCount, 2);

    // Every start-of-frame marker gives the size; the others do not.
    const QByteArray base = pdf::testutil::readAll(rgb);
    const qsizetype sof = base.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (int m = 0xC0; m <= 0xCF; ++m) {
        if (m == 0xC4 || m == 0xC8 || m == 0xCC) continue;
        QByteArray b = base;
        // Only the marker byte changes; the size fields behind it stay, so each variant must
        // report the same width.
        b[sof + 1] = static_cast<char>(m);
        const QString path = tmp.filePath(QString("sof%1.jpg").arg(m, 0, 16));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        f.close();
        EXPECT_EQ(p.PDFImageWidth(path), 640) << std::hex << m;
    }
    // Fill bytes before the frame header do not hide it.
    QByteArray filled = base;
    // Together with the marker's own FF this makes a run of four, which the reader has to cross to
    // reach C0.
    filled.insert(sof, QByteArray(3, '\xFF'));
    {
        QFile f(tmp.filePath("fill.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(filled);
    }
    EXPECT_EQ(p.PDFImageHeight(tmp.filePath("fill.jpg")), 480);
}

TEST_F(PdfTest, JpegWalkStaysInsideTheFile) {
    QTemporaryDir tmp;
    lumPDF p;
    // Segments whose headers run past the end, at every length.
    const QByteArray base =
        pdf::testutil::readAll(pdf::testutil::makeJpeg(tmp.filePath("c.jpg"), 64, 48, Qt::red, Qt::blue));
    const qsizetype sof = base.indexOf("\xFF\xC0");
    // The longest cut ends just before the component count, so no length in this range holds a
    // complete frame header.
    for (qsizetype cut = 4; cut < sof + 10; ++cut) {
        QByteArray b = base.left(cut);
        // Padding to 250 bytes and adding the end marker gets the file past the size and marker
        // checks, so that the segment walk has to refuse it.
        b.append(QByteArray(std::max<qsizetype>(0, 250 - b.size()), '\0'));
        b.append("\xFF\xD9", 2);
        QFile f(tmp.filePath("t.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        rt::Script<rt::MessageRequest, int16_t> s(rt::messageSeam());
        s.expect("", 1);
        EXPECT_EQ(p.PDFImageWidth(tmp.filePath("t.jpg")), 0) << cut;
    }
    // A segment length pointing far past the end.
    QByteArray b(300, '\0');
    b[0] = '\xFF';
    b[1] = '\xD8';
    b[2] = '\xFF';
    b[3] = '\xE1';
    // A length of FFFF takes the walk from 2 to 2 + 65535 + 2 = 65539, far beyond the 300 bytes.
    b[4] = '\xFF';
    b[5] = '\xFF';
    b[298] = '\xFF';
    b[299] = '\xD9';
    QFile f(tmp.filePath("long.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();
    box.expect("File Image is non JPEG", 1);
    EXPECT_EQ(p.PDFImageWidth(tmp.filePath("long.jpg")), 0);
    // A frame header that begins six bytes before the end.
    QByteArray t(256, '\0');
    const char head[] = "\xFF\xD8\xFF\xE1\x00\xF6";
    // The length is given because the array contains a zero byte, at which a plain C string would
    // end. Segment length 00F6 is 246, so the walk lands on 2 + 246 + 2 = 250.
    t.replace(0, 6, QByteArray(head, 6));
    // At 250 the marker and its length can still be read, but the component count would be at 259,
    // past the last index of 255.
    t.replace(250, 6, QByteArray("\xFF\xC0\x00\x11\xFF\xD9", 6));
    QFile g(tmp.filePath("tail.jpg"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(t);
    g.close();
    box.expect("File Image is non JPEG", 1);
    EXPECT_EQ(p.PDFImageWidth(tmp.filePath("tail.jpg")), 0);
}

} // namespace

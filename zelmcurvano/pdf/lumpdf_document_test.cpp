// Whole documents: the file structure, the catalogue, outlines, the viewer,
// the locale, and a document that uses every member, checked by outside
// PDF tools.
#include "zelmcurvano/pdf/lumpdf.h"
#include "zelmcurvano/pdf/pdf_testutil.h"

#include "runtime/seams.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

using pdf::lumPDF;
using pdf::testutil::readAll;

namespace {

// Gives each test its own temporary folder, from which the finished PDF is read back as bytes, and
// a script on the message seam. The script lets a test expect a box by its text and look at the
// requests afterwards, with no window shown.
class PdfDocTest : public testsupport::StateTest {
  protected:
    // A failed assertion here keeps the test body from running, so missing metrics show up as this
    // one failure and not as a series of wrong widths and fonts.
    void SetUp() override {
        ASSERT_TRUE(pdf::testutil::haveMetrics())
            << "no metric files in " << pdf::testutil::afmDir().toStdString();
    }
    QString path(const QString& name) { return tmp.filePath(name); }
    // The text of object k, from its object line to its endobj.
    static QByteArray object(const QByteArray& file, int k) {
        // The leading line feed ties the number to the start of a line; without it, looking for
        // object 1 would also match inside "11 0 obj". Object 1 is found as well, because the
        // header line precedes it.
        const QByteArray head = "\n" + QByteArray::number(k) + " 0 obj";
        const qsizetype at = file.indexOf(head);
        if (at < 0) return {};
        // Skips the line feed that was matched and stops before endobj, so an object holding just
        // a number compares as "3 0 obj\r\n0\r\n".
        return file.mid(at + 1, file.indexOf("endobj", at) - at - 1);
    }
    QTemporaryDir tmp;
    rt::Script<rt::MessageRequest, int16_t> box{rt::messageSeam()};
};

TEST_F(PdfDocTest, OnePageDocumentHasItsObjectsInOrder) {
    lumPDF p;
    // Emptied after the constructor has loaded the faces, so that the font dictionary in object 5
    // is expected to be empty.
    p.AfmFonts.clear();
    p.PDFFileName(path("empty.pdf"));
    p.PDFBeginDoc();
    p.PDFEndPage();
    p.PDFEndDoc();
    const QByteArray f = readAll(path("empty.pdf"));
    ASSERT_TRUE(f.startsWith("%PDF-1.3\r\n1 0 obj\r\n"));
    EXPECT_TRUE(f.endsWith("%%EOF\r\n"));
    // The length is a reference to the next object, which lets the stream be written before its
    // size is known. Nothing was drawn, so object 3 holds 0.
    EXPECT_TRUE(object(f, 2).contains("<< /Length 3 0 R\r\n >>\r\nstream\r\nendstream"));
    EXPECT_EQ(object(f, 3), "3 0 obj\r\n0\r\n");
    EXPECT_TRUE(object(f, 4).contains("/Type /Pages"));
    EXPECT_TRUE(object(f, 5).contains("/XObject << \r\n>>\r\n/Font << \r\n>>"));
    EXPECT_TRUE(object(f, 6).contains("/Type /Page\r\n"));
    EXPECT_TRUE(object(f, 7).contains("/Type /Catalog"));
    // Eight entries cover objects 0 to 7. Entry 0 is the head of the free list, and object 1
    // starts at byte 10, right after the eight characters and line end of "%PDF-1.3". An entry is
    // 20 bytes long, line end included.
    EXPECT_TRUE(f.contains("xref\r\n0 8\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"));
    EXPECT_TRUE(f.contains("/Root 7 0 R"));
    pdf::testutil::checkXref(f);
}

TEST_F(PdfDocTest, LaterPagesAndPageSizes) {
    lumPDF p;
    p.PDFFileName(path("two.pdf"));
    p.PDFBeginDoc();
    p.PDFEndPage();
    // Called between PDFEndPage and PDFNewPage, the size applies to the page about to start. The
    // first page must keep its A4 box, which the two MediaBox checks below confirm.
    p.PDFFormatPage(3);
    p.PDFNewPage();
    p.PDFEndPage();
    p.PDFEndDoc();
    const QByteArray f = readAll(path("two.pdf"));
    // Object 5 is the length of the second page's stream. It is 14 although the test draws nothing
    // there, while the first page's stream in the test above is empty.
    EXPECT_EQ(object(f, 5), "5 0 obj\r\n14\r\n");
    EXPECT_TRUE(f.contains("/MediaBox [ 0 0 595.28 841.89]"));
    EXPECT_TRUE(f.contains("/MediaBox [ 0 0 612 792]"));
    EXPECT_EQ(p.PDFNbPage(), 2);
    pdf::testutil::checkXref(f);
}

// Runs one small document per setting and searches the catalogue object alone, so the same words
// elsewhere in the file cannot satisfy or break a case.
TEST_F(PdfDocTest, CatalogueFollowsTheViewerSettings) {
    struct Case {
        const char* name;
        std::function<void(lumPDF&)> set;
        QStringList has, hasNot;
    };
    // Zoom values 0, 1 and 2 select fixed views; 75 is read as a percentage and gives the factor
    // 0.75. The closing bracket in the expected texts pins the end of the number, so 1 cannot pass
    // for 1.5.
    const std::vector<Case> cases = {
        {"zoom 0", [](lumPDF& p) { p.PDFSetZoomMode(0); }, {" 0 R /Fit]"}, {}},
        {"zoom 1", [](lumPDF& p) { p.PDFSetZoomMode(1); }, {" 0 R /FitH null]"}, {}},
        {"zoom 2", [](lumPDF& p) { p.PDFSetZoomMode(2); }, {" 0 R /XYZ null null 1]"}, {}},
        {"zoom 75", [](lumPDF& p) { p.PDFSetZoomMode(75); }, {" 0 R /XYZ null null 0.75]"}, {}},
        {"layout 2", [](lumPDF& p) { p.PDFSetLayoutMode(2); }, {"/PageLayout /TwoColumnLeft"}, {}},
        {"layout 3", [](lumPDF& p) { p.PDFSetLayoutMode(3); }, {}, {"/PageLayout"}},
        {"preferences",
         [](lumPDF& p) { p.PDFSetViewerPreferences(1245); },
         {"/ViewerPreferences<<\r\n/HideMenubar true\r\n/HideToolbar true\r\n/CenterWindow "
          "true\r\n/FitWindow "
          "true\r\n>>"},
         {"/HideWindowUI", "/DisplayDocTitle"}},
        {"thumbs", [](lumPDF& p) { p.PDFUseThumbs(true); }, {"/PageMode /UseThumbs"}, {"/Outlines"}},
        {"outlines without bookmarks",
         [](lumPDF& p) {
             // With both switches on, outlines win over thumbs. As no bookmark was set, the
             // catalogue must not point to an outline tree either.
             p.PDFUseThumbs(true);
             p.PDFUseOutlines(true);
         },
         {"/PageMode /UseOutlines"},
         {"/Outlines ", "/UseThumbs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumPDF p;
        c.set(p);
        // The same name serves each case, since opening it truncates the file left by the case
        // before.
        p.PDFFileName(path("cat.pdf"));
        p.PDFBeginDoc();
        p.PDFEndPage();
        p.PDFEndDoc();
        const QByteArray f = readAll(path("cat.pdf"));
        // The catalogue's object number depends on what was written before it, so it is taken from
        // the writer after PDFEndDoc.
        const QString cat = QString::fromLatin1(object(f, p.CatalogObject));
        for (const QString& s : c.has)
            EXPECT_TRUE(cat.contains(s)) << s.toStdString() << "\n" << cat.toStdString();
        for (const QString& s : c.hasNot) EXPECT_FALSE(cat.contains(s)) << s.toStdString();
        // A search by contains would also accept a key written twice, so the count is checked
        // separately.
        EXPECT_LE(cat.count("/PageMode"), 1);
    }
}

TEST_F(PdfDocTest, TextsAreEscapedAndOffsetsCountBytes) {
    lumPDF p;
    // The C++ literal stands for three characters, ()\, and each needs a backslash in a PDF text.
    p.PDFTitle("()\\");
    p.PDFAuthor(QString::fromUtf8("Zoé €uro"));
    // The e-acute and the euro sign take one byte each in Windows-1252 but two and three in UTF-8,
    // so lengths or offsets counted in another encoding than the one written would not match the
    // file.
    p.PDFFileName(path("bytes.pdf"));
    p.PDFBeginDoc();
    p.PDFSetFont(0, 12, 0);
    p.PDFTextOut(QString::fromUtf8("été à 5 €"), 1.0, 1.0);
    p.PDFEndPage();
    p.PDFEndDoc();
    const QByteArray f = readAll(path("bytes.pdf"));
    EXPECT_TRUE(f.contains("/Title (\\(\\)\\\\)"));
    EXPECT_TRUE(f.contains("/Author (Zo\xE9 \x80uro)"));
    EXPECT_TRUE(f.contains("(\xE9t\xE9 \xE0 5 \x80) Tj"));
    // The stream's length is its bytes.
    const QByteArray s = object(f, 2);
    // 8 is the length of "stream" plus its line end. The bytes from there up to endstream must
    // equal the number in object 3, including those of the accented text.
    const qsizetype from = s.indexOf("stream\r\n") + 8, to = s.indexOf("endstream");
    EXPECT_EQ(object(f, 3), "3 0 obj\r\n" + QByteArray::number(to - from) + "\r\n");
    pdf::testutil::checkXref(f);
    pdf::testutil::expectQpdfOk(path("bytes.pdf"));
}

TEST_F(PdfDocTest, OutlinesAreLinkedIntoATree) {
    struct Mark {
        QString title;
        int16_t level;
    };
    struct Case {
        const char* name;
        std::vector<Mark> marks;
        // For each bookmark: expected Prev, Next, First, Last (-1 none).
        std::vector<std::array<int, 4>> links;
        // Index in marks of the last top-level bookmark, which the root's /Last must name.
        int rootLast;
    };
    // The numbers are positions in marks. In "nested", x is followed by 3, which is y, because x1
    // and x2 are its children and appear as its First and Last. In "jumps", levels 1 and 3 are
    // treated as 0 and 1, so b becomes the one child of a.
    const std::vector<Case> cases = {
        {"flat", {{"p", 0}, {"q", 0}, {"r", 0}}, {{{-1, 1, -1, -1}}, {{0, 2, -1, -1}}, {{1, -1, -1, -1}}}, 2},
        {"single", {{"s", 0}}, {{{-1, -1, -1, -1}}}, 0},
        {"nested",
         {{"x", 0}, {"x1", 1}, {"x2", 1}, {"y", 0}},
         {{{-1, 3, 1, 2}}, {{-1, 2, -1, -1}}, {{1, -1, -1, -1}}, {{0, -1, -1, -1}}},
         3},
        {"two families",
         {{"x", 0}, {"x1", 1}, {"y", 0}, {"y1", 1}},
         {{{-1, 2, 1, 1}}, {{-1, -1, -1, -1}}, {{0, -1, 3, 3}}, {{-1, -1, -1, -1}}},
         2},
        // A jump of two levels and a first bookmark below the top are lifted.
        {"jumps", {{"a", 1}, {"b", 3}}, {{{-1, -1, 1, 1}}, {{-1, -1, -1, -1}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumPDF p;
        p.PDFUseOutlines(true);
        p.PDFFileName(path("o.pdf"));
        p.PDFBeginDoc();
        // The position 2 is in centimetres here, the unit a new object starts with.
        for (const Mark& m : c.marks) EXPECT_EQ(p.PDFSetBookmark(m.title, m.level, 2), 1);
        p.PDFEndPage();
        p.PDFEndDoc();
        const QByteArray f = readAll(path("o.pdf"));
        const int n = static_cast<int>(c.marks.size());
        // After PDFEndDoc, BookmarkCount holds the object number of the outline root, and the
        // bookmarks are the n objects right before it. With four marks and a root at 14, they are
        // objects 10 to 13.
        const int base = p.BookmarkCount - n;
        const QByteArray root = object(f, p.BookmarkCount);
        EXPECT_TRUE(root.contains("/Type /Outlines /First " + QByteArray::number(base) + " 0 R"));
        EXPECT_TRUE(root.contains("/Last " + QByteArray::number(base + c.rootLast) + " 0 R>>"));
        EXPECT_TRUE(
            object(f, p.CatalogObject).contains("/Outlines " + QByteArray::number(p.BookmarkCount) + " 0 R"));
        for (int i = 0; i < n; ++i) {
            const QByteArray o = object(f, base + i);
            EXPECT_TRUE(o.contains("/Title (" + c.marks[i].title.toLatin1() + ")")) << i;
            // In the same order as the four numbers of a links row, so l indexes both.
            const char* keys[] = {"/Prev ", "/Next ", "/First ", "/Last "};
            for (int l = 0; l < 4; ++l) {
                // A link that does not exist must be left out entirely; a reference to object 0
                // would fail here too.
                if (c.links[i][l] < 0)
                    EXPECT_FALSE(o.contains(keys[l])) << i << keys[l];
                else
                    EXPECT_TRUE(o.contains(keys[l] + QByteArray::number(base + c.links[i][l]) + " 0 R"))
                        << i << keys[l];
            }
        }
        pdf::testutil::expectQpdfOk(path("o.pdf"));
    }

    // The destination is the top in points; without UseOutlines the tree is
    // written but not named.
    lumPDF p;
    // 20 mm are 20 * 72 / 25.4 = 56.69 points. Measured from the bottom of an A4 page, that is
    // 841.89 - 56.69 = 785.20, the destination expected below.
    p.PDFSetUnit(1);
    p.PDFFileName(path("mm.pdf"));
    p.PDFBeginDoc();
    p.PDFSetBookmark("t(1)", 0, 20);
    p.PDFEndPage();
    p.PDFEndDoc();
    const QByteArray f = readAll(path("mm.pdf"));
    EXPECT_TRUE(f.contains("/Title (t\\(1\\))"));
    EXPECT_TRUE(f.contains(" 0 R /XYZ 0 785.20 null]"));
    EXPECT_TRUE(f.contains("/Type /Outlines"));
    EXPECT_FALSE(object(f, p.CatalogObject).contains("/Outlines"));
}

TEST_F(PdfDocTest, LinkWithoutTargetClosesItsAnnotation) {
    lumPDF p;
    p.PDFSetUnit(0);
    p.PDFFileName(path("links.pdf"));
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 0);
    // An empty url falls back to the text, and the text is empty as well, so this annotation has
    // nowhere to lead and gets no /A entry.
    p.PDFLink(10.0, 10.0, "");
    p.PDFLink(10.0, 30.0, "site", QString("https://example.org/(x)"));
    p.PDFEndPage();
    p.PDFEndDoc();
    const QByteArray f = readAll(path("links.pdf"));
    // In points, 10 from the top is 841.89 - 10 = 831.89. The expected text stops one digit short,
    // so rounding of the last decimal does not matter.
    EXPECT_TRUE(f.contains("/Annots [<</Type /Annot /Subtype /Link /Rect [10 831.8"));
    // The first annotation must close its dictionary before the second opens, although it has no
    // action. In the second, ">>>>" closes the action and then the annotation.
    EXPECT_TRUE(f.contains("] /Border [0 0 0] >>\r\n<</Type /Annot"));
    EXPECT_TRUE(f.contains("/A <</S /URI /URI (https://example.org/\\(x\\))>>>>\r\n]"));
    const auto q = pdf::testutil::tool("qpdf", {"--check", path("links.pdf")});
    if (!q.ran) GTEST_SKIP() << "qpdf missing";
    EXPECT_EQ(q.code, 0) << q.out.toStdString() << q.err.toStdString();
}

TEST_F(PdfDocTest, FileThatCannotBeMadeIsReportedOnce) {
    lumPDF p;
    // Confirmation and viewer are both switched on to show that neither happens when there is no
    // output file. The one expected box is the message about the file.
    p.PDFConfirm(true);
    p.PDFView(true);
    QStringList started;
    p.setLauncher([&](const QString& prog, const QStringList&) {
        started << prog;
        return true;
    });
    const QString bad = path("no/such/folder/x.pdf");
    // Names just the beginning of the message, because the reason in brackets comes from the
    // system.
    box.expect("Cannot create file : " + bad, 1);
    p.PDFFileName(bad);
    // With no stream open, the calls for drawing, a second page and the end of the document must
    // still run through without an error.
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 0);
    p.PDFTextOut("text", 1.0, 1.0);
    p.PDFEndPage();
    p.PDFNewPage();
    p.PDFEndPage();
    p.PDFEndDoc(); // no confirmation, no viewer
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_TRUE(started.isEmpty());

    lumPDF q; // an empty name creates nothing and asks nothing
    q.PDFFileName("");
    q.PDFBeginDoc();
    q.PDFEndDoc();
}

TEST_F(PdfDocTest, ViewerIsStartedWithTheFileAsOneArgument) {
    struct Run {
        QString program;
        QStringList args;
    };
    // Shared by both writers below, so the count after the second one shows whether it started
    // anything.
    std::vector<Run> runs;
    auto launcher = [&](const QString& prog, const QStringList& args) {
        runs.push_back({prog, args});
        return true;
    };
    // The script has to exist and be executable to be found as a viewer. Its content does not
    // matter, since the launcher records the call and runs nothing.
    QFile script(path("viewer.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 1\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    lumPDF p;
    p.setLauncher(launcher);
    p.PDFSetViewerProgram(path("viewer.sh"));
    p.PDFView(true);
    p.PDFConfirm(true);
    // A shell would split this name at the space and the semicolon and expand $(x). It has to
    // arrive unchanged as a single argument.
    const QString name = path("-odd name; $(x).pdf");
    p.PDFFileName(name);
    p.PDFBeginDoc();
    p.PDFEndPage();
    // Expected before PDFEndDoc, because the box appears during that call.
    box.expect("PDF file generated.", 1);
    p.PDFEndDoc();
    EXPECT_EQ(box.requests().back().title, "Generated PDF file - lumPDF 1.0");
    // Must be an assertion that stops the test, as runs[0] is read next.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, path("viewer.sh"));
    EXPECT_EQ(runs[0].args, QStringList{name});
    EXPECT_TRUE(p.ViewerFound);

    // A viewer that is not there starts nothing.
    lumPDF q;
    q.setLauncher(launcher);
    // Nothing exists at this path, so ViewerFound stays false and the number of runs stays at 1.
    q.PDFSetViewerProgram(path("missing-viewer"));
    q.PDFView(true);
    q.PDFFileName(path("v2.pdf"));
    q.PDFBeginDoc();
    q.PDFEndDoc();
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_FALSE(q.ViewerFound);
}

// Draws a document that uses every member; the tools check it below.
void drawEverything(lumPDF& p, const QString& file, const QString& colourJpg, const QString& greyJpg) {
    // One user unit becomes one point. The coordinates below can then be compared directly with
    // pixels of a 72 dpi rendering.
    p.PDFSetUnit(0);
    p.PDFTitle("All members");
    p.PDFAuthor("Test author");
    p.PDFSubject("Subject");
    p.PDFKeywords("k1 k2");
    p.PDFCreator("zelm");
    p.PDFProducer("lumPDF 1.0");
    p.PDFSetZoomMode(100);
    p.PDFSetLayoutMode(1);
    p.PDFSetViewerPreferences(46);
    p.PDFUseOutlines(true);
    p.PDFWatermark("DRAFT");
    p.PDFFileName(file);
    p.PDFBeginDoc();

    // Page 1, A4 portrait: every face, lines and shapes, colours.
    p.PDFSetBookmark("Faces", 0, 20);
    double y = 40;
    // Three families in four styles, the digits of 12 meaning italic and bold together. That makes
    // 12 lines of 16 points, so y goes from 40 to 232 for the two symbol faces.
    for (int family = 0; family <= 2; ++family)
        for (int style : {0, 1, 2, 12}) {
            p.PDFSetFont(family, 11, style);
            // Each line spells out its own face, which lets the text extraction later find it by
            // name.
            p.PDFTextOut(QStringLiteral("Face %1").arg(p.FontKey), 20.0, y);
            y += 16;
        }
    p.PDFSetFont(3, 11, 0);
    p.PDFTextOut("abc", 20.0, y);
    p.PDFSetFont(4, 11, 0);
    p.PDFTextOut("abc", 120.0, y);
    p.PDFSetBookmark("Shapes", 1, y);
    pdf::PDFColor c;
    c.ColorKind = 1;
    c.HtmlColor = "#00ff00";
    p.PDFSetDrawColor(c);
    p.PDFSetDrawMode(1);
    p.PDFDrawRectangle(300, 100, 100, 50); // filled green: a pixel test reads it
    c.HtmlColor = "#0000ff";
    p.PDFSetLineColor(c);
    p.PDFSetDrawMode(2);
    p.PDFSetLineWidth(2);
    // First of three links on this page; the rectangle and the web link add the others. The
    // annotation count at the end depends on them.
    p.PDFDrawEllipse(300, 200, 80, 40, "https://example.org/ellipse");
    p.PDFSetDrawMode(0);
    p.PDFSetLineStyle(1);
    p.PDFDrawPolygon({{300, 300}, {380, 300}, {340, 360}});
    p.PDFSetLineStyle(0);
    p.PDFDrawLineHor(300, 400, 100);
    p.PDFDrawLineVer(300, 400, 50);
    p.PDFDrawLine(300, 450, 400, 500);
    p.PDFDrawRectangle(300, 520, 80, 20, "https://example.org/rect");
    // The kind decides which fields count, so the HtmlColor left over from before has no effect.
    c.ColorKind = 3;
    c.Red = 200;
    c.Green = 0;
    c.Blue = 0;
    p.PDFSetTextColor(c);
    p.PDFSetFont(0, 12, 0);
    p.PDFSetRotation(30);
    p.PDFTextOut("Rotated text", 60.0, 700.0);
    p.PDFLink(20.0, 780.0, "Web link", QString("https://example.org/"));
    p.PDFEndPage();

    // Page 2, A4 landscape: cells.
    p.PDF_Orientation(0);
    // The orientation set after PDFEndPage belongs to this new page, whose size becomes 842 x 595
    // through the rounding in PDF_Orientation.
    p.PDFNewPage();
    p.PDFSetBookmark("Cells", 0, 20);
    c.ColorKind = 2;
    c.ColorValue = 0;
    p.PDFSetTextColor(c);
    // All three bytes are equal, so the blue-green-red order of ColorValue makes no difference.
    c.ColorValue = 0xC0C0C0;
    p.PDFSetDrawColor(c);
    p.PDFSetFont(2, 10, 0);
    p.PDFSetBorder(1);
    // -1 is the one value that turns filling on; the 0 further down turns it off.
    p.PDFSetFill(-1);
    p.PDFSetAlignement(1);
    // Far wider than 200 points at this size, so the text has to wrap. A later cell covers the
    // line break given inside the text.
    p.PDFCell("Left aligned cell text with a frame and grey fill that runs over two lines", 40, 40, 200, 14);
    p.PDFSetBorder(2345);
    p.PDFSetFill(0);
    p.PDFSetAlignement(2);
    p.PDFCell("Right", 300, 40, 150, 14);
    p.PDFSetAlignement(0);
    p.PDFCell("Centred", 300, 70, 150, 14);
    p.PDFSetBorder(4);
    p.PDFSetAlignement(3);
    p.PDFCell("Justified words spread over the width of this cell", 40, 120, 300, 14);
    p.PDFSetAlignement(1);
    p.PDFCell("First line\r\nSecond line", 40, 160, 300, 14);
    p.PDFSetFont(0, 10, 3);
    p.PDFCell("Underlined cell", 40, 200, 300, 14);
    p.PDFEndPage();

    // Page 3, Letter: pictures.
    p.PDFFormatPage(3);
    // The Letter format set both width and height, so the landscape size of the page before does
    // not carry over.
    p.PDFNewPage();
    p.PDFSetBookmark("Pictures", 0, 20);
    p.PDFSetBookmark("Colour", 1, 50);
    // Variables holding 0 ask for the picture's own size and receive it. The grey picture below
    // passes a width of 100 and gets its height computed, with the result going into a temporary
    // copy.
    double w = 0, h = 0;
    p.PDFImage(colourJpg, 50, 50, w, h, "https://example.org/picture");
    p.PDFSetBookmark("Grey", 1, 300);
    p.PDFImage(greyJpg, 50, 300, 100.0, 0.0);
    p.PDFSetFont(0, 10, 0);
    p.PDFTextOut("After the pictures", 50.0, 500.0);
    p.PDFEndPage();
    p.PDFEndDoc();
}

TEST_F(PdfDocTest, NumbersUseAPointUnderAFrenchLocale) {
    const QString cj = pdf::testutil::makeJpeg(path("c.jpg"), 64, 48, Qt::red, Qt::blue);
    const QString gj = pdf::testutil::makeJpeg(path("g.jpg"), 32, 32, Qt::black, Qt::white, true);
    {
        lumPDF p;
        // The writer goes out of scope before the file is read back.
        drawEverything(p, path("c.pdf"), cj, gj);
    }
    const QByteArray c = readAll(path("c.pdf"));
    // A default-constructed QLocale is a copy of the current default, kept so it can be set again
    // below.
    const QLocale saved;
    // French writes a comma in decimals. Both the C library and Qt are switched, since number
    // formatting could go through either. A null result means the system lacks the locale.
    const char* fr = std::setlocale(LC_ALL, "fr_FR.UTF-8");
    if (!fr) GTEST_SKIP() << "fr_FR.UTF-8 locale not installed";
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    {
        lumPDF p;
        drawEverything(p, path("fr.pdf"), cj, gj);
    }
    // Put back before the comparisons, so tests that run later in the same process do not inherit
    // the comma.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(saved);
    QByteArray f = readAll(path("fr.pdf"));
    static const QRegularExpression date("/CreationDate \\(D:\\d{14}\\)");
    // The two files are made at different moments, so their creation dates may differ; everything
    // else has to match byte for byte.
    auto strip = [](QByteArray b) { return QString::fromLatin1(b).replace(date, QString()).toLatin1(); };
    EXPECT_EQ(strip(f), strip(c));
    // Comparing the files would not notice a comma present in both, so page one's stream is also
    // searched for a digit, a comma and a digit.
    EXPECT_FALSE(QRegularExpression("\\d,\\d").match(QString::fromLatin1(object(f, 2))).hasMatch());
}

TEST_F(PdfDocTest, EveryMemberMakesAFileTheToolsAccept) {
    if (QStandardPaths::findExecutable("qpdf").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    // The colour picture turns from red to blue, which gives the pixel checks a different colour
    // at each of two opposite corners.
    const QString cj = pdf::testutil::makeJpeg(path("c.jpg"), 200, 100, Qt::red, Qt::blue);
    const QString gj = pdf::testutil::makeJpeg(path("g.jpg"), 64, 64, Qt::black, Qt::white, true);
    const QString file = path("all.pdf");
    {
        lumPDF p;
        drawEverything(p, file, cj, gj);
    }
    pdf::testutil::checkXref(readAll(file));

    const auto check = pdf::testutil::tool("qpdf", {"--check", file});
    EXPECT_EQ(check.code, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE(check.err.contains("WARNING")) << check.err.toStdString();

    const QString info = QString::fromUtf8(pdf::testutil::tool("pdfinfo", {file}).out);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+lumPDF 1.0\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+All members\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Test author\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("PDF version:\\s+1.3\n")));
    // With a page range, pdfinfo prints a size for each page. The second shows whole numbers
    // because PDF_Orientation rounds, while the other two come straight from the format table.
    const QString sizes = QString::fromUtf8(pdf::testutil::tool("pdfinfo", {"-f", "1", "-l", "3", file}).out);
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +1 size: +595.28 x 841.89 pts")));
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +2 size: +842 x 595 pts")));
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +3 size: +612 x 792 pts")));

    const QString fonts = QString::fromUtf8(pdf::testutil::tool("pdffonts", {file}).out);
    for (const char* face :
         {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "Courier",
          "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "Times-Roman", "Times-Bold",
          "Times-Italic", "Times-BoldItalic", "Symbol", "ZapfDingbats"}) {
        const bool symbolic = QByteArray(face) == "Symbol" || QByteArray(face) == "ZapfDingbats";
        // The line feed before the name and the spaces after it keep Helvetica from matching the
        // row of Helvetica-Bold. "no" is the embedded column: the standard faces are named but not
        // included.
        const QRegularExpression row(QStringLiteral("\n%1 +Type 1 +%2 +no ")
                                         .arg(QRegularExpression::escape(face), symbolic ? face : "WinAnsi"));
        EXPECT_TRUE(fonts.contains(row)) << face << "\n" << fonts.toStdString();
    }

    const QString text = QString::fromUtf8(pdf::testutil::tool("pdftotext", {"-layout", file, "-"}).out);
    for (const char* s : {"Face Helvetica-BoldOblique", "Face Times-Italic", "Web link", "Right", "Centred",
                          "First line", "Second line", "Underlined cell", "After the pictures"})
        EXPECT_TRUE(text.contains(s)) << s;
    // Without -layout the tool gives its own reading order, which is used to check that faces and
    // cell lines follow each other down the page.
    const QString raw = QString::fromUtf8(pdf::testutil::tool("pdftotext", {file, "-"}).out);
    EXPECT_LT(raw.indexOf("Face Helvetica"), raw.indexOf("Face Courier"));
    EXPECT_LT(raw.indexOf("Face Courier"), raw.indexOf("Face Times-Roman"));
    EXPECT_LT(raw.indexOf("First line"), raw.indexOf("Second line"));
    EXPECT_TRUE(raw.contains("Left aligned cell text"));
    // The page was given "abc"; in Symbol those codes are Greek letters.
    EXPECT_TRUE(raw.contains(QString::fromUtf8("αβχ"))) << "Symbol draws its own glyphs";

    const QString images = QString::fromUtf8(pdf::testutil::tool("pdfimages", {"-list", file}).out);
    // The type jpeg with unchanged width and height shows that the picture data is stored as JPEG.
    // The grey picture must keep a single component.
    EXPECT_TRUE(
        images.contains(QRegularExpression("\\s3\\s+\\d+\\s+image\\s+200\\s+100\\s+rgb\\s+3\\s+8\\s+jpeg")))
        << images.toStdString();
    EXPECT_TRUE(
        images.contains(QRegularExpression("\\s3\\s+\\d+\\s+image\\s+64\\s+64\\s+gray\\s+1\\s+8\\s+jpeg")))
        << images.toStdString();

    // Pixels at 72 dpi: the green rectangle and the red corner of the picture.
    const auto render = pdf::testutil::tool("pdftoppm", {"-r", "72", "-png", file, path("page")});
    ASSERT_EQ(render.code, 0);
    QImage p1(path("page-1.png")), p3(path("page-3.png"));
    ASSERT_FALSE(p1.isNull());
    ASSERT_FALSE(p3.isNull());
    // At 72 dpi a pixel is a point, and the fractions of 595.28 x 841.89 are rounded up to whole
    // pixels.
    EXPECT_EQ(p1.size(), QSize(596, 842));
    // Centre of the green rectangle: 300 + 100 / 2 = 350 and 100 + 50 / 2 = 125. The point at 290
    // lies ten to the left of its edge and must still be white.
    const QColor green = p1.pixelColor(350, 125);
    EXPECT_LT(green.red(), 30);
    EXPECT_GT(green.green(), 225);
    EXPECT_LT(green.blue(), 30);
    EXPECT_EQ(p1.pixelColor(290, 125), QColor(Qt::white));
    // Ten points inside the picture's top left corner at 50, 50. The blue point at 240, 140 lies
    // near the opposite corner, so the picture must have been drawn at about its full 200 x 100.
    // JPEG loses some colour, hence limits and not exact values.
    const QColor red = p3.pixelColor(60, 60);
    EXPECT_GT(red.red(), 220);
    EXPECT_LT(red.green(), 40);
    const QColor blue = p3.pixelColor(240, 140);
    EXPECT_LT(blue.red(), 40);
    EXPECT_GT(blue.blue(), 220);

    // The outline tree and the links, as qpdf reads the file.
    const auto json = pdf::testutil::tool("qpdf", {"--json", file});
    ASSERT_EQ(json.code, 0);
    const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
    const QJsonArray outlines = doc.value("outlines").toArray();
    // Faces, Cells and Pictures are at the top. Shapes hangs under Faces, and Colour and Grey are
    // the two children of Pictures.
    ASSERT_EQ(outlines.size(), 3);
    EXPECT_EQ(outlines[0].toObject().value("title").toString(), "Faces");
    EXPECT_EQ(outlines[0].toObject().value("kids").toArray()[0].toObject().value("title").toString(),
              "Shapes");
    EXPECT_EQ(outlines[2].toObject().value("kids").toArray().size(), 2);
    EXPECT_EQ(outlines[2].toObject().value("destpageposfrom1").toInt(), 3);
    const QString all = QString::fromUtf8(json.out);
    // Accepts a URI both with and without the "u:" that qpdf puts before text strings in its JSON.
    for (const char* url : {"https://example.org/", "https://example.org/ellipse", "https://example.org/rect",
                            "https://example.org/picture"})
        EXPECT_TRUE(all.contains(QStringLiteral("\"/URI\": \"u:%1\"").arg(url)) ||
                    all.contains(QStringLiteral("\"/URI\": \"%1\"").arg(url)))
            << url;
    const QJsonObject objects = doc.value("qpdf").toArray()[1].toObject();
    std::vector<qsizetype> annots;
    for (const auto& page : doc.value("pages").toArray()) {
        const QJsonObject o = objects.value("obj:" + page.toObject().value("object").toString()).toObject();
        // A page without /Annots yields an empty array, so it counts as 0 with no special case.
        annots.push_back(o.value("value").toObject().value("/Annots").toArray().size());
    }
    // Ellipse, rectangle and web link on page one, none on the cell page, the picture's link on
    // page three.
    EXPECT_EQ(annots, (std::vector<qsizetype>{3, 0, 1}));
}

// Object offsets, bookmarks, page lists and fonts live in the writer, so they must start afresh
// for the second file. Leftovers from the first would show as wrong offsets or a damaged outline
// tree.
TEST_F(PdfDocTest, SecondDocumentOnOneObjectIsWholeToo) {
    lumPDF p;
    p.PDFSetUnit(0);
    for (const QString name : {"first.pdf", "second.pdf"}) {
        // Opening the second name closes and replaces the first file's stream.
        p.PDFFileName(path(name));
        p.PDFBeginDoc();
        p.PDFSetFont(0, 10, 0);
        p.PDFSetBookmark(name, 0, 10);
        p.PDFTextOut(name, 10.0, 10.0);
        p.PDFEndPage();
        p.PDFNewPage();
        p.PDFEndPage();
        p.PDFEndDoc();
        const QByteArray f = readAll(path(name));
        pdf::testutil::checkXref(f);
        // The bookmark tree is written even though PDFUseOutlines was not called, and each file
        // must have exactly one root.
        EXPECT_EQ(QString::fromLatin1(f).count("/Type /Outlines"), 1);
        // The font resource has to be numbered from 1 in the second document too.
        EXPECT_TRUE(f.contains("/F1 ")) << name.toStdString();
        pdf::testutil::expectQpdfOk(path(name));
    }
}

} // namespace

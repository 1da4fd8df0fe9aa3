// The metric reader: widths by code and by glyph name, the WinAnsi table,
// and files whose numbers lie outside what the format allows.
#include "zelmcurvano/pdf/afm.h"
#include "zelmcurvano/pdf/pdf_testutil.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fuzzInput(const QString& kind, const QString& name) {
    return pdf::testutil::readAll(qEnvironmentVariable("ZELM_SOURCE_DIR") +
                                  "/zelmcurvano/pdf/testdata/fuzz/afm/" + kind + "/" + name);
}

TEST(AfmReader, WidthsByCodeAndByName) {
    const pdf::AfmMetrics m = pdf::parseAfm(fuzzInput("seeds", "latin.afm"));
    EXPECT_EQ(m.byCode[97], 556);
    EXPECT_EQ(m.byCode[39], 222);             // the file's own code: quoteright
    EXPECT_EQ(m.byCode[33], 0);               // not listed
    EXPECT_EQ(m.byCode[200], 0);              // past the last encoded code
    EXPECT_EQ(m.byName.value("eacute"), 556); // unencoded, found by name
    EXPECT_EQ(m.byName.value("ccedilla"), 500);

    // WinAnsi: 39 is quotesingle, 233 eacute, 231 ccedilla; glyphs the file
    // lacks measure 0.
    const auto w = pdf::widthTable(m, true);
    EXPECT_EQ(w[39], 191);
    EXPECT_EQ(w[233], 556);
    EXPECT_EQ(w[231], 500);
    EXPECT_EQ(w[224], 556);
    EXPECT_EQ(w[65], 0);
    EXPECT_EQ(w[160], 278); // no-break space is drawn as space
    EXPECT_EQ(pdf::widthTable(m, false), m.byCode);
}

TEST(AfmReader, ValuesOutsideTheFormatAreRefused) {
    const auto refused = [](const QByteArray& text) {
        try {
            pdf::parseAfm(text);
        } catch (const rt::Error& e) { return e.number() == rt::errOverflow; }
        return false;
    };
    EXPECT_TRUE(refused(fuzzInput("regress", "width_1e300.afm")));
    EXPECT_TRUE(refused(fuzzInput("regress", "width_nan.afm")));
    const QByteArray head = "StartCharMetrics 1\nC 65 ; WX ";
    for (const char* w : {"-1e300", "inf", "32768", "-40000"})
        EXPECT_TRUE(refused(head + w + " ; N A ;\n")) << w;
    EXPECT_FALSE(refused(head + "32767 ; N A ;\n"));
    EXPECT_FALSE(refused(head + "junk ; N A ;\n")); // no number: width 0, as before
    EXPECT_TRUE(refused(QByteArray(pdf::kAfmMaxBytes + 1, ' ')));
}

TEST(AfmReader, EveryRegressionInputIsHandled) {
    const QDir dir(qEnvironmentVariable("ZELM_SOURCE_DIR") + "/zelmcurvano/pdf/testdata/fuzz/afm/regress");
    const auto files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        try {
            const auto m = pdf::parseAfm(fuzzInput("regress", f));
            for (int v : pdf::widthTable(m, true))
                EXPECT_LE(std::abs(v), pdf::kAfmMaxWidth) << f.toStdString();
        } catch (const rt::Error&) {}
    }
}

// Through the writer: accented WinAnsi text is measured by glyph name, the
// sum that cannot be a Long is an overflow, and the underline is as wide as
// its text.
class AfmWriter : public testsupport::StateTest {
  protected:
    void SetUp() override { ASSERT_TRUE(pdf::testutil::haveMetrics()); }
    rt::Script<rt::MessageRequest, int16_t> box{rt::messageSeam()};
};

TEST_F(AfmWriter, AccentedTextIsMeasuredByGlyphName) {
    const pdf::AfmMetrics m =
        pdf::parseAfm(pdf::testutil::readAll(QDir(pdf::testutil::afmDir()).filePath("Helvetica.afm")));
    const int eacute = m.byName.value("eacute"), t = m.byName.value("t");
    ASSERT_GT(eacute, 0);
    pdf::lumPDF p;
    EXPECT_DOUBLE_EQ(p.PDFGetStringWidth(QStringLiteral("été"), QString("Helvetica"), int16_t(10)),
                     (2 * eacute + t) * 10 / 1000.0);
    for (const char* g : {"agrave", "ccedilla", "Euro"}) EXPECT_GT(m.byName.value(g), 0) << g;
    EXPECT_DOUBLE_EQ(p.PDFGetStringWidth(QStringLiteral("à"), QString("Helvetica"), int16_t(10)),
                     m.byName.value("agrave") / 100.0);
    // The symbolic faces keep their own codes.
    const pdf::AfmMetrics s =
        pdf::parseAfm(pdf::testutil::readAll(QDir(pdf::testutil::afmDir()).filePath("Symbol.afm")));
    EXPECT_DOUBLE_EQ(p.PDFGetStringWidth("a", QString("Symbol"), int16_t(10)), s.byCode['a'] / 100.0);
    EXPECT_EQ(p.PDFGetStringWidth(QString(QChar(0xFF)), QString("Symbol"), int16_t(10)), 0);

    // A sum of widths times the size that is no Long is an overflow.
    try {
        p.PDFGetStringWidth(QString(300000, QLatin1Char('W')), QString("Helvetica"), int16_t(10000));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errOverflow); }
}

TEST_F(AfmWriter, UnderlineCountsEachBlankOnce) {
    pdf::lumPDF p;
    p.PDFSetUnit(0);
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 3);
    p.PageContent.clear();
    const QString text = QStringLiteral("a b  c");
    p.PDFTextOut(text, 10.0, 10.0);
    const double w = p.PDFGetStringWidth(text, QString("Helvetica"), int16_t(10));
    const QStringList l = pdf::testutil::lines(p.PageContent);
    const QStringList bar = l.filter(" re f");
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0].split(' ')[2], pdf::lumPDF::PDFFormatNumber(w, 2)) << bar[0].toStdString();
}

// A link covers its text in every unit: the rectangle is the text's width
// and the font's height in points, wherever the unit puts them.
TEST_F(AfmWriter, LinkRectangleCoversItsTextInEveryUnit) {
    for (int unit : {0, 1, 2}) {
        pdf::lumPDF p;
        p.PDFSetUnit(unit);
        p.PDFBeginDoc();
        p.PDFSetFont(0, 12, 0);
        const double k = p.ScaleFactor;
        const QString text = QStringLiteral("Web link");
        p.PDFLink(2.0, 3.0, text, QString("https://example.org/"));
        const pdf::LinkRecord& r = p.Links[1][0];
        const double tw = std::floor(p.PDFGetStringWidth(text, QString("Helvetica"), int16_t(12)));
        EXPECT_DOUBLE_EQ(r.X, 2 * k) << unit;
        EXPECT_DOUBLE_EQ(r.W, tw) << unit;
        EXPECT_DOUBLE_EQ(r.H, 12) << unit;
        EXPECT_LT(r.X + r.W, p.PDFGetPageWidth()) << unit;
        // A rectangle's link is as wide as the rectangle.
        p.PDFDrawRectangle(1, 5, 3, 1, "https://example.org/r");
        EXPECT_DOUBLE_EQ(p.Links[1][1].W, 3 * k) << unit;
        EXPECT_DOUBLE_EQ(p.Links[1][1].H, 12) << unit;
    }
}

} // namespace

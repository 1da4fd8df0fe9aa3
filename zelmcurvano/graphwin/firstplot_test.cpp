// The first plot of each demonstration set, end to end: the set opened and
// its points loaded, the scales computed, the first-fit layout drawn on the
// screen image and into a PDF file, and "X" at the final question.
#include "zelmcurvano/testsupport/plotfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testsupport::PlotTest;

QString runtool(const QString& tool, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString testout() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Ink: darker than the light grey of the window around the screen's plot
// area, or a clear colour; never the white page or plot area.
bool ink(QRgb p) {
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return qGray(p) < 180 || hi - lo > 60;
}

// The share of the first picture's inked cells that are inked, give or take
// one cell, in the second; both pictures are cut into cells of the same
// grid, so their resolutions need not agree.
double darkmatch(const QImage& a, const QImage& b, int cols, int rows) {
    auto grid = [&](const QImage& img) {
        std::vector<char> g(size_t(cols * rows), 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (ink(img.pixel(x, y)))
                    g[size_t((y * rows / img.height()) * cols + x * cols / img.width())] = 1;
        return g;
    };
    const auto ga = grid(a), gb = grid(b);
    int n = 0, hit = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!ga[size_t(r * cols + c)]) continue;
            ++n;
            bool found = false;
            for (int dr = -1; dr <= 1 && !found; ++dr)
                for (int dc = -1; dc <= 1 && !found; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    found = rr >= 0 && rr < rows && cc >= 0 && cc < cols && gb[size_t(rr * cols + cc)];
                }
            hit += found;
        }
    return n ? double(hit) / n : 0;
}

struct Demo {
    const char* file;
    // In the PDF's text: the title, the lowest y label (the data's smallest y in the
    // labels' unit), the first x label (the data's first x), the comment
    // lines as far as the margin holds them.
    std::vector<const char*> texts;
};

class FirstPlot : public PlotTest, public ::testing::WithParamInterface<Demo> {};

TEST_P(FirstPlot, DrawsTheSetOnTheScreenAndIntoThePdf) {
    const testsupport::PointSep point; // the texts below hold the point
    const Demo& d = GetParam();
    const QString name = QString::fromLatin1(d.file);
    ASSERT_TRUE(openset(QStringLiteral(ZELM_DEMO_DIR "/") + name)) << d.file;
    // 56 of the 80 columns and 22 of the 25 lines for the plot: the margin
    // and the bottom take the comment lines.
    loadset(56, 22);
    computescales();
    rasterscreen();
    printto();
    answers = {1}; // message 217: the print is on its way
    finals = {QStringLiteral("X")};
    plot();
    // The one box is the print's notice.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(core::msg(217)));
    ASSERT_FALSE(endlog.isEmpty());
    EXPECT_EQ(endlog.last(), QStringLiteral("closeapp")) << endlog.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(endlog.contains(QStringLiteral("221")));
    EXPECT_EQ(services::finalanswer(), "X");
    EXPECT_GT(scales::state().ex, 0);
    EXPECT_GT(output::state().ey, 0);

    int code = -1;
    const QString check = runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    const QString text =
        runtool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* t : d.texts)
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    const QString out = testout() + QLatin1Char('/') + QFileInfo(name).completeBaseName();
    runtool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             pdf, out + QStringLiteral("-page")},
            &code);
    ASSERT_EQ(code, 0);
    const QImage page(out + QStringLiteral("-page.png"));
    ASSERT_FALSE(page.isNull());
    const QImage shown = graphpic->image().copy(QRect(QPoint(0, 0), graphpic->clientSize()));
    ASSERT_TRUE(shown.save(out + QStringLiteral("-screen.png")));
    QFile::remove(out + QStringLiteral(".pdf"));
    QFile::copy(pdf, out + QStringLiteral(".pdf"));
    // The page prints the screen's graph over the whole sheet: on a coarse
    // grid, nearly every inked cell of the screen is inked on the page.
    const double match = darkmatch(shown, page, 40, 30), back = darkmatch(page, shown, 40, 30);
    const double mirrored = darkmatch(shown, page.mirrored(true, false), 40, 30);
    // (The printed curve names share one place, so some screen cells of the
    // names have no match; see the disabled test below.)
    EXPECT_GT(match, 0.75);
    EXPECT_GT(back, 0.85);
    EXPECT_LT(mirrored, 0.5); // the measure tells a wrong placement apart
}

// The screen writes each curve's name in a field of its own; on paper the
// names of a two-curve set are printed over one another ("magasinnord",
// "sud"), so they cannot be read.
TEST_F(PlotTest, FirstPlotPrintsEachCurveNameApart) {
    ASSERT_TRUE(openset(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy")));
    loadset(56, 22);
    computescales();
    printto();
    answers = {1};
    finals = {QStringLiteral("X")};
    plot();
    const QString text = runtool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("magasin nord"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("magasin sud"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DemoSets, FirstPlot,
    ::testing::Values(
        Demo{"ventes.xy",
             {"Ventes mensuelles 2023", "09.50", "1.00", "Chiffre d'affaires e", "Source : comptabilit"}},
        Demo{"temperatures.xy",
             {"Températures relevées au printemps", "10.90", "1 apr", "Relevés à midi, un j"}},
        Demo{"pesees.xy",
             {"Pesées pondérées", "22.10", "10.00", "Les pesées douteuses", "Deux courbes, une po"}}),
    [](const ::testing::TestParamInfo<Demo>& i) {
        return QFileInfo(QString::fromLatin1(i.param.file)).completeBaseName().toStdString();
    });

} // namespace

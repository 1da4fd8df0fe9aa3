// The print phase of "progintero", printed to a PDF file and read back with
// the poppler and qpdf tools: which parts, in which order, how many copies,
// how many coordinate lines a page, and where each "annul" goes.
#include "zelmcurvano/listedit/LISTZ.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/testsupport/listfixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace listedit {
namespace {

class ListPrint : public EditSession {
  protected:
    QString pdf;
    ListPrint() {
        pdf = home.path() + QStringLiteral("/listing.pdf");
        output::setprinterfile(pdf);
        defaults = true; // the screen pages are passed with Enter
    }
    static bool tools() {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
    }
    // The listing with a print asked for on the way.
    void run() {
        files.push_back(set);
        core::state().abortflag = QStringLiteral("N");
        messages::state().printreq = QStringLiteral("o");
        mainwin::dispatch(QStringLiteral("progintero"));
        rt::fileCloseAll();
    }
    QString text(int page = 0) const {
        QStringList args;
        if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
        QString t = e2e::runtool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
        // The text tool gives the ligatures of the font as one character.
        t.replace(QChar(0xFB01), QStringLiteral("fi"));
        t.replace(QChar(0xFB00), QStringLiteral("ff"));
        return t;
    }
    // The record numbers printed, in order.
    static QList<int> printed(const QString& t) {
        QList<int> out;
        static const QRegularExpression re(QStringLiteral("enr\\./record :(\\d+)"));
        for (auto it = re.globalMatch(t); it.hasNext();) out << it.next().captured(1).toInt();
        return out;
    }
    // The printed lines of each page: its words' distinct baselines.
    QList<int> linesperpage() const {
        const QString boxes = e2e::runtool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
        QList<int> out;
        for (const QString& page : boxes.split(QStringLiteral("<page ")).mid(1)) {
            static const QRegularExpression word(QStringLiteral("<word [^>]*yMax=\"([0-9.]+)\""));
            QSet<int> rows;
            for (auto it = word.globalMatch(page); it.hasNext();)
                rows.insert(int(std::lround(it.next().captured(1).toDouble())));
            out << int(rows.size());
        }
        return out;
    }
    // Only the coordinates, printed at a font size in an orientation.
    void printcoordinates(int n, float font, const char* portrait, const char* fontname) {
        QFile::remove(pdf);
        make(makelayout(1, n));
        core::state().graphfontsize = font;
        if (fontname) core::state().fontname = QString::fromLatin1(fontname);
        say(e2e::msg(229), QStringLiteral("o")); // general data only on the screen
        say(e2e::msg(239), QString::fromLatin1(portrait));
        say(e2e::msg(241), QStringLiteral("3"));
        say(e2e::msg(233), QString());
        run();
        EXPECT_TRUE(console.empty()) << conversation().toStdString();
        int code = -1;
        e2e::runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
        EXPECT_EQ(code, 0);
        transcript.clear();
    }
    int pages() const {
        return e2e::runtool(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).trimmed().toInt();
    }
    void printquestions(const QString& choice) {
        say(e2e::msg(239), QString());
        say(e2e::msg(241), choice);
    }
};

TEST_F(ListPrint, AllPartsInOrderOncePerCopyWithTwoRanges) {
    if (!tools()) GTEST_SKIP() << "pdftotext or qpdf missing";
    make(makelayout(2, 7));
    copies = 2;
    printquestions(QStringLiteral("6"));
    say(e2e::msg(233), QStringLiteral("o"));
    say(e2e::msg(234), QStringLiteral("1"));
    say(e2e::msg(235), QStringLiteral("3"));
    press(855, rt::btnYes);
    say(e2e::msg(234), QStringLiteral("10"));
    say(e2e::msg(235), QStringLiteral("12"));
    press(855, rt::btnNo);
    run();
    EXPECT_TRUE(console.empty() && boxes.empty()) << conversation().toStdString();
    int code = -1;
    e2e::runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    const QString t = text();
    const QStringList parts{"DONNEES GENERALES", "DONNEES PAR COURBES", "COORDONNEES DES POINTS",
                            "Variable non numérique", "fichier commentaires"};
    qsizetype at = 0;
    for (int copy = 1; copy <= 2; ++copy)
        for (const QString& p : parts) {
            const qsizetype next = t.indexOf(p, at);
            ASSERT_GE(next, at) << "copy " << copy << ": " << p.toStdString() << "\n" << t.toStdString();
            at = next + 1;
        }
    EXPECT_EQ(printed(t), (QList<int>{1, 2, 3, 10, 11, 12, 1, 2, 3, 10, 11, 12})) << t.toStdString();
    // The comments and curve rows come from the set; a set of numbers only
    // says so where the labels of a non-numeric variable would be.
    EXPECT_FALSE(t.contains(QStringLiteral("cat25"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Ces données ne contiennent que des valeurs numériques")), 2)
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("commentaire 25"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("courbe 2"))) << t.toStdString();
    EXPECT_EQ(messages::state().printreq, QStringLiteral("n"));
    // The picture tool renders every page.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        e2e::runtool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("20"), pdf, home.path() + QStringLiteral("/page")},
                     &code);
        EXPECT_EQ(code, 0);
    }
}

TEST_F(ListPrint, CoordinateLinesAPageFollowOrientationAndFont) {
    if (!tools()) GTEST_SKIP() << "pdftotext or qpdf missing";
    // A record holds one line, but at 16 points it takes two of a portrait
    // page: its 39 lines hold 20 records, the last one starting on line 39.
    // In the program's Arial (Nimbus Sans here) an A4 portrait page holds
    // fewer lines at 10 and 12 points than 79 x 8 / size: the page's bottom
    // ends every page there, and the first one's heading takes a line.
    struct Case {
        float font;
        const char* portrait;
        const char* fontname; // null: the fixture's font
        int first;            // records on the first page
        int records, lines;   // on each later page but the last
    } cases[] = {{8, "", nullptr, 79, 79, 79},        {8, "n", nullptr, 50, 50, 50},
                 {16, "o", nullptr, 20, 20, 40},      {16, "non", nullptr, 25, 25, 25},
                 {10, "", nullptr, 63, 63, 63},       {10, "", "Nimbus Sans", 58, 59, 59},
                 {12, "o", "Nimbus Sans", 48, 49, 49}};
    const int n = 150;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.font << " '" << k.portrait << "' " << (k.fontname ? k.fontname : "fixture font"));
        printcoordinates(n, k.font, k.portrait, k.fontname);
        const int want = 1 + (n - k.first + k.records - 1) / k.records;
        ASSERT_EQ(pages(), want) << text().toStdString();
        const QList<int> lines = linesperpage();
        int next = 1;
        for (int page = 1; page <= want; ++page) {
            const QList<int> on = printed(text(page));
            ASSERT_FALSE(on.isEmpty()) << "page " << page;
            EXPECT_EQ(on.front(), next) << "page " << page;
            next = on.back() + 1;
            if (page == 1) { EXPECT_EQ(on.size(), k.first); }
            if (page == 1 || page == want) continue;
            EXPECT_EQ(on.size(), k.records) << "page " << page << "\n" << text(page).toStdString();
            EXPECT_EQ(lines.value(page - 1), k.lines) << "page " << page;
        }
        EXPECT_EQ(next, n + 1);
    }
}

// At every font size, in both orientations: no page but the last holds
// fewer lines than the others, whether the page or the count ends it.
TEST_F(ListPrint, NoPageButTheLastIsShortAtAnySize) {
    if (!tools()) GTEST_SKIP() << "pdftotext or qpdf missing";
    for (const char* portrait : {"", "n"})
        for (const float font : {8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 20.0f, 24.0f}) {
            printcoordinates(150, font, portrait, "Nimbus Sans");
            QList<int> lines = linesperpage();
            --lines.front(); // the heading
            lines.removeLast();
            QString shown;
            for (int l : lines) shown += QString::number(l) + QLatin1Char(' ');
            SCOPED_TRACE(testing::Message() << font << " '" << portrait << "': " << shown.toStdString());
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(printed(text()).size(), 150);
            // A record of two lines may end a page one line early.
            const auto [low, high] = std::minmax_element(lines.begin(), lines.end());
            EXPECT_LE(*high - *low, 1);
        }
}

// What a line cannot hold goes to the next one, never past the page's right
// edge: a curve row with its long name, at the small and the large font, and
// a long extended comment broken at its blanks. A label keeps its value, and
// the lines this adds (16 curve rows, records that take two) end above the
// page's bottom.
TEST_F(ListPrint, LinesStopAtThePagesEdges) {
    if (!tools()) GTEST_SKIP() << "pdftotext or qpdf missing";
    const QByteArray name = "une courbe au nom long de quarante signes";
    QByteArray comment;
    for (int k = 1; k <= 30; ++k) comment += "mot" + QByteArray::number(k) + ' ';
    for (const float font : {8.0f, 16.0f}) {
        SCOPED_TRACE(font);
        QFile::remove(pdf);
        testsupport::XyLayout l = makelayout(16, 8, false, true);
        for (auto& c : l.curves) c.name = name.left(40);
        l.comments[0] = comment;
        make(l);
        core::state().graphfontsize = font;
        printquestions(QStringLiteral("6"));
        say(e2e::msg(233), QString());
        run();
        EXPECT_TRUE(console.empty()) << conversation().toStdString();
        const QString t = text();
        const QString boxes = e2e::runtool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
        const auto page =
            QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).match(boxes);
        const double width = page.captured(1).toDouble(), height = page.captured(2).toDouble();
        ASSERT_GT(width, 500);
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        int words = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
            const auto m = it.next();
            EXPECT_LE(m.captured(1).toDouble(), width) << m.captured(3).toStdString();
            EXPECT_LE(m.captured(2).toDouble(), height) << m.captured(3).toStdString();
        }
        EXPECT_GT(words, 1000);
        EXPECT_EQ(printed(t).size(), 128);
        EXPECT_EQ(t.count(QStringLiteral("nom : ") + QString::fromLatin1(name.left(40))), 16)
            << t.toStdString();
        for (const char* total : {"cumul de points8", "cumul de points128"})
            EXPECT_TRUE(t.contains(QLatin1String(total))) << total << "\n" << t.toStdString();
        EXPECT_TRUE(t.simplified().contains(QString::fromLatin1(comment).simplified())) << t.toStdString();
        transcript.clear();
    }
}

TEST_F(ListPrint, BadChoicesAreAskedAgainAndSevenPrintsNothing) {
    make(makelayout(1, 3));
    printquestions(QStringLiteral("x"));
    say(e2e::msg(241), QStringLiteral("2.5"));
    say(e2e::msg(241), QStringLiteral("7"));
    run();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    EXPECT_EQ(conversation().count(QStringLiteral("réponse incorrecte")), 2) << conversation().toStdString();
    EXPECT_FALSE(QFileInfo(pdf).exists() && QFileInfo(pdf).size() > 0);
    EXPECT_EQ(messages::state().printreq, QStringLiteral("n"));
}

TEST_F(ListPrint, CancelGoesBackAsTheTableSays) {
    make(makelayout(1, 3));
    // annul at the orientation: the print dialog again; annul at a range
    // start: the orientation again; annul at the choice: the first question.
    say(e2e::msg(239), QStringLiteral("annul"));
    say(e2e::msg(239), QString());
    say(e2e::msg(241), QStringLiteral("3"));
    say(e2e::msg(233), QStringLiteral("o"));
    say(e2e::msg(234), QStringLiteral("annul"));
    say(e2e::msg(239), QString());
    say(e2e::msg(241), QStringLiteral("annul"));
    say(e2e::msg(239), QString());
    say(e2e::msg(241), QStringLiteral("1"));
    run();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    const QString c = conversation();
    EXPECT_EQ(c.count(QStringLiteral("print dialog")), 3) << c.toStdString();
    EXPECT_EQ(c.count(QStringLiteral("voulez-vous visualiser seulement")), 2) << c.toStdString();
    EXPECT_EQ(c.count(QStringLiteral("Retour à une étape précédente")), 3) << c.toStdString();
    if (tools()) { EXPECT_TRUE(text().contains(QStringLiteral("DONNEES GENERALES"))); }
}

} // namespace
} // namespace listedit

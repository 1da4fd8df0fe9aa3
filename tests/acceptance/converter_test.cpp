// The converter's window on a folder of sets of an older release, then the
// program on what it left: a converted set opens and shows its points; the
// sets the program would refuse are left as they were, each named with the
// reason, and no scratch copy stays beside them.
#include "tests/acceptance/driver.h"

#include "dralbo/fixtures.h"
#include "dralbo/form1.h"
#include "forms/plainseams.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString cell(const QTableWidget& t, int r, int c) {
    const QTableWidgetItem* it = t.item(r, c);
    return it ? it->text() : QString();
}

struct Seams {
    rt::Seam<rt::MessageRequest, int16_t>::Fn message;
    rt::Seam<rt::PromptRequest, rt::PromptReply>::Fn prompt;
    rt::Seam<rt::FileRequest, rt::FileReply>::Fn file;
};

using Converter = std::shared_ptr<std::unique_ptr<dralbo::Form1>>;

// The converter started beside the program, on the folder, with the plain
// boxes and input box of its own program in place of the program's.
void startconverter(acc::Script& s, const Converter& converter, const std::shared_ptr<Seams>& program,
                    const QString& folder) {
    s.then([converter, folder, program] {
        program->message = rt::messageSeam().set({});
        program->prompt = rt::promptSeam().set({});
        program->file = rt::fileSeam().set({});
        forms::installPlainSeams();
        *converter = std::make_unique<dralbo::Form1>();
        ASSERT_TRUE((*converter)->setFolder(folder));
        (*converter)->show();
    });
}

// The converter ended, the program's own boxes back.
void endconverter(acc::Script& s, const Converter& converter, const std::shared_ptr<Seams>& program) {
    s.then([converter, program] {
        converter->reset();
        rt::messageSeam().set(program->message);
        rt::promptSeam().set(program->prompt);
        rt::fileSeam().set(program->file);
    });
}

} // namespace

TEST(Converter, ConvertedSetOpensAndRefusedOnesAreLeftAndNamed) {
    using dralbo::Release;
    using fixtures::Set;
    const QString folder = QDir::homePath() + QStringLiteral("/anciens");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // Three sets of the fourth release: a good one, one without a point,
    // one whose header holds the mark of a series where the program looks.
    const Set r4 = fixtures::afterconv(4, fixtures::afterconv(3, fixtures::afterconv(2, Set{})));
    Set none = r4;
    none.curves.clear();
    QByteArray marked = fixtures::buildxy(Release::R4, r4);
    marked.replace(9, 4, "linr");
    const QByteArray good = fixtures::buildxy(Release::R4, r4);
    const QByteArray empty = fixtures::buildxy(Release::R4, none);
    fixtures::writefile(folder, QStringLiteral("bon.xy"), good);
    fixtures::writefile(folder, QStringLiteral("marque.xy"), marked);
    fixtures::writefile(folder, QStringLiteral("vide.xy"), empty);
    // What a killed run left beside the good set.
    fixtures::writefile(folder, QStringLiteral("bon.xy5.tmp3e4f5a"), "partial");

    auto converter = std::make_shared<std::unique_ptr<dralbo::Form1>>();
    QStringList boxes;
    QString firstOrdinate;
    int rows = 0;
    acc::Script s;
    acc::pastNotice(s);
    auto program = std::make_shared<Seams>();
    startconverter(s, converter, program, folder);
    s.on(QStringLiteral("form1"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("run updates")); });
    s.answer(QStringLiteral("program selection"), QStringLiteral("5"));
    // The three steps of conversion 5, each with its boxes.
    for (const char* shows : {"holds a series", "process 1", "contains no coordinates", "process 2",
                              "process 2", "process succeeded"}) {
        s.on(QString::fromLatin1(shows), [&boxes](QWidget& box) {
            boxes << acc::texts(&box).join(QLatin1Char(' '));
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    }
    endconverter(s, converter, program);
    // The program on the converted set: its grid shows the set's points.
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, folder + QStringLiteral("/bon.xy"));
    s.pause(std::chrono::milliseconds(300));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        ASSERT_TRUE(t);
        for (int r = 1; r < t->rowCount(); ++r) rows += !cell(*t, r, 0).isEmpty();
        firstOrdinate = cell(*t, 1, 2);
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);

    ASSERT_EQ(boxes.size(), 6);
    EXPECT_TRUE(boxes[0].contains(folder + QStringLiteral("/marque.xy"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[2].contains(folder + QStringLiteral("/vide.xy"))) << boxes[2].toStdString();
    // Left as they were; the good set is in the current layout, its points kept.
    EXPECT_EQ(fixtures::readbytes(folder + QStringLiteral("/marque.xy")), marked);
    EXPECT_EQ(fixtures::readbytes(folder + QStringLiteral("/vide.xy")), empty);
    EXPECT_EQ(fixtures::readbytes(folder + QStringLiteral("/bon.xy")),
              fixtures::buildxy(Release::R5, fixtures::afterconv(52, fixtures::afterconv(51, r4))));
    int points = 0;
    for (const auto& c : r4.curves) points += c.points;
    EXPECT_EQ(rows, points);
    EXPECT_EQ(firstOrdinate, QStringLiteral("101")); // curve 1, point 1 of the fixture
    for (const QString& e : QDir(folder).entryList(QDir::Files))
        EXPECT_FALSE(e.contains(QStringLiteral(".tmp"))) << e.toStdString();
}

// "analyse" moves a series saved under a .xy name into "nonstd": the window
// no longer lists it, its folder list shows "nonstd", and the conversions
// that follow convert the folder's sets without a path error for the moved one.
TEST(Converter, AfterAnalyseTheMovedSeriesIsNoLongerOffered) {
    using dralbo::Release;
    using fixtures::Set;
    const QString folder = QDir::homePath() + QStringLiteral("/analyses");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Set serie;
    serie.xshift = 0; // its digits read 1 9 0 1 1: out of the releases' order
    fixtures::writefile(folder, QStringLiteral("ancien.xy"), fixtures::buildxy(Release::R0, Set{}));
    fixtures::writefile(folder, QStringLiteral("serie.xy"), fixtures::buildxy(Release::R0, serie));

    auto converter = std::make_shared<std::unique_ptr<dralbo::Form1>>();
    auto program = std::make_shared<Seams>();
    QStringList boxes, listed;
    acc::Script s;
    acc::pastNotice(s);
    startconverter(s, converter, program, folder);
    s.on(QStringLiteral("form1"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("analyse")); });
    for (const char* shows : {"will be analysed", "files analysed"})
        s.on(QString::fromLatin1(shows), [&boxes](QWidget& box) {
            boxes << acc::texts(&box).join(QLatin1Char(' '));
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    // Once the analysis is over and its last box gone.
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("form1"), [&listed](QWidget& w) {
        listed = acc::texts(&w);
        acc::clickButton(&w, QStringLiteral("run updates"));
    });
    s.answer(QStringLiteral("program selection"), QStringLiteral("1"));
    s.on(QStringLiteral("process"), [&boxes](QWidget& box) {
        boxes << acc::texts(&box).join(QLatin1Char(' '));
        acc::clickButton(&box, QStringLiteral("ok"));
    });
    endconverter(s, converter, program);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);

    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/nonstd/serie.xy")));
    EXPECT_TRUE(listed.contains(QStringLiteral("ancien.xy"))) << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("serie.xy"))) << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("nonstd"))) << listed.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(boxes.size(), 3) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[2].contains(QStringLiteral("process succeeded : 1 files converted")))
        << boxes[2].toStdString();
    EXPECT_EQ(fixtures::readbytes(folder + QStringLiteral("/ancien.xy")),
              fixtures::buildxy(Release::R1, Set{}));
}

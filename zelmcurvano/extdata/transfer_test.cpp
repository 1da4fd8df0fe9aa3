// A transfer the user closes at one of its questions after the folder: no
// set, no workspace, nothing for the end of the program to save or say.
#include "draw/recording_surface.h"
#include "forms/driver.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/feuille10window.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/extdata/transfer.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/screentext.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

// Every path under root with its size, hidden entries included.
std::string setfolderlisting(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(root).relativeFilePath(it.filePath()) + QLatin1Char(' ') +
                   QString::number(it.fileInfo().isDir() ? -1 : it.fileInfo().size());
    }
    out.sort();
    return out.join(QLatin1Char('\n')).toStdString();
}

// Two curves handed over by the end of selection.
void handovertwocurves() {
    auto& c = core::state();
    auto& im = extdata::state().import;
    c.nbcourbes = 2;
    acquisition::state().nbpages = 1;
    c.ptsperpage = 3;
    im.ptnew.make(3, 1, 2);
    for (int16_t cv = 1; cv <= 2; ++cv) {
        im.curvepoints[size_t(cv)] = 3;
        for (int32_t k = 1; k <= 3; ++k) {
            im.ptnew.at(1, k, 1, cv) = k;
            im.ptnew.at(2, k, 1, cv) = 10 * k + cv;
        }
    }
    im.tablename = QStringLiteral("t");
    c.curfile = QStringLiteral("essai.xy");
}

class GivenUp : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    draw::RecordingSurface question, count, field;
    forms::WindowDriver drive;

    void SetUp() override {
        testsupport::freshstate();
        core::state().abortflag.clear();
        output::resetbindings();
        messages::resetWindows();
        installbrowser();
        installwindow10();
        messages::installWindowProvider();
        forms::Form* f = messages::defaultWindow(4);
        draw::RecordingSurface* s[] = {&question, &count, &field};
        for (int k = 1; k <= 3; ++k)
            output::graphicsOf(f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)))
                ->setSurface(s[k - 1]);
        // The user's own files beside the set, a hidden one among them.
        testsupport::writefile(dir.path(), "notes.txt", "keep");
        testsupport::writefile(dir.path(), ".hidden", "keep too");
        state().odbc.answering = true;
    }
    void TearDown() override {
        messages::resetWindows();
        output::resetbindings();
    }
    void say(Asker who, const QString& text) {
        if (who == Asker::feuille4)
            drive.on(QStringLiteral("Feuille4")).type("Texte1", text).click("Commande1");
        else
            drive.on(QStringLiteral("Feuille10")).type("Texte1", text).click("commande1");
    }
    // The question shown when the window is closed.
    QString closedat;
    void closebutton(Asker who, bool titlebar = false) {
        const bool f4 = who == Asker::feuille4;
        forms::WindowDriver& d = drive.on(f4 ? QStringLiteral("Feuille4") : QStringLiteral("Feuille10"));
        d.run([this, f4](forms::Form&) {
            closedat = (f4 ? testsupport::rowtexts(question) : state().odbc.image1).join(QLatin1Char(' '));
        });
        // The window's own close asks whether to leave the program: No.
        if (titlebar)
            d.close();
        else
            d.click(f4 ? "Commande3" : "commande3");
    }
    // Nothing of the set is left, in the folder or in the program, and the
    // end of the program finds nothing to save (a box there fails the test).
    void expectnothingleft(const std::string& before, const QString& root) {
        EXPECT_EQ(setfolderlisting(root), before);
        const auto& c = core::state();
        EXPECT_TRUE(c.curfile.isEmpty()) << c.curfile.toStdString();
        EXPECT_TRUE(c.workdir.isEmpty()) << c.workdir.toStdString();
        for (int i = 0; i <= 15; ++i) EXPECT_FALSE(c.modtable[size_t(i)]) << "file " << i;
        {
            Msgs none(rt::messageSeam());
            core::regroupement();
            EXPECT_TRUE(none.asked().isEmpty()) << none.asked().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(setfolderlisting(root), before);
    }
};

// The answers that lead to each question of the transfer, the window closed there.
TEST_F(GivenUp, ClosedAtAnyQuestionAfterTheFolderLeavesNothing) {
    const struct Case {
        const char* at; // the question shown then
        Asker who;
        std::vector<const char*> answers;
        bool titlebar = false;
        bool dates = false; // the x values came as dates written as text
    } cases[] = {
        {"Are abscissae values dates", Asker::feuille4, {}, false, true},
        {"The date of the record 1 is false", Asker::feuille4, {"o"}, false, true},
        {"Are abscissae values dates", Asker::feuille10, {}, false, true},
        {"shift of variable on axis 'x'", Asker::feuille4, {}},
        {"shift of variable on axis 'y'", Asker::feuille4, {"n"}},
        {"on scale X", Asker::feuille4, {"n", "n"}},
        {"on scale Y", Asker::feuille4, {"n", "n", "5"}},
        {"how many columns", Asker::feuille4, {"n", "n", "5", "5"}},
        {"how many lines", Asker::feuille4, {"n", "n", "5", "5", "80"}},
        {"enter the graph title", Asker::feuille4, {"n", "n", "5", "5", "80", "25"}},
        {"Is there a weight", Asker::feuille4, {"n", "n", "5", "5", "80", "25", ""}},
        {"name of the curve : 1", Asker::feuille4, {"n", "n", "5", "5", "80", "25", "", "n"}},
        {"name of the curve : 2", Asker::feuille4, {"n", "n", "5", "5", "80", "25", "", "n", "a"}},
        {"weight for curve : 2", Asker::feuille4, {"n", "n", "5", "5", "80", "25", "", "o", "a", "b", "1"}},
        {"on scale X", Asker::feuille4, {"n", "n"}, true},
        {"shift of variable on axis 'x'", Asker::feuille10, {}},
        {"enter the graph title", Asker::feuille10, {"n", "n", "5", "5", "80", "25"}, true},
        {"Is there a weight", Asker::feuille10, {"n", "n", "5", "5", "80", "25", ""}},
        {"name of the curve : 1", Asker::feuille10, {"n", "n", "5", "5", "80", "25", "", "n"}},
        {"name of the curve : 2", Asker::feuille10, {"n", "n", "5", "5", "80", "25", "", "n", "a"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.at) + (k.who == Asker::feuille4 ? " (progimport)" : " (ODBC)") +
                     (k.titlebar ? ", the title bar's close" : ""));
        testsupport::freshstate();
        core::state().abortflag.clear();
        state().odbc.answering = true;
        handovertwocurves();
        if (k.dates) {
            testsupport::ensurecomponent(); // the calendar's day numbers
            core::state().dateorder = QStringLiteral("fr");
            // A first date no order reads: its message is the window shown after the dates question.
            for (int16_t cv = 1; cv <= 2; ++cv)
                state().import.xtexts[size_t(cv)] = {
                    QStringLiteral("32/32/2001"), QStringLiteral("01/01/2001"), QStringLiteral("02/01/2001")};
        }
        const std::string before = setfolderlisting(dir.path());
        Msgs m(rt::messageSeam());
        if (k.answers.size() > 0 || !k.dates) m.expect(QStringLiteral("wait"), rt::btnOK);
        if (k.titlebar) m.expect(QString(), rt::btnNo);
        Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
        for (const char* a : k.answers) say(k.who, QString::fromUtf8(a));
        closebutton(k.who, k.titlebar);
        EXPECT_EQ(transferrecords(k.who), TransferEnd::left);
        EXPECT_TRUE(drive.done());
        EXPECT_TRUE(closedat.contains(QString::fromUtf8(k.at))) << closedat.toStdString();
        expectnothingleft(before, dir.path());
    }
}

// The folder typed did not exist: the transfer made it, and takes it back.
TEST_F(GivenUp, FoldersMadeForTheSetGoWithIt) {
    handovertwocurves();
    const std::string before = setfolderlisting(dir.path());
    Msgs m(rt::messageSeam(), {{"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.filePath("new/sub"))}});
    say(Asker::feuille10, QStringLiteral("n"));
    closebutton(Asker::feuille10);
    EXPECT_EQ(transferrecords(Asker::feuille10), TransferEnd::left);
    expectnothingleft(before, dir.path());
}

// A set of that name was there and the user chose to replace it: given up,
// the import leaves it as it was.
TEST_F(GivenUp, AnExistingSetChosenForReplacementStaysAsItWas) {
    handovertwocurves();
    const QByteArray old = testsupport::buildxy(testsupport::newsetlayout("old"));
    const QString path = testsupport::writefile(dir.path(), "essai.xy", old);
    const std::string before = setfolderlisting(dir.path());
    Msgs m(rt::messageSeam(), {{"already exists", rt::btnIgnore}, {"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n"})
        say(Asker::feuille4, QString::fromLatin1(a));
    closebutton(Asker::feuille4);
    EXPECT_EQ(transferrecords(Asker::feuille4), TransferEnd::left);
    expectnothingleft(before, dir.path());
    EXPECT_EQ(testsupport::readbytes(path), old);
}

// On window 10 each question shows on the window itself, whatever it showed
// before: the question's lines on its first picture, the answer box emptied
// of the answer just given.
TEST_F(GivenUp, EachQuestionShowsOnWindowTen) {
    handovertwocurves();
    Msgs m(rt::messageSeam(), {{"wait", rt::btnOK}});
    Prompts p(rt::promptSeam(), {{"directory", rt::PromptReply::answer(dir.path())}});
    QString picture, box;
    say(Asker::feuille10, QStringLiteral("n"));
    drive.on(QStringLiteral("Feuille10"))
        .run([&](forms::Form& f) {
            const auto& w = dynamic_cast<Feuille10&>(f);
            picture = w.imagetext[1]->text();
            box = w.Texte1->toPlainText();
        })
        .click("commande3");
    EXPECT_EQ(transferrecords(Asker::feuille10), TransferEnd::left);
    EXPECT_TRUE(drive.done());
    EXPECT_TRUE(picture.contains(QStringLiteral("shift of variable on axis 'y'"))) << picture.toStdString();
    EXPECT_EQ(box, QString());
}

} // namespace

// The three programs' windows on the offscreen platform: the buttons drive
// the command loops, the commands answer through scripted seams.
#include "tablegen/fisher.h"
#include "tablegen/fishergrid.h"
#include "tablegen/stattables.h"
#include "tablegen/testsupport.h"
#include "tablegen/window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace tablegen::testing {
namespace {

using rt::btnNo;
using rt::btnOK;
using rt::btnYes;
using rt::PromptReply;

// Presses the named buttons ("close" for the close box) one per modal
// showing of the window, and notes the status text each showing had.
class Presser {
  public:
    // The program's modal loop blocks the test body, so the presses must come from a timer that
    // this loop itself serves. The Presser therefore has to exist before the program is run.
    explicit Presser(QStringList buttons) : buttons_(std::move(buttons)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }
    QStringList seen, captions;
    int pressed = 0;

  private:
    void tick() {
        auto* w = qobject_cast<TableWindow*>(QApplication::activeModalWidget());
        // Between showings, or while another modal widget is on top, the tick passes without using
        // up a button.
        if (!w || !w->isVisible()) return;
        seen << w->statusBox()->toPlainText();
        captions << w->windowTitle();
        // Once the list is used up the window gets closed, so a program that shows it again still
        // comes to an end.
        const QString next = buttons_.isEmpty() ? QStringLiteral("close") : buttons_.takeFirst();
        if (buttons_.isEmpty() && next != "close" && pressed > 10)
            ADD_FAILURE() << "the window kept coming back";
        ++pressed;
        if (next == "close")
            w->close();
        else if (auto* b = w->findChild<QPushButton*>(next))
            b->click();
        else {
            // An unknown name fails the test but closes the window too; otherwise the modal loop
            // would go on waiting.
            ADD_FAILURE() << "no button " << next.toStdString();
            w->close();
        }
    }
    QStringList buttons_;
    QTimer timer_;
};

class Windows : public TableTest {};

TEST_F(Windows, Chi2ProgramBuildsConsultsAndQuits) {
    QtShell shell(chi2WindowLook());
    // The scripted answers are in place before the program starts, because it runs to its end
    // within one call below.
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(folder() + "/ki295")}});
    Msg m(rt::messageSeam(), {{"les résultats sont les suivants : ", btnNo}});
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("100")}});
    Presser press({"Commande1", "Commande2", "Commande3"});
    runTableProgram(TableKind::Chi2, shell);
    // Fatal on a wrong count, as the lines below index into the list.
    ASSERT_EQ(press.seen.size(), 3);
    EXPECT_EQ(press.seen[0], "la création de la table est pratiquement instantanée");
    EXPECT_TRUE(press.seen[1].startsWith("le programme s'est déroulé normalement"));
    // The build's message is gone: the window was made anew after the consultation and shows its
    // load text.
    EXPECT_EQ(press.seen[2], "la création de la table est pratiquement instantanée");
    EXPECT_EQ(press.captions[0], "programme de calcul de table du ki2 à  95%");
    EXPECT_EQ(readAll(folder() + "/ki295").size(), 10000);
    EXPECT_EQ(shell.window(), nullptr);
}

TEST_F(Windows, StudentProgramEndsByItsCloseBox) {
    QtShell shell(studentWindowLook());
    // No message, prompt or file answers are scripted: this run only builds the table and then
    // closes.
    Presser press({"Commande1", "close"});
    runTableProgram(TableKind::Student, shell);
    ASSERT_EQ(press.seen.size(), 2);
    EXPECT_TRUE(press.seen[1].endsWith("fin du programme."));
    EXPECT_EQ(press.captions[0], "programme de calcul de table de Student à 95 %");
    EXPECT_EQ(readAll(folder() + "/studnt95").size(), 6000);
}

TEST_F(Windows, FisherProgramBuildsConsultsAndEndsByItsCloseBox) {
    // The grid file is written before the program starts, as the build asks about it by name.
    writeAll(folder() + "/tolvarak", makeFisherGrid());
    QtShell shell(fisherWindowLook());
    Msg m(rt::messageSeam(), {{"calculer la table", btnYes},
                              {"tolvarak", btnYes},
                              {"une loi", btnOK},
                              {"autre nom", btnNo},
                              {"la taille", btnOK},
                              {"veuillez attendre", btnOK},
                              {"La création", btnOK},
                              {"secondes", btnOK},
                              {"le résultat est le suivant", btnNo}});
    // The first two answers size the table and the last two belong to the consultation. 10 and
    // then 12 come back in the status text as "12 DL par 10 DL".
    Prompt p(rt::promptSeam(), {{"", PromptReply::answer("10")},
                                {"", PromptReply::answer("12")},
                                {"numérateur", PromptReply::answer("3")},
                                {"dénominateur", PromptReply::answer("4")}});
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(folder() + "/quentab")}});
    Presser press({"Commande1", "Commande2", "close"});
    runFisherProgram(shell);
    // Closing ends the program: the viewer does not run a second time.
    ASSERT_EQ(press.seen.size(), 3);
    EXPECT_EQ(press.seen[0], "");
    EXPECT_TRUE(press.seen[1].startsWith("La création du fichier quentab réalisée pour 12 DL par 10 DL"));
    EXPECT_EQ(press.seen[2], ""); // the viewer unloaded the window
    EXPECT_EQ(press.captions[0], "programme Fisher");
    // 12 by 10 gives 120 entries of 8 bytes, 960 bytes in all.
    EXPECT_EQ(readAll(folder() + "/quentab").size(), 120 * 8);
    // Checked inside the test, since TearDown puts the earlier state back.
    EXPECT_EQ(state().fishercmd, "visu");
}

TEST_F(Windows, FisherQuitEndsAtOnceAndButtonsCarryTheirTexts) {
    // This window is built directly and never shown; its texts and picture can be read without a
    // modal loop.
    TableWindow w(fisherWindowLook());
    EXPECT_EQ(w.findChild<QPushButton*>("Commande1")->text(), "création table Fisher");
    EXPECT_EQ(w.findChild<QPushButton*>("Commande2")->text(), "consultation table Fisher");
    EXPECT_EQ(w.findChild<QPushButton*>("Commande4")->text(), "quitter");
    EXPECT_TRUE(w.picture()->pixmap().isNull()); // no picture: an empty box
    QtShell shell(fisherWindowLook());
    Presser press({"Commande4"});
    runFisherProgram(shell);
    // One showing only: the quit button ends the program without the window coming back.
    EXPECT_EQ(press.seen.size(), 1);
}

} // namespace
} // namespace tablegen::testing

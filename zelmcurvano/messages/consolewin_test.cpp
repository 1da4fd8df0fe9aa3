#include "zelmcurvano/messages/consolewin.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace messages {

using core::crlf;
using core::getmsg;
using core::msgmark;

namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;

// True when the program's screen has this size. Otherwise the running test
// is run again by a child program on a screen of that size, whose outcome
// is this test's, and false is returned.
bool onScreen(QSize size) {
    if (QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->size() == size) return true;
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    config.close();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    const bool ended = child.waitForFinished(240000);
    const QString said = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
    return false;
}

class ConsoleWin : public testsupport::StateTest {
  protected:
    void SetUp() override {
        old_ = rt::consoleSeam().set({});
        installconsolewindow();
        core::state().abortflag = "N";
        core::state().scrwidth = 1024;
        core::state().scrheight = 768;
    }
    void TearDown() override {
        resetWindows();
        rt::consoleSeam().set(std::move(old_));
        consolehooks() = {};
    }
    // Runs `act` on the console once it is on the screen.
    void whenShown(std::function<void(ConsoleWindow&)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* w = qobject_cast<ConsoleWindow*>(existingWindow(3));
            if (!w || !w->isVisible() || !w->inModal()) return;
            timer->stop();
            timer->deleteLater();
            act(*w);
        });
        timer->start();
    }
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn old_;
};

// Return in a control, passed on to the window when the control does not take it.
void pressReturn(QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &e);
}

// Resized while hidden, as the progress display resizes it, the window is
// laid out again as it comes up, and each control is painted once, where
// the relayout put it: laid out inside its own paint, it was painted twice.
TEST_F(ConsoleWin, AResizedWindowIsLaidOutBeforeItsControlsArePainted) {
    ConsoleWindow* w = consolewindow();
    ASSERT_TRUE(w);
    w->setProp(QString(), QStringLiteral("Height"),
               w->prop(QString(), QStringLiteral("Height")).value.toFloat() * 1.3);
    struct Paints : QObject {
        QWidget* watched = nullptr;
        std::vector<QRect> at;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == watched && e->type() == QEvent::Paint) at.push_back(watched->geometry());
            return false;
        }
    } paints;
    paints.watched = w->Text1m;
    w->Text1m->installEventFilter(&paints);
    w->showForm();
    for (int k = 0; k < 20; ++k) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    w->Text1m->removeEventFilter(&paints);
    EXPECT_EQ(state().relayoutflag, 2) << "the resize was followed by a relayout";
    ASSERT_EQ(paints.at.size(), 1u);
    EXPECT_EQ(paints.at.front(), w->Text1m->geometry());
}

// A page that hides the answer box ("appuyez sur enter") ends on Return
// wherever the focus is, but on a button other than ok.
TEST_F(ConsoleWin, ReturnEndsAPageWhoseAnswerBoxIsHidden) {
    resetf3(); // the load shows the answer box; the page then hides it
    state().msgtext = "appuyez sur enter/click on enter";
    state().needanswer = "n";
    state().defanswer = "";
    state().f3showanswer = "N";
    int showings = 0;
    bool closeKept = false;
    whenShown([&](ConsoleWindow& w) {
        ++showings;
        EXPECT_FALSE(w.Texte2->isVisible());
        w.Commande3->setFocus();
        pressReturn(w.Commande3); // "fermer" keeps the key: no question, no end
        closeKept = w.isVisible();
        w.Commande1->setFocus();
        pressReturn(w.Commande1);
        if (w.isVisible()) w.Commande2->click(); // the key went nowhere
    });
    f3turn();
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(closeKept);
    EXPECT_EQ(state().answer, "");
    EXPECT_NE(core::state().abortflag, "O");
}

TEST_F(ConsoleWin, ShowsTheQuestionAndReturnsTheTypedAnswer) {
    state().msgtext = "Nombre de classes ?" + getmsg(62, 1);
    state().needanswer = "n";
    state().defanswer = "5";
    QString shown;
    whenShown([&](ConsoleWindow& w) {
        shown = w.RichText1p->toPlainText();
        w.Texte2->setText("12");
        w.Commande1->click();
    });
    f3turn();
    EXPECT_EQ(state().answer, "12");
    EXPECT_TRUE(shown.startsWith("Nombre de classes ?")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QChar(179))) << "the marks are not shown";
    auto* w = qobject_cast<ConsoleWindow*>(existingWindow(3));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible()) << "after a turn the console is loaded and hidden";
    EXPECT_TRUE(w->Texte2->text().isEmpty());
    EXPECT_EQ(w->windowTitle(), "Zelm-Curvano  : entrée des données");
}

TEST_F(ConsoleWin, EnterOnAnEmptyRequiredAnswerRefusesThenCancelEnds) {
    state().msgtext = "q";
    state().needanswer = "O";
    int showings = 0;
    std::function<void(ConsoleWindow&)> second = [&](ConsoleWindow& w) {
        ++showings;
        EXPECT_TRUE(w.RichText1p->toPlainText().contains(core::msg(743).left(10)));
        w.Commande2->click();
    };
    whenShown([&](ConsoleWindow& w) {
        ++showings;
        w.Texte2->setText("");
        pressReturn(w.Texte2);
        whenShown(second);
    });
    f3turn();
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(state().answer, "annul");
}

TEST_F(ConsoleWin, RightClickOnOkRunsItsActionThenAsksTheQuestionAgain) {
    state().msgtext = "appuyez sur enter";
    state().needanswer = "n";
    int actions = 0;
    QStringList shown;
    okrightclick() = [&] {
        ++actions;
        // The action's own turn, answered in the same window.
        state().msgtext = "P ou C ?";
        state().needanswer = "o";
        whenShown([&](ConsoleWindow& w) {
            shown << w.RichText1p->toPlainText();
            w.Texte2->setText("P5");
            w.Commande1->click();
        });
        f3turn();
        EXPECT_EQ(state().answer, "P5");
        whenShown([&](ConsoleWindow& w) {
            shown << w.RichText1p->toPlainText();
            w.Texte2->setText("ok");
            w.Commande1->click();
        });
    };
    whenShown([&](ConsoleWindow& w) {
        shown << w.RichText1p->toPlainText();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Commande1, &press);
        QCoreApplication::sendEvent(w.Commande1, &release);
    });
    f3turn();
    okrightclick() = nullptr;
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(state().answer, "ok");
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[1].startsWith("P ou C ?")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith("appuyez sur enter")) << shown[2].toStdString();
}

TEST_F(ConsoleWin, CloseButtonAsksThenAbandons) {
    state().msgtext = "q";
    Box box(rt::messageSeam(), {{"fermer", rt::btnOK}});
    whenShown([](ConsoleWindow& w) { w.Commande3->click(); });
    f3turn();
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(state().msgtext, "q");
}

// OK quiets the graduation warnings only after the continuation question was
// answered to go on; stop re-arms them and cancels a pending replot or copy.
TEST_F(ConsoleWin, OkAndStopSetTheNoticeMarkAndTheRestartFlags) {
    struct Case {
        int16_t goon, before, after;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {2, 0, 0}, {0, 1, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.goon);
        output::state().goonanswer = k.goon;
        state().noticeoff = k.before;
        state().msgtext = "q";
        state().needanswer = "n";
        whenShown([](ConsoleWindow& w) { w.Commande1->click(); });
        f3turn();
        EXPECT_EQ(state().noticeoff, k.after);
    }
    output::state().goonanswer = 1;
    output::state().replotflag = "o";
    output::state().copyflag = "o";
    state().noticeoff = 1;
    state().msgtext = "q";
    bool offatload = false;
    whenShown([&](ConsoleWindow& w) {
        // The stop button is disabled at load; a caller that offers it enables it.
        offatload = !w.Commande6->isEnabled();
        w.Commande6->setEnabled(true);
        w.Commande6->click();
    });
    f3turn();
    EXPECT_TRUE(offatload);
    EXPECT_EQ(state().noticeoff, 0);
    EXPECT_EQ(output::state().replotflag, "n");
    EXPECT_EQ(output::state().copyflag, "n");
}

// A question may hide the cancel, close and print buttons and the answer box;
// the reset before the next question brings the window back as designed.
TEST_F(ConsoleWin, ResetShowsTheControlsThatTheLastQuestionHid) {
    resetf3();
    state().msgtext = "q1";
    state().needanswer = "n";
    state().f3showcancel = state().f3showclose = state().f3showprint = state().f3showanswer = "N";
    bool hid = false;
    whenShown([&](ConsoleWindow& w) {
        hid = w.Commande2->isHidden() && w.Commande3->isHidden() && w.Commande4->isHidden() &&
              w.Texte2->isHidden();
        w.Commande1->click();
    });
    f3turn();
    EXPECT_TRUE(hid);
    state().f3showcancel = state().f3showclose = state().f3showprint = state().f3showanswer = "";
    resetf3();
    state().msgtext = "q2";
    bool cancel = false, close = false, print = false, box = false;
    whenShown([&](ConsoleWindow& w) {
        cancel = w.Commande2->isVisible();
        close = w.Commande3->isVisible();
        print = w.Commande4->isVisible();
        box = w.Texte2->isVisible();
        w.Commande2->click();
    });
    f3turn();
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(close);
    EXPECT_TRUE(print);
    EXPECT_TRUE(box);
    EXPECT_EQ(state().answer, "annul");
}

TEST_F(ConsoleWin, TranscriptColoursTheHintAndCaptionsFollowTheLanguage) {
    QTextEdit t;
    rt_settext(&t, "Continuer ?" + msgmark("(par défaut non)", 255, 1) + " fin");
    EXPECT_EQ(t.toPlainText(), "Continuer ?(par défaut non) fin");
    QTextCursor c(t.document());
    c.setPosition(13);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::red));
    c.setPosition(2);
    EXPECT_NE(c.charFormat().foreground().color(), QColor(Qt::red));
    rt_settext(&t, "plain");
    EXPECT_EQ(t.toPlainText(), "plain");

    // A transcript of several turns carries a hint on each: each colour is
    // read up to its own closing mark, never across the next lines.
    const QString two = "S(10) ?" + msgmark("(a)", 255, 1) + "\nF(2,3) ?" + msgmark("(b)", 255, 1) + ".";
    ASSERT_NO_THROW(rt_settext(&t, two));
    EXPECT_EQ(t.toPlainText(), "S(10) ?(a)\nF(2,3) ?(b).");
    for (int at : {8, 20}) {
        QTextCursor h(t.document());
        h.setPosition(at);
        EXPECT_EQ(h.charFormat().foreground().color(), QColor(Qt::red)) << at;
    }
    // The catalogue's lines end in CR LF, which the transcript holds as one
    // break: the hints after them keep their places, and no cursor leaves
    // the document.
    const QString crlf =
        "S(10) : " + msgmark("2.228", 16711680, 1) + "\r\nAutre ?\r\n" + msgmark("(non)", 255, 1);
    ASSERT_NO_THROW(rt_settext(&t, crlf));
    EXPECT_EQ(t.toPlainText(), "S(10) : 2.228\nAutre ?\n(non)");
    for (auto [at, colour] : {std::pair{9, QColor(Qt::blue)}, {23, QColor(Qt::red)}, {27, QColor(Qt::red)}}) {
        QTextCursor h(t.document());
        h.setPosition(at);
        EXPECT_EQ(h.charFormat().foreground().color(), colour) << at;
    }
    QTextCursor plainpart(t.document());
    plainpart.setPosition(16);
    EXPECT_NE(plainpart.charFormat().foreground().color(), QColor(Qt::red));
    // A mark without a colour number is shown as it stands.
    const QString broken = QString("x") + QChar(179) + "h" + QChar(180) + "red" + QChar(180);
    ASSERT_NO_THROW(rt_settext(&t, broken));
    EXPECT_EQ(t.toPlainText(), broken);

    core::state().scrwidth = 799;
    ConsoleWindow* w = consolewindow();
    EXPECT_EQ(w->Commande2->text(), "annul.");
    EXPECT_EQ(w->Commande4->text(), "imprim.");
    EXPECT_TRUE(w->Commande5->isHidden());
    int16_t three = 3;
    unloadform(three);
    core::state().lang = "A";
    w = consolewindow();
    EXPECT_EQ(w->Commande2->text(), "cancel");
    EXPECT_EQ(w->windowTitle(), "Zelm-Curvano  : data entry");
}

// On a small screen the scaled layout is too narrow for the longest caption
// and too low for a text of four long lines: nothing the user must read is cut.
TEST_F(ConsoleWin, CaptionsAndTextFitOnASmallScreen) {
    if (!onScreen(QSize(800, 600))) return;
    core::state().scrwidth = 800;
    core::state().scrheight = 600;
    const QString crlf = "\r\n";
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = lang;
        resetf3();
        state().msgtext = "Ceci est un programme d'ajout de donnees entrees pour un trace de courbes" + crlf +
                          "il contient egalement un module de detection d'incoherences" + crlf +
                          "avant de poursuivre il est utile de lancer le module detection afin de resoudre" +
                          crlf + "les problemes existant avant l'ajout de nouvelles donnees.";
        state().needanswer = "n";
        QStringList cut;
        whenShown([&](ConsoleWindow& w) {
            for (QPushButton* b : {w.Commande1, w.Commande2, w.Commande3, w.Commande4}) {
                if (!b->isVisible()) continue;
                if (b->fontMetrics().horizontalAdvance(b->text()) + 4 > b->width()) cut << b->text();
                if (!w.rect().contains(b->geometry())) cut << b->text() + " outside";
            }
            if (w.Commande4->geometry().right() >= w.Texte2->geometry().left())
                cut << "answer box over print";
            if (!w.rect().contains(w.Texte2->geometry())) cut << "answer box outside";
            const QTextEdit* t = w.RichText1p;
            if (t->document()->size().height() > t->viewport()->height() + 1) cut << "transcript";
            if (!w.rect().contains(t->geometry())) cut << "transcript outside";
            if (!QRect(0, 0, 800, 600).contains(w.frameGeometry())) cut << "window outside the screen";
            w.Commande1->click();
        });
        f3turn();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    }
}

} // namespace
} // namespace messages

/*
 * Drives the grid window from the outside: a data set is built in memory, written to a file and
 * opened with proggrille(), while a callback or driver registered beforehand clicks, types and
 * reads the widgets. Results go into locals captured by reference and are compared after
 * proggrille() returns, when the window is finished with. A click on Commande4 or Commande3 inside
 * the callback ends the session. Dialogs, prompts and messages are answered by scripts placed on
 * seams, which must be in place before proggrille() and live until it returns. Tests that edit
 * data compare the saved file byte for byte with a rebuilt layout.
 */
#include "zelmcurvano/grid/feuille8.h"

#include "forms/driver.h"
#include "forms/whenshown.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

using namespace testsupport;

namespace {

// Fixture for the tests below. The state, window hooks and window registry are reached through
// free functions and so are shared between tests, which is why they are set before a test and put
// back after it.
class Window : public DataSetTest {
  protected:
    // The base fixture runs first, so the language and abort flag set here are the values a test
    // starts from. Starting the flag at "N" gives the paging test something to observe: it expects
    // "O" once "ok" has been clicked.
    void SetUp() override {
        DataSetTest::SetUp();
        core::state().lang = QStringLiteral("A");
        core::state().abortflag = QStringLiteral("N");
        grid::installgridwindow();
    }
    // Undoes the setup in reverse: the hooks and registered windows go before the base fixture
    // does its own cleaning up.
    void TearDown() override {
        grid::windowhooks() = grid::WindowHooks{};
        messages::resetWindows();
        DataSetTest::TearDown();
    }
};

// QTableWidget::item() gives null for a cell without an item and for a row or column out of range,
// so this also holds for row -1 of an empty table. The null string returned compares equal to an
// empty one: a caller cannot tell a missing cell from a blank one.
QString cell(const QTableWidget& t, int r, int c) {
    const QTableWidgetItem* it = t.item(r, c);
    return it ? it->text() : QString();
}

// Uses one record more than the 2000 rows of a page, so the paging buttons meet both ends of the
// data. Pairs are first and last cell of the record column: ">" moves from 1-2000 to 2000-2001,
// "<<" gives a page with a blank top cell ending at 1999, and ">>" fills 2000 rows ending at the
// last record, 2 to 2001.
TEST_F(Window, PagesTwoThousandAndOneRecordsWithTheButtons) {
    XyLayout l = makelayout(1, 2001);
    const QString set = write(QStringLiteral("pages.xy"), buildxy(l));
    QStringList seen;
    bool nextEnabled = true, slider = true;
    QString caption;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        caption = w.windowTitle();
        seen << cell(*w.Grid1, 0, 0) + "-" + cell(*w.Grid1, w.Grid1->rowCount() - 1, 0);
        w.Commande13->click(); // ">"
        seen << cell(*w.Grid1, 0, 0) + "-" + cell(*w.Grid1, w.Grid1->rowCount() - 1, 0);
        // Read straight after ">", while the page ending at record 2001 is showing, because the
        // next click moves to another page.
        nextEnabled = w.Commande13->isEnabled();
        w.Commande11->click(); // "<<"
        seen << cell(*w.Grid1, 0, 0) + "-" + cell(*w.Grid1, w.Grid1->rowCount() - 1, 0);
        w.Commande14->click(); // ">>"
        seen << cell(*w.Grid1, 0, 0) + "-" + cell(*w.Grid1, w.Grid1->rowCount() - 1, 0);
        slider = w.Slider1->isVisible();
        w.Commande4->click(); // "ok" hides the window and ends the grid
    });
    grid::proggrille(set);
    EXPECT_EQ(seen, QStringList({"1-2000", "2000-2001", "-1999", "2-2001"}));
    EXPECT_FALSE(nextEnabled);
    EXPECT_FALSE(slider);
    EXPECT_TRUE(caption.endsWith(QLatin1String(" : grid"))) << caption.toStdString();
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
}

// The language is switched before proggrille() because the captions and headings are read as soon
// as the window shows. With three records the heading occupies table row 0, so record 1 is in row
// 1. Commande16 is expected to be off as no search has been made yet.
TEST_F(Window, CaptionsAndHeadingsInFrench) {
    core::state().lang = QStringLiteral("F");
    XyLayout l = makelayout(1, 3);
    const QString set = write(QStringLiteral("fr.xy"), buildxy(l));
    QStringList texts;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        texts << w.Commande3->text() << w.Commande5->text() << w.Commande9->text() << cell(*w.Grid1, 0, 1)
              << cell(*w.Grid1, 1, 0);
        texts << (w.Commande16->isEnabled() ? "apply on" : "apply off");
        w.Commande3->click(); // "fermer" unloads
    });
    grid::proggrille(set);
    EXPECT_EQ(texts, QStringList({"fermer", "copier", "date -> nombre", "  abscisse", "1", "apply off"}));
    // Unlike "ok", which hides the window, this button must leave no loaded form behind.
    EXPECT_FALSE(grid::windowhooks().loaded());
}

TEST_F(Window, SearchApplyAndCopyThroughTheDriver) {
    XyLayout l = makelayout(1, 0);
    // In these points x equals the record number, so a search for x from 2 to 3 must leave exactly
    // records 2 and 3 in the table.
    l.curves[0].x = {1, 2, 3, 4};
    l.curves[0].y = {5, 6, 7, 8};
    const QString set = write(QStringLiteral("drive.xy"), buildxy(l));
    rt::LibDialogReply crit;
    crit.record.assign(14, 0);
    crit.record[0] = 2, crit.record[6] = 3, crit.record[12] = 91; // x in [2..3]
    rt::Script<rt::LibDialogRequest, rt::LibDialogReply> lib(rt::libDialogSeam(), {{"sboxs", crit}});
    MsgScript msgs(rt::messageSeam(), {{msgtext(55), rt::btnOK}});
    QStringList rows;
    forms::WindowDriver drive;
    drive.on("Feuille8")
        .click("Commande15")
        .click("Commande16")
        .run([&](forms::Form& f) {
            // The driver hands over the base type. The cast is unchecked and relies on the name
            // "Feuille8" given to on() above.
            auto& w = static_cast<grid::Feuille8&>(f);
            for (int r = 0; r < w.Grid1->rowCount(); ++r) rows << cell(*w.Grid1, r, 0);
            // Row 0 is the heading and rows 1 and 2 hold records 2 and 3, so this cell is the x of
            // record 3. The copied text is therefore a heading line followed by "3", a tab and
            // "3".
            w.Grid1->setCurrentCell(2, 1);
        })
        .click("Commande5"); // copy hides the window and shows it again
    // The copy shows the window a second time, which needs a step of its own; done() later
    // confirms that both steps were used up.
    drive.on("Feuille8").click("Commande4");
    grid::proggrille(set);
    EXPECT_TRUE(drive.done());
    // The criteria page of a small set starts under its heading row.
    EXPECT_EQ(rows, QStringList({"record", "2", "3"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\t  abscissa\r\n3\t3\r\n"));
}

// Adds a curve by typing values alternately as x and y: 10, 20, 11, 21, 12, 22 become the points
// (10,20), (11,21) and (12,22). The scripted answer "2" leads to three points here, while the
// answer "1" in the tests that follow leads to one.
TEST_F(Window, PointEntryPromptsGreysCommandsAndShowsTheNewRows) {
    XyLayout l = makelayout(1, 3);
    const QString set = write(QStringLiteral("entry.xy"), buildxy(l));
    MsgScript msgs(rt::messageSeam(), {{msgtext(2), rt::btnOK}, {msgtext(6), rt::btnYes}});
    rt::Script<rt::PromptRequest, rt::PromptReply> p(
        rt::promptSeam(), {{"", rt::PromptReply::answer(QStringLiteral("nv"))},
                           {core::msg(100), rt::PromptReply::answer(QStringLiteral("2"))}});
    QStringList prompts, during, after, rows;
    // Packs five enabled flags into one string, in the order commande2, Commande5, 6, 7, 10.
    // "00001" means only Commande10 can be used during entry, and "11110" is the reverse once the
    // last value is in.
    auto states = [](grid::Feuille8& w) {
        return QStringLiteral("%1%2%3%4%5")
            .arg(int(w.commande2->isEnabled()))
            .arg(int(w.Commande5->isEnabled()))
            .arg(int(w.Commande6->isEnabled()))
            .arg(int(w.Commande7->isEnabled()))
            .arg(int(w.Commande10->isEnabled()));
    };
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        w.List1->setCurrentIndex(1);
        // setCurrentIndex() called from code does not emit activated(), which Qt keeps for a
        // choice by the user, so the signal has to be sent by hand.
        emit w.List1->activated(1); // points
        w.commande1->click();       // "ajouter"
        during << states(w);
        for (const char* v : {"10", "20", "11", "21", "12", "22"}) {
            // The values below 20 are the x values, so the prompt is noted once per point, before
            // its x is entered. Its text is expected to read 1, then 2/3, then 3/3.
            if (QByteArray(v).toInt() < 20) prompts << w.Text4->toPlainText();
            w.Text5->setText(QString::fromLatin1(v));
            w.Commande10->click();
        }
        after << states(w);
        // Starts at 1 to pass over the heading row. Column 3 holds the curve number: records 1 to
        // 3 belong to curve 1 and the new records 4 to 6 to curve 2.
        for (int r = 1; r < w.Grid1->rowCount(); ++r)
            rows << cell(*w.Grid1, r, 0) + ":" + cell(*w.Grid1, r, 3);
        w.Commande4->click();
    });
    grid::proggrille(set);
    const QString p95 = core::msg(95);
    EXPECT_EQ(prompts, QStringList({p95 + "  1", p95 + "  2/3", p95 + "  3/3"}));
    EXPECT_EQ(during, QStringList({"00001"}));
    EXPECT_EQ(after, QStringList({"11110"}));
    EXPECT_EQ(rows, QStringList({"1:1", "2:1", "3:1", "4:2", "5:2", "6:2"}));
    l.curves.push_back(XyCurve{"nv", 1, 0, 0, {10, 11, 12}, {20, 21, 22}, {}});
    EXPECT_EQ(readbytes(set), buildxy(l)); // "ok" saved the set
}

// Typed with keys, each value waits through timer ticks before "validation":
// the refresh must not empty the box.
TEST_F(Window, TypedEntrySurvivesTheTimerAndTheTitleNamesTheSet) {
    XyLayout l = makelayout(1, 3);
    const QString set = write(QStringLiteral("typed.xy"), buildxy(l));
    // A leftover title that must not reach the caption, which is expected to be the name of the
    // set.
    core::state().titlefile = QStringLiteral("123456789"); // left by the main window
    MsgScript msgs(rt::messageSeam(), {{msgtext(2), rt::btnOK}, {msgtext(6), rt::btnYes}});
    rt::Script<rt::PromptRequest, rt::PromptReply> p(
        rt::promptSeam(), {{"", rt::PromptReply::answer(QStringLiteral("nv"))},
                           {core::msg(100), rt::PromptReply::answer(QStringLiteral("1"))}});
    QString caption;
    QStringList kept;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        caption = w.windowTitle();
        auto* timer = w.find<forms::Timer>(QStringLiteral("Timer1"));
        w.List1->setCurrentIndex(1);
        emit w.List1->activated(1); // points
        w.commande1->click();       // "ajouter"
        for (const char* v : {"10", "20"}) {
            w.Text5->setFocus();
            QTest::keyClicks(w.Text5, QString::fromLatin1(v));
            // Ticks are called directly, so the test does not depend on real time. The text is
            // read after them and before the validation click. That the second reading is "20" and
            // not "1020" also shows that validating took the first value out of the box.
            timer->onTimer();
            timer->onTimer();
            kept << w.Text5->text();
            w.Commande10->click();
        }
        w.Commande4->click();
    });
    grid::proggrille(set);
    EXPECT_EQ(caption, QStringLiteral("typed.xy"));
    EXPECT_EQ(kept, QStringList({"10", "20"}));
    l.curves.push_back(XyCurve{"nv", 1, 0, 0, {10}, {20}, {}});
    EXPECT_EQ(readbytes(set), buildxy(l));
}

// Tab leaves the grid; after "ajouter" and its note the keys go to the entry
// box, and Return typed there leaves the grid's selected cell alone (no
// update question).
TEST_F(Window, AddGivesTheEntryBoxTheKeysAndReturnThereSparesTheCell) {
    grid::installediting();
    XyLayout l = makelayout(1, 3);
    const QString set = write(QStringLiteral("keys.xy"), buildxy(l));
    MsgScript msgs(rt::messageSeam(), {{msgtext(2), rt::btnOK}, {msgtext(6), rt::btnYes}});
    rt::Script<rt::PromptRequest, rt::PromptReply> p(
        rt::promptSeam(), {{"", rt::PromptReply::answer(QStringLiteral("nv"))},
                           {core::msg(100), rt::PromptReply::answer(QStringLiteral("1"))}});
    QStringList kept;
    bool tabLeftTheGrid = false;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        // Selects a data cell first, so that a Return reaching the grid would have something to
        // act on. The column must still be 2 after Tab, which tells leaving the grid from stepping
        // to the next cell.
        w.Grid1->setCurrentCell(2, 2);
        w.Grid1->setFocus();
        QTest::keyClick(w.Grid1, Qt::Key_Tab); // to the next control, not the next cell
        tabLeftTheGrid = w.focusWidget() != w.Grid1 && w.Grid1->currentColumn() == 2;
        w.List1->setCurrentIndex(1);
        emit w.List1->activated(1); // points
        w.commande1->setFocus();
        QTest::keyClick(w.commande1, Qt::Key_Space); // "ajouter"
        for (const char* v : {"10", "20"}) {
            // Keys are sent to whichever widget has the focus and not to Text5 by name; otherwise
            // the test would pass even if "ajouter" left the focus elsewhere. The assert stops the
            // callback before anything is typed into a different widget.
            QWidget* at = w.focusWidget();
            ASSERT_EQ(at, w.Text5);
            QTest::keyClicks(at, QString::fromLatin1(v));
            QTest::keyClick(at, Qt::Key_Return);
            kept << w.Text5->text();
            w.Commande10->click();
        }
        w.Commande4->click();
    });
    grid::proggrille(set);
    EXPECT_TRUE(tabLeftTheGrid);
    EXPECT_EQ(kept, QStringList({"10", "20"}));
    l.curves.push_back(XyCurve{"nv", 1, 0, 0, {10}, {20}, {}});
    EXPECT_EQ(readbytes(set), buildxy(l));
}

// Double-clicks the same cell twice: with updating off only message 1111 is expected, and with it
// on the value is asked for and replaced. Row 2, column 2 is the y of record 2, because row 0 is
// the heading; it corresponds to y[1] in the layout, which is why that element becomes 8 in the
// expected file.
TEST_F(Window, DoubleClickOnACellEditsItWhenUpdateIsOn) {
    grid::installediting();
    XyLayout l = makelayout(1, 3);
    const QString set = write(QStringLiteral("cell.xy"), buildxy(l));
    MsgScript msgs(rt::messageSeam(),
                   {{msgtext(1111), rt::btnOK}, {msgtext(714), rt::btnOK}, {msgtext(717), rt::btnYes}});
    rt::Script<rt::PromptRequest, rt::PromptReply> p(
        rt::promptSeam(), {{core::msg(716), rt::PromptReply::answer(QStringLiteral("8"))}});
    QString shown;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        w.Grid1->setCurrentCell(2, 2);
        emit w.Grid1->cellDoubleClicked(2, 2); // "mise à jour" off: 1111
        w.List1->setCurrentIndex(1);
        emit w.List1->activated(1);
        w.coche1->click();
        // The cell is selected again because the list and check box were used in between, and the
        // edit should not depend on the selection surviving that.
        w.Grid1->setCurrentCell(2, 2);
        emit w.Grid1->cellDoubleClicked(2, 2);
        shown = cell(*w.Grid1, 2, 2);
        w.Commande4->click();
    });
    grid::proggrille(set);
    EXPECT_EQ(shown, QStringLiteral("8"));
    l.curves[0].y[1] = 8;
    EXPECT_EQ(readbytes(set), buildxy(l));
    // Empties the global cell hook so that it does not act on the grids of later tests. The resets
    // in Window::TearDown name only the window hooks and registered windows.
    grid::celleventhook() = nullptr;
}

// With ZELM_SCREENSHOT_DIR set (scripts/grid_screenshots.sh) each state is
// also kept as a picture.
TEST_F(Window, LabelModeThenCriteriaModeInBothLanguages) {
    // set() returns the previous handler, which is kept and put back after the loop. Meanwhile any
    // message is answered with OK, however many appear.
    auto seam = rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnOK); });
    const QString shots = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        // Both languages run within one test, so SetUp does not come between them. The model,
        // section marks, language and flag are renewed here, and the set is closed at the end of
        // the pass.
        model::reset();
        core::setsectionmarks();
        core::state().lang = QLatin1String(lang);
        core::state().abortflag = QStringLiteral("N");
        XyLayout l = makelayout(1, 0);
        for (int k = 1; k <= 5000; ++k) {
            l.curves[0].x.push_back(k);
            // y is 1 for odd k and 0 for even k, so the criterion y = 1 matches 2500 of the 5000
            // points. That is the "=2500" looked for in Text4.
            l.curves[0].y.push_back(k % 2);
        }
        const QString set = write(QStringLiteral("shots%1.xy").arg(lang), buildxy(l));
        rt::LibDialogReply crit;
        crit.record.assign(14, 0);
        crit.record[3] = 1, crit.record[13] = 61; // y = 1
        rt::Script<rt::LibDialogRequest, rt::LibDialogReply> lib(rt::libDialogSeam(), {{"sboxs", crit}});
        QString plain, blue, labels, found;
        forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
            w.resize(1000, 700);
            QCoreApplication::processEvents();
            // Left empty when the label frame is hidden, so the one check on it covers both that
            // the frame shows and that the label has text.
            labels = w.frame2->isVisible() ? w.etiq[1]->text() : QString();
            plain = w.Frame1->styleSheet();
            if (!shots.isEmpty()) w.grab().save(shots + QStringLiteral("/grid_%1_labels.png").arg(lang));
            w.Commande15->click();
            w.Commande16->click();
            QCoreApplication::processEvents();
            blue = w.Frame1->styleSheet();
            found = w.Text4->toPlainText();
            if (!shots.isEmpty()) w.grab().save(shots + QStringLiteral("/grid_%1_criteria.png").arg(lang));
            w.Commande4->click();
        });
        grid::proggrille(set);
        EXPECT_FALSE(labels.isEmpty());
        EXPECT_FALSE(plain.contains(QLatin1String("#0000ff")));
        EXPECT_TRUE(blue.contains(QLatin1String("#0000ff"))) << blue.toStdString();
        EXPECT_TRUE(found.contains(QLatin1String("=2500"))) << found.toStdString();
        core::closefile(0);
    }
    rt::messageSeam().set(std::move(seam));
}

// The heading labels over the columns, the frame colours of Coche3, and the
// colour dialog opened by resting the pointer on it, read back from the window.
TEST_F(Window, LabelsFollowTheScrollAndCoche3ColoursTheFrames) {
    messages::installWindowProvider(); // the colour dialog lives on window 6
    XyLayout l = makelayout(1, 0);
    for (int k = 1; k <= 2500; ++k) {
        l.curves[0].x.push_back(k * 1000.5);
        l.curves[0].y.push_back(k);
    }
    const QString set = write(QStringLiteral("labels.xy"), buildxy(l));
    core::state().bgcolor = 0x00FF00; // green
    rt::Script<messages::ColourRequest, messages::ColourReply> dlg(
        messages::colourSeam(), {{QString(), messages::ColourReply::choose(0x0000FF)}}); // red
    QList<int> lefts, scrolled;
    QList<bool> shown;
    QString white, green, red;
    int grey = -1, ticksbefore = 0;
    forms::whenShown<grid::Feuille8>([&](grid::Feuille8& w) {
        QCoreApplication::processEvents();
        const auto& c = grid::state().cells;
        // Labels 2 to 4 stand over table columns 1 to 3. The expected positions add up the column
        // widths, converted from twips: label 2 starts after column 0, label 3 after columns 0 and
        // 1.
        for (int k = 2; k <= 4; ++k) lefts << w.etiq[k]->x();
        lefts << forms::twipsToPixelsX(c.colwidth[0]) << forms::twipsToPixelsX(c.colwidth[0] + c.colwidth[1]);
        w.Grid1->resize(120, w.Grid1->height()); // narrow enough to scroll
        // The scroll bar clamps setValue() to its range, so the narrower size has to be processed
        // before position 2 can be reached.
        QCoreApplication::processEvents();
        w.Grid1->horizontalScrollBar()->setValue(2); // columns 1 and 2 off to the left
        // isVisibleTo() asks whether the label would show if its frame did, so the result depends
        // on the label itself and not on the window around it.
        for (int k = 2; k <= 4; ++k) shown << w.etiq[k]->isVisibleTo(w.frame2);
        scrolled << w.etiq[4]->x() << forms::twipsToPixelsX(c.colwidth[0]);

        w.Coche3->click(); // 0 -> 1: the program's background
        // The two style sheets are joined so that one count of the colour covers both frames: two
        // occurrences are expected.
        green = w.Frame7->styleSheet() + w.Frame3->styleSheet();
        w.Coche3->click(); // 1 -> 0: white
        white = w.Frame6->styleSheet();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() delivers at once and does not take ownership, so an event on the stack is
        // fine. It stands for the pointer resting on the box, after which the ticks are counted.
        QCoreApplication::sendEvent(w.Coche3, &move);
        auto* timer = w.find<forms::Timer>(QStringLiteral("Timer1"));
        for (int t = 0; t < 9; ++t) timer->onTimer();
        // Nine ticks must not have asked for a colour yet, so the number of requests is taken just
        // before the tenth.
        ticksbefore = int(dlg.asked().size());
        timer->onTimer(); // the tenth tick opens the colour dialog
        red = w.Frame3->styleSheet() + w.Frame6->styleSheet() + w.Frame7->styleSheet();
        grey = int(w.Coche3->checkState());
        w.Commande4->click();
    });
    grid::proggrille(set);
    ASSERT_EQ(lefts.size(), 5);
    EXPECT_EQ(lefts[0], lefts[3]); // label 2 over column 1
    EXPECT_EQ(lefts[1], lefts[4]); // label 3 over column 2
    EXPECT_EQ(shown, QList<bool>({false, false, true}));
    EXPECT_EQ(scrolled[0], scrolled[1]); // column 3 now next to the record column
    EXPECT_TRUE(green.contains(QLatin1String("#00ff00"))) << green.toStdString();
    EXPECT_EQ(green.count(QLatin1String("#00ff00")), 2);
    EXPECT_TRUE(white.contains(QLatin1String("#ffffff"))) << white.toStdString();
    EXPECT_EQ(ticksbefore, 0);
    // Colour numbers carry red in the low byte: the reply 0x0000FF appears in the style sheets as
    // #ff0000, once in each of the three frames. The partly checked state distinguishes a chosen
    // colour from white (unchecked) and the program's background (checked).
    EXPECT_EQ(red.count(QLatin1String("#ff0000")), 3) << red.toStdString();
    EXPECT_EQ(grey, int(Qt::PartiallyChecked));
}

} // namespace

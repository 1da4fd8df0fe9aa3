/*
 * Checks the run-time behaviour of forms by acting on real Form objects and comparing event logs,
 * property results, pixels and click counts with literal values. Load and unload order is logged
 * either by a Form subclass that overrides the virtual events or by handler functions set on a
 * plain Form. Modal tests queue their closing action on a zero timer first, since showing a form
 * modally blocks until it is hidden or unloaded. The list of loaded forms and the twips-per-pixel
 * override outlive a single form, so tests that touch them put them back before they end.
 */
#include "forms/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <tuple>

using namespace forms;

namespace {

// A form that records its events and can be told to cancel.
struct Recorder : Form {
    // The same name serves every Recorder; nothing here looks a form up by name, so several in one
    // run do not clash.
    Recorder() : Form(QStringLiteral("Feuille9")) {}
    QStringList events;
    bool cancelQuery = false, cancelUnload = false;
    void formLoad() override { events << QStringLiteral("load"); }
    // The call is logged before the answer is given, so a cancelled attempt still leaves its
    // "query" entry, with the mode appended: mode 0 gives "query0".
    bool formQueryUnload(int mode) override {
        events << QStringLiteral("query%1").arg(mode);
        return cancelQuery;
    }
    bool formUnload() override {
        events << QStringLiteral("unload");
        return cancelUnload;
    }
};

} // namespace

TEST(FormLoad, LoadRunsOnceUntilUnloadedAndUnloadPassesItsMode) {
    struct Case {
        int mode;
        const char* query;
    };
    // The expected text spells out the number of each mode, so renumbering the enum, which would
    // change what handlers receive, fails here.
    for (Case c :
         {Case{unloadCode, "query1"}, Case{unloadSessionEnd, "query2"}, Case{unloadTaskManager, "query3"},
          Case{unloadMdiParent, "query4"}, Case{unloadOwner, "query5"}}) {
        Recorder f;
        f.load();
        // The second call must add no event: the list compared below holds a single "load".
        f.load();
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(loadedForms().contains(&f));
        EXPECT_TRUE(f.unload(c.mode));
        EXPECT_FALSE(f.isLoaded());
        EXPECT_FALSE(loadedForms().contains(&f));
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into more macro arguments.
        EXPECT_EQ(f.events, (QStringList{"load", c.query, "unload"}));
        // Unloading a form that is not loaded raises nothing.
        EXPECT_TRUE(f.unload(c.mode));
        EXPECT_EQ(f.events.size(), 3);
        // Being unloaded arms the Load event again, so a fourth entry appears.
        f.load();
        EXPECT_EQ(f.events.last(), "load");
        f.unload();
    }
}

TEST(FormLoad, CancelInQueryUnloadOrUnloadKeepsTheFormLoadedAndShown) {
    // Pass 0 cancels in QueryUnload, pass 1 in Unload. The second is the later step, so it shows
    // that hiding and dropping the loaded state wait until both have agreed.
    for (int which = 0; which < 2; ++which) {
        Recorder f;
        f.cancelQuery = which == 0;
        f.cancelUnload = which == 1;
        f.showForm();
        EXPECT_FALSE(f.unload(unloadCode));
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.isVisible());
        // Both flags are cleared because either one alone would stop the unload that follows.
        f.cancelQuery = f.cancelUnload = false;
        EXPECT_TRUE(f.unload());
        EXPECT_FALSE(f.isVisible());
    }
}

TEST(FormLoad, WindowBoxCloseUnloadsWithMode0UnlessCancelled) {
    Recorder f;
    f.showForm();
    f.cancelQuery = true;
    f.close();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.isVisible());
    f.cancelQuery = false;
    f.close();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    // The first close adds only its query, as cancelling there skips Unload; the second adds a
    // query and then the unload.
    EXPECT_EQ(f.events, (QStringList{"load", "query0", "query0", "unload"}));
}

TEST(FormLoad, UnloadAllGoesLastLoadedFirstAndReportsThoseThatStay) {
    // Declared before the forms, so it is destroyed after them and the reference held by their
    // handlers stays valid as long as they exist.
    QStringList order;
    Form a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    for (Form* f : {&a, &b, &c}) {
        f->onQueryUnloadHandler = [&order](Form& me, int mode) {
            order << me.name() + QString::number(mode);
            return me.name() == "B";
        };
        f->load();
    }
    // B refuses and is the one counted, yet A is still asked after it: a refusal does not end the
    // pass.
    EXPECT_EQ(unloadAll(unloadSessionEnd), 1);
    EXPECT_EQ(order, (QStringList{"C2", "B2", "A2"}));
    EXPECT_TRUE(b.isLoaded());
    // B's handler refuses every time, so it has to go before B can be unloaded and leave the list
    // of loaded forms.
    b.onQueryUnloadHandler = nullptr;
    b.unload();
}

TEST(FormModal, ShowModalReturnsWhenTheFormIsUnloadedOrHidden) {
    for (int how = 0; how < 3; ++how) {
        Recorder f;
        // Queued before showModal() because that call does not return until the form goes; the
        // zero timer then fires inside the modal loop, where inModal() is true.
        QTimer::singleShot(0, &f, [&f, how] {
            EXPECT_TRUE(f.inModal());
            EXPECT_TRUE(f.isModal());
            if (how == 0)
                f.unload();
            else if (how == 1)
                f.hideForm();
            else
                f.close();
        });
        f.showModal();
        EXPECT_FALSE(f.inModal());
        EXPECT_FALSE(f.isVisible());
        // Hiding (how == 1) ends the modal display but leaves the form loaded, while unload() and
        // close() both unload it.
        EXPECT_EQ(f.isLoaded(), how == 1);
        // Has work to do only after the hidden case; for the other two the form is already
        // unloaded and the call raises no events.
        f.unload();
    }
}

TEST(FormModal, ModalShownAgainFromInsideItsOwnCloseHandlerStillReturns) {
    // A close handler that hides the window and shows it modally once more.
    Form f(QStringLiteral("Feuille5"));
    int again = 0;
    // The handler runs inside the outer modal loop and starts a second one on the same form. Once
    // the inner showModal() returns, false lets the pending close go on, the form is unloaded and
    // the outer showModal() can return too.
    f.onQueryUnloadHandler = [&again](Form& me, int mode) {
        // The counter lets only the first close reopen the form. It rises on each query with mode
        // 0, so the final value of 1 also shows that one close raised one such query.
        if (mode == unloadControlMenu && again++ == 0) {
            me.hideForm();
            QTimer::singleShot(0, &me, [&me] { me.hideForm(); });
            me.showModal();
        }
        return false;
    };
    QTimer::singleShot(0, &f, [&f] { f.close(); });
    f.showModal();
    EXPECT_EQ(again, 1);
    EXPECT_FALSE(f.isLoaded());
}

TEST(FormControls, PlacedInTwipsFoundByNameInAddOrderWithPropertyFailuresTold) {
    // Fixes the scale so that the twips below turn into known pixels whatever the screen.
    overrideTwipsPerPixel(15, 15);
    Form f(QStringLiteral("feuille13"));
    f.resize(400, 300);
    auto* lab = f.add<QLabel>("Label1", 150, 300, 1500, 285);
    auto* txt = f.add<QLineEdit>("Text1", 150, 600, 3000, 300);
    // Two controls share one name and are told apart by index, 0 and 1, as in a control array.
    auto* b0 = f.add<QPushButton>("Command1", 150, 1200, 1200, 375, 0);
    auto* b1 = f.add<QPushButton>("Command1", 1500, 1200, 1200, 375, 1);
    Timer* t = f.addTimer("Timer1", 0);
    EXPECT_EQ(f.controls(), (QList<QObject*>{lab, txt, b0, b1, t}));
    // At 15 twips per pixel, 150, 300, 1500 and 285 twips become 10, 20, 100 and 19 pixels.
    EXPECT_EQ(lab->geometry(), QRect(10, 20, 100, 19));
    EXPECT_EQ(f.control("command1", 1), b1);
    EXPECT_EQ(f.control("Command1"), b0);
    EXPECT_EQ(f.find<QLineEdit>("TEXT1"), txt);

    EXPECT_EQ(f.prop("Text1", "Width").value.toInt(), 3000);
    // 757 / 15 is 50.47, so the widget lands on pixel 50 and reads back as 750.
    EXPECT_EQ(f.setProp("Text1", "Left", 757), PropStatus::Ok);
    EXPECT_EQ(f.prop("Text1", "Left").value.toInt(), 750); // whole pixels, as the screen has them
    EXPECT_EQ(f.setProp("Command1", "Caption", "OK", 1), PropStatus::Ok);
    EXPECT_EQ(b1->text(), "OK");
    EXPECT_EQ(f.setProp("Label1", "Tag", "x"), PropStatus::Ok);
    EXPECT_EQ(tag(lab), "x");

    EXPECT_EQ(f.prop("Nothing", "Left").status, PropStatus::NoControl);
    // A timer has a Left that can be set and read, as shown further down, but no size, so the
    // property and not the control is reported as absent.
    EXPECT_EQ(f.prop("Timer1", "Width").status, PropStatus::NoProperty);
    EXPECT_EQ(f.prop("Label1", "Text").status, PropStatus::NoProperty);
    EXPECT_EQ(f.setProp("Timer1", "Height", 10), PropStatus::NoProperty);
    EXPECT_EQ(f.setProp("Text1", "Width", "wide"), PropStatus::BadValue);
    EXPECT_EQ(f.setProp("Text1", "Width", -15), PropStatus::BadValue);
    EXPECT_EQ(f.setProp("Timer1", "Left", 600), PropStatus::Ok);
    EXPECT_EQ(f.prop("Timer1", "Left").value.toInt(), 600);
    // The empty control name addresses the form: 400 pixels of client width times 15.
    EXPECT_EQ(f.prop("", "ScaleWidth").value.toInt(), 6000);
    // A window's outer size adds the designed frame (8 by 27 pixels) to its
    // client area, with or without a window manager; a size set reads back.
    EXPECT_EQ(f.prop("", "Width").value.toInt(), 6000 + 8 * 15);
    EXPECT_EQ(f.prop("", "Height").value.toInt(), 4500 + 27 * 15);
    // 6000 twips of outer height are 400 pixels; less the 27 of the frame, 373 remain for the
    // client area, which is 5595 twips.
    EXPECT_EQ(f.setProp("", "Height", 6000), PropStatus::Ok);
    EXPECT_EQ(f.prop("", "ScaleHeight").value.toInt(), 6000 - 405);
    EXPECT_EQ(f.prop("", "Height").value.toInt(), 6000);

    // The widget keeps its 200 pixels and only the conversion changes: 200 * 12 gives 2400 where
    // 3000 was read before.
    overrideTwipsPerPixel(12, 12); // 120 dpi
    EXPECT_EQ(f.prop("Text1", "Width").value.toInt(), 2400);
    // The scale is not tied to this form, and the next test expects the screen's own value. The
    // checks above are EXPECT and not ASSERT, so a failed one does not return before this line.
    overrideTwipsPerPixel(0, 0);
}

TEST(Twips, OffscreenScreenGives15TwipsPerPixel) {
    // An inch has 1440 twips, so 15 per pixel corresponds to 96 dots per inch.
    EXPECT_EQ(twipsPerPixelX(), 15);
    EXPECT_EQ(twipsPerPixelY(), 15);
}

TEST(PictureBoxTest, DrawingInTheImageSurvivesGrowthAndShowsInTheWidget) {
    Form f(QStringLiteral("Feuille3"));
    auto* pic = f.add<PictureBox>("Image1", 0, 0, 300, 300);
    pic->setAutoRedraw(true);
    pic->setBackColor(Qt::white);
    // 300 twips are 20 pixels. An ASSERT, as the pixel writes and reads that follow rely on this
    // size.
    ASSERT_EQ(pic->image().size(), QSize(20, 20));
    pic->image().setPixel(5, 5, qRgb(255, 0, 0));
    pic->resize(40, 30);
    // The image may be larger than the widget, so only a lower bound is checked.
    EXPECT_GE(pic->image().width(), 40);
    EXPECT_EQ(pic->image().pixel(5, 5), qRgb(255, 0, 0));
    // This point lies outside the first 20 by 20 image, so it shows that the added area is filled
    // with the background colour.
    EXPECT_EQ(pic->image().pixel(30, 25), qRgb(255, 255, 255));
    QImage shown = pic->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));

    int paints = 0;
    pic->onPaint = [&paints](PictureBox&) { ++paints; };
    pic->grab();
    EXPECT_EQ(paints, 0); // no Paint event under AutoRedraw
    pic->setAutoRedraw(false);
    pic->grab();
    EXPECT_EQ(paints, 1);

    // Setting the colour also repaints the image: pixel (30, 25) was white until here and is red
    // afterwards.
    EXPECT_EQ(f.setProp("Image1", "BackColor", 0x0000FF), PropStatus::Ok); // red in the low byte
    EXPECT_EQ(pic->image().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(pic->image().pixel(30, 25), qRgb(255, 0, 0));
    EXPECT_EQ(f.prop("Image1", "BackColor").value.toLongLong(), 0xFF);
}

// A picture nothing has drawn on holds no image, yet shows its colour, and
// the image it gets when first drawn on has its size then, in that colour.
TEST(PictureBoxTest, UntouchedPictureShowsItsColourWithoutAnImage) {
    Form f(QStringLiteral("Feuille3"));
    auto* pic = f.add<PictureBox>("Image1", 0, 0, 300, 300);
    pic->setBackColor(QColor(0, 128, 255));
    pic->cls();
    pic->resize(50, 40);
    EXPECT_TRUE(pic->untouched());
    const QImage shown = pic->grab().toImage();
    // The point lies beyond the original 20 by 20 pixels, so the colour has to follow the resize
    // as well.
    EXPECT_EQ(shown.pixel(45, 35), qRgb(0, 128, 255));
    EXPECT_TRUE(pic->untouched()) << "painting the widget made an image";

    // The pixel is written straight into the returned image, so the picture must have created it,
    // at the current 50 by 40, by the time image() returns.
    pic->image().setPixel(1, 1, qRgb(255, 0, 0));
    EXPECT_FALSE(pic->untouched());
    EXPECT_EQ(pic->image().size(), QSize(50, 40));
    EXPECT_EQ(pic->image().pixel(45, 35), qRgb(0, 128, 255));
    EXPECT_EQ(pic->grab().toImage().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(FormControls, AControlDeletedElsewhereLeavesTheList) {
    auto* f = new Form(QStringLiteral("Feuille4"));
    auto* a = f->add<QLabel>("Label1", 0, 0, 150, 150);
    f->add<QLabel>("Label2", 0, 0, 150, 150);
    // The form keeps plain pointers to its controls, so an entry left behind would dangle and the
    // lookup by name below would read freed memory.
    delete a;
    EXPECT_EQ(f->controls().size(), 1);
    EXPECT_EQ(f->control("Label1"), nullptr);
    delete f; // its remaining controls go with it
}

// Typed keys reach the picture's KeyPress when it has a handler, the form's
// otherwise; keys that type nothing reach neither.
TEST(FormKeys, KeyPressGoesToPictureOrForm) {
    Form f(QStringLiteral("Feuille1"));
    auto* pic = f.add<PictureBox>(QStringLiteral("Image1"), 0, 0, 3000, 3000);
    QList<int> formkeys, pickeys;
    f.onKeyPressHandler = [&](Form&, int16_t& k) { formkeys << k; };
    // sendEvent() delivers at once to the given widget, so neither focus nor a visible window is
    // needed, and the event can live on the stack.
    const auto press = [](QWidget* w, int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    };
    press(&f, Qt::Key_P, QStringLiteral("P"));
    press(&f, Qt::Key_Return, QStringLiteral("\r"));
    press(&f, Qt::Key_Left, QString());
    // P gives 80 and Return 13; the Left arrow carries no text and adds nothing.
    EXPECT_EQ(formkeys, (QList<int>{80, 13}));
    // Without its own handler the picture passes the key to the form.
    press(pic, Qt::Key_N, QStringLiteral("n"));
    EXPECT_EQ(formkeys.last(), 110);
    pic->onKeyPress = [&](int16_t& k) { pickeys << k; };
    press(pic, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(pickeys, (QList<int>{49}));
    // Still P, Return and n: the key the picture handled was not passed on to the form as well.
    EXPECT_EQ(formkeys.size(), 3);
}

// A command button with the focus is chosen by Enter and Return, as by
// Space, on a form that is not a dialog.
TEST(FormKeys, FocusedCommandButtonTakesEnter) {
    Form f(QStringLiteral("Feuille1"));
    auto* ok = f.add<QPushButton>(QStringLiteral("Command1"), 0, 0, 1200, 400);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        // Qt clicks a button for Space on release, so the press alone would not do. A total of 3
        // also means that no key clicks on both press and release.
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(ok, &press);
        QCoreApplication::sendEvent(ok, &release);
    }
    EXPECT_EQ(clicks, 3);
}

// Return in any control but a multi-line text or another command button
// presses the form's default button, Escape its cancel button; a form that
// names neither leaves both keys to its controls.
TEST(FormKeys, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
    Form f(QStringLiteral("Feuille7"));
    auto* line = f.add<QLineEdit>(QStringLiteral("Texte2"), 0, 0, 2000, 300);
    auto* memo = f.add<QPlainTextEdit>(QStringLiteral("Texte1"), 0, 400, 2000, 900);
    // Even a read-only text keeps Return from the default button, as its row in the table below
    // expects.
    memo->setReadOnly(true);
    auto* box = f.add<QCheckBox>(QStringLiteral("Coche1"), 0, 1400, 2000, 300);
    auto* list = f.add<QListWidget>(QStringLiteral("Liste1"), 0, 1800, 2000, 900);
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // Gives the list a current item, the state in which Return could act on the list itself; the
    // default button must be pressed all the same.
    list->setCurrentRow(1);
    auto* ok = f.add<QPushButton>(QStringLiteral("commande1"), 2400, 0, 1200, 400);
    auto* cancel = f.add<QPushButton>(QStringLiteral("Commande3"), 2400, 500, 1200, 400);
    auto* other = f.add<QPushButton>(QStringLiteral("Commande4"), 2400, 1000, 1200, 400);
    QMap<QObject*, int> clicks;
    for (QPushButton* b : {ok, cancel, other})
        QObject::connect(b, &QPushButton::clicked, [&clicks, b] { ++clicks[b]; });
    const auto press = [&](QWidget* w, Qt::Key k) {
        // Each result counts the clicks of one key only; a button that was not clicked has no
        // entry and reads as 0.
        clicks.clear();
        w->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Escape ? QStringLiteral("\x1b") : "\r");
        QCoreApplication::sendEvent(w, &e);
        return std::make_tuple(clicks.value(ok), clicks.value(cancel), clicks.value(other));
    };
    // A widget takes the focus only when visible, and the lambda above moves the focus before each
    // key.
    f.show();
    using R = std::tuple<int, int, int>;
    // No button named: nothing happens.
    EXPECT_EQ(press(line, Qt::Key_Return), R(0, 0, 0));
    EXPECT_EQ(press(line, Qt::Key_Escape), R(0, 0, 0));
    // One role is given through the property by name and the other through the direct function, so
    // both routes are covered.
    EXPECT_EQ(f.setProp(QStringLiteral("commande1"), QStringLiteral("Default"), true), PropStatus::Ok);
    setCancelButton(cancel);
    // The wanted tuple counts clicks on ok, cancel and other, in that order: {0, 1, 0} is one
    // click on the cancel button.
    struct Case {
        QWidget* w;
        Qt::Key key;
        R want;
    } cases[] = {
        {line, Qt::Key_Return, {1, 0, 0}},   {line, Qt::Key_Enter, {1, 0, 0}},
        {box, Qt::Key_Return, {1, 0, 0}},    {list, Qt::Key_Return, {1, 0, 0}},
        {memo, Qt::Key_Return, {0, 0, 0}},   {other, Qt::Key_Return, {0, 0, 1}},
        {cancel, Qt::Key_Return, {0, 1, 0}}, {line, Qt::Key_Escape, {0, 1, 0}},
        {memo, Qt::Key_Escape, {0, 1, 0}},   {other, Qt::Key_Escape, {0, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(press(c.w, c.key), c.want) << c.w->objectName().toStdString() << " key " << c.key;
    // The default button keeps its role once the focus has been on it and
    // left (Qt's own flag does not, outside a dialog).
    ok->setFocus();
    EXPECT_EQ(press(line, Qt::Key_Return), R(1, 0, 0));
    // The role moves with the property; a hidden or disabled button has none.
    setDefaultButton(other);
    // A form has one default button at a time: giving the role to another clears the property on
    // the first.
    EXPECT_FALSE(f.prop(QStringLiteral("commande1"), QStringLiteral("Default")).value.toBool());
    EXPECT_EQ(press(line, Qt::Key_Return), R(0, 0, 1));
    other->setEnabled(false);
    cancel->hide();
    // With its holder disabled the role does not fall back to the earlier default button, so no
    // click is counted at all.
    EXPECT_EQ(press(line, Qt::Key_Return), R(0, 0, 0));
    EXPECT_EQ(press(line, Qt::Key_Escape), R(0, 0, 0));
}

// Alt and a letter that two menus of the bar share opens the first of them
// each time, not each in turn.
TEST(FormKeys, SharedMenuLetterOpensTheFirstMenuEachTime) {
    Form f(QStringLiteral("Feuille2"));
    // Made directly and not through add(), so it is not registered as a named control; the form
    // owns it as its Qt parent.
    auto* bar = new QMenuBar(&f);
    QMenu* file = bar->addMenu(QStringLiteral("&Fichier"));
    QAction* jo = file->addAction(QStringLiteral("&Jolygones"));
    QAction* ju = file->addAction(QStringLiteral("Ensembles &Julia/Mandelbrot"));
    file->addAction(QStringLiteral("&Quitter"));
    // The mnemonic is the first f, not the capital A, so Alt+F matches this menu as well as the
    // one before it.
    QMenu* view = bar->addMenu(QStringLiteral("A&ffichage"));
    view->addAction(QStringLiteral("&Tracés"));
    steadyMenuMnemonics(bar);
    f.resize(400, 300);
    f.show();
    QApplication::setActiveWindow(&f);
    // Shortcuts are matched against the active window, so the key clicks below mean nothing until
    // the form is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // One round could not tell opening the first menu from taking turns; in a second round, taking
    // turns would choose the other menu.
    for (int round = 0; round < 3; ++round) {
        QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(bar->activeAction(), file->menuAction()) << "round " << round;
        // The menu may appear a little after the key, hence the wait of up to a second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000)) << "round " << round;
        file->hide();
        // Clears the selection so that the next round starts with the bar at rest and cannot pass
        // on the action left from this one.
        bar->setActiveAction(nullptr);
    }
    // In the menu a letter that two items share moves from one to the next,
    // and Return opens the one selected.
    int opened = 0;
    QObject::connect(ju, &QAction::triggered, [&] { ++opened; });
    // The two items add different amounts, so the sum tells which one ran: 1 is the second item
    // once, while 10 or 11 would mean the first had run.
    QObject::connect(jo, &QAction::triggered, [&] { opened += 10; });
    QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    // Inside an open menu the letter works without Alt. As two items share it, it only selects,
    // and nothing is triggered until Return.
    QTest::keyClick(file, Qt::Key_J);
    EXPECT_EQ(file->activeAction(), jo);
    QTest::keyClick(file, Qt::Key_J);
    EXPECT_EQ(file->activeAction(), ju);
    QTest::keyClick(file, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
}

/*
 * Builds the grid window, number 8, and ties its widgets to the shared grid state. A user action
 * copies what it needs from the widgets into state(), calls a module function that works on the
 * state alone, and then syncfromstate writes the whole state back to the widgets. The syncing_
 * flag keeps that write-back from being taken for new input. A one-second timer runs the same
 * refresh. installgridwindow registers the window and fills the hooks through which the grid code
 * shows, hides, refreshes and measures it.
 */
#include "zelmcurvano/grid/feuille8.h"

#include "forms/twips.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/lengths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>

namespace grid {

namespace {

using core::french;
using core::tr2;
// For example 0x00FF8000 gives "#0080ff". The top byte is dropped, so the system colour 0x8000000F
// would come out as "#0f0000"; callers test for it before they come here.
QString hexcolour(int32_t bgr) {
    // Colours are stored as the run time writes them: red in the low byte.
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}
int px(int twips) {
    return forms::twipsToPixelsX(twips);
}

} // namespace

// Creates the controls once, with positions and sizes in twips. Texts that depend on the language
// are left to formLoad, and what changes during use to syncfromstate.
Feuille8::Feuille8() : forms::Form(QStringLiteral("Feuille8")) {
    resize(px(12600), forms::twipsToPixelsY(9000));
    frame2 = add<QFrame>(QStringLiteral("frame2"), 0, 0, 8400, 300);
    // The labels count from 1, as do the label arrays in the state that fill them.
    for (int k = 1; k <= 8; ++k) {
        etiq[k] = add<QLabel>(QStringLiteral("etiq%1").arg(k), 0, 0, 500, 300, -1, frame2);
        etiq[k]->setText(QStringLiteral("etiq%1").arg(k));
    }
    Grid1 = add<QTableWidget>(QStringLiteral("Grid1"), 0, 300, 8400, 6300);
    // Eight columns, the number that syncfromstate copies for each row.
    Grid1->setColumnCount(8);
    // Cells are never edited in place. A change starts from Return or a double click, which go
    // through celleventhook.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab leaves the grid for the next control, as the grid control does by
    // default; the arrows move between the cells.
    Grid1->setTabKeyNavigation(false);
    Grid1->horizontalHeader()->setVisible(false);
    Grid1->verticalHeader()->setVisible(false);

    Frame1 = add<QFrame>(QStringLiteral("Frame1"), 0, 6700, 3000, 500);
    Frame1->setAutoFillBackground(true);
    auto navbutton = [this](const char* name, const char* text, int left) {
        auto* b = add<QPushButton>(QString::fromLatin1(name), left, 60, 660, 380, -1, Frame1);
        b->setText(QString::fromLatin1(text));
        return b;
    };
    Commande11 = navbutton("Commande11", "<<", 60);
    Commande12 = navbutton("Commande12", "<", 780);
    Commande13 = navbutton("Commande13", ">", 1500);
    Commande14 = navbutton("Commande14", ">>", 2220);
    Slider1 = add<QSlider>(QStringLiteral("Slider1"), 3100, 6750, 5200, 400);
    Slider1->setOrientation(Qt::Horizontal);
    Slider1->setPageStep(1);

    Frame7 = add<QFrame>(QStringLiteral("Frame7"), 8600, 0, 3900, 2300);
    Frame7->setAutoFillBackground(true);
    auto button = [this](QFrame* in, const char* name, int left, int top, int w = 1800) {
        return add<QPushButton>(QString::fromLatin1(name), left, top, w, 380, -1, in);
    };
    Commande15 = button(Frame7, "Commande15", 60, 60);
    Commande16 = button(Frame7, "Commande16", 60, 500);
    Commande17 = button(Frame7, "Commande17", 60, 940);
    Coche2 = add<QCheckBox>(QStringLiteral("Coche2"), 60, 1400, 400, 380, -1, Frame7);
    Coche3 = add<QCheckBox>(QStringLiteral("Coche3"), 500, 1400, 400, 380, -1, Frame7);
    // Grey (2) is set by the rest timer only; a click goes between 0 and 1.
    Coche3->setMouseTracking(true);
    Coche3->installEventFilter(this);
    Commande5 = button(Frame7, "Commande5", 1950, 60);
    Commande6 = button(Frame7, "Commande6", 1950, 500);
    Commande7 = button(Frame7, "Commande7", 1950, 940);

    Frame3 = add<QFrame>(QStringLiteral("Frame3"), 8600, 2400, 3900, 1400);
    Frame3->setAutoFillBackground(true);
    List1 = add<QComboBox>(QStringLiteral("List1"), 60, 60, 1800, 380, -1, Frame3);
    coche1 = add<QCheckBox>(QStringLiteral("coche1"), 1950, 60, 1800, 380, -1, Frame3);
    commande1 = button(Frame3, "commande1", 60, 560);
    commande2 = button(Frame3, "commande2", 1950, 560);

    Frame4 = add<QFrame>(QStringLiteral("Frame4"), 8600, 3900, 3900, 1200);
    Text4 = add<QPlainTextEdit>(QStringLiteral("Text4"), 60, 60, 3780, 600, -1, Frame4);
    Text4->setReadOnly(true);
    Text5 = add<QLineEdit>(QStringLiteral("Text5"), 60, 720, 1800, 380, -1, Frame4);
    Commande10 = button(Frame4, "Commande10", 1950, 720);

    Frame6 = add<QFrame>(QStringLiteral("Frame6"), 8600, 5200, 3900, 1900);
    Frame6->setAutoFillBackground(true);
    const char* labels[] = {"Label1", "Label2", "Label3", "Label4"};
    QLabel* lab[4];
    // The lefts are 60, 1020, 1980 and 2940, the same as those of the two lists and two text boxes
    // below, so each label stands over its field.
    for (int k = 0; k < 4; ++k)
        lab[k] = add<QLabel>(QString::fromLatin1(labels[k]), 60 + 960 * k, 60, 900, 300, -1, Frame6);
    Combo1 = add<QComboBox>(QStringLiteral("Combo1"), 60, 400, 900, 380, -1, Frame6);
    Combo2 = add<QComboBox>(QStringLiteral("Combo2"), 1020, 400, 900, 380, -1, Frame6);
    Text1 = add<QLineEdit>(QStringLiteral("Text1"), 1980, 400, 900, 380, -1, Frame6);
    Text2 = add<QLineEdit>(QStringLiteral("Text2"), 2940, 400, 900, 380, -1, Frame6);
    Combo1->setEditable(true);
    Combo2->setEditable(true);
    Commande8 = button(Frame6, "Commande8", 60, 1000);
    Commande9 = button(Frame6, "Commande9", 1950, 1000);

    Text3 = add<QPlainTextEdit>(QStringLiteral("Text3"), 0, 7300, 8400, 1200);
    Text3->setReadOnly(true);
    Commande3 = add<QPushButton>(QStringLiteral("Commande3"), 8600, 7300, 1800, 380);
    Commande4 = add<QPushButton>(QStringLiteral("Commande4"), 10600, 7300, 1800, 380);
    Commande4->setText(QStringLiteral("ok"));
    forms::Timer* t = addTimer(QStringLiteral("Timer1"), 1000, true);
    // The tick may change the state, so the widgets are refreshed after it, never before.
    t->onTimer = [this] {
        timertick();
        syncfromstate();
    };

    // Every click hands the current selection to the module first.
    auto on = [this](QPushButton* b, void (*fn)()) {
        // The module functions take no arguments and find the selected cells in the state, so the
        // selection is stored first. The refresh comes last because the function may have changed
        // any part of the state.
        connect(b, &QPushButton::clicked, this, [this, fn] {
            selectiontostate();
            fn();
            syncfromstate();
        });
    };
    on(Commande11, &click11);
    on(Commande12, &click12);
    on(Commande13, &click13);
    on(Commande14, &click14);
    on(Commande15, &search);
    on(Commande16, &apply);
    on(Commande17, &restore);
    on(Commande5, &copycells);
    on(Commande6, &link);
    on(Commande7, &statistics);
    on(Commande8, &numtodate);
    on(Commande9, &datetonum);
    on(Commande3, &closeclick);
    on(Commande4, &okclick);
    on(commande1, &commande1click);
    // The point entry takes the next keys.
    connect(commande1, &QPushButton::clicked, this, [this] {
        if (rt::is(state().editkind, "pnt") && Text5->isEnabled() && Text5->isVisibleTo(this))
            Text5->setFocus();
    });
    on(commande2, &commande2click);
    connect(Commande10, &QPushButton::clicked, this, [this] {
        // validation reads the typed value from the state, not from the widget. Afterwards the
        // focus goes back to the box so the next value can be typed at once.
        state().ctl.text5 = Text5->text();
        validation();
        syncfromstate();
        Text5->setFocus();
    });
    connect(Slider1, &QSlider::valueChanged, this, [this](int v) {
        // The refresh sets the slider's range and position, which also emits this signal. Without
        // the test each refresh could start a slider move of its own.
        if (syncing_) return;
        sliderchange(v);
        syncfromstate();
    });
    // activated comes only from a choice by the user, not from setCurrentIndex, so this handler
    // needs no syncing_ test.
    connect(List1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        list1click(int16_t(i));
        syncfromstate();
    });
    connect(coche1, &QCheckBox::clicked, this, [this] { coche1click(coche1->isChecked() ? 1 : 0); });
    connect(Coche2, &QCheckBox::clicked, this, [] { coche2click(); });
    connect(Coche3, &QCheckBox::clicked, this, [this] {
        // The module counts 0 off, 1 on and 2 grey, while Qt numbers grey as 1 and checked as 2. A
        // plain cast would swap the two.
        const Qt::CheckState v = Coche3->checkState();
        coche3click(v == Qt::PartiallyChecked ? 2 : v == Qt::Checked ? 1 : 0);
        syncfromstate();
    });
    // Qt's table has no fixed column: its first shown column stands for LeftCol.
    connect(Grid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (syncing_) return;
        // The scroll bar counts columns from 0 and leftcol from 1: position 0 gives 1, and
        // anything past 6 is held at 7.
        state().cells.leftcol = int16_t(std::clamp(v + 1, 1, 7));
        // The error is reported here because an exception must not pass out of a slot into Qt's
        // event loop.
        try {
            gridfill(1);
        } catch (const rt::Error& e) { core::errreport(core::ErrForm::Unexpected, e); }
        syncfromstate();
    });
    // Makes one slot for a text field: the new text goes into the given member of the controls,
    // then the module function runs. The order matters, since fn gets no argument and reads the
    // state.
    auto edited = [this](QString Controls::*field, void (*fn)()) {
        return [this, field, fn](const QString& t) {
            if (syncing_) return;
            state().ctl.*field = t;
            fn();
            syncfromstate();
        };
    };
    // editTextChanged also fires when the refresh writes the box, and the syncing_ test in edited
    // stops that. textEdited, used for the text boxes, comes only from typing.
    connect(Combo1, &QComboBox::editTextChanged, this, edited(&Controls::combo1, &combo1change));
    connect(Combo2, &QComboBox::editTextChanged, this, edited(&Controls::combo2, &combo2change));
    connect(Text1, &QLineEdit::textEdited, this, edited(&Controls::text1, &text1change));
    connect(Text2, &QLineEdit::textEdited, this, edited(&Controls::text2, &text2change));
    // What is typed in the entry box is kept at once: the timer's refresh
    // writes the box from the state every second.
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!syncing_) state().ctl.text5 = t;
    });
    // The hook may be empty, so it is tested before the call. It gets no arguments and depends on
    // the selection stored just before.
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] {
        selectiontostate();
        if (celleventhook()) celleventhook()();
    });

    for (int k = 1; k <= 8; ++k) etiq[k]->setParent(frame2);
    (void)lab;
}

// Prepares the window at each load: state defaults, size and place, texts in the current language,
// then the buttons that start disabled. The final refresh shows all of it, so changes to the state
// belong before that call.
void Feuille8::formLoad() {
    State& s = state();
    s.coche3prev = 0;
    s.hovercount = 0;
    s.ctl.coche3 = 0;
    // This value stands for the normal button colour, which syncfromstate turns into the palette's
    // own instead of a fixed one.
    s.ctl.sideframes = int32_t(0x8000000F);
    setWindowTitle(core::msg(929) + tr2(" : grille", " : grid"));
    // Its outer size is the one the window manager's frame gives it.
    const QMargins m = forms::frameMargins(this);
    // Mode 2 puts the window at the right edge of the screen. The size handed over includes the
    // frame, or the frame would stick out by its own width.
    placeform(*this, forms::pixelsToTwipsX(width() + m.left() + m.right()),
              forms::pixelsToTwipsY(height() + m.top() + m.bottom()), 2);
    List1->clear();
    // The position in this list is what list1click receives and what listindex holds: 0 empty, 1
    // points, 2 weights. New entries belong at the end.
    List1->addItems({QString(), QStringLiteral("points"), tr2("poids", "weights")});
    Commande3->setText(tr2("fermer", "close"));
    Commande5->setText(tr2("copier", "copy"));
    Commande6->setText(tr2("liaison", "link"));
    Commande7->setText(tr2("statistiques", "statistics"));
    Commande8->setText(tr2("nombre -> date", "number -> date"));
    Commande9->setText(tr2("date -> nombre", "date -> number"));
    Commande10->setText(QStringLiteral("validation"));
    // The English help and tool tips call them "search", "apply" and "restore".
    Commande15->setText(tr2("rechercher", "search"));
    Commande16->setText(tr2("appliquer", "apply"));
    Commande17->setText(tr2("restaurer", "restore"));
    commande1->setText(tr2("ajouter", "add"));
    commande2->setText(tr2("supprimer", "delete"));
    coche1->setText(tr2("mise à jour", "update"));
    const char* fl[] = {"jour :", "mois :", "an :", "nombre :"};
    const char* el[] = {"day :", "month :", "year :", "number :"};
    // These labels have no member of their own and are looked up by name, Label1 for k = 0 up to
    // Label4 for k = 3.
    for (int k = 0; k < 4; ++k)
        if (auto* l = find<QLabel>(QStringLiteral("Label%1").arg(k + 1))) l->setText(core::tr2(fl[k], el[k]));
    Combo1->clear();
    Combo2->clear();
    for (int k = 1; k <= 31; ++k) Combo1->addItem(QString::number(k));
    for (int k = 1; k <= 12; ++k) Combo2->addItem(QString::number(k));
    // An empty combo box selects its first item as soon as one is added, which would leave "1"
    // showing, so the text is cleared after the filling.
    Combo1->setEditText(QString());
    Combo2->setEditText(QString());

    coche1->setToolTip(core::msg(1132));
    Coche2->setToolTip(core::msg(1131));
    Coche3->setToolTip(core::msg(1138));
    List1->setToolTip(core::msg(1133));
    Commande15->setToolTip(core::msg(1134));
    Commande16->setToolTip(core::msg(1135));
    Commande17->setToolTip(core::msg(1136));
    f8disablero(s.gridwritable);
    kindlistinit();
    // These actions stay off until the module turns them on; only the state is changed here, and
    // the buttons follow with the refresh below.
    s.ctl.numtodate = s.ctl.datetonum = s.ctl.validation = s.ctl.apply = s.ctl.restore = false;
    s.ctl.slidervisible = false;
    s.ctl.sliderextender = false;
    messages::setFormup(this, -1);
    messages::formloaded(8, 0);
    syncfromstate();
}

// Translates the closing mode into the word queryunload expects, and marks the window afterwards
// with the number held in n. The result is false in every case; what queryunload decides is not
// passed on through it.
bool Feuille8::formQueryUnload(int mode) {
    int16_t n = 8;
    const QString word = messages::unloadmode(int16_t(mode), n);
    queryunload(word);
    messages::markunload(n, this);
    return false;
}

// The move is only observed. The base class still gets the event and decides the result, so the
// check box goes on working as usual.
bool Feuille8::eventFilter(QObject* o, QEvent* e) {
    if (o == Coche3 && e->type() == QEvent::MouseMove) coche3mousemove();
    return forms::Form::eventFilter(o, e);
}

void Feuille8::keyPressEvent(QKeyEvent* e) {
    // Return updates the selected cell only when typed in the grid: the other
    // controls pass it on here too, and the point entry box must not reach the cell.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == Grid1) {
        // Same two steps as a double click on a cell. The return keeps Return from reaching the
        // base form's key handling as well.
        selectiontostate();
        if (celleventhook()) celleventhook()();
        return;
    }
    forms::Form::keyPressEvent(e);
}

// Copies the current cell and the far end of the selection into the state, for the module
// functions to read.
void Feuille8::selectiontostate() {
    Cells& c = state().cells;
    const QList<QTableWidgetSelectionRange> r = Grid1->selectedRanges();
    const int row = Grid1->currentRow(), col = Grid1->currentColumn();
    // Qt gives -1 when there is no current cell; the state then gets row 0 and column 0.
    c.row = std::max(row, 0);
    c.col = int16_t(std::max(col, 0));
    c.rowsel = c.row;
    c.colsel = c.col;
    if (!r.isEmpty()) {
        // The anchor is the current cell; the selection end is the far corner.
        const auto& g = r.front();
        // The end is the edge opposite the current cell: with rows 3 to 5 selected and the current
        // cell in row 5, rowsel becomes 3; with it in row 3, 5. Columns work alike, and a single
        // cell gives equal ends.
        c.rowsel = row == g.topRow() ? g.bottomRow() : g.topRow();
        c.colsel = int16_t(col == g.leftColumn() ? g.rightColumn() : g.leftColumn());
    }
}

// Writes the whole state into the widgets and reads nothing back, so input that has not been
// stored in the state first is lost here. syncing_ is a plain flag: a nested call would clear it
// too early, and a return before the end would leave it set.
void Feuille8::syncfromstate() {
    syncing_ = true;
    State& s = state();
    const Controls& k = s.ctl;
    const Cells& c = s.cells;
    if (Grid1->rowCount() != c.rows) Grid1->setRowCount(c.rows);
    for (int32_t r = 0; r < c.rows; ++r)
        for (int col = 0; col < 8; ++col) {
            const QString& t = c.text[size_t(r)][size_t(col)];
            QTableWidgetItem* it = Grid1->item(r, col);
            // Items are created only for cells with text, which keeps a large empty grid light. An
            // item that already exists is still emptied when its text goes away.
            if (!it) {
                if (t.isEmpty()) continue;
                Grid1->setItem(r, col, it = new QTableWidgetItem);
            }
            // Unchanged cells are left alone, as this loop runs over the whole grid at least once
            // a second.
            if (it->text() != t) it->setText(t);
        }
    // A column width of 0 in the state becomes one pixel, so every column keeps a place in the
    // grid.
    for (int col = 0; col < 8; ++col) Grid1->setColumnWidth(col, std::max(1, px(c.colwidth[size_t(col)])));
    frame2->setVisible(k.frame2visible);
    for (int j = 1; j <= 8; ++j) {
        etiq[j]->setText(k.labels[size_t(j)]);
        forms::Form::place(etiq[j], k.labelleft[size_t(j)], 0, std::max(1, k.labelwidth[size_t(j)]), 300);
        etiq[j]->setVisible(k.labelshown[size_t(j)]);
        // The blue part grows with the label number, from 158 for the first to 228 for the eighth.
        etiq[j]->setStyleSheet(QStringLiteral("color: rgb(0,0,%1); background: #e6e6e6").arg(148 + 10 * j));
    }
    // Counts from 1 in the state and from 0 in the scroll bar: leftcol 3 is position 2.
    if (Grid1->horizontalScrollBar()->value() + 1 != c.leftcol)
        Grid1->horizontalScrollBar()->setValue(std::max(0, c.leftcol - 1));
    auto framecolour = [](int32_t colour) {
        return colour == int32_t(0x8000000F) ? QStringLiteral("palette(button)") : hexcolour(colour);
    };
    // The selector names the frame itself. QLabel is derived from QFrame, so a bare QFrame rule
    // would colour the labels inside too.
    for (QFrame* f : {Frame3, Frame6, Frame7})
        f->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2 }").arg(f->objectName(), framecolour(k.sideframes)));
    // Three states are allowed only while the box is grey. Otherwise a click would pass through
    // grey on its way from off to on.
    Coche3->setTristate(k.coche3 == 2);
    Coche3->setCheckState(k.coche3 == 2 ? Qt::PartiallyChecked : k.coche3 == 1 ? Qt::Checked : Qt::Unchecked);
    Frame1->setEnabled(k.frame1);
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: %1 }")
                              .arg(k.frame1colour == int32_t(0x8000000F) ? QStringLiteral("palette(button)")
                                                                         : hexcolour(k.frame1colour)));
    Commande11->setEnabled(k.nav[1]);
    Commande12->setEnabled(k.nav[2]);
    Commande13->setEnabled(k.nav[3]);
    Commande14->setEnabled(k.nav[4]);
    // The range comes before the position, because Qt limits a new position to the range in force.
    // A maximum below the minimum is raised to it.
    Slider1->setRange(k.slidermin, std::max(k.slidermin, k.slidermax));
    Slider1->setValue(k.sliderpos);
    Slider1->setVisible(k.slidervisible);
    Commande16->setEnabled(k.apply);
    Commande17->setEnabled(k.restore);
    Commande5->setEnabled(k.copy);
    Commande6->setEnabled(k.link);
    Commande7->setEnabled(k.stats);
    commande1->setEnabled(k.add);
    commande2->setEnabled(k.del);
    coche1->setEnabled(k.update);
    Frame3->setEnabled(k.frame3);
    List1->setCurrentIndex(k.listindex);
    List1->setEnabled(k.listenabled);
    Frame4->setEnabled(k.frame4);
    Commande10->setEnabled(k.validation);
    Commande8->setEnabled(k.numtodate);
    Commande9->setEnabled(k.datetonum);
    // The text is compared first because setting it again would send the cursor and the scroll
    // position back to the start, once a second.
    if (Text3->toPlainText() != k.text3) Text3->setPlainText(k.text3);
    if (Text4->toPlainText() != k.text4) Text4->setPlainText(k.text4);
    if (Text1->text() != k.text1) Text1->setText(k.text1);
    if (Text2->text() != k.text2) Text2->setText(k.text2);
    // The box's edit handler keeps the state equal to what is typed, so this writes only when the
    // module has changed the value, and the cursor stays put during typing.
    if (Text5->text() != k.text5) Text5->setText(k.text5);
    if (Combo1->currentText() != k.combo1) Combo1->setEditText(k.combo1);
    if (Combo2->currentText() != k.combo2) Combo2->setEditText(k.combo2);
    // An empty caption keeps the title given by formLoad.
    if (!k.caption.isEmpty()) setWindowTitle(k.caption);
    syncing_ = false;
}

// Places a form of the given outer size in twips: mode 0 centred, 1 at the left edge, 2 at the
// right; any other mode leaves it where it is. The height is centred in each case.
void placeform(forms::Form& form, int32_t width, int32_t height, int16_t mode) {
    if (mode < 0 || mode > 2) return;
    // Without a primary screen a size of 1024 by 768 pixels is assumed, so the sums below still
    // work.
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    const float sw = float(forms::pixelsToTwipsX(screen.width())),
                sh = float(forms::pixelsToTwipsY(screen.height()));
    const float w = output::cvlend(0, width, 1, QStringLiteral("x")),
                h = output::cvlend(0, height, 1, QStringLiteral("y"));
    // With a screen 15360 wide and a window of 12600, mode 0 gives 1380 and mode 2 gives 2760. A
    // window wider than the screen gets a negative left in both.
    const float left = mode == 0 ? (sw - w) / 2 : mode == 1 ? 1 : sw - w;
    form.setProp(QString(), QStringLiteral("Left"), left);
    form.setProp(QString(), QStringLiteral("Top"), (sh - h) / 2);
}

// Has to run before the grid code uses the window hooks. The grid code then reaches the window
// through these functions and needs no widget types.
void installgridwindow() {
    messages::registerWindow(8, [] { return new Feuille8; });
    WindowHooks& h = windowhooks();
    // The cast relies on number 8 being registered with a Feuille8, as the line above does.
    auto win = [] { return static_cast<Feuille8*>(messages::defaultWindow(8)); };
    h.showmodal = [win] {
        // Loading comes first because formLoad sets defaults in the state. The refresh then shows
        // the state as it is now, before showModal.
        Feuille8* w = win();
        w->load();
        w->syncfromstate();
        w->showModal();
    };
    h.hide = [] {
        // existingWindow can give null, so hiding, testing and refreshing do nothing, or answer
        // no, when there is no window.
        if (forms::Form* w = messages::existingWindow(8)) w->hideForm();
    };
    h.unload = [] {
        int16_t n = 8;
        messages::unloadform(n);
    };
    h.loaded = [] {
        forms::Form* w = messages::existingWindow(8);
        return w && w->isLoaded();
    };
    h.sync = [] {
        // A window that exists but is not loaded is skipped; formLoad ends with its own refresh.
        if (forms::Form* w = messages::existingWindow(8))
            if (w->isLoaded()) static_cast<Feuille8*>(w)->syncfromstate();
    };
    h.quitall = [] { core::quitall(messages::existingWindow(8)); };
    h.fontsize = [win] {
        Feuille8* w = win();
        return w ? w->Grid1->font().pointSizeF() : 8.0;
    };
    // Tells how wide a column must be for this text, in twips, measured with the grid's own font.
    // Without a window the answer is 0.
    h.textneed = [win](const QString& t) -> int32_t {
        Feuille8* w = win();
        if (!w) return 0;
        // The cell keeps a margin at each side of its text, and the grid
        // line takes a pixel.
        const QStyle* st = w->Grid1->style();
        const int margin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->Grid1) + 1;
        // A text 50 pixels wide with a style margin of 2 gives margin 3 and 50 + 6 + 2 = 58
        // pixels, converted to twips on return.
        const int px = w->Grid1->fontMetrics().horizontalAdvance(t) + 2 * margin + 2;
        return forms::pixelsToTwipsX(px);
    };
}

} // namespace grid

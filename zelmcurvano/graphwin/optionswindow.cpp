#include "zelmcurvano/graphwin/optionswindow.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/optionstexts.h"
#include "zelmcurvano/messages/afterpaint.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace graphwin {

namespace {

// A click never greys a box: greyed or ticked goes to unticked.
class OptCheck : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
    // Anywhere in its box, as an option button: at the size of its design a
    // box is much wider than a short caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The model keeps the group of a frame; a click only ever selects.
class OptRadio : public QRadioButton {
  public:
    explicit OptRadio(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

  protected:
    void nextCheckState() override { setChecked(true); }
    // An option button takes a click anywhere in its box, not only on its
    // mark and caption: a short caption leaves most of a wide box blank.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QString ctlname(const QObject* w) {
    return forms::controlName(w);
}

// The design's check boxes and option buttons reach under a neighbour of
// their frame (the resolution buttons under its text box and "OH", a box of
// the miscellaneous options a little into the next one, the first one into
// its frame's title): each stands below the title and ends where the
// neighbour starts, across or down, as far as its caption still fits.
void untangle(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(b) || !b->parentWidget()) continue;
        QRect r = b->geometry();
        // Below the title of its frame, not on it.
        if (auto* frame = qobject_cast<QGroupBox*>(b->parentWidget()); frame && !frame->title().isEmpty()) {
            QStyleOptionGroupBox opt;
            opt.initFrom(frame);
            opt.text = frame->title();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
            if (r.top() <= title.bottom() && r.intersects(title)) r.moveTop(title.bottom() + 1);
        }
        for (QObject* o : b->parentWidget()->children()) {
            auto* n = qobject_cast<QWidget*>(o);
            if (!n || n == b || n->isHidden() || !r.intersects(n->geometry())) continue;
            const QRect g = n->geometry();
            if (g.left() > r.left() && r.left() + b->sizeHint().width() < g.left() - 1)
                r.setRight(g.left() - 2);
            else if (g.top() > r.top() && r.bottom() - g.top() < 5) // a row's edge, a few pixels deep
                r.setBottom(g.top() - 1);
        }
        if (r != b->geometry()) b->setGeometry(r);
    }
}

} // namespace

OptionsWindow::OptionsWindow() : forms::Form(QStringLiteral("Feuille7")) {
    resetoptionsmodel();
    OptionsModel& m = optionsmodel();
    resize(forms::twipsToPixelsX(optionsWidth), forms::twipsToPixelsY(optionsHeight));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setTag(QStringLiteral("feuille7"));
    for (const OptControl& c : m.controls()) {
        QWidget* parent = c.frame.isEmpty() ? nullptr : find<QWidget>(c.frame);
        QWidget* w = nullptr;
        const QString n = c.name;
        switch (c.kind) {
        case OptKind::CheckBox: {
            auto* b = new OptCheck(parent ? parent : this);
            adopt(b, n);
            connect(b, &QCheckBox::stateChanged, this, [this, n](int v) {
                if (!syncing_)
                    optionsmodel().setValue(n, v == Qt::Checked ? 1 : v == Qt::PartiallyChecked ? 2 : 0);
                sync(n);
            });
            w = b;
            break;
        }
        case OptKind::Option: {
            auto* b = new OptRadio(parent ? parent : this);
            adopt(b, n);
            connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
                if (!syncing_) optionsmodel().setValue(n, on ? -1 : 0);
                sync(n);
            });
            w = b;
            break;
        }
        case OptKind::Frame: w = new QGroupBox(parent ? parent : this); break;
        case OptKind::Combo: {
            auto* b = new QComboBox(parent ? parent : this);
            b->setEditable(true);
            b->setInsertPolicy(QComboBox::NoInsert);
            adopt(b, n);
            connect(b, &QComboBox::activated, this, [this, n](int i) {
                if (!syncing_) optionsmodel().userPick(n, i);
                sync(n);
            });
            // Typing, and a text written to the widget by name, reach the model as a
            // Change; the text of a picked item comes with the pick instead.
            connect(b, &QComboBox::editTextChanged, this, [this, b, n](const QString& t) {
                if (syncing_) return;
                OptionsModel& om = optionsmodel();
                const int i = b->currentIndex();
                if (i >= 0 && i != om.listindex(n) && b->itemText(i) == t) return;
                om.setText(n, t);
            });
            w = b;
            break;
        }
        case OptKind::List: {
            auto* b = new QListWidget(parent ? parent : this);
            adopt(b, n);
            b->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            // A horizontal bar under a long item would leave no room for
            // the arrows of a list one row high.
            b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            connect(b, &QListWidget::currentRowChanged, this, [this, n](int row) {
                if (!syncing_) optionsmodel().userPick(n, row);
                sync(n);
            });
            // The lists are one row high: the item their arrows (or the
            // wheel) bring into view is the one shown, so it is the one
            // chosen, as when the keys move to it.
            connect(b->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this, b](int) {
                if (syncing_) return;
                const int top = b->verticalScrollBar()->sliderPosition();
                if (top >= 0 && top < b->count() && top != b->currentRow()) b->setCurrentRow(top);
            });
            connect(b, &QListWidget::itemDoubleClicked, this, [this, n] {
                if (!syncing_) optionsmodel().userDblClick(n);
            });
            w = b;
            break;
        }
        case OptKind::TextBox:
            if (n == QLatin1String("Texte1")) {
                auto* t = new QPlainTextEdit(parent ? parent : this);
                t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                t->setReadOnly(true);
                connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
                    if (!syncing_) optionsmodel().control(QStringLiteral("Texte1")).text = t->toPlainText();
                });
                w = t;
            } else {
                auto* t = new QLineEdit(parent ? parent : this);
                adopt(t, n);
                connect(t, &QLineEdit::textChanged, this, [this, n](const QString& s) {
                    if (!syncing_) optionsmodel().setText(n, s);
                });
                w = t;
            }
            break;
        case OptKind::Label: w = new QLabel(parent ? parent : this); break;
        case OptKind::Button: {
            auto* b = new QPushButton(parent ? parent : this);
            adopt(b, n);
            connect(b, &QPushButton::clicked, this, [n] { optionsmodel().userClick(n); });
            if (n == QLatin1String("commande1")) forms::setDefaultButton(b);
            w = b;
            break;
        }
        }
        if (!control(n)) adopt(w, n);
        if (!c.tag.isEmpty()) forms::setTag(w, c.tag);
        place(w, c.left, c.top, c.width, c.height);
        w->setProperty("design", QRect(c.left, c.top, c.width, c.height));
        w->installEventFilter(this);
    }
    for (const char* l : {"Label1", "Label2", "Label3"})
        find<QLabel>(QLatin1String(l))->setStyleSheet(QStringLiteral("background-color: #FFFF80"));
    m.changed = [this](const QString& name) { sync(name); };
    OptionsHooks& h = optionshooks();
    h.hide = [this] { hideForm(); };
    h.showagain = [this] {
        hideForm();
        int16_t one = 1;
        services::showoptions(one);
    };
    h.layout = [this] {
        messages::inifdim(7);
        messages::formtag(*this, 7);
        // On a screen smaller than the 1024 x 768 of its design the engine
        // shrinks the window and its controls, not their fonts: at 800 x 600
        // the captions ran into one another. Where the screen holds the
        // design, the window is laid out as on the screen it was designed
        // for, in the middle of the real one.
        auto& c = core::state();
        const QSize design(forms::twipsToPixelsX(optionsWidth), forms::twipsToPixelsY(optionsHeight));
        const QSize room = forms::clientRoom(this);
        const bool keep = (c.scrwidth < 1024 || c.scrheight < 768) && design.width() <= room.width() &&
                          design.height() <= room.height();
        const int16_t sw = c.scrwidth, sh = c.scrheight;
        if (keep) c.scrwidth = 1024, c.scrheight = 768;
        messages::layoutform(*this, 0);
        c.scrwidth = sw, c.scrheight = sh;
        services::formcolor(*this);
        fitcaptions();
    };
    // The controls take the model when the window loads, which comes before
    // it can be shown: syncing them here too would lay every caption out
    // twice.
}

OptionsWindow::~OptionsWindow() {
    OptionsModel& m = optionsmodel();
    m.changed = nullptr;
    OptionsHooks& h = optionshooks();
    h.hide = nullptr;
    h.showagain = nullptr;
    h.layout = nullptr;
}

void OptionsWindow::syncone(QObject* o) {
    const OptionsModel& m = optionsmodel();
    const QString n = ctlname(o);
    if (!m.has(n)) return;
    const OptControl& c = m.control(n);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    w->setEnabled(c.enabled);
    if (w->isHidden() == c.visible) w->setVisible(c.visible);
    w->setToolTip(c.tooltip);
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        b->setText(c.caption);
        b->setCheckState(c.value == 1 ? Qt::Checked : c.value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setText(c.caption);
        r->setChecked(c.value != 0);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(c.caption);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QStringList now;
        for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
        if (now != c.items) {
            cb->clear();
            cb->addItems(c.items);
        }
        cb->setCurrentIndex(c.listindex);
        cb->setEditText(c.text);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        QStringList now;
        for (int i = 0; i < l->count(); ++i) now << l->item(i)->text();
        if (now != c.items) {
            l->clear();
            l->addItems(c.items);
        }
        l->setCurrentRow(c.listindex);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        if (t->toPlainText() != c.text) t->setPlainText(c.text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != c.text) e->setText(c.text);
    } else if (auto* lb = qobject_cast<QLabel*>(w)) {
        lb->setText(c.caption);
    } else if (auto* pb = qobject_cast<QPushButton*>(w)) {
        pb->setText(c.caption);
    }
    if (c.backcolor >= 0)
        w->setStyleSheet(
            QStringLiteral("background-color: %1").arg(forms::colorFromLong(c.backcolor).name()));
    messages::fitcaption(w);
}

void OptionsWindow::sync(const QString& name) {
    if (syncing_ || (held_ && !name.isEmpty())) return;
    syncing_ = true;
    if (name.isEmpty()) {
        for (QObject* o : controls()) syncone(o);
        setWindowTitle(optionsmodel().title);
    } else if (QObject* o = control(name)) {
        syncone(o);
    }
    syncing_ = false;
}

// Code that shows, hides, enables or disables a control by name (the
// settings commands do) is mirrored into the model.
void OptionsWindow::showEvent(QShowEvent* e) {
    forms::Form::showEvent(e);
    // The help text first in the tab order keeps Return for itself: the
    // focus starts on the next control, where Return presses "ok".
    QWidget* help = find<QWidget>(QStringLiteral("Texte1"));
    QWidget* at = focusWidget();
    if (help && (!at || at == help)) {
        for (QWidget* w = help->nextInFocusChain(); w && w != help; w = w->nextInFocusChain()) {
            if (w->window() == this && w->isVisibleTo(this) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

bool OptionsWindow::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (!syncing_ && (t == QEvent::ShowToParent || t == QEvent::HideToParent || t == QEvent::EnabledChange)) {
        auto* w = qobject_cast<QWidget*>(o);
        OptionsModel& m = optionsmodel();
        const QString n = ctlname(o);
        if (w && m.has(n)) {
            OptControl& c = m.control(n);
            if (t == QEvent::EnabledChange)
                c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
            else
                c.visible = !w->isHidden();
        }
    }
    return forms::Form::eventFilter(o, e);
}

void OptionsWindow::formLoad() {
    // Unloading ends the window's variables: a new load starts from the design.
    if (messages::state().formstate[7] != QLatin1String("loaded")) {
        resetoptionsmodel();
        optionsmodel().changed = [this](const QString& name) { sync(name); };
    }
    // The load sets a hundred captions, items and values: the controls take
    // them all at once afterwards rather than one control again each time.
    held_ = true;
    try {
        initoptions();
    } catch (...) {
        held_ = false;
        throw;
    }
    held_ = false;
    setWindowTitle(optionsmodel().title);
    sync();
    // Once the captions of the language stand, and their widths.
    untangle(*this);
    messages::setFormup(this, -1);
    messages::formloaded(7, 0);
}

bool OptionsWindow::formQueryUnload(int mode) {
    messages::closeprotocol(*this, 7, mode);
    return false;
}

void OptionsWindow::formResize() {
    messages::state().relayoutflag = 0;
    update();
}

void OptionsWindow::formPaint() {
    // Moving the controls while the window paints leaves their old places
    // unpainted (black strips beside the labels): the layout runs after.
    messages::layoutafterpaint(*this, layoutqueued_, [this] { fitcaptions(); });
}

void OptionsWindow::fitcaptions() {
    messages::fitcaptions(*this);
}

void installoptionswindow() {
    messages::registerWindow(7, [] { return new OptionsWindow; });
}

} // namespace graphwin

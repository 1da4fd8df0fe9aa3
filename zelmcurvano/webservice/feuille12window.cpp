/*
 * Builds window 12 and keeps its controls in step with state().w12, which is the master copy. A
 * user's action writes the control's value, where it has one, into the state and runs its handler
 * inside handle(), which ends with syncfromstate() to carry whatever the handler changed back to
 * the controls. syncing_ is up during that return trip, so that a text set by the program is not
 * taken for typing. applied_ remembers what the controls were last given, and is reset together
 * with the state when the window unloads, or the next load would skip controls.
 */
#include "zelmcurvano/webservice/feuille12window.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/afterpaint.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/webservice/address.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/state.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace webservice {

namespace {

using core::french;
using core::tr2;
// A run-time colour as a style-sheet colour; the system window colour stays
// the palette's.
QString css(int32_t bgr) {
    // The marker is tested before any conversion because it stands for a palette role, not for a
    // fixed colour. Other values become a "#rrggbb" name, which a style sheet accepts.
    if (bgr == sysWindow) return QStringLiteral("palette(base)");
    return forms::colorFromLong(bgr).name();
}

// A state value that differs from what its control was last given.
bool changed(const QString& now, const QString& given) {
    // Two strings that share one buffer are equal without being read, the usual case once a sync
    // has copied the state's value. Separate buffers are compared in full, so a handler that
    // stores the same text anew still counts as no change.
    return !now.isSharedWith(given) && now != given;
}
bool changed(const QStringList& now, const QStringList& given) {
    return !now.isSharedWith(given) && now != given;
}
// What a control shows of a long text: its beginning, then "…". The state
// keeps the whole text (the clipboard and the answers table have it).
QString shown(const QString& text, qsizetype most) {
    // The mark comes on top of the limit: with a limit of 64, a text of 64 characters is left
    // whole and one of 70 becomes 64 characters plus the mark, 65 in all.
    return text.size() <= most ? text : text.left(most) + QChar(0x2026);
}
constexpr qsizetype listitemchars = 64; // more than the list's width shows
// Also the upper bound of the search in fitreadout, so a huge answer is not measured whole.
constexpr qsizetype labelchars = 1000;
constexpr qsizetype boxchars = 1 << 16;

} // namespace

// Each control is created here once, and the other methods use the pointers without testing them,
// except for the free slots of Text1. Captions given as "" are filled in by settexts at the first
// load.
Feuille12::Feuille12() : forms::Form(QStringLiteral("feuille12")) {
    resize(forms::twipsToPixelsX(11310), forms::twipsToPixelsY(9285));
    auto frame = [this](const char* name, const char* caption, int l, int t, int wd, int h, int digit) {
        auto* f = add<QGroupBox>(QString::fromLatin1(name), l, t, wd, h);
        f->setTitle(QString::fromUtf8(caption));
        forms::setTag(f, QStringLiteral("frame%1").arg(digit));
        return f;
    };
    Frame2 = frame("Frame2", "Fichier de données", 240, 120, 10935, 1695, 2);
    Frame1 = frame("Frame1", "Champs à remplir", 240, 1900, 6375, 6375, 1);
    Frame3 = frame("Frame3", "Choix du service", 6720, 1900, 4455, 6375, 3);
    Frame4 = frame("Frame4", "Selections", 120, 8400, 5295, 735, 4);
    Frame6 = frame("Frame6", "Mises à jour", 5520, 8400, 2115, 735, 6);
    Frame5 = frame("Frame5", "", 7750, 8400, 2055, 735, 5);
    // An index of -1 marks a control that stands alone; Commandusr passes 0 to 4, the number its
    // handler receives.
    auto button = [this](const char* name, const char* caption, int l, int t, int wd, int h, QWidget* in,
                         int index = -1) {
        auto* b = add<QPushButton>(QString::fromLatin1(name), l, t, wd, h, index, in);
        b->setText(QString::fromUtf8(caption));
        return b;
    };
    // Slot 11 is the one Text1 field that lives in Frame2; the others are made with the rows of
    // Frame1 below. Slots 12, 13 and 14 get no field and stay null, which is why the loops over
    // Text1 test the pointer.
    Text1[11] = add<QLineEdit>(QStringLiteral("Text1"), 2800, 300, 7000, 350, 11, Frame2);
    Text2 = add<QLineEdit>(QStringLiteral("Text2"), 2800, 750, 7000, 350, -1, Frame2);
    Label21 = add<QLabel>(QStringLiteral("Label21"), 2500, 1200, 7000, 375, -1, Frame2);
    Label21->setAutoFillBackground(true);
    Label21->setWordWrap(true);
    Frame7 = add<QGroupBox>(QStringLiteral("Frame7"), 100, 200, 2500, 615, -1, Frame2);
    forms::setTag(Frame7, QStringLiteral("frame7"));
    // Below the frame's caption, which the designer's smaller font left room for.
    Command3 = button("Command3", "", 300, 240, 900, 375, Frame7);
    Command9 = button("Command9", "", 1350, 240, 900, 375, Frame7);
    Command8 = button("Command8", "", 100, 900, 950, 255, Frame2);
    Command5 = button("Command5", "connect", 1100, 900, 900, 250, Frame2);
    Command6 = button("Command6", "init", 2050, 900, 400, 255, Frame2);
    Check1 = add<QCheckBox>(QStringLiteral("Check1"), 2500, 800, 200, 375, -1, Frame2);
    command10 = button("command10", "demo", 800, 1250, 1000, 300, Frame2);

    // The index is the slot in Text1 and in w12.text1, not the label's number: Label10 stands
    // beside slot 7, and Label15 beside slot 15.
    const struct {
        const char* label;
        int index, top;
    } rows[] = {{"Label1", 0, 480},   {"Label2", 1, 1000},  {"Label3", 2, 1500},   {"Label4", 3, 2040},
                {"Label5", 4, 2500},  {"Label6", 5, 3000},  {"Label7", 6, 3500},   {"Label10", 7, 4000},
                {"Label12", 8, 4500}, {"Label13", 9, 5000}, {"Label14", 10, 5500}, {"Label15", 15, 6000}};
    for (const auto& r : rows) {
        auto* l = add<QLabel>(QString::fromLatin1(r.label), 100, r.top, 2000, 250, -1, Frame1);
        // These two captions are the same in both languages and have no row in the table of
        // settexts.
        if (r.index == 9) l->setText(QStringLiteral("soap action"));
        if (r.index == 10) l->setText(QStringLiteral("name space"));
        Text1[size_t(r.index)] =
            add<QLineEdit>(QStringLiteral("Text1"), 2500, r.top, 3500, 300, r.index, Frame1);
    }
    Text1[1]->setEchoMode(QLineEdit::Password);

    // The slot equals the number in the list's name, so slot 0 of List stays null and loops run
    // from 1 to 5.
    const struct {
        const char *label, *list;
        int ltop, top, slot;
    } lists[] = {{"Label8", "List1", 360, 600, 1},
                 {"Label9", "List2", 1320, 1600, 2},
                 {"Label11", "List3", 2280, 2640, 3},
                 {"Label16", "List4", 3360, 3600, 4},
                 {"Label17", "List5", 4080, 4320, 5}};
    for (const auto& r : lists) {
        auto* l = add<QLabel>(QString::fromLatin1(r.label), 200, r.ltop, 3100, 240, -1, Frame3);
        l->setAutoFillBackground(true);
        // Only the first four captions change colour with the state; steplabel has no room for a
        // fifth.
        if (r.slot <= 4) steplabel[size_t(r.slot)] = l;
        List[size_t(r.slot)] =
            add<QListWidget>(QString::fromLatin1(r.list), 240, r.top, 3100, 450, -1, Frame3);
        // One line an item: a list of many items is laid out without measuring each.
        List[size_t(r.slot)]->setUniformItemSizes(true);
    }
    Text3 = add<QPlainTextEdit>(QStringLiteral("Text3"), 200, 4920, 3100, 1335, -1, Frame3);
    Text3->setReadOnly(true);
    Text3->setLineWrapMode(QPlainTextEdit::NoWrap);

    const struct {
        const char* caption;
        int left, top, width;
    } usr[] = {{"Service", 120, 250, 855},
               {"Port", 1200, 250, 735},
               {"Operation", 2200, 250, 915},
               {"Map", 3400, 240, 735},
               {"send", 4400, 240, 735}};
    for (int k = 0; k < 5; ++k)
        Commandusr[size_t(k)] =
            button("Commandusr", usr[k].caption, usr[k].left, usr[k].top, usr[k].width, 375, Frame4, k);
    Command4 = button("Command4", "", 100, 240, 735, 375, Frame6);
    Command7 = button("Command7", "XY", 940, 240, 735, 375, Frame6);
    Check2 = add<QCheckBox>(QStringLiteral("Check2"), 1800, 360, 255, 195, -1, Frame6);
    Check2->setTristate(true);
    Command2 = button("Command2", "", 120, 240, 800, 375, Frame5);
    Command1 = button("Command1", "ok", 1080, 240, 800, 375, Frame5);

    forms::Timer* t = addTimer(QStringLiteral("Timer1"), 500, true);
    // The state can also change on a tick, without a click or an edit, so the tick ends with its
    // own sync.
    t->onTimer = [this] {
        timertick();
        syncfromstate();
    };

    // The handler's address is captured by value, since this helper is gone by the time a button
    // is clicked. The signal's own argument is dropped.
    auto on = [this](QPushButton* b, void (*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { handle(fn); });
    };
    on(Command1, &command1click);
    on(Command2, &command2click);
    on(Command3, &command3click);
    on(Command4, &command4click);
    on(Command5, &command5click);
    on(Command6, &command6click);
    on(Command7, &command7click);
    on(Command8, &command8click);
    on(Command9, &command9click);
    on(command10, &democlick);
    // The five buttons share one handler, told apart by k, which must be copied into the lambda
    // because the loop variable does not outlive the loop.
    for (int k = 0; k < 5; ++k)
        connect(Commandusr[size_t(k)], &QPushButton::clicked, this,
                [this, k] { handle([k] { commandusrclick(int16_t(k)); }); });
    // clicked comes from the user and not from setCheckState, so the sync can set the box without
    // calling this handler again. No test of syncing_ is needed here, unlike for the text fields.
    connect(Check1, &QCheckBox::clicked, this, [this] {
        handle([this] {
            state().w12.check1 = int16_t(Check1->checkState() == Qt::Checked ? 1 : 0);
            check1click();
        });
    });
    connect(Check2, &QCheckBox::clicked, this, [this] {
        handle([this] {
            const Qt::CheckState c = Check2->checkState();
            // The state counts 0 unchecked, 1 checked, 2 greyed, whereas Qt numbers the greyed
            // state 1 and the checked one 2. A plain cast would swap the two; syncfromstate does
            // the reverse mapping.
            state().w12.check2 = int16_t(c == Qt::Checked ? 1 : c == Qt::PartiallyChecked ? 2 : 0);
            check2click();
        });
    });
    // Indexed by list number. Lists 4 and 5 have no handler: a click there only records the chosen
    // row.
    void (*picks[6])() = {nullptr, &list1click, &list2click, &list3click, nullptr, nullptr};
    for (int k = 1; k <= 5; ++k)
        connect(List[size_t(k)], &QListWidget::itemClicked, this, [this, k, picks] {
            handle([this, k, picks] {
                // The row goes into the state before the handler runs, so the handler can read it
                // there. It also keeps the sync that follows from moving the selection back.
                state().w12.listindex[size_t(k)] = List[size_t(k)]->currentRow();
                if (picks[k]) picks[k]();
            });
        });
    for (int i = 0; i < 16; ++i) {
        if (!Text1[size_t(i)]) continue;
        connect(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            // textChanged fires for setText as well as for typing. Without this test, a sync would
            // run the change handler for each field it fills, and each of those would start
            // another sync.
            if (syncing_) return;
            // The text is captured by value: the handler may change the field or the state while
            // it runs.
            handle([i, t] {
                state().w12.text1[size_t(i)] = t;
                text1change(int16_t(i));
            });
        });
    }
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (syncing_) return;
        handle([t] {
            state().w12.text2 = t;
            text2change();
        });
    });
}

// Handlers of buttons, boxes, lists and fields all pass through here. Only rt::Error is caught;
// the sync runs after a failure too, so that changes made before the error still show.
void Feuille12::handle(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        core::showmsg(0, core::msg(530) + core::crlf + e.description(), 16, core::msg(98));
    }
    // The handler may have unloaded the window. A sync would then mark the controls as given
    // again, and undo the reset made by formUnload.
    if (isLoaded()) syncfromstate();
}

// Runs at the first load only, before the captions are fitted to their controls. It replaces some
// captions set at construction, such as "Map", which becomes "param.".
void Feuille12::settexts() {
    // The frames' design captions are French; an English user reads them in English.
    if (!french()) {
        Frame2->setTitle(QStringLiteral("Data file"));
        Frame1->setTitle(QStringLiteral("Fields to fill in"));
        Frame3->setTitle(QStringLiteral("Service choice"));
        Frame4->setTitle(QStringLiteral("Selections"));
        Frame6->setTitle(QStringLiteral("Updates"));
    }
    Command2->setText(tr2("fermer", "close"));
    Command3->setText(tr2("existant", "existing"));
    Command9->setText(tr2("nouveau", "new"));
    Frame7->setTitle(tr2("Fichier données XY", "Data file XY"));
    Command4->setText(tr2("mis à jour", "update"));
    Command5->setText(QStringLiteral("Connect"));
    Command8->setText(tr2("Fichier soa", "Soa file"));
    Commandusr[3]->setText(QStringLiteral("param."));
    Commandusr[4]->setText(tr2("envoyer", "send"));
    const struct {
        const char *name, *f, *e;
    } labels[] = {{"Label1", "Identifiant", "User Id"},
                  {"Label2", "Mot de passe", "Password"},
                  {"Label3", "URL du service", "Service URL"},
                  {"Label4", "Nom du service", "Service name"},
                  {"Label5", "Port du service", "Service port"},
                  {"Label6", "Fonction du service", "Service function"},
                  {"Label7", "Paramêtres du service", "Service parameters"},
                  {"Label10", "Balise résultat", "Result tag"},
                  {"Label8", "service :", "service :"},
                  {"Label9", "port :", "port :"},
                  {"Label11", "fonction :", "function :"},
                  {"Label16", "paramêtres :", "parameters :"},
                  {"Label17", "liste résultat : ", "result list : "}};
    for (const auto& l : labels)
        if (auto* w = find<QLabel>(QString::fromLatin1(l.name))) w->setText(tr2(l.f, l.e));
    Command3->setToolTip(
        tr2("Sélection du fichier de données '.xy' concerné", "Selection of the relevant '.xy' data file"));
    Command5->setToolTip(tr2("Commande pour charger le fichier indiqué dans la zone de texte",
                             "Command to load the file named in the text box "));
    Command6->setToolTip(tr2("analyse automatique du fichier wsdl", "automatic analyse of the wsdl file"));
    Check1->setToolTip(tr2("Case à cocher : décoché en cas de mode non connecté",
                           "Checkbox : unchecked in case of unconnected mode"));
    Check2->setToolTip(
        tr2("Case à cocher en cas de nouveau fichier XY", "Checkbox : checked in case of new '.xy' file"));
    Command8->setToolTip(
        tr2("Chargement d'un autre fichier de paramêtres '.soa'", "Loading of a new '.soa' parameters file"));
    Text1[6]->setToolTip(
        tr2("le signe '=' doit être placé avant chaque valeur de paramêtre, ceux-ci séparés par ';'",
            "the '=' mark must be placed before each parameter value, the latters separated by ';'"));
    Text1[11]->setToolTip(tr2("Zone fichier données XY", "Data file area"));
    Text2->setToolTip(tr2("Zone adresse du service", "Web service address area"));
}

// Order matters: the sizes and tags are recorded before load12 and the layout, the texts are set
// before the captions are fitted, and the sync comes last so that the controls show what load12
// left in the state. A form already marked "loaded" skips the one-time steps.
void Feuille12::formLoad() {
    const bool again = messages::state().formstate[12] == QLatin1String("loaded");
    // The program's window colour behind everything, &H808000 for the field
    // frames, the system window colour for the button frames.
    services::formcolor(*this);
    // The form paints its drawing surface over the palette: it needs the colour too.
    setBackColor(forms::colorFromLong(services::windowcolour));
    const auto paint = [](QWidget* w, int32_t bgr) {
        w->setAttribute(Qt::WA_StyledBackground, true);
        // The rule names the control by its object name. A bare background rule would be inherited
        // by the children, and the fields inside a frame would take the frame's colour.
        w->setStyleSheet(QStringLiteral("#%1 { background: %2 }").arg(w->objectName(), css(bgr)));
    };
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame7, Check1}) paint(w, 0x808000);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame6, Check2}) paint(w, sysWindow);
    if (!again) {
        messages::inifdim(12);
        messages::formtag(*this, 12);
    }
    load12();
    if (!again) {
        messages::layoutform(*this, 0);
        settexts();
        messages::fitcaptions(*this);
    }
    messages::setFormup(this, -1);
    syncfromstate();
}

void Feuille12::formPaint() {
    // Moving controls while the window paints leaves their old places
    // unpainted: the layout runs just after.
    messages::layoutafterpaint(*this, layoutqueued_, [this] {
        // The layout has just changed the sizes, so both the captions and the read-out must be
        // fitted again to the new room.
        messages::fitcaptions(*this);
        fitreadout();
    });
}

// Picks font and text for Label21 in two stages: first the largest size at which the text fits,
// then, if none does, the longest beginning that fits at the smallest size. It reads the text from
// applied_, so syncfromstate must store it there first.
void Feuille12::fitreadout() {
    // The read-out holds a value or, when none was found, a sentence of
    // several lines: a smaller size of the font brings the sentence in.
    QFont f = font();
    const QRect room = Label21->contentsRect();
    const QString& whole = applied_.label21;
    QString text = shown(whole, labelchars);
    // A word longer than a line is not broken: it must fit across too.
    auto fits = [&](const QString& t) {
        // The height is as good as unlimited, so the rectangle tells how much the wrapped text
        // needs, to be compared with the room there is.
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, t);
        return need.height() <= room.height() && need.width() <= room.width();
    };
    bool fitted = false;
    // Quarter-point steps down to 5: from 8.25 that is at most 14 sizes. A font sized in pixels
    // reports -1 here, so the loop is passed over and the text is only shortened.
    for (double pt = f.pointSizeF(); pt >= 5.0 && !fitted; pt -= 0.25) {
        f.setPointSizeF(pt);
        fitted = fits(text);
    }
    // A label without room is left out: no length could fit, and the next layout calls this again.
    if (!fitted && !room.isEmpty()) {
        // A value longer than the label holds even then (a long text
        // answer): its beginning, as much as the label holds, then "…".
        qsizetype lo = 0, hi = std::min<qsizetype>(whole.size(), labelchars);
        while (lo < hi) {
            // Rounding up makes the search end. With lo 3 and hi 4 the middle is 4, so either lo
            // rises or hi falls; rounded down it would be 3, and lo could stay there for ever.
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(whole.left(mid) + QChar(0x2026)))
                lo = mid;
            else
                hi = mid - 1;
        }
        // Cut from the whole value, since text may already carry the mark from shown(). If not
        // even one character fits, the mark stands alone.
        text = whole.left(lo) + QChar(0x2026);
    }
    // Set only when it changes: a label set again is laid out and painted again.
    if (Label21->font() != f) Label21->setFont(f);
    if (Label21->text() != text) Label21->setText(text);
}

void Feuille12::formResize() {
    if (isMinimized() || isMaximized()) return;
    // The flag is cleared before the repaint is asked for, because the layout is done from
    // formPaint. update() only queues the paint, so several resizes in a row can end in one.
    messages::state().relayoutflag = 0;
    update();
}

bool Feuille12::formQueryUnload(int mode) {
    messages::closeprotocol(*this, 12, mode, [](int16_t r) {
        // Only the answer 1 raises the abort flag; other answers leave it as it was.
        if (r == 1) core::state().abortflag = QStringLiteral("O");
    });
    return false;
}

bool Feuille12::formUnload() {
    // The window's controls go with it: a later load starts from blank fields.
    state().w12 = State::Window12{};
    // With any false again, the next sync gives every control its value instead of comparing with
    // what the old window showed.
    applied_ = Applied{};
    // This text is kept outside w12, so the reset above does not reach it.
    state().label13.clear();
    return false;
}

// Carries the state to the controls, one way only. Small values are compared with the control
// itself; long texts, lists and colours with applied_, because the control shows a shortened form
// or would be costly to read back.
void Feuille12::syncfromstate() {
    syncing_ = true;
    const auto& x = state().w12;
    Applied& a = applied_;
    const bool first = !a.any;
    a.any = true;
    // An empty caption means none was chosen yet, and the present title stays.
    if (!x.caption.isEmpty()) setWindowTitle(x.caption);
    for (int i = 0; i < 16; ++i)
        if (Text1[size_t(i)] && Text1[size_t(i)]->text() != x.text1[size_t(i)])
            Text1[size_t(i)]->setText(x.text1[size_t(i)]);
    if (Text2->text() != x.text2) Text2->setText(x.text2);
    if (first || changed(x.text3, a.text3)) {
        Text3->setPlainText(shown(x.text3, boxchars));
        // The copy shares the state's buffer, which costs no memory and lets the next comparison
        // end at once.
        a.text3 = x.text3;
    }
    if (first || changed(x.label21, a.label21)) {
        // Stored before the call, because fitreadout takes its text from applied_.
        a.label21 = x.label21;
        fitreadout();
    }
    // The description of the item last chosen, an address as often as not,
    // is too long for the caption of the SOAP action's row: the caption stays
    // and the description is shown when the pointer rests on it.
    if (QLabel* l13 = find<QLabel>(QStringLiteral("Label13"))) l13->setToolTip(state().label13);
    // A style sheet set again lays its control out again: only a new colour is set.
    if (first || x.text2back != a.text2back)
        Text2->setStyleSheet(QStringLiteral("QLineEdit { background: %1 }").arg(css(x.text2back)));
    if (first || x.label21back != a.label21back)
        Label21->setStyleSheet(QStringLiteral("QLabel { background: %1 }").arg(css(x.label21back)));
    for (int k = 1; k <= 4; ++k)
        if (first || x.stepback[size_t(k)] != a.stepback[size_t(k)])
            steplabel[size_t(k)]->setStyleSheet(
                QStringLiteral("QLabel { background: %1 }").arg(css(x.stepback[size_t(k)])));
    // The colours are recorded only after the comparisons above have used the old ones.
    a.text2back = x.text2back;
    a.label21back = x.label21back;
    a.stepback = x.stepback;
    for (int k = 1; k <= 5; ++k) {
        QListWidget* l = List[size_t(k)];
        if (first || changed(x.lists[size_t(k)], a.lists[size_t(k)])) {
            l->clear();
            QStringList items;
            items.reserve(x.lists[size_t(k)].size());
            for (const QString& t : x.lists[size_t(k)]) items << shown(t, listitemchars);
            l->addItems(items);
            a.lists[size_t(k)] = x.lists[size_t(k)];
        }
        // After the refill, since clearing a list drops its current row and a row can be chosen
        // only once it exists. -1 means no choice.
        if (l->currentRow() != x.listindex[size_t(k)]) l->setCurrentRow(x.listindex[size_t(k)]);
    }
    // A disabled frame disables what it holds, whatever the control's own setting: Command4 can be
    // clicked only when both frame6 and command4 are true.
    Frame1->setEnabled(x.frame1);
    Frame3->setEnabled(x.frame3);
    Frame4->setEnabled(x.frame4);
    Frame6->setEnabled(x.frame6);
    Command4->setEnabled(x.command4);
    Command7->setEnabled(x.command7);
    Check2->setEnabled(x.check2enabled);
    for (int k = 0; k < 5; ++k) Commandusr[size_t(k)]->setEnabled(x.commandusr[size_t(k)]);
    // Values other than 1 and 2 show as unchecked.
    Check1->setCheckState(x.check1 == 1 ? Qt::Checked : x.check1 == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    Check2->setCheckState(x.check2 == 1 ? Qt::Checked : x.check2 == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    syncing_ = false;
}

void refresh12() {
    // Neither creates nor loads the window: when it is absent or unloaded there is nothing to
    // bring up to date, and the next formLoad syncs anyway. The cast relies on installwindow12
    // having registered a Feuille12 under number 12.
    if (forms::Form* f = messages::existingWindow(12))
        if (f->isLoaded()) static_cast<Feuille12*>(f)->syncfromstate();
}

void touch12() {
    if (forms::Form* f = messages::defaultWindow(12)) f->load();
}

void installwindow12() {
    // Only the recipe is registered; the form is built when the factory is called.
    messages::registerWindow(12, [] { return new Feuille12; });
}

} // namespace webservice

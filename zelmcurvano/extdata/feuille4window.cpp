/*
 * Builds the database browser, window 4, and keeps its widgets a mirror of shared state:
 * state().f4 for flags and places, access().browsertext for the text box, state().import for the
 * recordset. A button click runs its function through handle, which then copies the state back to
 * the widgets; other code asks for that copy through mirror4hook. Changes made on the widgets
 * themselves travel the other way, through textChanged and the event filter, and syncing_ keeps
 * the two directions from feeding each other. installbrowser connects all this to the window
 * registry, the question seam and the record moves.
 */
#include "zelmcurvano/extdata/feuille4window.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/navwidget.h"
#include "zelmcurvano/extdata/requestwait.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/afterpaint.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/colours.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace extdata {

Feuille4::Feuille4() : forms::Form(QStringLiteral("Feuille4")) {
    resize(forms::twipsToPixelsX(9060), forms::twipsToPixelsY(4545));
    // The object name stays fixed while settexts changes the caption with the language, so a
    // control is found by name in both. Going through handle gives each click the same error
    // report and the same mirroring afterwards.
    auto button = [this](const char* name, const char* caption, int l, int t, int wd, int h,
                         void (*click)()) {
        auto* b = add<QPushButton>(QString::fromUtf8(name), l, t, wd, h);
        b->setText(QString::fromUtf8(caption));
        connect(b, &QPushButton::clicked, this, [this, click] { handle(click); });
        return b;
    };
    selectionner = button("sélectionner", "select", 2160, 120, 800, 375, &selectionnerclick);
    precedent = button("précédent", "précédent", 3080, 120, 1000, 375, &precedentclick);
    suivant = button("suivant", "suivant", 4240, 120, 800, 375, &suivantclick);
    cleprim = button("cleprim", "clé prim.", 5200, 120, 855, 375, &cleprimclick);
    critere = button("critère", "critère", 6150, 120, 800, 375, &critereclick);
    classement = button("classement", "classt", 7100, 120, 800, 375, &classementclick);
    finselect = button("finselect", "fin sél.", 7980, 120, 900, 375, &finselectclick);
    Image3 = add<forms::PictureBox>(QStringLiteral("Image3"), 30, 120, 2055, 495);
    Image1 = add<forms::PictureBox>(QStringLiteral("Image1"), 0, 720, 9000, 1815);
    Texte1 = add<QLineEdit>(QStringLiteral("Texte1"), 30, 2760, 5655, 855);
    Commande1 = button("Commande1", "ok", 6000, 2760, 975, 855, &commande1click);
    Commande2 = button("Commande2", "annulation", 7320, 2760, 1095, 375, &commande2click);
    Commande3 = button("Commande3", "fermer", 7320, 3240, 1095, 375, &commande3click);
    Image2 = add<forms::PictureBox>(QStringLiteral("Image2"), 4200, 3720, 4335, 735);
    // This place holds only until the first syncfromstate, which takes it from the adodc fields of
    // the state.
    Adodc1 = add<NavWidget>(QStringLiteral("Adodc1"), 30, 3920, 3975, 735);
    forms::setDefaultButton(Commande1);
    // Code that sets the box or the Enabled states on the form itself (through
    // setProp) reaches the window's state too, so the next mirror keeps them.
    connect(Texte1, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Typed text lands in browsertext at once, so the next mirror finds both equal and leaves
        // the box alone.
        if (!syncing_) access().browsertext = t;
    });
    // Commande1 and Commande2 are left out because they follow answering alone and have no flag of
    // their own to write back.
    for (QWidget* w : std::initializer_list<QWidget*>{selectionner, precedent, suivant, cleprim, critere,
                                                      classement, finselect, Texte1, Adodc1})
        w->installEventFilter(this);
    Adodc1->willMove = [](int reason) { adodc_validate(int16_t(reason)); };
    Adodc1->moveComplete = [] { adodc_reposition(); };
}

bool Feuille4::eventFilter(QObject* watched, QEvent* event) {
    // Without the syncing_ test, a mirror made while answering is false would store false in every
    // button's flag, and the buttons would stay off once answers are taken again.
    if (event->type() == QEvent::EnabledChange && !syncing_) {
        auto& v = state().f4;
        // Measured relative to the form: disabling the whole window also sends this event to its
        // children, but must not clear their own flags.
        const bool on = static_cast<QWidget*>(watched)->isEnabledTo(this);
        const std::pair<QWidget*, bool*> map[] = {
            {selectionner, &v.selectionner}, {precedent, &v.precedent}, {suivant, &v.suivant},
            {cleprim, &v.cleprim},           {critere, &v.critere},     {classement, &v.classement},
            {finselect, &v.finselect},       {Texte1, &v.texte1},       {Adodc1, &v.adodcenabled}};
        for (const auto& [w, flag] : map)
            if (w == watched) *flag = on;
    }
    return forms::Form::eventFilter(watched, event);
}

void Feuille4::showEvent(QShowEvent* e) {
    forms::Form::showEvent(e);
    // A question waits for its answer: the keys go to the answer box, not to
    // the button the last import ended with.
    if (Texte1->isVisibleTo(this) && Texte1->isEnabled()) {
        activateWindow();
        Texte1->setFocus(Qt::ActiveWindowFocusReason);
    }
}

// Calls can nest, since a click such as critère may arrive while an earlier click still waits for
// its answer. Only rt::Error is caught here; after it, as after a normal return, the widgets are
// mirrored.
void Feuille4::handle(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        // A fault no handler caught: reported, and the import abandoned.
        core::showmsg(1,
                      e.description() + QStringLiteral(" (") + QString::number(e.number()) + QLatin1Char(')'),
                      16, core::msg(98));
        core::state().abortflag = QStringLiteral("O");
        f4hide();
    }
    syncfromstate();
}

void Feuille4::settexts() {
    const bool fr = core::french();
    auto t = [fr](const char* f, const char* e) { return QString::fromUtf8(fr ? f : e); };
    selectionner->setText(t("sélect", "select"));
    precedent->setText(t("précédent", "previous"));
    suivant->setText(t("suivant", "next"));
    critere->setText(t("critère", "criteria"));
    classement->setText(t("classt", "sort"));
    finselect->setText(t("fin sél.", "end sel."));
    Commande2->setText(t("annuler", "cancel"));
    Commande3->setText(t("fermer", "close"));
}

// Sizes, colours and captions are set only when the window is not yet marked loaded, so a language
// change shows after the next real load. settexts precedes fitcaptions, which needs the final
// captions, and the mirror comes last to pick up what load4 left in the state.
void Feuille4::formLoad() {
    const bool again = messages::state().formstate[4] == QLatin1String("loaded");
    if (!again) {
        messages::inifdim(4);
        messages::formtag(*this, 4);
        messages::layoutform(*this, 0);
        services::formcolor(*this);
        settexts();
        messages::fitcaptions(*this);
    }
    load4();
    messages::setFormup(this, -1);
    syncfromstate();
}

// The result is false whatever the mode; the consequences for the import are left in shared state,
// such as abortflag.
bool Feuille4::formQueryUnload(int mode) {
    queryunload4(mode);
    return false;
}

// The refresh hook calls this even for an unchanged pointer, because the comparison in
// syncfromstate cannot notice a set altered in place.
void Feuille4::rebind() {
    Adodc1->setRecordset(state().import.dbrecset);
}

// An early return added here would leave syncing_ set, and typed text would no longer reach
// browsertext.
void Feuille4::syncfromstate() {
    syncing_ = true;
    const auto& v = state().f4;
    if (!v.caption.isEmpty()) setWindowTitle(v.caption);
    // While a request or an opening is waited for, no button but close answers.
    const bool on = v.answering;
    // The flag itself is not touched: with finselect true, the button is off while answering is
    // false and comes back by itself afterwards.
    selectionner->setEnabled(on && v.selectionner);
    precedent->setEnabled(on && v.precedent);
    suivant->setEnabled(on && v.suivant);
    cleprim->setEnabled(on && v.cleprim);
    critere->setEnabled(on && v.critere);
    classement->setEnabled(on && v.classement);
    finselect->setEnabled(on && v.finselect);
    Texte1->setEnabled(v.texte1);
    Commande1->setEnabled(v.answering);
    Commande2->setEnabled(v.answering);
    Texte1->setEchoMode(v.masked ? QLineEdit::Password : QLineEdit::Normal);
    const QString& text = access().browsertext;
    // Setting an equal text would still move the cursor to the end and disturb someone typing.
    if (Texte1->text() != text) Texte1->setText(text);
    Adodc1->setVisible(v.adodcvisible);
    Adodc1->setEnabled(on && v.adodcenabled);
    place(Adodc1, v.adodcleft, v.adodctop, v.adodcwidth, v.adodcheight);
    Adodc1->setCaption(state().import.datacaption);
    if (Adodc1->recordset() != state().import.dbrecset) rebind();
    syncing_ = false;
}

// May be called repeatedly: the factory is registered once, while the hooks and the question seam
// are set anew each time, as they can be cleared in between.
void installbrowser() {
    constexpr int16_t browserform = 4;
    installrequestwait();
    static bool registered = false;
    if (!registered) {
        messages::registerWindow(browserform, [] { return new Feuille4; });
        registered = true;
    }
    mirror4hook() = [] {
        // With no window 4, or another kind of form in its place, the cast gives null and the
        // state changes without a mirror.
        if (auto* w = dynamic_cast<Feuille4*>(messages::existingWindow(browserform))) w->syncfromstate();
    };
    browserquestionSeam().set([](const BrowserQuestion& q) {
        f4clear(41);
        f4print(q.text);
        const QString a = f4ask(QString(), q.masked);
        // Tested before the text, because close returns an empty string that would otherwise pass
        // for an empty answer.
        if (core::isswitch(2)) return rt::ConsoleReply::close();
        if (a == QLatin1String("annul")) return rt::ConsoleReply::cancel();
        return rt::ConsoleReply::answer(a);
    });
    accesshooks().validate = [](int reason) { adodc_validate(int16_t(reason)); };
    // Gives in one call what count single moves give: reason 13 from record 1 of 3, five times,
    // ends at 3.
    accesshooks().validaterun = [](int reason, int32_t count) { adodc_validaterun(int16_t(reason), count); };
    accesshooks().reposition = [] { adodc_reposition(); };
    accesshooks().refresh = [] {
        if (auto* w = dynamic_cast<Feuille4*>(messages::existingWindow(browserform))) w->rebind();
    };
}

} // namespace extdata

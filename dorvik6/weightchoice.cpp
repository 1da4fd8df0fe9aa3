/*
 * Lets the user choose what follows a weighted graph and hands the choice back in the caller's
 * record. pboxp works on a copy of that record; runWeightChoice gives it to a dialog, whose radio
 * buttons pass each change to the WeightChoice model, and the model's record is copied back when
 * the dialog ends. The rules about which fields may be set live in the model, not in the widgets.
 */
#include "dorvik6/weightchoice.h"
#include "forms/form.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

#include "runtime/seams.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvik {

// The -1 is turned into the history_ flag and replaced by 0, so it does not come back to the
// caller: {1, -1, 0} leaves as {1, 0, 0} if nothing is clicked.
WeightChoice::WeightChoice(const pondrec& in) : rec_(in) {
    history_ = in.history != -1;
    if (!history_) rec_.history = 0;
}

void WeightChoice::check(int button) {
    if (button == 2 && !history_) return;
    rec_.final = button == 1 ? 1 : 0;
    if (history_) rec_.history = button == 2 ? 1 : 0;
    rec_.abandon = button == 3 ? 1 : 0;
}

void WeightChoice::cancel() {
    rec_ = pondrec{};
    cancelled_ = true;
}

// The order of the tests decides when several fields are 1: {1, 0, 1} gives 1. Values other than 1
// count as not set.
int WeightChoice::initial() const {
    if (rec_.final == 1) return 1;
    if (rec_.history == 1 && history_) return 2;
    if (rec_.abandon == 1) return 3;
    return 0;
}

WeightTexts weightTexts(int32_t lang) {
    if (isEnglish(lang))
        return {QStringLiteral("Graph of weighted values"), QStringLiteral("final"),
                // The design's French caption read wrong to an English user.
                QStringLiteral("history"), QStringLiteral("pass"), QStringLiteral("OK"),
                QStringLiteral("cancel"), QStringLiteral("Graph weighted by curve"),
                QStringLiteral("Graph weighted by points "), QStringLiteral("Leaving the plotting module"),
                QStringLiteral("Going to the next graph"), QStringLiteral("Returning to the graph")};
    // Any language that is not English gets French. The values are matched to the members of
    // WeightTexts by position, and as they are all strings a swapped pair would still compile.
    return {QStringLiteral("Graphique des valeurs pondérées"),
            QStringLiteral("finale"),
            QStringLiteral("historique"),
            QStringLiteral("abandon"),
            QStringLiteral("OK"),
            QStringLiteral("annuler"),
            QStringLiteral("Graphique pondéré par courbe"),
            QStringLiteral("Graphique pondéré par points"),
            QStringLiteral("Sortie du module de tracé"),
            QStringLiteral("Passer au graphique suivant"),
            QStringLiteral("Retourner au graphique")};
}

WeightDialog::WeightDialog(int32_t lang, const pondrec& in) : model_(in) {
    setWindowTitle(QStringLiteral("Zelm-Curvano"));
    const WeightTexts t = weightTexts(lang);
    auto* group = new QGroupBox(t.group, this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* gl = new QVBoxLayout(group);
    RadioButton1 = new QRadioButton(t.final, group);
    RadioButton2 = new QRadioButton(t.history, group);
    RadioButton3 = new QRadioButton(t.leave, group);
    RadioButton1->setToolTip(t.finalHint);
    RadioButton2->setToolTip(t.historyHint);
    RadioButton3->setToolTip(t.leaveHint);
    gl->addWidget(RadioButton1);
    gl->addWidget(RadioButton2);
    gl->addWidget(RadioButton3);
    Button1 = new QPushButton(t.ok, this);
    Button2 = new QPushButton(t.cancel, this);
    Button1->setToolTip(t.okHint);
    Button2->setToolTip(t.cancelHint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addLayout(buttons);

    QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3};
    // Done before the signals are connected, so showing the entry state does not run check. A
    // record of {1, 0, 1} therefore stays as it is until the user picks another button.
    if (int b = model_.initial()) radios[b - 1]->setChecked(true);
    if (!model_.historyAvailable()) {
        RadioButton2->setChecked(false);
        RadioButton2->setEnabled(false);
    }
    for (int i = 0; i < 3; ++i)
        connect(radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Picking one radio button also switches the previous one off; passing that signal on
            // as well could overwrite the new choice with the old button.
            if (on) model_.check(i + 1);
        });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel must tell the model itself. The close box goes straight to reject, so cancelled()
    // stays false and the result is 1.
    connect(Button2, &QPushButton::clicked, this, [this] {
        model_.cancel();
        reject();
    });
}

namespace {
// On the offscreen platform nobody can answer a dialog: fail like an
// unscripted question instead of waiting for ever.
void needsPerson(const char* what) {
    if (forms::nobodyAtScreen())
        throw rt::UnexpectedQuestion(QStringLiteral("no one can answer the dialog: ") + QLatin1String(what));
}
} // namespace

int16_t runWeightChoice(int32_t lang, pondrec& rec) {
    needsPerson("pboxp");
    WeightDialog dlg(lang, rec);
    dlg.exec();
    rec = dlg.model().record();
    return dlg.model().cancelled() ? 0 : 1;
}

} // namespace dorvik

DORVIK_API int16_t pboxp(int16_t lang, int16_t, dorvik::pondrec* rec) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        // A null record is replaced by zeros and the dialog still runs. Because the caller's
        // record is written after the dialog has ended, an exception on the way leaves it
        // unchanged.
        dorvik::pondrec work = rec ? *rec : dorvik::pondrec{};
        const int16_t r = dorvik::runWeightChoice(lang, work);
        if (rec) *rec = work;
        return r;
    });
}

/*
 * Asks in a modal dialog how points are to be filtered and hands the answer back as five flags and
 * a result of 1 or 2. The exported call copies the caller's record, the form passes each checked
 * radio button to the model, and after the dialog closes the model's flags go back the same way.
 * The form holds no choice of its own: the model is the one place to read it. A separate memory
 * probe shares only the guarded wrapper.
 */
#include "dorvik6/filteroptions.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/notice.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

namespace dorvik {

// The warning depends on the record as it was on entry, not on the present flags: choosing mouse
// first and keyboard next still warns when mouse was off at the start. keyboardChosen_ is set here
// and not cleared by a later choice or by cancel.
bool FilterModel::choose(int k) {
    const bool warn = k == 2 && !mouseOnEntry_;
    for (int i = 0; i < 5; ++i) opts_.v[i] = i == k - 1 ? 1 : 0;
    if (k == 2) keyboardChosen_ = true;
    return warn;
}

QPoint filterPosition(int x, int y, QSize form, QSize screen) {
    if (x == 0 && y == 0) return QPoint(485, 160);
    // A form that would touch or pass the edge is aligned with it: x = 1000 with a width of 200 on
    // a 1024 screen gives 1024 - 200 = 824. A form larger than the screen gets a negative
    // coordinate.
    const int top = y + form.height() < screen.height() ? y : screen.height() - form.height();
    const int left = x + form.width() < screen.width() ? x : screen.width() - form.width();
    return QPoint(left, top);
}

QString keyboardWarning(int16_t lang) {
    if (isEnglish(lang))
        return QStringLiteral("The selection area will have to be defined by 4 figures\r\n"
                              "These figures are the positions of the top left corner\r\n"
                              "and of the bottom right one\r\n"
                              "Please have this figures in mind before closing the dialog box");
    return QStringLiteral("La zone de sélection devra être entrée au moyen de 4 chiffres\r\n"
                          "Ces chiffres sont la position du coin en haut à gauche\r\n"
                          "et celle du point en bas à droite de la zone de sélection\r\n"
                          "Veuillez relever ces positions avant de refermer la boite de dialogue");
}

uint32_t testmemoryBytes(int16_t a, int16_t b, int16_t c) {
    // Unsigned factors make an overflow wrap instead of being undefined: 2048 x 2048 x 1024 is
    // 2^32 and gives 0. A negative argument is sign-extended first, so -1 x 1 x 1 gives
    // 4294967295.
    return static_cast<uint32_t>(a) * static_cast<uint32_t>(b) * static_cast<uint32_t>(c);
}

namespace {

class FilterForm : public QDialog {
  public:
    FilterForm(int16_t lang, const filtopts& entry) : lang_(lang), model_(entry) {
        const bool en = isEnglish(lang);
        setObjectName(QStringLiteral("TForm9"));
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        resize(240, 230);
        auto* label = new QLabel(
            en ? QStringLiteral("Program will go on") : QStringLiteral("Continuation du programme"), this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setAlignment(Qt::AlignHCenter);
        label->setGeometry(10, 8, 220, 20);
        const char* enTexts[] = {"Mouse filtering", "Keyboard filtering", "Use position as reference",
                                 "Other options", "Record parameters"};
        const char* frTexts[] = {"Filtrage souris", "Filtrage clavier", "Utiliser position comme référence",
                                 "Autres options", "Enregistrer paramêtres"};
        // No button is checked from the entry record, so closing without a choice returns the
        // flags unchanged.
        for (int k = 1; k <= 5; ++k) {
            auto* r = new QRadioButton(QString::fromUtf8(en ? enTexts[k - 1] : frTexts[k - 1]), this);
            r->setObjectName(QStringLiteral("RadioButton%1").arg(k));
            r->setGeometry(16, 10 + 26 * k, 210, 22);
            // A change of choice also fires toggled(false) on the button left behind; testing on
            // first keeps that from reaching the model.
            connect(r, &QRadioButton::toggled, this, [this, k](bool on) {
                if (on && model_.choose(k)) notice(keyboardWarning(lang_), true);
            });
        }
        auto* close = new QPushButton(en ? QStringLiteral("close") : QStringLiteral("fermer"), this);
        close->setObjectName(QStringLiteral("Button1"));
        close->setGeometry(16, 190, 95, 26);
        auto* cancel = new QPushButton(en ? QStringLiteral("cancel") : QStringLiteral("annuler"), this);
        cancel->setObjectName(QStringLiteral("Button2"));
        cancel->setGeometry(128, 190, 95, 26);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        // Cancel clears the flags and then accepts, since runFilter ignores the dialog's code and
        // reads the model alone.
        connect(cancel, &QPushButton::clicked, this, [this] {
            model_.cancel();
            accept();
        });
    }
    const FilterModel& model() const { return model_; }

  private:
    int16_t lang_;
    FilterModel model_;
};

} // namespace

int16_t runFilter(int16_t lang, int x, int y, filtopts& opts) {
    FilterForm f(lang, opts);
    f.move(filterPosition(x, y, f.frameGeometry().size(), QSize(screenWidth(), screenHeight())));
    execDialog(f, QStringLiteral("tboxt"));
    // Every way out writes the choice back, the close box included.
    opts = f.model().options();
    return f.model().result();
}

} // namespace dorvik

DORVIK_API int16_t tboxt(int16_t lang, int16_t, int16_t x, int16_t y, dorvik::filtopts* opts) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        // The dialog works on a copy, so an exception leaves the caller's record as it was. A null
        // opts starts from five zeros and still yields a result.
        dorvik::filtopts work = opts ? *opts : dorvik::filtopts{};
        const int16_t r = dorvik::runFilter(lang, x, y, work);
        if (opts) *opts = work;
        return r;
    });
}

DORVIK_API int16_t testmemory(int16_t a, int16_t b, int16_t c) {
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        void* block = std::calloc(dorvik::testmemoryBytes(a, b, c), 1);
        if (!block) return 0;
        std::free(block);
        return 1;
    });
}

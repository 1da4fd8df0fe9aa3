// The fractal set dialog and its export fboxf.
#include "dorvik6/fractal_set.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace dorvik {

namespace {
// Codes for the button set and the icon of a message; askByBox passes them on unchanged in the
// style of the request.
constexpr int16_t btnOk = 'a', btnYesNo = 'e';
constexpr int16_t iconWarn = 'c', iconInfo = 'd';

QString english_or_french(bool en, const char* english, const char* french) {
    return QString::fromUtf8(en ? english : french);
}
} // namespace

// Indexed by the Field value, so the table must keep the order of the enum; the numbers in the
// names do not follow it (Edit3 comes after Edit7).
const char* FractalSetModel::controlName(Field f) {
    static const char* const names[] = {"Edit1", "Edit2", "Edit4", "Edit5",  "Edit6", "Edit7",
                                        "Edit3", "Edit8", "Edit9", "Edit10", "Edit11"};
    return names[f];
}

// Depth bounds, the recommended range inside them, and the standard value. No bound may exceed
// 255, because fboxf hands the depth back in a uint8_t.
FractalSetModel::Limits FractalSetModel::limits(bool julia) {
    return julia ? Limits{1, 50, 1, 25, 15} : Limits{1, 255, 15, 200, 100};
}

// Accepts a decimal comma or a point: "1,5" reads as 1.5. Only the first comma is changed, and
// only when the text has no point. On failure *value keeps its old content; a null value just
// tests the text.
bool FractalSetModel::readNumber(const QString& text, double* value) {
    QString t = text.trimmed();
    if (!t.contains(QLatin1Char('.'))) {
        const int comma = static_cast<int>(t.indexOf(QLatin1Char(',')));
        if (comma >= 0) t[comma] = QLatin1Char('.');
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // The conversion also accepts words such as "inf" and "nan", which would spoil the interval
    // arithmetic.
    if (ok && std::isfinite(v)) {
        if (value) *value = v;
        return true;
    }
    return false;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3, where seventeen
// digits would show the error.
QString FractalSetModel::format(double v) {
    return QString::number(v, 'g', 15);
}

// Brings the fields to the caller's values through edit(), so that the centre and size fields are
// worked out by the same coupling as later typing. While opening_ holds, setIntervalsBox() puts no
// question.
FractalSetModel::FractalSetModel(const Opening& o, Asker ask)
    : ask_(std::move(ask)), english_(isEnglish(o.lang)), askIntervals_(o.askIntervals) {
    for (Field f : {XFrom, XTo, YFrom, YTo, RefX, RefY}) edit(f, QStringLiteral("0"));
    edit(Depth, QString::number(o.depth));
    if (askIntervals_)
        setIntervalsBox(true);
    else
        group1_ = false;
    group4_ = false;
    const Limits lim = limits(o.julia);
    // A depth of 0 means that the caller gave none: it becomes 100 for Mandelbrot and 15 for
    // Julia.
    edit(Depth, QString::number(o.depth == 0 ? lim.standard : o.depth));
    if (o.julia) {
        group2_ = true;
        edit(RefX, format(o.jx));
        edit(RefY, format(o.jy));
        setType_ = 1;
    } else {
        group2_ = false;
        setType_ = 0;
    }
    // Must be set before the interval edits, since coupleIntervals() writes centre and size only
    // while it is true. For -2 to 1, the first edit still pairs -2 with the "0" put in above
    // (centre -1, width 2); the second one settles at -0.5 and 3.
    centresIdle_ = true;
    edit(XFrom, format(o.xfrom));
    edit(XTo, format(o.xto));
    edit(YFrom, format(o.yfrom));
    edit(YTo, format(o.yto));
    opening_ = false;
}

// The single way into a field, for typing and for computed values alike. The text is stored even
// when it cannot be read, so the window keeps what the user typed. An empty text leaves the
// readable state as it was, and neither an empty nor an unreadable text touches the coupled
// fields.
void FractalSetModel::edit(Field f, const QString& text) {
    text_[f] = text;
    if (text.isEmpty()) return;
    readable_[f] = readNumber(text, nullptr);
    if (!readable_[f]) return;
    switch (f) {
    case XFrom:
    case XTo: coupleIntervals(0); break;
    case YFrom:
    case YTo: coupleIntervals(1); break;
    case CentreX:
    case Width: coupleCentre(0); break;
    case CentreY:
    case Height: coupleCentre(1); break;
    default: break;
    }
}

// Derives centre and size from the two ends of one axis (0 for x, 1 for y): -2 and 1 give -0.5 and
// 3. The absolute difference makes the order of the ends irrelevant. If either end is unreadable,
// centre and size keep their last texts.
void FractalSetModel::coupleIntervals(int axis) {
    // Breaks the circle: the edits below call coupleCentre(), which finds this flag down and does
    // not write the ends back. Without it the two methods would call each other endlessly and
    // overwrite the text being typed.
    intervalsIdle_ = false;
    const Field from = axis ? YFrom : XFrom, to = axis ? YTo : XTo;
    double a = 0, b = 0;
    if (centresIdle_ && readNumber(text_[from], &a) && readNumber(text_[to], &b)) {
        edit(axis ? CentreY : CentreX, format((a + b) / 2));
        edit(axis ? Height : Width, format(std::fabs(a - b)));
    }
    intervalsIdle_ = true;
}

// The reverse of coupleIntervals(): centre -0.5 and width 3 give -2 and 1. Its own flag stops the
// edits of the ends from recomputing centre and size.
void FractalSetModel::coupleCentre(int axis) {
    centresIdle_ = false;
    const Field centre = axis ? CentreY : CentreX, size = axis ? Height : Width;
    double c = 0, s = 0;
    if (intervalsIdle_ && readNumber(text_[centre], &c) && readNumber(text_[size], &s)) {
        edit(axis ? YFrom : XFrom, format(c - s / 2));
        edit(axis ? YTo : XTo, format(c + s / 2));
    }
    centresIdle_ = true;
}

// Any index other than the two rows is ignored. The depth text is replaced by the standard value
// of the chosen set, even when the set was already selected, so a typed depth does not survive
// this call.
void FractalSetModel::selectSet(int index) {
    if (index != 0 && index != 1) return;
    group2_ = index == 1;
    edit(Depth, QString::number(limits(index == 1).standard));
    setType_ = index;
}

// This box and the centre box exclude each other, and each setter calls the other. The early
// return on an unchanged state, with the new state stored before the call, ends that recursion.
void FractalSetModel::setIntervalsBox(bool checked) {
    if (intervalsBox_ == checked) return;
    intervalsBox_ = checked;
    if (checked) {
        group1_ = true;
        group4_ = false;
        setCentreBox(false);
        userDefined_ = true;
        return;
    }
    // Reached when setCentreBox(true) switches this box off: the user is still defining the area,
    // so there is no question and userDefined_ stays alone.
    if (centreBox_) return;
    // A question is due only if the caller asked for intervals and the model is past its
    // construction.
    if (!askIntervals_ || opening_) {
        group1_ = false;
        userDefined_ = false;
        return;
    }
    const int16_t answer =
        ask_(english_or_french(
                 english_,
                 "Your current options ask for entry of x,y interval values, do you want neverthess accept "
                 "predefined values ? ",
                 "Vos options en cours demandent l'entrée de valeurs d'intervalle x,y, voulez-vous cependant "
                 "accepter des valeurs prédéfinies ?"),
             btnYesNo, iconWarn);
    if (answer == rt::btnYes) {
        // Clearing the request means that unchecking the box later does not bring the question
        // back.
        askIntervals_ = false;
        userDefined_ = false;
        group1_ = false;
    } else {
        userDefined_ = true;
        group1_ = true;
        // The refusal restores the box that was switched off above; the window shows it checked
        // again at its next sync().
        intervalsBox_ = true;
    }
}

// centreBox_ must be stored before setIntervalsBox(false) is called, as that method reads it to
// skip its question. Switching this box off only disables its group; userDefined_ keeps its value.
void FractalSetModel::setCentreBox(bool checked) {
    if (centreBox_ == checked) return;
    centreBox_ = checked;
    if (checked) {
        group4_ = true;
        group1_ = false;
        setIntervalsBox(false);
        userDefined_ = true;
    } else {
        group4_ = false;
    }
}

// Judges the depth text by the limits of the selected set and stores depth_ only on success. Every
// refusal shows one message and returns false, which keeps the window open.
bool FractalSetModel::checkDepth() {
    const bool julia = setType_ == 1;
    const Limits lim = limits(julia);
    bool isInt = false;
    // Stricter than the field's colour, which goes by readNumber(): "12.5" counts as readable
    // there but is refused here.
    const int d = text_[Depth].trimmed().toInt(&isInt);
    if (!isInt) {
        ask_(QStringLiteral("'") + text_[Depth] + QStringLiteral("' is not a valid integer value"), btnOk,
             iconWarn);
        return false;
    }
    auto range = [](int a, int b) { return QString::number(a) + QStringLiteral(" ; ") + QString::number(b); };
    if (d < lim.lowest || d > lim.highest) {
        const QString text =
            julia ? english_or_french(english_,
                                      "the value of the parameter \"limit depth\" is out of range, limit "
                                      "values are between :",
                                      "la valeur du paramêtre \"profondeur limite\" est incorrecte, les "
                                      "valeurs limites sont entre :")
                  : english_or_french(english_,
                                      "the value of the parameter \"limit depth\" is out of range, please "
                                      "enter a value between :",
                                      "la valeur du paramêtre \"profondeur limite\" est incorrecte, "
                                      "veuillez entrer une valeur "
                                      "entre :");
        ask_(text + range(lim.lowest, lim.highest), btnOk, iconInfo);
        // The rejected text is replaced, so a second press of ok goes through with the standard
        // value unless it is edited.
        edit(Depth, QString::number(lim.standard));
        return false;
    }
    // A warning given once per model, not a limit. Mandelbrot depth 250 is held back on the first
    // ok and accepted on the second. For Julia only 26 to 50 can lead here, because the
    // recommended range starts at the lowest value.
    if ((d < lim.recommendedFrom || d > lim.recommendedTo) && !depthWarned_) {
        const QString text =
            english_ ? QStringLiteral("the recommended values of the parameter \"limit depth\" are between :")
            : julia
                ? QStringLiteral("les valeurs conseillées du paramêtre \"profondeur limite\" sont entre :")
                : QStringLiteral("les valeurs condeillées du paramêtre \"profondeur limite\" sont entre :");
        ask_(text + range(lim.recommendedFrom, lim.recommendedTo), btnOk, iconInfo);
        depthWarned_ = true;
        return false;
    }
    depth_ = d;
    return true;
}

// Checks the depth, then the six numbers, then the widths, stopping at the first problem so that
// one message appears at a time. opts_ is written only at the end; after a false return it holds
// what it held before.
bool FractalSetModel::ok() {
    if (!checkDepth()) return false;
    // Both name tables and v run in the order of the first six Field values: x from, x to, y from,
    // y to, then the reference point.
    static const char* const namesEn[] = {
        "abscissa interval of variation FROM", "abscissa interval of variation TO",
        "ordinate interval of variation FROM", "ordinate interval of variation TO",
        "abscissa point of reference",         "ordinate point of reference"};
    static const char* const namesFr[] = {
        "abscisse intervalle de variation DE", "abscisse intervalle de variation A",
        "ordonnée intervalle de variation DE", "ordonnée intervalle de variation A",
        "abscisse point de référence",         "ordonnée point de référence"};
    std::array<double, 6> v{};
    // The reference point is checked for Mandelbrot too, where its group is disabled; it reads as
    // "0" there unless it was edited under Julia.
    for (int k = 0; k < 6; ++k) {
        const Field f = static_cast<Field>(k);
        // A decimal comma becomes the point that the conversion reads.
        QString t = text_[f];
        if (!t.contains(QLatin1Char('.')) && t.contains(QLatin1Char(','))) {
            t[t.indexOf(QLatin1Char(','))] = QLatin1Char('.');
            // Going through edit() makes the corrected text visible in the window at the next
            // sync().
            edit(f, t);
        }
        // The value is read as its text followed by "e+0": a text with an
        // exponent of its own ("1e3") cannot be read so, and is refused here
        // though the field's colour takes it as a number.
        const bool exponent = text_[f].contains(QLatin1Char('e'), Qt::CaseInsensitive);
        if (exponent || !readNumber(text_[f], &v[k])) {
            ask_(english_or_french(english_,
                                   "incorrect value in the field :", "valeur incorrecte dans le champ :") +
                     QString::fromUtf8(english_ ? namesEn[k] : namesFr[k]),
                 btnOk, iconWarn);
            return false;
        }
    }
    // Widths compare in single precision, as the minimum is one.
    const bool xNarrow = static_cast<float>(std::fabs(v[0] - v[1])) < static_cast<float>(narrowest);
    // y is tested only when x is wide enough, so the question names one axis even if both are too
    // narrow.
    const bool yNarrow =
        !xNarrow && static_cast<float>(std::fabs(v[2] - v[3])) < static_cast<float>(narrowest);
    if (xNarrow || yNarrow) {
        const QString question =
            xNarrow
                ? english_or_french(
                      english_,
                      "interval values for X are invalid (min. interval 10^-5) : use the default values ?",
                      "les valeurs d'intervalle pour X sont incorrectes (min. interval 10^-5) : utiliser les "
                      "valeurs par défaut ?")
                : english_or_french(
                      english_,
                      "interval values for Y are invalid (min. interval 10^-5) : use the default values ?",
                      "les valeurs d'intervalle pour Y sont incorrectes (min. interval 10^-5) : utiliser les "
                      "valeurs par défaut ?");
        if (askIntervals_) {
            // With the intervals box checked, a yes leads on to the question in setIntervalsBox().
            // If that is also answered yes, askIntervals_ and userDefined_ are both cleared, and
            // the next press of ok passes without asking. This press returns false whatever the
            // answers.
            if (ask_(question, btnYesNo, iconInfo) == rt::btnYes) setIntervalsBox(false);
            return false;
        }
        if (userDefined_ && ask_(question, btnYesNo, iconInfo) == rt::btnYes) userDefined_ = false;
    }
    // The set type travels as a double in front of the six numbers: 0 for Mandelbrot, 1 for Julia.
    opts_ = fractopts{static_cast<double>(setType_), v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

namespace {

// The window over the model.
class FractalSetDialog : public QDialog {
  public:
    // Each handler passes the user's action to the model and then calls sync(), so the rules stay
    // in the model and the widgets only mirror it. The model is held by reference and must outlive
    // the dialog.
    FractalSetDialog(FractalSetModel& m) : QDialog(nullptr), m_(m) {
        const bool en = m.english();
        setObjectName(QStringLiteral("TForm11"));
        setWindowTitle(
            QStringLiteral("Zelm-Curvano") +
            english_or_french(en, " : options for fractal series", " : options des suites fractales "));
        setFixedSize(520, 400);
        label(this, "Label1", english_or_french(en, "Type of series :", "Type de suite :"), 8, 8, 150);
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("ListBox1"));
        list_->addItems({english_or_french(en, "Mandelbrot set", "ensemble de Mandelbrot"),
                         english_or_french(en, "Julia set", "ensemble de Julia")});
        list_->setGeometry(8, 28, 200, 44);
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            m_.selectSet(list_->row(it));
            sync();
        });

        check1_ = new QCheckBox(
            english_or_french(en, "Definition of variation interval", "Définir intervalle de variation"),
            this);
        check1_->setObjectName(QStringLiteral("CheckBox1"));
        check1_->setGeometry(8, 80, 250, 20);
        // Qt has already toggled the box when this runs. If the model refuses the change, sync()
        // sets the box back.
        connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
            m_.setIntervalsBox(on);
            sync();
        });
        group1_ =
            group(this, "GroupBox1", english_or_french(en, "variation interval", "intervalle de variation"),
                  8, 104, 250, 110);
        label(group1_, "Label5", english_or_french(en, "FROM :", "DE :"), 90, 18, 70);
        label(group1_, "Label6", english_or_french(en, "TO :", "A :"), 170, 18, 70);
        label(group1_, "Label2", english_or_french(en, "abscissae", "abscisses"), 6, 42, 80);
        label(group1_, "Label3", english_or_french(en, "ordinates", "ordonnées"), 6, 74, 80);
        field(group1_, FractalSetModel::XFrom, 90, 40);
        field(group1_, FractalSetModel::XTo, 170, 40);
        field(group1_, FractalSetModel::YFrom, 90, 72);
        field(group1_, FractalSetModel::YTo, 170, 72);

        check2_ = new QCheckBox(english_or_french(en, "Center and dimensions", "Centre et dimensions"), this);
        check2_->setObjectName(QStringLiteral("CheckBox2"));
        check2_->setGeometry(266, 80, 246, 20);
        connect(check2_, &QCheckBox::clicked, this, [this](bool on) {
            m_.setCentreBox(on);
            sync();
        });
        group4_ = group(this, "GroupBox4", QString(), 266, 104, 246, 110);
        label(group4_, "Label11", english_or_french(en, "width", "largeur"), 170, 18, 70);
        field(group4_, FractalSetModel::CentreX, 90, 40);
        field(group4_, FractalSetModel::Width, 170, 40);
        field(group4_, FractalSetModel::CentreY, 90, 72);
        field(group4_, FractalSetModel::Height, 170, 72);
        label(group4_, "Label12", english_or_french(en, "height", "hauteur"), 6, 74, 80);

        group2_ =
            group(this, "GroupBox2",
                  english_or_french(en, "Parameters for Julia set", "Paramêtres pour ensemble de Julia"), 8,
                  222, 504, 80);
        label(group2_, "Label7",
              english_or_french(en, "abscissa of reference point", "abscisse point de référence"), 6, 22,
              240);
        label(group2_, "Label8",
              english_or_french(en, "ordinate of reference point", "ordonnée point de référence"), 6, 50,
              240);
        field(group2_, FractalSetModel::RefX, 250, 20);
        field(group2_, FractalSetModel::RefY, 250, 48);

        label(this, "Label4", english_or_french(en, "limit depth", "profondeur limite"), 8, 314, 150);
        field(this, FractalSetModel::Depth, 160, 312);

        auto* ok = new QPushButton(QStringLiteral("ok"), this);
        ok->setObjectName(QStringLiteral("BitBtn1"));
        ok->setGeometry(150, 356, 90, 28);
        connect(ok, &QPushButton::clicked, this, [this] {
            const bool done = m_.ok();
            // Runs before the result is used, because ok() may have changed texts or boxes even
            // when it refuses.
            sync();
            if (done) accept();
        });
        auto* cancel = new QPushButton(english_or_french(en, "cancel", "annulation"), this);
        cancel->setObjectName(QStringLiteral("BitBtn2"));
        cancel->setGeometry(280, 356, 90, 28);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // Must come after the last field() call: sync() goes through all of edits_ and would meet
        // a null pointer for a field not yet created.
        sync();
    }

  private:
    static QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, 18);
        return l;
    }
    static QGroupBox* group(QWidget* parent, const char* name, const QString& title, int x, int y, int w,
                            int h) {
        auto* g = new QGroupBox(title, parent);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(x, y, w, h);
        return g;
    }
    void field(QWidget* parent, FractalSetModel::Field f, int x, int y) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(FractalSetModel::controlName(f)));
        e->setGeometry(x, y, 74, 22);
        // textEdited is sent for the user's typing only, so the setText() in sync() does not come
        // back as an edit.
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString& t) {
            m_.edit(f, t);
            sync();
        });
        edits_[f] = e;
    }
    // Copies the whole model state to the widgets, since one edit can change several fields, boxes
    // and groups.
    void sync() {
        for (int k = 0; k < FractalSetModel::FieldCount; ++k) {
            const auto f = static_cast<FractalSetModel::Field>(k);
            QLineEdit* e = edits_[k];
            // setText() moves the cursor to the end. Skipping equal texts leaves it in place in
            // the field being typed in, whose text the model already has.
            if (e->text() != m_.text(f)) {
                QSignalBlocker block(e);
                e->setText(m_.text(f));
            }
            QPalette p = e->palette();
            p.setColor(QPalette::Base, m_.readable(f) ? QColor(Qt::white) : QColor(0x77, 0, 0));
            e->setPalette(p);
        }
        // The blockers last to the end of the function and so cover all the box and list updates
        // below.
        QSignalBlocker b1(check1_), b2(check2_), b3(list_);
        check1_->setChecked(m_.intervalsBox());
        check2_->setChecked(m_.centreBox());
        group1_->setEnabled(m_.intervalsEnabled());
        group4_->setEnabled(m_.centreEnabled());
        group2_->setEnabled(m_.juliaEnabled());
        // The row number is the set type, so the list entries must stay in the order Mandelbrot,
        // Julia.
        list_->setCurrentRow(m_.setType());
    }
    FractalSetModel& m_;
    QListWidget* list_;
    QCheckBox *check1_, *check2_;
    QGroupBox *group1_, *group2_, *group4_;
    std::array<QLineEdit*, FractalSetModel::FieldCount> edits_{};
};

// The asker that fboxf gives to the model. The language comes from lastLang(), which is why fboxf
// calls setLastLang() before anything can ask.
int16_t askByBox(const QString& text, int16_t buttons, int16_t icon) {
    rt::MessageRequest r;
    r.lang = lastLang();
    r.text = text;
    r.caption = QStringLiteral("Zelm-Curvano");
    r.widthHint = static_cast<int16_t>(text.size());
    r.style = {buttons, icon, 'a', 'a'};
    return rt::messageSeam().ask(r);
}

} // namespace

} // namespace dorvik

using namespace dorvik;

// Runs the dialog modally over a model built from the arguments. a1 and a2 are the Julia reference
// point, a3 to a6 the x and y intervals. On cancel it returns 0 and leaves *opts and *depth
// untouched; either pointer may be null.
DORVIK_API int16_t fboxf(int16_t lang, int16_t, int16_t askintervals, int16_t julia, double a1, double a2,
                         double a3, double a4, double a5, double a6, dorvik::fractopts* opts,
                         uint8_t* depth) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        setLastLang(lang);
        FractalSetModel::Opening o;
        o.lang = lang;
        o.askIntervals = askintervals == 1;
        o.julia = julia == 1;
        o.jx = a1;
        o.jy = a2;
        o.xfrom = a3;
        o.xto = a4;
        o.yfrom = a5;
        o.yto = a6;
        // Without a depth pointer the model starts from 0 and takes the standard depth of the set.
        o.depth = depth ? *depth : 0;
        // Declared before the dialog so that it is destroyed after it.
        FractalSetModel model(o, &askByBox);
        FractalSetDialog dialog(model);
        if (dialog.exec() != QDialog::Accepted) return 0;
        if (opts) *opts = model.options();
        // The cast loses nothing: the dialog is accepted only after checkDepth() has held the
        // depth between 1 and 255.
        if (depth) *depth = static_cast<uint8_t>(model.depth());
        return static_cast<int16_t>(model.result());
    });
}

/*
 * Turns what is typed and picked in the criteria dialog into a record of fourteen Integers. A
 * change in a widget of CriteriaForm goes to CriteriaModel, which updates its own record at once;
 * the form then reads back the message and the enabled states. The ok button closes the window
 * only when checkOk returns an empty text, while reject zeroes the record before closing. sboxs is
 * the exported entry: it runs the form through runCriteria and copies the record to the caller
 * once the dialog has ended.
 */
#include "dorvik6/criteria.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/notice.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

namespace dorvik {

// The index in this list is the one the combo boxes report and setOperator looks up in
// critOperatorCodes, so both arrays must keep the same order: index 5 is [..] here and 91 there.
const std::array<QString, 7>& critOperatorTexts() {
    static const std::array<QString, 7> t{QStringLiteral(">"),   QStringLiteral("<"), QStringLiteral(">="),
                                          QStringLiteral("<="),  QStringLiteral("="), QStringLiteral("[..]"),
                                          QStringLiteral("]..[")};
    return t;
}

bool isIntervalCode(int16_t code) {
    return code == 91 || code == 93;
}

// The decimal part is written as a plain number, so zeros in front of it are lost: 2, 5, 0 gives
// 2.5e0 and cannot mean 2.05. exactParts handles such numbers.
QString boundText(int16_t integer, int16_t decimal, int16_t power) {
    return QStringLiteral("%1.%2e%3").arg(integer).arg(decimal).arg(power);
}

bool boundValue(int16_t integer, int16_t decimal, int16_t power, double& value) {
    bool ok = false;
    value = QLocale::c().toDouble(boundText(integer, decimal, power), &ok);
    return ok;
}

namespace {

// A signed integer written without blanks: an optional sign and digits.
std::optional<long long> signedInteger(const QString& text, long long lo, long long hi) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    QString digits = text;
    const bool neg = digits.startsWith(QLatin1Char('-'));
    if (neg || digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
    while (digits.size() > 1 && digits[0] == QLatin1Char('0')) digits.remove(0, 1);
    // Leading zeros are gone by now, so 0000012 counts as two digits. Without this limit a number
    // too long for toLongLong would come back as 0 and pass the range test.
    if (digits.size() > 6) return std::nullopt; // beyond every range asked for
    long long v = digits.toLongLong();
    if (neg) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Parts whose text "I.DeP" is exactly the typed number when the plain split
// cannot say it: a decimal part with leading zeros (2.05) or a negative
// number whose integer part is 0 (-0.5). The digits move into the integer
// part and the power follows: 2.05 is 20.5e-1, -0.5 is -5.0e-1.
std::optional<std::array<int16_t, 3>> exactParts(const QString& intText, const QString& decText, int power) {
    QString digits = intText;
    const bool neg = digits.startsWith(QLatin1Char('-'));
    if (neg || digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
    digits += decText;
    // Joining both digit strings drops the point, and the exponent makes up for it: 2.05 becomes
    // 205 with exponent -2.
    long long exp = power - decText.size();
    while (!digits.isEmpty() && digits[0] == QLatin1Char('0')) digits.remove(0, 1);
    while (!digits.isEmpty() && digits.back() == QLatin1Char('0')) {
        digits.chop(1);
        ++exp;
    }
    if (digits.isEmpty()) return std::array<int16_t, 3>{0, 0, 0};
    // Tries the point after one digit, then two, up to five. For 205 the first split leaves 05,
    // which boundText could not write; the second gives 20 and 5 with power -2 + 1 = -1, that is
    // 20.5e-1. For 3.0001 the search goes on to 3000.1e-3.
    for (int k = 1; k <= digits.size() && k <= 5; ++k) {
        const QString i = digits.left(k), d = digits.mid(k);
        if (d.size() > 5 || (!d.isEmpty() && d[0] == QLatin1Char('0'))) continue;
        const long long iv = neg ? -i.toLongLong() : i.toLongLong();
        const long long dv = d.isEmpty() ? 0 : d.toLongLong();
        const long long p = exp + d.size();
        if (iv < -32768 || iv > 32767 || dv > 32767 || p < -32768 || p > 32767) continue;
        return std::array<int16_t, 3>{static_cast<int16_t>(iv), static_cast<int16_t>(dv),
                                      static_cast<int16_t>(p)};
    }
    return std::nullopt;
}

QString wrong(const char* zone, const QString& text) {
    return QStringLiteral("valeur erronée \r\ndans le champ ") + QString::fromUtf8(zone) +
           QStringLiteral(" : ") + text;
}

} // namespace

// An index outside the list, such as -1 for no selection, stores code 0. okEnabled_ goes up with
// the first operator chosen and is not lowered again; checkOk makes the real decision.
void CriteriaModel::setOperator(int axis, int index) {
    opIndex_[axis] = index;
    rec_.v[12 + axis] = index >= 0 && index < 7 ? critOperatorCodes[index] : 0;
    if (index >= 0) okEnabled_ = true;
}

bool CriteriaModel::upperEnabled(int axis) const {
    return isIntervalCode(rec_.v[12 + axis]);
}

// Splits the text at the exponent mark and the decimal separator, checks the pieces separately and
// stores the good ones; a refused piece keeps its former value. After 5e-2, the entry 3e400 gives
// 3, 0, -2 and a message on the power. When several pieces fail, the message is that of the last
// one checked, in the order power, integer, decimal.
void CriteriaModel::enter(int field, const QString& text) {
    message_.clear();
    int16_t* p = parts(field);
    const int n = static_cast<int>(text.size());

    int pe = static_cast<int>(text.indexOf(QLatin1Char('E')));
    if (pe < 0) pe = static_cast<int>(text.indexOf(QLatin1Char('e')));
    std::optional<long long> power = 0; // no exponent: no power of ten
    if (pe >= 0) {
        const QString pt = text.mid(pe + 1);
        // The form calls this at each change of the text, so a half-typed 40e or 7e- counts as
        // power 0 and raises no message.
        if (pt.isEmpty() || pt == QLatin1String("-"))
            power = 0;
        else
            power = signedInteger(pt, -324, 308);
        if (!power) message_ = wrong("puissance", pt);
    }

    int ps = static_cast<int>(text.indexOf(QLatin1Char('.')));
    if (ps < 0) ps = static_cast<int>(text.indexOf(QLatin1Char(',')));
    const int end = pe >= 0 ? pe : n;
    const QString intText = ps < 0 ? text.left(end) : text.left(ps);
    std::optional<QString> decText;
    if (ps >= 0) decText = ps < end ? text.mid(ps + 1, end - ps - 1) : text.mid(ps + 1);

    const auto integer = signedInteger(intText, -32768, 32767);
    if (!integer) message_ = wrong("entier", intText);
    // Starts at 0 so that a text without separator clears the decimal part of an earlier entry: 12
    // after 12.7 stores 12, 0.
    std::optional<long long> decimal = 0;
    if (decText) {
        decimal = signedInteger(*decText, -32768, 32767);
        if (!decimal) message_ = wrong("décimal", *decText);
    }

    if (power) p[2] = static_cast<int16_t>(*power);
    if (integer) p[0] = static_cast<int16_t>(*integer);
    if (decimal) p[1] = static_cast<int16_t>(*decimal);

    // A bound must stand for the number typed, leading zeros and sign included.
    if (power && integer && decimal && decText) {
        bool typedOk = false, plainOk = false;
        const double typed = QLocale::c().toDouble(
            intText + QLatin1Char('.') + *decText + QStringLiteral("e%1").arg(*power), &typedOk);
        double plain = 0;
        plainOk = boundValue(p[0], p[1], p[2], plain);
        // The number as typed is compared with the value of the stored parts. For 2.05 the parts
        // 2, 5, 0 give 2.5, so 20, 5, -1 replace them. For -0.5 the integer part 0 has lost the
        // sign, and the parts become -5, 0, -1.
        if (typedOk && (!plainOk || plain != typed)) {
            if (auto exact = exactParts(intText, *decText, static_cast<int>(*power))) {
                p[0] = (*exact)[0];
                p[1] = (*exact)[1];
                p[2] = (*exact)[2];
            } else {
                // No split fits the ranges, as with 12345.06789: its rest is either longer than
                // five digits or starts with 0.
                message_ = wrong("décimal", *decText);
            }
        }
    }

    // The two tests on field must come first: opIndex_ has only two entries, and fields 3 and 4
    // would index past its end.
    if (field == 3 || field == 4 || opIndex_[field - 1] >= 0) okEnabled_ = true;
}

// Operators are checked before intervals, and abscissae before ordinates; the first failure alone
// is returned. An axis with neither operator nor lower text passes.
QString CriteriaModel::checkOk(int16_t lang, bool lowerX, bool lowerY) const {
    const bool en = isEnglish(lang);
    if (opIndex_[0] < 0 && lowerX)
        return en ? QStringLiteral("You must select a comparison operator for the abscissae")
                  : QStringLiteral("Vous devez sélectionner un opérateur de comparaison pour les abscisses");
    if (opIndex_[1] < 0 && lowerY)
        return en ? QStringLiteral("You must select a comparison operator for the ordoninates")
                  : QStringLiteral("Vous devez sélectionner un opérateur de comparaison pour les ordonnées");
    // Strictly lower is required: 5 and 5 is refused, and so is an interval whose fields were
    // never filled, since both bounds are then 0.0e0.
    auto ordered = [this](int lower, int upper) {
        double a = 0, b = 0;
        return boundValue(rec_.v[lower], rec_.v[lower + 1], rec_.v[lower + 2], a) &&
               boundValue(rec_.v[upper], rec_.v[upper + 1], rec_.v[upper + 2], b) && a < b;
    };
    if (isIntervalCode(rec_.v[12]) && !ordered(0, 6))
        return en ? QStringLiteral(
                        "Abscissae : enter a number in the 1° field lower than the number in the 2° field")
                  : QStringLiteral(
                        "Abscisses : entrer un nombre dans le 1° champ inférieur au nombre du 2° champ");
    if (isIntervalCode(rec_.v[13]) && !ordered(3, 9))
        return en ? QStringLiteral(
                        "Ordinates : enter a number in the 1° field lower than the number in the 2° field")
                  : QStringLiteral(
                        "Ordonnées : entrer un nombre dans le 1° champ inférieur au nombre du 2° champ");
    return QString();
}

void CriteriaModel::cancel() {
    rec_ = critrec{};
    opIndex_ = {-1, -1};
}

QString criteriaCaption(int16_t lang) {
    return QStringLiteral("Zelm-Curvano") + (isEnglish(lang)
                                                 ? QStringLiteral(": search criteria definition")
                                                 : QStringLiteral(": Définition de critères de recherche"));
}

QString criteriaHelp(int16_t lang) {
    if (isEnglish(lang))
        return QStringLiteral(
            "Please enter a comparison operator and a number integer, decimal or power of ten"
            "for the abscissae, the ordinates or both of them."
            " The results can then be displayed by using the \"apply\" button of the grid."
            " The initial set of points can be restored by using the \"restore\" button of the grid.");
    return QStringLiteral(
        "Veuillez sélectionner un opérateur de comparaison et entrer un nombre entier, décimal ou "
        "puissance de 10"
        " pour les abscisses, les ordonnées ou les deux."
        " Le bouton \"appliquer\" de la grille permet ensuite d'afficher les résultats."
        " Le bouton \"restaurer\" de la grille revient à l'ensemble de points initial");
}

namespace {

class CriteriaForm : public QDialog {
  public:
    explicit CriteriaForm(int16_t lang) : lang_(lang) {
        const bool en = isEnglish(lang);
        setObjectName(QStringLiteral("TForm6"));
        setWindowTitle(criteriaCaption(lang));
        resize(560, 360);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setReadOnly(true);
        memo->setGeometry(10, 10, 540, 80);
        memo->setPlainText(
            en ? QStringLiteral("Please enter the criteria without introducing spaces.\n"
                                "The period and the coma are accepted as decimal separator.\n"
                                "Powers of ten can be entered with 'e' ou 'E'\n"
                                "followed by the number positiv or negativ.")
               : QStringLiteral("Veuillez entrer les critères en n'insérant aucun espace.\n"
                                "Le point et la virgule sont acceptés comme séparateur décimal.\n"
                                "Les puissances de dix peuvent être introduites avec 'e' ou 'E'\n"
                                "suivi du nombre positif ou négatif."));
        message_ = new QLabel(QStringLiteral("zone de messages"), this);
        message_->setObjectName(QStringLiteral("Label3"));
        message_->setWordWrap(true);
        message_->setGeometry(10, 250, 540, 40);
        for (int axis = 0; axis < 2; ++axis) {
            const int top = 100 + 70 * axis;
            auto* l = new QLabel(
                axis == 0
                    ? (en ? QStringLiteral("abscissae criterium") : QStringLiteral("critère abscisses"))
                    : (en ? QStringLiteral("ordinates criterium") : QStringLiteral("critère ordonnées")),
                this);
            l->setObjectName(QStringLiteral("Label%1").arg(axis + 1));
            l->setGeometry(10, top, 200, 20);
            cb_[axis] = new QComboBox(this);
            cb_[axis]->setObjectName(QStringLiteral("Cb%1").arg(axis + 1));
            for (const QString& t : critOperatorTexts()) cb_[axis]->addItem(t);
            // Adding the first item makes a combo box select it. The selection is undone before
            // the signal is connected, so the model starts without operator.
            cb_[axis]->setCurrentIndex(-1);
            cb_[axis]->setGeometry(10, top + 25, 80, 24);
            connect(cb_[axis], &QComboBox::currentIndexChanged, this, [this, axis](int i) {
                model_.setOperator(axis, i);
                refresh();
            });
            for (int which = 0; which < 2; ++which) {
                const int field = axis + 1 + 2 * which; // 1 x lower, 2 y lower, 3 x upper, 4 y upper
                auto* e = new QLineEdit(this);
                e->setObjectName(QStringLiteral("Edit%1").arg(field));
                e->setGeometry(110 + 200 * which, top + 25, 180, 24);
                connect(e, &QLineEdit::textChanged, this, [this, field](const QString& t) {
                    model_.enter(field, t);
                    message_->setText(model_.message());
                    refresh();
                });
                edit_[field - 1] = e;
            }
        }
        ok_ = addButton(QStringLiteral("Button3"), QStringLiteral("ok"), 10);
        auto* help =
            addButton(QStringLiteral("Button1"), en ? QStringLiteral("help") : QStringLiteral("aide"), 200);
        auto* cancel = addButton(QStringLiteral("Button2"),
                                 en ? QStringLiteral("cancel") : QStringLiteral("annuler"), 390);
        connect(ok_, &QPushButton::clicked, this, &CriteriaForm::confirm);
        connect(help, &QPushButton::clicked, this, [this] { notice(criteriaHelp(lang_)); });
        connect(cancel, &QPushButton::clicked, this, &CriteriaForm::reject);
        // Must come after the widgets are built, since it uses ok_ and the upper fields. It leaves
        // all three disabled at the start.
        refresh();
    }
    const critrec& record() const { return model_.record(); }

    // Cancel and the close box alike leave no criterion.
    void reject() override {
        // Signals are blocked so that emptying a field does not send an empty text to enter, which
        // would report a bad integer. The record itself is zeroed by model_.cancel below, before
        // the dialog ends and runCriteria reads it.
        for (int f : {0, 1}) edit_[f]->blockSignals(true), edit_[f]->clear(), edit_[f]->blockSignals(false);
        for (auto* c : cb_) c->blockSignals(true), c->setCurrentIndex(-1), c->blockSignals(false);
        model_.cancel();
        QDialog::reject();
    }

  private:
    QPushButton* addButton(const QString& name, const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(left, 310, 160, 28);
        // Otherwise the Enter key in a line edit could press one of these buttons.
        b->setAutoDefault(false);
        return b;
    }
    void refresh() {
        ok_->setEnabled(model_.okEnabled());
        edit_[2]->setEnabled(model_.upperEnabled(0));
        edit_[3]->setEnabled(model_.upperEnabled(1));
    }
    void confirm() {
        // The presence of text is passed, not its value, so a typed 0 counts as a bound and needs
        // an operator.
        const QString refusal =
            model_.checkOk(lang_, !edit_[0]->text().isEmpty(), !edit_[1]->text().isEmpty());
        if (!refusal.isEmpty()) return notice(refusal);
        accept();
    }

    int16_t lang_;
    CriteriaModel model_;
    QLabel* message_;
    std::array<QComboBox*, 2> cb_{};
    std::array<QLineEdit*, 4> edit_{};
    QPushButton* ok_;
};

} // namespace

critrec runCriteria(int16_t lang) {
    CriteriaForm f(lang);
    execDialog(f, QStringLiteral("sboxs: ") + criteriaCaption(lang));
    // The outcome of the dialog needs no test, since reject has zeroed the record. The return is
    // by value because the form dies here.
    return f.record();
}

} // namespace dorvik

DORVIK_API int16_t sboxs(int16_t lang, int16_t, dorvik::critrec* rec) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        const dorvik::critrec r = dorvik::runCriteria(lang);
        // Written after a cancel too, as fourteen zeros, and the return value is then 1 as well,
        // so a caller has to look at the operator codes in v[12] and v[13]. A null rec is skipped.
        if (rec) *rec = r;
        return 1;
    });
}
